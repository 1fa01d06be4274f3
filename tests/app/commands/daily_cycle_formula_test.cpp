// Override formulas in the scheduler's cycle, through the built program: a nightly run given
// an override workbook (/OVRA) whose override is a formula that reads a row of the project
// stores the value the formula gives over the project's own data, on either engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/data/odbc/sql_query.h"
#include "platform/version/file_version.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

constexpr int kMarch2024 = 2024 * 12 + 3;

class DailyCycleFormulaTest : public DailyCycleFixture {
 protected:
  void SetUp() override {
    DailyCycleFixture::SetUp();
    if (IsSkipped()) return;
    // Overrides kept as in-place rows; the imported ones stand, the project's own are kept.
    const auto version = platform::ReadFileVersion(VANTREL_ZELT_PATH);
    ASSERT_TRUE(version && !version->parts.empty());
    const std::filesystem::path settings =
        dir_.path() / "docs" / "Vantrel" / ("Vantrel Zelt v" + std::to_string(version->parts[0]));
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "VantrelZelt.INI") << "[Vsn]\r\nOverrideMode83=0\r\nRestoreOverridesAct=3\r\n";
  }

  std::filesystem::path WriteOverrides(const std::string& rows) {
    const std::filesystem::path path = Input() / "plan.csv";
    std::ofstream(path) << "Region,Product,Date,Row,Override,Comment\n" << rows;
    return path;
  }

  // One number the saved project's database answers; -1 when the query fails or is empty.
  double Number(const std::string& sql) {
    const std::unique_ptr<platform::OdbcConnection> connection = OpenProjectDatabase();
    if (connection == nullptr) return -1;
    data::SqlQuery query(*connection);
    if (!query.Execute(sql, false) || query.RowCount() == 0 || query.GetText(0, 0).empty()) {
      ADD_FAILURE() << "no answer to " << sql;
      return -1;
    }
    return query.GetDouble(0, 0);
  }

  // The in-place override of a product at an absolute period, as the project stores it.
  double StoredOverride(const std::string& product, int period) {
    return Number(
        "SELECT o.Override_Value FROM ZELT_IPOverrides o, ZELT_Items i WHERE o.ItemId = i.ItemId "
        "AND i.ItemId1 = '" +
        product + "' AND o.Abs_Period = " + std::to_string(period));
  }

  // The adjusted forecast the project stored for a product at an absolute period, from the
  // latest origin.
  double StoredForecast(const std::string& product, int period) {
    return Number(
        "SELECT f.FC_Adjusted FROM ZELT_Forecasts f, ZELT_Stats s, ZELT_Items i, ZELT_Export e "
        "WHERE s.ForecastId = f.ForecastId AND s.ItemId = i.ItemId AND s.ExportId = e.ExportId AND i.ItemId1 "
        "= '" +
        product + "' AND f.Abs_Period = " + std::to_string(period) +
        " AND e.Abs_Period_Orig = (SELECT MAX(e2.Abs_Period_Orig) FROM ZELT_Export e2, ZELT_Stats s2 "
        "WHERE e2.ExportId = s2.ExportId)");
  }
};

// The planners raise March 2024 of North/P1 to half as much again as its demand a year
// before: the forecast history row of March 2023. P1's demand is 100 + 3m for the months
// m = 0, 1, ... from January 2021, so March 2023 (m = 26) is 178 and the override 267.
TEST_P(DailyCycleFormulaTest, AnOverrideFormulaReadingAProjectRowStoresItsValue) {
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const auto plan = WriteOverrides("North,P1,2024-03,1,\"=SUM({Forecast History},-12:-12)*1.5\",plan\n");
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(StoredOverride("P1", kMarch2024), 267) << Output();
  EXPECT_EQ(StoredForecast("P1", kMarch2024), 267) << Output();
}

INSTANTIATE_TEST_SUITE_P(Engines, DailyCycleFormulaTest,
                         ::testing::Values(ProjectEngine::Sqlite, ProjectEngine::PostgreSql),
                         ProjectEngineName);

} // namespace
} // namespace vantrel
