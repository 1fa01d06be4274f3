// CVersionNumber: a version as its dotted numbers, with the note lines the update server
// attaches to a build, the date of its first release and its build date. Versions order by
// their numbers; two versions with the same numbers are told apart by their build dates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::ui {

// A date as a day count (days since 1899-12-30, fractions are the time of day) with its
// status: valid, invalid (a text that did not parse) or null (no date at all).
struct VersionDate {
  enum class Status { kValid = 0, kInvalid = 1, kNull = 2 };
  double days = 0.0;
  Status status = Status::kValid;

  bool IsValid() const { return status == Status::kValid; }
  bool operator==(const VersionDate&) const = default;
};

// The day count of 1970-01-01.
inline constexpr int kDayCountOf1970 = 25569;

// Half a second in days: build dates closer than this are the same.
inline constexpr double kSameBuildDays = 5.787037037037037e-6;

class CVersionNumber {
 public:
  CVersionNumber() = default;
  // The numbers of the text; notes empty, dates zero and valid.
  explicit CVersionNumber(std::string_view text) { Parse(text); }

  // Replaces the numbers with those of the text (see ParseVersionParts); notes and dates stay.
  void Parse(std::string_view text);
  // The first `count` numbers (all when count is negative) joined by the separator.
  std::string Format(int count, std::string_view separator) const;
  // The first number, -1 when there is none.
  int GetMajor() const;
  // The first number plus a tenth of the second, a missing one counting as -1.
  double GetMajorMinor() const;

  // The numbers compared in order; a proper prefix is less. Dates play no part.
  bool IsLess(const CVersionNumber& other) const;
  // The same numbers and build dates of one status: both valid and less than half a second
  // apart, or both null. Two invalid dates are never the same.
  bool IsSame(const CVersionNumber& other) const;
  // Less by number; with equal numbers, an earlier build date (both valid).
  bool IsOlder(const CVersionNumber& other) const;

  std::vector<int> parts;
  std::vector<std::string> notes;
  VersionDate initialDate;
  VersionDate buildDate;
};

// The running program: the numbers of its product version (the file version of its version
// note with the first number mapped, 14.3.5.31 giving 8.3.5.31), its build date as stamped at
// build time, no notes.
CVersionNumber ProgramVersion();
// The day count of a build date text "Mmm dd yyyy" (month abbreviation in English, as the
// compiler writes its date) and an optional "hh:mm:ss"; invalid when it does not parse.
VersionDate ParseBuildDate(std::string_view date, std::string_view time);
// The day count of a calendar date and the seconds into it; invalid for a date that does not
// exist or lies outside the years 1 to 9999.
VersionDate DayCountOf(int year, int month, int day, double seconds);
// "hh:mm" or "hh:mm:ss" as seconds into the day; -1 for any other text.
double TimeOfDaySeconds(std::string_view text);
// The text as a whole decimal number of int's range; false for anything else.
bool ReadWholeNumber(std::string_view text, int& value);
// The program's own build date and time as the compiler wrote them.
VersionDate ProgramBuildDate();

} // namespace vantrel::ui
