/*
 * Turns the bound document into what a graph is drawn from: the range of periods, the plot
 * geometry, the value scale and the mapping between periods, values and pixels. ComputeLayout
 * comes first; it fills the series map, settles scrolling, then fixes the period range and the
 * areas in layout_. ComputeValueScale needs that data area, and the mapping methods need both
 * results. OnUpdate marks what has gone stale, and the next ComputeLayout rebuilds it. Many
 * queries read window_ directly and require a bound document.
 */
#include "app/ui/graph/graph_view_model.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/document/document/database_session/database_connection_area.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/document_services.h"
#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_calendar.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/document/window_document.h"
#include "app/ui/graph/graph_mapping.h"

namespace vantrel {
namespace {

constexpr int kViewKindOverride = 3;
constexpr int kCumulativeDiagnostics = 40;

// Line items and groups must be defined to have data; the non-forecast kinds pass without that
// test.
bool HasGraphData(const CItem& item) {
  const int kind = item.line.nKind;
  return ((kind == kLineItem || kind == kLineGroup) && item.bDefined) || IsNonForecastKind(kind);
}

// Periods split into year and period with floor division, so periods before year 0 still
// fall into the right year.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// The result lies in 0 to b - 1 for positive b, also for negative a: FloorMod(-1, 12) is 11, where
// the % operator gives -1.
int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

} // namespace

// Kinds that are not graph windows share number 1 with the main window.
int GraphWindowOfKind(int viewKind) {
  if (viewKind >= kGraphKindWindow2 && viewKind <= kGraphKindWindow5) return viewKind - kGraphKindWindow2 + 2;
  return 1;
}

bool IsGraphWindowKind(int viewKind) {
  return viewKind == kGraphKindWindow || (viewKind >= kGraphKindWindow2 && viewKind <= kGraphKindWindow5);
}

CGraphViewModel::CGraphViewModel(int viewKind) {
  series_.viewKind = viewKind;
  series_.timeSeriesWindow = IsGraphWindowKind(viewKind);
}

// doc_ and window_ are set together, so a test of doc_ covers both. The item list is reloaded only
// for a graph window that has a view slot; in the other cases the earlier list stays.
void CGraphViewModel::Bind(CScriptDoc* doc) {
  doc_ = doc;
  window_ = doc != nullptr ? &WindowSide(*doc) : nullptr;
  if (doc_ == nullptr || !IsGraphWindowKind(ViewKind())) return;
  const CViewSlot* slot = FindViewSlotOf(*window_, ViewKind());
  if (slot == nullptr) return;
  series_.multiItems.clear();
  // Indexes the project no longer has (or a layout's hot-list mark) are not drawn.
  for (const int index : slot->itemSet)
    if (index >= 0 && window_->GetItem(index) != nullptr) series_.multiItems.push_back(index);
}

// The slot's record is emptied as well, since Bind would otherwise bring the old list back.
void CGraphViewModel::ClearMultiItems() {
  series_.multiItems.clear();
  if (doc_ == nullptr) return;
  if (CViewSlot* slot = FindViewSlotOf(*window_, ViewKind());
      slot != nullptr && IsGraphWindowKind(ViewKind()))
    slot->itemSet.clear();
}

// Takes the recorded set as it stands, without the check for existing items that Bind makes.
void CGraphViewModel::TakeRecordItems() {
  if (doc_ == nullptr) return;
  if (const CViewSlot* slot = FindViewSlotOf(*window_, ViewKind()))
    series_.multiItems.assign(slot->itemSet.begin(), slot->itemSet.end());
}

// --- Queries -------------------------------------------------------------------------------------

GraphOptions& CGraphViewModel::GetGraphOptions() const {
  // Pane 0 is skipped: the graph index counts from 0 and its options start at GraphPanes[1].
  return window_->Options().GraphPanes[static_cast<std::size_t>(GraphIndex()) + 1];
}

// Null without an active item. Otherwise the pointer leads into the item's writable scales, so a
// change through it is a change to the item.
ItemGraphScale* CGraphViewModel::GetItemScaleSetting() const {
  CItem* item = GetActiveItem();
  return item == nullptr ? nullptr : &item->graphScales.Write()[static_cast<std::size_t>(GraphIndex())];
}

void CGraphViewModel::ShowPeriodsInOtherViews(int lower, int upper) const {
  window_->Services().views->UpdateViewsWithPeriods(ViewKind(), lower, upper);
}

// Gives null for an unbound view too, so one null test on the result covers both cases.
CItem* CGraphViewModel::GetActiveItem() const { return doc_ == nullptr ? nullptr : window_->GetActiveItem(); }

// The set is never empty: without a multi-item list it holds the active index, and without a
// document -1. BuildDefaultTitle relies on this when it tests for a size of one.
std::set<int> CGraphViewModel::GetShownItems() const {
  if (!series_.multiItems.empty()) return {series_.multiItems.begin(), series_.multiItems.end()};
  return {doc_ == nullptr ? -1 : window_->GetActiveIndex()};
}

// The document test must stand before GetGraphOptions, which reads window_ without checking it.
bool CGraphViewModel::IsTimeSeriesGraphWindow() const {
  return IsGraphWindowKind(ViewKind()) && doc_ != nullptr && GetGraphOptions().GraphType == 0;
}

bool CGraphViewModel::IsYearOverYearGraph() const {
  return IsGraphWindowKind(ViewKind()) && doc_ != nullptr && GetGraphOptions().GraphType == 1;
}

// True where the x axis runs period by period; the year-over-year and accuracy graphs count as
// other layouts.
bool CGraphViewModel::IsTimeSeriesLayout() const { return IsTimeSeriesGraphWindow() || IsDiagnosticsGraph(); }

bool CGraphViewModel::IsCorrelogramMode() const {
  if (!IsDiagnosticsGraph() || doc_ == nullptr) return false;
  const int mode = window_->Options().AdvDiagsGraph;
  return mode >= 36 && mode <= 39;
}

// The accuracy graph is answered first because it ignores the style option, in line with the fixed
// 3 in GetEffectiveGraphStyle.
bool CGraphViewModel::IsGraphStyleTwoOrThree() const {
  if (IsAccuracyGraph()) return true;
  const int style = GetGraphOptions().GraphStyle;
  return style == 2 || style == 3;
}

int CGraphViewModel::GetEffectiveGraphStyle() const {
  return IsAccuracyGraph() ? 3 : GetGraphOptions().GraphStyle;
}

// Among the diagnostics modes only 40 can have a legend.
bool CGraphViewModel::HasLegendEntries() const {
  if (IsDiagnosticsGraph() && (doc_ == nullptr || window_->Options().AdvDiagsGraph != kCumulativeDiagnostics))
    return false;
  return Series().AnyLegendShown();
}

bool CGraphViewModel::IsFittedShown() const {
  return GetSeriesDisplay(Series(), kGraphSeriesFitted) && GetGraphOptions().ShowDataOnly == 0;
}

// Needs an item with a forecast that is not excluded. Styles 2 and 3 hide the interval except in a
// time series window.
bool CGraphViewModel::IsHistoricIntervalShown() const {
  if (!GetSeriesDisplay(Series(), kGraphSeriesHistoricInterval) || GetGraphOptions().ShowDataOnly != 0)
    return false;
  const CItem* item = GetActiveItem();
  if (item == nullptr || item->nExclusion != 0 || !item->HasForecast()) return false;
  const int style = GetEffectiveGraphStyle();
  return IsTimeSeriesGraphWindow() || (style != 2 && style != 3);
}

// The tests run from cheap and general to specific, and later ones rely on the null checks before
// them. For graph windows the answer depends on what the series map holds at the moment, so it can
// change once ComputeGraphSeries has run.
bool CGraphViewModel::CanShowGraph() const {
  if (doc_ == nullptr || window_->GetProjectState() <= 1 || MainItemCountOf(*window_) < 1) return false;
  const CItem* item = GetActiveItem();
  // An active index equal to the main item count lies just past the main items and is refused even
  // if it yields an item.
  if (item == nullptr || !HasGraphData(*item) || window_->GetActiveIndex() == MainItemCountOf(*window_))
    return false;
  const bool endOrGroup = (item->line.nKind == kLineItem || item->line.nKind == kLineGroup) && item->bDefined;
  if (IsAccuracyGraph()) {
    const CViewSlot* slot = FindViewSlotOf(*window_, kGraphKindAccuracy);
    if (!window_->Database().Connection().IsConnected() || slot == nullptr || !slot->open) return false;
    if (item->nExclusion != 0 || !endOrGroup) return false;
    return !GetWaterfallCache(*doc_, false).leads.empty();
  }
  if (item->nExclusion != 0 || !item->HasCompleteCalendar()) return false;
  const int kind = item->line.nKind;
  if (IsDiagnosticsGraph()) return !IsNonForecastKind(kind);
  // The year-over-year lines are keyed by year alone and have no place for a second item, so a
  // multi-item list rules the graph out.
  if (IsYearOverYearGraph() && !series_.multiItems.empty()) return false;
  return std::any_of(Series().begin(), Series().end(), [](const auto& entry) {
    return entry.second.IsVisible() && entry.second.HasPresentValue();
  });
}

// Among the graph windows only the main one can select periods. The override view must also exist
// and be visible, and OverrideMode must be 0.
bool CGraphViewModel::CanSelectPeriods() const {
  if (doc_ == nullptr || (IsGraphWindowKind(ViewKind()) && ViewKind() != kGraphKindWindow)) return false;
  if (window_->Options().OverrideMode != 0) return false;
  const CViewSlot* slot = FindViewSlotOf(*window_, kViewKindOverride);
  return slot != nullptr && slot->frameExists && slot->frameVisible;
}

bool CGraphViewModel::CanAdjustActiveForecast() const {
  const CItem* item = GetActiveItem();
  if (item == nullptr || window_->GetProjectState() < kStateForecastMade) return false;
  // Only main items qualify, so both a negative index and one at or past the count are refused.
  if (window_->GetActiveIndex() < 0 || window_->GetActiveIndex() >= MainItemCountOf(*window_)) return false;
  return IsForecastable(item->bDefined, item->line.nKind, item->nExclusion) && item->HasForecast();
}

// --- Displayed periods ---------------------------------------------------------------------------

int CGraphViewModel::LastHistoricPeriod() const { return window_->Calendar().LastHistoricPeriod(); }

// Splits an absolute period, counted from 1, into year and period. With 12 periods, 14 gives year
// 1 period 2, and 0 gives year -1 period 12. The item's own periodicity goes before the
// calendar's, and the result is at least 1 because it is a divisor.
GraphCalendar CGraphViewModel::SplitPeriod(int c) const {
  const CItem* item = GetActiveItem();
  GraphCalendar record;
  record.periodsPerYear =
      item != nullptr && item->nPpy > 0 ? item->nPpy : std::max(1, window_->Calendar().periodsPerYear);
  record.periodsPerCycle = item != nullptr && item->nPpc > 0 ? item->nPpc : record.periodsPerYear;
  const int p = record.periodsPerYear;
  // With one period per year, each period is a year of its own and its number is 1.
  if (p == 1) {
    record.year = c - 1;
    record.period = 1;
  } else {
    record.year = FloorDiv(c - 1, p);
    record.period = FloorMod(c - 1, p) + 1;
  }
  return record;
}

// The forecast's own start is used when there is one; otherwise it is estimated from the history,
// and an item without history gives 0.
int CGraphViewModel::GetFirstForecastPeriod() const {
  const CItem* item = GetActiveItem();
  if (item == nullptr) return LastHistoricPeriod() + 1;
  if (item->HasForecast()) return item->GetFirstForecastPeriod();
  const int history = item->GetHistoryCount(false);
  if (history <= 0) return 0;
  // Here the forecast would start right after the item's own history, but no later than the
  // calendar's next period. Origin 5 with 20 values gives 25.
  if (window_->Options().SkipDeadSKUs == 0 && GetLevelCount(*doc_) <= 1)
    return std::min(item->GetOrigin() + history - 1, LastHistoricPeriod()) + 1;
  return LastHistoricPeriod() + 1;
}

// Each layout has its own rule. The clip flag matters only for time series layouts, where it lets
// the scroll position move the start.
GraphCalendar CGraphViewModel::GetFirstDisplayedPeriod(bool clip) const {
  int c = LastHistoricPeriod();
  if (IsAccuracyGraph()) {
    const int periods = window_->Options().ReportSettings.TrackingPeriods > 0
                            ? window_->Options().ReportSettings.TrackingPeriods
                            : 6;
    // Tracking periods end before the holdout. With last 36, 6 periods and a holdout of 2 this is
    // 29, and GetLastDisplayedPeriod gives 34, six periods in all.
    c = LastHistoricPeriod() + 1 - periods - window_->Calendar().Holdout;
  } else if (IsYearOverYearGraph()) {
    const CItem* item = GetActiveItem();
    const int ppy = item != nullptr ? item->nPpy : window_->Calendar().periodsPerYear;
    // Goes back whole years from the first forecast period, so the years line up with
    // PositionInYear: 37 with 12 periods and 2 years gives 13.
    c = GetFirstForecastPeriod() - ppy * std::max(1, GetGraphOptions().YearsToDisplay);
  } else if (IsTimeSeriesLayout()) {
    for (const auto& [key, style] : Series())
      if (style.Display && style.HasPresentValue()) c = std::min(c, style.Values.begin()->first);
    // The scroll position counts only after InitScrollRange has run, and only if it does not lie
    // before the first value.
    if (clip && NeedsScrolling() && scrollInitialised_ && GetScrollFirstPeriod() >= c)
      c = GetScrollFirstPeriod();
  }
  return SplitPeriod(c);
}

GraphCalendar CGraphViewModel::GetLastDisplayedPeriod(bool clip) const {
  // Starting from the first displayed period keeps the range from running backwards when no series
  // reaches further.
  int c = GetFirstDisplayedPeriod(true).Absolute();
  if (IsTimeSeriesLayout()) {
    for (const auto& [key, style] : Series())
      if (style.Display && style.HasPresentValue()) c = std::max(c, style.Values.rbegin()->first);
    if (!series_.multiItems.empty()) {
      int to = c;
      // Only the end of the range matters here; the second variable is there to satisfy the call.
      ClampToDiscontinue(c, to);
    }
  }
  if (IsYearOverYearGraph()) {
    const int ppy = window_->Calendar().periodsPerYear;
    // One full year after the calendar's last period, whatever the series hold.
    c = (window_->Calendar().lastYear + 1) * ppy + window_->Calendar().lastPeriod;
  } else if (IsAccuracyGraph()) {
    c = LastHistoricPeriod() - window_->Calendar().Holdout;
  } else if (clip && IsTimeSeriesLayout() && NeedsScrolling()) {
    // Last period of the scroll window: 24 periods from 13 end at 36. Data that stops earlier
    // keeps its own end.
    const int end = windowLength_ + GetScrollFirstPeriod() - 1;
    if (c >= end) c = end;
  }
  return SplitPeriod(c);
}

// --- Scrolling -------------------------------------------------------------------------------------

bool CGraphViewModel::NeedsScrolling() const {
  // Diagnostics graphs show their whole range and do not scroll.
  if (doc_ == nullptr || IsDiagnosticsGraph() || window_->GetProjectState() <= 1 ||
      MainItemCountOf(*window_) < 1)
    return false;
  const GraphOptions& options = GetGraphOptions();
  const int periods = std::max(1, options.PeriodsToDisplay);
  // Longest history and widest window among the listed items. If no item qualifies, both stay
  // equal and the final comparison says no.
  long a = INT_MIN;
  long b = INT_MIN;
  if (!series_.multiItems.empty()) {
    for (int index : series_.multiItems) {
      const CItem* item = index >= 0 && index < MainItemCountOf(*window_) ? window_->GetItem(index) : nullptr;
      if (item == nullptr || !HasGraphData(*item)) continue;
      a = std::max<long>(a, item->GetHistoryCount(false));
      b = std::max<long>(b, static_cast<long>(IsYearOverYearGraph() ? item->nPpy : 1) * periods);
    }
  } else {
    const CItem* item = GetActiveItem();
    if (item == nullptr) return false;
    a = item->GetHistoryCount(false);
    // A time series window is counted in periods, the other layouts in years, hence the factor.
    b = IsTimeSeriesLayout() ? periods : static_cast<long>(item->nPpy) * periods;
  }
  // Scrolling starts only when the history is strictly longer than the window, and not at all
  // while GraphNoZoom is set.
  return options.GraphNoZoom == 0 && b < a;
}

int CGraphViewModel::GetScrollFirstPeriod() const {
  return ScrollFirstPeriod(scrollRange_.first, scrollRange_.second, scrollPosition_);
}

void CGraphViewModel::InitScrollRange() {
  const CItem* item = GetActiveItem();
  const int periods = std::max(1, GetGraphOptions().PeriodsToDisplay);
  windowLength_ = windowLengthAtScrollSetUp_ =
      (!IsTimeSeriesLayout() && item != nullptr ? item->nPpy : 1) * periods;
  // Read before the range is replaced, because the old position has a meaning only within the old
  // range. ScrollPositionFor then looks up the same period in the new one.
  const int oldFirst = GetScrollFirstPeriod();
  const int s = GetFirstDisplayedPeriod(false).Absolute();
  // The last possible start still fills the window: data from 1 to 48 with 24 periods gives a
  // range of 1 to 25. The maximum keeps short data from turning the range round.
  const int e = std::max(GetLastDisplayedPeriod(false).Absolute() - windowLength_ + 1, s);
  scrollRange_ = {s, e};
  scrollPosition_ = ScrollPositionFor(oldFirst, s, e);
  // From here on GetFirstDisplayedPeriod takes the scroll position into account.
  scrollInitialised_ = true;
}

void CGraphViewModel::SetScrollPosition(int position) {
  scrollPosition_ = std::clamp(position, 0, kScrollMax);
}

// Marks the first period after the history that is left once the holdout is taken off: last 36
// with a holdout of 2 gives 35.
void CGraphViewModel::ResetForNewItem() {
  markedPeriod_ = LastHistoricPeriod() - window_->Calendar().Holdout + 1;
}

// --- Document updates ------------------------------------------------------------------------------

bool CGraphViewModel::OnUpdate(int hint, const CViewData* data) {
  // An unbound graph, or one that cannot be shown, answers before any flag or the selection is
  // touched.
  if (doc_ == nullptr || !CanShowGraph()) return true;
  switch (hint) {
    case kGraphHintGeneral:
      // Makes the next ComputeLayout set the scroll range up afresh, if the graph still scrolls.
      scrollInitialised_ = false;
      break;
    case kGraphHintItemData:
      // Set before the early return below, so that a multi-item graph also recomputes its series
      // at the next layout.
      series_.needsRecompute = true;
      if (CanShowGraph() && !series_.multiItems.empty()) return false;
      scrollInitialised_ = false;
      break;
    case kGraphHintValueChanged:
      if (!series_.multiItems.empty()) return false;
      break;
    case kGraphHintPeriodSelection: {
      series_.needsRecompute = true;
      if (!series_.multiItems.empty()) {
        // The pair -1, -1 stands for no selection, which is the state of a graph that shows
        // several items.
        selection_ = {-1, -1};
        return false;
      }
      const std::pair<int, int> before = selection_;
      const CItem* item = GetActiveItem();
      if (item == nullptr || !item->HasForecast() || data == nullptr) {
        selection_ = {-1, -1};
      } else if (GetFirstDisplayedPeriod(true).periodsPerYear >= 1) {
        // The record carries the larger end first; the selection keeps (smaller, larger).
        selection_ = {std::min(data->upper, data->lower), std::max(data->upper, data->lower)};
      }
      // Compared as the ends were sent, before the clamp. With a discontinue period of 40, a
      // selection of 38 to 45 is then stored as 38 to 40.
      const bool changed = selection_ != before;
      ClampToDiscontinue(selection_.first, selection_.second);
      if (!changed) return false;
      break;
    }
    default:
      break;
  }
  return true;
}

// --- Layout ----------------------------------------------------------------------------------------

void CGraphViewModel::SanitiseSeriesValues() {
  // A damaged snapshot can carry NaN or infinite values: they count as missing.
  for (auto& [key, style] : Series())
    for (auto& [period, value] : style.Values)
      if (!std::isfinite(value)) value = kGraphMissingValue;
}

// Returns 1 only when the active item has no history to draw, and 0 in all other cases, including
// those where nothing is laid out.
int CGraphViewModel::ComputeLayout(GraphCanvas& canvas, const GraphRect& client) {
  noHistory_ = false;
  if (doc_ == nullptr) return 0;
  // Graph windows are let through here because CanShowGraph looks at the series that the next call
  // fills. It is asked again after that.
  const bool kindCanShow = IsGraphWindowKind(ViewKind()) || CanShowGraph();
  if (ComputeGraphSeries(*doc_, series_, kindCanShow) == SeriesStep::Stop) return 0;
  SanitiseSeriesValues();
  if (!CanShowGraph()) return 0;
  // Runs once per change of the active item; repeated layouts of the same item keep the marked
  // period.
  if (window_->GetActiveIndex() != lastActiveItem_) {
    lastActiveItem_ = window_->GetActiveIndex();
    ResetForNewItem();
  }
  const CItem* item = GetActiveItem();
  // CanShowGraph has already refused a null active item, so it can be used directly. This exit
  // comes before layout_ is filled, and noHistory_ records the reason.
  if (series_.multiItems.empty() && item->GetHistoryCount(false) <= 0 &&
      window_->Options().NewProductsForecasting == 0) {
    noHistory_ = true;
    return 1;
  }
  const GraphOptions& options = GetGraphOptions();
  if (!NeedsScrolling() || !IsTimeSeriesLayout()) {
    scrollBarShown_ = false;
    scrollInitialised_ = false;
    // Without scrolling the window is as long as the displayed range.
    windowLength_ = GetLastDisplayedPeriod(true).Absolute() - GetFirstDisplayedPeriod(true).Absolute() + 1;
  } else {
    scrollBarShown_ = true;
    // A changed PeriodsToDisplay also calls for a new range, since the window length went into it.
    if (windowLengthAtScrollSetUp_ != options.PeriodsToDisplay || !scrollInitialised_) InitScrollRange();
  }
  // Must follow the scroll setup, which can move both ends of the range.
  layout_.firstDisplayed = GetFirstDisplayedPeriod(true);
  layout_.firstPeriod = layout_.firstDisplayed.Absolute();
  layout_.lastPeriod = GetLastDisplayedPeriod(true).Absolute();
  // Both ends count: 13 to 36 is 24 periods.
  layout_.displayedCount = layout_.lastPeriod - layout_.firstPeriod + 1;

  layout_.graph = client;
  // All the measuring below depends on this font, so it is set before the first text is measured.
  canvas.SetFont(GraphFont{8, 400, "Arial"});
  const GraphTextMetrics metrics = canvas.TextMetrics();
  layout_.digitWidth = std::max(1, canvas.TextExtent("9").width);
  layout_.averageCharWidth = std::max(1, metrics.averageCharWidth);
  layout_.lineHeight = metrics.height + metrics.externalLeading + 1;
  // GetPlotArea reads layout_.graph, so the client rectangle has to be stored before this call.
  // The data area then starts out from the plot area.
  layout_.plot = GetPlotArea(canvas);
  layout_.data = ComputeDataArea(layout_.plot);
  layout_.barWidth = 0;
  // Bars have a width, so the data area is narrowed on both sides by the margin that
  // ComputeBarLayout gives. A year-over-year graph divides the width by the periods of one year
  // rather than by all displayed periods.
  if (Series().HasDisplayedStyleOfKind(kSeriesStyleBars) || IsAccuracyGraph()) {
    int n = layout_.displayedCount;
    if (IsYearOverYearGraph())
      n = layout_.firstDisplayed.periodsPerYear;
    else if (!IsAccuracyGraph() && n < 1)
      n = std::max(n, layout_.firstDisplayed.periodsPerYear);
    const BarLayout bars = ComputeBarLayout(layout_.plot, n);
    layout_.data.left += bars.margin;
    layout_.data.right -= bars.margin;
    layout_.barWidth = bars.barWidth;
  } else if (options.GraphStyle == 1 && !IsAccuracyGraph()) {
    // Style 1 gives up 20 pixels at the top and on the right.
    layout_.data.top += 20;
    layout_.data.right -= 20;
  }
  // Comes last because both branches above move the edges of the data area.
  layout_.pixelsPerPeriod = PixelsPerPeriod(layout_.data, layout_.displayedCount, windowLength_);
  return 0;
}

GraphRect CGraphViewModel::GetPlotArea(GraphCanvas& canvas) const {
  const GraphOptions& options = GetGraphOptions();
  PlotAreaInput input;
  input.yAxisLabel = !options.GraphYAxisLabel.empty();
  input.xAxisLabel = !options.GraphXAxisLabel.empty();
  input.defaultTitle = options.GraphDefaultTitle != 0;
  // A diagnostics graph counts as titled even when GraphTitle is empty, in line with where
  // DrawTitles puts the subtitle.
  input.mainTitle = !options.GraphTitle.empty() || IsDiagnosticsGraph();
  input.accuracyGraph = IsAccuracyGraph();
  input.accuracyLegend = options.ShowLegend != 0;
  input.legendEntries = HasLegendEntries();
  return ComputePlotArea(layout_.graph, canvas.TextExtent("9999.99"), input);
}

// Requires the data area from ComputeLayout. Sets the shared scale in layout_, then a scale of
// their own for the series that need one.
void CGraphViewModel::ComputeValueScale() {
  const GraphOptions& options = GetGraphOptions();
  ValueRangeRules rules;
  rules.accuracyGraph = IsAccuracyGraph();
  const int diagnostics = window_->Options().AdvDiagsGraph;
  rules.symmetric = IsDiagnosticsGraph() && diagnostics >= 37 && diagnostics <= 39;
  const ItemGraphScale* itemScale = GetItemScaleSetting();
  const bool multi = !series_.multiItems.empty();
  // The stored item scale belongs to the active item, so a graph of several items takes its mode
  // and limits from the pane options.
  if (multi) {
    rules.mode = options.GraphScale;
    rules.fixedMin = options.GraphYAxisMin;
    rules.fixedMax = options.GraphYAxisMax;
  } else {
    // The global option replaces only the mode; the fixed limits still come from the item.
    rules.mode =
        options.UseGraphGlobalScale != 0 ? options.GraphGlobalScale : (itemScale ? itemScale->nMode : 0);
    if (itemScale != nullptr) {
      rules.fixedMin = itemScale->dMin;
      rules.fixedMax = itemScale->dMax;
    }
  }
  const ValueRange range = ComputeValueRange(Series(), rules);
  const GraphRect& data = layout_.data;
  const double height = data.bottom - data.top;
  layout_.valueMin = range.min;
  layout_.valueMax = range.max;
  if (range.found) {
    // Pixels grow downwards, so values are subtracted from an origin. A range of 0 to 200 on data
    // from 20 to 420 gives scale 2 and origin 420, and the value 50 lands at 320.
    layout_.valueScale = height / (range.max - range.min);
    layout_.valueOrigin = layout_.valueScale * range.max + data.top;
  } else {
    // Without a value there is no range to divide by, so 0 maps to the bottom and 1 to the top.
    layout_.valueScale = height;
    layout_.valueOrigin = data.bottom;
  }
  for (auto& [key, style] : Series()) {
    // The AutoScale and code tests must match those in ValueToY, which reads ScaleA and ScaleB for
    // the same series. With several items every shown AutoScale series gets its own scale.
    if (!style.Display || !style.AutoScale || !(IsRelativeScaleCode(style.type) || multi) ||
        !style.HasPresentValue())
      continue;
    const ValueRange own = RelativeScaleRange(style.GetMinValue(), style.GetMaxValue());
    style.ScaleA = height / (own.max - own.min);
    style.ScaleB = style.ScaleA * own.max + data.top;
  }
}

// Chooses between the series' own scale and the shared one, so a point is drawn on the scale that
// ComputeValueScale prepared for it.
int CGraphViewModel::ValueToY(const CSeriesStyle& style, double v) const {
  if (style.AutoScale && (IsRelativeScaleCode(style.type) || !series_.multiItems.empty()))
    return ClampToPixel(style.ScaleB - style.ScaleA * v);
  return ClampToPixel(layout_.valueOrigin - layout_.valueScale * v);
}

// --- Mapping -----------------------------------------------------------------------------------------

int CGraphViewModel::PositionInYear(int period) const {
  const int n = std::max(1, layout_.firstDisplayed.periodsPerYear);
  const int f = GetFirstForecastPeriod();
  // The first forecast period takes position 1. With f = 37 and 12 periods, 37 and 49 give 1,
  // while 36 gives 12 and 25 gives 1. Earlier periods need their own formula because % of a
  // negative number is not positive.
  return period >= f ? (period - f) % n + 1 : n - (f - period - 1) % n;
}

GraphPoint CGraphViewModel::PeriodToPoint(int period, double value) const {
  GraphPoint point;
  if (IsYearOverYearGraph()) {
    // At least 2, so that the division by n - 1 holds for one period per year. Twelve positions
    // have eleven gaps: 440 pixels give 40 per step.
    const int n = std::max(2, layout_.firstDisplayed.periodsPerYear);
    point.x = ClampToPixel(layout_.data.left + static_cast<double>(layout_.data.right - layout_.data.left) /
                                                   (n - 1) * (PositionInYear(period) - 1));
  } else {
    point.x = ClampToPixel(layout_.data.left + (period - layout_.firstPeriod) * layout_.pixelsPerPeriod);
  }
  // This is the shared value axis; SeriesPointAt replaces y for series that may have a scale of
  // their own.
  point.y = ClampToPixel(layout_.valueOrigin - layout_.valueScale * value);
  return point;
}

GraphPoint CGraphViewModel::SeriesPointAt(const CSeriesStyle& style, int period, double value) const {
  // Only x is wanted from this call, so the value passed does not matter.
  GraphPoint point = PeriodToPoint(period, 0.0);
  point.y = ValueToY(style, value);
  return point;
}

int CGraphViewModel::PointToPeriod(GraphPoint point) const {
  const int first = layout_.firstPeriod;
  const int last = layout_.lastPeriod;
  const int xFirst = PeriodToPoint(first, 0).x;
  const int xLast = PeriodToPoint(last, 0).x;
  // A single period, or a range squeezed into one pixel column, would mean a division by zero
  // below.
  if (xLast == xFirst) return first;
  // Rounded to the nearest period inside the range; outside it the offset is cut toward zero.
  return first + static_cast<int>(std::trunc(
                     static_cast<double>(point.x - xFirst) / (xLast - xFirst) * (last - first) + 0.5));
}

int CGraphViewModel::NearestHistoryPeriod(GraphPoint point) const {
  const CItem* item = GetActiveItem();
  std::map<int, double> history;
  if (item != nullptr) {
    const int origin = item->GetOrigin();
    for (int i = 0, n = item->GetHistoryCount(false); i < n; ++i)
      if (item->HasSeriesValue(kSeriesHistory, origin + i))
        history[origin + i] = item->GetSeriesValue(kSeriesHistory, origin + i, true);
    // Mapped history fills gaps only: try_emplace leaves a period that already has the item's own
    // value alone.
    for (const auto& [period, value] : item->mappedHistory.Read()) history.try_emplace(period, value);
  }
  return NearestPeriod(history, point,
                       [this](int period, double value) { return PeriodToPoint(period, value); });
}

GraphPoint CGraphViewModel::PeriodMarkerPoint(int period) const {
  GraphPoint point = PeriodToPoint(period, 0.0);
  // In the year-over-year layout the period before the last is moved one pixel to the left.
  if (IsYearOverYearGraph() && period == layout_.lastPeriod - 1) --point.x;
  point.y = layout_.plot.bottom - 1;
  return point;
}

// True means that a discontinue period is set, not that an end was moved. Ends before it,
// including the -1 of an empty selection, stay as they are.
bool CGraphViewModel::ClampToDiscontinue(int& from, int& to) const {
  if (doc_ == nullptr || window_->GetActiveIndex() < 0) return false;
  const int stop =
      window_->GetActiveItemCollection().GetDiscontinuePeriod(ActiveIndexInCollectionOf(*window_));
  if (stop <= 0) return false;
  from = std::min(from, stop);
  to = std::min(to, stop);
  return true;
}

bool CGraphViewModel::GetForecastValueRange(int itemIndex, double& min, double& max) const {
  // The limits start reversed so that the first value replaces both. FLT_MIN would not do for the
  // maximum, being the smallest positive number.
  min = FLT_MAX;
  max = -FLT_MAX;
  const CItem* item = doc_ == nullptr ? nullptr : window_->GetItem(itemIndex);
  if (item == nullptr) return doc_ == nullptr || window_->Options().NewProductsForecasting == 0;
  bool any = false;
  const int first = item->GetFirstForecastPeriod();
  for (int p = first, end = first + item->GetHorizon(); p < end; ++p) {
    if (!item->HasSeriesValue(kSeriesAdjusted, p)) continue;
    const double value = item->GetSeriesValue(kSeriesAdjusted, p, true);
    if (value == kGraphMissingValue || !std::isfinite(value)) continue;
    min = std::min(min, value);
    max = std::max(max, value);
    any = true;
  }
  // Without any value the result is false only while NewProductsForecasting is on. With it off the
  // result is true and min stays above max, which callers have to expect.
  return !(window_->Options().NewProductsForecasting != 0 && !any);
}

// --- Trend-cycle series -------------------------------------------------------------------------

bool CGraphViewModel::CanComputeTrendCycle() const {
  // The trend-cycle needs a far enough project state, history, a shown series and one of two model
  // types; styles 2 and 3 and the accuracy graph leave it out.
  if (doc_ == nullptr || window_->GetProjectState() < 3) return false;
  const CItem* item = GetActiveItem();
  if (item == nullptr || item->GetHistoryCount(false) <= 0) return false;
  // A fitted model is normally required; with NewProductsForecasting on, values in the adjusted
  // series are enough.
  const bool fitted = item->nFitLength >= 1 || (window_->Options().NewProductsForecasting != 0 &&
                                                item->series[kSeriesAdjusted]->m_nCount > 0);
  if (!fitted || IsGraphStyleTwoOrThree() || IsAccuracyGraph()) return false;
  if (!GetSeriesDisplay(Series(), kGraphSeriesTrendCycle)) return false;
  const int model = item->line.pModel != nullptr ? item->line.pModel->GetType() : 0;
  return model == kModelExSm || model == kModelComponent;
}

void CGraphViewModel::ComputeTrendCycle() {
  // Cleared before the checks, so that a refusal or a failed fill leaves no values of an earlier
  // item behind.
  trendCycle_.clear();
  if (!CanComputeTrendCycle()) return;
  CSeriesStyle computed;
  // The type tells FillSeriesStyle which series to compute, so it is set before the call.
  computed.type = kGraphSeriesTrendCycle;
  if (!FillSeriesStyle(*doc_, window_->GetActiveIndex(), computed)) return;
  trendCycle_ = std::move(computed.Values);
  // The component model's trend runs on into the forecast; the graph keeps what it shows.
  if (GetActiveItem()->GetComponentModelDef() != nullptr)
    trendCycle_.erase(trendCycle_.upper_bound(layout_.lastPeriod), trendCycle_.end());
  // The map gets the same values as trendCycle_, after the cut. Since that cut uses
  // layout_.lastPeriod, ComputeLayout must have run before.
  if (const auto found = Series().find({kGraphSeriesTrendCycle, 0}); found != Series().end())
    found->second.Values = trendCycle_;
}

} // namespace vantrel
