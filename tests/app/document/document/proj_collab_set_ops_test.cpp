// A parent's record of one child project: its history, whether the child can be written
// (read-only files, live and stale locks, batch runs), which parent items it holds and the
// names of the scopes it can be made with.
#include "app/document/document/proj_collab_set_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/state/project_lock_file.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class ProjCollabSetTest : public ReadDataTest {
 protected:
  // The temporary stream closes at the end of its statement, so the file is complete, with its
  // write time set, when the path is returned.
  std::string Child(const std::string& name) {
    const std::string path = (projects_ / name).string();
    std::ofstream(path) << "zip";
    return path;
  }
  // NORTH > SHOP > {WIDGET, GADGET}, NORTH > DEPOT > BOLT, SOUTH > SHOP > NUT.
  std::unique_ptr<CScriptDoc> Project() {
    auto doc = MakeRealDocument();
    CItemHierarchy& items = doc->MainHierarchy();
    // A _GROUP line opens a level and _END closes the innermost open one. Two closings in a row
    // after Bolt therefore end Depot and then North.
    for (const char* text : {"_GROUP=North", "_GROUP=Shop", "Widget", "Gadget", "_END", "_GROUP=Depot",
                             "Bolt", "_END", "_END", "_GROUP=South", "_GROUP=Shop", "Nut", "_END", "_END"}) {
      items.AppendLine(text);
    }
    // Each step builds on the one before: parents are linked first, then come the child lists, the
    // paths and last the map from path to item. A result other than 0 would mean the groups above
    // do not link up.
    EXPECT_EQ(items.LinkGroupParents(), 0);
    items.RebuildChildLists();
    items.RebuildItemPaths(true);
    items.RefreshPathItemMap();
    // No data are read here, so the state is set by hand.
    doc->SetProjectState(kStateDataRead);
    return doc;
  }
};

TEST_F(ProjCollabSetTest, HistoryListsWhatHappenedToTheChildInTimeOrder) {
  const std::int64_t t0 = 1'700'000'000;
  struct Case {
    const char* name;
    bool added;
    std::int64_t created, stamp, applied;
    ProjCollabHistory expected;
  };
  // The times are offsets from t0. A stamp one second after creation adds no update entry, an
  // applied time of 0 means no import, and an import at t0 + 30 is left out because the update at
  // t0 + 60 came later.
  const Case cases[] = {
      {"added, written within a second of its creation",
       true,
       t0,
       t0 + 1,
       0,
       {{t0, platform::kIdsChildSetAdded}}},
      {"created, updated, imported",
       false,
       t0,
       t0 + 60,
       t0 + 120,
       {{t0, platform::kIdsChildSetCreated},
        {t0 + 60, platform::kIdsChildSetUpdated},
        {t0 + 120, platform::kIdsChildSetImported}}},
      {"an import before the last update is history only",
       false,
       t0,
       t0 + 60,
       t0 + 30,
       {{t0, platform::kIdsChildSetCreated}, {t0 + 60, platform::kIdsChildSetUpdated}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjCollabSet set;
    // No file exists at this path, so no outside change can add an entry and the history rests on
    // the record's own times.
    set.path = (projects_ / "Missing.VTZip").string();
    set.Added = c.added;
    set.Created = c.created;
    set.TimeStamp = c.stamp;
    set.ApplTimeStamp = c.applied;
    ProjCollabHistory history;
    GetHistory(set, history, nullptr);
    EXPECT_EQ(history, c.expected);
  }
}

TEST_F(ProjCollabSetTest, AChildWrittenOutsideTheParentOrLockedShowsItLast) {
  auto doc = Project();
  ProjCollabSet set;
  set.path = Child("Kid.VTZip");
  // The record's times lie in 2001 and the file is written during the test, so the file is newer
  // than the record and counts as changed outside the parent.
  set.Created = set.TimeStamp = 1'000'000'000; // long before the file's write
  EXPECT_EQ(GetLastActionText(set, doc.get()),
            platform::GetResourceString(platform::kIdsCollabChangedOutside));
  EXPECT_EQ(GetLastActionTime(set, doc.get()), app::GetFileWriteTime(set.path));

  ProjectLock holder;
  ASSERT_EQ(holder.Acquire(set.path, {}), ProjectLock::Result::Acquired);
  // The file is still newer than the record, but the lock is now the last entry, so its text is
  // the one returned. The holder has to stay in scope for this.
  EXPECT_EQ(GetLastActionText(set, doc.get()), platform::GetResourceString(platform::kIdsWordLocked));
  EXPECT_EQ(GetLastActionText(set, nullptr), platform::GetResourceString(platform::kIdsCollabChangedOutside))
      << "without a document the lock is not looked at";
}

TEST_F(ProjCollabSetTest, AvailabilityFollowsTheFileItsLockAndTheRun) {
  const std::string child = Child("Kid.VTZip");
  EXPECT_TRUE(IsProjectFileAvailable(child, false));
  // A batch run gets past a read-only file, but not past a missing one.
  EXPECT_FALSE(IsProjectFileAvailable((projects_ / "Gone.VTZip").string(), true));

  // A lock whose holder cannot have ended (another machine's) blocks; a damaged one left
  // behind does not.
  ProjectLockFile elsewhere(child);
  elsewhere.Machine = "other-host";
  std::ofstream(MakeProjectLockPath(child), std::ios::binary) << elsewhere.ToBytes();
  // The foreign lock blocks even with the batch argument set, unlike the read-only flag further
  // down.
  EXPECT_FALSE(IsProjectFileAvailable(child, true));
  // Opening the stream again truncates the file, so the damaged bytes replace the foreign lock
  // completely.
  std::ofstream(MakeProjectLockPath(child), std::ios::binary) << "\x01garbage<<";
  EXPECT_TRUE(IsProjectFileAvailable(child, false));
  // The lock is removed so that the next checks depend on the file's permissions alone.
  std::filesystem::remove(MakeProjectLockPath(child));

  ASSERT_EQ(chmod(child.c_str(), 0444), 0);
  EXPECT_FALSE(IsProjectFileAvailable(child, false)) << "read-only";
  EXPECT_TRUE(IsProjectFileAvailable(child, true)) << "a batch run writes it all the same";
  auto doc = Project();
  ProjCollabSet set;
  set.path = child;
  EXPECT_FALSE(IsAvailable(set, *doc));
  // The same record and the same read-only file give the opposite answer once the run is a batch
  // run. The second document is created after the switch.
  RunAsBatch();
  auto batch = Project();
  EXPECT_TRUE(IsAvailable(set, *batch));
  chmod(child.c_str(), 0644);
}

TEST_F(ProjCollabSetTest, ItemKeysExpandToTheDeepestItemsBelowThem) {
  auto doc = Project();
  // The paths are looked up in upper case, although the project lines were written as North or
  // Shop.
  const auto index = [&](const std::vector<std::string>& path) {
    return doc->MainHierarchy().FindItemByPath(path);
  };
  ProjCollabSet set;
  // The keys add up to 2 + 1 + 0 + 1 = 4 items. In the last one NULL fills the level below the
  // group, so it means the same as NORTH, DEPOT and expands to BOLT.
  set.items = {{"NORTH", "SHOP"},           // a group: its two end items
               {"SOUTH", "SHOP", "NUT"},    // an end item: itself
               {"WEST"},                    // no longer in the project: skipped
               {"NORTH", "DEPOT", "NULL"}}; // a group spelt padded
  std::set<int> items;
  EXPECT_EQ(CollectItemIndexes(set, *doc, items), 4);
  EXPECT_EQ(items, (std::set<int>{index({"NORTH", "SHOP", "WIDGET"}), index({"NORTH", "SHOP", "GADGET"}),
                                  index({"SOUTH", "SHOP", "NUT"}), index({"NORTH", "DEPOT", "BOLT"})}));
  EXPECT_EQ(CountItems(set, *doc), 4);
}

TEST_F(ProjCollabSetTest, ScopeNamesAndTheRecordsADocumentRemembers) {
  // The function is called twice to show that a repeated call leaves the table of names as it is.
  CollabScopeButtonName();
  CollabScopeButtonName();
  const std::map<int, std::string> expected = {{0, "NOT_SET_YET"},
                                               {2990, "IDC_B_FILTERED_ITEMS"},
                                               {2991, "IDC_B_HOT_LIST_ITEMS"},
                                               {3055, "IDC_B_HOT_LIST_FILE"},
                                               {3063, "IDC_B_FILTERED_MULT_ITEMS"},
                                               {3380, "IDC_B_LEVEL_ITEMS_SINGLE"},
                                               {3381, "IDC_B_LEVEL_ITEMS_MULTI"}};
  EXPECT_EQ(CollabScopeNames(), expected);

  auto doc = Project();
  ProjCollabSet first;
  first.path = "/a/One.VTZip";
  ProjCollabSet last;
  last.path = "/a/Two.VTZip";
  last.UseCase = 2;
  doc->Collaboration().ChildSets() = {first, last};
  // The old text is there to be overwritten: the choices equal the last record only if the whole
  // record is replaced and not merged.
  doc->Collaboration().ChildChoices().HotList = "left from before";
  CollabSet workbook;
  workbook.path = "/a/Book.xlsx";
  workbook.ItemsType = 11;
  doc->Collaboration().WorkbookSets() = {CollabSet{}, workbook};
  // The last entry of each list becomes both the remembered set and the current choices, so the
  // empty workbook set in front has no effect.
  doc->Collaboration().TakeLastSets();
  EXPECT_EQ(doc->Collaboration().ChildChoices(), last);
  EXPECT_EQ(doc->Collaboration().LastChildSet(), last);
  EXPECT_EQ(doc->Collaboration().WorkbookChoices(), workbook);
  EXPECT_EQ(doc->Collaboration().LastWorkbookSet(), workbook);
  // The choices are the document's: another document starts with none.
  auto other = Project();
  EXPECT_EQ(other->Collaboration().ChildChoices(), ProjCollabSet{});
  EXPECT_EQ(other->Collaboration().WorkbookChoices(), CollabSet{});
  // A new project's workbook choices start afresh, keeping the times, hierarchy and units.
  doc->Collaboration().ResetWorkbookChoices();
  EXPECT_EQ(doc->Collaboration().WorkbookChoices().ItemsType, CollabSet{}.ItemsType);
  // The reset clears the remembered workbook record too, not only the choices.
  EXPECT_TRUE(doc->Collaboration().LastWorkbookSet().path.empty());
  EXPECT_EQ(doc->Collaboration().ChildChoices(), last) << "the child-project choices stay";

  ProjCollabSet reset = last;
  reset.items = {{"A"}};
  reset.TimeStamp = 7;
  // UseCase goes from 2 back to 1 and the path is emptied, while the item keys and the time stamp
  // are left alone. A caller that needs those cleared has to do it separately.
  ResetProjCollabSet(reset);
  EXPECT_EQ(reset.UseCase, 1);
  EXPECT_TRUE(reset.path.empty());
  EXPECT_EQ(reset.items.size(), 1U) << "the item keys stay";
  EXPECT_EQ(reset.TimeStamp, 7);
}

} // namespace
} // namespace vantrel::testing
