// The arithmetic of a graph's layout, without a view: the plot and data areas, bar widths,
// the value range and its ticks, tick labels, which periods of a year the time axis labels,
// the legend's fitting and the horizontal scroll bar's mapping onto periods. The graph view
// model feeds these from the document; the tests feed them hand-worked numbers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/document/document/definitions/graph_series_style.h"
#include "app/ui/graph/graph_canvas.h"

namespace vantrel {

// --- Plot and data areas ----------------------------------------------------------------

struct PlotAreaInput {
  bool yAxisLabel = false;     // a y-axis label is drawn
  bool xAxisLabel = false;     // an x-axis label is drawn
  bool defaultTitle = false;   // the generated subtitle is drawn
  bool mainTitle = false;      // a main title is drawn (always in the diagnostics graph)
  bool accuracyGraph = false;  // the forecast-accuracy graph's legend rule
  bool accuracyLegend = false; // its legend option
  bool legendEntries = false;  // the other graphs: some entry shows in the legend
};

// The graph rectangle less the margins for labels, titles and legend; number is the extent
// of "9999.99" in the graph's font.
GraphRect ComputePlotArea(const GraphRect& graph, GraphSize number, const PlotAreaInput& input);

// The plot area with 3 % of its height off the top and off the bottom.
GraphRect ComputeDataArea(const GraphRect& plot);

// Bars narrow the data area by half a bar group on each side.
struct BarLayout {
  int margin = 0;   // taken off the left and the right of the data area
  int barWidth = 0; // one period's bar group
};
BarLayout ComputeBarLayout(const GraphRect& plot, int barCount);

// Horizontal distance of two periods.
double PixelsPerPeriod(const GraphRect& data, int displayedCount, int windowLength);

// --- Value range -----------------------------------------------------------------------

inline constexpr int kScaleAutomatic = 0;
inline constexpr int kScaleIncludeZero = 1;
inline constexpr int kScaleFixed = 2;

struct ValueRangeRules {
  bool accuracyGraph = false; // 0 always in range; both ends negative -> the top is 0
  bool symmetric = false;     // correlograms: [-M, M]
  int mode = kScaleAutomatic;
  double fixedMin = 0.0;
  double fixedMax = 1000.0;
};

struct ValueRange {
  bool found = false; // some series gave a value
  double min = 0.0;
  double max = 1.0;
};

// The common value axis over the visible series of the map (relatively scaled ones left
// out): bars stand on zero, the scale mode applies, a flat range is widened and data labels
// get 10 % room above.
ValueRange ComputeValueRange(const SeriesStyleMap& series, const ValueRangeRules& rules);

// The range of a relatively scaled series: a flat range widens upwards by half its size,
// or to 1 at zero.
ValueRange RelativeScaleRange(double lo, double hi);

// --- Value ticks -----------------------------------------------------------------------

struct ValueTicks {
  double step = 1.0;
  double first = 0.0;      // the smallest multiple of the step not below the minimum
  double multiplier = 1.0; // the power of ten labels are written in
  std::vector<double> values;
};

// 1-2-5 steps of about an eighth of the range; never more than a bounded number of ticks.
ValueTicks ChooseValueTicks(double min, double max);

// How tick labels are written.
struct TickLabelFormat {
  bool percent = false;
  bool thousands = false; // the project shows thousands separators
  char thousandsSeparator = ',';
  char decimalSeparator = '.'; // the user's decimal character, in labels with decimals
};
std::string FormatValueTick(double value, double multiplier, const TickLabelFormat& format);
// "X ..." for very large or very small multipliers; empty otherwise.
std::string MultiplierLabel(double multiplier, const TickLabelFormat& format);

// --- Time axis -------------------------------------------------------------------------

// The positions within a year (1-based) that get a label: periodsPerYear of them, w the
// width of a year in pixels, o the room of a label (1.4 x the width of a period label).
std::vector<int> YearLabelPositions(int periodsPerYear, int w, double o);

struct TimeLabelMode {
  int mode = 2;     // 0 no labels, 1 labels on years that are multiples of step, 2 all
  int yearStep = 1; // label only years that are multiples of it
};
// u periods per year, e pixels per period, g digit width, lastYear the last displayed year.
TimeLabelMode ChooseTimeLabelMode(int u, double e, int g, int lastYear, bool correlogramOnly);

// --- Legend ----------------------------------------------------------------------------

struct LegendFit {
  bool shown = false;
  int pointSize = 10;
  std::vector<std::size_t> firstLine; // entry indexes
  std::vector<std::size_t> secondLine;
  int firstWidth = 0; // sum of text width + 50 of the line's entries
  int secondWidth = 0;
};
// Fits the entries into at most two lines of `available` pixels, shrinking the font from
// 10 points; textWidth measures an entry's text at a point size.
LegendFit FitLegend(std::size_t entryCount, int available,
                    const std::function<int(std::size_t entry, int pointSize)>& textWidth);
// The gap between legend entries for a first line of that width.
int LegendGap(int available, int firstLineWidth);

// --- Horizontal scrolling --------------------------------------------------------------

inline constexpr int kScrollMax = 10000;

// The first displayed period of a scroll position in [s, e].
int ScrollFirstPeriod(int s, int e, int position);
// The position that keeps period m first: the end when m lies outside [s, e], 0 for a range
// of one period.
int ScrollPositionFor(int m, int s, int e);

} // namespace vantrel
