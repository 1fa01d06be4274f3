// The periods a project database gives back. The program writes its absolute periods and
// forecast origins (year x periods per year + period) itself, but the database is a file that
// other programs and people may change: before a read uses a row, every absolute period and
// origin in it is checked against the calendar the program supports (the same limits the
// project file and the snapshot are checked against, app/core/utilities/calendar_limits.h),
// so that the int arithmetic on them after the read cannot overflow. A row outside is not
// read, and the run's messages name it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/utilities/calendar_limits.h"
#include "app/data/odbc/sql_query.h"

namespace vantrel::data {

class CZeltDb;

// Drops the rows of the result whose period columns hold a value outside their range, each
// named in a message of the run ("Error - a row of <table> is not read: Abs_Period =
// 2147483648 lies outside 0 to ..."), the first few by their values and the rest by their
// count; returns how many rows went. The columns are found by their names: Abs_Period and
// Abs_Period_Orig within the calendar, a product mapping's BeginAbsPeriod and EndAbsPeriod
// within int. A NULL is no value and stays.
std::size_t RefuseRowsOutsideCalendar(const CZeltDb& db, SqlQuery& query, int tableId);

// The same for the calendar columns of a table the program did not write (an input table:
// its year, period, periods per year and per cycle), each with its range.
struct CalendarColumn {
  std::size_t column = 0;
  app::ValueRange range;
  std::string name; // the column's name in the messages; empty: the name the driver gives
};
std::size_t RefuseRowsOutsideCalendar(const CZeltDb& db, SqlQuery& query, std::string_view table,
                                      const std::vector<CalendarColumn>& columns);

// A period the database computed (a MIN or MAX of a period column) read as an int; a value
// outside the calendar is named in a message of the run and read as none (nullopt), as is a
// NULL or a failed query. `what` names it in the message.
std::optional<int> QueryPeriodInCalendar(CZeltDb& db, std::string_view sql,
                                         const std::vector<platform::OdbcParam>& params,
                                         const std::string& what);

} // namespace vantrel::data
