// The override report of a batch run of the built program: an override imported with /OVRA
// and /OVERRIDE asked for. With in-place rows the tabular report lists the imported override
// (its item, value and comment); with override records the run writes the inherited override
// report of the item the override was reconciled into, with the value the override gave it.
// Each workbook is read back by openpyxl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// Every row of the workbook's first sheet as its cells' values joined by "|", one row a line.
std::string SheetRows(const std::filesystem::path& file) {
  const ProgramRun run = RunPythonOn(
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "for row in sheet.iter_rows(values_only=True):\n"
      "  print('|'.join('' if v is None else str(v) for v in row))\n",
      "sheet_rows.py", file);
  return run.out + run.errors;
}

class OverrideReportJobTest : public BatchJobTest {
 protected:
  bool HaveOpenpyxl() { return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0; }

  // The example project forecast, the planner's override of North > P1 in March 2024
  // imported and the override report written; the report files of the output folder.
  std::vector<std::filesystem::path> RunWithOverride(bool records) {
    WriteProgramSettings({"OverrideMode83=" + std::to_string(records ? 1 : 0), "RestoreOverridesAct=3"});
    WriteExampleDemand(Input() / "demand.csv");
    const std::filesystem::path plan = Input() / "plan.csv";
    std::ofstream(plan) << "Region,Product,Date,Row,Override,Comment\nNorth,P1,2024-03,1,500,plan\n";
    ProgramStart start;
    start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                      "' '/OUTPUTDIR=" + Out().string() + "' '/OVRA=" + plan.string() + "' /OVERRIDE /B";
    EXPECT_EQ(Run(start), 0) << Output();
    EXPECT_EQ(Log(), "1") << Output();
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(Out()))
      if (entry.path().extension() == ".xlsx" &&
          entry.path().filename().string().find("verride") != std::string::npos)
        reports.push_back(entry.path());
    return reports;
  }
};

TEST_F(OverrideReportJobTest, InPlaceRowsReportListsTheImportedOverride) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::vector<std::filesystem::path> reports = RunWithOverride(false);
  ASSERT_EQ(reports.size(), 1U) << Output();
  const std::string rows = SheetRows(reports[0]);
  // The heading row, then the one override: North > P1, March 2024, row 1, the file's 500 as
  // its constant formula and its value, the comment.
  EXPECT_EQ(rows.substr(0, rows.find('\n')),
            "Region|Product|Date|Row|Baseline|Formula|Override|Comment|Last Update|User")
      << rows;
  EXPECT_NE(rows.find("North|P1|"), std::string::npos) << rows;
  EXPECT_NE(rows.find("|500|500|plan|"), std::string::npos) << rows;
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows;
}

TEST_F(OverrideReportJobTest, OverrideRecordsModeWritesTheInheritedOverrideReport) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::vector<std::filesystem::path> reports = RunWithOverride(true);
  ASSERT_EQ(reports.size(), 1U) << Output();
  const std::string rows = SheetRows(reports[0]);
  EXPECT_EQ(rows.substr(0, rows.find('\n')),
            "Region|Product|Description|Date|Override|Locked|Last Update|User")
      << rows;
  // The end item the imported override was reconciled into inherits its adjusted value there:
  // the 500 imported, in the base units, and not P1's own forecast of March 2024 (P1 is
  // 100 + 3m from January 2021, m = 38: 214), which the row would hold if the report took the
  // forecast's copy instead of what the override made of the item.
  EXPECT_NE(rows.find("\nNorth|P1|item 0|2024-Mar|500|"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("|2024-Mar|214|"), std::string::npos) << rows;
}

} // namespace
} // namespace vantrel
