#pragma once

// The rolling (out-of-sample) evaluation sums of one item, one engine entry per lead time,
// and the cumulative statistics over the lead times 0 to h that the statistics grid shows.
// Cumulative figures add numerators and denominators over the entries before dividing, so
// lead times with more points weigh more; each is -1 when its count is not positive (and for
// a negative h).

#include <vector>

#include "vantrel/series_records.h"

namespace vantrel {

class RollingEvalRecord {
 public:
  // A count equal to the current one keeps the sums; any other replaces the entries by
  // count zeroed ones (none for count <= 0).
  void Init(int count);
  // Zeroes every entry.
  void Reset();
  void CopyFrom(const RollingEvalRecord& other);
  int Count() const { return static_cast<int>(entries_.size()); }
  // Null when there are no entries.
  rollstat* Entries() { return entries_.empty() ? nullptr : entries_.data(); }
  const rollstat* Entries() const { return entries_.empty() ? nullptr : entries_.data(); }

  double CumulativeMad(int h) const;
  double CumulativeMape(int h) const;
  double CumulativeSymmetricApe(int h) const;
  // Mean log relative absolute error (the caller shows its exponential).
  double CumulativeLogRae(int h) const;
  // MAD over the mean actual, weighted by the points of each entry; entries with no points
  // or a zero mean actual are skipped.
  double CumulativeMadToMean(int h) const;

 private:
  std::vector<rollstat> entries_;
};

// Adds one held-back point to entry `index` (0 <= index < the record's count; others are
// ignored).
void UpdateRollingEvalThunk(RollingEvalRecord& record, double actual, double forecast, double naiveForecast,
                            double lowerLimit, double upperLimit, int index);

} // namespace vantrel
