// The weekly, two-weekly and three-weekly date maps of a monthly project: dates a fixed
// number of days apart, each with the month it falls in and the share of that month its
// bucket carries (1 / the number of dates in the month). The tables have no project
// column: the projects of one database share them, and a table is filled once.
#include <chrono>
#include <ctime>
#include <map>
#include <string>

#include "app/core/utilities/year_index.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "platform/locale/locale_info.h"

namespace vantrel::data {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int kMonthsPerYear = 12;

// The first day of the month of absolute period A: year (A - 1) / 12, month (A - 1) % 12 + 1.
sys_days FirstDayOfMonth(int absPeriod) {
  return sys_days(year_month_day(
      std::chrono::year(YearIndexOfPeriod(kMonthsPerYear, absPeriod)),
      std::chrono::month(static_cast<unsigned>((absPeriod - 1) % kMonthsPerYear + 1)), std::chrono::day(1)));
}

// The date's month as an absolute period: year x 12 + month.
int MonthKey(const year_month_day& date) {
  return static_cast<int>(date.year()) * kMonthsPerYear +
         static_cast<int>(static_cast<unsigned>(date.month()));
}

// The date in the user locale's date form.
std::string DateText(const year_month_day& date) {
  std::tm fields{};
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  const std::string text = platform::FormatLocaleTime("%x", fields);
  return text.empty() ? "Invalid DateTime" : text;
}

} // namespace

bool ZeltMaintenance::CreateMonthlyMappingTable(int tableId, int days, int intForecastPeriods) {
  if (projectDoc_ == nullptr || days <= 0 || !db_.Schema().CreateTable(tableId, {}, true)) return false;
  const std::string table = db_.SqlTableName(tableId);
  if (db_.QueryInt("SELECT COUNT(*) FROM " + table) > 0) return true;

  // From the month after the intermediate forecasts begin to before the month two years
  // past the horizon.
  const int origin = projectDoc_->ForecastOrigin();
  const sys_days start = FirstDayOfMonth(origin - intForecastPeriods + 1);
  const sys_days end = FirstDayOfMonth(origin + projectDoc_->ForecastHorizon() + 2 * kMonthsPerYear);
  const std::chrono::days step(days);
  std::map<int, int> datesPerMonth;
  for (sys_days date = start; date < end; date += step) ++datesPerMonth[MonthKey(year_month_day(date))];

  if (!db_.BeginTransaction("Create monthly mapping table")) return false;
  const std::string insert =
      "INSERT INTO " + table + " (Period_Date, Abs_Period, Period_Wgt, Period_Desc) VALUES (?, ?, ?, ?)";
  for (sys_days date = start; date < end; date += step) {
    const year_month_day day(date);
    const int month = MonthKey(day);
    const platform::OleDate when(static_cast<int>(day.year()),
                                 static_cast<int>(static_cast<unsigned>(day.month())),
                                 static_cast<int>(static_cast<unsigned>(day.day())));
    if (!db_.ExecuteSql(insert, true,
                        {TimeParam(when), IntParam(month), platform::OdbcParam{1.0 / datesPerMonth[month]},
                         TextParam(DateText(day))})) {
      db_.RollbackTransaction(table);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
