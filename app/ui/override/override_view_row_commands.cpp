// The override view's row commands: add, rename, hide and delete the focused grid's current
// row, a catalogue row set as the active end item's baseline, the disaggregation of the active group's
// overrides and the deletion of its descendants' overrides at the selected periods. The rules give their
// reasons; the changes themselves are the document's (app/document/editing/override_rows.h,
// override_disaggregation.h), and the view fills itself again afterwards.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/editing/override_disaggregation.h"
#include "app/document/editing/override_rows.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/views/view_panes.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using platform::GetResourceString;

// Row commands work in pairs: an update method decides whether the command is enabled and gives
// the reason if not, and the action asks it again before it touches anything. The first failing
// test supplies the reason, so the order of the tests decides what the user reads. Actions find
// their row through FocusCell or the selection, let the document make the change, and leave early
// when it refuses or the user cancels. After a change they end in FinishRowCommand, which refills
// this view and then updates the open views.
CommandUpdate No(int reasonId) { return DisabledBecause(GetResourceString(reasonId)); }

} // namespace

// On false the outputs keep their earlier values. On true the row can still be 0, the heading row,
// which is why several callers test for it themselves.
bool COverrideView::FocusCell(int& row, int& column) {
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return false;
  const auto current = Grid(m_nFocusGrid).CurrentCell();
  if (!current) return false;
  row = current->first;
  column = current->second;
  return true;
}

// Returns a copy, so the caller can go on using it while the command changes the row definitions
// that the pointer leads into.
std::optional<ExtType> COverrideView::FocusRowType() {
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column)) return std::nullopt;
  const ExtType* type = FindRowType(*m_pDoc, m_nFocusGrid, row);
  if (type == nullptr) return std::nullopt;
  return *type;
}

// Call this only after the document holds the change: it refills from the document, and this view
// comes before the open views are told.
void COverrideView::FinishRowCommand() {
  RefreshView();
  m_pDoc->UpdateOpenViews();
}

// --- Add Row ---------------------------------------------------------------------------------

CommandUpdate COverrideView::OnUpdateAddRow() {
  if (m_bHistoryFocus) return No(platform::kIdsReasonHistoryGridFocused);
  // The store keys its edits by row and column, so inserting a row could leave uncommitted edits
  // on the wrong rows.
  if (m_pDoc->OverrideEditing().HasUncommittedEdits()) return No(platform::kIdsReasonCommitEditsFirst);
  int row = 0;
  int column = 0;
  // Narrower than FocusCell, which also accepts grid 1.
  if (m_nFocusGrid < 2 || m_nFocusGrid > 4 || !FocusCell(row, column))
    return No(platform::kIdsReasonNoRowHere);
  const _inivalex& options = m_pDoc->Options();
  // Outside the override grid the new row is a calculated one, so the limits below do not apply.
  if (m_nFocusGrid != kGridOverride) return EnabledIf(true);
  if (options.OverrideMode83 != 0)
    return EnabledIf(row == 5, GetResourceString(platform::kIdsReasonNoRowHere));
  // The override grid's rows that take no new row next to them.
  if (OverrideRowInsertPosition(options, row) == 0 && row != GetFixedOverrideRowCount(options) + 5)
    return No(platform::kIdsReasonNoRowHere);
  // This test comes before the limit of ten because calculated rows do not count towards it. With
  // ten owned rows, adding from row n + 5 still works, while adding next to an override row is
  // refused.
  if (row == GetFixedOverrideRowCount(options) + 5) return EnabledIf(true); // a calculated row
  if (OwnedOverrideRowCount(*m_pDoc) >= 10) return No(platform::kIdsReasonTenOverrideRows);
  return EnabledIf(true);
}

void COverrideView::OnAddRow() {
  int row = 0;
  int column = 0;
  if (m_bHistoryFocus || !OnUpdateAddRow().enabled || !FocusCell(row, column)) return;
  const _inivalex& options = m_pDoc->Options();
  const int n = GetFixedOverrideRowCount(options);
  // With n = 2 in the override grid, row 7 leads to a calculated row and row 5 to a new override
  // row. The row store and the other grids always take the first path.
  const bool calculated = options.OverrideMode83 != 0 || m_nFocusGrid != kGridOverride || row == n + 5;
  if (calculated) {
    NewCalculatedRowChoice choice;
    const std::string defaultName = DefaultCalculatedRowName(*m_pDoc);
    choice.name = defaultName;
    if (!m_form.AskNewCalculatedRow(defaultName, choice)) return;
    const CItem* item = ActiveItem();
    // The level is -1 when there is no active item or no hierarchy.
    const int level = item != nullptr && m_pDoc->MainItems().GetHierarchy() != nullptr
                          ? m_pDoc->MainHierarchy().GetLevel(m_pDoc->GetActiveIndex())
                          : -1;
    std::string message;
    // A refusal can come without a message; then the command ends silently and nothing is
    // refilled.
    if (!AddCalculatedRow(*m_pDoc, choice.name, choice.itemSpecific, level, message)) {
      if (!message.empty()) m_form.ShowMessage(message);
      return;
    }
    FinishRowCommand();
    return;
  }
  const int position = OverrideRowInsertPosition(options, row);
  if (position == 0) return;
  std::vector<std::string> labels;
  // The labels on show are those of rows 4 to n + 3, so rows 4 and 5 for n = 2. They are read
  // before the insertion moves anything.
  for (int r = 4; r <= n + 3; ++r) labels.push_back(m_modelOverride.ValueText(r, 0));
  if (!InsertOverrideRow(*m_pDoc, position, NextOverrideRowName(options, labels))) return;
  FinishRowCommand();
  // Set after the refill, which empties the grid and its current cell. The column is at least the
  // first forecast column: from column 3 with forecasts starting at 25, the cursor lands on 25.
  m_modelOverride.SetCurrentCell(std::make_pair(position, std::max(column, GetFirstForecastColumn())));
}

// --- Rename Row ------------------------------------------------------------------------------

CommandUpdate COverrideView::OnUpdateRenameRow() {
  if (IsOverrideBlocked()) return No(platform::kIdsReasonOverridesBlocked);
  if (m_bHistoryFocus) return No(platform::kIdsReasonHistoryGridFocused);
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column) || row == 0) return No(platform::kIdsReasonNoRowHere);
  if (m_nFocusGrid == kGridOverride && m_pDoc->Options().OverrideMode83 != 0)
    return No(platform::kIdsReasonNoRowHere);
  const ExtType* type = FindRowType(*m_pDoc, m_nFocusGrid, row);
  const bool kindFits = type != nullptr && (type->IsNumberedOverride() || type->kind == kRowCalculated ||
                                            type->kind == kRowBlank);
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  // The collaboration row sits at n + 3 when its option is on and keeps its name, although its row
  // type alone might allow a new one.
  const bool collaborationRow =
      m_nFocusGrid == kGridOverride && m_pDoc->Options().InclOverrideCollabRow != 0 && row == n + 3;
  // The type is read for Reserved only after kindFits, which is false for a null type.
  return EnabledIf(kindFits && !type->Reserved && !collaborationRow,
                   GetResourceString(platform::kIdsReasonNoRowHere));
}

void COverrideView::OnRenameRow() {
  int row = 0;
  int column = 0;
  if (!OnUpdateRenameRow().enabled || !FocusCell(row, column)) return;
  const bool calculated = IsCalculatedRow(*m_pDoc, m_nFocusGrid, row);
  if (m_nFocusGrid != kGridOverride && !calculated) return;
  GridModel& grid = Grid(m_nFocusGrid);
  // The prompt opens with the present label, and the same variable brings back the answer.
  std::string text = grid.ValueText(row, 0);
  if (!m_form.AskText(
          GetResourceString(calculated ? platform::kIdsCalcRowNamePrompt : platform::kIdsRowNamePrompt),
          text))
    return;
  std::string message;
  if (!RenameOverrideViewRow(*m_pDoc, m_nFocusGrid, row, text, message)) {
    if (!message.empty()) m_form.ShowMessage(message);
    return;
  }
  // Both exports are marked only once the rename has succeeded, so a cancelled or refused name
  // leaves nothing pending.
  m_pDoc->Database().Exports().SetPending(PendingExport::Overrides);
  m_pDoc->Database().Exports().SetPending(PendingExport::OverrideButtonLabels);
  FinishRowCommand();
}

// --- Hide Row --------------------------------------------------------------------------------

CommandUpdate COverrideView::OnUpdateHideRow() {
  if (IsOverrideBlocked()) return No(platform::kIdsReasonOverridesBlocked);
  if (m_bHistoryFocus) return No(platform::kIdsReasonHistoryGridFocused);
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column) || row == 0) return No(platform::kIdsReasonNoRowHere);
  // Every row of the override grid is an override-editor row, which stays.
  return EnabledIf(m_nFocusGrid == kGridRows || m_nFocusGrid == kGridChangelog,
                   GetResourceString(platform::kIdsReasonNoRowHere));
}

void COverrideView::OnHideRow() {
  if (!OnUpdateHideRow().enabled) return;
  // The copy is taken before HideRowType changes what the view shows.
  const std::optional<ExtType> hidden = FocusRowType();
  if (!hidden || !HideRowType(*m_pDoc, *hidden)) return;
  FinishRowCommand();
}

// --- Delete Row ------------------------------------------------------------------------------

CommandUpdate COverrideView::OnUpdateDeleteRow() {
  if (IsOverrideBlocked()) return No(platform::kIdsReasonOverridesBlocked);
  if (m_bHistoryFocus) return No(platform::kIdsReasonHistoryGridFocused);
  // Deleting moves the rows below, and uncommitted edits are kept by row number, so they must be
  // committed first.
  if (m_pDoc->OverrideEditing().HasUncommittedEdits()) return No(platform::kIdsReasonCommitEditsFirst);
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column) || row == 0) return No(platform::kIdsReasonNoRowHere);
  if (m_nFocusGrid == kGridRows || m_nFocusGrid == kGridChangelog) return EnabledIf(true);
  if (m_nFocusGrid != kGridOverride || m_pDoc->Options().OverrideMode83 != 0)
    return No(platform::kIdsReasonNoRowHere);
  const ExtType* type = FindRowType(*m_pDoc, kGridOverride, row);
  if (type == nullptr || !type->IsNumberedOverride() || type->Reserved)
    return No(platform::kIdsReasonNoRowHere);
  // At least one owned override row must remain: with two the command is enabled, with one it is
  // refused with its own reason.
  return EnabledIf(OwnedOverrideRowCount(*m_pDoc) > 1,
                   GetResourceString(platform::kIdsReasonLastOverrideRow));
}

void COverrideView::OnDeleteRow() {
  int row = 0;
  int column = 0;
  if (!OnUpdateDeleteRow().enabled || !FocusCell(row, column)) return;
  if (m_nFocusGrid == kGridOverride) {
    // The question is asked only when the row holds records; an empty row goes without one.
    const int count = CountOverrideRowRecords(*m_pDoc, row);
    if (count > 0 && !ConfirmDeletion(*m_pDoc, platform::kIdsDeleteRowOverrides, count)) return;
    if (!DeleteOverrideRow(*m_pDoc, row)) return;
    FinishRowCommand();
    return;
  }
  const ExtType* type = FindRowType(*m_pDoc, m_nFocusGrid, row);
  if (type == nullptr) return;
  // Copied because the type can lie in the very table that the removal below changes, and its name
  // and kind are needed afterwards.
  const ExtType chosen = *type;
  // Calculated and blank rows go; the catalogue's other rows are only hidden.
  if (chosen.kind == kRowCalculated || chosen.kind == kRowBlank) {
    ExtTypeTable& set = m_pDoc->ProjectSettings().Rows(chosen.kind);
    // A result of 0 means nothing was removed, so the command stops before the views' row names
    // are touched.
    if (set.RemoveCode(chosen.name) == 0) return;
    // The name is taken out of every view's list, so none of them keeps a row that no longer
    // exists.
    for (auto& [kind, slot] : m_pDoc->ProjectSettings().views) slot.rowNames.erase(chosen.name);
    // Removing a calculated row leaves a gap in the numbering. It is closed before RefreshRowTypes
    // rebuilds the definitions from the tables.
    if (chosen.kind == kRowCalculated) RenumberRowTypes(*m_pDoc);
    m_pDoc->Database().Exports().SetPending(PendingExport::ExternalTypes);
    m_pDoc->SetModified(true);
    RefreshRowTypes(*m_pDoc);
  } else if (!HideRowType(*m_pDoc, chosen)) {
    return;
  }
  FinishRowCommand();
}

// --- Set as Baseline ---------------------------------------------------------------------------

CommandUpdate COverrideView::OnUpdateSetAsBaseline() {
  int row = 0;
  int column = 0;
  // Row 0 and the other grids give a null type, which ends in the first refusal below.
  const ExtType* type = m_nFocusGrid == kGridRows && FocusCell(row, column) && row > 0
                            ? FindRowType(*m_pDoc, kGridRows, row)
                            : nullptr;
  if (type == nullptr) return No(platform::kIdsReasonBaselineRowOnly);
  const CItem* item = ActiveItem();
  // The item must be a defined end item with either history or a forecast. This flag also guards
  // the access to the item in the check mark below.
  const bool endItem =
      item != nullptr && item->IsDefinedEndItem() && (item->HasHistorySpan(false) || item->HasForecast());
  // The entry is checked on the row the end item takes its baseline from, enabled or not.
  const auto checked = [&](CommandUpdate update) {
    update.checked = endItem && BaselineSourceOf(*item).name == type->name;
    return update;
  };
  // From here on each answer passes through checked, so a disabled entry still shows whether this
  // row is the present baseline.
  if (!CanAssignBaseline(*m_pDoc)) return checked(No(platform::kIdsReasonNoBaselineAssignment));
  if (!endItem) return checked(No(platform::kIdsReasonBaselineEndItem));
  if (!type->ForecastEquivalent || !type->CanServeAsBaseline())
    return checked(No(platform::kIdsReasonNotABaselineRow));
  // The assignment ends in a refill, so open edits have to be committed before it.
  if (m_pDoc->OverrideEditing().HasUncommittedEdits())
    return checked(No(platform::kIdsReasonCommitEditsFirst));
  if (IsCompForecastsBarVisible(*m_pDoc)) return checked(No(platform::kIdsReasonComparisonShown));
  return checked(EnabledIf(true));
}

void COverrideView::OnSetAsBaseline() {
  if (!OnUpdateSetAsBaseline().enabled) return;
  const std::optional<ExtType> chosen = FocusRowType();
  if (!chosen) return;
  // The assignment rebuilds the item's baseline, writes its attributes and reconciles.
  SetBaselineSource(*m_pDoc, *chosen, {m_pDoc->GetActiveIndex()}, true);
  FinishRowCommand();
}

void COverrideView::OnDelete() {
  GridRange range;
  if (GetSelectedRange(range)) DeleteSelectedCells(range);
}

// --- Disaggregation ----------------------------------------------------------------------------

void COverrideView::OnDisaggregateToLevel(int id) {
  // The level is carried in the command number: base plus 3 means level 3. Numbers outside 1 to
  // the maximum are ignored.
  const int level = id - kIdDisaggregateToLevel;
  if (level < 1 || level > kMaxDisaggregationLevel || !IsDisaggregationAvailable()) return;
  if (!DisaggregateOverrides(*m_pDoc, m_pDoc->GetActiveIndex(), level)) return;
  // The store is cleared only after the document has rewritten the overrides; on failure the
  // return above keeps the pending edits.
  m_pDoc->OverrideEditing().Edits().Clear();
  FinishRowCommand();
  // Asked again because the new overrides can change whether a further disaggregation is possible.
  m_form.EnableControl(kIdcDisaggregationLevel, IsDisaggregationAvailable());
}

void COverrideView::OnSelectDisaggregationLevel() {
  // The heading entry gives -1 and does nothing. A real level goes through the same checks as the
  // menu command.
  const int level = m_form.SelectedChoiceData(kIdcDisaggregationLevel);
  if (level > 0) OnDisaggregateToLevel(kIdDisaggregateToLevel + level);
}

CommandUpdate COverrideView::OnUpdateDeleteDescendantOverrides() const {
  const CItem* item = ActiveItem();
  // A group is an item with at least one child index; an end item or no item is refused.
  return EnabledIf(item != nullptr && !item->childIndexes.empty(),
                   GetResourceString(platform::kIdsReasonNotAGroup));
}

void COverrideView::OnDeleteDescendantOverrides() {
  if (!OnUpdateDeleteDescendantOverrides().enabled) return;
  GridRange range;
  if (!GetSelectedRange(range)) return;
  // The selection is turned into periods, and columns with a period of 0 or less drop out. The set
  // also merges columns that share a period.
  std::set<int> periods;
  for (int column = range.left; column <= range.right; ++column) {
    const int period = GetColumnPeriod(column);
    if (period > 0) periods.insert(period);
  }
  // A negative result ends the command without a refill, while 0 deleted overrides still counts as
  // done.
  if (DeleteDescendantOverrides(*m_pDoc, m_pDoc->GetActiveIndex(), periods) < 0) return;
  FinishRowCommand();
}

} // namespace vantrel::ui
