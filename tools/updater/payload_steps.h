// The steps of an update run that touch files and the registry, in the order the run
// calls them: verification, backup, staging, replacement, the registry record and the
// spreadsheet add-in files. Each step logs what it does and records failures in the
// run's result code (the last recorded failure wins).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/signature/code_signature.h"
#include "tools/common/tool_services.h"
#include "tools/common/update_log.h"

namespace vantrel::update {

// The state of one installer run.
struct InstallRun {
  UpdateLog& log;
  Sleeper& sleeper;
  int productType = 0;
  int majorVersion = 0;
  std::string programFile{};             // program file name of the edition
  std::string displayName{};             // "<edition> V<major>"
  std::filesystem::path installFolder{}; // ends with a separator
  std::filesystem::path payloadFolder{}; // folder of the running updater
  std::filesystem::path updaterPath{};   // the running updater itself
  std::string newVersion{};              // staging folder and registry
  std::string reportedVersion{};         // shown to the user
  std::vector<std::string> fileList{};   // payload files the installation has
  std::set<std::string> backedUp{};      // files with a copy in "Previous/"
  platform::CodeSigningSettings signing{};
  int resultCode = 0;
  // The run's own copy of the payload, made once from the payload folder and verified
  // there: every later step installs these bytes, whatever happens to the payload folder
  // meanwhile. A folder only the run's user can enter; removed at the end of the run.
  std::filesystem::path privateFolder{};

  // The payload file as the log names it.
  std::filesystem::path PayloadPath(const std::string& name) const { return payloadFolder / name; }
  // The verified copy that is installed.
  std::filesystem::path PrivatePath(const std::string& name) const { return privateFolder / name; }
  std::filesystem::path InstalledPath(const std::string& name) const { return installFolder / name; }
};

// The registry key under which the update client keeps its applications.
inline constexpr const char* kClientsKey = "SOFTWARE\\WOW6432Node\\Vantrel\\Update\\Clients";

// The name of the subkey (a GUID in braces, 38 characters) of the uninstall entries
// (kUninstall, value "DisplayName") or of the update client's applications (kUpdateClient,
// value "name") whose value equals the display name ignoring case; the first by
// character-code order wins. Empty when none does.
enum class ClientKeyKind { kUninstall, kUpdateClient };
std::string FindClientGuid(const std::string& displayName, ClientKeyKind which);

// Sets a string value of the key "<key prefix><guid>" in the local machine's hive,
// creating the key when needed; false when it could not be set.
bool WriteClientValue(const std::string& valueName, const std::string& data, const std::string& guid,
                      const std::string& keyPrefix);

// Builds the file list, copies every payload file (with its signature) into a new private
// folder and checks the copies; false when one is missing, is a symbolic link or another
// kind of file than a plain one, or is not signed by the publisher (the run then ends with
// exit 8).
bool VerifyPayload(InstallRun& run);

// Copies the installed files into "Previous/"; false when a file that must be kept could
// not be copied (the run then replaces nothing).
bool BackUpInstalledFiles(InstallRun& run);

// Copies the payload into "Temp/<new version>/", where the relauncher finds it.
void StagePayload(InstallRun& run);

// Copies the payload over the installed files in up to 10 passes, 10 seconds apart;
// returns how many files were replaced.
size_t ReplaceInstalledFiles(InstallRun& run);

// Records "pv", "LastUpdated" and "LastUpdatedVTO" under the update client's key for the
// edition, unless some file was not replaced.
void RecordUpdate(InstallRun& run, size_t replacedCount);

// Zelt editions: copies the spreadsheet add-in files into the add-in folder.
void CopyAddinFiles(InstallRun& run);

} // namespace vantrel::update
