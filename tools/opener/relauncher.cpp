/*
 * Waits for the desktop program to close and for its update to arrive, then starts it again.
 * RunOpener checks the arguments, finds the program through the recorded install folder, pauses,
 * waits for running instances and gives the installer time to replace the files. It then compares
 * the installed version with the newest staged one and starts the program even if they still
 * differ. OpenerRun carries the log, the services and the paths through these steps. All pauses
 * and the process list come from the services, so a run can be driven without real waiting.
 */
#include "tools/opener/relauncher.h"

#include <climits>
#include <optional>

#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/version/file_version.h"
#include "tools/common/editions.h"
#include "tools/common/update_log.h"

namespace vantrel::update {
namespace {

namespace fs = std::filesystem;

constexpr int kSnoozeSeconds = 5;
constexpr int kPassWaitSeconds = 2;
// The limit is exceeded, not reached, when waiting ends: the sixteenth pass that finds an instance
// is the last.
constexpr int kMaxWaitingPasses = 15;
constexpr int kGraceSeconds = 15;
constexpr int kVersionTries = 10;

// The state of one run. The log and the services are references to objects that must outlive it,
// and the paths stay empty until RunOpener has checked the arguments.
struct OpenerRun {
  UpdateLog& log;
  const OpenerServices& services;
  int productType = 0;
  int majorVersion = 0;
  std::string programFile{};
  fs::path installFolder{};
  fs::path programPath{};
};

// The installation folder that the update client's installer recorded for the product.
fs::path ReadInstallFolder(const std::string& productName) {
  // A backslash separates registry keys, so a name containing one would address a different key.
  if (productName.find('\\') != std::string::npos) return {};
  auto key = platform::RegistryKey::Open(platform::RegistryHive::kLocalMachine,
                                         "SOFTWARE\\WOW6432Node\\Vantrel\\" + productName);
  if (!key) return {};
  return key->GetString("InstallFolder").value_or("");
}

// Waits while a process of the program runs: up to 16 passes, 2 seconds apart, then asks
// the user to close it and goes on. False when the process list cannot be read.
bool WaitForProgramToClose(OpenerRun& run) {
  for (int passes = 0;;) {
    run.log.WriteLogLine("Waiting for program to close...");
    // Pauses before looking, so even a program that has already closed costs one 2-second pass.
    run.services.sleeper.Sleep(kPassWaitSeconds);
    auto processes = run.services.listProcesses();
    if (!processes) {
      run.log.WriteLogLine("Error enumerating processes, exiting program");
      return false;
    }
    int found = 0;
    for (const platform::ProcessEntry& process : *processes) {
      // The whole name must match, and pid 0 does not count. The loop does not stop at the first
      // match, so each instance gets its own log line.
      if (process.pid != 0 && process.name == run.programFile) {
        run.log.WriteLogLine(run.programFile + " was found in running processes so keep waiting.");
        ++found;
      }
    }
    if (found == 0) {
      run.log.WriteLogLine(run.programFile + " was NOT found in running processes so can stop waiting!");
      return true;
    }
    if (++passes > kMaxWaitingPasses) {
      run.log.WriteLogLine("Warning - one or more instances of the program were detected.");
      run.services.messageBox.Show("VTOpener", "Please close all instances of Vantrel",
                                   MessageIcon::kExclamation);
      // True although an instance still runs: the user has been told, and the update goes on.
      return true;
    }
  }
}

// The version the installer is putting in place: the newest staged copy of the program
// below "Temp", or "<major>.0.0.0" when there is none to read.
std::string StagedVersion(OpenerRun& run) {
  std::string fallback = std::to_string(run.majorVersion) + ".0.0.0";
  fs::path root = run.installFolder / "Temp";
  std::vector<fs::path> files;
  std::vector<fs::path> staged;
  // If the walk fails part way, the files gathered so far are ignored and the result is the same
  // as with no staged copy.
  if (ListFilesRecursive(root, files)) {
    for (const fs::path& file : files) {
      if (file.filename() == run.programFile) staged.push_back(file);
    }
  }
  if (staged.empty()) {
    run.log.WriteLogLine("Advisory - couldn't find: ", root.string());
    run.log.WriteLogLine("This is OK for first time execution.");
    return fallback;
  }
  std::optional<platform::FileVersion> newest;
  for (const fs::path& file : staged) {
    auto version = platform::ReadFileVersion(file);
    // Copies without a readable version are passed over, so one damaged file does not hide a good
    // one.
    if (version && (!newest || *version > *newest)) newest = version;
  }
  if (!newest) {
    // Reached only when no staged copy had a readable version; the log names the last one found.
    run.log.WriteLogLine("Warning - couldn't read version from new version: ", staged.back().string());
    return fallback;
  }
  return newest->ToString();
}

// Gives the installed program up to ten one-second tries to carry the new version.
void WaitForNewVersion(OpenerRun& run, const std::string& newVersion) {
  // The check comes before the pause, so a version already in place costs no time. A missing or
  // unreadable file uses up a try like a wrong version does, as the installer may be replacing it
  // at that moment.
  for (int tries = 0;;) {
    std::error_code error;
    if (!fs::exists(run.programPath, error)) {
      run.log.WriteLogLine("Error - couldn't find installed executable: ", run.programPath.string());
    } else if (auto installed = platform::ReadFileVersion(run.programPath)) {
      if (installed->ToString() == newVersion) return;
    } else {
      run.log.WriteLogLine("Warning - couldn't read version from installed executable: ",
                           run.programPath.string());
    }
    run.services.sleeper.Sleep(1);
    if (++tries == kVersionTries) {
      run.log.WriteLogLine("Warning - unable to update. Starting existing version of Vantrel.");
      return;
    }
  }
}

int StartProgram(OpenerRun& run) {
  // The program starts without arguments and with the install folder as its working directory;
  // that path is empty when no folder was recorded.
  platform::StartedProcess started = platform::StartProcess(run.programPath, {}, run.installFolder);
  if (started.error != 0) {
    run.log.WriteLogLine("CreateProcess failed, GLE=", std::to_string(started.error));
    return kOpenerStartFailed;
  }
  run.log.WriteLogLine("CreateProcess launched: ", run.programPath.string());
  if (run.log.is_open()) {
    run.log.WriteLogLine("ShellExecute calls: ", run.programPath.string());
    run.log.WriteLogLine("ShellExecute returns: ", "Success");
  }
  return kOpenerStarted;
}

// Checks the arguments in the order: digits and bounds of both, then the edition and the
// major version range. 0 when they hold, else the exit code (logged).
int CheckArguments(UpdateLog& log, const std::vector<std::string>& arguments, int& productType,
                   int& majorVersion) {
  if (arguments.size() != 2) {
    // Adds one for the program name, which is not among the arguments.
    log.WriteLogLine("Incorrect usage: argc=", std::to_string(arguments.size() + 1));
    return kOpenerUsage;
  }
  // Only the bound is checked here, so "3" passes and is refused later by the edition check, with
  // a different exit code.
  std::optional<int> type = ParseNumberArgument(arguments[0], 9);
  if (!type) {
    log.WriteLogLine("Invalid product type argument: ", arguments[0]);
    return kOpenerBadProductType;
  }
  std::optional<int> major = ParseNumberArgument(arguments[1], 99);
  if (!major) {
    log.WriteLogLine("Invalid major version argument: ", arguments[1]);
    return kOpenerBadMajorVersion;
  }
  if (!IsZeltEdition(*type)) {
    log.WriteLogLine("Invalid product type argument: ", arguments[0]);
    return kOpenerNotZelt;
  }
  if (*major < 8 || *major > 14) {
    log.WriteLogLine("Invalid major version argument: ", arguments[1]);
    return kOpenerMajorOutOfRange;
  }
  // The outputs are set only once every check has passed.
  productType = *type;
  majorVersion = *major;
  return 0;
}

} // namespace

bool ListFilesRecursive(const fs::path& root, std::vector<fs::path>& files) {
  // Folders still to read, used as a stack. A folder is read to its end before any subfolder is
  // taken from here, which puts its own files first in the result.
  std::vector<fs::path> folders{root};
  while (!folders.empty()) {
    fs::path folder = folders.back();
    folders.pop_back();
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // One unreadable folder fails the whole walk; files then keeps what was added before.
    if (error) return false;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
      if (error) return false;
      // A link is an entry like a file and is never entered: links may form loops or
      // lead out of the folder.
      std::error_code kindError;
      // If the kind cannot be determined, the entry is listed as a file and not entered.
      if (entries->symlink_status(kindError).type() == fs::file_type::directory) {
        folders.push_back(entries->path());
      } else {
        files.push_back(entries->path());
      }
    }
    // A failed increment turns the iterator into the end iterator, which ends the loop, so the
    // error has to be checked again here.
    if (error) return false;
  }
  return true;
}

int RunOpener(const std::vector<std::string>& arguments, const OpenerServices& services) {
  // Opened before the arguments are checked, so that refused runs are logged too.
  UpdateLog log(UpdateLogPath("VTOpener.log"), UpdateLog::Mode::kAppend);
  OpenerRun run{log, services};
  if (int failure = CheckArguments(log, arguments, run.productType, run.majorVersion); failure != 0)
    return failure;

  std::string productName = ProductName(run.productType, run.majorVersion);
  log.WriteLogLine("Product name is: ", productName);
  run.installFolder = ReadInstallFolder(productName);
  if (run.installFolder.empty()) {
    // Not fatal: the program is then looked for in the current folder.
    log.WriteLogLine("Error - unable to retrieve Omaha-created install folder");
  } else {
    log.WriteLogLine("Program path should be: ", run.installFolder.string());
  }

  run.programFile = ProgramFileName(run.productType);
  run.programPath = run.installFolder / run.programFile; // a bare name without a folder
  // PATH_MAX counts the terminating null and size() does not, so an equal length is already too
  // long.
  if (run.programPath.string().size() >= PATH_MAX) {
    log.WriteLogLine("Error - failed to combine path and exe name");
    return kOpenerPathNotCombined;
  }
  log.WriteLogLine("Program file path should be: ", run.programPath.string());
  std::error_code error;
  // Checked before the first pause, so a wrong installation ends the run at once. The file may
  // still vanish later, which WaitForNewVersion tolerates.
  if (!fs::is_regular_file(run.programPath, error)) {
    log.WriteLogLine("Error - target exe missing or not a file: ", run.programPath.string());
    return kOpenerProgramMissing;
  }
  log.WriteLogLine("Found program at: ", run.programPath.string());

  log.WriteLogLine("Begin 5-second snooze...");
  services.sleeper.Sleep(kSnoozeSeconds);
  if (!WaitForProgramToClose(run)) return kOpenerNoProcessList;

  log.WriteLogLine("Preparing to sleep for 15 seconds to allow VTOmaha to update the files...");
  services.sleeper.Sleep(kGraceSeconds);
  log.WriteLogLine("Finished sleeping.");

  // The staged version is read once, after the grace period, and stays the target for all tries.
  WaitForNewVersion(run, StagedVersion(run));
  return StartProgram(run);
}

} // namespace vantrel::update
