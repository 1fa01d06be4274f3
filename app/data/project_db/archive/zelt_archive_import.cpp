// Archived forecasts imported from another project database: the statistics and forecast
// rows the source holds for a range of origins, copied for the end items both share under
// new export records of this project.
#include "app/data/project_db/archive/zelt_archive_import.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

constexpr int kProgressStep = 100;
// Columns of ZELT_Stats before the statistics, and the position of FC_LBDF among the
// columns after FC_N.
constexpr std::size_t kStatsHead = 5;
constexpr std::size_t kLbdfOffset = 6;

double NumberOrMissing(const SqlQuery& query, std::size_t row, std::size_t column) {
  const DbValue value = query.GetValue(row, column);
  return value.kind == DbKind::Null ? kMissingOverrideValue : DBVariantToDouble(value);
}

std::string Trimmed(std::string_view text) { return std::string(app::TrimWhiteSpace(text)); }

std::string ColumnList(const CZeltDb& db, int tableId, const std::string& prefix) {
  std::vector<SqlColumnDef> columns;
  db.Schema().GetColumns(tableId, columns);
  return FormatColumnList(columns, prefix);
}

} // namespace

bool HasConstantFormula(const OverrideEntry& entry) {
  std::string text = Trimmed(entry.strText1);
  if (!text.empty() && text.front() == '=') text = Trimmed(text.substr(1));
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0';
}

void SetFormulaToValue(OverrideEntry& entry) {
  std::string text = FormatNumberInvariant(entry.dValue, 10);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  entry.strText1 = "=" + text;
}

bool ZeltArchive::ReadSourceStats(int origin, const std::map<int, int>& indexBySourceItem,
                                  std::vector<ForecastStatsRecord>& records) {
  const std::string sql = "SELECT " + ColumnList(db_, zelt::kStats, "s") + " FROM " +
                          db_.SqlTableName(zelt::kStats) + " s, " + db_.SqlTableName(zelt::kExport) +
                          " e WHERE s.ExportId = e.ExportId AND e.Abs_Period_Orig = ? ORDER BY s.ExportId";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(origin)})) return false;
  // Ordered by export: a newer export of the same item and origin replaces the older one.
  std::map<int, std::size_t> positionByItem;
  platform::ProgressSink* progress = runDoc_ != nullptr ? runDoc_->Progress() : nullptr;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const auto matched = indexBySourceItem.find(query.GetInt(row, 0));
    if (matched == indexBySourceItem.end()) continue;
    if (row > 0 && row % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    ForecastStatsRecord record;
    record.sourceExportId = query.GetInt(row, 1);
    record.sourceForecastId = query.GetInt(row, 2);
    record.itemIndex = matched->second;
    record.model = query.GetText(row, 3);
    record.fcN = query.GetInt(row, 4);
    std::size_t statistic = 0;
    for (std::size_t column = kStatsHead; column < query.ColumnCount(); ++column) {
      if (column - kStatsHead == kLbdfOffset) {
        record.fcLbdf = query.GetInt(row, column);
      } else if (statistic < record.statistics.size()) {
        // FC_Complexity included: every statistic is read as a double.
        record.statistics[statistic++] = query.GetDouble(row, column);
      }
    }
    const auto [at, added] = positionByItem.try_emplace(matched->first, records.size());
    if (added) {
      records.push_back(std::move(record));
    } else {
      records[at->second] = std::move(record);
    }
  }
  return true;
}

bool ZeltArchive::ReadSourceForecastRows(int origin, std::vector<ForecastStatsRecord>& records) {
  std::map<int, std::size_t> recordByForecastId;
  for (std::size_t n = 0; n < records.size(); ++n) recordByForecastId[records[n].sourceForecastId] = n;
  const std::string sql = "SELECT " + ColumnList(db_, zelt::kForecasts, "f") + " FROM " +
                          db_.SqlTableName(zelt::kForecasts) + " f, " + db_.SqlTableName(zelt::kStats) +
                          " s, " + db_.SqlTableName(zelt::kExport) +
                          " e WHERE s.ForecastId = f.ForecastId AND s.ExportId = e.ExportId AND "
                          "e.Abs_Period_Orig = ? ORDER BY f.ForecastId, f.Abs_Period";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(origin)})) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kForecasts);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const auto found = recordByForecastId.find(query.GetInt(row, 0));
    if (found == recordByForecastId.end()) continue;
    ForecastValueRow values;
    values.forecastId = query.GetInt(row, 0);
    values.absPeriod = query.GetInt(row, 1);
    for (std::size_t v = 0; v < values.values.size() && v + 2 < query.ColumnCount(); ++v) {
      values.values[v] = NumberOrMissing(query, row, v + 2);
    }
    records[found->second].rows.push_back(values);
  }
  return true;
}

bool ZeltArchive::ImportArchivedForecastsFrom(CZeltDb& source, int firstOrigin, int lastOrigin,
                                              int& matchedItems, int& unmatchedItems) {
  matchedItems = unmatchedItems = 0;
  if (itemsDoc_ == nullptr) return false;
  if (source.LevelCount() <= 0) source.RefreshLevelCount();
  const std::vector<int> endItems = itemsDoc_->EndItems();
  ZeltItemRows::ItemKeyMap sourceKeys;
  source.ItemRows().ReadEndItemKeyMap(sourceKeys, false);
  std::map<int, int> indexBySourceItem;
  for (const int index : endItems) {
    std::vector<std::string> keys;
    if (db_.ItemRows().ItemColumnKeys(index, keys)) {
      for (auto& key : keys) key = Trimmed(key);
      const auto found = sourceKeys.find(keys);
      if (found != sourceKeys.end()) {
        indexBySourceItem[found->second] = index;
        ++matchedItems;
        continue;
      }
    }
    ++unmatchedItems;
  }
  if (matchedItems == 0) return true;
  platform::ProgressSink* progress = runDoc_->Progress();
  if (progress != nullptr) {
    progress->Start(static_cast<std::int64_t>(lastOrigin - firstOrigin + 1) *
                    static_cast<std::int64_t>(endItems.size()) * 2);
  }
  const std::string comment = "Import archived forecasts from " + source.GetDatabaseFileName();
  const std::size_t batch = static_cast<std::size_t>(std::max(1, projectDoc_->MaxBatchTransItems()));
  bool ok = true;
  for (int origin = firstOrigin; ok && origin <= lastOrigin; ++origin) {
    std::vector<ForecastStatsRecord> records;
    ok = source.Archive().ReadSourceStats(origin, indexBySourceItem, records) &&
         source.Archive().ReadSourceForecastRows(origin, records) &&
         db_.ProjectRows().AddExport(origin, comment, true);
    for (std::size_t first = 0; ok && first < records.size(); first += batch) {
      const std::size_t last = std::min(first + batch, records.size()) - 1;
      ok = SaveForecastStats(origin, records, static_cast<int>(first), static_cast<int>(last));
    }
  }
  if (ok) {
    db_.RecountArchivedOrigins();
  }
  if (progress != nullptr) progress->ResetRange();
  return ok;
}

bool ZeltArchive::SaveForecastStats(int origin, std::vector<ForecastStatsRecord>& records, int first,
                                    int last) {
  if (!db_.BeginTransaction("Delete and save forecast stats")) return false;
  platform::ProgressSink* progress = runDoc_ != nullptr ? runDoc_->Progress() : nullptr;
  for (int n = std::max(first, 0); n <= last && static_cast<std::size_t>(n) < records.size(); ++n) {
    if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    if (!WriteForecastStatsRecord(origin, records[static_cast<std::size_t>(n)])) {
      db_.RollbackTransaction(db_.SqlTableNames({zelt::kStats, zelt::kForecasts}));
      return false;
    }
  }
  db_.ClearStepText();
  return db_.CommitTransaction(false);
}

bool ZeltArchive::WriteForecastStatsRecord(int origin, const ForecastStatsRecord& record) {
  const int itemId = db_.ItemRows().EnsureItem(record.itemIndex, true, true, false);
  if (itemId <= 0) return false;
  const std::string stats = db_.SqlTableName(zelt::kStats);
  const std::string forecasts = db_.SqlTableName(zelt::kForecasts);
  // The project's statistics of the item at the origin, from earlier exports or imports, go
  // first with their forecast rows; other projects' rows stay.
  SqlQuery existing(db_.Connection());
  if (!existing.Execute("SELECT s.ForecastId FROM " + stats + " s, " + db_.SqlTableName(zelt::kExport) +
                            " e WHERE s.ItemId = ? AND s.ExportId = e.ExportId AND e.Abs_Period_Orig = ? AND "
                            "e.ProjectId = ?",
                        true,
                        {IntParam(itemId), IntParam(origin), IntParam(db_.ProjectRows().GetProjectId())})) {
    return false;
  }
  for (std::size_t row = 0; row < existing.RowCount(); ++row) {
    const std::vector<platform::OdbcParam> id = {IntParam(existing.GetInt(row, 0))};
    if (!db_.ExecuteSql("DELETE FROM " + forecasts + " WHERE ForecastId = ?", true, id) ||
        !db_.ExecuteSql("DELETE FROM " + stats + " WHERE ForecastId = ?", true, id)) {
      return false;
    }
  }
  const int forecastId = db_.NextForecastId();
  std::vector<platform::OdbcParam> row = {IntParam(itemId), IntParam(db_.ExportId()), IntParam(forecastId),
                                          record.model, IntParam(record.fcN)};
  for (std::size_t s = 0; s < record.statistics.size(); ++s) {
    if (s == kLbdfOffset) row.emplace_back(IntParam(record.fcLbdf));
    row.emplace_back(record.statistics[s]);
  }
  const std::string markers = [&] {
    std::string text;
    for (std::size_t n = 0; n < row.size(); ++n) text += n == 0 ? "?" : ", ?";
    return text;
  }();
  if (!db_.ExecuteSql(
          "INSERT INTO " + stats + " (" + ColumnList(db_, zelt::kStats, "") + ") VALUES (" + markers + ")",
          true, row)) {
    return false;
  }
  const std::string insert = "INSERT INTO " + forecasts + " (" + ColumnList(db_, zelt::kForecasts, "") +
                             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  for (const ForecastValueRow& values : record.rows) {
    std::vector<platform::OdbcParam> params = {IntParam(forecastId), IntParam(values.absPeriod)};
    for (const double value : values.values) params.emplace_back(value);
    if (!db_.ExecuteSql(insert, true, params)) return false;
  }
  return RecordForecastCounts(db_, forecastId, forecastId);
}

} // namespace vantrel::data
