// The regression driver: prepares the run context for one dynamic-regression fit and calls
// the core, once or through the outlier passes.
#pragma once

#include <functional>

#include "engine/regression/dynamic_regression.h"
#include "engine/run_context.h"
#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The column stride of the regression data of the exported entry points.
inline int RegressionColumnStride(const tseries& series) { return series.GetArrayLength(0); }

// One fit in the given context. VNT_INVALID_WEIGHT for a history weight at or below 0 (nothing fitted),
// VNT_TOO_FEW_FOR_MODEL for a model the data cannot hold (counts or lags out of range, a rolling count
// beyond the horizon). The context is detached when it is the shared one.
int RunRegression(RunContext& context, tseries* series, stdstat* stats, settingsex* settings, dreg* model,
                  const RegressionData& data, bool dependentDivided = false);

// The full regression call on a context of its own: rolling evaluation with *rollCount
// entries, outlier passes when settings->eLogic is set and series->pfYCorrected is given.
int RegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model,
                 const RegressionData& data, int* rollCount, rollstat* rolling);

// RegressionEx as the candidate fit of the automatic search (CRegrEngine::fit), without
// rolling entries.
std::function<int(tseries&, stdstat&, settingsex&, dreg&, double*, int, int&)> RegressionCandidateFitter();

} // namespace vantrel
