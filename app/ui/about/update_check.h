// What an update check concludes and tells, without a toolkit: the outcome of one request,
// the message of each outcome, the automatic check's schedule, the start-up report of the last
// update and the server diagnostics log.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/settings/inival.h"
#include "app/ui/about/update_info.h"
#include "app/ui/about/update_request.h"

namespace vantrel::ui {

enum class UpdateCheckResult {
  kRefused,      // the server's address is no https:// address: nothing was sent
  kUnreachable,  // no complete reply
  kNotAvailable, // a reply that lists no build of this product
  kNewer,        // the server lists a newer build
  kCurrent,      // the running build is current or newer
};

struct UpdateCheckOutcome {
  UpdateCheckResult result = UpdateCheckResult::kUnreachable;
  CVersionNumber current;
  CVersionNumber latest;
  std::string address; // the server's address, which a refusal names
};

// The outcome of a reply (nothing for a refused address) for the running version.
UpdateCheckOutcome EvaluateUpdateReply(const std::optional<HttpsReply>& reply, const CVersionNumber& current);
// What the user is told of an outcome; versions in the separator, dates as the user's locale
// writes a date. Empty for kNewer, which asks instead.
std::string UpdateCheckMessage(const UpdateCheckOutcome& outcome, std::string_view separator);
// The question of a newer build: its version and date and the running one's.
std::string NewerVersionText(const UpdateCheckOutcome& outcome, std::string_view separator);
// A date of a day count as the user's locale writes a date; empty when it is not valid.
std::string FormatVersionDate(const VersionDate& date);

// The day number of a time: whole days since 1970-01-01 00:00 UTC.
int DayNumber(std::time_t now);
// Whether the automatic check is due today: AutoCheckLast 0 (never checked) counts as
// today - AutoCheckDays, so the first check comes at once.
bool IsAutoCheckDue(int today, int autoCheckLast, int autoCheckDays);
// The AutoCheckLast after "Remind Me Later" with the days chosen: the next check falls due
// that many days from today.
int RemindLaterCheckLast(int today, int remindDays, int autoCheckDays);

// The automatic check that a project posts once it is open or new. It runs at most once in a
// run of the program, only while AutoCheckUpdates is on, and never on a first run (no settings
// file at start-up, or one too small to have been written by a run). Once it runs it fills the
// schedule's blanks: a never-checked AutoCheckLast becomes today - AutoCheckDays, and
// OmahaAutoCheckNext becomes today where it is 0 or the automatic update is off.
class AutomaticUpdateCheck {
 public:
  // Whether the check asks the server today; fills the options' schedule as it decides.
  bool AsksToday(bool firstRun, int today, _inivalex& options);

 private:
  bool ranThisRun_ = false;
};

// The start-up report of the last update: the running version against the version that last
// saved the settings. Nothing unless an update was in progress or a version was saved; a
// version text without numbers is ignored; a failure code only with the debug keys.
struct UpdateReport {
  enum class Kind { kNone, kInstalled, kDowngrade, kFailed };
  Kind kind = Kind::kNone;
  std::string text;
};
UpdateReport ReportUpdateOutcome(bool updateInProgress, std::string_view versionLastSaved,
                                 const CVersionNumber& running, int retCode, bool debugKeys,
                                 std::string_view separator);
// The update client's RetCode text as a number; -1 when it is missing or no number.
int ReadRetCode(const std::optional<std::string>& text);

// Appends the request's record to "ServerDiags.log" in the folder: the UTC date and time, the
// product and user, the address and the reply. Writes only when the folder exists and the
// log can be opened; the log is optional, so a failure is silent.
void WriteServerDiagnostics(const std::filesystem::path& folder, std::string_view product,
                            std::string_view user, std::string_view url, std::string_view reply,
                            std::time_t now);

} // namespace vantrel::ui
