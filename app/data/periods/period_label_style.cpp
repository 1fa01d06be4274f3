/*
 * Stores month names for period labels and reads the twelve abbreviated names from the current
 * locale.
 */
#include "app/data/periods/period_label_style.h"

#include <ctime>

#include "platform/locale/locale_info.h"

namespace vantrel::app {

void PeriodLabelStyle::SetMonthNamesByPeriod(const std::map<int, std::string>& namesByPeriod) {
  monthNames_.clear();
  for (const auto& [period, name] : namesByPeriod) monthNames_.push_back(name);
}

std::vector<std::string> LocaleMonthNames() {
  std::vector<std::string> names;
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  localtime_r(&now, &fields);
  for (int month = 0; month < 12; ++month) {
    fields.tm_mon = month;
    // Today could be the 31st, a day not every month has; the 1st keeps each date valid.
    fields.tm_mday = 1;
    names.push_back(platform::FormatLocaleTime("%b", fields));
  }
  return names;
}

} // namespace vantrel::app
