// The graph view's series step: before every layout the view makes sure its series map
// holds the series it is to draw. Graph windows ask the document; the forecast-accuracy
// graph builds bars per lead time from the waterfall cache; the diagnostics graph builds
// its correlogram with significance bounds; an open event window adds its periods. The
// year-over-year layout turns the shown series into one line per year window.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int kGraphKindWindow = 1; // graph windows: kind 1 and kinds 13 to 16
inline constexpr int kGraphKindAccuracy = 2;
inline constexpr int kGraphKindDiagnostics = 11;
inline constexpr Colour kSelectedEventColour = 0x660066;

// What the series step reads and writes of one graph view.
struct GraphSeriesState {
  int viewKind = kGraphKindWindow;
  bool needsRecompute = true;
  bool timeSeriesWindow = true; // a graph window that can show a multi-item list
  std::vector<int> multiItems;
  int alternativePeriodsPerYear = -1; // -1: not set
  std::set<int> leadTimes;            // the forecast-accuracy graph's lead times
  bool eventWindowOpen = false;
  std::set<int> eventPeriods; // the periods the event window has selected
  SeriesStyleMap series;      // the view's series map
};

enum class SeriesStep { Stop, Continue };

// The application's graph colour list.
const std::vector<Colour>& GraphColorList();

// Runs the series step for the view; canShowGraph is the view's own check of whether the
// forecast-accuracy or diagnostics graph has something to show.
SeriesStep ComputeGraphSeries(CScriptDoc& doc, GraphSeriesState& view, bool canShowGraph);

// The lower and upper significance bounds of a correlogram (AdvDiagsGraph 36 to 39) of n
// history values, by lag.
void AddCorrelogramBounds(const CScriptDoc& doc, int mode, int historyCount, SeriesStyleMap& series);

// Year-over-year lines keyed by their window label " <first> - <last>".
struct YearOverYearInput {
  int periodsPerYear = 12;
  int lastHistoric = 0; // without the holdout periods
  int holdout = 0;
  int horizon = 0;
  int years = 1; // the years the graph shows
  bool monochrome = false;
  bool yearOverYearLayout = true;
};
std::map<std::string, CSeriesStyle> BuildYearOverYearLines(const CScriptDoc& doc,
                                                           const SeriesStyleMap& series,
                                                           const YearOverYearInput& input);

} // namespace vantrel
