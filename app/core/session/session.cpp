/*
 * Maps a run mode to its row of policy answers and keeps what the run reports about itself. The
 * failure record and the messages share one mutex, so threads can report and read at the same
 * time. The policy is outside that lock: SetMode must run while no other thread reads it.
 */
#include "app/core/session/session.h"

#include <utility>

namespace vantrel {

RunPolicy RunPolicy::For(RunMode mode) {
  switch (mode) {
    case RunMode::Private: {
      // Private starts from the Interactive row, so a change to that row reaches private runs too,
      // except for the two answers set here.
      RunPolicy policy = For(RunMode::Interactive);
      policy.showsWindows = false;
      policy.remembersProjectFolder = false;
      return policy;
    }
    case RunMode::Batch:
      return {
          .mayAskUser = false,
          .showsWindows = false,
          .followsJobOptions = true,
          .listsMessages = true,
          .stopsAtFirstFailure = true,
          .failsOnUnhandledCommand = true,
          .reconcilesAtOnce = true,
          .keepsDataConnectionOpen = true,
          .locksProjectFile = true,
          .compactsOnSave = false,
          .remembersProjectFolder = true,
      };
    case RunMode::Interactive:
      break;
  }
  return {
      .mayAskUser = true,
      .showsWindows = true,
      .followsJobOptions = false,
      .listsMessages = false,
      .stopsAtFirstFailure = false,
      .failsOnUnhandledCommand = false,
      .reconcilesAtOnce = false,
      .keepsDataConnectionOpen = false,
      .locksProjectFile = false,
      .compactsOnSave = true,
      .remembersProjectFolder = true,
  };
}

// Each null argument is replaced by a default object, because the accessors dereference these
// pointers unchecked.
Session::Session(RunMode mode, std::shared_ptr<platform::UserPrompt> prompt,
                 std::shared_ptr<platform::ProgressSink> progress, std::shared_ptr<CAppSettings> settings)
    : policy_(RunPolicy::For(mode)),
      prompt_(prompt ? std::move(prompt) : std::make_shared<platform::LoggingUserPrompt>()),
      progress_(progress ? std::move(progress) : std::make_shared<platform::ProgressSink>()),
      settings_(settings ? std::move(settings) : std::make_shared<CAppSettings>()) {}

void Session::SetMode(RunMode mode) { policy_ = RunPolicy::For(mode); }

std::string Session::RunningLine() const {
  return policy_.followsJobOptions ? "Running from command line." : "Running interactively.";
}

void Session::RecordFailure(const std::string& cause) {
  const std::lock_guard lock(mutex_);
  failed_ = true;
  // An empty cause marks the failure but leaves the text open: after RecordFailure() and then
  // RecordFailure("disk full"), FirstError gives "disk full".
  if (firstError_.empty()) firstError_ = cause;
}

void Session::RecordRefusedJobStep() {
  if (FollowsJobOptions()) RecordFailure();
}

void Session::ClearFailure() {
  const std::lock_guard lock(mutex_);
  failed_ = false;
  firstError_.clear();
}

bool Session::Failed() const {
  const std::lock_guard lock(mutex_);
  return failed_;
}

void Session::RecordDefinitionWriteFailure() {
  const std::lock_guard lock(mutex_);
  definitionWriteFailed_ = true;
}

bool Session::DefinitionWriteFailed() const {
  const std::lock_guard lock(mutex_);
  return definitionWriteFailed_;
}

std::string Session::FirstError() const {
  const std::lock_guard lock(mutex_);
  return firstError_;
}

void Session::AddMessage(std::string text) {
  const std::lock_guard lock(mutex_);
  messages_.push_back(std::move(text));
}

std::vector<std::string> Session::Messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<std::string> Session::TakeMessages() {
  const std::lock_guard lock(mutex_);
  // Reading and emptying happen under one lock, so a message added meanwhile is either in this
  // result or kept for the next call.
  return std::exchange(messages_, {});
}

} // namespace vantrel
