/*
 * Paints a graph in layers, one series style after another, between the axes and the marks on top.
 * DrawGraph sets the base line and calls DrawSeriesLayer per style; a series then passes through
 * DrawWindowSeries, which picks pens for its parts (year-over-year lines skip this),
 * DrawSeriesRuns, which cuts it at gaps, and DrawSeriesRun, which finds the pixels and chooses the
 * shape. The canvas pen carries a run's colour and width to the shapes. Stack ends last for one
 * layer, bar positions for one run, and collected labels until all layers are done.
 */
#include "app/ui/graph/graph_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/core/items/item.h"
#include "app/core/items/period_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/graph/graph_mapping.h"
#include "app/ui/graph/graph_markers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kFormValues = 0;
constexpr Colour kCorrelogramPositive = MakeColour(0, 0, 200);
constexpr Colour kCorrelogramNegative = MakeColour(180, 30, 30);
constexpr Colour kOverrideCircle = 0x3C14DC;
constexpr int kViewKindOverride = 3;

bool Present(double value) { return value != kGraphMissingValue; }

bool HasPresent(const std::map<int, double>& values) {
  return std::any_of(values.begin(), values.end(), [](const auto& entry) { return Present(entry.second); });
}

bool IsHistoryLikeCode(int code) {
  constexpr int kCodes[] = {0, 1, 3, 6, 7, 14, 15, 16, 26, 31, 36, 40, 47, 48, 50, 51, 52};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// An upward bar arrives with its base as the top. DrawRaisedBar measures the height and offsets
// its corners, so they must be in order first.
GraphRect Normalised(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

GraphFont FontOf(const GraphCanvas& canvas, int points, int weight = 400) {
  GraphFont font = canvas.Font();
  font.pointSize = points;
  font.weight = weight;
  return font;
}

} // namespace

// Each channel stops at 0 or 255 by itself, so the hue can move: (200, 100, 0) shifted by 80 gives
// (255, 180, 80).
Colour ShiftColour(Colour colour, int amount) {
  const auto channel = [amount](int value) {
    return static_cast<std::uint8_t>(std::clamp(value + amount, 0, 255));
  };
  return MakeColour(channel(ColourRed(colour)), channel(ColourGreen(colour)), channel(ColourBlue(colour)));
}

// Pen and brush stay set on the canvas afterwards, so a caller that still needs its own pen must
// put it back.
void DrawFilledBox(GraphCanvas& canvas, Colour colour, const GraphRect& rect) {
  canvas.SetPen({colour, 1, GraphPenStyle::Solid});
  canvas.SetBrush({colour, false});
  canvas.DrawRectangle(rect);
}

// The raised look is cut out of the rectangle, not added to it: the front is 3 pixels narrower and
// lower, so the bar keeps its outer size. At a height of 3 or less no front would remain, so the
// bar is drawn flat.
void DrawRaisedBar(GraphCanvas& canvas, const GraphRect& r, Colour colour) {
  if (r.Height() <= 3) {
    DrawFilledBox(canvas, colour, r);
    return;
  }
  canvas.SetPen({kGraphLightGrey, 1, GraphPenStyle::Solid});
  canvas.SetBrush({kGraphLightGrey, false});
  canvas.DrawPolygon({{r.left, r.top + 3}, {r.left + 3, r.top}, {r.right, r.top}, {r.right - 3, r.top + 3}});
  canvas.SetPen({kGraphDarkGrey, 1, GraphPenStyle::Solid});
  canvas.SetBrush({kGraphDarkGrey, false});
  canvas.DrawPolygon(
      {{r.right - 3, r.top + 3}, {r.right, r.top}, {r.right, r.bottom - 3}, {r.right - 3, r.bottom}});
  DrawFilledBox(canvas, colour, {r.left, r.top + 3, r.right - 3, r.bottom});
}

// Sizes run from the largest down to 1, so the filled squares of shape 0 do not cover the smaller
// ones. A pen width of 1 gives n = 4 and sizes 3, 2 and 1, lightened by 40, 60 and 80. The pen is
// restored at the end, the brush is not.
void DrawPointMarker(GraphCanvas& canvas, const GraphPen& pen, GraphPoint p, int shape) {
  const GraphPen before = canvas.Pen();
  const int n = std::max(4, std::min(pen.width, 6) + 1);
  std::vector<GraphPen> pens;
  for (int k = 0; k < n; ++k)
    pens.push_back({ShiftColour(pen.colour, 20 * (k + 1)), 1, GraphPenStyle::Solid});
  for (int s = n - 1; s >= 1; --s) {
    // Sizes 5 and 6 have no pen of their own in the numbering 4 - s: they take the first.
    const GraphPen& use = pens[static_cast<std::size_t>(std::clamp(4 - s, 0, n - 1))];
    canvas.SetPen(use);
    if (shape == 0) {
      canvas.SetBrush({use.colour, false});
      canvas.DrawRectangle({p.x - s, p.y - s, p.x + s, p.y + s});
    } else if (shape == 1) {
      canvas.DrawLines({{p.x - s, p.y + s}, {p.x, p.y - s}, {p.x + s, p.y + s}, {p.x - s, p.y + s}});
    } else {
      canvas.DrawLines({p, {p.x - s, p.y}, {p.x, p.y - s}, {p.x + s, p.y}, {p.x, p.y + s}, {p.x - s, p.y}});
    }
  }
  canvas.SetPen(before);
}

// --- The paint -------------------------------------------------------------------------------------

void GraphPainter::DrawGraph(bool paintBackground) {
  if (!view_.CanShowGraph()) {
    canvas_.SetTextColour(0);
    canvas_.DrawText(platform::GetResourceString(platform::kIdsNothingToShow),
                     {std::max(1, canvas_.TextMetrics().averageCharWidth), 0}, GraphTextAlign::Left,
                     GraphTextBaseline::Top);
    return;
  }
  if (view_.NoHistoryToLayOut()) return; // the layout stopped: an empty area
  CScriptDoc& doc = *view_.Document();
  const GraphLayout& layout = L();
  // std::clamp needs an upper bound that is not below the lower one, hence the inner max. With a
  // first period of 10 and a last of 9 the mark lands on 10.
  view_.SetMarkedPeriod(
      std::clamp(view_.MarkedPeriod(), layout.firstPeriod, std::max(layout.firstPeriod, layout.lastPeriod)));
  const GraphFont previousFont = canvas_.Font();
  const GraphPen previousPen = canvas_.Pen();
  canvas_.SetFont(GraphFont{8, 400, "Arial"});
  canvas_.SetPen({0, 1, GraphPenStyle::Solid});
  view_.ComputeTrendCycle();
  view_.ComputeValueScale();
  const GraphRect& data = layout.data;
  if (data.Height() > 9 && data.Width() > 9) {
    // Built anew at each paint and needed before the first layer, because DrawSeriesLayer walks
    // these lines and DrawBarRun counts them.
    if (view_.IsYearOverYearGraph()) {
      YearOverYearInput input;
      input.periodsPerYear = doc.Calendar().periodsPerYear;
      input.holdout = doc.Calendar().Holdout;
      input.lastHistoric = doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout;
      input.horizon = doc.GetActiveItem() ? doc.GetActiveItem()->GetHorizon() : 0;
      input.years = std::max(1, view_.GetGraphOptions().YearsToDisplay);
      input.monochrome = view_.GetGraphOptions().ShowYOYMonochrome != 0;
      yearLines_ = BuildYearOverYearLines(doc, view_.Series(), input);
    }
    const int firstHoldout = doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout + 1;
    const int zeroY = view_.PeriodToPoint(firstHoldout, 0.0).y;
    const int form = doc.Options().ReportSettings.TrackingForm;
    // Pixel rows grow downward. Outside the accuracy graph, if zero maps to row 520 while the data
    // area ends at 400, bars and areas stand on 400; if it maps to 300, negative values hang below
    // it. The layers read this line from the layout, so it is set before they are drawn.
    if (view_.IsAccuracyGraph())
      view_.Layout().baseLineY = form == kFormValues ? data.bottom : zeroY;
    else
      view_.Layout().baseLineY = std::min(zeroY, data.bottom);
    if (paintBackground) {
      canvas_.SetPen({0xFFFFFF, 1, GraphPenStyle::Solid});
      canvas_.SetBrush({0xFFFFFF, false});
      canvas_.DrawRectangle(layout.graph);
    }
    canvas_.SetPen({0, 1, GraphPenStyle::Solid});
    if (view_.GetEffectiveGraphStyle() != 1) {
      canvas_.SetBrush({0xFFFFFF, true});
      canvas_.DrawRectangle(layout.plot);
    }
    DrawSeriesLayer(kSeriesStyleArea);
    DrawValueAxis();
    DrawTimeAxis();
    DrawTitles();
    if (view_.HasLegendEntries()) DrawLegend();
    if (view_.IsAccuracyGraph() && form != kFormValues) {
      const int base = layout.baseLineY;
      DrawFilledBox(canvas_, kGraphGridGrey,
                    {layout.plot.left + 1, base - 3, layout.plot.right - 2, base + 1});
    }
    // Bars lie over lines in a correlogram and under them elsewhere. The scatter and 0 layers that
    // follow add only point markers and labels, as DrawSeriesRun has no shape for them.
    if (view_.IsCorrelogramMode()) {
      DrawSeriesLayer(kSeriesStyleLine);
      DrawSeriesLayer(kSeriesStyleBars);
    } else {
      DrawSeriesLayer(kSeriesStyleBars);
      DrawSeriesLayer(kSeriesStyleLine);
    }
    DrawSeriesLayer(kSeriesStyleScatter);
    DrawSeriesLayer(0);
    const CViewSlot* overrides = doc.FindViewSlot(kViewKindOverride);
    const CItem* item = doc.GetActiveItem();
    if (doc.GetProjectState() >= 3 && !view_.IsAccuracyGraph() &&
        GetSeriesDisplay(view_.Series(), kGraphSeriesForecast) && overrides != nullptr &&
        overrides->frameVisible && view_.MultiItems().empty() && item != nullptr && item->HasForecast())
      DrawOverrideMarkers();
    // Labels outside a correlogram's bars were only collected so far. Drawn after the last layer,
    // they cannot be covered by a later series.
    DrawDataLabels();
  }
  canvas_.SetFont(previousFont);
  canvas_.SetPen(previousPen);
}

// --- Layers ------------------------------------------------------------------------------------------

std::map<int, double> GraphPainter::Slice(const std::map<int, double>& values, int from, int to) {
  // Both ends are inclusive. A reversed range would give the copy a start behind its end: for 10
  // to 5 with a key of 7, lower_bound lies past the 7 and upper_bound on it.
  if (from > to) return {};
  return {values.lower_bound(from), values.upper_bound(to)};
}

bool GraphPainter::Stacked(int style) const {
  const GraphOptions& options = view_.GetGraphOptions();
  const GraphRunState& run =
      view_.Document()->Views().GraphSwitches()[static_cast<std::size_t>(view_.GraphIndex())];
  if (!view_.MultiItems().empty())
    return style == kSeriesStyleBars ? options.GraphStackedBars != 0 : options.GraphStackedAreas != 0;
  return style == kSeriesStyleBars ? run.StackedBarsInUse : run.StackedAreasInUse;
}

void GraphPainter::DrawSeriesLayer(int s) {
  // Stack ends and area edges hold for one layer. Left over from an earlier layer or paint, they
  // would make a period's first bar start away from the base line.
  markerDrawn_ = false;
  stackUp_.clear();
  stackDown_.clear();
  areaUpper_.clear();
  areaLower_.clear();
  if (view_.IsYearOverYearGraph()) {
    for (const auto& [key, style] : yearLines_) {
      if (!style.Display || style.Style != s) continue;
      const GraphPen pen{style.GetColor(), style.GraphPenWidth, canvas_.Pen().style};
      DrawSeriesRuns(style.Values, pen, style);
    }
  } else {
    for (const auto& [key, style] : view_.Series()) {
      if (!style.Display || style.Style != s) continue;
      const GraphPen colour{style.GetColor(), style.GraphPenWidth, GraphPenStyle::Solid};
      const GraphPen grey{kGraphGrey, style.GraphPenWidth, GraphPenStyle::Solid};
      DrawWindowSeries(style, colour, grey, s);
    }
  }
  // Repeated after every layer so that later series do not hide the marker; the flag cleared above
  // lets it through again.
  if (view_.TooltipShown()) DrawPeriodMarker();
}

// Cuts a series into the periods before the item's start, the history and the periods after it,
// and gives each part its own pen. Only codes 0, 1, 47 and 50 of a main item can get grey parts,
// and code 1 not as bars. Correlogram bars are split by sign instead.
void GraphPainter::DrawWindowSeries(const CSeriesStyle& style, const GraphPen& colour, const GraphPen& grey,
                                    int layer) {
  CScriptDoc& doc = *view_.Document();
  const int last = doc.Calendar().LastHistoricPeriod();
  const int projectFirst = GetProjectFirstHistoryPeriod(doc);
  const CItem* item = doc.GetActiveItem();
  const int start = std::max(item != nullptr ? item->GetOrigin() : projectFirst, projectFirst);
  const int startup = start; // the model's own start-up periods are not known here
  const bool main = doc.GetActiveIndex() >= 0 && doc.GetActiveIndex() < doc.GetMainItemCount();
  const std::map<int, double>& values = style.Values;
  if (values.empty()) return;
  const int code = style.type;
  // The start is never before the project's first period.
  const bool outside = !KeysWithinRange(values, start, last);
  if (layer == kSeriesStyleBars && !view_.IsCorrelogramMode()) {
    // With stacked bars off this part ends at the last historic period and partB follows it. With
    // 48 as that period and values from 1 to 54, the two hold 1 to 48 and 49 to 54.
    const std::map<int, double> partA =
        view_.GetGraphOptions().GraphStackedBars != 0 ? values : Slice(values, values.begin()->first, last);
    if ((code == 0 || code == 47 || code == 50) && main && outside) {
      if (values.begin()->first < start)
        DrawSeriesRuns(Slice(values, values.begin()->first, start - 1), grey, style);
      DrawSeriesRuns(Slice(values, start - 1, last), colour, style);
      if (values.rbegin()->first > last)
        DrawSeriesRuns(Slice(values, last + 1, values.rbegin()->first), grey, style);
    } else if (HasPresent(partA)) {
      DrawSeriesRuns(partA, colour, style);
    }
    const std::map<int, double> partB = Slice(values, last + 1, values.rbegin()->first);
    // Codes 0, 47 and 50 count as history-like, so the later periods drawn grey above are not
    // painted over in colour here.
    if (!partB.empty() && !IsHistoryLikeCode(code)) DrawSeriesRuns(partB, colour, style);
    return;
  }
  if (layer == kSeriesStyleBars) { // correlogram bars, numbered by lag
    // The lag labels go into a copy, so the window's own style keeps its labels. Lags are counted
    // before the split by sign: 0.4, -0.2 and 0.1 get 1, 2 and 3, and the positive part keeps 1
    // and 3. A zero goes with the negative values.
    CSeriesStyle lags = style;
    int lag = 1;
    for (const auto& [period, value] : values) lags.PeriodLabels[period] = std::to_string(lag++);
    std::map<int, double> positive;
    std::map<int, double> negative;
    for (const auto& [period, value] : values) (value > 0 ? positive : negative)[period] = value;
    if (HasPresent(positive))
      DrawSeriesRuns(positive, {kCorrelogramPositive, colour.width, GraphPenStyle::Solid}, lags);
    if (HasPresent(negative))
      DrawSeriesRuns(negative, {kCorrelogramNegative, colour.width, GraphPenStyle::Solid}, lags);
    return;
  }
  if ((code == 0 || code == 1 || code == 47 || code == 50) && main) {
    if (!outside) {
      DrawSeriesRuns(values, colour, style);
      return;
    }
    const int greyEnd = layer == kSeriesStyleLine ? start : start - 1; // lines join the coloured part
    const std::map<int, double> before = Slice(values, values.begin()->first, greyEnd);
    if (values.begin()->first < start && HasPresent(before)) DrawSeriesRuns(before, grey, style);
    const int from = code == 1 ? std::max(start, startup) : start;
    DrawSeriesRuns(Slice(values, from, last), colour, style);
    // Starts at the last historic period itself, not one after it, so a line gets a grey segment
    // from 48 to 49 instead of a gap.
    if (values.rbegin()->first > last)
      DrawSeriesRuns(Slice(values, last, values.rbegin()->first), grey, style);
    return;
  }
  if (layer == kSeriesStyleArea) {
    // Codes 4, 8 and 9 are cut to the horizon counted from the start of the holdout: a last
    // historic period of 48, a holdout of 6 and a horizon of 12 give 43 to 54. A horizon of 0
    // gives an empty slice, which draws nothing.
    const int holdout = doc.Calendar().Holdout;
    const int horizon = item != nullptr ? item->GetHorizon() : 0;
    if (code == 1 || code == 6 || code == 7)
      DrawSeriesRuns(Slice(values, startup, last), colour, style);
    else if (code == 4 || code == 8 || code == 9)
      DrawSeriesRuns(Slice(values, last - holdout + 1, last - holdout + horizon), colour, style);
    else
      DrawSeriesRuns(values, colour, style);
    return;
  }
  DrawSeriesRuns(values, colour, style);
}

// --- Runs --------------------------------------------------------------------------------------------

void GraphPainter::DrawSeriesRuns(const std::map<int, double>& values, const GraphPen& pen,
                                  const CSeriesStyle& style) {
  // Collects neighbouring periods into runs, so a line or area never bridges a missing value or an
  // absent period: with keys 1, 2, 3, 5 and 6 and the value of 6 missing, the runs are 1 to 3 and
  // 5 alone.
  if (values.empty()) return;
  canvas_.SetPen(pen);
  CScriptDoc& doc = *view_.Document();
  int from = L().firstPeriod;
  int to = L().lastPeriod;
  if (view_.MultiItems().empty()) {
    int a = to;
    int b = to;
    if (view_.ClampToDiscontinue(a, b)) to = std::min(to, b);
  }
  if (view_.IsYearOverYearGraph()) {
    from = values.begin()->first;
    to = values.rbegin()->first;
  }
  const int diagnostics = doc.Options().AdvDiagsGraph;
  correlogramLabels_ = view_.IsDiagnosticsGraph() && diagnostics >= 37 && diagnostics <= 39;
  std::vector<RunPoint> run;
  int previous = 0;
  for (auto it = values.lower_bound(from); it != values.end() && it->first <= to; ++it) {
    const auto& [period, value] = *it;
    if (!Present(value)) {
      DrawSeriesRun(style, run);
      run.clear();
      continue;
    }
    if (!run.empty() && period != previous + 1) {
      DrawSeriesRun(style, run);
      run.clear();
    }
    RunPoint point;
    point.period = period;
    point.value = value;
    if (correlogramLabels_) {
      if (const auto label = style.PeriodLabels.find(period); label != style.PeriodLabels.end())
        point.label = label->second;
    }
    run.push_back(point);
    previous = period;
  }
  DrawSeriesRun(style, run);
}

// Pixel positions are set here first, since shapes, markers and labels all read them. If
// DrawBarRun finds no slot, barPositions_ stays empty and markers and labels use the plain points,
// as for a line.
void GraphPainter::DrawSeriesRun(const CSeriesStyle& style, std::vector<RunPoint>& run) {
  if (run.empty()) return;
  for (RunPoint& point : run) point.at = view_.SeriesPointAt(style, point.period, point.value);
  barPositions_.clear();
  if (style.Style == kSeriesStyleLine) {
    if (style.Use3D)
      DrawRibbonRun(run);
    else
      DrawLineRun(style, run);
  } else if (style.Style == kSeriesStyleBars) {
    DrawBarRun(style, run);
  } else if (style.Style == kSeriesStyleArea) {
    DrawAreaRun(run);
  }
  DrawMarkersAndLabels(style, run);
}

void GraphPainter::DrawLineRun(const CSeriesStyle&, const std::vector<RunPoint>& run) {
  const GraphPen pen = canvas_.Pen();
  if (run.size() == 1) {
    const GraphPoint p = run.front().at;
    canvas_.SetBrush({pen.colour, false});
    canvas_.DrawEllipse({p.x - 2, p.y - 2, p.x + 2, p.y + 2});
    return;
  }
  std::vector<GraphPoint> points;
  for (const RunPoint& point : run) points.push_back(point.at);
  const auto drawChunks = [this, &points] {
    // Each chunk starts on the last point of the one before, or the segment between them would be
    // missing. With a limit of 4, six points go out as 0 to 3 and 3 to 5; the start + 1 test
    // avoids a chunk of one point.
    for (std::size_t start = 0; start + 1 < points.size(); start += kMaxPolylinePoints - 1) {
      const std::size_t end = std::min(points.size(), start + kMaxPolylinePoints);
      canvas_.DrawLines({points.begin() + static_cast<long>(start), points.begin() + static_cast<long>(end)});
    }
  };
  const int w = std::min(pen.width, 10);
  if (w < 4) {
    drawChunks();
    return;
  }
  // A shaded line: a light edge and a lighter core, drawn from the widest pen down.
  const int m = std::max({ColourRed(pen.colour), ColourGreen(pen.colour), ColourBlue(pen.colour)});
  // For a width of 5 and a strongest channel of 200, t is 20, so widths 5 to 1 are lightened by
  // 40, 20, 40, 60 and 80. The width is at least 4 here, so the division is never by zero.
  const int t = m / w / 2;
  for (int k = w; k >= 1; --k) {
    const Colour colour = ShiftColour(pen.colour, k == w ? 40 : t * (w - k));
    canvas_.SetPen({colour, k, GraphPenStyle::Solid});
    drawChunks();
  }
  canvas_.SetPen(pen);
}

void GraphPainter::DrawRibbonRun(const std::vector<RunPoint>& run) {
  const GraphPen pen = canvas_.Pen();
  const int sum = ColourRed(pen.colour) + ColourGreen(pen.colour) + ColourBlue(pen.colour);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    const GraphPoint a = run[i].at;
    const GraphPoint b = run[i + 1].at;
    // Rows grow downward, so a rise gives a positive angle: from (0, 100) to (10, 80) it is about
    // 63 degrees, which is past 45 and gives dark grey. Two points in one column count as 90,
    // which avoids a division by zero.
    const double u =
        b.x == a.x ? 90.0 : std::atan(static_cast<double>(a.y - b.y) / (b.x - a.x)) * 180 / std::numbers::pi;
    // The cosine takes the angle in degrees as if it were radians, which gives the ribbon
    // its banded shading.
    const Colour colour = u > 45 ? kGraphDarkGrey
                                 : ShiftColour(ShiftColour(pen.colour, -20),
                                               static_cast<int>((1 - std::fabs(std::cos(u + 45))) * sum / 3));
    canvas_.SetPen({colour, 1, GraphPenStyle::Solid});
    canvas_.SetBrush({colour, false});
    canvas_.DrawPolygon(
        {a, b, {b.x + kGraphDepth, b.y - kGraphDepth}, {a.x + kGraphDepth, a.y - kGraphDepth}});
  }
  canvas_.SetPen(pen);
}

// Divides one period's width among count bars and puts this series into its slot. Stacked series
// of a normal graph all take slot 0 of 1, so they share the full width and differ only in where
// they start and end.
void GraphPainter::DrawBarRun(const CSeriesStyle& style, std::vector<RunPoint>& run) {
  CScriptDoc& doc = *view_.Document();
  const bool stacked = Stacked(kSeriesStyleBars);
  const int form = doc.Options().ReportSettings.TrackingForm;
  int count = 0;
  if (view_.IsAccuracyGraph()) {
    count = static_cast<int>(view_.SeriesState().leadTimes.size()) + (form == kFormValues ? 1 : 0);
  } else if (view_.IsYearOverYearGraph()) {
    count = static_cast<int>(std::count_if(yearLines_.begin(), yearLines_.end(), [](const auto& entry) {
      return entry.second.Style == kSeriesStyleBars;
    }));
  } else {
    count = stacked ? 1 : static_cast<int>(GetBarSeriesKeys(view_.Series()).size());
  }
  if (count < 1) return;
  int slot = 0;
  if (view_.IsAccuracyGraph() || view_.IsYearOverYearGraph())
    slot = style.BarSlot;
  else if (!stacked)
    slot = view_.Series().GetBarSlot(style);
  if (slot < 0 || slot >= count) return; // a slot past the last one has no place
  const GraphPen pen = canvas_.Pen();
  const int w = L().barWidth;
  const int base = L().baseLineY;
  // A period width of 40 and 4 bars give 7.5; slot 2 then starts at the point's own x and ends 7
  // pixels on, and slot 3 starts at 10. DrawMarkersAndLabels places its texts with this width, so
  // it is kept in a member.
  singleBarWidth_ = std::max(1.0, static_cast<double>(w) / count - 2.5);
  for (RunPoint& point : run) {
    const int left =
        point.at.x - static_cast<int>(0.5 * w) + static_cast<int>(static_cast<double>(slot) * w / count);
    const int right = left + static_cast<int>(singleBarWidth_);
    const bool upward = (view_.IsAccuracyGraph() && form == kFormValues) || point.at.y <= base;
    int from = base;
    if (stacked) {
      // Upward and downward bars stack apart. With the base at 400 and points at 350 and then 310,
      // the first bar covers 400 to 350 and the second 350 to 310.
      std::map<int, int>& stack = upward ? stackUp_ : stackDown_;
      if (const auto end = stack.find(point.period); end != stack.end()) from = end->second;
      stack[point.period] = point.at.y;
    }
    if (!upward && style.Use3D) from -= 2;
    const GraphRect rect = Normalised(left, from, right, point.at.y);
    if (style.Use3D) {
      DrawRaisedBar(canvas_, rect, pen.colour);
    } else {
      canvas_.SetPen({pen.colour, 1, GraphPenStyle::Solid});
      canvas_.SetBrush({pen.colour, false});
      canvas_.DrawRectangle(rect);
    }
    // A bar that hangs down has just covered the grey strip DrawGraph laid along the base line, so
    // it is drawn again.
    if (view_.IsAccuracyGraph() && form != kFormValues && !upward)
      DrawFilledBox(canvas_, kGraphGridGrey, {L().plot.left + 1, base - 3, L().plot.right - 2, base + 1});
    barPositions_.push_back({left + static_cast<int>(singleBarWidth_) / 2, point.at.y});
  }
  canvas_.SetPen(pen);
}

void GraphPainter::DrawAreaRun(const std::vector<RunPoint>& run) {
  const GraphPen pen = canvas_.Pen();
  const int base = L().baseLineY;
  canvas_.SetBrush({pen.colour, false});
  if (!Stacked(kSeriesStyleArea)) {
    std::vector<GraphPoint> points;
    // Points below the base line are raised to it, so an unstacked area shows nothing for them.
    for (const RunPoint& point : run) points.push_back({point.at.x, std::min(point.at.y, base)});
    points.push_back({run.back().at.x, base});
    points.push_back({run.front().at.x, base});
    canvas_.SetPen({pen.colour, 1, GraphPenStyle::Solid});
    canvas_.DrawPolygon(points);
    canvas_.SetPen({kGraphDarkGrey, 1, GraphPenStyle::Solid});
    canvas_.SetBrush({0, true});
    canvas_.DrawPolygon(points);
    canvas_.SetPen(pen);
    return;
  }
  // Stacked: the band between this run and the edges the earlier runs left.
  std::vector<GraphPoint> upper;
  std::vector<GraphPoint> lower;
  // The edges only move outward. With the base at 400 and an earlier upper edge at 350, a point at
  // 310 moves the upper edge to 310 and leaves the lower one; a point at 430 leaves 350 and takes
  // the lower edge down to at least 430.
  for (const RunPoint& point : run) {
    const auto up = areaUpper_.find(point.period);
    const auto down = areaLower_.find(point.period);
    upper.push_back({point.at.x, std::min({point.at.y, base, up != areaUpper_.end() ? up->second.y : base})});
    lower.push_back(
        {point.at.x, std::max({point.at.y, base, down != areaLower_.end() ? down->second.y : base})});
  }
  // The way back follows the earlier edges in reverse, which closes each band. Where a period has
  // no earlier edge, it runs along the base line.
  for (auto it = run.rbegin(); it != run.rend(); ++it) {
    const auto up = areaUpper_.find(it->period);
    const auto down = areaLower_.find(it->period);
    upper.push_back(up != areaUpper_.end() ? up->second : GraphPoint{it->at.x, base});
    lower.push_back(down != areaLower_.end() ? down->second : GraphPoint{it->at.x, base});
  }
  canvas_.SetPen({pen.colour, 1, GraphPenStyle::None});
  canvas_.DrawPolygon(upper);
  canvas_.DrawPolygon(lower);
  // Stored only now, because the way back had to read the old edges. The first run.size() points
  // of each list are the new edge, so the index matches the run.
  for (std::size_t i = 0; i < run.size(); ++i) {
    areaUpper_[run[i].period] = upper[i];
    areaLower_[run[i].period] = lower[i];
  }
  canvas_.SetPen(pen);
}

// --- Markers and labels ---------------------------------------------------------------------------

std::string GraphPainter::LabelText(const CSeriesStyle& style, const RunPoint& point) const {
  if (correlogramLabels_) return point.label;
  if (style.type == kGraphSeriesHistory || style.type == kGraphSeriesEvents) {
    if (const auto label = style.PeriodLabels.find(point.period); label != style.PeriodLabels.end())
      return label->second;
  }
  const CScriptDoc& doc = *view_.Document();
  char buffer[64];
  if (style.Format == 1) {
    const int precision = style.Precision == -1 ? doc.Options().PercentPrecision : style.Precision;
    // The value is a fraction: 0.256 with a precision of 1 becomes 25.6%.
    std::snprintf(buffer, sizeof buffer, "%.*f%%", std::clamp(precision, 0, 15), point.value * 100);
    return buffer;
  }
  const int precision = style.Precision == -1 ? doc.Options().Decimals : style.Precision;
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(precision, 0, 15), point.value);
  std::string text = buffer;
  if (style.Format == 2) text = style.CurrencySymbol + text;
  return text;
}

void GraphPainter::DrawMarkersAndLabels(const CSeriesStyle& style, const std::vector<RunPoint>& run) {
  const bool bars = style.Style == kSeriesStyleBars && !barPositions_.empty();
  if (style.ShowPts) {
    // Markers take the series colour, not the run's pen, so parts drawn grey still have coloured
    // markers. The shape follows Order: 3 gives squares, 4 triangles and 5 diamonds.
    const GraphPen pen{style.GetColor(), canvas_.Pen().width, GraphPenStyle::Solid};
    for (std::size_t i = 0; i < run.size(); ++i)
      DrawPointMarker(canvas_, pen, bars && i < barPositions_.size() ? barPositions_[i] : run[i].at,
                      style.Order % 3);
  }
  if (!style.Label) return;
  const GraphFont before = canvas_.Font();
  canvas_.SetFont(FontOf(canvas_, 8));
  const double single = bars ? singleBarWidth_ : 0.0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const std::string text = LabelText(style, run[i]);
    if (text.empty()) continue;
    const GraphSize extent = canvas_.TextExtent(text);
    const GraphPoint at = run[i].at;
    int x = at.x - extent.width / 2 + static_cast<int>(single / 2);
    if (view_.IsDiagnosticsGraph() && bars) {
      const int barLeft =
          barPositions_[std::min(i, barPositions_.size() - 1)].x - static_cast<int>(single) / 2;
      // Centres the text in the bar: a bar of 20 pixels and a text of 11 give 1 + 10 / 2 = 6 for a
      // positive value. A text much wider than the bar starts at its left edge.
      x = barLeft +
          std::max(0, (run[i].value < 0 ? 3 : 1) + (static_cast<int>(single) - extent.width + 1) / 2);
    }
    if (view_.IsCorrelogramMode() && bars) {
      const int base = L().baseLineY;
      // The text goes across the base line from its bar, under the line for a positive value and
      // above it for a negative one, so the bar does not run through it.
      const int y = run[i].value >= 0 ? base + 2 : base - 2 - extent.height;
      canvas_.SetTextColour(0);
      canvas_.DrawText(text, {x, y}, GraphTextAlign::Left, GraphTextBaseline::Top);
    } else {
      labels_.push_back({x, at.y - extent.height - 2, bars || style.Style == kSeriesStyleArea, text});
    }
  }
  canvas_.SetFont(before);
}

void GraphPainter::DrawDataLabels() {
  const GraphFont before = canvas_.Font();
  canvas_.SetFont(FontOf(canvas_, 8));
  canvas_.SetTextColour(0);
  for (const DataLabel& label : labels_)
    canvas_.DrawText(label.text, {label.x, label.y}, GraphTextAlign::Left, GraphTextBaseline::Top);
  // Emptied here so that the next paint does not repeat these labels.
  labels_.clear();
  canvas_.SetFont(before);
}

// --- Period and override markers ---------------------------------------------------------------------

void GraphPainter::DrawPeriodMarker() {
  if (markerDrawn_) return;
  markerDrawn_ = true;
  const GraphOptions& options = view_.GetGraphOptions();
  const bool solid = view_.IsTimeSeriesGraphWindow() && options.GraphStyle == 1 && !view_.IsFittedShown() &&
                     !view_.IsHistoricIntervalShown();
  const Colour colour = solid ? 0x000080 : 0x3232C8;
  canvas_.SetPen({colour, 1, GraphPenStyle::Solid});
  canvas_.SetBrush({colour, false});
  const GraphPoint p = view_.PeriodMarkerPoint(view_.MarkedPeriod());
  if (solid) {
    canvas_.DrawPolygon({p,
                         {p.x, L().data.top},
                         {p.x + kGraphDepth, L().data.top - kGraphDepth},
                         {p.x + kGraphDepth, L().plot.bottom - 21}});
    return;
  }
  const int h = std::min(L().averageCharWidth, static_cast<int>(L().pixelsPerPeriod));
  canvas_.DrawPolygon({{p.x - h, p.y}, {p.x + h, p.y}, {p.x, p.y - L().lineHeight / 2}});
  canvas_.DrawLine(p, {p.x, L().plot.top});
}

void GraphPainter::DrawOverrideMarkers() {
  CScriptDoc& doc = *view_.Document();
  const CItem* item = doc.GetActiveItem();
  if (item == nullptr) return;
  // Gathered once for all periods, as each call copies the records. An empty list does not end the
  // method, since selected periods can still get grey circles.
  const std::vector<OverrideRecord> rows = ActiveItemOverrideRows(doc);
  const int first = item->GetFirstForecastPeriod();
  const auto circle = [this](GraphPoint at, Colour fill) {
    canvas_.SetPen({0, 1, GraphPenStyle::Solid});
    canvas_.SetBrush({fill, false});
    canvas_.DrawEllipse({at.x - 5, at.y - 5, at.x + 5, at.y + 5});
  };
  const auto [selFirst, selLast] = view_.Selection();
  for (int i = first, end = first + item->GetHorizon(); i < end; ++i) {
    if (const auto value = FindLiveOverride(rows, i, doc.Options().OverrideMode83 != 0))
      circle(view_.PeriodToPoint(i, *value), kOverrideCircle);
    if (!view_.CanSelectPeriods() || i < selFirst || i > selLast || !item->HasCompleteCalendar()) continue;
    if (!item->HasSeriesValue(kSeriesAdjusted, i)) continue;
    const double value = item->GetSeriesValue(kSeriesAdjusted, i, true);
    // A missing, infinite or NaN value has no place on the graph, so the period gets no grey
    // circle.
    if (value == kGraphMissingValue || !std::isfinite(value)) continue;
    circle(view_.PeriodToPoint(i, value), kGraphLightGrey);
  }
}

} // namespace vantrel
