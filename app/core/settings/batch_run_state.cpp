#include "app/core/settings/batch_run_state.h"

#include <atomic>
#include <mutex>

namespace vantrel {
namespace {

std::atomic<bool> gBatchFailed{false};
std::mutex gErrorMutex;
std::string gFirstError;

} // namespace

bool IsBatchFailed() { return gBatchFailed.load(); }
void SetBatchFailed(bool failed) { gBatchFailed.store(failed); }

void RememberFirstBatchError(const std::string& text) {
  const std::lock_guard lock(gErrorMutex);
  if (gFirstError.empty()) gFirstError = text;
}

std::string GetFirstBatchError() {
  const std::lock_guard lock(gErrorMutex);
  return gFirstError;
}

void ResetBatchRunState() {
  gBatchFailed.store(false);
  const std::lock_guard lock(gErrorMutex);
  gFirstError.clear();
}

} // namespace vantrel
