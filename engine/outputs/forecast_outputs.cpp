/*
 * Removes period weights from values before a fit, puts them back into the outputs afterwards, and
 * tests those outputs for values that are not finite.
 */
#include "engine/outputs/forecast_outputs.h"

#include "engine/stats/numeric_limits.h"
#include "vantrel/series_records.h"
#include "vantrel/status_codes.h"

namespace vantrel {

int DivideByWeights(int n, const double* weights, double* values) {
  int status = VNT_OK;
  for (int i = 0; i < n; ++i) {
    // The loop goes on after a zero weight, so the values behind it are still divided even though
    // the call reports an error.
    if (weights[i] == 0.0) {
      status = VNT_INVALID_WEIGHT;
    } else {
      values[i] /= weights[i];
    }
  }
  return status;
}

void MultiplyOutputsByWeights(double* point, double* upper, double* lower, double* stock,
                              const double* weights, int nLen, int end) {
  for (int i = 0; i < end; ++i) {
    const bool forecastPeriod = i >= nLen;
    // Written as a negated comparison so that a NaN weight also leaves a history period unchanged.
    if (!forecastPeriod && !(weights[i] > 0.0)) continue;
    point[i] *= weights[i];
    upper[i] *= weights[i];
    lower[i] *= weights[i];
    if (forecastPeriod && stock != nullptr) stock[i - nLen] *= weights[i];
  }
}

bool FiniteOutputs(const tseries& series, int end) {
  return AllFinite(series.pfPoint, end) && AllFinite(series.pfUpper, end) && AllFinite(series.pfLower, end) &&
         AllFinite(series.pfStock, end - series.nLen);
}

} // namespace vantrel
