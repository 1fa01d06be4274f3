/*
 * Finds the weights of one smoothing form by minimising its squared one-step errors, or evaluates
 * weights already given. FitSmoothingForm fills the work array, then runs FitSmoothingWeights
 * twice or makes a single filter pass. The minimiser calls SmoothingObjective, which writes each
 * trial into the same model and state the caller holds. The final weights must therefore be
 * unpacked again after the search.
 */
#include "engine/models/smoothing/smoothing_fit.h"

#include <algorithm>

#include "engine/models/smoothing/smoothing_filter.h"
#include "engine/models/smoothing/smoothing_weights.h"
#include "engine/stats/simplex_minimizer.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// Simplex settings of the weight estimation: the table holds up to six vertices of five
// weights and their value.
constexpr int kSimplexStride = 6;
// This limit holds per run, and FitSmoothingForm makes two runs.
constexpr int kSimplexIterations = 40;
constexpr double kSimplexStep = 0.05;
constexpr double kSimplexTolerance = 0.005;

void ClampIntoBounds(double* weights, const double* lower, const double* upper, int count) {
  for (int i = 0; i < count; ++i) weights[i] = std::clamp(weights[i], lower[i], upper[i]);
}

} // namespace

// userData must point to a SmoothingFitData. Its const does not extend to the model and state it
// points to, and each call overwrites both.
double SmoothingObjective(RunContext* context, const double* weights, void* userData) {
  const SmoothingFitData& data = *static_cast<const SmoothingFitData*>(userData);
  UnpackSmoothingWeights(weights, *data.model, *data.state);
  return SmoothingSSE(*context, *data.model, *data.state, nullptr, nullptr, data.y, data.start, data.end,
                      data.start, data.keepSeasonals);
}

int FitSmoothingWeights(RunContext& context, const SmoothingFitData& data) {
  exsm& model = *data.model;
  double lower[kMaxSmoothingWeights];
  double upper[kMaxSmoothingWeights];
  double steps[kMaxSmoothingWeights];
  double tolerances[kMaxSmoothingWeights];
  double simplex[kSimplexStride * kSimplexStride] = {};
  const int count = SmoothingWeightBounds(model, *data.state, lower, upper);
  // The first row of the table carries the start point in and is read as the result afterwards. It
  // is clamped first so that the search begins inside the bounds.
  PackSmoothingWeights(model, *data.state, simplex);
  ClampIntoBounds(simplex, lower, upper, count);
  std::fill_n(steps, count, kSimplexStep);
  std::fill_n(tolerances, count, kSimplexTolerance);

  MinimizeSimplex(&context, count, lower, upper, steps, tolerances, kSimplexIterations, SmoothingObjective,
                  const_cast<SmoothingFitData*>(&data), nullptr, nullptr, simplex, kSimplexStride);
  // A vertex accepted from outside the box (a reflection that stayed out after its halvings)
  // is brought back: the weights of a fitted model always lie within their bounds.
  ClampIntoBounds(simplex, lower, upper, count);
  // The last trial evaluated need not be the best one, so the model gets the chosen weights back.
  // The filter is not rerun here.
  UnpackSmoothingWeights(simplex, model, *data.state);

  // The test comes after the search, so the model has its fitted weights even when 1 is returned.
  if (model.seasonal == kSeasonMultiplicative && positive_series(data.y, data.start, data.end) == 0) {
    SetStatus(context, VNT_EXSM_NOT_POSITIVE);
    return 1;
  }
  return 0;
}

// Starts from the untouched history on each call, so fitting several forms in turn never
// transforms the values twice. work must hold len values.
void TransformIntoWork(RunContext& context, const SmoothingFitInputs& inputs) {
  std::copy(inputs.history, inputs.history + inputs.len, inputs.work);
  BoxCoxInPlace(context, inputs.work, 0, inputs.len, inputs.transform.dPower);
}

int FitSmoothingForm(RunContext& context, const SmoothingFitInputs& inputs, exsm& model, bool estimate,
                     bool constLevel) {
  double* work = inputs.work;
  const int start = inputs.start;
  const int end = inputs.len;
  smstate& state = *inputs.state;
  TransformIntoWork(context, inputs);
  model.bConstLevel = constLevel ? 1 : 0;
  const SmoothingFitData data{work, start, end, &model, &state, inputs.keepSeasonals};

  if (estimate) {
    SetSmoothingStartWeights(model, constLevel);
    const int first = FitSmoothingWeights(context, data);
    // The second run starts from the weights the first one left in the model, with a fresh simplex
    // around them. It runs even when the first returned 1.
    const int second = FitSmoothingWeights(context, data);
    return first == 0 && second == 0 ? 0 : 1;
  }
  // The sum is dropped; the pass is made for the state it leaves behind.
  SmoothingSSE(context, model, state, nullptr, nullptr, work, start, end, start, inputs.keepSeasonals);
  // A multiplicative extended form needs positive data only if the state has events.
  const bool multiplicative = model.seasonal == kSeasonMultiplicative ||
                              (model.xseasonal == kSeasonMultiplicative && state.nEvents >= 1);
  if (multiplicative && positive_series(work, start, end) == 0) {
    SetStatus(context, VNT_EXSM_NOT_POSITIVE);
    return 1;
  }
  return 0;
}

} // namespace vantrel
