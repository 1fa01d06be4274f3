/*
 * Accumulates forecast accuracy as undivided sums with their own counts, because a point with a
 * near-zero denominator is left out of that ratio only. Entries must be cleared before their first
 * point, since scoring only adds.
 */
#include "engine/stats/rolling_evaluation.h"

#include <cmath>

#include "engine/stats/numeric_limits.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

void ClearRollingEntries(rollstat* entries, int count) {
  if (entries == nullptr) return;
  for (int i = 0; i < count; ++i) entries[i] = rollstat();
}

void AddRollingPoint(double actual, double forecast, double naive, double lower, double upper,
                     rollstat& entry) {
  const double scale = std::fabs(forecast) + std::fabs(actual);
  if (scale > kZeroTolerance) {
    ++entry.nSmape;
    // Actual 100 and forecast 80 add 2 * 20 / 180, about 0.222; a term cannot exceed 2.
    entry.dSmape += 2.0 * std::fabs(actual - forecast) / scale;
  }
  if (std::fabs(actual) > kZeroTolerance) {
    ++entry.nMape;
    entry.dMape += std::fabs((actual - forecast) / actual);
    entry.dNaiveMape += std::fabs((actual - naive) / actual);
  }
  entry.dMad += std::fabs(actual - forecast);
  entry.dSumActual += actual;
  ++entry.nMad;

  const double error = std::fabs(actual - forecast);
  const double naiveError = std::fabs(actual - naive);
  if (naiveError >= error) ++entry.nBetterThanNaive; // a tie counts as better than naive
  if (naiveError > kZeroTolerance && error > kZeroTolerance) {
    // Logs are summed so that the mean yields a geometric mean; a zero error would give an
    // infinite log. Errors 5 and 10 add log 0.5, about -0.693.
    entry.dGmrae += std::log(error / naiveError);
    ++entry.nGmrae;
  }
  // An actual equal to a limit counts as covered.
  if (actual > upper) ++entry.nOver;
  if (lower > actual) ++entry.nUnder;
}

} // namespace vantrel
