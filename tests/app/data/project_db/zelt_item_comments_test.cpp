// Item comments in the project database (stored in full, read back by path, read from a
// comment table), the item lists of saved layouts and the item-level formulas of
// calculated rows, on SQLite (foreign keys enforced) and PostgreSQL. The document is
// project 1; project 2 shares its item keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// The test document: it finds items by path through its own item list and returns a fixed time, so
// no result depends on the machine's clock.
struct CommentDocument : FakeZeltDbDocument {
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::vector<std::string> padded = items[i].levelKeys;
      // Item keys stop at the item's own depth, while a requested path has a part for every level.
      // An item {"North"} is therefore widened to {"North", "NULL"} before the comparison. The
      // resize would also cut keys longer than the request, and the first match in list order
      // wins.
      padded.resize(keys.size(), "NULL");
      if (padded == keys) return static_cast<int>(i);
    }
    return -1;
  }
  platform::OleDate CurrentLocalTime() const override { return platform::OleDate(2024, 2, 1, 8, 0); }
};

class ZeltItemCommentsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here before anything is seeded.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
  }
  // Values are passed by position and must stay in the order ItemComment takes them. Day 3 gives a
  // comment created on 3 January at 09:30 and last updated on 4 January at midnight; day + 1 has
  // to remain a day of January.
  static ItemComment Comment(const std::string& user, int origin, const std::string& text, int day) {
    return {origin, 0,    user, platform::OleDate(2024, 1, day, 9, 30), platform::OleDate(2024, 1, day + 1),
            text,   false};
  }
  // The comments as stored (export ids and the loaded mark are the database's).
  static std::vector<ItemComment> Plain(std::vector<ItemComment> list) {
    for (ItemComment& comment : list) {
      comment.nExportId = 0;
      comment.bLoaded = false;
    }
    // Sorting comes after both fields are cleared, so neither can affect the order, and lists
    // compare equal whatever order the database returned. The list is a copy; the caller's stays
    // as it was.
    std::sort(list.begin(), list.end());
    return list;
  }

  CommentDocument doc_;
};

TEST_P(ZeltItemCommentsTest, StoredCommentsAreReadBackAsTheItemsHoldThem) {
  ASSERT_TRUE(ZeltDb().Maintenance().CheckItemCommentTables()) << "created with every table";
  // Project 2 has a comment of its own that no store of project 1 may touch.
  Run("INSERT INTO " + Name(zelt::kItemComments) +
      " (ExportId, ItemId, Item_Comment) VALUES (2, 21, 'theirs')");
  const std::map<int, std::vector<ItemComment>> first = {
      {0, {Comment("ann", 24120, "region note", 3)}},
      {1,
       {Comment("ann", 24120, "restock", 4), Comment("bob", 24118, "promo\r\nin May", 5),
        Comment("", 24120, "no author", 6)}}};
  ASSERT_TRUE(ZeltDb().Maintenance().ReplaceItemComments(first));
  std::map<int, std::vector<ItemComment>> read;
  // One comment on item 0 and three on item 1.
  EXPECT_EQ(ZeltDb().Maintenance().ReadItemComments(read, true), 4);
  ASSERT_EQ(read.size(), 2U);
  for (const auto& [index, list] : first) EXPECT_EQ(Plain(read.at(index)), Plain(list)) << index;
  // Checked on the list as read, because Plain() clears this mark.
  EXPECT_TRUE(read.at(1)[0].bLoaded);
  // The pairs are ann with 24120, bob with 24118 and the empty author with 24120. Ann's two
  // comments, on different items, share one record, so four comments need three.
  EXPECT_EQ(Count(zelt::kExport, "ExportComment = 'Item comments'"), 3) << "one record per author and origin";

  // A second store replaces: what the items no longer hold leaves the database, and the
  // records of the first store go with it.
  const std::map<int, std::vector<ItemComment>> second = {{1, {Comment("carl", 24121, "only one", 7)}}};
  ASSERT_TRUE(ZeltDb().Maintenance().ReplaceItemComments(second));
  // Emptied so that the size check below counts only what this read returns.
  read.clear();
  EXPECT_EQ(ZeltDb().Maintenance().ReadItemComments(read, true), 1);
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(Plain(read.at(1)), Plain(second.at(1)));
  EXPECT_EQ(Count(zelt::kExport, "ExportComment = 'Item comments'"), 1);
  EXPECT_EQ(Count(zelt::kItemComments, "ItemId = 21"), 1) << "project 2's comment stays";

  // Every project's comments by path: project 2's under the same keys.
  ZeltMaintenance::CommentsByPath all;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadAllItemComments(all, false));
  // Carl's comment on item 11 and project 2's on item 21 meet under one path: 1 + 1 = 2.
  EXPECT_EQ(all.at({"North", "Widget"}).size(), 2U);

  // Storing nothing empties the project's comments.
  ASSERT_TRUE(ZeltDb().Maintenance().ReplaceItemComments({}));
  read.clear();
  EXPECT_EQ(ZeltDb().Maintenance().ReadItemComments(read, true), 0);
  EXPECT_TRUE(read.empty());
}

TEST_P(ZeltItemCommentsTest, CommentTablesAreReadByPathAndBadNamesRefused) {
  Run("CREATE TABLE note_import (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Last_Updated TIMESTAMP, "
      "Last_User VARCHAR(40), Item_Comment VARCHAR(200))");
  ZeltMaintenance::CommentsByPath comments;
  // The columns fit but there are no rows yet. That also returns 0 and gives the table layout
  // message, so this check has to run before the inserts.
  EXPECT_EQ(ZeltDb().Maintenance().ReadCommentsFromTable("note_import", 500, comments), 0);
  EXPECT_EQ(Messages().back(), Message(platform::kIdsOverrideTableLayout, {"note_import"})) << "empty table";
  // The blanks around the first key are trimmed: this row is found below under {"North",
  // "Widget"}.
  Run("INSERT INTO note_import VALUES (' North ', 'Widget', '2024-03-01 10:00:00', 'ann', 'check')");
  // An empty second key marks a comment on the group, filed under {"North", "NULL"}.
  Run("INSERT INTO note_import VALUES ('North', '', '2024-03-02 10:00:00', 'bob', 'group')");
  EXPECT_EQ(ZeltDb().Maintenance().ReadCommentsFromTable("note_import", 500, comments), 2);
  const ItemComment& widget = comments.at({"North", "Widget"}).at(0);
  EXPECT_EQ(widget.strUser, "ann");
  EXPECT_EQ(widget.strText, "check");
  // The origin is the 500 passed in; the table has no column for it.
  EXPECT_EQ(widget.nOrigin, 500);
  EXPECT_EQ(widget.lastUpdated, platform::OleDate(2024, 3, 1, 10, 0));
  // The table has no creation time either, so both times come from Last_Updated.
  EXPECT_EQ(widget.created, widget.lastUpdated);
  EXPECT_EQ(comments.at({"North", "NULL"}).at(0).strText, "group");

  // Messages accumulate over the test, so the refusal is measured as exactly one more than before.
  const std::size_t shown = Messages().size();
  EXPECT_EQ(ZeltDb().Maintenance().ReadCommentsFromTable("note_import; DROP TABLE zelt_items", 500, comments),
            0);
  EXPECT_EQ(Messages().size(), shown + 1);
  EXPECT_EQ(Count(zelt::kItems), 4);
}

TEST_P(ZeltItemCommentsTest, LayoutItemListsAreReadByLayoutName) {
  Run("INSERT INTO " + Name(zelt::kBookmarks) +
      " (BookmarkId, ExportId, BookmarkName) VALUES (1, 1, 'Main')");
  Run("INSERT INTO " + Name(zelt::kBookmarks) +
      " (BookmarkId, ExportId, BookmarkName) VALUES (2, 1, 'main')");
  // The two layouts, whose names differ only in case, list different items. If they were mixed up,
  // item 10 would show in the hot list of "Main".
  Run("INSERT INTO " + Name(zelt::kBookmarkHotList) + " (BookmarkId, ItemId) VALUES (1, 11)");
  Run("INSERT INTO " + Name(zelt::kBookmarkHotList) + " (BookmarkId, ItemId) VALUES (2, 10)");
  Run("INSERT INTO " + Name(zelt::kBookmarkNavLayout) + " (BookmarkId, ItemId) VALUES (1, 10)");
  Run("INSERT INTO " + Name(zelt::kBookmarkNavLayout) + " (BookmarkId, ItemId) VALUES (1, 11)");
  using Paths = std::vector<std::vector<std::string>>;
  Paths hot, navigator, none;
  ZeltMaintenance& layouts = ZeltDb().Maintenance();
  const int main = layouts.FindAnyBookmarkId("Main");
  EXPECT_EQ(main, 1);
  ASSERT_TRUE(layouts.ReadBookmarkItemKeys(main, zelt::kBookmarkHotList, hot, -1));
  ASSERT_TRUE(layouts.ReadBookmarkItemKeys(main, zelt::kBookmarkNavLayout, navigator, -1));
  EXPECT_EQ(layouts.FindAnyBookmarkId("Other"), 0);
  // 0 is what the search returns for an unknown name. Reading with it succeeds and yields no
  // paths.
  ASSERT_TRUE(layouts.ReadBookmarkItemKeys(0, zelt::kBookmarkNavLayout, none, -1));
  EXPECT_EQ(hot, (Paths{{"North", "Widget"}})) << "\"main\" is another layout";
  // Item 10 has only a first key, so its path is filled up with "NULL". Vectors are compared, so
  // the order counts too.
  EXPECT_EQ(navigator, (Paths{{"North", "NULL"}, {"North", "Widget"}}));
  EXPECT_TRUE(none.empty());
}

TEST_P(ZeltItemCommentsTest, CalculatedRowItemFormulasAreThoseOfTheOrigin) {
  Run("INSERT INTO " + Name(zelt::kExport) +
      " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig) VALUES (5, 'Later', 1, "
      "1, 1, "
      "24122)");
  Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
      " (CalcGlobId, ExportId, Description) VALUES (1, 1, 'MARGIN')");
  // All three rows belong to the same calculated row and item; only the export differs. Export 1
  // holds periods 24121 and 24122, and export 5, whose origin is 24122, holds 24123. Asking for
  // origin 24120 must return the first two alone.
  for (const auto& [exportId, period, formula] : std::vector<std::tuple<int, int, std::string>>{
           {1, 24121, "=2*{HIST}"}, {1, 24122, "=3"}, {5, 24123, "=9"}}) {
    Run("INSERT INTO " + Name(zelt::kCalcItemDef) +
            " (CalcGlobId, ExportId, ItemId, Abs_Period, CISFormula, CISComment, Last_User) VALUES (1, ?, "
            "11, ?, "
            "?, 'book', 'ann')",
        {std::int64_t{exportId}, std::int64_t{period}, formula});
  }
  ZeltMaintenance::CalcFormulasByPath formulas;
  ASSERT_TRUE(ZeltDb().Maintenance().ReadCalcRowItemFormulas(24120, formulas));
  ASSERT_EQ(formulas.size(), 1U);
  // The key joins the item's path with the row's description; beneath it the cells are keyed by
  // absolute period.
  const auto& cells = formulas.at({{"North", "Widget"}, "MARGIN"});
  ASSERT_EQ(cells.size(), 2U) << "the later export's formula is not the origin's";
  EXPECT_EQ(cells.at(24121).formula, "=2*{HIST}");
  EXPECT_EQ(cells.at(24121).comment, "book");
  EXPECT_EQ(cells.at(24121).lastUser, "ann");
}

// Runs each of the four tests once per backend, eight runs in all.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltItemCommentsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
