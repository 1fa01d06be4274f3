/*
 * Merges, sums, range-fills and cleans maps from period to value, relying on the ascending key
 * order of std::map to find range ends, runs and gaps. CleanPeriodMap ties several helpers
 * together: it copies the source without its outer zeros and then hands the result to one of the
 * three gap functions, which change it in place. Those gap functions go by which periods are
 * present, not by whether a value is the missing marker. No state is kept between calls.
 */
#include "app/core/items/period_map.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace vantrel {

bool HasAnyValue(const PeriodMap& values) {
  return std::any_of(values.begin(), values.end(),
                     [](const auto& entry) { return entry.second != kMissingValue; });
}

PeriodMap& AddPeriodValues(PeriodMap& target, const PeriodMap& source) {
  for (const auto& [period, value] : source) {
    if (value == kMissingValue) continue;
    const auto [slot, inserted] = target.try_emplace(period, value);
    // A target of 5 and a source of 3 give 8; a target holding the marker becomes 3, not -9996.
    if (!inserted) slot->second = slot->second == kMissingValue ? value : slot->second + value;
  }
  return target;
}

bool KeysWithinRange(const PeriodMap& values, int first, int last) {
  return values.empty() || (values.begin()->first >= first && values.rbegin()->first <= last);
}

PeriodMap FillPeriodRange(const PeriodMap& values, int first, int last, double fallback) {
  PeriodMap filled;
  if (fallback == kMissingValue) {
    // Without this test a reversed range would pass iterators in the wrong order, which is
    // undefined behaviour.
    if (first <= last) filled.insert(values.lower_bound(first), values.upper_bound(last));
    return filled;
  }
  // A wide int counter, so that a range ending at the largest period still ends.
  for (long long p = first; p <= last; ++p) {
    const int period = static_cast<int>(p);
    const auto held = values.find(period);
    // Periods arrive in ascending order, so the end is the right hint and each insertion is cheap.
    filled.emplace_hint(filled.end(), period, held != values.end() ? held->second : fallback);
  }
  return filled;
}

PeriodSum SumRange(const PeriodMap& values, int first, int last) {
  PeriodSum sum;
  sum.value = 0.0;
  sum.error = false;
  sum.null = false;
  if (last < first) {
    sum.error = true;
    return sum;
  }
  bool held = false;
  for (auto it = values.lower_bound(first); it != values.end() && it->first <= last; ++it) {
    held = true;
    // The error flag sticks: 3, -9999, 5 leaves the value at 3.
    if (sum.error || sum.null || sum.value == kMissingValue || it->second == kMissingValue)
      sum.error = true;
    else
      sum.value += it->second;
  }
  if (!held) sum.error = true;
  return sum;
}

namespace {

// The periods of the run of exact zeros the range starts with.
template <typename Iterator>
void CollectZeroRun(Iterator from, Iterator to, std::set<int>& periods) {
  for (; from != to && from->second == 0.0; ++from) periods.insert(from->first);
}

} // namespace

PeriodMap& CleanPeriodMap(const PeriodMap& source, bool trimLeadingZeros, bool trimTrailingZeros, int gapMode,
                          PeriodMap& out) {
  if (source.empty()) {
    out.clear();
    return out;
  }
  std::set<int> trimmed;
  if (trimLeadingZeros) CollectZeroRun(source.begin(), source.end(), trimmed);
  // Reverse iterators turn the trailing run into a leading one. In an all-zero source either trim
  // collects every period, so nothing is copied.
  if (trimTrailingZeros) CollectZeroRun(source.rbegin(), source.rend(), trimmed);
  for (const auto& [period, value] : source)
    if (!trimmed.contains(period)) out[period] = value;
  if (gapMode == kGapsKeepLastRun)
    KeepLastRun(out);
  else if (gapMode == kGapsInterpolate)
    InterpolateGaps(out);
  else if (gapMode == kGapsFillZero)
    FillGapsWithZero(out);
  return out;
}

void KeepLastRun(PeriodMap& values) {
  if (values.empty()) return;
  auto start = std::prev(values.end());
  while (start != values.begin() && std::prev(start)->first == start->first - 1) --start;
  // For periods 1, 2, 5, 6 the start stops at 5, and 1 and 2 are erased.
  values.erase(values.begin(), start);
}

void FillGapsWithZero(PeriodMap& values) {
  if (values.size() < 2) return;
  const long long last = values.rbegin()->first;
  // try_emplace leaves held periods alone, and the wide counter cannot overflow.
  for (long long p = values.begin()->first + 1LL; p < last; ++p) values.try_emplace(static_cast<int>(p), 0.0);
}

void InterpolateGaps(PeriodMap& values) {
  // The end points are taken first, so that no filled value becomes one.
  std::vector<std::pair<PeriodMap::value_type, PeriodMap::value_type>> gaps;
  for (auto it = values.begin(); it != values.end() && std::next(it) != values.end(); ++it) {
    const auto next = std::next(it);
    // Widened first, since the distance between two int periods may not fit an int.
    if (static_cast<long long>(next->first) - it->first > 1) gaps.emplace_back(*it, *next);
  }
  for (const auto& [a, b] : gaps) {
    // Between 10 at period 1 and 40 at period 4 the span is 3, so periods 2 and 3 become 20 and
    // 30.
    const double span = static_cast<double>(static_cast<long long>(b.first) - a.first);
    for (long long k = a.first + 1LL; k < b.first; ++k)
      values[static_cast<int>(k)] =
          a.second + static_cast<double>(k - a.first) / span * (b.second - a.second);
  }
}

} // namespace vantrel
