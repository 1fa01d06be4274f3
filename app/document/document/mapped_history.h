// Product mappings applied to the items and the project database, and the remapped history
// the database keeps, read back into the items.
#pragma once

#include "app/core/items/period_map.h"
#include "app/core/items/product_mapping.h"

namespace vantrel {

class CItem;
class CScriptDoc;

// Gives the target the sources' history times their shares (or the mapping's ready-made
// values), writes the mapping to the project database (inside the caller's transaction
// when asked) and marks what must be forecast again. False when the database did not take
// it; the items are changed all the same.
bool ApplyProductMapping(CScriptDoc& doc, ProductMapping mapping, bool inCallerTransaction, bool refresh);

// Adds the source's history with its mapped history over from .. to (-1: open, as
// CItem::BuildHistoryMap takes them), each present value times the share, into the values
// period by period. False, adding nothing, when the source has no present value there.
bool AddSourceShare(PeriodMap& values, const CItem& source, double share, int from, int to);

// A mapping's options for one of its sources: the target stops being mapped away, a group
// target takes TOPDOWN when asked, and the source's forecast history becomes zero when asked.
void ApplyMappingSourceOptions(CScriptDoc& doc, const ProductMapping& mapping, int sourceIndex);

// Empties the remapped history of one main item (-1: of all, with the stored history
// before `beforePeriod`, all of it when 0): the item's mapped history goes, its stored
// mapping too, and what depends on it is marked for a forecast. With `dropZeroing` a
// mapped-away item also loses its SET_FH_TO_ZERO modifier.
void ResetRemappedHistory(CScriptDoc& doc, bool dropZeroing, int itemIndex, int beforePeriod);

// The stored remapped history into the items; the number of items given some.
int LoadMappedHistory(CScriptDoc& doc);

// The groups' sums of their items' mapped history (without group mapping) and the period
// caches, after the items' mapped history changed.
void RefreshMappedHistorySums(CScriptDoc& doc);

// LoadMappedHistory, then RefreshMappedHistorySums.
int ReloadMappedHistory(CScriptDoc& doc);

} // namespace vantrel
