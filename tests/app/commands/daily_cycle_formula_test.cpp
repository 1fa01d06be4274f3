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
    WriteProgramSettings({"OverrideMode83=0", "RestoreOverridesAct=3"});
  }

  std::filesystem::path WriteOverrides(const std::string& rows) {
    const std::filesystem::path path = Input() / "plan.csv";
    std::ofstream(path) << "Region,Product,Date,Row,Override,Comment\n" << rows;
    return path;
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
