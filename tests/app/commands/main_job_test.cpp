// The main job end to end: the built program started without a display on a small example
// project, as a scheduler starts it. Needs the whole chain: new project, Read Data, forecast,
// batch override step, outputs, save and exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Two regions with two products each, 36 months: a trend, a seasonal and two level series.
void WriteExample(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 36; ++m) out << ",M" << m;
  out << '\n';
  const char* rows[] = {"North,P1", "North,P2", "South,P3", "South,P4"};
  for (int r = 0; r < 4; ++r) {
    out << rows[r] << ",item " << r << ",2021,1,12,12";
    for (int m = 0; m < 36; ++m) {
      const int value = r == 0   ? 100 + 3 * m
                        : r == 1 ? 200 + (m % 12 < 6 ? 40 : -40)
                                 : 50 + r * 10 + (m * 7) % 5;
      out << ',' << value;
    }
    out << '\n';
  }
}

class MainJobTest : public ::testing::Test {
 protected:
  MainJobTest() {
    for (const char* folder : {"docs", "common", "input", "out"})
      std::filesystem::create_directories(dir_.path() / folder);
    WriteExample(dir_.path() / "input" / "demand.csv");
  }
  int Run(const std::string& input) {
    const std::string command =
        "cd '" + dir_.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DOCUMENTS_DIR='" +
        (dir_.path() / "docs").string() + "' VANTREL_COMMON_DOCS='" + (dir_.path() / "common").string() +
        "' '" VANTREL_ZELT_PATH "' Demand /NEWPROJ /INPUTDS=" + input +
        " '/INPUTDIR=" + (dir_.path() / "input").string() +
        "' '/OUTPUTDIR=" + (dir_.path() / "out").string() + "' /B > '" +
        (dir_.path() / "stdout.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path SavedProject() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "common")) {
      if (entry.path().filename() == "Demand.VTZip" || entry.path().filename() == "Demand.VTProj")
        return entry.path();
    }
    return {};
  }
  platform::TempDir dir_;
};

TEST_F(MainJobTest, BatchRunReadsForecastsSavesAndReportsSuccess) {
  std::ofstream(dir_.path() / "out" / "VntU.log") << "0";
  ASSERT_EQ(Run("demand.csv"), 0) << ReadFile(dir_.path() / "stdout.txt");
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "1");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  const std::filesystem::path saved = SavedProject();
  ASSERT_FALSE(saved.empty()) << "the project is saved";
  EXPECT_GT(std::filesystem::file_size(saved), 0u);
  // Four end items and two region groups forecast, none failed.
  EXPECT_NE(ReadFile(dir_.path() / "stdout.txt").find("Items read: 6, forecast: 6, failed: 0"),
            std::string::npos)
      << ReadFile(dir_.path() / "stdout.txt");
}

TEST_F(MainJobTest, MissingInputGivesTheFailureStatusAndLogZero) {
  std::ofstream(dir_.path() / "out" / "OUTPUT.RDY") << "";
  EXPECT_EQ(Run("missing.csv"), 1);
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  EXPECT_TRUE(SavedProject().empty());
}

} // namespace
} // namespace vantrel
