#pragma once

// Number functions shared by the whole application (rounding, formatting and parsing of
// numbers independent of the user's locale).

namespace vantrel {

// The value rounded to the given decimals (clamped to -12..12; negative decimals round to
// tens, hundreds, ...), halves away from zero. 0 and whole values with decimals >= 0 are
// returned unchanged.
double RoundToDecimals(double value, int decimals);

} // namespace vantrel
