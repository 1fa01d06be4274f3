// The graph view's series step over a real project (P1 sells 10 and P3 sells 4 every month
// from July 2020 to June 2022, six forecast months): graph windows, forecast-accuracy bars
// from the waterfall cache, correlogram bounds, the selected events and year-over-year lines.
#include "app/ui/graph/graph_series.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/waterfall_cache.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

// Each test sets options on the fixture's document, runs ComputeGraphSeries on a fresh or reused
// GraphSeriesState and reads the styles it leaves in the view's series map, keyed by series code
// and index. The view carries state from one call to the next, and the document's options and item
// values stay changed within a test, so the order of steps matters. The correlogram and
// year-over-year tests skip that path and pass hand-built series maps straight to their builders.
// Periods are numbered year x 12 + month, so December 2020 (24252) and January 2021 (24253) are
// neighbours and plain addition crosses a year.
constexpr int kJuly2020 = 2020 * 12 + 7;
constexpr int kMay2022 = 2022 * 12 + 5;
constexpr int kJune2022 = 2022 * 12 + 6;

class GraphSeriesStepTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so without this
    // check the next line could use a document or an index that was never set up.
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->AssignActiveIndex(index_.at("P1"));
  }
  // Lead 1 forecast 12 for June and 8 for May 2022 (adjusted), 7 as the baseline.
  void FillCache() {
    // The cache is held by reference because the edits below must reach the document's own copy,
    // which ComputeGraphSeries reads later.
    WaterfallCache& cache = GetWaterfallCache(*doc_, false);
    data::WaterfallCellMap cells;
    data::WaterfallCell june;
    june.adjusted = 12.0;
    june.baseline = 7.0;
    data::WaterfallCell may;
    may.adjusted = 8.0;
    // The key pairs the period with the one before it, one month apart, to match the lead time of
    // 1 under which the cells are stored below.
    cells[{kJune2022, kJune2022 - 1}] = june;
    cells[{kMay2022, kMay2022 - 1}] = may;
    cache.leads.clear();
    cache.leads[1][index_.at("P1")] = cells;
    // Lead 2 exists but holds no item, which lets the tests tell an empty lead time from a filled
    // one.
    cache.leads[2] = {};
    cache.unitsStamp = doc_->ProjectSettings().UnitsIndex;
    doc_->Outputs().WidenWaterfallWindow(0, 1'000'000);
    // Two periods limit the accuracy bars to May and June 2022, the two months that have cells.
    // Variable 4 reads the adjusted figure; a later test switches to 11 for the baseline.
    doc_->Options().ReportSettings.TrackingPeriods = 2;
    doc_->Options().ReportSettings.TrackingVariable = 4;
  }
  GraphSeriesState Accuracy(std::set<int> leads) {
    GraphSeriesState view;
    view.viewKind = kGraphKindAccuracy;
    view.leadTimes = std::move(leads);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns the view.
    EXPECT_EQ(ComputeGraphSeries(*doc_, view, true), SeriesStep::Continue);
    return view;
  }
};

TEST_F(GraphSeriesStepTest, GraphWindowTakesTheDocumentsSeriesOnlyWhenAskedToRecompute) {
  GraphSeriesState view;
  ASSERT_EQ(ComputeGraphSeries(*doc_, view, true), SeriesStep::Continue);
  EXPECT_FALSE(view.needsRecompute);
  ASSERT_TRUE(view.series.Contains(0, 0));
  EXPECT_EQ(view.series.at({0, 0}).Values.size(), 24u);
  // The first call has already cleared needsRecompute, so the emptied map stays empty although the
  // last argument is still true. The flag alone decides whether the document's series are taken
  // again.
  view.series.clear();
  ComputeGraphSeries(*doc_, view, true);
  EXPECT_TRUE(view.series.empty());
}

TEST_F(GraphSeriesStepTest, DataOnlyKeepsTheHistoryAloneAndQuartersAverageTheMonths) {
  doc_->Options().GraphPanes[1].ShowDataOnly = 1;
  GraphSeriesState view;
  ComputeGraphSeries(*doc_, view, true);
  ASSERT_EQ(view.series.size(), 1u);
  EXPECT_TRUE(view.series.Contains(0, 0));
  doc_->Options().GraphPanes[1].ShowDataOnly = 0;
  // July is raised to 16 because with 10 in every month the average would equal any single month
  // and prove nothing. The quarter's value is stored under its last month, September.
  doc_->GetItem(index_.at("P1"))->SetSeriesValue(0, kJuly2020, 16.0, false);
  GraphSeriesState quarters;
  quarters.alternativePeriodsPerYear = 4;
  ComputeGraphSeries(*doc_, quarters, true);
  // July to September 2020: (16 + 10 + 10) / 3 = 12.
  EXPECT_DOUBLE_EQ(quarters.series.at({0, 0}).Values.at(kJuly2020 + 2), 12.0);
  // Twelve periods a year is what the monthly project already has, so nothing is regrouped and no
  // period labels are made.
  GraphSeriesState same;
  same.alternativePeriodsPerYear = 12;
  ComputeGraphSeries(*doc_, same, true);
  EXPECT_TRUE(same.series.at({0, 0}).PeriodLabels.empty());
}

TEST_F(GraphSeriesStepTest, AccuracyValuesPutHistoryFirstAndLeadTimesAfter) {
  FillCache();
  // Form 0 shows plain values: history takes index 0 and the lead times follow from index 1.
  doc_->Options().ReportSettings.TrackingForm = 0;
  const GraphSeriesState view = Accuracy({1, 2});
  ASSERT_EQ(view.series.size(), 3u);
  const CSeriesStyle& history = view.series.at({0, 0});
  EXPECT_EQ(history.BarSlot, 0);
  EXPECT_EQ(history.Values.size(), 2u);
  EXPECT_DOUBLE_EQ(history.Values.at(kJune2022), 10.0);
  const CSeriesStyle& lead1 = view.series.at({0, 1});
  EXPECT_EQ(lead1.BarSlot, 1);
  EXPECT_EQ(lead1.CustomColor, 0xFB9797u);
  EXPECT_DOUBLE_EQ(lead1.Values.at(kJune2022), 12.0);
  EXPECT_DOUBLE_EQ(lead1.Values.at(kMay2022), 8.0);
  // A lead time the cache lacks keeps its bar position with no values.
  EXPECT_TRUE(view.series.at({0, 2}).Values.empty());
  EXPECT_EQ(view.series.at({0, 2}).CustomColor, 0x9865CBu);
}

TEST_F(GraphSeriesStepTest, AccuracyErrorsAndPercentErrorsWithMissingBars) {
  FillCache();
  // Form 1 shows forecast minus history, 12 - 10 = 2 for June and 8 - 10 = -2 for May. There is no
  // history bar, so the first lead time moves down to index 0.
  doc_->Options().ReportSettings.TrackingForm = 1;
  GraphSeriesState errors = Accuracy({1});
  ASSERT_EQ(errors.series.size(), 1u);
  EXPECT_EQ(errors.series.at({0, 0}).BarSlot, 0);
  EXPECT_DOUBLE_EQ(errors.series.at({0, 0}).Values.at(kJune2022), 2.0);
  EXPECT_DOUBLE_EQ(errors.series.at({0, 0}).Values.at(kMay2022), -2.0);
  // Form 2 divides the error by history, (12 - 10) / 10 = 0.2 for June. May's history is set to 0
  // first, and the undefined ratio must become the missing value -9999.
  doc_->Options().ReportSettings.TrackingForm = 2;
  doc_->GetItem(index_.at("P1"))->SetSeriesValue(0, kMay2022, 0.0, false);
  GraphSeriesState percent = Accuracy({1});
  EXPECT_DOUBLE_EQ(percent.series.at({0, 0}).Values.at(kJune2022), 0.2);
  EXPECT_EQ(percent.series.at({0, 0}).Values.at(kMay2022), -9999.0); // history 0
  EXPECT_EQ(percent.series.at({0, 0}).Format, 1);
  doc_->Options().ReportSettings.TrackingForm = 1;
  doc_->GetItem(index_.at("P1"))->SetSeriesValue(0, kMay2022, -9999.0, false);
  EXPECT_EQ(Accuracy({1}).series.at({0, 0}).Values.at(kMay2022), -9999.0); // no history
  doc_->Options().ReportSettings.TrackingVariable = 11;
  doc_->Options().ReportSettings.TrackingForm = 0;
  EXPECT_DOUBLE_EQ(Accuracy({1}).series.at({0, 1}).Values.at(kJune2022), 7.0); // the baseline
}

TEST_F(GraphSeriesStepTest, FifthLeadTimeRepeatsTheFirstColour) {
  FillCache();
  doc_->Options().ReportSettings.TrackingForm = 1;
  // Leads 3 to 5 are not in the cache at all, yet each still gets a style and a colour by its
  // position, the fifth starting the four colours again.
  const GraphSeriesState view = Accuracy({1, 2, 3, 4, 5});
  const Colour expected[] = {0xFB9797, 0x9865CB, 0x2FF8F8, 0xE9DF4F, 0xFB9797};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(view.series.at({0, k}).CustomColor, expected[k]) << k;
}

TEST_F(GraphSeriesStepTest, CorrelogramBoundsFollowBartlett) {
  SeriesStyleMap series;
  CSeriesStyle acf(kGraphSeriesAcf, std::string("ACF"));
  // A lag's own correlation does not enter its bound: lag 2 uses only 0.5 from lag 1. Counting the
  // 0.3 as well would give about 0.259.
  acf.Values = {{1, 0.5}, {2, 0.3}};
  series.Assign(acf);
  AddCorrelogramBounds(*doc_, kGraphSeriesAcf, 100, series);
  // Lag 1: 2 sqrt(1 / 100) = 0.2; lag 2: 2 sqrt((1 + 2 x 0.25) / 100) = 0.24494897.
  EXPECT_NEAR(series.at({43, 0}).Values.at(1), 0.2, 1e-12);
  EXPECT_NEAR(series.at({42, 0}).Values.at(1), -0.2, 1e-12);
  EXPECT_NEAR(series.at({43, 0}).Values.at(2), 0.2449489743, 1e-9);
  series.clear();
  CSeriesStyle pacf(kGraphSeriesPacf, std::string("PACF"));
  // The 0.9 has no influence, as the partial bound depends on the count of 25 alone.
  pacf.Values = {{1, 0.9}};
  series.Assign(pacf);
  AddCorrelogramBounds(*doc_, kGraphSeriesPacf, 25, series);
  EXPECT_NEAR(series.at({43, 0}).Values.at(1), 0.4, 1e-12); // 2 / sqrt(25)
  series.clear();
  CSeriesStyle errors(kGraphSeriesFittedErrors, std::string("E"));
  // Here the bound is twice the root mean square of the values present, divided by their number,
  // 2, and not by the 24 passed in, which would give about 2.04.
  errors.Values = {{5, 3.0}, {6, -4.0}};
  series.Assign(errors);
  AddCorrelogramBounds(*doc_, kGraphSeriesFittedErrors, 24, series);
  // 2 sqrt((9 + 16) / 2) = 7.0710678
  EXPECT_NEAR(series.at({43, 0}).Values.at(6), 2.0 * std::sqrt(12.5), 1e-12);
}

TEST_F(GraphSeriesStepTest, DiagnosticsStopsWithoutItsStyleAndDrawsTheAcfOfTheItem) {
  doc_->Options().AdvDiagsGraph = 38;
  GraphSeriesState view;
  view.viewKind = kGraphKindDiagnostics;
  EXPECT_EQ(ComputeGraphSeries(*doc_, view, false), SeriesStep::Stop);
  // With its style removed from the document, graph 38 has nothing to draw with, so the step stops
  // even though the last argument is now true.
  doc_->Views().GraphComponents()[0].erase({38, 0});
  EXPECT_EQ(ComputeGraphSeries(*doc_, view, true), SeriesStep::Stop);
  EXPECT_TRUE(view.series.empty());
  doc_->Options().AdvDiagsGraph = 40;
  ASSERT_EQ(ComputeGraphSeries(*doc_, view, true), SeriesStep::Continue);
  // Cumulative history of 10 a month reaches 240 after 24 months.
  EXPECT_DOUBLE_EQ(view.series.at({40, 0}).Values.rbegin()->second, 240.0);
}

TEST_F(GraphSeriesStepTest, OpenEventWindowMarksItsPeriodsOnTheHistory) {
  GraphSeriesState view;
  ComputeGraphSeries(*doc_, view, true);
  view.eventWindowOpen = true;
  EXPECT_FALSE(view.series.Contains(14, 1)); // no periods selected
  view.eventPeriods = {kMay2022, kJune2022 + 3};
  // The second call does not rebuild the series, so this style stays in the map and the
  // selected-event style at index 1 can appear beside it.
  view.series.Assign(doc_->Views().GraphComponents()[0].at({14, 0})); // the item has no events of its own
  ComputeGraphSeries(*doc_, view, true);
  ASSERT_TRUE(view.series.Contains(14, 1));
  const CSeriesStyle& selected = view.series.at({14, 1});
  EXPECT_EQ(selected.CustomColor, kSelectedEventColour);
  ASSERT_EQ(selected.Values.size(), 1u); // the forecast period has no history
  EXPECT_DOUBLE_EQ(selected.Values.at(kMay2022), 10.0);
}

TEST_F(GraphSeriesStepTest, YearOverYearLinesShareTheCurrentYearAndCycleColours) {
  SeriesStyleMap series;
  CSeriesStyle history(0, std::string("History"));
  history.Display = true;
  CSeriesStyle forecast(4, std::string("Forecast"));
  forecast.Display = true;
  const int origin = 2021 * 12 + 1;
  // History runs from January 2015 to June 2021, 78 months, so the oldest July to June window is
  // only half filled. Each value is its period number and each forecast its negative, which shows
  // which series wrote a point.
  for (int p = origin - 72; p <= origin + 5; ++p) history.Values[p] = p;
  for (int p = origin + 6; p <= origin + 11; ++p) forecast.Values[p] = -p;
  CSeriesStyle missing(20, std::string("Gone"));
  missing.Avail = missing.Display = true;
  // A series with nothing but missing values must add no line, or the count below would be off.
  missing.Values = {{origin, -9999.0}};
  series.Assign(history);
  series.Assign(forecast);
  series.Assign(missing);
  YearOverYearInput in;
  // Windows are counted back from the last historic month, so they run July to June and not by
  // calendar year.
  in.lastHistoric = origin + 5; // June 2021
  in.horizon = 6;
  in.years = 7;
  const auto lines = BuildYearOverYearLines(*doc_, series, in);
  ASSERT_EQ(lines.size(), 8u); // seven July-June history windows, then the forecast window
  const std::string current =
      " " + GetPeriodLabel(*doc_, origin - 6) + " - " + GetPeriodLabel(*doc_, origin + 5);
  const std::string last =
      " " + GetPeriodLabel(*doc_, origin + 6) + " - " + GetPeriodLabel(*doc_, origin + 17);
  ASSERT_TRUE(lines.count(last));
  EXPECT_EQ(lines.at(last).Values.size(), 6u); // the forecast months after the history
  // The window that ends at the last history month takes history colour 0, the one before
  // colour 1, and six years back the colours have gone round once.
  EXPECT_EQ(lines.at(current).CustomColor, MakeColour(168, 216, 230));
  const std::string yearBefore =
      " " + GetPeriodLabel(*doc_, origin - 18) + " - " + GetPeriodLabel(*doc_, origin - 7);
  EXPECT_EQ(lines.at(yearBefore).CustomColor, MakeColour(185, 227, 198));
  // This window starts 60 months before the current one, five windows back, and has colour 0
  // again, so the history colours repeat after five.
  const std::string sixBack =
      " " + GetPeriodLabel(*doc_, origin - 66) + " - " + GetPeriodLabel(*doc_, origin - 55);
  EXPECT_EQ(lines.at(sixBack).CustomColor, MakeColour(168, 216, 230));
  // The forecast's first year keeps its own colour unshaded.
  EXPECT_EQ(lines.at(last).CustomColor, forecast.GetColor());
  // A later series of the same window writes into the same line.
  CSeriesStyle fitted(1, std::string("Fitted"));
  fitted.Display = true;
  // The forecast already has a value at origin + 7, so the two series collide on one point of one
  // line, and the forecast's value must be the one that remains.
  fitted.Values = {{origin + 7, 1.5}};
  series.Assign(fitted);
  EXPECT_DOUBLE_EQ(BuildYearOverYearLines(*doc_, series, in).at(last).Values.at(origin + 7), -(origin + 7.0));

  in.monochrome = true;
  const auto shaded = BuildYearOverYearLines(*doc_, series, in);
  // History: span 6 x 12 + 11 periods -> step min(120 / 7, 30) = 17, darker by 17 a year.
  const Colour base = history.GetColor();
  // Shading starts from the oldest window, which keeps the base colour, and the next one is a
  // single step of 17 darker. The floor of 0 keeps a dark base from going negative.
  const int expectedRed = std::max(ColourRed(base) - 17 * 1, 0);
  EXPECT_EQ(
      ColourRed(
          shaded.at(" " + GetPeriodLabel(*doc_, origin - 78) + " - " + GetPeriodLabel(*doc_, origin - 67))
              .CustomColor),
      ColourRed(base));
  EXPECT_EQ(
      ColourRed(
          shaded.at(" " + GetPeriodLabel(*doc_, origin - 66) + " - " + GetPeriodLabel(*doc_, origin - 55))
              .CustomColor),
      expectedRed);
}

} // namespace
} // namespace vantrel::testing
