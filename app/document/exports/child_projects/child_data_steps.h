// The parent's stored data that a child project takes besides its history: the mapped
// history of the parent's product mappings, the archived forecasts, the frozen time-fence
// values, and the baselines a forecasting child rebuilds from its parent rows.
#pragma once

#include "app/document/document/document_services.h"

namespace vantrel {

class CScriptDoc;

// The path as the project's item keys spell it: each text trimmed, an empty text or the
// project's missing-value token "NULL", and "null" in any case upper case.
KeyPath CleanItemPath(const CScriptDoc& doc, KeyPath path);

// Each stored product mapping of the parent whose target the child has gives the child's
// item the parent item's mapped history over the mapping's periods; the child's save stores
// it. A target whose items below differ between the two projects is named in the parent's
// message list and passed over. The number of child items given mapped history.
int CopyMappedHistoryToChild(CScriptDoc& parent, CScriptDoc& child);

// The parent's archived forecasts into the child's project database, matched by item, over
// the origins the child retains; the number of items matched.
int CopyArchivedForecastsToChild(const CScriptDoc& parent, CScriptDoc& child);

// The parent's frozen time-fence values by item path into the child's end items, its groups'
// values derived from them and the end items' stored in the child's database. False when the
// database refused them (the items keep them; the message list says so).
bool CopyTimeFenceToChild(CScriptDoc& parent, CScriptDoc& child);

// A forecasting child's baselines are rebuilt from their sources (the parent rows among them)
// and the child recalculated when any was; the number rebuilt.
int RebuildChildBaselines(CScriptDoc& child);

} // namespace vantrel
