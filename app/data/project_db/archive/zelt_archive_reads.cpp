// Reads of the archive: archived forecasts into the items' archives by origin or by offset,
// archived baselines by level keys, and the projects that share an item.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

} // namespace

ZeltArchive::ZeltArchive(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      archiveDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Archive)) {}

// ---- archived forecasts ----

bool ZeltArchive::LoadArchivedForecasts(const std::string& sql, const std::vector<OdbcParam>& params,
                                        bool byOffset, int key, const std::set<int>& seriesCodes) {
  if (archiveDoc_ == nullptr) return false;
  db_.ItemRows().EnsureItemIndexMap();
  SqlQuery query(db_.Connection());
  const bool ran = query.Execute(sql, true, params);
  // Grouped by item first, so each item's archive is reached once; a later row of an item
  // and period replaces the earlier one.
  std::map<int, std::map<int, std::tuple<double, double, double>>> rows;
  for (std::size_t row = 0; ran && row < query.RowCount(); ++row) {
    rows[query.GetInt(row, 0)][query.GetInt(row, 1)] = {query.GetDouble(row, 2), query.GetDouble(row, 3),
                                                        query.GetDouble(row, 4)};
  }
  for (const auto& [itemId, periods] : rows) {
    const int index = db_.ItemRows().FindItemIndex(itemId, true);
    if (index < 0) continue;
    for (const auto& [period, values] : periods) {
      if (seriesCodes.count(3) != 0)
        archiveDoc_->SetArchivedForecast(index, byOffset, 3, key, period, std::get<0>(values));
      if (seriesCodes.count(11) != 0)
        archiveDoc_->SetArchivedForecast(index, byOffset, 11, key, period, std::get<1>(values));
      if (seriesCodes.count(4) != 0)
        archiveDoc_->SetArchivedForecast(index, byOffset, 4, key, period, std::get<2>(values));
    }
  }
  return ran;
}

bool ZeltArchive::LoadArchivedForecastsAtOrigin(int origin, const std::set<int>& seriesCodes) {
  return LoadArchivedForecasts(
      "SELECT s.ItemId, f.Abs_Period, f.FC_Statistical, f.FC_Baseline, f.FC_Adjusted FROM " +
          db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kItems) + " i, " +
          db_.SqlTableName(zelt::kStats) + " s, " + db_.SqlTableName(zelt::kForecasts) +
          " f WHERE e.ExportId = s.ExportId AND e.Abs_Period_Orig = ? AND s.ItemId = "
          "i.ItemId AND i.Active = 'Y' AND s.ForecastId = f.ForecastId",
      {IntParam(origin)}, false, origin, seriesCodes);
}

bool ZeltArchive::LoadArchivedForecastsAtOffset(int offset, const std::set<int>& seriesCodes) {
  return LoadArchivedForecasts(
      "SELECT s.ItemId, f.Abs_Period, f.FC_Statistical, f.FC_Baseline, f.FC_Adjusted FROM " +
          db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kStats) + " s, " +
          db_.SqlTableName(zelt::kForecasts) +
          " f WHERE e.ExportId = s.ExportId AND e.Abs_Period_Orig - f.Abs_Period = ? AND "
          "s.ForecastId = f.ForecastId",
      {IntParam(offset)}, true, offset, seriesCodes);
}

bool ZeltArchive::ReadArchivedBaselines(
    int origin, std::map<std::vector<std::string>, std::map<int, double>>& baselines) {
  std::string sql = "SELECT ";
  for (int level = 0; level < db_.LevelCount(); ++level)
    sql += "i." + CZeltDb::ItemIdColumnName(level) + ", ";
  sql +=
      "f.Abs_Period, f.FC_Statistical, f.FC_Baseline, f.FC_Adjusted FROM " + db_.SqlTableName(zelt::kExport) +
      " e, " + db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kStats) + " s, " +
      db_.SqlTableName(zelt::kForecasts) +
      " f WHERE e.ExportId = s.ExportId AND e.Abs_Period_Orig = ? AND s.ItemId = i.ItemId AND i.ItemType = 0 "
      "AND i.Active = 'Y' AND s.ForecastId = f.ForecastId";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(origin)})) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kForecasts);
  const auto levels = static_cast<std::size_t>(db_.LevelCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> keys;
    for (std::size_t n = 0; n < levels; ++n) {
      std::string key = CZeltDb::GetCharText(query, row, n);
      keys.push_back(key.empty() ? "NULL" : key);
    }
    baselines[keys][query.GetInt(row, levels)] = query.GetDouble(row, levels + 2);
  }
  return true;
}

int ZeltArchive::CountItemProjects(int itemIndex) {
  if (projectDoc_ == nullptr) return 0;
  std::vector<std::string> values;
  BaseValuesFromLevelKeys(projectDoc_->HierarchyDefinition(), db_.ItemRows().ItemKeyCount(),
                          itemsDoc_->ItemRecord(itemIndex).levelKeys, values);
  std::string sql = "SELECT DISTINCT e.ProjectId FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                    db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kProjects) +
                    " p WHERE ";
  std::vector<OdbcParam> params;
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (values[n].empty() || values[n] == "NULL") continue;
    sql += "i." + CZeltDb::ItemIdColumnName(static_cast<int>(n)) + " = ? AND ";
    params.push_back(values[n]);
  }
  sql += "i.ExportId = e.ExportId AND e.ProjectId = p.ProjectId AND p.Consolidated = 0";
  SqlQuery query(db_.Connection());
  return query.Execute(sql, true, params) ? static_cast<int>(query.RowCount()) : 0;
}

std::set<int> ZeltArchive::CollectArchivedOrigins() {
  std::set<int> origins;
  if (!db_.Schema().TableExists(zelt::kStats)) return origins;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT DISTINCT e.Abs_Period_Orig FROM " + db_.SqlTableName(zelt::kExport) + " e, " +
                         db_.SqlTableName(zelt::kStats) + " s WHERE e.ExportId = s.ExportId",
                     false)) {
    return origins;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kExport);
  for (std::size_t row = 0; row < query.RowCount(); ++row) origins.insert(query.GetInt(row, 0));
  return origins;
}

} // namespace vantrel::data
