// VTOmaha: installs an update of the desktop program that the update client has
// downloaded and unpacked into a folder of its own. Everything the update brings (the
// payload) lies beside VTOmaha in that folder. The run checks that the payload is
// complete and signed by the publisher, keeps the installed files in "Previous/", stages
// a copy under "Temp/<version>/", replaces the installed files (retrying while the
// desktop program still holds them), records the new version under the update client's
// registry key and tells the user the result. The exit code tells the update client.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/tool_services.h"

namespace vantrel::update {

// Exit codes of the installer (also the result code shown to the user).
enum InstallerExit : int {
  kInstallOk = 0,
  kInstallUsage = 3, // not two or three arguments
  kInstallBadProductType = 4,
  kInstallBadMajorVersion = 5,
  kInstallFolderNotFound = 6,
  kInstallNoPayloadFolder = 7,
  kInstallPayloadRejected = 8, // payload incomplete or not signed by the publisher
  kInstallBackupReadOnly = 9,
  kInstallBackupCopyFailed = 10,
  kInstallBackupFolderFailed = 11,
  kInstallStagingCopyFailed = 12,
  kInstallStagingFolderFailed = 13,
  kInstallTempFolderFailed = 14,
  kInstallTargetReadOnly = 15,
  kInstallReplaceFailed = 16,
  kInstallFilesLocked = 17,
  kInstallAddinCopyFailed = 18,
};

struct InstallerServices {
  Sleeper& sleeper;
  MessageBox& messageBox;
  // The full path of the running updater; its folder is the payload folder. Empty when
  // it cannot be had.
  std::filesystem::path updaterPath;
};

// One run: the arguments after the program name (product type, major version, and an
// optional third that is ignored). Returns the exit code.
int RunInstaller(const std::vector<std::string>& arguments, const InstallerServices& services);

} // namespace vantrel::update
