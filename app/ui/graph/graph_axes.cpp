// The value axis on the left (1-2-5 ticks, a multiplier for very large or small numbers,
// percent labels, the dotted grid), the time axis at the bottom (labels by periods and years
// as room allows, the forecast-origin tick) and the walls of the 3-D style.
#include <algorithm>
#include <cmath>

#include "app/data/periods/period_labels.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/graph/graph_mapping.h"
#include "app/ui/graph/graph_painter.h"
#include "platform/locale/number_format.h"

namespace vantrel {
namespace {

// The GraphStyle value that adds walls and slanted ticks; the accuracy graph stays flat whatever
// the style.
constexpr int kStyle3D = 1;
constexpr int kFormPercentError = 2;

} // namespace

// Both walls are parallelograms whose far edge lies kGraphDepth to the right and the same distance
// up. Pen and brush take one colour, so no outline shows. Both stay changed afterwards, so a
// caller has to set its own pen before drawing lines.
void GraphPainter::DrawDepthWall(bool floor) {
  const GraphLayout& l = L();
  const Colour colour = floor ? kGraphLightGrey : kGraphGridGrey;
  canvas_.SetPen({colour, 1, GraphPenStyle::Solid});
  canvas_.SetBrush({colour, false});
  if (floor) {
    canvas_.DrawPolygon({{l.data.left, l.plot.bottom},
                         {l.data.right, l.plot.bottom},
                         {l.data.right + kGraphDepth, l.plot.bottom - kGraphDepth},
                         {l.data.left + kGraphDepth, l.plot.bottom - kGraphDepth}});
  } else {
    canvas_.DrawPolygon({{l.data.left, l.plot.bottom},
                         {l.data.left + kGraphDepth, l.plot.bottom - kGraphDepth},
                         {l.data.left + kGraphDepth, l.data.top - kGraphDepth},
                         {l.data.left, l.data.top}});
  }
}

// Ticks come from the layout's value range and are placed with the layout's origin and scale, so
// they line up with curves mapped the same way. The black solid pen and text colour 0 are left
// set.
void GraphPainter::DrawValueAxis() {
  const GraphLayout& l = L();
  CScriptDoc& doc = *view_.Document();
  const GraphOptions& options = view_.GetGraphOptions();
  const bool accuracy = view_.IsAccuracyGraph();
  const int style = options.GraphStyle;
  const ValueTicks ticks = ChooseValueTicks(l.valueMin, l.valueMax);
  // The wall goes first, because the ticks are drawn across it and a later fill would cover them.
  if (style == kStyle3D && !accuracy) DrawDepthWall(false);
  TickLabelFormat format;
  // Percent labels have two separate causes: an accuracy graph tracking percent errors, or several
  // items stacked as bars or areas with normalising on.
  format.percent = (accuracy && doc.Options().ReportSettings.TrackingForm == kFormPercentError) ||
                   (!view_.MultiItems().empty() && options.GraphNormalize != 0 &&
                    (options.GraphStackedBars != 0 || options.GraphStackedAreas != 0));
  format.thousands = doc.Options().ShowThousands != 0;
  // The option holds a character code. Only 1 to 127 fits a single plain character; with any other
  // value the format keeps its default separator.
  if (doc.Options().ThousandsChar > 0 && doc.Options().ThousandsChar < 128)
    format.thousandsSeparator = static_cast<char>(doc.Options().ThousandsChar);
  // Numbers are written in the C locale; the labels with decimals take the user's decimal
  // character, as the program's other numbers do.
  const std::string decimal = platform::CurrentNumberFormat().decimal;
  // A decimal text that is empty or longer than one byte cannot go into a char, so the default
  // stays.
  if (decimal.size() == 1) format.decimalSeparator = decimal.front();
  const GraphPen black{0, 1, GraphPenStyle::Solid};
  const GraphPen dotted{kGraphGridGrey, 1, GraphPenStyle::Dot};
  canvas_.SetTextColour(0);
  for (double v : ticks.values) {
    // Pixels grow downwards, so larger values get a smaller y: with origin 300 and scale 2, the
    // value 50 lands at 200.
    const int y = ClampToPixel(l.valueOrigin - v * l.valueScale);
    canvas_.DrawText(FormatValueTick(v, ticks.multiplier, format),
                     {l.plot.left - l.averageCharWidth / 5, y - l.lineHeight / 2}, GraphTextAlign::Right,
                     GraphTextBaseline::Top);
    // The accuracy graph has value labels but neither ticks nor grid.
    if (accuracy) continue;
    if (style == 0 || style == 2) {
      if (options.ShowGrid != 0 && !view_.IsDiagnosticsGraph()) {
        canvas_.SetPen(dotted);
        canvas_.DrawLine({l.plot.left, y}, {l.plot.right - 1, y});
      } else {
        canvas_.SetPen(black);
        canvas_.DrawLine({l.plot.left, y}, {l.plot.left + 2 * l.averageCharWidth, y});
      }
    } else if (style == kStyle3D) {
      canvas_.SetPen(black);
      canvas_.DrawLine({l.data.left, y}, {l.data.left + kGraphDepth, y - kGraphDepth});
    }
  }
  canvas_.SetPen(black);
  const std::string multiplier = MultiplierLabel(ticks.multiplier, format);
  if (!multiplier.empty()) {
    // The multiplier stands inside the plot just above its bottom edge. In the accuracy graph it
    // moves 20 pixels left and below the plot, where the time labels take the first line.
    const int x = l.plot.left + l.averageCharWidth - (accuracy ? 20 : 0);
    const int y =
        accuracy ? l.plot.bottom + static_cast<int>(1.6 * l.lineHeight) : l.plot.bottom - l.lineHeight;
    canvas_.DrawText(multiplier, {x, y}, GraphTextAlign::Left, GraphTextBaseline::Bottom);
  }
}

// The font is changed several times on the way, so the one found at the start is put back on both
// exits, the early year-over-year return included.
void GraphPainter::DrawTimeAxis() {
  const GraphLayout& l = L();
  CScriptDoc& doc = *view_.Document();
  const GraphOptions& options = view_.GetGraphOptions();
  const bool accuracy = view_.IsAccuracyGraph();
  const bool style3D = options.GraphStyle == kStyle3D && !accuracy;
  const GraphPen black{0, 1, GraphPenStyle::Solid};
  canvas_.SetPen(black);
  canvas_.DrawLine({l.data.left, l.plot.bottom - 1}, {l.data.right - 1, l.plot.bottom - 1});
  // The floor leaves its own grey pen behind, which is why black is set again right after it.
  if (style3D) DrawDepthWall(true);
  canvas_.SetPen(black);
  const GraphFont before = canvas_.Font();
  GraphFont large = before;
  large.pointSize = 8;
  large.weight = 400;
  GraphFont small = large;
  small.pointSize = 7;
  canvas_.SetFont(large);
  canvas_.SetTextColour(0);
  const int ppy = std::max(1, doc.Calendar().periodsPerYear);
  const int last = doc.Calendar().LastHistoricPeriod();
  // In the 3-D style the height is ignored and each tick runs along the floor's depth instead.
  const auto tick = [this, style3D](int x, int y0, int height) {
    if (style3D)
      canvas_.DrawLine({x, y0}, {x + kGraphDepth, y0 - kGraphDepth});
    else
      canvas_.DrawLine({x, y0}, {x, y0 - height});
  };
  // Measured with the large font already set, so the room allowed fits the widest lettering used
  // on this axis.
  const double labelRoom = 1.4 * canvas_.TextExtent(GetPeriodLabel(doc, last)).width;
  const std::vector<int> positions =
      YearLabelPositions(ppy, static_cast<int>((ppy == 365 ? 360 : ppy) * l.pixelsPerPeriod), labelRoom);
  const auto labelled = [&positions](int position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
  };

  if (view_.IsYearOverYearGraph()) {
    // At least 2, since the spacing below divides by n - 1.
    const int n = std::max(2, l.firstDisplayed.periodsPerYear);
    // Zero-based, so the axis starts at the season of the first forecast period. With n = 12 and
    // first forecast period 15 this is 2: j = 1 gives season 3, and j = 11 wraps round to season
    // 1.
    const int firstSeason = (view_.GetFirstForecastPeriod() - 1) % n;
    for (int j = 1; j <= n; ++j) {
      const int x = l.data.left + (j - 1) * (l.data.right - l.data.left) / (n - 1);
      tick(x, l.plot.bottom - 1, 10);
      // Up to 12 periods each tick is labelled. With 365 only j = 49, 99, 149 and so on are, and
      // those get a longer tick.
      const bool writes = n < 13 || (n <= 53 && j % 10 == 0) || (j + 1) % 50 == 0;
      if (!writes) continue;
      if (n > 12) tick(x, l.plot.bottom - 1, 20);
      const int season = (firstSeason + j - 1) % n + 1;
      canvas_.DrawText(app::FormatPeriodOfYearLabel(season, n, doc.LabelStyle()),
                       {x, l.plot.bottom + l.lineHeight / 10}, GraphTextAlign::Centre,
                       GraphTextBaseline::Top);
    }
    canvas_.SetFont(before);
    return;
  }

  // A correlogram counts lags rather than dates, so positions run in tens instead of years and no
  // period labels are written.
  const bool correlogramOnly = !view_.Series().HasNonCorrelogramSeries();
  const int u = correlogramOnly ? 10 : std::max(1, l.firstDisplayed.periodsPerYear);
  const TimeLabelMode mode =
      ChooseTimeLabelMode(u, l.pixelsPerPeriod, l.digitWidth, (l.lastPeriod - 1) / u, correlogramOnly);
  // The last period before the holdout: with 60 historic periods and a holdout of 6 it is 54.
  const int originTick = last - doc.Calendar().Holdout;
  const bool noTicks = view_.IsCorrelogramMode();
  // Thins the accuracy labels to about a dozen: 40 displayed periods give 40 / 13 = 3, so every
  // third one is labelled.
  const int every = accuracy && l.displayedCount > 12 ? std::max(1, l.displayedCount / 13) : 1;
  // One tick or label a pixel at most: a century of weekly data in a narrow window still
  // walks only the periods that can show.
  for (int i = l.firstPeriod; i <= l.lastPeriod; ++i) {
    // Computed from the first period each time instead of adding up a step, so the truncation
    // never accumulates.
    const int x = l.data.left + static_cast<int>((i - l.firstPeriod) * l.pixelsPerPeriod);
    // Periods count from 1: with u = 12, period 25 is year 2, position 1.
    const int year = (i - 1) / u;
    const int position = (i - 1) % u + 1;
    bool isLabelled = labelled(position) && year % std::max(1, mode.yearStep) == 0 && mode.mode != 0;
    // The accuracy graph replaces the year rule altogether and counts from the first displayed
    // period.
    if (accuracy) isLabelled = (i - l.firstPeriod) % every == 0;
    int height = 0;
    if (!isLabelled) {
      height = mode.mode == 0 && !accuracy ? 0 : l.lineHeight / 2;
    } else {
      canvas_.SetFont(position == 1 ? large : small);
      height = l.lineHeight;
      if (!correlogramOnly) {
        canvas_.DrawText(GetPeriodLabel(doc, i), {x, l.plot.bottom + l.lineHeight / 10},
                         GraphTextAlign::Centre, GraphTextBaseline::Top);
      }
    }
    // The forecast origin overrides the tick height with a line through the whole plot, even where
    // the label mode would draw no tick.
    if (!accuracy && !style3D && doc.GetProjectState() >= 3 && i == originTick)
      height = l.plot.bottom - 1 - l.plot.top;
    if (!noTicks && height > 0) tick(x, l.plot.bottom - 1, height);
  }
  canvas_.SetFont(before);
}

} // namespace vantrel
