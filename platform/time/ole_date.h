// OleDate: the date-time type of project files, databases and workbooks - days since
// 1899-12-30 00:00 as a double, the time of day as the fraction - with a status.
//
// Before 1899-12-30 the whole part counts days backwards and the fraction still counts the
// time of day forwards: -1.25 is 1899-12-29 06:00. Calendar fields are valid for the years
// 100 to 9999; a value is taken apart to the nearest second.
#pragma once

#include <compare>
#include <optional>

namespace vantrel::platform {

struct DateTimeFields {
  int year = 0;
  int month = 0; // 1..12
  int day = 0;   // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTimeFields&) const = default;
};

class OleDate {
 public:
  enum class Status { Valid = 0, Invalid = 1, Null = 2 };

  // The zero date (1899-12-30 00:00), valid.
  OleDate() = default;
  explicit OleDate(double days, Status status = Status::Valid) : value_(days), status_(status) {}
  // From calendar fields; invalid when they do not form a date and time (the value is then 0).
  OleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static OleDate Null() { return OleDate(0.0, Status::Null); }
  static OleDate Invalid() { return OleDate(0.0, Status::Invalid); }
  static OleDate FromFields(const DateTimeFields& fields);

  double Value() const { return value_; }
  Status GetStatus() const { return status_; }
  bool IsValid() const { return status_ == Status::Valid; }

  // The calendar fields, rounded to the nearest second; nullopt when the date-time is not
  // valid or lies outside the years 100 to 9999.
  std::optional<DateTimeFields> Fields() const;

  // Compares the values only; callers check the status themselves.
  auto operator<=>(const OleDate& other) const { return value_ <=> other.value_; }
  bool operator==(const OleDate& other) const { return status_ == other.status_ && value_ == other.value_; }

 private:
  double value_ = 0.0;
  Status status_ = Status::Valid;
};

// The number of days from 1970-01-01 to the date (negative before), for any proleptic
// Gregorian date; and back.
long long DaysFromCivil(int year, int month, int day);
void CivilFromDays(long long days, int& year, int& month, int& day);

bool IsValidDateTimeFields(const DateTimeFields& fields);

} // namespace vantrel::platform
