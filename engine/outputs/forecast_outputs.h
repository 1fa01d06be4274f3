// Forecast outputs: point forecasts, confidence limits and safety stocks on the scale of
// the data, the clipping of outputs to their bounds, and the weights that divide a history
// before fitting and multiply the outputs back afterwards.
#pragma once

struct rollstat;
struct tseries;

namespace vantrel {

struct RunContext;
struct TransformSpec;

// The arrays and counts of one forecast origin handed to ComputeForecastsAndLimits.
struct ForecastOrigin {
  int first = 0;   // first fitted period (at least the degree of the differencing polynomial)
  int nLen = 0;    // history length
  int origin = 0;  // forecast origin T (nLen <= T)
  int end = 0;     // N = nLen + nHorizon
  int rolling = 0; // the family's rolling count B
  int season = 1;  // season length s of the seasonal differencing
  bool evaluateOnly = false;
};

// The model's error description: psi[0 .. N - nLen] are the error weights already multiplied
// by the residual standard error (turned into running sums in place); factors, when not
// null, one error factor per period for families whose error grows with the level.
struct ForecastErrors {
  double* psi = nullptr;
  const double* factors = nullptr;
  // With factors: the error of lead j carries its own weight psi_j (models whose weights
  // differ from lead to lead, as trended, damped or seasonal smoothing); otherwise psi_1
  // stands for every lead after the first.
  bool leadWeights = false;
  // psi[w] is the standard error of lead w itself (flat over the horizon for the moving
  // average): it is neither accumulated over the leads nor turned into running sums, and the
  // lead-time error adds the variances of the leads.
  bool flatError = false;
};

// The series arrays: y the actual values (nLen plus held-back values), e the residuals (set
// to 0 before first), and the outputs. On entry point[first .. N-1] holds the family's
// predictions on the model scale (transformed and differenced as the TransformSpec says):
// one-step predictions before the origin, forecasts from it on.
struct ForecastArrays {
  const double* y = nullptr;
  double* e = nullptr;
  double* point = nullptr;
  double* lower = nullptr;
  double* upper = nullptr;
  double* stock = nullptr;     // nHorizon entries
  rollstat* rolling = nullptr; // one entry per lead time, or null
};

// Turns the predictions of one origin into data-scale points, limits at the settings'
// percentiles, safety stocks, the series' sigmavalues record and the rolling-evaluation
// sums. Box-Cox domain errors raise VNT_BOXCOX_NOT_POSITIVE in the context and give 0. Returns 0.
int ComputeForecastsAndLimits(RunContext& context, const ForecastOrigin& origin,
                              const TransformSpec& transform, const ForecastErrors& errors,
                              const ForecastArrays& arrays);

// Period t on the scale of the data: the model-scale prediction point[t] integrated through
// (1 - B)^nDiff (1 - B^s)^nSeasDiff, using actual values y[k] for k < a and points already
// brought back (point[k]) from a on, then back-transformed.
double IntegrateForecast(RunContext& context, int t, int a, const double* y, const double* point,
                         const TransformSpec& transform, int s);

// Clips the outputs of the periods [from, to). The floor is 0, or the negative cap when the
// settings allow negative values; the point is kept within [floor raised to the bounds'
// minimum, the cap lowered to the bounds' maximum]; the limits enclose the point and stay at
// or above the floor.
void ClampOutputs(const RunContext& context, int from, int to, double* point, double* lower, double* upper);

// Divides each of the first n values in place by its weight. A weight of exactly 0 leaves
// its value unchanged and makes the result VNT_INVALID_WEIGHT; otherwise VNT_OK.
int DivideByWeights(int n, const double* weights, double* values);

// Multiplies the point value and both limits of every period below end by its weight:
// history periods (below nLen) only where the weight is positive, forecast periods
// whatever their weight, and for forecast periods the safety stock (index period - nLen)
// too. stock may be null.
void MultiplyOutputsByWeights(double* point, double* upper, double* lower, double* stock,
                              const double* weights, int nLen, int end);

// Whether the point values and limits of the periods below end, and the safety stocks of
// the forecast periods (from nLen on), are all finite: a fit that leaves anything else has
// failed numerically, whatever status it raised. stock may be null.
bool FiniteOutputs(const tseries& series, int end);

} // namespace vantrel
