#include "app/core/items/rolling_evaluation.h"

#include <algorithm>

#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// Sum of numerator over sum of count for entries 0..h; -1 when the count is not positive.
template <typename Numerator, typename Count>
double CumulativeRatio(const std::vector<rollstat>& entries, int h, Numerator numerator, Count count) {
  if (h < 0) return -1.0;
  const size_t last = std::min(static_cast<size_t>(h) + 1, entries.size());
  double total = 0.0;
  long long points = 0;
  for (size_t i = 0; i < last; ++i) {
    total += numerator(entries[i]);
    points += count(entries[i]);
  }
  return points > 0 ? total / static_cast<double>(points) : -1.0;
}

} // namespace

void RollingEvalRecord::Init(int count) {
  if (count == Count()) return;
  entries_.clear();
  if (count <= 0) return;
  entries_.resize(static_cast<size_t>(count));
  InitRollingEval(entries_.data(), count);
}

void RollingEvalRecord::Reset() { InitRollingEval(Entries(), Count()); }

void RollingEvalRecord::CopyFrom(const RollingEvalRecord& other) {
  Init(other.Count());
  std::copy(other.entries_.begin(), other.entries_.end(), entries_.begin());
}

double RollingEvalRecord::CumulativeMad(int h) const {
  return CumulativeRatio(
      entries_, h, [](const rollstat& e) { return e.dMad; }, [](const rollstat& e) { return e.nMad; });
}

double RollingEvalRecord::CumulativeMape(int h) const {
  return CumulativeRatio(
      entries_, h, [](const rollstat& e) { return e.dMape; }, [](const rollstat& e) { return e.nMape; });
}

double RollingEvalRecord::CumulativeSymmetricApe(int h) const {
  return CumulativeRatio(
      entries_, h, [](const rollstat& e) { return e.dSmape; }, [](const rollstat& e) { return e.nSmape; });
}

double RollingEvalRecord::CumulativeLogRae(int h) const {
  return CumulativeRatio(
      entries_, h, [](const rollstat& e) { return e.dGmrae; }, [](const rollstat& e) { return e.nGmrae; });
}

double RollingEvalRecord::CumulativeMadToMean(int h) const {
  if (h < 0) return -1.0;
  const size_t last = std::min(static_cast<size_t>(h) + 1, entries_.size());
  double total = 0.0;
  double weight = 0.0;
  for (size_t i = 0; i < last; ++i) {
    const rollstat& e = entries_[i];
    if (e.nMad <= 0) continue;
    const double n = e.nMad;
    const double mean = e.dSumActual / n;
    if (mean == 0.0) continue;
    weight += n;
    total += e.dMad / n / mean * n;
  }
  return weight > 0.0 ? total / weight : -1.0;
}

void UpdateRollingEvalThunk(RollingEvalRecord& record, double actual, double forecast, double naiveForecast,
                            double lowerLimit, double upperLimit, int index) {
  // The engine does not check the index against the entry count.
  if (index < 0 || index >= record.Count()) return;
  UpdateRollingEval(&actual, &forecast, &naiveForecast, &lowerLimit, &upperLimit, record.Entries(), index);
}

} // namespace vantrel
