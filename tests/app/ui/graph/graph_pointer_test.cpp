// The graph's pointer and key rules over a real forecast project (P1 sells 10 every month
// from July 2020 to June 2022, forecast flat at 10 from July to December 2022), laid out on
// the recording canvas: scroll codes and key paging, the strict plot edges, the tooltip's
// distance and length, click and rubber-band selections with their clamps, and the point
// drag's arithmetic with its refusals.
#include "app/ui/graph/graph_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/recording_graph_canvas.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

// A month is numbered year * 12 + month with months from 1 to 12, which leaves no gap at a year's
// end: December 2022 is 24276 and January 2023 would be 24277. Adding or subtracting months is
// therefore plain integer arithmetic.
constexpr int kJune2022 = 2022 * 12 + 6;
constexpr int kJuly2022 = kJune2022 + 1;
constexpr int kDecember2022 = 2022 * 12 + 12;
constexpr GraphRect kClient{0, 0, 600, 400};
constexpr int kOverrideViewKind = 3;

// What the pointer told the window.
class RecordingPointerHost final : public GraphPointerHost {
 public:
  void InvalidateAll() override { ++wholeRepaints; }
  void InvalidateRect(const GraphRect& rect) override { rects.push_back(rect); }
  void ShowScrollPosition(int position) override { positions.push_back(position); }
  void SendPeriodSelection(int lower, int upper) override { selections.emplace_back(lower, upper); }
  void SendValueChanged(int period, double value) override { values.emplace_back(period, value); }
  void ShowTooltip(const std::string& text, bool) override { tips.push_back(text); }
  void ShowContextMenu(GraphPoint at) override { menus.push_back(at); }
  void CaptureForDrag(bool capture) override { captures.push_back(capture); }
  void ShowRubberBand(const std::optional<GraphRect>& band) override { bands.push_back(band); }
  // Each call brings the complete set of picked periods, so it replaces the last one instead of
  // adding to it.
  void PickEventPeriods(const std::set<int>& periods) override { picked = periods; }

  int wholeRepaints = 0;
  std::vector<GraphRect> rects;
  std::vector<int> positions;
  std::vector<std::pair<int, int>> selections;
  std::vector<std::pair<int, double>> values;
  std::vector<std::string> tips;
  std::vector<GraphPoint> menus;
  std::vector<bool> captures;
  std::vector<std::optional<GraphRect>> bands;
  std::set<int> picked;
};

TEST(GraphScrollRules, ScrollCodesMoveTheFirstPeriodAndClampSigned) {
  // In order: the first period shown, the start and end of the scroll range, and the periods per
  // year, which is the length of a page. A page left from 100 would reach 88 and stops at 90; a
  // page right gives 112. Thumb positions run from 0 to 10000 over the range, so 5000 is 90 + 30 /
  // 2 = 105.
  const GraphScrollState state{100, 90, 120, 12};
  const std::vector<std::tuple<int, int, std::optional<int>>> cases = {
      {kGraphScrollLineLeft, 0, 99},
      {kGraphScrollLineRight, 0, 102}, // two, not one
      {kGraphScrollPageLeft, 0, 90},
      {kGraphScrollPageRight, 0, 112},
      {kGraphScrollThumbPosition, 5000, 105},
      {kGraphScrollThumbTrack, 3333, 99}, // 90 + int(9.999)
      {kGraphScrollLeftEnd, 0, 90},
      {kGraphScrollRightEnd, 0, 120},
      {8, 0, std::nullopt}};
  for (const auto& [code, thumb, expected] : cases)
    EXPECT_EQ(ScrolledFirstPeriod(code, thumb, state), expected) << "code " << code;
  // A page left from the start stays at the start: an unsigned clamp would wrap to the end.
  EXPECT_EQ(ScrolledFirstPeriod(kGraphScrollPageLeft, 0, {0, 0, 10, 12}), 0);
  // With negative periods the step to -4 is held at the start, -3. The clamp must compare signed
  // numbers for this to work.
  EXPECT_EQ(ScrolledFirstPeriod(kGraphScrollLineLeft, 0, {-3, -3, 10, 12}), -3);
  EXPECT_EQ(ScrolledFirstPeriod(kGraphScrollPageRight, 0, {8, 0, 10, 12}), 10);
  EXPECT_EQ(ScrollPositionOfPeriod(105, 90, 120), 5000);
  EXPECT_EQ(ScrollPositionOfPeriod(120, 90, 120), 10000);
  // End minus start is zero here, so the position must be settled without dividing by it.
  EXPECT_EQ(ScrollPositionOfPeriod(90, 90, 90), 0) << "a range of one period";
  // 2 of 18 periods: 1111.1 rounds up to 1112, which maps back to the second period, not the first.
  EXPECT_EQ(ScrollPositionOfPeriod(2, 0, 18), 1112);
  // 1112 * 18 / 10000 is 2.0016, cut to 2, while 1111 would give 1.9998 and fall back to period 1.
  // The two functions take their arguments in a different order: here the range comes first and
  // the thumb last.
  EXPECT_EQ(ScrollFirstPeriod(0, 18, 1112), 2);
}

TEST(GraphScrollRules, KeysPageByThePeriodsPerYear) {
  // The page is four periods here. The arrow keys move by a whole page like the page keys, unlike
  // the scroll bar's line codes with their steps of one and two.
  const GraphScrollState state{100, 80, 130, 4};
  EXPECT_EQ(KeyedFirstPeriod(GraphKey::PageUp, state), 96);
  EXPECT_EQ(KeyedFirstPeriod(GraphKey::Left, state), 96);
  EXPECT_EQ(KeyedFirstPeriod(GraphKey::PageDown, state), 104);
  EXPECT_EQ(KeyedFirstPeriod(GraphKey::Right, state), 104);
  EXPECT_EQ(KeyedFirstPeriod(GraphKey::Other, state), std::nullopt);
  EXPECT_EQ(KeyedFirstPeriod(GraphKey::Right, {128, 80, 130, 4}), 130) << "clamped to the range";
}

TEST(GraphScrollRules, TooltipTextsStopAt255CharactersAndOverridesCarry12Decimals) {
  EXPECT_EQ(CutTooltipText(std::string(300, 'a')).size(), 255u);
  EXPECT_EQ(CutTooltipText(std::string(255, 'a')), std::string(255, 'a'));
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "\xC3\xA9"; // é, two bytes each
  // The text has 600 bytes and 300 characters. A cut at byte 255 would fall in the middle of the
  // 128th character and leave broken UTF-8.
  EXPECT_EQ(CutTooltipText(accented).size(), 510u) << "255 characters, not bytes";
  // The text is an equals sign followed by the number, without trailing zeros: 11.0 becomes "=11"
  // and only a third uses all twelve decimals.
  EXPECT_EQ(DraggedOverrideText(11.0), "=11");
  EXPECT_EQ(DraggedOverrideText(10.5), "=10.5");
  EXPECT_EQ(DraggedOverrideText(1.0 / 3.0), "=0.333333333333");
  EXPECT_EQ(DraggedOverrideText(-2.25), "=-2.25");
}

// Lays out P1's graph in a 600 by 400 client area and drives a GraphPointer over it, with a host
// that records what the pointer reports.
class GraphPointerTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->AssignActiveIndex(index_.at("P1"));
    view_.Bind(doc_.get());
    // At() turns periods and values into pixels through this layout and value scale, so both must
    // be computed before a test asks for a point. A test that changes the display options has to
    // compute the layout again.
    view_.ComputeLayout(canvas_, kClient);
    view_.ComputeValueScale();
  }
  // The override view's window is open: the graph may select periods.
  void OpenOverrideView() {
    CViewSlot& slot = doc_->ProjectSettings().views[kOverrideViewKind];
    slot.kind = kOverrideViewKind;
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  // The default value of 10 is the level of both history and forecast, so At(period) is the data
  // point itself.
  GraphPoint At(int period, double value = 10.0) const { return view_.PeriodToPoint(period, value); }
  void Click(int period) {
    // Value 0 lies outside the flat range of 9 to 11, so the click is not on the line: the period
    // under the pointer decides, not the height. No move comes between press and release, which
    // keeps this a click and not a band.
    pointer_.OnLeftDown(At(period, 0.0), false);
    pointer_.OnLeftUp(At(period, 0.0));
  }
  CItem& P1() { return *doc_->GetItem(index_.at("P1")); }

  CGraphViewModel view_;
  RecordingGraphCanvas canvas_;
  RecordingPointerHost host_;
  // Declared last because it is built from the view and the host, and members are constructed in
  // the order of their declaration.
  GraphPointer pointer_{view_, host_};
};

TEST_F(GraphPointerTest, PlotEdgesCompareStrictly) {
  const GraphLayout& l = view_.Layout();
  const int w = l.averageCharWidth;
  // The band reaches one average character width beyond the plot on either side, and both limits
  // are themselves outside: left - w is out, left - w + 1 is in.
  EXPECT_FALSE(pointer_.IsInsidePlotBand(l.plot.left - w));
  EXPECT_TRUE(pointer_.IsInsidePlotBand(l.plot.left - w + 1));
  EXPECT_FALSE(pointer_.IsInsidePlotBand(l.plot.right + w));
  EXPECT_TRUE(pointer_.IsInsidePlotBand(l.plot.right + w - 1));
  // A press on the edge marks nothing and shows no tip.
  view_.SetMarkedPeriod(-7);
  pointer_.OnLeftDown({l.plot.left - w, 100}, false);
  EXPECT_EQ(view_.MarkedPeriod(), -7);
  EXPECT_TRUE(host_.tips.empty());
}

TEST_F(GraphPointerTest, TheScrollBarAndKeysMoveTheDisplayedWindow) {
  // The bar appears when zooming is allowed and fewer periods are displayed than the graph has.
  // The layout decides this, so it is computed again after the options change.
  view_.GetGraphOptions().GraphNoZoom = 0;
  view_.GetGraphOptions().PeriodsToDisplay = 12;
  view_.ComputeLayout(canvas_, kClient);
  ASSERT_TRUE(view_.ScrollBarShown());
  const auto [s, e] = view_.ScrollRange();
  pointer_.OnScroll(kGraphScrollLeftEnd, 0);
  EXPECT_EQ(view_.GetScrollFirstPeriod(), s);
  EXPECT_EQ(host_.positions.back(), 0);
  pointer_.OnScroll(kGraphScrollLineRight, 0);
  EXPECT_EQ(view_.GetScrollFirstPeriod(), s + 2);
  pointer_.OnScroll(kGraphScrollLineLeft, 0);
  EXPECT_EQ(view_.GetScrollFirstPeriod(), s + 1);
  // From s + 1 a page of twelve would land at s - 11.
  pointer_.OnKey(GraphKey::PageUp);
  EXPECT_EQ(view_.GetScrollFirstPeriod(), s) << "paging back past the start stops at it";
  pointer_.OnKey(GraphKey::Right);
  EXPECT_EQ(view_.GetScrollFirstPeriod(), s + 12);
  pointer_.OnScroll(kGraphScrollRightEnd, 0);
  EXPECT_EQ(view_.GetScrollFirstPeriod(), e);
  EXPECT_EQ(host_.positions.back(), kScrollMax);
  // Three scroll codes, two keys and the jump to the right end make six moves, each with one
  // repaint of the whole graph.
  EXPECT_EQ(host_.wholeRepaints, 6);
  pointer_.OnKey(GraphKey::Other);
  EXPECT_EQ(host_.wholeRepaints, 6) << "other keys are ignored";
}

TEST_F(GraphPointerTest, TheTipShowsWithinFivePixelsOfAValueAndTheMarkerRepaintsTwoStrips) {
  const int march = kJune2022 - 3;
  const GraphPoint on = At(march);
  pointer_.UpdateTooltip({on.x, on.y - 6}, false);
  EXPECT_TRUE(host_.tips.empty()) << "6 pixels away: no tip";
  // The marked period follows the pointer's column even when the pointer is too far from the value
  // for a tip.
  EXPECT_EQ(view_.MarkedPeriod(), march);
  // 3 across and 4 up is a distance of exactly 5, so the limit itself still shows the tip.
  pointer_.UpdateTooltip({on.x + 3, on.y - 4}, false); // 5 pixels exactly
  ASSERT_EQ(host_.tips.size(), 1u);
  EXPECT_NE(host_.tips.back().find("10"), std::string::npos) << host_.tips.back();
  pointer_.UpdateTooltip({on.x + 3, on.y - 4}, false);
  EXPECT_EQ(host_.tips.size(), 1u) << "the same point again changes nothing";
  pointer_.UpdateTooltip({on.x, on.y - 60}, true);
  EXPECT_EQ(host_.tips.size(), 2u) << "a forced update shows the tip however far";
  EXPECT_FALSE(host_.tips.back().empty());

  pointer_.OnTipShown(true);
  ASSERT_EQ(host_.rects.size(), 1u) << "no marker was drawn before: one strip";
  const int x = view_.PeriodMarkerPoint(march).x;
  // A strip reaches 5 pixels to either side of the marker and over the full height of the plot,
  // enough to draw or erase the marker without repainting the graph.
  EXPECT_EQ(host_.rects[0], (GraphRect{x - 5, view_.Layout().plot.top, x + 5, view_.Layout().plot.bottom}));
  pointer_.UpdateTooltip(At(march + 1), false);
  // Cleared after the move to April, so that the count below holds only what OnTipShown itself
  // asked for.
  host_.rects.clear();
  pointer_.OnTipShown(false);
  ASSERT_EQ(host_.rects.size(), 2u) << "the old and the new strip";
  // The old marker's strip comes first, then the new one. Leaving out the first would keep a stale
  // marker on the screen.
  EXPECT_EQ(host_.rects[0].left, x - 5);
  EXPECT_EQ(host_.rects[1].left, view_.PeriodMarkerPoint(march + 1).x - 5);
  EXPECT_EQ(host_.wholeRepaints, 0);
}

TEST_F(GraphPointerTest, AClickSelectsOneForecastPeriodOnlyWithTheOverrideViewOpen) {
  Click(kJuly2022 + 2);
  EXPECT_TRUE(host_.selections.empty()) << "no override view to select for";
  OpenOverrideView();
  Click(kJuly2022 + 2);
  ASSERT_EQ(host_.selections.size(), 1u);
  EXPECT_EQ(host_.selections[0], std::make_pair(kJuly2022 + 2, kJuly2022 + 2));
  EXPECT_FALSE(pointer_.RubberBandArmed());
  Click(kJune2022 - 2);
  EXPECT_EQ(host_.selections.size(), 1u) << "a history period is outside the editor's range";
  doc_->Options().DispOverrideHistory = 1;
  // Three history periods are April, May and June, so June - 2 is the earliest month that can now
  // be selected; the same click was refused before.
  doc_->Options().OverrideHistPeriods = 3;
  Click(kJune2022 - 2);
  ASSERT_EQ(host_.selections.size(), 2u) << "the editor shows three history periods";
  EXPECT_EQ(host_.selections[1], std::make_pair(kJune2022 - 2, kJune2022 - 2));
  doc_->Options().OverrideMode = 1;
  Click(kJuly2022);
  EXPECT_EQ(host_.selections.size(), 2u) << "override mode selects nothing";
}

TEST_F(GraphPointerTest, ARubberBandSelectsInEitherDirectionClampedByTheFenceAndTheDiscontinuePeriod) {
  OpenOverrideView();
  // Presses, moves and releases like a user. The two heights differ so that the band has an area,
  // and the move is what turns the press into a running band.
  const auto band = [&](int from, int to) {
    pointer_.OnLeftDown(At(from, 9.5), false);
    pointer_.OnMouseMove(At(to, 10.5), true);
    EXPECT_TRUE(pointer_.RubberBandRunning());
    pointer_.OnLeftUp(At(to, 10.5));
    EXPECT_FALSE(pointer_.RubberBandRunning());
  };
  band(kJuly2022 + 1, kJuly2022 + 3);
  band(kJuly2022 + 3, kJuly2022 + 1);
  ASSERT_EQ(host_.selections.size(), 2u);
  EXPECT_EQ(host_.selections[0], std::make_pair(kJuly2022 + 1, kJuly2022 + 3));
  EXPECT_EQ(host_.selections[1], host_.selections[0]) << "drawn backwards, the same periods";
  ASSERT_FALSE(host_.bands.empty());
  EXPECT_EQ(host_.bands.back(), std::nullopt) << "the band is gone at the release";

  // Two fenced periods: July and August stay as forecast, the selection starts in September.
  doc_->Options().UseTimeFence = 1;
  doc_->Options().TimeFence = 2;
  doc_->Options().TimeFenceNextPeriodFrozen = 0;
  int from = kJuly2022;
  int to = kJuly2022 + 4;
  // Both ends are passed by reference and moved in place. The result says whether anything
  // changed: July becomes September the first time, and the second call finds the range already
  // behind the fence and returns false.
  EXPECT_TRUE(pointer_.ClampToTimeFence(from, to));
  EXPECT_EQ(from, kJuly2022 + 2);
  EXPECT_EQ(to, kJuly2022 + 4) << "the arguments are clamped, not the view's selection";
  EXPECT_FALSE(pointer_.ClampToTimeFence(from, to));
  band(kJuly2022, kJuly2022 + 3);
  EXPECT_EQ(host_.selections.back(), std::make_pair(kJuly2022 + 2, kJuly2022 + 3));
  Click(kJuly2022);
  // July lies wholly inside the fence, so both ends are raised to the first free period: the click
  // selects September instead of nothing.
  EXPECT_EQ(host_.selections.back(), std::make_pair(kJuly2022 + 2, kJuly2022 + 2));

  // Discontinued after October: the band up to December ends there.
  doc_->Options().UseTimeFence = 0;
  P1().line.options.nDiscontAfter = kJuly2022 + 3;
  // The discontinue periods are cached in the hierarchy, so a changed option needs this call
  // before the next selection.
  EXPECT_TRUE(doc_->MainHierarchy().CacheDiscontinuePeriods());
  band(kJuly2022 + 1, kDecember2022);
  EXPECT_EQ(host_.selections.back(), std::make_pair(kJuly2022 + 1, kJuly2022 + 3));
}

TEST_F(GraphPointerTest, ARightDragMovesTheSelectedForecastByTheShiftOfTheDraggedPoint) {
  OpenOverrideView();
  view_.SetSelection(kJuly2022 + 1, kJuly2022 + 3); // August to October
  // The point must lie inside the selection and near the pointer for a drag to start; otherwise
  // the press falls through to the context menu.
  pointer_.OnRightDown({At(kJuly2022 + 2).x + 6, At(kJuly2022 + 2).y});
  EXPECT_FALSE(pointer_.PointDragging()) << "6 pixels off the point";
  ASSERT_EQ(host_.menus.size(), 1u) << "the context menu opens instead";
  pointer_.OnRightDown(At(kJuly2022 + 5));
  EXPECT_FALSE(pointer_.PointDragging()) << "December lies outside the selection";
  EXPECT_EQ(host_.menus.size(), 2u);

  P1().overrideRecords[kJuly2022 + 3].bLock = true; // October is locked
  // Five pixels off on both axes still grabs the point, although the straight distance is about 7.
  // The limit holds for each axis by itself, unlike the tooltip's, which measures the distance.
  pointer_.OnRightDown({At(kJuly2022 + 2).x + 5, At(kJuly2022 + 2).y - 5});
  ASSERT_TRUE(pointer_.PointDragging());
  EXPECT_EQ(pointer_.DraggedPeriod(), kJuly2022 + 2);
  EXPECT_EQ(host_.captures, std::vector<bool>{true});
  // The data area's top stands for 11 (the flat range is [9, 11]): a shift of +1.
  pointer_.OnMouseMove({At(kJuly2022 + 2).x, view_.Layout().data.top}, false);
  // The shift comes from the dragged point, 11 - 10 = 1, and is added to every unlocked period of
  // the selection, in ascending order.
  const std::vector<std::pair<int, double>> sent = {{kJuly2022 + 1, 11.0}, {kJuly2022 + 2, 11.0}};
  EXPECT_EQ(host_.values, sent) << "October is locked and keeps its forecast";
  EXPECT_DOUBLE_EQ(P1().GetSeriesValue(kSeriesAdjusted, kJuly2022 + 1, true), 11.0);
  EXPECT_DOUBLE_EQ(P1().GetSeriesValue(kSeriesAdjusted, kJuly2022 + 3, true), 10.0);
  EXPECT_DOUBLE_EQ(P1().GetSeriesValue(kSeriesAdjusted, kJuly2022, true), 10.0) << "outside the selection";
  EXPECT_EQ(host_.wholeRepaints, 1) << "the forecast range changed: everything repaints";
  // Halfway down the data area is 10: back by one.
  const GraphLayout& l = view_.Layout();
  pointer_.OnMouseMove({At(kJuly2022 + 2).x, (l.data.top + l.data.bottom) / 2}, false);
  // The point goes to the level under the pointer, so a later move in the same drag does not pile
  // another step on top of the first.
  EXPECT_DOUBLE_EQ(P1().GetSeriesValue(kSeriesAdjusted, kJuly2022 + 2, true), 10.0);
  pointer_.OnRightUp();
  EXPECT_FALSE(pointer_.PointDragging());
  // The release gives back the mouse capture taken when the drag began.
  EXPECT_EQ(host_.captures, (std::vector<bool>{true, false}));
}

TEST_F(GraphPointerTest, NoDragWithoutAnAdjustableForecastOrTheOverrideView) {
  // A selection that covers the pressed period is set first, so the refusals below come from the
  // closed view and the missing forecast and not from an empty selection.
  view_.SetSelection(kJuly2022, kDecember2022);
  pointer_.OnRightDown(At(kJuly2022 + 2));
  EXPECT_FALSE(pointer_.PointDragging()) << "no override view";
  OpenOverrideView();
  P1().ClearForecast();
  pointer_.OnRightDown(At(kJuly2022 + 2));
  EXPECT_FALSE(pointer_.PointDragging()) << "no forecast to adjust";
  EXPECT_EQ(host_.menus.size(), 2u);
  EXPECT_TRUE(host_.values.empty());
}

TEST_F(GraphPointerTest, WhileTheEventWindowIsOpenClicksPickHistoryPeriods) {
  view_.SetEventWindowOpen(true);
  const int march = kJune2022 - 3;
  // With the event window open the press alone picks the period; no release is needed. The second
  // argument is the Ctrl key.
  pointer_.OnLeftDown(At(march), false);
  EXPECT_EQ(host_.picked, std::set<int>{march});
  pointer_.OnLeftDown(At(march + 1), true);
  EXPECT_EQ(host_.picked, (std::set<int>{march, march + 1})) << "Ctrl adds";
  pointer_.OnLeftDown(At(march), true);
  EXPECT_EQ(host_.picked, std::set<int>{march + 1}) << "Ctrl on a picked period removes it";
  // Without Ctrl the earlier pick, April, is dropped and only the pressed period remains.
  pointer_.OnLeftDown(At(march), false);
  EXPECT_EQ(host_.picked, std::set<int>{march}) << "without Ctrl the pick starts again";
  EXPECT_TRUE(host_.selections.empty());
}

} // namespace
} // namespace vantrel::testing
