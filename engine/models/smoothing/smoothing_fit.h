// Estimation of the smoothing weights: the sum of squared one-step errors in the transformed
// scale, with the start state backcast afresh for every trial vector, minimised by the
// bounded simplex search.
#pragma once

#include "engine/models/smoothing/smoothing_model.h"
#include "engine/transform_spec.h"

namespace vantrel {

// What a fit on a working copy works on: the untransformed history, a work array for its
// transformed copy (len values), the span [start, len) fitted, the periods per cycle, the
// transform (its power), the working state and whether the filter keeps the seasonal indices
// it has. The grid search, one form's fit and the discrete family's mean path take it.
struct SmoothingFitInputs {
  const double* history = nullptr;
  double* work = nullptr;
  int start = 0;
  int len = 0;
  int ppc = 1;
  TransformSpec transform;
  smstate* state = nullptr;
  bool keepSeasonals = true;
};

// Copies the len values of the history into work and Box-Cox transforms them there.
void TransformIntoWork(RunContext& context, const SmoothingFitInputs& inputs);

// What one estimation works on: the working (transformed) history y over [start, end), the
// model whose weights are estimated and the working state.
struct SmoothingFitData {
  const double* y = nullptr;
  int start = 0;
  int end = 0;
  exsm* model = nullptr;
  smstate* state = nullptr;
  bool keepSeasonals = true;
};

// The objective of the minimiser: unpacks the trial weights into the model and returns the
// SSE of a full filter pass. userData is a SmoothingFitData.
double SmoothingObjective(RunContext* context, const double* weights, void* userData);

// Estimates the weights of data.model from its current values (each clamped into its
// bounds); the weights found stay within their bounds. Returns 1 with status VNT_EXSM_NOT_POSITIVE when the
// form is multiplicative and the history is not all positive, else 0.
int FitSmoothingWeights(RunContext& context, const SmoothingFitData& data);

// Fits one form: transforms the len values of the history into work, sets bConstLevel, then
// either estimates the weights twice from the start values (estimate) or runs one filter
// pass with the given weights. Returns 0, or 1 after status VNT_EXSM_NOT_POSITIVE (a
// multiplicative form on a history that is not all positive).
int FitSmoothingForm(RunContext& context, const SmoothingFitInputs& inputs, exsm& model, bool estimate,
                     bool constLevel);

} // namespace vantrel
