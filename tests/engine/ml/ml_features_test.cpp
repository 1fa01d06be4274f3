/*
 * Builds feature matrices from short hand-made series and checks the column names, cells, labels
 * and counts that come out. A test fills the switches, lists or schedules of the fixture's set,
 * calls Build, and then reads the results through Names, Cell or the output vectors. The build
 * writes its layout back into the same set and space, so reading comes after building, and a
 * second Build works on a set the first one has already changed.
 */
#include "engine/ml/ml_features.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/run_context.h"

namespace vantrel {
namespace {

// The series record points into the fixture's own y, so a fixture must not be copied, nor y
// resized once the constructor has run.
struct FeatureFixture {
  std::vector<double> y;
  tseries series;
  MACHLEARNSET set;
  MACHLEARNSPACE space;
  _expert expert;
  std::vector<float> history, forecast, labels;
  RunContext context;

  FeatureFixture(std::vector<double> values, int ppy, int ppc, int horizon = 2) : y(std::move(values)) {
    // Ten zeros follow the history so that the forecast periods have storage too. They are not
    // counted as history: 36 values give 46 elements and nLen 36.
    y.resize(y.size() + 10, 0.0);
    series.nLen = static_cast<int>(y.size()) - 10;
    series.nHorizon = horizon;
    series.nPpy = ppy;
    series.nPpc = ppc;
    series.nY1 = 2020;
    series.nP1 = 1;
    series.pfY = y.data();
    InitSharedRunContext(context);
  }
  void Build(bool training = false) {
    FeatureBuild build{&space,  &series, 1.0,     &set,    &expert, &history, &forecast,
                       &labels, nullptr, nullptr, nullptr, true,    training};
    // A failed ASSERT here leaves only Build, not the calling test, whose later checks then run on
    // incomplete results.
    ASSERT_TRUE(BuildFeatureMatrix(context, build));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [column, f] : space.mapFeatures) names.emplace_back(f.szName);
    return names;
  }
  // Cells lie row by row, so with 3 features row 4, column 2 is element 14. The width comes from
  // the last Build.
  float Cell(int row, int column) const {
    return history[static_cast<std::size_t>(row * set.nFeatures + column)];
  }
};

TEST(MlFeatures, LayoutForSwitchCombinations) {
  struct Case {
    int len, ppy, ppc;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      // Equal periodicities: no cyclical columns.
      {36,
       12,
       12,
       {"Level Shifts", "Seasonal period", "Seasonal lag", "One period lag", "One Year Moving Average"}},
      // Shorter than two years: the seasonal columns go, the cyclical ones stay.
      {20,
       12,
       4,
       {"Level Shifts", "Cyclical period", "Cyclical Lag", "One period lag", "Cyclical Moving Average"}},
      // Shorter than a cycle: one period lag and a window of min(5 div 2, 3) = 2.
      {5, 12, 12, {"Level Shifts", "One period lag", "Moving Average 2"}},
  };
  for (const Case& c : cases) {
    // Constant values are enough, because the layouts compared here differ only by length and
    // periodicities.
    FeatureFixture f(std::vector<double>(static_cast<std::size_t>(c.len), 1.0), c.ppy, c.ppc);
    f.Build();
    EXPECT_EQ(f.Names(), c.names) << c.len;
    EXPECT_EQ(f.set.nFeatures, static_cast<int>(c.names.size()));
  }
  FeatureFixture shortSeries(std::vector<double>(5, 1.0), 12, 12);
  shortSeries.Build();
  EXPECT_EQ(shortSeries.set.nMaxDepth, 1);
  EXPECT_EQ(shortSeries.set.piMovingAverages, nullptr); // no engine memory left in the set
  // For a moving average column nLagValue holds the window length.
  EXPECT_EQ(shortSeries.space.mapFeatures[2].nLagValue, 2);
  EXPECT_EQ(shortSeries.space.mapFeatures[2].iKind, 2);
  EXPECT_EQ(shortSeries.space.mapFeatures[0].nTextId, 36710);
  EXPECT_EQ(shortSeries.space.mapFeatures[1].nTextId, 36711);
}

TEST(MlFeatures, ListsStopAtTheirFirstInvalidEntry) {
  FeatureFixture f(std::vector<double>(30, 1.0), 12, 12);
  // The third entries, 5 and 6, are valid on their own. Skipping the bad entry instead of stopping
  // at it would add "Lag 5" and "Moving Average 6" and fail the name check.
  int lags[] = {3, 0, 5};
  int windows[] = {4, -1, 6};
  f.set.piLags = lags;
  f.set.nLags = 3;
  f.set.piMovingAverages = windows;
  f.set.nMovingAverages = 3;
  f.set.bSeasonalPeriod = f.set.bSeasonalLag = f.set.bOnePeriodLag = f.set.bOneYearMovingAverage = 0;
  f.Build();
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Level Shifts", "Lag 3", "Moving Average 4"}));
  // Row 0: level Z = 12 * 2020 + 1; lag 3 and window 4 missing there.
  EXPECT_FLOAT_EQ(f.Cell(0, 0), 24241.0F);
  EXPECT_FLOAT_EQ(f.Cell(0, 1), kMlMissing);
  // Lag 3 in row 3 reads period 0, the first one available.
  EXPECT_FLOAT_EQ(f.Cell(3, 1), 1.0F);
  // The window covers the four periods before the row and not the row itself: row 3 has only three
  // of them, row 4 has periods 0 to 3.
  EXPECT_FLOAT_EQ(f.Cell(3, 2), kMlMissing);
  EXPECT_FLOAT_EQ(f.Cell(4, 2), 1.0F);
}

TEST(MlFeatures, EventColumnsAscendByCode) {
  FeatureFixture f({5, 6, 7, 8, 9}, 1, 1, 1);
  // Five history periods and one forecast period. The -9999 in period 2 gets no column and leaves
  // 0 in both code columns.
  std::vector<double> schedule = {0, 2, -9999, 1, 2, 3};
  double* schedules[] = {schedule.data()};
  f.set.ppdEventSchedules = schedules;
  f.set.nEventSchedules = 1;
  f.set.bOnePeriodLag = 0;
  f.set.bSeasonalPeriod = f.set.bSeasonalLag = f.set.bOneYearMovingAverage = 0;
  f.Build(true);
  // Code 3 sits in the forecast period only: the training build gives it no column.
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Level Shifts", "Event Schedule 0, Event code 1.000000",
                                                 "Event Schedule 0, Event code 2.000000"}));
  EXPECT_EQ(f.set.nEventFeatures, 2);
  const std::vector<float> codeOne = {0, 0, 0, 1, 0}, codeTwo = {0, 1, 0, 0, 1};
  for (int t = 0; t < 5; ++t) {
    EXPECT_EQ(f.Cell(t, 1), codeOne[static_cast<std::size_t>(t)]) << t;
    EXPECT_EQ(f.Cell(t, 2), codeTwo[static_cast<std::size_t>(t)]) << t;
  }
  f.Build(false);
  // The forecast period now counts, which adds code 3. The columns are counted afresh: 3, not 2 +
  // 3.
  EXPECT_EQ(f.set.nEventFeatures, 3);
}

TEST(MlFeatures, CountLabelsCutASinglePeak) {
  FeatureFixture f({3, 0, -1, 9, 5}, 12, 12);
  f.expert.bDiscrete = 1;
  f.expert.dyMax = 9;
  f.Build();
  // The negative value becomes 0, and the peak 9, which occurs once, is cut to the next largest
  // value, 5. In the second series 9 occurs twice and stays.
  EXPECT_EQ(f.labels, (std::vector<float>{3, 0, 0, 5, 5}));
  FeatureFixture twice({3, 9, -1, 9, 5}, 12, 12);
  twice.expert.bDiscrete = 1;
  twice.expert.dyMax = 9;
  twice.Build();
  EXPECT_EQ(twice.labels, (std::vector<float>{3, 9, 0, 9, 5}));
}

TEST(MlFeatures, NanExplanatoryCellsBecomeMissing) {
  FeatureFixture f({1, 2, 3, 4}, 1, 1, 1);
  // Four history values, then one for the forecast period, which lands in the first forecast row
  // as 4.5.
  std::vector<double> variable = {1.5, std::nan(""), 2.5, 3.5, 4.5};
  double* variables[] = {variable.data()};
  f.set.ppdExplVars = variables;
  f.set.nExplVars = 1;
  f.Build();
  const int last = f.set.nFeatures - 1;
  EXPECT_STREQ(f.space.mapFeatures[last].szName, "Explanatory Variable 0");
  EXPECT_FLOAT_EQ(f.Cell(0, last), 1.5F);
  EXPECT_FLOAT_EQ(f.Cell(1, last), kMlMissing);
  EXPECT_FLOAT_EQ(f.forecast[static_cast<std::size_t>(last)], 4.5F);
}

TEST(MlFeatures, YearlyCalendarCells) {
  FeatureFixture f({1, 2, 3}, 1, 1, 1);
  f.set.bYear = 1;
  f.set.bSeasonalPeriod = 1;
  f.set.nMaxDepth = 3;
  f.series.nLen = 3;
  f.Build();
  // nPpy 1: Z(t) = 2020 + 1 + t, year Z - 1, seasonal period 1 (cleared for short series
  // only when nPpy differs from nPpc).
  EXPECT_FLOAT_EQ(f.Cell(0, 1), 2020.0F);
  // Row 2 has Z = 2020 + 1 + 2 = 2023, hence the year 2022.
  EXPECT_FLOAT_EQ(f.Cell(2, 1), 2022.0F);
}

} // namespace
} // namespace vantrel
