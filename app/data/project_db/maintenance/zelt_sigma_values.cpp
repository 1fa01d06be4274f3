// The items' safety-stock sigma records in the project database: one ZELT_Sigma_Point row
// per item and one ZELT_Sigma_Series row per period of its series, linked by Sigma_Id.
// Only the project's own rows are written, replaced and read: the archive may hold other
// projects whose items have the same keys.
#include <cmath>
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
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// A number the database may not hold (NaN, infinity) is stored as NULL, as is "no weight".
OdbcParam SigmaNumber(double value) {
  if (!std::isfinite(value)) return platform::OdbcNull{8};
  return value;
}

OdbcParam SigmaWeight(double weight) {
  if (weight == SigmaSeriesPoint::kNoWeight) return platform::OdbcNull{8};
  return SigmaNumber(weight);
}

// NULL reads back as NaN for the values and as no weight for the weight.
double StoredNumber(const SqlQuery& query, std::size_t row, std::size_t column, double ifNull) {
  const DbValue value = query.GetValue(row, column);
  return value.kind == DbKind::Null ? ifNull : DBVariantToDouble(value);
}

std::string ProjectExports(CZeltDb& db) {
  return "SELECT ExportId FROM " + db.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?";
}

} // namespace

bool ZeltMaintenance::WriteSigmaValues(const SigmaRecordsByPath& items, bool replaceAll) {
  if (items.empty()) return true; // nothing to do
  if (itemsDoc_ == nullptr || exportDoc_ == nullptr ||
      !db_.Schema().CreateTable(zelt::kSigmaPoint, {}, false) ||
      !db_.Schema().CreateTable(zelt::kSigmaSeries, {}, false))
    return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  // The removal of the old rows and the new ones share one transaction: a failed insert
  // leaves the stored records as they were.
  if (!db_.BeginTransaction("Write SigmaValues point and series")) return false;
  const auto fail = [this] {
    db_.RollbackTable(zelt::kSigmaPoint);
    return false;
  };
  const std::string points = db_.SqlTableName(zelt::kSigmaPoint);
  const std::string series = db_.SqlTableName(zelt::kSigmaSeries);
  if (replaceAll) {
    const std::string ofProject = " WHERE ExportId IN (" + ProjectExports(db_) + ")";
    if (!db_.ExecuteSql(
            "DELETE FROM " + series + " WHERE Sigma_Id IN (SELECT Sigma_Id FROM " + points + ofProject + ")",
            true, {IntParam(projectId)}) ||
        !db_.ExecuteSql("DELETE FROM " + points + ofProject, true, {IntParam(projectId)}))
      return fail();
  }
  const std::string insertPoint = "INSERT INTO " + points +
                                  " (Sigma_Id, ExportId, ItemId, Sigma_Pow, Sigma_Horizon, Sigma_Declined, "
                                  "Sigma_ModelType, Sigma_Param1, Sigma_Param2, Sigma_Param3, Name) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  const std::string insertPeriod = "INSERT INTO " + series +
                                   " (Sigma_Id, Abs_Period, Sigma_Value, Sigma_Cum, Sigma_Original, "
                                   "Sigma_Weight) VALUES (?, ?, ?, ?, ?, ?)";
  for (const auto& [keys, unused] : items) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index < 0 || index >= itemsDoc_->ItemCount()) continue;
    const std::optional<SigmaRecord> record = exportDoc_->ItemSigmaRecord(index);
    if (!record) continue; // above the level limit
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    const int itemId = item.archiveItemId > 0 ? item.archiveItemId
                                              : db_.ItemRows().EnsureItem(index, true, true, item.kind == 3);
    if (itemId <= 0) continue;
    // The item's archive id is the project's own row: its stored record is the project's.
    int sigmaId =
        replaceAll ? 0
                   : db_.QueryInt("SELECT Sigma_Id FROM " + points + " WHERE ItemId = ?", {IntParam(itemId)});
    if (sigmaId >= 1) {
      if (!db_.ExecuteSql("DELETE FROM " + series + " WHERE Sigma_Id = ?", true, {IntParam(sigmaId)}) ||
          !db_.ExecuteSql("DELETE FROM " + points + " WHERE Sigma_Id = ?", true, {IntParam(sigmaId)}))
        return fail();
    } else {
      // The largest id + 1, read inside the transaction: ids with gaps never collide.
      sigmaId = db_.NextId("Sigma_Id", zelt::kSigmaPoint);
    }
    if (!db_.ExecuteSql(
            insertPoint, true,
            {IntParam(sigmaId), IntParam(db_.ExportId()), IntParam(itemId), SigmaNumber(record->power),
             IntParam(record->horizon), IntParam(record->declined ? 1 : 0), IntParam(record->modelType),
             SigmaNumber(record->param1), SigmaNumber(record->param2), SigmaNumber(record->param3),
             TextParam(record->name)}))
      return fail();
    for (const auto& [period, point] : record->series) {
      if (!db_.ExecuteSql(
              insertPeriod, true,
              {IntParam(sigmaId), IntParam(period), SigmaNumber(point.value), SigmaNumber(point.cumulative),
               SigmaNumber(point.original), SigmaWeight(point.weight)}))
        return fail();
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::ReadSigmaValues(SigmaRecordsByPath& records) {
  if (!db_.Schema().TableExists(zelt::kSigmaPoint) || !db_.Schema().TableExists(zelt::kItems)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  const int levels = db_.ItemRows().ItemKeyCount();
  std::string sql = "SELECT ";
  for (int level = 0; level < levels; ++level) sql += "i." + CZeltDb::ItemIdColumnName(level) + ", ";
  sql +=
      "p.Sigma_Id, p.Sigma_Pow, p.Sigma_Horizon, p.Sigma_Declined, p.Sigma_ModelType, p.Sigma_Param1, "
      "p.Sigma_Param2, p.Sigma_Param3, p.Name FROM " +
      db_.SqlTableName(zelt::kSigmaPoint) + " p, " + db_.SqlTableName(zelt::kItems) +
      " i WHERE p.ItemId = i.ItemId AND p.ExportId IN (" + ProjectExports(db_) + ") ORDER BY p.Sigma_Id";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(projectId)})) return false;
  const auto keys = static_cast<std::size_t>(levels);
  std::map<int, SigmaRecord> byId;
  std::map<int, std::vector<std::string>> pathOf;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int sigmaId = query.GetInt(row, keys);
    SigmaRecord record;
    record.power = StoredNumber(query, row, keys + 1, std::nan(""));
    record.horizon = query.GetInt(row, keys + 2);
    record.declined = query.GetInt(row, keys + 3) != 0;
    record.modelType = query.GetInt(row, keys + 4);
    record.param1 = StoredNumber(query, row, keys + 5, std::nan(""));
    record.param2 = StoredNumber(query, row, keys + 6, std::nan(""));
    record.param3 = StoredNumber(query, row, keys + 7, std::nan(""));
    record.name = CZeltDb::GetCharText(query, row, keys + 8);
    byId[sigmaId] = std::move(record);
    pathOf[sigmaId] = db_.ItemRows().ReadLevelKeys(query, row, keys);
  }
  // A missing series table leaves every series empty; series rows of other records are
  // not asked for.
  if (db_.Schema().TableExists(zelt::kSigmaSeries)) {
    SqlQuery periods(db_.Connection());
    if (!periods.Execute(
            "SELECT s.Sigma_Id, s.Abs_Period, s.Sigma_Value, s.Sigma_Cum, s.Sigma_Original, "
            "s.Sigma_Weight FROM " +
                db_.SqlTableName(zelt::kSigmaSeries) + " s, " + db_.SqlTableName(zelt::kSigmaPoint) +
                " p WHERE s.Sigma_Id = p.Sigma_Id AND p.ExportId IN (" + ProjectExports(db_) + ")",
            true, {IntParam(projectId)}))
      return false;
    RefuseRowsOutsideCalendar(db_, periods, zelt::kSigmaSeries);
    for (std::size_t row = 0; row < periods.RowCount(); ++row) {
      const auto found = byId.find(periods.GetInt(row, 0));
      if (found == byId.end()) continue;
      SigmaSeriesPoint& point = found->second.series[periods.GetInt(row, 1)];
      point.value = StoredNumber(periods, row, 2, std::nan(""));
      point.cumulative = StoredNumber(periods, row, 3, std::nan(""));
      point.original = StoredNumber(periods, row, 4, std::nan(""));
      point.weight = StoredNumber(periods, row, 5, SigmaSeriesPoint::kNoWeight);
    }
  }
  // In ascending id order: a later record of the same item replaces an earlier one.
  for (auto& [sigmaId, record] : byId) records[pathOf.at(sigmaId)] = std::move(record);
  return true;
}

} // namespace vantrel::data
