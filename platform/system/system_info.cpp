/*
 * Collects facts about the machine and its current boot from uname, sysconf, the standard library
 * and files under /proc. The sources are read one after another and independently, so one that
 * fails leaves its own fields empty or 0 while the others are still filled. Nothing is kept
 * between calls.
 */
#include "platform/system/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace vantrel::platform {
namespace {

std::string Trim(std::string text) {
  // For blank text both searches give npos, which is tested before substr could throw on it.
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The first value of each wanted key of /proc/cpuinfo ("key : value" lines).
void ReadProcessorFacts(SystemFacts& facts) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string vendor, model, family, modelNumber, stepping, mhz;
  std::string line;
  while (std::getline(cpuinfo, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    // Keys are compared whole, so "model" and "model name" do not catch each other's lines.
    std::string* target = key == "vendor_id"    ? &vendor
                          : key == "model name" ? &model
                          : key == "cpu family" ? &family
                          : key == "model"      ? &modelNumber
                          : key == "stepping"   ? &stepping
                          : key == "cpu MHz"    ? &mhz
                                                : nullptr;
    // The file repeats its keys for each processor; only the first non-empty value is kept.
    if (target != nullptr && target->empty()) *target = value;
  }
  facts.processorTexts = {vendor, model,
                          family.empty()
                              ? std::string()
                              : "Family " + family + " Model " + modelNumber + " Stepping " + stepping};
  // The fraction is dropped, so "2893.202" becomes 2893; a missing value parses as 0.
  facts.processorMHz = static_cast<int>(std::strtod(mhz.c_str(), nullptr));
}

} // namespace

SystemFacts GetSystemFacts() {
  SystemFacts facts;
  utsname names{};
  if (uname(&names) == 0) {
    facts.osDescription = std::string(names.sysname) + " " + names.release + " " + names.machine;
    facts.machineName = names.nodename;
  }
  ReadProcessorFacts(facts);
  facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  const long pageSize = sysconf(_SC_PAGESIZE);
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long available = sysconf(_SC_AVPHYS_PAGES);
  // sysconf returns -1 on failure, which the unsigned casts would turn into a huge size. With
  // 4096-byte pages, 4194304 pages give 17179869184 bytes.
  if (pageSize > 0 && pages > 0)
    facts.physicalMemoryTotal = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  if (pageSize > 0 && available > 0) {
    facts.physicalMemoryAvailable =
        static_cast<std::uint64_t>(available) * static_cast<std::uint64_t>(pageSize);
  }
  return facts;
}

std::string GetBootId() {
  std::ifstream file("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(file, id);
  return id;
}

} // namespace vantrel::platform
