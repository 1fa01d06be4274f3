// The graph's layout arithmetic against hand-worked numbers: plot and data areas, bar
// widths, the value range rules, 1-2-5 ticks and their labels, the time axis's label
// positions and year steps, the legend's fitting, the scroll bar's mapping, the nearest
// period and the live override of a period.
#include "app/ui/graph/graph_scale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "app/ui/graph/graph_mapping.h"
#include "app/ui/graph/graph_markers.h"

namespace vantrel {
namespace {

CSeriesStyle Style(int code, std::map<int, double> values, int drawing = kSeriesStyleLine) {
  CSeriesStyle style(code, "s" + std::to_string(code));
  style.Display = true;
  style.Avail = true;
  style.Style = drawing;
  style.Values = std::move(values);
  return style;
}

SeriesStyleMap Map(std::initializer_list<CSeriesStyle> styles) {
  SeriesStyleMap map;
  for (const CSeriesStyle& style : styles) map.Assign(style);
  return map;
}

TEST(GraphAreas, PlotAreaMarginsAndBarsFollowTheHandWorkedExample) {
  // 600 x 400 with no titles, labels or legend, "9999.99" 45 wide: left 60 (10 % beats 45),
  // top 16 (4 %), right 24 in (4 %), bottom 40 up (10 %).
  EXPECT_EQ(ComputePlotArea({0, 0, 600, 400}, {45, 12}, {}), (GraphRect{60, 16, 576, 360}));
  PlotAreaInput titled;
  titled.defaultTitle = titled.mainTitle = titled.yAxisLabel = titled.xAxisLabel = titled.legendEntries =
      true;
  // left 60 + 12; top 16 + 18 + 18; bottom 40 + 12 + 12.
  EXPECT_EQ(ComputePlotArea({0, 0, 600, 400}, {45, 12}, titled), (GraphRect{72, 52, 576, 336}));
  PlotAreaInput accuracy;
  accuracy.accuracyGraph = accuracy.accuracyLegend = accuracy.xAxisLabel = true;
  // 0.1 x 405 + 12 + 18 = 70.5, truncated once to 70.
  EXPECT_EQ(ComputePlotArea({0, 0, 600, 405}, {45, 12}, accuracy).bottom, 405 - 70);
  // 3 % of the plot height (344 -> 10) off the top and the bottom.
  EXPECT_EQ(ComputeDataArea({60, 16, 576, 360}), (GraphRect{60, 26, 576, 350}));
  // 12 periods of bars in 520 pixels: m = 520 / 13 / 2 + 2 = 22, width (520 - 44) / 12 = 39.
  const BarLayout bars = ComputeBarLayout({0, 0, 520, 300}, 12);
  EXPECT_EQ(bars.margin, 22);
  EXPECT_EQ(bars.barWidth, 39);
  EXPECT_DOUBLE_EQ(PixelsPerPeriod({0, 0, 110, 10}, 12, 36), 10.0);
  EXPECT_DOUBLE_EQ(PixelsPerPeriod({0, 0, 110, 10}, 1, 12), 10.0);
  EXPECT_DOUBLE_EQ(PixelsPerPeriod({0, 0, 110, 10}, 1, 1), 110.0);
}

TEST(GraphValueRange, FlatBarsLabelsAndModesFollowTheRules) {
  struct Row {
    const char* what;
    SeriesStyleMap series;
    ValueRangeRules rules;
    double min, max;
  };
  CSeriesStyle hiddenLabel = Style(48, {{1, 3.0}});
  hiddenLabel.Display = false;
  hiddenLabel.Label = true;
  ValueRangeRules symmetric;
  symmetric.symmetric = true;
  ValueRangeRules includeZero;
  includeZero.mode = kScaleIncludeZero;
  ValueRangeRules fixed;
  fixed.mode = kScaleFixed;
  fixed.fixedMin = -5;
  fixed.fixedMax = 25;
  const Row rows[] = {
      {"flat at zero", Map({Style(0, {{1, 0.0}, {2, 0.0}})}), {}, 0.0, 1.0},
      {"flat at 50", Map({Style(0, {{1, 50.0}, {2, 50.0}})}), {}, 45.0, 55.0},
      {"flat at -50", Map({Style(0, {{1, -50.0}, {2, -50.0}})}), {}, -55.0, -45.0},
      {"bars 5 and 9 stand on zero", Map({Style(0, {{1, 5.0}, {2, 9.0}}, kSeriesStyleBars)}), {}, 0.0, 9.0},
      {"bars -5 and -9 hang from zero",
       Map({Style(0, {{1, -5.0}, {2, -9.0}}, kSeriesStyleBars)}),
       {},
       -9.0,
       0.0},
      {"a hidden labelled style widens by 10 %",
       Map({Style(0, {{1, 10.0}, {2, 20.0}}), hiddenLabel}),
       {},
       10.0,
       21.0},
      {"correlogram -0.3 .. 0.6", Map({Style(38, {{1, -0.3}, {2, 0.6}}, kSeriesStyleBars)}), symmetric, -0.6,
       0.6},
      {"include zero", Map({Style(0, {{1, 10.0}, {2, 20.0}})}), includeZero, 0.0, 20.0},
      {"fixed", Map({Style(0, {{1, 10.0}, {2, 20.0}})}), fixed, -5.0, 25.0},
      {"missing values do not count", Map({Style(0, {{1, -9999.0}, {2, 4.0}, {3, 6.0}})}), {}, 4.0, 6.0},
  };
  for (const Row& row : rows) {
    const ValueRange range = ComputeValueRange(row.series, row.rules);
    EXPECT_TRUE(range.found) << row.what;
    EXPECT_NEAR(range.min, row.min, 1e-12) << row.what;
    EXPECT_NEAR(range.max, row.max, 1e-12) << row.what;
  }
  EXPECT_FALSE(ComputeValueRange(Map({Style(0, {{1, -9999.0}})}), {}).found) << "nothing present";
  const ValueRange huge = ComputeValueRange(Map({Style(0, {{1, 1e300}, {2, -1e300}})}), {});
  EXPECT_TRUE(std::isfinite(huge.max - huge.min));
  const ValueRange extreme = ComputeValueRange(Map({Style(0, {{1, DBL_MAX}, {2, -DBL_MAX}})}), {});
  EXPECT_TRUE(std::isfinite(extreme.max - extreme.min)) << "a range no double holds is brought back";
}

TEST(GraphValueRange, AFlatRelativeScaleWidensUpwardsEvenBelowZero) {
  EXPECT_EQ(RelativeScaleRange(0, 0).max, 1.0);
  EXPECT_EQ(RelativeScaleRange(10, 10).max, 15.0);
  const ValueRange negative = RelativeScaleRange(-10, -10);
  EXPECT_EQ(negative.min, -10.0);
  EXPECT_EQ(negative.max, -5.0) << "1.5 x lo would put the top below the bottom";
  EXPECT_EQ(RelativeScaleRange(8, 2).min, 2.0);
}

TEST(GraphValueTicks, StepsLabelsAndMultipliersFollowTheHandWorkedExamples) {
  // 0 .. 100: r = 12.5, b = 10, step 20.
  const ValueTicks hundred = ChooseValueTicks(0, 100);
  EXPECT_DOUBLE_EQ(hundred.step, 20.0);
  EXPECT_EQ(hundred.values, (std::vector<double>{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(FormatValueTick(40, hundred.multiplier, {}), "40");
  EXPECT_EQ(MultiplierLabel(hundred.multiplier, {}), "");
  // 0 .. 0.8: r = 0.1, b = 0.1, step 0.1, d = 0.1: "%.2f".
  const ValueTicks small = ChooseValueTicks(0, 0.8);
  EXPECT_NEAR(small.step, 0.1, 1e-15);
  ASSERT_EQ(small.values.size(), 9u);
  EXPECT_EQ(FormatValueTick(small.values[0], small.multiplier, {}), "0.00");
  EXPECT_EQ(FormatValueTick(small.values[8], small.multiplier, {}), "0.80");
  EXPECT_EQ(MultiplierLabel(small.multiplier, {}), "");
  // 0 .. 2e9: r = 2.5e8, b = 1e8, step 5e8, d = 1e8: labels t / d and "X %.5lG".
  const ValueTicks billions = ChooseValueTicks(0, 2e9);
  EXPECT_DOUBLE_EQ(billions.step, 5e8);
  EXPECT_EQ(FormatValueTick(billions.values.back(), billions.multiplier, {}), "20");
  EXPECT_EQ(MultiplierLabel(billions.multiplier, {}), "X 1E+08");
  // Percent and thousands.
  TickLabelFormat percent;
  percent.percent = true;
  EXPECT_EQ(FormatValueTick(0.25, 0.1, percent), "25%");
  TickLabelFormat thousands;
  thousands.thousands = true;
  thousands.thousandsSeparator = '.';
  EXPECT_EQ(FormatValueTick(1234567, 1000, thousands), "1.234.567");
  // Every length of number, on both sides of a new group (80 once came out as "8.0").
  const std::vector<std::pair<double, std::string>> grouped = {
      {0, "0"},     {8, "8"},          {80, "80"},         {100, "100"},
      {999, "999"}, {1000, "1.000"},   {12345, "12.345"},  {123456, "123.456"},
      {-80, "-80"}, {-1000, "-1.000"}, {-12345, "-12.345"}};
  for (const auto& [value, text] : grouped) EXPECT_EQ(FormatValueTick(value, 10, thousands), text) << value;
  EXPECT_EQ(FormatValueTick(-0.0, 10, {}), "0");
}

// The labels of ranges that cross a new group (80 to 100) or a new whole number (0.8 to
// 1.0), as a user with English and one with German separators reads them.
TEST(GraphValueTicks, RangesAcrossAHundredAndAcrossOneReadInTheUsersSeparators) {
  TickLabelFormat english;
  english.thousands = true;
  TickLabelFormat german;
  german.thousands = true;
  german.thousandsSeparator = '.';
  german.decimalSeparator = ',';
  struct Row {
    double min, max;
    TickLabelFormat format;
    std::vector<std::string> labels;
  };
  const Row rows[] = {
      // 60 .. 110: r = 6.25, b = 1, step 10 (d = 10): no decimals, no group below 1,000.
      {60, 110, english, {"60", "70", "80", "90", "100", "110"}},
      {60, 110, german, {"60", "70", "80", "90", "100", "110"}},
      // 70 .. 1,500: r = 178.75, b = 100, step 200 (d = 100): 200 ... 1,400.
      {70, 1500, english, {"200", "400", "600", "800", "1,000", "1,200", "1,400"}},
      {70, 1500, german, {"200", "400", "600", "800", "1.000", "1.200", "1.400"}},
      // 0.75 .. 1.05: r = 0.0375, b = 0.01, step 0.05 (d = 0.01): "%.2f".
      {0.75, 1.05, english, {"0.75", "0.80", "0.85", "0.90", "0.95", "1.00", "1.05"}},
      {0.75, 1.05, german, {"0,75", "0,80", "0,85", "0,90", "0,95", "1,00", "1,05"}},
      // 0.6 .. 1.3: r = 0.0875, b = 0.01, step 0.1 (d = 0.1): 0.60 ... 1.30.
      {0.6, 1.3, german, {"0,60", "0,70", "0,80", "0,90", "1,00", "1,10", "1,20", "1,30"}},
  };
  for (const Row& row : rows) {
    const ValueTicks ticks = ChooseValueTicks(row.min, row.max);
    std::vector<std::string> labels;
    for (const double v : ticks.values) labels.push_back(FormatValueTick(v, ticks.multiplier, row.format));
    EXPECT_EQ(labels, row.labels) << row.min << " .. " << row.max << " with '" << row.format.decimalSeparator
                                  << "'";
    EXPECT_EQ(MultiplierLabel(ticks.multiplier, row.format), "") << row.min << " .. " << row.max;
  }
}

TEST(GraphValueTicks, HostileRangesGiveABoundedTickCount) {
  EXPECT_LE(ChooseValueTicks(1e15, 1e15 + 0.001).values.size(), 64u) << "steps below the doubles' resolution";
  EXPECT_TRUE(ChooseValueTicks(-1e300, 1e300).values.size() <= 64u);
  EXPECT_TRUE(ChooseValueTicks(0, NAN).values.empty());
  EXPECT_TRUE(ChooseValueTicks(-INFINITY, INFINITY).values.empty());
}

TEST(GraphTimeAxis, LabelPositionsAndYearStepsFollowTheRoom) {
  // Monthly data with a period label room of 10 pixels.
  EXPECT_EQ(YearLabelPositions(12, 200, 10).size(), 12u) << "room for every month";
  EXPECT_EQ(YearLabelPositions(12, 100, 10), (std::vector<int>{1, 3, 5, 7, 9, 11}));
  EXPECT_EQ(YearLabelPositions(12, 50, 10), (std::vector<int>{1, 4, 7, 10}));
  EXPECT_EQ(YearLabelPositions(12, 25, 10), (std::vector<int>{1, 7}));
  EXPECT_EQ(YearLabelPositions(12, 10, 10), (std::vector<int>{1})) << "only the start of each year";

  // Yearly data to 2020 (F = 3, five digits of 6 pixels).
  EXPECT_EQ(ChooseTimeLabelMode(1, 40, 6, 2020, false).mode, 2) << "every year fits";
  const TimeLabelMode twenty = ChooseTimeLabelMode(1, 2, 6, 2020, false);
  EXPECT_EQ(twenty.yearStep, 20); // 5 <= 20 x 2 / 6
  EXPECT_EQ(twenty.mode, 2);
  EXPECT_EQ(ChooseTimeLabelMode(1, 0.5, 6, 2020, false).yearStep, 100);
  EXPECT_EQ(ChooseTimeLabelMode(1, 0.2, 6, 2020, false).mode, 0) << "not even every 100th year fits";
  // Monthly: a year of 120 pixels holds 8 digits; of 24 pixels labels every second year.
  EXPECT_EQ(ChooseTimeLabelMode(12, 10, 6, 2020, false).mode, 2);
  const TimeLabelMode narrow = ChooseTimeLabelMode(12, 2, 6, 2020, false);
  EXPECT_EQ(narrow.mode, 1);
  EXPECT_EQ(narrow.yearStep, 2);
}

TEST(GraphLegend, EntriesFillTwoLinesAndShrinkTheFontUntilTheyFit) {
  const auto tenChars = [](std::size_t, int size) { return 10 * size / 2; };
  // 10 pt: each entry needs 100; 300 available: two entries on the first line, two on the second.
  const LegendFit two = FitLegend(4, 300, tenChars);
  ASSERT_TRUE(two.shown);
  EXPECT_EQ(two.pointSize, 10);
  EXPECT_EQ(two.firstLine, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(two.secondLine, (std::vector<std::size_t>{2, 3}));
  // Eight entries: 800, 760, 720, 680, 640, 600 do not stay below 600; 4 pt (8 x 70) does.
  EXPECT_EQ(FitLegend(8, 300, tenChars).pointSize, 4);
  EXPECT_FALSE(FitLegend(3, 10, tenChars).shown) << "nothing fits at any size";
  EXPECT_FALSE(FitLegend(0, 300, tenChars).shown);
  EXPECT_EQ(LegendGap(1000, 100), 80);
  EXPECT_EQ(LegendGap(1000, 500), 40);
  EXPECT_EQ(LegendGap(1000, 900), 20);
}

TEST(GraphScrolling, PositionsMapOntoPeriodsAndJumpToTheEnd) {
  EXPECT_EQ(ScrollFirstPeriod(100, 112, 5000), 106);
  EXPECT_EQ(ScrollFirstPeriod(100, 112, kScrollMax), 112);
  EXPECT_EQ(ScrollPositionFor(106, 100, 112), 5000);
  EXPECT_EQ(ScrollPositionFor(99, 100, 112), kScrollMax) << "outside: the latest periods";
  EXPECT_EQ(ScrollPositionFor(113, 100, 112), kScrollMax);
  EXPECT_EQ(ScrollPositionFor(100, 100, 100), 0) << "a range of one period divides by nothing";
}

TEST(GraphMapping, NearestPeriodWeighsHorizontalDistanceAndTheFirstWinsATie) {
  const auto identity = [](int period, double value) {
    return GraphPoint{period * 10, static_cast<int>(value)};
  };
  EXPECT_EQ(NearestPeriod({}, {0, 0}, identity), -1);
  // Periods 1 and 3 are 10 pixels either side: the first wins.
  EXPECT_EQ(NearestPeriod({{1, 50.0}, {3, 50.0}}, {20, 50}, identity), 1);
  // Period 2 lies 1 pixel across and 30 down (100 + 900), period 3 9 across (8100).
  EXPECT_EQ(NearestPeriod({{2, 80.0}, {3, 50.0}}, {21, 50}, identity), 2);
  EXPECT_EQ(ClampToPixel(1e300), 10000000);
  EXPECT_EQ(ClampToPixel(-1e300), -10000000);
  EXPECT_EQ(ClampToPixel(NAN), 0);
  EXPECT_EQ(ClampToPixel(12.9), 12);
}

TEST(GraphOverrideMarkers, OnlyLiveOverridesOfTheCurrentRowCount) {
  const auto record = [](int row, int period, double value, int state = 1) {
    OverrideRecord r;
    r.nRow = row;
    r.nPeriod = period;
    r.dValue = value;
    r.nState = state;
    return r;
  };
  const std::vector<OverrideRecord> rows = {record(2, 10, 7.0), record(3, 10, 9.0, 3),  record(5, 11, 4.0),
                                            record(1, 11, 2.0), record(2, 12, -9999.0), record(0, 13, 6.0)};
  EXPECT_EQ(FindLiveOverride(rows, 10, false), 7.0) << "the deleted row 3 does not count";
  EXPECT_EQ(FindLiveOverride(rows, 11, false), 4.0) << "the highest live row";
  EXPECT_EQ(FindLiveOverride(rows, 12, false), std::nullopt) << "a missing value is skipped";
  EXPECT_EQ(FindLiveOverride(rows, 13, false), std::nullopt) << "inherited overrides are no row";
  EXPECT_EQ(FindLiveOverride(rows, 10, true), std::nullopt) << "the fixed layout reads row 5 alone";
  EXPECT_EQ(FindLiveOverride(rows, 11, true), 4.0);
}

} // namespace
} // namespace vantrel
