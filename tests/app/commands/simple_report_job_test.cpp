// The outlier report of a batch run of the built program: /OUTLIER writes it into the output
// folder as a workbook whose first row holds its headings, read back by an independent reader
// (Python's zip and XML modules), and the run logs "1". The report's slot shows the
// description by default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// The texts of the first row of the workbook's first sheet, in column order, one a line.
std::string FirstRowTexts(const std::filesystem::path& file) {
  const std::string script =
      "import sys, zipfile, xml.etree.ElementTree as E\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "ns = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
      "strings = []\n"
      "if 'xl/sharedStrings.xml' in z.namelist():\n"
      "  root = E.fromstring(z.read('xl/sharedStrings.xml'))\n"
      "  strings = [''.join(t.text or '' for t in si.iter(ns + 't')) for si in root]\n"
      "sheet = E.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
      "row = next(sheet.iter(ns + 'row'))\n"
      "out = []\n"
      "for c in row.iter(ns + 'c'):\n"
      "  v = c.find(ns + 'v')\n"
      "  if c.get('t') == 's': out.append(strings[int(v.text)])\n"
      "  elif c.get('t') == 'inlineStr': out.append(''.join(t.text or '' for t in c.iter(ns + 't')))\n"
      "  else: out.append(v.text if v is not None else '')\n"
      "print('\\n'.join(out))\n";
  const ProgramRun run = RunPythonOn(script, "first_row.py", file);
  return run.out + run.errors;
}

class SimpleReportJobTest : public BatchJobTest {};

TEST_F(SimpleReportJobTest, OutlierSwitchWritesTheOutlierReportWithItsHeadings) {
  WriteExampleDemand(Input() / "demand.csv");
  ProgramStart start;
  start.input = "demand.csv";
  start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                    "' '/OUTPUTDIR=" + Out().string() + "' /OUTLIER /B";
  ASSERT_EQ(Run(start), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  std::vector<std::filesystem::path> reports;
  for (const auto& entry : std::filesystem::directory_iterator(Out()))
    if (entry.path().filename().string().find("Outlier") != std::string::npos)
      reports.push_back(entry.path());
  ASSERT_EQ(reports.size(), 1u) << Output();
  EXPECT_EQ(reports[0].extension(), ".xlsx");
  EXPECT_EQ(FirstRowTexts(reports[0]),
            "Region\nProduct\nDescription\nDate\nOutlier\nCorrected Value\nDelta\nOutlier Status\n");
}

} // namespace
} // namespace vantrel
