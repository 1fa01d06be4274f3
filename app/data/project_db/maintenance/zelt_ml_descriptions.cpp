// The trained machine-learning models of the items in the project database
// (ZELT_ML_ModelSpecification): one row per item with a model, under the export that wrote
// them. The table holds one set per project: every write replaces the project's rows.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/system/worker_threads.h"

namespace vantrel::data {

namespace {

constexpr std::string_view kColumns = "ExportId, ItemId, ML_Sigma, ML_SigmaBeta, ML_sModelDump";
// The items whose model texts one worker works out before they are written.
constexpr std::size_t kRowsPerThread = 64;

} // namespace

bool ZeltMaintenance::WriteMLModelDescriptions(const std::vector<int>& items) {
  if (itemsDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kMLModelSpecification, {}, false)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  const std::string table = db_.SqlTableName(zelt::kMLModelSpecification);
  // The delete and the new set share one transaction: a failed insert keeps the old set.
  // Only this project's rows are replaced; the archive may hold other projects.
  if (!db_.BeginTransaction("Write ML Model Descriptions")) return false;
  if (!db_.ExecuteSql("DELETE FROM " + table + " WHERE ExportId IN (SELECT ExportId FROM " +
                          db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)",
                      true, {IntParam(projectId)})) {
    db_.RollbackTable(zelt::kMLModelSpecification);
    return false;
  }
  // The dump is bound, not spliced into the statement: it is arbitrary text. The rows go in
  // several to a statement (or as arrays) where the database takes them.
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kMLModelSpecification, columns);
  ZeltRowWriter inserts(db_, table, columns, ChooseRowInsertForm(db_));
  const int count = itemsDoc_->ItemCount();
  // The model texts (a dump unpacked per item) are worked out on the worker threads; the
  // rows go in on this thread in the items' order.
  struct Row {
    std::optional<MLModelDescription> description;
    int itemId = 0;
  };
  const std::function<Row(std::size_t)> describe = [&](std::size_t n) {
    const int index = items[n];
    Row row;
    if (index < 0 || index >= count) return row;
    row.description = exportDoc_->ItemMLModelDescription(index);
    if (row.description) row.itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    return row;
  };
  const std::function<bool(std::size_t, Row&)> insertRow = [&](std::size_t, Row& row) {
    if (!row.description || row.itemId == 0) return true;
    // The text is moved into the row: a braced list would copy every value once more.
    std::vector<platform::OdbcParam> values;
    values.reserve(5);
    values.emplace_back(IntParam(db_.ExportId()));
    values.emplace_back(IntParam(row.itemId));
    values.emplace_back(row.description->sigma);
    values.emplace_back(row.description->sigmaBeta);
    values.emplace_back(TextParam(std::move(row.description->modelDump)));
    return inserts.Add(std::move(values));
  };
  if (!platform::ComputeAheadAndWriteInOrder(items.size(), WorkerThreadsOf(runDoc_), kRowsPerThread, describe,
                                             insertRow) ||
      !inserts.Flush()) {
    db_.RollbackTable(zelt::kMLModelSpecification);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::ReadMLModelDescriptions(std::map<int, MLModelDescription>& descriptions) {
  if (itemsDoc_ == nullptr || !db_.Schema().TableExists(zelt::kMLModelSpecification)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  SqlQuery query(db_.Connection());
  // A failed query is a failed read: the caller must not take an empty map for "no models".
  if (!query.Execute("SELECT " + std::string(kColumns) + " FROM " +
                         db_.SqlTableName(zelt::kMLModelSpecification) +
                         " WHERE ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
                         " WHERE ProjectId = ?)",
                     true, {IntParam(projectId)}))
    return false;
  const int count = itemsDoc_->ItemCount();
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int itemId = query.GetInt(row, 1);
    int index = db_.ItemRows().FindItemIndex(itemId, true);
    if (index < 0) {
      index = db_.ItemRows().FindItemIndex(itemId, false);
      if (index >= 0) db_.ItemRows().RememberItemIndex(itemId, index);
    }
    if (index < 0 || index >= count) continue;
    descriptions[index] = {query.GetDouble(row, 2), query.GetDouble(row, 3), query.GetText(row, 4)};
  }
  return true;
}

} // namespace vantrel::data
