// Discrete distribution models (family 5) for small counts (whole numbers 0 to 100): the mean
// path is simple exponential smoothing of the raw counts, the spread a Poisson or, for
// over-dispersed errors, a negative binomial distribution around it. Limits and safety
// stocks are quantiles of that distribution, so they are whole numbers.
#pragma once

#include <span>

#include "engine/models/family.h"
#include "engine/models/smoothing/smoothing_candidates.h"
#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Distribution codes of _dscr::dist and ChooseDiscreteDistribution.
inline constexpr int kNegativeBinomial = 0;
inline constexpr int kPoisson = 1;
inline constexpr int kNoDistribution = 2;

// The quantile that stands for "too large to compute" (Poisson underflow).
inline constexpr int kQuantileOverflow = 32767;
// Steps a quantile search takes at most.
inline constexpr int kQuantileStepLimit = 10001;

// Fits the model to the fit's history (its held-back values after it) and writes fitted
// values, forecasts up to its end, whole-number limits and safety stocks. Returns 0 when fitted,
// 1 when not: a history outside 0 .. 100 or not whole (no status), no usable fitted values,
// under-dispersed errors or no smoothing fit, or no memory (VNT_OUT_OF_MEMORY).
int FitDiscrete(RunContext& context, _dscr& model, const FamilyFit& fit);

// What the forecast passes add to the fit: the first fitted period, the demand distribution
// and the fitted model of the mean with its working state; the residuals (nLen values) are
// written by the pass from origin nLen.
struct DiscreteCoreInputs {
  int start = 0;
  int distribution = kPoisson;
  double theta = 0.0;
  const exsm* model = nullptr;
  smstate* state = nullptr;
  double* residuals = nullptr;
};

// The forecast passes from every rolling origin of the fit, latest first (see the .cpp),
// into its outputs and rolling entries. Returns 0.
int FitDiscreteCore(RunContext& context, const FamilyFit& fit, const DiscreteCoreInputs& inputs);

// Whole-number limits of one period with mean lambda (and, with stock given, the safety
// stock of lead time L) from the context's percentiles. Any distribution code other than
// Poisson or negative binomial writes nothing.
void DiscreteLimits(RunContext& context, int distribution, double theta, double lambda, double* lower,
                    double* upper, int L, double* stock);

// The smallest k with P(X <= k) >= p for a Poisson mean lambda. When e^-lambda underflows
// (lambda above about 745) the status becomes VNT_POISSON_UNDERFLOW and the result 32767. A probability the
// sums cannot reach (1, or 1 less rounding) gives the last k whose term still counted.
int PoissonQuantile(RunContext& context, double lambda, double p);

// The same for the negative binomial with size r and success probability theta / (theta + 1)
// (mean r / theta); at most 10001 steps.
int NegBinQuantile(double theta, double r, double p);

// 1 when every value of [start, end) lies in 0 .. 100 within 1e-8 of a whole number.
int IsSmallCountSeries(const double* values, int start, int end);

// 1 Poisson, 0 negative binomial, 2 none, from the variance-to-mean ratio and the mean.
int ChooseDiscreteDistribution(double ratio, double mean);

// Fits the mean path on the working copy: the best of the candidates by (SSE / n) n^(k / n),
// refitted with the seasonal indices kept, into model. Returns 0, or 1 when no candidate
// could be fitted.
int FitDiscreteSmoothing(RunContext& context, const SmoothingFitInputs& inputs,
                         std::span<const SmoothingCandidate> candidates, exsm& model);

} // namespace vantrel
