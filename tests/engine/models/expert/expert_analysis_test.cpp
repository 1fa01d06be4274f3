// Rule analysis of expert selection: synthetic series whose properties are known by
// construction, and the family the rules give them.
#include "engine/models/expert/expert_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vantrel/series_records.h"

namespace vantrel {
namespace {

// Runs the rule analysis on synthetic series and checks the family it returns and the findings it
// leaves in the expert record. Each test builds a fixture whose context points at the fixture's
// own record and settings, passes a series through Analyze, then reads the flags and variance
// shares back from the record. The series builders are deterministic, so a changed result means
// changed rules or a changed series. Two tests skip the fixture and call the summary,
// decomposition and anticorrelation functions directly, against values worked out by hand.
struct AnalysisFixture {
  _expert expert;
  settingsex settings;
  RunContext context;
  AnalysisFixture() {
    context.pExpert = &expert;
    context.pSettings = &settings;
  }
  int Analyze(const std::vector<double>& y, int ppc, bool events = false) {
    context.settings.bHasEvents = events ? 1 : 0;
    const int n = static_cast<int>(y.size());
    return ExpertAnalyze(context, y.data(), n, n + 6, ppc);
  }
};

// The last term cycles through -2, 2, 1, 0, -1 and serves as repeatable noise. Every value stays
// positive: the slope outweighs the first dip of the sine, with the lowest value near 97.7 at t =
// 8.
std::vector<double> SeasonalTrended(int n) {
  std::vector<double> y(n);
  for (int t = 0; t < n; ++t)
    y[t] = 100.0 + 2.0 * t + 20.0 * std::sin(2.0 * M_PI * t / 12.0) + ((t * 7) % 5 - 2);
  return y;
}

std::vector<double> Intermittent(int n) {
  std::vector<double> y(n, 0.0);
  const double sizes[] = {40, 25, 70, 15, 55, 33, 90, 21};
  // The step is taken from k before k advances, so demands fall at t = 2, 7, 13, 20, 25 and so on,
  // with four to six zeros between them.
  for (int t = 2, k = 0; t < n; t += 5 + (k % 3), ++k) y[t] = sizes[k % 8];
  return y;
}

std::vector<double> SmallCounts(int n) {
  std::vector<double> y(n);
  for (int t = 0; t < n; ++t) y[t] = (t * 5 + t / 3) % 4; // 0 .. 3
  return y;
}

struct RuleCase {
  std::string name;
  std::vector<double> y;
  int ppc;
  bool events;
  int family;
};

TEST(ExpertAnalysisTest, RulesSettleTheFamilyWhereTheDataLeaveNoChoice) {
  std::vector<double> twoAmongZeros(40, 0.0);
  twoAmongZeros[10] = 5.0;
  twoAmongZeros[30] = 7.0;
  std::vector<double> shortNoisy(30);
  // Values run from 47 to 53, so neither zeros nor small counts can trigger another rule; only the
  // length of 30 is left to decide.
  for (int t = 0; t < 30; ++t) shortNoisy[t] = 50.0 + ((t * 13) % 7) - 3.0;
  const std::vector<RuleCase> cases = {
      {"constant", std::vector<double>(40, 7.0), 12, false, kFamilyMovingAverage},
      {"shorter than 5", {3, 5, 4, 6}, 1, false, kFamilyMovingAverage},
      {"two values among zeros", twoAmongZeros, 1, false, kFamilyMovingAverage},
      {"events", SeasonalTrended(60), 12, true, kFamilySmoothing},
      {"small counts", SmallCounts(60), 1, false, kFamilyDiscrete},
      {"intermittent", Intermittent(80), 1, false, kFamilyCroston},
      {"short history", shortNoisy, 1, false, kFamilySmoothing},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisFixture f;
    EXPECT_EQ(f.Analyze(c.y, c.ppc, c.events), c.family);
  }
}

TEST(ExpertAnalysisTest, ConstantHistoryGetsItsFixedFindings) {
  AnalysisFixture f;
  f.expert.bDiscrete = 9; // not touched for a constant history
  ASSERT_EQ(f.Analyze(std::vector<double>(40, 7.0), 12), kFamilyMovingAverage);
  const _expert& e = f.expert;
  EXPECT_EQ(e.bConstant, 1);
  EXPECT_EQ(e.bStationary, 1);
  EXPECT_EQ(e.bTrended, 0);
  EXPECT_EQ(e.bSeasonal, 0);
  EXPECT_EQ(e.bAlmostAllZero, 0);
  EXPECT_EQ(e.dyVarC + e.dyVarS + e.dyVarI, 0.0);
  EXPECT_EQ(e.dPow, 1.0);
  EXPECT_EQ(e.dBestBic, 0.0);
  EXPECT_EQ(e.bDiscrete, kExpertUndetermined);
}

TEST(ExpertAnalysisTest, ShortHistoryKeepsUndeterminedSharesOutOfTheRules) {
  // n = 5: no decomposition, the shares keep 65535, which must not read as a share.
  AnalysisFixture f;
  EXPECT_EQ(f.Analyze({10, 30, 12, 50, 11}, 1), kFamilySmoothing);
  EXPECT_EQ(f.expert.dyVarI, kExpertUndeterminedValue);
  EXPECT_EQ(f.expert.bCroston, 0);
  EXPECT_EQ(f.expert.bVolatile, 0);
}

TEST(ExpertAnalysisTest, DecompositionSharesSumTo100) {
  for (bool positive : {true, false}) {
    SCOPED_TRACE(positive);
    std::vector<double> y = SeasonalTrended(72);
    if (!positive) {
      // The shift turns the first value from 98 into -52. Logs are then impossible, so this pass
      // covers the split used when a series is not positive.
      for (double& v : y) v -= 150.0;
    }
    AnalysisFixture f;
    f.Analyze(y, 12);
    const _expert& e = f.expert;
    EXPECT_NEAR(e.dyVarC + e.dyVarS + e.dyVarI, 100.0, 1e-9);
    EXPECT_GT(e.dyVarS, 2.5);
    EXPECT_EQ(e.bSeasonal, 1);
    EXPECT_EQ(e.bTrended, 1);
  }
}

TEST(ExpertAnalysisTest, TwentyThreeMonthsAreTooFewForSeasonality) {
  AnalysisFixture f;
  // One month short of two full cycles of 12. The working cycle drops to 1, while nPpcOrig still
  // holds the cycle the caller asked for.
  f.Analyze(SeasonalTrended(23), 12);
  EXPECT_EQ(f.expert.nPpc, 1);
  EXPECT_EQ(f.expert.nPpcOrig, 12);
  EXPECT_EQ(f.expert.bSeasonal, 0);
  EXPECT_FALSE(f.expert.CanDetermineSeasonality());
}

TEST(ExpertAnalysisTest, DecompositionByHand) {
  // y[i] = i + 1, no cycle: order 5, half-width 2, end terms halved, divisor 5, so
  // TC[i] = (0.5 y[i-2] + y[i-1] + y[i] + y[i+1] + 0.5 y[i+2]) / 5 = 0.8 (i + 1) for
  // 2 <= i < 6, and the ends repeat TC[2] and TC[5].
  _expert e;
  std::vector<double> y = {1, 2, 3, 4, 5, 6, 7, 8};
  ComputeSeriesSummary(e, y.data(), 8, 1);
  EXPECT_DOUBLE_EQ(e.dyMean, 4.5);
  // Population variance: the squared deviations from 4.5 sum to 42, and 42 / 8 = 5.25. Dividing by
  // n - 1 would give 6.
  EXPECT_DOUBLE_EQ(e.dyVar, 5.25);
  std::vector<double> tc(8), s(8), irr(8);
  ClassicalDecompose(e, y.data(), 8, tc.data(), s.data(), irr.data());
  // A positive series is split multiplicatively and measured in logs: ln TC and ln(y / TC).
  std::vector<double> trend = {2.4, 2.4, 2.4, 3.2, 4.0, 4.8, 4.8, 4.8};
  double tm = 0, im = 0;
  std::vector<double> lt(8), li(8);
  for (int i = 0; i < 8; ++i) {
    lt[i] = std::log(trend[i]);
    li[i] = std::log(y[i] / trend[i]);
    tm += lt[i] / 8;
    im += li[i] / 8;
  }
  double vt = 0, vi = 0;
  for (int i = 0; i < 8; ++i) {
    vt += (lt[i] - tm) * (lt[i] - tm) / 8;
    vi += (li[i] - im) * (li[i] - im) / 8;
  }
  // Without a cycle there is no seasonal variance, so trend and irregular alone make up the 100
  // percent.
  EXPECT_NEAR(e.dyVarC, 100 * vt / (vt + vi), 1e-12);
  EXPECT_NEAR(e.dyVarI, 100 * vi / (vt + vi), 1e-12);
  EXPECT_EQ(e.dyVarS, 0.0);
}

TEST(ExpertAnalysisTest, AnticorrelationIsANegativeLagOneCorrelation) {
  std::vector<double> alternating(40), smooth(40);
  for (int t = 0; t < 40; ++t) {
    // Neighbours sit on opposite sides of the mean, as in 13.0, 7.1, 13.2, 7.0; the ripple of at
    // most 0.2 is too small to change that.
    alternating[t] = 10.0 + (t % 2 == 0 ? 3.0 : -3.0) + 0.1 * (t % 3);
    smooth[t] = 10.0 + t;
  }
  EXPECT_TRUE(IsAnticorrelated(alternating.data(), 40));
  EXPECT_FALSE(IsAnticorrelated(smooth.data(), 40));
}

TEST(ExpertAnalysisTest, ZeroDemandTail) {
  AnalysisFixture f;
  f.settings.nZeroDemandThreshold = 3;
  std::vector<double> y = SeasonalTrended(40);
  y[37] = y[38] = y[39] = 0.0;
  f.Analyze(y, 12);
  EXPECT_EQ(f.expert.bZeroDemand, 1);
  // Now only y[39] is a trailing zero, fewer than the threshold of 3. The fixture is reused, so
  // the second call also has to clear the flag that the first one set.
  y[38] = 1.0;
  f.Analyze(y, 12);
  EXPECT_EQ(f.expert.bZeroDemand, 0);
}

} // namespace
} // namespace vantrel
