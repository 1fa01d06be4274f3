#include "app/core/settings/batch_status.h"

#include <atomic>

namespace vantrel {
namespace {

// Worker threads of a forecast run may record a failure while the main thread reads it.
std::atomic<bool> gBatchFailed{false};

} // namespace

bool IsBatchFailed() { return gBatchFailed.load(); }
void SetBatchFailed(bool failed) { gBatchFailed.store(failed); }

} // namespace vantrel
