// The committed override trail: the roadmap step a context would write into, the commit of
// items' in-process entries into the latest step of the origin, and the status changes that
// commit, save, open and close apply. Every statement keeps to the object's project; every
// value is bound; a step's result is that of all its statements.
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// "Step_Id IN (<the project's steps>)": the status statements touch no other project's rows.
std::string ProjectSteps(const std::string& roadmap, const std::string& exports) {
  return "Step_Id IN (SELECT r.Step_Id FROM " + roadmap + " r, " + exports +
         " e WHERE r.ExportId = e.ExportId AND e.ProjectId = ?) ";
}

} // namespace

RoadmapStep CZeltDb::GetCurrentRoadmapStep(const RoadmapStep& wanted) {
  RoadmapStep out;
  out.hierarchyId = wanted.hierarchyId;
  out.unitsId = wanted.unitsId;
  out.originPeriod = wanted.originPeriod;
  out.projectId = wanted.projectId;
  std::vector<RoadmapStep> steps;
  ListRoadmap(steps, false, true);
  const RoadmapStep* last = nullptr;
  for (const RoadmapStep& step : steps) {
    if (wanted.projectId <= 0 || step.projectId == wanted.projectId) last = &step;
  }
  if (last == nullptr) return out;
  const bool same = last->hierarchyId == out.hierarchyId && last->unitsId == out.unitsId &&
                    last->originPeriod == out.originPeriod && last->projectId == out.projectId;
  if (!same) {
    // A step that is about to start.
    out.firstTime = runDoc_ != nullptr ? runDoc_->CurrentUtcTime() : platform::OleDate::Invalid();
  } else if (last->firstTime.IsValid()) {
    out = *last;
  }
  return out;
}

bool CZeltDb::ExportAllOverrides() {
  if (runDoc_ == nullptr) return false;
  platform::ProgressSink* progress = runDoc_->IsQuiet() ? nullptr : runDoc_->Progress();
  if (progress != nullptr) progress->Start(itemsDoc_->ItemCount());
  // Without a step of the project at the origin no item has overrides there; the listing
  // would otherwise take every project's rows.
  std::vector<int> listed;
  if (GetLastRoadmapStep(true, true) > 0) CollectOverriddenItemIndexes(listed);
  const std::set<int> inStep(listed.begin(), listed.end());
  const int project = ProjectRows().GetProjectId();
  const int hierarchy = ProjectRows().GetHierarchyId();
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    if (progress != nullptr) progress->Advance();
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || (item.kind != 1 && item.kind != 3) || item.excluded) continue;
    if (!commitDoc_->ItemHasOverrides(index) && !commitDoc_->ItemOverridesChanged(index) &&
        !inStep.contains(index))
      continue;
    if (!ExportItemOverrides(index, project, hierarchy)) return false;
  }
  return true;
}

bool CZeltDb::RemoveStoredOverride(int itemIndex, int itemId, int stepId, const OverrideEntry& stored) {
  const std::string table = SqlTableName(zelt::kOverrides);
  const std::string where = "WHERE ItemId = ? AND Abs_Period = ? AND Override_Row = ? AND Step_Id = ?";
  std::vector<OdbcParam> params = {IntParam(itemId), IntParam(stored.period), IntParam(stored.row),
                                   IntParam(stepId)};
  const bool remove = stored.status == kOverrideNotSaved || stored.status == kOverrideDeletePending ||
                      stored.status == kOverrideBaselineRestored;
  bool done = false;
  if (remove) {
    done = ExecuteSql("DELETE FROM " + table + " " + where, true, params);
  } else {
    params.insert(params.begin(), IntParam(kOverrideDeletePending));
    done = ExecuteSql("UPDATE " + table + " SET Override_Status = ? " + where, true, params);
  }
  if (done) {
    runDoc_->WriteLogLine("Deleted override for item " + std::to_string(itemIndex) + " on " +
                          projectDoc_->PeriodLabel(stored.period) + " on row " + std::to_string(stored.row) +
                          "   Formula " + stored.formula);
  }
  return done;
}

bool CZeltDb::InsertStoredOverride(int itemIndex, int itemId, int stepId, const OverrideEntry& entry) {
  const bool adjustments = projectDoc_->ArchiveSettings().overrideMode != 0;
  const bool written = ExecuteSql(
      "INSERT INTO " + SqlTableName(zelt::kOverrides) +
          " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Base, Override_Value, "
          "Override_Formula, Override_Comment, Override_Created, Override_User) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      true,
      {IntParam(itemId), IntParam(stepId), IntParam(entry.status), IntParam(entry.period),
       IntParam(entry.row), NumberParam(entry.baseValue),
       NumberParam(adjustments ? entry.adjustment : entry.value), TextParam(entry.formula),
       TextParam(entry.comment), TimeParam(entry.created), TextParam(entry.user)});
  if (written) {
    runDoc_->WriteLogLine("Wrote override for item " + std::to_string(itemIndex) + " on " +
                          projectDoc_->PeriodLabel(entry.period) + " on row " + std::to_string(entry.row) +
                          "   Formula " + entry.formula);
  }
  return written;
}

// Inside the caller's export transaction, or in its own: the removal of replaced rows and
// the insert of their replacements land together or not at all.
bool CZeltDb::ExportItemOverrides(int itemIndex, int projectId, int hierarchyId) {
  if (document_ == nullptr || !Schema().EnsureOverridesTable()) return false;
  const bool own = stepText_.empty();
  if (own && !BeginTransaction("Begin export overrides")) return false;
  const bool written = WriteItemOverrides(itemIndex, projectId, hierarchyId);
  if (!own) return written;
  if (!written) {
    RollbackTable(zelt::kOverrides);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::WriteItemOverrides(int itemIndex, int projectId, int hierarchyId) {
  std::vector<OverrideEntry> current;
  commitDoc_->QueryItemOverrides(itemIndex, current, projectId, hierarchyId);
  const ZeltItemRecord item = itemsDoc_->ItemRecord(itemIndex);
  int itemId = item.archiveItemId > 0 ? item.archiveItemId : ItemRows().FindItemIdOfItem(itemIndex, true);
  if (itemId <= 0) {
    if (current.empty()) return true;
    itemId = ItemRows().EnsureItem(itemIndex, true, true, item.active && item.kind == 3);
    if (itemId <= 0) return false;
  }
  itemsDoc_->SetArchiveItemId(itemIndex, itemId);
  // The project's own latest step of the origin: another project's step is not this trail.
  int step = GetLastRoadmapStep(true, true);
  if (step <= 0) {
    if (!AddRoadmapStep(9)) return false;
    step = GetLastRoadmapStep(true, true);
    if (step <= 0) return false;
  }
  std::vector<OverrideEntry> stored;
  ReadItemStepOverrides(itemId, step, stored);

  std::vector<OverrideEntry> removals;
  for (OverrideEntry& s : stored) {
    if (current.empty()) {
      removals.push_back(s);
      continue;
    }
    bool considered = false;
    bool samePlace = false;
    for (auto it = current.begin(); it != current.end(); ++it) {
      if (it->originPeriod != s.originPeriod || it->projectId != s.projectId) continue;
      considered = true;
      if (it->period != s.period || it->row != s.row) continue;
      samePlace = true;
      if (Matches(*it, s)) {
        current.erase(it); // already stored
      } else {
        s.status = kOverrideDeletePending; // replaced: the row goes whatever its status
        removals.push_back(s);
      }
      break;
    }
    if (considered && !samePlace) removals.push_back(s);
  }

  // A replaced row that cannot be removed would stay beside its replacement: the step fails.
  int removed = 0;
  for (const OverrideEntry& s : removals) {
    if (!RemoveStoredOverride(itemIndex, itemId, step, s)) return false;
    ++removed;
  }
  if (removed > 0) runDoc_->WriteLogLine("Deleted/inactivated " + std::to_string(removed) + " override(s)");
  int written = 0;
  for (const OverrideEntry& entry : current) {
    if (!InsertStoredOverride(itemIndex, itemId, step, entry)) return false;
    ++written;
  }
  if (written > 0) runDoc_->WriteLogLine("Wrote " + std::to_string(written) + " override(s)");
  return true;
}

bool CZeltDb::ListItemsWithOriginOverrides(std::vector<int>& itemIds) {
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT DISTINCT o.ItemId FROM " + SqlTableName(zelt::kExport) + " e, " +
                         SqlTableName(zelt::kRoadmap) + " r, " + SqlTableName(zelt::kOverrides) +
                         " o WHERE e.ExportId = r.ExportId AND e.ProjectId = ? AND e.Abs_Period_Orig = ? "
                         "AND r.Step_Id = o.Step_Id",
                     true,
                     {IntParam(ZeltProjectRows::FindDocumentProjectId(document_, *connection_)),
                      IntParam(ProjectRows().CurrentOrigin())})) {
    return false;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

bool CZeltDb::RunStatusStatement(std::string_view stepText, const std::string& statement,
                                 const std::string& condition, const std::vector<OdbcParam>& params) {
  std::vector<int> ids;
  if (!ListItemsWithOriginOverrides(ids)) return false;
  // Statements never run outside the transaction they belong to.
  if (!BeginTransaction(stepText)) return false;
  const std::string table = SqlTableName(zelt::kOverrides);
  const std::string where = condition + "AND ItemId = ? AND " +
                            ProjectSteps(SqlTableName(zelt::kRoadmap), SqlTableName(zelt::kExport));
  const int project = ZeltProjectRows::FindDocumentProjectId(document_, *connection_);
  bool ok = true;
  for (const int id : ids) {
    std::vector<OdbcParam> whereParams = params;
    whereParams.push_back(IntParam(id));
    whereParams.push_back(IntParam(project));
    std::vector<OdbcParam> countParams(whereParams.end() - 3, whereParams.end());
    if (QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, countParams) <= 0) continue;
    ok = ExecuteSql(statement + where, true, whereParams) && ok;
  }
  if (!ok) {
    RollbackTable(zelt::kOverrides);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::UpdateOverridesStatus(int oldStatus, int newStatus) {
  return RunStatusStatement("Begin update overrides status...",
                            "UPDATE " + SqlTableName(zelt::kOverrides) + " SET Override_Status = ? ",
                            "WHERE Override_Status = ? ", {IntParam(newStatus), IntParam(oldStatus)});
}

bool CZeltDb::DeleteOverridesWithStatus(int status) {
  return RunStatusStatement("Begin delete overrides having...",
                            "DELETE FROM " + SqlTableName(zelt::kOverrides) + " ",
                            "WHERE Override_Status = ? ", {IntParam(status)});
}

bool CZeltDb::FinishOverrideCommit() {
  return UpdateOverridesStatus(kOverrideSoftDeletePending, kOverrideBaselineRestored) &&
         DeleteOverridesWithStatus(kOverrideDeletePending);
}

int CZeltDb::CommitIPOverrides() {
  if (document_ == nullptr || !Schema().TableExists(zelt::kIPOverrides)) return 0;
  const int project = ProjectRows().GetProjectId();
  if (project <= 0) return 0;
  const std::string inProcess = SqlTableName(zelt::kIPOverrides);
  const std::string projectRows = " WHERE ProjectId = ?";
  const int count = QueryInt("SELECT COUNT(*) FROM " + inProcess + projectRows, {IntParam(project)});
  if (count <= 0) return 0;
  if (!Schema().EnsureOverridesTable()) return -1;
  int step = GetLastRoadmapStep(true, true);
  if (step > 0) {
    if (!BeginTransaction("Commit IP overrides")) return -1;
  } else {
    // The export record opens the transaction the new step and the move belong to.
    if (!ProjectRows().AddExport(ProjectRows().CurrentOrigin(), "Commit IP overrides", false)) return -1;
    if (!AddRoadmapStep(9) || (step = GetLastRoadmapStep(true, true)) <= 0) {
      RollbackTable(zelt::kRoadmap);
      return -1;
    }
  }
  const std::string committed = SqlTableName(zelt::kOverrides);
  const std::string columns = OverrideRowColumns("");
  const bool moved =
      ExecuteSql("DELETE FROM " + committed + " WHERE Step_Id = ? AND EXISTS (SELECT 1 FROM " + inProcess +
                     " p WHERE p.ProjectId = ? AND p.ItemId = " + committed + ".ItemId AND p.Abs_Period = " +
                     committed + ".Abs_Period AND p.Override_Row = " + committed + ".Override_Row)",
                 true, {IntParam(step), IntParam(project)}) &&
      ExecuteSql("INSERT INTO " + committed + " (ItemId, Step_Id, Override_Status, " + columns +
                     ") SELECT ItemId, ?, ?, " + columns + " FROM " + inProcess + projectRows,
                 true, {IntParam(step), IntParam(kOverrideNotSaved), IntParam(project)}) &&
      ExecuteSql("DELETE FROM " + inProcess + projectRows, true, {IntParam(project)});
  if (!moved) {
    RollbackTable(zelt::kOverrides);
    return -1;
  }
  return CommitTransaction(false) ? count : -1;
}

int CZeltDb::CountProjectOverrideRows() {
  if (!Schema().TableExists(zelt::kOverrides) || !Schema().TableExists(zelt::kRoadmap)) return 0;
  return QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kOverrides) + " WHERE " +
                      ProjectSteps(SqlTableName(zelt::kRoadmap), SqlTableName(zelt::kExport)),
                  {IntParam(ProjectRows().GetProjectId())});
}

// Only steps added after the last save whose every row was never saved: opening an older
// copy of the project file must not remove work committed and saved since.
bool CZeltDb::DeleteUncommittedRoadmapSteps() {
  if (!BeginTransaction("Begin delete uncommitted roadmap steps")) return false;
  const int lastSaved = commitDoc_ != nullptr ? commitDoc_->LastSavedExportId() : 0;
  if (lastSaved > 0) {
    const std::string overrides = SqlTableName(zelt::kOverrides);
    const std::string roadmap = SqlTableName(zelt::kRoadmap);
    const std::string where = "WHERE Step_Id IN (SELECT r.Step_Id FROM " + SqlTableName(zelt::kExport) +
                              " e, " + roadmap +
                              " r WHERE r.ExportId > ? AND e.ExportId = r.ExportId AND e.ProjectId = ? "
                              "AND NOT EXISTS (SELECT 1 FROM " +
                              overrides + " x WHERE x.Step_Id = r.Step_Id AND x.Override_Status <> ?)) ";
    const std::vector<OdbcParam> params = {
        IntParam(lastSaved), IntParam(ZeltProjectRows::FindDocumentProjectId(document_, *connection_)),
        IntParam(kOverrideNotSaved)};
    for (const std::string& table : {overrides, roadmap}) {
      if (QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, params) <= 0) continue;
      if (!ExecuteSql("DELETE FROM " + table + " " + where, true, params)) {
        RollbackTable(zelt::kRoadmap);
        return false;
      }
    }
  }
  return CommitTransaction(false);
}

bool CZeltDb::DiscardUnsavedOverrides(bool keepInProcess) {
  if (!Schema().TableExists(zelt::kRoadmap) || !Schema().TableExists(zelt::kOverrides)) return false;
  bool ok = DeleteOverridesWithStatus(kOverrideNotSaved);
  ok = DeleteUncommittedRoadmapSteps() && ok;
  if (!keepInProcess) {
    const int horizon = projectDoc_ != nullptr ? projectDoc_->ForecastHorizon() : 0;
    DeleteProjectIPOverrides(ProjectRows().CurrentOrigin() + horizon);
  }
  return UpdateOverridesStatus(kOverrideDeletePending, kOverrideSaved) && ok;
}

} // namespace vantrel::data
