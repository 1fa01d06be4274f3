// The look of the override view's grids: the cell styles of values and headers, the
// set-up of the three visible grids at each refresh, which cells are read-only, the row
// and column headers, the rows shown and their heights, the separator row's note and the
// selector of the row that receives overrides.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/locale/app_locale.h"
#include "app/core/series/variable.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

// Values of ExtType::Format that MakeRowValueStyle treats specially; a row with another value is
// shown as a plain number, grouped or fixed as ShowThousands says.
constexpr int kFormatPercent = 1;
constexpr int kFormatCurrency = 2;
constexpr int kMaxHeaderWidth = 300;

CellNumberFormat GroupedOrFixed(const CScriptDoc& doc) {
  return doc.Options().ShowThousands != 0 ? CellNumberFormat::Comma : CellNumberFormat::Fixed;
}

// The value truncated to a whole number, kept inside the spin control's range (a stored value
// may lie outside it; the cast of an out-of-range double would be undefined).
int WholePart(double value, int limit) {
  // NaN would pass through the clamp and make the cast undefined, so a value that is not finite
  // gives 0. With a limit of 100, 250.7 gives 100 and -3.9 gives -3.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(
      std::clamp(std::trunc(value), -static_cast<double>(limit), static_cast<double>(limit)));
}

// The default left of 1 leaves out column 0, which holds the row headers, so value styles applied
// to whole rows do not touch the labels.
GridRange WholeRows(const GridModel& grid, int top, int bottom, int left = 1) {
  return {top, left, bottom, grid.ColumnCount()};
}

} // namespace

// --- Styles ---------------------------------------------------------------------------------

CellStyle COverrideView::GetDefaultCellStyle() const {
  // No font size and no read-only state are set here: the set-up methods apply the font as a style
  // of its own and leave the locks to ApplyReadOnlyRules.
  CellStyle style;
  style.control = CellControl::Edit;
  style.format = GroupedOrFixed(*m_pDoc);
  style.decimals = GetViewSettings().decimals;
  style.align = CellAlign::Centre;
  style.wrap = false;
  style.textColour = override_colours::kBlack;
  style.interior = override_colours::kWhite;
  return style;
}

CellStyle COverrideView::MakeRowValueStyle(const CScriptDoc& doc, const ExtType& type, double value,
                                           int fontSize) {
  // Needs no active item and no view state: the font size comes in as an argument.
  // GetRowValueStyle adds what depends on the active item.
  CellStyle style;
  style.control = CellControl::Edit;
  style.align = CellAlign::Centre;
  style.wrap = false;
  style.format = type.Format == kFormatPercent ? CellNumberFormat::Percent : GroupedOrFixed(doc);
  style.decimals = type.Precision;
  style.weight = type.Bold ? 700 : 400;
  style.italic = type.Italic;
  style.fontSize = fontSize;
  style.textColour = type.RedNegative && value < 0 ? override_colours::kUnsavedRed : override_colours::kBlack;
  style.interior = type.GetBackColor();
  // The currency control needs the number of digits before the decimal point, worked out below
  // from the logarithm. Zero has no finite logarithm, which is why a value that vanishes at
  // Precision + 4 decimals is replaced by 1: with a precision of 2, 0.0000004 counts as zero and
  // gives one digit.
  if (type.Format == kFormatCurrency) {
    style.control = CellControl::Currency;
    style.currencyDecimals = type.Precision;
    // A value that rounds to zero takes the digits of 1; one that is not finite, those of 1 too.
    const double w = !std::isfinite(value) || RoundToDecimals(value, type.Precision + 4) == 0.0 ? 1.0 : value;
    // For 1234.5 the logarithm is about 3.09, which truncates to 3 and gives 4 digits. The 1e-6
    // keeps an exact power of ten from falling one short: if the logarithm of 1000 came out as
    // 2.9999999999, it would still give 4.
    style.currencyIntegerDigits = static_cast<int>(std::fabs(std::log10(std::fabs(w))) + 1e-6) + 1;
    style.currencySymbol = type.CurrencySymbol;
  }
  return style;
}

CellStyle COverrideView::GetRowValueStyle(const ExtType& type, double value) const {
  CellStyle style = MakeRowValueStyle(*m_pDoc, type, value, m_nFontSize);
  const CItem* item = ActiveItem();
  // The blue marks the final forecast row while the item's forecast is pending. It is set after
  // the row's own style, so it also replaces the red of a negative value. The row is recognised by
  // its displayed name, so type.name must hold the same resource string.
  if (m_pDoc->GetProjectState() > 2 && item != nullptr && item->bForecastPending && type.kind == 9 &&
      type.name == GetResourceString(platform::kIdsRowFinalForecast))
    style.textColour = override_colours::kRecordBlue;
  return style;
}

// Overrides need something to adjust: history values, or adjusted values while
// NewProductsForecasting is on. An item with no history and 3 adjusted values is therefore
// overridable with that option and not without it. ApplyReadOnlyRules builds most of its locks on
// this answer.
bool COverrideView::IsItemOverridable() const {
  const CItem* item = ActiveItem();
  if (item == nullptr) return false;
  const bool history = item->series[kSeriesHistory]->m_nCount > 0;
  const bool newProduct =
      m_pDoc->Options().NewProductsForecasting != 0 && item->series[kSeriesAdjusted]->m_nCount > 0;
  // The option decides which flag blocks the item: its own inactivity when SkipDeadSKUs is on, an
  // inactive descendant when it is off.
  const bool dead = m_pDoc->Options().SkipDeadSKUs != 0 ? item->bInactive : item->bHasInactiveDescendant;
  return (history || newProduct) && !dead;
}

// --- Set-up of the grids --------------------------------------------------------------------

void COverrideView::SetSelectionParameters(GridModel& grid) {
  // Cells, whole rows, several ranges and the keyboard select.
  for (int g = kGridYearOverYear; g <= kGridRows; ++g)
    if (&Grid(g) == &grid) GetGridWindow(g)->m_bMultiRowSelect = true;
}

// Columns before the first forecast column show only with the history in the override grid.
void COverrideView::ShowColumnRange(GridModel& grid, int lastColumn) {
  // In the year-over-year layout the history has its own grid, so its columns are hidden here even
  // when DispOverrideHistory is on. Columns after lastColumn keep their state.
  const int first = GetFirstForecastColumn();
  const bool hideHistory = m_pDoc->Options().DispOverrideHistory == 0 || YearOverYear();
  for (int c = 1; c < first && c <= grid.ColumnCount(); ++c) grid.SetColumnHidden(c, hideHistory);
  for (int c = first; c <= lastColumn; ++c) {
    grid.SetColumnHidden(c, false);
    if (m_pDoc->Options().DispOverrideHistory == 0)
      grid.SetColumnWidth(c, std::min(grid.ColumnWidth(c), kMaxHeaderWidth));
  }
}

void COverrideView::SetupYearOverYearGrid() {
  // In the other layouts the history grid is left as it is, with its old rows and styles, so code
  // that reads it must test YearOverYear first.
  if (!YearOverYear()) return;
  GridModel& grid = m_modelHistory;
  const GridModel::LockReleased unlocked(grid);
  SetSelectionParameters(grid);
  grid.SetColumnCount(GetColumnCount(false));
  for (int c = 1; c <= grid.ColumnCount(); ++c) grid.SetColumnHidden(c, false);
  grid.SetRowCount(GetHistoryYearCount());
  CellStyle whole;
  whole.readOnly = true;
  whole.fontSize = m_nFontSize;
  // Starts at row 0 and column 0 so that the headers get the font and the read-only state too; the
  // data style further down starts at column 1.
  grid.ApplyStyle({0, 0, grid.RowCount(), grid.ColumnCount()}, whole);
  if (grid.RowCount() == 0) return;
  CellStyle data;
  data.control = CellControl::NumEdit;
  data.format = GroupedOrFixed(*m_pDoc);
  data.decimals = GetViewSettings().decimals;
  data.align = CellAlign::Centre;
  data.wrap = false;
  data.textColour = override_colours::kDarkCyan;
  data.interior = override_colours::kGreyBack;
  for (int row = 1; row <= grid.RowCount(); ++row)
    for (int column = 1; column <= grid.ColumnCount(); ++column) grid.ClearValue(row, column);
  grid.ApplyStyle(WholeRows(grid, 1, grid.RowCount()), data);
  // Each history year keeps the colour of its row (the value fill draws the years so).
  const int ppy = std::max(m_nPeriodsPerYear, 1);
  // The first row's year is found from the first history period shown. Rows run from the first
  // forecast period of the year, not from period 1, so a start before that point belongs to the
  // row begun a year earlier. With 12 periods and forecasts starting in period 4, a start in
  // period 2 takes the previous year, and one in period 6 keeps its own.
  const int from = std::max(GetProjectFirstHistoryPeriod(*m_pDoc), GetFirstShownHistoryPeriod());
  int year = YearIndexOfPeriod(ppy, from);
  if (PeriodOfYear(ppy, from) < GetFirstForecastPeriodOfYear()) --year;
  // The year advances with the row even where a colour is missing, so later rows still match their
  // years. A row without a colour keeps the grey of the data style.
  for (int row = 1; row <= grid.RowCount(); ++row, ++year) {
    const auto colour = m_yearColours.find(year);
    if (colour == m_yearColours.end()) continue;
    CellStyle yearStyle;
    yearStyle.interior = colour->second;
    grid.ApplyStyle({row, 0, row, grid.ColumnCount()}, yearStyle);
  }
}

void COverrideView::SetupOverrideGrid() {
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  SetSelectionParameters(grid);
  grid.SetColumnCount(GetColumnCount(true));
  ShowColumnRange(grid, grid.ColumnCount());
  int entries = 0;
  for (const auto& [key, type] : m_pDoc->OverrideEditing().RowMap().rows)
    if (key.first == kGridOverride) ++entries;
  // One row more than the map has entries: 12 entries give 13 rows. At least one row therefore has
  // no type, which is why the loops over rows test FindRowType for null.
  grid.SetRowCount(entries + 1);
  // Runs after the row and column counts are set, because its ranges are built from them. The
  // styles applied below leave readOnly unset; one that set it would replace these locks.
  ApplyReadOnlyRules();
  CellStyle font;
  font.fontSize = m_nFontSize;
  grid.ApplyStyle({0, 0, grid.RowCount(), grid.ColumnCount()}, font);
  grid.ApplyStyle(WholeRows(grid, 1, grid.RowCount()), GetDefaultCellStyle());
  // The fixed row count n places the rows below the first three (statistical forecast, baseline,
  // inherited overrides). Rows 4 to n + 3 take overrides, n + 4 is the time fence, n + 5 the
  // forecast, n + 6 the separator, and further typed rows start at n + 7. With n = 3 these are
  // rows 4 to 6, 7, 8, 9 and 10.
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  for (int row = 1; row <= std::min(n + 5, grid.RowCount()); ++row) {
    const ExtType* type = FindRowType(*m_pDoc, kGridOverride, row);
    // Rows of another kind keep the white of the default style, and that includes row 2: the
    // collaboration colour below needs a row 2 of kind 9.
    if (type == nullptr || type->kind != 9) continue;
    CellStyle style = GetDefaultCellStyle();
    style.interior = row == 2 && m_pDoc->IsCollaborationProject() ? override_colours::kCollaborationBaseline
                                                                  : type->GetBackColor();
    grid.ApplyStyle(WholeRows(grid, row, row), style);
  }
  // printf treats a negative precision as if none were given and would write six decimals, so the
  // setting is clamped first: -1 gives "5" and not "5.000000".
  const int decimals = std::clamp(GetViewSettings().decimals, 0, 12);
  const auto shown = [&](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text);
  };
  const double percent = m_pDoc->Options().OverrideByPercent;
  const double increment = m_pDoc->Options().OverrideByIncrement;
  m_form.SetControlText(kIdcPercentEdit, shown(percent));
  // The edit box shows the value with its decimals while the spin button beside it counts in whole
  // steps: 2.5 is shown as set, and the spin starts at 2.
  m_form.SetSpinBeside(kIdcPercentEdit, -100, 100, WholePart(percent, 100));
  m_form.SetControlText(kIdcIncrementEdit, shown(increment));
  m_form.SetSpinBeside(kIdcIncrementEdit, -1000000, 1000000, WholePart(increment, 1000000));
}

void COverrideView::SetupCatalogueGrid() {
  GridModel& grid = m_modelRows;
  const GridModel::LockReleased unlocked(grid);
  SetSelectionParameters(grid);
  grid.SetColumnCount(GetColumnCount(true));
  ShowColumnRange(grid, grid.ColumnCount());
  int k = 0;
  for (const auto& [key, type] : m_pDoc->OverrideEditing().RowMap().rows)
    if (key.first == kGridRows) ++k;
  // With no catalogue rows there is no closing row either, and the styles and covered range below
  // have nothing to apply to.
  if (k == 0) {
    grid.SetRowCount(0);
    return;
  }
  grid.SetRowCount(k + 1);
  grid.SetRowHeight(0, 0); // the catalogue row grid shows no column headers
  for (int row = 1; row <= k + 1; ++row) grid.SetRowHeight(row, 18);
  // The rules cover the override grid and this one together, and skip catalogue rows beyond this
  // grid's row count. They must therefore run again once the new count is set, or added rows would
  // miss their locks.
  ApplyReadOnlyRules();
  CellStyle font;
  font.fontSize = m_nFontSize;
  grid.ApplyStyle({0, 0, grid.RowCount(), grid.ColumnCount()}, font);
  grid.ApplyStyle(WholeRows(grid, 1, grid.RowCount()), GetDefaultCellStyle());
  for (int row = 1; row <= k; ++row) {
    const ExtType* type = FindRowType(*m_pDoc, kGridRows, row);
    if (type == nullptr) continue;
    CellStyle style = GetDefaultCellStyle();
    style.interior = type->GetBackColor();
    grid.ApplyStyle(WholeRows(grid, row, row), style);
  }
  // The closing row: hidden, one covered grey cell.
  const int last = k + 1;
  grid.SetRowHeight(last, 0);
  // The closing row moves with the number of rows. When the rows grow from 5 to 8 it goes from row
  // 6 to row 9, and the old covered range would otherwise stay over row 6, now a data row. The
  // values are cleared below for the same reason: the row may have held data before.
  grid.RemoveCoveredRanges();
  grid.CoverRange({last, 0, last, grid.ColumnCount()});
  CellStyle closing;
  closing.interior = override_colours::kLightGreyBack;
  grid.ApplyStyle({last, 0, last, grid.ColumnCount()}, closing);
  for (int column = 0; column <= grid.ColumnCount(); ++column) grid.ClearValue(last, column);
}

// --- Read-only rules ------------------------------------------------------------------------

void COverrideView::ApplyReadOnlyRules() {
  // The rules go from general to particular, and a later one replaces an earlier one on the cells
  // they share. Row 4, for example, is first opened with the other override rows and then locked
  // again if its type is Reserved. Keep the order when adding a rule.
  GridModel& grid = m_modelOverride;
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const bool wasLocked = grid.ReadOnlyLocked();
  // The grid-wide lock is lifted while the cell rules are written and is put back at the end.
  grid.SetReadOnlyLock(false);
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const int columns = grid.ColumnCount();
  const bool overridable = IsItemOverridable();
  const bool compareBar = m_pDoc->Services().dataSourcesUi->IsCompareForecastsBarShown();
  CellStyle readOnly;
  CellStyle editable;
  readOnly.readOnly = true;
  editable.readOnly = false;
  const auto set = [&](GridModel& g, const GridRange& range, bool locked) {
    // Some ranges come out empty, and they are skipped here so that callers need not test for it.
    // If the forecast starts in column 1, the history range ends at column 0, left of its own
    // start.
    if (range.top > range.bottom || range.left > range.right) return;
    g.ApplyStyle(range, locked ? readOnly : editable);
  };
  set(grid, {1, 0, std::min(3, grid.RowCount()), columns}, true);
  if (!rowStore && n > 0) set(grid, {4, 1, n + 3, columns}, !overridable || compareBar);
  if (const ExtType* type = FindRowType(*m_pDoc, kGridOverride, 4); type != nullptr && type->Reserved)
    set(grid, {4, 0, 4, columns}, true);
  // Columns past the last forecast column take no overrides. An item that is not overridable needs
  // no such rule, since its override rows are already locked across their width.
  if (overridable && GetLastForecastColumn() < columns && n > 0)
    set(grid, {4, GetLastForecastColumn() + 1, n + 3, columns}, true);
  if (overridable && HasTimeFence()) {
    set(grid, {n + 4, 0, n + 4, columns}, true);
    set(grid, GetTimeFenceRange(), true);
  }
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  // The last period of the horizon: a forecast that starts in period 37 with a horizon of 12 ends
  // in 37 - 1 + 12 = 48. An item discontinued before that period gets its discontinued range
  // locked.
  const int lastForecast = ForecastStart() - 1 + m_pDoc->Options().Horizon;
  if (overridable && tree != nullptr && m_pDoc->GetActiveIndex() >= 0 &&
      tree->IsDiscontinuedBefore(m_pDoc->GetActiveIndex(), lastForecast, false))
    set(grid, GetDiscontinuedRange(), true);
  if (HistoryInOverrideGrid() && n > 0)
    set(grid, {4, 1, n + 3, overridable ? GetFirstForecastColumn() - 1 : columns}, true);
  set(grid, {n + 5, 1, n + 5, columns}, !rowStore);

  // Catalogue rows: a calculated row of the item's level takes edits unless the comparison
  // bar shows; every other row is read-only.
  {
    const GridModel::LockReleased unlockedRows(m_modelRows);
    // Without a hierarchy or an active item the level is -1, and then just the calculated rows
    // that fit every level (HierLevel -1) can match.
    const int level =
        tree != nullptr && m_pDoc->GetActiveIndex() >= 0 ? tree->GetLevel(m_pDoc->GetActiveIndex()) : -1;
    for (const auto& [key, type] : m_pDoc->OverrideEditing().RowMap().rows) {
      if (key.first != kGridRows || key.second > m_modelRows.RowCount()) continue;
      const bool calculated =
          type.kind == 4 && (type.HierLevel == -1 || type.HierLevel == level) && overridable;
      set(m_modelRows, {key.second, 1, key.second, m_modelRows.ColumnCount()}, !calculated || compareBar);
    }
  }
  // Columns without a real period take no edits in any row.
  for (int column = 1; column <= columns; ++column)
    if (GetColumnPeriod(column) <= 0) set(grid, {1, column, grid.RowCount(), column}, true);
  // The former lock returns just in the mode without the row store; with the row store the grid
  // stays unlocked and the cells' own read-only styles decide.
  if (!rowStore) grid.SetReadOnlyLock(wasLocked);
}

// --- Headers --------------------------------------------------------------------------------

ExtType COverrideView::BaselineSourceOf(const CItem& item) const {
  // A baseline kind of 0 means that the item names no source of its own and follows the row
  // selected for the document.
  return item.nBaselineRowKind != 0 ? GetExtType(*m_pDoc, item.nBaselineRowKind, item.nBaselineRowIndex)
                                    : GetSelectedRowType(*m_pDoc);
}

// The baseline row's label names the row the item takes its baseline from; a group names the
// one row all its items take, else the plain baseline label.
std::string COverrideView::BaselineRowLabel() const {
  // A group is judged by its members at the deepest level of the hierarchy, another item by its
  // own source. Where neither gives a name, the label of the document's selected row stands; that
  // is the plain label when the selection is the statistical forecast (kind 1).
  const std::string plain = GetResourceString(platform::kIdsRowBaseline);
  const ExtType selected = GetSelectedRowType(*m_pDoc);
  std::string label = selected.kind != 1 ? selected.GetDisplayName() : plain;
  const CItem* item = ActiveItem();
  if (m_pDoc->OverrideEditing().RowMap().sortedRowTypes.rows.empty() || item == nullptr) return label;
  const auto sourceOf = [&](const CItem& of) { return BaselineSourceOf(of); };
  const auto active = [](const CItem& of) {
    return of.bDefined && of.nExclusion == 0 && (of.line.nKind == kLineItem || of.line.nKind == kLineGroup);
  };
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (active(*item) && item->line.nKind == kLineGroup && tree != nullptr) {
    std::vector<int> below;
    tree->CollectDescendantsAtLevel(m_pDoc->GetActiveIndex(), tree->GetMaxDepth(), below);
    std::set<std::string> names;
    bool history = false;
    for (const int index : below) {
      const CItem* member = m_pDoc->GetItem(index);
      if (member == nullptr || !active(*member)) continue;
      // Sources are compared by display name. Three members on "Plan A" leave one name in the set
      // and the group shows it; if one of them uses "Plan B", two names remain and the tests below
      // choose the label.
      names.insert(sourceOf(*member).GetDisplayName());
      history =
          history || member->series[kSeriesHistory]->m_nCount > 0 ||
          (m_pDoc->Options().NewProductsForecasting != 0 && member->series[kSeriesAdjusted]->m_nCount > 0);
    }
    if (names.size() == 1) return *names.begin();
    // Reached when the members differ or none is active. The plain label is used if some member
    // has values to forecast from and either the project's default baseline type is not 1 or the
    // group has its own source.
    if (history && (m_pDoc->ProjectSettings().DefaultBaselineType != 1 || item->nBaselineRowKind != 0))
      return plain;
    return label;
  }
  const ExtType own = sourceOf(*item);
  // The statistical forecast (kind 1) as the source keeps the plain label, as it does when it
  // is the document's selection: its name would repeat the first row's.
  static constexpr int kNamedKinds[] = {3, 4, 6, 7, 8, 11, 13, 14};
  if (own.kind == 0) return selected.name;
  // Another kind, or a listed kind with an empty name, falls through to the label of the
  // document's selection.
  if (std::ranges::find(kNamedKinds, own.kind) != std::end(kNamedKinds) && !own.name.empty()) return own.name;
  return label;
}

void COverrideView::SetRowHeaders() {
  const GridModel::LockReleased unlockedOverride(m_modelOverride);
  const GridModel::LockReleased unlockedRows(m_modelRows);
  SetColumnHeaders();
  GridModel& grid = m_modelOverride;
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  CellStyle header;
  header.readOnly = true;
  header.interior = override_colours::kHeaderGrey;
  header.align = CellAlign::Left;
  header.fontSize = m_nFontSize;
  CellStyle columnHeader;
  columnHeader.readOnly = true;
  columnHeader.interior = override_colours::kColumnHeaderBlue;
  columnHeader.weight = 400;
  columnHeader.fontSize = m_nFontSize;
  grid.ApplyStyle({0, 0, 0, 0}, header);
  grid.ApplyStyle({0, 1, 0, grid.ColumnCount()}, columnHeader);
  if (YearOverYear()) m_modelHistory.ApplyStyle({0, 1, 0, m_modelHistory.ColumnCount()}, columnHeader);
  const auto label = [&](int row, const std::string& text) {
    // The grid may have fewer rows than the fixed layout expects, so labels for rows beyond its
    // end are dropped.
    if (row > grid.RowCount()) return;
    grid.SetValue(row, 0, text);
    grid.ApplyStyle({row, 0, row, 0}, header);
  };
  label(1, GetResourceString(platform::kIdsRowStatisticalForecast));
  label(2, BaselineRowLabel());
  label(3, GetResourceString(platform::kIdsRowInheritedOverrides));
  for (int row = 4; row <= n + 3; ++row) label(row, GetRowDisplayLabel(*m_pDoc, kGridOverride, row));
  // Must follow the loop above: the selector takes its entries from the header texts just written
  // in column 0.
  if (m_pDoc->Options().OverrideMode83 == 0) FillTargetRowSelector();
  if (m_pDoc->Options().UseTimeFence != 0) label(n + 4, GetRowDisplayLabel(*m_pDoc, kGridOverride, n + 4));
  label(n + 5, GetRowLabel(*m_pDoc, kGridOverride, n + 5));
  const int separator = n + 6;
  if (separator <= grid.RowCount()) {
    const int c = GetFirstForecastColumn();
    m_gridOverride.SetStaticRangeText({separator, 0, separator, c - 1}, "");
    // Empties the note area. FinishOverrideGrid writes the note into the same range, so it has to
    // run after this method or the note is lost.
    m_gridOverride.SetCoveredText({separator, c, separator, grid.ColumnCount()}, "");
    grid.SetValue(separator, 0, GetRowLabel(*m_pDoc, kGridOverride, separator));
    CellStyle grey;
    grey.interior = override_colours::kLightGreyBack;
    grid.ApplyStyle({separator, 0, separator, 0}, grey);
  }
  const auto typedLabel = [&](GridModel& g, int row, const ExtType& type) {
    g.SetValue(row, 0, type.GetDisplayName());
    CellStyle style = header;
    style.interior = override_colours::kHeaderGrey;
    style.weight = type.Bold ? 700 : 400;
    style.italic = type.Italic;
    g.ApplyStyle({row, 0, row, 0}, style);
  };
  for (int row = n + 7; row <= grid.RowCount(); ++row)
    if (const ExtType* type = FindRowType(*m_pDoc, kGridOverride, row)) typedLabel(grid, row, *type);
  for (int row = 1; row <= m_modelRows.RowCount(); ++row)
    if (const ExtType* type = FindRowType(*m_pDoc, kGridRows, row)) typedLabel(m_modelRows, row, *type);
}

// --- Separator note, row visibility, target-row selector -------------------------------------

std::string COverrideView::GetCellStatusNote() const {
  // An empty result has a meaning: ApplyRowVisibility then gives the separator row no height.
  // Without a current cell in an override row there is nothing to report.
  const auto current = m_modelOverride.CurrentCell();
  if (!current || !IsOverrideRow(kGridOverride, current->first)) return {};
  const int column = current->second;
  const int period = GetColumnPeriod(column);
  std::string note;
  // A full lock takes precedence; the partial-lock note appears when the column is not locked as a
  // whole but not free either.
  if (IsPeriodLocked(column)) {
    note = "[" + GetResourceString(platform::kIdsWordLocked) + "] ";
  } else if (!IsPeriodFree(column)) {
    note = platform::GetResourceString(platform::kIdsPartialLockNote);
  }
  const auto changed = [](const std::string& user, const platform::OleDate& stamp) {
    std::string text = GetResourceString(platform::kIdsOverrideLastChangedBy);
    text = app::ReplaceFirst(text, "%1", user);
    return app::ReplaceFirst(text, "%2", app::FormatDateTimeLocale(app::OleDateUtcToLocal(stamp)));
  };
  const auto withComment = [](const std::string& comment) {
    return app::ReplaceFirst(GetResourceString(platform::kIdsOverrideWithComment), "%s", comment);
  };
  const CItem* item = ActiveItem();
  if (item == nullptr) return note;
  // The item's stored record for the period comes first. The edit store is asked only when there
  // is none, and it is keyed by row and column, not by period.
  if (const auto hit = item->overrideRecords.find(period); hit != item->overrideRecords.end()) {
    note += changed(hit->second.strUser, hit->second.created);
    if (!hit->second.strComment.empty()) note += withComment(hit->second.strComment);
    return note;
  }
  const OverrideEditStore::OverrideCell* cell = m_pDoc->OverrideEditing().Edits().FindCell(
      kGridOverride, static_cast<std::uint32_t>(current->first), static_cast<std::uint32_t>(column));
  // A cell can still be in the edit store when the item has no override for the period; it then
  // adds nothing to the note.
  if (cell != nullptr && item->HasOverride(period)) {
    note += changed(cell->user, cell->stamp);
    if (!cell->comment.empty()) note += withComment(cell->comment);
  }
  return note;
}

void COverrideView::FinishOverrideGrid() {
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  // The note belongs to the row-store mode; in the other mode the text is emptied and
  // ApplyRowVisibility closes the row.
  const std::string note = m_pDoc->Options().OverrideMode83 != 0 ? GetCellStatusNote() : std::string();
  const int separator = GetFixedOverrideRowCount(m_pDoc->Options()) + 6;
  if (separator <= grid.RowCount()) {
    const int c = GetFirstForecastColumn();
    m_gridOverride.SetStaticRangeText({separator, 0, separator, c - 1}, "");
    m_gridOverride.SetCoveredText({separator, c, separator, grid.ColumnCount()}, note);
  }
  ApplyRowVisibility();
}

int COverrideView::StandardRowHeight() const {
  if (m_pDoc->Options().AutoScaleGrid != 0) return GridModel::kDefaultRowHeight;
  const int language = GetAppLocale().nUiLanguage;
  // Three interface languages get rows of 20 where the others get 18. With AutoScaleGrid on, the
  // language plays no part.
  return language == 4 || language == 17 || language == 18 ? 20 : 18;
}

bool COverrideView::RowMapHasType(int grid, int row) const {
  return FindRowType(*m_pDoc, grid, row) != nullptr;
}

void COverrideView::ApplyRowVisibility() {
  const GridModel::LockReleased unlockedOverride(m_modelOverride);
  const GridModel::LockReleased unlockedRows(m_modelRows);
  if (m_form.IsGridShown(kGridRows) && m_modelRows.RowHeight(0) != 0) m_modelRows.SetRowHeight(0, 0);
  const int standard = StandardRowHeight();
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const CItem* item = ActiveItem();
  // Decides whether row 3 shows. Locked forecasts are enough by themselves; otherwise one item
  // with an inherited override within the horizon suffices. The list starts with the active item,
  // so that item is checked even without a hierarchy. With the row store the search is skipped,
  // because row 3 stays closed there.
  bool inherited = m_pDoc->HierarchyEditing().ForecastsLocked();
  if (!inherited && item != nullptr && !rowStore) {
    const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
    std::vector<int> below{m_pDoc->GetActiveIndex()};
    if (tree != nullptr)
      tree->CollectDescendantsAtLevel(m_pDoc->GetActiveIndex(), tree->GetMaxDepth(), below);
    inherited = std::ranges::any_of(below, [&](int i) {
      const CItem* end = m_pDoc->GetItem(i);
      return end != nullptr && end->HasInheritedOverrideInHorizon();
    });
  }
  std::set<std::pair<int, int>> visible;
  for (const auto& [key, type] : m_pDoc->OverrideEditing().RowMap().rows) {
    const auto [g, row] = key;
    if (g < 1 || g > 4) continue;
    // Outside the catalogue grid the fixed rows ignore Display: row 1 is closed, row 2 is open,
    // row 3 follows the inherited overrides, and row n + 4 follows UseTimeFence. Their tests come
    // before the Display test for that reason. With n = 3, row 7 opens with the time fence even if
    // its Display is 0, while row 5 with Display 0 closes.
    int h = standard;
    if (g == kGridRows) {
      if (type.Display <= 0) h = 0;
      if (type.kind == 14 && !HistoryInOverrideGrid()) h = 0;
    } else if (row == 2) {
      h = standard;
    } else if (row == 3) {
      h = !rowStore && inherited ? standard : 0;
    } else if (row == n + 4) {
      h = m_pDoc->Options().UseTimeFence != 0 ? standard : 0;
    } else if (row == 1 || type.Display <= 0) { // n >= 0: row 1 is none of the rows above
      h = 0;
    }
    GridModel& grid = Grid(g);
    if (row > grid.RowCount()) continue;
    if (grid.RowHeight(row) != h || h == 0 || grid.IsRowHidden(row)) {
      // Rows are closed by a height of 0, not by the hidden flag. The flag is cleared so that the
      // height alone decides and a row can reopen.
      grid.SetRowHidden(row, false);
      grid.SetRowHeight(row, h);
    }
    if (h != 0) visible.insert(key);
  }
  // Set after the loop, which may have given this row a height from its Display if the map holds
  // an entry for it.
  const int separator = n + 6;
  if (separator <= m_modelOverride.RowCount())
    m_modelOverride.SetRowHeight(separator, rowStore && !GetCellStatusNote().empty() ? standard : 0);
  // A selection that starts in a row just closed would leave later actions working on cells the
  // planner cannot see. The top row of the selection is the one tested.
  GridRange selected;
  if (!visible.empty() && GetSelectedRange(selected) && !visible.contains({m_nFocusGrid, selected.top}))
    m_modelOverride.ClearSelection();
}

void COverrideView::FillTargetRowSelector() {
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const ExtType* fourth = FindRowType(*m_pDoc, kGridOverride, 4);
  // A Reserved row 4 takes no overrides, as in ApplyReadOnlyRules, so the choice then starts at
  // row 5.
  const int s = fourth != nullptr && fourth->Reserved ? 5 : 4;
  std::vector<std::pair<std::string, int>> entries;
  for (int row = s; row <= n + 3; ++row) entries.emplace_back(m_modelOverride.ValueText(row, 0), row);
  m_form.SetSelectorEntries(kIdcTargetRow, entries);
  // Keeps the earlier choice where it still exists. With n = 3 and rows 4 to 6, a stored 9 becomes
  // 6. With n = 0 there are no entries: the result is 4, the lower bound, and nothing is selected.
  m_nFirstEditRow = std::max(s, std::min(m_nFirstEditRow, n + 3));
  if (!entries.empty()) m_form.SelectSelectorData(kIdcTargetRow, m_nFirstEditRow);
}

} // namespace vantrel::ui
