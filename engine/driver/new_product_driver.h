// The new-product driver: forecasting by analogy (family 16) and Bass diffusion (family 17)
// from every rolling origin, with a constant error over the horizon, and the outlier passes
// of the new-product entry point.
#pragma once

#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// One run of the family the settings name. VNT_TOO_FEW_FOR_METHOD for a rolling count without history,
// VNT_OUT_OF_MEMORY without working storage; otherwise the status of the last origin's fit. A null model
// record is replaced by a private default.
int RunNewProduct(RunContext& context, tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy,
                  BASSDIFF* bass);

// The full new-product call on a context of its own, with outlier passes when
// settings->eLogic is set, series->pfYCorrected is given and there is a history.
int ForecastNewProduct(tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy, BASSDIFF* bass,
                       rollstat* rolling, int* rollCount);

} // namespace vantrel
