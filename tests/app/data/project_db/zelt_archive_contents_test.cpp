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

#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/zelt_project_rows.h"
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
  ZeltDb().ExecuteSql("DELETE FROM " + Name(zelt::kForecasts), true);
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

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveControlPanelForecastCounts,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveControlPanelContents,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
