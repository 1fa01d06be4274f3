/*
 * Updates child projects one set after another: the set's item list is recomputed from its scope,
 * checked against the parent's items, then handed to SaveChildProjects, which writes the child.
 * The sets are changed in place through pointers, so a recomputed list stays in the set unless it
 * matches no item. Whichever step stops a set, it adds to the one failure count that both entry
 * points return.
 */
#include "app/document/exports/child_projects/child_project_update.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/script_doc.h"
#include "app/document/exports/child_projects/child_project_save.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The paths of the parent's items, for a set's item list.
std::set<std::vector<std::string>> PathsOf(CScriptDoc& parent, const std::vector<int>& indexes) {
  // A std::set, so an index listed twice gives one path, and the list comes out in path order
  // whatever order the indexes had.
  std::set<std::vector<std::string>> paths;
  for (const int index : indexes) {
    std::vector<std::string> path;
    parent.MainHierarchy().GetLevelNames(index, path);
    paths.insert(std::move(path));
  }
  return paths;
}

// The saved hot list's items that have the set's level (HierLevel - 1 ancestors).
std::vector<int> HotListFileItems(CScriptDoc& parent, const ProjCollabSet& set) {
  // A hot list that cannot be imported gives the same empty result as one with no item of the
  // level. RebuildItemList then stores an empty list, and UpdateChildProjects decides what becomes
  // of the set.
  std::string path = set.HotList;
  std::vector<int> named;
  std::vector<int> atLevel;
  if (path.empty() || ImportItemListFile(parent, path, named) < 0) return atLevel;
  for (const int index : named) {
    // GetDepth counts ancestors while HierLevel counts from 1, so a set of HierLevel 3 keeps the
    // named items of depth 2 and passes over groups above and items below.
    if (parent.MainHierarchy().GetDepth(index) == set.HierLevel - 1) atLevel.push_back(index);
  }
  return atLevel;
}

// The set's item list rebuilt as its scope says. The current hot list keeps the stored list:
// the navigator's selection it was made from is not the set's to change (a batch run has
// none).
void RebuildItemList(CScriptDoc& parent, ProjCollabSet& set) {
  std::vector<int> chosen;
  switch (set.SetID) {
    case kCollabScopeFiltered:
      CollectFilteredItems(parent, set.HierLevel, set.FilterName, set.FilterValues, chosen, true);
      break;
    case kCollabScopeFilteredMulti:
      CollectFilteredItems(parent, set.HierLevel, set.FilterNameMult, set.FilterValuesMult, chosen, true);
      break;
    case kCollabScopeHotListFile:
      chosen = HotListFileItems(parent, set);
      break;
    // Returning here, before the assignment below, matters: `chosen` is still empty and would wipe
    // the stored list of a scope that is not recomputed.
    default:
      return;
  }
  set.items = PathsOf(parent, chosen);
}

bool HasMatchingItems(CScriptDoc& parent, const ProjCollabSet& set) {
  std::set<int> items;
  return CollectItemIndexes(set, parent, items) > 0;
}

void ReportUnreadableChild(CScriptDoc& parent, const ProjCollabSet& set, ChildSaveResult result) {
  std::string text = data::FormatResourceMessage(platform::kIdsFileCannotBeOpened, {set.path});
  if (result == ChildSaveResult::CannotOpen)
    text += "\r\n\r\n" + platform::GetResourceString(platform::kIdsFileInUse);
  parent.AddMessage(text, -1);
  parent.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

} // namespace

int UpdateChildProjects(CScriptDoc& parent, const std::vector<ProjCollabSet*>& sets) {
  const bool interactive = parent.RunSession().MayAskUser();
  int failed = 0;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    ProjCollabSet& set = *sets[i];
    // Copied before the rebuild, since RebuildItemList overwrites the item list and the old one
    // could not be had back otherwise.
    const ProjCollabSet before = set;
    RebuildItemList(parent, set);
    if (!HasMatchingItems(parent, set)) {
      parent.AddMessage("Error - unable to update '" + app::GetPathBaseName(app::GetPathFileName(set.path)) +
                            "' \r\n\r\nbecause there are no matching items in '" + parent.Location().Title() +
                            "'.",
                        -1);
      // Puts the former list back, so an update that matches nothing does not cost the set its
      // items. The later failures below keep the rebuilt list.
      set = before;
      ++failed;
      continue;
    }
    const ChildSaveResult result = SaveChildProjects(parent, set, false);
    if (result == ChildSaveResult::Saved) continue;
    ++failed;
    // A problem with one child's file says nothing about the next child, so these two results go
    // on to the next set even interactively.
    if (result == ChildSaveResult::FileMissing || result == ChildSaveResult::CannotOpen) {
      ReportUnreadableChild(parent, set, result);
      continue;
    }
    parent.LogText("   Child project not updated: %s", app::GetPathFileName(set.path));
    if (interactive) {
      // Interactively the planner sees the failure before any further child is written.
      failed += static_cast<int>(sets.size() - i - 1);
      break;
    }
  }
  return failed;
}

// Sets without a path or whose file is gone are left out beforehand, so they neither raise a
// message nor count as failed. The pointers refer to elements of the parent's own list, which
// therefore must not grow or shrink until the update returns.
int UpdateAllChildProjects(CScriptDoc& parent) {
  std::vector<ProjCollabSet*> sets;
  for (ProjCollabSet& set : parent.Collaboration().ChildSets()) {
    std::error_code error;
    // The overload with an error code makes a path that cannot be examined count as no file
    // instead of throwing and ending the whole run.
    if (!set.path.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(set.path), error))
      sets.push_back(&set);
  }
  return UpdateChildProjects(parent, sets);
}

} // namespace vantrel
