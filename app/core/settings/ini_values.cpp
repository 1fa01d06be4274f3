#include "app/core/settings/ini_values.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "app/core/utilities/number_functions.h"
#include "platform/ini/private_profile.h"

namespace vantrel {

int ReadIniInt(const IniPath& ini, std::string_view section, std::string_view key, int defaultValue) {
  return platform::GetPrivateProfileInt(section, key, defaultValue, ini);
}

std::string ReadIniText(const IniPath& ini, std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t bufferChars) {
  return platform::GetPrivateProfileString(section, key, defaultValue, bufferChars, ini);
}

double ReadIniDouble(const IniPath& ini, std::string_view section, std::string_view key,
                     double defaultValue) {
  return ParseLeadingDouble(
      ReadIniText(ini, section, key, FormatFixedPoint(defaultValue, 6), kIniNumberBuffer));
}

void WriteIniInt(const IniPath& ini, std::string_view section, std::string_view key, int value) {
  platform::WritePrivateProfileString(section, key, std::to_string(value), ini);
}

void WriteIniDouble(const IniPath& ini, std::string_view section, std::string_view key, double value,
                    int decimals) {
  platform::WritePrivateProfileString(section, key, FormatFixedPoint(value, decimals), ini);
}

void WriteIniText(const IniPath& ini, std::string_view section, std::string_view key,
                  std::string_view value) {
  platform::WritePrivateProfileString(section, key, value, ini);
}

} // namespace vantrel
