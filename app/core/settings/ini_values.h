// Reading and writing single values of the settings file in its text forms: whole numbers
// as "%d", fractions as fixed-point text ("%lf" is six decimals), texts as they are. Every
// number is written and parsed independently of the process locale.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

using IniPath = std::filesystem::path;

// A text value is read into a buffer of this many characters unless a key says otherwise.
inline constexpr size_t kIniTextBuffer = 1024;
// Fractions are read as texts of at most 127 characters.
inline constexpr size_t kIniNumberBuffer = 128;

int ReadIniInt(const IniPath& ini, std::string_view section, std::string_view key, int defaultValue);
// The key's text (cut to bufferChars - 1 characters) or the default.
std::string ReadIniText(const IniPath& ini, std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t bufferChars = kIniTextBuffer);
// The key's text converted as a decimal number (the numeric prefix; 0 when there is none or
// it is not finite); the default is formatted with six decimals first, as it would be
// written.
double ReadIniDouble(const IniPath& ini, std::string_view section, std::string_view key, double defaultValue);

void WriteIniInt(const IniPath& ini, std::string_view section, std::string_view key, int value);
void WriteIniDouble(const IniPath& ini, std::string_view section, std::string_view key, double value,
                    int decimals = 6);
void WriteIniText(const IniPath& ini, std::string_view section, std::string_view key, std::string_view value);

} // namespace vantrel
