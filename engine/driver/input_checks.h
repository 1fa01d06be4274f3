// Checks of the caller's records that come before any fit. Every entry point runs them, so
// a hostile or careless caller gets a status instead of a crash: counts out of range, an
// output array missing, a number that is not finite or a history value beyond single
// precision are input errors (VNT_STATS_INVALID_INPUT, or VNT_INVALID_WEIGHT for a weight),
// and nothing is fitted or written.
#pragma once

#include "engine/stats/numeric_limits.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The largest series array length L a call may ask for: far beyond any real series, and
// low enough that the engine's index arithmetic (L + 1, 4 L, ...) stays within int.
inline constexpr long long kMaxSeriesPeriods = 100'000'000;

// The counts of a series record: nLen, nHorizon, nPpc, nPpy and the rolling count not
// negative, and L within kMaxSeriesPeriods. VNT_OK or VNT_STATS_INVALID_INPUT.
int CheckSeriesCounts(const tseries& series, int rollCount);

// The counts, the arrays every forecast writes (pfY, pfPoint, pfUpper, pfLower, and pfStock
// with a horizon), a history of nLen + rollCount values within single precision
// (AllWithinSinglePrecision, the one rule for every history the engine takes), finite event
// codes and weights (nLen + nHorizon values; VNT_INVALID_WEIGHT for a weight) and the
// settings' numbers. VNT_OK when all hold.
int CheckForecastInputs(const tseries& series, const settingsex& settings, int rollCount);

// The settings alone: every real number finite and the outlier logic 0, 1 or 2.
int CheckSettings(const settingsex& settings);

} // namespace vantrel
