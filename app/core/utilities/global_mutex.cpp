/*
 * Creates one recursive mutex on first call; C++ makes that initialization thread-safe.
 */
#include "app/core/utilities/global_mutex.h"

namespace vantrel::app {

std::recursive_mutex& GetGlobalMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

} // namespace vantrel::app
