// Whether a project or an item may be changed: the rules of child projects, locked
// forecasts and the hierarchy level limit of collaboration projects. No predicate has a
// side effect.
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr int kChildProject = 1;
constexpr int kModeForecastAll = 3;

bool IsEndItemOrGroup(const CItem& item) {
  return item.line.nKind == kLineItem || item.line.nKind == kLineGroup;
}

} // namespace

int CScriptDoc::GetItemDepth(int index) const {
  int depth = 0;
  // The chain is bounded by the item count, so a damaged parent link cannot loop forever.
  for (int at = index, guard = GetMainItemCount(); at >= 0 && guard >= 0; --guard) {
    const CItem* item = mainItems_->GetItemAt(at);
    if (!item) break;
    ++depth;
    at = item->nParent;
  }
  return depth;
}

bool CScriptDoc::CanModifyProject() const {
  return projectSettings.ProjCollabType != kChildProject && LockedForecasts == 0;
}

bool CScriptDoc::CanModifyItem(int index) const {
  if (!CanModifyProject() || index < 0 || index >= GetMainItemCount()) return false;
  if (!IsCollaborationProject()) return true;
  if (GetItemDepth(index) < projectSettings.HierLevelLimit) return false;
  const int lastHistoric =
      calendar.periodsPerYear * calendar.lastYear + calendar.lastPeriod - calendar.Holdout;
  const int discontinued = mainItems_->GetDiscontinuePeriod(index);
  return !(discontinued > 0 && discontinued <= lastHistoric);
}

bool CScriptDoc::CanShowStatistics() const {
  const bool shown = options.DisplayStatsAlways != 0 || LockedForecasts == 0;
  if (!IsCollaborationProject()) return shown;
  return shown && CanModifyProject();
}

bool CScriptDoc::IsDefaultHierarchyAndUnits() const { return projectSettings.IsDefaultHierarchyAndUnits(); }

bool CScriptDoc::CanUseOverrideBaseline() const {
  return CanModifyProject() && DocState >= kStateForecastMade && IsDefaultHierarchyAndUnits() &&
         !database_->IsPending(PendingExport::Forecasts);
}

bool CScriptDoc::CanUseActiveItemAttributes() const {
  if (!HasValidActiveMainItem()) return false;
  const CItem* item = mainItems_->GetItemAt(ActiveItem);
  if (!item || item->nExclusion != 0) return false;
  return (item->IsDefinedEndItem() && !item->attributeValues.empty()) || IsDefaultHierarchyAndUnits();
}

bool CScriptDoc::CanUseTimeFence() const {
  if (!CanModifyProject() || DocState < kStateDataRead || GetMainItemCount() == 0) return false;
  return forecastMode == kModeForecastAll || mainItems_->AnyForecastPending();
}

bool CScriptDoc::HasValidActiveMainItem() const {
  return DocState >= kStateDataRead && ActiveItem >= 0 && ActiveItem < GetMainItemCount();
}

bool CScriptDoc::IsAtOrBelowLevelLimit(int index) const {
  const int mains = GetMainItemCount();
  if (index < 0 || index > mains + GetHelperItemCount() - 1) return index == mains && index >= 0;
  if (index >= mains) return true;
  const CItem* item = mainItems_->GetItemAt(index);
  return item && item->bDefined && IsEndItemOrGroup(*item) && item->nExclusion == 0 &&
         GetItemDepth(index) >= projectSettings.HierLevelLimit;
}

} // namespace vantrel
