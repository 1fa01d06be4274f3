// The graph series of a real project: P1 sells 10 and P3 sells 4 every month from July 2020
// to June 2022 and both forecast their own level for July to December 2022.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/graphs/graph_series_tooltips.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/rows/row_set_maintenance.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

// Periods are numbered year * 12 + month with months 1 to 12, so July 2020 is 24247 and December
// 2022 is 24276. Consecutive months differ by one, also across a year's end, which lets the tests
// add and subtract months directly.
constexpr int kJuly2020 = 2020 * 12 + 7;
constexpr int kJune2022 = 2022 * 12 + 6;
constexpr int kJuly2022 = 2022 * 12 + 7;
constexpr int kDecember2022 = 2022 * 12 + 12;
constexpr int kJanuary2020 = 2020 * 12 + 1;

// Each test starts with P1 as the active item, changes options, styles or item data, and then
// either builds a whole graph with BuildGraphSeries or fills one style through Filled.
class GraphSeriesProjectTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    // A skip or fatal failure in the base set-up only leaves that function, so without this check
    // the next line would go on with a project that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->AssignActiveIndex(index_.at("P1"));
  }
  SeriesStyleMap& Styles(int graph = 0) {
    // Graph windows count from 0 here, and the style maps use that number as it is.
    return doc_->Views().GraphComponents()[static_cast<std::size_t>(graph)];
  }
  GraphOptions& Options(int graph = 0) {
    // The panes are offset by one against the style maps: window 0 has its options in entry 1.
    // Mixing up the two indices would change the options of another window.
    return doc_->Options().GraphPanes[static_cast<std::size_t>(graph) + 1];
  }
  void Show(int code, int order = 0, bool shown = true) {
    CSeriesStyle& style = Styles().at({code, order});
    // Both flags are set together because a style can be offered without being displayed. The
    // lookup above needs a style that is already in the map, so rows must be added before their
    // styles are shown.
    style.Avail = style.Display = shown;
  }
  CItem& P1() { return *doc_->GetItem(index_.at("P1")); }
  // The active item's series of the style as graph window 1 fills it; empty when the fill
  // gives nothing.
  std::map<int, double> Filled(int code, int order = 0, const std::string& name = {}) {
    // The style is built on its own and not taken from the window's map, so the result depends on
    // code, order and name but not on what the window currently shows.
    CSeriesStyle style(code, name);
    style.Order = order;
    return FillSeriesStyle(*doc_, doc_->GetActiveIndex(), style) ? style.Values : std::map<int, double>{};
  }
  // A monthly helper series from January 2020 on.
  void AddHelper(const std::string& name, const std::vector<double>& values) {
    // The record describes a monthly series starting in the first period of 2020, and the value
    // keys below have to agree with that start.
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = 2;
    for (std::size_t i = 0; i < values.size(); ++i)
      record.values[kJanuary2020 + static_cast<int>(i)] = values[i];
    doc_->HelperHierarchy().AddHelperItem(record, name, true);
    // The index is rebuilt after the item is added, since an index built earlier could not hold
    // the new series.
    RebuildHelperIndex(*doc_);
  }
  void AddRow(int category, const std::string& name, int originOffset = 0, int arrIndex = 0) {
    ExtType row = MakeRowType(category);
    row.SetName(name);
    row.OriginOffset = originOffset;
    row.ArrIndex = arrIndex;
    doc_->ProjectSettings().Rows(category).rows.push_back(row);
    // Refreshing the row types is what gives the new row its graph style. Its order follows the
    // row's place within the category, so the second units row gets the style (18, 1).
    RefreshRowTypes(*doc_);
  }
};

// The two counts differ only by the override styles: three rows give (17, 1) to (17, 3), while the
// other mode keeps (17, 1) alone, so 35 - 2 = 33.
TEST_F(GraphSeriesProjectTest, CatalogueHoldsThirtyFiveStylesOrThirtyThreeInRowStoreMode) {
  doc_->Options().OverrideRows = 3;
  doc_->Options().OverrideMode83 = 0;
  const SeriesStyleMap numbered = BuildSeriesStyleCatalogue(*doc_);
  EXPECT_EQ(numbered.size(), 35u);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(numbered.Contains(17, k));
  EXPECT_EQ(numbered.at({14, 1}).CustomColor, 0x678ADAu);
  EXPECT_EQ(numbered.at({38, 0}).Name, "ACF");
  EXPECT_EQ(numbered.at({38, 0}).Style, kSeriesStyleBars);
  doc_->Options().OverrideMode83 = 1;
  const SeriesStyleMap store = BuildSeriesStyleCatalogue(*doc_);
  EXPECT_EQ(store.size(), 33u);
  EXPECT_TRUE(store.Contains(17, 1));
  EXPECT_FALSE(store.Contains(17, 2));
}

// A row's style is tied to its name and not to its order, as the order shifts when an earlier row
// is removed.
TEST_F(GraphSeriesProjectTest, ExternalRowStylesFollowTheRowsInAllFiveMaps) {
  for (const char* name : {"Promotions", "Budget"}) {
    ExtType row = MakeRowType(kRowExternal);
    row.SetName(name);
    doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(row);
  }
  RefreshRowTypes(*doc_);
  for (const SeriesStyleMap& map : doc_->Views().GraphComponents()) {
    ASSERT_TRUE(map.FindByName(19, "Budget"));
    EXPECT_EQ(map.FindByName(19, "Promotions")->Order, 0);
  }
  // The pen is changed in one map only, so the check after the removal shows that settings travel
  // with the renumbered style within that map.
  Styles(2).at({19, 1}).GraphPenWidth = 8; // the planner's own pen for Budget
  RemoveExternalRow(*doc_, "Promotions");
  for (const SeriesStyleMap& map : doc_->Views().GraphComponents()) {
    EXPECT_FALSE(map.FindByName(19, "Promotions"));
    EXPECT_EQ(map.FindByName(19, "Budget")->Order, 0);
  }
  // Budget moved up and kept its pen; no second Budget style stayed behind.
  EXPECT_EQ(Styles(2).at({19, 0}).GraphPenWidth, 8);
  EXPECT_FALSE(Styles(2).Contains(19, 1));
  // Adding a row under a name used before must not bring back old settings: the style starts
  // neither offered nor displayed and with the default pen width of 2.
  ExtType again = MakeRowType(kRowExternal);
  again.SetName("Promotions");
  doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(again);
  RefreshRowTypes(*doc_);
  const CSeriesStyle fresh = *Styles(0).FindByName(19, "Promotions");
  EXPECT_FALSE(fresh.Avail || fresh.Display);
  EXPECT_EQ(fresh.GraphPenWidth, 2);
}

TEST_F(GraphSeriesProjectTest, SyncAddsMissingDiagnosticsSeries) {
  // The sync runs on a copy, so the document's own map stays as it was.
  SeriesStyleMap map = Styles();
  map.Remove({38, 0});
  // Besides the missing style, a diagnostics style of the wrong kind is planted; the sync has to
  // turn it back into bars as well as add the absent one.
  map.at({36, 0}).Style = kSeriesStyleLine;
  SyncSeriesStyleMap(*doc_, map);
  ASSERT_TRUE(map.Contains(38, 0));
  EXPECT_EQ(map.at({38, 0}).Name, platform::GetResourceString(33461));
  EXPECT_EQ(map.at({38, 0}).Style, kSeriesStyleBars);
  EXPECT_EQ(map.at({36, 0}).Style, kSeriesStyleBars);
}

TEST_F(GraphSeriesProjectTest, SingleItemGraphHoldsTheItemsHistoryAndForecast) {
  // An empty item list asks for the graph of the active item, here P1, where a filled list gives
  // one or more series for the listed items.
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  const CSeriesStyle& history = series.at({0, 0});
  // July 2020 to June 2022 makes 24 history months, and July to December 2022 makes 6 forecast
  // months; the checks on the first and last keys make sure that the two do not overlap.
  ASSERT_EQ(history.Values.size(), 24u);
  EXPECT_EQ(history.Values.begin()->first, kJuly2020);
  EXPECT_EQ(history.Values.rbegin()->first, kJune2022);
  for (const auto& [period, value] : history.Values) EXPECT_DOUBLE_EQ(value, 10.0);
  const CSeriesStyle& forecast = series.at({4, 0});
  ASSERT_EQ(forecast.Values.size(), 6u);
  EXPECT_EQ(forecast.Values.rbegin()->first, kDecember2022);
  // The forecast comes out of a calculation, so it is compared with a tolerance, while the history
  // has to come through exactly.
  for (const auto& [period, value] : forecast.Values) EXPECT_NEAR(value, 10.0, 1e-9);
  EXPECT_FALSE(series.Contains(1, 0)); // fitted values are offered but not shown
}

TEST_F(GraphSeriesProjectTest, HiddenHistorySeriesSuppressOutliersAndExplanatorySeries) {
  // All four codes are hidden because the series tested below are left out once no history series
  // remains on the graph. Code 4 is a forecast and has to stay.
  for (int code : {0, 1, 3, 47}) Show(code, 0, false);
  Show(16);
  CSeriesStyle helper(53, std::string("Price"));
  helper.Avail = helper.Display = true;
  // The helper style is assigned as offered and displayed, so its absence from the result can only
  // come from the hidden history.
  Styles().Assign(helper);
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  EXPECT_FALSE(series.Contains(16, 0));
  EXPECT_FALSE(series.Contains(53, 0));
  EXPECT_TRUE(series.Contains(4, 0));
}

TEST_F(GraphSeriesProjectTest, IntervalBandCarriesNoValuesItsLimitsDo) {
  // Only the band is switched on. Its limits, codes 8 and 9, come along by themselves and carry
  // the numbers, while the legend entry stays with the band so that it appears once.
  Show(5);
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  ASSERT_TRUE(series.Contains(5, 0));
  EXPECT_TRUE(series.at({5, 0}).Values.empty());
  EXPECT_TRUE(series.at({5, 0}).ShowLegend);
  ASSERT_TRUE(series.Contains(8, 0));
  ASSERT_TRUE(series.Contains(9, 0));
  EXPECT_FALSE(series.at({8, 0}).ShowLegend);
  EXPECT_EQ(series.at({8, 0}).Values.size(), 6u);
  // Every lower limit is looked up in the upper series by its period, so a period missing from the
  // upper limit fails the test too.
  for (const auto& [period, lower] : series.at({8, 0}).Values)
    EXPECT_LE(lower, series.at({9, 0}).Values.at(period));
}

TEST_F(GraphSeriesProjectTest, StackedNormalisedMultiItemGraphSharesEachPeriod) {
  GraphOptions& options = Options();
  options.GraphStackedBars = 1;
  options.GraphNormalize = 1;
  options.InclHistory = 1;
  options.InclForecasts = 1;
  // The share of the total is switched on in the view state, apart from the stored options set
  // above.
  doc_->Views().GraphSwitches()[0].ShareOfTotal = true;
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {index_.at("P1"), index_.at("P3")});
  // History and forecast are merged into one series for each item, so two items give two series
  // and not four. The same series therefore answers for July 2020 and for December 2022.
  ASSERT_EQ(series.size(), 2u);
  const CSeriesStyle& first = series.at({26, 0});
  const CSeriesStyle& second = series.at({26, 1});
  EXPECT_EQ(first.Style, kSeriesStyleBars);
  // 10 / (10 + 4) for P1; stacked with 4 / 14 for P3 the bars reach 1.
  EXPECT_NEAR(first.Values.at(kJuly2020), 10.0 / 14.0, 1e-12);
  EXPECT_NEAR(second.Values.at(kJuly2020), 1.0, 1e-12);
  EXPECT_NEAR(second.Values.at(kDecember2022), 1.0, 1e-9);
  EXPECT_NE(first.PeriodLabels.at(kJuly2020).find(platform::GetResourceString(33797)), std::string::npos);
  // The label quotes P3's own value of 4, not the stacked height of 1 that the bar is drawn to.
  EXPECT_NE(second.PeriodLabels.at(kJuly2020).find("P3 4"), std::string::npos);
}

TEST_F(GraphSeriesProjectTest, ThreeItemGraphWithoutTrueScaleTurnsColoursAndScales) {
  Options().TrueScale = 0;
  // Without forecasts each item gives a single history series, which accounts for the three series
  // and the 24 values checked below.
  Options().InclForecasts = 0;
  int north = -1;
  // The names are collected only for the failure message, so a failed search shows which items the
  // project does hold.
  std::string names;
  for (int i = 0; i < doc_->GetMainItemCount(); ++i) {
    names += "[" + doc_->GetItem(i)->line.szName + "]";
    if (doc_->GetItem(i)->line.szName.find("NORTH") != std::string::npos) north = i;
  }
  // The assertion ends the test before -1 could be used as an item index.
  ASSERT_GE(north, 0) << names;
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {index_.at("P1"), index_.at("P3"), north});
  ASSERT_EQ(series.size(), 3u);
  // The first colour is RGB 249, 214, 61 = HLS (33, 146, 226); a third of the golden step
  // turns the hue to 85 (61, 250, 84) and then to 137 (61, 169, 250), worked from the
  // 0-240 HLS definition.
  EXPECT_EQ(series.at({0, 0}).CustomColor, MakeColour(249, 214, 61));
  EXPECT_EQ(series.at({0, 1}).CustomColor, MakeColour(61, 250, 84));
  EXPECT_EQ(series.at({0, 2}).CustomColor, MakeColour(61, 169, 250));
  // The first item keeps the graph's real scale and the others are scaled relative to it, so
  // exactly one series has the flag off.
  EXPECT_FALSE(series.at({0, 0}).AutoScale);
  EXPECT_TRUE(series.at({0, 1}).AutoScale && series.at({0, 2}).AutoScale);
  EXPECT_EQ(series.at({0, 2}).Name, doc_->GetItem(north)->line.szName);
  EXPECT_DOUBLE_EQ(series.at({0, 2}).Values.at(kJuly2020), 10.0);
  EXPECT_EQ(series.at({0, 2}).Values.size(), 24u);
}

TEST_F(GraphSeriesProjectTest, HotListTotalIsNamedAndSumsTheHotList) {
  doc_->SetHotList({index_.at("P1"), index_.at("P3")});
  Options().InclForecasts = 0;
  // The constant takes the place of an item index and stands for the whole hot list, so one entry
  // gives one summed series: 10 + 4 = 14.
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {kGraphHotListTotal});
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.begin()->second.Name, platform::GetResourceString(33541));
  EXPECT_DOUBLE_EQ(series.begin()->second.Values.at(kJuly2020), 14.0);
}

TEST_F(GraphSeriesProjectTest, ProjectLoadBuildsAndSynchronisesTheStyles) {
  ExtType row = MakeRowType(kRowExternal);
  row.SetName("Budget");
  doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(row);
  // A built-in style is removed from one map while a row is added without its style, so a single
  // refresh has to repair both kinds of gap.
  Styles(1).erase({31, 0});
  RefreshRowTypes(*doc_);
  EXPECT_TRUE(Styles(1).Contains(31, 0));
  EXPECT_TRUE(Styles(4).FindByName(19, "Budget"));
}

TEST_F(GraphSeriesProjectTest, PeriodTooltipListsTheShownValues) {
  // No decimals, so that a value of 10 prints as "10" in the expected text.
  doc_->Options().Decimals = 0;
  SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  CSeriesStyle missing(20, std::string("Gone"));
  missing.Avail = missing.Display = true;
  missing.Description = "Gone";
  // -9999 marks a missing value. The series is displayed and has an entry for this very period, so
  // only the marker can keep it out of the tooltip.
  missing.Values = {{kJuly2020, -9999.0}};
  series.Assign(missing);
  // The description is read from the built series because its wording is not fixed by this test.
  const std::string history = series.at({0, 0}).Description;
  EXPECT_EQ(BuildPeriodTooltip(series, *doc_, kJuly2020, 0),
            GetPeriodLabel(*doc_, kJuly2020) + "\r\n" + history + " 10");
  SeriesStyleMap correlogram;
  CSeriesStyle acf(38, std::string("ACF"));
  acf.Avail = acf.Display = true;
  acf.Description = "ACF";
  acf.Format = 1;
  acf.Precision = 1;
  // On a correlogram the keys are lags and not periods, hence "Lag 3" in the heading. Format 1
  // with a precision of 1 turns 0.25 into 25.0%.
  acf.Values = {{3, 0.25}};
  correlogram.Assign(acf);
  EXPECT_EQ(BuildPeriodTooltip(correlogram, *doc_, 3, 0), "Lag 3\r\nACF 25.0%");
}

TEST_F(GraphSeriesProjectTest, YearOverYearTooltipTakesTheNearestValue) {
  doc_->Options().Decimals = 0;
  SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  // July 2021 is raised to 30 while July 2020 stays at 10. With the pointer at month 7 and height
  // 28, the distances are 2 and 18, so the tooltip must name 2021.
  series.at({0, 0}).Values[kJuly2020 + 12] = 30.0;
  const std::string tip = BuildYearOverYearTooltip(series, *doc_, 7, 28.0);
  EXPECT_EQ(tip, GetPeriodLabel(*doc_, kJuly2020 + 12) + "\r\n" + series.at({0, 0}).Description + " 30");
}

TEST_F(GraphSeriesProjectTest, IntegerForecastsCarryTheRoundingRemainder) {
  // Quantum 4, rounding down: 10 gives 8 and carries 2, 10 + 2 gives 12 and carries 0.
  doc_->Options().IntFCDefaultIRQ = 4;
  doc_->Options().IntFCRoundLogic = 0;
  doc_->Options().IntFCSeedYrs = 0;
  // The rounded forecasts are built only after the options are set, as their values depend on
  // them. Both settings of the flag are run before the two rounded series are read.
  doc_->MainHierarchy().BuildAllRoundedForecasts(false);
  doc_->MainHierarchy().BuildAllRoundedForecasts(true);
  for (int code : {21, 22}) {
    const std::map<int, double> values = Filled(code);
    ASSERT_EQ(values.size(), 6u) << code;
    // The carry repeats every two months, so even offsets from July give 8 and odd ones 12. Over
    // the six months that makes 60, the same total as the unrounded forecast of 10 a month.
    for (int p = kJuly2022; p <= kDecember2022; ++p)
      EXPECT_DOUBLE_EQ(values.at(p), (p - kJuly2022) % 2 == 0 ? 8.0 : 12.0) << code << " " << p;
  }
}

TEST_F(GraphSeriesProjectTest, ConvertedRowShowsTheSeriesInItsUnits) {
  AddRow(kRowUnits, "Units");
  AddRow(kRowUnits, "Cases");
  ASSERT_TRUE(Styles().Contains(18, 1));
  EXPECT_EQ(Styles().at({18, 1}).Name, "Cases");
  UnitConversion half;
  half.dFactor = 0.5;
  // The conversion is stored at place 1, matching the order of the second units row. A factor of
  // 0.5 turns 10 units into 5 cases.
  P1().conversionRows.Write()[1] = half;
  const std::map<int, double> cases = Filled(18, 1);
  // History 10 and forecast 10 in cases of two.
  ASSERT_EQ(cases.size(), 30u);
  EXPECT_DOUBLE_EQ(cases.at(kJuly2020), 5.0);
  EXPECT_DOUBLE_EQ(cases.at(kJune2022), 5.0);
  EXPECT_NEAR(cases.at(kDecember2022), 5.0, 1e-9);
  EXPECT_TRUE(Filled(18, 7).empty()); // no row at that place
}

TEST_F(GraphSeriesProjectTest, PreviousAndLeadTimeForecastsShowTheArchivedValues) {
  // A previous statistical forecast made one period before the last fit period, and a
  // lead-time-2 forecast of the final forecast; the archive read leaves them on the item.
  AddRow(kRowPreviousForecast, "Last month", -1, 3);
  AddRow(kRowLeadTimeForecast, "Two ahead", 2, 4);
  ASSERT_TRUE(Styles().Contains(23, 0));
  ASSERT_TRUE(Styles().Contains(29, 0));
  // The origin is May 2022, one period before the last history month, as the row's offset of -1
  // demands. The archived values must be filed under this period for the row to find them.
  const int origin = kJune2022 - 1;
  P1().archiveRows.Write()[0][0][origin] = {{kJuly2022, 11.0}, {kJuly2022 + 1, 12.5}};
  P1().archiveRows.Write()[1][2][2] = {{kJune2022, 9.0}};
  const std::map<int, double> previous = Filled(23, 0);
  ASSERT_EQ(previous.size(), 2u);
  EXPECT_DOUBLE_EQ(previous.at(kJuly2022), 11.0);
  EXPECT_DOUBLE_EQ(previous.at(kJuly2022 + 1), 12.5);
  // The lead-time row shows a single archived value on a history month, whereas the previous
  // forecast above lies in the forecast months.
  const std::map<int, double> lead = Filled(29, 0);
  ASSERT_EQ(lead.size(), 1u);
  EXPECT_DOUBLE_EQ(lead.at(kJune2022), 9.0);
  // Through the graph: the shown style carries the archived values.
  Show(23);
  EXPECT_DOUBLE_EQ(BuildGraphSeries(*doc_, 0, {}).at({23, 0}).Values.at(kJuly2022), 11.0);
}

TEST_F(GraphSeriesProjectTest, TimeFenceShowsTheFrozenValues) {
  doc_->Options().UseTimeFence = 1;
  doc_->Options().TimeFence = 2;
  // The third value is deliberately out of line: with a fence of two periods, a 99 in the result
  // would show that the fence ran too far.
  P1().timeFenceValues.Set({{kJuly2022, 12.0}, {kJuly2022 + 1, 11.0}, {kJuly2022 + 2, 99.0}});
  const std::map<int, double> fence = Filled(30);
  // The fence covers the first two forecast periods only.
  ASSERT_EQ(fence.size(), 2u);
  EXPECT_DOUBLE_EQ(fence.at(kJuly2022), 12.0);
  EXPECT_DOUBLE_EQ(fence.at(kJuly2022 + 1), 11.0);
}

TEST_F(GraphSeriesProjectTest, ForecastHistoryMappedHistoryAndAlternatives) {
  // A predecessor's history mapped onto the item's first two months.
  P1().SetMappedHistory({{kJuly2020, 3.0}, {kJuly2020 + 1, 4.0}});
  EXPECT_EQ(Filled(50), (std::map<int, double>{{kJuly2020, 3.0}, {kJuly2020 + 1, 4.0}}));
  // Forecast history: the own history plus the mapped one, 10 + 3 and 10 + 4, then 10.
  const std::map<int, double> history = Filled(47);
  ASSERT_EQ(history.size(), 24u);
  EXPECT_DOUBLE_EQ(history.at(kJuly2020), 13.0);
  EXPECT_DOUBLE_EQ(history.at(kJuly2020 + 1), 14.0);
  EXPECT_DOUBLE_EQ(history.at(kJune2022), 10.0);
  P1().comparisonRows.Write()["ALT2"] = {{kJuly2022, 7.0}, {kJuly2022 + 1, -9999.0}};
  // ALT2 is found through order 2 although the style carries another name, so renaming a series
  // does not cut it off from its data. The missing marker in August is dropped, which leaves one
  // value.
  const std::map<int, double> alternative = Filled(49, 2, "renamed");
  ASSERT_EQ(alternative.size(), 1u);
  EXPECT_DOUBLE_EQ(alternative.at(kJuly2022), 7.0);
  EXPECT_TRUE(Filled(49, 0).empty());
}

TEST_F(GraphSeriesProjectTest, WeightsAndAnalogueProfileFromHelperSeries) {
  // 36 values from January 2020 run to December 2022 and so cover the whole history and forecast.
  // Index 6 is the seventh month.
  std::vector<double> weights(36, 1.0);
  weights[6] = 0.5; // July 2020
  AddHelper("W", weights);
  std::vector<double> launch;
  for (int i = 1; i <= 36; ++i) launch.push_back(i);
  AddHelper("LAUNCH", launch);
  // The item names its weight series in its modifier text, so the helper series has to exist under
  // exactly that name.
  P1().line.ReplaceModifiers("\\WGT=W", true);
  const std::map<int, double> weight = Filled(15);
  ASSERT_FALSE(weight.empty());
  EXPECT_DOUBLE_EQ(weight.at(kJuly2020), 0.5);
  EXPECT_DOUBLE_EQ(weight.at(kJuly2020 + 1), 1.0);
  P1().line.ReplaceModifiers("\\ANALOG=LAUNCH", true);
  const std::map<int, double> profile = Filled(45);
  // The launch (January 2020, value 1) lines up with the item's start in July 2020.
  ASSERT_FALSE(profile.empty());
  EXPECT_DOUBLE_EQ(profile.at(kJuly2020), 1.0);
  // December 2022 lies 29 months after July 2020, so the profile stands at its 30th value.
  EXPECT_DOUBLE_EQ(profile.at(kDecember2022), 30.0);
}

TEST_F(GraphSeriesProjectTest, MultiItemForecastHistoryGraphRunsIntoTheForecast) {
  // Plain history is switched off, so the values before July 2022 can only come from the forecast
  // history. One series then holds 24 + 6 = 30 periods.
  Options().InclHistory = 0;
  Options().InclFCHist = 1;
  Options().InclForecasts = 1;
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {index_.at("P3")});
  ASSERT_TRUE(series.Contains(52, 0));
  const CSeriesStyle& p3 = series.at({52, 0});
  ASSERT_EQ(p3.Values.size(), 30u);
  EXPECT_DOUBLE_EQ(p3.Values.at(kJuly2020), 4.0);
  EXPECT_NEAR(p3.Values.at(kDecember2022), 4.0, 1e-9);
}

TEST_F(GraphSeriesProjectTest, OverrideSeriesFollowTheOverrideRowNumbers) {
  // Records name override rows 1 to N; the style of row k sits at order k.
  const int p1 = index_.at("P1");
  OverrideRecord second;
  second.nItem = p1;
  second.nRow = 2;
  second.nPeriod = kJuly2022;
  second.dValue = 15.0;
  // The copy shares item and period with the other record, so only the row number separates 13
  // from 15.
  OverrideRecord first = second;
  first.nRow = 1;
  first.dValue = 13.0;
  // In this mode the values come from the records held for the active item, not from the cells
  // stored on the item itself.
  doc_->OverrideEditing().HoldActiveItemOverrides({first, second});
  EXPECT_EQ(Filled(17, 1), (std::map<int, double>{{kJuly2022, 13.0}}));
  EXPECT_EQ(Filled(17, 2), (std::map<int, double>{{kJuly2022, 15.0}}));
  EXPECT_TRUE(Filled(17, 3).empty());
  // With one override row the single style (17, 1) shows the item's own overrides.
  doc_->Options().OverrideMode83 = 1;
  OverrideCell cell;
  cell.nRow = 5;
  cell.nPeriod = kJuly2022 + 2;
  cell.dValue = 21.0;
  P1().overrideCells.Write()[cell.nPeriod] = cell;
  EXPECT_EQ(Filled(17, 1), (std::map<int, double>{{kJuly2022 + 2, 21.0}}));
  EXPECT_TRUE(Filled(17, 2).empty());
}

} // namespace
} // namespace vantrel::testing
