// The trained machine-learning models of the items in the project database
// (ZELT_ML_ModelSpecification): one row per item with a model, under the export that wrote
// them. The table holds one set per project: every write replaces the project's rows.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

namespace {

constexpr std::string_view kColumns = "ExportId, ItemId, ML_Sigma, ML_SigmaBeta, ML_sModelDump";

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
  // The dump is bound, not spliced into the statement: it is arbitrary text.
  const std::string insert =
      "INSERT INTO " + table + " (" + std::string(kColumns) + ") VALUES (?, ?, ?, ?, ?)";
  const int count = itemsDoc_->ItemCount();
  for (const int index : items) {
    if (index < 0 || index >= count) continue;
    const std::optional<MLModelDescription> description = exportDoc_->ItemMLModelDescription(index);
    if (!description) continue;
    const int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    if (itemId == 0) continue;
    if (!db_.ExecuteSql(insert, true,
                        {IntParam(db_.ExportId()), IntParam(itemId), description->sigma,
                         description->sigmaBeta, TextParam(description->modelDump)})) {
      db_.RollbackTable(zelt::kMLModelSpecification);
      return false;
    }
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
