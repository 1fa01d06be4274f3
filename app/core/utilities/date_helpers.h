// Conversions between the program's two time types, between UTC and local time, file time
// stamps and date-time texts.
//
// OleDate (platform/time) is the date-time of project files and databases. A time value is
// a signed count of seconds built from calendar fields by the C library's local-time
// constructor (mktime, daylight saving decided by the library). A "UTC time value" is built
// the same way from UTC calendar fields; TimeUtcToLocal turns it into the time value of the
// local wall-clock time. Compare values of the same kind only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/time/ole_date.h"

namespace vantrel::app {

using platform::OleDate;
using TimeValue = int64_t;

// True when both are valid and a is later than b, or when both have the same status and
// are either valid and less than half a second apart, or both null.
bool IsSameOrLater(const OleDate& a, const OleDate& b);

// The local calendar fields of the time value as a date-time; invalid when the library cannot
// take the value apart.
OleDate TimeToOleDate(TimeValue time);
// 0 when the date-time is not valid, not IsSameOrLater than 1970-01-01 01:01:01, or before
// 1900; else the time value of its calendar fields.
TimeValue OleDateToTime(const OleDate& date);

TimeValue GetCurrentUtcTime();
OleDate GetCurrentUtcOleDateTime();
// Values below one day come back unchanged; so does a value the time zone cannot convert.
TimeValue TimeUtcToLocal(TimeValue utcTime);
// A valid date-time taken as UTC, in local time (and back); the valid zero date when the
// input is not valid or cannot be converted.
OleDate OleDateUtcToLocal(const OleDate& date);
OleDate OleDateLocalToUtc(const OleDate& date);

// File time stamps as UTC time values; a date before 1970 becomes 1970-01-01 with the file's
// own hour, minute and second; 0 when the file cannot be read or the file system keeps no
// such time (creation times are not kept by every Linux file system).
TimeValue GetFileCreationTime(const std::filesystem::path& path);
TimeValue GetFileWriteTime(const std::filesystem::path& path);
// The last-write time as a local date-time.
OleDate GetFileWriteOleDateLocal(const std::filesystem::path& path);
// True when the file was written after the date-time (UTC).
bool IsFileNewerThan(const std::filesystem::path& path, const OleDate& utcDate);

// "yyyy-mm-dd", with "Thh:mm:ss" when `withTime`; each part -1 for an invalid date-time.
std::string FormatIsoDateTime(const OleDate& date, bool withTime);
// Reads the parts at their fixed positions (year 0-3, month 5-6, day 8-9, hour 11-12, minute
// 14-15, second 17-18); a missing part is 0; invalid when the parts form no date.
OleDate ParseIsoDateTime(std::string_view text);
bool IsNonZeroDate(const OleDate& date);
// The date a period stands for in the project database: quarters and months as noon of
// their first day (quarter q starts in month 3q - 2), any other calendar as the absolute
// period year * periodsPerYear + period. 0 when the period forms no date.
double PeriodToOleDate(int year, int period, int periodsPerYear);
// The user's short date format, a blank and the user's time format without seconds; empty
// for an invalid date-time.
std::string FormatDateTimeLocale(const OleDate& date);
std::string FormatUtcDateTimeLocal(const OleDate& utcDate);
// A date, optionally followed by a blank and a time ("%H:%M:%S" or "%H:%M"), in the user's
// short date format or as yyyy-mm-dd or yyyy/mm/dd; blanks around it are ignored. Invalid when
// the whole text is no such date and time.
OleDate ParseDateTimeLocale(std::string_view text);

} // namespace vantrel::app
