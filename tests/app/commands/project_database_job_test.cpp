// The project database through the built program: item keys that look like SQL or are
// written in any script are saved as given, and a run whose export to the project database
// fails reports the table and fails, keeping the project saved before; every rolled-back
// step names its table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/commands/refusing_driver/refusing_environment.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel {
namespace {

using KeyPair = std::pair<std::string, std::string>;

// Region and product of every item. "q" and "東" (U+6771) share their low byte, and "ħ"
// (U+0127) cut to one byte is a quote.
const std::vector<KeyPair>& HostileItems() {
  static const std::vector<KeyPair> items = {
      {"North", "ħ+(SELECT count(*) FROM sqlite_master)+ħ"},
      {"North", "Xħ; DROP TABLE ZELT_Hotlist; --"},
      {"South", "O'Neil"},
      {"South", "Café München 東京"},
      {"East", "q"},
      {"East", "東"},
      {"Жук", "𝄞 music"},
  };
  return items;
}

// The items of the list, 36 months from January 2021, as the batch input.
void WriteInput(const std::filesystem::path& path, const std::vector<KeyPair>& items) {
  std::ofstream out(path, std::ios::binary);
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 36; ++m) out << ",M" << m;
  out << '\n';
  for (std::size_t r = 0; r < items.size(); ++r) {
    out << items[r].first << ',' << items[r].second << ",item " << r << ",2021,1,12,12";
    for (int m = 0; m < 36; ++m) out << ',' << 100 + 10 * static_cast<int>(r) + (m * 7) % 5;
    out << '\n';
  }
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

class ProjectDatabaseJobTest : public BatchJobTest {
 protected:
  ProjectDatabaseJobTest() { WriteInput(dir_.path() / "input" / "demand.csv", HostileItems()); }

  // The key bytes of every item row, as the database holds them (read as hex, so that no
  // text conversion of the reading side plays a part).
  std::set<KeyPair> StoredKeyBytes(const std::filesystem::path& database) {
    const std::string connect = data::BuildSqliteConnectString(database.string(), "", 2);
    platform::OdbcConnection connection;
    data::OpenDatabaseConnection(connection, connect);
    data::SqlQuery query(connection);
    EXPECT_TRUE(query.Execute("SELECT HEX(ItemId0), HEX(ItemId1) FROM ZELT_Items", false));
    std::set<KeyPair> keys;
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      keys.emplace(query.GetText(row, 0), query.GetText(row, 1));
    return keys;
  }

  // The environment of a run whose ODBC driver refuses the inserts into the table.
  std::string RefusingTable(const std::string& table) { return RefusingTableEnvironment(dir_.path(), table); }
};

TEST_F(ProjectDatabaseJobTest, HostileAndNonAsciiKeysAreSavedByteForByte) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "1");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  const std::filesystem::path database = UnpackDatabase(SavedProject());
  ASSERT_FALSE(database.empty()) << "the saved project packs Demand.db";
  std::set<KeyPair> expected;
  for (const auto& [region, product] : HostileItems()) expected.emplace(Hex(region), Hex(product));
  EXPECT_EQ(StoredKeyBytes(database), expected) << "one row per item, its keys as given";
  const std::string connect = data::BuildSqliteConnectString(database.string(), "", 2);
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, connect);
  EXPECT_EQ(data::QueryIntValue(connection, "SELECT COUNT(*) FROM ZELT_View_Forecasts"),
            static_cast<int>(HostileItems().size()) * 12)
      << "every item forecast twelve months ahead";
  EXPECT_TRUE(data::TableExists(connection, "ZELT_Hotlist"));
}

// The second run's driver refuses the statistics rows of the forecast export.
TEST_F(ProjectDatabaseJobTest, AFailedExportFailsTheRunNamesTheTableAndKeepsTheSavedProject) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::filesystem::path saved = SavedProject();
  ASSERT_FALSE(saved.empty());
  const std::string before = ReadFile(saved);

  std::ofstream(dir_.path() / "out" / "OUTPUT.RDY").close();
  EXPECT_EQ(Run("demand.csv", RefusingTable("ZELT_Stats")), 1) << Output();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  // The table in the run's message list, printed once on standard error.
  const std::string message = "Error - the export to table ZELT_Stats failed; the changes were rolled back.";
  EXPECT_EQ(CountOf(Stderr(), "  " + message + "\n"), 1) << Output();
  EXPECT_NE(Stderr().find("  The project was not saved."), std::string::npos) << Output();
  // The project saved before is the project still.
  EXPECT_TRUE(ReadFile(saved) == before) << "the saved project changed";
}

// A rolled-back step names the table it wrote, also where the step is not one of the save's
// export steps: the date maps that a run reporting warnings fills.
TEST_F(ProjectDatabaseJobTest, ARolledBackStepNamesItsTable) {
  WriteProgramSettings({"ReportWarnings=1"});
  Run("demand.csv", RefusingTable("ZELT_Map_Weekly"));
  EXPECT_NE(
      Output().find("Error - the export to table ZELT_Map_Weekly failed; the changes were rolled back."),
      std::string::npos)
      << Output();
  EXPECT_EQ(Output().find("the export to table  failed"), std::string::npos) << Output();
}

} // namespace
} // namespace vantrel
