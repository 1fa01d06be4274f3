/*
 * Answers prompts without waiting for a person: one class logs the text and returns the default
 * answer, the other records the message under a mutex and takes queued answers first.
 */
#include "platform/ui_services/user_prompt.h"

#include <cstdio>

namespace vantrel::platform {
LoggingUserPrompt::LoggingUserPrompt(LogWriter writer) : writer_(std::move(writer)) {}

PromptAnswer LoggingUserPrompt::Ask(const PromptMessage& message) {
  // Calling an empty std::function would throw, so the writer is tested first.
  if (writer_) {
    writer_(message.text);
  } else {
    std::fprintf(stderr, "%s\n", message.text.c_str());
  }
  return message.defaultAnswer;
}

PromptAnswer RecordingUserPrompt::Ask(const PromptMessage& message) {
  const std::lock_guard lock(mutex_);
  messages_.push_back(message);
  // Used answers stay in the vector; nextAnswer_ moves past them, so answers queued later still
  // follow in order.
  if (nextAnswer_ < answers_.size()) return answers_[nextAnswer_++];
  return message.defaultAnswer;
}

void RecordingUserPrompt::QueueAnswer(PromptAnswer answer) {
  const std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::vector<PromptMessage> RecordingUserPrompt::Messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

PromptAnswer AskUser(UserPrompt& prompt, std::string text, PromptButtons buttons, PromptIcon icon,
                     PromptAnswer defaultAnswer) {
  return prompt.Ask(PromptMessage{std::move(text), buttons, icon, defaultAnswer});
}

} // namespace vantrel::platform
