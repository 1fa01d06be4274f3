#include "platform/ui_services/user_prompt.h"

#include <cstdio>

namespace vantrel::platform {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<UserPrompt>& InstalledSink() {
  static std::shared_ptr<UserPrompt> sink;
  return sink;
}

std::shared_ptr<UserPrompt> DefaultSink() {
  static const auto sink = std::make_shared<LoggingUserPrompt>();
  return sink;
}

} // namespace

LoggingUserPrompt::LoggingUserPrompt(LogWriter writer) : writer_(std::move(writer)) {}

PromptAnswer LoggingUserPrompt::Ask(const PromptMessage& message) {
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

std::shared_ptr<UserPrompt> GetUserPrompt() {
  const std::lock_guard lock(SinkMutex());
  return InstalledSink() ? InstalledSink() : DefaultSink();
}

std::shared_ptr<UserPrompt> SetUserPrompt(std::shared_ptr<UserPrompt> prompt) {
  const std::lock_guard lock(SinkMutex());
  std::shared_ptr<UserPrompt> previous = std::move(InstalledSink());
  InstalledSink() = std::move(prompt);
  return previous;
}

PromptAnswer AskUser(std::string text, PromptButtons buttons, PromptIcon icon, PromptAnswer defaultAnswer) {
  const PromptMessage message{std::move(text), buttons, icon, defaultAnswer};
  return GetUserPrompt()->Ask(message);
}

} // namespace vantrel::platform
