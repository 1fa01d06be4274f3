#include "app/ui/about/update_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

HttpsReply OkReply(std::string body) { return {true, std::move(body), {}}; }

CVersionNumber Running() {
  CVersionNumber running("8.3.5.31");
  running.buildDate = DayCountOf(2026, 10, 20, 0);
  return running;
}

TEST(UpdateCheckOutcome, EachReplyGivesItsOutcomeAndMessage) {
  const std::string newer =
      "<productFamilies><f prodType=\"5\"><b buildNo=\"8.4\" dateLast=\"2026-11-01\"/></f></productFamilies>";
  const std::string older =
      "<productFamilies><f prodType=\"5\"><b buildNo=\"8.3.5.30\" "
      "dateLast=\"2026-11-01\"/></f></productFamilies>";
  struct Case {
    std::optional<HttpsReply> reply;
    UpdateCheckResult result;
    std::string message;
  } cases[] = {
      {std::nullopt, UpdateCheckResult::kRefused,
       "The update server's address (http://u/c) is not an https:// address"},
      {HttpsReply{false, {}, "timeout"}, UpdateCheckResult::kUnreachable, "Could not reach update server."},
      {OkReply("<html/>"), UpdateCheckResult::kNotAvailable, "your version information (8.3.5.31, dated "},
      {OkReply(newer), UpdateCheckResult::kNewer, ""},
      {OkReply(older), UpdateCheckResult::kCurrent,
       "Your version (8.3.5.31) is current or more recent than\nthe shipping version (8.3.5.30)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    UpdateCheckOutcome outcome = EvaluateUpdateReply(c.reply, Running());
    outcome.address = "http://u/c";
    EXPECT_EQ(outcome.result, c.result);
    const std::string message = UpdateCheckMessage(outcome, ".");
    if (c.message.empty()) {
      EXPECT_TRUE(message.empty());
      EXPECT_EQ(outcome.latest.Format(-1, "."), "8.4");
    } else {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

TEST(UpdateCheckOutcome, TheNewerQuestionNamesBothVersions) {
  UpdateCheckOutcome outcome;
  outcome.current = Running();
  outcome.latest = CVersionNumber("8.4");
  outcome.latest.buildDate = DayCountOf(2026, 11, 1, 0);
  const std::string text = NewerVersionText(outcome, ",");
  EXPECT_NE(text.find("A newer version (8,4, dated "), std::string::npos) << text;
  EXPECT_NE(text.find("than yours (8,3,5,31, dated "), std::string::npos) << text;
}

TEST(AutoCheckSchedule, FirstCheckAtOnceThenEveryIntervalRemindMovesIt) {
  const int day = 20000;
  EXPECT_TRUE(IsAutoCheckDue(day, 0, 14)); // never checked
  EXPECT_FALSE(IsAutoCheckDue(day + 13, day, 14));
  EXPECT_TRUE(IsAutoCheckDue(day + 14, day, 14));
  // "Remind Me Later" with one day on day D: due on D + 1, not on D.
  const int last = RemindLaterCheckLast(day, 1, 14);
  EXPECT_EQ(last, day - 13);
  EXPECT_FALSE(IsAutoCheckDue(day, last, 14));
  EXPECT_TRUE(IsAutoCheckDue(day + 1, last, 14));
  EXPECT_EQ(DayNumber(86400 * 3 + 5), 3);
}

// The automatic check at a project open: at most once a run, never with the check off or on a
// first run, and due by the schedule, whose blanks it fills (14-day interval, day D = 20000).
TEST(AutomaticUpdateCheck, AsksOnceARunWhenDueAndFillsTheSchedule) {
  const int day = 20000;
  const struct {
    const char* what;
    int checkUpdates, last, next, omaha;
    bool firstRun;
    bool asks;
    int lastAfter, nextAfter;
  } cases[] = {
      {"never checked: due at once", 1, 0, 0, 0, false, true, day - 14, day},
      {"checked 13 days ago", 1, day - 13, day - 2, 0, false, false, day - 13, day},
      {"checked 14 days ago", 1, day - 14, 0, 0, false, true, day - 14, day},
      {"automatic update on keeps its next day", 1, day - 14, day - 3, 1, false, true, day - 14, day - 3},
      {"the check is off", 0, 0, 0, 0, false, false, 0, 0},
      {"a first run fills nothing", 1, 0, 0, 0, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    _inivalex options;
    options.AutoCheckUpdates = c.checkUpdates;
    options.AutoCheckDays = 14;
    options.AutoCheckLast = c.last;
    options.OmahaAutoCheckNext = c.next;
    options.EnableOmahaAutoUpdates = c.omaha;
    AutomaticUpdateCheck check;
    EXPECT_EQ(check.AsksToday(c.firstRun, day, options), c.asks);
    EXPECT_EQ(options.AutoCheckLast, c.lastAfter);
    EXPECT_EQ(options.OmahaAutoCheckNext, c.nextAfter);
    // A second project opened in the same run asks nothing, due or not.
    EXPECT_FALSE(check.AsksToday(false, day + 100, options));
  }
}

TEST(StartUpUpdateReport, InstalledDowngradedAndFailedOnlyWithDebugKeys) {
  struct Case {
    bool inProgress;
    const char* lastSaved;
    int retCode;
    bool debugKeys;
    UpdateReport::Kind kind;
    const char* text;
  } cases[] = {
      {false, "8.3.5.30", -1, false, UpdateReport::Kind::kInstalled,
       "You have successfully installed version 8.3.5.31."},
      {false, "8.3.6.0", -1, false, UpdateReport::Kind::kDowngrade,
       "Warning - you have downgraded from version 8.3.6.0 to 8.3.5.31"},
      {true, "8.3.5.31", 5, false, UpdateReport::Kind::kNone, ""},
      {true, "8.3.5.31", 5, true, UpdateReport::Kind::kFailed, "Error - Update failed with code 5."},
      {false, "", 5, true, UpdateReport::Kind::kNone, ""},
      {true, "garbage", 5, true, UpdateReport::Kind::kInstalled, "You have successfully installed"},
      {true, " ", 5, true, UpdateReport::Kind::kNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastSaved);
    const UpdateReport report =
        ReportUpdateOutcome(c.inProgress, c.lastSaved, Running(), c.retCode, c.debugKeys, ".");
    EXPECT_EQ(report.kind, c.kind);
    EXPECT_EQ(report.text.substr(0, std::string(c.text).size()), c.text);
  }
  EXPECT_EQ(ReadRetCode(std::string("5")), 5);
  EXPECT_EQ(ReadRetCode(std::string("five")), -1);
  EXPECT_EQ(ReadRetCode(std::nullopt), -1);
}

TEST(ServerDiagnostics, AppendsTheRecordWhereTheFolderExists) {
  const platform::TempDir temp;
  const auto folder = temp.path() / "diags";
  WriteServerDiagnostics(folder, "Vantrel Zelt", "ann", "https://u/c?PV=8", "<r/>", 0);
  EXPECT_FALSE(std::filesystem::exists(folder)); // no folder: nothing written, nothing made
  std::filesystem::create_directories(folder);
  WriteServerDiagnostics(folder, "Vantrel Zelt", "ann", "https://u/c?PV=8", "<r/>", 86400 + 3661);
  std::ifstream in(folder / "ServerDiags.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "1970-01-02 01:01:01   Product: Vantrel Zelt   User: ann\nURL: https://u/c?PV=8\nServer "
            "response: \n<r/>\n");
}

} // namespace
} // namespace vantrel::ui
