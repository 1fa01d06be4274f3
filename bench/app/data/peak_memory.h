// The process's peak resident memory, as the data benchmarks report it.
#pragma once

#include <sys/resource.h>

namespace vantrel::bench {

// The high-water mark of the process's resident size in MiB (it includes the benchmark
// program itself).
inline double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

} // namespace vantrel::bench
