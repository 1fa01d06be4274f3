// The graph view without a window: which graph a view shows (graph windows 1 to 5, the
// forecast-accuracy graph, the diagnostics graph), its state between paints, whether it can
// draw, which periods it displays and how the horizontal scroll bar maps onto them, how it
// follows the document's update hints, and the layout of every paint: plot and data areas,
// bars, value scale and the mapping between periods, values and pixels. The painter draws
// from it; the window keeps one and hands it its size, its canvas and the user's scrolling.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/graph_options.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/ui/graph/graph_canvas.h"
#include "app/ui/graph/graph_scale.h"
#include "app/ui/graph/graph_series.h"

namespace vantrel {

class CScriptDoc;
class WindowDocument;
class CItem;
struct ItemGraphScale;

inline constexpr int kGraphKindWindow2 = 13;
inline constexpr int kGraphKindWindow5 = 16;

// The update hints the graph follows.
inline constexpr int kGraphHintGeneral = 0;
inline constexpr int kGraphHintItemData = 1;
inline constexpr int kGraphHintValueChanged = 2;
inline constexpr int kGraphHintSelectionCleared = 3;
inline constexpr int kGraphHintPeriodSelection = 4;

// The record of hints 2 and 4.
struct CViewData {
  int kind = 0;
  int period = -1;
  double value = 0.0;
  int upper = -1;
  int lower = -1;
};

// year, period within it, periods per year and per cycle; absolute = year x ppy + period.
struct GraphCalendar {
  int year = 0;
  int period = 0;
  int periodsPerYear = 1;
  int periodsPerCycle = 1;
  int Absolute() const { return year * periodsPerYear + period; }
};

// Recomputed at every paint.
struct GraphLayout {
  GraphRect graph;
  GraphRect plot;
  GraphRect data;
  int digitWidth = 6;
  int averageCharWidth = 6;
  int lineHeight = 12;
  GraphCalendar firstDisplayed;
  int firstPeriod = 0; // absolute, clipped
  int lastPeriod = 0;
  int displayedCount = 0;
  int barWidth = 0;
  double pixelsPerPeriod = 0.0;
  double valueMin = 0.0;
  double valueMax = 1.0;
  double valueScale = 1.0;
  double valueOrigin = 0.0;
  int baseLineY = 0;
};

// The graph window n (1 to 5) of a view kind; 1 for kinds 2 and 11 and unknown kinds.
int GraphWindowOfKind(int viewKind);
bool IsGraphWindowKind(int viewKind); // 1, 13 to 16

class CGraphViewModel {
 public:
  explicit CGraphViewModel(int viewKind = kGraphKindWindow);

  // A graph window takes the items its record keeps (a reopened project's multi-item graph,
  // a layout's items) at once, not only after its settings sheet ran.
  void Bind(CScriptDoc* doc);
  CScriptDoc* Document() const { return doc_; }
  // The bound document as the graph reads it; null while none is bound.
  WindowDocument* WindowDoc() const { return window_; }
  int ViewKind() const { return series_.viewKind; }
  // The other views show the periods the graph selected.
  void ShowPeriodsInOtherViews(int lower, int upper) const;
  int GraphIndex() const { return GraphWindowOfKind(ViewKind()) - 1; }

  // --- Queries ---------------------------------------------------------------------------
  GraphOptions& GetGraphOptions() const;
  // Null without an active item.
  ItemGraphScale* GetItemScaleSetting() const;
  CItem* GetActiveItem() const;
  std::set<int> GetShownItems() const;
  bool IsAccuracyGraph() const { return ViewKind() == kGraphKindAccuracy; }
  bool IsDiagnosticsGraph() const { return ViewKind() == kGraphKindDiagnostics; }
  bool IsTimeSeriesGraphWindow() const;
  bool IsYearOverYearGraph() const;
  bool IsTimeSeriesLayout() const;
  bool IsCorrelogramMode() const;
  bool IsGraphStyleTwoOrThree() const;
  int GetEffectiveGraphStyle() const;
  bool HasLegendEntries() const;
  bool IsFittedShown() const;
  bool IsHistoricIntervalShown() const;
  bool CanShowGraph() const;
  bool CanSelectPeriods() const;
  // The active item is a forecast main item whose forecast the planner may adjust.
  bool CanAdjustActiveForecast() const;

  // --- Displayed periods and scrolling -----------------------------------------------------
  int GetFirstForecastPeriod() const;
  GraphCalendar GetFirstDisplayedPeriod(bool clip) const;
  GraphCalendar GetLastDisplayedPeriod(bool clip) const;
  bool NeedsScrolling() const;
  void InitScrollRange();
  int GetScrollFirstPeriod() const;
  // The user moved the scroll bar (0 .. 10000).
  void SetScrollPosition(int position);
  int ScrollPosition() const { return scrollPosition_; }
  bool ScrollBarShown() const { return scrollBarShown_; }
  // The next layout sets the scroll range up again (a command changed what is displayed).
  void ResetScrollInitialised() { scrollInitialised_ = false; }
  int WindowLength() const { return windowLength_; }

  // --- Document updates --------------------------------------------------------------------
  // True when the view is to be redrawn.
  bool OnUpdate(int hint, const CViewData* data);
  void ResetForNewItem();
  // The document's series changed: the next layout asks for them again.
  void MarkForRecompute() { series_.needsRecompute = true; }
  // True from a change of the series until the next layout has worked them out again.
  bool AwaitsRecompute() const { return series_.needsRecompute; }

  // --- Layout (every paint) ------------------------------------------------------------------
  // The series step, then the layout on the canvas's metrics inside the client rectangle;
  // 1 when the active item has no history to lay out, else 0.
  int ComputeLayout(GraphCanvas& canvas, const GraphRect& client);
  GraphRect GetPlotArea(GraphCanvas& canvas) const;
  void ComputeValueScale();
  // Worked out at every paint: the active item's level plus trend from an automatic
  // smoothing fit (or its component model's trend), given to the trend-cycle style.
  void ComputeTrendCycle();
  const std::map<int, double>& TrendCycle() const { return trendCycle_; }
  int ValueToY(const CSeriesStyle& style, double value) const;

  // --- Mapping ---------------------------------------------------------------------------------
  GraphPoint PeriodToPoint(int period, double value) const;
  GraphPoint SeriesPointAt(const CSeriesStyle& style, int period, double value) const;
  int PositionInYear(int period) const;
  int PointToPeriod(GraphPoint point) const;
  // -1 for an empty history.
  int NearestHistoryPeriod(GraphPoint point) const;
  GraphPoint PeriodMarkerPoint(int period) const;
  bool ClampToDiscontinue(int& from, int& to) const;
  // Over the item's horizon; false only for a new product without adjusted forecasts.
  bool GetForecastValueRange(int itemIndex, double& min, double& max) const;

  // --- State ---------------------------------------------------------------------------------
  const SeriesStyleMap& Series() const { return series_.series; }
  SeriesStyleMap& Series() { return series_.series; }
  GraphSeriesState& SeriesState() { return series_; }
  const GraphLayout& Layout() const { return layout_; }
  GraphLayout& Layout() { return layout_; }
  std::vector<int>& MultiItems() { return series_.multiItems; }
  const std::vector<int>& MultiItems() const { return series_.multiItems; }
  // The graph shows the active item alone again, and its record keeps no items to come back
  // with when the project is saved and opened.
  void ClearMultiItems();
  // The items the window's record keeps, as a settings sheet left them, all of them.
  void TakeRecordItems();
  std::pair<int, int> Selection() const { return selection_; }
  void SetSelection(int first, int last) { selection_ = {first, last}; }
  int MarkedPeriod() const { return markedPeriod_; }
  void SetMarkedPeriod(int period) { markedPeriod_ = period; }
  bool TooltipShown() const { return tooltipShown_; }
  void SetTooltipShown(bool shown) { tooltipShown_ = shown; }
  bool NoHistoryToLayOut() const { return noHistory_; }
  // While the view's event window is open its period clicks pick event periods, and the
  // override view sends it no period selections.
  bool EventWindowOpen() const { return series_.eventWindowOpen; }
  void SetEventWindowOpen(bool open) { series_.eventWindowOpen = open; }
  std::pair<int, int> ScrollRange() const { return scrollRange_; }
  // The period nearest the click that opened the context menu: its event codes act there;
  // -1 while the menu offered none.
  int ContextMenuPeriod() const { return contextMenuPeriod_; }
  void SetContextMenuPeriod(int period) { contextMenuPeriod_ = period; }

 private:
  int LastHistoricPeriod() const;
  GraphCalendar SplitPeriod(int c) const;
  void SanitiseSeriesValues();
  bool CanComputeTrendCycle() const;

  CScriptDoc* doc_ = nullptr;
  WindowDocument* window_ = nullptr; // the bound document's window side, null with doc_
  GraphSeriesState series_;
  bool scrollInitialised_ = false;
  int windowLength_ = 0;
  int windowLengthAtScrollSetUp_ = 0;
  std::pair<int, int> scrollRange_{0, 0};
  int scrollPosition_ = 0;
  bool scrollBarShown_ = false;
  int lastActiveItem_ = 0;
  int markedPeriod_ = 0;
  std::pair<int, int> selection_{-1, -1};
  bool tooltipShown_ = false;
  bool noHistory_ = false;
  int contextMenuPeriod_ = -1;
  std::map<int, double> trendCycle_;
  GraphLayout layout_;
};

} // namespace vantrel
