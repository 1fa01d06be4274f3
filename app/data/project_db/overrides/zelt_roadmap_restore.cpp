// Returning to a roadmap step when the hierarchy or the units are switched back: the steps
// of the current origin with their override counts, the step to restore, the deletion of
// everything saved after it, the overrides made under other hierarchies or units, and the
// committed override history of one item. Every statement keeps to the project's steps.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

double NumberOrMissing(const DbValue& value) {
  return value.kind == DbKind::Null ? kMissingOverrideValue : DBVariantToDouble(value);
}

} // namespace

bool ZeltRoadmap::ListOriginSteps(std::vector<ListedStep>& steps) {
  steps.clear();
  if (!db_.Schema().TableExists(zelt::kRoadmap)) return false;
  const std::vector<platform::OdbcParam> params = {IntParam(db_.ProjectRows().CurrentOrigin()),
                                                   IntParam(db_.ProjectRows().GetProjectId())};
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT r.Step_Id, e.HierarchyId, e.UnitsId, (SELECT COUNT(*) FROM " +
                         db_.SqlTableName(zelt::kOverrides) +
                         " o WHERE o.Step_Id = r.Step_Id), r.ExportId FROM " +
                         db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE r.ExportId = e.ExportId AND e.Abs_Period_Orig = ? AND e.ProjectId = ? "
                         "ORDER BY r.Step_Id DESC",
                     true, params))
    return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    steps.push_back({query.GetInt(row, 0), query.GetInt(row, 1), query.GetInt(row, 2), query.GetInt(row, 3),
                     query.GetInt(row, 4)});
  }
  return CountOneRowOverrides(steps, params);
}

// The one-row mode keeps its rows by export, not by step: a row belongs to the newest step
// opened at or before its export, the step the project stood on when the row was written.
// Rows older than every step of the origin belong to none.
bool ZeltRoadmap::CountOneRowOverrides(std::vector<ListedStep>& steps,
                                       const std::vector<platform::OdbcParam>& params) {
  if (steps.empty() || !db_.Schema().TableExists(zelt::kOverrides83)) return true;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT o.ExportId, COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides83) + " o, " +
                         db_.SqlTableName(zelt::kExport) +
                         " e WHERE o.ExportId = e.ExportId AND e.Abs_Period_Orig = ? AND e.ProjectId = ? "
                         "GROUP BY o.ExportId",
                     true, params))
    return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int exportId = query.GetInt(row, 0);
    // The steps run newest first.
    const auto owner = std::find_if(steps.begin(), steps.end(),
                                    [exportId](const ListedStep& step) { return step.exportId <= exportId; });
    if (owner != steps.end()) owner->overrides += query.GetInt(row, 1);
  }
  return true;
}

int ZeltRoadmap::FindRestoreStep() {
  std::vector<ListedStep> steps;
  if (!ListOriginSteps(steps)) return 0;
  const int hierarchy = db_.ProjectRows().GetHierarchyId();
  const int units = db_.ProjectRows().CurrentUnitsId();
  for (const ListedStep& step : steps) {
    if (step.hierarchyId == hierarchy && step.unitsId == units) return step.stepId;
    if (step.overrides > 0) return 0; // overrides made elsewhere since: nothing to return to
  }
  return 0;
}

int ZeltRoadmap::FindLastOverrideStep() {
  std::vector<ListedStep> steps;
  if (!ListOriginSteps(steps) || steps.empty()) return INT_MAX;
  for (const ListedStep& step : steps) {
    if (step.overrides > 0) return step.stepId;
  }
  return steps.back().stepId;
}

bool ZeltRoadmap::RestoreRoadmapStep(int step) {
  if (!db_.BeginTransaction("Restoring roadmap step")) return false;
  // The later steps of the project at the current origin: step numbers run over every
  // project of the database, so the number alone would reach the others' steps.
  const std::string laterSteps = "SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
                                 db_.SqlTableName(zelt::kExport) +
                                 " e WHERE r.ExportId = e.ExportId AND e.ProjectId = ? AND "
                                 "e.Abs_Period_Orig = ? AND r.Step_Id > ?";
  const std::vector<platform::OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId()),
                                                   IntParam(db_.ProjectRows().CurrentOrigin()),
                                                   IntParam(step)};
  bool ok = true;
  if (db_.Schema().TableExists(zelt::kOverrides)) {
    ok = db_.ExecuteSql(
        "DELETE FROM " + db_.SqlTableName(zelt::kOverrides) + " WHERE Step_Id IN (" + laterSteps + ")", true,
        params);
  }
  // The roadmap table itself is read by the subquery: the steps go by their own export.
  ok = ok &&
       db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kRoadmap) +
                          " WHERE Step_Id > ? AND ExportId IN "
                          "(SELECT ExportId FROM " +
                          db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ? AND Abs_Period_Orig = ?)",
                      true, {IntParam(step), params[0], params[1]});
  if (!ok) {
    db_.RollbackTransaction(db_.SqlTableNames({zelt::kOverrides, zelt::kRoadmap}));
    return false;
  }
  return db_.CommitTransaction(false);
}

int ZeltRoadmap::CountForeignOverrides(int origin) {
  const int hierarchy = db_.ProjectRows().GetDefaultHierarchyId();
  const int units = ZeltProjectRows::GetUnitsId(db_.Document(), db_.Connection(), 0);
  const std::vector<platform::OdbcParam> params = {IntParam(hierarchy), IntParam(units), IntParam(origin),
                                                   IntParam(db_.ProjectRows().GetProjectId())};
  const std::string foreign =
      " e WHERE (e.HierarchyId <> ? OR e.UnitsId <> ?) AND e.Abs_Period_Orig = ? AND e.ProjectId = ?";
  int count = 0;
  if (db_.Schema().TableExists(zelt::kOverrides) && db_.Schema().TableExists(zelt::kRoadmap)) {
    count += db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides) + " o, " +
                              db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
                              foreign + " AND o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId",
                          params);
  }
  // The one-row mode's rows were made in the state of their own export.
  if (db_.Schema().TableExists(zelt::kOverrides83)) {
    count += db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides83) + " o, " +
                              db_.SqlTableName(zelt::kExport) + foreign + " AND o.ExportId = e.ExportId",
                          params);
  }
  return count;
}

bool ZeltRoadmap::ReadItemOverrideHistory(int origin, int itemIndex, std::vector<OverrideEntry>& entries,
                                          int period) {
  entries.clear();
  if (itemsDoc_ == nullptr) return false;
  const int id = itemsDoc_->ItemRecord(itemIndex).archiveItemId;
  if (id <= 0) return false;
  const int rows = projectDoc_ != nullptr ? projectDoc_->ArchiveSettings().overrideRows : 0;
  std::string sql =
      "SELECT o.Abs_Period, o.Override_Row, o.Override_Base, o.Override_Formula, o.Override_Value, "
      "o.Override_Comment, o.Override_Created, o.Override_User FROM " +
      db_.SqlTableName(zelt::kOverrides) + " o, " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
      db_.SqlTableName(zelt::kExport) +
      " e WHERE o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId AND o.ItemId = ? AND "
      "e.Abs_Period_Orig = ? AND e.ProjectId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(id), IntParam(origin),
                                             IntParam(db_.ProjectRows().GetProjectId())};
  if (period >= 0) {
    sql += " AND o.Abs_Period = ?";
    params.push_back(IntParam(period));
  }
  sql += " AND o.Override_Row <= ? ORDER BY o.Abs_Period, o.Override_Created";
  params.push_back(IntParam(rows));
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, params)) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  const platform::OleDate now = runDoc_ != nullptr ? runDoc_->CurrentUtcTime() : platform::OleDate::Invalid();
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    entry.nItem = itemIndex;
    entry.clear = false;
    entry.nPeriod = query.GetInt(row, 0);
    entry.nRow = query.GetInt(row, 1);
    entry.dBase = NumberOrMissing(query.GetValue(row, 2));
    SetFormula(entry, query.GetText(row, 3)); // an empty formula leaves the value missing
    if (!entry.strText1.empty()) entry.dValue = NumberOrMissing(query.GetValue(row, 4));
    entry.strComment = std::string(app::TrimWhiteSpace(query.GetText(row, 5)));
    const DbValue created = query.GetValue(row, 6);
    entry.created = created.kind == DbKind::Null ? now : platform::OleDate(DBVariantToDouble(created));
    entry.strUser = std::string(app::TrimWhiteSpace(CZeltDb::GetCharText(query, row, 7)));
    entries.push_back(std::move(entry));
  }
  return true;
}

} // namespace vantrel::data
