// The graph series of a real project: P1 sells 10 and P3 sells 4 every month from July 2020
// to June 2022 and both forecast their own level for July to December 2022.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/document/document/graph_series_assembly.h"
#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/graph_series_tooltips.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_set_maintenance.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

constexpr int kJuly2020 = 2020 * 12 + 7;
constexpr int kJune2022 = 2022 * 12 + 6;
constexpr int kDecember2022 = 2022 * 12 + 12;

class GraphSeriesProjectTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->ActiveItem = index_.at("P1");
  }
  SeriesStyleMap& Styles(int graph = 0) { return doc_->graphComponents[static_cast<std::size_t>(graph)]; }
  GraphOptions& Options(int graph = 0) {
    return doc_->options.GraphPanes[static_cast<std::size_t>(graph) + 1];
  }
  void Show(int code, int order = 0, bool shown = true) {
    CSeriesStyle& style = Styles().at({code, order});
    style.Avail = style.Display = shown;
  }
};

TEST_F(GraphSeriesProjectTest, CatalogueHoldsThirtyFiveStylesOrThirtyThreeInRowStoreMode) {
  doc_->options.OverrideRows = 3;
  doc_->options.OverrideMode83 = 0;
  const SeriesStyleMap numbered = BuildSeriesStyleCatalogue(*doc_);
  EXPECT_EQ(numbered.size(), 35u);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(numbered.Contains(17, k));
  EXPECT_EQ(numbered.at({14, 1}).CustomColor, 0x678ADAu);
  EXPECT_EQ(numbered.at({38, 0}).Name, "ACF");
  EXPECT_EQ(numbered.at({38, 0}).Style, kSeriesStyleBars);
  doc_->options.OverrideMode83 = 1;
  const SeriesStyleMap store = BuildSeriesStyleCatalogue(*doc_);
  EXPECT_EQ(store.size(), 33u);
  EXPECT_TRUE(store.Contains(17, 1));
  EXPECT_FALSE(store.Contains(17, 2));
}

TEST_F(GraphSeriesProjectTest, ExternalRowStylesFollowTheRowsInAllFiveMaps) {
  for (const char* name : {"Promotions", "Budget"}) {
    ExtType row = MakeRowType(kRowExternal);
    row.SetName(name);
    doc_->projectSettings.Rows(kRowExternal).rows.push_back(row);
  }
  RefreshRowTypes(*doc_);
  for (const SeriesStyleMap& map : doc_->graphComponents) {
    ASSERT_TRUE(map.FindByName(19, "Budget"));
    EXPECT_EQ(map.FindByName(19, "Promotions")->Order, 0);
  }
  Styles(2).at({19, 1}).GraphPenWidth = 8; // the planner's own pen for Budget
  RemoveExternalRow(*doc_, "Promotions");
  for (const SeriesStyleMap& map : doc_->graphComponents) {
    EXPECT_FALSE(map.FindByName(19, "Promotions"));
    EXPECT_EQ(map.FindByName(19, "Budget")->Order, 0);
  }
  // Budget moved up and kept its pen; no second Budget style stayed behind.
  EXPECT_EQ(Styles(2).at({19, 0}).GraphPenWidth, 8);
  EXPECT_FALSE(Styles(2).Contains(19, 1));
  ExtType again = MakeRowType(kRowExternal);
  again.SetName("Promotions");
  doc_->projectSettings.Rows(kRowExternal).rows.push_back(again);
  RefreshRowTypes(*doc_);
  const CSeriesStyle fresh = *Styles(0).FindByName(19, "Promotions");
  EXPECT_FALSE(fresh.Avail || fresh.Display);
  EXPECT_EQ(fresh.GraphPenWidth, 2);
}

TEST_F(GraphSeriesProjectTest, SyncAddsMissingDiagnosticsSeries) {
  SeriesStyleMap map = Styles();
  map.Remove({38, 0});
  map.at({36, 0}).Style = kSeriesStyleLine;
  SyncSeriesStyleMap(*doc_, map);
  ASSERT_TRUE(map.Contains(38, 0));
  EXPECT_EQ(map.at({38, 0}).Name, platform::GetResourceString(33461));
  EXPECT_EQ(map.at({38, 0}).Style, kSeriesStyleBars);
  EXPECT_EQ(map.at({36, 0}).Style, kSeriesStyleBars);
}

TEST_F(GraphSeriesProjectTest, SingleItemGraphHoldsTheItemsHistoryAndForecast) {
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  const CSeriesStyle& history = series.at({0, 0});
  ASSERT_EQ(history.Values.size(), 24u);
  EXPECT_EQ(history.Values.begin()->first, kJuly2020);
  EXPECT_EQ(history.Values.rbegin()->first, kJune2022);
  for (const auto& [period, value] : history.Values) EXPECT_DOUBLE_EQ(value, 10.0);
  const CSeriesStyle& forecast = series.at({4, 0});
  ASSERT_EQ(forecast.Values.size(), 6u);
  EXPECT_EQ(forecast.Values.rbegin()->first, kDecember2022);
  for (const auto& [period, value] : forecast.Values) EXPECT_NEAR(value, 10.0, 1e-9);
  EXPECT_FALSE(series.Contains(1, 0)); // fitted values are offered but not shown
}

TEST_F(GraphSeriesProjectTest, HiddenHistorySeriesSuppressOutliersAndExplanatorySeries) {
  for (int code : {0, 1, 3, 47}) Show(code, 0, false);
  Show(16);
  CSeriesStyle helper(53, std::string("Price"));
  helper.Avail = helper.Display = true;
  Styles().Assign(helper);
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  EXPECT_FALSE(series.Contains(16, 0));
  EXPECT_FALSE(series.Contains(53, 0));
  EXPECT_TRUE(series.Contains(4, 0));
}

TEST_F(GraphSeriesProjectTest, IntervalBandCarriesNoValuesItsLimitsDo) {
  Show(5);
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  ASSERT_TRUE(series.Contains(5, 0));
  EXPECT_TRUE(series.at({5, 0}).Values.empty());
  EXPECT_TRUE(series.at({5, 0}).ShowLegend);
  ASSERT_TRUE(series.Contains(8, 0));
  ASSERT_TRUE(series.Contains(9, 0));
  EXPECT_FALSE(series.at({8, 0}).ShowLegend);
  EXPECT_EQ(series.at({8, 0}).Values.size(), 6u);
  for (const auto& [period, lower] : series.at({8, 0}).Values)
    EXPECT_LE(lower, series.at({9, 0}).Values.at(period));
}

TEST_F(GraphSeriesProjectTest, StackedNormalisedMultiItemGraphSharesEachPeriod) {
  GraphOptions& options = Options();
  options.GraphStackedBars = 1;
  options.GraphNormalize = 1;
  options.InclHistory = 1;
  options.InclForecasts = 1;
  doc_->graphRunStates[0].ShareOfTotal = true;
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {index_.at("P1"), index_.at("P3")});
  ASSERT_EQ(series.size(), 2u);
  const CSeriesStyle& first = series.at({26, 0});
  const CSeriesStyle& second = series.at({26, 1});
  EXPECT_EQ(first.Style, kSeriesStyleBars);
  // 10 / (10 + 4) for P1; stacked with 4 / 14 for P3 the bars reach 1.
  EXPECT_NEAR(first.Values.at(kJuly2020), 10.0 / 14.0, 1e-12);
  EXPECT_NEAR(second.Values.at(kJuly2020), 1.0, 1e-12);
  EXPECT_NEAR(second.Values.at(kDecember2022), 1.0, 1e-9);
  EXPECT_NE(first.PeriodLabels.at(kJuly2020).find(platform::GetResourceString(33797)), std::string::npos);
  EXPECT_NE(second.PeriodLabels.at(kJuly2020).find("P3 4"), std::string::npos);
}

TEST_F(GraphSeriesProjectTest, ThreeItemGraphWithoutTrueScaleTurnsColoursAndScales) {
  Options().TrueScale = 0;
  Options().InclForecasts = 0;
  int north = -1;
  std::string names;
  for (int i = 0; i < doc_->GetMainItemCount(); ++i) {
    names += "[" + doc_->GetItem(i)->line.szName + "]";
    if (doc_->GetItem(i)->line.szName.find("NORTH") != std::string::npos) north = i;
  }
  ASSERT_GE(north, 0) << names;
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {index_.at("P1"), index_.at("P3"), north});
  ASSERT_EQ(series.size(), 3u);
  // The first colour is RGB 249, 214, 61 = HLS (33, 146, 226); a third of the golden step
  // turns the hue to 85 (61, 250, 84) and then to 137 (61, 169, 250), worked from the
  // 0-240 HLS definition.
  EXPECT_EQ(series.at({0, 0}).CustomColor, MakeColour(249, 214, 61));
  EXPECT_EQ(series.at({0, 1}).CustomColor, MakeColour(61, 250, 84));
  EXPECT_EQ(series.at({0, 2}).CustomColor, MakeColour(61, 169, 250));
  EXPECT_FALSE(series.at({0, 0}).AutoScale);
  EXPECT_TRUE(series.at({0, 1}).AutoScale && series.at({0, 2}).AutoScale);
  EXPECT_EQ(series.at({0, 2}).Name, doc_->GetItem(north)->line.szName);
  EXPECT_DOUBLE_EQ(series.at({0, 2}).Values.at(kJuly2020), 10.0);
  EXPECT_EQ(series.at({0, 2}).Values.size(), 24u);
}

TEST_F(GraphSeriesProjectTest, HotListTotalIsNamedAndSumsTheHotList) {
  doc_->SetHotList({index_.at("P1"), index_.at("P3")});
  Options().InclForecasts = 0;
  const SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {kGraphHotListTotal});
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series.begin()->second.Name, platform::GetResourceString(33541));
  EXPECT_DOUBLE_EQ(series.begin()->second.Values.at(kJuly2020), 14.0);
}

TEST_F(GraphSeriesProjectTest, ProjectLoadBuildsAndSynchronisesTheStyles) {
  ExtType row = MakeRowType(kRowExternal);
  row.SetName("Budget");
  doc_->projectSettings.Rows(kRowExternal).rows.push_back(row);
  Styles(1).erase({31, 0});
  RefreshRowTypes(*doc_);
  EXPECT_TRUE(Styles(1).Contains(31, 0));
  EXPECT_TRUE(Styles(4).FindByName(19, "Budget"));
}

TEST_F(GraphSeriesProjectTest, PeriodTooltipListsTheShownValues) {
  doc_->options.Decimals = 0;
  SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  CSeriesStyle missing(20, std::string("Gone"));
  missing.Avail = missing.Display = true;
  missing.Description = "Gone";
  missing.Values = {{kJuly2020, -9999.0}};
  series.Assign(missing);
  const std::string history = series.at({0, 0}).Description;
  EXPECT_EQ(BuildPeriodTooltip(series, *doc_, kJuly2020, 0),
            GetPeriodLabel(*doc_, kJuly2020) + "\r\n" + history + " 10");
  SeriesStyleMap correlogram;
  CSeriesStyle acf(38, std::string("ACF"));
  acf.Avail = acf.Display = true;
  acf.Description = "ACF";
  acf.Format = 1;
  acf.Precision = 1;
  acf.Values = {{3, 0.25}};
  correlogram.Assign(acf);
  EXPECT_EQ(BuildPeriodTooltip(correlogram, *doc_, 3, 0), "Lag 3\r\nACF 25.0%");
}

TEST_F(GraphSeriesProjectTest, YearOverYearTooltipTakesTheNearestValue) {
  doc_->options.Decimals = 0;
  SeriesStyleMap series = BuildGraphSeries(*doc_, 0, {});
  series.at({0, 0}).Values[kJuly2020 + 12] = 30.0;
  const std::string tip = BuildYearOverYearTooltip(series, *doc_, 7, 28.0);
  EXPECT_EQ(tip, GetPeriodLabel(*doc_, kJuly2020 + 12) + "\r\n" + series.at({0, 0}).Description + " 30");
}

} // namespace
} // namespace vantrel::testing
