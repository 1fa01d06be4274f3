// Schema upgrades: which steps a last writer calls for, columns added with their first
// values, views replaced, a second run that changes nothing, and a failed step that leaves
// its table as it was. On SQLite and PostgreSQL.
#include "app/data/project_db/schema/zelt_schema_upgrade.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/data/odbc/catalog.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

TEST(SchemaUpgradeVersionTest, StepsByProductAndVersion) {
  const std::vector<std::tuple<int, std::string, std::vector<int>>> cases = {
      {5, "5.1.0.0", {1, 2, 3, 4, 5, 6, 7, 8}},
      {1, "10.2.0.0", {1, 2, 3, 4, 5, 6, 7, 8}},
      {1, "14.0.1.0", {6, 7, 8}},
      {5, "7.0.0.0", {5, 6, 7, 8}},
      {1, "", {3, 4, 5, 6, 7, 8}},
      {1, "15.0.0.0", {6, 7, 8}},
      {1, "13.1.0.0", {6, 7, 8}},               // 13 - 5 = 8: above 7
      {1, "12.0.0.0", {5, 6, 7, 8}},            // 12 - 5 = 7
      {6, "5.2.0.0", {1, 2, 3, 4, 5, 6, 7, 8}}, // lines 5 and 6 are not lowered
      {6, "7.1.0.0", {5, 6, 7, 8}},
      {6, "8.0.0.0", {6, 7, 8}},
      {6, "", {3, 4, 5, 6, 7, 8}}, // no version: -1
  };
  for (const auto& [product, version, steps] : cases) {
    EXPECT_EQ(UpgradeStepsToRun(product, version), steps) << product << " " << version;
  }
}

TEST(SchemaUpgradeVersionTest, VersionsCompareByComponents) {
  EXPECT_LT(CompareProductVersions("8.3", "8.3.0.0"), 0);
  EXPECT_LT(CompareProductVersions("8.3", "8.3.2.2"), 0);
  EXPECT_LT(CompareProductVersions("8.3.1.0", "8.3.2.2"), 0);
  EXPECT_GT(CompareProductVersions("8.3.1.0", "8.3.0.0"), 0);
  EXPECT_GT(CompareProductVersions("8.10", "8.9.9.9"), 0); // numbers, not text
  EXPECT_EQ(CompareProductVersions("8.3.0.0", "8.3.0.0"), 0);
  EXPECT_LT(CompareProductVersions("", "0.0.0.1"), 0);
}

struct RecordingViews : ZeltUpgradeViewMaker {
  std::vector<std::string> calls;
  bool CreateView(int viewId, int level, bool replace) override {
    calls.push_back((replace ? "replace " : "create ") + std::to_string(viewId) + "/" +
                    std::to_string(level));
    return true;
  }
  bool DropView(int viewId, int level) override {
    calls.push_back("drop " + std::to_string(viewId) + "/" + std::to_string(level));
    return true;
  }
};

struct UpgradeDocument : FakeZeltDbDocument {
  int product = 5;
  std::string version = "5.1.0.0";
  int LastWriterProductCode() const override { return product; }
  std::string LastWriterVersion() const override { return version; }
};

class ZeltSchemaUpgradeTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.ownDatabaseOpen = true;
    doc_.ownDatabaseLevels = kLevels;
    if (recordViews_) ZeltDb().SchemaUpgrade().SetUpgradeViewMaker(&views_);
    Run("INSERT INTO " + Name(zelt::kHelpers) + " (HelperId, ExportId, HelperName) VALUES (1, 1, 'Price')");
    Run("INSERT INTO " + Name(zelt::kItemsStatus) +
        " (ExportId, ItemId, StatusId, Last_Updated) VALUES (2, 21, 5, '2024-01-02 03:04:05')");
    // Two roadmap steps of two exports by two users, one override in each.
    ASSERT_TRUE(ZeltDb().Schema().CreateTable(zelt::kOverrides, {}, true));
    Run("UPDATE " + Name(zelt::kExport) + " SET Last_User = 'analyst' WHERE ExportId = 2");
    for (const std::int64_t step : {1, 2}) {
      Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, 0)",
          {step, step});
      Run("INSERT INTO " + Name(zelt::kOverrides) +
              " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row) VALUES (?, ?, 1, 24121, 1)",
          {step * 10 + 1, step});
    }
    // An older database: these columns came later.
    for (const auto& [table, column] :
         std::vector<std::pair<int, std::string>>{{zelt::kHelpers, "HelperSubtype"},
                                                  {zelt::kItemsStatus, "Viewer"},
                                                  {zelt::kItemsStatus, "Last_Viewed"},
                                                  {zelt::kIPOverrides, "Override_User"},
                                                  {zelt::kOverrides, "Override_User"}}) {
      Run("ALTER TABLE " + Name(table) + " DROP COLUMN " + column);
    }
  }
  int Count(const std::string& sql) { return QueryIntValue(Db(), sql); }

  UpgradeDocument doc_;
  RecordingViews views_;
  bool recordViews_ = true;
};

// The database's own views, as CZeltDb upgrades by default.
class ZeltSchemaUpgradeOwnViewsTest : public ZeltSchemaUpgradeTest {
 protected:
  ZeltSchemaUpgradeOwnViewsTest() { recordViews_ = false; }
};

TEST_P(ZeltSchemaUpgradeOwnViewsTest, ReplacedViewsExistAndAnswer) {
  // Views from before the upgrade, as far as the old columns allow (SQLite takes a view over
  // a missing column; PostgreSQL refuses it): the step replaces those and creates the rest.
  for (const int view : {38, 97, 94, 104, 105}) (void)ZeltDb().Schema().CreateView(view, false, 0);
  EXPECT_EQ(ZeltDb().SchemaUpgrade().UpgradeOverrideUser(), 2); // Override_User of both override tables
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  const std::vector<std::pair<int, int>> replaced = {
      {38, 0}, {97, 0},  {zelt::kViewOverrideHist, 0},     {zelt::kViewOverrideHist, 1},
      {94, 0}, {104, 0}, {zelt::kViewTSConversionsOdbc, 0}};
  for (const auto& [view, level] : replaced) {
    const std::string name = ZeltDb().SqlTableName(view, level);
    EXPECT_TRUE(TableExists(Db(), name)) << name;
    SqlQuery rows(Db());
    EXPECT_TRUE(rows.Execute("SELECT * FROM " + name, true)) << name;
  }
  for (const int view : {38, 97}) {
    SqlQuery users(Db());
    EXPECT_TRUE(users.Execute("SELECT Override_User FROM " + ZeltDb().SqlTableName(view, 0), true)) << view;
  }
  // Dropping one that others select from takes those first; dropping a missing one is no fault.
  EXPECT_TRUE(ZeltDb().Schema().DropView(zelt::kViewOverrideHist, 0));
  EXPECT_FALSE(TableExists(Db(), ZeltDb().SqlTableName(94, 0)));
  EXPECT_TRUE(ZeltDb().Schema().DropView(94, 0));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltSchemaUpgradeTest, AddsColumnsWithFirstValuesOnceAndReplacesViews) {
  EXPECT_TRUE(ZeltDb().SchemaUpgrade().TableNeedsUpgrade(zelt::kHelpers));
  const int total = ZeltDb().SchemaUpgrade().UpgradeArchiveTables();
  // Columns: HelperSubtype, Override_User (twice), Viewer, Last_Viewed; tables re-created once for
  // the older writer and counted: the two sigma tables (step 7; event indices are not
  // counted).
  EXPECT_EQ(total, 7);
  EXPECT_EQ(Count("SELECT HelperSubtype FROM " + Name(zelt::kHelpers)), 2);
  EXPECT_EQ(QueryTextValue(Db(), "SELECT Viewer FROM " + Name(zelt::kItemsStatus)).substr(0, 7), "analyst");
  // Each override takes the user of its own step's export.
  SqlQuery users(Db());
  ASSERT_TRUE(
      users.Execute("SELECT Override_User FROM " + Name(zelt::kOverrides) + " ORDER BY Step_Id", true));
  ASSERT_EQ(users.RowCount(), 2u);
  EXPECT_EQ(CZeltDb::GetCharText(users, 0, 0), "planner");
  EXPECT_EQ(CZeltDb::GetCharText(users, 1, 0), "analyst");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM " + Name(zelt::kItemsStatus) + " WHERE Last_Viewed = Last_Updated"),
            1);
  for (const int table : {zelt::kHelpers, zelt::kItemsStatus, zelt::kIPOverrides, zelt::kOverrides}) {
    EXPECT_FALSE(ZeltDb().SchemaUpgrade().TableNeedsUpgrade(table)) << table;
  }
  // The override views around the new column, per level for the two levels.
  const std::vector<std::string> overrideViews = {
      "replace 38/0", "replace 97/0", "drop 94/0",   "drop 93/0",     "create 93/0",
      "drop 93/1",    "create 93/1",  "create 94/0", "replace 104/0", "replace 105/0"};
  ASSERT_GE(views_.calls.size(), overrideViews.size());
  EXPECT_EQ(std::vector<std::string>(views_.calls.begin(), views_.calls.begin() + 10), overrideViews);
  EXPECT_NE(std::find(views_.calls.begin(), views_.calls.end(), "drop 125/0"), views_.calls.end());

  // A second run, the project file still naming the old version: nothing added, dropped
  // or replaced, and the rows stay.
  views_.calls.clear();
  const auto before = ProjectRows();
  EXPECT_EQ(ZeltDb().SchemaUpgrade().UpgradeArchiveTables(), 0);
  EXPECT_TRUE(views_.calls.empty()) << ::testing::PrintToString(views_.calls);
  EXPECT_EQ(ProjectRows(), before);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM " + Name(zelt::kItemsStatus)), 1);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltSchemaUpgradeTest, TablesReCreatedByTheLastWritersVersionOnce) {
  // 8.3.1.0 is earlier than 8.3.2.2 but not than 8.3.0.0: the event indices only, in step 8.
  doc_.version = "8.3.1.0";
  EXPECT_EQ(ZeltDb().SchemaUpgrade().UpgradeToV826Tables(), 0);
  EXPECT_TRUE(views_.calls.empty());
  ZeltDb().SchemaUpgrade().UpgradeToV83Tables();
  EXPECT_EQ(views_.calls, (std::vector<std::string>{"drop 72/0", "drop 71/0", "drop 66/0", "create 66/0",
                                                    "create 71/0", "create 72/0"}));
  // 8.3 (two numbers) is earlier than 8.3.0.0: the sigma tables too, and the view over them.
  views_.calls.clear();
  doc_.version = "8.3";
  EXPECT_EQ(ZeltDb().SchemaUpgrade().UpgradeToV826Tables(), 2);
  EXPECT_NE(std::find(views_.calls.begin(), views_.calls.end(), "drop 125/0"), views_.calls.end());
  // Done once per database: the next open with the same old version changes nothing.
  ZeltDb().SchemaUpgrade().UpgradeToV83Tables();
  views_.calls.clear();
  EXPECT_EQ(ZeltDb().SchemaUpgrade().UpgradeToV826Tables(), 0);
  ZeltDb().SchemaUpgrade().UpgradeToV83Tables();
  EXPECT_TRUE(views_.calls.empty()) << ::testing::PrintToString(views_.calls);
}

TEST_P(ZeltSchemaUpgradeTest, AFailedFirstValueLeavesTheTableAsItWas) {
  if (IsSQLite()) {
    Run("CREATE TRIGGER refuse_update BEFORE UPDATE ON " + Name(zelt::kHelpers) +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    Run("CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
        "LANGUAGE plpgsql");
    Run("CREATE TRIGGER refuse_update BEFORE UPDATE ON " + Name(zelt::kHelpers) +
        " FOR EACH STATEMENT EXECUTE PROCEDURE refuse_update()");
  }
  EXPECT_EQ(ZeltDb().SchemaUpgrade().UpgradeHelperSubtype(), 0);
  EXPECT_TRUE(ZeltDb().SchemaUpgrade().TableNeedsUpgrade(zelt::kHelpers))
      << "the column went with the rollback";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), Message(32848, {Name(zelt::kHelpers)})),
            messages.end());
  // Tried again at the next run, which still succeeds for the other tables.
  EXPECT_GT(ZeltDb().SchemaUpgrade().UpgradeArchiveTables(), 0);
  EXPECT_TRUE(ZeltDb().SchemaUpgrade().TableNeedsUpgrade(zelt::kHelpers));
  EXPECT_FALSE(ZeltDb().SchemaUpgrade().TableNeedsUpgrade(zelt::kItemsStatus));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSchemaUpgradeTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, ZeltSchemaUpgradeOwnViewsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
