// The frozen time-fence values of the items in the project database (ZELT_Time_Fence), one
// row per end item and absolute period. The table holds the latest set of each project: a
// write replaces the project's rows, another project's stay.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

constexpr double kNoValue = -9999.0;
constexpr int kEndItemKind = 1;

} // namespace

bool ZeltMaintenance::WriteTimeFenceValues(const TimeFenceByPath& values) {
  if (itemsDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kTimeFence, {}, false)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  if (!db_.BeginTransaction("Write items time fence values")) return false;
  const auto fail = [this] {
    db_.RollbackTable(zelt::kTimeFence);
    return false;
  };
  const std::string table = db_.SqlTableName(zelt::kTimeFence);
  if (!db_.ExecuteSql("DELETE FROM " + table + " WHERE ExportId IN (SELECT ExportId FROM " +
                          db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)",
                      true, {IntParam(projectId)}))
    return fail();
  const std::string insert =
      "INSERT INTO " + table + " (ExportId, ItemId, Abs_Period, Time_Fence_Value) VALUES (?, ?, ?, ?)";
  for (const auto& [keys, periods] : values) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index < 0 || index >= itemsDoc_->ItemCount()) continue;
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || item.kind != kEndItemKind) continue; // groups are not fenced
    const int itemId =
        item.archiveItemId > 0 ? item.archiveItemId : db_.ItemRows().EnsureItem(index, true, true, false);
    if (itemId <= 0) continue;
    for (const auto& [period, value] : periods) {
      // "No value", and a number the database cannot hold, are not frozen values.
      if (value == kNoValue || !std::isfinite(value)) continue;
      if (!db_.ExecuteSql(insert, true,
                          {IntParam(db_.ExportId()), IntParam(itemId), IntParam(period), value}))
        return fail();
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::ReadAllTimeFenceValues(TimeFenceByPath& values) {
  if (!db_.Schema().CreateTable(zelt::kTimeFence, {}, false)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  const int levels = db_.LevelCount();
  std::string sql = "SELECT ";
  for (int level = 0; level < levels; ++level) sql += "i." + CZeltDb::ItemIdColumnName(level) + ", ";
  sql += "t.Abs_Period, t.Time_Fence_Value FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
         db_.SqlTableName(zelt::kTimeFence) +
         " t WHERE t.ItemId = i.ItemId AND t.ExportId IN (SELECT ExportId FROM " +
         db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(projectId)})) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kTimeFence);
  const auto keyCount = static_cast<std::size_t>(std::max(levels, 0));
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    // The keys as stored: a blank level stays empty.
    std::vector<std::string> keys;
    for (std::size_t level = 0; level < keyCount; ++level)
      keys.push_back(CZeltDb::GetCharText(query, row, level));
    values[keys][query.GetInt(row, keyCount)] = query.GetDouble(row, keyCount + 1);
  }
  return true;
}

void ZeltMaintenance::ReadTimeFenceValues(std::map<int, std::map<int, double>>& values) {
  TimeFenceByPath byPath;
  if (itemsDoc_ == nullptr || !ReadAllTimeFenceValues(byPath)) return;
  for (const auto& [keys, periods] : byPath) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index >= 0) values[index] = periods;
  }
}

} // namespace vantrel::data
