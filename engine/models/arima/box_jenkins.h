// The Box-Jenkins (seasonal ARIMA) model family: identification, estimation and forecasts
// of one series.
#pragma once

#include "engine/models/family.h"
#include "engine/transform_spec.h"
#include "vantrel/model_records.h"

struct stdstat;
struct rollstat;

namespace vantrel {

struct RunContext;

// Estimation tolerances used when the run context carries none.
inline constexpr double kDefaultArimaTolerance = 0.001;

// Fits the model on the Box-Cox scale, forecasts from every rolling origin and (unless the
// fit only evaluates) fills the fit statistics with k = p + q + sp + sq. Mode 0 identifies
// the model automatically; any other mode takes the differencing and ARMA orders of the
// record. The status is set to VNT_OK first. Returns 0, or non-zero when the fit or the
// forecasts failed (status set).
int FitBoxJenkins(RunContext& context, boxj& model, const FamilyFit& fit);

} // namespace vantrel
