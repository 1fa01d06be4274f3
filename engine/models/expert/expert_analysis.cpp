/*
 * Turns a history into the property record that steers the choice of a model family, then names a
 * family or leaves the choice open. ExpertAnalyze drives the work: it summarises the series,
 * returns early for a constant one, drops the cycle when the history is too short for it, and
 * splits the variance into trend, seasonal and irregular shares. Flags for counts, zeros, trend
 * and season follow from those shares and the differencing test. The steps share the context's
 * _expert record, and later ones read fields that earlier ones wrote, so their order matters.
 * RuleResult reads the finished record last.
 */
#include "engine/models/expert/expert_analysis.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"
#include "engine/stats/autocorrelations.h"
#include "engine/stats/descriptive.h"
#include "engine/stats/holdout_rules.h"
#include "engine/stats/unit_root.h"
#include "vantrel/series_records.h"

namespace vantrel {
namespace {

// Serves as the threshold for a zero variance or divisor and as the floor under a logarithm.
constexpr double kZero = 1e-25;

double VarianceOf(const double* values, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += values[i];
  const double mean = sum / n;
  double squares = 0.0;
  for (int i = 0; i < n; ++i) squares += (values[i] - mean) * (values[i] - mean);
  return squares / n;
}

// Centred moving average of order k with halved end terms; the ends repeat the first and
// last value that can be formed. The divisor is k also when k is odd.
void CenteredMovingAverage(const double* y, int n, int k, double* trend) {
  const int b = k / 2;
  for (int i = b; i < n - b; ++i) {
    // For even k the window spans k + 1 values whose halved ends bring the weights to k. With k =
    // 4 the value at i is (y[i-2] / 2 + y[i-1] + y[i] + y[i+1] + y[i+2] / 2) / 4, so every
    // position of the cycle weighs the same.
    double sum = 0.5 * y[i - b] + 0.5 * y[i + b];
    for (int j = i - b + 1; j < i + b; ++j) sum += y[j];
    trend[i] = sum / k;
  }
  // The full window fits only from b to n - b - 1. That range must not be empty, which holds for
  // the seasonal case because ExpertAnalyze sets nPpc to 1 below two full cycles.
  for (int i = 0; i < b && i < n; ++i) trend[i] = trend[std::min(b, n - 1)];
  for (int i = std::max(n - b, 0); i < n; ++i) trend[i] = trend[std::max(n - b - 1, 0)];
}

// Seasonal indexes of the detrended series by position in the cycle, normalised to mean 0
// (additive) or geometric mean 1 (multiplicative), spread over every period.
void ComputeSeasonalIndexes(const double* detrended, int n, int ppc, bool multiplicative, double* seasonal) {
  std::vector<double> sums(ppc, 0.0);
  std::vector<int> counts(ppc, 0);
  for (int i = 0; i < n; ++i) {
    sums[i % ppc] += detrended[i];
    ++counts[i % ppc];
  }
  std::vector<double> index(ppc, multiplicative ? 1.0 : 0.0);
  double centre = 0.0;
  for (int j = 0; j < ppc; ++j) {
    // A position without observations keeps the neutral index, 0 or 1, instead of dividing by 0.
    if (counts[j] > 0) index[j] = sums[j] / counts[j];
    centre += multiplicative ? std::log(std::max(index[j], kZero)) : index[j];
  }
  centre /= ppc;
  for (int j = 0; j < ppc; ++j) {
    // Additive raw indexes 3 and 1 have centre 2 and become 1 and -1. Multiplicative 4 and 1 are
    // centred in logs and become 2 and 0.5, whose product is 1.
    index[j] = multiplicative ? std::exp(std::log(std::max(index[j], kZero)) - centre) : index[j] - centre;
  }
  for (int i = 0; i < n; ++i) seasonal[i] = index[i % ppc];
}

void LogPositive(double* values, int n) {
  for (int i = 0; i < n; ++i) {
    if (values[i] > 0.0) values[i] = std::log(values[i]);
  }
}

// ExpertAnalyze returns right after this call, so the flags, shares and power that the later steps
// would have set are filled in here.
void MarkConstant(_expert& expert) {
  expert.bStationary = 1;
  for (int* flag : {&expert.bAnticorrelated, &expert.bTrended, &expert.bSeasonal, &expert.bExogenous,
                    &expert.bMultiplicative, &expert.bVolatile, &expert.bOftenZero, &expert.bAlmostAllZero,
                    &expert.nDif, &expert.nSDif}) {
    *flag = 0;
  }
  expert.dyVarC = expert.dyVarS = expert.dyVarI = 0.0;
  expert.dPow = 1.0;
  expert.dBestBic = 0.0;
}

// Whole counts of moderate size and dispersion, with some but not all values non-zero.
bool IsDiscreteSeries(const _expert& expert, const double* y, int n) {
  if (IsSmallCountSeries(y, 0, n) == 0) return false;
  const int nonzero = CountNonzero(y, 0, n);
  // A series of zeros has to leave here, because the mean is a divisor below.
  if (nonzero == 0 || nonzero == n) return false;
  if (expert.dyMax > 12.0) return false;
  // Either measure is enough. Mean 2 with variance 4 has ratio 2 but passes with 2 / 2 = 1; mean
  // 0.5 with variance 1.44 fails both with 2.88 and 2.4.
  return expert.dyVar / expert.dyMean < 1.5 || std::sqrt(expert.dyVar) / expert.dyMean <= 2.0;
}

// A decomposition share above the limit. A share still holding the undetermined mark (no
// decomposition for n <= 5) passes no test.
bool ShareAbove(double share, double limit) { return share != kExpertUndeterminedValue && share > limit; }

// The first matching rule wins, so the order is the priority: very short and nearly empty
// histories come before events, and events before the count and Croston patterns. A history of 36
// periods or more that matches nothing stays undecided and goes to the contest.
int RuleResult(const RunContext& context, const _expert& expert, int n) {
  if (n < 5) return kFamilyMovingAverage;
  if (expert.bAlmostAllZero == 1) return kFamilyMovingAverage;
  if (context.settings.bHasEvents != 0) return kFamilySmoothing;
  if (expert.bDiscrete == 1) return kFamilyDiscrete;
  if (expert.bCroston == 1) return kFamilyCroston;
  if (expert.bOftenZero == 1) return kFamilySmoothing;
  if (n < kExpertLongHistory) return kFamilySmoothing;
  if (expert.bAnticorrelated == 1) return kFamilyBoxJenkins;
  if (expert.dyVarI != kExpertUndeterminedValue && expert.dyVarI < 0.3) return kFamilyBoxJenkins;
  return kExpertUndecided;
}

} // namespace

void ComputeSeriesSummary(_expert& expert, const double* y, int n, int p) {
  expert.nLen = n;
  expert.nPpc = expert.nPpcOrig = p;
  // The extremes of an empty range cannot be dereferenced and the mean would divide by 0, so the
  // remaining fields keep what they held.
  if (n <= 0) {
    expert.dyMin = expert.dyMax = -999999.0;
    return;
  }
  expert.dyMin = *std::min_element(y, y + n);
  expert.dyMax = *std::max_element(y, y + n);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += y[i];
  expert.dyMean = sum / n;
  expert.dyVar = VarianceOf(y, n);
  expert.bPositive = expert.dyMin > 0.0;
  expert.bNonnegative = expert.dyMin >= 0.0;
  expert.bConstant = expert.dyVar < kZero;
}

// A positive series is split by ratios and its parts are then put in logs, which makes the product
// a sum; the variances of the parts can so be compared in both forms.
void ClassicalDecompose(_expert& expert, const double* y, int n, double* trend, double* seasonal,
                        double* irregular) {
  const int ppc = expert.nPpc;
  const bool positive = expert.bPositive == 1;
  CenteredMovingAverage(y, n, ppc == 1 ? 5 : ppc, trend);
  for (int i = 0; i < n; ++i) {
    irregular[i] = positive ? (std::fabs(trend[i]) > kZero ? y[i] / trend[i] : 1.0) : y[i] - trend[i];
  }
  double seasonalVariance = 0.0;
  if (ppc >= 2) {
    ComputeSeasonalIndexes(irregular, n, ppc, positive, seasonal);
    for (int i = 0; i < n; ++i)
      irregular[i] = positive ? irregular[i] / seasonal[i] : irregular[i] - seasonal[i];
  }
  // Logs come only after the seasonal part has been divided out, since that step works on ratios.
  if (positive) {
    LogPositive(trend, n);
    LogPositive(irregular, n);
    if (ppc > 1) LogPositive(seasonal, n);
  }
  if (ppc >= 2) seasonalVariance = VarianceOf(seasonal, n);
  const double trendVariance = VarianceOf(trend, n);
  const double irregularVariance = VarianceOf(irregular, n);
  const double total = trendVariance + seasonalVariance + irregularVariance;
  if (total > kZero) {
    // Variances of 6, 3 and 1 give shares of 60, 30 and 10. The shares are relative to the sum of
    // the three parts, not to the variance of y.
    expert.dyVarC = 100.0 * trendVariance / total;
    expert.dyVarS = 100.0 * seasonalVariance / total;
    expert.dyVarI = 100.0 * irregularVariance / total;
  } else {
    expert.dyVarC = expert.dyVarS = expert.dyVarI = 0.0;
  }
}

bool IsAnticorrelated(const double* y, int n) {
  if (n < 3) return false;
  std::vector<double> centred(y, y + n);
  double sum = 0.0;
  for (double value : centred) sum += value;
  for (double& value : centred) value -= sum / n;
  const double lag0 = LaggedCrossProduct(centred.data(), centred.data(), 0, n);
  if (lag0 <= kZero) return false;
  const double r1 = LaggedCrossProduct(centred.data(), centred.data(), 1, n) / lag0;
  // The band narrows with length: -0.4 for 25 values, -0.2 for 100.
  return r1 < -2.0 / std::sqrt(static_cast<double>(n));
}

int ExpertAnalyze(RunContext& context, const double* y, int n, int total, int p) {
  SetStatus(context, VNT_OK);
  _expert& expert = *context.pExpert;
  expert.iModelFamily = kExpertUndecided;
  expert.Reset();

  std::vector<double> trend, seasonal, irregular, work;
  try {
    const auto size = static_cast<size_t>(std::max({total, n, 1}));
    trend.assign(size, 0.0);
    seasonal.assign(size, 0.0);
    irregular.assign(size, 0.0);
    work.assign(size, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return kExpertUndecided;
  }

  const int zeroThreshold = context.pSettings != nullptr ? context.pSettings->nZeroDemandThreshold : 0;
  // The length check comes before TailIsZero so that the tail it looks at exists.
  expert.bZeroDemand = zeroThreshold > 0 && n >= zeroThreshold && TailIsZero(zeroThreshold, y, n);

  ComputeSeriesSummary(expert, y, n, p);
  if (expert.bConstant == 1) {
    MarkConstant(expert);
    return kFamilyMovingAverage;
  }
  // Fewer than two full cycles cannot show a season. Only nPpc changes; nPpcOrig keeps p.
  if (n < 2 * p) expert.nPpc = 1;
  if (n > 5) ClassicalDecompose(expert, y, n, trend.data(), seasonal.data(), irregular.data());

  expert.dPow = RangeMeanPower(context, y, n);
  int d = 0;
  int D = 0;
  const int dfResult = DickeyFullerTest(context, y, work.data(), n, expert.nPpc, expert.dPow, &d, &D, 0);
  expert.nDif = d;
  expert.nSDif = D;
  expert.bValidDF = dfResult == 0;

  expert.bDiscrete = IsDiscreteSeries(expert, y, n);
  crostonstats crostonCheck;
  // Needs the irregular share of the decomposition, so a history of 5 values or fewer is not
  // flagged as Croston here.
  expert.bCroston = ShareAbove(expert.dyVarI, 50.0) && CrostonDataTest(y, 0, n, crostonCheck) == 1;
  // Must be set before the trend and season flags, which both require it to be 0.
  expert.bAlmostAllZero = IsAlmostAllZero(y, n);
  const bool dfSaysTrend = expert.bValidDF == 1 && (expert.nDif != 0 || expert.nSDif != 0);
  const bool decompositionSaysTrend = ShareAbove(expert.dyVarC, 5.0);
  expert.bTrended =
      !TrendUndeterminable(y, n) && expert.bAlmostAllZero == 0 && (dfSaysTrend || decompositionSaysTrend);
  const bool decompositionSaysSeasonal = ShareAbove(expert.dyVarS, 2.5);
  expert.bSeasonal = expert.nPpc != 1 && expert.bAlmostAllZero == 0 &&
                     !SeasonalityUndeterminable(y, n, expert.nPpc) &&
                     (expert.nSDif >= 1 || decompositionSaysSeasonal);
  // A minimum of 10 against a maximum of 100 passes the 5 percent test; a minimum of 1 does not
  // and then needs a suggested power below 1.
  expert.bMultiplicative =
      expert.bPositive == 1 && (expert.dPow < 1.0 || expert.dyMin >= 0.05 * expert.dyMax);
  // Without a valid differencing test the trend flag decides, so bTrended has to be set by now.
  expert.bStationary = expert.bValidDF == 1 ? (expert.nDif + expert.nSDif <= 0) : expert.bTrended == 0;
  expert.bAnticorrelated = IsAnticorrelated(y, n);
  expert.bOftenZero = IsOftenZero(y, n);
  expert.bVolatile = ShareAbove(expert.dyVarI, 30.0);
  expert.bExogenous = 0;
  return RuleResult(context, expert, n);
}

} // namespace vantrel
