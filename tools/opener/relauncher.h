// VTOpener: restarts the desktop program after an automatic update. The desktop program
// starts it and exits; it waits until no process of the edition's program is left, gives
// the installer time to replace the files, waits up to ten tries more for the installed
// program to carry the staged version, and starts the program from its installation
// folder. Only for the Zelt editions (product types 5 and 6), major versions 8 to 14.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "tools/common/tool_services.h"

namespace vantrel::update {

enum OpenerExit : int {
  kOpenerStarted = 0,
  kOpenerUsage = 3,           // not exactly two arguments
  kOpenerBadProductType = 4,  // not digits, or above 9
  kOpenerBadMajorVersion = 5, // not digits, or above 99
  kOpenerNotZelt = 6,         // product type not 5 or 6
  kOpenerMajorOutOfRange = 7, // major version outside 8 to 14
  kOpenerPathNotCombined = 8,
  kOpenerProgramMissing = 9, // program file missing or a folder
  kOpenerNoProcessList = 10,
  kOpenerStartFailed = 11,
};

struct OpenerServices {
  Sleeper& sleeper;
  MessageBox& messageBox;
  // The running processes; tests narrow the machine's list to their own children.
  std::function<std::optional<std::vector<platform::ProcessEntry>>()> listProcesses = platform::ListProcesses;
};

// Every file below the root at any depth: a folder's own files before those of its
// subfolders, subfolders taken last-found first. Symbolic links are listed like files and
// never followed. False when any folder cannot be listed.
bool ListFilesRecursive(const std::filesystem::path& root, std::vector<std::filesystem::path>& files);

// One run: the arguments after the program name. Returns the exit code.
int RunOpener(const std::vector<std::string>& arguments, const OpenerServices& services);

} // namespace vantrel::update
