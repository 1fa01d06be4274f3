// Allocation of a series record's main arrays for engine-made series.
#pragma once

#include "vantrel/series_records.h"

namespace vantrel {

// Allocates pfY with nLen + holdout values, pfPoint, pfUpper and pfLower with the series
// array length for holdout, and pfStock with nHorizon values: zeroed malloc-family memory,
// released by tseries::FreeArrays.
void AllocSeriesArrays(tseries& series, int holdout);

} // namespace vantrel
