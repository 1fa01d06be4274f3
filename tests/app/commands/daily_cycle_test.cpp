// The scheduler's cycle on a saved project, through the built program: the first run makes
// the project from the input, and each later night the same command without /NEWPROJ opens
// the saved project, reads the input that has gained a month, forecasts from the new origin
// and saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

// One forecast origin of the project database: its date, the date of its first forecast
// period and the number of forecast rows.
struct StoredOrigin {
  std::string origin;
  std::string firstForecast;
  std::string rows;
  bool operator==(const StoredOrigin&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoredOrigin& stored) {
  return out << stored.origin << " from " << stored.firstForecast << " (" << stored.rows << " rows)";
}

class DailyCycleTest : public DailyCycleFixture {
 protected:
  std::vector<StoredOrigin> StoredOrigins() {
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    if (!connection) return {};
    data::SqlQuery query(*connection);
    EXPECT_TRUE(
        query.Execute("SELECT Origin, MAX(CASE WHEN Lead_Time = 1 THEN Forecast_Date END), COUNT(*) "
                      "FROM ZELT_View_Forecasts GROUP BY Origin ORDER BY Origin",
                      false));
    std::vector<StoredOrigin> origins;
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      origins.push_back({query.GetText(row, 0), query.GetText(row, 1), query.GetText(row, 2)});
    return origins;
  }

  // The definition file packed into the saved project, its UTF-16 read as ASCII.
  std::string SavedDefinition() {
    platform::ZipReader reader(SavedProject());
    const std::vector<std::string>& names = reader.EntryNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::filesystem::path target = dir_.path() / "Demand.VTProj";
      if (names[i] != "Demand.VTProj" || !reader.ExtractEntry(i, target)) continue;
      std::string text = ReadFile(target);
      std::erase(text, '\0');
      return text;
    }
    return {};
  }

  // Files the runs left beside the saved project, other than the project itself.
  std::vector<std::string> LeftBesideProject() {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(SavedProject().parent_path())) {
      if (entry.path() != SavedProject()) left.push_back(entry.path().filename().string());
    }
    return left;
  }
};

TEST_P(DailyCycleTest, NextNightForecastsFromTheNewOriginAndKeepsTheFirst) {
  MakeProject();
  const std::vector<StoredOrigin> first = StoredOrigins();
  ASSERT_EQ(first.size(), 1u);

  // A month later the input holds one more month.
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_TRUE(std::filesystem::exists(Out() / "OUTPUT.RDY"));

  const std::vector<StoredOrigin> both = StoredOrigins();
  ASSERT_EQ(both.size(), 2u) << Output();
  EXPECT_EQ(both[0], first[0]); // the first origin's forecasts are kept as they were
  // 36 months to December 2023, then one more.
  EXPECT_EQ(first[0].origin, "2023-Dec");
  EXPECT_EQ(first[0].firstForecast, "2024-Jan");
  EXPECT_EQ(both[1].origin, "2024-Jan");
  EXPECT_EQ(both[1].firstForecast, "2024-Feb");
  EXPECT_EQ(both[1].rows, first[0].rows);

  EXPECT_TRUE(LeftBesideProject().empty()) << "left: " << ::testing::PrintToString(LeftBesideProject());
  // The stored connection names the project's own database, not a run's work folder.
  const std::string definition = SavedDefinition();
  EXPECT_NE(definition.find(DatabaseMark()), std::string::npos) << definition;
  EXPECT_EQ(definition.find((dir_.path() / "tmp").string()), std::string::npos) << definition;
}

// On the server, a project whose batches hold one item each writes the night's history and
// forecasts over connections beside the project's own: triggers the test adds record the
// server process of each statement (the project's connection writes the export records),
// and the night stores what the one-connection night before it stored.
TEST_P(DailyCycleTest, OnTheServerTheNightsBatchesGoOverSeveralConnections) {
  if (!OnServer()) GTEST_SKIP() << "one connection writes an SQLite file";
  MakeProject();
  ASSERT_TRUE(ChangeSavedProject(dir_.path(), SavedProject(), [](CScriptDoc& doc) {
    doc.Options().MaxBatchTransItems = 1;
    return ::testing::AssertionSuccess();
  }));
  const std::vector<StoredOrigin> first = StoredOrigins();
  ASSERT_EQ(first.size(), 1u);
  {
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    ASSERT_TRUE(connection && connection->IsOpen());
    connection->Execute("CREATE TABLE writers (area TEXT, pid INTEGER)");
    connection->Execute(
        "CREATE FUNCTION record_writer() RETURNS trigger AS $$ BEGIN INSERT INTO writers VALUES "
        "(TG_TABLE_NAME, pg_backend_pid()); RETURN NULL; END $$ LANGUAGE plpgsql");
    for (const char* table : {"zelt_history", "zelt_stats", "zelt_export"})
      connection->Execute("CREATE TRIGGER record_writer AFTER INSERT ON " + std::string(table) +
                          " FOR EACH STATEMENT EXECUTE FUNCTION record_writer()");
  }

  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  const std::vector<StoredOrigin> both = StoredOrigins();
  ASSERT_EQ(both.size(), 2u) << Output();
  EXPECT_EQ(both[0], first[0]);
  EXPECT_EQ(both[1].rows, first[0].rows);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_History"), 4 * 37) << "every item's 37 months, once";
  for (const char* area : {"zelt_history", "zelt_stats"}) {
    SCOPED_TRACE(area);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM writers WHERE area = '" + std::string(area) + "'"), 4)
        << "a statement for each item's batch";
    EXPECT_EQ(Number("SELECT COUNT(*) FROM writers WHERE area = '" + std::string(area) +
                     "' AND pid IN (SELECT pid FROM writers WHERE area = 'zelt_export')"),
              0)
        << "none over the connection that wrote the night's export records";
  }
  EXPECT_GE(Number("SELECT COUNT(*) FROM writers WHERE area = 'zelt_export'"), 1);
}

// Outputs this build cannot write fail the run by name, before the save, so the project
// of the night before stays as it was and can be run again.
TEST_P(DailyCycleTest, AnOutputTheRunCannotWriteFailsItByName) {
  MakeProject();
  // The outlier report's file cannot be written where a folder of its name stands.
  const std::filesystem::path blocked = Out() / "!Demand Outlier Report.xlsx";
  std::filesystem::create_directories(blocked);
  ExpectFailedKeepingProject(RunNightly("/OUTLIER"), "!Demand Outlier Report.xlsx");
  std::filesystem::remove(blocked);

  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
}

TEST_P(DailyCycleTest, AVanishedInputFailsTheRunAndKeepsTheProject) {
  MakeProject();
  std::filesystem::remove(Input() / "demand.csv");
  ExpectFailedKeepingProject(RunNightly(), "demand.csv");
}

// A saved project whose project database has gone fails the night's run by the database's
// name; the run neither makes a new, empty database nor saves the project pointing at one,
// so the project runs again once its database is back.
TEST_P(DailyCycleTest, AMissingProjectDatabaseFailsTheRunByNameAndKeepsTheProject) {
  MakeProject();
  const std::string database = TakeDatabaseAway();
  ExpectFailedKeepingProject(RunNightly(), database);
  EXPECT_TRUE(LeftBesideProject().empty()) << "left: " << ::testing::PrintToString(LeftBesideProject());
  if (OnServer()) {
    EXPECT_FALSE(ServerHasDatabase(serverDatabase_)) << "a database was made in its place";
  }

  BringDatabaseBack();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(StoredOrigins().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyCycleTest,
                         ::testing::Values(ProjectEngine::Sqlite, ProjectEngine::PostgreSql),
                         ProjectEngineName);

} // namespace
} // namespace vantrel
