// Period labels: an absolute period number (year x periods per year + period of the year,
// the period counted from 1) as text, and such a text read back.
//
// 1 period a year: "2024"; 4: "2024-Q3"; 12: the year and the month's name ("2024-Mar", from
// the month-name table or the language's strings) or, with generic dates on, "2024-03";
// fewer than 10 others: "2024-5"; 10 to 99: "2024-07"; 100 or more: "2024-045".
//
// The month-name table and the generic-dates switch are process-wide. They are written on
// the main thread while no forecast runs and read from any thread; both are held in atomics
// so that a reader always sees a whole table.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/periods/calendar_position.h"

namespace vantrel::app {

// The full label of a period; zero periods per year give the empty text.
std::string FormatPeriodLabel(int absolutePeriod, int periodsPerYear);
// The label of the period within its year ("Q3", "Mar", "Period-07"); 1 with one period a
// year. Zero periods per year give the empty text.
std::string FormatPeriodOfYearLabel(int absolutePeriod, int periodsPerYear);
// FormatPeriodLabel with the calendar's periods per year, when the period and the periods
// per year are both positive; else the empty text.
std::string PeriodLabelOfCalendar(const CalendarPosition& calendar, int absolutePeriod);

// The absolute period number of a label, or -1 when the text is no period label. The month
// may be given by number, by a whole name of the month-name table, by the first three
// letters matching one of the twelve strings from firstMonthStringId on, or by the English
// keys JAN .. DEC. The period of the year is not checked against the periods per year
// (2024-13 with 12 a year is the first period of 2025).
int ParsePeriodLabel(std::string_view text, int periodsPerYear, int firstMonthStringId);

// Empties the month-name table; with fromLocale, fills it with the user's abbreviated month
// names.
void ResetMonthNames(bool fromLocale);
// The table becomes the map's names in ascending key order.
void SetMonthNames(const std::map<int, std::string>& namesByPeriod);
std::vector<std::string> GetMonthNames();

// Monthly periods labelled by number (2024-03) instead of by name.
void SetGenericDates(bool on);
bool GetGenericDates();

} // namespace vantrel::app
