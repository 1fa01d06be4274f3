/*
 * Turns pixel sizes and series values into the numbers a graph is drawn with; the functions share
 * no state, and the result of one is the input of the next. The graph rectangle shrinks to the
 * plot area, which in turn gives the data area and the bar layout. The value range feeds the tick
 * choice, whose multiplier then decides how each tick is written and whether an "X ..." label goes
 * with it. Time labels, legend and scroll mapping stand apart from that chain.
 */
#include "app/ui/graph/graph_scale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace vantrel {
namespace {

// Ticks and multiplier steps past these are never taken: a damaged range cannot loop.
constexpr int kMaxTicks = 64;
constexpr int kMaxDecades = 64;

int Truncate(double value) { return static_cast<int>(value); }

// The largest double has 309 digits before the point, so even "%.0f" of it fits the buffer.
std::string Printf(const char* format, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A whole number with the thousands separator between groups of three digits.
std::string GroupThousands(double value, char separator) {
  std::string digits = Printf("%.0f", std::fabs(value));
  // Infinity and NaN print as letters and are returned without grouping.
  if (digits.find_first_not_of("0123456789") != std::string::npos) return Printf("%.0f", value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that starts a group of three counted from the right.
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  // The sign is added last so it never counts as a digit; -0.4 rounds to "0" and gets no minus.
  return (value < 0 && grouped != "0" ? "-" : "") + grouped;
}

std::string WholeNumber(double value, const TickLabelFormat& format) {
  if (format.thousands) return GroupThousands(value, format.thousandsSeparator);
  std::string text = Printf("%64.0lf", value);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

} // namespace

GraphRect ComputePlotArea(const GraphRect& graph, GraphSize number, const PlotAreaInput& in) {
  const int w = graph.Width();
  const int h = graph.Height();
  const int tw = number.width;
  const int th = number.height;
  GraphRect plot = graph;
  // The value labels get a tenth of the width or the width of the sample number, whichever is
  // larger. A 1000 pixel graph with a 50 x 16 number and a y-axis label loses 100 + 16 on the
  // left.
  plot.left += std::max(Truncate(0.1 * w), tw) + (in.yAxisLabel ? th : 0);
  plot.top += Truncate(0.04 * h) + (in.defaultTitle ? Truncate(1.5 * th) : 0) +
              (in.mainTitle ? Truncate(1.5 * th) : 0);
  plot.right -= Truncate(0.04 * w);
  double bottomRoom = 0.1 * h + (in.xAxisLabel ? th : 0);
  if (in.accuracyGraph) {
    if (in.accuracyLegend) bottomRoom += 1.5 * th;
    // With a height of 505, a text height of 15 and the legend, 50.5 + 22.5 takes off 73;
    // truncating each part would take 72.
    plot.bottom -= Truncate(bottomRoom); // the sum is truncated once
  } else {
    plot.bottom -= Truncate(0.1 * h) + (in.xAxisLabel ? th : 0) + (in.legendEntries ? th : 0);
  }
  return plot;
}

GraphRect ComputeDataArea(const GraphRect& plot) {
  const int inset = Truncate(0.03 * (plot.bottom - plot.top));
  return {plot.left, plot.top + inset, plot.right, plot.bottom - inset};
}

BarLayout ComputeBarLayout(const GraphRect& plot, int barCount) {
  BarLayout bars;
  const int n = std::max(1, barCount);
  // For a plot 600 wide and 11 bars the margin is 600 / 12 / 2 + 2 = 27, which leaves (600 - 54) /
  // 11 = 49 per bar group.
  bars.margin = plot.Width() / (n + 1) / 2 + 2;
  bars.barWidth = (plot.Width() - 2 * bars.margin) / n;
  return bars;
}

double PixelsPerPeriod(const GraphRect& data, int displayedCount, int windowLength) {
  const double width = data.right - data.left;
  // n periods have n - 1 gaps, so 13 periods over 600 pixels stand 50 apart. A single period falls
  // back to the window length, then to the full width, which avoids a division by zero.
  if (displayedCount > 1) return width / (displayedCount - 1);
  if (windowLength > 1) return width / (windowLength - 1);
  return width;
}

ValueRange ComputeValueRange(const SeriesStyleMap& series, const ValueRangeRules& rules) {
  double min = DBL_MAX;
  double max = -DBL_MAX;
  if (rules.accuracyGraph) min = 0.0;
  ValueRange range;
  range.found = series.GetValueRange(min, max);
  if (!range.found) return {false, 0.0, 1.0};
  if (min > max) std::swap(min, max);
  if (rules.symmetric) {
    // The larger magnitude wins: -0.3 to 0.2 becomes -0.3 to 0.3.
    const double m = std::max(max, std::fabs(min));
    min = -m;
    max = m;
  }
  if (rules.accuracyGraph && min < 0 && max < 0) max = 0.0;

  // Bars stand on the zero line.
  const SeriesStyleMap bars = series.GetBarSeries();
  double barMin = DBL_MAX;
  double barMax = -DBL_MAX;
  bool barValues = false;
  for (const auto& [key, style] : bars) {
    if (!style.HasPresentValue()) continue;
    barMin = std::min(barMin, style.GetMinValue());
    barMax = std::max(barMax, style.GetMaxValue());
    barValues = true;
  }
  // Bars of one sign pull the range to zero, so bars from 20 to 50 give 0 to 50. Bars of both
  // signs already span zero.
  if (barValues && barMax < 0) {
    if (max <= 0) max = 0.0;
  } else if (barValues && barMin > 0) {
    if (min >= 0) min = 0.0;
  }

  if (rules.mode == kScaleIncludeZero && min > 0) min = 0.0;
  // Fixed limits replace all that was worked out above, but the widening and the label room below
  // still apply to them.
  if (rules.mode == kScaleFixed) {
    min = rules.fixedMin;
    max = rules.fixedMax;
    if (min > max) std::swap(min, max);
  }
  // A range too wide for a double to hold is brought back to one it can.
  if (!std::isfinite(max - min)) {
    min = std::max(min, -DBL_MAX / 4);
    max = std::min(max, DBL_MAX / 4);
  }
  // A flat range would leave no height to draw in: 50 to 50 becomes 45 to 55, and 0 to 0 becomes 0
  // to 1.
  if (std::fabs(max - min) < 0.001) {
    if (min == 0.0) {
      max = 1.0;
    } else {
      min -= 0.1 * std::fabs(min);
      max += 0.1 * std::fabs(max);
      if (min > max) std::swap(min, max);
    }
  }
  const bool labels =
      std::any_of(series.begin(), series.end(), [](const auto& entry) { return entry.second.Label; });
  if (labels) max = min + (max - min) * 1.1;
  range.min = min;
  range.max = max;
  return range;
}

ValueRange RelativeScaleRange(double lo, double hi) {
  if (lo > hi) std::swap(lo, hi);
  // The magnitude is added, so -40 gives -40 to -20 and 40 gives 40 to 60.
  if (lo == hi) hi = lo == 0.0 ? 1.0 : lo + 0.5 * std::fabs(lo); // never upside down
  return {true, lo, hi};
}

ValueTicks ChooseValueTicks(double min, double max) {
  ValueTicks ticks;
  const double r = (max - min) / 8;
  if (!std::isfinite(r) || !std::isfinite(min) || !std::isfinite(max)) return ticks;
  double b = r <= 0 ? 1.0 : std::pow(10.0, std::floor(std::log10(r)));
  // Corrects a log10 that was rounded down just below a whole power of ten.
  if (10 * b <= r) b *= 10;
  double decade = b;
  double step = b;
  // Finds the smallest 1-2-5 step not below r. For 0 to 100, r is 12.5: 10 is too small, 20 fits,
  // and the multiplier stays 10. For r = 60 even 50 is too small, so the decade moves on to 100.
  for (int i = 0; i < kMaxDecades && step < r; ++i) {
    if (decade >= r) {
      step = decade;
    } else if (2 * decade >= r) {
      step = 2 * decade;
    } else if (5 * decade >= r) {
      step = 5 * decade;
    } else {
      decade *= 10;
      continue;
    }
    break;
  }
  if (step < r) return ticks;
  ticks.step = step;
  ticks.multiplier = decade;
  // The small tolerance keeps a minimum that is a multiple of the step, but was rounded slightly
  // above it, from losing its tick.
  ticks.first = std::ceil(min / step - 1e-9) * step;
  if (ticks.first == 0.0) ticks.first = 0.0; // no "-0"
  for (int i = 0; i < kMaxDecades && std::fabs(ticks.first / ticks.multiplier) >= 10000; ++i)
    ticks.multiplier *= 10;
  for (int i = 0; i < kMaxDecades && std::fabs(max / ticks.multiplier) >= 10000; ++i) ticks.multiplier *= 10;
  for (int k = 0; k < kMaxTicks; ++k) {
    // Each tick is computed from its index, so rounding errors do not add up along the axis.
    double v = ticks.first + k * step;
    if (v > max + step * 1e-9) break;
    if (std::fabs(v) < step * 1e-9) v = 0.0;
    ticks.values.push_back(v);
  }
  return ticks;
}

std::string FormatValueTick(double value, double multiplier, const TickLabelFormat& format) {
  const double t = format.percent ? value * 100 : value;
  std::string text;
  // These limits must match those in MultiplierLabel: 3000000 at multiplier 1000000 is written
  // "3", which reads correctly only beside "X 1000000".
  if (multiplier < 0.01 || multiplier > 100000) {
    text = Printf("%.0lf", t / multiplier);
  } else if (multiplier < 1) {
    text = Printf(format.percent ? "%.0f" : "%.2f", t);
    std::replace(text.begin(), text.end(), '.', format.decimalSeparator);
  } else {
    text = WholeNumber(t, format);
  }
  // Must run before the percent sign is added, or "-0%" would slip through.
  if (text == "-0") text = "0";
  if (format.percent) text += "%";
  return text;
}

std::string MultiplierLabel(double multiplier, const TickLabelFormat& format) {
  if (multiplier < 0.01) return Printf("X %lG", multiplier);
  if (multiplier > 10000000) return Printf("X %.5lG", multiplier);
  if (multiplier > 100000) return "X " + WholeNumber(multiplier, format);
  return {};
}

std::vector<int> YearLabelPositions(int periodsPerYear, int w, double o) {
  // 360 divides evenly into quarters, so daily data is labelled at 1, 91, 181 and 271.
  const int p = periodsPerYear == 365 ? 360 : std::max(1, periodsPerYear);
  std::vector<int> positions{1};
  const auto every = [&positions, p](int step) {
    for (int j = 1 + step; j < p; j += step) positions.push_back(j);
  };
  if (w > p * o) {
    for (int j = 2; j <= p; ++j) positions.push_back(j);
  } else if (w > p * o * 0.5) {
    every(2);
  } else if (w > 4 * o) {
    // A year of fewer than four periods would give a step of 0 and an endless loop, hence the
    // minimum of 1.
    every(std::max(1, p / 4));
  } else if (w > 2 * o) {
    every(std::max(1, p / 2));
  }
  return positions;
}

TimeLabelMode ChooseTimeLabelMode(int u, double e, int g, int lastYear, bool correlogramOnly) {
  constexpr int kSteps[] = {2, 5, 10, 20, 25, 50, 100};
  const double digit = std::max(1, g);
  TimeLabelMode mode;
  if (u == 1 && !correlogramOnly) {
    const int f = lastYear > 0 ? static_cast<int>(std::floor(std::log10(lastYear))) : 0;
    // A year needs its digits plus one digit of space: 2024 gives f = 3 and needs 5. At 20 pixels
    // per period and 8 per digit only 2.5 fit, so step 2 is the first that works.
    if (f + 2 > e / digit) {
      mode.mode = 0;
      for (int step : kSteps) {
        if (f + 2 <= step * e / digit) {
          mode = {2, step};
          break;
        }
      }
    }
    return mode;
  }
  // Here a labelled year needs room for 8 digits. With 12 periods of 2 pixels and 8 pixel digits a
  // year holds 3, step 2 gives 6 and step 5 gives 15, so every fifth year is labelled. If step 100
  // is still too narrow, mode 0 stays.
  if (e * u / digit < 8) {
    mode.mode = 0;
    for (int step : kSteps) {
      if (u * e * step / digit >= 8) {
        mode = {1, step};
        break;
      }
    }
  }
  return mode;
}

LegendFit FitLegend(std::size_t count, int available, const std::function<int(std::size_t, int)>& textWidth) {
  LegendFit fit;
  if (count == 0 || available <= 0) return fit;
  // Sizes below one point draw nothing readable; the smallest tried is one point.
  for (int size = 10; size >= 1; --size) {
    LegendFit trial;
    trial.pointSize = size;
    long total = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const int need = textWidth(i, size) + 50;
      total += need;
      // The running total places the entries: with 300 available and 120 needed for each of three,
      // the totals 120 and 240 go to the first line and 360 to the second.
      if (total < available) {
        trial.firstLine.push_back(i);
        trial.firstWidth += need;
      } else if (total < 2L * available) {
        trial.secondLine.push_back(i);
        trial.secondWidth += need;
      }
    }
    if (total >= 2L * available) continue;
    trial.shown = true;
    return trial;
  }
  // Even one point was too wide, so the result has shown false and no entries.
  return fit;
}

int LegendGap(int available, int firstLineWidth) {
  if (available <= 0) return 20;
  // The gap grows with the share left free: 150 used of 400 leaves 0.625, hence 60.
  const double f = static_cast<double>(available - firstLineWidth) / available;
  if (f > 0.8) return 80;
  if (f > 0.6) return 60;
  if (f > 0.4) return 40;
  return 20;
}

int ScrollFirstPeriod(int s, int e, int position) {
  // The fraction is cut off: position 5000 in 0 to 25 gives period 12.
  return s + static_cast<int>((e - s) * (position / static_cast<double>(kScrollMax)));
}

int ScrollPositionFor(int m, int s, int e) {
  // Comes before the equality test, so an empty range with e below s also ends here.
  if (m < s || m > e) return kScrollMax;
  if (e == s) return 0;
  return static_cast<int>(static_cast<double>(m - s) / (e - s) * kScrollMax);
}

} // namespace vantrel
