// Archive statistics queries on an empty and on the two-project database, and the key and
// value texts of archive item rows.
#include "app/data/project_db/archive/zelt_archive_stats.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Checks how item keys and values become text or bound parameters, and what the archive statistics
// queries return. The key and value tests call plain functions without a database. The statistics
// tests run on both backends, first without tables, then with empty ones, then with two projects
// whose rows must be counted apart. Expected counts there combine the fixture's seed with the rows
// the test adds.
TEST(ZeltKeyTexts, ItemPathsAndLevelKeys) {
  EXPECT_EQ(FormatItemPath({"East", "", "Cola"}), "East > NULL > Cola");
  EXPECT_EQ(FormatItemPath({}), "");
  std::vector<std::string> keys;
  EXPECT_TRUE(LevelKeysFromBaseValues({}, {"East", ""}, keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"East", "NULL"}));
  // Level 0 takes column 2 and level 1 column 0, giving "c" and "a". The keys are filled in even
  // though the result is false.
  EXPECT_FALSE(LevelKeysFromBaseValues({2, 0}, {"a", "b", "c"}, keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"c", "a"}));
  EXPECT_TRUE(LevelKeysFromBaseValues({5}, {"a"}, keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"NULL"})) << "a column outside the values is blank";
  std::vector<std::string> values;
  // The reverse direction: level 0 goes to column 1 and level 1 to column 0, where the word NULL
  // turns back into an empty value.
  EXPECT_TRUE(BaseValuesFromLevelKeys({1, 0}, 0, {"x", "NULL"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"", "x"}));
  // Without a column map the keys fill the columns in order, and the given count of 3 pads the
  // rest with blanks.
  EXPECT_TRUE(BaseValuesFromLevelKeys({}, 3, {"x"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"x", "", ""}));
  EXPECT_FALSE(BaseValuesFromLevelKeys({0, 0}, 0, {"x", "y"}, values)) << "column 1 has no level";
  EXPECT_EQ(values, (std::vector<std::string>{"x"})) << "the first level wins";
}

TEST(ZeltKeyTexts, ColumnKeysAndStatementParts) {
  std::vector<std::string> keys;
  // The first value belongs to level 2 and the second to level 0. Level 1 has no column and stays
  // empty, which is not an error.
  EXPECT_TRUE(CollectItemLevelKeys({2, 0}, {"Cola", "East"}, 3, keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"East", "", "Cola"}));
  // Two columns naming the same level are refused.
  EXPECT_FALSE(CollectItemLevelKeys({1, 1}, {"a", "b"}, 2, keys));
  // The keys go to markers: a hostile key leaves the text as it is.
  std::vector<platform::OdbcParam> params;
  EXPECT_EQ(ZeltItemRows::FormatItemKeyCondition({"O'Hare", ""}, true, 4, params),
            "WHERE i.ItemId0 = ? AND i.ItemId1 IS NULL AND e.ExportId = i.ExportId AND e.ProjectId = ? ");
  // Parameters stand in the order of the markers, the project id last. The empty key adds none,
  // since it became IS NULL.
  EXPECT_EQ(params, (std::vector<platform::OdbcParam>{std::string("O'Hare"), std::int64_t{4}}));
  params.clear();
  EXPECT_EQ(ZeltItemRows::FormatItemKeyValues({"a\\b", "null"}, params), "?, ?");
  // In a value list a null key keeps its marker and is bound as null. A condition needs IS NULL
  // instead, because "= NULL" matches no row in SQL.
  EXPECT_EQ(params, (std::vector<platform::OdbcParam>{std::string("a\\b"), platform::OdbcNull{}}));
  params.clear();
  // Without the project part the id 0 is not bound, so no parameter is left.
  EXPECT_EQ(ZeltItemRows::FormatItemKeyCondition({"NULL"}, false, 0, params), "WHERE i.ItemId0 IS NULL ");
  EXPECT_TRUE(params.empty());
}

TEST(ZeltKeyTexts, SqlValueItems) {
  // Worked by hand: 12.3456 to two decimals is 12.35, written with ten decimals.
  EXPECT_EQ(FormatSqlValueItem(-9999.0, 2, false), "NULL, ");
  EXPECT_EQ(FormatSqlValueItem(7.0, 2, false), "7, ");
  // The flag moves the comma: true puts it before the value, false after it.
  EXPECT_EQ(FormatSqlValueItem(12.3456, 2, true), ", 12.3500000000");
  // Rounds to -9999.00 and is written as a number; only a value that matches before rounding
  // becomes NULL.
  EXPECT_EQ(FormatSqlValueItem(-9999.004, 2, true), ", -9999") << "tested before rounding";
}

using ZeltStatsTest = ProjectDbTest;

TEST_P(ZeltStatsTest, EmptyDatabaseGivesItsSentinels) {
  // A missing table gives INT_MIN, while an existing but empty one gives 0 below, so callers can
  // tell the two apart.
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastArchivedOrigin(false), INT_MIN) << "no ZELT_Stats table";
  EXPECT_EQ(ZeltDb().ArchiveStats().CountItems(false), 0);
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(2));
  EXPECT_EQ(ZeltDb().ArchiveStats().GetFirstArchivedOrigin(true), 0);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastArchivedOrigin(true), 0);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), 0);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastUpdateText(zelt::kItems), "");
  EXPECT_TRUE(ZeltDb().ArchiveStats().ListExportUsers().empty());
  EXPECT_FALSE(ZeltDb().ArchiveStats().GetLatestDate(zelt::kExport, "").IsValid());
  EXPECT_EQ(ZeltDb().ArchiveStats().CountOverrideStepsAtOrigin(24120), 0);
}

TEST_P(ZeltStatsTest, TwoProjectsAreCountedApart) {
  SeedTwoProjects();
  // The project is found by its document id, so this has to be set before any query limited to the
  // project.
  document_.projectDocId = 7;
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  // A later origin and date in the other project: a query that mixed the projects would return
  // 24130 as this project's last origin.
  Run("INSERT INTO " + Name(zelt::kExport) +
          " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_Updated, "
          "Last_User) "
          "VALUES (3, 'Exporting forecasts', 1, 1, 2, 24130, ?, 'analyst')",
      {platform::OdbcTimestamp{2024, 5, 6, 7, 8, 9, 0}});
  Run("UPDATE " + Name(zelt::kExport) + " SET Last_Updated = ? WHERE ExportId = 1",
      {platform::OdbcTimestamp{2024, 1, 2, 3, 4, 5, 0}});
  // Item, export and forecast. Only the first belongs to this project; forecasts 1 to 3 get
  // periods 24121 to 24123.
  for (const auto& [item, exportId, forecast] :
       {std::tuple{11, 1, 1}, std::tuple{21, 3, 2}, std::tuple{21, 2, 3}}) {
    Run("INSERT INTO " + Name(zelt::kStats) + " (ItemId, ExportId, ForecastId) VALUES (?, ?, ?)",
        {std::int64_t{item}, std::int64_t{exportId}, std::int64_t{forecast}});
    Run("INSERT INTO " + Name(zelt::kForecasts) + " (ForecastId, Abs_Period) VALUES (?, ?)",
        {std::int64_t{forecast}, std::int64_t{24120 + forecast}});
  }
  // Taken after the last insert, so a difference at the end can come only from the queries.
  const auto before = ProjectRows();
  // True limits the count to the open project, false takes the whole database: 2 of 4 items.
  EXPECT_EQ(ZeltDb().ArchiveStats().CountItems(true), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountItems(false), 4);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountHistoryRows(true), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountModifiers(true), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountModifiers(false), 4);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountSettingsRows(), 2);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(true), 1);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), 3);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetFirstArchivedOrigin(false), 24120);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastArchivedOrigin(false), 24130);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastArchivedOrigin(true), 24120);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastForecastPeriod(true), 24121);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastForecastPeriod(false), 24123);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetFirstForecastPeriod(), 24121);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetMinPeriod(zelt::kHistory), 24119);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetMaxPeriod(zelt::kForecasts), 24123);
  // Not limited to the project: the date found is that of export 3, which belongs to the other
  // one.
  const platform::OleDate latest = ZeltDb().ArchiveStats().GetLatestDate(zelt::kExport, "");
  ASSERT_TRUE(latest.IsValid());
  EXPECT_EQ(latest, platform::OleDate(2024, 5, 6, 7, 8, 9));

  const auto exports = ZeltDb().ArchiveStats().ListItemExports(21);
  ASSERT_EQ(exports.size(), 2u);
  // Export 2 comes first although its statistics row was inserted after that of export 3.
  EXPECT_EQ(exports[0].exportId, 2);
  EXPECT_EQ(exports[1].comment, "Exporting forecasts");
  EXPECT_EQ(exports[1].origin, 24130);
  EXPECT_EQ(exports[1].lastUser, "analyst");

  const auto users = ZeltDb().ArchiveStats().ListExportUsers();
  // One entry per user, not per export: planner's two exports are folded into one with a count of
  // 2.
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].lastUser, "analyst");
  EXPECT_EQ(users[0].count, 1);
  EXPECT_EQ(users[1].lastUser, "planner");
  EXPECT_EQ(users[1].count, 2);
  EXPECT_EQ(users[1].lastUpdated, platform::OleDate(2024, 1, 2, 3, 4, 5)) << "the later date of the two";
  EXPECT_EQ(ProjectRows(), before) << "the queries write nothing";
  EXPECT_TRUE(prompt_->Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltStatsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
