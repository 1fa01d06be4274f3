// The hot list without a window: the drag payload only this process can give, and on a
// project read into a real SQLite project database the entries' texts, a drop of collapsed
// and expanded groups, the Delete key's removal and the context menu.
#include "app/ui/navigator/hot_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::ui {
namespace {

// A payload goes through encoding and decoding and must give the same handle back, while each
// altered or foreign one must give no handle at all.
TEST(HotListPayloadTest, OnlyThisProcesssNavigatorPayloadIsTaken) {
  const std::vector<std::uint8_t> bytes = EncodeNavigatorDragPayload(42);
  EXPECT_EQ(DecodeNavigatorDragPayload(bytes), std::optional<NavigatorHandle>(42));

  const std::string text = "file:///home/planner/items.csv";
  std::vector<std::uint8_t> otherProcess = bytes;
  // XOR with a nonzero value is sure to change the byte and keeps the length, so this payload can
  // be refused only for its content, not for its size.
  otherProcess[4] ^= 0x5a; // the process id of another copy of the program
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  // The cases are no bytes, foreign text, one byte too few, one too many, another process id, and
  // the root's handle. The last is well formed and from this process, yet it is refused because
  // the root is not an entry that can be dropped.
  const std::vector<std::vector<std::uint8_t>> refused = {
      {},
      std::vector<std::uint8_t>(text.begin(), text.end()),
      std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1),
      longer,
      otherProcess,
      EncodeNavigatorDragPayload(kNavigatorRoot),
  };
  for (const auto& payload : refused)
    EXPECT_EQ(DecodeNavigatorDragPayload(payload), std::nullopt) << payload.size() << " bytes";
}

// The project here is read but not forecast. Many tests compare the list in memory with Stored(),
// the copy in the project database, so a command that changes only one of them fails.
class HotListDocumentTest : public testing::SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    // The options are shared by the whole process and tests change them. They are saved before
    // doc_ is set, so a document that exists proves that saved_ holds the real options.
    saved_ = AppSettings().Options;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    north_ = IndexOf("NORTH");
    p1_ = IndexOf("P1");
    p2_ = IndexOf("P2");
    ASSERT_GE(north_, 0);
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
  }
  void TearDown() override {
    // After a skipped SetUp() there is no document and saved_ was never filled; writing it back
    // then would replace the options with defaults.
    if (doc_) AppSettings().Options = saved_;
  }
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (doc_->GetItem(i)->line.szName == name) return i;
    return -1;
  }
  NavigatorHandle EntryOf(int index) const { return doc_->GetItem(index)->hNavigatorItem; }
  // A failed read becomes a list holding -99, which is no valid index. It differs from an empty
  // list too, so a read error cannot pass for a list that was cleared.
  std::vector<int> Stored() const {
    return doc_->Database().Layouts().ReadHotlist().value_or(std::vector<int>{-99});
  }
  // The texts are built from the options as they are at the moment of the call, so a test can
  // change an option and call again without touching the list.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const HotListEntry& entry : HotListEntries(*doc_, doc_->HotList())) texts.push_back(entry.text);
    return texts;
  }

  _inivalex saved_;
  std::unique_ptr<CScriptDoc> doc_;
  int north_ = -1, p1_ = -1, p2_ = -1;
};

TEST_F(HotListDocumentTest, DroppingACollapsedGroupAddsItAloneAnExpandedOneItsShownEntries) {
  const NavigatorHandle north = EntryOf(north_);
  doc_->Views().Navigator().Expand(north, false);
  // The result depends on the tree's expanded state, so each drop is preceded by an explicit
  // Expand() and does not rely on how the tree starts.
  EXPECT_EQ(DroppedHotListItems(*doc_, north), std::vector<int>{north_});
  doc_->Views().Navigator().Expand(north, true);
  EXPECT_EQ(DroppedHotListItems(*doc_, north), (std::vector<int>{north_, p1_, p2_}));
  EXPECT_TRUE(DroppedHotListItems(*doc_, 987654).empty()) << "an entry the tree does not hold";
  EXPECT_TRUE(DroppedHotListItems(*doc_, kNavigatorRoot).empty());

  // Clearing the flag lets the later IsModified() check show that adding items marks the project
  // as changed.
  doc_->SetModified(false);
  EXPECT_EQ(AddToHotList(*doc_, DroppedHotListItems(*doc_, north)), 3);
  // The main item count is the first index past the main items, so it tests the exact upper bound;
  // -1 and 1 << 20 lie well outside. Only P1 is added, hence 1.
  EXPECT_EQ(AddToHotList(*doc_, {p1_, -1, doc_->GetMainItemCount(), 1 << 20}), 1)
      << "only main items; the same item may be listed twice";
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{north_, p1_, p2_, p1_}));
  EXPECT_EQ(Stored(), doc_->HotList()) << "the project database keeps the list";
  EXPECT_TRUE(doc_->IsModified());

  // The return value tells whether anything was removed: the second P1 goes at the first call, and
  // the next call finds nothing to do.
  EXPECT_TRUE(RemoveHotListDuplicates(*doc_));
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{north_, p1_, p2_})) << "the first of each stays";
  EXPECT_FALSE(RemoveHotListDuplicates(*doc_));
}

TEST_F(HotListDocumentTest, AddingShowsItsOwnProgressAndGivesTheCallersBack) {
  // Reading the project may have recorded progress of its own, so the records are emptied first.
  frame_->progressBars.clear();
  frame_->progressPositions.clear();
  // Alone: two steps an index (the unknown one too), one moved per index; the bar ends after.
  EXPECT_EQ(AddToHotList(*doc_, {p1_, -1, p2_}), 2);
  // The first list records each range that was set, with 0 for the end: three indexes at two steps
  // each give 6.
  EXPECT_EQ(frame_->progressBars, (std::vector<int>{6, 0}));
  EXPECT_EQ(frame_->progressPositions, (std::vector<int>{1, 2, 3}));
  // Inside a caller's progress: the caller's range and position come back.
  frame_->progressBars.clear();
  frame_->progressPositions.clear();
  doc_->BeginProgress(10, "Outer");
  doc_->SetProgressPos(4);
  EXPECT_EQ(AddToHotList(*doc_, {north_}), 1);
  // The ranges are the caller's 10, then 2 for the single index, then 10 again; the position
  // returns to 4 in the same way.
  EXPECT_EQ(frame_->progressBars, (std::vector<int>{10, 2, 10}));
  EXPECT_EQ(frame_->progressPositions, (std::vector<int>{4, 1, 4}));
  EXPECT_EQ(doc_->GetProgressState().text, "Outer");
  // Nothing to add: the progress shows and ends, the list stays.
  frame_->progressBars.clear();
  doc_->EndProgress();
  // Ending the outer progress may itself be recorded, so the list is emptied once more and holds
  // only what the empty add does.
  frame_->progressBars.clear();
  EXPECT_EQ(AddToHotList(*doc_, {}), 0);
  EXPECT_EQ(frame_->progressBars, std::vector<int>{0});
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{p1_, p2_, north_}));
}

TEST_F(HotListDocumentTest, TheTotalsSumTheListedItemsHistoryByPeriod) {
  AddToHotList(*doc_, {p1_, p2_});
  // P1 10 a month, P2 the month number: 2020/1 (24241) 11 .. 2021/12 (24264) 34.
  const PeriodMap& totals = doc_->SideTables().HotListTotals();
  ASSERT_EQ(totals.size(), 24u);
  EXPECT_DOUBLE_EQ(totals.at(24241), 11.0);
  EXPECT_DOUBLE_EQ(totals.at(24252), 22.0);
  EXPECT_DOUBLE_EQ(totals.at(24264), 34.0);
  // With data read, the indexes come back in list order, which is the counterpart to the empty
  // result below.
  EXPECT_EQ(GetHotListIndexes(*doc_), (std::vector<int>{p1_, p2_}));
  ClearHotList(*doc_);
  EXPECT_TRUE(doc_->SideTables().HotListTotals().empty());
  // Without data read the list gives no items, so no totals.
  doc_->SetHotList({p1_});
  doc_->AssignProjectState(kStateScriptDefined);
  EXPECT_TRUE(GetHotListIndexes(*doc_).empty());
  // The list is set again under the lowered state, so the next check sees totals made without data
  // and not those of the earlier call.
  doc_->SetHotList({p1_});
  EXPECT_TRUE(doc_->SideTables().HotListTotals().empty());
}

TEST_F(HotListDocumentTest, StoredEntriesOfItemsTheProjectLostAreLeftOutWithOneMessage) {
  AddToHotList(*doc_, {north_, p1_, p2_});
  // Two rows of items deleted since (no item row names them any more).
  data::CZeltDb& db = Db(*doc_);
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc_), "PRAGMA foreign_keys = OFF", true));
  for (const int id : {990001, 990002}) {
    ASSERT_TRUE(data::ExecuteSql(Connection(*doc_),
                                 "INSERT INTO " + db.SqlTableName(data::zelt::kHotlist) +
                                     " (ItemId, ProjectId) VALUES (" + std::to_string(id) + ", " +
                                     std::to_string(db.ProjectRows().GetProjectId()) + ")",
                                 true));
  }
  // Messages may already be there from reading the project, so the test counts from here.
  const std::size_t before = doc_->Messages().Entries().size();
  ASSERT_TRUE(RestoreHotlistFromArchive(*doc_));
  // A multiset leaves the restored order open but still notices an entry that is lost or doubled.
  EXPECT_EQ(std::multiset<int>(doc_->HotList().begin(), doc_->HotList().end()),
            (std::multiset<int>{north_, p1_, p2_}));
  ASSERT_EQ(doc_->Messages().Entries().size(), before + 1) << "one message for both";
  EXPECT_NE(doc_->Messages().Entries().back().text.find("2 hot-list entries"), std::string::npos)
      << doc_->Messages().Entries().back().text;
}

TEST_F(HotListDocumentTest, AddingReloadsTheOverrideRowsOfTheAddedItemsWhileTheOverrideReportIsOpen) {
  CItemHierarchy& tree = doc_->MainHierarchy();
  // The cache is emptied so that whatever it holds later comes from the adds in this test.
  tree.OverrideRowCache().clear();
  AddToHotList(*doc_, {p1_});
  EXPECT_TRUE(tree.OverrideRowCache().empty()) << "no override report: the cache is left alone";
  CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindOverrideReport);
  // The open flag alone decides here; no report window is created.
  slot.open = true;
  AddToHotList(*doc_, {p2_, north_, p2_});
  EXPECT_TRUE(tree.OverrideRowCache().contains(p2_));
  EXPECT_TRUE(tree.OverrideRowCache().contains(north_));
  // P1 has been on the list since before the report was open. Its absence shows that rows are
  // loaded for the items of this add, not for the whole list.
  EXPECT_FALSE(tree.OverrideRowCache().contains(p1_)) << "only the items just added";
}

TEST_F(HotListDocumentTest, TheEntriesShowNamesOrPathsWithTheAncestorsAsked) {
  AddToHotList(*doc_, {p2_, north_});
  _inivalex& options = AppSettings().Options;
  options.HotListDisplayName = 0;
  // With names off, -1 asks for all ancestors and 0 for none. NORTH has no ancestor, so its text
  // is the same in both cases.
  options.HotListDisplayAncestors = -1;
  EXPECT_EQ(Texts(), (std::vector<std::string>{"NORTH > P2", "NORTH"}));
  options.HotListDisplayAncestors = 0;
  EXPECT_EQ(Texts(), (std::vector<std::string>{"P2", "NORTH"}));
  options.HotListDisplayName = 1;
  options.HotListDisplayAncestors = -1;
  // Ancestors are still asked for, but the name option wins and the path disappears.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"P2", "NORTH"}));
  EXPECT_EQ(HotListEntries(*doc_, {p2_}).front().tip, "rising") << "the tooltip is the description";
  EXPECT_EQ(HotListEntries(*doc_, {p2_}).front().item, p2_);
}

// RemoveHotListEntry() returns the position to select next. A result of -1 has two meanings,
// nothing removed or nothing left, so the tests also look at the list itself.
TEST_F(HotListDocumentTest, DeleteSelectsTheEntryNowAtItsPlaceOrTheNewLastOne) {
  EXPECT_EQ(RemoveHotListEntry(*doc_, 0), -1) << "an empty list: nothing removed";
  AddToHotList(*doc_, {north_, p1_, p2_});
  EXPECT_EQ(RemoveHotListEntry(*doc_, 3), -1) << "past the entries";
  EXPECT_EQ(RemoveHotListEntry(*doc_, -1), -1) << "no selection";
  EXPECT_EQ(doc_->HotList().size(), 3u);
  EXPECT_EQ(RemoveHotListEntry(*doc_, 1), 1) << "the next entry moves up into the place";
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{north_, p2_}));
  // Position 1 was the last of two entries; one remains, so the selection falls back to 0.
  EXPECT_EQ(RemoveHotListEntry(*doc_, 1), 0) << "the last removed: the new last";
  EXPECT_EQ(RemoveHotListEntry(*doc_, 0), -1) << "nothing left to select";
  EXPECT_TRUE(doc_->HotList().empty());
  EXPECT_TRUE(Stored().empty());
}

TEST_F(HotListDocumentTest, RemovingByLevelKeepsOrDropsTheSelectedEntrysLevel) {
  // The entries lie on two levels, the group NORTH and the end items P1 and P2. The flag chooses
  // the direction: true keeps only the level of the entry at the position, false drops that level.
  AddToHotList(*doc_, {north_, p1_, p2_, p1_});
  EXPECT_FALSE(RemoveHotListLevel(*doc_, 4, false)) << "no entry at the position";
  EXPECT_FALSE(RemoveHotListLevel(*doc_, -1, true)) << "no selection";
  EXPECT_TRUE(RemoveHotListLevel(*doc_, 2, true)) << "every level but the end items'";
  // Removing by level leaves duplicates alone: P1 is still listed twice.
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{p1_, p2_, p1_}));
  EXPECT_EQ(Stored(), doc_->HotList());
  EXPECT_FALSE(RemoveHotListLevel(*doc_, 0, true)) << "one level left: nothing to drop";
  doc_->SetModified(false);
  AddToHotList(*doc_, {north_});
  // NORTH was appended after P1, P2 and P1, so it stands at position 3.
  EXPECT_TRUE(RemoveHotListLevel(*doc_, 3, false)) << "the top level, the group's";
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{p1_, p2_, p1_}));
  EXPECT_TRUE(RemoveHotListLevel(*doc_, 0, false));
  EXPECT_TRUE(doc_->HotList().empty());
  EXPECT_TRUE(Stored().empty()) << "saved to the project database";
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(HotListDocumentTest, SortingByNameOrPathMergesAnItemsEntriesAndKeepsNamesakes) {
  _inivalex& options = AppSettings().Options;
  options.HotListDisplayName = 0;
  options.HotListDisplayAncestors = -1;
  AddToHotList(*doc_, {p2_, north_, p1_, p2_});
  SortHotListByName(*doc_);
  // The paths sort as NORTH, NORTH > P1, NORTH > P2, and the two entries of P2 become one.
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{north_, p1_, p2_})) << "a parent before its children";
  EXPECT_EQ(Stored(), doc_->HotList());

  // Two items of one name stay both, in the order they were listed.
  ShowHotListNamesOnly(*doc_);
  EXPECT_EQ(options.HotListDisplayName, 1);
  // Showing names only leaves the ancestor setting untouched, so switching back below brings the
  // full paths again.
  EXPECT_EQ(options.HotListDisplayAncestors, -1);
  // Both items now show the same text, which tells merging by item from merging by text.
  doc_->GetItem(p1_)->line.szName = "P2";
  ClearHotList(*doc_);
  AddToHotList(*doc_, {p2_, north_, p1_, p2_});
  SortHotListByName(*doc_);
  // P2's own second entry is merged, but the renamed P1 stays. Equal names keep their list order,
  // so P2, listed first, comes before it.
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{north_, p2_, p1_}));
  // The name is put back before the paths are compared, as the texts read it from the item.
  doc_->GetItem(p1_)->line.szName = "P1";

  ToggleHotListAncestors(*doc_);
  EXPECT_EQ(options.HotListDisplayName, 0);
  // Switching the display does not sort again: P2 still stands before P1.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"NORTH", "NORTH > P2", "NORTH > P1"}));
}

TEST_F(HotListDocumentTest, RemovingInactiveItemsDropsTheInactive) {
  AddToHotList(*doc_, {north_, p1_, p2_});
  EXPECT_FALSE(RemoveInactiveHotListItems(*doc_));
  doc_->GetItem(p1_)->bInactive = true;
  // This confirms that the flag set above is enough for the hierarchy to count the item as
  // inactive, which the removal below depends on.
  ASSERT_TRUE(doc_->MainHierarchy().IsInactiveOrDiscontinued(p1_));
  EXPECT_TRUE(RemoveInactiveHotListItems(*doc_));
  EXPECT_EQ(doc_->HotList(), (std::vector<int>{north_, p2_}));
  EXPECT_EQ(Stored(), doc_->HotList());
}

TEST_F(HotListDocumentTest, TheContextMenuIsShortForAnEmptyListAndHidesTheHelperEntry) {
  EXPECT_EQ(MenuOutline(HotListContextMenu(*doc_, false)),
            std::vector<std::string>{"Load from File... #2564"});
  AddToHotList(*doc_, {p1_});
  // The check mark on the ancestors entry follows this option: set while paths are shown, cleared
  // once only names are.
  AppSettings().Options.HotListDisplayName = 0;
  const MenuModel menu = HotListContextMenu(*doc_, false);
  const int ancestors = FindMenuItemPosition(menu, ID_HOT_LIST_SHOW_ANCESTORS);
  ASSERT_GE(ancestors, 0);
  EXPECT_TRUE(menu.Entries()[static_cast<std::size_t>(ancestors)].checked);
  EXPECT_EQ(FindMenuItemPosition(menu, ID_HOT_LIST_CREATE_HELPER), -1);
  const MenuModel debug = HotListContextMenu(*doc_, true);
  EXPECT_EQ(debug.Entries().size(), menu.Entries().size() + 2) << "the entry and its separator";
  EXPECT_GE(FindMenuItemPosition(debug, ID_HOT_LIST_CREATE_HELPER), 0);
  // Leaving out the helper entry must take its separator along, or two separators would meet in
  // the shorter menu.
  for (std::size_t i = 1; i < menu.Entries().size(); ++i)
    EXPECT_FALSE(menu.Entries()[i].IsSeparator() && menu.Entries()[i - 1].IsSeparator()) << "at " << i;
  AppSettings().Options.HotListDisplayName = 1;
  const MenuModel names = HotListContextMenu(*doc_, false);
  // The position found in the earlier menu is used again; that works because the list and the
  // debug flag are the same, so the entries stand in the same places.
  EXPECT_FALSE(names.Entries()[static_cast<std::size_t>(ancestors)].checked);
}

} // namespace
} // namespace vantrel::ui
