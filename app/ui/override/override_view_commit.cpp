// The override view's commit: the pending edits of the active item written into the item,
// the project database and, with the commit command, reconciled through the hierarchy; the
// retain step that saves them without the reconciliation; the question that keeps pending
// edits from being lost, and the revert to the last commit when the planner declines.
//
// The database side of a commit is all or nothing: every column's export step and its
// override rows run inside one transaction, and the store's cells change (saved, cleared,
// removed) only once it is committed. A commit the database refuses leaves every edit
// pending in the window.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/data/imports/override_store.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/override_entry_cache.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

constexpr const char* kCommitStep = "Commit override(s)";
constexpr const char* kRetainStep = "Export retained overrides";
constexpr int kRowWritten = 1;
constexpr int kRowCleared = 4;
constexpr int kStatusNotSaved = 2;
constexpr int kStatusDeletePending = 3;

// One override row of a column that the commit writes: the database row is deleted and,
// unless the cell goes altogether, written again from the entry.
struct PlannedRow {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  bool insert = true;
  data::OverrideEntry entry;
};

struct PlannedColumn {
  int period = 0;
  std::vector<PlannedRow> rows;
};

} // namespace

bool COverrideView::IsLongCommit(std::chrono::steady_clock::duration elapsed) {
  return elapsed > std::chrono::milliseconds(30999);
}

bool COverrideView::IsCommittableItem(const CItem& item) const {
  return item.HasForecast() && !item.bInactive &&
         IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

// --- Writing the pending cells ----------------------------------------------------------

bool COverrideView::CommitOverrides() {
  CItem* item = ActiveItem();
  if (item == nullptr || !IsCommittableItem(*item)) return true;
  if (!CheckDatabaseConnection(*m_pDoc)) return false;
  UpdateFocusGrid();
  const int focus = m_nFocusGrid;
  const auto current = focus >= 1 && focus <= 4 ? Grid(focus).CurrentCell() : std::nullopt;
  // The spread amounts travel with the project; a box that holds no number is reported and
  // leaves its setting, the commit goes on.
  double amount = 0;
  if (!m_form.ControlText(kIdcIncrementEdit).empty() && ReadNumber(kIdcIncrementEdit, amount) == 0)
    m_pDoc->options.OverrideByIncrement = amount;
  if (!m_form.ControlText(kIdcPercentEdit).empty() && ReadNumber(kIdcPercentEdit, amount) == 0)
    m_pDoc->options.OverrideByPercent = amount;
  ProjectDatabase& database = m_pDoc->Database();
  if (!database.IsConnected()) return false;
  if (std::string why; !database.CanWriteOverrides(why)) {
    m_form.ShowMessage(why);
    return false;
  }
  const bool rowStore = m_pDoc->options.OverrideMode83 != 0;
  const bool written = rowStore ? CommitOverrideRecords(*item) : CommitFixedRows(*item);
  if (rowStore && focus != 0) {
    m_strPointFormula.clear();
    m_pDoc->Services().frame->SetStatusText("");
  }
  if (!written) return false;
  CommitCatalogueRows(*item);
  SetPendingEdits(false);
  item->bOverridesEdited = true;
  if (focus != 0 && current) ShowCellComment(focus, current->first, current->second);
  TakeRevertSnapshot();
  return true;
}

// Row-store mode: the records the edits made are written by the hierarchy's recalculation;
// here the adjusted forecast follows the records that are due.
bool COverrideView::CommitOverrideRecords(CItem& item) {
  CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const int first = GetFirstForecastColumn();
  for (const auto& [column, period] : m_columns.columnPeriods) {
    if (period <= 0 || column < first) continue;
    const auto record = item.overrideRecords.find(period);
    if (record == item.overrideRecords.end()) continue;
    const int status = record->second.nState;
    if (status == kStatusDeletePending) {
      std::vector<int> below;
      if (item.line.nKind == kLineGroup && tree != nullptr)
        tree->CollectDescendantsAtLevel(m_pDoc->ActiveItem, tree->GetMaxDepth(), below);
      for (const int index : below) {
        CItem* member = m_pDoc->GetItem(index);
        if (member == nullptr) continue;
        member->SetSeriesValue(kSeriesAdjusted, period, member->GetSeriesValue(kSeriesBaseline, period, true),
                               true);
        member->overrideCells.erase(period);
        member->overrideRecords.erase(period);
      }
      if (below.empty()) {
        item.SetSeriesValue(kSeriesAdjusted, period, item.GetSeriesValue(kSeriesBaseline, period, true),
                            true);
        item.overrideCells.erase(period);
      }
    } else if (status == kStatusNotSaved) {
      const auto applied = item.overrideCells.find(period);
      const bool counts = !record->second.strText1.empty() || record->second.strComment.empty();
      if (counts && item.line.nKind == kLineItem && applied != item.overrideCells.end())
        item.SetSeriesValue(kSeriesAdjusted, period, applied->second.dValue, false);
    } else {
      continue;
    }
    const OverrideRecord& due = record->second;
    SetCellTooltip(kGridOverride, 5, column, period, due.strText1, due.strComment, due.created, due.strUser,
                   due.strSource, 0, due.bLock ? 1 : 0);
  }
  return true;
}

bool COverrideView::CommitFixedRows(CItem& item) {
  OverrideEditStore& store = m_pDoc->GetOverrideEdits();
  const _inivalex& options = m_pDoc->options;
  const int first = GetFirstForecastColumn();
  const int rows = GetFixedOverrideRowCount(options);
  const std::string user = app::GetCurrentUserName();
  // First what each column writes, without touching the store.
  std::vector<PlannedColumn> plan;
  for (const auto& [column, period] : m_columns.columnPeriods) {
    if (period <= 0 || column < first) continue;
    PlannedColumn planned{period, {}};
    const auto c = static_cast<std::uint32_t>(column);
    for (std::uint32_t r = 4; r <= static_cast<std::uint32_t>(rows + 3); ++r) {
      const OverrideEditStore::OverrideCell* cell = store.FindCell(kGridOverride, r, c);
      const bool cleared = store.IsCleared(r, c);
      const bool comment = store.HasComment(kGridOverride, r, c);
      const bool due = (cell != nullptr && !cell->saved) || cleared ||
                       (comment && !store.IsCommentSaved(kGridOverride, r, c));
      if (!due) continue;
      PlannedRow row;
      row.row = r;
      row.column = c;
      const bool deleting = store.IsDeletePending(kGridOverride, r, c);
      // A deleted cell goes unless a comment or a clearing is left to store.
      row.insert = !deleting || comment || cleared;
      data::OverrideEntry& entry = row.entry;
      entry.nItem = m_pDoc->ActiveItem;
      entry.nPeriod = period;
      entry.nRow = static_cast<int>(r) - 3;
      entry.strText1 = deleting ? std::string() : store.GetCellFormula(kGridOverride, r, c);
      const double value = entry.strText1.empty() || store.IsCellNA(kGridOverride, r, c)
                               ? kMissingValue
                               : store.GetCellValue(kGridOverride, r, c);
      entry.dValue = value;
      entry.dValue2 = value;
      const bool inRange = period >= item.GetOrigin() && period <= item.GetLastPeriod(true);
      entry.dAdjusted = inRange ? item.GetSeriesValue(kSeriesBaseline, period, true) : kMissingValue;
      entry.dBase = options.OverrideMode != 0 ? value : entry.dAdjusted;
      entry.strComment = store.GetComment(kGridOverride, r, c);
      entry.strUser = cell != nullptr && !cell->user.empty() ? cell->user : user;
      entry.created =
          cell != nullptr && cell->stamp.IsValid() ? cell->stamp : app::GetCurrentUtcOleDateTime();
      entry.nState = cleared ? kRowCleared : kRowWritten;
      planned.rows.push_back(std::move(row));
    }
    if (!planned.rows.empty()) plan.push_back(std::move(planned));
  }
  if (plan.empty()) return true;

  // Then every column in one transaction: a step record, the rows deleted, the new written.
  ProjectDatabase& database = m_pDoc->Database();
  app::OverrideStore* target = database.ImportedOverrideStore();
  const int origin = GetForecastOriginPeriod(*m_pDoc);
  const int itemId = item.nDbItemId;
  bool ok = target != nullptr && database.BeginTransaction(kCommitStep);
  const bool begun = ok;
  for (const PlannedColumn& column : plan) {
    if (!ok) break;
    ok = target->AddExport(origin, kCommitStep);
    std::vector<data::OverrideEntry> entries;
    for (const PlannedRow& row : column.rows) {
      ok = ok && target->DeleteOverride(m_pDoc->ActiveItem, row.entry.nPeriod, row.entry.nRow);
      if (row.insert) entries.push_back(row.entry);
    }
    ok = ok && target->WriteItemOverrides(m_pDoc->ActiveItem, entries);
  }
  if (ok) {
    ok = database.CommitTransaction();
  } else if (begun) {
    database.RollbackTransaction();
  }
  if (!ok) {
    // An item row the commit made went with the transaction: the item must not keep its id.
    item.nDbItemId = itemId;
    m_form.ShowMessage(GetResourceString(platform::kIdsOverrideCommitFailed));
    return false;
  }

  // Written: the store's cells become what the database holds.
  for (const PlannedColumn& column : plan) {
    for (const PlannedRow& row : column.rows) {
      if (store.IsDeletePending(kGridOverride, row.row, row.column))
        store.ClearCellFormula(kGridOverride, row.row, row.column);
      store.UnmarkCleared(row.row, row.column);
      if (OverrideEditStore::OverrideCell* cell = store.FindCell(kGridOverride, row.row, row.column)) {
        cell->saved = true;
        cell->error = cell->error && !cell->formula.empty();
      }
      if (store.HasComment(kGridOverride, row.row, row.column))
        store.MarkCommentSaved(kGridOverride, row.row, row.column);
      if (row.insert) {
        SetCellTooltip(kGridOverride, static_cast<int>(row.row), static_cast<int>(row.column),
                       row.entry.nPeriod, row.entry.strText1, row.entry.strComment, row.entry.created,
                       row.entry.strUser, "", -1, -1);
      } else {
        SetCellTip(kGridOverride, static_cast<int>(row.row), static_cast<int>(row.column), "");
      }
    }
  }
  return true;
}

// --- Retain and commit ------------------------------------------------------------------

bool COverrideView::ExportRetainedOverrides(bool fromCommit) {
  CItem* item = ActiveItem();
  if (item == nullptr) return true;
  const int index = m_pDoc->ActiveItem;
  const bool rowStore = m_pDoc->options.OverrideMode83 != 0;
  CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (rowStore && tree != nullptr) {
    // The edited records go to the recalculation as its pending rows (kind 2), the deleted
    // ones as resets to the baseline (kind 3); it applies them through the hierarchy and
    // stores them.
    for (auto& [period, record] : item->overrideRecords) {
      if (record.nState == kStatusNotSaved) record.nKind = 2;
      if (record.nState == kStatusDeletePending) record.nKind = 3;
    }
    tree->RecalculateOverrides({index});
  }
  if (!CommitOverrides()) return false;

  OverrideEditStore& store = m_pDoc->GetOverrideEdits();
  store.retainedItems.insert(index);
  if (rowStore) {
    store.Clear();
    LoadActiveItemOverrides(*m_pDoc);
  }
  m_form.EnableControl(kIdcRetain, false);
  ProjectDatabase& database = m_pDoc->Database();
  database.SetPending(PendingExport::Overrides);
  if (!rowStore && database.IsConnected()) {
    if (database.AddExport(GetForecastOriginPeriod(*m_pDoc), kRetainStep)) {
      item->bExportPending = true;
      // The in-process rows hold the edits; a copy that fails stays pending for the next save.
      if (!database.ExportProjectOverrides())
        m_form.ShowMessage(GetResourceString(platform::kIdsRetainedExportFailed));
    }
  }
  m_pDoc->Services().frame->InvalidateGraphViews();
  if (!(fromCommit && rowStore)) m_pDoc->UpdateOpenViews();
  ScanLaggedPeriods();
  ReloadItemOverrideEntries(*m_pDoc, index);
  LoadActiveItemOverrides(*m_pDoc);
  if (!fromCommit) RefreshItemLabelWithAncestors(*m_pDoc, index);
  return true;
}

void COverrideView::OnRetainOverrides() { ExportRetainedOverrides(false); }

bool COverrideView::CommitPendingEdits() {
  if (!ExportRetainedOverrides(true)) return false;
  CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (m_pDoc->GetProjectState() >= kStateForecastMade)
    m_pDoc->SetProjectState(kStateForecastWithInPlaceOverrides);
  if (m_pDoc->options.OverrideMode83 != 0) {
    ApplyOverrides(*m_pDoc, {}, {}, false);
  } else {
    ApplyOverridesToAllItems(*m_pDoc, false);
  }
  OverrideEditStore& store = m_pDoc->GetOverrideEdits();
  store.dirtyPeriods.clear();
  store.retainedItems.clear();
  SetAwaitingCommit(false);
  if (tree != nullptr) tree->OverrideRowCache().clear();
  ReloadItemOverrideEntries(*m_pDoc, m_pDoc->ActiveItem);
  LoadActiveItemOverrides(*m_pDoc);
  m_pDoc->Services().frame->InvalidateGraphViews();
  m_form.EnableControl(kIdcRetain, false);
  m_form.EnableControl(kIdcCommit, false);
  m_form.EnableControl(kIdcDisaggregationLevel, IsDisaggregationAvailable());
  RefreshItemLabel(*m_pDoc, m_pDoc->ActiveItem, true);
  m_pDoc->ShowMessages();
  // Every shown view (the report, the graphs, this one) with the new forecast.
  m_pDoc->UpdateViews(m_pDoc->GetVisibleViewKinds(), 0);
  return true;
}

void COverrideView::OnCommitOverrides() {
  const auto now = [this] { return m_commitClock ? m_commitClock() : std::chrono::steady_clock::now(); };
  const auto started = now();
  // An item that waits for its forecast gets it first.
  for (int i = 0; i < m_pDoc->GetMainItemCount(); ++i) {
    const CItem* candidate = m_pDoc->GetItem(i);
    if (candidate != nullptr && candidate->bForecastPending && !candidate->bInactive &&
        IsForecastable(candidate->bDefined, candidate->line.nKind, candidate->nExclusion)) {
      m_pDoc->Dispatcher().Send({ID_DATA_FORECAST});
      break;
    }
  }
  if (!CommitPendingEdits()) return;
  if (IsLongCommit(now() - started)) m_pDoc->Services().frame->PlayAsteriskSound();
}

// --- Pending edits when the view moves on -----------------------------------------------

void COverrideView::TakeRevertSnapshot() {
  const CItem* item = ActiveItem();
  m_revertItem = m_pDoc->ActiveItem;
  m_recordSnapshot.clear();
  m_revertForecast.clear();
  if (item == nullptr) return;
  m_recordSnapshot = item->overrideRecords;
  const int first = ForecastStart();
  for (int p = first; p < first + m_pDoc->options.Horizon; ++p)
    m_revertForecast.push_back(item->GetSeriesValue(kSeriesAdjusted, p, false));
}

void COverrideView::RevertToLastCommit() {
  CItem* item = ActiveItem();
  if (item != nullptr && m_pDoc->options.OverrideMode83 != 0) item->overrideRecords = m_recordSnapshot;
  if (item != nullptr && m_revertItem == m_pDoc->ActiveItem) {
    const int first = ForecastStart();
    for (std::size_t k = 0; k < m_revertForecast.size(); ++k)
      item->SetSeriesValue(kSeriesAdjusted, first + static_cast<int>(k), m_revertForecast[k], false);
  }
  m_pDoc->GetOverrideEdits().Clear();
  m_pDoc->Database().ClearPending(PendingExport::ExternalTypes);
  m_bPendingEdits = false;
  m_pDoc->uncommittedOverrides = false;
  m_form.EnableControl(kIdcRetain, false);
  m_form.EnableControl(kIdcCommit, false);
}

bool COverrideView::PromptCommit() {
  while (m_pDoc->uncommittedOverrides) {
    const platform::PromptAnswer answer = m_pDoc->Prompt().Ask(
        {GetResourceString(platform::kIdsCommitOverrides), platform::PromptButtons::YesNo,
         platform::PromptIcon::Question, platform::PromptAnswer::Yes});
    if (answer == platform::PromptAnswer::Yes) {
      // A commit the database refuses is not asked again (a run without a user would ask
      // forever): the edits stay pending for the Commit button.
      if (!CommitPendingEdits()) break;
    } else if (answer == platform::PromptAnswer::No) {
      RevertToLastCommit();
    } else {
      break;
    }
  }
  return m_pDoc->uncommittedOverrides;
}

void COverrideView::ResolvePendingEdits() {
  const _inivalex& options = m_pDoc->options;
  if (options.OverrideMode83 != 0 || options.ManualOverride == 0) {
    // Edits the database refused stay pending rather than count as saved.
    if (PromptCommit()) return;
    SetAwaitingCommit(false);
    return;
  }
  if (!m_bPendingEdits) return;
  const platform::PromptAnswer answer =
      m_pDoc->Prompt().Ask({GetResourceString(platform::kIdsRetainOverrides), platform::PromptButtons::YesNo,
                            platform::PromptIcon::Question, platform::PromptAnswer::Yes});
  if (answer == platform::PromptAnswer::Yes && !ExportRetainedOverrides(false)) return;
  SetPendingEdits(false);
}

// --- Lagged references ------------------------------------------------------------------

void COverrideView::ScanLaggedPeriods() {
  OverrideEditStore& store = m_pDoc->GetOverrideEdits();
  const bool rowStore = m_pDoc->options.OverrideMode83 != 0;
  std::vector<std::uint32_t> rows;
  if (rowStore) {
    rows.push_back(5);
  } else {
    for (int r = 4; r <= GetFixedOverrideRowCount(m_pDoc->options) + 3; ++r)
      rows.push_back(static_cast<std::uint32_t>(r));
  }
  const int first = ForecastStart();
  for (int p = first; p < first + m_pDoc->options.Horizon; ++p) {
    const auto c = static_cast<std::uint32_t>(GetPeriodColumn(p));
    for (const std::uint32_t r : rows) {
      const std::string formula = store.GetCellFormula(kGridOverride, r, c);
      if (formula.find("[-", 1) == std::string::npos) continue;
      for (const std::uint32_t m : rows) {
        const int number = rowStore ? 1 : static_cast<int>(m) - 3;
        bool found = formula.find("OVR" + std::to_string(number) + "[-", 1) != std::string::npos;
        if (!found) {
          const ExtType* type = FindRowType(*m_pDoc, kGridOverride, static_cast<int>(m));
          found = type != nullptr && !type->BracedCode.empty() &&
                  formula.find(type->BracedCode + "[-", 1) != std::string::npos;
        }
        if (found) {
          store.dirtyPeriods.insert(p);
          break;
        }
      }
    }
  }
}

} // namespace vantrel::ui
