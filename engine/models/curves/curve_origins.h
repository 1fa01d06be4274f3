// The forecast origins and the parameter standard errors of a fitted curve.
#pragma once

#include "engine/models/curves/curve_fit.h"

namespace vantrel {

struct CurveOriginsCall {
  const double* y = nullptr; // weighted history (actuals), nLen + R values
  const double* w = nullptr; // working (transformed) series
  int curve = kCurveLine;
  const double* theta = nullptr;
  int nLen = 0;
  int end = 0; // nLen + nHorizon
  double* residuals = nullptr;
  const double* power = nullptr;
  int rollingCount = 0;
  double* pfPoint = nullptr;
  double* pfLower = nullptr;
  double* pfUpper = nullptr;
  double* pfStock = nullptr;
  rollstat* rolling = nullptr;
  int ppc = 1;
  int extent = 0; // values of the curve written to pfPoint
};

// For every origin T from nLen + R down to nLen: the residual standard error over [0, T)
// and the published values, limits and stocks of that origin, scoring the held-out periods
// of the later origins. Returns 0, or 1 with status VNT_NUMERIC_FAILURE when memory ran out.
int CurveForecastOrigins(RunContext& context, const CurveOriginsCall& call);

} // namespace vantrel
