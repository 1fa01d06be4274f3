#include "tools/updater/installer.h"

#include <ctime>
#include <optional>

#include "platform/folders/known_folders.h"
#include "platform/registry/registry.h"
#include "platform/version/file_version.h"
#include "tools/common/editions.h"
#include "tools/common/update_log.h"
#include "tools/updater/payload_steps.h"

namespace vantrel::update {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

std::string LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%x", &local);
  return text;
}

// The leading decimal number of a text, as the C library reads one (blanks and a sign
// allowed before the digits); 0 when it has none.
long LeadingNumber(const std::string& text) {
  try {
    return std::stol(text);
  } catch (const std::exception&) {
    return 0;
  }
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The installed edition's folder: the default folder for the display name, else the one
// the App Paths entry of the program file names, when its major version matches.
std::optional<fs::path> FindInstallFolder(const std::string& displayName, const std::string& programFile,
                                          int majorVersion) {
  fs::path candidate = platform::InstallFolder(displayName);
  if (IsFolder(candidate)) return candidate;
  auto key = platform::RegistryKey::Open(platform::RegistryHive::kLocalMachine, kAppPathsKey + programFile);
  if (!key) return std::nullopt;
  std::string path = key->GetString("Path").value_or("");
  if (path.empty() || !IsFolder(path)) return std::nullopt;
  std::string major = key->GetString("MajorVersion").value_or("");
  if (!major.empty() && LeadingNumber(major) != majorVersion) return std::nullopt;
  return fs::path(path);
}

// The version the payload's program file carries, and the one shown to the user.
void DetermineNewVersion(InstallRun& run) {
  run.newVersion = std::to_string(run.majorVersion) + ".0.0.0";
  run.reportedVersion = run.newVersion;
  fs::path program = run.PayloadPath(run.programFile);
  std::error_code error;
  if (!fs::exists(program, error)) {
    run.log.WriteLogLine("Error - couldn't find executable.");
  } else {
    run.log.WriteLogLine("Confirmed folder: ", program.string());
    // The version of the bytes that were verified and will be installed.
    const fs::path verified = run.PrivatePath(run.programFile);
    if (auto version = platform::ReadFileVersion(fs::exists(verified, error) ? verified : program)) {
      run.newVersion = version->ToString();
      run.log.WriteLogLine("Confirmed version: ", run.newVersion);
      if (IsZeltEdition(run.productType)) {
        // The Zelt editions are marketed by major version; their files count from their own.
        platform::FileVersion reported = *version;
        reported.parts[0] = static_cast<uint16_t>(run.majorVersion);
        run.reportedVersion = reported.ToString();
      } else {
        run.reportedVersion = run.newVersion;
      }
    } else {
      run.log.WriteLogLine("Error - couldn't read version from executable.");
    }
  }
  run.log.WriteLogLine("Updating with version: ", run.newVersion);
}

// Removes the run's private copy of the payload when the run ends, whichever way it ends.
class PrivateFolderCleanup {
 public:
  explicit PrivateFolderCleanup(const InstallRun& run) : run_(run) {}
  ~PrivateFolderCleanup() {
    std::error_code error;
    if (!run_.privateFolder.empty()) fs::remove_all(run_.privateFolder, error);
  }
  PrivateFolderCleanup(const PrivateFolderCleanup&) = delete;
  PrivateFolderCleanup& operator=(const PrivateFolderCleanup&) = delete;

 private:
  const InstallRun& run_;
};

void TellResult(const InstallRun& run, const InstallerServices& services) {
  services.sleeper.Sleep(3);
  if (run.resultCode == 0) {
    services.messageBox.Show("VTOmaha",
                             "Updated " + run.programFile + " successfully to version " + run.reportedVersion,
                             MessageIcon::kInformation);
  } else {
    services.messageBox.Show("VTOmaha",
                             "Update of " + run.programFile + " to version " + run.reportedVersion +
                                 " was unsuccessful. Error code " + std::to_string(run.resultCode),
                             MessageIcon::kExclamation);
  }
}

} // namespace

int RunInstaller(const std::vector<std::string>& arguments, const InstallerServices& services) {
  UpdateLog log(UpdateLogPath("VTOmaha.log"), UpdateLog::Mode::kRecreate);
  log.WriteLogLine("VTOmaha.exe log file created on ", LocalDate());
  log.WriteLogLine("   Created on: ", __DATE__ " " __TIME__);

  // Two arguments, or three with the third ignored; anything else is a wrong call.
  if (arguments.size() < 2 || arguments.size() > 3) return kInstallUsage;
  std::optional<int> productType = ParseNumberArgument(arguments[0], 12);
  if (!productType) {
    log.WriteLogLine("Invalid product type argument: ", arguments[0]);
    return kInstallBadProductType;
  }
  std::optional<int> majorVersion = ParseNumberArgument(arguments[1], 99);
  if (!majorVersion) {
    log.WriteLogLine("Invalid major version argument: ", arguments[1]);
    return kInstallBadMajorVersion;
  }

  InstallRun run{log, services.sleeper};
  run.productType = *productType;
  run.majorVersion = *majorVersion;
  run.displayName = DisplayName(run.productType, run.majorVersion);
  run.programFile = ProgramFileName(run.productType);
  log.WriteLogLine("Program name is: ", run.programFile);

  std::optional<fs::path> installFolder =
      FindInstallFolder(run.displayName, run.programFile, run.majorVersion);
  if (!installFolder) {
    log.WriteLogLine("Unrecoverable error - installation folder cannot be found for: ", run.programFile);
    return kInstallFolderNotFound;
  }
  run.installFolder = *installFolder;
  log.WriteLogLine("App GUID Windows is: ", FindClientGuid(run.displayName, ClientKeyKind::kUninstall));

  run.updaterPath = services.updaterPath;
  run.payloadFolder = services.updaterPath.parent_path();
  if (services.updaterPath.empty() || run.payloadFolder.empty()) {
    log.WriteLogLine("Error - unable to establish valid current working directory");
    return kInstallNoPayloadFolder;
  }

  run.signing = platform::CodeSigningSettings::Load();
  PrivateFolderCleanup cleanup(run);
  if (!VerifyPayload(run)) return kInstallPayloadRejected;
  DetermineNewVersion(run);

  // An installed file is only replaced while a copy of it is kept to go back to.
  if (BackUpInstalledFiles(run)) {
    StagePayload(run);
    size_t replaced = ReplaceInstalledFiles(run);
    RecordUpdate(run, replaced);
    if (IsZeltEdition(run.productType)) CopyAddinFiles(run);
  } else {
    log.WriteLogLine("Error - the installed files could not be saved; nothing was replaced.");
  }

  TellResult(run, services);
  return run.resultCode;
}

} // namespace vantrel::update
