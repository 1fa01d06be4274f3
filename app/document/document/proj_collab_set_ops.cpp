// The operations of a parent's record of one child project (ProjCollabSet).
#include "app/document/document/proj_collab_set_ops.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_lock_file.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

void ResetProjCollabSet(ProjCollabSet& set) {
  set.path.clear();
  set.UseCase = 1;
  set.HierLevel = 0;
  // Equal to kCollabScopeNotSet: no scope has been chosen yet.
  set.SetID = 0;
  set.FilterName.clear();
  set.FilterNameMult.clear();
  set.HotList.clear();
  set.templatePath.clear();
  set.FilterValues.clear();
  set.FilterValuesMult.clear();
  set.Added = false;
  set.IsInDefaultUnits = true;
}

bool IsProjectFileAvailable(const std::string& path, bool batchRun) {
  if (path.empty()) return false;
  std::error_code error;
  // The error_code overload reports an unreachable path through `error` instead of throwing, so it
  // counts as not available.
  const std::filesystem::file_status status = std::filesystem::status(std::filesystem::u8path(path), error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  // A lock whose process still runs (here or on another machine) means someone works in the
  // child; a stale lock left by a crash does not.
  if (IsProjectLockedByOther(path)) return false;
  // Placed after the lock test, so a batch run skips only the read-only check and still leaves a
  // locked child alone.
  if (batchRun) return true;
  return (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

bool IsAvailable(const ProjCollabSet& set, const CScriptDoc& doc) {
  // A session that shows no windows counts as a batch run.
  return IsProjectFileAvailable(set.path, !doc.RunSession().ShowsWindows());
}

void GetHistory(const ProjCollabSet& set, ProjCollabHistory& history, const CScriptDoc* doc) {
  // Entries are keyed by time, so a later assignment with the same time replaces the earlier text.
  // The map is not cleared first; entries the caller left in it stay.
  history[set.Created] = set.Added ? platform::kIdsChildSetAdded : platform::kIdsChildSetCreated;
  const std::int64_t sinceCreated = set.TimeStamp - set.Created;
  // A difference of one second either way still counts as the creation itself: created at 100, a
  // stamp of 101 adds nothing and 102 adds an update.
  if (sinceCreated > 1 || sinceCreated < -1) history[set.TimeStamp] = platform::kIdsChildSetUpdated;
  if (set.TimeStamp < set.ApplTimeStamp) history[set.ApplTimeStamp] = platform::kIdsChildSetImported;
  std::error_code error;
  // Without a file on disk only the recorded times make up the history.
  if (set.path.empty() || !std::filesystem::is_regular_file(std::filesystem::u8path(set.path), error)) return;
  const std::int64_t written = app::GetFileWriteTime(std::filesystem::u8path(set.path));
  // With a stamp of 100 and both the import and the file's write time at 150, this entry replaces
  // the imported one.
  if (written > set.TimeStamp) history[written] = platform::kIdsCollabChangedOutside;
  // Keyed with the present time so that it comes after past events and becomes the last action. A
  // read-only file gets this entry too when the session shows windows, since IsAvailable refuses
  // it.
  if (doc != nullptr && !IsAvailable(set, *doc)) history[app::GetCurrentUtcTime()] = platform::kIdsWordLocked;
}

std::string GetLastActionText(const ProjCollabSet& set, const CScriptDoc* doc) {
  ProjCollabHistory history;
  // The map is ordered by time, so its last entry is the latest event.
  GetHistory(set, history, doc);
  return history.empty() ? std::string() : platform::GetResourceString(history.rbegin()->second);
}

std::int64_t GetLastActionTime(const ProjCollabSet& set, const CScriptDoc* doc) {
  ProjCollabHistory history;
  GetHistory(set, history, doc);
  return history.empty() ? 0 : history.rbegin()->first;
}

int CollectItemIndexes(const ProjCollabSet& set, CScriptDoc& doc, std::set<int>& out) {
  out.clear();
  if (doc.GetMainItemCount() == 0) return 0;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int deepest = hierarchy.GetMaxDepth();
  std::vector<int> below;
  // Taken by value because the path is padded below; the set's own keys must stay as stored.
  for (std::vector<std::string> keys : set.items) {
    // The path map keys a group by its path with "NULL" for the levels below it.
    if (keys.size() < static_cast<std::size_t>(deepest + 1))
      keys.resize(static_cast<std::size_t>(deepest + 1), "NULL");
    const int index = hierarchy.FindItemByPath(keys);
    if (index < 0) continue;
    hierarchy.CollectDescendantsAtLevel(index, deepest, below);
    if (below.empty()) out.insert(index);
    // Overlapping paths, such as a group and one of its own items, add each item once.
    out.insert(below.begin(), below.end());
  }
  return static_cast<int>(out.size());
}

int CountItems(const ProjCollabSet& set, CScriptDoc& doc) {
  std::set<int> items;
  // The number of stored paths would not do, as one group path can stand for many items and a path
  // without an item for none.
  return CollectItemIndexes(set, doc, items);
}

std::map<int, std::string>& CollabScopeNames() {
  // Created on the first call and shared by all callers; it stays empty until
  // CollabScopeButtonName fills it.
  static std::map<int, std::string> names;
  return names;
}

void CollabScopeButtonName() {
  std::map<int, std::string>& names = CollabScopeNames();
  names[kCollabScopeNotSet] = "NOT_SET_YET";
  names[kCollabScopeLevelSingle] = "IDC_B_LEVEL_ITEMS_SINGLE";
  names[kCollabScopeLevelMulti] = "IDC_B_LEVEL_ITEMS_MULTI";
  names[kCollabScopeFiltered] = "IDC_B_FILTERED_ITEMS";
  names[kCollabScopeFilteredMulti] = "IDC_B_FILTERED_MULT_ITEMS";
  names[kCollabScopeHotList] = "IDC_B_HOT_LIST_ITEMS";
  names[kCollabScopeHotListFile] = "IDC_B_HOT_LIST_FILE";
}

} // namespace vantrel
