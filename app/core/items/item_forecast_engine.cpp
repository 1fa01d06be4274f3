/*
 * Passes an item's two forecast calls straight to the engine library and supplies the shared
 * engine a run uses when its services name none.
 */
#include "app/core/items/item_forecast_engine.h"

#include "vantrel/forecast_api.h"
#include "vantrel/new_product_api.h"

namespace vantrel {

int ItemForecastEngine::Forecast(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                                 boxj* arima, MACHLEARNSPACE* space, _sma* average, _dscr* discrete,
                                 crostonstats* croston, curvefitting* curve, rollstat* rolling,
                                 int* rollCount, smstate* smState, _expert* expert) const {
  // The status goes back unchanged because RunGeneral compares it with kStatusOk; with a holdout
  // of 0, that caller passes null for rolling.
  return DlkForecast7(series, stats, settings, smoothing, arima, space, average, discrete, croston, curve,
                      rolling, rollCount, smState, expert);
}

int ItemForecastEngine::ForecastNewProduct(tseries* series, stdstat* stats, settingsex* settings,
                                           BYANLG* analogy, BASSDIFF* bass, rollstat* rolling,
                                           int* rollCount) const {
  return DlkForecastNewProduct(series, stats, settings, analogy, bass, rolling, rollCount);
}

const ItemForecastEngine& LibraryForecastEngine() {
  // Built once, on the first call, even if several workers arrive together; it holds no fields, so
  // concurrent runs share no state through it.
  static const ItemForecastEngine engine;
  return engine;
}

} // namespace vantrel
