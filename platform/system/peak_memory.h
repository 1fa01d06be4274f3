// The process's peak resident memory (high-water mark), as the kernel reports it.
#pragma once

namespace vantrel::platform {

// In kilobytes; 0 when it cannot be read.
long GetPeakMemoryKb();

} // namespace vantrel::platform
