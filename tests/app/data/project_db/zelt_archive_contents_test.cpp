// The archive's contents as the control panel lists them, over the two-project database:
// counts of the whole database and of one project, the period range, the heavy views of a
// large archive, and a view that fails to run.
#include "app/data/project_db/archive/zelt_archive_contents.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

TEST(ArchiveControlPanelHeavyViews, CountedUpTo500ItemsNotFrom501) {
  struct Row {
    const char* view;
    int items;
    bool heavy;
  };
  const Row table[] = {
      {"ZELT_View_Overrides_Forecasts", 500, false},
      {"ZELT_View_Overrides_Forecasts", 501, true},
      {"zelt_view_history_forecasts", 501, true},
      {"ZELT_View_Slice_3", 501, true},
      {"My_ZELT_View_Rollup", 501, true},
      {"ZELT_View_History", 501, false},
      {"ZELT_View_Overrides_Forecasts2", 501, false}, // equal names only, not prefixes
  };
  for (const Row& row : table)
    EXPECT_EQ(IsHeavyArchiveView(row.view, row.items), row.heavy) << row.view << " " << row.items;
}

class ArchiveControlPanelContents : public ProjectDbTest {
 protected:
  // Table name (upper-cased) to its row.
  std::map<std::string, ArchiveContentsRow> Contents(bool projectOnly, bool views = false) {
    std::map<std::string, ArchiveContentsRow> rows;
    for (ArchiveContentsRow& row : ReadArchiveContents(ZeltDb(), {projectOnly, views, false})) {
      std::string key = row.table;
      for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      rows[key] = std::move(row);
    }
    return rows;
  }
  static long long CountOf(const std::map<std::string, ArchiveContentsRow>& rows, const std::string& table) {
    const auto it = rows.find(table);
    return it != rows.end() && it->second.count ? *it->second.count : -1;
  }
};

// Seeded by hand: 2 projects, each with 1 export, 2 items (a group and an end item), one
// history row per item at period 24119 and one modifier per item; 1 hierarchy, 1 units row.
TEST_P(ArchiveControlPanelContents, CountsTheDatabaseOrTheProject) {
  SeedTwoProjects();
  document_.projectDocId = 7;
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  const auto before = ProjectRows();
  struct Row {
    const char* table;
    long long all;
    long long project;
  };
  const Row table[] = {
      {"ZELT_EXPORT", 2, 2},        {"ZELT_PROJECTS", 2, 2},  {"ZELT_HIERARCHY", 1, 1},
      {"ZELT_UNITS", 1, 1},         {"ZELT_ITEMS", 4, 2},     {"ZELT_MODIFIERS", 4, 2},
      {"ZELT_HISTORY", 4, 2},       {"ZELT_HOTLIST", 0, 0},   {"ZELT_IPOVERRIDES", 0, 0},
      {"ZELT_STATS", 0, 0},         {"ZELT_FORECASTS", 0, 0}, {"ZELT_OVERRIDES", 0, 0},
      {"ZELT_ITEM_COMMENTS", 0, 0},
  };
  const auto all = Contents(false);
  const auto project = Contents(true);
  for (const Row& row : table) {
    EXPECT_EQ(CountOf(all, row.table), row.all) << row.table;
    EXPECT_EQ(CountOf(project, row.table), row.project) << row.table;
  }
  const ArchiveContentsRow& history = project.at("ZELT_HISTORY");
  EXPECT_EQ(history.firstPeriod, 24119);
  EXPECT_EQ(history.newestPeriod, 24119);
  EXPECT_FALSE(all.at("ZELT_STATS").firstPeriod) << "an empty table has no range";
  EXPECT_EQ(ProjectRows(), before) << "reading the contents writes nothing";
}

// The fixed rows come in the panel's order, before the generic ones.
TEST_P(ArchiveControlPanelContents, RowsComeInThePanelsOrder) {
  SeedTwoProjects();
  const auto rows = ReadArchiveContents(ZeltDb(), {});
  ASSERT_GE(rows.size(), 29u);
  const char* first[] = {"zelt_export", "zelt_projects",   "zelt_hierarchy",
                         "zelt_units",  "zelt_attributes", "zelt_items"};
  for (std::size_t i = 0; i < std::size(first); ++i) {
    std::string name = rows[i].table;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(name, first[i]);
  }
}

// Views are counted in a small archive; one that cannot run shows as failed and the rest of
// the list still fills.
TEST_P(ArchiveControlPanelContents, ViewsAreListedAndABrokenOneDoesNotStopTheList) {
  SeedTwoProjects();
  Run("CREATE VIEW ZELT_View_Slice_Test AS SELECT ItemId FROM " + Name(zelt::kItems));
  const bool sqlite = GetParam() == TestBackend::SQLite;
  if (sqlite) {
    // SQLite lets a view outlive its table: selecting from it then fails.
    Run("CREATE TABLE Gone_Table (Id INTEGER)");
    Run("CREATE VIEW ZELT_View_Broken AS SELECT Id FROM Gone_Table");
    Run("DROP TABLE Gone_Table");
  }
  const auto rows = Contents(false, true);
  EXPECT_EQ(CountOf(rows, "ZELT_VIEW_SLICE_TEST"), 4) << "4 items: not heavy, counted";
  if (sqlite) {
    ASSERT_TRUE(rows.count("ZELT_VIEW_BROKEN"));
    EXPECT_TRUE(rows.at("ZELT_VIEW_BROKEN").failed);
  }
  EXPECT_EQ(CountOf(rows, "ZELT_ITEMS"), 4);
}

// Forecast values over several projects, hierarchies, units and archived sets, with a set
// that has no values and (on SQLite, which does not enforce the references) values of no
// statistics row and a statistics row of no export, as an archive written without the
// references checked holds them. Worked by hand:
//   project 1: set 100 (export 1) 24121..24123, set 101 (export 3, hierarchy 2, units 2)
//              24122..24127 -> 9 values, newest 24127;
//   project 2: set 200 (export 2) 24119, 24120, 24130; set 201 (export 4, units 2) none;
//   database:  12 values, newest 24130; the orphans (24100, 24140 and 24150) not counted;
//   first forecast period over every value: 24119, or the orphan's 24100 on SQLite.
class ArchiveControlPanelForecastCounts : public ArchiveControlPanelContents {
 protected:
  void SeedForecastSets() {
    SeedTwoProjects();
    document_.projectDocId = 7;
    Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (2, 1, 0)");
    Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId, Description) VALUES (2, 'Cases')");
    for (const auto& [exportId, hierarchy, units, project] :
         {std::tuple{3, 2, 2, kProjectA}, std::tuple{4, 1, 2, kProjectB}}) {
      Run("INSERT INTO " + Name(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_User) "
              "VALUES (?, 'Set', ?, ?, ?, 24121, 'planner')",
          {std::int64_t{exportId}, std::int64_t{hierarchy}, std::int64_t{units}, std::int64_t{project}});
    }
    const bool sqlite = GetParam() == TestBackend::SQLite;
    if (sqlite) Run("PRAGMA foreign_keys = OFF");
    std::vector<std::tuple<int, int, int>> sets = {{100, 11, 1}, {101, 10, 3}, {200, 21, 2}, {201, 20, 4}};
    if (sqlite) sets.emplace_back(300, 21, 77);
    for (const auto& [forecastId, item, exportId] : sets) {
      Run("INSERT INTO " + Name(zelt::kStats) + " (ItemId, ExportId, ForecastId) VALUES (?, ?, ?)",
          {std::int64_t{item}, std::int64_t{exportId}, std::int64_t{forecastId}});
    }
    std::vector<std::pair<int, std::vector<int>>> values = {{100, {24121, 24122, 24123}},
                                                            {101, {24122, 24123, 24124, 24125, 24126, 24127}},
                                                            {200, {24119, 24120, 24130}}};
    if (sqlite) {
      values.push_back({999, {24100, 24140}});
      values.push_back({300, {24150}});
    }
    for (const auto& [forecastId, periods] : values) {
      for (const int period : periods) {
        Run("INSERT INTO " + Name(zelt::kForecasts) +
                " (ForecastId, Abs_Period, FC_Statistical) VALUES (?, ?, 1.5)",
            {std::int64_t{forecastId}, std::int64_t{period}});
      }
    }
    if (sqlite) Run("PRAGMA foreign_keys = ON");
  }

  // The statement the panel counted with before: one join led by the forecast values.
  int JoinedForecastAggregate(const std::string& aggregate, bool projectOnly) {
    return QueryIntValue(
        Db(), "SELECT " + aggregate + " FROM " + Name(zelt::kStats) + " s, " + Name(zelt::kForecasts) +
                  " f, " + Name(zelt::kExport) + " e WHERE e.ExportId = s.ExportId " +
                  (projectOnly ? "AND e.ProjectId = 1 " : "") + "AND s.ForecastId = f.ForecastId");
  }

  // Every trigger of the database, as on an archive whose tables were made again by a copy
  // of the program that keeps no counts.
  void DropTriggers() {
    const bool sqlite = GetParam() == TestBackend::SQLite;
    SqlQuery query(Db());
    ASSERT_TRUE(query.Execute(sqlite ? "SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger'"
                                     : "SELECT t.tgname, c.relname FROM pg_trigger t, pg_class c WHERE "
                                       "c.oid = t.tgrelid AND NOT t.tgisinternal",
                              true));
    ASSERT_GT(query.RowCount(), 0u);
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      Run("DROP TRIGGER " + query.GetText(row, 0) + (sqlite ? "" : " ON " + query.GetText(row, 1)));
  }
  void ExpectCounts(int project, int database, const std::string& when) {
    EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(true), project) << when;
    EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), database) << when;
    EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(true), JoinedForecastAggregate("COUNT(*)", true))
        << when;
    EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), JoinedForecastAggregate("COUNT(*)", false))
        << when;
  }

  int IndexCount() {
    return GetParam() == TestBackend::SQLite
               ? QueryIntValue(Db(),
                               "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                               "name = 'IDX_ZELT_Forecasts_Period'")
               : QueryIntValue(Db(),
                               "SELECT COUNT(*) FROM pg_indexes WHERE indexname = "
                               "'idx_zelt_forecasts_period'");
  }
};

TEST_P(ArchiveControlPanelForecastCounts, TheGridShowsTheSameFiguresAsTheJoinedCounts) {
  SeedForecastSets();
  ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  const bool sqlite = GetParam() == TestBackend::SQLite;
  struct Row {
    bool projectOnly;
    int count;
    int newest;
  };
  for (const Row& row : {Row{true, 9, 24127}, Row{false, 12, 24130}}) {
    ZeltArchiveStats& stats = ZeltDb().ArchiveStats();
    EXPECT_EQ(stats.CountForecastValues(row.projectOnly), row.count);
    EXPECT_EQ(stats.CountForecastValues(row.projectOnly),
              JoinedForecastAggregate("COUNT(*)", row.projectOnly));
    EXPECT_EQ(stats.GetLastForecastPeriod(row.projectOnly), row.newest);
    EXPECT_EQ(stats.GetLastForecastPeriod(row.projectOnly),
              JoinedForecastAggregate("MAX(f.Abs_Period)", row.projectOnly));
    const ArchiveContentsRow grid = Contents(row.projectOnly).at("ZELT_FORECASTS");
    EXPECT_EQ(grid.count, row.count) << row.projectOnly;
    EXPECT_EQ(grid.newestPeriod, row.newest);
    EXPECT_EQ(grid.firstPeriod, sqlite ? 24100 : 24119) << "over every value, as before";
    EXPECT_EQ(Contents(row.projectOnly).at("ZELT_STATS").count, row.projectOnly ? 2 : (sqlite ? 5 : 4));
  }
  // The join's answers where nothing is archived: no values and no newest period.
  ASSERT_TRUE(ZeltDb().ExecuteSql("DELETE FROM " + Name(zelt::kForecasts), true));
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), 0);
  EXPECT_EQ(ZeltDb().ArchiveStats().GetLastForecastPeriod(false),
            JoinedForecastAggregate("MAX(f.Abs_Period)", false));
}

// The period index comes with the table and is added when an archive written without it is
// opened (its tables checked again).
TEST_P(ArchiveControlPanelForecastCounts, ThePeriodIndexIsCreatedAndAddedToAnOlderArchive) {
  SeedForecastSets();
  EXPECT_EQ(IndexCount(), 1);
  Run(std::string("DROP INDEX ") +
      (GetParam() == TestBackend::SQLite ? "IDX_ZELT_Forecasts_Period" : "idx_zelt_forecasts_period"));
  ASSERT_EQ(IndexCount(), 0);
  ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
  EXPECT_EQ(IndexCount(), 1);
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(true), 9) << "the rows stay";
}

// The counts recorded for the statistics rows are what the grid reads: a count set by hand
// shows. Every change another writer makes to a row's values, with plain statements,
// forgets that row's count, so the figures stay those of the values. Worked by hand from
// the sets above (project, database), each change on the rows the one before left:
//   values before 24122 removed: 100 keeps 24122, 24123; 200 keeps 24130 -> 8, 9;
//   24128 added to 101 (7 values) -> 9, 10;
//   100's 24123 moved to 200 -> 100 {24122}, 200 {24123, 24130} -> 8, 10;
//   every value's figure rewritten: no count forgotten -> 8, 10;
//   (SQLite) the statistics row 300 removed: its orphan value is counted by nobody -> 8, 10;
//   (PostgreSQL) the values' table emptied at once -> 0, 0.
TEST_P(ArchiveControlPanelForecastCounts, StoredCountsAreReadAndEveryChangeOfTheValuesForgetsThem) {
  SeedForecastSets();
  const bool sqlite = GetParam() == TestBackend::SQLite;
  ASSERT_TRUE(ForecastCountsKept(ZeltDb()));
  ASSERT_TRUE(RecordForecastCounts(ZeltDb(), 100, 300));
  std::map<int, int> recorded = {{100, 3}, {101, 6}, {200, 3}};
  if (sqlite) recorded[300] = 1;
  EXPECT_EQ(StoredForecastCounts(), recorded) << "the set without values has no count";
  ExpectCounts(9, 12, "recorded");
  Run("UPDATE " + ForecastCountTable() + " SET Value_Count = 1000 WHERE ForecastId = 100");
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(true), 9 - 3 + 1000) << "the stored count is read";

  const std::string values = Name(zelt::kForecasts);
  struct Change {
    bool run;
    std::string statement;
    std::vector<int> forgotten;
    int project;
    int database;
  };
  const Change changes[] = {
      {true, "DELETE FROM " + values + " WHERE Abs_Period < 24122", {100, 200}, 8, 9},
      {true, "INSERT INTO " + values + " (ForecastId, Abs_Period) VALUES (101, 24128)", {101}, 9, 10},
      {true,
       "UPDATE " + values + " SET ForecastId = 200 WHERE ForecastId = 100 AND Abs_Period = 24123",
       {100, 200},
       8,
       10},
      {true, "UPDATE " + values + " SET FC_Statistical = 2.5", {}, 8, 10},
      {sqlite, "DELETE FROM " + Name(zelt::kStats) + " WHERE ForecastId = 300", {300}, 8, 10},
      {!sqlite, "TRUNCATE TABLE " + values, {100, 101, 200}, 0, 0},
  };
  if (sqlite) Run("PRAGMA foreign_keys = OFF");
  for (const Change& change : changes) {
    if (!change.run) continue;
    ASSERT_TRUE(RecordForecastCounts(ZeltDb(), 100, 300));
    std::map<int, int> before = StoredForecastCounts();
    Run(change.statement);
    for (const int id : change.forgotten) before.erase(id);
    EXPECT_EQ(StoredForecastCounts(), before) << change.statement;
    ExpectCounts(change.project, change.database, change.statement);
  }
  if (sqlite) Run("PRAGMA foreign_keys = ON");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Counts are trusted only while all their triggers are there. An archive whose triggers
// went (its tables made again by another copy of the program), or that never had the count
// table, is counted from its values, and gets both back, its old counts forgotten, when its
// tables are checked at open.
TEST_P(ArchiveControlPanelForecastCounts, AnArchiveWithoutItsTriggersIsCountedFromItsValuesUntilReopened) {
  SeedForecastSets();
  for (const bool dropTable : {false, true}) {
    SCOPED_TRACE(dropTable ? "no count table" : "triggers gone");
    ASSERT_TRUE(RecordForecastCounts(ZeltDb(), 100, 300));
    Run("UPDATE " + ForecastCountTable() + " SET Value_Count = 1000 WHERE ForecastId = 100");
    DropTriggers();
    if (dropTable) Run("DROP TABLE " + ForecastCountTable());
    EXPECT_FALSE(ForecastCountsKept(ZeltDb()));
    ExpectCounts(9, 12, "without the triggers");
    EXPECT_TRUE(RecordForecastCounts(ZeltDb(), 100, 300)) << "nothing to record";
    ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
    EXPECT_TRUE(ForecastCountsKept(ZeltDb()));
    EXPECT_TRUE(StoredForecastCounts().empty()) << "the counts of before are forgotten";
    ExpectCounts(9, 12, "reopened");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveControlPanelForecastCounts,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveControlPanelContents,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
