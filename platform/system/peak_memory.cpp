#include "platform/system/peak_memory.h"

#include <sys/resource.h>

namespace vantrel::platform {

long GetPeakMemoryKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss; // the resident high-water mark, in kilobytes on Linux
}

} // namespace vantrel::platform
