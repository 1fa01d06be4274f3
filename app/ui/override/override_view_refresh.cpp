// How the override view comes to life and follows the document: the form prepared once, the
// document's update hints (which decide whether the store of pending edits survives a
// refresh), the enabling of the form's controls for the active item and the selection, and
// the selectors the view fills.
#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/views/view_panes.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

// A hint from the document picks the path in OnUpdate: a full refill, or a narrower change to one
// cell, the selection or the number formats. The full path first compares the item, units and
// hierarchy order with those remembered from the last update, then takes unsaved edits out of the
// store or clears it, reloads the row definitions and refills the view. The snapshot is renewed
// only after that comparison, because renewing it earlier would make every update look unchanged.
// PutBackUnsavedCells returns the saved-up edits to the refilled store, and UpdateEditControls
// derives the state of the controls from the item, the selection and the store.
constexpr int kHintFullRefresh = 0;
constexpr int kHintActiveItem = 1;
constexpr int kHintValueDragged = 2;
constexpr int kHintPeriodSelection = 4;
constexpr int kHintDisplayFormats = 12;

// Item data of the history display selector's entries.
constexpr int kHistoryYearOverYear = 34476;
constexpr int kHistoryTimeSeries = 33792;
constexpr int kHistoryNone = 34225;

} // namespace

// Only the helper range gives false. With 10 main items and 3 helpers, indexes 10 to 12 are
// helpers, while -1 and 13 still give true, so code that goes on to use the item must also test
// ActiveItem() for null.
bool COverrideView::IsActiveMainItem() const {
  const int index = m_pDoc->GetActiveIndex();
  const int mains = m_pDoc->GetMainItemCount();
  return !(index >= mains && index < mains + m_pDoc->GetHelperItemCount());
}

bool COverrideView::IsOverrideBlocked() const {
  return !IsAtOrBelowLevelLimit(*m_pDoc, m_pDoc->GetActiveIndex()) || IsCompForecastsBarVisible(*m_pDoc);
}

// The first unit name stands for the units on show. An empty list gives the default word, so two
// updates without unit names compare as equal units.
std::string COverrideView::CurrentUnitsName() const {
  const auto& names = RefreshUnitNames(*m_pDoc);
  return names.empty() ? GetResourceString(platform::kIdsWordDefault) : names.front().first;
}

// Takes the snapshot that KeepsStoreOnUpdate compares with. Call it after that comparison and
// after the view has followed the document; paths that leave early keep the older snapshot on
// purpose of the next comparison.
void COverrideView::RememberShownState() {
  m_nLastItem = m_pDoc->GetActiveIndex();
  m_strLastUnits = CurrentUnitsName();
  m_strLastHierarchyOrder = GetHierarchyOrderText(*m_pDoc, false);
}

// The store keeps its pending edits only for the item shown last, in the same units and
// hierarchy order: anything else would put the edits on other numbers.
bool COverrideView::KeepsStoreOnUpdate() const {
  // The item index is compared before the two texts, so unit names and the hierarchy text are
  // fetched only when the item is unchanged.
  return m_pDoc->GetProjectState() > kStateDataRead && IsActiveMainItem() &&
         m_pDoc->GetActiveIndex() == m_nLastItem && CurrentUnitsName() == m_strLastUnits &&
         GetHierarchyOrderText(*m_pDoc, false) == m_strLastHierarchyOrder;
}

// --- Initial update -----------------------------------------------------------------------

void COverrideView::OnInitialUpdate() {
  const _inivalex& options = m_pDoc->Options();
  const bool rowStore = options.OverrideMode83 != 0;
  if (CItem* item = ActiveItem()) m_revertPoint.records = item->overrideRecords;
  // At least 1, so a calendar that gives 0 still hands BuildQuarterEnds a usable count further
  // down.
  m_nPeriodsPerYear = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  const int n = GetFixedOverrideRowCount(options);
  // Row 0 holds the headings and the count names the last row. With n = 2 the grid starts with
  // rows 0 to 6, so the forecast row n + 5 = 7 is not among them until the view is filled.
  m_modelOverride.SetRowCount(rowStore ? 4 : n + 4);
  m_modelOverride.SetColumnCount(10);
  m_modelRows.SetRowCount(rowStore ? 4 : 1);
  m_modelRows.SetColumnCount(10);
  m_modelHistory.SetRowCount(1);
  m_modelHistory.SetColumnCount(10);
  if (rowStore) {
    m_modelChangelog.SetRowCount(0);
    m_modelChangelog.SetColumnCount(8);
  }
  RefreshRowTypes(*m_pDoc);
  m_nOverrideRows = options.OverrideRows;
  // The change log grid starts hidden in both modes. Its button is hidden without the row store
  // and shown at the end of this method with it.
  m_form.ShowControl(kIdcChangelogGrid, false);
  if (rowStore) {
    m_form.EnableControl(kIdcTargetRow, false);
    m_nFirstEditRow = 5;
  } else {
    m_nFirstEditRow = 4;
    FillTargetRowSelector();
    m_form.ShowControl(kIdcChangelogButton, false);
  }
  FillHistoryDisplaySelector();
  // Retain, commit and comment start disabled because there is no edit or selection yet;
  // UpdateEditControls decides later when they come on.
  m_form.EnableControl(kIdcRetain, false);
  m_form.EnableControl(kIdcCommit, false);
  // The store must hold the same first edit row as the view, so this follows the branch that sets
  // it to 5 with the row store and 4 without.
  m_pDoc->OverrideEditing().Edits().SetCurrentOverrideRow(m_nFirstEditRow);
  BuildYearColours();
  m_columns.quarterEnds = BuildQuarterEnds(m_nPeriodsPerYear);
  m_form.EnableControl(kIdcComment, false);
  if (rowStore) m_form.ShowControl(kIdcChangelogButton, true);
}

void COverrideView::FillHistoryDisplaySelector() {
  const _inivalex& options = m_pDoc->Options();
  m_form.EnableControl(kIdcHistoryLayout, false);
  const std::vector<std::pair<std::string, int>> entries = {
      {GetResourceString(platform::kIdsWordHistory), kHistoryYearOverYear},
      {GetResourceString(platform::kIdsTimeSeriesHistory), kHistoryTimeSeries},
      {GetResourceString(platform::kIdsNoHistory), kHistoryNone}};
  // Switching history off wins over the year-over-year option. Options 0 and 1 select no history,
  // 1 and 1 the year-over-year grid, 1 and 0 the time series.
  const int selected = options.DispOverrideHistory == 0        ? kHistoryNone
                       : options.DispOverrideYearOverYear != 0 ? kHistoryYearOverYear
                                                               : kHistoryTimeSeries;
  m_form.SetSelectorEntries(kIdcHistoryLayout, entries);
  m_form.SelectSelectorData(kIdcHistoryLayout, selected);
  m_form.EnableControl(kIdcHistoryLayout, true);
}

// --- Document updates -----------------------------------------------------------------------

void COverrideView::OnUpdate(int hint, const CViewData* data) {
  // Cases that break end in RememberShownState below. Those that return either changed nothing on
  // show or went through UpdateFullRefresh, which takes the snapshot itself once it has refilled
  // the view.
  switch (hint) {
    case kHintActiveItem: {
      // The pointing state is reset before the early return below, so it ends on this hint even
      // when the same item stays on show.
      m_strPointFormula.clear();
      m_nPointGrid = m_nPickGrid = 0;
      CItem* item = ActiveItem();
      if (m_pDoc->GetActiveIndex() == m_nLastItem) {
        // The item on show with its forecast: nothing changed for this view.
        if (m_pDoc->GetProjectState() > kStateDataRead && item != nullptr && item->HasForecast()) return;
      } else if (m_pDoc->Options().OverrideMode83 != 0) {
        if (item == nullptr) return;
        // The revert point and the change history belong to one item, so with the row store both
        // are replaced before the refill when the active item differs from the last one.
        m_revertPoint.records = item->overrideRecords;
        LoadChangeHistory();
      }
      UpdateFullRefresh();
      return;
    }
    case kHintFullRefresh:
      UpdateFullRefresh();
      return;
    case kHintValueDragged:
      // A hint without data or with a period of 0 or less writes nothing.
      if (data != nullptr && data->period > 0) {
        const int column = GetPeriodColumn(data->period);
        // A cell the planner could not type into (a locked period, one the item cannot
        // take) keeps what it holds.
        if (IsCellRefused(kGridOverride, m_nFirstEditRow, column)) break;
        SetPendingEdits(true);
        // The dragged value is the cell's override, stamped as a typed one, so the commit
        // writes it as it writes every edit.
        SetCellFormulaFromNumber(kGridOverride, m_nFirstEditRow, column, data->period, data->value, false,
                                 true);
        // The guard lives to the end of this block, so it covers the number, the style and the
        // colours written below.
        const GridModel::LockReleased unlocked(m_modelOverride);
        // The plain value style, the cell's background kept.
        Colour text = 0;
        Colour background = 0;
        // The background is read before the default style is applied, since that style could
        // replace it. It is put back afterwards together with the red text of an unsaved edit.
        m_gridOverride.GetCellColors(m_nFirstEditRow, column, text, background);
        m_modelOverride.SetNumber(m_nFirstEditRow, column, data->value);
        m_modelOverride.ApplyStyle({m_nFirstEditRow, column, m_nFirstEditRow, column}, GetDefaultCellStyle());
        m_gridOverride.SetCellColors(m_nFirstEditRow, column, override_colours::kUnsavedRed, background);
        m_form.ShowGrids();
        NotifyValueChanged();
      }
      break;
    case kHintPeriodSelection:
      if (data != nullptr) {
        // The graph's record carries the larger end first.
        const int first = std::min(data->upper, data->lower);
        const int last = std::max(data->upper, data->lower);
        // A selection that starts before the first shown period is ignored as a whole, not
        // clipped. With 13 as the first shown period, ends 15 and 13 select 13 to 15, while 10 to
        // 20 leaves the old selection alone.
        if (first > 0 && first >= GetFirstShownPeriod()) {
          // The forecast row: with n = 2 fixed rows it is row 7. The selection is placed on this
          // single row.
          const int row = GetFixedOverrideRowCount(m_pDoc->Options()) + 5;
          m_modelOverride.ClearSelection();
          m_modelOverride.AddSelection({row, GetPeriodColumn(first), row, GetPeriodColumn(last)});
          m_form.ShowGrids();
        }
      }
      break;
    case kHintDisplayFormats:
      if (m_pDoc->GetProjectState() < kStateDataRead || m_pDoc->GetMainItemCount() == 0) return;
      // The row definitions are renewed before any grid is reformatted, because the decimals of a
      // typed row come from them.
      RefreshRowTypes(*m_pDoc);
      if (YearOverYear()) ReformatGrid(kGridYearOverYear, false);
      ReformatGrid(kGridOverride, true);
      if (m_form.IsGridShown(kGridRows)) ReformatGrid(kGridRows, true);
      // Widths are matched after the last reformat, since new texts can need other widths.
      SyncColumnWidths();
      m_form.ShowGrids();
      break;
    default:
      break;
  }
  RememberShownState();
}

void COverrideView::UpdateFullRefresh() {
  // A project in exactly the data-read state passes this test. It gets its row definitions renewed
  // and then stops at the second state test below.
  if (m_pDoc->GetProjectState() < kStateDataRead || m_pDoc->GetMainItemCount() == 0) return;
  if (ActiveItem() == nullptr) return;
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  // Reloading the item's override rows empties the store: the pending edits to keep are
  // taken out first.
  const bool keep = KeepsStoreOnUpdate();
  // Emptied first, so cells left from an earlier refresh cannot be put back along with the ones
  // taken now.
  m_unsavedCells.clear();
  if (keep) TakeUnsavedCells();
  // The item's override rows are reloaded only for a main item and only without the row store.
  if (IsActiveMainItem() && !rowStore) RefreshOverrideRows(*m_pDoc, kScopeActiveItem, false);
  RefreshRowTypes(*m_pDoc);
  OverrideEditStore::RebuildRowVariables(*m_pDoc);
  m_nPeriodsPerYear = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  // Edits that belong to another item, other units or another hierarchy order are dropped here,
  // before the refill could show them against the wrong numbers.
  if (!keep) m_pDoc->OverrideEditing().Edits().Clear();
  // The data is read but the project is not far enough to fill the grids. Leaving here skips the
  // snapshot, so the next refresh still compares with the state last shown.
  if (m_pDoc->GetProjectState() <= kStateDataRead) {
    m_unsavedCells.clear();
    return;
  }
  if (rowStore) {
    m_nFirstEditRow = 5;
  } else {
    // The count of fixed rows follows the options, so the grid is sized again on each full
    // refresh.
    m_modelOverride.SetRowCount(GetFixedOverrideRowCount(m_pDoc->Options()) + 4);
    // UpdateEditControls decides when the selector comes back on.
    m_form.EnableControl(kIdcTargetRow, false);
    FillTargetRowSelector();
  }
  m_pDoc->OverrideEditing().Edits().SetCurrentOverrideRow(m_nFirstEditRow);
  // Must be read before RefreshView: the refill can put text in cell (0, 0), and the snapshot at
  // the end replaces the negative last item.
  const bool firstDisplay = m_modelOverride.ValueText(0, 0).empty() && m_nLastItem < 0;
  RefreshView();
  if (m_pDoc->GetProjectState() > kStateDataRead) {
    const _inivalex& options = m_pDoc->Options();
    // A remembered scroll position in any of the three grids wins. Otherwise the grids move to the
    // first forecast column, but when history is shown in the override grid this happens on the
    // first display only, so later refreshes do not jump away from the history.
    if (m_firstColumnOverride > 0 || m_firstColumnHistory > 0 || m_firstColumnRows > 0) {
      RestoreFirstColumns();
    } else if (options.DispOverrideHistory == 0 || options.DispOverrideYearOverYear != 0 || firstDisplay) {
      m_form.ScrollToColumn(kGridOverride, GetFirstForecastColumn());
      m_form.ScrollToColumn(kGridRows, GetFirstForecastColumn());
    }
  }
  RememberShownState();
}

// --- Control enabling -------------------------------------------------------------------------

bool COverrideView::CanEditActiveItem() const {
  // The general gate for editing, used by UpdateEditControls as e. The null test must come first
  // because the item's own fields are read next.
  const CItem* item = ActiveItem();
  if (item == nullptr || !IsActiveMainItem()) return false;
  if (!IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return false;
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  // An item discontinued before the forecast starts takes no overrides. Without a hierarchy this
  // test is skipped.
  if (tree != nullptr && tree->IsDiscontinuedBefore(m_pDoc->GetActiveIndex(), ForecastStart(), false))
    return false;
  return !IsOverrideBlocked();
}

// Judges a selection by its top row alone; the columns count only with the row store, where one
// open column is enough. AreColumnsEditable checks the column range separately.
bool COverrideView::IsRowAcceptingOverrides(const GridRange& selection) const {
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const int top = selection.top;
  const bool yearOverYearFocus = m_nFocusGrid == kGridYearOverYear;
  const bool typed = FindRowType(*m_pDoc, m_nFocusGrid, top) != nullptr;
  bool accepts = false;
  if (m_pDoc->Options().OverrideMode83 != 0) {
    // A year-over-year column stands for the override grid column of the same period.
    const int shift = yearOverYearFocus ? m_modelOverride.ColumnCount() - m_modelHistory.ColumnCount() : 0;
    bool openColumn = false;
    for (int c = selection.left; c <= selection.right && !openColumn; ++c) {
      const int column = c + shift;
      openColumn = column >= 1 && column <= m_modelOverride.ColumnCount() && !IsPeriodLocked(column);
    }
    // One unlocked column opens the whole selection, as the loop stops at the first it finds. The
    // row must be within 1 to n + 5 or have a row type, except in the year-over-year grid.
    accepts = openColumn && (yearOverYearFocus || (top >= 1 && top <= n + 5) || typed);
  } else {
    // Only untyped rows from n + 5 down can be refused here. With n = 2, row 6 is accepted, row 7
    // only while UseOverrideFormulas is 0, and row 8 not at all; the year-over-year grid is
    // accepted throughout.
    accepts = !(!yearOverYearFocus && top >= n + 5 && !typed &&
                (top != n + 5 || m_pDoc->Options().UseOverrideFormulas != 0));
  }
  // A reserved first edit row refuses the selection whatever row is selected, because edits are
  // aimed at that row.
  const ExtType* firstEdit = FindRowType(*m_pDoc, kGridOverride, m_nFirstEditRow);
  return accepts && !(firstEdit != nullptr && firstEdit->Reserved);
}

// Both ends must lie in the editable range, so a partly overlapping selection is refused.
// Year-over-year column 1 stands for the first forecast column: if that is 25, the shift is 24 and
// column 3 is tested as 27.
bool COverrideView::AreColumnsEditable(const GridRange& selection) const {
  const int shift = m_nFocusGrid == kGridYearOverYear && YearOverYear() ? GetFirstForecastColumn() - 1 : 0;
  const GridRange editable = GetEditableRange();
  return selection.left + shift >= editable.left && selection.right + shift <= editable.right;
}

void COverrideView::UpdateEditControls() {
  const _inivalex& options = m_pDoc->Options();
  const bool e = CanEditActiveItem();
  GridRange selection;
  // Without a selection the range holds nothing usable, so every later use of it depends on this
  // flag.
  const bool selected = GetSelectedRange(selection);
  const bool r = selected && IsRowAcceptingOverrides(selection);
  const bool c = selected && AreColumnsEditable(selection);
  m_form.EnableControl(kIdcTargetRow, e);
  for (const int id : {kIdcPercentEdit, kIdcIncrementEdit, kIdcPercentButton, kIdcIncrementButton})
    m_form.EnableControl(id, e && r && c);
  m_form.EnableControl(kIdcSpreadButton, e && r && c && options.OverrideMode == 0);

  // One column with a period of 1 or more is enough for a comment; the search stops at the first.
  bool realPeriod = false;
  for (int column = selection.left; selected && column <= selection.right && !realPeriod; ++column)
    realPeriod = GetCellPeriod(column, m_bHistoryFocus) >= 1;
  const int top = selection.top;
  const bool takesComments = selected && (IsRowEditable(m_nFocusGrid, top) ||
                                          IsCalculatedRow(*m_pDoc, m_nFocusGrid, top) || top == 3);
  const bool comments = e && m_nFocusGrid != kGridYearOverYear && realPeriod && takesComments && c;
  m_form.EnableControl(kIdcComment, comments);
  m_form.EnableControl(kIdcCommentLabel, comments);

  // A focus of -1 cast to unsigned would become 4294967295, so negative values count the errors of
  // grid 0 instead.
  const int errors = m_pDoc->OverrideEditing().Edits().CountErrorCells(
      static_cast<std::uint32_t>(std::max(m_nFocusGrid, 0)));
  m_form.EnableControl(kIdcRetain, e && m_bPendingEdits && errors == 0);
  // Commit does not depend on e: edits already made can be committed while the active item itself
  // takes no new ones. An error cell in the focused grid blocks both buttons.
  m_form.EnableControl(kIdcCommit, errors == 0 && m_pDoc->OverrideEditing().HasUncommittedEdits());
  m_form.EnableControl(kIdcTotalEdit, e && options.OverrideMode == 0);
  m_form.EnableControl(kIdcDisaggregationLevel, IsDisaggregationAvailable());
  m_form.EnableControl(kIdcHistoryLayout, e);

  if (options.OverrideMode83 == 0) return; // the lock and restore buttons keep their state
  const int n = GetFixedOverrideRowCount(options);
  if (m_nFocusGrid == kGridOverride && selected && top == n + 5) {
    // Only a record that exists and is unlocked clears this flag. Periods without a record do not
    // count against it, so a selection with no records shows the open lock symbol, as does one
    // where every record is locked.
    bool allLocked = true;
    const CItem* item = ActiveItem();
    for (int column = selection.left; item != nullptr && column <= selection.right; ++column) {
      const auto record = item->overrideRecords.find(GetColumnPeriod(column));
      if (record != item->overrideRecords.end() && !record->second.bLock) allLocked = false;
    }
    m_form.SetControlText(
        kIdcLock, GetResourceString(allLocked ? platform::kIdsOpenLockSymbol : platform::kIdsLockSymbol));
    m_form.EnableControl(kIdcLock, c);
    m_form.EnableControl(kIdcRestore, c);
  } else {
    m_form.EnableControl(kIdcLock, false);
    m_form.EnableControl(kIdcRestore, false);
  }
}

// --- The level selector ------------------------------------------------------------------------

void COverrideView::FillLevelSelector() {
  // The heading entry carries -1, which OnSelectDisaggregationLevel ignores because it acts only
  // on levels above 0.
  std::vector<std::pair<std::string, int>> entries = {{GetResourceString(platform::kIdsDisaggregateTo), -1}};
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (tree != nullptr && m_pDoc->GetActiveIndex() >= 0 &&
      m_pDoc->GetActiveIndex() < m_pDoc->GetMainItemCount()) {
    const int parent = ActiveItem() != nullptr ? ActiveItem()->nParent : -1;
    // The first level offered is 1 for an item without a parent, otherwise the parent's depth plus
    // 2. With a parent at depth 0 and three level names, levels 2 and 3 are offered.
    const int from = parent < 0 ? 1 : tree->GetDepth(parent) + 2;
    const std::vector<std::string>& names = m_pDoc->ReadState().LevelNames();
    for (int level = from; level <= static_cast<int>(names.size()); ++level) {
      const std::string& name = names[static_cast<std::size_t>(level - 1)];
      // Unnamed levels are left out, but each entry carries its level number, not its place in the
      // list, so gaps do not shift the choice.
      if (!name.empty()) entries.emplace_back(name, level);
    }
  }
  m_form.SetSelectorEntries(kIdcDisaggregationLevel, entries);
  m_form.SelectSelectorData(kIdcDisaggregationLevel, -1);
  m_form.EnableControl(kIdcDisaggregationLevel, IsDisaggregationAvailable());
}

// --- Pending edits over a refresh and the refresh's last steps ---------------------------------

// A refresh empties the store and fills it from the item again; the edits typed since the
// last commit live only in the store, so they are taken out first and put back afterwards.
// The update handler empties the store beforehand when the item, units or hierarchy order
// changed, and then there is nothing to put back.
void COverrideView::TakeUnsavedCells() {
  // Saved cells are left behind because the refill brings them back from the item. The grid number
  // is part of the key, so equal positions in the two grids do not collide.
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  for (const std::uint32_t grid :
       {static_cast<std::uint32_t>(kGridOverride), static_cast<std::uint32_t>(kGridRows)})
    for (const auto& [key, cell] : store.GetCellMap(grid))
      if (!cell.saved) m_unsavedCells.insert_or_assign({grid, key}, cell);
}

void COverrideView::PutBackUnsavedCells() {
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  for (const auto& [at, cell] : m_unsavedCells) {
    const auto& [grid, key] = at;
    const int row = static_cast<int>(key.first);
    const int column = static_cast<int>(key.second);
    GridModel& model = Grid(static_cast<int>(grid));
    // The refilled grid can have fewer rows or columns than before; an edit that no longer fits is
    // dropped.
    if (row > model.RowCount() || column > model.ColumnCount()) continue;
    store.GetCellMap(grid)[key] = cell;
    // The cell is recalculated after it is back in the store, so its value and error state match
    // the refilled data before they are shown below.
    store.RecalcCell(grid, key.first, key.second, GetColumnPeriod(column));
    const GridModel::LockReleased unlocked(model);
    const OverrideEditStore::OverrideCell* kept = store.FindCell(grid, key.first, key.second);
    const double value = store.GetCellValue(grid, key.first, key.second);
    // Only a real number is written as one. Errors, blanks and missing values show the cell's
    // text, so the marker for a missing value does not appear as a figure.
    if (kept != nullptr && !kept->error && !kept->blank && value != kMissingValue) {
      model.SetNumber(row, column, value);
    } else if (kept != nullptr) {
      model.SetValue(row, column, kept->DisplayedText());
    }
    CellStyle unsaved;
    unsaved.textColour = override_colours::kUnsavedRed;
    model.ApplyStyle({row, column, row, column}, unsaved);
  }
  // The bounds are updated once after the loop, when all the cells are back.
  if (!m_unsavedCells.empty()) store.UpdateBounds();
  m_unsavedCells.clear();
}

void COverrideView::FinishRefresh() {
  if (ActiveItem() != nullptr && IsActiveMainItem()) ShowSelectionTotal();
  SyncColumnWidths();
  RestoreFirstColumns();
  // Grid() is asked only for a focus within the view's own grids; any other value shows no
  // comment.
  if (m_nFocusGrid >= kGridYearOverYear && m_nFocusGrid <= kGridChangelog) {
    if (const auto current = Grid(m_nFocusGrid).CurrentCell())
      ShowCellComment(m_nFocusGrid, current->first, current->second);
  }
  if (IsActiveMainItem() && ActiveItem() != nullptr) FillLevelSelector();
  UpdateEditControls();
  // An item above the level limit takes no overrides: every data cell is read-only.
  if (ActiveItem() != nullptr && !IsAtOrBelowLevelLimit(*m_pDoc, m_pDoc->GetActiveIndex())) {
    const GridModel::LockReleased unlocked(m_modelOverride);
    CellStyle readOnly;
    readOnly.readOnly = true;
    // Row 0 and column 0 are headings and stay out of the range. The test avoids an inverted
    // range, as an empty grid would give 1, 1 to 0, 0.
    if (m_modelOverride.RowCount() > 0 && m_modelOverride.ColumnCount() > 0)
      m_modelOverride.ApplyStyle({1, 1, m_modelOverride.RowCount(), m_modelOverride.ColumnCount()}, readOnly);
  }
  m_form.ShowGrids();
}

} // namespace vantrel::ui
