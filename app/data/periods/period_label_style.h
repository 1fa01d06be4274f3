// How a project writes its period labels: monthly periods by number ("2024-03", generic
// dates) or by the month's name, and the month names (empty: the language's strings).
//
// The style is a value: the project's calendar holds its own, and code without a project
// (the data manager's readers, the tests) is handed the one it labels with. A default style
// writes month names from the language's strings.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::app {

class PeriodLabelStyle {
 public:
  PeriodLabelStyle() = default;
  PeriodLabelStyle(bool genericDates, std::vector<std::string> monthNames)
      : genericDates_(genericDates), monthNames_(std::move(monthNames)) {}

  // Monthly periods labelled by number (2024-03) instead of by name.
  bool GenericDates() const { return genericDates_; }
  void SetGenericDates(bool on) { genericDates_ = on; }
  // The month names, January's first; empty: the language's strings.
  const std::vector<std::string>& MonthNames() const { return monthNames_; }
  void SetMonthNames(std::vector<std::string> names) { monthNames_ = std::move(names); }
  // The names in ascending key order.
  void SetMonthNamesByPeriod(const std::map<int, std::string>& namesByPeriod);

  bool operator==(const PeriodLabelStyle&) const = default;

 private:
  bool genericDates_ = false;
  std::vector<std::string> monthNames_;
};

// The user's abbreviated month names ("%b" of the locale), January's first.
std::vector<std::string> LocaleMonthNames();

} // namespace vantrel::app
