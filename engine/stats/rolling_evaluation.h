// Rolling evaluation: per-lead-time sums of out-of-sample accuracy (the exported
// InitRollingEval and UpdateRollingEval are declared in vantrel/statistics_api.h).
#pragma once

struct rollstat;

namespace vantrel {

// Sets every field of entries[0 .. count-1] to 0; count <= 0 does nothing.
void ClearRollingEntries(rollstat* entries, int count);

// Adds one scored point (actual, forecast, naive forecast, limits) to entry.
void AddRollingPoint(double actual, double forecast, double naive, double lower, double upper,
                     rollstat& entry);

} // namespace vantrel
