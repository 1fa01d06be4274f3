// Curve fitting (family 12): one trend curve of time fitted to the whole working history and
// extended over the horizon: a straight line, a quadratic, an exponential or a growth
// (logistic) curve, given by the caller or chosen by the Schwarz criterion.
#pragma once

#include "engine/models/family.h"
#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

inline constexpr int kCurveChosen = 0;
inline constexpr int kCurveLine = 1;
inline constexpr int kCurveQuadratic = 2;
inline constexpr int kCurveExponential = 3;
inline constexpr int kCurveGrowth = 4;

// What the objective and the standard errors work on: the curve code and the working
// series W[0 .. n-1].
struct CurveObjectiveData {
  int curve = kCurveLine;
  const double* w = nullptr;
  int n = 0;
};

// The curve `curve` (1 to 6; 5 and 6 are the growth curve) with parameters theta at t.
double CurveValue(int curve, const double* theta, double t);
// a / (1 + exp(-b (t - c))) with the overflow guards: exactly a or 0 far from the midpoint.
double GrowthCurveValue(const double* theta, double t);
// Sum over t < n of (W[t] - y(t))^2; 0 when n <= 0. The minimiser's objective.
double CurveObjective(RunContext* context, const double* theta, void* data);
// Least squares for the quadratic over t[0 .. n-1]; theta gets a, b, c. Returns 0.
int FitQuadratic(const double* w, const double* t, int n, double* theta);
// Sum over [start, end) of (x - fitted)^2, storing the differences when residuals is given.
double SumSquaredDifferences(const double* x, double* residuals, const double* fitted, int start, int end);
// Standard errors of the k parameters from the forward-difference Jacobian (divisor n).
// Returns 0, or 1 when the normal matrix was not positive definite and a variance came out
// negative (VNT_NOT_POSITIVE_DEFINITE then stays the status).
int CurveStandardErrors(RunContext& context, const double* theta, double* sigma, int k,
                        const CurveObjectiveData& data);

// Fits the record's curve (iCurve 0 chooses) to the fit's history (nLen + R values, the last
// R held out for the rolling evaluation) divided by the weights (nLen + nHorizon values, or
// null), on the Box-Cox scale of fit.transform (only read). Writes fitted values, forecasts,
// limits and stocks into the fit's outputs (at least max(end, nLen + R) values, stock
// nHorizon) through the forecast-output step, the fit statistics into the run's statistics
// record and the parameters into the record; a full call holds the forecasts the settings
// fix. Returns the run's status: VNT_TOO_FEW_FOR_MODEL fewer than 4
// values, VNT_INVALID_WEIGHT a zero weight, VNT_CURVE_NEEDS_POSITIVE an exponential on a series that is not
// positive, VNT_OUT_OF_MEMORY no memory, VNT_EXPERT_NO_FAMILY a curve code outside 0 to 6.
int FitCurve(RunContext& context, curvefitting& record, const FamilyFit& fit, const double* weights);

} // namespace vantrel
