// Export of forecasts and statistics: one ZELT_Stats row per end item and origin and its
// ZELT_Forecasts rows, written in batches; few changed items are re-exported alone, and an
// item whose rows for the origin are stored as they would be written is left alone.
#include "app/data/project_db/exports/zelt_forecast_export.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_batch_connections.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/system/worker_threads.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel::data {
namespace {

// Below this many changed items only they are exported.
constexpr std::size_t kChangedOnlyLimit = 500;
constexpr std::size_t kIdsPerStatement = 100;
constexpr int kProgressStep = 100;
// The items whose rows one worker works out before they are added.
constexpr std::size_t kRowsPerThread = 64;

double At(const std::vector<double>& series, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < series.size()
             ? series[static_cast<std::size_t>(index)]
             : 0.0;
}

// Numbers read back may have passed through text on their way (15 significant digits): two
// numbers this close are the same value.
bool SameNumber(double stored, double value) {
  if (std::isnan(stored) || std::isnan(value)) return std::isnan(stored) && std::isnan(value);
  return std::fabs(stored - value) <= 1e-10 * std::max({1.0, std::fabs(stored), std::fabs(value)});
}

// Whether a stored cell holds the value the export would write into it. A NULL cell stands
// for an empty text and for a number that is not one (NaN), which some databases keep as NULL.
bool SameValue(const DbValue& stored, const platform::OdbcParam& value) {
  return std::visit(
      [&stored](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, platform::OdbcNull>) {
          return stored.kind == DbKind::Null;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return stored.kind == DbKind::Null ? v.empty() : FormatDbValue(stored) == v;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return stored.kind != DbKind::Null && SameNumber(DBVariantToDouble(stored), static_cast<double>(v));
        } else if constexpr (std::is_same_v<T, double>) {
          return stored.kind == DbKind::Null ? std::isnan(v) : SameNumber(DBVariantToDouble(stored), v);
        } else {
          // No forecast column holds a date: a stored date is never compared as equal.
          return false;
        }
      },
      value);
}

// Whether one row of a query, from its first column on, holds the row's values, leaving out
// the column that names the export step which wrote it.
bool SameRow(const SqlQuery& query, std::size_t row, const std::vector<platform::OdbcParam>& values,
             std::size_t skipColumn) {
  if (query.ColumnCount() < values.size()) return false;
  for (std::size_t column = 0; column < values.size(); ++column) {
    if (column != skipColumn && !SameValue(query.GetValue(row, column), values[column])) return false;
  }
  return true;
}

} // namespace

ZeltForecastExport::ZeltForecastExport(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)) {}

int ZeltForecastExport::NextForecastId() {
  return db_.QueryInt("SELECT MAX(ForecastId) FROM " + db_.SqlTableName(zelt::kStats)) + 1;
}

std::multimap<int, int> ZeltForecastExport::ReadStoredForecastIds(const std::vector<int>& items, int origin) {
  std::vector<int> ids;
  for (const int index : items) {
    int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id <= 0) {
      id = db_.ItemRows().FindItemIdOfItem(index, true);
      if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
    }
    if (id > 0) ids.push_back(id);
  }
  std::multimap<int, int> stored;
  const std::string head =
      "SELECT s.ItemId, s.ForecastId FROM " + db_.SqlTableName(zelt::kStats) + " s, " +
      db_.SqlTableName(zelt::kExport) +
      " e WHERE s.ExportId = e.ExportId AND e.Abs_Period_Orig = " + std::to_string(origin) +
      " AND e.ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId()) + " AND s.ItemId IN (";
  for (std::size_t first = 0; first < ids.size(); first += kIdsPerStatement) {
    std::string list;
    for (std::size_t n = first; n < std::min(ids.size(), first + kIdsPerStatement); ++n) {
      list += (list.empty() ? "" : ", ") + std::to_string(ids[n]);
    }
    SqlQuery query(db_.Connection());
    if (!query.Execute(head + list + ")", true)) continue;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      stored.emplace(query.GetInt(row, 0), query.GetInt(row, 1));
    }
  }
  return stored;
}

bool ZeltForecastExport::ExportForecasts(int year, int period) {
  if (itemsDoc_ == nullptr) return false;
  const bool outer = !db_.StepText().empty();
  std::vector<int> items = itemsDoc_->EndItems();
  std::vector<int> changed;
  for (const int index : items) {
    if (itemsDoc_->ItemForecastChanged(index)) changed.push_back(index);
  }
  const int origin = year * projectDoc_->PeriodsPerYear() + period;
  // A new origin holds none of the project's statistics: nothing to replace item by item.
  // Of an origin stored before, an item whose rows hold what would be written again keeps
  // them (and the export step that wrote them).
  const bool originStored = db_.Schema().TableExists(zelt::kStats) &&
                            db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kStats) + " " +
                                         db_.ProjectRows().OriginCondition(origin)) > 0;
  if (originStored) changed = ItemsDifferingFromStored(changed, origin);
  const bool changedOnly =
      originStored && changed.size() < kChangedOnlyLimit && changed.size() != items.size();
  if (changedOnly) items = changed;
  if (items.empty()) return true;
  std::multimap<int, int> storedIds;
  if (changedOnly) storedIds = ReadStoredForecastIds(items, origin);
  platform::ProgressSink* progress = runDoc_->Progress();
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (ownProgress) progress->Start(static_cast<std::int64_t>(items.size()));
  const std::size_t size = static_cast<std::size_t>(std::max(1, projectDoc_->MaxBatchTransItems()));
  // The origin's old rows go first; the first batch that fails ends the export.
  bool result = changedOnly || DeleteOldForecasts(year, period);
  const std::optional<bool> overConnections =
      result && !changedOnly && !outer ? WriteForecastsOverConnections(items, size) : std::nullopt;
  if (overConnections) result = *overConnections;
  // The batches' rows are worked out on one crew of threads, started once for the export.
  platform::ChunkCrew crew(
      platform::CrewThreads(overConnections ? 0 : items.size(), WorkerThreadsOf(runDoc_)));
  for (std::size_t first = 0; !overConnections && result && first < items.size(); first += size) {
    const std::vector<int> batch(
        items.begin() + static_cast<std::ptrdiff_t>(first),
        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + size)));
    if (!outer && !db_.BeginTransaction("Begin export forecasts")) {
      db_.ReportExportFailure(platform::kIdsExportRolledBack, db_.SqlTableName(zelt::kStats));
      result = false;
      break;
    }
    result = WriteForecastRows(batch, year, period, changedOnly, storedIds, crew);
    if (outer) continue;
    if (result) {
      result = db_.CommitTransaction(true);
    } else {
      db_.RollbackTable(zelt::kStats);
    }
  }
  if (result) {
    archivedOriginCount_ = -1;
    db_.Pending().Clear(PendingArea::Forecasts);
    ReadForecastPeriodRange();
  }
  if (ownProgress) progress->ResetRange();
  return result;
}

std::optional<bool> ZeltForecastExport::WriteForecastsOverConnections(const std::vector<int>& items,
                                                                      std::size_t size) {
  if (runDoc_ == nullptr || items.size() <= size || !BatchesMayGoBeside(db_, WorkerThreadsOf(runDoc_)) ||
      !db_.Schema().TableExists(zelt::kStats) || !db_.Schema().TableExists(zelt::kForecasts))
    return std::nullopt;
  // Each batch's items with their stored ids and the ids of their new statistics rows: on
  // from the highest stored one, as one batch after another takes them. An item not stored
  // yet is made inside its batch's transaction on the project connection, where the other
  // connections cannot see it before it commits.
  std::vector<std::vector<PlannedItem>> batches((items.size() + size - 1) / size);
  int forecastId = 0;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (!db_.ItemRows().ItemQualifies(index)) continue;
    const int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    if (itemId <= 0) return std::nullopt;
    if (forecastId == 0) forecastId = NextForecastId();
    batches[n / size].push_back({index, itemId, forecastId++});
  }
  const std::unique_ptr<ZeltBatchConnections> connections =
      ZeltBatchConnections::Open(db_.Connection(), WorkerThreadsOf(runDoc_));
  if (!connections) return std::nullopt;

  std::vector<SqlColumnDef> statsColumns;
  std::vector<SqlColumnDef> forecastColumns;
  db_.Schema().GetColumns(zelt::kStats, statsColumns);
  db_.Schema().GetColumns(zelt::kForecasts, forecastColumns);
  const std::string statsTable = db_.SqlTableName(zelt::kStats);
  const std::string forecastTable = db_.SqlTableName(zelt::kForecasts);
  const bool countsKept = ForecastCountsKept(db_);
  platform::ProgressSink* progress = runDoc_->Progress();
  const BatchOutcome outcome =
      connections->WriteInOrder(batches.size(), [&](std::size_t b, platform::OdbcConnection& connection) {
        const std::vector<PlannedItem>& batch = batches[b];
        ZeltRowWriter stats(connection, statsTable, statsColumns, RowInsertForm::Arrays);
        ZeltRowWriter forecasts(connection, forecastTable, forecastColumns, RowInsertForm::Arrays, &stats);
        for (std::size_t n = 0; n < batch.size(); ++n) {
          if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
          ItemForecastRows rows = BuildItemForecastRows(batch[n].index, batch[n].itemId, batch[n].forecastId);
          if (!AddItemForecast(rows, stats, forecasts)) return false;
        }
        // The ids written are consecutive: their counts come from the values now stored.
        return stats.Flush() && forecasts.Flush() &&
               (!countsKept || batch.empty() ||
                RecordForecastCounts(connection, DbmsKind::PostgreSql, forecastTable,
                                     batch.front().forecastId, batch.back().forecastId));
      });
  return EndStepOverConnections(db_, outcome, statsTable);
}

bool ZeltForecastExport::DeleteOldForecasts(int year, int period) {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kStats, {}, true) ||
      !db_.Schema().CreateTable(zelt::kForecasts, {}, true)) {
    return false;
  }
  if (db_.ProjectRows().GetProjectId() == 0) return false;
  const int origin = year * projectDoc_->PeriodsPerYear() + period;
  const std::string stats = db_.SqlTableName(zelt::kStats);
  const std::string where = db_.ProjectRows().OriginCondition(origin);
  const int low = db_.QueryInt("SELECT MIN(ForecastId) FROM " + stats + " " + where);
  const int high = db_.QueryInt("SELECT MAX(ForecastId) FROM " + stats + " " + where);
  if (low == 0 && high == 0) return true;
  const int size = std::max(1, projectDoc_->MaxBatchTransItems());
  for (int from = low; from <= high; from += size) {
    if (!db_.BeginTransaction("Delete old forecasts")) {
      db_.ReportExportFailure(platform::kIdsExportRolledBack, stats);
      return false;
    }
    const std::string range =
        "ForecastId BETWEEN " + std::to_string(from) + " AND " + std::to_string(from + size - 1);
    const bool ok =
        db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kForecasts) + " WHERE " + range +
                           " AND ForecastId IN (SELECT ForecastId FROM " + stats + " " + where + ")",
                       true) &&
        db_.ExecuteSql("DELETE FROM " + stats + " " + where + "AND " + range, true);
    if (!ok) {
      db_.RollbackTable(zelt::kStats);
      return false;
    }
    if (!db_.CommitTransaction(false)) return false;
  }
  return true;
}

// The origin's rows of a changed item were found beforehand (the stored ids), so the
// year and period are not needed here.
bool ZeltForecastExport::WriteForecastRows(const std::vector<int>& items, int /*year*/, int /*period*/,
                                           bool changedOnly, const std::multimap<int, int>& storedIds,
                                           platform::ChunkCrew& crew) {
  if (runDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kStats, {}, true) ||
      !db_.Schema().CreateTable(zelt::kForecasts, {}, true)) {
    return false;
  }
  const RowInsertForm form = ChooseRowInsertForm(db_);
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kStats, columns);
  ZeltRowWriter stats(db_, db_.SqlTableName(zelt::kStats), columns, form);
  db_.Schema().GetColumns(zelt::kForecasts, columns);
  // Forecast rows refer to their statistics row: the statistics held go in first.
  ZeltRowWriter forecasts(db_, db_.SqlTableName(zelt::kForecasts), columns, form, &stats);
  platform::ProgressSink* progress = runDoc_->Progress();
  int forecastId = 0;
  int firstForecastId = 0;
  // The database work of each item in order first (its row, its replaced rows, its id);
  // then the rows, worked out on the worker threads and added in the same order.
  std::vector<PlannedItem> planned;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    if (!db_.ItemRows().ItemQualifies(index)) continue;
    // An item without its row has nowhere to put its forecasts: the export fails.
    const int itemId = db_.ItemRows().EnsureItem(index, true, true, false);
    if (itemId <= 0) return false;
    if (changedOnly) {
      // The stored ids were read within the project: only its own rows are replaced.
      const auto [begin, end] = storedIds.equal_range(itemId);
      for (auto it = begin; it != end; ++it) {
        const std::string where = " WHERE ForecastId = ?";
        const std::vector<platform::OdbcParam> id = {std::int64_t{it->second}};
        if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kForecasts) + where, true, id) ||
            !db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kStats) + where, true, id))
          return false;
      }
    }
    if (forecastId == 0) firstForecastId = forecastId = NextForecastId();
    planned.push_back({index, itemId, forecastId});
    ++forecastId;
  }
  const std::function<ItemForecastRows(std::size_t)> build = [&](std::size_t n) {
    return BuildItemForecastRows(planned[n].index, planned[n].itemId, planned[n].forecastId);
  };
  const std::function<bool(std::size_t, ItemForecastRows&)> add = [&](std::size_t, ItemForecastRows& rows) {
    return AddItemForecast(rows, stats, forecasts);
  };
  // Every value written belongs to a new statistics row, whose count is recorded below.
  AddedValueTriggerPause pause(db_);
  if (!platform::ComputeAheadAndWriteInOrder(crew, planned.size(), kRowsPerThread, build, add)) return false;
  // The ids written are consecutive: their counts come from the values now stored.
  return stats.Flush() && forecasts.Flush() && pause.Resume() &&
         (firstForecastId == 0 || RecordForecastCounts(db_, firstForecastId, forecastId - 1));
}

ZeltForecastExport::ItemForecastRows ZeltForecastExport::BuildItemForecastRows(int index, int itemId,
                                                                               int forecastId) const {
  ItemForecastRows rows;
  const ZeltItemValues values = itemsDoc_->ItemValues(index);
  const auto& stat = values.fitStatistics;
  rows.stats = {std::int64_t{itemId}, std::int64_t{db_.ExportId()}, std::int64_t{forecastId},
                values.forecastDerived ? std::string("ADJUSTED") : values.modelDescription,
                std::int64_t{values.fcN}};
  for (std::size_t s = 0; s < 6; ++s) rows.stats.emplace_back(stat[s]);
  rows.stats.emplace_back(std::int64_t{values.fcLbdf});
  for (std::size_t s = 6; s < stat.size(); ++s) rows.stats.emplace_back(stat[s]);
  if (values.notForecast) return rows;
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  const int first = item.periodsPerYear * item.startYear + item.startPeriod;
  const int start = first + values.fitOffset + values.fitLength;
  const int horizon = values.horizon > 0 ? values.horizon : projectDoc_->ForecastHorizon();
  for (int p = start; p < start + horizon; ++p) {
    const int k = p - first;
    if (k < values.fitOffset || static_cast<std::size_t>(k) >= values.adjusted.size()) continue;
    std::vector<platform::OdbcParam> periodRow = {std::int64_t{forecastId}, std::int64_t{p}};
    for (const auto* series : {&values.original, &values.statistical, &values.baseline, &values.inherited,
                               &values.adjusted, &values.lower, &values.upper}) {
      periodRow.emplace_back(At(*series, k));
    }
    periodRow.emplace_back(At(values.safetyStock, p - start));
    rows.forecasts.push_back(std::move(periodRow));
  }
  return rows;
}

bool ZeltForecastExport::AddItemForecast(ItemForecastRows& rows, ZeltRowWriter& stats,
                                         ZeltRowWriter& forecasts) {
  if (!stats.Add(std::move(rows.stats))) return false;
  for (auto& row : rows.forecasts) {
    if (!forecasts.Add(std::move(row))) return false;
  }
  return true;
}

std::vector<int> ZeltForecastExport::ItemsDifferingFromStored(const std::vector<int>& items, int origin) {
  std::vector<SqlColumnDef> statsColumns;
  std::vector<SqlColumnDef> forecastColumns;
  db_.Schema().GetColumns(zelt::kStats, statsColumns);
  db_.Schema().GetColumns(zelt::kForecasts, forecastColumns);
  // The rows are compared in the order the export writes their columns; the statistics
  // row's second column is the export step, which differs by design.
  constexpr std::size_t kExportIdColumn = 1;
  constexpr std::size_t kForecastIdColumn = 2;
  if (statsColumns.size() <= kForecastIdColumn || forecastColumns.size() < 2) return items;
  std::set<int> differing;
  std::vector<std::pair<int, int>> known; // (archive item id, item index)
  for (const int index : items) {
    if (!db_.ItemRows().ItemQualifies(index)) continue; // never written, so never rewritten
    int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id <= 0) {
      id = db_.ItemRows().FindItemIdOfItem(index, true);
      if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
    }
    if (id > 0) {
      known.emplace_back(id, index);
    } else {
      differing.insert(index);
    }
  }
  const std::string from =
      " FROM " + db_.SqlTableName(zelt::kStats) + " s, " + db_.SqlTableName(zelt::kExport) +
      " e WHERE s.ExportId = e.ExportId AND e.Abs_Period_Orig = " + std::to_string(origin) +
      " AND e.ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId());
  for (std::size_t first = 0; first < known.size(); first += kIdsPerStatement) {
    const std::size_t last = std::min(known.size(), first + kIdsPerStatement);
    std::string list;
    for (std::size_t n = first; n < last; ++n)
      list += (list.empty() ? "" : ", ") + std::to_string(known[n].first);
    const std::string inList = " AND s.ItemId IN (" + list + ")";
    SqlQuery stats(db_.Connection());
    SqlQuery forecasts(db_.Connection());
    // Rows that cannot be read count as changed: the export writes them again.
    const bool read =
        stats.Execute("SELECT " + FormatColumnList(statsColumns, "s") + from + inList, true) &&
        forecasts.Execute("SELECT " + FormatColumnList(forecastColumns, "f") + " FROM " +
                              db_.SqlTableName(zelt::kForecasts) +
                              " f WHERE f.ForecastId IN (SELECT s.ForecastId" + from + inList +
                              ") ORDER BY f." + forecastColumns[0].name + ", f." + forecastColumns[1].name,
                          true);
    std::multimap<int, std::size_t> statsRows;    // item id -> row
    std::multimap<int, std::size_t> forecastRows; // forecast id -> rows in period order
    if (read) {
      // A stored row outside the calendar counts as changed: the export writes it again.
      RefuseRowsOutsideCalendar(db_, forecasts, zelt::kForecasts);
      for (std::size_t row = 0; row < stats.RowCount(); ++row) statsRows.emplace(stats.GetInt(row, 0), row);
      for (std::size_t row = 0; row < forecasts.RowCount(); ++row)
        forecastRows.emplace(forecasts.GetInt(row, 0), row);
    }
    for (std::size_t n = first; n < last; ++n) {
      const auto [itemId, index] = known[n];
      const auto [begin, end] = statsRows.equal_range(itemId);
      if (!read || std::distance(begin, end) != 1) {
        differing.insert(index);
        continue;
      }
      const std::size_t statsRow = begin->second;
      const int forecastId = stats.GetInt(statsRow, kForecastIdColumn);
      const ItemForecastRows expected = BuildItemForecastRows(index, itemId, forecastId);
      bool same = SameRow(stats, statsRow, expected.stats, kExportIdColumn);
      const auto [rowsBegin, rowsEnd] = forecastRows.equal_range(forecastId);
      same = same && static_cast<std::size_t>(std::distance(rowsBegin, rowsEnd)) == expected.forecasts.size();
      auto stored = rowsBegin;
      for (std::size_t p = 0; same && p < expected.forecasts.size(); ++p, ++stored) {
        same = SameRow(forecasts, stored->second, expected.forecasts[p], expected.forecasts[p].size());
      }
      if (!same) differing.insert(index);
    }
  }
  // The export goes in the order of the items it was given.
  std::vector<int> ordered;
  for (const int index : items) {
    if (differing.contains(index)) ordered.push_back(index);
  }
  return ordered;
}

int ZeltForecastExport::ListArchivedOrigins() {
  if (archivedOriginCount_ >= 0) return archivedOriginCount_;
  if (!db_.Schema().TableExists(zelt::kStats)) return -1;
  SqlQuery query(db_.Connection());
  if (query.Execute("SELECT DISTINCT e.Abs_Period_Orig FROM " + db_.SqlTableName(zelt::kExport) + " e, " +
                        db_.SqlTableName(zelt::kStats) +
                        " s WHERE s.ExportId = e.ExportId AND e.ProjectId = ? ORDER BY e.Abs_Period_Orig",
                    true, {IntParam(db_.ProjectRows().GetProjectId())})) {
    archivedOrigins_.clear();
    for (std::size_t row = 0; row < query.RowCount(); ++row) archivedOrigins_.push_back(query.GetInt(row, 0));
    archivedOriginCount_ = static_cast<int>(archivedOrigins_.size());
  }
  return archivedOriginCount_;
}

bool ZeltForecastExport::ReadForecastPeriodRange() {
  bool found = true;
  lastArchivedForecastPeriod_ = other_gateways::LastForecastPeriod(db_, true);
  if (lastArchivedForecastPeriod_ == 0) {
    lastArchivedForecastPeriod_ = INT_MIN;
    found = false;
  }
  firstArchivedForecastPeriod_ = other_gateways::FirstForecastPeriod(db_);
  if (firstArchivedForecastPeriod_ == 0) {
    firstArchivedForecastPeriod_ = INT_MAX;
    found = false;
  }
  firstArchivedOrigin_ = other_gateways::FirstArchivedOrigin(db_, true);
  if (firstArchivedOrigin_ == 0) {
    firstArchivedOrigin_ = INT_MAX;
    found = false;
  }
  return found;
}

} // namespace vantrel::data
