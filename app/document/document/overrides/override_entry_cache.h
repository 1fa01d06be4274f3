// The override entry cache of the main hierarchy: per item index the override rows the
// project database holds for it, refreshed after every operation that changes overrides. It
// feeds the override reports, the override view and the collaboration exports. In the
// per-period override mode the refresh also gives the items their override records and
// inherited overrides from the database.
//
// An item holds its own override rows when it is defined, an end item or a group, not
// excluded, and not set aside for want of history while the project skips such items; only
// such items receive rows or records.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/overrides/override_record.h"

namespace vantrel::data {
struct OverrideEntry;
} // namespace vantrel::data

namespace vantrel {

class CScriptDoc;
class CItem;

using OverrideEntryCache = std::map<int, std::vector<OverrideRecord>>;

bool HoldsOwnOverrideRows(const CScriptDoc& doc, const CItem& item);

// The main item a stored override record belongs to: its keys (the database's key-column
// order) read as a path of the hierarchy the record was stored under and moved to the
// current one. -1 when no item has the path or the item holds no rows of its own.
int FindOverrideRecordItem(CScriptDoc& doc, const std::vector<std::string>& keys,
                           const OverrideRecord& record);

// RefreshOverrideRowsForItems with no item list.
void RefreshOverrideRows(CScriptDoc& doc, int scope, bool clear);
// With `clear` the cache is emptied first. A cache that still holds any item only reloads the
// active item's rows; an empty one is loaded whole for the items (`items` filled with the
// scope's items when it comes in empty), the per-period mode's records and inherited
// overrides applied, and the has-overrides flag of every loaded item recomputed from its rows.
// The active item's row list follows the cache either way.
void RefreshOverrideRowsForItems(CScriptDoc& doc, int scope, bool clear, std::vector<int>& items);

// Fills the cache with the project's rows of the items found by their paths (of the set when
// given) that hold their own rows; rows of paths no item has are dropped. The number of rows
// in the cache.
unsigned LoadOverrideEntriesFromDb(CScriptDoc& doc, OverrideEntryCache& cache, const std::set<int>* itemSet);

// The per-period mode: every stored override record given to its item (its path translated
// from the hierarchy it was stored under to the current one), a record that restored the
// baseline or was deleted removing the item's record of that period; then the items'
// inherited overrides replaced by the stored ones and the has-overrides flags refreshed. The
// number of records applied.
unsigned ApplyOverrides83ToItems(CScriptDoc& doc);

// The per-period mode, after a project is opened or forecast: the project file keeps the
// items' records but not the adjusted values they give, and a forecast puts the baselines
// back into the adjusted forecasts, so the records of every main item become those values
// again (an end item's its own, a group's spread over the end items below) and the adjusted
// forecasts are aggregated. Nothing is written: the records are the database's.
void ApplyLoadedOverrideRecords(CScriptDoc& doc);

// A main item's overrides gone from memory, once the project database has let them go: its
// override values and per-period rows with their adjusted-value cells, its override rows and
// inherited overrides; the adjusted forecast goes back to what the item had without them.
// Only valid end items and groups without exclusion hold overrides; others stay as they are.
void ClearItemOverridesInMemory(CScriptDoc& doc, int index);

// The project's units index of the units a stored override row was made in (its units text,
// else its export's units id, looked up once per id in `known`); -1 (the units shown) when it
// names none the project has.
int UnitsIndexOfStoredRow(CScriptDoc& doc, const data::OverrideEntry& row, std::map<int, int>& known);

// Replaces one item's cached rows with its rows from the database.
void ReloadItemOverrideEntries(CScriptDoc& doc, int item);

// The active item's row list becomes a copy of its cached rows (none for an item that holds
// no rows of its own); the override editor's cells are emptied for the editor to refill.
void LoadActiveItemOverrides(CScriptDoc& doc);

} // namespace vantrel
