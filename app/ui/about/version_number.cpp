/*
 * Keeps a version as a list of numbers and compares versions number by number, bringing in build
 * dates only where the numbers are equal. Date text passes through one chain: it is split into
 * words, each number is read strictly, and DayCountOf checks the calendar and makes the day count.
 * A failure anywhere in that chain comes back as a status or a return value, not as an exception.
 * The running program's version joins the note of its program file with the date and time stamped
 * into this source file.
 */
#include "app/ui/about/version_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "app/core/version/product_version.h"
#include "platform/folders/known_folders.h"
#include "platform/version/file_version.h"

namespace vantrel::ui {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A run of blanks counts as one separator. __DATE__ pads a day below 10 with a blank, so "Jan  5
// 2024" must give three words, not four. The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it; find then returns npos, which min turns into the end of
    // the text.
    const size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

} // namespace

void CVersionNumber::Parse(std::string_view text) { parts = ParseVersionParts(text); }

std::string CVersionNumber::Format(int count, std::string_view separator) const {
  // Limiting the count to the list's size keeps the end iterator below in range: a count of 6 on
  // four numbers shows four.
  const size_t shown = count < 0 ? parts.size() : std::min(parts.size(), static_cast<size_t>(count));
  return JoinVersionParts(std::vector<int>(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(shown)),
                          separator);
}

int CVersionNumber::GetMajor() const { return parts.empty() ? -1 : parts[0]; }

double CVersionNumber::GetMajorMinor() const {
  const double major = parts.empty() ? -1.0 : parts[0];
  const double minor = parts.size() < 2 ? -1.0 : parts[1];
  return major + minor / 10.0;
}

bool CVersionNumber::IsLess(const CVersionNumber& other) const {
  return std::lexicographical_compare(parts.begin(), parts.end(), other.parts.begin(), other.parts.end());
}

bool CVersionNumber::IsSame(const CVersionNumber& other) const {
  if (parts != other.parts || buildDate.status != other.buildDate.status) return false;
  if (buildDate.status == VersionDate::Status::kNull) return true;
  // The statuses are known to be equal here, so testing this one covers both.
  return buildDate.IsValid() && std::fabs(buildDate.days - other.buildDate.days) < kSameBuildDays;
}

bool CVersionNumber::IsOlder(const CVersionNumber& other) const {
  if (IsLess(other)) return true;
  // Past this line neither is less, so the numbers are equal and the dates decide. 8.3 and 8.3.0
  // never get that far, because the shorter list is less.
  if (other.IsLess(*this)) return false;
  return buildDate.IsValid() && other.buildDate.IsValid() && buildDate.days < other.buildDate.days;
}

VersionDate ParseBuildDate(std::string_view date, std::string_view time) {
  const VersionDate invalid{0.0, VersionDate::Status::kInvalid};
  const std::vector<std::string_view> words = Words(date);
  if (words.size() != 3) return invalid;
  const auto* const month = std::find(kMonths.begin(), kMonths.end(), words[0]);
  int day = 0;
  int year = 0;
  if (month == kMonths.end() || !ReadWholeNumber(words[1], day) || !ReadWholeNumber(words[2], year))
    return invalid;
  // No time means midnight; a negative result is TimeOfDaySeconds reporting a text it could not
  // read.
  const double seconds = time.empty() ? 0.0 : TimeOfDaySeconds(time);
  if (seconds < 0) return invalid;
  return DayCountOf(year, static_cast<int>(month - kMonths.begin()) + 1, day, seconds);
}

bool ReadWholeNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  // from_chars takes no leading blank or plus sign, and the check of the end refuses "12a". In
  // that case value has already become 12, so callers must not use it after false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

double TimeOfDaySeconds(std::string_view text) {
  int h = 0;
  int m = 0;
  int s = 0;
  // The length is settled first, because the fixed positions read below must exist. Hours need two
  // digits: "9:05" is refused.
  if (text.size() != 5 && text.size() != 8) return -1;
  if (!ReadWholeNumber(text.substr(0, 2), h) || text[2] != ':' || !ReadWholeNumber(text.substr(3, 2), m))
    return -1;
  if (text.size() == 8 && (text[5] != ':' || !ReadWholeNumber(text.substr(6, 2), s))) return -1;
  if (h > 23 || m > 59 || s > 59) return -1;
  return h * 3600.0 + m * 60.0 + s;
}

VersionDate DayCountOf(int year, int month, int day, double seconds) {
  // Building the date checks nothing; ok() does that below, so 31 April turns invalid instead of
  // running on into May.
  const std::chrono::year_month_day ymd{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  if (year < 1 || year > 9999 || month < 1 || day < 1 || !ymd.ok())
    return {0.0, VersionDate::Status::kInvalid};
  const auto days = std::chrono::sys_days(ymd).time_since_epoch().count();
  // Noon on 1970-01-02 gives 1 + 25569 + 43200 / 86400 = 25570.5.
  return {static_cast<double>(days + kDayCountOf1970) + seconds / 86400.0, VersionDate::Status::kValid};
}

// Both macros are filled in when this source file is compiled, so a build that reuses its object
// file keeps the earlier stamp.
VersionDate ProgramBuildDate() { return ParseBuildDate(__DATE__, __TIME__); }

// The note is read on the first call and kept until the program ends. Each call builds a new
// object from it, so callers may change what they get.
CVersionNumber ProgramVersion() {
  // The program file's version note is its file version (14.3.5.31); a program without one
  // is the release's built-in product version.
  static const std::optional<platform::FileVersion> note = platform::ReadFileVersion(platform::ProgramPath());
  CVersionNumber version(note ? ToProductVersionText(note->ToString()) : std::string(kBuiltInProductVersion));
  version.buildDate = ProgramBuildDate();
  return version;
}

} // namespace vantrel::ui
