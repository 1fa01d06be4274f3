// The process's peak resident memory, as the benchmarks report it: over the whole run, or
// since a reset.
#pragma once

#include <sys/resource.h>

#include <fstream>

#include "platform/system/peak_memory.h"

namespace vantrel::bench {

// The high-water mark of the process's resident size in MiB (it includes the benchmark
// program itself).
inline double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// Starts the kernel's high-water mark again at the current resident size, so that
// PeakMemoryMiB measures one step rather than the whole program.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The high-water mark since the last ResetPeakMemory, in MiB.
inline double PeakMemoryMiB() { return static_cast<double>(platform::GetPeakMemoryKb()) / 1024.0; }

} // namespace vantrel::bench
