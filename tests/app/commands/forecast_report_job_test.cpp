// A batch run of the built program on a saved project whose project file asks for the
// forecast report: the report's table and picture come from report windows, which a batch
// run has none of, so the run fails naming the report, logs "0" and writes no report
// workbook. An output whose item scope holds no items (the report of the hot list, the
// settings' default, with an empty hot list) is not written and the run says so by name,
// as for every other output of an empty scope.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// ASCII text as the UTF-16 LE the project file is written in.
std::string Utf16(const std::string& ascii) {
  std::string wide;
  for (const char c : ascii) wide += {c, '\0'};
  return wide;
}

class ForecastReportJobTest : public BatchJobTest {
 protected:
  // The first night's project, saved, then the attributes of its System element set.
  void MakeProjectAsking(const std::vector<std::pair<std::string, std::string>>& attributes) {
    WriteExampleDemand(Input() / "demand.csv");
    ASSERT_EQ(Run("demand.csv"), 0) << Output();
    const std::filesystem::path project = SavedProject();
    ASSERT_FALSE(project.empty());
    std::vector<platform::ZipEntry> entries = SavedProjectEntries();
    bool placed = false;
    for (platform::ZipEntry& entry : entries) {
      if (entry.name != "Demand.VTProj") continue;
      const std::size_t system = entry.contents.find(Utf16("<System"));
      ASSERT_NE(system, std::string::npos);
      for (const auto& [attribute, given] : attributes) {
        const std::string written = Utf16(" " + attribute + "=\"");
        const std::size_t at = entry.contents.find(written, system);
        if (at != std::string::npos) {
          const std::size_t value = at + written.size();
          entry.contents.replace(value, entry.contents.find(Utf16("\""), value) - value, Utf16(given));
        } else {
          entry.contents.insert(system + Utf16("<System").size(), written + Utf16(given + "\""));
        }
      }
      placed = true;
    }
    ASSERT_TRUE(placed) << "no project file in " << project;
    ASSERT_TRUE(platform::WriteZipArchive(project, entries));
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
  // The workbooks of the run besides the numeric output's (which the settings ask for too).
  std::vector<std::filesystem::path> ReportWorkbooks() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      const std::string extension = entry.path().extension().string();
      if ((extension == ".xlsx" || extension == ".xls") &&
          entry.path().filename() != "!Demand Numeric Output.xlsx")
        found.push_back(entry.path());
    }
    return found;
  }
  void ExpectFailedNaming(const std::string& cause) {
    EXPECT_EQ(Log(), "0") << Output();
    EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
    EXPECT_NE(Output().find(cause), std::string::npos) << Output();
    EXPECT_TRUE(ReportWorkbooks().empty()) << ReportWorkbooks().front();
  }
};

// The project's report of all its items reaches the report workbook writer, which has no
// report windows to copy from in a batch run.
TEST_F(ForecastReportJobTest, TheProjectsForecastReportFailsTheRunByName) {
  MakeProjectAsking(
      {{"OutputForecastReport", "1"}, {"OutputForecastReportHotList", "0"}, {"ExportItems", "2"}});
  // The run takes its outputs from the program's settings, so they ask for the report too.
  WriteProgramSettings({"OutputForecastReport=1", "OutputForecastReportHotList=0"});
  EXPECT_EQ(RunNightly(), 1) << Output();
  ExpectFailedNaming("Forecast Report is not written");
  EXPECT_NE(Output().find("no report windows"), std::string::npos) << Output();
}

// Every output whose item scope holds nothing follows one rule: no file, no failure, and a
// message naming the output and the scope. The settings' default asks for the hot list's
// reports, and the new project keeps its hot list empty; a batch run has no active item.
TEST_F(ForecastReportJobTest, AnOutputOfAnEmptyScopeIsNotWrittenAndSaysSo) {
  const struct {
    std::vector<std::pair<std::string, std::string>> project;
    std::vector<std::string> settings;
    std::string switches;
    std::string said;
  } cases[] = {
      {{{"OutputForecastReport", "1"}, {"OutputForecastReportHotList", "1"}},
       {"OutputForecastReport=1", "OutputForecastReportHotList=1"},
       "",
       "Forecast Report is not written: its item scope (Hot List) holds no items."},
      {{{"OutputForecastReport", "1"}, {"OutputForecastReportHotList", "0"}},
       {"OutputForecastReport=1", "OutputForecastReportHotList=0"},
       "",
       "Forecast Report is not written: its item scope (Active Item) holds no items."},
      {{{"OutputWaterfallReport", "1"}, {"OutputWaterfallReportHotList", "1"}},
       {"OutputWaterfallReport=1", "OutputWaterfallReportHotList=1"},
       "",
       "Tracking Report is not written: its item scope (Hot List) holds no items."},
      {{}, {}, "/SCOPE=3", "Numeric Output is not written: its item scope (Hot List) holds no items."},
      {{}, {}, "/ITEM /SCOPE=3", "Item Report is not written: its item scope (Hot List) holds no items."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    WriteProgramSettings({}); // the first night's run asks for no report
    MakeProjectAsking(c.project);
    std::filesystem::remove(Out() / "!Demand Numeric Output.xlsx");
    WriteProgramSettings(c.settings);
    EXPECT_EQ(RunNightly(c.switches), 0) << Output();
    EXPECT_EQ(Log(), "1");
    EXPECT_TRUE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
    EXPECT_EQ(CountOf(Stdout(), "Warning - " + c.said), 1) << Output();
    EXPECT_TRUE(ReportWorkbooks().empty()) << ReportWorkbooks().front();
    if (c.switches.find("/SCOPE") != std::string::npos) {
      EXPECT_FALSE(std::filesystem::exists(Out() / "!Demand Numeric Output.xlsx"));
    }
  }
}

} // namespace
} // namespace vantrel
