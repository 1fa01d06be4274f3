// Export records, the project row, hierarchies, units and item rows on SQLite (foreign keys
// enforced) and PostgreSQL, with the two-project fixture.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Checks the row classes that the export steps build on, by calling them directly and reading the
// tables back. A test either creates empty tables or seeds two projects, and then selects its own
// project through document_.projectDocId, which GetProjectId turns into a row id. Projects 1 and 2
// hold items with the same keys, so a query that forgets the project condition finds or changes
// the wrong row. The ids expected below follow from the seeded rows: two projects, two export
// records, one hierarchy and four items ending at 21.
class ZeltExportTest : public ProjectDbTest {
 protected:
  // A project of its own (document id 9) beside the two seeded ones.
  void SeedWithNewProject() {
    // No seeded project has document id 9, so the first AddExport has to create a row, which
    // becomes project 3. The apostrophe in the title checks that the text reaches the database
    // intact.
    SeedTwoProjects();
    document_.projectDocId = 9;
    document_.title = "O'Neill's plan";
  }
  // Items of two levels; the fixture's project 1 shares the keys North / Widget with
  // project 2 (its rows are 10 and 11, project 2's are 20 and 21).
  void UseItems(std::vector<ZeltItemRecord> items) {
    // The count must follow the vector. A maxDepth of 1 is the index of the deepest level, hence
    // two levels.
    document_.items = std::move(items);
    document_.itemCount = static_cast<int>(document_.items.size());
    document_.maxDepth = 1;
  }
  // The tests pass kind 3 with one key for an upper-level item and kind 1 with both keys for an
  // end item.
  static ZeltItemRecord Item(int kind, std::vector<std::string> keys, int history = 0) {
    ZeltItemRecord item;
    item.kind = kind;
    item.levelKeys = std::move(keys);
    item.historyLength = history;
    item.description = "d";
    return item;
  }
};

// Starts from empty tables, so the first export also has to make the project, hierarchy and units
// rows it refers to, each with id 1.
TEST_P(ZeltExportTest, ExportIdsStartAtOneAndShareOneProjectRow) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  document_.projectDocId = 4;
  document_.scriptLines = {"a", "it's"};
  ZeltDb().Pending().Set(PendingArea::ProjectInfo);
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting items", true));
  EXPECT_EQ(ZeltDb().ExportId(), 1);
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24121, "Exporting history", true));
  EXPECT_EQ(ZeltDb().ExportId(), 2);
  EXPECT_EQ(Count(zelt::kProjects), 1) << "the second export finds the project row";
  EXPECT_EQ(Count(zelt::kExport, "ProjectId = 1 AND HierarchyId = 1 AND UnitsId = 1"), 2);
  EXPECT_EQ(Count(zelt::kProjScript, "ProjectId = 1"), 2);
  EXPECT_EQ(QueryTextValue(Db(), "SELECT ScriptLine FROM " + Name(zelt::kProjScript) + " WHERE LineNum = 1"),
            "it's");
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::ProjectInfo));
  EXPECT_EQ(ZeltDb().ProjectRows().GetUnitsName(1), "Default");
  // A committed export leaves neither a step name nor an open transaction behind.
  EXPECT_TRUE(ZeltDb().StepText().empty());
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltExportTest, ExportJoinsOrCommitsAndARollbackKeepsNothing) {
  SeedWithNewProject();
  const auto before = ProjectRows();
  // Joining the caller's transaction: its rollback undoes the record and the project row.
  ASSERT_TRUE(ZeltDb().BeginTransaction("Begin export items"));
  // The last argument asks for a commit, but inside the caller's transaction that only ends the
  // inner level.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting items", true));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 1) << "the inner commit is no commit";
  ZeltDb().RollbackTable(zelt::kExport);
  // Back to the two seeded export records and, below, the two seeded projects.
  EXPECT_EQ(Count(zelt::kExport), 2);
  EXPECT_EQ(Count(zelt::kProjects), 2);
  // Kept open: the next step writes inside it, and its owner's rollback undoes both.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting items", false));
  EXPECT_EQ(ZeltDb().StepText(), "Exporting items");
  // The new hierarchy gets id 2 both here and after the rollback, because the first row 2 is gone
  // by then.
  EXPECT_EQ(ZeltDb().ProjectRows().CreateHierarchy({1, 0}), 2);
  ZeltDb().RollbackTable(zelt::kExport);
  EXPECT_EQ(Count(zelt::kExport), 2);
  EXPECT_EQ(Count(zelt::kHierarchy), 1);
  // And its commit keeps both.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting items", false));
  EXPECT_EQ(ZeltDb().ProjectRows().CreateHierarchy({1, 0}), 2);
  ASSERT_TRUE(ZeltDb().CommitTransaction(false));
  EXPECT_EQ(Count(zelt::kExport, "ProjectId = 3"), 1);
  EXPECT_EQ(Count(zelt::kHierarchy), 2);
  EXPECT_EQ(ZeltDb().ProjectRows().GetProjectTitle(3), "O'Neill's plan");
  // The snapshot was taken before the first transaction, so it covers the two rollbacks as well as
  // the commit.
  EXPECT_EQ(ProjectRows(), before) << "projects 1 and 2 keep their rows";
}

// The table exists but has none of the expected columns, so the lookup itself fails. That gives -1
// and must not be taken for "no such project", which would lead to inserting a new one.
TEST_P(ZeltExportTest, AnUnverifiableProjectsTableFailsTheExport) {
  Run("CREATE TABLE " + Name(zelt::kProjects) + " (Other INTEGER)");
  EXPECT_EQ(ZeltDb().ProjectRows().GetProjectId(), -1);
  EXPECT_FALSE(ZeltDb().ProjectRows().AddExport(1, "Exporting items", true));
  EXPECT_EQ(ZeltDb().ProjectRows().GetProjectId(), -1) << "the failure stays cached";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltExportTest, HierarchiesAreReusedAndUnitsFallBack) {
  SeedTwoProjects();
  EXPECT_EQ(ZeltDb().ProjectRows().FindHierarchyId({0, 1}), 1);
  EXPECT_EQ(ZeltDb().ProjectRows().GetDefaultHierarchyId(), 1);
  document_.definition = {1};
  // The definition gives only level 0, from column 1. Level 1 falls back to column 1, so both
  // levels read the same column.
  EXPECT_EQ(ZeltDb().ProjectRows().GetProjectBaseColumns(), (std::vector<int>{1, 1}))
      << "a missing level uses its own number";
  // 0 means that no hierarchy has these columns; the search does not create one.
  EXPECT_EQ(ZeltDb().ProjectRows().FindHierarchyId({1, 0}), 0);
  EXPECT_EQ(ZeltDb().ProjectRows().CreateHierarchy({1, 0}), 2);
  EXPECT_EQ(ZeltDb().ProjectRows().FindHierarchyId({1, 0}), 2);
  std::vector<int> columns;
  ASSERT_TRUE(ZeltDb().ProjectRows().ReadHierarchyColumns(2, columns));
  EXPECT_EQ(columns, (std::vector<int>{1, 0}));
  Run("INSERT INTO " + Name(zelt::kAttributes) + " (ExportId, Attr_Col, Attr_Label) VALUES (1, 0, 'Region')");
  std::vector<std::string> labels;
  ASSERT_TRUE(ZeltDb().ProjectRows().ReadHierarchyLabels(2, labels));
  // Column 1 has no attribute row and shows its number, while column 0 has the label just
  // inserted. The order is that of the hierarchy, {1, 0}.
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "Region"}));

  // Index 1 takes the document's second unit. Index 5 is past the end and takes the default name,
  // and -1 with an empty default name ends at "Default". The last case repeats the first.
  document_.units = {"Cases", "Sam's pallets"};
  const struct {
    int index;
    std::string defaultName;
    std::string expected;
  } cases[] = {
      {1, "", "Sam's pallets"}, {5, "Boxes", "Boxes"}, {-1, "", "Default"}, {1, "", "Sam's pallets"}};
  std::map<std::string, int> ids;
  for (const auto& c : cases) {
    document_.defaultUnits = c.defaultName;
    const int id = ZeltProjectRows::GetUnitsId(&document_, Db(), c.index);
    // Id 1 is the seeded unit, so a greater id shows that the name got a row of its own.
    ASSERT_GT(id, 1) << c.expected;
    EXPECT_EQ(ZeltDb().ProjectRows().GetUnitsName(id), c.expected);
    // emplace keeps the id first stored for a name, so the repeated case compares its new id with
    // the earlier one.
    EXPECT_EQ(ids.emplace(c.expected, id).first->second, id) << "found again, not made twice";
  }
  // The seeded unit and three different names, from four cases.
  EXPECT_EQ(Count(zelt::kUnits), 4);
  const int filter = ZeltDb().ProjectRows().FindOrCreateFilterId("Region = 'North'");
  EXPECT_EQ(filter, 1);
  EXPECT_EQ(ZeltDb().ProjectRows().FindOrCreateFilterId("Region = 'North'"), filter);
  EXPECT_TRUE(prompt_->Messages().empty());
}

// With no level columns there is nothing to compare, and a WHERE with nothing after it would be a
// syntax error.
TEST_P(ZeltExportTest, NoLevelColumnsSelectsWithoutCondition) {
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(0));
  Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId) VALUES (1)");
  EXPECT_EQ(ZeltDb().ProjectRows().FindHierarchyId({}), 1);
}

TEST_P(ZeltExportTest, ItemRowsAreFoundWithinTheProjectWithNullLevels) {
  SeedTwoProjects();
  document_.projectDocId = 7; // the first seeded project
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  const auto before = ProjectRows();
  // The items cover a one-key upper level, an existing end item, a blank level and a key with an
  // apostrophe. The first two have rows in both projects.
  UseItems(
      {Item(3, {"North"}), Item(1, {"North", "Widget"}), Item(1, {"South", ""}), Item(1, {"It's", "x"})});
  EXPECT_EQ(ZeltDb().ItemRows().GetOrCreateItemId(0), 10);
  EXPECT_EQ(ZeltDb().ItemRows().GetOrCreateItemId(1), 11);
  // The first item makes the export record its rows will carry, once.
  EXPECT_EQ(ZeltDb().ExportId(), 3);
  EXPECT_EQ(ProjectRows().at(zelt::kItems), before.at(zelt::kItems)) << "found rows are not written again";
  // The blank level is stored as NULL.
  EXPECT_EQ(ZeltDb().ItemRows().GetOrCreateItemId(2), 22);
  EXPECT_EQ(ZeltDb().ExportId(), 3);
  EXPECT_EQ(QueryTextValue(Db(), "SELECT ExportComment FROM " + Name(zelt::kExport) + " WHERE ExportId = 3"),
            "Export item defn. out of sequence");
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 22 AND ItemId1 IS NULL AND ItemType = 0"), 1);
  // The key text "null" matches a level stored as NULL, here in lower case. Project 2 has no such
  // item and gives 0.
  EXPECT_EQ(ZeltDb().ItemRows().FindItemIdByKeys({"South", "null"}, kProjectA), 22);
  EXPECT_EQ(ZeltDb().ItemRows().FindItemIdByKeys({"South", "NULL"}, kProjectB), 0);
  EXPECT_EQ(ZeltDb().ItemRows().GetOrCreateItemId(3), 23);
  EXPECT_EQ(ZeltDb().ItemRows().FindItemIdByKeys({"It's", "x"}, kProjectA), 23);
  EXPECT_EQ(ZeltDb().ItemRows().ItemIndexMap().at(23), 3);
  // Project 2 holds the same keys as row 11, under its row 21. Row 22 has no counterpart there.
  EXPECT_EQ(ZeltDb().ItemRows().CountItemInOtherProjects(11), 1);
  EXPECT_EQ(ZeltDb().ItemRows().CountItemInOtherProjects(22), 0);
  std::vector<std::string> values;
  ASSERT_TRUE(ZeltDb().ItemRows().ReadItemRow(22, values));
  // A NULL level reads back as an empty string.
  EXPECT_EQ(values, (std::vector<std::string>{"South", ""}));
  // An id without a row is no error: the call succeeds and clears the values left from row 22.
  ASSERT_TRUE(ZeltDb().ItemRows().ReadItemRow(99, values));
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(RowsOfProject(zelt::kItems, kProjectB), 2) << "project 2 keeps its rows";
}

TEST_P(ZeltExportTest, ANonIdentityDefinitionMatchesInColumnOrder) {
  SeedTwoProjects();
  document_.projectDocId = 7;
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  // Level 0 from input column 1, level 1 from column 0: the keys are written in column order.
  document_.definition = {1, 0};
  UseItems({Item(1, {"Widget", "North"}, 5), Item(1, {"Gadget", "North"}, 5)});
  // Level order is Widget, North; with the definition {1, 0} the column order is North, Widget,
  // which is row 11. Comparing in level order would find nothing.
  EXPECT_EQ(ZeltDb().ItemRows().FindItemIdOfItem(0, true), 11);
  ASSERT_TRUE(ZeltDb().ItemRows().MatchItemsToArchive(true));
  EXPECT_EQ(document_.items[0].archiveItemId, 11) << "padded CHAR values match after trimming";
  EXPECT_EQ(document_.items[1].archiveItemId, 0);
  // Only the second item gets a message: it has history but no row. The pair starts with its
  // document index, 1.
  ASSERT_EQ(document_.itemMessages.size(), 1u);
  EXPECT_EQ(document_.itemMessages[0],
            std::make_pair(1, Message(platform::kIdsNewItemWithHistory, {"Gadget > North"})));
  // A repeated base column is refused everywhere.
  document_.definition = {0, 0};
  // Id 0 makes the calls below search by keys. With both levels on column 0, one key would have no
  // column, so they return 0 and the table keeps its four seeded rows.
  document_.items[1].archiveItemId = 0;
  EXPECT_EQ(ZeltDb().ItemRows().FindItemIdOfItem(1, true), 0);
  EXPECT_EQ(ZeltDb().ItemRows().EnsureItem(1, true, true, false), 0);
  EXPECT_EQ(Count(zelt::kItems), 4);
}

TEST_P(ZeltExportTest, MatchReportsArchivedItemsWithoutInput) {
  SeedTwoProjects();
  document_.projectDocId = 7;
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  UseItems({Item(3, {"North"})});
  ASSERT_TRUE(ZeltDb().ItemRows().MatchItemsToArchive(true));
  EXPECT_EQ(document_.items[0].archiveItemId, 10);
  ASSERT_EQ(document_.itemMessages.size(), 1u);
  // Row 11 has no matching item in the document, so the message carries -1 in place of an index.
  EXPECT_EQ(document_.itemMessages[0],
            std::make_pair(-1, Message(platform::kIdsNoInputDataFor, {"North > Widget"})));
}

TEST_P(ZeltExportTest, EnsureItemByKeysGivesZeroWhenTheRowCannotBeWritten) {
  SeedTwoProjects();
  // No export record yet: the row's ExportId (-1) breaks its foreign key.
  EXPECT_EQ(ZeltDb().ItemRows().EnsureItemByKeys({"East", "Cola"}, kProjectA, 0), 0);
  EXPECT_EQ(Count(zelt::kItems), 4);
  // An existing row is found without inserting, so this works even with no export record.
  EXPECT_EQ(ZeltDb().ItemRows().EnsureItemByKeys({"North", "Widget"}, kProjectB, 0), 21);
}

TEST_P(ZeltExportTest, ActiveFlagsChangeOnlyInTheProject) {
  SeedTwoProjects();
  document_.projectDocId = 7;
  // Gives one end item in each project the same type, so the update below could reach row 21 if it
  // went by type alone.
  Run("UPDATE " + Name(zelt::kItems) + " SET ItemType = 0 WHERE ItemId IN (11, 21)");
  ASSERT_TRUE(ZeltDb().ItemRows().SetItemTypeInactive(0));
  EXPECT_EQ(Count(zelt::kItems, "Active = 'N'"), 1);
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 11 AND Active = 'N'"), 1);
  UseItems({Item(1, {"North", "Widget"})});
  document_.items[0].archiveItemId = 11;
  // The list holds document indexes, and index 0 leads to row 11 through archiveItemId.
  ASSERT_TRUE(ZeltDb().ItemRows().SetItemsActive({0}));
  EXPECT_EQ(Count(zelt::kItems, "Active = 'N'"), 0);
}

// A nightly save sets every end item active, many items to a statement: every listed item of
// the project is set, however many statements it takes, and no excluded item, item without a
// row, or row of another project.
TEST_P(ZeltExportTest, EveryListedItemOfTheProjectIsSetActive) {
  SeedTwoProjects();
  document_.projectDocId = 7;
  // Makes 1201 rows, ids 100 to 1300, all starting at 'N', so that a 'Y' afterwards can come only
  // from the call under test.
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) "
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1300) "
      "SELECT i, 1, 'North', 'K' || i, 'd', 0, 'N' FROM n");
  // Row 21 also starts at 'N'; otherwise a wrong update of it would not show.
  Run("UPDATE " + Name(zelt::kItems) + " SET Active = 'N' WHERE ItemId = 21");
  std::vector<ZeltItemRecord> items;
  int excluded = 0;
  for (int id = 100; id <= 1300; ++id) {
    items.push_back(Item(1, {"North", "K" + std::to_string(id)}));
    items.back().archiveItemId = id;
    // Excludes ids 107, 207 and so on up to 1207, which makes 12. They are spread over the whole
    // range, so they fall between items that must be set.
    items.back().excluded = id % 100 == 7;
    excluded += items.back().excluded ? 1 : 0;
  }
  items.push_back(Item(1, {"North", "New"})); // no row yet
  items.push_back(Item(1, {"North", "Widget"}));
  // The keys fit project 1, but the id is that of project 2's row, so the update has to check the
  // project and not rely on the id.
  items.back().archiveItemId = 21; // project 2's row
  UseItems(items);
  std::vector<int> all(items.size());
  std::iota(all.begin(), all.end(), 0);
  ASSERT_TRUE(ZeltDb().ItemRows().SetItemsActive(all));
  // 1201 - 12 = 1189 rows. A statement skipped or a last part left out would lower the count.
  EXPECT_EQ(Count(zelt::kItems, "ItemId >= 100 AND Active = 'Y'"), 1201 - excluded);
  EXPECT_EQ(Count(zelt::kItems, "ItemId >= 100 AND Active = 'N'"), excluded);
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 107 AND Active = 'N'"), 1);
  EXPECT_EQ(Count(zelt::kItems, "ItemId = 21 AND Active = 'N'"), 1) << "another project's row";
}

// Without this the TEST_P cases above would not run at all; it gives each of them one run on
// SQLite and one on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltExportTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
