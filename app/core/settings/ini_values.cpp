#include "app/core/settings/ini_values.h"

#include <charconv>
#include <cmath>
#include <system_error>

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
  return ParseLeadingDouble(ReadIniText(ini, section, key, FormatFixed(defaultValue, 6), kIniNumberBuffer));
}

void WriteIniInt(const IniPath& ini, std::string_view section, std::string_view key, int value) {
  platform::WritePrivateProfileString(section, key, std::to_string(value), ini);
}

void WriteIniDouble(const IniPath& ini, std::string_view section, std::string_view key, double value,
                    int decimals) {
  platform::WritePrivateProfileString(section, key, FormatFixed(value, decimals), ini);
}

void WriteIniText(const IniPath& ini, std::string_view section, std::string_view key,
                  std::string_view value) {
  platform::WritePrivateProfileString(section, key, value, ini);
}

std::string FormatFixed(double value, int decimals) {
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    return "0";
  }
  return std::string(buffer, end);
}

double ParseLeadingDouble(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  double value = 0.0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  (void)end;
  if (error != std::errc() || !std::isfinite(value)) {
    return 0.0;
  }
  return negative ? -value : value;
}

} // namespace vantrel
