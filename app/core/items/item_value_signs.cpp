/*
 * Answers whether the values of a period window are all positive, all non-negative or all
 * different from 0. The overloads taking an item first gather its values into a map and then call
 * the map overloads, so both share one test per question. Nothing is cached: each call on an item
 * reads the window again. A window without any entries passes all three tests, so a caller that
 * needs data must check for it separately.
 */
#include "app/core/items/item_value_signs.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"

namespace vantrel {
namespace {

// The item's values in the window: history, else the adjusted forecast.
PeriodMap WindowValues(const CItem& item, int first, int last) {
  // Values are read without the unit factor, so a factor of 0 or a missing one cannot decide the
  // sign.
  PeriodMap values;
  for (int period = first; period <= last; ++period)
    if (item.HasHistoryOrSeriesValue(kSeriesAdjusted, period))
      values[period] = item.GetHistoryOrSeriesValue(kSeriesAdjusted, period, false);
  return values;
}

template <typename Test>
bool AllInWindow(const PeriodMap& values, int first, int last, Test test) {
  return std::all_of(values.lower_bound(first), values.upper_bound(last),
                     [&test](const auto& entry) { return test(entry.second); });
}

bool Positive(double value) { return value > 0.0; }
bool NonNegative(double value) { return value >= 0.0; }
bool NonZero(double value) { return value != 0.0; }

} // namespace

bool AllValuesPositive(const PeriodMap& values, int first, int last) {
  return AllInWindow(values, first, last, Positive);
}

bool AllValuesNonNegative(const PeriodMap& values, int first, int last) {
  return AllInWindow(values, first, last, NonNegative);
}

bool HasNoZeroValues(const PeriodMap& values, int first, int last) {
  return AllInWindow(values, first, last, NonZero);
}

bool AllValuesPositive(const CItem& item, int first, int last) {
  return AllValuesPositive(WindowValues(item, first, last), first, last);
}

bool AllValuesNonNegative(const CItem& item, int first, int last) {
  return AllValuesNonNegative(WindowValues(item, first, last), first, last);
}

bool HasNoZeroValues(const CItem& item, int first, int last) {
  return HasNoZeroValues(WindowValues(item, first, last), first, last);
}

} // namespace vantrel
