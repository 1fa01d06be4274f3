// Period labels: an absolute period number (year x periods per year + period of the year,
// the period counted from 1) as text, and such a text read back.
//
// 1 period a year: "2024"; 4: "2024-Q3"; 12: the year and the month's name ("2024-Mar", from
// the style's month names or the language's strings) or, with the style's generic dates on,
// "2024-03"; fewer than 10 others: "2024-5"; 10 to 99: "2024-07"; 100 or more: "2024-045".
// The caller hands the style down: the project's own, or a default one.
#pragma once

#include <string>
#include <string_view>

#include "app/data/periods/calendar_position.h"
#include "app/data/periods/period_label_style.h"

namespace vantrel::app {

// The full label of a period; zero periods per year give the empty text.
std::string FormatPeriodLabel(int absolutePeriod, int periodsPerYear, const PeriodLabelStyle& style);
// The label of the period within its year ("Q3", "Mar", "Period-07"); 1 with one period a
// year. Zero periods per year give the empty text.
std::string FormatPeriodOfYearLabel(int absolutePeriod, int periodsPerYear, const PeriodLabelStyle& style);
// FormatPeriodLabel with the calendar's periods per year, when the period and the periods
// per year are both positive; else the empty text.
std::string PeriodLabelOfCalendar(const CalendarPosition& calendar, int absolutePeriod,
                                  const PeriodLabelStyle& style);

// The absolute period number of a label, or -1 when the text is no period label. The month
// may be given by number, by a whole name of the style's month names, by the first three
// letters matching one of the twelve strings from firstMonthStringId on, or by the English
// keys JAN .. DEC. The period of the year is not checked against the periods per year
// (2024-13 with 12 a year is the first period of 2025).
int ParsePeriodLabel(std::string_view text, int periodsPerYear, int firstMonthStringId,
                     const PeriodLabelStyle& style);

} // namespace vantrel::app
