/*
 * Works out which period each grid column stands for and uses that to lay out, label and scroll
 * the override, row, year-over-year and changelog grids for the document's active item.
 * RefreshView runs the whole pass: it builds the column maps, sizes and labels the grids, then
 * fills them. Everything later reads the maps left in m_columns, so column lookups are valid after
 * BuildColumnMaps has run. The remaining methods answer what may be edited or is locked, convert
 * numbers to and from text, track pending edits and keep the grids' scroll positions in step.
 */
#include "app/ui/override/override_view.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/core/formulas/formula_engine.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/script_characters.h"
#include "app/core/locale/app_locale.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_colours.h"
#include "platform/locale/number_format.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using app::ReplaceFirst;
using platform::GetResourceString;

namespace {

constexpr int kHeaderColumnWidth = 170; // the row labels of the fixed rows fit

// The list separator comes from the locale, so where it is a semicolon "=SUM(1;" counts as ending
// in an operator too.
bool IsOperatorCharacter(char c) {
  static constexpr std::string_view kOperators = "(*+-/<=>";
  return kOperators.find(c) != std::string_view::npos || c == GetListSeparatorChar();
}

} // namespace

// The two separators must differ, because ParseNumber drops every thousands character before it
// looks for the decimal point. If the locale gives ',' for both, the thousands separator becomes
// '.'; if it gives '.' for both, it becomes ','.
COverrideView::COverrideView(CScriptDoc& doc, OverrideFormWindow& form) : m_pDoc(&doc), m_form(form) {
  const platform::NumberFormat format = platform::CurrentNumberFormat();
  m_chDecimal = format.decimal.empty() ? '.' : format.decimal.front();
  m_chThousands = format.thousands.empty() ? ',' : format.thousands.front();
  if (m_chThousands == m_chDecimal) m_chThousands = m_chDecimal == ',' ? '.' : ',';
  m_gridOverride.m_bAllowDeleteCells = 1;
  // The edit store keeps a pointer to a member of this view, so the document must outlive the
  // view, and the destructor has to take the pointer back.
  m_pDoc->OverrideEditing().Edits().SetColumnLookup(&m_columnLookup);
}

COverrideView::~COverrideView() { m_pDoc->OverrideEditing().Edits().SetColumnLookup(nullptr); }

const _inivalex& COverrideView::ProjectOptions() const { return m_pDoc->Options(); }

// m_nLastItem is set by RefreshView, so this tells whether the grids were last built for the item
// that is active now.
bool COverrideView::ShowsActiveItem() const { return m_nLastItem == m_pDoc->GetActiveIndex(); }

// The store works with plain periods. Negative column markers and unknown columns both reach it as
// 0.
int COverrideView::ColumnLookup::GetColumnPeriod(std::uint32_t column) const {
  return std::max(view_.GetColumnPeriod(static_cast<int>(column)), 0);
}

std::vector<std::pair<std::uint32_t, int>> COverrideView::ColumnLookup::GetPeriodColumns() const {
  std::vector<std::pair<std::uint32_t, int>> columns;
  for (const auto& [column, period] : view_.m_columns.columnPeriods)
    if (period > 0) columns.emplace_back(static_cast<std::uint32_t>(column), period);
  return columns;
}

// Total columns inside the editable range are skipped by the period test, so what comes back can
// have gaps in its column numbers.
std::vector<std::pair<std::uint32_t, int>> COverrideView::ColumnLookup::GetEditableColumns() const {
  const GridRange editable = view_.GetEditableRange();
  std::vector<std::pair<std::uint32_t, int>> columns;
  for (const auto& [column, period] : view_.m_columns.columnPeriods)
    if (period > 0 && column >= editable.left && column <= editable.right)
      columns.emplace_back(static_cast<std::uint32_t>(column), period);
  return columns;
}

// An unknown number falls back to the override model here, while GetGridWindow answers null for
// one, so callers of that method must check or pass a known grid.
GridModel& COverrideView::Grid(int grid) {
  switch (grid) {
    case kGridYearOverYear:
      return m_modelHistory;
    case kGridRows:
      return m_modelRows;
    case kGridChangelog:
      return m_modelChangelog;
    default:
      return m_modelOverride;
  }
}

CGridWnd* COverrideView::GetGridWindow(int grid) {
  switch (grid) {
    case kGridYearOverYear:
      return &m_gridHistory;
    case kGridOverride:
      return &m_gridOverride;
    case kGridRows:
      return &m_gridRows;
    case kGridChangelog:
      return &m_gridChangelog;
    default:
      return nullptr;
  }
}

CItem* COverrideView::ActiveItem() const {
  return m_pDoc->GetActiveIndex() >= 0 ? m_pDoc->GetActiveItem() : nullptr;
}

int COverrideView::ForecastStart() const { return GetForecastOriginPeriod(*m_pDoc) + 1; }

// This and HistoryInOverrideGrid exclude each other: history is shown either in its own grid or
// inside the override grid, and both are false when history is switched off.
bool COverrideView::YearOverYear() const {
  return m_pDoc->Options().DispOverrideHistory != 0 && m_pDoc->Options().DispOverrideYearOverYear != 0;
}

bool COverrideView::HistoryInOverrideGrid() const {
  return m_pDoc->Options().DispOverrideHistory != 0 && m_pDoc->Options().DispOverrideYearOverYear == 0;
}

bool COverrideView::IsOverrideRow(int grid, int row) const {
  // The qualified name reaches the free function; without it the call would find this member
  // again.
  return vantrel::IsOverrideRow(m_pDoc->Options(), grid, row);
}

// --- Column model -----------------------------------------------------------------------

OverrideColumnInputs COverrideView::ReadColumnInputs() const {
  // Starts from project-wide values and then narrows them to the active item, so the inputs are
  // complete even when no item is active.
  const _inivalex& options = m_pDoc->Options();
  OverrideColumnInputs in;
  in.periodsPerYear = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  in.firstForecast = ForecastStart();
  in.histPeriods = options.OverrideHistPeriods;
  in.horizon = options.Horizon;
  in.quarterTotals = options.ShowOverrideQuarterlyTotal != 0;
  in.yearTotals = options.ShowOverrideYearlyTotal != 0;
  in.yearOverYear = YearOverYear();
  in.itemFirstForecast = in.firstForecast;
  // The last forecast period is inclusive: a first forecast of 37 with a horizon of 24 ends at 36
  // + 24 = 60.
  in.itemLastForecast = in.itemOwnLastForecast = in.firstForecast - 1 + in.horizon;
  if (const CItem* item = ActiveItem()) {
    in.itemPeriodsPerYear = item->nPpy;
    in.itemFirstForecast = item->GetFirstForecastPeriod();
    in.itemOwnLastForecast = item->GetLastForecastPeriod(true);
    in.itemLastForecast = item->GetLastPeriod(true);
    // Where a hierarchy exists, its answer for the item's last forecast replaces the item's own.
    if (const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy())
      in.itemLastForecast = tree->GetLastForecastPeriod(m_pDoc->GetActiveIndex());
    // Keeps the item's own end from passing the end just settled above, so this must follow the
    // hierarchy lookup.
    in.itemOwnLastForecast = std::min(in.itemOwnLastForecast, in.itemLastForecast);
    in.itemLastHistory = item->GetLastPeriod(false);
  }
  in.firstForecastPeriodOfYear = GetFirstForecastPeriodOfYear();
  // Depends on m_historyByPeriod, which RefreshView therefore fills before it builds the maps.
  in.firstShownHistoryPeriod = GetFirstShownHistoryPeriod();
  return in;
}

void COverrideView::BuildColumnMaps() {
  m_nPeriodsPerYear = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  m_columns = BuildOverrideColumnMaps(ReadColumnInputs());
}

// The year-over-year map is used only when the caller asks for it and that layout is on. A column
// missing from it is looked up in the override map instead.
int COverrideView::GetCellPeriod(int column, bool yearOverYear) const {
  if (yearOverYear && YearOverYear()) {
    const auto hit = m_columns.yoyColumns.find(column);
    if (hit != m_columns.yoyColumns.end()) return hit->second;
  }
  return GetColumnPeriod(column);
}

// Returns 0 for a column outside the map. Total columns return their marker value, so code that
// needs a real period has to test for more than 0.
int COverrideView::GetColumnPeriod(int column) const {
  const auto hit = m_columns.columnPeriods.find(column);
  return hit == m_columns.columnPeriods.end() ? 0 : hit->second;
}

// Periods outside the map get a computed column that ignores totals. With the forecast starting at
// 37 and 12 history periods shown, period 37 gives 37 - 36 + 12 = 13.
int COverrideView::GetPeriodColumn(int period) const {
  const auto hit = m_columns.periodColumns.find(period);
  if (hit != m_columns.periodColumns.end()) return hit->second;
  // The column the period would have without total columns.
  return period - (ForecastStart() - 1) + std::max(m_pDoc->Options().OverrideHistPeriods, 0);
}

// With the forecast starting at 37 and 12 history periods, the first shown period is 25. A zero or
// negative history count starts the grid at the forecast itself.
int COverrideView::GetFirstShownPeriod() const {
  const int hist = m_pDoc->Options().OverrideHistPeriods;
  return hist > 0 ? ForecastStart() - hist : ForecastStart();
}

// The mapped column already allows for total columns among the history. The fallback does not: a
// start of 37 with 25 shown first gives 37 - 25 + 1 = 13, the same as GetPeriodColumn's own
// fallback.
int COverrideView::GetFirstForecastColumn() const {
  const int first = ForecastStart();
  const auto hit = m_columns.periodColumns.find(first);
  if (hit != m_columns.periodColumns.end()) return hit->second;
  const int shown = GetFirstShownPeriod();
  return first < shown ? 1 : first - shown + 1;
}

// A discontinued item stops at its discontinue period if that comes before the horizon ends, which
// also pulls in the right edge of the editable range.
int COverrideView::LastForecastPeriod() const {
  int last = ForecastStart() - 1 + m_pDoc->Options().Horizon;
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (tree != nullptr && m_pDoc->GetActiveIndex() >= 0 &&
      tree->IsDiscontinued(m_pDoc->GetActiveIndex(), false))
    last = std::min(last, tree->GetDiscontinuePeriod(m_pDoc->GetActiveIndex(), false));
  return last;
}

int COverrideView::GetLastForecastColumn() const { return GetPeriodColumn(LastForecastPeriod()); }

// Column 0 holds the row labels and is not counted. The override grid has one column per map
// entry, totals included. The year-over-year grid takes the highest mapped column, because its map
// is ordered by column; the sum below serves only when that map is empty or the layout is off.
int COverrideView::GetColumnCount(bool overrideGrid) const {
  if (overrideGrid) return static_cast<int>(m_columns.columnPeriods.size());
  const bool yoy = YearOverYear();
  if (yoy && !m_columns.yoyColumns.empty()) return m_columns.yoyColumns.rbegin()->first;
  int base = m_nPeriodsPerYear;
  if (yoy) {
    base += 1;
    const int last = ForecastStart() - 1 + m_pDoc->Options().Horizon;
    if (m_pDoc->Options().Horizon != PeriodOfYear(m_nPeriodsPerYear, last)) base += 1;
  }
  return std::max(static_cast<int>(m_columns.forecastColumns.size()), base);
}

// The map is ordered by period, so its first entry is the earliest one. Without a history map the
// item's origin stands in, and 0 means there is no item.
int COverrideView::GetFirstShownHistoryPeriod() const {
  if (!m_historyByPeriod.empty()) return m_historyByPeriod.begin()->first;
  const CItem* item = ActiveItem();
  return item != nullptr ? item->GetOrigin() : 0;
}

// Counts whole and partial years back from the last historic period. With 12 periods a year, a
// last period of 36 and a start at 5, (36 - 5) / 12 + 1 gives 3 rows. No history in the item or in
// the map gives 0.
int COverrideView::GetHistoryYearCount() const {
  const CItem* item = ActiveItem();
  const bool hasHistory = item != nullptr && item->GetLastPeriod(false) >= item->GetOrigin();
  if (!hasHistory && m_historyByPeriod.empty()) return 0;
  const int lastHistory = m_pDoc->Calendar().LastHistoricPeriod();
  const int from = std::max(GetProjectFirstHistoryPeriod(*m_pDoc), GetFirstShownHistoryPeriod());
  return (lastHistory - from) / std::max(m_nPeriodsPerYear, 1) + 1;
}

// Sets where a year-over-year row begins. An item that has been fitted and is not excluded uses
// its own first forecast period, other cases the project's; with one period a year the answer can
// only be 1.
int COverrideView::GetFirstForecastPeriodOfYear() const {
  const int ppy = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  if (ppy == 1) return 1;
  const CItem* item = ActiveItem();
  const bool history = item != nullptr && item->GetFitLength() > 0 && item->nExclusion == 0;
  return PeriodOfYear(ppy, history ? item->GetFirstForecastPeriod() : ForecastStart());
}

// RowsTop and RowsBottom bound the override rows, both inclusive. With OverrideMode83 on there is
// the single row 5; otherwise they run from row 4 to the fixed row count plus 3.
int COverrideView::RowsTop() const { return m_pDoc->Options().OverrideMode83 != 0 ? 5 : 4; }

int COverrideView::RowsBottom() const {
  return m_pDoc->Options().OverrideMode83 != 0 ? 5 : GetFixedOverrideRowCount(m_pDoc->Options()) + 3;
}

bool COverrideView::HasTimeFence() const {
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  return m_pDoc->Options().UseTimeFence != 0 && tree != nullptr && m_pDoc->GetActiveIndex() >= 0 &&
         tree->GetTimeFence(m_pDoc->GetActiveIndex()) > 0;
}

// The fence counts from the item's last history period. With history ending at 36, a fence of 3
// and no history or total columns, it covers periods 37 to 39 in columns 1 to 3. The range is at
// least one column wide even for a fence of 0, so callers check HasTimeFence first.
GridRange COverrideView::GetTimeFenceRange() const {
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const CItem* item = ActiveItem();
  const int left = GetPeriodColumn(ForecastStart());
  const int fence =
      tree != nullptr && m_pDoc->GetActiveIndex() >= 0 ? tree->GetTimeFence(m_pDoc->GetActiveIndex()) : 0;
  const int lastHistory = item != nullptr ? item->GetLastPeriod(false) : ForecastStart() - 1;
  return {RowsTop(), left, RowsBottom(), std::max(left, GetPeriodColumn(lastHistory + fence))};
}

// The time fence moves the left edge to the column after it. A fence that reaches the last
// forecast column leaves left greater than right, which is an empty range that callers must cope
// with.
GridRange COverrideView::GetEditableRange() const {
  GridRange range{RowsTop(), GetFirstForecastColumn(), RowsBottom(), GetLastForecastColumn()};
  if (HasTimeFence()) range.left = std::max(range.left, GetTimeFenceRange().right + 1);
  return range;
}

// The empty answer has left 1 and right 0, so a loop or a bounds test over it matches nothing.
// Otherwise the range starts one period after the discontinue period, and its right edge is held
// to the columns the grid has.
GridRange COverrideView::GetDiscontinuedRange() const {
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  // An item that is not discontinued has no such range.
  if (tree == nullptr || m_pDoc->GetActiveIndex() < 0 ||
      !tree->IsDiscontinued(m_pDoc->GetActiveIndex(), false))
    return {RowsTop(), 1, RowsBottom(), 0};
  const int d = tree->GetDiscontinuePeriod(m_pDoc->GetActiveIndex(), false);
  const int lastForecast = ForecastStart() - 1 + m_pDoc->Options().Horizon;
  const int right = std::min(GetPeriodColumn(std::max(d + 1, lastForecast)), GetColumnCount(true));
  return {RowsTop(), GetPeriodColumn(d + 1), RowsBottom(), right};
}

// The grids are stacked, so matching columns need equal widths to line up. The label column takes
// the widest label, up to the limit.
void COverrideView::SyncColumnWidths() {
  constexpr int kMaxWidth = 300;
  const bool yoy = YearOverYear();
  int w = std::max(m_modelOverride.ColumnWidth(0), m_modelRows.ColumnWidth(0));
  if (yoy) w = std::max(w, m_modelHistory.ColumnWidth(0));
  w = std::min(w, kMaxWidth);
  m_modelOverride.SetColumnWidth(0, w);
  m_modelRows.SetColumnWidth(0, w);
  if (HistoryInOverrideGrid()) {
    for (int c = 1; c <= m_modelOverride.ColumnCount(); ++c) {
      const int width = std::min(m_modelOverride.ColumnWidth(c), kMaxWidth);
      m_modelOverride.SetColumnWidth(c, width);
      m_modelRows.SetColumnWidth(c, width);
    }
  }
  if (!yoy) return;
  m_modelHistory.SetColumnWidth(0, w);
  const int first = GetFirstForecastColumn();
  const int last = std::max(m_modelOverride.ColumnCount(), GetLastForecastColumn());
  for (int i = first; i <= last; ++i) {
    // Override column i and history column f show the same place in the forecast. With the first
    // forecast column at 13, column 15 pairs with history column 3, and both take the wider width.
    const int f = i - first + 1;
    const int width = std::max(m_modelHistory.ColumnWidth(f), m_modelOverride.ColumnWidth(i));
    m_modelOverride.SetColumnWidth(i, width);
    m_modelHistory.SetColumnWidth(f, width);
    m_modelRows.SetColumnWidth(i, width);
  }
}

CViewSlot& COverrideView::GetViewSettings() const {
  return GetOrInsertViewSlot(m_pDoc->ProjectSettings().views, kOverrideViewKind);
}

// --- Layout -----------------------------------------------------------------------------

void COverrideView::RefreshView() {
  // The order matters. The history map feeds the column maps, the maps size the grids, and the
  // grids must have their rows and columns before anything is filled in.
  m_nLastItem = m_pDoc->GetActiveIndex();
  m_nPeriodsPerYear = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  const _inivalex& options = m_pDoc->Options();
  CItem* item = ActiveItem();
  m_historyByPeriod.clear();
  if (item != nullptr && YearOverYear() && options.ShowFCHistinYOYGrid != 0)
    item->BuildHistoryMap(m_historyByPeriod, false, -1, -1);
  RefreshRowTypes(*m_pDoc);
  ClearOverrideTooltips();
  BuildColumnMaps();
  UpdateEditControls();
  // Unsaved cells have to be taken aside before the store is cleared on the next line.
  // PutBackUnsavedCells restores them once the grids are filled, so swapping these two steps would
  // lose what the user typed.
  TakeUnsavedCells();
  m_pDoc->OverrideEditing().Edits().Clear();
  LayoutOverrideGrid();
  LayoutRowGrid();
  LayoutYearOverYearGrid();
  SetColumnHeaders();
  SetupYearOverYearGrid();
  SetupOverrideGrid();
  SetupCatalogueGrid();
  SetRowHeaders();
  m_modelChangelog.SetRowCount(0);
  m_modelChangelog.SetColumnCount(0);
  if (item != nullptr && IsActiveMainItem()) {
    const bool hasHistory = item->GetLastPeriod(false) >= item->GetOrigin();
    if (options.DispOverrideHistory != 0 && (hasHistory || !m_historyByPeriod.empty())) FillHistory();
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    const bool discontinued =
        tree != nullptr && tree->IsDiscontinuedBefore(m_pDoc->GetActiveIndex(), ForecastStart() - 1, false);
    // An item that cannot be forecast, or was discontinued before the forecast starts, keeps its
    // history and headers but gets no override or forecast rows.
    if (IsForecastable(item->bDefined, item->line.nKind, item->nExclusion) && !discontinued) {
      const bool rowStore = options.OverrideMode83 != 0;
      FillOverrideGrid();
      FillCatalogueValueRows();
      MarkForecastDifferences(true);
      if (!rowStore) FillOverrideRows();
      FillCalculatedRows();
      // The two modes differ in what they fill: OverrideMode83 fills the changelog grid, the other
      // mode fills the override rows.
      if (rowStore) FillChangelog();
    }
  }
  FinishOverrideGrid();
  PutBackUnsavedCells();
  FinishRefresh();
}

void COverrideView::LayoutOverrideGrid() {
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  // Leaves at least six rows beyond the fixed ones, and more if the row map uses a higher row
  // number. Four fixed rows give at least 10.
  int rows = n + 6;
  for (const auto& [key, type] : m_pDoc->OverrideEditing().RowMap().rows)
    if (key.first == kGridOverride) rows = std::max(rows, key.second);
  GridModel& grid = m_modelOverride;
  // Cells are written while this object lives, so it must stay in scope until the last SetValue.
  const GridModel::LockReleased unlocked(grid);
  grid.SetRowCount(0);
  grid.SetRowCount(rows);
  grid.SetColumnCount(GetColumnCount(true));
  for (int row = 1; row <= rows; ++row)
    grid.SetValue(row, 0, GetRowDisplayLabel(*m_pDoc, kGridOverride, row));
}

void COverrideView::LayoutRowGrid() {
  // This grid has no minimum size: without mapped rows it ends up with none.
  int rows = 0;
  for (const auto& [key, type] : m_pDoc->OverrideEditing().RowMap().rows)
    if (key.first == kGridRows) rows = std::max(rows, key.second);
  GridModel& grid = m_modelRows;
  const GridModel::LockReleased unlocked(grid);
  grid.SetRowCount(0);
  grid.SetRowCount(rows);
  grid.SetColumnCount(GetColumnCount(true));
  for (int row = 1; row <= rows; ++row) grid.SetValue(row, 0, GetRowDisplayLabel(*m_pDoc, kGridRows, row));
}

// Builds one row per year of history, oldest first. With the layout off, both counts go to zero so
// nothing of an earlier item stays behind.
void COverrideView::LayoutYearOverYearGrid() {
  GridModel& grid = m_modelHistory;
  const GridModel::LockReleased unlocked(grid);
  grid.SetRowCount(0);
  if (!YearOverYear()) {
    grid.SetColumnCount(0);
    return;
  }
  const int years = GetHistoryYearCount();
  grid.SetRowCount(years);
  grid.SetColumnCount(GetColumnCount(false));
  const int ppy = m_nPeriodsPerYear;
  const int from = std::max(GetProjectFirstHistoryPeriod(*m_pDoc), GetFirstShownHistoryPeriod());
  int year = YearIndexOfPeriod(ppy, from);
  // A row starts at the forecast's period of the year, not at the first period of the calendar
  // year. If history starts earlier in the year than that, its first periods belong to the row of
  // the year before.
  if (PeriodOfYear(ppy, from) < GetFirstForecastPeriodOfYear()) --year;
  const int l = PeriodOfYear(ppy, ForecastStart());
  const std::string history = GetResourceString(platform::kIdsWordHistory);
  for (int row = 1; row <= years; ++row, ++year) {
    std::string label;
    if (l == 1) {
      label = std::to_string(year) + " " + history;
    } else {
      // With 12 periods a year, year index 2 and a forecast starting in the 4th period, the row
      // runs from 2 * 12 + 4 = 28 to 39. When the forecast starts in the first period, rows match
      // calendar years and the index alone is the label.
      const int start = year * ppy + l;
      label = history + "(" + GetPeriodLabel(*m_pDoc, start) + " - " +
              GetPeriodLabel(*m_pDoc, start + ppy - 1) + ")";
    }
    grid.SetValue(row, 0, label);
    // Years without a colour entry keep the default style, so BuildYearColours must have run for
    // the shading to appear.
    const auto colour = m_yearColours.find(year);
    if (colour != m_yearColours.end()) {
      CellStyle style;
      style.interior = colour->second;
      grid.ApplyStyle({row, 0, row, grid.ColumnCount()}, style);
    }
  }
}

// Period columns read their period's label, total columns their quarter or year.
void COverrideView::SetColumnHeaders() {
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const std::string name = tree != nullptr && ActiveItem() != nullptr
                               ? tree->GetItemPathText(m_pDoc->GetActiveIndex(), 0)
                               : std::string();
  const std::string quarterText = GetResourceString(platform::kIdsOverrideQuarterTotal);
  const std::string yearText = GetResourceString(platform::kIdsOverrideYearTotal);
  const CItem* item = ActiveItem();
  SetCellTip(kGridOverride, 0, 0, item != nullptr ? item->strDescription : std::string());
  for (GridModel* grid : {&m_modelOverride, &m_modelRows}) {
    const GridModel::LockReleased unlocked(*grid);
    grid->SetValue(0, 0, grid == &m_modelOverride ? name : std::string());
    // Advances only on period columns. It is used in place of the mapped period because columns
    // past the item's end map to 0 and would lose their label.
    int next = GetFirstShownPeriod();
    for (const auto& [column, period] : m_columns.columnPeriods) {
      std::string label;
      if (period == kQuarterTotalColumn) {
        const auto quarter = m_columns.columnQuarters.find(column);
        // The total follows period next - 1, whose zero-based index is next - 2. After period 15
        // with 12 periods a year, next is 16 and 14 / 12 gives year index 1. The inner replacement
        // fills the first placeholder with the year, the outer one fills the second with the
        // quarter.
        label = ReplaceFirst(ReplaceFirst(quarterText, "%d", std::to_string((next - 2) / m_nPeriodsPerYear)),
                             "%d",
                             std::to_string(quarter == m_columns.columnQuarters.end() ? 0 : quarter->second));
      } else if (period == kYearTotalColumn) {
        const auto year = m_columns.columnYears.find(column);
        label = ReplaceFirst(yearText, "%d",
                             std::to_string(year == m_columns.columnYears.end() ? 0 : year->second));
      } else {
        label = GetPeriodLabel(*m_pDoc, next++);
      }
      grid->SetValue(0, column, label);
    }
  }
  if (!YearOverYear()) return;
  const GridModel::LockReleased unlocked(m_modelHistory);
  for (const auto& [column, s] : m_columns.yoyColumns) {
    std::string label;
    if (s == kQuarterTotalColumn) {
      // The total column carries a marker, not a period, so the quarter is taken from the column
      // to its left.
      const int h = GetCellPeriod(column - 1, true);
      // Each column here spans several years, so the year placeholder and its blank are removed
      // and only the quarter's is left to fill.
      label = ReplaceFirst(quarterText, "%d ", "");
      label = ReplaceFirst(label, "%d", std::to_string(QuarterOfPeriod(std::max(h, 1), m_nPeriodsPerYear)));
    } else if (s == kYearTotalColumn) {
      label = ReplaceFirst(yearText, "%d ", "");
    } else {
      // Adding a full year leaves the position within the year unchanged.
      label = app::FormatPeriodOfYearLabel(m_nPeriodsPerYear + s, m_nPeriodsPerYear, m_pDoc->LabelStyle());
    }
    m_modelHistory.SetValue(0, column, label);
  }
}

void COverrideView::SetCellTip(int grid, int row, int column, std::string text) {
  // An empty text removes the tip, so the map holds no blank entries and CellTip can treat a
  // missing one as empty.
  if (text.empty()) {
    m_cellTips.erase({grid, row, column});
    return;
  }
  m_cellTips[{grid, row, column}] = std::move(text);
}

std::string COverrideView::CellTip(int grid, int row, int column) const {
  const auto hit = m_cellTips.find({grid, row, column});
  return hit == m_cellTips.end() ? std::string() : hit->second;
}

// --- Numbers ----------------------------------------------------------------------------

void COverrideView::SetSeparators(char decimal, char thousands) {
  m_chDecimal = decimal;
  m_chThousands = thousands;
}

// Brings localised text into the form from_chars expects. With ',' as decimal and '.' as
// thousands, "1.234,5" becomes "1234.5". Only the first 30 characters are read, and out is left as
// it was on failure.
bool COverrideView::ParseNumber(std::string_view text, char decimal, char thousands, double& out) {
  std::string kept = FirstCharacters(std::string(text), 30);
  std::string clean;
  // A point that is neither separator turns into a control character, which the digit test below
  // rejects. Otherwise "1.5" would pass as one and a half in a locale where the point means
  // nothing.
  for (const char c : kept)
    if (c != thousands) clean += c == decimal ? '.' : (c == '.' ? '\x01' : c);
  std::size_t begin = clean.find_first_not_of(" \t");
  if (begin == std::string::npos) return false;
  std::size_t end = clean.find_last_not_of(" \t") + 1;
  std::string_view number(clean.data() + begin, end - begin);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  // Only digits, one point and a leading minus: no exponents, names or a second sign.
  if (number.empty() || number.find_first_not_of("0123456789.-") != std::string_view::npos) return false;
  if (number.find_first_of("0123456789") == std::string_view::npos) return false;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole text must be consumed. This is what rejects "1-2" or "1.2.3", which contain only
  // permitted characters.
  if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Returns 0 on success and 1 on failure, the reverse of ParseNumber's result. On failure the user
// has already seen a message and out is unchanged.
int COverrideView::ReadNumber(int controlId, double& out) {
  const std::string text = m_form.ControlText(controlId);
  if (ParseNumber(text, m_chDecimal, m_chThousands, out)) return 0;
  m_form.ShowMessage(ReplaceFirst(GetResourceString(platform::kIdsNotANumber), "%s", text));
  return 1;
}

void COverrideView::ShowNumber(int controlId, double value) {
  int decimals = GetViewSettings().decimals;
  // Grouping applies to the total field alone, and only with the option on; other fields show
  // plain digits.
  const bool grouped = controlId == kIdcTotalEdit && m_pDoc->Options().ShowThousands != 0;
  if (grouped) decimals = std::clamp(decimals, 0, 12);
  platform::NumberFormat format = platform::CurrentNumberFormat();
  // The view's own separators replace the platform's, so text shown here can be read back by
  // ReadNumber.
  format.decimal = std::string(1, m_chDecimal);
  format.thousands = std::string(1, m_chThousands);
  if (grouped) {
    m_form.SetControlText(controlId, platform::FormatNumberLocale(value, decimals, format));
    return;
  }
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.*f", std::clamp(decimals, 0, 12), value);
  m_form.SetControlText(controlId, platform::LocaliseNumberText(plain, format, false));
}

// Walks from the newest year back, so the newest one always gets the first colour of the cycle and
// the cycle wraps when the years outnumber the colours. Without the cycle, odd year indexes are
// light grey and even ones white.
void COverrideView::BuildYearColours() {
  m_yearColours.clear();
  const int ppy = std::max(m_pDoc->Calendar().periodsPerYear, 1);
  const int lastYear = (GetForecastOriginPeriod(*m_pDoc) - 1) / ppy;
  const int firstYear = (GetProjectFirstHistoryPeriod(*m_pDoc) - 1) / ppy;
  const bool cycle = m_pDoc->Options().DispOverrideYOYColors != 0;
  int k = 0;
  for (int year = lastYear; year >= firstYear; --year, ++k) {
    m_yearColours[year] =
        cycle ? override_colours::kYearColourCycle[static_cast<std::size_t>(k) %
                                                   std::size(override_colours::kYearColourCycle)]
              : (year % 2 != 0 ? override_colours::kLightGreyBack : override_colours::kWhite);
  }
}

// --- View state -------------------------------------------------------------------------

void COverrideView::UpdateFocusGrid() {
  // The last focused grid is remembered when focus moves to a control outside the grids, so a
  // command there still knows which grid it applies to. The history flag is dropped in that case.
  const int grid = m_form.FocusedGrid();
  if (grid == kGridYearOverYear) {
    m_nFocusGrid = grid;
    m_bHistoryFocus = true;
    return;
  }
  if (grid >= kGridOverride && grid <= kGridChangelog) m_nFocusGrid = grid;
  m_bHistoryFocus = false;
}

// Gives an inclusive range in the remembered grid, falling back to the current cell and then to
// cell (1, 1). Header rows are clamped to row 1.
bool COverrideView::GetSelectedRange(GridRange& out) {
  if (m_nFocusGrid < 1 || m_nFocusGrid > 4) return false;
  CGridWnd& window = *GetGridWindow(m_nFocusGrid);
  GridRange range;
  if (window.GetFirstSelectedRange(range)) {
    range.top = std::max(range.top, 1);
    range.bottom = std::max(range.bottom, 1);
    // Column 0 in the selection means whole rows. They start at column 1 where history cells
    // belong to the selection and at the first forecast column otherwise.
    if (range.left == 0) {
      range.left = m_bHistoryFocus || HistoryInOverrideGrid() ? 1 : GetFirstForecastColumn();
      range.right = window.Grid().ColumnCount();
    } else {
      range.right = std::max(range.right, 1);
    }
    out = range;
    return true;
  }
  const auto current = window.Grid().CurrentCell();
  const int row = std::max(current ? current->first : 1, 1);
  const int column = std::max(current ? current->second : 1, 1);
  out = {row, column, row, column};
  return true;
}

// Refreshes the focus state first, since nothing is editable while the history grid has focus.
// Override rows need a row type that is not reserved; in the row grid only kind 4 qualifies.
bool COverrideView::IsRowEditable(int grid, int row) {
  UpdateFocusGrid();
  if (m_bHistoryFocus) return false;
  if (IsOverrideRow(grid, row)) {
    const ExtType* type = FindRowType(*m_pDoc, grid, row);
    return type != nullptr && !type->Reserved;
  }
  const ExtType* type = FindRowType(*m_pDoc, grid, row);
  if (grid != kGridRows || type == nullptr || type->kind != 4 || ActiveItem() == nullptr) return false;
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const int level = tree != nullptr ? tree->GetLevel(m_pDoc->GetActiveIndex()) : -1;
  // A level of -1 on the type fits every item. Without a hierarchy the item's level is -1 as well,
  // so a type tied to a real level does not match.
  return type->HierLevel == -1 || type->HierLevel == level;
}

// All conditions must hold: forecasts have been made, the item can be forecast, and it is not
// discontinued before the period. A project without a hierarchy skips the last test.
bool COverrideView::CanOverridePeriod(int period) const {
  const CItem* item = ActiveItem();
  if (m_pDoc->GetProjectState() < kStateForecastMade || item == nullptr) return false;
  if (!IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return false;
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  return tree == nullptr || !tree->IsDiscontinuedBefore(m_pDoc->GetActiveIndex(), period, false);
}

bool COverrideView::HasLockedEntry(int itemIndex, int period) const {
  const CItem* item = m_pDoc->GetItem(itemIndex);
  if (item == nullptr) return false;
  const auto hit = item->overrideRecords.find(period);
  return hit != item->overrideRecords.end() && hit->second.bLock;
}

// The two modes keep content in different places: OverrideMode83 looks in the item's records by
// period, the other mode in the edit store by cell, where a comment alone is enough.
bool COverrideView::HasOverrideContent(int row, int column) const {
  const CItem* item = ActiveItem();
  if (item == nullptr || row < 0 || column < 0 || !IsOverrideRow(kGridOverride, row)) return false;
  if (m_pDoc->Options().OverrideMode83 != 0) return item->overrideRecords.contains(GetColumnPeriod(column));
  const auto* cell = m_pDoc->OverrideEditing().Edits().FindCell(
      kGridOverride, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column));
  return cell != nullptr && (!cell->comment.empty() || !cell->formula.empty());
}

OverrideRecord COverrideView::GetPeriodRecord(int row, int column) const {
  if (HasOverrideContent(row, column)) {
    const CItem* item = ActiveItem();
    const auto hit = item->overrideRecords.find(GetColumnPeriod(column));
    // In cell mode a cell can have content without a stored record, so the lookup may still miss
    // and fall through to the empty record.
    if (hit != item->overrideRecords.end()) return hit->second;
  }
  OverrideRecord empty;
  empty.bLock = false;
  return empty;
}

void COverrideView::ShowCellComment(int grid, int row, int column) {
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  // Grid positions can be negative when nothing is current. Clamping to 0 stops them turning into
  // huge unsigned keys.
  const auto g = static_cast<std::uint32_t>(std::max(grid, 0));
  const auto r = static_cast<std::uint32_t>(std::max(row, 0));
  const auto c = static_cast<std::uint32_t>(std::max(column, 0));
  if (!store.HasComment(g, r, c)) {
    m_form.SetControlText(kIdcComment, "");
    return;
  }
  m_form.SetControlText(kIdcComment, store.GetComment(g, r, c));
  m_form.SetControlTextColour(
      kIdcComment, store.IsCommentSaved(g, r, c) ? override_colours::kBlack : override_colours::kUnsavedRed);
}

// A column past the item's own forecast maps to period 0; the period tests ask about the
// period it stands for, which lies after the item's end and so is never open.
int COverrideView::TestedPeriod(int column) const {
  const int period = GetColumnPeriod(column);
  if (period != kBeyondItemColumn) return period;
  for (const auto& [p, c] : m_columns.periodColumns)
    if (c == column) return p;
  return period;
}

// For a single item this is the exact opposite of IsPeriodFree. For a group the two differ: in an
// open period with one of three lowest-level items locked, the group is neither locked nor free.
bool COverrideView::IsPeriodLocked(int column) const {
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const CItem* item = ActiveItem();
  if (item == nullptr) return !rowStore;
  const int p = TestedPeriod(column);
  const bool open = CanOverridePeriod(p);
  if (item->bDefined && item->line.nKind == kLineItem)
    return !open || HasLockedEntry(m_pDoc->GetActiveIndex(), p);
  if (item->bDefined && item->line.nKind == kLineGroup) {
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    if (tree == nullptr || !open) return true;
    std::vector<int> below;
    tree->CollectDescendantsAtLevel(m_pDoc->GetActiveIndex(), tree->GetMaxDepth(), below);
    // A group counts as locked only when all its items at the deepest level are, so one unlocked
    // item keeps the cell open.
    return std::ranges::all_of(below, [&](int i) { return HasLockedEntry(i, p); });
  }
  return !rowStore;
}

bool COverrideView::IsPeriodFree(int column) const {
  const CItem* item = ActiveItem();
  if (item == nullptr) return true;
  const int p = TestedPeriod(column);
  if (item->bDefined && item->line.nKind == kLineItem)
    return !HasLockedEntry(m_pDoc->GetActiveIndex(), p) && CanOverridePeriod(p);
  if (item->bDefined && item->line.nKind == kLineGroup) {
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    if (tree == nullptr) return true;
    std::vector<int> below;
    tree->CollectDescendantsAtLevel(m_pDoc->GetActiveIndex(), tree->GetMaxDepth(), below);
    return std::ranges::none_of(below, [&](int i) { return HasLockedEntry(i, p); });
  }
  return true;
}

// Needs settled edits and at least one stored record. An end item with conversion rows is ruled
// out even if it can be forecast.
bool COverrideView::IsDisaggregationAvailable() const {
  const CItem* item = ActiveItem();
  if (m_pDoc->OverrideEditing().HasUncommittedEdits() || item == nullptr) return false;
  const bool endItemWithUnits =
      item->bDefined && item->line.nKind == kLineItem && !item->conversionRows.Read().empty();
  return !endItemWithUnits && IsForecastable(item->bDefined, item->line.nKind, item->nExclusion) &&
         m_nStoredRecords > 0;
}

// Switching on also marks the edits uncommitted through SetAwaitingCommit. Switching off does not
// call back, which is what stops the two methods from recursing into each other; it marks the
// cells saved but leaves the document's uncommitted mark alone.
void COverrideView::SetPendingEdits(bool on) {
  if (on) {
    m_bPendingEdits = true;
    SetAwaitingCommit(true);
    m_pDoc->SetModified(true);
    if (m_pDoc->Options().OverrideMode83 == 0 && m_pDoc->Options().ManualOverride != 0)
      m_form.EnableControl(kIdcRetain, true);
    return;
  }
  m_bPendingEdits = false;
  m_pDoc->OverrideEditing().Edits().MarkAllSaved();
}

void COverrideView::SetAwaitingCommit(bool on) {
  if (on)
    m_pDoc->OverrideEditing().MarkEditsUncommitted();
  else
    m_pDoc->OverrideEditing().MarkEditsSettled();
  if (on) {
    // Commit stays as it is while a cell in the override grid holds an error, although the edits
    // are already marked uncommitted.
    if (m_pDoc->OverrideEditing().Edits().CountErrorCells(kGridOverride) == 0)
      m_form.EnableControl(kIdcCommit, true);
    return;
  }
  // Settling the edits also ends the pending state, so SetAwaitingCommit(false) is the call that
  // clears both.
  SetPendingEdits(false);
}

bool COverrideView::FormulaEndsWithOperator() const {
  return !m_strPointFormula.empty() && IsOperatorCharacter(m_strPointFormula.back());
}

// Collects letters from the end backwards, passing over opening brackets. "=SUM(" yields M, UM,
// SUM and matches at three letters if the engine knows that name. The first character is never
// read, and a digit or operator ends the search.
bool COverrideView::FormulaEndsWithFunction() const {
  std::string name;
  for (std::size_t i = m_strPointFormula.size(); i-- > 1;) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(m_strPointFormula[i])));
    if (c == '(') continue;
    if (c < 'A' || c > 'Z') return false;
    name.insert(name.begin(), c);
    if (name.size() > 2 && CFormulaEngine::IsFunctionName(name)) return true;
  }
  return false;
}

// Records the scroll positions that RestoreFirstColumns uses. A grid that is not in use keeps its
// earlier value.
void COverrideView::RememberFirstColumns() {
  UpdateFocusGrid();
  m_firstColumnOverride = m_form.FirstVisibleColumn(kGridOverride);
  if (YearOverYear()) m_firstColumnHistory = m_form.FirstVisibleColumn(kGridYearOverYear);
  if (m_form.IsGridShown(kGridRows)) m_firstColumnRows = m_form.FirstVisibleColumn(kGridRows);
}

void COverrideView::RestoreFirstColumns() {
  UpdateFocusGrid();
  const bool yoy = YearOverYear();
  const auto restore = [&](int grid, int column) {
    // ForgetFirstColumns sets a position to 0, and 0 here means leave that grid where it is.
    if (column > 0) m_form.ScrollToColumn(grid, column);
  };
  // The grid with focus is left out of each branch, so the user's own scroll position is not
  // overridden.
  if (m_nFocusGrid == kGridRows) {
    if (yoy) restore(kGridYearOverYear, m_firstColumnHistory);
    restore(kGridOverride, m_firstColumnOverride);
    return;
  }
  if (m_nFocusGrid == kGridYearOverYear) {
    restore(kGridOverride, m_firstColumnOverride);
  } else if (m_nFocusGrid == kGridOverride) {
    if (yoy) restore(kGridYearOverYear, m_firstColumnHistory);
  } else {
    return;
  }
  if (m_form.IsGridShown(kGridRows)) restore(kGridRows, m_firstColumnRows);
}

void COverrideView::ForgetFirstColumns(bool overrideGrid, bool yearOverYearGrid) {
  if (overrideGrid) m_firstColumnOverride = 0;
  if (yearOverYearGrid) m_firstColumnHistory = 0;
}

int COverrideView::OnGridScrolled() {
  const int f = m_form.FirstVisibleColumn(kGridOverride);
  // History column 1 sits under the first forecast column. With that at 13, override column 15
  // brings history column 3 into view; an override grid at its far left puts the history grid
  // there too.
  if (YearOverYear()) m_form.ScrollToColumn(kGridYearOverYear, f == 1 ? 1 : f - GetFirstForecastColumn() + 1);
  m_form.ScrollToColumn(kGridRows, f);
  RememberFirstColumns();
  return 0;
}

int COverrideView::OnGridScrolledYearOverYear(int fromGrid) {
  if (!YearOverYear()) return 0;
  UpdateFocusGrid();
  // The history grid leads only while it has focus, so a scroll it receives from the override grid
  // is not sent back.
  if (fromGrid == kGridYearOverYear && m_bHistoryFocus) {
    // The reverse of the shift used for the override grid: history column 3 with the first
    // forecast column at 13 gives 3 + 13 - 1 = 15.
    const int column = m_form.FirstVisibleColumn(kGridYearOverYear) + GetFirstForecastColumn() - 1;
    if (column > 0) m_form.ScrollToColumn(kGridOverride, column);
  } else if (fromGrid == kGridOverride) {
    const int f = m_form.FirstVisibleColumn(kGridOverride);
    const int column = f == 1 ? 1 : f - GetFirstForecastColumn() + 1;
    // While the override grid shows history columns the result can be zero or less, and the
    // history grid then stays put.
    if (column > 0) m_form.ScrollToColumn(kGridYearOverYear, column);
  }
  return 0;
}

} // namespace vantrel::ui
