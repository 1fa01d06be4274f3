// What the nightly run of a saved project keeps in its project database besides the new
// origin, through the built program: the hot list a run is given, which the next runs keep,
// and the forecast rows of an origin stored before, which a run rewrites only for the items
// whose forecast changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

class DailyCycleHotlistTest : public DailyCycleFixture {
 protected:
  void ClearOutputs() {
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }

  // The rows of a query on the saved project's database, each row's columns joined by '|'.
  std::vector<std::string> QuerySaved(const std::string& sql) {
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    if (!connection) return {};
    data::SqlQuery query(*connection);
    EXPECT_TRUE(query.Execute(sql, false)) << sql;
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::string text;
      for (std::size_t column = 0; column < query.ColumnCount(); ++column)
        text += (column == 0 ? "" : "|") + query.GetText(row, column);
      rows.push_back(text);
    }
    return rows;
  }

  // The export step that last wrote each item's forecasts for the origin (item path ->
  // export id).
  std::map<std::string, std::string> ForecastExports(const std::string& origin) {
    std::map<std::string, std::string> ids;
    for (const std::string& row :
         QuerySaved("SELECT i.ItemId0 || '/' || COALESCE(i.ItemId1, ''), s.ExportId FROM ZELT_Stats s, "
                    "ZELT_Items i, ZELT_Export e WHERE s.ItemId = i.ItemId AND s.ExportId = e.ExportId AND "
                    "e.Abs_Period_Orig = " +
                    origin)) {
      const auto bar = row.find('|');
      ids[row.substr(0, bar)] = row.substr(bar + 1);
    }
    return ids;
  }
  // The items of the project's stored hot list, by path.
  std::multiset<std::string> StoredHotList() {
    const std::vector<std::string> rows = QuerySaved(
        "SELECT i.ItemId0 || '/' || COALESCE(i.ItemId1, '') FROM ZELT_Hotlist h, ZELT_Items i "
        "WHERE h.ItemId = i.ItemId");
    return {rows.begin(), rows.end()};
  }
  // The folder the batch run reads a /HOTLIST file from: the product's Input folder beside
  // its Projects folder.
  std::filesystem::path HotListFolder() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "common")) {
      if (entry.is_directory() && entry.path().filename() == "Projects") {
        const std::filesystem::path folder = entry.path().parent_path() / "Input";
        std::filesystem::create_directories(folder);
        return folder;
      }
    }
    ADD_FAILURE() << "no Projects folder under " << dir_.path() / "common";
    return {};
  }
  int ForecastRowCount() {
    const std::vector<std::string> rows = QuerySaved("SELECT COUNT(*) FROM ZELT_Forecasts");
    return rows.empty() ? -1 : std::stoi(rows[0]);
  }
};

// December 2023 and January 2024 as the database numbers origins: year x 12 + month.
constexpr const char* kFirstOrigin = "24288";
constexpr const char* kSecondOrigin = "24289";

// Run again on the same input, nothing changes and no forecast row is written again; an
// item whose history changed is exported again; no row goes missing; a new origin writes
// every item and leaves the first as it was.
TEST_P(DailyCycleHotlistTest, ARerunRewritesOnlyTheForecastsThatChanged) {
  MakeProject();
  // The first nightly run writes the rows as the batch program forecasts them (a project
  // moved to the server was exported from its file, without model descriptions).
  ASSERT_EQ(RunNightly(), 0) << Output();
  const std::map<std::string, std::string> first = ForecastExports(kFirstOrigin);
  ASSERT_EQ(first.size(), 4u) << ::testing::PrintToString(first);
  const int rows = ForecastRowCount();
  ASSERT_GT(rows, 0);

  ClearOutputs();
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(ForecastExports(kFirstOrigin), first) << "an unchanged forecast was written again";
  EXPECT_EQ(ForecastRowCount(), rows);

  // South/P4's last month rises; the other items read the same history.
  std::string demand = ReadFile(Input() / "demand.csv");
  const auto line = demand.find("South,P4");
  ASSERT_NE(line, std::string::npos);
  const auto end = demand.find('\n', line);
  const auto lastComma = demand.rfind(',', end);
  demand.replace(lastComma + 1, end - lastComma - 1, "400");
  std::ofstream(Input() / "demand.csv") << demand;
  ClearOutputs();
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  const std::map<std::string, std::string> after = ForecastExports(kFirstOrigin);
  ASSERT_EQ(after.size(), first.size()) << ::testing::PrintToString(after);
  for (const auto& [item, exportId] : first) {
    if (item == "South/P4") {
      EXPECT_NE(after.at(item), exportId) << "the changed item was not exported again";
    } else {
      EXPECT_EQ(after.at(item), exportId) << item << " was written again unchanged";
    }
  }
  EXPECT_EQ(ForecastRowCount(), rows);

  // A month later every item is written for the new origin; the first origin stays.
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ClearOutputs();
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(ForecastExports(kFirstOrigin), after);
  EXPECT_EQ(ForecastExports(kSecondOrigin).size(), 4u);
  EXPECT_EQ(ForecastRowCount(), 2 * rows);
}

// A hot list given by file replaces the project's, resolved to the project's items (keys it
// does not know are left out); the project database keeps it, and the next nights without
// the switch still have it; a later file replaces it, it adds nothing to it.
TEST_P(DailyCycleHotlistTest, AHotListFileIsKeptInTheProjectDatabaseForTheNextRuns) {
  MakeProject();
  EXPECT_TRUE(StoredHotList().empty());
  const std::filesystem::path folder = HotListFolder();
  ASSERT_FALSE(folder.empty());
  std::ofstream(folder / "watch.csv") << "Region,Product\nSouth,P4\nWest,P9\nNorth,P1\n";
  ASSERT_EQ(RunNightly("/HOTLIST=watch.csv"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  const std::multiset<std::string> watched = {"North/P1", "South/P4"};
  EXPECT_EQ(StoredHotList(), watched);

  // Two nights without the switch: each load reads the list back and each save keeps it.
  for (int night = 0; night < 2; ++night) {
    ClearOutputs();
    ASSERT_EQ(RunNightly(), 0) << Output();
    EXPECT_EQ(Log(), "1");
    EXPECT_EQ(StoredHotList(), watched) << "night " << night;
  }

  std::ofstream(folder / "other.csv") << "Region,Product\nNorth,P2\n";
  ClearOutputs();
  ASSERT_EQ(RunNightly("/HOTLIST=other.csv"), 0) << Output();
  EXPECT_EQ(StoredHotList(), std::multiset<std::string>{"North/P2"});
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyCycleHotlistTest,
                         ::testing::Values(ProjectEngine::Sqlite, ProjectEngine::PostgreSql),
                         ProjectEngineName);

} // namespace
} // namespace vantrel
