// The forecast origins and the parameter standard errors of a fitted curve.
#pragma once

#include "engine/models/curves/curve_fit.h"

namespace vantrel {

// The fitted curve and the series its origins work on.
struct FittedCurve {
  int curve = kCurveLine;
  const double* theta = nullptr;
  const double* y = nullptr;   // weighted history (actuals), nLen + R values
  const double* w = nullptr;   // working (transformed) series
  double* residuals = nullptr; // W - curve, written up to each origin
  int extent = 0;              // values of the curve written to the fit's point array
};

// For every origin T from the fit's nLen + R down to nLen: the residual standard error over
// [0, T) and the published values, limits and stocks of that origin in the fit's outputs,
// scoring the held-out periods of the later origins into its rolling entries. Returns 0, or
// 1 with status VNT_NUMERIC_FAILURE when memory ran out.
int CurveForecastOrigins(RunContext& context, const FamilyFit& fit, const FittedCurve& curve);

} // namespace vantrel
