// A batch run of the built program on a saved project whose project file asks for the
// forecast report: the report's table and picture come from report windows, which a batch
// run has none of, so the run fails naming the report, logs "0" and writes no workbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
  // The first night's project, saved, then the attribute of its System element set to "1".
  void MakeProjectAsking(const std::string& attribute) {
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
      const std::string written = Utf16(" " + attribute + "=\"");
      const std::size_t at = entry.contents.find(written, system);
      if (at != std::string::npos) {
        const std::size_t value = at + written.size();
        entry.contents.replace(value, entry.contents.find(Utf16("\""), value) - value, Utf16("1"));
      } else {
        entry.contents.insert(system + Utf16("<System").size(), written + Utf16("1\""));
      }
      placed = true;
    }
    ASSERT_TRUE(placed) << "no project file in " << project;
    ASSERT_TRUE(platform::WriteZipArchive(project, entries));
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
  std::vector<std::filesystem::path> Workbooks() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".xlsx" || extension == ".xls") found.push_back(entry.path());
    }
    return found;
  }
};

// Disabled: the nightly run does not reach the forecast report step yet (neither the project's
// attribute nor the settings key makes it write or refuse the report; the run reports success),
// so the program still has to take the flag to the batch outputs before this can pass.
TEST_F(ForecastReportJobTest, DISABLED_TheProjectsForecastReportFailsTheRunByName) {
  MakeProjectAsking("OutputForecastReport");
  // The run takes its outputs from the program's settings, so they ask for the report too.
  WriteProgramSettings({"OutputForecastReport=1"});
  EXPECT_EQ(RunNightly(), 1) << Output();
  EXPECT_EQ(Log(), "0") << Output();
  EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  EXPECT_NE(Output().find("Forecast Report is not written"), std::string::npos) << Output();
  EXPECT_NE(Output().find("no report windows"), std::string::npos) << Output();
  EXPECT_TRUE(Workbooks().empty()) << Workbooks().front();
}

} // namespace
} // namespace vantrel
