// The parent's stored data that a child project takes besides its history: the mapped
// history of the parent's product mappings, the archived forecasts, the frozen time-fence
// values, and the baselines a forecasting child rebuilds from its parent rows.
#pragma once

#include <vector>

#include "app/document/document/collaboration_sets.h"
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

// Each child item takes the machine-learning model of the parent item with the same path:
// the trained model (unpacked), the training settings, the error growth of its limits and
// what the model was fitted on, named after the child item, its working space emptied. Only
// a parent in its default hierarchy order and units: elsewhere its items' models were fitted
// on other series than the child's. The number of items given a model.
int CopyMachineLearningToChild(const CScriptDoc& parent, CScriptDoc& child);

// The child opens on its override view over the upper half of the main window's client area
// and its first graph below it; every other view is closed. Without a client area (a run
// without windows) both open where the window system puts them.
void PlaceChildViews(const CScriptDoc& parent, CScriptDoc& child);

// In override-records mode the parent's override rows of the child's end items (`items`,
// parent indexes) from the period after the origin on, and their inherited overrides, go
// into the child as a child's rows come into its parent: rows older than the set's last
// write are the child's already. The rows are keyed in natural attribute order, so a parent
// shown in another level order finds the child's items. The number of item periods applied;
// -1 when the parent's rows could not be read (the message list says so).
int CopyParentOverrideRowsToChild(CScriptDoc& parent, CScriptDoc& child, const ProjCollabSet& set,
                                  const std::vector<int>& items);

// A forecasting child's baselines are rebuilt from their sources (the parent rows among them)
// and the child recalculated when any was; the number rebuilt.
int RebuildChildBaselines(CScriptDoc& child);

} // namespace vantrel
