// The archive's contents as the control panel lists them, over the two-project database:
// counts of the whole database and of one project, the period range, the heavy views of a
// large archive, and a view that fails to run.
#include "app/data/project_db/archive/zelt_archive_contents.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveControlPanelContents,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
