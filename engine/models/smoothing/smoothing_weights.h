// The smoothing weights as a parameter vector: packing, bounds, start values, the parameter
// count of the criterion and the standard-error weights of the forecasts.
#pragma once

#include "engine/models/smoothing/smoothing_model.h"

namespace vantrel {

// The level weight held by the constant-level variant.
inline constexpr double kConstLevelWeight = 0.0001;
// The largest number of weights a model estimates: a, b, c, cx and d.
inline constexpr int kMaxSmoothingWeights = 5;

// The weights the minimiser varies, in this order, each under its condition: a (always), b
// (a trend), c (seasonality), cx (events with extended seasonality), d (damped or growth
// trend). Pack writes the vector and returns its length; Unpack writes it back and holds a at
// 0.0001 when bConstLevel is set.
int PackSmoothingWeights(const exsm& model, const smstate& state, double* weights);
void UnpackSmoothingWeights(const double* weights, exsm& model, const smstate& state);
// Lower and upper bound of every packed weight: 0 .. 1, d 1 .. 10 for the growth trend.
int SmoothingWeightBounds(const exsm& model, const smstate& state, double* lower, double* upper);
// Parameters counted by the criterion: the level (not with constLevel), the trend (two for
// damped and growth), the seasonality and the extended seasonality with events.
int CountSmoothingParameters(const exsm& model, const smstate& state, bool constLevel);

// Sets the weights a form is fitted from: a 0.2 (0.0001 with the constant level), b 0.05,
// c 0.5, cx 0.95, d 0.95 for the damped trend and 1 otherwise.
void SetSmoothingStartWeights(exsm& model, bool constLevel);

// The penalised mean square (sse / n) * n^(k * factor / n); 0 when n <= 0.
double SmoothingCriterion(double sse, int parameters, int n, double factor);

// The standard-error weights of `steps` forecast leads: psi_j * sigma, where psi_0 = 1,
// psi_j = a + the accumulated trend terms (a b per step, a b d^j for damped and growth
// trends) + c (1 - a) at every whole cycle of a seasonal model, and sigma^2 is the penalised
// mean square of the scaled SSE over `observations` periods. weights holds `steps` values.
void SmoothingErrorWeights(double* weights, int observations, int steps, const exsm& model, bool constLevel,
                           double scaledSse, const smstate& state);

} // namespace vantrel
