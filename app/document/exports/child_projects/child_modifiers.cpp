/*
 * Brings the modifiers of a child project's items in line with the parent's, matching items by
 * their level names because the two hierarchies can number the same item differently. One pass
 * over the child picks the items that take part and notes their forecast flags; a second copies or
 * clears options and gathers the indexes whose values really changed. Only those indexes are
 * exported to the child's database, and the flags are restored last.
 */
#include "app/document/exports/child_projects/child_modifiers.h"

#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr int kChildWithoutForecasting = 1;
constexpr int kChildWithForecasting = 2;

// An active end item or group without an exclusion code.
bool TakesPart(const CItem& item) {
  return item.bDefined && !item.bInactive && item.nExclusion == 0 &&
         (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
}

// The modifiers of `from` that the child shares, put into `to`; whether anything changed.
bool CopySharedModifiers(const optionsex& from, optionsex& to, int collabType, bool creating) {
  // Kept so the result reports real differences: a second run with the same parent values returns
  // false, and the item is not exported again.
  const optionsex before = to;
  to.bLower = from.bLower;
  to.dLower = from.dLower;
  to.bUpper = from.bUpper;
  to.dUpper = from.dUpper;
  to.bLeadTime = from.bLeadTime;
  to.dLeadTime = from.dLeadTime;
  to.bDiscont = from.bDiscont;
  to.nDiscontAfter = from.nDiscontAfter;
  to.bSetFhToZero = from.bSetFhToZero;
  to.bTimeFence = from.bTimeFence;
  to.nTimeFence = from.nTimeFence;
  // With a parent start of 5, a child of type 1 gets 5 and a type 2 child being created gets
  // kNoPeriod; a type 2 child being updated keeps its own start and launch.
  if (collabType == kChildWithoutForecasting) {
    to.nStart = from.nStart;
    to.nLaunch = from.nLaunch;
  } else if (collabType == kChildWithForecasting && creating) {
    to.nStart = kNoPeriod;
    to.nLaunch = kNoPeriod;
  }
  return to.bLower != before.bLower || to.dLower != before.dLower || to.bUpper != before.bUpper ||
         to.dUpper != before.dUpper || to.bLeadTime != before.bLeadTime || to.dLeadTime != before.dLeadTime ||
         to.bDiscont != before.bDiscont || to.nDiscontAfter != before.nDiscontAfter ||
         to.bSetFhToZero != before.bSetFhToZero || to.bTimeFence != before.bTimeFence ||
         to.nTimeFence != before.nTimeFence || to.nStart != before.nStart || to.nLaunch != before.nLaunch;
}

} // namespace

int CopyModifiersToChild(CScriptDoc& parent, CScriptDoc& child, bool creating) {
  CItemHierarchy& parentItems = parent.MainHierarchy();
  CItemHierarchy& childItems = child.MainHierarchy();
  if (creating) childItems.ResetModifiersToExpert();
  // Copying modifiers is no reason to forecast again: the flags are put back afterwards.
  std::map<int, bool> pending;
  // The map is also the work list: items left out here are neither changed nor exported below.
  for (int index = 0; index < childItems.Count(); ++index) {
    const CItem* item = childItems.GetItem(index);
    if (item != nullptr && TakesPart(*item)) pending[index] = item->bForecastPending;
  }
  const int collabType = child.ProjectSettings().ProjCollabType;
  std::vector<int> changed;
  for (const auto& [index, wasPending] : pending) {
    CItem* item = childItems.GetItem(index);
    std::vector<std::string> path;
    childItems.GetLevelNames(index, path);
    const CItem* source = parentItems.GetItem(parentItems.FindItemByPath(path));
    if (source == nullptr) {
      // The parent decides the discontinuations: an item it does not have has none.
      optionsex& own = item->line.options;
      // Tested before the clearing, which would hide the difference. The item's other modifiers
      // stay as they are.
      if (own.bDiscont != 0 || own.nDiscontAfter != kNoPeriod) changed.push_back(index);
      own.bDiscont = 0;
      own.nDiscontAfter = kNoPeriod;
      continue;
    }
    if (CopySharedModifiers(source->line.options, item->line.options, collabType, creating))
      changed.push_back(index);
  }
  if (!changed.empty()) {
    // An export already current is reused; AddExport runs only when the current id is 0.
    const bool recorded =
        child.Database().Exports().CurrentExportId() != 0 ||
        child.Database().Exports().AddExport(GetForecastOriginPeriod(child), "Export modifier(s)");
    // A failed write is only reported: the new values stay in the child's items, and the count
    // returned still includes them.
    if (!recorded || !child.Database().Exports().ExportItemModifiers(changed))
      child.AddMessage("Error - the modifiers of the child project's items could not be written.", -1);
    child.SetModified(true);
  }
  for (const auto& [index, wasPending] : pending) childItems.GetItem(index)->bForecastPending = wasPending;
  return static_cast<int>(changed.size());
}

} // namespace vantrel
