#include "platform/folders/known_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace vantrel::platform {
namespace {

// The value of an environment variable, or empty when it is unset or empty.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

} // namespace

std::filesystem::path HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  // No HOME (a service or a stripped environment): the password database knows it.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

namespace {

std::filesystem::path FromEnvironmentOr(const char* name, const std::filesystem::path& fallback) {
  std::string value = Environment(name);
  return value.empty() ? fallback : std::filesystem::path(value);
}

} // namespace

std::filesystem::path DocumentsFolder() {
  return FromEnvironmentOr("XDG_DOCUMENTS_DIR", HomeFolder() / "Documents");
}

std::filesystem::path CommonDocumentsFolder() {
  return FromEnvironmentOr("VANTREL_COMMON_DOCS", "/var/lib/vantrel/Public");
}

std::filesystem::path ProgramPath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::filesystem::path ProgramFolder() { return ProgramPath().parent_path(); }

std::filesystem::path TempFolder() { return FromEnvironmentOr("TMPDIR", "/tmp"); }

std::filesystem::path InstallRoot() { return FromEnvironmentOr("VANTREL_INSTALL_ROOT", "/opt/vantrel"); }

std::filesystem::path InstallFolder(std::string_view displayName) {
  // The empty last component gives the trailing separator.
  return InstallRoot() / std::filesystem::path(displayName) / "";
}

} // namespace vantrel::platform
