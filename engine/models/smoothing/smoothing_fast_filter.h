// The filter pass of the weight estimation for a series without events: the same backcast
// and forward recursion as RunSmoothingFilter, with the model form fixed at compile time
// and no outputs, since the minimiser evaluates it many times per fit.
#pragma once

#include "engine/models/smoothing/smoothing_model.h"

namespace vantrel {

// The fast pass computes exactly what the general one does for this model and state.
bool FastSmoothingSSEApplies(const exsm& model, const smstate& state);

// The sum of squared one-step errors from sseStart on, after a backcast over [start, end);
// leaves the final level, trend and seasonal indices in the state and raises VNT_EXSM_CLAMPED when a
// multiplicative index was clamped or left 0.2 .. 5.
double FastSmoothingSSE(RunContext& context, const exsm& model, smstate& state, const double* y, int start,
                        int end, int sseStart, bool keepSeasonals);

} // namespace vantrel
