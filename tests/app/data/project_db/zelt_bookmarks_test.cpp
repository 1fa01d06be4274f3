// Layouts in the project database, on SQLite (foreign keys enforced) and PostgreSQL: the
// master row and its five item tables written and read back, replaced namesakes, stored
// ids, names that need binding and trimming, deletion, a failing save rolled back whole,
// and the lists read from a second project's database by item keys and helper names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using Ids = std::vector<int>;

// Items: 0 group North (archive 10), 1 North > Widget (11), 2 North > Gadget (no row yet),
// 3 North > Ghost (an archive id without an Items row). Helper 0 "Price" (index 4).
struct LayoutDocument : FakeZeltDbDocument {
  LayoutDocument() {
    const auto add = [this](int kind, std::vector<std::string> keys, int archiveId) {
      ZeltItemRecord item;
      item.kind = kind;
      item.levelKeys = std::move(keys);
      item.archiveItemId = archiveId;
      items.push_back(item);
    };
    add(3, {"North"}, 10);
    add(1, {"North", "Widget"}, 11);
    add(1, {"North", "Gadget"}, 0);
    add(1, {"North", "Ghost"}, 999);
    itemCount = static_cast<int>(items.size());
    maxDepth = 1;
    units = {"Base"};
    unitsIndex = 0;
    ZeltHelperRecord price;
    price.name = "Price";
    helpers.push_back(price);
  }
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    for (std::size_t n = 0; n < items.size(); ++n) {
      std::vector<std::string> own = items[n].levelKeys;
      own.resize(2);
      for (std::string& key : own) {
        if (key.empty()) key = "NULL";
      }
      if (own == keys) return static_cast<int>(n);
    }
    return -1;
  }
};

ZeltBookmark Layout(const std::string& name, Ids hot, Ids navigator = {}) {
  ZeltBookmark layout;
  layout.name = name;
  layout.description = "of " + name;
  layout.useHotList = true;
  layout.hotList = std::move(hot);
  layout.useNavigator = true;
  layout.navigator = std::move(navigator);
  return layout;
}

class ZeltBookmarksTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1
    ZeltDb().ItemRows().BuildItemIndexMap();
  }
  ZeltMaintenance& Layouts() { return ZeltDb().Maintenance(); }
  bool Save(std::vector<ZeltBookmark>& layouts) { return Layouts().SaveBookmarks(layouts); }
  Ids Column(const std::string& sql) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(sql, false)) << sql;
    Ids values;
    for (std::size_t row = 0; row < query.RowCount(); ++row) values.push_back(query.GetInt(row, 0));
    return values;
  }
  Ids BookmarkIds() { return Column("SELECT BookmarkId FROM " + Name(zelt::kBookmarks) + " ORDER BY 1"); }

  LayoutDocument doc_;
};

TEST_P(ZeltBookmarksTest, LayoutsRoundTripThroughTheMasterRowAndTheItemTables) {
  const int helperIndex = doc_.itemCount; // the first helper series
  std::vector<ZeltBookmark> layouts = {Layout("Main", {1, 1, -1, 2, helperIndex}, {0}),
                                       Layout("Second", {0})};
  layouts[0].graphs[0] = Ids{1, helperIndex};
  layouts[0].graphs[2] = Ids{0};
  layouts[1].useNavigator = false;
  ASSERT_TRUE(Save(layouts));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(layouts[0].bookmarkId, 1) << "the first new layout of an empty table";
  EXPECT_EQ(layouts[1].bookmarkId, 2);
  const int gadget = doc_.items[2].archiveItemId;
  ASSERT_GT(gadget, 0) << "the hot list gave Gadget its item row";
  // A repeated and a negative index write nothing; a helper never goes to the hot list.
  EXPECT_EQ(Column("SELECT ItemId FROM " + Name(zelt::kBookmarkHotList) + " WHERE BookmarkId = 1 ORDER BY 1"),
            (Ids{11, gadget}));
  EXPECT_EQ(Column("SELECT ItemId FROM " + Name(zelt::kBookmarkNavLayout) + " WHERE BookmarkId = 1"),
            Ids{10});
  EXPECT_EQ(Column("SELECT GraphId FROM " + Name(zelt::kBookmarkGraphItems) + " WHERE ItemId = 11"), Ids{0});
  EXPECT_EQ(Column("SELECT GraphId FROM " + Name(zelt::kBookmarkGraphItems) + " WHERE ItemId = 10"), Ids{2});
  const int priceId = doc_.helpers[0].archiveId;
  ASSERT_GT(priceId, 0);
  EXPECT_EQ(Column("SELECT HelperId FROM " + Name(zelt::kBookmarkGraphHelpers) + " WHERE GraphId = 0"),
            Ids{priceId});
  EXPECT_EQ(Column("SELECT COUNT(*) FROM " + Name(zelt::kBookmarks) + " b, " + Name(zelt::kExport) +
                   " e WHERE b.ExportId = e.ExportId AND e.ExportComment = 'Save bookmarks'"),
            Ids{2});

  // Read back by name, into lists asked for: window 0 and 2 shown, window 1 not.
  ZeltBookmark loaded = Layout("Main", {});
  loaded.graphs[0] = Ids{};
  loaded.graphs[2] = Ids{};
  ASSERT_TRUE(Layouts().LoadBookmark(loaded));
  EXPECT_EQ(loaded.bookmarkId, 1);
  EXPECT_EQ(loaded.hotList, (Ids{1, 2}));
  EXPECT_EQ(loaded.navigator, Ids{0});
  EXPECT_EQ(*loaded.graphs[0], (Ids{1, helperIndex}));
  EXPECT_EQ(*loaded.graphs[2], Ids{0});
  EXPECT_FALSE(loaded.graphs[1].has_value());

  // A hot list the layout holds already stays as it is.
  ZeltBookmark kept = Layout("Main", {0});
  ASSERT_TRUE(Layouts().LoadBookmark(kept));
  EXPECT_EQ(kept.hotList, Ids{0});

  // A window the layout does not show keeps its stored rows on the next save.
  layouts[0].graphs[2].reset();
  layouts[0].hotList = {0};
  ASSERT_TRUE(Save(layouts));
  EXPECT_EQ(BookmarkIds(), (Ids{1, 2})) << "stored layouts are updated in place";
  EXPECT_EQ(Column("SELECT ItemId FROM " + Name(zelt::kBookmarkHotList) + " WHERE BookmarkId = 1"), Ids{10});
  EXPECT_EQ(Column("SELECT GraphId FROM " + Name(zelt::kBookmarkGraphItems) + " WHERE ItemId = 10"), Ids{2});
}

TEST_P(ZeltBookmarksTest, StoredIdsNamesakesAndNamesThatNeedBinding) {
  // A stored id above 1000 is a stored layout: its row is updated, not inserted again.
  Run("INSERT INTO " + Name(zelt::kBookmarks) +
      " (BookmarkId, ExportId, BookmarkName, Description) VALUES (1500, 1, 'Big', 'old')");
  // Project 2's layout of the same name and id 7 are not this project's.
  Run("INSERT INTO " + Name(zelt::kBookmarks) +
      " (BookmarkId, ExportId, BookmarkName, Description) VALUES (7, 2, 'Main', 'theirs')");
  std::vector<ZeltBookmark> layouts = {Layout("Big", {1})};
  layouts[0].bookmarkId = 1500;
  layouts[0].name = "Big renamed";
  ASSERT_TRUE(Save(layouts));
  EXPECT_EQ(layouts[0].bookmarkId, 1500);
  EXPECT_EQ(BookmarkIds(), (Ids{7, 1500}));
  EXPECT_EQ(Layouts().FindBookmarkId("Big renamed"), 1500);

  // An id naming another project's row is no stored layout of this one: a new row.
  std::vector<ZeltBookmark> imported = {Layout("Main", {1})};
  imported[0].bookmarkId = 7;
  ASSERT_TRUE(Save(imported));
  EXPECT_EQ(imported[0].bookmarkId, 1501);
  EXPECT_EQ(Column("SELECT COUNT(*) FROM " + Name(zelt::kBookmarks) + " WHERE Description = 'theirs'"),
            Ids{1});

  // An unsaved layout with a stored name replaces it under a new id, its rows too.
  std::vector<ZeltBookmark> again = {Layout("Main", {0})};
  ASSERT_TRUE(Save(again));
  EXPECT_EQ(again[0].bookmarkId, 1501) << "the largest id + 1 once the namesake is gone";
  EXPECT_EQ(BookmarkIds(), (Ids{7, 1500, 1501}));
  EXPECT_EQ(Column("SELECT BookmarkId FROM " + Name(zelt::kBookmarkHotList) + " ORDER BY 1"),
            (Ids{1500, 1501}));

  // Quotes are bound; trailing blanks are not part of a name; case is.
  const std::string quoted = "O'Brien's \"weekly\"; DROP TABLE x --";
  const std::string longName(500, 'n');
  std::vector<ZeltBookmark> names = {Layout(quoted, {}), Layout(longName, {}), Layout("main", {})};
  ASSERT_TRUE(Save(names));
  EXPECT_EQ(Layouts().FindBookmarkId(quoted), names[0].bookmarkId);
  EXPECT_EQ(Layouts().FindBookmarkId(quoted + "   "), names[0].bookmarkId);
  EXPECT_EQ(Layouts().FindBookmarkId(longName), names[1].bookmarkId) << "stored cut to the column's width";
  EXPECT_EQ(Layouts().FindBookmarkId("main"), names[2].bookmarkId);
  EXPECT_EQ(Layouts().FindBookmarkId("Main"), 1501);
  EXPECT_EQ(Layouts().FindBookmarkId("Nothing"), 0);
}

TEST_P(ZeltBookmarksTest, AFailingItemRowRollsTheWholeSaveBackAndDeletionTakesEveryTable) {
  std::vector<ZeltBookmark> layouts = {Layout("Main", {1}, {0})};
  layouts[0].graphs[0] = Ids{1, doc_.itemCount};
  ASSERT_TRUE(Save(layouts));
  Run("INSERT INTO " + Name(zelt::kBookmarkActItem) + " (BookmarkId, ItemId) VALUES (1, 11)");

  // The namesake's deletion runs inside the save's transaction: the failing hot list of
  // "Other" (Ghost has no Items row) takes it back with everything else.
  std::vector<ZeltBookmark> failing = {Layout("Main", {0}), Layout("Other", {3})};
  EXPECT_FALSE(Save(failing));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(BookmarkIds(), Ids{1});
  EXPECT_EQ(Column("SELECT ItemId FROM " + Name(zelt::kBookmarkHotList)), Ids{11});

  ASSERT_TRUE(Layouts().DeleteBookmark(1));
  for (const int table : {zelt::kBookmarks, zelt::kBookmarkHotList, zelt::kBookmarkNavLayout,
                          zelt::kBookmarkActItem, zelt::kBookmarkGraphItems, zelt::kBookmarkGraphHelpers}) {
    EXPECT_EQ(Count(table), 0) << Name(table);
  }
  ZeltBookmark gone = Layout("Main", {});
  EXPECT_FALSE(Layouts().LoadBookmark(gone));
}

TEST_P(ZeltBookmarksTest, ListsAreReadFromAnotherProjectsDatabaseByKeysAndHelperNames) {
  std::unique_ptr<platform::OdbcConnection> other = OpenSecondDatabase();
  ASSERT_TRUE(other && other->IsOpen());
  {
    CZeltDb seed(nullptr, other.get());
    seed.ReadDbmsInfo();
    ASSERT_TRUE(seed.Schema().CreateAllTables(kLevels));
    const auto run = [&](const std::string& sql) { ASSERT_TRUE(ExecuteSql(*other, sql, false)) << sql; };
    const auto name = [&](int table) { return seed.SqlTableName(table); };
    run("INSERT INTO " + name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (1, 0, 1)");
    run("INSERT INTO " + name(zelt::kUnits) + " (UnitsId, Description) VALUES (1, 'Base')");
    run("INSERT INTO " + name(zelt::kProjects) +
        " (ProjectId, ProjectDocId, Consolidated, Project_Title) VALUES (1, 3, 0, 'Other')");
    run("INSERT INTO " + name(zelt::kExport) +
        " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig) "
        "VALUES (1, 'Init', 1, 1, 1, 24120)");
    // Other ids for the same keys; South is an item this project lacks.
    for (const std::string& row :
         {std::string("50, 1, 'North', 'Gadget', 'g', 1"), std::string("51, 1, 'North', 'Widget', 'w', 1"),
          std::string("52, 1, 'North', NULL, 'n', 3"), std::string("53, 1, 'South', NULL, 's', 3")}) {
      run("INSERT INTO " + name(zelt::kItems) +
          " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) VALUES (" + row + ", 'Y')");
    }
    run("INSERT INTO " + name(zelt::kHelpers) + " (HelperId, ExportId, HelperName) VALUES (7, 1, 'Price')");
    run("INSERT INTO " + name(zelt::kHelpers) + " (HelperId, ExportId, HelperName) VALUES (8, 1, 'Cost')");
    run("INSERT INTO " + name(zelt::kBookmarks) +
        " (BookmarkId, ExportId, BookmarkName) VALUES (4, 1, 'Main')");
    for (const int id : {50, 51, 53})
      run("INSERT INTO " + name(zelt::kBookmarkHotList) + " VALUES (4, " + std::to_string(id) + ")");
    run("INSERT INTO " + name(zelt::kBookmarkNavLayout) + " VALUES (4, 52)");
    run("INSERT INTO " + name(zelt::kBookmarkGraphItems) + " VALUES (4, 51, 1)");
    run("INSERT INTO " + name(zelt::kBookmarkGraphHelpers) + " VALUES (4, 7, 1)");
    run("INSERT INTO " + name(zelt::kBookmarkGraphHelpers) + " VALUES (4, 8, 1)");
  }
  CZeltDb reader(&doc_, other.get());
  reader.ReadDbmsInfo();
  reader.SetLevelCount(kLevels);
  ZeltBookmark layout = Layout("Main", {});
  layout.graphs[1] = Ids{};
  ASSERT_TRUE(reader.Maintenance().LoadBookmarkByKeys(layout));
  EXPECT_EQ(layout.hotList, (Ids{2, 1})) << "by keys, in stored id order; South is left out";
  EXPECT_EQ(layout.navigator, Ids{0});
  EXPECT_EQ(*layout.graphs[1], (Ids{1, doc_.itemCount})) << "Price by its name; Cost is not ours";
  layout.useHotList = false;
  ASSERT_TRUE(reader.Maintenance().LoadBookmarkByKeys(layout));
  EXPECT_TRUE(layout.hotList.empty());
}

TEST_P(ZeltBookmarksTest, ALayoutBeingAppliedTakesItsEmptyListsFromTheRowsOfItsId) {
  std::vector<ZeltBookmark> layouts = {Layout("Main", {0, 1}, {0})};
  ASSERT_TRUE(Save(layouts));
  const int id = layouts[0].bookmarkId;
  ASSERT_GT(id, 0);
  // By its id, not its name: a layout renamed since still finds its rows.
  ZeltBookmark applied = Layout("Renamed", {});
  applied.bookmarkId = id;
  ASSERT_TRUE(Layouts().LoadBookmarkDetails(applied));
  EXPECT_EQ(applied.hotList, (Ids{0, 1}));
  EXPECT_EQ(applied.navigator, Ids{0});
  // Lists the layout holds stay; a list it does not use is not read.
  ZeltBookmark kept = Layout("Main", {2}, {1});
  kept.bookmarkId = id;
  kept.useNavigator = false;
  kept.navigator.clear();
  EXPECT_FALSE(Layouts().LoadBookmarkDetails(kept)) << "nothing to complete";
  EXPECT_EQ(kept.hotList, Ids{2});
  EXPECT_TRUE(kept.navigator.empty());
  // An id without a row of this project (none yet, or another project's) reads nothing.
  Run("INSERT INTO " + Name(zelt::kBookmarks) +
      " (BookmarkId, ExportId, BookmarkName, Description) VALUES (7, 2, 'Main', 'theirs')");
  Run("INSERT INTO " + Name(zelt::kBookmarkHotList) + " (BookmarkId, ItemId) VALUES (7, 11)");
  for (const int other : {0, -1, 7, 1500}) {
    ZeltBookmark unknown = Layout("Main", {});
    unknown.bookmarkId = other;
    EXPECT_FALSE(Layouts().LoadBookmarkDetails(unknown)) << other;
    EXPECT_TRUE(unknown.hotList.empty()) << other;
    EXPECT_TRUE(unknown.navigator.empty()) << other;
  }
}

TEST_P(ZeltBookmarksTest, ItemListsConvertBetweenIndexesAndArchiveIds) {
  doc_.items[3].active = false;
  const Ids ids = Layouts().GetArchiveItemIds({1, 2, 3, 0, 17, -1});
  EXPECT_EQ(ids, (Ids{11, 10})) << "Gadget has no id yet, Ghost is inactive";
  EXPECT_EQ(Layouts().GetMainItemIndexes({10, 11, 555, 11}), (Ids{0, 1, 1}));
  doc_.helpers[0].archiveId = 7;
  EXPECT_EQ(Layouts().BuildHelperIndexMap(), (std::map<int, int>{{7, doc_.itemCount}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltBookmarksTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
