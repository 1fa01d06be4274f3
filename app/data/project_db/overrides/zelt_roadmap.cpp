// Roadmap steps (the audit trail the committed overrides belong to), and the removal of
// committed overrides by origin. Every statement keeps to the project's own steps.
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_override_records.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

} // namespace

int CZeltDb::GetLastRoadmapStep(bool projectOnly, bool atOrigin) {
  if (!ZeltSchema::VerifyTableColumns(document_, *connection_, dbmsKind_, zelt::kRoadmap, levelCount_, true,
                                      {}))
    return 0;
  std::string sql = "SELECT MAX(r.Step_Id) FROM " + SqlTableName(zelt::kRoadmap) + " r, " +
                    SqlTableName(zelt::kExport) + " e WHERE e.ExportId = r.ExportId";
  std::vector<OdbcParam> params;
  if (projectOnly) {
    sql += " AND e.ProjectId = ?";
    params.push_back(IntParam(ProjectRows().GetProjectId()));
  }
  if (atOrigin) {
    sql += " AND e.Abs_Period_Orig = ?";
    params.push_back(IntParam(ProjectRows().CurrentOrigin()));
  }
  return static_cast<int>(QueryDouble(sql, params));
}

bool CZeltDb::InsertRoadmapRow(int stepType) {
  if (!Schema().CreateTable(zelt::kRoadmap, {}, true)) return false;
  // Step ids are unique in the database: the next one follows every project's steps.
  const int id = GetLastRoadmapStep(false, false) + 1;
  return ExecuteSql(
      "INSERT INTO " + SqlTableName(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, ?)",
      true, {IntParam(exportId_), IntParam(id), IntParam(stepType)});
}

bool CZeltDb::AddRoadmapStep(int stepType) {
  if (!stepText_.empty()) return InsertRoadmapRow(stepType);
  if (!BeginTransaction("Add new roadmap step")) {
    ReportExportFailure(platform::kIdsExportRolledBack, SqlTableName(zelt::kRoadmap));
    return false;
  }
  if (!InsertRoadmapRow(stepType)) {
    RollbackTable(zelt::kRoadmap);
    return false;
  }
  return CommitTransaction(false);
}

int CZeltDb::GetLastOverrideStep(bool sameHierarchyAndUnits) {
  if (!Schema().VerifyTable(zelt::kItems, true) || !Schema().VerifyTable(zelt::kOverrides, true)) return 0;
  std::string sql = "SELECT MAX(o.Step_Id) FROM " + SqlTableName(zelt::kExport) + " e1, " +
                    SqlTableName(zelt::kExport) + " e2, " + SqlTableName(zelt::kOverrides) + " o, " +
                    SqlTableName(zelt::kItems) + " i, " + SqlTableName(zelt::kRoadmap) +
                    " r WHERE o.ItemId = i.ItemId AND i.ExportId = e1.ExportId AND e1.ProjectId = ?"
                    " AND o.Step_Id = r.Step_Id AND r.ExportId = e2.ExportId AND e2.Abs_Period_Orig = ?";
  std::vector<OdbcParam> params = {IntParam(ProjectRows().GetProjectId()),
                                   IntParam(ProjectRows().CurrentOrigin())};
  if (sameHierarchyAndUnits) {
    sql += " AND e2.HierarchyId = ? AND e2.UnitsId = ?";
    params.push_back(IntParam(ProjectRows().GetHierarchyId()));
    params.push_back(IntParam(ProjectRows().CurrentUnitsId()));
  }
  return static_cast<int>(QueryDouble(sql, params));
}

bool CZeltDb::IsLastStepCurrent(bool projectOnly) {
  const int step = GetLastRoadmapStep(projectOnly, false);
  if (step < 1) return false;
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT e.HierarchyId, e.UnitsId, e.Abs_Period_Orig, e.ProjectId FROM " +
                         SqlTableName(zelt::kExport) + " e, " + SqlTableName(zelt::kRoadmap) +
                         " r WHERE r.Step_Id = ? AND r.ExportId = e.ExportId",
                     false, {IntParam(step)}) ||
      query.RowCount() == 0) {
    return false;
  }
  return query.GetInt(0, 0) == ProjectRows().GetHierarchyId() &&
         query.GetInt(0, 1) == ProjectRows().CurrentUnitsId() &&
         query.GetInt(0, 2) == ProjectRows().CurrentOrigin() &&
         query.GetInt(0, 3) == ProjectRows().GetProjectId();
}

bool CZeltDb::LastExportUsesDefaultHierarchy() {
  const int latest = static_cast<int>(
      QueryDouble("SELECT MAX(ExportId) FROM " + SqlTableName(zelt::kExport) + " WHERE ProjectId = ?",
                  {IntParam(ProjectRows().GetProjectId())}));
  const int hierarchy =
      latest >= 1 ? static_cast<int>(QueryDouble(
                        "SELECT HierarchyId FROM " + SqlTableName(zelt::kExport) + " WHERE ExportId = ?",
                        {IntParam(latest)}))
                  : 0;
  return hierarchy == ProjectRows().GetDefaultHierarchyId();
}

// ---- deleting committed overrides ----

bool CZeltDb::RunOverrideDelete(std::string_view stepText, const std::string& statement,
                                const std::string& where, const std::vector<platform::OdbcParam>& params) {
  // Nothing to change: no transaction at all.
  if (QueryDouble("SELECT COUNT(*) FROM " + SqlTableName(zelt::kOverrides) + " " + where, params) <= 0)
    return true;
  if (!BeginTransaction(stepText)) return true;
  if (!ExecuteSql(statement + where, true, params)) {
    RollbackTable(zelt::kOverrides);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::DeleteOverrides(int origin, bool softDelete, int itemIndex, const std::set<int>* periods) {
  int itemId = 0;
  if (itemIndex >= 0) {
    if (itemsDoc_ == nullptr) return true;
    itemId = itemsDoc_->ItemRecord(itemIndex).archiveItemId;
    if (itemId <= 0) return true;
  }
  const int project = ZeltProjectRows::FindDocumentProjectId(document_, *connection_);
  std::string where = "WHERE Step_Id IN (SELECT r.Step_Id FROM " + SqlTableName(zelt::kRoadmap) + " r, " +
                      SqlTableName(zelt::kExport) +
                      " e WHERE e.ExportId = r.ExportId AND e.Abs_Period_Orig = ? AND e.ProjectId = ?) ";
  std::vector<OdbcParam> params = {IntParam(origin), IntParam(project)};
  if (itemId > 0) {
    where += "AND ItemId = ? ";
    params.push_back(IntParam(itemId));
  }
  if (periods != nullptr && !periods->empty()) {
    std::string list;
    for (const int period : *periods) {
      list += list.empty() ? "?" : ", ?";
      params.push_back(IntParam(period));
    }
    where += "AND Abs_Period IN (" + list + ") ";
  }
  const std::string table = SqlTableName(zelt::kOverrides);
  const std::string statement =
      softDelete
          ? "UPDATE " + table + " SET Override_Status = " + std::to_string(kOverrideDeletePending) + " "
          : "DELETE FROM " + table + " ";
  return RunOverrideDelete("Deleting overrides", statement, where, params);
}

// Limited to the project: other projects' earlier overrides are theirs to keep.
bool CZeltDb::DeleteOverridesBeforeOrigin(int origin) {
  const int project = ZeltProjectRows::FindDocumentProjectId(document_, *connection_);
  if (project <= 0) return true;
  const std::string where =
      "WHERE Step_Id IN (SELECT r.Step_Id FROM " + SqlTableName(zelt::kRoadmap) + " r, " +
      SqlTableName(zelt::kExport) +
      " e WHERE e.ExportId = r.ExportId AND e.Abs_Period_Orig < ? AND e.ProjectId = ?) ";
  return RunOverrideDelete("Deleting fir overrides", "DELETE FROM " + SqlTableName(zelt::kOverrides) + " ",
                           where, {IntParam(origin), IntParam(project)});
}

} // namespace vantrel::data
