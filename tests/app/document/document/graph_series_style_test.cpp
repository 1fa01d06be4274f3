/*
 * Checks how a graph series gets its colour, values and visibility, and how a map keyed by series
 * code and order manages a set of such styles. Colours follow from the code's palette entry and
 * the order, so the order matters for the look as well as for the lookup. The map tests cover
 * finding free orders, removing and renumbering styles, and working out value ranges and bar
 * places. A value of -9999 or NaN counts as missing. The tests build their styles by hand and need
 * no project.
 */
#include "app/document/document/definitions/graph_series_style.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "app/document/document/definitions/document_tables.h"

namespace vantrel {
namespace {

// The new style is neither offered nor displayed, so each test switches on just what it wants to
// see.
CSeriesStyle Style(int code, int order, std::string name = {}) {
  CSeriesStyle style;
  style.type = code;
  style.Order = order;
  style.Name = std::move(name);
  return style;
}

SeriesStyleMap MapOf(std::initializer_list<CSeriesStyle> styles) {
  SeriesStyleMap map;
  // Code and order together form the key, so styles in one list need distinct pairs; two with the
  // same pair would share one place.
  for (const CSeriesStyle& style : styles) map.Assign(style);
  return map;
}

class SeriesColourTest : public ::testing::Test {
 protected:
  // The expected colours hold only for the default palette, so it is rebuilt before each colour
  // test.
  void SetUp() override { RebuildDefaultColours(); }
};

// Golden colours worked out from the 0-240 HLS definition (luminance (max+min)x240/510
// rounded, saturation and hue by the integer sector formulas, back by the two-value hue
// interpolation), each order turning the hue by int((h/256 + 0.6180339887) x 256) mod 256:
//  history (60,210,60) = HLS (80,127,150) -> hue 238 (210,60,67) -> 140 (60,135,210) -> 42 (203,210,60)
//  events (206,22,32) = HLS (238,107,194) -> 140 (22,114,205) -> 42 (196,205,22) -> 200 (205,22,205)
//  outliers (0,71,171) = HLS (143,80,240) -> 45 (149,170,0) -> 203 (170,0,157) -> 105 (0,170,106)
TEST_F(SeriesColourTest, OrdersTurnThePaletteColourByGoldenHueSteps) {
  struct Case {
    int code;
    Colour orders[4];
  };
  const Case cases[] = {
      {0,
       {MakeColour(60, 210, 60), MakeColour(210, 60, 67), MakeColour(60, 135, 210),
        MakeColour(203, 210, 60)}},
      {14,
       {MakeColour(206, 22, 32), MakeColour(22, 114, 205), MakeColour(196, 205, 22),
        MakeColour(205, 22, 205)}},
      {16,
       {MakeColour(0, 71, 171), MakeColour(149, 170, 0), MakeColour(170, 0, 157), MakeColour(0, 170, 106)}},
  };
  for (const Case& c : cases) {
    for (int order = 0; order < 4; ++order)
      EXPECT_EQ(Style(c.code, order).GetColor(), c.orders[order]) << "code " << c.code << " order " << order;
  }
}

TEST_F(SeriesColourTest, CodesWithoutPaletteAreSilverUnlessCustom) {
  // Without a palette entry there is no hue to turn, so the order makes no difference.
  for (int order : {0, 1, 7}) EXPECT_EQ(Style(46, order).GetColor(), 0xC0C0C0u);
  CSeriesStyle custom = Style(46, 3);
  // The custom colour counts only with this type set; it then replaces the silver fallback.
  custom.ColorType = 1;
  custom.CustomColor = 0xFF123456; // bits above 24 are dropped
  EXPECT_EQ(custom.GetColor(), 0x123456u);
}

TEST_F(SeriesColourTest, HugeAndNegativeOrdersStayBounded) {
  // A negative order is treated as order 0. Very large ones stop at kMaxColourSteps, so the work
  // of turning the hue has an upper limit.
  EXPECT_EQ(Style(0, -5).GetColor(), MakeColour(60, 210, 60));
  EXPECT_EQ(Style(0, 1'000'000'000).GetColor(), Style(0, kMaxColourSteps).GetColor());
}

TEST(SeriesStyleMapTest, FreeOrderFillsTheFirstGap) {
  struct Case {
    std::set<int> orders;
    int expected;
  };
  // The search begins at 0, or at the lowest order if that is negative: {1, 2} gives 0, while {-3}
  // gives -2, the first free place after -3.
  const Case cases[] = {{{}, 0}, {{0, 1, 2}, 3}, {{0, 2}, 1}, {{0}, 1}, {{-3}, -2}, {{1, 2}, 0}};
  for (const Case& c : cases) {
    SeriesStyleMap map;
    for (int order : c.orders) map.Assign(Style(20, order));
    // Order 0 is taken under another code, which must not count when looking for a free order of
    // code 20.
    map.Assign(Style(19, 0));
    EXPECT_EQ(map.GetFreeOrder(20), c.expected);
  }
}

TEST(SeriesStyleMapTest, RemoveCodeAndByName) {
  // The name "a" occurs under two codes, so removing by code must not reach the style of code 4.
  SeriesStyleMap map = MapOf({Style(17, 0, "a"), Style(17, 3, "b"), Style(4, 0, "a")});
  EXPECT_EQ(map.RemoveCode(17), 2);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_TRUE(map.Contains(4, 0));
  map = MapOf({Style(19, 0, "x"), Style(19, 1, "y"), Style(19, 2, "x")});
  EXPECT_EQ(map.RemoveByName(19, "x"), 2);
  // Removing by name leaves the remaining style at order 1. It does not close the gap, unlike the
  // refresh in the next test.
  EXPECT_EQ(map.FindByName("y")->Order, 1);
  EXPECT_FALSE(map.FindByName("Y")); // exact case
  EXPECT_FALSE(map.FindByName(20, "y"));
}

TEST(SeriesStyleMapTest, RefreshExplanatoryKeepsSettingsAndRenumbers) {
  CSeriesStyle a = Style(44, 0, "A");
  a.Display = true;
  a.GraphPenWidth = 7;
  CSeriesStyle c = Style(44, 2, "C");
  c.Avail = true;
  SeriesStyleMap map = MapOf({a, Style(44, 1, "B"), c});
  // Styles are matched by name: with B gone, C moves from order 2 to 1 and takes its settings
  // along. A new name such as D goes to the end and starts hidden.
  map.RefreshExplanatorySeries({"A", "C"});
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at({44, 0}).Name, "A");
  EXPECT_TRUE(map.at({44, 0}).Display);
  EXPECT_EQ(map.at({44, 0}).GraphPenWidth, 7);
  EXPECT_EQ(map.at({44, 1}).Name, "C");
  EXPECT_TRUE(map.at({44, 1}).Avail);
  map.RefreshExplanatorySeries({"A", "C", "D"});
  EXPECT_EQ(map.at({44, 2}).Name, "D");
  EXPECT_FALSE(map.at({44, 2}).Avail || map.at({44, 2}).Display);
}

TEST(SeriesStyleMapTest, ValueRangeLeavesOutRelativelyScaledSeries) {
  CSeriesStyle history = Style(0, 0);
  history.Display = true;
  history.AutoScale = true; // no effect on history
  history.Values = {{1, 5.0}, {2, -9999.0}, {3, 12.0}};
  CSeriesStyle calculated = Style(20, 0);
  calculated.Avail = calculated.Display = true;
  calculated.AutoScale = true;
  calculated.Values = {{1, 500.0}};
  SeriesStyleMap map = MapOf({history, calculated});
  double min = std::numeric_limits<double>::max();
  // The limits start out inverted, so neither starting value could pass for a result of the
  // series.
  double max = -min;
  ASSERT_TRUE(map.GetValueRange(min, max));
  EXPECT_EQ(min, 5.0);
  EXPECT_EQ(max, 12.0);
  // While it is scaled on its own, the calculated series stays out of the common range, and the
  // maximum is 12. With the flag off its 500 counts.
  map.at({20, 0}).AutoScale = false;
  ASSERT_TRUE(map.GetValueRange(min, max));
  EXPECT_EQ(max, 500.0);
}

TEST(SeriesStyleMapTest, AllMissingValuesGiveNoRange) {
  CSeriesStyle history = Style(0, 0);
  history.Display = true;
  // Both kinds of missing value are mixed here. With nothing usable left, the range calls report
  // failure, and GetMinValue returns the largest double, which no real value would exceed.
  history.Values = {{1, -9999.0}, {2, std::nan("")}};
  SeriesStyleMap map = MapOf({history});
  double min = 0.0;
  double max = 0.0;
  int first = 0;
  int last = 0;
  EXPECT_FALSE(map.GetValueRange(min, max));
  EXPECT_FALSE(map.GetPeriodRange(first, last));
  EXPECT_EQ(history.GetMinValue(), std::numeric_limits<double>::max());
}

TEST(SeriesStyleMapTest, BarSlotsPutTheConfidenceLimitsAroundTheBars) {
  SeriesStyleMap map;
  for (int code : {0, 4, 5}) {
    CSeriesStyle bars = Style(code, 0);
    bars.Display = true;
    bars.Style = kSeriesStyleBars;
    map.Assign(bars);
  }
  // The limits are neither displayed nor set to bars themselves. They get places because the band,
  // code 5, is shown as bars.
  map.Assign(Style(8, 0));
  map.Assign(Style(9, 0));
  EXPECT_EQ(map.GetBarSlot(Style(8, 0)), 0);
  EXPECT_EQ(map.GetBarSlot(Style(0, 0)), 1);
  EXPECT_EQ(map.GetBarSlot(Style(4, 0)), 2);
  EXPECT_EQ(map.GetBarSlot(Style(9, 0)), 3);
  EXPECT_EQ(map.GetBarSlot(Style(5, 0)), -1); // the band itself takes no slot
  // Two bar series and two limits make four places; the band is not counted.
  EXPECT_EQ(GetBarSeriesKeys(map).size(), 4u);
}

TEST(SeriesStyleTest, ConvertToQuartersTakesTheMeanAndTheQuarterLabel) {
  CSeriesStyle style = Style(0, 0);
  const int january = 2020 * 12 + 1;
  style.Values = {{january, 1.0}, {january + 1, 2.0}, {january + 2, 3.0}, {january + 3, 10.0}};
  ASSERT_TRUE(style.ConvertToPeriodicity(12, 4, app::PeriodLabelStyle()));
  // The quarter's mean, (1 + 2 + 3) / 3 = 2, is written to each of its months, so the monthly keys
  // remain. April stands alone in its quarter and keeps 10.
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(style.Values.at(january + i), 2.0);
  EXPECT_DOUBLE_EQ(style.Values.at(january + 3), 10.0);
  EXPECT_EQ(style.PeriodLabels.at(january), style.PeriodLabels.at(january + 2));
  EXPECT_NE(style.PeriodLabels.at(january), style.PeriodLabels.at(january + 3));

  CSeriesStyle same = Style(0, 0);
  same.Values = {{1, 1.0}};
  // Equal periodicities need no conversion, and a target of 0 is refused. Both return false and
  // leave the labels empty.
  EXPECT_FALSE(same.ConvertToPeriodicity(12, 12, app::PeriodLabelStyle()));
  EXPECT_FALSE(same.ConvertToPeriodicity(1, 0, app::PeriodLabelStyle()));
  EXPECT_TRUE(same.PeriodLabels.empty());
}

TEST(SeriesStyleTest, VisibilityAndDisplayHelpers) {
  CSeriesStyle history = Style(0, 0);
  history.Display = true;
  EXPECT_TRUE(history.IsVisible());
  CSeriesStyle external = Style(19, 0);
  // Display alone is enough for history, but an external row must be offered as well, which is why
  // the same flag leaves it invisible here.
  external.Display = true;
  EXPECT_FALSE(external.IsVisible());
  EXPECT_FALSE(Style(15, 0).IsValueSeries());
  SeriesStyleMap map = MapOf({history, external});
  EXPECT_TRUE(GetSeriesDisplay(map, 0));
  ToggleSeriesDisplay(map, 0);
  EXPECT_FALSE(GetSeriesDisplay(map, 0));
  SetSeriesFlags(map, 19, true, true);
  EXPECT_TRUE(map.at({19, 0}).IsVisible());
  SetSeriesFlags(map, 31, true, true); // absent: nothing happens
  EXPECT_FALSE(map.Contains(31, 0));
  SeriesStyleMap other = map;
  // The extra style is not visible, so it makes the maps differ as a whole but not in what the
  // graph shows. A new pen width on the visible external row changes both.
  other.Assign(Style(50, 0, "only here"));
  EXPECT_TRUE(VisibleSeriesStylesEqual(map, other));
  EXPECT_FALSE(SeriesStyleMapsEqual(map, other));
  other.at({19, 0}).GraphPenWidth = 9;
  EXPECT_FALSE(VisibleSeriesStylesEqual(map, other));
}

} // namespace
} // namespace vantrel
