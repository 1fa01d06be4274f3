// The dynamic-regression core: least squares with Cochrane-Orcutt iteration for an
// autoregressive error, coefficient standard errors, fit statistics, recursive forecasts
// with lagged-dependent regressors and, for full calls, elasticities and standardised
// coefficients.
#pragma once

#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The caller's regression data: nBeta + nRho + 1 columns of one stride each. Column 0 is
// the transformed dependent series, columns 1 .. nBeta the regressors (with their horizon
// values), the last nRho columns work space. Every column holds at least nLen + nHorizon
// values; the stride is the distance between column starts.
struct RegressionData {
  double* block = nullptr;
  int stride = 0;
  double* Column(int c) const { return block + static_cast<std::ptrdiff_t>(c) * stride; }
};

struct DynamicRegressionCall {
  double* const* columns = nullptr; // nBeta + nRho + 1 column pointers
  int rollingCount = 0;             // rolling-evaluation count (at most nHorizon)
  rollstat* rolling = nullptr;      // rollingCount entries, or null
  // The dependent column was already divided by the weights (outlier passes divide once).
  bool dependentDivided = false;
};

// Fits the model that `model` describes to the columns and writes coefficients, standard
// errors, the statistics of the context's stdstat and the series outputs. Returns 0, or
// the 1-based pivot at which a least-squares factorisation failed (status VNT_NOT_POSITIVE_DEFINITE raised).
int FitDynamicRegression(RunContext& context, dreg& model, const DynamicRegressionCall& call, tseries& series,
                         TransformSpec& transform);

} // namespace vantrel
