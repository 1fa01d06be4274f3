#include "app/core/version/product_version.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/folders/known_folders.h"
#include "platform/locale/locale_info.h"
#include "platform/version/file_version.h"

namespace vantrel {

namespace {

// The program file does not change while it runs, so its note is read once.
const std::optional<platform::FileVersion>& ProgramVersion() {
  static const std::optional<platform::FileVersion> version =
      platform::ReadFileVersion(platform::ProgramPath());
  return version;
}

} // namespace

std::string VersionSeparator() {
  std::string decimal = platform::LocaleInfo::Instance().Decimal();
  return decimal.empty() ? "." : decimal.substr(0, 1);
}

std::string JoinVersionParts(const std::vector<int>& parts, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += std::to_string(parts[i]);
  }
  return text;
}

std::string GetProductVersionString() {
  const std::string separator = VersionSeparator();
  const auto& version = ProgramVersion();
  if (!version) {
    std::string text = kBuiltInProductVersion;
    for (char& c : text) {
      if (c == '.') {
        c = separator.front();
      }
    }
    return text;
  }
  return JoinVersionParts(std::vector<int>(version->parts.begin(), version->parts.end()), separator);
}

std::vector<int> ParseVersionParts(std::string_view text) {
  constexpr std::string_view kSeparators = ". ,\t";
  text = text.substr(0, 1023); // the longest version text read
  std::vector<int> parts;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(kSeparators, at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
    int value = 0; // a piece without leading digits counts as 0
    std::from_chars(text.data() + start, text.data() + end, value);
    parts.push_back(value);
    at = end;
  }
  return parts;
}

std::string ToProductVersionText(std::string_view fileVersion) {
  std::vector<int> parts = ParseVersionParts(fileVersion);
  if (parts.empty()) return {};
  parts[0] = parts[0] == 14 ? 8 : parts[0] - 5;
  return JoinVersionParts(parts, VersionSeparator());
}

int GetProductMajorVersion() {
  const std::string text = GetProductVersionString();
  int major = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), major);
  (void)end;
  return error == std::errc() ? major : -1;
}

} // namespace vantrel
