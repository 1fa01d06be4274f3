#include "app/core/version/product_version.h"

#include <charconv>
#include <optional>

#include "platform/folders/known_folders.h"
#include "platform/locale/locale_info.h"
#include "platform/version/file_version.h"

namespace vantrel {

namespace {

std::string VersionSeparator() {
  std::string decimal = platform::LocaleInfo::Instance().Decimal();
  return decimal.empty() ? "." : decimal.substr(0, 1);
}

// The program file does not change while it runs, so its note is read once.
const std::optional<platform::FileVersion>& ProgramVersion() {
  static const std::optional<platform::FileVersion> version =
      platform::ReadFileVersion(platform::ProgramPath());
  return version;
}

} // namespace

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
  std::string text;
  for (size_t i = 0; i < version->parts.size(); ++i) {
    if (i > 0) {
      text += separator;
    }
    text += std::to_string(version->parts[i]);
  }
  return text;
}

int GetProductMajorVersion() {
  const std::string text = GetProductVersionString();
  int major = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), major);
  (void)end;
  return error == std::errc() ? major : -1;
}

} // namespace vantrel
