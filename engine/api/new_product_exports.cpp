// The exported curve-fit and new-product entry points.
#include <cmath>

#include "engine/api/export_guard.h"
#include "engine/driver/curve_fit_driver.h"
#include "engine/driver/input_checks.h"
#include "engine/driver/new_product_driver.h"
#include "engine/run_context.h"
#include "vantrel/new_product_api.h"

using vantrel::GuardedEntry;

extern "C" {

// Runs the fit on the shared context, which holds the caller's records only for the length of the
// call. All four records are required.
VNT_API int DlkCurveFit(tseries* series, stdstat* stats, settingsex* settings, curvefitting* curve) {
  return GuardedEntry([&] {
    if (series == nullptr || stats == nullptr || settings == nullptr || curve == nullptr) {
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    }
    // The count of held-back periods is 0 here because this entry point takes no rolling
    // evaluation.
    if (const int status = vantrel::CheckForecastInputs(*series, *settings, 0); status != VNT_OK)
      return status;
    vantrel::RunContext& shared = vantrel::SharedRunContext();
    shared.pSeries = series;
    shared.pStdStat = stats;
    shared.pSettings = settings;
    const int status = vantrel::RunCurveFit(shared, series, stats, settings, curve);
    // The status is already in a local variable at this point. Detaching ends the shared context's
    // hold on records that belong to the caller and may be gone before the next call.
    vantrel::DetachRunRecords(shared);
    return status;
  });
}

VNT_API int DlkForecastNewProduct(tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy,
                                  BASSDIFF* bass, rollstat* rolling, int* rollCount) {
  return GuardedEntry([&] {
    // Only these three records are required. A null analogy, bass, rolling or rollCount is
    // accepted and passed on as null.
    if (series == nullptr || stats == nullptr || settings == nullptr)
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    // A null rollCount means that no periods are held back.
    const int held = rollCount != nullptr ? *rollCount : 0;
    if (const int status = vantrel::CheckForecastInputs(*series, *settings, held); status != VNT_OK)
      return status;
    // The analogous series and the given Bass values enter the forecasts as they are; the
    // analogous series is a history and follows the histories' rule.
    const bool finiteAnalog =
        analogy == nullptr || vantrel::AllWithinSinglePrecision(series->pfAnalog, analogy->nAnalogLen);
    // A single NaN or infinite value among the three given Bass inputs rejects the whole call
    // before any forecast is made.
    const bool finiteBass = bass == nullptr || (std::isfinite(bass->dPInput) &&
                                                std::isfinite(bass->dQInput) && std::isfinite(bass->dMInput));
    if (!finiteAnalog || !finiteBass) return static_cast<int>(VNT_STATS_INVALID_INPUT);
    return vantrel::ForecastNewProduct(series, stats, settings, analogy, bass, rolling, rollCount);
  });
}

} // extern "C"
