// CSysInfo: a description of the machine the desktop program runs on, for the About box and
// the support mail. A thin layer over the platform's machine facts: it reads nothing of the
// system itself except the distribution's name in os-release.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/system/system_info.h"

namespace vantrel::ui {

class CSysInfo {
 public:
  CSysInfo();
  virtual ~CSysInfo() = default;
  CSysInfo(const CSysInfo&) = default;
  CSysInfo& operator=(const CSysInfo&) = default;

  // Fills the processor, memory and operating-system fields from the machine.
  void GetSystemDescription();
  // Fills the same fields from facts read elsewhere (tests give their own).
  void SetDescription(const platform::SystemFacts& facts, std::string distribution);
  // One line: the distribution (when os-release names one), the kernel name, release and
  // machine, the word size and the memory, "Debian GNU/Linux 12 - Linux 6.1.0 x86_64,
  // 64-bit (15.9 GB)". Before GetSystemDescription it ends in "(0.0 GB)".
  std::string GetWindowsVersion() const;

  std::time_t creationTime = 0;
  std::string processorName;
  std::string processorIdentifier;
  std::string vendor;
  std::uint32_t speedMHz = 0;
  std::uint32_t processorCount = 0;
  std::uint64_t totalPhysical = 0;
  std::uint64_t availablePhysical = 0;
  std::string kernel; // kernel name, release and machine
  std::string distribution;
};

// The PRETTY_NAME of an os-release text (quotes removed), else its NAME; empty without either.
std::string DistributionName(const std::string& osReleaseText);

} // namespace vantrel::ui
