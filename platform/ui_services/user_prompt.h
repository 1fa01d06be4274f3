// Questions and messages to the user.
//
// Core code never shows a window: it asks the UserPrompt it was handed (the run's session
// holds it). The desktop program hands on one that shows a message box; batch mode hands on
// one that logs the text and answers with the default answer at once; tests record.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
  // A question whose two answers the asker names (the desktop shows them as the buttons of
  // its prompt window): the first answers Yes, the second No, closing the window Cancel.
  // `text` still holds the whole question for logs and boxes with standard buttons.
  struct NamedChoices {
    std::string question;
    std::string first;
    std::string second;
  };
  std::optional<NamedChoices> namedChoices{};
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

// Shorthand for prompt.Ask(PromptMessage{...}).
PromptAnswer AskUser(UserPrompt& prompt, std::string text, PromptButtons buttons = PromptButtons::Ok,
                     PromptIcon icon = PromptIcon::None, PromptAnswer defaultAnswer = PromptAnswer::Ok);

} // namespace vantrel::platform
