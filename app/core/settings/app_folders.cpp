/*
 * Finds the folders that the settings name. An entry is read with a default below the product's
 * versioned documents folder, normalised, looked up on disk and, when missing but starting with
 * that default, created. ValidateDirectories takes the entries through this path in turn and
 * stores them in the settings; the temporary folder is handled apart, with no default and no
 * creation. A missing common documents folder throws before the first entry is read.
 */
#include "app/core/settings/app_folders.h"

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/version/product_version.h"
#include "platform/folders/known_folders.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

using app::ReplaceFirst;

namespace {

constexpr size_t kFolderReadChars = 258; // leaves room for the final separator

// The path with "\" read as a separator and "." and ".." resolved, so that a value cannot
// leave a folder while its text still starts with that folder's name.
std::string NormalisedFolder(std::string path) {
  for (char& c : path) {
    if (c == '\\') {
      c = '/';
    }
  }
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  // An empty path stays empty; adding the separator would turn it into the root folder.
  if (!normal.empty() && normal.back() != '/') {
    normal += '/';
  }
  return normal;
}

// The prompt decides whether anyone sees it: an unattended run's prompt only lists it.
void Warn(platform::UserPrompt& prompt, const std::string& text,
          platform::PromptIcon icon = platform::PromptIcon::Warning) {
  platform::AskUser(prompt, text, platform::PromptButtons::Ok, icon);
}

// Reads a folder into its own buffer; `option` takes it only when it is valid.
void ReadCheckedFolder(platform::UserPrompt& prompt, const IniPath& ini, std::string_view key,
                       std::string_view subfolder, std::string& option, std::string_view warning) {
  std::string folder;
  if (ReadDirectorySetting(ini, key, subfolder, folder)) {
    // On failure the option keeps its former value, and the rejected folder appears only in the
    // warning.
    option = folder;
  } else {
    Warn(prompt, ReplaceFirst(std::string(warning), "%s", folder));
  }
}

} // namespace

std::string GetProductFolderPath(ShellFolder folder) {
  const bool personal = folder == ShellFolder::PersonalDocuments;
  const std::filesystem::path shellFolder =
      personal ? platform::DocumentsFolder() : platform::CommonDocumentsFolder();
  // With an error code, a lookup that fails counts as no folder instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(shellFolder, error)) {
    // A missing personal folder gives an empty string, which callers must check for; a missing
    // common one throws.
    if (personal) {
      return {};
    }
    throw MissingShellFolderError("Error - invalid entry (" + shellFolder.string() +
                                  ") for Windows shell folder (" + std::to_string(static_cast<int>(folder)) +
                                  "). Contact Vantrel technical support for additional information.");
  }
  std::string path = shellFolder.string();
  app::EnsureTrailingBackslash(path);
  return path + "Vantrel/Vantrel Zelt v" + std::to_string(GetProductMajorVersion()) + "/";
}

bool ReadDirectorySetting(const IniPath& ini, std::string_view key, std::string_view defaultSubfolder,
                          std::string& folder) {
  // The default is worked out even when the entry has a value of its own, so this can throw for
  // any entry.
  const std::string defaultFolder =
      GetProductFolderPath(ShellFolder::CommonDocuments) + std::string(defaultSubfolder);
  // The caller's string is overwritten before any check, so it holds the folder read even when the
  // result is false.
  folder = ReadIniText(ini, "Vsn", key, defaultFolder, kFolderReadChars + 1);
  app::EnsureTrailingBackslash(folder);
  // The normalised form serves the checks and the creation only; the caller keeps the text as
  // read, plus its final separator.
  const std::string normal = NormalisedFolder(folder);
  std::error_code error;
  if (std::filesystem::is_directory(normal, error)) {
    return true;
  }
  std::string defaultPrefix = NormalisedFolder(defaultFolder);
  defaultPrefix.pop_back(); // the default's own text, without the separator added above
  if (!platform::StartsWithNoCase(normal, defaultPrefix)) {
    return false; // a missing folder outside the default location is never created
  }
  // Missing parent folders are created as well, so a default works before the product folder
  // exists.
  std::filesystem::create_directories(normal, error);
  return !error || std::filesystem::exists(normal);
}

void CAppSettings::ValidateDirectories(const IniPath& ini, platform::UserPrompt& prompt) {
  // The input and output folders are stored whatever the check returns, and no warning is given.
  ReadDirectorySetting(ini, "DataDirectory", "Input", Paths.DataDirectory);
  Options.DataDirectory = Paths.DataDirectory;
  ReadDirectorySetting(ini, "OutputDirectory", "Output", Paths.OutputDirectory);
  Options.OutputDirectory = Paths.OutputDirectory;
  // The project folder is stored even when it is invalid, but here the user is told.
  if (!ReadDirectorySetting(ini, "ProjectDirectory", "Projects", Paths.ProjectDirectory)) {
    Warn(prompt, ReplaceFirst(platform::GetResourceString(platform::kIdsProjectFolderInvalid), "%s",
                              Paths.ProjectDirectory));
  }
  ReadCheckedFolder(prompt, ini, "ExcelCollabDirectory", "Excel Collaboration", Options.ExcelCollabDirectory,
                    "Warning - the Excel Collaboration directory, %s, is invalid");
  ReadCheckedFolder(prompt, ini, "ProjCollabDirectory", "Child Projects", Options.ProjCollabDirectory,
                    "Warning - the Project Collaboration 'Child Projects' folder, %s, is invalid");
  std::string temp = ReadIniText(ini, "Vsn", "UserDefTempFolderPath", "", kMaxFolderChars + 1);
  // Blanks around the value are cut: "  D:/Temp " has first = 2 and last = 8, so 7 characters
  // remain. A value of blanks only becomes empty and skips the check below.
  const size_t first = temp.find_first_not_of(" \t\r\n");
  temp = first == std::string::npos ? std::string()
                                    : temp.substr(first, temp.find_last_not_of(" \t\r\n") - first + 1);
  if (!temp.empty()) {
    app::EnsureTrailingBackslash(temp);
    std::error_code error;
    if (!std::filesystem::is_directory(NormalisedFolder(temp), error)) {
      Warn(prompt,
           "Warning - user-specified temporary folder\r\n" + temp + "\r\ndoes not exist or is not available",
           platform::PromptIcon::Error);
      // An unusable folder is stored as empty, the same as when none was specified.
      temp.clear();
    }
  }
  Options.UserDefTempFolderPath = temp;
  // Entries that name the same subfolder fall back to the same default: without values of their
  // own, the next three give Input, Projects and Projects.
  ReadDirectorySetting(ini, "HotListDirectory", "Input", Paths.HotListDirectory);
  ReadDirectorySetting(ini, "TeamZELTDirectory", "Projects", Paths.TeamZELTDirectory);
  ReadDirectorySetting(ini, "ZELTLibraryDirectory", "Projects", Paths.ZELTLibraryDirectory);
  ReadDirectorySetting(ini, "ExtDataDirectory", "Input", Paths.ExtDataDirectory);
  ReadDirectorySetting(ini, "CollabTemplateDirectory", "Excel Add-in", Paths.CollabTemplateDirectory);
}

} // namespace vantrel
