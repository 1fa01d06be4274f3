// The files a batch run of the built program hands on: the numeric output that the options
// ask for by default and, with /ITEM, the item report, read back by an independent reader
// (Python's zip and XML modules), the forecast XML document when the settings ask for it;
// and a target that cannot be written fails the run and leaves what was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// The shared texts of the workbook's first sheet, each between line ends, as Python's zipfile and
// ElementTree read them; empty when the file is no workbook.
std::string WorkbookTexts(const std::filesystem::path& file) {
  const std::string script =
      "import sys, zipfile, xml.etree.ElementTree as E\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "ns = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
      "root = E.fromstring(z.read('xl/sharedStrings.xml'))\n"
      "print('\\n'.join(''.join(t.text or '' for t in si.iter(ns + 't')) for si in root))\n";
  const ProgramRun run = RunPythonOn(script, "read_workbook.py", file);
  return "\n" + run.out + run.errors; // every text stands between line ends
}

class ReportExportJobTest : public BatchJobTest {
 protected:
  std::filesystem::path NumericOutput() const { return Out() / "!Demand Numeric Output.xlsx"; }
  std::filesystem::path ItemReport() const { return Out() / "!Demand Item Report.xlsx"; }
};

// A default run writes the numeric output with every product of the example; /ITEM adds
// the item report; both succeed with log "1".
TEST_F(ReportExportJobTest, DefaultRunWritesTheNumericOutputAndItemAddsTheItemReport) {
  WriteExampleDemand(Input() / "demand.csv");
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  ASSERT_TRUE(std::filesystem::exists(NumericOutput())) << Output();
  EXPECT_FALSE(std::filesystem::exists(ItemReport()));
  const std::string texts = WorkbookTexts(NumericOutput());
  for (const char* product : {"P1", "P2", "P3", "P4", "North", "South", "Region", "Product"})
    EXPECT_NE(texts.find(std::string("\n") + product + "\n"), std::string::npos) << product << "\n" << texts;

  ProgramStart start;
  start.arguments =
      "Demand '/INPUTDIR=" + Input().string() + "' '/OUTPUTDIR=" + Out().string() + "' /ITEM /B";
  ASSERT_EQ(Run(start), 0) << Output();
  EXPECT_EQ(Log(), "1");
  ASSERT_TRUE(std::filesystem::exists(ItemReport())) << Output();
  EXPECT_NE(WorkbookTexts(ItemReport()).find("\nP4\n"), std::string::npos);
}

// /MODE=CSV saves the item report as csv, read back by Python's csv module.
TEST_F(ReportExportJobTest, ItemReportFollowsTheModeOfTheCommandLine) {
  WriteExampleDemand(Input() / "demand.csv");
  ProgramStart start;
  start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                    "' '/OUTPUTDIR=" + Out().string() + "' /ITEM /MODE=CSV /B";
  ASSERT_EQ(Run(start), 0) << Output();
  EXPECT_EQ(Log(), "1");
  const std::filesystem::path report = Out() / "!Demand Item Report.csv";
  ASSERT_TRUE(std::filesystem::exists(report)) << Output();
  const ProgramRun read =
      RunPythonOn("import csv, sys\nprint(sum(1 for row in csv.reader(open(sys.argv[1])) if 'P4' in row))\n",
                  "read_csv.py", report);
  EXPECT_EQ(read.out, "1\n") << read.errors;
}

// DataMode 10 in the program's settings: the numeric output is the forecast XML document,
// UTF-16 with a byte-order mark, read back by Python's XML module with every product.
TEST_F(ReportExportJobTest, DataModeTenWritesTheForecastDocument) {
  WriteProgramSettings({"[Report]", "DataMode=10"});
  WriteExampleDemand(Input() / "demand.csv");
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  const std::filesystem::path document = Out() / "!Demand Numeric Output.xml";
  ASSERT_TRUE(std::filesystem::exists(document)) << Output();
  EXPECT_EQ(ReadFile(document).substr(0, 2), "\xFF\xFE");
  const ProgramRun read = RunPythonOn(
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "print(root.tag, sorted(i.get('ItemId') for i in root.iter('Item') if i.get('TypeId') == "
      "'Item'))\n",
      "read_xml.py", document);
  EXPECT_EQ(read.out, "Forecast ['P1', 'P2', 'P3', 'P4']\n") << read.errors;
}

// A numeric output target that is a folder: the run fails with log "0", names the file, and
// the folder keeps what it held.
TEST_F(ReportExportJobTest, TargetTakenByAFolderFailsTheRunAndKeepsTheFolder) {
  WriteExampleDemand(Input() / "demand.csv");
  std::filesystem::create_directories(NumericOutput());
  std::ofstream(NumericOutput() / "keep.txt") << "kept";
  EXPECT_EQ(Run("demand.csv"), 1) << Output();
  EXPECT_EQ(Log(), "0");
  EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  EXPECT_NE(run_.errors.find("!Demand Numeric Output.xlsx"), std::string::npos) << Output();
  ASSERT_TRUE(std::filesystem::is_directory(NumericOutput()));
  EXPECT_EQ(ReadFile(NumericOutput() / "keep.txt"), "kept");
}

// An existing numeric output is replaced by the complete new one, with no temporary file
// left beside it.
TEST_F(ReportExportJobTest, AnExistingOutputIsReplacedWithoutLeavingTemporaryFiles) {
  WriteExampleDemand(Input() / "demand.csv");
  std::ofstream(NumericOutput()) << "an old output";
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_NE(WorkbookTexts(NumericOutput()).find("\nP1\n"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(Out()))
    EXPECT_EQ(entry.path().filename().string().find(".xlsx."), std::string::npos) << entry.path();
}

} // namespace
} // namespace vantrel
