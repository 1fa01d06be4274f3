/*
 * Checks ComputeFitStatistics field by field against reference rows, then its fallbacks for
 * perfect, constant, saturated and one-point fits, and finally CalcStat and the two score
 * functions. Actuals arrive in original units but residuals on the transformed scale, so sums of
 * squares are taken after the transform and percentage and absolute errors after undoing it.
 * Transform errors go to the status of the RunContext and not to the return value, so a context
 * has to be initialised before the call. The helper Fit does this for tests that need only the
 * resulting record.
 */
#include "engine/stats/fit_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "vantrel/engine_api.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// The fitted value expected when undoing a logarithm would overflow.
constexpr double kCap = 3.4028234663852886e38;

// The rows of kCases fill this struct by position, so the member order must match the order of
// their numbers; two swapped doubles would still compile.
struct Expected {
  double ymean, ysdev, sigma, rmserr, tss, ess, rsq, adjrsq, fstat, dw, lbox;
  int lbdf, neacf;
  double aic, bic, mape, smape, rawerr, mad, madmeanrat, maxape, maxabserr, dErrorMean, dErrorStdDev;
  double eacf1, eacf2, eacf3;
};

// The power selects the Box-Cox form (y^p - 1) / p, with the logarithm at 0 and the unchanged
// series at 1. At 0.5 an actual of 25 becomes 2 * (5 - 1) = 8, which is why the second row has a
// ymean near 9.2 and not near 5.6, the mean of the plain roots.
struct FitCase {
  std::string name;
  std::vector<double> actuals;
  std::vector<double> residuals;
  int k;
  double power;
  Expected expected;
};

// Reference: tests/engine/stats/fit_statistics_reference.py (Python mpmath, 30 digits), which
// writes the textbook definitions directly: sample mean and deviation, R^2 = 1 - ess / tss,
// adjusted R^2 = 1 - (1 - R^2)(n - 1)/(n - k), F = (R^2 / k) / ((1 - R^2) / (n - k)),
// Durbin-Watson on the residuals, Ljung-Box n(n + 2) sum r_l^2 / (n - l) with uncentred
// residual autocorrelations, and the Box-Cox Jacobian as the geometric mean of the actuals
// to the power 2 (lambda - 1).
const FitCase kCases[] = {
    {"no transform, k = 2",
     {12, 15, 14, 18, 21, 19, 24, 26, 25, 30, 31, 33},
     {0.5, -1.2, 0.8, 0.3, -0.7, 1.1, -0.4, -0.9, 0.6, 0.2, -0.5, 0.1},
     2,
     1.0,
     {22.3333333333333,
      6.95875293599668,
      0.758287544405155,
      0.692218655243173,
      532.666666666667,
      5.75,
      0.989205256570713,
      0.988125782227785,
      458.188405797101,
      2.98086956521739,
      20.1991354482443,
      5,
      7,
      0.817759716351377,
      0.851481212318749,
      0.0323176928240595,
      0.0323403962637874,
      0.692218655243173,
      0.608333333333333,
      0.0272388059701493,
      0.08,
      1.2,
      -0.00833333333333332,
      0.722946412365063,
      -0.51304347826087,
      -0.278260869565217,
      0.603478260869565}},
    {"square root, k = 3",
     {20, 25, 22, 30, 28, 35, 33, 40, 38, 45},
     {0.12, -0.2, 0.31, -0.05, 0.18, -0.27, 0.09, 0.14, -0.22, 0.06},
     3,
     0.5,
     {9.15781911948932,
      1.45414063845228,
      0.219740106229414,
      0.183847763108502,
      19.0307249675857,
      0.338,
      0.982239247292171,
      0.977164746518505,
      129.042480052367,
      3.21775147928994,
      6.87879672330401,
      2,
      5,
      1.37376420949363,
      1.43755295922643,
      0.0303639570500603,
      0.0304649598735854,
      1.00001963502549,
      0.897287019195665,
      0.0283951588353059,
      0.0650001766156938,
      1.6155665414369,
      0.0436222390271342,
      1.05310987645521,
      -0.635502958579882,
      0.247041420118343,
      -0.118934911242604}},
    {"logarithm, k = 0",
     {5, 8, 6, 9, 12, 10, 14, 13, 17, 16, 20},
     {0.05, -0.08, 0.11, -0.02, 0.07, -0.1, 0.04, 0.09, -0.06, 0.03, -0.01},
     0,
     0.0,
     {2.38826329730791,
      0.438149963201398,
      0.0678232998312527,
      0.0678232998312527,
      1.91975390253386,
      0.0506,
      0.973642454934868,
      0.976038595395334,
      0,
      3.18577075098814,
      9.11642921245946,
      6,
      6,
      0.738904798987766,
      0.738904798987766,
      0.05962931833924,
      0.0599670289012314,
      0.714377841272701,
      0.633898049887516,
      0.0536375272981745,
      0.105170918075648,
      1.11889459147403,
      0.0607994289145307,
      0.746527322004775,
      -0.618577075098814,
      0.227272727272727,
      -0.114624505928854}},
};

void ExpectNear(const char* field, double actual, double expected) {
  // Relative for values above 1 and absolute below, so that an expected 0 still has a usable
  // tolerance.
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << field;
}

TEST(FitStatisticsTest, EveryFieldAgainstIndependentValues) {
  for (const FitCase& row : kCases) {
    SCOPED_TRACE(row.name);
    RunContext context;
    InitSharedRunContext(context);
    stdstat out;
    const int n = static_cast<int>(row.actuals.size());
    // The last two arguments bound the residual autocorrelations: 12 points give min(48, 12 - 5) =
    // 7, the neacf of the first row.
    ASSERT_EQ(ComputeFitStatistics(context, row.actuals.data(), row.residuals.data(), nullptr, &out, row.k, 0,
                                   n, &row.power, 48, 5),
              0);
    EXPECT_EQ(GetStatus(context), VNT_OK);
    const Expected& e = row.expected;
    ExpectNear("ymean", out.ymean, e.ymean);
    ExpectNear("ysdev", out.ysdev, e.ysdev);
    // sigma divides ess by n - k and rmserr divides it by n. In the first row that is sqrt(5.75 /
    // 10) = 0.7583 against sqrt(5.75 / 12) = 0.6922.
    ExpectNear("sigma", out.sigma, e.sigma);
    ExpectNear("rmserr", out.rmserr, e.rmserr);
    ExpectNear("tss", out.tss, e.tss);
    ExpectNear("ess", out.ess, e.ess);
    ExpectNear("rsq", out.rsq, e.rsq);
    // With k = 0 the adjusted value exceeds R^2, because n - k is then larger than n - 1: 0.97604
    // against 0.97364 in the logarithm row.
    ExpectNear("adjrsq", out.adjrsq, e.adjrsq);
    ExpectNear("fstat", out.fstat, e.fstat);
    ExpectNear("dw", out.dw, e.dw);
    ExpectNear("lbox", out.lbox, e.lbox);
    EXPECT_EQ(out.lbdf, e.lbdf);
    EXPECT_EQ(out.neacf, e.neacf);
    EXPECT_EQ(out.n, n);
    EXPECT_EQ(out.complexity, row.k);
    // In the first row aic is rmserr * exp(k / n) = 0.69222 * exp(2 / 12) = 0.81776, and bic is
    // rmserr * n^(k / (2n)) = 0.69222 * 12^(1 / 12) = 0.85148. A transformed row is also
    // multiplied by the geometric mean to the power 1 - p: with the logarithm and k = 0 both
    // scores are 0.067823 * 10.8945 = 0.73890.
    ExpectNear("aic", out.aic, e.aic);
    ExpectNear("bic", out.bic, e.bic);
    // The measures from here to dErrorStdDev are in original units or ratios of them. In the
    // second row the residuals average 0.016, but dErrorMean is 0.0436.
    ExpectNear("mape", out.mape, e.mape);
    ExpectNear("smape", out.smape, e.smape);
    ExpectNear("rawerr", out.rawerr, e.rawerr);
    ExpectNear("mad", out.mad, e.mad);
    ExpectNear("madmeanrat", out.madmeanrat, e.madmeanrat);
    ExpectNear("maxape", out.maxape, e.maxape);
    ExpectNear("maxabserr", out.maxabserr, e.maxabserr);
    ExpectNear("dErrorMean", out.dErrorMean, e.dErrorMean);
    ExpectNear("dErrorStdDev", out.dErrorStdDev, e.dErrorStdDev);
    ExpectNear("eacf1", out.eacf[1], e.eacf1);
    ExpectNear("eacf2", out.eacf[2], e.eacf2);
    ExpectNear("eacf3", out.eacf[3], e.eacf3);
    // Standardised residuals: the lag-0 sum is the residual sum of squares over sigma^2.
    ExpectNear("eacf0", out.eacf[0], e.ess / (e.sigma * e.sigma));
  }
}

// Neither the return value nor the context status is passed on, so a test that cares about errors
// has to call ComputeFitStatistics itself. The end of the stretch is the length of actuals, and
// residuals and variances are indexed from the same origin.
stdstat Fit(const std::vector<double>& actuals, const std::vector<double>& residuals, int k,
            double power = 1.0, int start = 0, const double* variances = nullptr) {
  RunContext context;
  InitSharedRunContext(context);
  stdstat out;
  for (double& value : out.eacf) value = -7.0; // shows which entries are written
  ComputeFitStatistics(context, actuals.data(), residuals.data(), variances, &out, k, start,
                       static_cast<int>(actuals.size()), &power, 48, 5);
  return out;
}

TEST(FitStatisticsTest, PerfectFitOfAVaryingSeries) {
  const stdstat out = Fit({1, 3, 2, 5, 4, 6, 8, 7}, std::vector<double>(8, 0.0), 2);
  EXPECT_EQ(out.rsq, 1.0);
  EXPECT_EQ(out.adjrsq, 1.0);
  // With ess = 0 the F ratio has a zero denominator, so a fixed large number stands in for it.
  EXPECT_EQ(out.fstat, 999999.0);
  EXPECT_EQ(out.sigma, 0.0);
  EXPECT_EQ(out.rmserr, 0.0);
  EXPECT_EQ(out.dw, 2.0);
  // A sigma of 0 leaves nothing to standardise by, so no autocorrelations are formed and the
  // Ljung-Box fields are 0.
  EXPECT_EQ(out.neacf, 0);
  EXPECT_EQ(out.lbdf, 0);
  EXPECT_EQ(out.lbox, 0.0);
  EXPECT_EQ(out.eacf[0], -7.0) << "eacf keeps its old contents";
  EXPECT_EQ(out.mape, 0.0);
  EXPECT_EQ(out.aic, 0.0);
}

TEST(FitStatisticsTest, DegenerateCasesUseTheirFallbacks) {
  // Constant series with non-zero residuals: tss = 0.
  const stdstat constant = Fit({4, 4, 4, 4, 4, 4, 4}, {1, -1, 1, -1, 1, -1, 1}, 1);
  EXPECT_EQ(constant.tss, 0.0);
  EXPECT_EQ(constant.rsq, 0.0);
  EXPECT_EQ(constant.adjrsq, 0.0);
  EXPECT_EQ(constant.fstat, 0.0) << "((n - k) 0 / 1) / k";

  // n - k = 0: sigma = sqrt(ess), adjusted R^2 falls back to 0.
  const stdstat saturated = Fit({1, 2, 4}, {0.5, -0.5, 1}, 3);
  // ess is 0.25 + 0.25 + 1 = 1.5. With no degrees of freedom left it is not divided at all.
  EXPECT_DOUBLE_EQ(saturated.sigma, std::sqrt(1.5));
  EXPECT_EQ(saturated.adjrsq, 0.0);
  EXPECT_EQ(saturated.neacf, 0) << "n - R < 1";

  // n = 10 with L 48 and R 5: neacf 5, lags 1 to 5 enter; lbdf = 5 - k.
  const std::vector<double> actuals = {3, 5, 4, 6, 8, 7, 9, 12, 10, 11};
  const std::vector<double> residuals = {0.4, -0.3, 0.2, 0.5, -0.6, 0.1, -0.2, 0.3, -0.1, 0.2};
  EXPECT_EQ(Fit(actuals, residuals, 3).lbdf, 2);
  EXPECT_EQ(Fit(actuals, residuals, 3).neacf, 5);
  // Five lags minus k = 5 leave no degrees of freedom, and the statistic itself is then 0 too.
  EXPECT_EQ(Fit(actuals, residuals, 5).lbdf, 0);
  EXPECT_EQ(Fit(actuals, residuals, 5).lbox, 0.0);
  EXPECT_EQ(Fit(actuals, residuals, -1).lbdf, 6) << "five lags plus one";
  EXPECT_EQ(Fit(actuals, residuals, -1).complexity, -1.0);
  // A k of -1 is used as it stands, so the divisor n - k is 10 + 1 = 11.
  EXPECT_DOUBLE_EQ(Fit(actuals, residuals, -1).sigma, std::sqrt(Fit(actuals, residuals, -1).ess / 11.0));

  // 30 points and k = 0: lags 1 to 18 enter the Ljung-Box sum, lbdf 18; with k = 2, 20 and 18.
  std::vector<double> longActuals(30), longResiduals(30);
  for (int t = 0; t < 30; ++t) {
    longActuals[t] = 10 + t;
    longResiduals[t] = std::sin(1.7 * t);
  }
  const stdstat k0 = Fit(longActuals, longResiduals, 0);
  // neacf is 30 - 5 = 25, but the Ljung-Box sum stops earlier, at lag 18 + k. More
  // autocorrelations are therefore stored than enter lbox.
  EXPECT_EQ(k0.neacf, 25);
  EXPECT_EQ(k0.lbdf, 18);
  EXPECT_EQ(k0.fstat, 0.0);
  double sum = 0;
  for (int l = 1; l <= 18; ++l) sum += k0.eacf[l] * k0.eacf[l] / (30.0 - l);
  EXPECT_NEAR(k0.lbox, 32.0 * 30.0 * sum, 1e-10);
  EXPECT_EQ(Fit(longActuals, longResiduals, 2).lbdf, 18);
  EXPECT_EQ(k0.eacf[26], -7.0) << "entries above neacf are left alone";
}

TEST(FitStatisticsTest, ZeroActualsAndTheirRatios) {
  // An actual of exactly 0 stays out of mape but enters smape with 2 (fitted 1).
  const stdstat zero = Fit({0, 2, 4}, {-1, 0, 0}, 0);
  EXPECT_EQ(zero.mape, 0.0);
  // The fitted value is 0 - (-1) = 1, so the first term is 1 / ((0 + 1) / 2) = 2; the other two
  // are 0 and the mean is taken over all three points.
  EXPECT_NEAR(zero.smape, 2.0 / 3.0, 1e-15);
  EXPECT_EQ(zero.maxape, 0.0);
  // Actuals summing to exactly 0: mad over mean is not given.
  const stdstat balanced = Fit({-2, 1, 1}, {0.5, 0.5, -1}, 0);
  // The mean of the actuals would be the divisor, so -9999 marks the ratio as not available; mad
  // itself is still computed.
  EXPECT_EQ(balanced.madmeanrat, -9999.0);
  EXPECT_NEAR(balanced.mad, 2.0 / 3.0, 1e-15);
  // A one-point stretch: dw is 2 for a zero residual, 0 otherwise.
  EXPECT_EQ(Fit({5}, {0}, 0).dw, 2.0);
  // One point has no successive difference, so the numerator is 0 and the ratio is 0 / 1.
  EXPECT_EQ(Fit({5}, {1}, 0).dw, 0.0);
  EXPECT_EQ(Fit({5}, {1}, 0).dErrorStdDev, 0.0);
}

TEST(FitStatisticsTest, LogarithmOverflowIsCapped) {
  // log(1) - (-150) = 150 > 100: the fitted value is the cap.
  const stdstat out = Fit({1, 2, 3}, {-150, 0, 0}, 0, 0.0);
  // At this magnitude a double cannot resolve a difference of 1, so the expected value equals the
  // cap itself.
  EXPECT_EQ(out.maxabserr, kCap - 1.0);
  // The capped point contributes practically 2, the upper limit of a symmetric percentage term,
  // and the other two points fit exactly.
  EXPECT_NEAR(out.smape, 2.0 / 3.0, 1e-15);
}

TEST(FitStatisticsTest, FittedStretchAndVariances) {
  // Only [start, end) enters; the values before start are still read for the transform.
  const std::vector<double> actuals = {100, 3, 5, 4, 6};
  const std::vector<double> residuals = {50, 0.5, -0.5, 0.25, -0.25};
  // The residual of 50 before the start would dominate ess if it were counted. The four that count
  // give 0.25 + 0.25 + 0.0625 + 0.0625 = 0.625.
  const stdstat part = Fit(actuals, residuals, 0, 1.0, 1);
  EXPECT_EQ(part.n, 4);
  EXPECT_DOUBLE_EQ(part.ess, 0.625);
  EXPECT_DOUBLE_EQ(part.ymean, 4.5);
  // Standardised by the given variances: u = (0.5, -0.5, 0.5, -0.5), so dw = 4 * 3 / 4 = 3.
  const std::vector<double> variances = {1, 1, 1, 0.25, 0.25};
  EXPECT_DOUBLE_EQ(Fit(actuals, residuals, 0, 1.0, 1, variances.data()).dw, 3.0);
}

TEST(FitStatisticsTest, TransformErrorsAreReportedAndTheFitGoesOn) {
  RunContext context;
  InitSharedRunContext(context);
  stdstat out;
  const std::vector<double> actuals = {2, 0, 3};
  const std::vector<double> residuals = {0.1, 0.1, 0.1};
  const double logPower = 0.0;
  EXPECT_EQ(ComputeFitStatistics(context, actuals.data(), residuals.data(), nullptr, &out, 0, 0, 3, &logPower,
                                 48, 5),
            0);
  // The zero actual has no logarithm. The call above still returned 0, so a caller learns of the
  // problem only from the context status.
  EXPECT_EQ(GetStatus(context), VNT_BOXCOX_NOT_POSITIVE);
  EXPECT_EQ(out.n, 3);
}

TEST(FitStatisticsTest, CalcStatUsesTheSeriesAndAContextOfItsOwn) {
  std::vector<double> history = {12, 15, 14, 18, 21, 19, 24, 26, 25, 30, 31, 33};
  const std::vector<double> residuals = {0.5, -1.2, 0.8, 0.3, -0.7, 1.1, -0.4, -0.9, 0.6, 0.2, -0.5, 0.1};
  std::vector<double> fitted(12);
  for (int t = 0; t < 12; ++t) fitted[t] = history[t] - residuals[t];
  // The series holds plain pointers into the vectors, so they must outlive it and must not be
  // reallocated. It also means that the later change to history[3] is seen by the next call.
  tseries series;
  series.nLen = 12;
  series.pfY = history.data();
  series.pfPoint = fitted.data();
  stdstat out;
  const double one = 1.0;
  ClearStatError();
  EXPECT_EQ(CalcStat(&series, nullptr, &out, 2, &one, 48, 5), 0);
  // CalcStat is given no residuals; it has to derive them from history and fitted. The data match
  // the first row of kCases, so the same figures must come out up to rounding.
  EXPECT_NEAR(out.rsq, kCases[0].expected.rsq, 1e-12);
  EXPECT_NEAR(out.lbox, kCases[0].expected.lbox, 1e-10);

  history[3] = -1; // outside the logarithm's domain: the status stays inside CalcStat
  const double zero = 0.0;
  EXPECT_EQ(CalcStat(&series, nullptr, &out, 2, &zero, 48, 5), 0);
  EXPECT_EQ(GetStatError(), VNT_OK);
  // A null series is refused with 1, unlike a transform error, which leaves the return value at 0.
  EXPECT_EQ(CalcStat(nullptr, nullptr, &out, 2, &one, 48, 5), 1);
}

TEST(FitStatisticsTest, SchwarzScores) {
  // 100 / 100 * 100^(2 / 100) (Python mpmath).
  EXPECT_NEAR(BicScore(100, 2, 100), 1.09647819614319, 1e-13);
  // A count of 0 returns 0 and is not divided by; the scaled form below does the same for a
  // negative count.
  EXPECT_EQ(BicScore(5, 2, 0), 0.0);
  EXPECT_NEAR(ScaledBicScore(100, 2, 100, 1.0), BicScore(100, 2, 100), 1e-15);
  // The last argument multiplies the exponent: 50 / 20 = 2.5, and 20 is raised to 2 * 3 / 20 =
  // 0.3. With a factor of 1 the two functions agree.
  EXPECT_NEAR(ScaledBicScore(50, 3, 20, 2.0), 2.5 * std::pow(20.0, 0.3), 1e-13);
  EXPECT_EQ(ScaledBicScore(5, 2, -1, 2.0), 0.0);
}

} // namespace
} // namespace vantrel
