// The override view's value fills: the history (in the override grid's history columns or
// the year-over-year grid), the fixed rows of the override grid over the forecast columns
// with their running quarter and year totals, and the item's change history read from the
// project database.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/rgb_colour.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/document_services.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

// The style's attributes over the cell's own, as the grid kit's override mode writes a
// style: what the grid's set-up gave the cell (read-only, its control) stays unless the
// style says otherwise.
void ApplyCellStyle(GridModel& grid, int row, int column, const CellStyle& style) {
  grid.ApplyStyle({row, column, row, column}, style);
}

// Only narrower columns are widened to this; a wider one keeps its width.
constexpr int kMinHistoryColumnWidth = 60;
// Doubles that went through different calculations seldom match exactly, so a gap up to this size
// counts as unchanged: 100.0000005 against 100 is the same value.
constexpr double kChangedThreshold = 1e-6;

// The marker is recognised by exact equality. Once it has been scaled, rounded or added to
// something it no longer matches, so test a value before doing arithmetic on it.
bool IsMissing(double value) { return value == kMissingValue; }

// A value cell in its style: "NA" for a missing value, else the number.
void ShowValueCell(GridModel& grid, int row, int column, const CellStyle& style, double value) {
  ApplyCellStyle(grid, row, column, style);
  if (IsMissing(value))
    grid.SetValue(row, column, "NA");
  else
    grid.SetNumber(row, column, value);
}

// The colour with its luminance lowered: the total columns' darker shade of a row's colour.
Colour Darker(Colour colour, int amount) {
  // The negated amount turns Lighten into a darkening step, so callers pass a positive number: 20
  // for quarter totals, 30 for year totals.
  RgbColour rgb = RgbColour::FromPacked(colour);
  return rgb.Lighten(static_cast<std::int16_t>(-amount));
}

// The grid's notifications stay quiet while it is filled.
class QuietScope {
 public:
  // The earlier state is read before quiet is switched on and put back by the destructor, also on
  // an early return. A scope opened inside another one therefore does not wake the grid too soon.
  explicit QuietScope(GridModel& grid) : grid_(grid), was_(grid.Notifier().Quiet()) {
    grid_.Notifier().SetQuiet(true);
  }
  ~QuietScope() { grid_.Notifier().SetQuiet(was_); }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  GridModel& grid_;
  bool was_;
};

// A history cell's value as the override store keeps it: twelve decimals, trimmed.
std::string StoredHistoryText(double value) {
  char text[96];
  // The number is right-aligned in 64 characters, so the blanks in front have to go; trailing
  // zeros stay. 12.5 becomes "12.500000000000".
  std::snprintf(text, sizeof text, "%64.12f", value);
  std::string kept(text);
  kept.erase(0, kept.find_first_not_of(' '));
  return kept;
}

// Running totals of the override grid's rows: one for the quarter, one for the year, each
// emptied after its total column.
struct RunningTotals {
  // Keyed by grid row. A row gets an entry only once it is seeded or receives a value, and rows
  // without an entry get no cell in the total column.
  std::map<int, double> quarter, year;

  // Replaces whatever the row has gathered so far, so it must run before the first Add for that
  // row.
  void Seed(int row, double quarterStart, double yearStart) {
    quarter[row] = quarterStart;
    year[row] = yearStart;
  }
  // Missing values never reach a total.
  void Add(int row, double value) {
    if (IsMissing(value)) return;
    quarter[row] += value;
    year[row] += value;
  }
};

} // namespace

// --- History ------------------------------------------------------------------------------

int COverrideView::FillHistory() {
  // The year-over-year grid takes precedence over the history columns, and only that path returns
  // a row number; the other paths return 0.
  if (YearOverYear()) return FillYearOverYearGrid();
  if (HistoryInOverrideGrid()) FillHistoryColumns();
  return 0;
}

void COverrideView::FillHistoryColumns() {
  const CItem* item = ActiveItem();
  if (item == nullptr) return;
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  const int n = GetFixedOverrideRowCount(m_pDoc->Options());
  const int forecastRow = n + 5;
  CellStyle value = GetDefaultCellStyle();
  value.textColour = override_colours::kBlack;
  value.weight = 400;
  value.readOnly = true;
  CellStyle total = value;
  total.weight = 700;
  const int lastHistoric = m_pDoc->Calendar().LastHistoricPeriod();
  const int units = m_pDoc->ProjectSettings().UnitsIndex;
  // Total columns carry a marker instead of a period, so the last real period to their left tells
  // which quarter or year to sum. While it is 0 no period has been passed and the total shows
  // "NA".
  int lastReal = 0;
  for (const auto& [column, p] : m_columns.columnPeriods) {
    // The walk ends at the first column whose period lies after the history. With 24 as the last
    // historic period, a total column behind 24 is still filled, and the column of period 25 stops
    // the loop.
    if (p > lastHistoric) break;
    // These rows hold no history values and only get their background; the numbers go into the
    // forecast row, n + 5.
    for (int row = 2; row <= n + 3; ++row)
      SetCellBackColour(row, column, p == 0 ? override_colours::kGreyBack : override_colours::kLightGreyBack,
                        2);
    if (p == kQuarterTotalColumn || p == kYearTotalColumn) {
      const double sum = lastReal <= 0              ? kMissingValue
                         : p == kQuarterTotalColumn ? item->SumQuarterToPeriod(kSeriesHistory, lastReal)
                                                    : item->SumYearOfPeriod(kSeriesHistory, lastReal);
      CellStyle style = total;
      style.interior = override_colours::kGreyBack;
      ShowValueCell(grid, forecastRow, column, style, sum);
    } else if (p >= 1) {
      lastReal = p;
      CellStyle style = value;
      style.interior = override_colours::kLightGreyBack;
      ApplyCellStyle(grid, forecastRow, column, style);
      const bool inHistory = item->HasCompleteCalendar() && item->HasSeriesValue(kSeriesHistory, p);
      const double v = inHistory ? item->GetSeriesValue(kSeriesHistory, p, units > 0) : kMissingValue;
      // A gap in the history leaves the cell blank, unlike a missing total, which reads "NA".
      if (IsMissing(v))
        grid.ClearValue(forecastRow, column);
      else
        grid.SetNumber(forecastRow, column, v);
    }
    if (grid.ColumnWidth(column) < kMinHistoryColumnWidth)
      grid.SetColumnWidth(column, kMinHistoryColumnWidth);
  }
}

int COverrideView::FillYearOverYearGrid() {
  const CItem* item = ActiveItem();
  if (item == nullptr) return 0;
  GridModel& grid = m_modelHistory;
  const QuietScope quiet(grid);
  const GridModel::LockReleased unlocked(grid);
  const int ppy = m_nPeriodsPerYear;
  const bool quarterTotals = m_pDoc->Options().ShowOverrideQuarterlyTotal != 0 && AllowsQuarterTotals(ppy);
  const bool yearTotals = m_pDoc->Options().ShowOverrideYearlyTotal != 0 && ppy > 1;
  const bool fromMap = m_pDoc->Options().ShowFCHistinYOYGrid != 0;
  // The width of one full year, used below to decide when a row is finished. Twelve periods with
  // both kinds of total make 12 + 4 + 1 = 17 columns.
  const int columnsPerRow = ppy + (quarterTotals ? 4 : 0) + (yearTotals ? 1 : 0);
  CellStyle value = GetDefaultCellStyle();
  value.textColour = override_colours::kBlack;
  value.weight = 400;
  value.readOnly = true;
  CellStyle total = value;
  total.weight = 700;
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const std::set<int> quarterEnds = BuildQuarterEnds(ppy);
  const int units = m_pDoc->ProjectSettings().UnitsIndex;
  // Sums the mapped history over both ends of the range. One missing value makes the whole sum
  // missing, while a period with no entry in the map simply adds nothing.
  const auto mapSum = [&](int from, int to) {
    double sum = 0;
    for (auto it = m_historyByPeriod.lower_bound(from); it != m_historyByPeriod.end() && it->first <= to;
         ++it) {
      if (IsMissing(it->second)) return kMissingValue;
      sum += it->second;
    }
    return sum;
  };
  const auto write = [&](int row, int column, double v, const CellStyle& style, Colour back) {
    CellStyle own = style;
    own.interior = back;
    ShowValueCell(grid, row, column, own, v);
  };
  int r = 1;
  // The range starts at the later of the two first periods and ends at the earlier of the item's
  // last period and the forecast origin, so it may be empty; then the loop does not run and 1 is
  // returned.
  const int from = std::max(GetProjectFirstHistoryPeriod(*m_pDoc), GetFirstShownHistoryPeriod());
  const int to = std::min(item->GetLastPeriod(false), GetForecastOriginPeriod(*m_pDoc));
  for (int p = from; p <= to; ++p) {
    const auto hit = m_columns.yoyPeriods.find(p);
    if (hit == m_columns.yoyPeriods.end()) continue;
    const int c = hit->second;
    const int q = PeriodOfYear(ppy, p);
    const auto colour = m_yearColours.find(YearIndexOfPeriod(ppy, p));
    const Colour b = colour == m_yearColours.end() ? override_colours::kDarkCyan : colour->second;
    // Tracks the rightmost column written for this period. Each total moves it on by one, which
    // puts the year total right after the quarter total, or directly after the period when quarter
    // totals are off.
    int last = c;
    const bool inHistory = item->HasSeriesValue(kSeriesHistory, p);
    const auto mapped = m_historyByPeriod.find(p);
    if (inHistory || mapped != m_historyByPeriod.end()) {
      double v = 0;
      // With the map as source, a period that only the item's own series knows is shown as "NA";
      // the two sources are not mixed within a cell.
      if (fromMap)
        v = mapped != m_historyByPeriod.end() ? mapped->second : kMissingValue;
      else if (item->HasCompleteCalendar())
        v = item->GetSeriesValue(kSeriesHistory, p, units > 0);
      // The edit store is addressed by the same row and column as the grid cell, so both must be
      // written with the same r and c.
      store.GetOrCreateCell(kGridYearOverYear, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c))
          .display = StoredHistoryText(v);
      write(r, c, v, value, b);
    }
    if (quarterTotals && quarterEnds.contains(q)) {
      // Steps back to the first period of the quarter. With 12 periods a year, the sixth gives (6
      // - 1) % 3 = 2, so the sum covers the fourth to the sixth. In a 53-week year the last
      // quarter has 14 weeks, 40 to 53; the general formula would give (53 - 1) % 13 = 0 and sum
      // week 53 alone.
      const int quarterStart = ppy == 53 && q == 53 ? p - 13 : p - (q - 1) % (ppy / 4);
      const double s = fromMap ? mapSum(quarterStart, p) : item->SumQuarterToPeriod(kSeriesAdjusted, p);
      last = c + 1;
      // A missing total keeps the plain colour of its year; only a real sum gets the darker shade.
      write(r, last, s, total, IsMissing(s) ? b : Darker(b, 20));
    }
    if (yearTotals && q == ppy) {
      // The year runs back over ppy periods including this one: for period 24 with 12 a year, 13
      // to 24.
      const double s = fromMap ? mapSum(p - ppy + 1, p) : item->SumYearOfPeriod(kSeriesAdjusted, p);
      ++last;
      write(r, last, s, total, IsMissing(s) ? b : Darker(b, 30));
    }
    // Moves to the next row once the last column of the year is reached. In the 17-column layout,
    // a twelfth period in column 15 puts its quarter total in 16 and its year total in 17, and the
    // row is complete.
    if (last >= columnsPerRow) ++r;
  }
  // The row where the next period would go: one past the last row when that one is full, else the
  // last row itself.
  return r;
}

// --- The fixed rows of the override grid ----------------------------------------------------

void COverrideView::FillOverrideGrid() {
  GridModel& grid = m_modelOverride;
  const GridModel::LockReleased unlocked(grid);
  const QuietScope quiet(grid);
  // Emptied before the item is checked, so that without an active item no values of the previous
  // one remain.
  m_shownForecast.clear();
  CItem* item = ActiveItem();
  if (item == nullptr) return;
  const _inivalex& options = m_pDoc->Options();
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const int index = m_pDoc->GetActiveIndex();
  const int n = GetFixedOverrideRowCount(options);
  const int fenceRow = n + 4;
  const int forecastRow = n + 5;
  const int first = ForecastStart();
  const int c0 = GetFirstForecastColumn();
  const bool rowStore = options.OverrideMode83 != 0;
  const int units = m_pDoc->ProjectSettings().UnitsIndex;
  const bool timeFence = HasTimeFence();
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  // The first total column usually covers a quarter that began in the history. Its historic part
  // is fetched here as the starting sum: 100 from history plus forecasts of 20 and 30 gives a
  // total of 150. With quarter totals off the start is 0.
  const double pq = options.ShowOverrideQuarterlyTotal != 0 && AllowsQuarterTotals(m_nPeriodsPerYear)
                        ? item->SumHistoryQuarterBeforePeriod(first)
                        : 0.0;
  const double py = options.ShowOverrideYearlyTotal != 0 && m_nPeriodsPerYear > 1
                        ? item->SumHistoryYearBeforePeriod(first)
                        : 0.0;
  // The baseline row's type is a precondition for all period columns; without it the loop below
  // skips them, and the totals have nothing to show.
  const ExtType* baseType = FindRowType(*m_pDoc, kGridOverride, 2);
  // Row 1 without a row type of its own takes the baseline row's.
  const auto rowType = [&](int row) -> const ExtType* {
    const ExtType* type = FindRowType(*m_pDoc, kGridOverride, row);
    return type == nullptr && row == 1 ? baseType : type;
  };
  // Percent or not, a type with Format 2 has its style picked from the rounded value, while the
  // period cell itself still receives the unrounded number. With Precision 1, 0.1234567 is judged
  // as 0.12346.
  const auto valueStyle = [&](const ExtType& type, double v) {
    if (type.Format == 2) v = RoundToDecimals(v, type.Precision + 4);
    return GetRowValueStyle(type, v);
  };
  // Clearing the value alone would leave the style of an earlier fill behind, so the default style
  // is applied too.
  const auto empty = [&](int row, int column) {
    ApplyCellStyle(grid, row, column, GetDefaultCellStyle());
    grid.ClearValue(row, column);
  };
  // Puts the number into the edit store beside the grid, together with its period and the lock
  // state of the column.
  const auto store_ = [&](int row, int column, int p, double v) {
    store.SetCellNumber(kGridOverride, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column), p,
                        v, IsPeriodLocked(column), true, false);
  };
  RunningTotals totals;
  // A value row with its totals seeded at the first forecast period.
  const auto showValue = [&](int row, int column, int p, double v, bool seeded) {
    // The row type is dereferenced without a test, so callers must make sure the row has one; the
    // loop below checks rows 1 and 3 and the baseline type first.
    ShowValueCell(grid, row, column, valueStyle(*rowType(row), v), v);
    store_(row, column, p, v);
    if (seeded && p == first) totals.Seed(row, pq, py);
    totals.Add(row, v);
  };
  const auto forecastCell = [&](int k, int p) {
    const ExtType* type = FindRowType(*m_pDoc, kGridOverride, forecastRow);
    if (type == nullptr || !item->HasSeriesValue(kSeriesAdjusted, p)) {
      empty(forecastRow, k);
      return;
    }
    double v = item->GetSeriesValue(kSeriesAdjusted, p, units > 0);
    const bool locked = IsPeriodLocked(k);
    const auto record = item->overrideRecords.find(p);
    const bool hasRecord = rowStore && record != item->overrideRecords.end();
    // A record in this state no longer counts as an override: the cell is not marked as changed,
    // and its tooltip falls back to the inherited or base text.
    const bool deletePending = hasRecord && record->second.nState == 3;
    const auto& inheritedByPeriod = item->inheritedOverrides.Read();
    const auto inherited = inheritedByPeriod.find(p);
    const bool hasInherited = inherited != inheritedByPeriod.end();
    bool changed = false;
    bool commented = false;
    bool saved = true;
    if (rowStore) {
      OverrideEditStore::OverrideCell& cell = store.GetOrCreateCell(
          kGridOverride, static_cast<std::uint32_t>(forecastRow), static_cast<std::uint32_t>(k));
      // The record's comment replaces the one in the store; without a record, the comment already
      // in the cell stays and still earns the mark below.
      if (hasRecord) cell.comment = record->second.strComment;
      cell.locked = locked;
      saved = cell.saved;
      // For an active, defined end item the inherited value replaces the adjusted one, converted
      // to the chosen unit: 10 with a factor of 2.5 shows 25. If either part is missing the result
      // is missing, since multiplying the marker would give an ordinary-looking number.
      if (item->IsDefinedEndItem() && !item->bInactive && hasInherited) {
        const double factor = units < 1 ? 1.0 : item->GetUnitFactor(units, p);
        v = IsMissing(factor) || IsMissing(inherited->second.dValue) ? kMissingValue
                                                                     : inherited->second.dValue * factor;
      }
      // Compared without a baseline there is nothing the forecast could differ from.
      const double adjusted = item->GetSeriesValue(kSeriesAdjusted, p, false);
      const double base = item->HasSeriesValue(kSeriesBaseline, p)
                              ? item->GetSeriesValue(kSeriesBaseline, p, false)
                              : kMissingValue;
      changed = !deletePending && !IsMissing(adjusted) && !IsMissing(base) &&
                std::fabs(adjusted - base) > kChangedThreshold;
      commented = !cell.comment.empty() || (hasRecord && !record->second.strComment.empty());
    }
    // Gets one entry per cell shown, in column order. Cells left empty above add none, so a
    // position in this list is not a period offset.
    m_shownForecast.push_back(v);
    CellStyle style = valueStyle(*type, v);
    if (changed) {
      style.weight = 700;
      style.italic = true;
    }
    if (rowStore) {
      // Applied after the value style, so the time fence makes the cell read-only whatever the row
      // type allows.
      if (tree != nullptr && tree->IsInTimeFence(index, p)) style.readOnly = true;
      if (commented) style.control = CellControl::CommentMark;
      if (hasRecord && m_pDoc->OverrideEditing().HasUncommittedEdits()) {
        style.textColour = override_colours::kRecordBlue;
        style.interior = override_colours::kWhite;
      }
    } else {
      style.readOnly = true;
    }
    ShowValueCell(grid, forecastRow, k, style, v);
    if (rowStore) {
      const platform::OleDate none = platform::OleDate::Invalid();
      // The tooltip names the closest source: the cell's own override, then an inherited one, and
      // otherwise the base forecast or, if the value differs from the baseline, an indirect
      // override.
      if (HasOverrideContent(forecastRow, k) && !deletePending) {
        const OverrideRecord shown = GetPeriodRecord(forecastRow, k);
        SetCellTooltip(kGridOverride, forecastRow, k, p, shown.strText1, shown.strComment, shown.created,
                       shown.strUser, GetResourceString(platform::kIdsWordOverride), saved ? 1 : 0,
                       shown.bLock ? 1 : 0);
      } else if (hasInherited) {
        SetCellTooltip(kGridOverride, forecastRow, k, p, "", "", inherited->second.created,
                       inherited->second.strUser, GetResourceString(platform::kIdsInheritedOverrideSource), 1,
                       inherited->second.bLock ? 1 : 0);
      } else {
        SetCellTooltip(kGridOverride, forecastRow, k, p, "", "", none, "",
                       GetResourceString(changed ? platform::kIdsHeadingIndirectOverride
                                                 : platform::kIdsWordBaseForecast),
                       -1, -1);
      }
    }
    // With the row store on, a missing value is shown as "NA" but not written to the edit store.
    if (!(rowStore && IsMissing(v))) store_(forecastRow, k, p, v);
    if (p == first) totals.Seed(forecastRow, pq, py);
    totals.Add(forecastRow, v);
    if (rowStore) {
      if (locked) SetCellBackColour(forecastRow, k, override_colours::kGreyBack, kGridOverride);
    } else {
      SetCellBackColour(forecastRow, k, type->GetBackColor(), kGridOverride);
    }
    // Must stay after the colouring above, because it overwrites it. Inside the fence the fence
    // colour wins over the lock colour; outside it, unlocked cells turn white.
    if (timeFence) {
      const bool inFence = tree != nullptr && tree->IsInTimeFence(index, p);
      SetCellBackColour(forecastRow, k,
                        inFence  ? override_colours::kTimeFenceBack
                        : locked ? override_colours::kGreyBack
                                 : override_colours::kWhite,
                        kGridOverride);
    }
  };
  // The running totals rely on visiting columns from left to right, with each total column behind
  // the periods it covers.
  for (const auto& [k, p] : m_columns.forecastColumns) {
    if (k < c0) continue;
    if (p > 0) {
      if (baseType == nullptr) continue;
      if (rowType(1) != nullptr && item->HasSeriesValue(kSeriesStatistical, p))
        showValue(1, k, p, item->GetSeriesValue(kSeriesStatistical, p, units > 0), true);
      else
        empty(1, k);
      if (item->HasSeriesValue(kSeriesBaseline, p))
        showValue(2, k, p, item->GetSeriesValue(kSeriesBaseline, p, units > 0), true);
      else
        empty(2, k);
      // Set after the value is shown, because showing it applies the row's style; an empty
      // baseline cell gets this colour as well.
      SetCellBackColour(2, k,
                        m_pDoc->ProjectSettings().ProjCollabType == 1
                            ? override_colours::kCollaborationBaseline
                            : baseType->GetBackColor(),
                        kGridOverride);
      if (const ExtType* inherited = FindRowType(*m_pDoc, kGridOverride, 3)) {
        if (item->HasInheritedOverride(p)) {
          double v = item->GetSeriesValue(kSeriesInheritedOverrides, p, units > 0);
          // In this mode the row shows the difference from the baseline: an inherited 120 over a
          // baseline of 100 shows 20. Without a baseline it shows "NA" and adds nothing to the
          // totals.
          if (options.OverrideMode != 0 && !IsMissing(v)) {
            const double base = item->GetSeriesValue(kSeriesBaseline, p, units > 0);
            v = IsMissing(base) ? kMissingValue : v - base;
          }
          // Not seeded, so the totals of this row start from 0 and contain no history.
          showValue(3, k, p, v, false);
          SetCellBackColour(3, k, inherited->GetBackColor(), kGridOverride);
        }
      }
      // Only periods inside the fence are written, and they go to the grid and the totals but not
      // to the edit store.
      if (timeFence && tree != nullptr && FindRowType(*m_pDoc, kGridOverride, fenceRow) != nullptr &&
          tree->IsInTimeFence(index, p)) {
        const double v = tree->GetTimeFenceValue(index, p);
        if (!IsMissing(v)) {
          ApplyCellStyle(grid, fenceRow, k, valueStyle(*rowType(fenceRow), v));
          grid.SetNumber(fenceRow, k, v);
          SetCellBackColour(fenceRow, k, override_colours::kTimeFenceBack, kGridOverride);
          totals.Add(fenceRow, v);
          if (item->IsDefinedEndItem() && !item->bInactive && item->nTimeFenceStart > 0)
            SetCellTip(kGridOverride, fenceRow, k,
                       app::ReplaceFirst(GetResourceString(platform::kIdsTimeFenceOriginTip), "%s",
                                         GetPeriodLabel(*m_pDoc, item->nTimeFenceStart)));
        }
      }
      forecastCell(k, p);
    } else if (p == kQuarterTotalColumn || p == kYearTotalColumn) {
      // Only the map of the column at hand is used and emptied. After a first quarter of 60 the
      // quarter sum starts again at 0 while the year keeps 60, so a second quarter of 90 brings
      // the year to 150.
      std::map<int, double>& sums = p == kQuarterTotalColumn ? totals.quarter : totals.year;
      for (const auto& [row, sum] : sums) {
        const ExtType* type = rowType(row);
        // Rows that show no total are still emptied with the others below, so nothing carries over
        // into the next span.
        if (type == nullptr || type->ShowRowTotal == 0) continue;
        CellStyle style = valueStyle(*type, sum);
        style.weight = 700;
        style.readOnly = true;
        style.interior = Darker(row == 2 && m_pDoc->ProjectSettings().ProjCollabType == 1
                                    ? override_colours::kCollaborationBaseline
                                    : type->GetBackColor(),
                                p == kQuarterTotalColumn ? 20 : 30);
        ApplyCellStyle(grid, row, k, style);
        // Rounding happens once on the finished sum, so rounding errors of single periods do not
        // pile up.
        grid.SetNumber(row, k, type->Format == 2 ? RoundToDecimals(sum, type->Precision + 4) : sum);
      }
      sums.clear();
    }
  }
  FinishOverrideGrid();
}

// --- Change history -------------------------------------------------------------------------

bool COverrideView::ReportDatabaseFailure(bool failed) {
  // One success is remembered for good, and from then on a failure counts even if the connection
  // has dropped. Before that, a failure without a connection stays silent.
  if (!failed) {
    m_bDatabaseRead = true;
  } else if (!m_bDatabaseFailed && (m_bDatabaseRead || m_pDoc->Database().Connection().IsConnected())) {
    m_form.ShowMessage(GetResourceString(platform::kIdsOverrideDatabaseUnreadable));
  }
  // Remembers that the message was shown, so repeated failures show it once; the next successful
  // read resets this. A silent failure is not remembered, so a later one can still be reported.
  m_bDatabaseFailed = failed && (m_bDatabaseRead || m_pDoc->Database().Connection().IsConnected());
  return failed;
}

int COverrideView::LoadChangeHistory() {
  const CItem* item = ActiveItem();
  const int first = ForecastStart();
  const int last = LastForecastPeriod();
  if (item == nullptr) {
    m_changeHistory.clear();
    return 0;
  }
  auto changes = m_pDoc->Database().Overrides().ReadOverrideChanges(item->GetLevelKeys(), first, last);
  // A database that cannot be read keeps the history shown until now.
  if (ReportDatabaseFailure(!changes.has_value())) {
    int total = 0;
    // The returned count has to match the history that was kept, so it is taken from the old
    // lists.
    for (const auto& [period, list] : m_changeHistory) total += static_cast<int>(list.size());
    return total;
  }
  m_changeHistory.clear();
  int total = 0;
  for (int p = first; p <= last; ++p) {
    // The index operator creates an entry for each period in the range, so a period without
    // changes holds an empty list.
    std::vector<OverrideRecord>& list = m_changeHistory[p];
    auto hit = changes->find(p);
    if (hit == changes->end()) continue;
    list = std::move(hit->second);
    total += static_cast<int>(list.size());
  }
  return total;
}

// Hands out a copy, which stays valid after the next load; a period outside the loaded range gives
// an empty list.
std::vector<OverrideRecord> COverrideView::GetChangeHistory(int period) const {
  const auto hit = m_changeHistory.find(period);
  return hit == m_changeHistory.end() ? std::vector<OverrideRecord>() : hit->second;
}

} // namespace vantrel::ui
