/*
 * Estimates from the data how strongly a series should be power-transformed: it regresses the log
 * of local spread on the log of local level over overlapping seven-value windows and maps a
 * significant slope to a power. RangeMeanTest does the work and can return kNumericFailure, while
 * RangeMeanPower wraps it for callers that need a usable power. Series that cannot be tested get
 * 1.0.
 */
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/stats/least_squares.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "engine/stats/unit_root.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

constexpr int kMinimumLength = 15;
constexpr int kHalfWindow = 3; // windows of seven values
// The slope must be this many standard errors from 0 before the spread counts as growing
// with the level.
constexpr double kSignificance = 5.0;

// The power for a significant slope of log range on log level.
double PowerForSlope(double slope) {
  // A slope of exactly 0.75 gives 0.5 and one of exactly 0.25 gives 1.0.
  if (slope > 0.75) return 0.0;
  if (slope > 0.25) return 0.5;
  return 1.0;
}

} // namespace

double RangeMeanTest(RunContext& context, const double* series, int n) {
  if (n < kMinimumLength) return 1.0;
  for (int i = 0; i < n; ++i) {
    // One value that is zero or negative settles the result for the whole series.
    if (series[i] < kZeroTolerance) return 1.0;
  }
  std::vector<double> work;
  try {
    work.assign(2 * static_cast<std::size_t>(n) + 2, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return kNumericFailure;
  }
  double* logRange = work.data();
  double* logLevel = work.data() + n + 1;
  const int first = kHalfWindow;
  const int end = n - kHalfWindow;
  for (int t = first; t < end; ++t) {
    const double* window = series + t - kHalfWindow;
    const auto [low, high] = std::minmax_element(window, window + 2 * kHalfWindow + 1);
    double sum = 0.0;
    for (int i = 0; i <= 2 * kHalfWindow; ++i) sum += window[i];
    // The level is the sum of the five inner values: the extremes define the range.
    const double inner = sum - *high - *low;
    // Both logs below need positive arguments, so a single flat window ends the test. The negated
    // form also catches an inner sum that is not a number.
    if (!(*high > *low + kZeroTolerance && inner > kZeroTolerance)) return 1.0;
    logRange[t] = std::log(*high - *low);
    logLevel[t] = std::log(inner);
  }
  CenterStretch(logRange, first, end);
  CenterStretch(logLevel, first, end);

  double* columns[] = {logRange, logLevel};
  PackedMatrix a(1);
  double b[2];
  CrossProductMatrix(columns, first, end, 2, a.Rows(), b);
  const double levelSquares = a.At(0, 0);
  double slope = 0.0;
  double explained = 0.0;
  if (CholeskySolve(context, a.Rows(), b + 1, &slope, 1, &explained) != 0) return kNumericFailure;

  const int count = end - first;
  double sumSquares = 0.0;
  double sum = 0.0;
  for (int t = first; t < end; ++t) {
    sumSquares += logRange[t] * logRange[t];
    sum += logRange[t];
  }
  const double meanSquare = sum * sum / count;
  const double variance = (sumSquares - meanSquare - std::max(explained - meanSquare, 0.0)) / (count - 1);
  // Rounding can push the variance of a near-perfect fit below 0, which would make the square root
  // not a number.
  const double error = variance < 0.0 ? 0.0 : std::sqrt(variance);
  const double g = error > kZeroTolerance ? slope * std::sqrt(levelSquares) / error : 0.0;
  // The test is one-sided: a negative slope gives 1.0 however significant. A slope of 0.6 with g =
  // 8 gives 0.5, with g = 4 it gives 1.0.
  return g > kSignificance ? PowerForSlope(slope) : 1.0;
}

// A failure becomes 1.0, but a status already set in the context stays set.
double RangeMeanPower(RunContext& context, const double* series, int n) {
  const double power = RangeMeanTest(context, series, n);
  return power == kNumericFailure ? 1.0 : power;
}

} // namespace vantrel
