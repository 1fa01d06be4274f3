/*
 * Turns the platform's machine facts and the os-release text into fields and one descriptive line.
 * The fields have to be filled before the line is asked for, since formatting reads only what is
 * stored.
 */
#include "app/ui/about/sys_info.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vantrel::ui {
namespace {

constexpr double kBytesPerGigabyte = 1024.0 * 1024.0 * 1024.0;

std::string ReadOsRelease() {
  // The first file that opens wins, so /usr/lib serves only as the fallback.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  return {};
}

std::string Unquoted(std::string value) {
  // Two characters are needed at least, so a lone quote stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

} // namespace

CSysInfo::CSysInfo() : creationTime(std::time(nullptr)) {}

void CSysInfo::GetSystemDescription() {
  SetDescription(platform::GetSystemFacts(), DistributionName(ReadOsRelease()));
}

void CSysInfo::SetDescription(const platform::SystemFacts& facts, std::string distributionName) {
  vendor = facts.processorTexts[0];
  processorName = facts.processorTexts[1];
  processorIdentifier = facts.processorTexts[2];
  // A negative fact becomes 0 here; converted directly it would turn into a huge unsigned number.
  speedMHz = static_cast<std::uint32_t>(std::max(facts.processorMHz, 0));
  processorCount = static_cast<std::uint32_t>(std::max(facts.processorCount, 0));
  totalPhysical = facts.physicalMemoryTotal;
  availablePhysical = facts.physicalMemoryAvailable;
  kernel = facts.osDescription;
  distribution = std::move(distributionName);
}

std::string CSysInfo::GetWindowsVersion() const {
  std::string text = distribution;
  if (!kernel.empty()) text += (text.empty() ? "" : " - ") + kernel;
  char memory[64];
  // The bits are those of this build's pointers. With 17179869184 bytes the tail reads "64-bit
  // (16.0 GB)".
  std::snprintf(memory, sizeof memory, "%s%d-bit (%.1f GB)", text.empty() ? "" : ", ",
                static_cast<int>(sizeof(void*) * 8), static_cast<double>(totalPhysical) / kBytesPerGigabyte);
  return text + memory;
}

std::string DistributionName(const std::string& osReleaseText) {
  std::istringstream lines(osReleaseText);
  std::string line;
  std::string pretty;
  std::string name;
  while (std::getline(lines, line)) {
    // Matching at position 0 keeps "NAME=" from hitting PRETTY_NAME or VERSION_CODENAME lines.
    if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = Unquoted(line.substr(12));
    if (line.rfind("NAME=", 0) == 0) name = Unquoted(line.substr(5));
  }
  return pretty.empty() ? name : pretty;
}

} // namespace vantrel::ui
