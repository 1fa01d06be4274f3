// A locale for a test that the machine may not have installed: compiled with localedef into
// the given folder, which LOCPATH then names (the caller keeps the folder and LOCPATH for as
// long as it reads the locale).
#pragma once

#include <locale.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vantrel::platform {

// True when `name` (such as "de_DE.UTF-8") can be used afterwards.
inline bool MakeLocaleAvailable(const std::string& name, const std::filesystem::path& folder) {
  if (locale_t installed = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
    freelocale(installed);
    return true;
  }
  const std::string input = name.substr(0, name.find('.'));
  std::filesystem::create_directories(folder);
  const std::string command =
      "localedef -i " + input + " -f UTF-8 '" + (folder / name).string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  locale_t made = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (made == static_cast<locale_t>(nullptr)) return false;
  freelocale(made);
  return true;
}

} // namespace vantrel::platform
