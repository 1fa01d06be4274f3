// The application's folders: the product folder below a documents folder, and the folder
// settings of the settings file with their defaults below the shared product folder.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/core/settings/ini_values.h"

namespace vantrel {

// The documents folders the product folder can lie in, by their shell folder numbers.
enum class ShellFolder : int { PersonalDocuments = 5, CommonDocuments = 46 };

// Thrown when a required documents folder is missing; the program cannot go on without it,
// and the message, for the user, says so.
class MissingShellFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<documents folder>/Vantrel/Vantrel Zelt v<major version>/". Empty for the personal
// documents folder when it does not exist. A missing common documents folder throws
// MissingShellFolderError.
std::string GetProductFolderPath(ShellFolder folder);

// Reads one folder setting of section "Vsn" (default: the subfolder of the common product
// folder) into `folder`, with a final separator and at most 259 characters. True when the
// folder exists or could be created; only a folder inside the default folder is created.
bool ReadDirectorySetting(const IniPath& ini, std::string_view key, std::string_view defaultSubfolder,
                          std::string& folder);

} // namespace vantrel
