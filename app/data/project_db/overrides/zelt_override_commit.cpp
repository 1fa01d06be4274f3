// The committed override trail: the roadmap step a context would write into, the commit of
// items' in-process entries into the latest step of the origin, and the status changes that
// commit, save, open and close apply. Every statement keeps to the object's project; every
// value is bound; a step's result is that of all its statements.
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// "Step_Id IN (<the project's steps>)": the status statements touch no other project's rows.
std::string ProjectSteps(const std::string& roadmap, const std::string& exports) {
  // The text holds one placeholder, the project id, so callers that put this condition last must
  // bind the project last. A step is tied to its project only through its export record, hence the
  // join on ExportId. The trailing blank lets more SQL follow.
  return "Step_Id IN (SELECT r.Step_Id FROM " + roadmap + " r, " + exports +
         " e WHERE r.ExportId = e.ExportId AND e.ProjectId = ?) ";
}

} // namespace

// The four identifying fields come from wanted and are compared with the last listed step of the
// project. If one differs, the result is a new step stamped with the current time. If all agree
// and that step has a valid time, the listed step is returned. With no listed step, or an equal
// one without a valid time, firstTime stays as constructed.
RoadmapStep ZeltRoadmap::GetCurrentRoadmapStep(const RoadmapStep& wanted) {
  RoadmapStep out;
  out.hierarchyId = wanted.hierarchyId;
  out.unitsId = wanted.unitsId;
  out.originPeriod = wanted.originPeriod;
  out.projectId = wanted.projectId;
  std::vector<RoadmapStep> steps;
  ListRoadmap(steps, false, true);
  const RoadmapStep* last = nullptr;
  for (const RoadmapStep& step : steps) {
    // A later match overwrites an earlier one, so the order of the listing decides which step
    // counts as last. A project id of 0 or less accepts the steps of every project. The pointer
    // refers into steps, which must not change while last is in use.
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

bool ZeltRoadmap::ExportAllOverrides() {
  // The row writers further down log through runDoc_ without testing it, so the export stops here
  // when there is none.
  if (runDoc_ == nullptr) return false;
  platform::ProgressSink* progress = runDoc_->IsQuiet() ? nullptr : runDoc_->Progress();
  if (progress != nullptr) progress->Start(itemsDoc_->ItemCount());
  // Without a step of the project at the origin no item has overrides there; the listing
  // would otherwise take every project's rows.
  std::vector<int> listed;
  if (GetLastRoadmapStep(true, true) > 0) CollectOverriddenItemIndexes(listed);
  const std::set<int> inStep(listed.begin(), listed.end());
  const int project = db_.ProjectRows().GetProjectId();
  const int hierarchy = db_.ProjectRows().GetHierarchyId();
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    // Advancing before the filters keeps the bar in step with ItemCount(), skipped items included.
    if (progress != nullptr) progress->Advance();
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || (item.kind != 1 && item.kind != 3) || item.excluded) continue;
    // An item is skipped only if all three tests fail. One that has just lost its last entry must
    // still be exported, because its stored rows are removed only by comparing them with the now
    // empty list.
    if (!commitDoc_->ItemHasOverrides(index) && !commitDoc_->ItemOverridesChanged(index) &&
        !inStep.contains(index))
      continue;
    // The first failure ends the loop. Inside a caller's transaction the caller has to roll back;
    // otherwise each item has already been committed on its own, so the items before the failing
    // one stay written.
    if (!ExportItemOverrides(index, project, hierarchy)) return false;
  }
  return true;
}

// The stored row's status chooses between two kinds of removal. Rows in the three states below are
// deleted at once. Any other row is only marked kOverrideDeletePending, so that
// FinishOverrideCommit can delete it later or DiscardUnsavedOverrides can turn it back to
// kOverrideSaved.
bool ZeltRoadmap::RemoveStoredOverride(int itemIndex, int itemId, int stepId, const OverrideEntry& stored) {
  const std::string table = db_.SqlTableName(zelt::kOverrides);
  const std::string where = "WHERE ItemId = ? AND Abs_Period = ? AND Override_Row = ? AND Step_Id = ?";
  std::vector<OdbcParam> params = {IntParam(itemId), IntParam(stored.nPeriod), IntParam(stored.nRow),
                                   IntParam(stepId)};
  const bool remove = stored.nState == kOverrideNotSaved || stored.nState == kOverrideDeletePending ||
                      stored.nState == kOverrideBaselineRestored;
  bool done = false;
  if (remove) {
    done = db_.ExecuteSql("DELETE FROM " + table + " " + where, true, params);
  } else {
    // The SET placeholder stands before those of the WHERE clause, so the new status has to go in
    // front of the four key values.
    params.insert(params.begin(), IntParam(kOverrideDeletePending));
    done = db_.ExecuteSql("UPDATE " + table + " SET Override_Status = ? " + where, true, params);
  }
  if (done) {
    runDoc_->WriteLogLine("Deleted override for item " + std::to_string(itemIndex) + " on " +
                          projectDoc_->PeriodLabel(stored.nPeriod) + " on row " +
                          std::to_string(stored.nRow) + "   Formula " + stored.strText1);
  }
  return done;
}

bool ZeltRoadmap::InsertStoredOverride(int itemIndex, int itemId, int stepId, const OverrideEntry& entry) {
  // With a nonzero override mode the Override_Value column takes dValue2 instead of dValue;
  // Override_Base is dBase in both modes.
  const bool adjustments = projectDoc_->ArchiveSettings().overrideMode != 0;
  const bool written = db_.ExecuteSql(
      "INSERT INTO " + db_.SqlTableName(zelt::kOverrides) +
          " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Base, Override_Value, "
          "Override_Formula, Override_Comment, Override_Created, Override_User) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      true,
      {IntParam(itemId), IntParam(stepId), IntParam(entry.nState), IntParam(entry.nPeriod),
       IntParam(entry.nRow), NumberParam(entry.dBase),
       NumberParam(adjustments ? entry.dValue2 : entry.dValue), TextParam(entry.strText1),
       TextParam(entry.strComment), TimeParam(entry.created), TextParam(entry.strUser)});
  if (written) {
    runDoc_->WriteLogLine("Wrote override for item " + std::to_string(itemIndex) + " on " +
                          projectDoc_->PeriodLabel(entry.nPeriod) + " on row " + std::to_string(entry.nRow) +
                          "   Formula " + entry.strText1);
  }
  return written;
}

// Inside the caller's export transaction, or in its own: the removal of replaced rows and
// the insert of their replacements land together or not at all.
bool ZeltRoadmap::ExportItemOverrides(int itemIndex, int projectId, int hierarchyId) {
  if (db_.Document() == nullptr || !db_.Schema().EnsureOverridesTable()) return false;
  // An empty step text means no transaction is running. Only the call that opens one may commit it
  // or roll it back; under a caller's transaction a failure is just reported, and undoing it is
  // left to the caller.
  const bool own = db_.StepText().empty();
  if (own && !db_.BeginTransaction("Begin export overrides")) return false;
  const bool written = WriteItemOverrides(itemIndex, projectId, hierarchyId);
  if (!own) return written;
  if (!written) {
    db_.RollbackTable(zelt::kOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

// Brings the stored rows of the step in line with the item's current entries while leaving equal
// rows untouched. Say current holds periods 5 (changed) and 6 (unchanged) on row 1, and the step
// holds 5, 6 and 7 for the same origin and project. Row 6 matches and drops out of current, the
// old 5 is deleted, 7 is deleted or marked by its status, and the new 5 is inserted.
bool ZeltRoadmap::WriteItemOverrides(int itemIndex, int projectId, int hierarchyId) {
  std::vector<OverrideEntry> current;
  commitDoc_->QueryItemOverrides(itemIndex, current, projectId, hierarchyId);
  const ZeltItemRecord item = itemsDoc_->ItemRecord(itemIndex);
  int itemId = item.archiveItemId > 0 ? item.archiveItemId : db_.ItemRows().FindItemIdOfItem(itemIndex, true);
  if (itemId <= 0) {
    // Without an item id there can be no stored rows to remove, and with no entries there is
    // nothing to write, so no id is requested for such an item.
    if (current.empty()) return true;
    itemId = db_.ItemRows().EnsureItem(itemIndex, true, true, item.active && item.kind == 3);
    if (itemId <= 0) return false;
  }
  itemsDoc_->SetArchiveItemId(itemIndex, itemId);
  // The project's own latest step of the origin: another project's step is not this trail.
  int step = GetLastRoadmapStep(true, true);
  if (step <= 0) {
    // AddRoadmapStep reports only success, so the id of the new step is read back with the same
    // query that found none before.
    if (!AddRoadmapStep(9)) return false;
    step = GetLastRoadmapStep(true, true);
    if (step <= 0) return false;
  }
  std::vector<OverrideEntry> stored;
  db_.OverrideReads().ReadItemStepOverrides(itemId, step, stored);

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
      if (it->nPeriod != s.nPeriod || it->nRow != s.nRow) continue;
      samePlace = true;
      if (Matches(*it, s)) {
        // Erasing invalidates the iterator; the break below leaves the loop before it is advanced.
        current.erase(it); // already stored
      } else {
        // Only the local copy changes. The new state steers RemoveStoredOverride into its DELETE
        // branch, while the entry itself stays in current and is inserted afterwards.
        s.nState = kOverrideDeletePending; // replaced: the row goes whatever its status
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
  // What is left in current by now is new or changed; entries equal to a stored row were erased
  // above.
  for (const OverrideEntry& entry : current) {
    if (!InsertStoredOverride(itemIndex, itemId, step, entry)) return false;
    ++written;
  }
  if (written > 0) runDoc_->WriteLogLine("Wrote " + std::to_string(written) + " override(s)");
  return true;
}

// Ids are appended without clearing the vector. DISTINCT is needed because an item may have
// several rows, and in several steps of the origin. False means the query failed, so an empty list
// with true does mean no items.
bool ZeltRoadmap::ListItemsWithOriginOverrides(std::vector<int>& itemIds) {
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT DISTINCT o.ItemId FROM " + db_.SqlTableName(zelt::kExport) + " e, " +
                         db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kOverrides) +
                         " o WHERE e.ExportId = r.ExportId AND e.ProjectId = ? AND e.Abs_Period_Orig = ? "
                         "AND r.Step_Id = o.Step_Id",
                     true,
                     {IntParam(ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection())),
                      IntParam(db_.ProjectRows().CurrentOrigin())})) {
    return false;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

// Runs one statement per item, all in a single transaction. The condition must begin with WHERE
// and hold exactly one placeholder, whose value is the last in params; item id and project are
// bound after it. Items are chosen by the current origin, yet the WHERE clause reaches their rows
// in all steps of the project.
bool ZeltRoadmap::RunStatusStatement(std::string_view stepText, const std::string& statement,
                                     const std::string& condition, const std::vector<OdbcParam>& params) {
  std::vector<int> ids;
  if (!ListItemsWithOriginOverrides(ids)) return false;
  // Statements never run outside the transaction they belong to.
  if (!db_.BeginTransaction(stepText)) return false;
  const std::string table = db_.SqlTableName(zelt::kOverrides);
  const std::string where = condition + "AND ItemId = ? AND " +
                            ProjectSteps(db_.SqlTableName(zelt::kRoadmap), db_.SqlTableName(zelt::kExport));
  const int project = ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection());
  bool ok = true;
  for (const int id : ids) {
    std::vector<OdbcParam> whereParams = params;
    whereParams.push_back(IntParam(id));
    whereParams.push_back(IntParam(project));
    // The count has no SET part, so only the last three values fit it. A status update binds {new,
    // old, id, project} and counts with {old, id, project}; a delete binds {status, id, project}
    // and uses the same three for both.
    std::vector<OdbcParam> countParams(whereParams.end() - 3, whereParams.end());
    if (db_.QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, countParams) <= 0) continue;
    // The call stands before ok, so the remaining items still run after a failure; ok stays false
    // and the whole set is rolled back.
    ok = db_.ExecuteSql(statement + where, true, whereParams) && ok;
  }
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltRoadmap::UpdateOverridesStatus(int oldStatus, int newStatus) {
  return RunStatusStatement("Begin update overrides status...",
                            "UPDATE " + db_.SqlTableName(zelt::kOverrides) + " SET Override_Status = ? ",
                            "WHERE Override_Status = ? ", {IntParam(newStatus), IntParam(oldStatus)});
}

bool ZeltRoadmap::DeleteOverridesWithStatus(int status) {
  return RunStatusStatement("Begin delete overrides having...",
                            "DELETE FROM " + db_.SqlTableName(zelt::kOverrides) + " ",
                            "WHERE Override_Status = ? ", {IntParam(status)});
}

// These are two separate transactions, and the delete runs only if the update succeeded. If the
// delete then fails, the update remains committed.
bool ZeltRoadmap::FinishOverrideCommit() {
  return UpdateOverridesStatus(kOverrideSoftDeletePending, kOverrideBaselineRestored) &&
         DeleteOverridesWithStatus(kOverrideDeletePending);
}

// Returns the number of rows moved, 0 when there is nothing to move and -1 on failure. With three
// in-process rows, one of them for a cell the step already holds, that committed row is deleted,
// three are inserted as kOverrideNotSaved, the three in-process rows are cleared and the result is
// 3.
int ZeltRoadmap::CommitIPOverrides() {
  if (db_.Document() == nullptr || !db_.Schema().TableExists(zelt::kIPOverrides)) return 0;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return 0;
  const std::string inProcess = db_.SqlTableName(zelt::kIPOverrides);
  const std::string projectRows = " WHERE ProjectId = ?";
  const int count = db_.QueryInt("SELECT COUNT(*) FROM " + inProcess + projectRows, {IntParam(project)});
  if (count <= 0) return 0;
  if (!db_.Schema().EnsureOverridesTable()) return -1;
  int step = GetLastRoadmapStep(true, true);
  if (step > 0) {
    if (!db_.BeginTransaction("Commit IP overrides")) return -1;
  } else {
    // The export record opens the transaction the new step and the move belong to.
    if (!db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Commit IP overrides", false))
      return -1;
    // The short circuit matters: step is assigned only after the new step has been added, and
    // either failure takes the same rollback.
    if (!AddRoadmapStep(9) || (step = GetLastRoadmapStep(true, true)) <= 0) {
      db_.RollbackTable(zelt::kRoadmap);
      return -1;
    }
  }
  const std::string committed = db_.SqlTableName(zelt::kOverrides);
  // One column list serves both the INSERT and its SELECT, which keeps source and target columns
  // aligned.
  const std::string columns = OverrideRowColumns("");
  // The order is fixed. Replaced rows go first so that a cell does not end up twice in the step,
  // and the in-process rows go last because the INSERT reads from them.
  const bool moved =
      db_.ExecuteSql("DELETE FROM " + committed + " WHERE Step_Id = ? AND EXISTS (SELECT 1 FROM " +
                         inProcess + " p WHERE p.ProjectId = ? AND p.ItemId = " + committed +
                         ".ItemId AND p.Abs_Period = " + committed +
                         ".Abs_Period AND p.Override_Row = " + committed + ".Override_Row)",
                     true, {IntParam(step), IntParam(project)}) &&
      db_.ExecuteSql("INSERT INTO " + committed + " (ItemId, Step_Id, Override_Status, " + columns +
                         ") SELECT ItemId, ?, ?, " + columns + " FROM " + inProcess + projectRows,
                     true, {IntParam(step), IntParam(kOverrideNotSaved), IntParam(project)}) &&
      db_.ExecuteSql("DELETE FROM " + inProcess + projectRows, true, {IntParam(project)});
  if (!moved) {
    db_.RollbackTable(zelt::kOverrides);
    return -1;
  }
  return db_.CommitTransaction(false) ? count : -1;
}

// Counts rows of any status in all steps of the project, not just those of the current origin. The
// roadmap table is checked too because the condition selects through it.
int ZeltRoadmap::CountProjectOverrideRows() {
  if (!db_.Schema().TableExists(zelt::kOverrides) || !db_.Schema().TableExists(zelt::kRoadmap)) return 0;
  return db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides) + " WHERE " +
                          ProjectSteps(db_.SqlTableName(zelt::kRoadmap), db_.SqlTableName(zelt::kExport)),
                      {IntParam(db_.ProjectRows().GetProjectId())});
}

// Only steps added after the last save whose every row was never saved: opening an older
// copy of the project file must not remove work committed and saved since.
bool ZeltRoadmap::DeleteUncommittedRoadmapSteps() {
  if (!db_.BeginTransaction("Begin delete uncommitted roadmap steps")) return false;
  const int lastSaved = commitDoc_ != nullptr ? commitDoc_->LastSavedExportId() : 0;
  // Without a saved export id there is nothing to measure newer steps against, so nothing is
  // deleted and the empty transaction is simply committed.
  if (lastSaved > 0) {
    const std::string overrides = db_.SqlTableName(zelt::kOverrides);
    const std::string roadmap = db_.SqlTableName(zelt::kRoadmap);
    // A step without any rows also passes NOT EXISTS. With a last saved export of 12, a step of
    // export 13 goes if all its rows are kOverrideNotSaved, stays if one has another status, and a
    // step of export 12 stays in any case.
    const std::string where = "WHERE Step_Id IN (SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kExport) +
                              " e, " + roadmap +
                              " r WHERE r.ExportId > ? AND e.ExportId = r.ExportId AND e.ProjectId = ? "
                              "AND NOT EXISTS (SELECT 1 FROM " +
                              overrides + " x WHERE x.Step_Id = r.Step_Id AND x.Override_Status <> ?)) ";
    const std::vector<OdbcParam> params = {
        IntParam(lastSaved),
        IntParam(ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection())),
        IntParam(kOverrideNotSaved)};
    // Override rows must go before the steps, since the condition finds them through the roadmap
    // table. Once they are gone the steps still qualify, having no rows left.
    for (const std::string& table : {overrides, roadmap}) {
      if (db_.QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, params) <= 0) continue;
      if (!db_.ExecuteSql("DELETE FROM " + table + " " + where, true, params)) {
        db_.RollbackTable(zelt::kRoadmap);
        return false;
      }
    }
  }
  return db_.CommitTransaction(false);
}

// Each part runs in turn even if an earlier one failed, and the result is true only if all
// succeeded. Unsaved rows are deleted first, then the steps added since the last save that hold no
// other rows.
bool ZeltRoadmap::DiscardUnsavedOverrides(bool keepInProcess) {
  if (!db_.Schema().TableExists(zelt::kRoadmap) || !db_.Schema().TableExists(zelt::kOverrides)) return false;
  bool ok = DeleteOverridesWithStatus(kOverrideNotSaved);
  ok = DeleteUncommittedRoadmapSteps() && ok;
  if (!keepInProcess) {
    const int horizon = projectDoc_ != nullptr ? projectDoc_->ForecastHorizon() : 0;
    ok = db_.InPlaceOverrides().DeleteProjectIPOverrides(db_.ProjectRows().CurrentOrigin() + horizon) >= 0 &&
         ok;
  }
  // Rows that RemoveStoredOverride had only marked become saved again, which undoes removals made
  // since the last save.
  return UpdateOverridesStatus(kOverrideDeletePending, kOverrideSaved) && ok;
}

} // namespace vantrel::data
