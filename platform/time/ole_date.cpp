/*
 * Turns calendar fields into the double of an OleDate and back. Both directions go through a day
 * count relative to 1970-01-01 that is shifted to the OLE epoch, while the time of day travels as
 * a count of seconds. FromFields checks the fields first, so the calendar arithmetic gets only
 * real dates from it.
 */
#include "platform/time/ole_date.h"

#include <cmath>

namespace vantrel::platform {
namespace {

constexpr long long kSecondsPerDay = 86400;
// 1899-12-30, the day the value counts from, relative to 1970-01-01.
constexpr long long kOleEpochDays = -25569;
// The largest value of a valid date: 9999-12-31 23:59:59; the smallest: 0100-01-01 00:00.
constexpr double kMaxValue = 2958465.99999;
constexpr double kMinValue = -657434.0;

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return (month == 2 && leap) ? 29 : kDays[month - 1];
}

} // namespace

// Howard Hinnant's days_from_civil over the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day) {
  // Years run from March here, which puts the leap day at the end of a year. For 1970-01-01, y is
  // 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long days, int& year, int& month, int& day) {
  days += 719468;
  // Subtracting 146096 makes the division round down for negative days: -1 falls in era -1, so doe
  // stays within 0..146096.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsValidDateTimeFields(const DateTimeFields& f) {
  // The month is checked before the day because DaysInMonth uses it as an array index.
  if (f.year < 100 || f.year > 9999 || f.month < 1 || f.month > 12) return false;
  if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) return false;
  return f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59;
}

OleDate::OleDate(int year, int month, int day, int hour, int minute, int second) {
  *this = FromFields({year, month, day, hour, minute, second});
}

OleDate OleDate::FromFields(const DateTimeFields& f) {
  if (!IsValidDateTimeFields(f)) return Invalid();
  const double days = static_cast<double>(DaysFromCivil(f.year, f.month, f.day) - kOleEpochDays);
  const double time = static_cast<double>(f.hour * 3600 + f.minute * 60 + f.second) / kSecondsPerDay;
  // Before the epoch the time is subtracted: 1899-12-29 06:00 has days -1 and time 0.25, which
  // gives -1.25.
  return OleDate(days >= 0 ? days + time : days - time);
}

std::optional<DateTimeFields> OleDate::Fields() const {
  // NaN passes both range comparisons, so isfinite has to stop it before the cast to an integer.
  if (!IsValid() || !std::isfinite(value_) || value_ > kMaxValue || value_ < kMinValue) return std::nullopt;
  long long wholeDays = static_cast<long long>(std::trunc(value_));
  long long seconds = std::llround(std::fabs(value_ - static_cast<double>(wholeDays)) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) { // rounded up to the next midnight
    seconds -= kSecondsPerDay;
    wholeDays += 1;
  }
  DateTimeFields f;
  CivilFromDays(wholeDays + kOleEpochDays, f.year, f.month, f.day);
  f.hour = static_cast<int>(seconds / 3600);
  f.minute = static_cast<int>(seconds / 60 % 60);
  f.second = static_cast<int>(seconds % 60);
  if (f.year > 9999) return std::nullopt;
  return f;
}

} // namespace vantrel::platform
