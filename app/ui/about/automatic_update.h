// The automatic update without a toolkit: the update client behind an interface, its wrapper
// `UpdateCheck` (check, poll, pause, stop), the state machine that the date-range pane's idle
// update steps at least 2,000 ms apart, and the start of the relauncher. The window side does
// what each step asks (status texts, the wait window, the question, the exit); times are
// milliseconds of one monotonic clock handed in, so tests drive it with their own.
//
// This system has no update client service: NoUpdateClient says none is present, so an armed
// update ends at its first step with the unreachable-server message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/commands/document/program_relaunch.h"

namespace vantrel::ui {

// The update client's states, as its interface numbers them.
enum UpdateClientState : int {
  kClientUpdateAvailable = 4,
  kClientDownloading = 7,
  kClientDownloadComplete = 8,
  kClientUnpacking = 9,
  kClientPatching = 10,
  kClientReadyToInstall = 11,
  kClientInstallComplete = 14,
  kClientNoUpdate = 16,
  kClientError = 17,
};

class UpdateClient {
 public:
  virtual ~UpdateClient() = default;
  // Asks the client to check the application for an update; false when it refuses or is absent.
  virtual bool CheckForUpdate(const std::string& appId) = 0;
  // The state of the application in the client; nothing when it cannot be read.
  virtual std::optional<int> State() = 0;
  virtual bool Install() = 0;
  virtual bool Download() = 0;
};

// The client of this system: none is present.
class NoUpdateClient final : public UpdateClient {
 public:
  bool CheckForUpdate(const std::string&) override { return false; }
  std::optional<int> State() override { return std::nullopt; }
  bool Install() override { return false; }
  bool Download() override { return false; }
};

// What one step of the machine asks of the window.
enum class UpdateStep {
  kNotDue,        // not armed, or too soon after the last step
  kWait,          // nothing to show yet
  kExitForUpdate, // download complete: save the settings, start the relauncher, exit
  kDownloading,   // status "Downloading software update..."
  kChecking,      // status "Checking for software updates..."
  kUnreachable,   // the check did not start: the unreachable-server message, disarmed
  kInstallFailed, // the client reported an error: the installation-failed message, disarmed
  kAsk,           // an update is available: ask the newer-version question (OnAnswer)
  kAvailable,     // an update is available and the question answered
  kNoUpdate,      // the check found nothing: "No update is available", wait 5 s, disarmed
};

enum class UpdateAnswer { kAutomatically, kManually, kRemindLater };

class AutomaticUpdate {
 public:
  explicit AutomaticUpdate(UpdateClient& client) : client_(client) {}

  // Arms (from the disarmed state: every mark cleared, the first step 3,000 ms on) or disarms.
  void Start(bool on, std::uint64_t nowMs);
  bool Armed() const { return armed_; }
  bool Downloading() const { return downloading_; }
  bool TimerRunning() const { return timerRunning_; }
  // One step when due (the gate open and more than 2,000 ms after the last).
  UpdateStep Step(std::uint64_t nowMs, const std::string& appId);
  // The answer to the question of kAsk; with "Remind Me Later" the days chosen. Returns the
  // OmahaAutoCheckNext to keep (0 after "Update Manually"), nothing after "Update
  // Automatically", which starts the download.
  std::optional<int> OnAnswer(UpdateAnswer answer, int today, int remindDays);
  // The timer's poll (every 250 ms while TimerRunning).
  void Poll();

 private:
  void StopPolling();
  UpdateClient& client_;
  bool armed_ = false;
  bool stepGate_ = false;
  std::uint64_t stepTime_ = 0;
  bool checkBegun_ = false;
  bool checkStarted_ = false;
  bool updateAvailable_ = false;
  bool checkFinished_ = false;
  bool downloading_ = false;
  bool downloadComplete_ = false;
  bool clientError_ = false;
  bool timerRunning_ = false;
  bool questionAnswered_ = false;
  bool updateAccepted_ = false;
};

// The two product types the relauncher restarts: the program's family (its two editions).
bool IsRelaunchableProductType(int productType);
// Starts "VTOpener" of the program's folder with the product type and the major version, in
// that folder; false when it is missing, the product type or version (8 to 14) is not one it
// relaunches (`logLine` then says why), or it could not be started.
[[nodiscard]] bool LaunchVTOpener(const std::filesystem::path& programFolder, int productType,
                                  int majorVersion, std::string& logLine);

// The desktop's restart: the relaunch utility of the running program's folder, with this
// program's product type and major version.
class OpenerRelauncher final : public ProgramRelauncher {
 public:
  [[nodiscard]] bool StartRelauncher(std::string& logLine) override;
};

} // namespace vantrel::ui
