// Croston's intermittent-demand model (family 6): the size of the non-zero demands and the
// interval between them are smoothed separately, and every future period is forecast at the
// rate size / interval. Limits come from a zero-inflated demand distribution: no demand with
// probability 1 - 1 / interval, else a size drawn from a normal or log-normal distribution.
#pragma once

#include "engine/models/family.h"
#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Fits the model to the fit's history and writes fitted values, forecasts up to its end,
// limits and safety stocks; the history also holds the held-back values of the rolling
// evaluation (rolling may be null). Sets the transform to none. Returns 0 when fitted,
// 1 when not, with the reason in the status: VNT_CROSTON_TOO_FEW_POINTS too few demands,
// VNT_CROSTON_FREQUENCY demand too frequent, VNT_CROSTON_NEGATIVES too many negative demands, or a status
// raised while fitting.
int FitCroston(RunContext& context, crostonstats& model, const FamilyFit& fit);

// The data test over x[first .. end-1]: fills the record's size and interval statistics and
// clears bHaveEnoughPoints (3 or more non-zero values needed), bWithinHitThresh (at most 90 %
// of the periods from the first to the last demand may have one) or bWithinNegThresh (at
// most 15 % of the demands may be negative) on failure. Returns 1 when the series passes.
int CrostonDataTest(const double* x, int first, int end, crostonstats& model);

// Copies the history into work, runs the data test, chooses the weights and runs the pass.
// Returns 0 when fitted, 1 when the data test failed (flags in the record) or the status is
// no longer VNT_OK.
int EstimateCroston(RunContext& context, crostonstats& model, const double* x, double* work, int first,
                    int end);

// The Croston pass with the record's two weights over x[first .. end-1]: one-step fitted
// values and residuals (either array may be null), the final size, interval and last demand
// period, and the deviations of the size errors. Returns the sum of squared residuals.
double CrostonPass(crostonstats& model, double* fitted, double* residuals, const double* x, int first,
                   int end);

// Chooses dAlphaSize and dAlphaInterval in [0, 1] minimising the pass's squared errors.
void OptimizeCrostonWeights(RunContext& context, crostonstats& model, const double* x, int first, int end);

// The p-quantile of the per-period demand: 0 with probability 1 - q, else a size that is
// normal (mean M, deviation S) when normal is set, else log-normal (log mean mu, log
// deviation sigma).
double CrostonQuantile(double p, double q, double mu, double sigma, double M, double S, int normal);

// Writes the fitted values of the pass over the fit's history from `first` on (and its
// residuals, nLen values), then forecasts up to the fit's end, limits and safety stocks from
// every rolling origin (latest first) with the rolling evaluation. Returns 0.
int CrostonCore(RunContext& context, crostonstats& model, const FamilyFit& fit, int first, double* residuals);

} // namespace vantrel
