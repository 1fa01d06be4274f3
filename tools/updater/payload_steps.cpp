#include "tools/updater/payload_steps.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>

#include "platform/files/file_replace.h"
#include "platform/folders/known_folders.h"
#include "platform/registry/registry.h"
#include "platform/temp_files/temp_files.h"
#include "tools/common/editions.h"
#include "tools/updater/installer.h"

namespace vantrel::update {
namespace {

namespace fs = std::filesystem;
using platform::RegistryHive;
using platform::RegistryKey;

constexpr int kReplacePasses = 10;
constexpr int kPassWaitSeconds = 10;
constexpr size_t kGuidLength = 38;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Files that must carry the publisher's signature: programs (no extension here) and
// libraries, and the Windows kinds of executable.
bool RequiresSignature(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return true;
  std::string extension = Lower(name.substr(dot));
  return extension == ".so" || extension == ".exe" || extension == ".dll" || extension == ".msi";
}

// Documents (PDF) may fail to copy without failing the update.
bool IsDocument(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot != std::string::npos && Lower(name.substr(dot + 1, 3)) == "pdf";
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// A folder that exists, or is created now below an existing parent.
bool EnsureFolder(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return true;
  return fs::create_directory(path, error) && !error;
}

// Checks one file's signature; logs the two lines of a file that fails, naming it by
// `shown`. True when it passes.
bool CheckSignature(InstallRun& run, const fs::path& path, const fs::path& shown) {
  bool trusted = platform::IsTrustedSignature(path, run.signing);
  if (trusted && platform::IsPinnedThumbprint(platform::GetSignerThumbprint(path), run.signing)) return true;
  run.log.WriteLogLine("Fatal error - unsecure binary file: ", shown.string());
  run.log.WriteLogLine(trusted ? "Unrecognized/alien signature" : "Signature not valid/trusted");
  return false;
}

// The outcome of copying one payload file into the run's private folder; for a refused file
// the errno that refused it.
struct PrivateCopy {
  enum Outcome { kTaken, kMissing, kRefused } outcome = kMissing;
  int error = 0;
};

bool IsRefusal(int error) { return error == ELOOP || error == EISDIR || error == EMLINK; }

// Copies the payload file and its signature into the private folder, opening each without
// following a link and refusing a file with a second hard link: a link could bring in
// content from anywhere outside the payload, and a file read once cannot be swapped between
// its check and its installation.
PrivateCopy TakePrivateCopy(InstallRun& run, const std::string& name) {
  if (run.privateFolder.empty()) return {};
  const fs::path signature = name + ".p7s";
  int error = platform::CopyFileReplacing(run.PayloadPath(name), run.PrivatePath(name),
                                          platform::SourceLinks::kRefuse);
  if (IsRefusal(error)) return {PrivateCopy::kRefused, error};
  if (error != 0) return {};
  // A missing signature is found by the check; a link in its place is refused like one.
  error = platform::CopyFileReplacing(run.PayloadPath(signature.string()),
                                      run.PrivatePath(signature.string()), platform::SourceLinks::kRefuse);
  if (IsRefusal(error)) return {PrivateCopy::kRefused, error};
  return {PrivateCopy::kTaken, 0};
}

void LogRefusedFile(InstallRun& run, const fs::path& path, int error) {
  run.log.WriteLogLine("Fatal error - unsecure binary file: ", path.string());
  run.log.WriteLogLine(error == EMLINK ? "Hard-linked file refused (it has more than one link)"
                                       : "Symbolic link or special file refused");
}

// A destination is writable when it does not exist or is not read-only, or once its
// read-only state could be cleared.
bool CheckWritable(InstallRun& run, const fs::path& destination) {
  if (!Exists(destination) || !platform::IsReadOnly(destination)) return true;
  if (platform::MakeWritable(destination)) {
    run.log.WriteLogLine("Advisory - removed read-only status of: ", destination.string());
    return true;
  }
  run.log.WriteLogLine("Error - unable to remove read-only status of: ", destination.string());
  return false;
}

std::string FormatUtc(std::time_t time, bool local) {
  std::tm parts{};
  if (local) {
    localtime_r(&time, &parts);
  } else {
    gmtime_r(&time, &parts);
  }
  char text[32];
  std::strftime(text, sizeof text, "%D %T", &parts);
  return text;
}

// The last-write time of the updater's own file in UTC; a date before 1970 becomes
// 1 January 1970 at the same time of day; the epoch in local time when it cannot be read.
std::string UpdaterTime(const fs::path& updater) {
  struct stat status {};
  if (updater.empty() || stat(updater.c_str(), &status) != 0) return FormatUtc(0, true);
  std::time_t time = status.st_mtim.tv_sec;
  if (time < 0) time = ((time % 86400) + 86400) % 86400;
  return FormatUtc(time, false);
}

// One file of a replacement pass: copied at the first attempt (counted), copied only after
// deleting the target (counted by a later pass), or not copied (the pass ends).
enum class ReplaceOutcome { kCounted, kCopiedLate, kFailed };

ReplaceOutcome ReplaceOne(InstallRun& run, const std::string& name) {
  fs::path source = run.PayloadPath(name);
  fs::path destination = run.InstalledPath(name);
  if (!CheckWritable(run, destination)) run.resultCode = kInstallTargetReadOnly;
  int error = platform::CopyFileReplacing(run.PrivatePath(name), destination);
  if (error == 0 || IsDocument(name)) {
    run.log.WriteLogLine("Copied " + source.string() + " to " + destination.string());
    return ReplaceOutcome::kCounted;
  }
  run.log.WriteLogLine("Failed to copy, GetLastError returns ", std::to_string(error));
  run.log.WriteLogLine("Failed to copy  " + source.string() + " to " + destination.string() +
                       ", trying to delete target...");
  // Only a file with a copy in "Previous/" may be deleted: there must be a way back.
  bool deleted = run.backedUp.contains(name) && platform::DeleteFileUnlessInUse(destination) == 0;
  if (deleted) {
    run.log.WriteLogLine("Deleted successfully, trying to copy again...");
    if (platform::CopyFileReplacing(run.PrivatePath(name), destination) == 0) {
      run.log.WriteLogLine("Copied successfully.");
      return ReplaceOutcome::kCopiedLate;
    }
  }
  run.log.WriteLogLine("Unable to delete.");
  run.log.WriteLogLine("Failed to copy  " + source.string() + " to " + destination.string() +
                       ", breaking out of loop");
  run.resultCode = kInstallReplaceFailed;
  return ReplaceOutcome::kFailed;
}

} // namespace

std::string FindClientGuid(const std::string& displayName, ClientKeyKind which) {
  const bool uninstall = which == ClientKeyKind::kUninstall;
  const std::string keyPath =
      uninstall ? "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall" : kClientsKey;
  const char* valueName = uninstall ? "DisplayName" : "name";
  auto key = RegistryKey::Open(RegistryHive::kLocalMachine, keyPath);
  if (!key) return {};
  std::set<std::string> guids; // ordered by character code
  for (const std::string& name : key->SubkeyNames().value_or(std::vector<std::string>{})) {
    if (name.size() == kGuidLength) guids.insert(name);
  }
  const std::string wanted = Lower(displayName);
  for (const std::string& guid : guids) {
    auto client = RegistryKey::Open(RegistryHive::kLocalMachine, keyPath + "\\" + guid);
    std::string value = client ? client->GetString(valueName).value_or("") : "";
    if (Lower(value) == wanted) return guid;
  }
  return {};
}

bool WriteClientValue(const std::string& valueName, const std::string& data, const std::string& guid,
                      const std::string& keyPrefix) {
  auto key = RegistryKey::Create(RegistryHive::kLocalMachine, keyPrefix + guid);
  return key && key->SetString(valueName, data);
}

bool VerifyPayload(InstallRun& run) {
  run.fileList.clear();
  for (const std::string& name : PayloadCandidates(run.productType)) {
    if (Exists(run.InstalledPath(name))) run.fileList.push_back(name);
  }
  run.log.WriteLogLine("vFileNames contains N files already there: ", std::to_string(run.fileList.size()));
  int missing = 0;
  int unsecure = 0;
  if (auto folder = platform::CreateTempFolder(platform::TempFolder(), "vtomaha-payload-")) {
    run.privateFolder = *folder;
  } else {
    run.log.WriteLogLine("Fatal error - cannot create a private folder under: ",
                         platform::TempFolder().string());
    ++missing;
  }
  for (const std::string& name : run.fileList) {
    fs::path path = run.PayloadPath(name);
    const PrivateCopy copy = TakePrivateCopy(run, name);
    if (copy.outcome == PrivateCopy::kMissing) {
      run.log.WriteLogLine("Fatal error - missing payload file: ", path.string());
      ++missing;
    } else if (copy.outcome == PrivateCopy::kRefused) {
      LogRefusedFile(run, path, copy.error);
      ++unsecure;
    } else if (RequiresSignature(name) && !CheckSignature(run, run.PrivatePath(name), path)) {
      ++unsecure;
    }
  }
  if (run.updaterPath.empty()) {
    run.log.WriteLogLine("Fatal error - cannot determine updater executable path.");
    ++missing;
  } else if (!CheckSignature(run, run.updaterPath, run.updaterPath)) {
    ++unsecure;
  }
  if (unsecure > 0)
    run.log.WriteLogLine("Fatal error - unsecure binary file(s) detected. Contact Vantrel Support.");
  if (missing > 0)
    run.log.WriteLogLine("Fatal error - missing payload file(s) detected. Contact Vantrel Support.");
  return unsecure == 0 && missing == 0;
}

bool BackUpInstalledFiles(InstallRun& run) {
  int failure = 0;
  fs::path backup = run.installFolder / "Previous" / "";
  if (!EnsureFolder(backup)) {
    run.log.WriteLogLine("Error creating subfolder 'PREVIOUS' under 'Program Files folder'");
    failure = kInstallBackupFolderFailed;
  } else {
    run.log.WriteLogLine("Verified 'Previous' folder");
    for (const std::string& name : run.fileList) {
      fs::path source = run.InstalledPath(name);
      fs::path destination = backup / name;
      if (!CheckWritable(run, destination)) {
        run.log.WriteLogLine("Error - destination path is read-only ", destination.string());
        if (!IsDocument(name)) failure = kInstallBackupReadOnly;
      }
      if (platform::CopyFileReplacing(source, destination) == 0) {
        run.log.WriteLogLine("Copied " + source.string() + " to " + destination.string() + " successfully");
        run.backedUp.insert(name);
      } else if (!IsDocument(name)) {
        run.log.WriteLogLine("Error finding or copying " + source.string() + " or " + destination.string());
        failure = kInstallBackupCopyFailed;
      }
    }
  }
  run.log.WriteLogLine("Previous version saved ");
  if (failure != 0) run.resultCode = failure;
  return failure == 0;
}

void StagePayload(InstallRun& run) {
  fs::path root = run.installFolder / "Temp" / "";
  run.log.WriteLogLine("Skipping deleting folder: ", root.string());
  if (!EnsureFolder(root)) {
    run.log.WriteLogLine("Error creating subfolder 'Temp' under versioned name");
    run.resultCode = kInstallTempFolderFailed;
    return;
  }
  run.log.WriteLogLine("Verified folder: ", root.string());
  fs::path staging = root / run.newVersion / "";
  if (!EnsureFolder(staging)) {
    run.log.WriteLogLine("Error creating subfolder 'VERSION' under 'Temp'");
    run.resultCode = kInstallStagingFolderFailed;
    return;
  }
  run.log.WriteLogLine("Verified folder: ", staging.string());
  for (const std::string& name : run.fileList) {
    fs::path source = run.PayloadPath(name);
    fs::path destination = staging / name;
    if (platform::CopyFileReplacing(run.PrivatePath(name), destination) == 0) {
      run.log.WriteLogLine("Copied " + source.string() + " to " + destination.string() + " successfully");
    } else if (!IsDocument(name)) {
      run.log.WriteLogLine("Error finding or copying: ", name);
      run.resultCode = kInstallStagingCopyFailed;
    }
  }
  run.log.WriteLogLine("Version location made under 'Temp'");
}

size_t ReplaceInstalledFiles(InstallRun& run) {
  std::set<std::string> replaced;
  for (int pass = 1; pass <= kReplacePasses; ++pass) {
    run.log.WriteLogLine("Iterating to replace Program Files folder contents from 'Temp' folder");
    run.log.WriteLogLine("   Program Files folder is: ", run.installFolder.string());
    for (const std::string& name : run.fileList) {
      ReplaceOutcome outcome = ReplaceOne(run, name);
      // A file copied only after deleting it counts when a later pass copies it at once.
      if (outcome == ReplaceOutcome::kCounted) replaced.insert(name);
      if (outcome == ReplaceOutcome::kFailed) break;
    }
    if (replaced.size() == run.fileList.size()) {
      run.log.WriteLogLine("Copied all relevant modules (" + std::to_string(replaced.size()) +
                           ") to Program Files folder from 'Temp', so breaking");
      break;
    }
    run.log.WriteLogLine("Relevant modules count is: ", std::to_string(replaced.size()));
    run.sleeper.Sleep(kPassWaitSeconds);
  }
  return replaced.size();
}

void RecordUpdate(InstallRun& run, size_t replacedCount) {
  const std::string updated = FormatUtc(std::time(nullptr), false);
  const std::string updaterTime = UpdaterTime(run.updaterPath);
  if (replacedCount < run.fileList.size()) {
    run.log.WriteLogLine("Error - cannot update locked program files.");
    run.resultCode = kInstallFilesLocked;
    return;
  }
  run.log.WriteLogLine("Updated registry with: ", run.newVersion);
  std::string guid = FindClientGuid(run.displayName, ClientKeyKind::kUpdateClient);
  // Without the edition's own entry there is nothing to record the version in; the
  // Clients key itself belongs to the update client.
  if (guid.empty()) {
    run.log.WriteLogLine("Error - no update client entry found for: ", run.displayName);
    return;
  }
  const std::string prefix = std::string(kClientsKey) + "\\";
  // A failed write is not reported: the update itself is in place.
  WriteClientValue("pv", run.newVersion, guid, prefix);
  WriteClientValue("LastUpdated", updated, guid, prefix);
  WriteClientValue("LastUpdatedVTO", updaterTime, guid, prefix);
  run.log.WriteLogLine("Updated Omaha registry at " + prefix + "pv=" + run.newVersion + " ");
}

void CopyAddinFiles(InstallRun& run) {
  fs::path folder = platform::InstallRoot() / "Vantrel Excel Add-in v1" / "";
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    run.log.WriteLogLine("Error - Excel Collab folder (" + folder.string() + ") not found.");
    return;
  }
  run.log.WriteLogLine("Confirmed Excel Collab folder is present: ", folder.string());
  run.log.WriteLogLine("Iterating to replace Excel Collab files...");
  std::set<std::string> names = {"VantrelExcelAddin.xlam", "By Selection.xlsx", "In Place.xlsx"};
  for (const std::string& name : names) {
    fs::path source = run.PayloadPath(name);
    fs::path destination = folder / name;
    // Workbooks with macros are code too: they are installed only with the publisher's
    // signature, from the copy that was checked.
    const PrivateCopy copy = TakePrivateCopy(run, name);
    if (copy.outcome == PrivateCopy::kRefused) LogRefusedFile(run, source, copy.error);
    if (copy.outcome == PrivateCopy::kRefused ||
        (copy.outcome == PrivateCopy::kTaken && !CheckSignature(run, run.PrivatePath(name), source))) {
      run.resultCode = kInstallAddinCopyFailed;
      continue;
    }
    if (copy.outcome == PrivateCopy::kTaken &&
        platform::CopyFileReplacing(run.PrivatePath(name), destination) == 0) {
      run.log.WriteLogLine("Copied " + source.string() + " to " + destination.string() + " successfully");
    } else {
      run.log.WriteLogLine("Error finding or copying " + name + ". Is file open in Excel?");
      run.resultCode = kInstallAddinCopyFailed;
    }
  }
}

} // namespace vantrel::update
