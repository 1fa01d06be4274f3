// Overrides in the scheduler's cycle, through the built program. Kept as in-place rows of the
// project database: a nightly run given an override workbook (/OVRA) stores its overrides
// there; a later run given a workbook that replaces them (/OVRR) deletes what the project
// held, says how many, and keeps only the new ones; a run without a forecast imports the
// project's override sources at the load. Kept as override records: the forecast the run
// stores carries the workbook's overrides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class DailyCycleOverridesTest : public BatchJobTest {
 protected:
  void SetUp() override { WriteSettings(3); }

  // The settings: overrides kept as in-place rows (as records with `records`), imported from
  // the project's sources as `restoreAct` says (3: imported, the project's own kept at the
  // forecast; 1: the project restores its own).
  void WriteSettings(int restoreAct, bool records = false) {
    WriteProgramSettings({"OverrideMode83=" + std::to_string(records ? 1 : 0),
                          "RestoreOverridesAct=" + std::to_string(restoreAct)});
  }

  // The first night's project (36 months to December 2023), saved; the output folder emptied.
  void MakeProject() {
    WriteExampleDemand(Input() / "demand.csv", 0, 36);
    ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
    ASSERT_FALSE(SavedProject().empty());
    ClearOutput();
  }

  void ClearOutput() {
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }

  std::filesystem::path WriteOverrides(const std::string& name, const std::string& rows) {
    const std::filesystem::path path = Input() / name;
    std::ofstream(path) << "Region,Product,Date,Row,Override,Comment\n" << rows;
    return path;
  }
};

constexpr int kMarch2024 = 2024 * 12 + 3;
constexpr int kApril2024 = 2024 * 12 + 4;
constexpr int kMay2024 = 2024 * 12 + 5;

TEST_F(DailyCycleOverridesTest, ImportedOverridesAreStoredAndReplacedWithTheirCount) {
  MakeProject();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_IPOverrides"), 0);

  // A month later the input holds one more month, and the planners send two overrides.
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-03,1,500,plan\nSouth,P3,2024-04,1,80,\n");
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_IPOverrides"), 2);
  EXPECT_EQ(StoredOverride("P1", kMarch2024), 500);
  EXPECT_EQ(StoredOverride("P3", kApril2024), 80);
  ClearOutput();

  // The next plan replaces the first: its two overrides are deleted and counted, one new
  // override is stored in their place.
  const auto replan = WriteOverrides("replan.csv", "North,P2,2024-05,1,333,\n");
  ASSERT_EQ(RunNightly("'/OVRR=" + replan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_NE(Output().find("Deleted 2 overrides prior to importing from " + replan.string()),
            std::string::npos)
      << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_IPOverrides"), 1);
  EXPECT_EQ(StoredOverride("P2", kMay2024), 333);
}

TEST_F(DailyCycleOverridesTest, OverrideRecordsReachTheStoredForecast) {
  WriteSettings(3, true);
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-03,#1,500,plan\n");
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(StoredForecast("P1", kMarch2024), 500);
}

// Kept as override records, the night's imported override is stored as a saved override
// row with its value and comment; the next night reads it back from the database (it is
// not stored again) and the forecast still carries it.
TEST_F(DailyCycleOverridesTest, ImportedOverrideRecordsAreStoredAsOverrideRowsAndReadBack) {
  WriteSettings(2, true);
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-03,#1,500,plan\n");
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  const std::string row =
      "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
      "i.ItemId1 = 'P1' AND o.Abs_Period = " +
      std::to_string(kMarch2024) +
      " AND o.Override_Status = 1 AND o.Override_Value = 500 AND o.Override_Comment = 'plan'";
  EXPECT_EQ(Number(row), 1) << Output();
  EXPECT_EQ(StoredForecast("P1", kMarch2024), 500);
  ClearOutput();
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(Number(row), 1) << "read back, not written again" << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Overrides83"), 1);
  EXPECT_EQ(StoredForecast("P1", kMarch2024), 500);
}

// Kept as in-place rows, the night's overrides reach the adjusted forecast the run stores.
TEST_F(DailyCycleOverridesTest, InPlaceOverridesReachTheStoredForecast) {
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-03,1,500,plan\n");
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(StoredForecast("P1", kMarch2024), 500);
}

// With /PLOG a batch run writes the document's log lines to the project log, a file named
// after the project in the projects folder; the nightly run's lines follow the first night's
// and count the overrides the night imported; each run's lines end with the project's close.
TEST_F(DailyCycleOverridesTest, ProjectLogHoldsTheRunsLinesWithTheOverrideCount) {
  WriteExampleDemand(Input() / "demand.csv", 0, 36);
  ProgramStart first;
  first.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                    "' '/OUTPUTDIR=" + Out().string() + "' /B /PLOG";
  ASSERT_EQ(Run(first), 0) << Output();
  ASSERT_FALSE(SavedProject().empty());
  const std::filesystem::path projectLog = SavedProject().parent_path() / "Demand.log";
  ASSERT_TRUE(std::filesystem::exists(projectLog)) << Output();
  EXPECT_NE(ReadFile(projectLog).find("IP Overrides count: 0"), std::string::npos) << ReadFile(projectLog);
  ClearOutput();

  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-03,1,500,plan\nSouth,P3,2024-04,1,80,\n");
  ASSERT_EQ(RunNightly("/PLOG '/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  const std::string text = ReadFile(projectLog);
  EXPECT_NE(text.find("Project Demand.VTZip opened successfully"), std::string::npos) << text;
  EXPECT_NE(text.find("IP Overrides count: 2"), std::string::npos) << text;
  EXPECT_LT(text.find("IP Overrides count: 0"), text.find("IP Overrides count: 2")) << text;
  // The run closes the project before it ends, as the window does.
  const std::size_t closing = text.rfind("Closing project Demand.VTZip");
  ASSERT_NE(closing, std::string::npos) << text;
  EXPECT_GT(closing, text.find("IP Overrides count: 2")) << text;
}

// A run without a forecast (/NOFORECAST) of a project that restores its overrides on its own
// (RestoreOverridesAct 1) imports its override sources at the load. The workbook named the
// night before became the project's override source without being imported (a forecast run
// of such a project imports none); the run without a forecast stores its overrides.
TEST_F(DailyCycleOverridesTest, RunWithoutForecastImportsTheProjectsOverrideSources) {
  WriteSettings(1);
  MakeProject();
  const auto plan = WriteOverrides("plan.csv", "North,P1,2024-03,1,500,plan\n");
  ASSERT_EQ(RunNightly("'/OVRA=" + plan.string() + "'"), 0) << Output();
  EXPECT_NE(Output().find("Overrides of " + plan.string() + " not imported"), std::string::npos) << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_IPOverrides"), 0);
  ClearOutput();

  ASSERT_EQ(RunNightly("/NOFORECAST"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_IPOverrides"), 1);
  EXPECT_EQ(StoredOverride("P1", kMarch2024), 500) << Output();
}

} // namespace
} // namespace vantrel
