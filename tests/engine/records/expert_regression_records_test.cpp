/*
 * Checks the expert record and the regression record. For the first, Reset must mark some fields
 * as undetermined and leave others alone, and the getters must add up the test counters. For the
 * second, t statistics and probabilities are derived from coefficients, their standard errors and
 * the degrees of freedom, so the calendar and the counts nBeta and nRho have to be set before a
 * probability is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "vantrel/expert_record.h"
#include "vantrel/regression_records.h"

namespace {

// Fields are given distinct values first, so that one kept by Reset can be told from one cleared.
// Reset leaves three kinds of mark: 65535 for undetermined, in integer and floating-point fields
// alike, infinity for dBestBic, and plain 0 for fields such as nMaximumHorizon and bZeroDemand.
TEST(ExpertRecordTest, ResetMarksUndeterminedAndKeepsTheRest) {
  _expert expert;
  expert.iModelFamily = 2;
  expert.bOftenZero = 1;
  expert.nPpcOrig = 12;
  expert.nMLOOSTests = 1;
  expert.dExSmPow = 0.5;
  expert.dExSmCrit = 3.0;
  expert.dBjCrit = 4.0;
  expert.exsmModel.trend = 2;
  expert.boxjModel.p = 1;
  expert.nExSmOOSTests = 3;
  expert.nBjOOSTests = 1;
  expert.nCrostonOOSTests = 1;
  expert.nDiscreteOOSTests = 1;
  expert.nSeasSimpOOSTests = 2;
  expert.bConstLevelTried = 1;
  expert.bZeroDemand = 1;
  expert.nMaximumHorizon = 6;

  expert.Reset();

  EXPECT_EQ(expert.dyMin, 65535.0);
  EXPECT_EQ(expert.dyVarI, 65535.0);
  EXPECT_EQ(expert.dPow, 65535.0);
  // Infinity lies above every finite criterion, so the first finite one compared with it is
  // smaller.
  EXPECT_EQ(expert.dBestBic, std::numeric_limits<double>::infinity());
  EXPECT_EQ(expert.bPositive, 65535);
  EXPECT_EQ(expert.bCroston, 65535);
  EXPECT_EQ(expert.nLen, 65535);
  EXPECT_EQ(expert.nSDif, 65535);
  EXPECT_EQ(expert.nMaximumHorizon, 0);
  EXPECT_EQ(expert.bZeroDemand, 0);
  // Unchanged by Reset.
  EXPECT_EQ(expert.iModelFamily, 2);
  EXPECT_EQ(expert.bOftenZero, 1);
  EXPECT_EQ(expert.nPpcOrig, 12);
  EXPECT_EQ(expert.dExSmPow, 0.5);
  EXPECT_EQ(expert.dExSmCrit, 3.0);
  EXPECT_EQ(expert.dBjCrit, 4.0);
  EXPECT_EQ(expert.exsmModel.trend, 2);
  EXPECT_EQ(expert.boxjModel.p, 1);
  // Only the machine-learning count survives among the test counters.
  EXPECT_EQ(expert.GetCountOOSTestsTried(), 1);
  EXPECT_EQ(expert.GetCountOOSModelsTried(), 1);
  EXPECT_FALSE(expert.GetAnyExSmOOSTestsTried());
}

// The first seven numbers are the counters to store, the last three the expected results.
// exSmTests is exSm + seasSimp + constLevel, and tests adds the other four counters to it.
struct CountCase {
  int exSm, seasSimp, constLevel, bj, croston, discrete, ml;
  int exSmTests, models, tests;
};

// For the model count, any number of smoothing tests adds one, while the other counters add their
// full value. Counters 3, 2 and 1 give 6 tests but 1 model; one bj test with two ml tests gives 3
// of both.
TEST(ExpertRecordTest, CountGettersTreatSmoothingTestsAsOneModel) {
  const CountCase cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 2, 1, 2}, {3, 2, 1, 0, 0, 0, 0, 6, 1, 6},
      {0, 0, 1, 0, 0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 1, 1, 5, 5}, {0, 0, 0, 1, 0, 0, 2, 0, 3, 3},
  };
  for (const CountCase& row : cases) {
    _expert expert;
    expert.nExSmOOSTests = row.exSm;
    expert.nSeasSimpOOSTests = row.seasSimp;
    expert.bConstLevelTried = row.constLevel;
    expert.nBjOOSTests = row.bj;
    expert.nCrostonOOSTests = row.croston;
    expert.nDiscreteOOSTests = row.discrete;
    expert.nMLOOSTests = row.ml;
    SCOPED_TRACE(::testing::Message()
                 << "exSm " << row.exSm << " seasSimp " << row.seasSimp << " bj " << row.bj);
    EXPECT_EQ(expert.GetCountExSmOOSTestsTried(), row.exSmTests);
    EXPECT_EQ(expert.GetAnyExSmOOSTestsTried(), row.exSmTests > 0);
    EXPECT_EQ(expert.GetCountOOSModelsTried(), row.models);
    EXPECT_EQ(expert.GetAnyOOSModelsTried(), row.models > 0);
    EXPECT_EQ(expert.GetCountOOSTestsTried(), row.tests);
    EXPECT_EQ(expert.GetAnyOOSTestsTried(), row.tests > 0);
  }
}

TEST(ExpertRecordTest, CopyAndMoveCopyEveryField) {
  _expert source;
  source.Reset();
  source.dMLCrit = 0.75;
  source.boxjModel.sa[8] = 0.3;
  _expert copy;
  copy = source;
  EXPECT_EQ(copy.dMLCrit, 0.75);
  EXPECT_EQ(copy.boxjModel.sa[8], 0.3);
  _expert moved;
  // Moving acts as a copy here, so the source can still be read afterwards. The infinity comes
  // from the Reset above and shows that values not set by hand travel too.
  moved = std::move(source);
  EXPECT_EQ(moved.dBestBic, std::numeric_limits<double>::infinity());
  EXPECT_EQ(source.dMLCrit, 0.75) << "a move leaves the source unchanged";
}

// t-probabilities P(|T| <= |t|) = 1 - 2 * P(T > |t|). Reference values:
// df = 1: the Cauchy distribution, 2 atan(|t|) / pi (closed form);
// df = 2: |t| / sqrt(2 + t^2) (closed form);
// df = 10, t = 2.228138851986: the two-sided 95% critical value of Student's t (published
// tables give 2.228), so the probability is 0.95.
struct TProbCase {
  double beta;
  double sigma;
  int df; // t2 - t1 - nBeta - nRho
  double tStat;
  // The value -999999.0 stands for a probability that cannot be computed, as when no degrees of
  // freedom are left.
  double tProb;
};

TEST(DregTest, GettersOverBetaSigmaAndDegreesOfFreedom) {
  const double cauchy = 2.0 * std::atan(1.5) / std::numbers::pi;
  // The t statistic is beta / sigma and keeps its sign, while the probability uses its absolute
  // value. So 3 / 2 and -3 / 2 give 1.5 and -1.5 but share one probability. With df = 2 and t = 2
  // the closed form is 2 / sqrt(6), about 0.816.
  const TProbCase cases[] = {
      {3.0, 2.0, 1, 1.5, cauchy},
      {-3.0, 2.0, 1, -1.5, cauchy},
      {2.0, 1.0, 2, 2.0, 2.0 / std::sqrt(6.0)},
      {2.228138851986, 1.0, 10, 2.228138851986, 0.95},
      {5.0, 1e-25, 10, 0.0, 0.0}, // standard error at the zero threshold: t = 0
      {5.0, 0.0, 10, 0.0, 0.0},
      {5.0, 1.0, 0, 5.0, -999999.0}, // no degrees of freedom left
      {5.0, 1.0, -3, 5.0, -999999.0},
  };
  for (const TProbCase& row : cases) {
    SCOPED_TRACE(::testing::Message() << "beta " << row.beta << " sigma " << row.sigma << " df " << row.df);
    dreg model;
    model.nBeta = 2;
    model.nRho = 1;
    // nBeta + nRho is 3, so ending at 4 + df + 3 leaves exactly df degrees of freedom. For df = -3
    // the end equals the start, 4.
    model.SetCalendar(4, 4 + row.df + 3, 20);
    model.dBeta[1] = row.beta;
    model.dSigBeta[1] = row.sigma;
    // The rho entry gets the same numbers as the beta entry, so both families of getters must
    // agree.
    model.dRho[0] = row.beta;
    model.dSigRho[0] = row.sigma;

    EXPECT_DOUBLE_EQ(model.GetTStatBeta(1), row.tStat);
    EXPECT_DOUBLE_EQ(model.GetTStatRho(0), row.tStat);
    EXPECT_NEAR(model.GetTProbBeta(1), row.tProb, 1e-7);
    EXPECT_NEAR(model.GetTProbRho(0), row.tProb, 1e-7);
    EXPECT_LE(model.GetTProbBeta(1), 1.0);
    // The p value is the complement of the probability, but the marker for no result passes
    // through unchanged; subtracting it would give 1000000.
    const double pStat = row.tProb == -999999.0 ? -999999.0 : 1.0 - row.tProb;
    EXPECT_NEAR(model.GetPStatBeta(1), pStat, 1e-7);
    EXPECT_NEAR(model.GetPStatRho(0), pStat, 1e-7);
  }
}

TEST(DregTest, CalendarParametersAndElasticities) {
  dreg model;
  EXPECT_EQ(model.bCalendar, 0);
  model.SetCalendar(2, 30, 42);
  EXPECT_EQ(model.bCalendar, 1);
  EXPECT_EQ(model.t1, 2);
  EXPECT_EQ(model.t2, 30);
  EXPECT_EQ(model.t3, 42);
  model.nBeta = 3;
  model.nRho = 2;
  EXPECT_EQ(model.GetNumParms(), 5);
  EXPECT_TRUE(model.GetValidDOF(21));  // 28 - 5 - 21 = 2 > 1
  EXPECT_FALSE(model.GetValidDOF(22)); // 1 is not enough
  model.adElastBeta[2] = 0.4;
  model.adElastMeanBeta[2] = -1.0;
  model.adStdCoeffBeta[2] = 0.9;
  EXPECT_EQ(model.GetElastBeta(2), 0.4);
  EXPECT_EQ(model.GetElastMeanBeta(2), -1.0);
  EXPECT_EQ(model.GetNormErrorBeta(2), 0.9);
  // Only the beta arrays were filled above, so the -1.0 from the rho getters is not a value stored
  // by this test.
  EXPECT_EQ(model.GetElastRho(0), -1.0);
  EXPECT_EQ(model.GetNormErrorRho(1), -1.0);

  dreg copy;
  copy = model;
  EXPECT_EQ(copy.t3, 42);
  EXPECT_EQ(copy.adStdCoeffBeta[2], 0.9);
}

} // namespace
