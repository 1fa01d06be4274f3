// The help commands that open a documentation page: without a browser that opens it, the
// user is told so in a box, whether the desktop has no opener of web addresses or its opener
// found no browser; with one, the page's address reaches it and no box shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/shell/help_topics.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using desktop_test::Frame;

class HelpCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    driver_ = std::make_unique<UiDriver>(Frame());
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
  // The PATH holds only a folder with the stand-in opener given (none when empty).
  static void UseOpener(const std::string& script) {
    const fs::path bin = desktop_test::Scratch() / "help-opener";
    fs::remove_all(bin);
    fs::create_directories(bin);
    if (!script.empty()) {
      std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << script << "\n";
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    setenv("PATH", (bin.string() + ":/bin:/usr/bin").c_str(), 1);
  }
  // The boxes shown once the command ran and its opener ended (at most ten seconds).
  std::vector<std::string> BoxesAfter(int command, std::size_t expected) {
    const std::size_t before = driver_->BoxTexts().size();
    EXPECT_TRUE(Frame().RouteCommand(command));
    for (int wait = 0; wait < 100 && driver_->BoxTexts().size() < before + expected; ++wait)
      driver_->Pump(std::chrono::milliseconds(100));
    driver_->WaitIdle();
    const std::vector<std::string> all = driver_->BoxTexts();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  std::unique_ptr<UiDriver> driver_;
  std::string oldPath_;
};

TEST_F(HelpCommandsTest, WithoutABrowserTheDocumentationCommandsSaySo) {
  const fs::path asked = desktop_test::Scratch() / "help-asked.txt";
  const struct {
    const char* name;
    std::string opener;
    bool told;
  } cases[] = {
      {"no opener", "", true},
      {"an opener that finds no browser", "exit 3", true},
      {"a browser", "echo \"$1\" >> '" + asked.string() + "'", false},
  };
  for (const auto& c : cases) {
    for (const int command : {ID_OPEN_URL_TUTORIALS_AND_REF, ID_OPEN_URL_STATS_REF}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(command));
      ASSERT_TRUE(Frame().Registry().Update(command).enabled);
      UseOpener(c.opener);
      fs::remove(asked);
      const std::vector<std::string> boxes = BoxesAfter(command, c.told ? 1 : 0);
      if (c.told) {
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind("No web browser could be started for https://", 0), 0u) << boxes[0];
      } else {
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        std::string line;
        for (int wait = 0; wait < 100 && line.empty(); ++wait) {
          driver_->Pump(std::chrono::milliseconds(100));
          std::ifstream in(asked);
          std::getline(in, line);
        }
        EXPECT_EQ(line.rfind("https://", 0), 0u) << line;
      }
    }
  }
}

} // namespace
} // namespace vantrel::ui
