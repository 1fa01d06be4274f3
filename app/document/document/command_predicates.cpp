// Whether a project or an item may be changed: the rules of child projects, locked
// forecasts and the hierarchy level limit of collaboration projects. No predicate has a
// side effect.
#include "app/document/document/command_predicates.h"

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr int kChildProject = 1;

bool IsEndItemOrGroup(const CItem& item) {
  return item.line.nKind == kLineItem || item.line.nKind == kLineGroup;
}

} // namespace

int GetItemDepth(const CScriptDoc& doc, int index) {
  // Item 7 under 3 under top item 0 counts 7, 3 and 0 and returns 3; a negative index never enters
  // the loop and returns 0.
  int depth = 0;
  // The chain is bounded by the item count, so a damaged parent link cannot loop forever.
  for (int at = index, guard = doc.GetMainItemCount(); at >= 0 && guard >= 0; --guard) {
    const CItem* item = doc.MainItems().GetItemAt(at);
    if (!item) break;
    ++depth;
    at = item->nParent;
  }
  return depth;
}

// The base rule that the item, baseline and time fence predicates below build on, so a condition
// added here tightens all of them.
bool CanModifyProject(const CScriptDoc& doc) {
  return doc.ProjectSettings().ProjCollabType != kChildProject && !doc.HierarchyEditing().ForecastsLocked();
}

bool CanModifyItem(const CScriptDoc& doc, int index) {
  if (!CanModifyProject(doc) || index < 0 || index >= doc.GetMainItemCount()) return false;
  if (!doc.IsCollaborationProject()) return true;
  // Depth starts at 1 for a top item, so a limit of 2 blocks the top items and leaves depth 2 and
  // deeper editable.
  if (GetItemDepth(doc, index) < doc.ProjectSettings().HierLevelLimit) return false;
  // Absolute number of the last historic period, with the holdout counted as future: 12 periods
  // per year, year 2020, period 6 and a holdout of 3 give 24240 + 6 - 3 = 24243.
  const int lastHistoric = doc.Calendar().periodsPerYear * doc.Calendar().lastYear +
                           doc.Calendar().lastPeriod - doc.Calendar().Holdout;
  const int discontinued = doc.MainItems().GetDiscontinuePeriod(index);
  // Zero or less blocks nothing; with the last historic period at 24243, an item discontinued at
  // 24243 is closed and one discontinued at 24244 can still be changed.
  return !(discontinued > 0 && discontinued <= lastHistoric);
}

bool CanShowStatistics(const CScriptDoc& doc) {
  const bool shown = doc.Options().DisplayStatsAlways != 0 || !doc.HierarchyEditing().ForecastsLocked();
  if (!doc.IsCollaborationProject()) return shown;
  // CanModifyProject needs unlocked forecasts itself, so DisplayStatsAlways cannot bring back the
  // statistics of a locked collaboration project.
  return shown && CanModifyProject(doc);
}

bool IsDefaultHierarchyAndUnits(const CScriptDoc& doc) {
  return doc.ProjectSettings().IsDefaultHierarchyAndUnits();
}

bool CanUseOverrideBaseline(const CScriptDoc& doc) {
  // Differs from CanAssignBaseline only in the export it waits for: pending forecasts here,
  // pending row types there.
  return CanModifyProject(doc) && doc.GetProjectState() >= kStateForecastMade &&
         IsDefaultHierarchyAndUnits(doc) && !doc.Database().Exports().IsPending(PendingExport::Forecasts);
}

bool CanAssignBaseline(const CScriptDoc& doc) {
  return CanModifyProject(doc) && doc.GetProjectState() >= kStateForecastMade &&
         IsDefaultHierarchyAndUnits(doc) && !doc.Database().Exports().IsPending(PendingExport::ExternalTypes);
}

bool CanUseActiveItemAttributes(const CScriptDoc& doc) {
  if (!HasValidActiveMainItem(doc)) return false;
  const CItem* item = doc.MainItems().GetItemAt(doc.GetActiveIndex());
  if (!item || item->nExclusion != 0) return false;
  // An end item with attribute values passes under any level order and units; other items need the
  // default ones.
  return (item->IsDefinedEndItem() && !item->attributeValues.empty()) || IsDefaultHierarchyAndUnits(doc);
}

bool CanUseTimeFence(const CScriptDoc& doc) {
  if (!CanModifyProject(doc) || doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0)
    return false;
  // Either a pending bulk forecast or a single item with a pending forecast is enough.
  return doc.RunState().IsBulkForecastPending() || doc.MainItems().AnyForecastPending();
}

bool HasValidActiveMainItem(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetActiveIndex() >= 0 &&
         doc.GetActiveIndex() < doc.GetMainItemCount();
}

bool IsAtOrBelowLevelLimit(const CScriptDoc& doc, int index) {
  const int mains = doc.GetMainItemCount();
  // Helpers follow the main items, and the index just past the main items passes even without
  // helpers: with 10 main items and no helpers, 10 gives true, while 11 and -1 give false.
  if (index < 0 || index > mains + doc.GetHelperItemCount() - 1) return index == mains && index >= 0;
  if (index >= mains) return true;
  const CItem* item = doc.MainItems().GetItemAt(index);
  return item && item->bDefined && IsEndItemOrGroup(*item) && item->nExclusion == 0 &&
         GetItemDepth(doc, index) >= doc.ProjectSettings().HierLevelLimit;
}

} // namespace vantrel
