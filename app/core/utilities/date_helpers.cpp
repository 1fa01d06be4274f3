/*
 * Moves a date-time between OleDate, time values and text by way of plain calendar fields. The
 * private helpers wrap the C library's conversions, and a failed one comes back as nullopt, which
 * the public functions turn into 0, an invalid date, a zero date or the unchanged input. Time
 * values in UTC are built by the local-time constructor too, so they differ from true epoch
 * seconds by the zone offset and must pass through TimeUtcToLocal before they are shown as local
 * time. Results depend on the process's time zone and, for the locale texts, on the user's
 * formats.
 */
#include "app/core/utilities/date_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <optional>

#include "platform/locale/locale_info.h"

namespace vantrel::app {
namespace {

using platform::DateTimeFields;

constexpr double kHalfSecond = 5.787037037037037e-6; // in days
constexpr TimeValue kOneDay = 86400;

std::tm ToTm(const DateTimeFields& f) {
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  // A negative flag makes mktime work out daylight saving itself; the 0 left by the initialiser
  // would declare every time to be standard time.
  tm.tm_isdst = -1;
  return tm;
}

DateTimeFields FromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// mktime of the fields; nullopt when the library cannot represent them. A sentinel in
// tm_wday tells a failure from the legitimate result -1.
std::optional<TimeValue> LocalConstructor(const DateTimeFields& fields) {
  std::tm tm = ToTm(fields);
  tm.tm_wday = -1;
  const std::time_t result = std::mktime(&tm);
  if (tm.tm_wday == -1) return std::nullopt;
  return static_cast<TimeValue>(result);
}

std::optional<DateTimeFields> LocalFields(TimeValue time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return std::nullopt;
  return FromTm(tm);
}

std::optional<DateTimeFields> UtcFields(TimeValue time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  if (gmtime_r(&t, &tm) == nullptr) return std::nullopt;
  return FromTm(tm);
}

// The inverse of UtcFields: timegm reads the fields as UTC, so neither the time zone nor daylight
// saving enters.
TimeValue UtcFromFields(const DateTimeFields& fields) {
  std::tm tm = ToTm(fields);
  return static_cast<TimeValue>(timegm(&tm));
}

// The UTC time value of a file time: its UTC fields through the local-time constructor,
// with dates before 1970 moved to 1970-01-01.
TimeValue FileTimeToUtcTimeValue(TimeValue instant) {
  auto fields = UtcFields(instant);
  if (!fields) return 0;
  if (fields->year < 1970) fields->year = 1970, fields->month = 1, fields->day = 1;
  return LocalConstructor(*fields).value_or(0);
}

// The number made of the digits at the start of the text; 0 when there are none.
int LeadingNumber(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

} // namespace

bool IsSameOrLater(const OleDate& a, const OleDate& b) {
  if (a.IsValid() && b.IsValid() && a.Value() > b.Value()) return true;
  if (a.GetStatus() != b.GetStatus()) return false;
  // The tolerance matters only when a is earlier: 0.3 seconds before b still counts as the same, a
  // full second before does not.
  if (a.IsValid()) return std::fabs(a.Value() - b.Value()) < kHalfSecond;
  return a.GetStatus() == OleDate::Status::Null;
}

OleDate TimeToOleDate(TimeValue time) {
  const auto fields = LocalFields(time);
  return fields ? OleDate::FromFields(*fields) : OleDate::Invalid();
}

TimeValue OleDateToTime(const OleDate& date) {
  static const OleDate kThreshold(1970, 1, 1, 1, 1, 1);
  if (!date.IsValid() || !IsSameOrLater(date, kThreshold)) return 0;
  const auto fields = date.Fields();
  if (!fields || fields->year < 1900) return 0;
  return LocalConstructor(*fields).value_or(0);
}

TimeValue GetCurrentUtcTime() {
  const auto fields = UtcFields(static_cast<TimeValue>(std::time(nullptr)));
  // In a zone two hours ahead of UTC, 12:00 UTC is encoded as if it were 12:00 local, giving a
  // value 7200 below std::time.
  return fields ? LocalConstructor(*fields).value_or(0) : 0;
}

OleDate GetCurrentUtcOleDateTime() {
  const auto fields = UtcFields(static_cast<TimeValue>(std::time(nullptr)));
  return fields ? OleDate::FromFields(*fields) : OleDate::Invalid();
}

TimeValue TimeUtcToLocal(TimeValue utcTime) {
  // Also lets the 0 that the file time functions return on failure pass through unchanged.
  if (utcTime < kOneDay) return utcTime;
  // LocalFields undoes the local-time constructor and so recovers the UTC calendar fields. Two
  // hours ahead of UTC, a value standing for 12:00 UTC gives the fields 12:00, timegm makes them
  // the true instant, and the second LocalFields gives 14:00, which is encoded again.
  const auto utcFields = LocalFields(utcTime);
  if (!utcFields) return utcTime;
  const auto local = LocalFields(UtcFromFields(*utcFields));
  if (!local) return utcTime;
  if (local->year < 1900) return 0;
  return LocalConstructor(*local).value_or(utcTime);
}

OleDate OleDateUtcToLocal(const OleDate& date) {
  const auto fields = date.Fields();
  if (!fields) return OleDate();
  const auto local = LocalFields(UtcFromFields(*fields));
  return local ? OleDate::FromFields(*local) : OleDate();
}

OleDate OleDateLocalToUtc(const OleDate& date) {
  const auto fields = date.Fields();
  if (!fields) return OleDate();
  // mktime settles the hour that daylight saving skips or repeats, so such a time need not survive
  // a round trip through OleDateUtcToLocal.
  const auto instant = LocalConstructor(*fields);
  if (!instant) return OleDate();
  const auto utc = UtcFields(*instant);
  return utc ? OleDate::FromFields(*utc) : OleDate();
}

TimeValue GetFileCreationTime(const std::filesystem::path& path) {
  struct statx info {};
  // statx can succeed without supplying a creation time, so the returned mask has to be tested as
  // well as the result.
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME)) return 0;
  return FileTimeToUtcTimeValue(info.stx_btime.tv_sec);
}

TimeValue GetFileWriteTime(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return FileTimeToUtcTimeValue(info.st_mtim.tv_sec);
}

OleDate GetFileWriteOleDateLocal(const std::filesystem::path& path) {
  // For an unreadable file the time 0 passes through both calls and comes out as the local
  // date-time of the epoch, not as an invalid date.
  return TimeToOleDate(TimeUtcToLocal(GetFileWriteTime(path)));
}

bool IsFileNewerThan(const std::filesystem::path& path, const OleDate& utcDate) {
  // Both sides are UTC fields put through the local-time constructor, so the zone offset is in
  // both. A stamp in the same second is not newer.
  return OleDateToTime(utcDate) < GetFileWriteTime(path);
}

std::string FormatIsoDateTime(const OleDate& date, bool withTime) {
  // The precision of two pads after the sign, so an invalid date is written "-1--01--01".
  const DateTimeFields f = date.Fields().value_or(DateTimeFields{-1, -1, -1, -1, -1, -1});
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d-%.2d-%.2d", f.year, f.month, f.day);
  std::string text = buffer;
  if (withTime) {
    std::snprintf(buffer, sizeof buffer, "T%.2d:%.2d:%.2d", f.hour, f.minute, f.second);
    text += buffer;
  }
  return text;
}

OleDate ParseIsoDateTime(std::string_view text) {
  const auto part = [&](size_t from, size_t length) {
    // A part counts only when all its characters are present: "2024-3" has month 0, while
    // "2024-03-15" has all its time parts 0, meaning midnight. The separators are not checked.
    return text.size() >= from + length ? LeadingNumber(text.substr(from, length)) : 0;
  };
  return OleDate::FromFields({part(0, 4), part(5, 2), part(8, 2), part(11, 2), part(14, 2), part(17, 2)});
}

bool IsNonZeroDate(const OleDate& date) { return date.IsValid() && date.Value() != 0.0; }

double PeriodToOleDate(int year, int period, int periodsPerYear) {
  constexpr int kNoon = 12;
  int month = 0;
  if (periodsPerYear == 4) {
    // Quarter 3 gives month 7; quarter 5 gives 13 and is rejected below.
    month = 3 * period - 2;
  } else if (periodsPerYear == 12) {
    month = period;
  } else {
    // Not a date but a running period number: year 2024, period 10 of 52 gives 105258.
    return static_cast<double>(year) * periodsPerYear + period;
  }
  if (month < 1 || month > 12) return 0.0;
  const OleDate date(year, month, 1, kNoon);
  return date.IsValid() ? date.Value() : 0.0;
}

std::string FormatDateTimeLocale(const OleDate& date) {
  const auto fields = date.Fields();
  if (!fields) return {};
  std::tm tm = ToTm(*fields);
  // Day of week and of year for formats that show them.
  const long long days = platform::DaysFromCivil(fields->year, fields->month, fields->day);
  // Adding 11 keeps the sum positive for days before 1970, where the remainder can be as low as
  // -6. Day 0 gives 4, Thursday counted from Sunday as 0; day -1 gives 3.
  tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
  tm.tm_yday = static_cast<int>(days - platform::DaysFromCivil(fields->year, 1, 1));
  const platform::LocaleCharacters chars = platform::LocaleInfo::Instance().Characters();
  const std::string time =
      platform::FormatLocaleTime(platform::TimeFormatWithoutSeconds(chars.timeFormat), tm);
  const std::string day = platform::FormatLocaleTime(chars.shortDateFormat, tm);
  return day.empty() ? time : day + " " + time;
}

std::string FormatUtcDateTimeLocal(const OleDate& utcDate) {
  return FormatDateTimeLocale(OleDateUtcToLocal(utcDate));
}

OleDate ParseDateTimeLocale(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // strptime needs a terminated string, which a string_view does not guarantee.
  const std::string whole(text);
  const std::string dateFormats[] = {platform::LocaleInfo::Instance().Characters().shortDateFormat,
                                     "%Y-%m-%d", "%Y/%m/%d"};
  // The user's format comes first and so decides texts that fit more than one order of day and
  // month.
  for (const std::string& dateFormat : dateFormats) {
    for (const char* timeFormat : {"", " %H:%M:%S", " %H:%M"}) {
      // Cleared for each attempt, so nothing stays from a failed one and a text without a time
      // means midnight.
      std::tm fields{};
      const std::string format = dateFormat + timeFormat;
      const char* end = strptime(whole.c_str(), format.c_str(), &fields);
      // The whole text must be used up: "2024-03-15 14:30" leaves a rest under the bare date
      // format, fails with seconds and matches with "%H:%M".
      if (end == nullptr || *end != '\0') continue;
      const OleDate date(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                         fields.tm_min, fields.tm_sec);
      // strptime does not check the day against its month, so a text such as 2024-02-31 gets this
      // far.
      if (date.IsValid()) return date;
    }
  }
  return OleDate::Invalid();
}

} // namespace vantrel::app
