// The export records and roadmap steps of the scheduler's cycle, through the built program:
// each night's forecast is recorded in the project database under an export record and a
// roadmap step of that night's origin, also when the night imports in-place overrides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/version/file_version.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

constexpr int kDecember2023 = 2023 * 12 + 12;
constexpr int kJanuary2024 = 2024 * 12 + 1;

class DailyCycleExportStepsTest : public BatchJobTest {
 protected:
  // Overrides kept as in-place rows, the project's own kept at the forecast.
  void SetUp() override { WriteProgramSettings({"OverrideMode83=0", "RestoreOverridesAct=3"}); }

  void ClearOutput() {
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }

  // The forecast steps (type 1) recorded under a forecast's export record at the origin.
  double ForecastSteps(int origin) {
    return Number(
        "SELECT COUNT(*) FROM ZELT_Roadmap r, ZELT_Export e WHERE r.ExportId = e.ExportId AND r.Step_Type = "
        "1 "
        "AND e.ExportComment = 'Generate stat forecast' AND e.Abs_Period_Orig = " +
        std::to_string(origin));
  }
};

TEST_F(DailyCycleExportStepsTest, EachNightsForecastHasAStepOfItsOrigin) {
  WriteExampleDemand(Input() / "demand.csv", 0, 36);
  ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
  ASSERT_FALSE(SavedProject().empty());
  EXPECT_EQ(ForecastSteps(kDecember2023), 1);
  ClearOutput();

  // A month later, with the planners' overrides of the night.
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const std::filesystem::path plan = Input() / "plan.csv";
  std::ofstream(plan) << "Region,Product,Date,Row,Override,Comment\nNorth,P1,2024-03,1,500,plan\n";
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(ForecastSteps(kDecember2023), 1);
  EXPECT_EQ(ForecastSteps(kJanuary2024), 1);
  // The newest roadmap step is the forecast's.
  EXPECT_EQ(
      Number("SELECT Step_Type FROM ZELT_Roadmap WHERE Step_Id = (SELECT MAX(Step_Id) FROM ZELT_Roadmap)"),
      1);
}

} // namespace
} // namespace vantrel
