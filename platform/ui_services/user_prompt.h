// Questions and messages to the user.
//
// Core code never shows a window: it asks the process-wide UserPrompt sink. The desktop
// program installs a sink that shows a message box; batch mode and tests keep the default
// sink, which logs the text and answers with the default answer at once.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

struct PromptMessage {
  std::string text;
  PromptButtons buttons = PromptButtons::Ok;
  PromptIcon icon = PromptIcon::None;
  PromptAnswer defaultAnswer = PromptAnswer::Ok; // the answer a sink without a user gives
};

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;
  virtual PromptAnswer Ask(const PromptMessage& message) = 0;
};

// Answers with the default answer and hands the text to a log writer (standard error when
// none is given).
class LoggingUserPrompt : public UserPrompt {
 public:
  using LogWriter = std::function<void(std::string_view)>;
  explicit LoggingUserPrompt(LogWriter writer = {});
  PromptAnswer Ask(const PromptMessage& message) override;

 private:
  LogWriter writer_;
};

// Keeps every message and answers with the default answer, or with the queued answers in
// order while any are left. For tests.
class RecordingUserPrompt : public UserPrompt {
 public:
  PromptAnswer Ask(const PromptMessage& message) override;
  void QueueAnswer(PromptAnswer answer);
  std::vector<PromptMessage> Messages() const;

 private:
  mutable std::mutex mutex_;
  std::vector<PromptMessage> messages_;
  std::vector<PromptAnswer> answers_;
  size_t nextAnswer_ = 0;
};

// The process-wide sink. Without an installed sink, a LoggingUserPrompt to standard error.
std::shared_ptr<UserPrompt> GetUserPrompt();
// Installs a sink (nullptr restores the default) and returns the one it replaced.
std::shared_ptr<UserPrompt> SetUserPrompt(std::shared_ptr<UserPrompt> prompt);

// Shorthand for GetUserPrompt()->Ask(...).
PromptAnswer AskUser(std::string text, PromptButtons buttons = PromptButtons::Ok,
                     PromptIcon icon = PromptIcon::None, PromptAnswer defaultAnswer = PromptAnswer::Ok);

// Installs a sink for the life of the object and restores the previous one after it.
class ScopedUserPrompt {
 public:
  explicit ScopedUserPrompt(std::shared_ptr<UserPrompt> prompt)
      : previous_(SetUserPrompt(std::move(prompt))) {}
  ~ScopedUserPrompt() { SetUserPrompt(previous_); }
  ScopedUserPrompt(const ScopedUserPrompt&) = delete;
  ScopedUserPrompt& operator=(const ScopedUserPrompt&) = delete;

 private:
  std::shared_ptr<UserPrompt> previous_;
};

} // namespace vantrel::platform
