#include "platform/system/peak_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace vantrel::platform {

long GetPeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long kb = 0;
    fields >> kb;
    return fields ? kb : 0;
  }
  return 0;
}

} // namespace vantrel::platform
