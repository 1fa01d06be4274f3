#include "app/core/utilities/process_values.h"

#include <chrono>
#include <mutex>

namespace vantrel::app {
namespace {

struct ProcessValues {
  std::mutex mutex;
  std::string nullToken;
  FirstBatchMessage firstBatchMessage;
  std::string databaseUserName;
  uint64_t nextUpdatePoll = GetTickCountMs() + 1000;
};

ProcessValues& Values() {
  static ProcessValues values;
  return values;
}

// Made at static initialisation, so the first poll time counts from start-up rather than
// from its first use.
[[maybe_unused]] const ProcessValues& kStartUp = Values();

} // namespace

uint64_t GetTickCountMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string GetCurrentNullToken() {
  const std::lock_guard lock(Values().mutex);
  return Values().nullToken;
}

void SetCurrentNullToken(std::string token) {
  const std::lock_guard lock(Values().mutex);
  Values().nullToken = std::move(token);
}

FirstBatchMessage GetFirstBatchMessage() {
  const std::lock_guard lock(Values().mutex);
  return Values().firstBatchMessage;
}

void SetFirstBatchMessage(FirstBatchMessage message) {
  const std::lock_guard lock(Values().mutex);
  Values().firstBatchMessage = std::move(message);
}

void ClearFirstBatchMessage() { SetFirstBatchMessage({}); }

std::string GetDatabaseUserName() {
  const std::lock_guard lock(Values().mutex);
  return Values().databaseUserName;
}

void SetDatabaseUserName(std::string name) {
  const std::lock_guard lock(Values().mutex);
  Values().databaseUserName = std::move(name);
}

uint64_t GetNextUpdatePoll() {
  const std::lock_guard lock(Values().mutex);
  return Values().nextUpdatePoll;
}

void SetNextUpdatePoll(uint64_t tickCountMs) {
  const std::lock_guard lock(Values().mutex);
  Values().nextUpdatePoll = tickCountMs;
}

} // namespace vantrel::app
