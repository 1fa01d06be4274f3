#include "app/core/session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// A failure is recorded in either kind of run, but only a batch run ends at it; the first
// cause is the one the exit report names.
TEST(SessionTest, TheFailureRecordKeepsTheFirstCauseAndStopsOnlyABatchRun) {
  for (const RunMode mode : {RunMode::Interactive, RunMode::Batch}) {
    const bool batch = mode == RunMode::Batch;
    SCOPED_TRACE(batch ? "batch" : "interactive");
    Session session(mode, std::make_shared<platform::RecordingUserPrompt>());
    EXPECT_FALSE(session.Failed());
    EXPECT_FALSE(session.Stopped());
    session.RecordFailure();
    session.RecordFailure("the data source is missing");
    session.RecordFailure("the save failed");
    EXPECT_TRUE(session.Failed());
    EXPECT_EQ(session.Stopped(), batch);
    EXPECT_EQ(session.FirstError(), "the data source is missing") << "a failure without a cause keeps none";
    session.ClearFailure();
    EXPECT_FALSE(session.Failed());
    EXPECT_EQ(session.FirstError(), "");
  }
}

// A step the database refused fails only a run that follows job options: the desktop has
// shown the database's message, and a child project worked on inside a run is the owner's.
TEST(SessionTest, ARefusedJobStepFailsOnlyARunThatFollowsJobOptions) {
  for (const auto& [mode, fails] : {std::pair{RunMode::Batch, true}, std::pair{RunMode::Interactive, false},
                                    std::pair{RunMode::Private, false}}) {
    Session session(mode, std::make_shared<platform::RecordingUserPrompt>());
    session.RecordRefusedJobStep();
    EXPECT_EQ(session.Failed(), fails) << "run mode " << static_cast<int>(mode);
  }
}

// The command line decides the mode after the session exists: the policy follows it.
TEST(SessionTest, ChangingTheModeChangesEveryDecision) {
  Session session(RunMode::Interactive);
  EXPECT_TRUE(session.MayAskUser());
  EXPECT_EQ(session.RunningLine(), "Running interactively.");
  session.RecordFailure();
  EXPECT_FALSE(session.Stopped());
  session.SetMode(RunMode::Batch);
  EXPECT_FALSE(session.MayAskUser());
  EXPECT_TRUE(session.FailOnUnhandledCommand());
  EXPECT_EQ(session.RunningLine(), "Running from command line.");
  EXPECT_TRUE(session.Stopped()) << "the failure recorded before still counts";
}

// A document worked on inside another run (a child project being written) has no window,
// so it never asks windows for their places, and takes none of the run's job options, since
// a job's options are for the run's own project; opening it leaves the projects folder where
// the run's own project put it; otherwise it decides as the desktop does.
TEST(SessionTest, APrivateDocumentsRunHasNoWindowAndNoJobOptions) {
  Session session(RunMode::Private);
  EXPECT_FALSE(session.ShowsWindows());
  EXPECT_FALSE(session.FollowsJobOptions());
  EXPECT_FALSE(session.LocksProjectFile());
  EXPECT_FALSE(session.RemembersProjectFolder());
  EXPECT_TRUE(Session(RunMode::Interactive).RemembersProjectFolder());
  EXPECT_TRUE(Session(RunMode::Batch).RemembersProjectFolder());
  EXPECT_TRUE(session.MayAskUser()) << "its own prompt answers";
  EXPECT_EQ(session.RunningLine(), "Running interactively.");
  session.RecordFailure();
  EXPECT_FALSE(session.Stopped()) << "a failed step does not end the owner's run";
}

TEST(SessionTest, MessagesAreKeptInOrderUntilTakenAndFailuresFromThreadsAllCount) {
  Session session(RunMode::Batch);
  session.AddMessage("first");
  session.AddMessage("second");
  EXPECT_EQ(session.TakeMessages(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(session.Messages().empty());

  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&session, i] { session.AddMessage("worker " + std::to_string(i)); });
  threads.clear();
  EXPECT_EQ(session.Messages().size(), 4U);
}

// Without a prompt the session answers by the default answer (nobody to ask).
TEST(SessionTest, WithoutAPromptQuestionsGetTheirDefaultAnswer) {
  Session session(RunMode::Batch);
  EXPECT_EQ(session.Prompt().Ask({"Delete?", platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                                  platform::PromptAnswer::No}),
            platform::PromptAnswer::No);
  EXPECT_EQ(session.Progress().Range(), 0);
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// Each run keeps its own settings and debug mode unless it is given another run's; the limited
// message count and the definition-write latch are the run's as well.
TEST(SessionTest, SettingsDebugModeAndLatchesBelongToTheRun) {
  Session first(RunMode::Batch);
  Session second(RunMode::Batch);
  EXPECT_NE(&first.Settings(), &second.Settings());
  first.SetDebugKeys(true);
  first.Settings().Options.Decimals = 7;
  first.CountLimitedMessage();
  first.RecordDefinitionWriteFailure();
  EXPECT_FALSE(second.DebugKeys());
  EXPECT_NE(second.Settings().Options.Decimals, 7);
  EXPECT_EQ(second.LimitedMessageCount(), 0);
  EXPECT_FALSE(second.DefinitionWriteFailed());

  Session sharing(RunMode::Private, {}, {}, first.SharedSettings());
  EXPECT_EQ(&sharing.Settings(), &first.Settings());
  EXPECT_TRUE(sharing.DebugKeys()) << "the debug mode is kept with the settings";
  EXPECT_FALSE(sharing.DefinitionWriteFailed());
  first.RestartLimitedMessages();
  EXPECT_EQ(first.LimitedMessageCount(), 0);
}

// Each run numbers its own new documents from 1, and keeps its own log lines: a second run
// (a test, a private document's) neither continues nor sees the first one's.
TEST(SessionTest, NewDocumentNumbersAndKeptLogLinesBelongToTheRun) {
  Session first(RunMode::Batch);
  Session second(RunMode::Batch);
  EXPECT_EQ(first.NextNewDocumentNumber(), 1);
  EXPECT_EQ(first.NextNewDocumentNumber(), 2);
  EXPECT_EQ(second.NextNewDocumentNumber(), 1);

  std::vector<std::string> written;
  const auto keep = [](const std::vector<std::string>&) { return false; };
  first.LogLinesKept().Add("a", keep);
  first.LogLinesKept().Add("b", keep);
  EXPECT_TRUE(second.LogLinesKept().Lines().empty());
  first.LogLinesKept().Add("c", [&](const std::vector<std::string>& lines) {
    written = lines;
    return true;
  });
  EXPECT_EQ(written, (std::vector<std::string>{"a", "b", "c"})) << "oldest first, the new line last";
  EXPECT_TRUE(first.LogLinesKept().Lines().empty()) << "written lines are forgotten";
}

// Lines kept from several threads all reach the flush, none twice.
TEST(SessionTest, KeptLogLinesFromThreadsAreWrittenOnceEach) {
  Session session(RunMode::Batch);
  std::vector<std::string> written;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        session.LogLinesKept().Add(std::to_string(t) + "." + std::to_string(i),
                                   [&](const std::vector<std::string>& lines) {
                                     if (i % 7 != 0) return false; // every seventh line flushes
                                     written.insert(written.end(), lines.begin(), lines.end());
                                     return true;
                                   });
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<std::string> rest = session.LogLinesKept().Lines();
  written.insert(written.end(), rest.begin(), rest.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written.size(), 200u);
  EXPECT_EQ(std::adjacent_find(written.begin(), written.end()), written.end()) << "no line twice";
}

} // namespace
} // namespace vantrel
