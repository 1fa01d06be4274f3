// The commit of the edit store's pending edits of the active item: written into the item and
// the project database, retained, and reconciled through the hierarchy; the lag scan; the
// revert to the last commit; and the writers the override import shares.
#include "app/document/imports/overrides/override_commit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/data/imports/override_store.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

using platform::GetResourceString;

namespace {

// Takes the active item's pending edits through three nested stages: WriteOverrideEdits stores
// them, RetainOverrideEdits calls it and queues the export, and CommitOverrideEdits calls that and
// then reconciles the hierarchy. A false from an inner stage ends the outer ones before their
// later steps. OverrideMode83 chooses the route: when nonzero, the item holds one record per
// period and the hierarchy's recalculation stores it; when zero, numbered grid rows are planned,
// written in one transaction and only then marked saved in the edit store. To be able to give
// edits up, a caller takes the revert point before they are made.
constexpr const char* kCommitStep = "Commit override(s)";
constexpr const char* kRetainStep = "Export retained overrides";
// The numbers below belong to different fields and must not be mixed. 1 and 4 go into nState of
// the entries written for numbered rows, the two statuses are compared with nState of an item's
// records, and the two kinds go into nKind of those records. So 2 in nState and 2 in nKind say
// different things.
constexpr int kRowWritten = 1;
constexpr int kRowCleared = 4;
constexpr int kStatusNotSaved = 2;
constexpr int kStatusDeletePending = 3;
constexpr int kKindPending = 2;
constexpr int kKindReset = 3;
constexpr auto kGrid = static_cast<std::uint32_t>(kOverrideGrid);
constexpr std::uint32_t kRecordRow = 5; // the single override row of row-store mode

// One override row of a column that the commit writes: the database row is deleted and,
// unless the cell goes altogether, written again from the entry.
struct PlannedRow {
  // Row and column are grid positions, used to find the cell again in the edit store after the
  // write. The entry carries the database's row number, which is three lower.
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  bool insert = true;
  data::OverrideEntry entry;
};

// The due rows of one forecast period, written together under one step record. A period with
// nothing due gets no column in the plan.
struct PlannedColumn {
  int period = 0;
  std::vector<PlannedRow> rows;
};

// Callers must expect null, because there may be no active item.
CItem* ActiveItem(CScriptDoc& doc) { return doc.GetActiveIndex() >= 0 ? doc.GetActiveItem() : nullptr; }

int ForecastStart(const CScriptDoc& doc) { return GetForecastOriginPeriod(doc) + 1; }

// The forecast columns of the edit store, in column order.
std::vector<std::pair<std::uint32_t, int>> ForecastColumns(const OverrideEditStore& store) {
  // A negative first column is raised to 0 before the cast. Cast directly, -1 would become
  // 4294967295 and every column would be left out.
  const auto first = static_cast<std::uint32_t>(std::max(store.GetFirstForecastColumn(), 0));
  std::vector<std::pair<std::uint32_t, int>> columns;
  for (const auto& [column, period] : store.GetPeriodColumns())
    if (column >= first) columns.emplace_back(column, period);
  return columns;
}

// Row-store mode: an edited record becomes a pending row of the recalculation (kind 2), a
// deleted one a reset to the baseline (kind 3).
void MarkEditedRecordsDue(CItem& item) {
  // Only nKind changes. nState has to stay, because SettleDueRecords later picks the records by
  // it.
  for (auto& [period, record] : item.overrideRecords) {
    if (record.nState == kStatusNotSaved) record.nKind = kKindPending;
    if (record.nState == kStatusDeletePending) record.nKind = kKindReset;
  }
}

// Row-store mode: the records the edits made are written by the hierarchy's recalculation;
// here the adjusted forecast follows the records that are due, and a deleted group override
// sets the group's members back to their baseline.
void SettleDueRecords(CScriptDoc& doc, CItem& item, OverrideCommitWindow& window) {
  CItemHierarchy* tree = doc.MainItems().GetHierarchy();
  for (const auto& [column, period] : ForecastColumns(doc.OverrideEditing().Edits())) {
    const auto record = item.overrideRecords.find(period);
    if (record == item.overrideRecords.end()) continue;
    const int status = record->second.nState;
    if (status == kStatusDeletePending) {
      // Stays empty for a plain item, and also for a group when there is no hierarchy; the reset
      // further down then applies to the active item itself.
      std::vector<int> below;
      if (item.line.nKind == kLineGroup && tree != nullptr)
        tree->CollectDescendantsAtLevel(doc.GetActiveIndex(), tree->GetMaxDepth(), below);
      for (const int index : below) {
        CItem* member = doc.GetItem(index);
        if (member == nullptr) continue;
        // The member's adjusted value falls back to its baseline, and its cell and record for the
        // period go as well, so that no override of its own is left there.
        member->SetSeriesValue(kSeriesAdjusted, period, member->GetSeriesValue(kSeriesBaseline, period, true),
                               true);
        if (auto* cells = member->overrideCells.WriteIfSet()) cells->erase(period);
        member->overrideRecords.erase(period);
      }
      if (below.empty()) {
        item.SetSeriesValue(kSeriesAdjusted, period, item.GetSeriesValue(kSeriesBaseline, period, true),
                            true);
        if (auto* cells = item.overrideCells.WriteIfSet()) cells->erase(period);
      }
    } else if (status == kStatusNotSaved) {
      const auto applied = item.overrideCells.Read().find(period);
      // A record that holds only a comment must not move the forecast. With text "" and comment
      // "promo" this is false; with text "120", or with both empty, it is true.
      const bool counts = !record->second.strText1.empty() || record->second.strComment.empty();
      if (counts && item.line.nKind == kLineItem && applied != item.overrideCells.Read().end())
        item.SetSeriesValue(kSeriesAdjusted, period, applied->second.dValue, false);
    } else {
      // Records that are neither edited nor deleted are not shown to the window again.
      continue;
    }
    const OverrideRecord& due = record->second;
    window.ShowCommittedCell({static_cast<int>(kRecordRow), static_cast<int>(column), period, false,
                              due.strText1, due.strComment, due.created, due.strUser, due.strSource, 0,
                              due.bLock ? 1 : 0});
  }
}

// What each column of the numbered rows writes, without touching the store.
std::vector<PlannedColumn> PlanOverrideRows(CScriptDoc& doc, const CItem& item) {
  const OverrideEditStore& store = doc.OverrideEditing().Edits();
  const _inivalex& options = doc.Options();
  const int rows = GetFixedOverrideRowCount(options);
  const std::string user = app::GetCurrentUserName();
  std::vector<PlannedColumn> plan;
  for (const auto& [c, period] : ForecastColumns(store)) {
    PlannedColumn planned{period, {}};
    // Override row 1 sits in grid row 4. With three override rows the loop visits grid rows 4 to
    // 6, which are stored as rows 1 to 3.
    for (std::uint32_t r = 4; r <= static_cast<std::uint32_t>(rows + 3); ++r) {
      const OverrideEditStore::OverrideCell* cell = store.FindCell(kGrid, r, c);
      const bool cleared = store.IsCleared(r, c);
      const bool comment = store.HasComment(kGrid, r, c);
      // A cell is due for any of three reasons: an unsaved value, a clearing, or an unsaved
      // comment. A saved value with a newly typed comment is therefore written again as a whole
      // row.
      const bool due =
          (cell != nullptr && !cell->saved) || cleared || (comment && !store.IsCommentSaved(kGrid, r, c));
      if (!due) continue;
      PlannedRow row;
      row.row = r;
      row.column = c;
      const bool deleting = store.IsDeletePending(kGrid, r, c);
      // A deleted cell goes unless a comment or a clearing is left to store.
      row.insert = !deleting || comment || cleared;
      data::OverrideEntry& entry = row.entry;
      entry.nItem = doc.GetActiveIndex();
      entry.nPeriod = period;
      entry.nRow = static_cast<int>(r) - 3;
      entry.strText1 = deleting ? std::string() : store.GetCellFormula(kGrid, r, c);
      // Without text, or with a cell marked NA, the missing value is stored, so an empty override
      // is not taken for a zero.
      const double value = entry.strText1.empty() || store.IsCellNA(kGrid, r, c)
                               ? kMissingValue
                               : store.GetCellValue(kGrid, r, c);
      entry.dValue = value;
      entry.dValue2 = value;
      // The baseline is read only between the item's origin and its last period; outside that
      // range the entry gets the missing value.
      const bool inRange = period >= item.GetOrigin() && period <= item.GetLastPeriod(true);
      entry.dAdjusted = inRange ? item.GetSeriesValue(kSeriesBaseline, period, true) : kMissingValue;
      entry.dBase = options.OverrideMode != 0 ? value : entry.dAdjusted;
      entry.strComment = store.GetComment(kGrid, r, c);
      // The user and time recorded with the cell are kept. The current user and the current time
      // are used only where the cell has none, as with a comment that stands alone.
      entry.strUser = cell != nullptr && !cell->user.empty() ? cell->user : user;
      entry.created =
          cell != nullptr && cell->stamp.IsValid() ? cell->stamp : app::GetCurrentUtcOleDateTime();
      entry.nState = cleared ? kRowCleared : kRowWritten;
      planned.rows.push_back(std::move(row));
    }
    if (!planned.rows.empty()) plan.push_back(std::move(planned));
  }
  return plan;
}

// Every planned column in one transaction: a step record, the rows deleted, the new written.
bool WritePlannedRows(CScriptDoc& doc, CItem& item, const std::vector<PlannedColumn>& plan) {
  ProjectDatabase& database = doc.Database();
  app::OverrideStore* target = database.Overrides().ImportedOverrideStore();
  const int origin = GetForecastOriginPeriod(doc);
  const int itemId = item.nDbItemId;
  // Without a store no transaction is begun, and begun then stays false so that nothing is rolled
  // back below.
  bool ok = target != nullptr && database.Connection().BeginTransaction(kCommitStep);
  const bool begun = ok;
  for (const PlannedColumn& column : plan) {
    if (!ok) break;
    ok = target->AddExport(origin, kCommitStep);
    std::vector<data::OverrideEntry> entries;
    for (const PlannedRow& row : column.rows) {
      // The old row is deleted even when a new one follows, so rewriting a row does not leave two
      // with the same number. A row with insert false ends with this delete. After the first
      // failure the remaining calls are skipped.
      ok = ok && DeleteStoredOverrideRow(doc, doc.GetActiveIndex(), row.entry.nPeriod, row.entry.nRow);
      if (row.insert) entries.push_back(row.entry);
    }
    ok = ok && WriteStoredOverrideRows(doc, doc.GetActiveIndex(), entries);
  }
  if (ok) {
    ok = database.Connection().CommitTransaction();
  } else if (begun) {
    database.Connection().RollbackTransaction({data::zelt::kIPOverrides});
  }
  // An item row the commit made went with the transaction: the item must not keep its id.
  if (!ok) item.nDbItemId = itemId;
  return ok;
}

// Written: the store's cells become what the database holds.
void SettleWrittenRows(OverrideEditStore& store, const std::vector<PlannedColumn>& plan,
                       OverrideCommitWindow& window) {
  for (const PlannedColumn& column : plan) {
    for (const PlannedRow& row : column.rows) {
      // This must run only after the transaction was committed. Until then the cells stay unsaved
      // or marked for deletion, which is what makes PlanOverrideRows pick them up again on the
      // next try.
      if (store.IsDeletePending(kGrid, row.row, row.column))
        store.ClearCellFormula(kGrid, row.row, row.column);
      store.UnmarkCleared(row.row, row.column);
      if (OverrideEditStore::OverrideCell* cell = store.FindCell(kGrid, row.row, row.column)) {
        cell->saved = true;
        // An error mark survives only on a cell that still has a formula.
        cell->error = cell->error && !cell->formula.empty();
      }
      if (store.HasComment(kGrid, row.row, row.column)) store.MarkCommentSaved(kGrid, row.row, row.column);
      CommittedOverrideCell shown;
      shown.row = static_cast<int>(row.row);
      shown.column = static_cast<int>(row.column);
      shown.period = row.entry.nPeriod;
      // A removed row is reported with its position and period only; the formula, comment, time
      // and user stay at their defaults.
      shown.removed = !row.insert;
      if (row.insert) {
        shown.formula = row.entry.strText1;
        shown.comment = row.entry.strComment;
        shown.created = row.entry.created;
        shown.user = row.entry.strUser;
      }
      window.ShowCommittedCell(shown);
    }
  }
}

bool WriteOverrideRows(CScriptDoc& doc, CItem& item, OverrideCommitWindow& window) {
  const std::vector<PlannedColumn> plan = PlanOverrideRows(doc, item);
  // Nothing due counts as success, and no transaction or step record is made for it.
  if (plan.empty()) return true;
  if (!WritePlannedRows(doc, item, plan)) {
    window.ShowMessage(GetResourceString(platform::kIdsOverrideCommitFailed));
    return false;
  }
  SettleWrittenRows(doc.OverrideEditing().Edits(), plan, window);
  return true;
}

} // namespace

bool IsCommittableItem(const CItem& item) {
  return item.HasForecast() && !item.bInactive &&
         IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

void ForecastPendingItemsBeforeCommit(CScriptDoc& doc) {
  // The first pending item that can be forecast sends the command and ends the search, so ten
  // pending items still cause one forecast.
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* candidate = doc.GetItem(i);
    if (candidate != nullptr && candidate->bForecastPending && !candidate->bInactive &&
        IsForecastable(candidate->bDefined, candidate->line.nKind, candidate->nExclusion)) {
      doc.Dispatcher().Send({ID_DATA_FORECAST});
      return;
    }
  }
}

// --- Writing the pending cells ----------------------------------------------------------

bool WriteOverrideEdits(CScriptDoc& doc, OverrideCommitWindow& window) {
  CItem* item = ActiveItem(doc);
  // Having nothing to write is a success, so a retain or commit goes on with its remaining steps.
  if (item == nullptr || !IsCommittableItem(*item)) return true;
  if (!CheckDatabaseConnection(doc)) return false;
  window.PrepareWrite();
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) return false;
  if (std::string why; !database.Overrides().CanWriteOverrides(why)) {
    window.ShowMessage(why);
    return false;
  }
  if (doc.Options().OverrideMode83 != 0) {
    SettleDueRecords(doc, *item, window);
    window.WriteEnded(true);
  } else {
    const bool written = WriteOverrideRows(doc, *item, window);
    window.WriteEnded(written);
    // Leaving here skips MarkAllSaved, so the edits remain pending and can be written again.
    if (!written) return false;
  }
  CommitCalculatedRowEdits(doc, *item);
  doc.OverrideEditing().Edits().MarkAllSaved();
  item->bOverridesEdited = true;
  window.EditsWritten();
  return true;
}

// --- Retain and commit ------------------------------------------------------------------

bool RetainOverrideEdits(CScriptDoc& doc, OverrideCommitWindow& window, bool fromCommit) {
  CItem* item = ActiveItem(doc);
  if (item == nullptr) return true;
  const int index = doc.GetActiveIndex();
  const bool rowStore = doc.Options().OverrideMode83 != 0;
  // This comes before WriteOverrideEdits, so the kinds are set when the recalculation runs and the
  // item is settled after it. Without a hierarchy there is nothing to recalculate, and the step is
  // left out.
  if (rowStore && doc.MainItems().GetHierarchy() != nullptr) {
    // The edited records go to the recalculation as its pending rows, the deleted ones as
    // resets to the baseline; it applies them through the hierarchy and stores them.
    MarkEditedRecordsDue(*item);
    WriteDueOverrideRecords(doc, {index});
  }
  if (!WriteOverrideEdits(doc, window)) return false;

  if (rowStore) {
    // The item's records now hold the result, so the store is emptied and loaded anew from the
    // active item.
    doc.OverrideEditing().Edits().Clear();
    LoadActiveItemOverrides(doc);
  }
  window.EditsRetained();
  ProjectDatabase& database = doc.Database();
  // Set before the export is tried, so the overrides remain due when there is no connection or the
  // step record cannot be added. Neither case makes the retain fail.
  database.Exports().SetPending(PendingExport::Overrides);
  if (!rowStore && database.Connection().IsConnected()) {
    if (database.Exports().AddExport(GetForecastOriginPeriod(doc), kRetainStep)) {
      item->bExportPending = true;
      // The in-process rows hold the edits; a copy that fails stays pending for the next save.
      if (!database.Exports().ExportProjectOverrides())
        window.ShowMessage(GetResourceString(platform::kIdsRetainedExportFailed));
    }
  }
  if (doc.Services().views) doc.Services().views->InvalidateGraphViews();
  // In a row-store commit the views wait, since CommitOverrideEdits updates them once the
  // overrides are applied.
  if (!(fromCommit && rowStore)) doc.UpdateOpenViews();
  // A commit forgets the dirty periods as soon as the edits are settled: only a retain keeps them.
  if (!fromCommit) ScanLaggedOverridePeriods(doc);
  ReloadItemOverrideEntries(doc, index);
  LoadActiveItemOverrides(doc);
  // A commit leaves the labels to CommitOverrideEdits, which refreshes them after the
  // reconciliation has changed the numbers.
  if (!fromCommit) RefreshItemLabelWithAncestors(doc, index);
  return true;
}

bool CommitOverrideEdits(CScriptDoc& doc, OverrideCommitWindow& window) {
  if (!RetainOverrideEdits(doc, window, true)) return false;
  CItemHierarchy* tree = doc.MainItems().GetHierarchy();
  if (doc.GetProjectState() >= kStateForecastMade) doc.SetProjectState(kStateForecastWithInPlaceOverrides);
  if (doc.Options().OverrideMode83 != 0) {
    // The recalculation during the retain has already spread the records, and ApplyOverrides does
    // not reconcile in this mode unless noModify is set. The empty sets are therefore enough: the
    // call marks the document modified, refreshes the rankings and rewrites the project
    // definition.
    ApplyOverrides(doc, {}, {}, false);
  } else {
    // Here the edits have only reached the active item's rows, so all items are reconciled over
    // every overridable period.
    ApplyOverridesToAllItems(doc, false);
  }
  OverrideEditStore& store = doc.OverrideEditing().Edits();
  store.ForgetDirtyPeriods();
  doc.OverrideEditing().MarkEditsSettled();
  store.MarkAllSaved();
  // Rows cached before the reconciliation are dropped ahead of the two reloads that follow.
  if (tree != nullptr) tree->OverrideRowCache().clear();
  ReloadItemOverrideEntries(doc, doc.GetActiveIndex());
  LoadActiveItemOverrides(doc);
  if (doc.Services().views) doc.Services().views->InvalidateGraphViews();
  window.EditsCommitted();
  RefreshItemLabel(doc, doc.GetActiveIndex(), true);
  doc.ShowMessages();
  // Every shown view (the report, the graphs, the override window) with the new forecast.
  doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  return true;
}

// --- Lagged references ------------------------------------------------------------------

void ScanLaggedOverridePeriods(CScriptDoc& doc) {
  OverrideEditStore& store = doc.OverrideEditing().Edits();
  const bool rowStore = doc.Options().OverrideMode83 != 0;
  std::vector<std::uint32_t> rows;
  if (rowStore) {
    rows.push_back(kRecordRow);
  } else {
    for (int r = 4; r <= GetFixedOverrideRowCount(doc.Options()) + 3; ++r)
      rows.push_back(static_cast<std::uint32_t>(r));
  }
  // The scan covers Horizon periods after the origin: with origin 48 and a horizon of 12, periods
  // 49 to 60.
  const int first = ForecastStart(doc);
  for (int p = first; p < first + doc.Options().Horizon; ++p) {
    const auto c = static_cast<std::uint32_t>(store.GetPeriodColumn(p));
    for (const std::uint32_t r : rows) {
      const std::string formula = store.GetCellFormula(kGrid, r, c);
      // A quick test that spares most formulas the search by row below. The search starts at the
      // second character, so a match at the very start of the text does not count.
      if (formula.find("[-", 1) == std::string::npos) continue;
      for (const std::uint32_t m : rows) {
        const int number = rowStore ? 1 : static_cast<int>(m) - 3;
        // In "=OVR2[-1]*1.05" the text "OVR2[-" is found at position 1 when m is grid row 5, and
        // the period is marked. The bracket belongs to the search text, so row 1 is not mistaken
        // for row 12.
        bool found = formula.find("OVR" + std::to_string(number) + "[-", 1) != std::string::npos;
        if (!found) {
          // A formula may also name the row by the code of its type; a row without a type or with
          // an empty code cannot match this way.
          const ExtType* type = FindRowType(doc, kOverrideGrid, static_cast<int>(m));
          found = type != nullptr && !type->BracedCode.empty() &&
                  formula.find(type->BracedCode + "[-", 1) != std::string::npos;
        }
        if (found) {
          store.MarkPeriodDirty(p);
          break;
        }
      }
    }
  }
}

// --- Pending edits given up -------------------------------------------------------------

OverrideRevertPoint TakeOverrideRevertPoint(const CScriptDoc& doc) {
  OverrideRevertPoint point;
  point.item = doc.GetActiveIndex();
  const CItem* item = doc.GetActiveIndex() >= 0 ? doc.GetActiveItem() : nullptr;
  // Without an active item the point has no records and no forecast values.
  if (item == nullptr) return point;
  point.records = item->overrideRecords;
  const int first = ForecastStart(doc);
  for (int p = first; p < first + doc.Options().Horizon; ++p)
    point.forecast.push_back(item->GetSeriesValue(kSeriesAdjusted, p, false));
  return point;
}

void RevertOverrideEdits(CScriptDoc& doc, const OverrideRevertPoint& point) {
  CItem* item = ActiveItem(doc);
  if (item != nullptr && doc.Options().OverrideMode83 != 0) item->overrideRecords = point.records;
  if (item != nullptr && point.item == doc.GetActiveIndex()) {
    const int first = ForecastStart(doc);
    for (std::size_t k = 0; k < point.forecast.size(); ++k)
      item->SetSeriesValue(kSeriesAdjusted, first + static_cast<int>(k), point.forecast[k], false);
  }
  // The store is emptied even without an active item, so no pending edit outlives the revert.
  doc.OverrideEditing().Edits().Clear();
  doc.Database().Exports().ClearPending(PendingExport::ExternalTypes);
  doc.OverrideEditing().MarkEditsSettled();
}

// --- The shared writers -----------------------------------------------------------------

void WriteDueOverrideRecords(CScriptDoc& doc, const std::set<int>& items) {
  // Without a hierarchy the call does nothing, and it reports no result either way.
  if (CItemHierarchy* tree = doc.MainItems().GetHierarchy()) tree->RecalculateOverrides(items);
}

// The row is the stored number counted from 1, not the grid row. False stands for a missing store
// as well as a refused delete, and WritePlannedRows answers both by rolling back.
bool DeleteStoredOverrideRow(CScriptDoc& doc, int item, int period, int row) {
  app::OverrideStore* store = doc.Database().Overrides().ImportedOverrideStore();
  return store != nullptr && store->DeleteOverride(item, period, row);
}

// The entries may be an empty list, as when all due rows of a column are only deleted.
bool WriteStoredOverrideRows(CScriptDoc& doc, int item, const std::vector<data::OverrideEntry>& entries) {
  app::OverrideStore* store = doc.Database().Overrides().ImportedOverrideStore();
  return store != nullptr && store->WriteItemOverrides(item, entries);
}

} // namespace vantrel
