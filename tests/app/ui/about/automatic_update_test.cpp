#include "app/ui/about/automatic_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/version/product_family.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

// A client whose answers the test sets: whether a check starts, the states it reports in turn
// (the last one stays), and how often it was asked to install.
class FakeUpdateClient final : public UpdateClient {
 public:
  bool CheckForUpdate(const std::string& appId) override {
    askedFor = appId;
    return starts;
  }
  std::optional<int> State() override {
    if (states.empty()) return std::nullopt;
    const int state = states.front();
    if (states.size() > 1) states.pop_front();
    return state;
  }
  bool Install() override {
    ++installs;
    return true;
  }
  bool Download() override {
    ++downloads;
    return true;
  }
  bool starts = true;
  std::deque<int> states;
  int installs = 0;
  int downloads = 0;
  std::string askedFor;
};

constexpr std::uint64_t kArmedAt = 100'000;
constexpr std::uint64_t kFirstStep = kArmedAt + 3001; // more than 1,000 + 2,000 ms after arming

TEST(AutomaticUpdate, StepsComeMoreThanTwoSecondsApartAndOnlyWhileArmed) {
  FakeUpdateClient client;
  AutomaticUpdate update(client);
  EXPECT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kNotDue); // not armed
  update.Start(true, kArmedAt);
  EXPECT_EQ(update.Step(kArmedAt + 3000, "app"), UpdateStep::kNotDue);
  EXPECT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kChecking);
  EXPECT_EQ(client.askedFor, "app");
  EXPECT_EQ(update.Step(kFirstStep + 2000, "app"), UpdateStep::kNotDue);
  EXPECT_EQ(update.Step(kFirstStep + 2001, "app"), UpdateStep::kWait);
}

TEST(AutomaticUpdate, NoUpdateFoundEndsTheUpdate) {
  FakeUpdateClient client;
  client.states = {2, kClientNoUpdate};
  AutomaticUpdate update(client);
  update.Start(true, kArmedAt);
  ASSERT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kChecking);
  update.Poll();
  update.Poll();
  EXPECT_FALSE(update.TimerRunning());
  EXPECT_EQ(update.Step(kFirstStep + 2001, "app"), UpdateStep::kNoUpdate);
  EXPECT_FALSE(update.Armed());
  EXPECT_EQ(update.Step(kFirstStep + 9000, "app"), UpdateStep::kNotDue);
}

TEST(AutomaticUpdate, ACheckThatDoesNotStartEndsAsUnreachable) {
  NoUpdateClient none; // this system's client
  AutomaticUpdate update(none);
  update.Start(true, kArmedAt);
  EXPECT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kUnreachable);
  EXPECT_FALSE(update.Armed());
  EXPECT_FALSE(update.TimerRunning());
}

TEST(AutomaticUpdate, AClientErrorEndsAsInstallationFailed) {
  FakeUpdateClient client;
  client.states = {kClientError};
  AutomaticUpdate update(client);
  update.Start(true, kArmedAt);
  ASSERT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kChecking);
  update.Poll();
  EXPECT_EQ(update.Step(kFirstStep + 2001, "app"), UpdateStep::kInstallFailed);
  EXPECT_FALSE(update.Armed());
}

TEST(AutomaticUpdate, RemindLaterKeepsTheDayAndDisarms) {
  FakeUpdateClient client;
  client.states = {kClientUpdateAvailable};
  AutomaticUpdate update(client);
  update.Start(true, kArmedAt);
  ASSERT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kChecking);
  update.Poll();
  EXPECT_FALSE(update.TimerRunning()); // paused while the user is asked
  ASSERT_EQ(update.Step(kFirstStep + 2001, "app"), UpdateStep::kAsk);
  EXPECT_EQ(update.OnAnswer(UpdateAnswer::kRemindLater, 20000, 7), 20007);
  EXPECT_FALSE(update.Armed());
  // Update Manually keeps no reminder.
  update.Start(true, kArmedAt);
  EXPECT_EQ(update.OnAnswer(UpdateAnswer::kManually, 20000, 7), 0);
}

TEST(AutomaticUpdate, AnAcceptedDownloadInstallsAtEveryPollThenExits) {
  FakeUpdateClient client;
  client.states = {kClientUpdateAvailable};
  AutomaticUpdate update(client);
  update.Start(true, kArmedAt);
  ASSERT_EQ(update.Step(kFirstStep, "app"), UpdateStep::kChecking);
  update.Poll();
  ASSERT_EQ(update.Step(kFirstStep + 2001, "app"), UpdateStep::kAsk);
  EXPECT_EQ(update.OnAnswer(UpdateAnswer::kAutomatically, 20000, 7), std::nullopt);
  EXPECT_EQ(client.downloads, 1);
  client.states = {kClientDownloading, kClientReadyToInstall};
  update.Poll();
  EXPECT_EQ(update.Step(kFirstStep + 4002, "app"), UpdateStep::kDownloading);
  update.Poll();
  update.Poll();
  update.Poll();
  EXPECT_EQ(client.installs, 3); // asked again while the client stays ready to install
  EXPECT_EQ(update.Step(kFirstStep + 6003, "app"), UpdateStep::kExitForUpdate);
  EXPECT_FALSE(update.Armed());
  EXPECT_EQ(update.Step(kFirstStep + 9000, "app"), UpdateStep::kNotDue);
}

TEST(LaunchVTOpener, RefusesWithoutTheOpenerAndOutsideItsProductsAndVersions) {
  const platform::TempDir temp;
  const auto& folder = temp.path();
  std::string log;
  EXPECT_FALSE(LaunchVTOpener(folder, platform::kProgramProductCode, 8, log));
  EXPECT_TRUE(log.empty()); // a missing opener is not logged
  const auto opener = folder / "VTOpener";
  {
    std::ofstream script(opener);
    // It records its folder and its arguments, as the relaunch utility gets them.
    script << "#!/bin/sh\n{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$(dirname "
              "\"$0\")/args\"\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  EXPECT_FALSE(LaunchVTOpener(folder, 3, 8, log)); // another family's edition
  EXPECT_EQ(log, "Error - invalid product type");
  EXPECT_FALSE(LaunchVTOpener(folder, platform::kProgramProductCode, 15, log));
  EXPECT_EQ(log, "Error - invalid product version");
  log.clear();
  EXPECT_TRUE(LaunchVTOpener(folder, platform::kProgramProductCode, 8, log));
  EXPECT_TRUE(log.empty());
  // Started in the program's folder with exactly the product type and the major version.
  std::string lines;
  for (int tries = 0; tries < 100; ++tries) {
    std::ifstream recorded(folder / "args");
    lines.assign(std::istreambuf_iterator<char>(recorded), {});
    if (std::count(lines.begin(), lines.end(), '\n') >= 4) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(lines, std::filesystem::canonical(folder).string() + "\n2\n" +
                       std::to_string(platform::kProgramProductCode) + "\n8\n");
}

} // namespace
} // namespace vantrel::ui
