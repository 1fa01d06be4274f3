/*
 * Sizes the main arrays from the record's own counts, so nLen and nHorizon must be set before the
 * call. Negative counts become 0 before the cast, which would make them huge.
 */
#include "engine/records/series_arrays.h"

#include <algorithm>

#include "engine/records/array_copy.h"

namespace vantrel {

void AllocSeriesArrays(tseries& series, int holdout) {
  const auto count = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
  const std::size_t length = count(series.GetArrayLength(holdout));
  series.pfY = AllocZeroed<double>(count(series.nLen + holdout));
  series.pfPoint = AllocZeroed<double>(length);
  series.pfUpper = AllocZeroed<double>(length);
  series.pfLower = AllocZeroed<double>(length);
  series.pfStock = AllocZeroed<double>(count(series.nHorizon));
}

} // namespace vantrel
