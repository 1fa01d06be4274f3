// The graph view model and its painter over a real forecast project (P1 sells 10 and P3
// sells 4 every month from July 2020 to June 2022, six forecast months), drawn on the
// recording canvas: whether it can show, scrolling, the update hints, the layout and value
// scale, and what the paint draws in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/document/document/project_queries.h"
#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/recording_graph_canvas.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

// Each view test runs the same chain: the fixture binds a view model to the forecast project with
// P1 active, a layout turns options and series into geometry, and a paint records drawing calls
// that the test then reads back. Tests change the document's options or the view's own series
// between these steps, so the order of change, layout and paint is part of what they check.
// Expected pixels follow from the fixed client size and the canvas's fixed character widths. The
// last test needs no project and calls two drawing helpers directly.
constexpr int kJuly2020 = 2020 * 12 + 7;
// A period is year x 12 + month with the month from 1 to 12, so consecutive months differ by one
// even across a year end: December 2020 is 24252 and January 2021 is 24253. July 2020 to June 2022
// is 24247 to 24270, which makes 24 history periods.
constexpr int kJune2022 = 2022 * 12 + 6;
// The end of the six forecast months, 24276. History and forecast together span 30 periods.
constexpr int kDecember2022 = 2022 * 12 + 12;
constexpr GraphRect kClient{0, 0, 600, 400};

// Gives each test a fresh view and canvas over the base fixture's document. The helpers return
// references into that state, so an edit through them is what the next layout or paint sees.
class GraphViewTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be asked
    // for here. Going on would use a document and an item index that may not be set up.
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->AssignActiveIndex(index_.at("P1"));
    view_.Bind(doc_.get());
  }
  GraphOptions& Options() { return doc_->Options().GraphPanes[1]; }
  // Layout keeps series values that a test has edited; the test with 5200 periods relies on this.
  // A changed document style needs MarkForRecompute first, as the trend-cycle test does.
  void Layout(const GraphRect& client = kClient) { view_.ComputeLayout(canvas_, client); }
  void Paint() {
    // The recording is emptied first, so the calls a test counts come from its latest paint alone.
    canvas_.Clear();
    GraphPainter(view_, canvas_).DrawGraph(false);
  }
  CItem& P1() { return *doc_->GetItem(index_.at("P1")); }
  // The view's own series, not the item's data: tests put gaps and extreme values here without
  // touching the document.
  CSeriesStyle& History() { return view_.Series().at({kGraphSeriesHistory, 0}); }
  // The polylines drawn in the colour.
  std::vector<GraphCall> LinesIn(Colour colour) const {
    std::vector<GraphCall> found;
    // The colour must match exactly, so the lightened strokes of a wide shaded pen are not found
    // by the series colour.
    for (const GraphCall& call : canvas_.CallsOf(GraphOp::Lines))
      if (call.pen.colour == colour) found.push_back(call);
    return found;
  }

  CGraphViewModel view_;
  RecordingGraphCanvas canvas_;
};

TEST_F(GraphViewTest, ANewViewShowsNothingUntilBoundAndAnItemWithoutCalendarCannotShow) {
  CGraphViewModel unbound;
  EXPECT_EQ(unbound.ViewKind(), kGraphKindWindow);
  EXPECT_FALSE(unbound.CanShowGraph());
  Layout();
  EXPECT_TRUE(view_.CanShowGraph());
  ASSERT_TRUE(view_.Series().Contains(kGraphSeriesHistory, 0));
  EXPECT_EQ(History().Values.size(), 24u);
  doc_->GetItem(index_.at("P1"))->nP1 = 0; // incomplete calendar
  EXPECT_FALSE(view_.CanShowGraph());
  // P1's calendar is still incomplete when this second view is bound, so the diagnostics kind is
  // checked in that same state.
  CGraphViewModel diagnostics(kGraphKindDiagnostics);
  diagnostics.Bind(doc_.get());
  EXPECT_FALSE(diagnostics.CanShowGraph());
}

TEST_F(GraphViewTest, ScrollingShowsTheLatestWindowAndTheDiagnosticsGraphNeverScrolls) {
  Options().GraphNoZoom = 0;
  Options().PeriodsToDisplay = 36;
  Layout();
  EXPECT_FALSE(view_.NeedsScrolling()) << "24 history periods fit into 36";
  EXPECT_EQ(view_.Layout().firstPeriod, kJuly2020);
  EXPECT_EQ(view_.Layout().lastPeriod, kDecember2022);
  // 12 is less than the 24 history periods, so the view now scrolls. The window holds both its
  // ends, which is why its first period is the last one less 11: 24276 - 11 = 24265, January 2022,
  // to December 2022.
  Options().PeriodsToDisplay = 12;
  Layout();
  ASSERT_TRUE(view_.NeedsScrolling());
  EXPECT_TRUE(view_.ScrollBarShown());
  // The range runs from July 2020 to the last period less the window: 10000 is the end.
  EXPECT_EQ(view_.ScrollRange(), std::make_pair(kJuly2020, kDecember2022 - 11));
  EXPECT_EQ(view_.ScrollPosition(), kScrollMax);
  EXPECT_EQ(view_.Layout().firstPeriod, kDecember2022 - 11);
  EXPECT_EQ(view_.Layout().displayedCount, 12);
  // Position 0 is the oldest window, July 2020 to June 2021. The new position is read from the
  // layout only after Layout has run again.
  view_.SetScrollPosition(0);
  Layout();
  EXPECT_EQ(view_.Layout().firstPeriod, kJuly2020);
  EXPECT_EQ(view_.Layout().lastPeriod, kJuly2020 + 11);
  // No Layout follows this change: NeedsScrolling answers from the current option, not from the
  // last layout.
  Options().GraphNoZoom = 1;
  EXPECT_FALSE(view_.NeedsScrolling()) << "show all periods";

  CGraphViewModel diagnostics(kGraphKindDiagnostics);
  diagnostics.Bind(doc_.get());
  Options().GraphNoZoom = 0;
  EXPECT_FALSE(diagnostics.NeedsScrolling());
}

TEST_F(GraphViewTest, HintsFollowTheTable) {
  Layout();
  CViewData reversed;
  reversed.upper = kJune2022 + 3;
  reversed.lower = kJune2022 + 1;
  // The return value says whether the graph has to redraw. Here 24273 and 24271 come in swapped
  // and are kept as (24271, 24273).
  EXPECT_TRUE(view_.OnUpdate(kGraphHintPeriodSelection, &reversed));
  EXPECT_EQ(view_.Selection(), std::make_pair(kJune2022 + 1, kJune2022 + 3)) << "kept as (smaller, larger)";
  EXPECT_FALSE(view_.OnUpdate(kGraphHintPeriodSelection, &reversed)) << "the same range does not redraw";
  // With two items in the graph, the same selection hint drops the stored range to (-1, -1) and
  // asks for no redraw; the value and item data hints are turned down too.
  view_.MultiItems() = {index_.at("P1"), index_.at("P3")};
  EXPECT_FALSE(view_.OnUpdate(kGraphHintPeriodSelection, &reversed));
  EXPECT_EQ(view_.Selection(), std::make_pair(-1, -1)) << "a multi-item graph has no selection";
  EXPECT_FALSE(view_.OnUpdate(kGraphHintValueChanged, nullptr));
  EXPECT_FALSE(view_.OnUpdate(kGraphHintItemData, nullptr));
  // Emptying the list makes it a single-item graph again, and the item data hint refused just
  // above is now accepted.
  view_.MultiItems().clear();
  EXPECT_TRUE(view_.OnUpdate(kGraphHintItemData, nullptr));
  EXPECT_TRUE(view_.OnUpdate(kGraphHintGeneral, nullptr));
  EXPECT_TRUE(view_.OnUpdate(kGraphHintSelectionCleared, nullptr));
}

TEST_F(GraphViewTest, LayoutAndValueScaleMapTheFlatSeriesIntoTheDataArea) {
  Layout();
  // The value scale is worked out after the layout and before the layout is read, since valueMin
  // and valueMax are checked below along with the rectangles.
  view_.ComputeValueScale();
  const GraphLayout& l = view_.Layout();
  // The recording canvas's 8-point "9999.99" is 42 x 12: left 60, top 16 + 18 for the
  // generated title, right 24 in, bottom 40 + 12 for the legend up.
  EXPECT_EQ(l.plot, (GraphRect{60, 34, 576, 348}));
  EXPECT_EQ(l.data, ComputeDataArea(l.plot));
  // 10 everywhere: the flat range becomes [9, 11]; 10 sits in the middle of the data area.
  EXPECT_DOUBLE_EQ(l.valueMin, 9.0);
  EXPECT_DOUBLE_EQ(l.valueMax, 11.0);
  // Screen y grows downwards, so the largest value, 11, maps to the top edge and the smallest, 9,
  // to the bottom edge.
  EXPECT_EQ(view_.ValueToY(History(), 11.0), l.data.top);
  EXPECT_EQ(view_.ValueToY(History(), 10.0), (l.data.top + l.data.bottom) / 2);
  EXPECT_EQ(view_.PeriodToPoint(kJuly2020, 9.0), (GraphPoint{l.data.left, l.data.bottom}));
  EXPECT_NEAR(view_.PeriodToPoint(kDecember2022, 9.0).x, l.data.right, 1);
  // The y of 0 lies above the plot, whose top is 34, and the period is still found: only x
  // decides.
  EXPECT_EQ(view_.PointToPeriod({l.data.right, 0}), kDecember2022);
  EXPECT_EQ(view_.NearestHistoryPeriod({l.data.left + 2, 0}), kJuly2020);
}

TEST_F(GraphViewTest, ForecastValueRangeAndDiscontinueClamp) {
  double min = 0;
  double max = 0;
  EXPECT_TRUE(view_.GetForecastValueRange(index_.at("P1"), min, max));
  EXPECT_DOUBLE_EQ(min, 10.0);
  EXPECT_DOUBLE_EQ(max, 10.0);
  // Without forecast values the call still returns true, but leaves min above max. A caller has to
  // check for that inverted range before scaling with it.
  doc_->GetItem(index_.at("P3"))->ClearForecast();
  EXPECT_TRUE(view_.GetForecastValueRange(index_.at("P3"), min, max));
  EXPECT_EQ(min, 3.4028234663852886e38);
  EXPECT_EQ(max, -3.4028234663852886e38);
  // With this option on, the same empty forecast makes the call return false instead.
  doc_->Options().NewProductsForecasting = 1;
  EXPECT_FALSE(view_.GetForecastValueRange(index_.at("P3"), min, max));
  // 5 and 9 are no real periods; they only show that the end of the range is left as it was when
  // nothing is clamped.
  int from = 5;
  int to = 9;
  EXPECT_FALSE(view_.ClampToDiscontinue(from, to)) << "P1 is not discontinued";
  EXPECT_EQ(to, 9);
}

TEST_F(GraphViewTest, PaintDrawsTheHistoryTitlesAxesAndLegend) {
  Layout();
  Paint();
  const std::vector<std::string> texts = canvas_.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "P1"), texts.end()) << "the generated title";
  EXPECT_FALSE(LinesIn(History().GetColor()).empty());
  EXPECT_FALSE(canvas_.CallsOf(GraphOp::Rectangle).empty()) << "the plot frame and legend swatches";
}

TEST_F(GraphViewTest, GapsSplitALineAndValuesAfterTheLastHistoryPeriodAreGrey) {
  Layout();
  // December 2020, the sixth period, becomes a gap. The first run keeps July to November, 5
  // points, and the second runs from January 2021 to June 2022, 24 - 5 - 1 = 18 points.
  History().Values[kJuly2020 + 5] = kGraphMissingValue;
  History().Values[kJune2022 + 2] = 12.0; // after the last historic period
  // The other series are hidden so that the line and ellipse counts below belong to the history
  // alone.
  for (auto& [key, style] : view_.Series())
    if (key.first != kGraphSeriesHistory) style.Display = false;
  Paint();
  const std::vector<GraphCall> coloured = LinesIn(History().GetColor());
  ASSERT_EQ(coloured.size(), 2u) << "the missing value ends the first run";
  EXPECT_EQ(coloured[0].points.size(), 5u);
  ASSERT_EQ(LinesIn(kGraphGrey).size(), 0u) << "June and August do not join across July";
  // June 2022 and August 2022 stand alone in the grey part: two single points.
  const std::vector<GraphCall> ellipses = canvas_.CallsOf(GraphOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[1].pen.colour, kGraphGrey);
  EXPECT_EQ(ellipses[1].points[1].x - ellipses[1].points[0].x, 4) << "a 4 x 4 ellipse";
  // Filling July 2022 closes the hole: June, July and August now form one grey line of 3 points.
  // June ends the coloured run and also starts the grey one.
  History().Values[kJune2022 + 1] = 11.0;
  Paint();
  ASSERT_EQ(LinesIn(kGraphGrey).size(), 1u);
  EXPECT_EQ(LinesIn(kGraphGrey)[0].points.size(), 3u) << "from the last historic period on";
}

TEST_F(GraphViewTest, WidePensAreShadedFromWidthFour) {
  Layout();
  for (auto& [key, style] : view_.Series())
    if (key.first != kGraphSeriesHistory) style.Display = false;
  History().GraphPenWidth = 3;
  Paint();
  EXPECT_EQ(canvas_.CallsOf(GraphOp::Lines).size(), 1u);
  History().GraphPenWidth = 4;
  Paint();
  std::vector<int> widths;
  // The calls come in drawing order, so the widest stroke lies at the bottom and each narrower one
  // covers its middle.
  for (const GraphCall& call : canvas_.CallsOf(GraphOp::Lines)) widths.push_back(call.pen.width);
  EXPECT_EQ(widths, (std::vector<int>{4, 3, 2, 1}));
  // The edge is lightened by 40, the others by t x (w - k) with t = M / w / 2.
  const Colour colour = History().GetColor();
  const int m = std::max({ColourRed(colour), ColourGreen(colour), ColourBlue(colour)});
  EXPECT_EQ(canvas_.CallsOf(GraphOp::Lines)[0].pen.colour, ShiftColour(colour, 40));
  // The last stroke has width k = 1, so the factor w - k is 3. The divisions are whole-number ones
  // taken step by step, and their order matters: for m = 255, 255 / 4 = 63, 63 / 2 = 31 and 31 x 3
  // = 93, while 255 x 3 / 8 would give 95.
  EXPECT_EQ(canvas_.CallsOf(GraphOp::Lines)[3].pen.colour, ShiftColour(colour, m / 4 / 2 * 3));
}

TEST_F(GraphViewTest, DataLabelsComeLastAndTheNoDataTextStandsAlone) {
  Layout();
  History().Label = true;
  Paint();
  ASSERT_FALSE(canvas_.Calls().empty());
  // The checks on this call stand before the next Paint, which clears the recording.
  const GraphCall& last = canvas_.Calls().back();
  EXPECT_EQ(last.op, GraphOp::Text);
  EXPECT_EQ(last.text, "10");
  EXPECT_EQ(last.font.pointSize, 8);

  // No item is active now. The single recorded call shows that frame, axes and legend are left out
  // along with the series.
  doc_->AssignActiveIndex(-1);
  Paint();
  ASSERT_EQ(canvas_.Calls().size(), 1u);
  EXPECT_EQ(canvas_.Calls()[0].text, platform::GetResourceString(platform::kIdsNothingToShow));
  EXPECT_EQ(canvas_.Calls()[0].points[0], (GraphPoint{6, 0})) << "at (average character width, 0)";
}

TEST_F(GraphViewTest, TinyWindowsDrawNothingButHostileTitlesStayClipped) {
  // Even the largest of these is only 40 wide, less than the 42 pixels that one "9999.99" axis
  // number takes, so no room is left for a plot.
  for (const GraphRect client : {GraphRect{0, 0, 1, 1}, GraphRect{0, 0, 9, 9}, GraphRect{0, 0, 40, 30}}) {
    Layout(client);
    Paint();
    EXPECT_TRUE(canvas_.Calls().empty()) << client.right << " x " << client.bottom;
  }
  // 5000 wide characters, a line break and bytes outside ASCII. The search below compares the
  // whole string, so the painter has to pass the title on uncut and leave the cutting to the clip.
  Options().GraphTitle = std::string(5000, 'W') + "\n\xD7\x90\xD7\x91";
  Options().GraphYAxisLabel = std::string(5000, 'y');
  Layout();
  Paint();
  const std::vector<GraphCall> texts = canvas_.CallsOf(GraphOp::Text);
  const auto title = std::find_if(texts.begin(), texts.end(),
                                  [&](const GraphCall& call) { return call.text == Options().GraphTitle; });
  ASSERT_NE(title, texts.end());
  const std::vector<GraphCall> rotated = canvas_.CallsOf(GraphOp::RotatedText);
  ASSERT_EQ(rotated.size(), 1u);
  // Both long texts are drawn inside one clip that lies within the window.
  ASSERT_TRUE(title->clip.has_value()) << "the title is drawn clipped";
  EXPECT_EQ(rotated[0].clip, title->clip) << "the axis label is drawn in the same clip";
  EXPECT_GE(title->clip->left, 0);
  EXPECT_GE(title->clip->top, 0);
  EXPECT_LE(title->clip->right, kClient.right);
  EXPECT_LE(title->clip->bottom, kClient.bottom);
  EXPECT_FALSE(canvas_.Calls().back().clip.has_value()) << "the clip is lifted after the texts";
}

TEST_F(GraphViewTest, HostileSeriesGiveASaneAxisOrTheNoDataText) {
  Layout();
  for (auto& [key, style] : view_.Series()) style.Display = key.first == kGraphSeriesHistory;
  // A century of weekly-sized runs with values at both ends of the doubles, NaN and infinity.
  History().Values.clear();
  // Even offsets get 1e300 and odd ones -1e300, so neighbouring values lie 2e300 apart. Offsets 7
  // and 9 are then overwritten with NaN and infinity.
  for (int i = 0; i < 5200; ++i) History().Values[kJuly2020 + i] = i % 2 == 0 ? 1e300 : -1e300;
  History().Values[kJuly2020 + 7] = std::nan("");
  History().Values[kJuly2020 + 9] = INFINITY;
  Layout();
  Paint();
  EXPECT_EQ(History().Values.at(kJuly2020 + 7), kGraphMissingValue) << "NaN counts as missing";
  // Periods without a usable value still take their place on the axis, so all 5200 count.
  EXPECT_EQ(view_.Layout().displayedCount, 5200);
  std::size_t lines = 0;
  // Grid lines are told from the other single lines by their dotted pen.
  for (const GraphCall& call : canvas_.CallsOf(GraphOp::Line))
    lines += call.pen.style == GraphPenStyle::Dot ? 1 : 0;
  EXPECT_GT(lines, 0u);
  EXPECT_LE(lines, 64u) << "a bounded number of grid lines";
  // The periods stay in the map and only their values go, so a series without a single usable
  // value has to be treated like no data.
  for (auto& [period, value] : History().Values) value = kGraphMissingValue;
  Paint();
  ASSERT_EQ(canvas_.Calls().size(), 1u);
  EXPECT_EQ(canvas_.Calls()[0].text, platform::GetResourceString(platform::kIdsNothingToShow));
}

TEST_F(GraphViewTest, BarsStandOnTheBaseLineInTheirSlots) {
  Layout();
  for (auto& [key, style] : view_.Series()) style.Display = key.first == kGraphSeriesHistory;
  History().Style = kSeriesStyleBars;
  // The layout runs again because the style changes the scale: as a line the flat series gets 9 to
  // 11, while bars pull the minimum down to 0.
  Layout();
  Paint();
  const std::vector<GraphCall> bars = canvas_.CallsOf(GraphOp::Rectangle);
  const GraphLayout& l = view_.Layout();
  std::size_t standing = 0;
  for (const GraphCall& bar : bars)
    if (bar.brush.colour == History().GetColor() && bar.points[1].y == l.baseLineY) ++standing;
  EXPECT_EQ(standing, 24u) << "one bar a history period, down to the zero line";
  EXPECT_EQ(l.valueMin, 0.0) << "bars stand on zero";
}

TEST_F(GraphViewTest, TitlesMoveTheSubtitleAndTheMultiItemTitleIsGenerated) {
  Options().GraphTitle = "Main";
  Layout();
  Paint();
  // Returns where the first matching text was drawn, or (-1, -1) without one, so a missing title
  // fails the check on y.
  const auto at = [this](const std::string& text) {
    for (const GraphCall& call : canvas_.CallsOf(GraphOp::Text))
      if (call.text == text) return call.points[0];
    return GraphPoint{-1, -1};
  };
  // Top at 4 % of 400 = 16; the subtitle 1.5 x 12 lower.
  EXPECT_EQ(at("Main").y, 16);
  EXPECT_EQ(at("P1").y, 16 + 18);
  view_.MultiItems() = {index_.at("P1"), index_.at("P3")};
  // The generated title follows the include options: the history is off, so the word for several
  // items is followed by the fitted values and the forecast, in that order. It is built straight
  // from the options, with no layout or paint in between.
  Options().InclHistory = 0;
  Options().InclFitted = 1;
  Options().InclForecasts = 1;
  using platform::GetResourceString;
  EXPECT_EQ(BuildDefaultTitle(view_), GetResourceString(platform::kIdsWordVarious) + " - " +
                                          GetResourceString(platform::kIdsWordFittedValues) + " - " +
                                          GetResourceString(platform::kIdsRowFinalForecast));
}

TEST_F(GraphViewTest, ALegendThatDoesNotFitInTwoLinesShrinksItsFont) {
  Layout();
  ASSERT_TRUE(view_.Series().Contains(kGraphSeriesForecast, 0));
  for (auto& [key, style] : view_.Series()) {
    // Only two entries stay in the legend, which keeps the width sum below exact.
    style.ShowLegend = key == SeriesKey{kGraphSeriesHistory, 0} || key == SeriesKey{kGraphSeriesForecast, 0};
    style.Display = style.ShowLegend;
    style.Name = std::string(80, 'n');
  }
  // Two entries of 80 characters (0.75 x the point size wide each): 2 x (600 + 50) at 10
  // points and 2 x (540 + 50) at 9 reach twice the 556 pixels available; at 8 points
  // 2 x (480 + 50) stay below.
  Layout();
  // Guards the sums above: with 556 pixels a line, two lines hold 1112. The entries need 1300 at
  // 10 points and 1180 at 9, but 1060 at 8.
  ASSERT_EQ(view_.Layout().data.right - 20, 556);
  Paint();
  std::vector<int> sizes;
  for (const GraphCall& call : canvas_.CallsOf(GraphOp::Text))
    if (call.text == std::string(80, 'n')) sizes.push_back(call.font.pointSize);
  EXPECT_EQ(sizes, (std::vector<int>{8, 8}));
}

TEST_F(GraphViewTest, TheTrendCycleIsWorkedOutAtPaintTimeForAShownStyleOnly) {
  Layout();
  Paint();
  EXPECT_FALSE(view_.Series().Contains(kGraphSeriesTrendCycle, 0));
  EXPECT_TRUE(view_.TrendCycle().empty()) << "the style is not shown";
  // This is the document's style, from which the view builds its series. The change reaches the
  // view only through MarkForRecompute and the Layout after it.
  CSeriesStyle& shown = GetSeriesStyleMap(*doc_, 0).at({kGraphSeriesTrendCycle, 0});
  shown.Display = true;
  shown.Avail = true;
  view_.MarkForRecompute();
  Layout();
  ASSERT_TRUE(view_.Series().Contains(kGraphSeriesTrendCycle, 0));
  CSeriesStyle& trend = view_.Series().at({kGraphSeriesTrendCycle, 0});
  ASSERT_NE(P1().line.pModel, nullptr);
  ASSERT_EQ(P1().line.pModel->GetType(), kModelSimple) << "the flat series' own level";
  // Emptied so that values found here later must have been put in by a paint.
  trend.Values.clear();
  Paint();
  EXPECT_TRUE(view_.TrendCycle().empty()) << "only smoothing and component models have one";
  // The fitted simple model is dropped and exponential smoothing asked for, so the next paint has
  // a level and a trend to work with.
  P1().line.pModel.reset();
  P1().SetModelType(kModelExSm, kSubTypeAutomatic);
  Paint();
  // P1 sells 10 every month: the smoothing fit's level is 10 and its trend 0, so level plus
  // trend is 10 over the whole history.
  const std::map<int, double>& values = view_.TrendCycle();
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.begin()->first, kJuly2020);
  ASSERT_TRUE(values.contains(kJune2022));
  // The level and trend come from a numeric fit, so a small tolerance is allowed. The comparison
  // with the drawn series below is exact, because that one takes over these very values.
  for (const auto& [period, value] : values) EXPECT_NEAR(value, 10.0, 1e-6) << period;
  EXPECT_EQ(trend.Values, values) << "the shown style takes the trend-cycle values";
  EXPECT_FALSE(LinesIn(trend.GetColor()).empty()) << "and is drawn";
  // Graph styles 2 and 3 show no trend-cycle series.
  Options().GraphStyle = 2;
  Paint();
  EXPECT_TRUE(view_.TrendCycle().empty());
}

TEST_F(GraphViewTest, TheValueAxisNamesTheUnitsWhenItHasNoLabelOfItsOwn) {
  // Lays out and paints anew on each call, so every check sees the settings as they stand at that
  // moment.
  const auto yLabels = [this] {
    Layout();
    Paint();
    std::vector<std::string> texts;
    for (const GraphCall& call : canvas_.CallsOf(GraphOp::RotatedText)) texts.push_back(call.text);
    return texts;
  };
  EXPECT_TRUE(yLabels().empty()) << "default units and no label";
  std::vector<ExtType>& units = doc_->ProjectSettings().Rows(kRowUnits).rows;
  units.resize(2);
  units[0].name = "Units";
  units[1].name = "Cases";
  // The index counts from 0, so 1 picks the second of the two rows, "Cases".
  doc_->ProjectSettings().UnitsIndex = 1;
  EXPECT_EQ(yLabels(), std::vector<std::string>{"Cases"});
  // An index past the list names the project's own units text, or the default word.
  doc_->ProjectSettings().UnitsIndex = 5;
  EXPECT_EQ(yLabels(), std::vector<std::string>{platform::GetResourceString(platform::kIdsWordDefault)});
  doc_->ProjectSettings().information.ProjectTermDefault = "Pallets";
  EXPECT_EQ(yLabels(), std::vector<std::string>{"Pallets"});
  // The index is still past the list and the project's units text is still set, so the label is
  // shown to win over that text.
  Options().GraphYAxisLabel = "Tonnes";
  EXPECT_EQ(yLabels(), std::vector<std::string>{"Tonnes"}) << "the graph's own label wins";
}

TEST(GraphPrimitives, PointMarkersTakeTheirShapeFromTheOrder) {
  RecordingGraphCanvas canvas;
  // Order 0 is a square, drawn from the largest size to the smallest. Size 3 around (50, 50)
  // starts at 50 - 3 = 47 and has the lightened edge colour.
  DrawPointMarker(canvas, {0x102030, 1, GraphPenStyle::Solid}, {50, 50}, 0);
  ASSERT_EQ(canvas.CallsOf(GraphOp::Rectangle).size(), 3u) << "sizes 3, 2, 1";
  EXPECT_EQ(canvas.CallsOf(GraphOp::Rectangle)[0].points[0], (GraphPoint{47, 47}));
  EXPECT_EQ(canvas.CallsOf(GraphOp::Rectangle)[0].pen.colour, ShiftColour(0x102030, 40))
      << "size 3 takes pen 1";
  canvas.Clear();
  // Order 1 gives three corners and the first one again to close the outline, so 4 points.
  DrawPointMarker(canvas, {0, 1, GraphPenStyle::Solid}, {50, 50}, 1);
  ASSERT_EQ(canvas.CallsOf(GraphOp::Lines).size(), 3u);
  EXPECT_EQ(canvas.CallsOf(GraphOp::Lines)[0].points.size(), 4u) << "a closed triangle";
  canvas.Clear();
  // Order 2 starts at the centre and then goes round the four corners back to the first: 1 + 5 = 6
  // points.
  DrawPointMarker(canvas, {0, 1, GraphPenStyle::Solid}, {50, 50}, 2);
  EXPECT_EQ(canvas.CallsOf(GraphOp::Lines)[0].points.size(), 6u) << "centre, then the diamond";
  canvas.Clear();
  // Two grey rectangles come first and the face last. The face is 3 pixels short at the top and
  // right of the 10 x 20 bar, from (0, 3) to (7, 20), so it does not cover those edges.
  DrawRaisedBar(canvas, {0, 0, 10, 20}, 0x0000FF);
  ASSERT_EQ(canvas.Calls().size(), 3u);
  EXPECT_EQ(canvas.Calls()[0].brush.colour, kGraphLightGrey);
  EXPECT_EQ(canvas.Calls()[1].brush.colour, kGraphDarkGrey);
  EXPECT_EQ(canvas.Calls()[2].points, (std::vector<GraphPoint>{{0, 3}, {7, 20}}));
}

} // namespace
} // namespace vantrel::testing
