// Export of history, corrected history and integer forecasts: the per-period values of the
// project's end items, written in batches of items, one transaction per batch.
#include "app/data/project_db/exports/zelt_history_export.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_batch_connections.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/system/worker_threads.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel::data {
namespace {

// Writes history, corrected history and integer forecasts by cutting the end items into batches
// and handing each batch to a writer. RunBatchExport is the shared loop on the project connection
// and owns the transactions unless the caller already has one open. History first tries to write
// its batches over extra connections and falls back to that loop when this is not possible. Old
// history rows are deleted by item inside the batches, while the other two tables are cleared for
// the origin beforehand. The flag deleteStoredHistory_ must be set before either history path
// starts, since both read it.
constexpr double kMissing = -9999.0;
constexpr int kProgressStep = 100;
constexpr std::size_t kIdsPerDelete = 500;
// The items whose history rows one worker works out before they are added.
constexpr std::size_t kItemsPerThread = 64;

// The text goes straight into a VALUES list, where a decimal comma would split one number into two
// values.
std::string Number(double value) { return FormatNumberInvariant(value, 10); }

// A missing value stays missing in every unit; the factor multiplies only real values.
double InUnits(double value, double factor) {
  // Without this test a missing value with factor 2 would be stored as -19998 and pass for a real
  // one. Exact comparison works because the marker is assigned, not calculated.
  if (value == kMissing || factor == kMissing) return kMissing;
  return value * factor;
}

// Leaves the parenthesis open for the caller to add its values and close it: item 7, export 3 and
// period 24243 give "(7, 3, 24243".
std::string RowStart(int itemId, int exportId, int period) {
  // Appended piece by piece: GCC 12 at -O3 takes "(" + a temporary for an overflowing copy.
  std::string row = "(";
  row += std::to_string(itemId);
  row += ", ";
  row += std::to_string(exportId);
  row += ", ";
  row += std::to_string(period);
  return row;
}

// A period without an entry yields the missing marker, so its row is still written.
double ValueAt(const std::map<int, double>& values, int period) {
  const auto found = values.find(period);
  return found == values.end() ? kMissing : found->second;
}

using HistoryRows = std::vector<std::vector<platform::OdbcParam>>;

// Deletes every row of the items from a table with an ItemId column, a few hundred ids a
// statement. The ids are the archive's own numbers, written into the text.
bool DeleteItemRows(const std::function<bool(const std::string&)>& execute, const std::string& table,
                    const std::vector<int>& itemIds) {
  // With 1200 ids this runs three statements, of 500, 500 and 200 ids. An empty list runs none and
  // succeeds, which avoids an invalid empty IN list.
  for (std::size_t first = 0; first < itemIds.size(); first += kIdsPerDelete) {
    std::string list;
    for (std::size_t n = first; n < std::min(itemIds.size(), first + kIdsPerDelete); ++n)
      list += (list.empty() ? "" : ", ") + std::to_string(itemIds[n]);
    // Chunks deleted before a failure are not restored here; that is left to the transaction
    // around the call.
    if (!execute("DELETE FROM " + table + " WHERE ItemId IN (" + list + ")")) return false;
  }
  return true;
}

// The history rows of one item up to the last historic period, in the units shown; none for
// an item without its calendar.
HistoryRows ItemHistoryRows(const ZeltItemsDocument& items, int index, int itemId, int exportId, int last) {
  HistoryRows rows;
  const ZeltItemRecord item = items.ItemRecord(index);
  if (item.startYear == 0 || item.startPeriod == 0 || item.periodsPerYear == 0 || item.periodsPerCycle == 0)
    return rows;
  const ZeltItemValues values = items.ItemValues(index);
  // Periods are numbered through the years, so they can be compared and counted across a year's
  // end: 12 periods a year, starting in year 2020 at period 3, give 12 * 2020 + 3 = 24243.
  const int first = item.periodsPerYear * item.startYear + item.startPeriod;
  for (int p = first; p <= last; ++p) {
    const auto k = static_cast<std::size_t>(p - first);
    // The history may end before the last historic period: with 10 values from 24243 on, the rows
    // stop at 24252 even when last is 24260.
    if (k >= values.history.size()) break;
    // The four values follow the column order of the history table. The unit factor is asked for
    // each period, not once per item.
    rows.push_back({std::int64_t{itemId}, std::int64_t{exportId}, std::int64_t{p},
                    InUnits(values.history[k], items.UnitFactor(index, p))});
  }
  return rows;
}

} // namespace

ZeltHistoryExport::ZeltHistoryExport(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)) {}

// What differs between the exports run by RunBatchExport: the table named in a rollback, the text
// of the transaction, and the writer. The writer runs inside an open transaction, must leave
// ending it to the loop, and returns false to have the batch undone.
struct ZeltHistoryExport::BatchExport {
  int tableId = 0;
  std::string stepText;
  std::function<bool(const std::vector<int>& batch)> writer;
};

bool ZeltHistoryExport::RunBatchExport(const BatchExport& exportStep) {
  if (itemsDoc_ == nullptr) return false;
  // A step text already set marks a transaction opened by the caller. The loop then neither
  // begins, commits nor rolls back, and a failure is only passed up.
  const bool outer = !db_.StepText().empty();
  const std::vector<int> items = itemsDoc_->EndItems();
  if (items.empty()) return true; // nothing to write is no failure
  // At least 1, because a step of 0 would keep the loop below at the first item forever.
  const std::size_t size = static_cast<std::size_t>(std::max(1, projectDoc_->MaxBatchTransItems()));
  platform::ProgressSink* progress = runDoc_->Progress();
  // A range already set belongs to an enclosing step, so it is neither restarted here nor reset at
  // the end.
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (ownProgress) progress->Start(static_cast<std::int64_t>(items.size()));
  bool result = false;
  for (std::size_t first = 0; first < items.size(); first += size) {
    // The last batch takes what remains: 2500 items with size 1000 give batches of 1000, 1000 and
    // 500.
    const std::vector<int> batch(
        items.begin() + static_cast<std::ptrdiff_t>(first),
        items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), first + size)));
    if (!outer) {
      if (!db_.BeginTransaction(exportStep.stepText)) {
        result = false;
        break;
      }
    }
    result = exportStep.writer(batch);
    if (outer) {
      if (!result) break;
      continue;
    }
    if (result) {
      result = db_.CommitTransaction(true);
      if (!result) break;
    } else {
      // Only the current batch is undone. When the third batch fails, the first two stay committed
      // although the export returns false.
      db_.RollbackTable(exportStep.tableId);
      break;
    }
  }
  if (ownProgress) progress->ResetRange();
  return result;
}

bool ZeltHistoryExport::ExportHistory() {
  // Asked once for the whole step, before any batch writes; asked later, the export's own new rows
  // would make the table look filled.
  deleteStoredHistory_ = HistoryMayHoldRows();
  std::optional<bool> result = ExportHistoryOverConnections();
  // An empty optional means nothing was written and the usual loop has to do the work. A false
  // result is a real failure and is not tried again.
  if (!result) {
    // The batches' rows are worked out on one crew of threads, started once for the step.
    platform::ChunkCrew crew(
        platform::CrewThreads(itemsDoc_ != nullptr ? itemsDoc_->ItemCount() : 0, WorkerThreadsOf(runDoc_)));
    result = RunBatchExport({zelt::kHistory, "Begin export history",
                             [&](const std::vector<int>& batch) { return WriteHistoryRows(batch, crew); }});
  }
  // Skipping the deletes holds only for the table state just examined, so the flag returns to
  // deleting once the step is over.
  deleteStoredHistory_ = true;
  return *result;
}

std::optional<bool> ZeltHistoryExport::ExportHistoryOverConnections() {
  const unsigned threads = WorkerThreadsOf(runDoc_);
  if (itemsDoc_ == nullptr || projectDoc_ == nullptr || !BatchesMayGoBeside(db_, threads))
    return std::nullopt;
  const std::vector<int> items = itemsDoc_->EndItems();
  const std::size_t size = static_cast<std::size_t>(std::max(1, projectDoc_->MaxBatchTransItems()));
  // A single batch has nothing to run beside it, and a missing table is left for WriteHistoryRows
  // to create.
  if (items.size() <= size || !db_.Schema().TableExists(zelt::kHistory)) return std::nullopt;
  // Each batch's items and their stored ids. An item not stored yet is made inside its
  // batch's transaction on the project connection, where the other connections cannot see
  // it before it commits.
  std::vector<std::vector<std::pair<int, int>>> batches((items.size() + size - 1) / size);
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (!db_.ItemRows().ItemQualifies(index)) continue;
    const int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    // One item without an id sends the whole export back to the project connection. This happens
    // before any row is written, so the fallback starts from an untouched table.
    if (itemId <= 0) return std::nullopt;
    // The batch follows from the position in the full item list: with size 100, position 250 goes
    // to batch 2. Items skipped above are not made up for, so a batch may be short or even empty.
    batches[n / size].emplace_back(index, itemId);
  }
  const std::unique_ptr<ZeltBatchConnections> connections =
      ZeltBatchConnections::Open(db_.Connection(), threads);
  if (!connections) return std::nullopt;

  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kHistory, columns);
  const std::string table = db_.SqlTableName(zelt::kHistory);
  // The last period, export id, columns and table name are fetched before the batches start, so
  // the batch code has no need of the project connection.
  const int last = projectDoc_->LastHistoricPeriod();
  const int exportId = db_.ExportId();
  platform::ProgressSink* progress = runDoc_->Progress();
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (ownProgress) progress->Start(static_cast<std::int64_t>(items.size()));
  // Each call must send its statements through the connection it is given, not through db_. What
  // it captures from outside is shared between batches, while the id list and the row writer
  // belong to one call.
  const BatchOutcome outcome =
      connections->WriteInOrder(batches.size(), [&](std::size_t b, platform::OdbcConnection& connection) {
        const std::vector<std::pair<int, int>>& batch = batches[b];
        if (deleteStoredHistory_) {
          std::vector<int> itemIds;
          for (const auto& item : batch) itemIds.push_back(item.second);
          const auto execute = [&](const std::string& sql) { return ExecuteSql(connection, sql, true); };
          // The deletes use the same connection as the inserts and come first; otherwise they
          // would remove the rows just written.
          if (!DeleteItemRows(execute, table, itemIds)) return false;
        }
        ZeltRowWriter writer(connection, table, columns, RowInsertForm::Arrays);
        for (std::size_t n = 0; n < batch.size(); ++n) {
          if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
          for (auto& row : ItemHistoryRows(*itemsDoc_, batch[n].first, batch[n].second, exportId, last)) {
            if (!writer.Add(std::move(row))) return false;
          }
        }
        // Rows may still wait in the writer after the last Add, so the batch counts as written
        // only when Flush succeeds.
        return writer.Flush();
      });
  if (ownProgress) progress->ResetRange();
  return EndStepOverConnections(db_, outcome, table);
}

// Any doubt counts as rows being there. A needless true costs only deletes that find nothing,
// while a wrong false would leave old rows beside the new ones. A table that does not exist yet
// has nothing to delete.
bool ZeltHistoryExport::HistoryMayHoldRows() {
  if (!db_.Schema().TableExists(zelt::kHistory)) return false;
  // The lowest item id comes from the start of the item index, whatever the table's size;
  // NULL says the table is empty. A failed question keeps the deletes.
  DbValue lowest;
  return !db_.CanRunStatements() ||
         !QueryScalar(db_.Connection(), "SELECT MIN(ItemId) FROM " + db_.SqlTableName(zelt::kHistory),
                      lowest) ||
         lowest.kind != DbKind::Null;
}

bool ZeltHistoryExport::ExportCorrectedHistory(int origin) {
  // The origin's old rows go before the first batch, so the writer only inserts. If they cannot be
  // removed, nothing is written, which prevents two sets of rows for one origin.
  if (!ClearRowsForOrigin(zelt::kOutliers, origin)) return false;
  return RunBatchExport({zelt::kOutliers, "Begin export corrected history",
                         [this](const std::vector<int>& batch) { return WriteCorrectedHistoryRows(batch); }});
}

bool ZeltHistoryExport::ExportIntForecasts(int origin) {
  if (!ClearRowsForOrigin(zelt::kIntForecasts, origin)) return false;
  if (itemsDoc_ == nullptr) return false;
  // Tested here as well as in RunBatchExport, so that a project without end items does not get an
  // empty table created.
  if (itemsDoc_->EndItems().empty()) return true; // nothing to write is no failure
  // Creates the table ahead of the loop, before RunBatchExport begins a transaction for the first
  // batch.
  if (!db_.Schema().CreateTable(zelt::kIntForecasts, {}, true)) return false;
  return RunBatchExport({zelt::kIntForecasts, "Begin export int forecasts",
                         [this](const std::vector<int>& batch) { return WriteIntForecastRows(batch); }});
}

// OriginCondition supplies the whole condition after the table name. A table that is absent or has
// no ExportId column cannot hold rows of an origin and counts as 0.
int ZeltHistoryExport::CountRowsForOrigin(int tableId, int origin) {
  if (!db_.Schema().TableExists(tableId) || !db_.Schema().TableHasColumn(tableId, "ExportId")) return 0;
  return db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(tableId) + " " +
                      db_.ProjectRows().OriginCondition(origin));
}

bool ZeltHistoryExport::DeleteRowsForOrigin(int tableId, int origin) {
  // Here a table that cannot hold origins is a failure, unlike in the count; ClearRowsForOrigin
  // turns the same case into success.
  if (!db_.Schema().TableExists(tableId) || !db_.Schema().TableHasColumn(tableId, "ExportId")) return false;
  // Counting first spares a transaction when there is nothing to delete and provides the number
  // for the step text.
  const int count = CountRowsForOrigin(tableId, origin);
  if (count == 0) return true;
  const std::string label =
      projectDoc_ != nullptr ? projectDoc_->PeriodLabel(origin) : std::to_string(origin);
  if (!db_.BeginTransaction("Deleting " + std::to_string(count) + " records from " +
                            CZeltDb::GetTableName(tableId) + " for origin " + label)) {
    return false;
  }
  if (!db_.ExecuteSql(
          "DELETE FROM " + db_.SqlTableName(tableId) + " " + db_.ProjectRows().OriginCondition(origin),
          true)) {
    db_.RollbackTable(tableId);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltHistoryExport::ClearRowsForOrigin(int tableId, int origin) {
  const bool holdsOrigins =
      db_.Schema().TableExists(tableId) && db_.Schema().TableHasColumn(tableId, "ExportId");
  // A table that holds no origins has nothing to clear, so an export into a table not yet created
  // can go on.
  return !holdsOrigins || DeleteRowsForOrigin(tableId, origin);
}

// Runs the shared delete on the project connection, within whatever transaction is open there; the
// batches on extra connections pass DeleteItemRows their own execute function instead.
bool ZeltHistoryExport::DeleteRowsOfItems(int tableId, const std::vector<int>& itemIds) {
  return DeleteItemRows([this](const std::string& sql) { return db_.ExecuteSql(sql, true); },
                        db_.SqlTableName(tableId), itemIds);
}

bool ZeltHistoryExport::WriteHistoryRows(const std::vector<int>& items, platform::ChunkCrew& crew) {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kHistory, {}, true)) return false;
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kHistory, columns);
  const int last = projectDoc_->LastHistoricPeriod();
  platform::ProgressSink* progress = runDoc_->Progress();
  // These two lists run in parallel: entry n of both belongs to the same item. Items that do not
  // qualify enter neither, so n is not the position in the batch.
  std::vector<int> indexes;
  std::vector<int> itemIds;
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    if (!db_.ItemRows().ItemQualifies(index)) continue;
    indexes.push_back(index);
    // Item ids are settled on this thread before the crew starts, because the call goes through
    // the project connection. The workers then need only the finished ids.
    itemIds.push_back(db_.ItemRows().EnsureItem(index, true, true, false));
  }
  // The items' stored rows go first, all of them: a failed delete fails the batch rather
  // than leave the old rows beside the new ones.
  if (deleteStoredHistory_ && !DeleteRowsOfItems(zelt::kHistory, itemIds)) return false;
  ZeltRowWriter writer(db_, db_.SqlTableName(zelt::kHistory), columns, ChooseRowInsertForm(db_));
  const int exportId = db_.ExportId();
  // Each item's rows are worked out on the worker threads; they go in on this thread in the
  // items' order.
  const std::function<HistoryRows(std::size_t)> build = [&](std::size_t n) {
    return ItemHistoryRows(*itemsDoc_, indexes[n], itemIds[n], exportId, last);
  };
  const std::function<bool(std::size_t, HistoryRows&)> add = [&writer](std::size_t, HistoryRows& rows) {
    for (auto& row : rows) {
      if (!writer.Add(std::move(row))) return false;
    }
    return true;
  };
  // Flush is reached only when every row was accepted. A false from either side makes
  // RunBatchExport roll the batch back, or leaves that to the caller's transaction.
  return platform::ComputeAheadAndWriteInOrder(crew, indexes.size(), kItemsPerThread, build, add) &&
         writer.Flush();
}

bool ZeltHistoryExport::WriteCorrectedHistoryRows(const std::vector<int>& items) {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kOutliers, {}, true)) return false;
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kOutliers, columns);
  const std::string head =
      "INSERT INTO " + db_.SqlTableName(zelt::kOutliers) + " (" + FormatColumnList(columns, "") + ") VALUES ";
  const int last = projectDoc_->LastHistoricPeriod();
  platform::ProgressSink* progress = runDoc_->Progress();
  for (std::size_t n = 0; n < items.size(); ++n) {
    const int index = items[n];
    if (n > 0 && n % kProgressStep == 0 && progress != nullptr) progress->Advance(kProgressStep);
    if (!db_.ItemRows().ItemQualifies(index)) continue;
    const int itemId = db_.ItemRows().EnsureItem(index, true, true, false);
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.startYear == 0 || item.startPeriod == 0 || item.periodsPerYear == 0 ||
        item.periodsPerCycle == 0) {
      continue;
    }
    const ZeltItemValues values = itemsDoc_->ItemValues(index);
    const int first = item.periodsPerYear * item.startYear + item.startPeriod;
    // Only periods with a corrected value get a row, so an item without corrections adds none.
    for (const auto& [p, value] : values.correctedValues) {
      const int k = p - first;
      // k counts periods from the item's first one, and only the fitted stretch is kept. With
      // first 24243, fitOffset 12 and fitLength 24, k runs from 12 to 35, which is periods 24255
      // to 24278. Periods after the last historic one are dropped even inside that stretch.
      if (p > last || k < values.fitOffset || k >= values.fitOffset + values.fitLength) continue;
      const std::string row = RowStart(itemId, db_.ExportId(), p) + ", " +
                              Number(InUnits(value, itemsDoc_->UnitFactor(index, p))) + ")";
      // Each value is a statement of its own, and the first failure ends the batch, leaving the
      // rows already inserted to the rollback.
      if (!db_.ExecuteSql(head + row, true)) return false;
    }
  }
  return true;
}

bool ZeltHistoryExport::WriteIntForecastRows(const std::vector<int>& items) {
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kIntForecasts, {}, true)) return false;
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kIntForecasts, columns);
  const std::string head = "INSERT INTO " + db_.SqlTableName(zelt::kIntForecasts) + " (" +
                           FormatColumnList(columns, "") + ") VALUES ";
  const int origin = projectDoc_->ForecastOrigin();
  const int horizon = projectDoc_->ForecastHorizon();
  // No test of the item's calendar is needed here, since the periods come from the project's
  // origin and horizon.
  for (const int index : items) {
    if (!db_.ItemRows().ItemQualifies(index)) continue;
    const int itemId = db_.ItemRows().EnsureItem(index, true, true, false);
    const ZeltItemValues values = itemsDoc_->ItemValues(index);
    // Forecasts start one period after the origin: origin 24300 with horizon 12 gives 24301 to
    // 24312, and a horizon of 0 gives no rows.
    for (int p = origin + 1; p <= origin + horizon; ++p) {
      // The statistical integer forecast comes before the integer forecast, matching the column
      // order. Either may be missing and is then stored as -9999, so every item written has one
      // row for each period of the horizon.
      const std::string row = RowStart(itemId, db_.ExportId(), p) + ", " +
                              Number(ValueAt(values.intStatForecasts, p)) + ", " +
                              Number(ValueAt(values.intForecasts, p)) + ")";
      if (!db_.ExecuteSql(head + row, true)) return false;
    }
  }
  return true;
}

} // namespace vantrel::data
