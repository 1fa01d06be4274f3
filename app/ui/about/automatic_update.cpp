/*
 * Drives an update from check to install as a state machine with two inputs, and starts the
 * separate opener program. Poll reads the update client's state and records it in flags; Step,
 * called with the current time, turns those flags into one UpdateStep for the caller. OnAnswer
 * feeds the user's choice back into the same flags. Start has to arm the object first, because
 * Step reports kNotDue until then.
 */
#include "app/ui/about/automatic_update.h"

#include "app/core/version/product_version.h"
#include "platform/folders/known_folders.h"
#include "platform/process/process.h"
#include "platform/version/product_family.h"

namespace vantrel::ui {
namespace {

constexpr std::uint64_t kFirstStepDelayMs = 1000;
constexpr std::uint64_t kStepSpacingMs = 2000;
constexpr const char* kOpenerName = "VTOpener";

} // namespace

void AutomaticUpdate::Start(bool on, std::uint64_t nowMs) {
  // The flags are reset only on the change from off to on, so a repeated Start(true) does not
  // disturb a running check. Switching off just clears armed_, which silences Step.
  if (on && !armed_) {
    checkBegun_ = questionAnswered_ = checkFinished_ = updateAvailable_ = false;
    downloading_ = downloadComplete_ = clientError_ = timerRunning_ = false;
    stepGate_ = true;
    stepTime_ = nowMs + kFirstStepDelayMs;
  }
  armed_ = on;
}

void AutomaticUpdate::StopPolling() {
  timerRunning_ = false;
  checkStarted_ = false;
}

UpdateStep AutomaticUpdate::Step(std::uint64_t nowMs, const std::string& appId) {
  // The spacing is added to the first delay as well: started at 10000, stepTime_ is 11000 and the
  // first step is due after 13000. Later steps lie more than 2000 ms apart.
  if (!armed_ || !stepGate_ || nowMs <= stepTime_ + kStepSpacingMs) return UpdateStep::kNotDue;
  stepTime_ = nowMs;
  // Tested before the other flags, so a finished download wins over them. Closing the gate makes
  // kExitForUpdate come only once per start.
  if (downloadComplete_) {
    stepGate_ = false;
    armed_ = questionAnswered_ = false;
    return UpdateStep::kExitForUpdate;
  }
  if (downloading_) {
    questionAnswered_ = true;
    return UpdateStep::kDownloading;
  }
  // Covers two waits: for the check to finish and, once the user has accepted, for the download to
  // begin. checkBegun_ keeps a second check from starting in either.
  if (!checkFinished_ || updateAccepted_) {
    if (checkBegun_) {
      // clientError_ is set by Poll, so an error from the client surfaces here at the next due
      // step and disarms the object.
      if (!clientError_) return UpdateStep::kWait;
      armed_ = updateAccepted_ = questionAnswered_ = false;
      return UpdateStep::kInstallFailed;
    }
    StopPolling();
    updateAvailable_ = false;
    checkStarted_ = client_.CheckForUpdate(appId);
    timerRunning_ = checkStarted_;
    if (checkStarted_) {
      checkBegun_ = true;
      return UpdateStep::kChecking;
    }
    armed_ = updateAccepted_ = questionAnswered_ = false;
    return UpdateStep::kUnreachable;
  }
  // The gate stays open, so kAsk returns at each due step until OnAnswer changes the state.
  if (updateAvailable_) return questionAnswered_ ? UpdateStep::kAvailable : UpdateStep::kAsk;
  updateAccepted_ = stepGate_ = questionAnswered_ = armed_ = false;
  return UpdateStep::kNoUpdate;
}

std::optional<int> AutomaticUpdate::OnAnswer(UpdateAnswer answer, int today, int remindDays) {
  questionAnswered_ = true;
  if (answer == UpdateAnswer::kAutomatically) {
    updateAccepted_ = true;
    // Poll paused itself when it found the update; setting the flag again lets it follow the
    // download.
    if (client_.Download()) timerRunning_ = true;
    return std::nullopt;
  }
  StopPolling();
  armed_ = questionAnswered_ = updateAccepted_ = false;
  // Reminding later gives a day number, so today 45000 with 14 days gives 45014; the remaining
  // answers give 0. The automatic choice returned nothing above.
  return answer == UpdateAnswer::kRemindLater ? today + remindDays : 0;
}

void AutomaticUpdate::Poll() {
  if (!timerRunning_) return;
  const std::optional<int> state = client_.State();
  if (!state) {
    StopPolling();
    return;
  }
  switch (*state) {
    case kClientUpdateAvailable:
      updateAvailable_ = checkFinished_ = true;
      timerRunning_ = false; // paused: the client keeps the update for the download
      break;
    case kClientDownloading:
      downloading_ = true;
      break;
    case kClientDownloadComplete:
    case kClientUnpacking:
    case kClientPatching:
    case kClientReadyToInstall:
      downloading_ = false;
      downloadComplete_ = true;
      if (!client_.Install()) StopPolling(); // asked again at every poll while the client stays here
      break;
    case kClientInstallComplete:
      StopPolling();
      break;
    case kClientNoUpdate:
      StopPolling();
      // With updateAvailable_ still false, a finished check makes the next due Step report
      // kNoUpdate.
      checkFinished_ = true;
      break;
    case kClientError:
      StopPolling();
      clientError_ = true;
      break;
    // Other states change no flag and leave polling on, so the next poll simply asks again.
    default:
      break;
  }
}

bool IsRelaunchableProductType(int productType) { return platform::IsFamilyProductType(productType); }

// Fills logLine only when the product type or version is rejected, so a false result can come with
// an unchanged log line.
bool LaunchVTOpener(const std::filesystem::path& programFolder, int productType, int majorVersion,
                    std::string& logLine) {
  const std::filesystem::path opener = programFolder / kOpenerName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(opener, error)) return false; // nothing logged
  if (!IsRelaunchableProductType(productType)) {
    logLine = "Error - invalid product type";
    return false;
  }
  // Both ends are allowed: 8 and 14 start the opener, 7 and 15 are rejected.
  if (majorVersion < 8 || majorVersion > 14) {
    logLine = "Error - invalid product version";
    return false;
  }
  // The opener's own path is its first argument already: the two numbers follow it.
  const platform::StartedProcess started = platform::StartProcess(
      opener, {std::to_string(productType), std::to_string(majorVersion)}, programFolder);
  return started.pid > 0;
}

bool OpenerRelauncher::StartRelauncher(std::string& logLine) {
  const std::filesystem::path folder = platform::ProgramFolder();
  if (folder.empty()) return false; // the program's own path cannot be read
  return LaunchVTOpener(folder, platform::kProgramProductCode, GetProductMajorVersion(), logLine);
}

} // namespace vantrel::ui
