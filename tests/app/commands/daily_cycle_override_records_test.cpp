// Overrides kept as per-period records (the default) in the scheduler's cycle, through the
// built program, on the packed SQLite database and on the private PostgreSQL server; the
// project restores its overrides from its override sources (RestoreOverridesAct 2). Every
// override the project database keeps stays in the stored forecast: a night that adds
// another item's override (/OVRA), or whose override source no longer lists it, keeps it; a
// night that replaces the overrides (/OVRR) deletes them, says how many, and the forecast
// loses them with the database. An override file that cannot be read fails the run by its
// name and leaves the project's overrides as they were; override values that give no
// number are said one by one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

constexpr int kJune2024 = 2024 * 12 + 6;

// One stored override row of a product at a period: its value and status (1 saved, 3 marked
// deleted).
using StoredRow = std::pair<double, int>;

class DailyCycleOverrideRecordsTest : public DailyCycleFixture {
 protected:
  void SetUp() override {
    DailyCycleFixture::SetUp();
    if (IsSkipped()) return;
    WriteProgramSettings({"RestoreOverridesAct=2"});
  }

  void ClearOutput() {
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
  std::filesystem::path WriteOverrides(const std::string& name, const std::string& rows) {
    const std::filesystem::path path = Input() / name;
    std::ofstream(path) << "Region,Product,Date,Row,Override,Comment\n" << rows;
    return path;
  }
  // The night's input: `months` months from January 2021, then a run with the switches that
  // must succeed.
  void RunNight(int months, const std::string& switches) {
    WriteExampleDemand(Input() / "demand.csv", 0, months);
    ClearOutput();
    ASSERT_EQ(RunNightly(switches), 0) << Output();
    ASSERT_EQ(Log(), "1") << Output();
  }

  // The rows the project database keeps for the product at the period, oldest first.
  std::vector<StoredRow> StoredRows(const std::string& product, int period) {
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    std::vector<StoredRow> rows;
    if (!connection) return rows;
    data::SqlQuery query(*connection);
    EXPECT_TRUE(query.Execute(
        "SELECT o.Override_Value, o.Override_Status FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = "
        "i.ItemId AND i.ItemId1 = '" +
            product + "' AND o.Abs_Period = " + std::to_string(period) +
            " ORDER BY o.Override_Created, o.Override_Status",
        false));
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      rows.emplace_back(query.GetDouble(row, 0), static_cast<int>(query.GetDouble(row, 1)));
    return rows;
  }
  // The inherited overrides the project database keeps for the product at the period.
  int InheritedRows(const std::string& product, int period) {
    return static_cast<int>(
        Number("SELECT COUNT(*) FROM ZELT_Inher_Overrides o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
               "i.ItemId1 = '" +
               product + "' AND o.Abs_Period = " + std::to_string(period)));
  }
  // The statistical forecast stored for the product at the period, from the latest origin.
  double StoredStatistical(const std::string& product, int period) {
    return Number(
        "SELECT f.FC_Statistical FROM ZELT_Forecasts f, ZELT_Stats s, ZELT_Items i, ZELT_Export e "
        "WHERE s.ForecastId = f.ForecastId AND s.ItemId = i.ItemId AND s.ExportId = e.ExportId AND i.ItemId1 "
        "= '" +
        product + "' AND f.Abs_Period = " + std::to_string(period) +
        " AND e.Abs_Period_Orig = (SELECT MAX(e2.Abs_Period_Orig) FROM ZELT_Export e2, ZELT_Stats s2 "
        "WHERE e2.ExportId = s2.ExportId)");
  }
  // The product's stored forecast at the period is its statistical forecast: it holds no
  // override there.
  void ExpectNoOverrideInForecast(const std::string& product, int period) {
    const double statistical = StoredStatistical(product, period);
    EXPECT_GT(statistical, 0);
    EXPECT_DOUBLE_EQ(StoredForecast(product, period), statistical) << product << "\n" << Output();
  }
};

// Night 1 adds 777 on P1, night 2 only 123 on P2, night 3 runs without a switch while the
// project's override source (night 2's file) no longer lists P1: each night's stored
// forecast carries both overrides the database keeps, as saved rows with their inherited
// overrides. Each night the input has gained a month.
TEST_P(DailyCycleOverrideRecordsTest, AddingAnotherOverrideOrDroppingItFromTheSourceKeepsTheStoredOne) {
  MakeProject();
  const auto first = WriteOverrides("plan1.csv", "North,P1,2024-06,#1,777,plan\n");
  ASSERT_NO_FATAL_FAILURE(RunNight(37, "'/OVRA=" + first.string() + "'"));
  EXPECT_EQ(StoredForecast("P1", kJune2024), 777) << Output();
  EXPECT_EQ(StoredRows("P1", kJune2024), (std::vector<StoredRow>{{777, 1}}));

  const auto second = WriteOverrides("plan2.csv", "North,P2,2024-06,#1,123,\n");
  ASSERT_NO_FATAL_FAILURE(RunNight(38, "'/OVRA=" + second.string() + "'"));
  for (const std::string night : {"the night that adds P2", "the night without a switch"}) {
    SCOPED_TRACE(night);
    if (night == "the night without a switch") {
      ASSERT_NO_FATAL_FAILURE(RunNight(39, ""));
    }
    EXPECT_EQ(StoredForecast("P1", kJune2024), 777) << Output();
    EXPECT_EQ(StoredForecast("P2", kJune2024), 123) << Output();
    EXPECT_EQ(StoredRows("P1", kJune2024), (std::vector<StoredRow>{{777, 1}}));
    EXPECT_EQ(StoredRows("P2", kJune2024), (std::vector<StoredRow>{{123, 1}}));
    EXPECT_GE(InheritedRows("P1", kJune2024), 1);
    EXPECT_GE(InheritedRows("P2", kJune2024), 1);
  }
}

// Replacing the overrides with an empty file, a file of headings only, or a file of another
// item's override deletes the stored override, says so with the true count, and the stored
// forecast loses it with the database; a later night without a switch does not bring it back.
TEST_P(DailyCycleOverrideRecordsTest, ReplacingDeletesTheStoredOverridesAndSaysHowMany) {
  MakeProject();
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-06,#1,777,plan\n");
  const auto empty = Input() / "empty.csv";
  std::ofstream(empty).flush();
  const auto headings = WriteOverrides("headings.csv", "");
  const auto other = WriteOverrides("other.csv", "North,P2,2024-06,#1,123,\n");
  int months = 36;
  for (const std::filesystem::path& replacement : {empty, headings, other}) {
    SCOPED_TRACE(replacement.filename().string());
    ASSERT_NO_FATAL_FAILURE(RunNight(++months, "'/OVRA=" + plan.string() + "'"));
    ASSERT_EQ(StoredForecast("P1", kJune2024), 777) << Output();

    ASSERT_NO_FATAL_FAILURE(RunNight(months, "'/OVRR=" + replacement.string() + "'"));
    EXPECT_NE(Output().find("Deleted 1 overrides prior to importing from " + replacement.string()),
              std::string::npos)
        << Output();
    ExpectNoOverrideInForecast("P1", kJune2024);
    const std::vector<StoredRow> rows = StoredRows("P1", kJune2024);
    ASSERT_FALSE(rows.empty());
    for (const StoredRow& row : rows) EXPECT_EQ(row.second, 3) << "every stored row is marked deleted";
    EXPECT_EQ(InheritedRows("P1", kJune2024), 0);
  }
  EXPECT_EQ(StoredForecast("P2", kJune2024), 123) << Output();
  ASSERT_NO_FATAL_FAILURE(RunNight(months, ""));
  ExpectNoOverrideInForecast("P1", kJune2024);
  EXPECT_EQ(StoredForecast("P2", kJune2024), 123) << Output();
}

// Files that exist but hold no overrides the import can read, given to add or to replace:
// the run fails naming the file, writes "0" and no ready file, and the saved project and the
// overrides its database keeps are as they were (the replace deleted nothing).
TEST_P(DailyCycleOverrideRecordsTest, AnOverrideFileThatCannotBeReadFailsTheRunAndKeepsTheOverrides) {
  MakeProject();
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-06,#1,777,plan\n");
  ASSERT_NO_FATAL_FAILURE(RunNight(36, "'/OVRA=" + plan.string() + "'"));
  savedFirst_ = ReadFile(SavedProject());
  const std::vector<StoredRow> stored = StoredRows("P1", kJune2024);
  ASSERT_EQ(stored, (std::vector<StoredRow>{{777, 1}}));

  std::ofstream(Input() / "notzip.xlsx") << "hello\nthis is no workbook\n";
  std::ofstream(Input() / "truncated.xls", std::ios::binary)
      << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(200, '\0');
  std::ofstream(Input() / "plain.txt") << "North,P1,2024-06,#1,555\n";
  const std::vector<std::filesystem::path> files = {Input() / "notzip.xlsx", Input() / "truncated.xls",
                                                    Input() / "plain.txt", Input() / "demand.csv"};
  for (const std::filesystem::path& file : files) {
    for (const std::string switchName : {"OVRA", "OVRR"}) {
      SCOPED_TRACE(file.filename().string() + " as " + switchName);
      ClearOutput();
      ExpectFailedKeepingProject(RunNightly("'/" + switchName + "=" + file.string() + "'"), file.string());
      EXPECT_EQ(Stdout().find("Deleted"), std::string::npos) << Output();
      EXPECT_EQ(Stderr().find("Deleted"), std::string::npos) << Output();
      EXPECT_EQ(StoredRows("P1", kJune2024), stored);
      EXPECT_EQ(StoredForecast("P1", kJune2024), 777);
    }
  }
}

// Override values that give no number, in a CSV file and in a workbook (as text cells): each
// refused row is said with its item, period and value; the run succeeds, the items keep their
// statistical forecasts there and the readable row is stored.
TEST_P(DailyCycleOverrideRecordsTest, OverrideValuesThatGiveNoNumberAreSaidOneByOne) {
  MakeProject();
  const std::vector<std::string> values = {"=1/0", "=1e308*10", "inf", "nan", "1e309", "-inf"};
  std::string rows;
  for (std::size_t i = 0; i < values.size(); ++i)
    rows += "North,P1,2024-0" + std::to_string(i + 3) + ",#1," + values[i] + ",\n";
  rows += "North,P2,2024-06,#1,55,\n";
  const auto csv = WriteOverrides("bad.csv", rows);
  const auto workbook = Input() / "bad.xlsx";
  const ProgramRun written = RunPythonOn(
      "import csv, sys, openpyxl\n"
      "book = openpyxl.Workbook()\n"
      "sheet = book.active\n"
      "for r, line in enumerate(csv.reader(open(sys.argv[1].replace('.xlsx', '.csv')))):\n"
      "  for c, text in enumerate(line):\n"
      "    cell = sheet.cell(row=r + 1, column=c + 1)\n"
      "    cell.value = int(text) if text.isdigit() else text\n"
      "    if isinstance(cell.value, str): cell.data_type = 's'\n"
      "book.save(sys.argv[1])\n",
      "write_workbook.py", workbook);
  ASSERT_TRUE(written.errors.empty()) << written.errors;
  int months = 36;
  for (const std::filesystem::path& file : {csv, workbook}) {
    SCOPED_TRACE(file.filename().string());
    ASSERT_NO_FATAL_FAILURE(RunNight(++months, "'/OVRA=" + file.string() + "'"));
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::string formula = values[i].front() == '=' ? values[i] : "=" + values[i];
      const std::string month = std::vector<std::string>{"Mar", "Apr", "May", "Jun", "Jul", "Aug"}[i];
      EXPECT_EQ(CountOf(Output(), "The override " + formula + " of North > P1 on 2024-" + month +
                                      " cannot be evaluated to a number; it was not imported."),
                1)
          << values[i] << "\n"
          << Output();
      ExpectNoOverrideInForecast("P1", 2024 * 12 + 3 + static_cast<int>(i));
    }
    EXPECT_EQ(StoredForecast("P2", kJune2024), 55) << Output();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyCycleOverrideRecordsTest,
                         ::testing::Values(ProjectEngine::Sqlite, ProjectEngine::PostgreSql),
                         ProjectEngineName);

} // namespace
} // namespace vantrel
