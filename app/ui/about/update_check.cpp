/*
 * Turns one reply of the update server into an outcome and the outcome into the user's text, and
 * keeps the day arithmetic of the automatic check. EvaluateUpdateReply parses through CUpdateInfo
 * and compares versions; the message functions only read the outcome it returns. Schedule values
 * are whole UTC day numbers, so they add and compare as plain integers. Apart from the diagnostics
 * log and the options that AsksToday fills in, results are handed back as values.
 */
#include "app/ui/about/update_check.h"

#include <array>
#include <cmath>
#include <fstream>

#include "platform/language/language_texts.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using platform::FormatStringText;

constexpr std::time_t kSecondsPerDay = 86400;

// Text that does not fit the 64 characters comes back empty, because strftime then returns 0 as
// the length.
std::string UtcText(std::time_t now, const char* format) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 64> text{};
  return std::string(text.data(), std::strftime(text.data(), text.size(), format, &utc));
}

} // namespace

// The address is not set here: a caller that shows the refusal message has to fill it in, as that
// text names it.
UpdateCheckOutcome EvaluateUpdateReply(const std::optional<HttpsReply>& reply,
                                       const CVersionNumber& current) {
  UpdateCheckOutcome outcome;
  outcome.current = current;
  // Until an entry is chosen the latest version equals the running one, so early returns still
  // carry a usable version.
  outcome.latest = current;
  if (!reply) {
    outcome.result = UpdateCheckResult::kRefused;
    return outcome;
  }
  if (!reply->ok) return outcome; // unreachable
  CUpdateInfo info;
  info.SetReply(reply->body);
  info.ParseReply();
  if (info.entries.empty()) {
    outcome.result = UpdateCheckResult::kNotAvailable;
    return outcome;
  }
  outcome.latest = info.GetLatestEntry();
  outcome.result =
      IsNewerVersion(current, outcome.latest) ? UpdateCheckResult::kNewer : UpdateCheckResult::kCurrent;
  return outcome;
}

std::string FormatVersionDate(const VersionDate& date) {
  if (!date.IsValid()) return {};
  // Day counts are fractional, so the seconds are rounded, not truncated: a product just under a
  // whole second would otherwise lose one, and at midnight show the day before. Half a day gives
  // 43200.
  const auto seconds = static_cast<std::time_t>(std::llround((date.days - kDayCountOf1970) * 86400.0));
  std::tm utc{};
  gmtime_r(&seconds, &utc); // the day count is a calendar date: shown as it is
  std::array<char, 64> text{};
  return std::string(text.data(), std::strftime(text.data(), text.size(), "%x", &utc));
}

std::string UpdateCheckMessage(const UpdateCheckOutcome& outcome, std::string_view separator) {
  const std::string current = outcome.current.Format(-1, separator);
  switch (outcome.result) {
    case UpdateCheckResult::kRefused:
      return FormatStringText(platform::kIdsUpdateAddressRefused, {outcome.address});
    case UpdateCheckResult::kUnreachable:
      return platform::GetResourceString(platform::kIdsUpdateServerUnreachable);
    case UpdateCheckResult::kNotAvailable:
      return FormatStringText(platform::kIdsUpdateInfoNotAvailable,
                              {current, FormatVersionDate(outcome.current.buildDate)});
    case UpdateCheckResult::kCurrent:
      return FormatStringText(platform::kIdsVersionIsCurrent,
                              {current, outcome.latest.Format(-1, separator)});
    case UpdateCheckResult::kNewer:
      break;
  }
  return {};
}

std::string NewerVersionText(const UpdateCheckOutcome& outcome, std::string_view separator) {
  return FormatStringText(
      platform::kIdsNewerVersionOffered,
      {outcome.latest.Format(-1, separator), FormatVersionDate(outcome.latest.buildDate),
       outcome.current.Format(-1, separator), FormatVersionDate(outcome.current.buildDate)});
}

// The division drops the time of day, so the number changes at midnight UTC, not local midnight:
// 1700000000 gives 19675.
int DayNumber(std::time_t now) { return static_cast<int>(now / kSecondsPerDay); }

bool IsAutoCheckDue(int today, int autoCheckLast, int autoCheckDays) {
  const int last = autoCheckLast == 0 ? today - autoCheckDays : autoCheckLast;
  return today >= last + autoCheckDays;
}

int RemindLaterCheckLast(int today, int remindDays, int autoCheckDays) {
  // Shifts the last check so that IsAutoCheckDue lands on the chosen day. With today 20000, 7 days
  // to wait and a 30-day interval it gives 19977, and 19977 + 30 is 20007.
  return today + remindDays - autoCheckDays;
}

bool AutomaticUpdateCheck::AsksToday(bool firstRun, int today, _inivalex& options) {
  // A check that is switched off does not use up the run's one chance; switching it on later in
  // the same run still works.
  if (ranThisRun_ || options.AutoCheckUpdates == 0) return false;
  // Marked before the first-run test, so a first run uses up its chance without asking and leaves
  // the schedule untouched.
  ranThisRun_ = true;
  if (firstRun) return false;
  if (options.OmahaAutoCheckNext == 0 || options.EnableOmahaAutoUpdates == 0)
    options.OmahaAutoCheckNext = today;
  // Back-dating by a full interval makes the test below come out due today.
  if (options.AutoCheckLast == 0) options.AutoCheckLast = today - options.AutoCheckDays;
  return IsAutoCheckDue(today, options.AutoCheckLast, options.AutoCheckDays);
}

UpdateReport ReportUpdateOutcome(bool updateInProgress, std::string_view versionLastSaved,
                                 const CVersionNumber& running, int retCode, bool debugKeys,
                                 std::string_view separator) {
  UpdateReport report;
  if (!updateInProgress && versionLastSaved.empty()) return report;
  const CVersionNumber last(versionLastSaved);
  if (last.parts.empty()) return report; // a saved version that cannot be read tells nothing
  const std::string runningText = running.Format(-1, separator);
  // Only the order of the two versions decides between installed and downgraded; a failure code
  // counts just when neither is less than the other.
  if (last.IsLess(running)) {
    report = {UpdateReport::Kind::kInstalled, FormatStringText(platform::kIdsUpdateInstalled, {runningText})};
  } else if (running.IsLess(last)) {
    report = {UpdateReport::Kind::kDowngrade,
              FormatStringText(platform::kIdsUpdateDowngraded, {last.Format(-1, separator), runningText})};
  } else if (retCode > 0 && debugKeys) {
    report = {UpdateReport::Kind::kFailed,
              FormatStringText(platform::kIdsUpdateFailedCode, {std::to_string(retCode)})};
  }
  return report;
}

int ReadRetCode(const std::optional<std::string>& text) {
  // ReportUpdateOutcome reports codes above 0 only, so -1 passes as no failure.
  int code = -1;
  if (!text || !ReadWholeNumber(*text, code)) return -1;
  return code;
}

void WriteServerDiagnostics(const std::filesystem::path& folder, std::string_view product,
                            std::string_view user, std::string_view url, std::string_view reply,
                            std::time_t now) {
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing. The folder is
  // not created here.
  if (!std::filesystem::is_directory(folder, error)) return;
  std::ofstream log(folder / "ServerDiags.log", std::ios::app);
  log << UtcText(now, "%F") << ' ' << UtcText(now, "%T") << "   Product: " << product << "   User: " << user
      << '\n'
      << "URL: " << url << '\n'
      << "Server response: \n"
      << reply << '\n';
}

} // namespace vantrel::ui
