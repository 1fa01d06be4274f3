// The smoothing filter: the start-up of the state by backcasting, the one-step forward pass
// that yields fitted values, residuals and the sum of squared errors, and the variance model
// that scales the forecast errors with the seasonal index or the level.
#pragma once

#include "engine/models/smoothing/smoothing_model.h"

namespace vantrel {

// Result of a filter whose seasonal and extended forms disagree (status VNT_EXSM_FORMS_DISAGREE).
inline constexpr double kSmoothingFilterFailed = -999999.0;

// Variance models (exsm::iVariance): constant, proportional to the seasonal index,
// proportional to the level (times the index). kVarianceChoose asks the filter to choose.
inline constexpr int kVarianceConstant = 0;
inline constexpr int kVarianceSeasonal = 1;
inline constexpr int kVarianceLevel = 2;
inline constexpr int kVarianceChoose = -1;

// The periods a filter pass covers: it fits [start, end), adds squared errors to its result
// from sseStart on, and with a variance model also fills the scales of [end, forecastEnd).
struct SmoothingFilterSpan {
  int start = 0;
  int end = 0;
  int forecastEnd = 0;
  int sseStart = 0;
};

// Per-period outputs of a filter pass, indexed by period; every pointer may be null.
struct SmoothingFilterArrays {
  double* fitted = nullptr;      // one-step predictions
  double* residuals = nullptr;   // observation minus prediction
  double* variance = nullptr;    // v: the error scale per period (variance model only)
  double* secondScale = nullptr; // q: the level-proportional scale (variance model only)
  double* index = nullptr;       // pfIndex: the seasonal index in effect
  double* level = nullptr;       // pfLevel: the level before the step
  double* trend = nullptr;       // pfTrend: the trend contribution of the prediction
  double* seasonal = nullptr;    // pfSeasonal: the seasonal index of the prediction
  double* extended = nullptr;    // pfXIndex: the extended value of the prediction
};

// The variance model of a filter pass: `model` holds the model asked for (kVarianceChoose to
// let the data decide) and receives the one used; `scaledSse` receives the sum of squared
// residuals divided by their scales; `power` is the Box-Cox power of the working history.
struct SmoothingVarianceModel {
  int model = kVarianceChoose;
  double scaledSse = 0.0;
  double power = 1.0;
};

// The error scale of a period: kind 1 the index for a multiplicative form, kind 2 the level
// (times the index for a multiplicative form), 1 for any other kind.
double VarianceScale(const exsm& model, const smstate& state, int kind, double index);

// Backcasts the start state over [start, end) of y and runs the forward pass, filling the
// given arrays; with a variance model it also normalises the components after each step
// (when the settings ask for it) and chooses the variance model. Returns the sum of squared
// one-step errors from span.sseStart on, or kSmoothingFilterFailed with status VNT_EXSM_FORMS_DISAGREE (the
// state untouched) when the seasonal and extended forms disagree. keepSeasonals 0 resets the
// seasonal indices after the backcast.
double RunSmoothingFilter(RunContext& context, const exsm& model, smstate& state, const double* y,
                          const SmoothingFilterSpan& span, const SmoothingFilterArrays& arrays,
                          SmoothingVarianceModel* variance, bool keepSeasonals);

// The filter over [start, end) with no variance model and only the given fitted and
// residual arrays (either may be null).
double SmoothingSSE(RunContext& context, const exsm& model, smstate& state, double* fitted, double* residuals,
                    const double* y, int start, int end, int sseStart, bool keepSeasonals);

} // namespace vantrel
