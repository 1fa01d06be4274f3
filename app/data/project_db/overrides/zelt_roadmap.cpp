// ZeltRoadmap: roadmap steps (the audit trail the committed overrides belong to), their
// listings, and the removal of committed overrides by origin. Every statement keeps to the
// project's own steps.
#include "app/data/project_db/overrides/zelt_roadmap.h"

#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// OLE dates count in days, so one second is 1/86400 of a day. ListRoadmap uses it to widen each
// step's time span.
constexpr double kOneSecond = 1.0 / 86400.0;

// An invalid date is passed through unchanged, so a step without a usable time keeps an invalid
// one instead of an arithmetic result that looks like a real date.
platform::OleDate Shifted(const platform::OleDate& date, double days) {
  return date.IsValid() ? platform::OleDate(date.Value() + days) : date;
}

} // namespace

// The document parts are looked up once and kept as plain pointers that this class doesn't own. A
// part can be absent, so the methods here that use itemsDoc_ test it for null first.
ZeltRoadmap::ZeltRoadmap(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      overrideDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Overrides)),
      commitDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Commits)) {}

// A roadmap row holds only its export id; project and origin are columns of the export record,
// hence the join. Each optional filter adds its placeholder and its parameter together, because
// parameters are matched by position.
int ZeltRoadmap::GetLastRoadmapStep(bool projectOnly, bool atOrigin) {
  if (!db_.Schema().VerifyTable(zelt::kRoadmap, true)) return 0;
  std::string sql = "SELECT MAX(r.Step_Id) FROM " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
                    db_.SqlTableName(zelt::kExport) + " e WHERE e.ExportId = r.ExportId";
  std::vector<OdbcParam> params;
  if (projectOnly) {
    sql += " AND e.ProjectId = ?";
    params.push_back(IntParam(db_.ProjectRows().GetProjectId()));
  }
  if (atOrigin) {
    sql += " AND e.Abs_Period_Orig = ?";
    params.push_back(IntParam(db_.ProjectRows().CurrentOrigin()));
  }
  return static_cast<int>(db_.QueryDouble(sql, params));
}

// Opens no transaction of its own, so AddRoadmapStep wraps it in one where needed. The new id is
// the greatest existing id plus one: after step 41 comes 42, and with no steps yet the first id is
// 1.
bool ZeltRoadmap::InsertRoadmapRow(int stepType) {
  if (!db_.Schema().CreateTable(zelt::kRoadmap, {}, true)) return false;
  // Step ids are unique in the database: the next one follows every project's steps.
  const int id = GetLastRoadmapStep(false, false) + 1;
  return db_.ExecuteSql(
      "INSERT INTO " + db_.SqlTableName(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, ?)",
      true, {IntParam(db_.ExportId()), IntParam(id), IntParam(stepType)});
}

bool ZeltRoadmap::AddRoadmapStep(int stepType) {
  // With a step text already set, the row is inserted without a begin, commit or rollback here;
  // ending the enclosing work is left to the caller, who must act on a false result.
  if (!db_.StepText().empty()) return InsertRoadmapRow(stepType);
  if (!db_.BeginTransaction("Add new roadmap step")) {
    db_.ReportExportFailure(platform::kIdsExportRolledBack, db_.SqlTableName(zelt::kRoadmap));
    return false;
  }
  // A failed insert is rolled back before returning, so the transaction begun above doesn't stay
  // open.
  if (!InsertRoadmapRow(stepType)) {
    db_.RollbackTable(zelt::kRoadmap);
    return false;
  }
  return db_.CommitTransaction(false);
}

// The export table is joined twice because an item and a step can come from different export
// records. e1 is reached through the item and ties the override to the project; e2 is reached
// through the step and supplies the origin.
int ZeltRoadmap::GetLastOverrideStep(bool sameHierarchyAndUnits) {
  if (!db_.Schema().VerifyTable(zelt::kItems, true) || !db_.Schema().VerifyTable(zelt::kOverrides, true))
    return 0;
  std::string sql = "SELECT MAX(o.Step_Id) FROM " + db_.SqlTableName(zelt::kExport) + " e1, " +
                    db_.SqlTableName(zelt::kExport) + " e2, " + db_.SqlTableName(zelt::kOverrides) + " o, " +
                    db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kRoadmap) +
                    " r WHERE o.ItemId = i.ItemId AND i.ExportId = e1.ExportId AND e1.ProjectId = ?"
                    " AND o.Step_Id = r.Step_Id AND r.ExportId = e2.ExportId AND e2.Abs_Period_Orig = ?";
  std::vector<OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId()),
                                   IntParam(db_.ProjectRows().CurrentOrigin())};
  // Hierarchy and units are tested on e2, the step's export, since the record under which the item
  // was stored may differ in both.
  if (sameHierarchyAndUnits) {
    sql += " AND e2.HierarchyId = ? AND e2.UnitsId = ?";
    params.push_back(IntParam(db_.ProjectRows().GetHierarchyId()));
    params.push_back(IntParam(db_.ProjectRows().CurrentUnitsId()));
  }
  return static_cast<int>(db_.QueryDouble(sql, params));
}

// With projectOnly false the latest step may belong to another project, which is why the project
// id is compared along with hierarchy, units and origin.
bool ZeltRoadmap::IsLastStepCurrent(bool projectOnly) {
  const int step = GetLastRoadmapStep(projectOnly, false);
  if (step < 1) return false;
  SqlQuery query(db_.Connection());
  // The order of these tests matters: the result is examined only after the query succeeded, and
  // row 0 is read only once a row is known to exist. A refused row counts as not current.
  if (!query.Execute("SELECT e.HierarchyId, e.UnitsId, e.Abs_Period_Orig, e.ProjectId FROM " +
                         db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kRoadmap) +
                         " r WHERE r.Step_Id = ? AND r.ExportId = e.ExportId",
                     false, {IntParam(step)}) ||
      RefuseRowsOutsideCalendar(db_, query, zelt::kExport) > 0 || query.RowCount() == 0) {
    return false;
  }
  return query.GetInt(0, 0) == db_.ProjectRows().GetHierarchyId() &&
         query.GetInt(0, 1) == db_.ProjectRows().CurrentUnitsId() &&
         query.GetInt(0, 2) == db_.ProjectRows().CurrentOrigin() &&
         query.GetInt(0, 3) == db_.ProjectRows().GetProjectId();
}

bool ZeltRoadmap::LastExportUsesDefaultHierarchy() {
  const int latest = static_cast<int>(
      db_.QueryDouble("SELECT MAX(ExportId) FROM " + db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?",
                      {IntParam(db_.ProjectRows().GetProjectId())}));
  // A project without exports gets hierarchy 0 here, so the answer is then true only if the
  // default hierarchy id is itself 0.
  const int hierarchy =
      latest >= 1 ? static_cast<int>(db_.QueryDouble(
                        "SELECT HierarchyId FROM " + db_.SqlTableName(zelt::kExport) + " WHERE ExportId = ?",
                        {IntParam(latest)}))
                  : 0;
  return hierarchy == db_.ProjectRows().GetDefaultHierarchyId();
}

// ---- deleting committed overrides ----

bool ZeltRoadmap::RunOverrideDelete(std::string_view stepText, const std::string& statement,
                                    const std::string& where,
                                    const std::vector<platform::OdbcParam>& params) {
  // Nothing to change: no transaction at all.
  if (db_.QueryDouble("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides) + " " + where, params) <=
      0)
    return true;
  if (!db_.BeginTransaction(stepText)) return true;
  // The where text and its parameters are the ones used for the count, so both address the same
  // rows. The statement must therefore contain no placeholders of its own and must end in a space,
  // because where is appended directly.
  if (!db_.ExecuteSql(statement + where, true, params)) {
    db_.RollbackTable(zelt::kOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltRoadmap::DeleteOverrides(int origin, bool softDelete, int itemIndex, const std::set<int>* periods) {
  int itemId = 0;
  if (itemIndex >= 0) {
    if (itemsDoc_ == nullptr) return true;
    itemId = itemsDoc_->ItemRecord(itemIndex).archiveItemId;
    // This early return protects the other items. The item filter below is added only for a
    // positive id, so going on with 0 would widen the deletion to every item of the origin's
    // steps.
    if (itemId <= 0) return true;
  }
  const int project = ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection());
  // The subquery picks steps by the origin and project of their export records. The trailing space
  // lets the further AND conditions be appended as they are.
  std::string where = "WHERE Step_Id IN (SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
                      db_.SqlTableName(zelt::kExport) +
                      " e WHERE e.ExportId = r.ExportId AND e.Abs_Period_Orig = ? AND e.ProjectId = ?) ";
  std::vector<OdbcParam> params = {IntParam(origin), IntParam(project)};
  if (itemId > 0) {
    where += "AND ItemId = ? ";
    params.push_back(IntParam(itemId));
  }
  // An empty set means no period filter, the same as null; it would otherwise produce an empty IN
  // list, which is not valid SQL. Periods 5 and 6 give "?, ?" with two parameters, added after the
  // item id to match the text.
  if (periods != nullptr && !periods->empty()) {
    std::string list;
    for (const int period : *periods) {
      list += list.empty() ? "?" : ", ?";
      params.push_back(IntParam(period));
    }
    where += "AND Abs_Period IN (" + list + ") ";
  }
  const std::string table = db_.SqlTableName(zelt::kOverrides);
  // The status is written into the text as a number rather than bound, so params holds values for
  // the where clause alone and also fits the count query in RunOverrideDelete.
  const std::string statement =
      softDelete
          ? "UPDATE " + table + " SET Override_Status = " + std::to_string(kOverrideDeletePending) + " "
          : "DELETE FROM " + table + " ";
  return RunOverrideDelete("Deleting overrides", statement, where, params);
}

// Limited to the project: other projects' earlier overrides are theirs to keep.
bool ZeltRoadmap::DeleteOverridesBeforeOrigin(int origin) {
  const int project = ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection());
  if (project <= 0) return true;
  const std::string where =
      "WHERE Step_Id IN (SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
      db_.SqlTableName(zelt::kExport) +
      " e WHERE e.ExportId = r.ExportId AND e.Abs_Period_Orig < ? AND e.ProjectId = ?) ";
  // The comparison is strict: with origin 120, overrides of steps at 119 and earlier go, while
  // those at 120 stay. Rows are removed outright, not marked.
  return RunOverrideDelete("Deleting fir overrides",
                           "DELETE FROM " + db_.SqlTableName(zelt::kOverrides) + " ", where,
                           {IntParam(origin), IntParam(project)});
}

bool ZeltRoadmap::ListRoadmap(std::vector<RoadmapStep>& steps, bool projectOnly, bool excludeDeletePending) {
  std::string sql =
      "SELECT r.Step_Id, r.Step_Type, e.ProjectId, e.HierarchyId, e.UnitsId, e.Abs_Period_Orig, "
      "e.Last_Updated FROM " +
      db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) + " e, " +
      db_.SqlTableName(zelt::kProjects) + " p WHERE r.ExportId = e.ExportId AND e.ProjectId = p.ProjectId";
  std::vector<OdbcParam> params;
  if (projectOnly) {
    // The join above also requires a row in the projects table, so steps whose project is no
    // longer listed there are left out in either mode.
    sql += " AND e.ProjectId = ?";
    params.push_back(IntParam(db_.ProjectRows().GetProjectId()));
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql + " ORDER BY r.Step_Id", true, params)) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kRoadmap);
  // Entries the caller already had are neither renumbered nor widened a second time; the closing
  // loop starts here.
  const std::size_t firstNew = steps.size();
  std::string overrides = "SELECT o.Override_Created, o.Override_Status FROM " +
                          db_.SqlTableName(zelt::kOverrides) + " o WHERE o.Step_Id = ?";
  // The exclusion affects more than the counts: rows marked for deletion then have no influence on
  // the step's first and last times either.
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
    // The export's update time stands in for both ends of the span and remains when the step has
    // no override rows to read.
    step.firstTime = step.lastTime = DBVariantToOleDateTime(query.GetValue(row, 6));
    SqlQuery rows(db_.Connection());
    if (rows.Execute(overrides, true, {IntParam(step.stepId)}) && rows.RowCount() > 0) {
      // The rows are ordered by creation time, so the first and the last row give the span
      // directly.
      step.firstTime = DBVariantToOleDateTime(rows.GetValue(0, 0));
      step.lastTime = DBVariantToOleDateTime(rows.GetValue(rows.RowCount() - 1, 0));
      for (std::size_t n = 0; n < rows.RowCount(); ++n) {
        ++step.overrideCount;
        ++step.countsByStatus[rows.GetInt(n, 1)];
      }
    }
    steps.push_back(step);
  }
  // Numbers count up within a run of equal origins and restart at 1 when the origin changes:
  // origins 120, 120, 121 give 1, 2, 1. The first new entry is compared with the caller's last
  // one, so a run can continue across calls.
  for (std::size_t n = firstNew; n < steps.size(); ++n) {
    const bool sameOrigin = n > 0 && steps[n - 1].originPeriod == steps[n].originPeriod;
    steps[n].stepNumber = sameOrigin ? steps[n - 1].stepNumber + 1 : 1;
    // Widening by a second on both sides keeps the boundary rows inside the span: 10:00:00 to
    // 10:05:00 becomes 09:59:59 to 10:05:01.
    steps[n].firstTime = Shifted(steps[n].firstTime, -kOneSecond);
    steps[n].lastTime = Shifted(steps[n].lastTime, kOneSecond);
  }
  return true;
}

bool ZeltRoadmap::ListStepItemIds(int stepId, std::vector<int>& itemIds) {
  // Cleared before the query, so a failure leaves an empty list and not the results of an earlier
  // call.
  itemIds.clear();
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT DISTINCT ItemId FROM " + db_.SqlTableName(zelt::kOverrides) + " WHERE Step_Id = ?", true,
          {IntParam(stepId)})) {
    return false;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

bool ZeltRoadmap::ListOverriddenItemIds(std::vector<int>& itemIds, bool horizonOnly, int stepId) {
  itemIds.clear();
  std::string sql = "SELECT DISTINCT ItemId FROM " + db_.SqlTableName(zelt::kOverrides) + " ";
  std::vector<OdbcParam> params;
  // The horizon starts one period after the origin: origin 120 with a horizon of 12 covers 121 to
  // 132. Without a project document the range is 121 to 120, which matches nothing.
  if (horizonOnly) {
    sql += "WHERE Abs_Period BETWEEN ? AND ? ";
    params.push_back(IntParam(db_.ProjectRows().CurrentOrigin() + 1));
    params.push_back(IntParam(db_.ProjectRows().CurrentOrigin() +
                              (projectDoc_ != nullptr ? projectDoc_->ForecastHorizon() : 0)));
  }
  if (stepId > 0) {
    // The step condition opens the WHERE clause unless the horizon condition already did. A step
    // id of 0 or less applies no step filter.
    sql += std::string(horizonOnly ? "AND" : "WHERE") + " Step_Id = ? ";
    params.push_back(IntParam(stepId));
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, params)) return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

// Indexes are appended to the caller's list, which is not cleared here. Returning true with
// nothing added means there was nothing to list.
bool ZeltRoadmap::CollectOverriddenItemIndexes(std::vector<int>& itemIndexes) {
  if (itemsDoc_ == nullptr) return false;
  // Without a step of the project at the origin there is nothing of the project to list: an
  // unfiltered listing would give every project's overridden items.
  const int step = GetLastRoadmapStep(true, true);
  if (step <= 0) return true;
  std::vector<int> ids;
  const bool listed = ListOverriddenItemIds(ids, true, step);
  if (!listed || ids.empty()) return listed;
  // Maps stored item ids to document indexes once, so each listed id needs a lookup instead of a
  // scan. If two eligible items share an id, the later index wins.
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
    // No eligible document item carries this id, so the stored row's base values are turned into
    // level keys under the document's hierarchy definition and the item is sought by that path.
    std::vector<std::string> values;
    std::vector<std::string> keys;
    // An item row that can't be read is skipped, so one missing row doesn't discard the rest of
    // the list.
    if (!db_.ItemRows().ReadItemRow(id, values) || values.empty()) continue;
    LevelKeysFromBaseValues(definition, values, keys);
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index < 0) continue;
    // Recording the id on the item lets later calls, such as DeleteOverrides for this index, use
    // it without another path search.
    itemsDoc_->SetArchiveItemId(index, id);
    itemIndexes.push_back(index);
  }
  return true;
}

} // namespace vantrel::data
