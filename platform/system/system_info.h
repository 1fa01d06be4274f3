// Facts about the machine for reports: operating system, host, processor and memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantrel::platform {

struct SystemFacts {
  std::string osDescription; // kernel name, release and machine
  std::string machineName;
  std::array<std::string, 3> processorTexts; // vendor, model name, family/model/stepping
  int processorMHz = 0;
  int processorCount = 0;
  std::uint64_t physicalMemoryTotal = 0; // bytes
  std::uint64_t physicalMemoryAvailable = 0;
};

// Reads the facts; a fact that cannot be read stays empty or 0.
SystemFacts GetSystemFacts();

// The random id the kernel gives each boot (/proc/sys/kernel/random/boot_id); empty when it
// cannot be read. Process start times count from the boot, so they compare only within one.
std::string GetBootId();

} // namespace vantrel::platform
