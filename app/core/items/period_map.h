#pragma once

// The value maps items, rows and the hierarchy pass around: period -> value, and row id ->
// period -> value. -9999 marks a missing value. The helpers below are pure functions of
// their arguments; the maps they fill belong to the caller.

#include <map>

#include "app/core/values/formula_value.h"

namespace vantrel {

using PeriodMap = std::map<int, double>;
using RowValueMap = std::map<int, PeriodMap>; // row id -> period -> value

// The result of a range sum: the record formulas evaluate to (value, error flag, missing
// flag, text), so a sum can be handed on as a formula value.
using PeriodSum = FormulaValue;

// How CleanPeriodMap treats the periods missing between the first and the last one.
inline constexpr int kGapsKeepLastRun = 0;
inline constexpr int kGapsInterpolate = 1;
inline constexpr int kGapsFillZero = 2;

// Whether some entry holds a present value (anything but exactly the missing marker -9999).
bool HasAnyValue(const PeriodMap& values);
// Adds the source's present values into the target: a period the target lacks takes the
// value, a missing target value becomes it, any other becomes the sum. Source entries holding
// the missing marker change nothing. Returns the target.
PeriodMap& AddPeriodValues(PeriodMap& target, const PeriodMap& source);

// True for an empty map, else when its first period is at least `first` and its last period
// at most `last`.
bool KeysWithinRange(const PeriodMap& values, int first, int last);
// One entry for every period of [first, last]: the map's value where it holds the period,
// else the fallback; with the fallback -9999 a period the map lacks gets no entry.
PeriodMap FillPeriodRange(const PeriodMap& values, int first, int last, double fallback);
// The sum of the entries in [first, last]. The error flag is set by an entry holding -9999
// (the sum stops growing there), by a range that holds no entry and by last < first; the
// missing flag stays clear.
PeriodSum SumRange(const PeriodMap& values, int first, int last);

// Copies the source into `out` (entries of `out` at the copied periods are overwritten, the
// others kept) without its leading and/or trailing runs of exact zeros, then treats the gaps
// of `out` by gapMode: kGapsKeepLastRun, kGapsInterpolate or kGapsFillZero (any other value
// leaves them). An empty source empties `out`. Returns `out`.
PeriodMap& CleanPeriodMap(const PeriodMap& source, bool trimLeadingZeros, bool trimTrailingZeros, int gapMode,
                          PeriodMap& out);
// Keeps only the last run of consecutive periods.
void KeepLastRun(PeriodMap& values);
// Adds a 0 for every period missing between the first and the last one.
void FillGapsWithZero(PeriodMap& values);
// Fills every run of missing periods between two held ones on the straight line between
// their values; filled values never serve as end points.
void InterpolateGaps(PeriodMap& values);

} // namespace vantrel
