/*
 * Chooses how many periods to hold back from a history, scores blocks of out-of-sample errors and
 * tests series for exact zeros. The horizon choice switches on the periodicity and mostly reads
 * small threshold tables from the top down, so the order of rows in a table is part of the rule.
 * The zero tests rest on counting helpers, and the trend and seasonality verdicts combine them. No
 * state is kept here, and the context is read for a single setting.
 */
#include "engine/stats/holdout_rules.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "engine/run_context.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// One row of a holdout table: the horizon when the length is at least minLength.
struct HoldoutStep {
  int minLength;
  int horizon;
};

// Rows are tried in order; the last row applies when none matches.
int FirstMatching(std::initializer_list<HoldoutStep> steps, int length) {
  for (const HoldoutStep& step : steps) {
    if (length >= step.minLength) return step.horizon;
  }
  // Reached when length lies below every minLength, for example a negative length against a last
  // row of 0. The table must have at least one row.
  return std::rbegin(steps)->horizon;
}

int MonthlyOrQuarterlyYearHoldout(int length, int p, bool enhanced) {
  // Enhanced: at least four cycles; otherwise more than four.
  const int fourCycles = enhanced ? 4 * p : 4 * p + 1;
  // With p = 12 a length of 48 gives 12 when enhanced and 6 otherwise; from 49 on both give 12.
  return length >= fourCycles ? p : 6;
}

int WeeklyHoldout(int length, int p, bool enhanced) {
  if (enhanced) return FirstMatching({{4 * p, p}, {3 * p, 26}, {0, 13}}, length);
  return FirstMatching({{4 * p + 1, p}, {3 * p + 1, 13}, {0, 6}}, length);
}

int DailyHoldout(int length, int p) {
  // The thresholds must fall from row to row because the first match wins: with p = 365 a length
  // of 1100 misses 1460, passes 1095 and gives 182.
  return FirstMatching({{4 * p, 364}, {3 * p, 182}, {365, 84}, {180, 28}, {120, 21}, {90, 14}, {0, 7}},
                       length);
}

int OtherHoldout(int length, int p) {
  // With p = 24 a length of 50 first matches the 2 * p row and gives 12; any length below 48 gives
  // 6.
  return FirstMatching(
      {{42 * p, 7 * p}, {28 * p, 5 * p}, {14 * p, 2 * p}, {2 * p, std::min(p, 12)}, {0, std::min(p, 6)}},
      length);
}

int CountZeros(const double* values, int n) { return static_cast<int>(std::count(values, values + n, 0.0)); }

} // namespace

int GetHoldoutHorizon(const RunContext& context, int length, int periodicity) {
  const bool enhanced = context.pSettings == nullptr || context.pSettings->bEnhancedExpertHoldout != 0;
  const int p = periodicity;
  switch (p) {
    case 1:
      return FirstMatching({{61, 12}, {49, 8}, {0, 6}}, length);
    case 4:
      return length > 48 ? 8 : 4;
    case 7:
      return length > 56 ? 14 : 7;
    case 12:
    case 13:
      return MonthlyOrQuarterlyYearHoldout(length, p, enhanced);
    case 52:
    case 53:
      return WeeklyHoldout(length, p, enhanced);
    case 365:
    case 366:
      return DailyHoldout(length, p);
    default:
      return OtherHoldout(length, p);
  }
}

int GetExpertHoldout(const RunContext& context, int length, int ppc) {
  // A short history is judged by the table for periodicity 1: 20 values with ppc = 12 are fewer
  // than 24, so the result is 6.
  return GetHoldoutHorizon(context, length, length >= 2 * ppc ? ppc : 1);
}

double OosMeanAbsError(const rollstat* block, int h, int* count, double* criterion) {
  int forecasts = 0;
  double sum = 0.0;
  // Pools the sums before dividing, so an entry weighs by its forecast count: sums of 10 over 1
  // forecast and 2 over 3 give 12 / 4 = 3.
  for (int i = 0; i < h; ++i) {
    forecasts += block[i].nMad;
    sum += block[i].dMad;
  }
  const double value = forecasts > 0 ? sum / forecasts : kCriterionNotComputed;
  if (count != nullptr) *count = forecasts;
  if (criterion != nullptr) *criterion = value;
  return value;
}

int CountLeadingZeros(const double* values, int n) {
  int count = 0;
  while (count < n && values[count] == 0.0) ++count;
  return count;
}

int CountTrailingZeros(const double* values, int n) {
  int count = 0;
  while (count < n && values[n - 1 - count] == 0.0) ++count;
  return count;
}

bool HasLeadingZeros(const double* values, int n) { return CountLeadingZeros(values, n) > 0; }

bool IsAlmostAllZero(const double* values, int n) {
  const int zeros = CountZeros(values, n);
  const int nonZeros = std::max(n, 0) - zeros;
  // Zeros must also outnumber the rest: two non-zero values out of five qualify, two out of four
  // do not.
  return nonZeros < 3 && zeros > nonZeros;
}

bool IsOftenZero(const double* values, int n) {
  const int zeros = CountZeros(values, n);
  const bool anyNegative = std::any_of(values, values + std::max(n, 0), [](double v) { return v < 0.0; });
  // For n = 40, 4 zeros are enough without a negative value, but 10 are needed with one.
  return (zeros >= n / 10 && !anyNegative) || zeros >= n / 4;
}

bool EnoughAfterLeadingZeros(const double* values, int n, int c) {
  const int leading = CountLeadingZeros(values, n);
  // With c = 12 and exactly 12 leading zeros, n must be at least 36.
  return leading >= c && c >= 4 && n - leading >= 2 * c;
}

bool EnoughBeforeTrailingZeros(const double* values, int n, int c) {
  const int trailing = CountTrailingZeros(values, n);
  return trailing >= c && c >= 4 && n - trailing >= 2 * c;
}

bool SeasonalityUndeterminable(const double* values, int n, int c) {
  if (IsAlmostAllZero(values, n)) return true;
  // The leading run decides first; the trailing run matters only when the leading one is shorter
  // than c. A run of c or more zeros with c below 4 ends in true, because the Enough test then
  // fails.
  if (CountLeadingZeros(values, n) >= c) return !EnoughAfterLeadingZeros(values, n, c);
  if (CountTrailingZeros(values, n) >= c) return !EnoughBeforeTrailingZeros(values, n, c);
  return false;
}

bool TrendUndeterminable(const double* values, int n) {
  if (IsAlmostAllZero(values, n)) return true;
  return HasLeadingZeros(values, n) && n - CountLeadingZeros(values, n) <= 4;
}

} // namespace vantrel
