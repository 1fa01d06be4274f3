#include "platform/ui_services/user_prompt.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(UserPromptTest, LoggingSinkLogsAndAnswersTheDefault) {
  std::vector<std::string> log;
  LoggingUserPrompt prompt([&](std::string_view text) { log.emplace_back(text); });
  EXPECT_EQ(prompt.Ask({"Overwrite?", PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No}),
            PromptAnswer::No);
  EXPECT_EQ(log, std::vector<std::string>{"Overwrite?"});
}

TEST(UserPromptTest, RecorderAnswersQueuedAnswersThenTheDefault) {
  RecordingUserPrompt recorder;
  // One queued answer serves one question: the first call takes Retry, the second finds the queue
  // empty and falls back to its own default, Cancel.
  recorder.QueueAnswer(PromptAnswer::Retry);
  EXPECT_EQ(AskUser(recorder, "first", PromptButtons::RetryCancel, PromptIcon::Error, PromptAnswer::Cancel),
            PromptAnswer::Retry);
  EXPECT_EQ(AskUser(recorder, "second", PromptButtons::RetryCancel, PromptIcon::Error, PromptAnswer::Cancel),
            PromptAnswer::Cancel);
  // Both questions are recorded, whichever way they were answered.
  const auto messages = recorder.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "first");
  EXPECT_EQ(messages[1].icon, PromptIcon::Error);
}

} // namespace
} // namespace vantrel::platform
