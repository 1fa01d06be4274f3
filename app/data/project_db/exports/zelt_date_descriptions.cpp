// The date descriptions the reporting views join: one ZELT_Dates row per absolute period
// from the project's first historic period to one year beyond the end of its horizon.
#include <string>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

bool ZeltExports::RefreshDateDescriptions(bool purge) {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kDates, {}, true)) return false;
  const std::string table = db_.SqlTableName(zelt::kDates);
  bool result = false;
  if (purge && db_.BeginTransaction("Purge date descriptions")) {
    result = db_.ExecuteSql("DELETE FROM " + table, true);
    if (result) {
      result = db_.CommitTransaction(false);
    } else {
      db_.RollbackTable(zelt::kDates);
    }
    // A purge the database refused fails the refresh.
    if (!result) return false;
  }
  const int periodsPerYear = projectDoc_->PeriodsPerYear();
  if (projectDoc_->DocumentState() < 2 || itemsDoc_->ItemCount() == 0 || periodsPerYear <= 0) return result;
  // The stored range only grows: periods inside it keep their rows, a hole stays a hole.
  int low = 0;
  int high = 0;
  if (db_.QueryDouble("SELECT COUNT(*) FROM " + table) > 0) {
    low =
        QueryPeriodInCalendar(db_, "SELECT MIN(Abs_Period) FROM " + table, {}, "the first period of " + table)
            .value_or(0);
    high =
        QueryPeriodInCalendar(db_, "SELECT MAX(Abs_Period) FROM " + table, {}, "the last period of " + table)
            .value_or(0);
  }
  const int first = periodsPerYear * projectDoc_->FirstHistoricYear() + projectDoc_->FirstHistoricPeriod();
  // The forecast origin is the last historic period less the holdout.
  const int last = projectDoc_->ForecastOrigin() + periodsPerYear + projectDoc_->ForecastHorizon();
  if (!db_.BeginTransaction("Refresh date descriptions")) return result;
  const std::string insert = "INSERT INTO " + table + " (Abs_Period, Description) VALUES (?, ?)";
  for (int period = first; period <= last; ++period) {
    if (period >= low && period <= high) continue;
    // All the missing labels or none: a partial range would never be completed, as the
    // next refresh only adds periods outside the stored range.
    if (!db_.ExecuteSql(insert, true, {IntParam(period), projectDoc_->PeriodLabel(period)})) {
      db_.RollbackTable(zelt::kDates);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltExports::ReadDateDescriptions(std::map<int, std::string>& labels) {
  labels.clear();
  if (!db_.Schema().CreateTable(zelt::kDates, {}, true)) return false;
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT Abs_Period, Description FROM " + db_.SqlTableName(zelt::kDates) + " ORDER BY Abs_Period",
          true, {}))
    return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kDates);
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    labels[query.GetInt(row, 0)] = query.GetText(row, 1);
  return true;
}

} // namespace vantrel::data
