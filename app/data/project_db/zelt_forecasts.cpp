// Export of forecasts and statistics: one ZELT_Stats row per end item and origin and its
// ZELT_Forecasts rows, written in batches; few changed items are re-exported alone.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

// Below this many changed items only they are exported.
constexpr std::size_t kChangedOnlyLimit = 500;
// Longest IN list of one statement: 250 ids are read by three queries, of 100, 100 and 50.
constexpr std::size_t kIdsPerStatement = 100;
constexpr int kProgressStep = 100;

// Reads past the end of a series, or from an empty one, as 0.0, so series of different lengths can
// fill the same row.
double At(const std::vector<double>& series, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < series.size()
             ? series[static_cast<std::size_t>(index)]
             : 0.0;
}

} // namespace

// Sees only rows already in the table, not those a row writer still holds. WriteForecastRows
// therefore asks once per call and counts on by itself.
int CZeltDb::NextForecastId() {
  return QueryInt("SELECT MAX(ForecastId) FROM " + SqlTableName(zelt::kStats)) + 1;
}

// The keys of the result are archive item ids, not document indexes. It is a multimap because an
// item can have several statistics rows at one origin, through different export records.
std::multimap<int, int> CZeltDb::ReadStoredForecastIds(const std::vector<int>& items, int origin) {
  std::vector<int> ids;
  for (const int index : items) {
    int id = document_->ItemRecord(index).archiveItemId;
    // The id found is given back to the document, so the next lookup of this item needs no query.
    // An item still without an id is left out of the list.
    if (id <= 0) {
      id = FindItemIdOfItem(index, true);
      if (id > 0) document_->SetArchiveItemId(index, id);
    }
    if (id > 0) ids.push_back(id);
  }
  std::multimap<int, int> stored;
  const std::string head =
      "SELECT s.ItemId, s.ForecastId FROM " + SqlTableName(zelt::kStats) + " s, " +
      SqlTableName(zelt::kExport) +
      " e WHERE s.ExportId = e.ExportId AND e.Abs_Period_Orig = " + std::to_string(origin) +
      " AND e.ProjectId = " + std::to_string(GetProjectId()) + " AND s.ItemId IN (";
  for (std::size_t first = 0; first < ids.size(); first += kIdsPerStatement) {
    std::string list;
    for (std::size_t n = first; n < std::min(ids.size(), first + kIdsPerStatement); ++n) {
      list += (list.empty() ? "" : ", ") + std::to_string(ids[n]);
    }
    SqlQuery query(*connection_);
    if (!query.Execute(head + list + ")", true)) continue;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      stored.emplace(query.GetInt(row, 0), query.GetInt(row, 1));
    }
  }
  return stored;
}

bool CZeltDb::ExportForecasts(int year, int period) {
  if (document_ == nullptr) return false;
  // A step text means a caller's step is already open: the batches then run inside it, and its
  // commit or rollback decides over them.
  const bool outer = !stepText_.empty();
  std::vector<int> items = document_->EndItems();
  std::vector<int> changed;
  for (const int index : items) {
    if (document_->ItemValues(index).forecastChanged) changed.push_back(index);
  }
  // Origins are absolute period numbers: with 12 periods a year, period 3 of year 2024 is 2024 *
  // 12 + 3 = 24291.
  const int origin = year * document_->PeriodsPerYear() + period;
  // Of 3000 items, 20 changed ones are exported alone, but 600 changed ones cause a full export.
  // When every item changed, the full path is taken too, as its deletion by id range replaces the
  // lookups item by item.
  bool changedOnly = changed.size() < kChangedOnlyLimit && changed.size() != items.size();
  // A new origin holds none of the project's statistics: nothing to replace item by item.
  if (changedOnly && TableExists(zelt::kStats) &&
      QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kStats) + " " + OriginCondition(origin)) == 0) {
    changedOnly = false;
  }
  if (changedOnly) items = changed;
  if (items.empty()) return true;
  std::multimap<int, int> storedIds;
  // Read before the first batch writes anything, so the ids name only old rows and never ones this
  // export adds.
  if (changedOnly) storedIds = ReadStoredForecastIds(items, origin);
  platform::ProgressSink* progress = document_->Progress();
  // Progress is started and reset here only when no range is set yet; otherwise the range belongs
  // to a caller and must survive this export.
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (ownProgress) progress->Start(static_cast<std::int64_t>(items.size()));
  // At least 1, since a size of 0 would keep the batch loop from advancing.
  const std::size_t size = static_cast<std::size_t>(std::max(1, document_->MaxBatchTransItems()));
  // The origin's old rows go first; the first batch that fails ends the export.
  bool result = changedOnly || DeleteOldForecasts(year, period);
  for (std::size_t first = 0; result && first < items.size(); first += size) {
    const std::vector<int> batch(
        items.begin() + static_cast<std::ptrdiff_t>(first),
        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + size)));
    if (!outer && !BeginTransaction("Begin export forecasts")) {
      ReportExportFailure(platform::kIdsExportRolledBack, SqlTableName(zelt::kStats));
      result = false;
      break;
    }
    result = WriteForecastRows(batch, year, period, changedOnly, storedIds);
    // No commit or rollback inside a caller's step; a false result still ends the loop through its
    // condition.
    if (outer) continue;
    if (result) {
      result = CommitTransaction(true);
    } else {
      RollbackTable(zelt::kStats);
    }
  }
  if (result) {
    // The value -1 marks the origin count as unknown, so CountArchivedOrigins queries again. The
    // changed flags are cleared only here, after the last batch succeeded: an export that failed
    // midway keeps them, and the items count as changed next time.
    archivedOriginCount_ = -1;
    pending_.Clear(PendingArea::Forecasts);
    ReadForecastPeriodRange();
    document_->ClearForecastChangedFlags();
  }
  if (ownProgress) progress->ResetRange();
  return result;
}

// Deletes the origin's rows in windows of ForecastId, each in a transaction of its own to bound
// its size. Windows committed before a failure stay deleted when there is no outer transaction or
// group.
bool CZeltDb::DeleteOldForecasts(int year, int period) {
  if (document_ == nullptr || !CreateTable(zelt::kStats, {}, true) ||
      !CreateTable(zelt::kForecasts, {}, true)) {
    return false;
  }
  if (GetProjectId() == 0) return false;
  const int origin = year * document_->PeriodsPerYear() + period;
  const std::string stats = SqlTableName(zelt::kStats);
  const std::string where = OriginCondition(origin);
  const int low = QueryInt("SELECT MIN(ForecastId) FROM " + stats + " " + where);
  const int high = QueryInt("SELECT MAX(ForecastId) FROM " + stats + " " + where);
  // Stored ids start at 1, so two zeros mean that the origin has no rows.
  if (low == 0 && high == 0) return true;
  const int size = std::max(1, document_->MaxBatchTransItems());
  // With ids 101 to 350 and a size of 100 the windows are 101-200, 201-300 and 301-400. Ids of
  // other origins may lie between them, which is why both deletes also carry the origin's
  // condition.
  for (int from = low; from <= high; from += size) {
    if (!BeginTransaction("Delete old forecasts")) {
      ReportExportFailure(platform::kIdsExportRolledBack, stats);
      return false;
    }
    const std::string range =
        "ForecastId BETWEEN " + std::to_string(from) + " AND " + std::to_string(from + size - 1);
    // Forecast rows go first: they are found through their statistics rows, so after those were
    // deleted the subquery would match nothing.
    const bool ok = ExecuteSql("DELETE FROM " + SqlTableName(zelt::kForecasts) + " WHERE " + range +
                                   " AND ForecastId IN (SELECT ForecastId FROM " + stats + " " + where + ")",
                               true) &&
                    ExecuteSql("DELETE FROM " + stats + " " + where + "AND " + range, true);
    if (!ok) {
      RollbackTable(zelt::kStats);
      return false;
    }
    if (!CommitTransaction(false)) return false;
  }
  return true;
}

// The origin's rows of a changed item were found beforehand (the stored ids), so the
// year and period are not needed here.
bool CZeltDb::WriteForecastRows(const std::vector<int>& items, int /*year*/, int /*period*/, bool changedOnly,
                                const std::multimap<int, int>& storedIds) {
  if (document_ == nullptr || !CreateTable(zelt::kStats, {}, true) ||
      !CreateTable(zelt::kForecasts, {}, true)) {
    return false;
  }
  const bool multiRow = UsesMultiRowInserts(dbmsKind_, GetDbmsVersion(*connection_));
  std::vector<SqlColumnDef> columns;
  GetColumns(zelt::kStats, columns);
  ZeltRowWriter stats(
      *this, "INSERT INTO " + SqlTableName(zelt::kStats) + " (" + FormatColumnList(columns, "") + ") VALUES ",
      columns.size(), multiRow);
  GetColumns(zelt::kForecasts, columns);
  // Forecast rows refer to their statistics row: the statistics held go in first.
  ZeltRowWriter forecasts(
      *this,
      "INSERT INTO " + SqlTableName(zelt::kForecasts) + " (" + FormatColumnList(columns, "") + ") VALUES ",
      columns.size(), multiRow, &stats);
  platform::ProgressSink* progress = document_->Progress();
  int forecastId = 0;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    if (!ItemQualifies(index)) continue;
    // An item without its row has nowhere to put its forecasts: the export fails.
    const int itemId = EnsureItem(index, true, true, false);
    if (itemId <= 0) return false;
    // Old rows are deleted directly, while the new ones may still wait in the writers. As
    // everywhere here, forecasts are deleted before the statistics they refer to.
    if (changedOnly) {
      // The stored ids were read within the project: only its own rows are replaced.
      const auto [begin, end] = storedIds.equal_range(itemId);
      for (auto it = begin; it != end; ++it) {
        const std::string where = " WHERE ForecastId = ?";
        const std::vector<platform::OdbcParam> id = {std::int64_t{it->second}};
        if (!ExecuteSql("DELETE FROM " + SqlTableName(zelt::kForecasts) + where, true, id) ||
            !ExecuteSql("DELETE FROM " + SqlTableName(zelt::kStats) + where, true, id))
          return false;
      }
    }
    // Zero means no id was fetched yet. The old rows of items still to come are in the table at
    // this point, so new ids lie above theirs and a later delete cannot hit a new row. If the
    // first item held the greatest id, 50, it is deleted and 50 is used again; the next item gets
    // 51.
    if (forecastId == 0) forecastId = NextForecastId();
    if (!WriteItemForecast(index, itemId, forecastId, stats, forecasts)) return false;
    ++forecastId;
  }
  // Statistics are flushed first because the remaining forecast rows refer to them.
  return stats.Flush() && forecasts.Flush();
}

// Adds one statistics row and, unless the item is not forecast, one row per period of the horizon.
// Values are bound by position, so their order must match the table's column definitions from
// which the insert's column list is made.
bool CZeltDb::WriteItemForecast(int index, int itemId, int forecastId, ZeltRowWriter& stats,
                                ZeltRowWriter& forecasts) {
  const ZeltItemValues values = document_->ItemValues(index);
  const auto& stat = values.fitStatistics;
  std::vector<platform::OdbcParam> row = {
      std::int64_t{itemId}, std::int64_t{exportId_}, std::int64_t{forecastId},
      values.forecastDerived ? std::string("ADJUSTED") : values.modelDescription, std::int64_t{values.fcN}};
  // The first six fit statistics stand before fcLbdf and the rest after it, following the column
  // order; the array must hold at least six.
  for (std::size_t s = 0; s < 6; ++s) row.emplace_back(stat[s]);
  row.emplace_back(std::int64_t{values.fcLbdf});
  for (std::size_t s = 6; s < stat.size(); ++s) row.emplace_back(stat[s]);
  if (!stats.Add(std::move(row))) return false;
  // Such an item keeps its statistics row and uses up its forecast id, but gets no period rows.
  if (values.notForecast) return true;
  const ZeltItemRecord item = document_->ItemRecord(index);
  const int first = item.periodsPerYear * item.startYear + item.startPeriod;
  // Forecasts begin right after the fitted range. With 12 periods a year, a start in period 1 of
  // 2020, offset 2 and length 36, first is 24241 and start is 24279; a horizon of 12 ends at
  // 24290.
  const int start = first + values.fitOffset + values.fitLength;
  // The item's own horizon wins; the document's serves when the item has none.
  const int horizon = values.horizon > 0 ? values.horizon : document_->ForecastHorizon();
  for (int p = start; p < start + horizon; ++p) {
    const int k = p - first;
    // The index k counts from the item's first period. In the example it runs from 38 to 49; if
    // adjusted holds 45 values, only 38 to 44 are written.
    if (k < values.fitOffset || static_cast<std::size_t>(k) >= values.adjusted.size()) continue;
    std::vector<platform::OdbcParam> periodRow = {std::int64_t{forecastId}, std::int64_t{p}};
    for (const auto* series : {&values.original, &values.statistical, &values.baseline, &values.inherited,
                               &values.adjusted, &values.lower, &values.upper}) {
      periodRow.emplace_back(At(*series, k));
    }
    // Safety stock is indexed from the first forecast period, unlike the other series: period
    // 24279 reads its element 0.
    periodRow.emplace_back(At(values.safetyStock, p - start));
    if (!forecasts.Add(std::move(periodRow))) return false;
  }
  return true;
}

// Returns the cached count until an export resets it. A missing table or a failed query leaves -1,
// so the next call tries again.
int CZeltDb::CountArchivedOrigins() {
  if (archivedOriginCount_ >= 0) return archivedOriginCount_;
  if (!TableExists(zelt::kStats)) return -1;
  SqlQuery query(*connection_);
  if (query.Execute("SELECT DISTINCT e.Abs_Period_Orig FROM " + SqlTableName(zelt::kExport) + " e, " +
                        SqlTableName(zelt::kStats) + " s WHERE s.ExportId = e.ExportId AND e.ProjectId = " +
                        std::to_string(GetProjectId()),
                    true)) {
    archivedOriginCount_ = static_cast<int>(query.RowCount());
  }
  return archivedOriginCount_;
}

// The three readers return 0 for nothing found. The last period then becomes INT_MIN and the first
// ones INT_MAX, so that any real period compares as later than the last and earlier than the
// first. All three are read even when one is missing; the result is true only if all were found.
bool CZeltDb::ReadForecastPeriodRange() {
  bool found = true;
  lastArchivedForecastPeriod_ = GetLastForecastPeriod(true);
  if (lastArchivedForecastPeriod_ == 0) {
    lastArchivedForecastPeriod_ = INT_MIN;
    found = false;
  }
  firstArchivedForecastPeriod_ = GetFirstForecastPeriod();
  if (firstArchivedForecastPeriod_ == 0) {
    firstArchivedForecastPeriod_ = INT_MAX;
    found = false;
  }
  firstArchivedOrigin_ = GetFirstArchivedOrigin(true);
  if (firstArchivedOrigin_ == 0) {
    firstArchivedOrigin_ = INT_MAX;
    found = false;
  }
  return found;
}

} // namespace vantrel::data
