// Reads of the archive: the roadmap listing with its override counts and times, the items
// with committed overrides, archived forecasts into the items' archives by origin or by
// offset, archived baselines by level keys, and the projects that share an item.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_override_records.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

constexpr double kOneSecond = 1.0 / 86400.0;

platform::OleDate Shifted(const platform::OleDate& date, double days) {
  return date.IsValid() ? platform::OleDate(date.Value() + days) : date;
}

} // namespace

bool CZeltDb::ListRoadmap(std::vector<RoadmapStep>& steps, bool projectOnly, bool excludeDeletePending) {
  std::string sql =
      "SELECT r.Step_Id, r.Step_Type, e.ProjectId, e.HierarchyId, e.UnitsId, e.Abs_Period_Orig, "
      "e.Last_Updated FROM " +
      SqlTableName(zelt::kRoadmap) + " r, " + SqlTableName(zelt::kExport) + " e, " +
      SqlTableName(zelt::kProjects) + " p WHERE r.ExportId = e.ExportId AND e.ProjectId = p.ProjectId";
  std::vector<OdbcParam> params;
  if (projectOnly) {
    sql += " AND e.ProjectId = ?";
    params.push_back(IntParam(ProjectRows().GetProjectId()));
  }
  SqlQuery query(*connection_);
  if (!query.Execute(sql + " ORDER BY r.Step_Id", true, params)) return false;
  const std::size_t firstNew = steps.size();
  std::string overrides = "SELECT o.Override_Created, o.Override_Status FROM " +
                          SqlTableName(zelt::kOverrides) + " o WHERE o.Step_Id = ?";
  if (excludeDeletePending)
    overrides += " AND o.Override_Status <> " + std::to_string(kOverrideDeletePending);
  overrides += " ORDER BY o.Override_Created";
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    RoadmapStep step;
    step.stepId = query.GetInt(row, 0);
    step.stepType = query.GetInt(row, 1);
    step.projectId = query.GetInt(row, 2);
    step.hierarchyId = query.GetInt(row, 3);
    step.unitsId = query.GetInt(row, 4);
    step.originPeriod = query.GetInt(row, 5);
    step.firstTime = step.lastTime = DBVariantToOleDateTime(query.GetValue(row, 6));
    SqlQuery rows(*connection_);
    if (rows.Execute(overrides, true, {IntParam(step.stepId)}) && rows.RowCount() > 0) {
      step.firstTime = DBVariantToOleDateTime(rows.GetValue(0, 0));
      step.lastTime = DBVariantToOleDateTime(rows.GetValue(rows.RowCount() - 1, 0));
      for (std::size_t n = 0; n < rows.RowCount(); ++n) {
        ++step.overrideCount;
        ++step.countsByStatus[rows.GetInt(n, 1)];
      }
    }
    steps.push_back(step);
  }
  for (std::size_t n = firstNew; n < steps.size(); ++n) {
    const bool sameOrigin = n > 0 && steps[n - 1].originPeriod == steps[n].originPeriod;
    steps[n].stepNumber = sameOrigin ? steps[n - 1].stepNumber + 1 : 1;
    steps[n].firstTime = Shifted(steps[n].firstTime, -kOneSecond);
    steps[n].lastTime = Shifted(steps[n].lastTime, kOneSecond);
  }
  return true;
}

bool CZeltDb::ListStepItemIds(int stepId, std::vector<int>& itemIds) {
  itemIds.clear();
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT DISTINCT ItemId FROM " + SqlTableName(zelt::kOverrides) + " WHERE Step_Id = ?",
                     true, {IntParam(stepId)})) {
    return false;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

bool CZeltDb::ListOverriddenItemIds(std::vector<int>& itemIds, bool horizonOnly, int stepId) {
  itemIds.clear();
  std::string sql = "SELECT DISTINCT ItemId FROM " + SqlTableName(zelt::kOverrides) + " ";
  std::vector<OdbcParam> params;
  if (horizonOnly) {
    sql += "WHERE Abs_Period BETWEEN ? AND ? ";
    params.push_back(IntParam(ProjectRows().CurrentOrigin() + 1));
    params.push_back(IntParam(ProjectRows().CurrentOrigin() +
                              (projectDoc_ != nullptr ? projectDoc_->ForecastHorizon() : 0)));
  }
  if (stepId > 0) {
    sql += std::string(horizonOnly ? "AND" : "WHERE") + " Step_Id = ? ";
    params.push_back(IntParam(stepId));
  }
  SqlQuery query(*connection_);
  if (!query.Execute(sql, true, params)) return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

bool CZeltDb::CollectOverriddenItemIndexes(std::vector<int>& itemIndexes) {
  if (itemsDoc_ == nullptr) return false;
  // Without a step of the project at the origin there is nothing of the project to list: an
  // unfiltered listing would give every project's overridden items.
  const int step = GetLastRoadmapStep(true, true);
  if (step <= 0) return true;
  std::vector<int> ids;
  const bool listed = ListOverriddenItemIds(ids, true, step);
  if (!listed || ids.empty()) return listed;
  std::map<int, int> indexById;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.active && (item.kind == 1 || item.kind == 3) && !item.excluded && item.archiveItemId > 0)
      indexById[item.archiveItemId] = index;
  }
  const std::vector<int> definition = projectDoc_->HierarchyDefinition();
  for (const int id : ids) {
    const auto found = indexById.find(id);
    if (found != indexById.end()) {
      itemIndexes.push_back(found->second);
      continue;
    }
    std::vector<std::string> values;
    std::vector<std::string> keys;
    if (!ItemRows().ReadItemRow(id, values) || values.empty()) continue;
    LevelKeysFromBaseValues(definition, values, keys);
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index < 0) continue;
    itemsDoc_->SetArchiveItemId(index, id);
    itemIndexes.push_back(index);
  }
  return true;
}

// ---- archived forecasts ----

bool CZeltDb::LoadArchivedForecasts(const std::string& sql, const std::vector<OdbcParam>& params,
                                    bool byOffset, int key, const std::set<int>& seriesCodes) {
  if (archiveDoc_ == nullptr) return false;
  ItemRows().EnsureItemIndexMap();
  SqlQuery query(*connection_);
  const bool ran = query.Execute(sql, true, params);
  // Grouped by item first, so each item's archive is reached once; a later row of an item
  // and period replaces the earlier one.
  std::map<int, std::map<int, std::tuple<double, double, double>>> rows;
  for (std::size_t row = 0; ran && row < query.RowCount(); ++row) {
    rows[query.GetInt(row, 0)][query.GetInt(row, 1)] = {query.GetDouble(row, 2), query.GetDouble(row, 3),
                                                        query.GetDouble(row, 4)};
  }
  for (const auto& [itemId, periods] : rows) {
    const int index = ItemRows().FindItemIndex(itemId, true);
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

bool CZeltDb::LoadArchivedForecastsAtOrigin(int origin, const std::set<int>& seriesCodes) {
  return LoadArchivedForecasts(
      "SELECT s.ItemId, f.Abs_Period, f.FC_Statistical, f.FC_Baseline, f.FC_Adjusted FROM " +
          SqlTableName(zelt::kExport) + " e, " + SqlTableName(zelt::kItems) + " i, " +
          SqlTableName(zelt::kStats) + " s, " + SqlTableName(zelt::kForecasts) +
          " f WHERE e.ExportId = s.ExportId AND e.Abs_Period_Orig = ? AND s.ItemId = "
          "i.ItemId AND i.Active = 'Y' AND s.ForecastId = f.ForecastId",
      {IntParam(origin)}, false, origin, seriesCodes);
}

bool CZeltDb::LoadArchivedForecastsAtOffset(int offset, const std::set<int>& seriesCodes) {
  return LoadArchivedForecasts(
      "SELECT s.ItemId, f.Abs_Period, f.FC_Statistical, f.FC_Baseline, f.FC_Adjusted FROM " +
          SqlTableName(zelt::kExport) + " e, " + SqlTableName(zelt::kStats) + " s, " +
          SqlTableName(zelt::kForecasts) +
          " f WHERE e.ExportId = s.ExportId AND e.Abs_Period_Orig - f.Abs_Period = ? AND "
          "s.ForecastId = f.ForecastId",
      {IntParam(offset)}, true, offset, seriesCodes);
}

bool CZeltDb::ReadArchivedBaselines(int origin,
                                    std::map<std::vector<std::string>, std::map<int, double>>& baselines) {
  std::string sql = "SELECT ";
  for (int level = 0; level < levelCount_; ++level) sql += "i." + ItemIdColumnName(level) + ", ";
  sql +=
      "f.Abs_Period, f.FC_Statistical, f.FC_Baseline, f.FC_Adjusted FROM " + SqlTableName(zelt::kExport) +
      " e, " + SqlTableName(zelt::kItems) + " i, " + SqlTableName(zelt::kStats) + " s, " +
      SqlTableName(zelt::kForecasts) +
      " f WHERE e.ExportId = s.ExportId AND e.Abs_Period_Orig = ? AND s.ItemId = i.ItemId AND i.ItemType = 0 "
      "AND i.Active = 'Y' AND s.ForecastId = f.ForecastId";
  SqlQuery query(*connection_);
  if (!query.Execute(sql, true, {IntParam(origin)})) return false;
  const auto levels = static_cast<std::size_t>(levelCount_);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> keys;
    for (std::size_t n = 0; n < levels; ++n) {
      std::string key = GetCharText(query, row, n);
      keys.push_back(key.empty() ? "NULL" : key);
    }
    baselines[keys][query.GetInt(row, levels)] = query.GetDouble(row, levels + 2);
  }
  return true;
}

int CZeltDb::CountItemProjects(int itemIndex) {
  if (projectDoc_ == nullptr) return 0;
  std::vector<std::string> values;
  BaseValuesFromLevelKeys(projectDoc_->HierarchyDefinition(), ItemRows().ItemKeyCount(),
                          itemsDoc_->ItemRecord(itemIndex).levelKeys, values);
  std::string sql = "SELECT DISTINCT e.ProjectId FROM " + SqlTableName(zelt::kItems) + " i, " +
                    SqlTableName(zelt::kExport) + " e, " + SqlTableName(zelt::kProjects) + " p WHERE ";
  std::vector<OdbcParam> params;
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (values[n].empty() || values[n] == "NULL") continue;
    sql += "i." + ItemIdColumnName(static_cast<int>(n)) + " = ? AND ";
    params.push_back(values[n]);
  }
  sql += "i.ExportId = e.ExportId AND e.ProjectId = p.ProjectId AND p.Consolidated = 0";
  SqlQuery query(*connection_);
  return query.Execute(sql, true, params) ? static_cast<int>(query.RowCount()) : 0;
}

} // namespace vantrel::data
