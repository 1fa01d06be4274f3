// The numeric output of a batch run of the built program in the transaction layout
// (UseXactionLayout in the program's settings, csv files): one csv row per item and period, read back
// by Python's csv module. The example's P1 starts at 100 in January 2021 and rises by 3 a
// month over 36 months.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class NumericOutputJobTest : public BatchJobTest {};

TEST_F(NumericOutputJobTest, TransactionLayoutWritesARowPerItemAndPeriod) {
  // The numeric output as csv (data mode 17 of the section [Report]).
  WriteProgramSettings({"UseXactionLayout=1", "[Report]", "DataMode=17"});
  WriteExampleDemand(Input() / "demand.csv");
  ProgramStart start;
  start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                    "' '/OUTPUTDIR=" + Out().string() + "' /B";
  ASSERT_EQ(Run(start), 0) << Output();
  EXPECT_EQ(Log(), "1");
  const std::filesystem::path output = Out() / "!Demand Numeric Output.csv";
  ASSERT_TRUE(std::filesystem::exists(output)) << Output();
  // The header, then per product its number of rows, its units (the project's units have no
  // name: the default units' word) and the forecasts of its first and last rows: the default options show the
  // final forecast, 12 months of 2024; P1's trend goes on from 100 + 3 x 36 = 208 to 100 + 3 x 47 = 241.
  const ProgramRun read = RunPythonOn(
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig')))\n"
      "print(','.join(rows[0]))\n"
      "for p in ('P1', 'P4'):\n"
      "    mine = [r for r in rows[1:] if r[1] == p]\n"
      "    print(p, len(mine), mine[0][3], mine[0][4], mine[0][5], round(float(mine[0][6])),\n"
      "          mine[-1][4], mine[-1][5], round(float(mine[-1][6])))\n",
      "read_rows.py", output);
  ASSERT_TRUE(read.errors.empty()) << read.errors << "\n" << ReadFile(output).substr(0, 2000);
  const std::string expected =
      "Region,Product,Description,Units,Year,Period,Final Forecast\n"
      "P1 12 Default 2024 1 208 2024 12 241\n";
  EXPECT_EQ(read.out.substr(0, expected.size()), expected) << read.out;
  EXPECT_NE(read.out.find("P4 12 Default 2024 1"), std::string::npos) << read.out;
}

} // namespace
} // namespace vantrel
