// The override view's bulk edits and the statistics of a selection: the "%" and "±" quick
// adjustments that write a percentage or an increment of a source row into the row that
// receives overrides, the "=" spread of a total over the selection, and the counts, sum and
// numbers of the selected cells that the status bar summarises.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_spread.h"
#include "app/ui/override/override_view.h"
#include "app/ui/status_bar/status_panes.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

namespace {

// Matched against ExtType::kind by IsConvertedSourceRow. Rows of this kind show values in units
// other than the item's own, so the quick adjustments and the spread have to convert before they
// write an override.
constexpr int kConvertedRowKind = 2;

// The percentage and the increment take what their spin buttons offer.
struct AmountRange {
  // Both ends belong to the range: ReadAdjustmentAmount refuses only what lies strictly below the
  // lowest or above the highest.
  double lowest, highest;
};
constexpr AmountRange kPercentRange{-100.0, 100.0};
constexpr AmountRange kIncrementRange{-1000000.0, 1000000.0};

// The limits are whole numbers, so printing them without decimals loses nothing in the
// out-of-range message.
std::string RangeText(double value) { return FormatNumberCompact(value, 0); }

// The formula's factor or amount: six decimals with the trailing zeros and point dropped.
std::string FormulaNumber(double value) { return FormatNumberCompact(value, 6); }

// The sizes are compared first because std::equal walks the length of a and would read past the
// end of a shorter b. The casts keep toupper defined for characters with a negative char value.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// An optional sign, digits or decimal characters, "E" or "e", an optional sign, digits.
bool IsExponentNumber(std::string_view text, char decimal) {
  // A test of shape only; the value itself is read later by GetCellDouble. "1.5E-3" passes, "12"
  // fails for want of an exponent letter and "E5" fails for want of a mantissa.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t mantissa = i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == decimal))
    ++i;
  if (i == mantissa || i >= text.size() || (text[i] != 'E' && text[i] != 'e')) return false;
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t exponent = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  // The first condition turns down "1E+", which has no exponent digits, and the second turns down
  // "1E5x", which has text left over.
  return i > exponent && i == text.size();
}

// After an optional "-", only digits and the decimal and thousands characters.
bool IsPlainNumber(std::string_view text, char decimal, char thousands) {
  // Only a minus is taken off, so "+5" fails. The emptiness test after it keeps a lone "-" from
  // counting as a number, while "-1,234.5" passes when the comma separates thousands.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::ranges::all_of(text, [&](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == decimal || c == thousands;
  });
}

} // namespace

// Returns true only for a number that was read and lies in range, and then stores it in the
// document's options as the last amount of its kind. On a failure the stored option keeps its
// previous value, though the output argument may already hold the refused number.
bool COverrideView::ReadAdjustmentAmount(bool byPercent, double& amount) {
  const int box = byPercent ? kIdcPercentEdit : kIdcIncrementEdit;
  if (ReadNumber(box, amount) != 0) return false;
  const AmountRange range = byPercent ? kPercentRange : kIncrementRange;
  if (amount < range.lowest || amount > range.highest) {
    std::string text = platform::GetResourceString(platform::kIdsAdjustmentOutOfRange);
    // Each call fills the leftmost "%s" that remains, so the order here has to match the resource
    // text: what was typed, then the lowest and the highest allowed amount.
    text = app::ReplaceFirst(text, "%s", m_form.ControlText(box));
    text = app::ReplaceFirst(text, "%s", RangeText(range.lowest));
    m_form.ShowMessage(app::ReplaceFirst(text, "%s", RangeText(range.highest)));
    return false;
  }
  (byPercent ? m_pDoc->Options().OverrideByPercent : m_pDoc->Options().OverrideByIncrement) = amount;
  return true;
}

// Only the catalogue grid can hold converted rows here. While the history has the focus, the row
// numbers belong to another model, so the answer is false before any row type is looked up.
bool COverrideView::IsConvertedSourceRow(int row) const {
  if (m_bHistoryFocus || m_nFocusGrid != kGridRows) return false;
  const ExtType* type = FindRowType(*m_pDoc, kGridRows, row);
  return type != nullptr && type->kind == kConvertedRowKind;
}

// Takes one source row and writes one override per period into m_nFirstEditRow, as a formula that
// names the source where possible and as a plain number otherwise. It neither recalculates nor
// redraws the form's grids; OnPercent and OnIncrement do that after it returns.
void COverrideView::ApplyQuickAdjustment(bool byPercent) {
  double amount = 0.0;
  if (!ReadAdjustmentAmount(byPercent, amount)) return;
  GridRange selection;
  // The changelog lists past edits; it is no source of values.
  if (!GetSelectedRange(selection) || m_nFocusGrid == kGridChangelog) return;
  // Only the top row of the selection serves as the source, however many rows are selected.
  const int source = selection.top;
  if (m_nFocusGrid == kGridOverride && source < 2) return; // the statistical forecast is no source

  const _inivalex& options = m_pDoc->Options();
  const bool rowStore = options.OverrideMode83 != 0;
  const bool converted = IsConvertedSourceRow(source);
  const bool inherited = !m_bHistoryFocus && m_nFocusGrid == kGridOverride && source == 3;
  // A formula is written only if formulas are enabled, row-store mode is off and the source is
  // neither a converted row nor the inherited overrides in row 3 of the override grid.
  const bool numeric = options.UseOverrideFormulas == 0 || rowStore || converted || inherited;
  // Decides whether the override contains the source value or just the change. For a source of 200
  // and 10 percent, z = 1 gives 200 * 10 * 0.01 + 200 = 220, while z = 0 gives 20.
  const double z = options.OverrideMode != 0 ? 0.0 : 1.0;
  // IsCellRefused and CanDeleteInRow work out the forecast row with the same sum, so a change to
  // the row layout has to reach all three.
  const int forecastRow = GetFixedOverrideRowCount(options) + 5;
  // With the year-over-year history in focus, source and target columns differ by this offset. If
  // the first forecast column is 13, the shift is 12 and history column 3 feeds override column
  // 15. In the other cases both use the same column number.
  const int shift = m_bHistoryFocus && YearOverYear() ? GetFirstForecastColumn() - 1 : 0;
  const CGridWnd& from = *GetGridWindow(m_nFocusGrid);
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();

  std::string reference;
  if (m_bHistoryFocus) {
    // The last year row refers to the history one year before each target period.
    const int years = m_modelHistory.RowCount();
    // With 12 periods a year and three history rows, row 3 gives 12 * (3 - 3 - 1) = -12 and row 1
    // gives -36.
    reference = "HIST[" + std::to_string(m_nPeriodsPerYear * (source - years - 1)) + "]";
  } else {
    reference =
        store.GetRowReference(static_cast<std::uint32_t>(m_nFocusGrid), static_cast<std::uint32_t>(source));
  }

  // A row formulas cannot name takes the numeric form.
  const bool writesNumbers = numeric || reference.empty();

  // DeleteSelectedCells deletes nothing while this flag is set. The loop below leaves a column
  // with continue and never returns, which is what guarantees that the flag is cleared again.
  m_bAdjusting = true;
  const GridModel::LockReleased unlocked(m_modelOverride);
  const GridRange editable = GetEditableRange();
  int adjusted = 0;
  // The loop counts in columns of the override grid: the selection is shifted first and then cut
  // to the editable range. Reads from the source therefore have to subtract the shift again.
  for (int i = std::max(editable.left, selection.left + shift);
       i <= std::min(editable.right, selection.right + shift); ++i) {
    if (rowStore && IsPeriodLocked(i)) continue;
    const int period = GetColumnPeriod(i);
    if (period <= 0) continue;
    double t = 0.0;
    // An empty source cell is skipped, not treated as zero; otherwise an increment would create
    // overrides in periods that have no source value.
    if (from.Grid().ValueText(source, i - shift).empty() || !from.GetCellDouble(source, i - shift, t))
      continue;
    ++adjusted;
    if (writesNumbers) {
      double value = 0.0;
      if (byPercent) {
        // A percentage is the same in any unit, so for a converted row it is applied to the item's
        // forecast, which is already in its own units. An unreadable forecast counts as 0.
        if (converted) t = m_gridOverride.GetCellDouble(forecastRow, i, t) ? t : 0.0;
        value = t * amount * 0.01 + z * t;
      } else if (converted) {
        double baseline = 0.0;
        double forecast = 0.0;
        if (!m_gridOverride.GetCellDouble(2, i, baseline)) baseline = 0.0;
        if (!m_gridOverride.GetCellDouble(forecastRow, i, forecast)) forecast = 0.0;
        // Without a forecast or a source value there is no conversion ratio to undo.
        if (forecast == 0.0 || t == 0.0) continue;
        // The amount is added in the row's units and the sum divided by the conversion ratio. With
        // a forecast of 50, a converted value of 100 and an amount of 10, the ratio is 2 and the
        // result (100 + 10) / 2 = 55. When the override holds only the change, a baseline of 40 is
        // taken off, leaving 15.
        value = (t + amount) / (t / forecast) - (options.OverrideMode != 0 ? baseline : 0.0);
      } else {
        value = z * t + amount;
      }
      SetCellFormulaFromNumber(kGridOverride, m_nFirstEditRow, i, period, value, false, true);
    } else {
      std::string formula;
      if (byPercent) {
        // For 10 percent the factor is 1.1 when the override replaces the value and 0.1 when it
        // holds just the change, for example "=HIST[-12]*1.1".
        formula = "=" + reference + "*" + FormulaNumber(amount * 0.01 + z);
      } else if (options.OverrideMode != 0) {
        // An override that holds only the change needs no source: the increment is the whole
        // formula.
        formula = "=" + FormulaNumber(amount);
      } else {
        formula = "=" + reference + "+" + FormulaNumber(amount);
      }
      SetCellFormulaAndStamp(kGridOverride, m_nFirstEditRow, i, period, formula, false, true);
    }
    // The colours are set after the write because writing ends in RedrawCell, which applies the
    // row's style anew. The background is read back first since SetCellColors takes both colours
    // at once.
    Colour text = 0;
    Colour background = 0;
    m_gridOverride.GetCellColors(m_nFirstEditRow, i, text, background);
    m_gridOverride.SetCellColors(m_nFirstEditRow, i, override_colours::kUnsavedRed, background);
  }
  m_bAdjusting = false;
  if (adjusted > 0) SetPendingEdits(true);
}

// The new overrides have to be in the store before the recalculation, and the other views are told
// only once the results are up to date.
void COverrideView::OnPercent() {
  ApplyQuickAdjustment(true);
  RecalculateCells();
  NotifyValueChanged();
  m_form.ShowGrids();
}

void COverrideView::OnIncrement() {
  ApplyQuickAdjustment(false);
  RecalculateCells();
  NotifyValueChanged();
  m_form.ShowGrids();
}

// Takes the total typed into the total box, lets SpreadTotal divide it over the values of the
// selection's top row and writes the shares to m_nFirstEditRow as unsaved numbers.
void COverrideView::OnSpreadTotal() {
  GridRange selection;
  if (!GetSelectedRange(selection) || m_nFocusGrid == kGridChangelog) return;
  if (m_bHistoryFocus && selection.right > GetLastForecastColumn()) {
    m_form.ShowMessage(platform::GetResourceString(platform::kIdsRangeBeyondForecast));
    return;
  }
  // Both totals describe the selection as it was before the edit, so they have to be taken before
  // the first cell is written. Without a time fence its part is 0.
  const double selectionTotal = GetSelectionTotal(false);
  const double fenceTotal = HasTimeFence() ? GetSelectionTotal(true) : 0.0;
  double typed = 0.0;
  if (ReadNumber(kIdcTotalEdit, typed) != 0) return;

  const int shift = m_bHistoryFocus && YearOverYear() ? GetFirstForecastColumn() - 1 : 0;
  const GridRange editable = GetEditableRange();
  const bool rowStore = m_pDoc->Options().OverrideMode83 != 0;
  const CGridWnd& from = *GetGridWindow(m_nFocusGrid);
  // The span's period columns that take a share (a total column takes none).
  std::vector<int> columns;
  std::vector<double> values;
  for (int i = std::max(editable.left, selection.left + shift);
       i <= std::min(editable.right, selection.right + shift); ++i) {
    if (i > GetLastForecastColumn() || GetColumnPeriod(i) <= 0) continue;
    double v = 0.0;
    // Unlike in the quick adjustments, a cell without a readable number stays in as 0, so its
    // column still takes part in the spread.
    if (!from.GetCellDouble(selection.top, i - shift, v)) v = 0.0;
    columns.push_back(i);
    values.push_back(v);
  }
  // The result is matched to the columns by position: spread[k] belongs to columns[k]. Both lists
  // therefore have to grow together in the loop above.
  const std::vector<double> spread = SpreadTotal(typed, selectionTotal, fenceTotal, values);
  const GridModel::LockReleased unlocked(m_modelOverride);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const int i = columns[k];
    if (rowStore && IsPeriodLocked(i)) continue;
    const double value = ToSourceUnits(selection, i, spread[k]);
    if (value == kMissingValue) continue;
    SetCellFormulaFromNumber(kGridOverride, m_nFirstEditRow, i, GetColumnPeriod(i), value, false, true);
    Colour text = 0;
    Colour background = 0;
    m_gridOverride.GetCellColors(m_nFirstEditRow, i, text, background);
    m_gridOverride.SetCellColors(m_nFirstEditRow, i, override_colours::kUnsavedRed, background);
    SetPendingEdits(true);
  }
  if (!columns.empty()) NotifyValueChanged();
  RecalculateCells();
  NotifySelectedPeriods();
  m_form.ShowGrids();
}

// A spread over a converted row of the catalogue grid is in that row's units: the value
// goes back to the item's own units through the ratio of the aggregate to the item's
// forecast at the period. -9999 when the aggregate is missing.
double COverrideView::ToSourceUnits(const GridRange& selection, int column, double value) const {
  if (!IsConvertedSourceRow(selection.top)) return value;
  const CItem* item = ActiveItem();
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  if (item == nullptr || tree == nullptr) return value;
  const ProjectSettingsRecord& settings = m_pDoc->ProjectSettings();
  // The project's units apply unless the selection ends on another converted row whose name, in
  // column 0, FindUnits recognises.
  int units = settings.UnitsIndex;
  if (selection.bottom != selection.top && IsConvertedSourceRow(selection.bottom)) {
    const int named = settings.FindUnits(m_modelRows.ValueText(selection.bottom, 0));
    if (named >= 0) units = named;
  }
  const int period = GetColumnPeriod(column);
  const double factor = item->GetUnitFactor(units, period);
  const double own = !item->HasSeriesValue(kSeriesAdjusted, period) ? 0.0
                     : factor == kMissingValue
                         ? kMissingValue
                         : item->GetSeriesValue(kSeriesAdjusted, period, false) * factor;
  const double aggregate = tree->GetAggregateValue(m_pDoc->GetActiveIndex(), kSeriesAdjusted, period, units);
  // OnSpreadTotal skips a column for which this comes back, so its override stays as it was.
  if (aggregate == kMissingValue) return kMissingValue;
  // With an own value of 50 and an aggregate of 200, a ratio of 4 turns a share of 80 into 20. An
  // own value near zero would make the division meaningless, so the share is then returned
  // unconverted, as it is for a ratio not above kSpreadNoRatio.
  if (std::abs(own) > 1e-9 && std::abs(aggregate / own) > kSpreadNoRatio) return value / (aggregate / own);
  return value;
}

// Looks only at the top row of the selection. The output is reset first, so a missing selection
// yields zero counts and not those of an earlier call.
void COverrideView::CollectSelectionStatistics(SelectionStatistics& out) {
  out = SelectionStatistics{};
  GridRange selection;
  if (!GetSelectedRange(selection)) return;
  const CGridWnd& window = *GetGridWindow(m_nFocusGrid);
  const GridModel& grid = window.Grid();
  const int row = selection.top;
  for (int column = selection.left; column <= selection.right; ++column) {
    if (GetCellPeriod(column, m_bHistoryFocus) <= 0) continue;
    // Counted before the text is looked at, so empty cells are included; nonEmptyCells is the
    // narrower count.
    ++out.periodColumns;
    // The counts by format follow the cell's style alone, so an empty cell counts as well. A
    // numeric style also spares the text the shape tests further down.
    const CellStyle& style = grid.OwnStyle(row, column);
    bool takenAsNumber = false;
    if (style.control == CellControl::Edit || style.control == CellControl::NumEdit) {
      if (style.format == CellNumberFormat::Fixed || style.format == CellNumberFormat::Thousands) {
        ++out.fixedCells;
        takenAsNumber = true;
      } else if (style.format == CellNumberFormat::Percent) {
        ++out.percentCells;
        takenAsNumber = true;
      }
    } else if (style.control == CellControl::Currency) {
      ++out.currencyCells;
      takenAsNumber = true;
    }
    if (row > grid.RowCount() || column > grid.ColumnCount()) continue;
    std::string text = grid.ValueText(row, column);
    app::RemoveLineBreaksAndTrim(text);
    if (text.empty()) continue;
    ++out.nonEmptyCells;
    out.texts.insert(text);
    // One such cell makes the selection non-numeric and ends the scan. Columns to its right are
    // not counted, while its text is already in the set for the summary.
    if (EqualsNoCase(text, "NA") || EqualsNoCase(text, "ERR")) {
      out.numericCells = 0;
      return;
    }
    // A text that names a period counts as non-empty but not as a number, even if it consists of
    // digits.
    if (ParsePeriodText(*m_pDoc, text).has_value()) continue;
    if (!takenAsNumber && !IsExponentNumber(text, m_chDecimal) &&
        !IsPlainNumber(text, m_chDecimal, m_chThousands))
      continue;
    double value = 0.0;
    if (!window.GetCellDouble(row, column, value)) continue;
    FormulaValue number = FormulaValue::Plain(value);
    if (value == kMissingValue) number.error = number.null = true;
    out.numbers.push_back(number);
    out.sum += value;
    ++out.numericCells;
  }
}

void COverrideView::ShowSelectionStatistics(const GridRange& range) {
  // Relies on the numeric order of the grid constants: a grid numbered outside this span gets no
  // statistics.
  if (m_nFocusGrid < kGridYearOverYear || m_nFocusGrid > kGridChangelog) return;
  const GridModel& grid = Grid(m_nFocusGrid);
  if (range.top < 1 || range.bottom > grid.RowCount()) return;
  int precision = GetViewSettings().decimals;
  if (m_nFocusGrid == kGridOverride && !m_bHistoryFocus)
    if (const ExtType* type = FindRowType(*m_pDoc, kGridOverride, range.top)) precision = type->Precision;
  SelectionStatistics statistics;
  CollectSelectionStatistics(statistics);
  std::string text;
  if (statistics.periodColumns > 0) {
    SelectionCounts counts;
    counts.cells = statistics.periodColumns;
    counts.nonEmpty = statistics.nonEmptyCells;
    counts.numeric = statistics.numericCells;
    // Here the count comes from the cells' number format, whereas the numeric count above comes
    // from the texts that could be read as numbers.
    counts.numbers = statistics.fixedCells;
    counts.currencies = statistics.currencyCells;
    counts.percents = statistics.percentCells;
    counts.precision = precision;
    counts.sum = statistics.sum;
    std::vector<SelectedCell> values;
    for (const FormulaValue& number : statistics.numbers)
      values.push_back({number.value, false, number.error, std::string()});
    text = SelectionSummaryText(counts, values, statistics.texts,
                                ProjectSummaryFormat(*m_pDoc, precision, precision));
  }
  // With no period column selected, or an empty summary, the status bar falls back to the
  // navigator's text.
  m_pDoc->SetStatusText(text.empty() ? NavigatorSelectionText(m_pDoc) : text);
}

void COverrideView::ShowCellFormulaStatus(int row, int column) {
  const OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const int grid = m_nFocusGrid;
  const bool editable = IsRowEditable(grid, row);
  // Negative indices are raised to 0 before the cast, since -1 would otherwise become 4294967295.
  const auto g = static_cast<std::uint32_t>(std::max(grid, 0));
  const auto r = static_cast<std::uint32_t>(std::max(row, 0));
  const auto c = static_cast<std::uint32_t>(std::max(column, 0));
  if (editable && !m_bHistoryFocus && store.HasCell(g, r, c) && !store.IsDeletePending(g, r, c)) {
    m_pDoc->SetStatusText(store.GetCellFormula(g, r, c));
    return;
  }
  m_pDoc->SetStatusText(NavigatorSelectionText(m_pDoc));
}

} // namespace vantrel::ui
