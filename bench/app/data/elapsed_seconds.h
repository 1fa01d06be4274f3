// The wall time of a benchmark's phase, as its counters report it.
#pragma once

#include <chrono>

namespace vantrel::bench {

// The seconds from since until now.
inline double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace vantrel::bench
