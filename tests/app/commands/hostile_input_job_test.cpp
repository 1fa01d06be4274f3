// Batch runs of the built program on hostile input files: a history cell that holds no
// number, more of them than the warnings of a read are capped at, values beyond single
// precision, a calendar beyond the supported range, a file without value columns, old line
// ends, items whose expert selection fails, and a project database whose periods lie outside
// the calendar. Each run starts the program without a
// display, as a scheduler does, in folders of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// Region, Category, Product: R1 > C1 > P1 and P2, R1 > C2 > P3, R2 > C3 > P4; 36 months from
// January 2021 of level series 100, 200, 300, 400 with a small wave. `cell(item, month)`
// may replace a value's text (empty: keep it).
using CellText = std::function<std::string(int item, int month)>;
std::string Demand(const CellText& cell = {}, int months = 36, const std::string& lineEnd = "\n") {
  std::string text = "Region,Category,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= months; ++m) text += ",M" + std::to_string(m);
  text += lineEnd;
  const char* keys[] = {"R1,C1,P1", "R1,C1,P2", "R1,C2,P3", "R2,C3,P4"};
  for (int item = 0; item < 4; ++item) {
    text += std::string(keys[item]) + ",item " + std::to_string(item) + ",2021,1,12,12";
    for (int m = 0; m < months; ++m) {
      const std::string replaced = cell ? cell(item, m) : std::string();
      text += "," + (replaced.empty() ? std::to_string(100 * (item + 1) + (m * 7) % 5) : replaced);
    }
    text += lineEnd;
  }
  return text;
}

class HostileInputJobTest : public BatchJobTest {
 protected:
  // Runs the batch job on the text as demand.csv; the exit status.
  int RunOn(const std::string& demand) {
    std::ofstream(Input() / "demand.csv", std::ios::binary) << demand;
    const int status = Run("demand.csv");
    output_ = Output();
    return status;
  }
  bool Printed(const std::string& text) const { return output_.find(text) != std::string::npos; }
  // The value of a COUNT query on the saved project's database; nullopt when no SQLite
  // driver is installed to read it.
  std::optional<int> CountInSavedDatabase(const std::string& sql) const {
    const std::filesystem::path database = UnpackDatabase(SavedProject());
    EXPECT_FALSE(database.empty()) << output_;
    const std::string connect = data::BuildSqliteConnectString(database.string(), "", 2);
    if (connect.empty()) return std::nullopt;
    platform::OdbcConnection connection;
    EXPECT_TRUE(data::OpenDatabaseConnection(connection, connect).IsOpen());
    return data::QueryIntValue(connection, sql);
  }

  // Runs the statements on the saved project's database and packs it back into the project,
  // as another program that changed the database would leave it.
  ::testing::AssertionResult ChangeSavedDatabase(const std::vector<std::string>& statements) {
    const std::filesystem::path project = SavedProject();
    const std::filesystem::path database = UnpackDatabase(project);
    if (database.empty()) return ::testing::AssertionFailure() << "no database in " << project;
    {
      platform::OdbcConnection connection;
      data::OpenDatabaseConnection(connection, data::BuildSqliteConnectString(database.string(), "", 2));
      if (!connection.IsOpen()) return ::testing::AssertionFailure() << "cannot open " << database;
      for (const std::string& sql : statements) {
        if (!data::ExecuteSql(connection, sql, false)) return ::testing::AssertionFailure() << sql;
      }
    }
    std::vector<platform::ZipEntry> entries = SavedProjectEntries();
    for (platform::ZipEntry& entry : entries) {
      if (entry.name == "Demand.db") entry.contents = ReadFile(database);
    }
    if (!platform::WriteZipArchive(project, entries))
      return ::testing::AssertionFailure() << "cannot write " << project;
    return ::testing::AssertionSuccess();
  }

  std::string output_;
};

// One "inf" in P1's sixth month: P1 reads it as a missing value and says so; P1, its
// sibling, its category and its region are all forecast, none failed, the run succeeds.
TEST_F(HostileInputJobTest, OneBadCellLeavesItsItemItsSiblingsAndParentsForecast) {
  ASSERT_EQ(RunOn(Demand([](int item, int month) { return item == 0 && month == 5 ? "inf" : ""; })), 0)
      << output_;
  EXPECT_EQ(Log(), "1");
  EXPECT_TRUE(
      Printed("The value inf of R1 > C1 > P1 (demand.csv, Cell N2) is not a number between -3.4E+38 "
              "and 3.4E+38; it is read as a missing value."))
      << output_;
  // Four products, three categories, two regions.
  EXPECT_TRUE(Printed("Items read: 9, forecast: 9, failed: 0")) << output_;
  EXPECT_FALSE(Printed("cannot be fitted")) << output_;
  // Twelve finite months ahead for every product; P1's stay near its level of 100 (the
  // missing June, like a blank cell, pulls its Junes down).
  const auto finite = CountInSavedDatabase(
      "SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE FC_Value BETWEEN 0 AND 1000 AND FC_Upper < 1000");
  if (!finite) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  EXPECT_EQ(*finite, 4 * 12);
  EXPECT_EQ(
      CountInSavedDatabase(
          "SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE ItemId2 = 'P1' AND FC_Value BETWEEN 50 AND 150"),
      12);
}

// Values beyond single precision are no numbers for the engine: read as missing values with
// a warning, never clamped into forecasts of 3.4E+38 or 0 with infinite limits.
TEST_F(HostileInputJobTest, ValuesBeyondSinglePrecisionAreMissingValues) {
  const CellText cells = [](int item, int month) -> std::string {
    if (month != 9) return {};
    return item == 1 ? "1e308" : item == 3 ? "-1e300" : "";
  };
  ASSERT_EQ(RunOn(Demand(cells)), 0) << output_;
  EXPECT_EQ(Log(), "1");
  EXPECT_TRUE(Printed("The value 1e+308 of R1 > C1 > P2 (demand.csv, Cell R3)")) << output_;
  EXPECT_TRUE(Printed("The value -1e+300 of R2 > C3 > P4 (demand.csv, Cell R5)")) << output_;
  EXPECT_TRUE(Printed("Items read: 9, forecast: 9, failed: 0")) << output_;
  // P2 (level 200) and P4 (level 400) forecast near their levels, with finite limits.
  const auto nearLevels = CountInSavedDatabase(
      "SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE FC_Lower > 0 AND FC_Upper < 1000 AND ((ItemId2 = 'P2' "
      "AND "
      "FC_Value BETWEEN 190 AND 210) OR (ItemId2 = 'P4' AND FC_Value BETWEEN 390 AND 410))");
  if (!nearLevels) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  EXPECT_EQ(*nearLevels, 2 * 12);
}

// A file of more cells that hold no number than the warnings of a read are capped at: the
// first 9,999 are named, the 10,000th gives the limit message, and one message at the end
// counts the ones left out; the run succeeds. 120 products of 90 months, all but the first
// and the last month "x": 10,560 warnings.
TEST_F(HostileInputJobTest, WarningsPastTheCapAreCountedInOneMessage) {
  constexpr int kProducts = 120;
  constexpr int kMonths = 90;
  std::string demand = "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= kMonths; ++m) demand += ",M" + std::to_string(m);
  demand += "\n";
  for (int item = 0; item < kProducts; ++item) {
    demand += "R1,P" + std::to_string(item) + ",item,2021,1,12,12";
    for (int m = 0; m < kMonths; ++m) demand += m == 0 || m == kMonths - 1 ? ",100" : ",x";
    demand += "\n";
  }
  ASSERT_EQ(RunOn(demand), 0) << output_.substr(0, 2000);
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(CountOf(Stdout(), "is not a number between -3.4E+38 and 3.4E+38; it is read as a missing value."),
            9999);
  EXPECT_EQ(CountOf(Stdout(),
                    "The limit of non-fatal data errors has been reached; further messages are "
                    "suppressed."),
            1);
  const int warnings = kProducts * (kMonths - 2);
  EXPECT_EQ(
      CountOf(Stdout(), std::to_string(warnings - 9999) + " further messages like these were left out."), 1)
      << Stdout().substr(Stdout().size() - std::min<std::size_t>(Stdout().size(), 2000));
}

// A year of 2147483647 would overflow year x periods per year: the run fails with the cell,
// the value and the range in its messages.
TEST_F(HostileInputJobTest, CalendarBeyondTheSupportedRangeFailsTheRunNamingTheCell) {
  std::string demand = Demand();
  demand.replace(demand.find("2021,1,12,12"), 12, "2147483647,1,12,12");
  EXPECT_EQ(RunOn(demand), 1) << output_;
  EXPECT_EQ(Log(), "0");
  EXPECT_TRUE(Printed("The calendar information in file or ODBC table demand.csv is invalid.")) << output_;
  EXPECT_TRUE(Printed("R1 > C1 > P1 (Cell E2): Year is 2147483647; it must lie between 1 and 2200."))
      << output_;
  EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
}

// Headings that end at PPC give no history at all: refused like a file of headings only.
TEST_F(HostileInputJobTest, FileWithoutValueColumnsIsRefused) {
  std::string demand = "Region,Category,Product,DESCRIPTION,Year,Period,PPY,PPC\n";
  demand += "R1,C1,P1,item 0,2021,1,12,12\nR1,C1,P2,item 1,2021,1,12,12\n";
  EXPECT_EQ(RunOn(demand), 1) << output_;
  EXPECT_EQ(Log(), "0");
  EXPECT_TRUE(Printed("File or ODBC table demand.csv has no value columns after the calendar columns."))
      << output_;
  EXPECT_TRUE(SavedProject().empty()) << "nothing is saved";
}

// A file written with CR alone as the line end reads like any other.
TEST_F(HostileInputJobTest, CarriageReturnLineEndsAreRead) {
  ASSERT_EQ(RunOn(Demand({}, 36, "\r")), 0) << output_;
  EXPECT_EQ(Log(), "1");
  EXPECT_TRUE(Printed("Items read: 9, forecast: 9, failed: 0")) << output_;
}

// Values at the edge of single precision make expert selection fail for items whose sums
// overflow: each "cannot be fitted" item counts as failed in the summary, and the message
// names the model asked for.
TEST_F(HostileInputJobTest, ItemsExpertSelectionCouldNotFitCountAsFailed) {
  ASSERT_EQ(RunOn(Demand([](int, int) { return "3.4e38"; }, 48)), 0) << output_;
  const std::regex summary("failed: ([0-9]+)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(output_, match, summary)) << output_;
  EXPECT_EQ(std::stoi(match[1].str()), CountOf(output_, "cannot be fitted")) << output_;
  // The message names the model the items asked for: expert selection.
  EXPECT_GT(CountOf(output_, "The specified model \\EXPERT cannot be fitted to "), 0) << output_;
  EXPECT_EQ(CountOf(output_, "The specified model  cannot"), 0) << output_;
}

// An override row of the project database whose period lies beyond int (2147483648, as
// another program may leave it) is refused by name when the nightly run reads the project's
// override rows back; the row beside it is read, and the run ends as it should.
TEST_F(HostileInputJobTest, ADatabasePeriodOutsideTheCalendarIsRefusedNamingTheRow) {
  WriteProgramSettings({"OverrideMode83=1"});
  ASSERT_EQ(RunOn(Demand()), 0) << output_;
  const std::string row =
      "INSERT INTO ZELT_Overrides83 (ExportId, ItemId, Abs_Period, Override_Status, Override_Locked, "
      "Override_Base, Override_Value, Override_Created, Override_User) SELECT MAX(e.ExportId), i.ItemId, ";
  const std::string of =
      ", 1, 0, 500, 777, CURRENT_TIMESTAMP, 'planner' FROM ZELT_Export e, ZELT_Items i WHERE i.ItemId2 = "
      "'P1' "
      "AND i.ItemType = 0 GROUP BY i.ItemId";
  ASSERT_TRUE(ChangeSavedDatabase({row + "2147483648" + of, row + std::to_string(2024 * 12 + 3) + of}));
  std::ofstream(Input() / "demand.csv", std::ios::binary) << Demand({}, 37);
  const int status = RunNightly();
  output_ = Output();
  EXPECT_EQ(run_.signal, 0) << output_;
  EXPECT_EQ(status, 0) << output_;
  EXPECT_EQ(Log(), "1");
  const std::regex refused(
      "Error - a row of ZELT_Overrides83 \\(ItemId [0-9]+\\) is not read: Abs_Period = 2147483648 lies "
      "outside 0 to [0-9]+\\.");
  EXPECT_TRUE(std::regex_search(output_, refused)) << output_;
  EXPECT_EQ(CountInSavedDatabase("SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Abs_Period = " +
                                 std::to_string(2024 * 12 + 3)),
            1)
      << "the valid row stays";
}

} // namespace
} // namespace vantrel
