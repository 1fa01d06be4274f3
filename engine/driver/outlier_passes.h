// Outlier passes: the driver is run repeatedly on a corrected copy of the history; after
// each pass the largest residual inside the detection window is replaced by its fitted value
// until no residual lies outside the threshold band or the pass limit is reached.
#pragma once

#include <functional>

#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The records the passes work on. The model records and smoothing state may be null.
struct OutlierPassRecords {
  tseries* series;
  stdstat* stats;
  settingsex* settings;
  exsm* smoothing;
  boxj* arima;
  _sma* average;
  smstate* smState;
};

// The regression variant keeps a corrected value even when it is near zero and tells the
// caller of every correction, so the regression data can follow the history. The
// new-product variant searches the whole history, has no zero rule and always takes the
// spread of the residuals from the fit statistics.
enum class OutlierVariant { General, CurveFit, Regression, NewProduct };
enum class DriverPass { First, Later, Final };

struct DriverPassOutcome {
  int status;
  bool stop; // end the passes now and return this status (after restoring the history)
};

struct OutlierPassResult {
  int status;
  bool stoppedEarly; // a pass asked to stop: no final run was made
};

// Runs the passes with runDriver, which runs the driver once with every record. Requires
// eLogic != 0 and pfYCorrected; pfYCorrected keeps the corrected history, and pfY points
// to the caller's history again whatever happens.
// onCorrected, when given, is called with the period after each correction.
OutlierPassResult RunOutlierPasses(RunContext& context, const OutlierPassRecords& records,
                                   OutlierVariant variant,
                                   const std::function<DriverPassOutcome(DriverPass)>& runDriver,
                                   const std::function<void(int)>& onCorrected = {});

} // namespace vantrel
