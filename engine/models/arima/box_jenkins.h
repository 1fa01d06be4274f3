// The Box-Jenkins (seasonal ARIMA) model family: identification, estimation and forecasts
// of one series.
#pragma once

#include "engine/transform_spec.h"
#include "vantrel/model_records.h"

struct stdstat;
struct rollstat;

namespace vantrel {

struct RunContext;

// Estimation tolerances used when the run context carries none.
inline constexpr double kDefaultArimaTolerance = 0.001;

// Mode 0 identifies the model automatically; any other mode takes the differencing and ARMA
// orders of the record.
struct BoxJenkinsCall {
  boxj* model = nullptr;
  int mode = 0;
  stdstat* stats = nullptr;
  const double* y = nullptr; // nLen history values, then the rolling-evaluation values
  double* pfPoint = nullptr;
  double* pfUpper = nullptr;
  double* pfLower = nullptr;
  double* pfStock = nullptr;
  int nLen = 0;
  int nTotal = 0; // nLen + nHorizon
  int s = 1;      // season length
  int rollingCount = 0;
  TransformSpec* transform = nullptr; // in: power asked for; out: power and orders used
  rollstat* rollStats = nullptr;
  bool bEvaluateOnly = false; // no fit statistics (out-of-sample tests)
};

// Fits the model on the Box-Cox scale, forecasts from every rolling origin and (unless
// bEvaluateOnly) fills the fit statistics with k = p + q + sp + sq. The status is set to VNT_OK
// first. Returns 0, or non-zero when the fit or the forecasts failed (status set).
int FitBoxJenkins(RunContext& context, const BoxJenkinsCall& call);

} // namespace vantrel
