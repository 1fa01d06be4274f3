// The process-wide lock of a multi-threaded forecast run.
//
// Worker threads of a forecast run share a few structures with the main thread: the item
// hierarchy's shared maps, the project log and the per-item archive updates. One recursive
// mutex guards them all, so a guarded step may call another guarded step (an archive store
// that logs a failure) without deadlocking on itself.
#pragma once

#include <mutex>

namespace vantrel::app {

std::recursive_mutex& GetGlobalMutex();

} // namespace vantrel::app
