/*
 * Checks the benchmark's scores and its naive forecast against small worked examples, and its
 * three readers against text held in string streams, so no file on disk is needed. The readers
 * turn text into peer figures, forecasts by id and series. Input they cannot use must end in a
 * std::runtime_error, not in a partial result.
 */
#include "accuracy_data.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace vantrel::bench {
namespace {

// Scores worked by hand from their definitions:
// sMAPE = mean of 200 |a - f| / (|a| + |f|), MASE = MAE / in-sample MAE of the seasonal naive.
TEST(AccuracyScores, HandWorkedValues) {
  // 200*10/210 = 9.5238095, 0 (a = f = 0), 200*10/90 = 22.2222222; mean 10.5820106.
  EXPECT_NEAR(SymmetricApe({100, 0, 50}, {110, 0, 40}), 10.5820106, 1e-6);

  // Lag 2: in-sample |2-1| + |6-3| over 2 = 2; forecast MAE (1 + 3) / 2 = 2; MASE 1.
  EXPECT_DOUBLE_EQ(ScaledError({1, 3, 2, 6}, 2, {5, 7}, {4, 4}), 1.0);
  // Yearly, lag 1: (1 + 2) / 2 = 1.5; MAE 3; MASE 2.
  EXPECT_DOUBLE_EQ(ScaledError({1, 2, 4}, 1, {5}, {2}), 2.0);
  // A history not longer than its cycle falls back to lag 1: (1 + 1) / 2 = 1; MAE 2.
  EXPECT_DOUBLE_EQ(ScaledError({1, 2, 3}, 4, {5}, {3}), 2.0);
  // A constant history has no scale: 0, not a division by zero.
  EXPECT_DOUBLE_EQ(ScaledError({4, 4, 4}, 1, {5}, {3}), 0.0);
}

TEST(AccuracyScores, SeasonalNaiveRepeatsTheLastCycle) {
  // With a cycle of 2 the last two values, 4 and 5, repeat over three periods: 4, 5, 4.
  EXPECT_EQ(SeasonalNaive({1, 2, 3, 4, 5}, 2, 3), (std::vector<double>{4, 5, 4}));
  // Three values cannot fill a cycle of 4, so the last value alone repeats, as with lag 1.
  EXPECT_EQ(SeasonalNaive({1, 2, 3}, 4, 2), (std::vector<double>{3, 3}));
}

TEST(AccuracyFiles, PeerTableGivesTheFiguresOfEachMethod) {
  std::istringstream input(
      "# Other systems\n\ntext before the table\n\n"
      "| method | sMAPE all | yearly | quarterly | monthly | MASE all | ms/series |\n"
      "|---|---|---|---|---|---|---|\n"
      "| R `ets()` (automatic, AICc) | 16.135 | 18.613 | 17.465 | 14.971 | 1.680 | 389 |\n"
      "| R `auto.arima()` | 16.481 | 17.230 | | 15.982 | 1.662 | about 1500 (timed on another set) |\n"
      "\n| method | sMAPE all |\n|---|---|\n| later table | 1.0 |\n");
  const std::vector<PeerFigures> peers = ReadPeerTable(input);
  // The row of the second table is not counted, nor is the text before the first.
  ASSERT_EQ(peers.size(), 2u);
  // The backticks and the remark in brackets are dropped from the name, but its own empty brackets
  // stay.
  EXPECT_EQ(peers[0].method, "R ets()");
  EXPECT_DOUBLE_EQ(peers[0].smape.at("ALL"), 16.135);
  EXPECT_DOUBLE_EQ(peers[0].smape.at("YEARLY"), 18.613);
  EXPECT_DOUBLE_EQ(peers[0].smape.at("MONTHLY"), 14.971);
  EXPECT_DOUBLE_EQ(peers[0].mase.at("ALL"), 1.680);
  // The table has one MASE column, for all series, so no other period gets a key.
  EXPECT_EQ(peers[0].mase.count("YEARLY"), 0u);
  // The time is kept as text because a cell may hold words, as the next row's does.
  EXPECT_EQ(peers[0].msPerSeries, "389");
  EXPECT_EQ(peers[1].method, "R auto.arima()");
  EXPECT_EQ(peers[1].smape.count("QUARTERLY"), 0u); // an empty cell is no figure
  EXPECT_EQ(peers[1].msPerSeries, "about 1500 (timed on another set)");

  std::istringstream noTable("| a | b |\n|---|---|\n| 1 | 2 |\n");
  EXPECT_THROW(ReadPeerTable(noTable), std::runtime_error);
}

TEST(AccuracyFiles, ForecastFileByIdAndItsErrors) {
  // The heading line is skipped, rows may differ in length, and the carriage return after 2.5 must
  // not spoil that number.
  std::istringstream input("id,method,f1..fh\nA1,ets,1.5,2.5\r\nB2,ets,-3e2\n");
  const auto forecasts = ReadForecasts(input);
  ASSERT_EQ(forecasts.size(), 2u);
  EXPECT_EQ(forecasts.at("A1"), (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(forecasts.at("B2"), (std::vector<double>{-300.0}));

  std::istringstream bad("A1,ets,1.5,x\n");
  try {
    ReadForecasts(bad);
    FAIL() << "a value that is not a number must be refused";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("line 1"), std::string::npos) << error.what();
  }
  std::istringstream shortLine("A1,ets\n");
  EXPECT_THROW(ReadForecasts(shortLine), std::runtime_error);
}

TEST(AccuracyFiles, SeriesFileRefusesCountsThatDoNotMatch) {
  std::istringstream good("id,period,frequency,horizon,n,values...\nQ1,QUARTERLY,4,8,3,1,2,3\n");
  const std::vector<BenchSeries> series = ReadBenchSeries(good);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0].frequency, 4);
  EXPECT_EQ(series[0].horizon, 8);
  EXPECT_EQ(series[0].values, (std::vector<double>{1, 2, 3}));

  // The count says 4 but three values follow.
  std::istringstream wrongCount("Q1,QUARTERLY,4,8,4,1,2,3\n");
  EXPECT_THROW(ReadBenchSeries(wrongCount), std::runtime_error);
  // The count is right here, one value for n = 1, so the refusal cannot come from it.
  std::istringstream wrongPeriod("Q1,WEEKLY,52,8,1,1\n");
  EXPECT_THROW(ReadBenchSeries(wrongPeriod), std::runtime_error);
}

} // namespace
} // namespace vantrel::bench
