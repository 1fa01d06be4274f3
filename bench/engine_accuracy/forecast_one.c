/*
 * Forecasts a single series from C by filling the engine's own records and calling DlkForecast7.
 * ForecastOneSeries puts all the arrays in one allocated block, copies the point forecasts and the
 * family out, and frees the block before it returns the engine's status.
 */
#include "forecast_one.h"

#include <stdlib.h>
#include <string.h>

#include "vantrel/forecast_api.h"

/* The settings record's defaults, as its C++ constructor sets them. */
static void DefaultSettings(settingsex* settings) {
  /* Clearing comes first, so every setting not named below is zero. */
  memset(settings, 0, sizeof *settings);
  settings->dPow = 1.0;
  settings->dUpperPercentile = 97.5;
  settings->dLowerPercentile = 2.5;
  settings->eDefaultXSeas = 3;
  settings->nFixedAfter = -1;
  settings->bExSmUseDoubleIndex = 1;
  settings->bExSmNormalizeComps = 1;
  settings->bEnhancedExpertHoldout = 1;
}

int ForecastOneSeries(const double* history, int n, int frequency, int horizon, double* forecast,
                      int* family) {
  const int length = n + horizon;
  /* Four arrays of n + horizon values and one of horizon + 1 share the block: n = 24 and horizon =
     12 take 4 * 36 + 13 = 157 doubles. */
  double* arrays = calloc((size_t)length * 4 + (size_t)horizon + 1, sizeof(double));
  if (arrays == NULL) return -1;
  tseries series;
  memset(&series, 0, sizeof series);
  series.nLen = n;
  series.nHorizon = horizon;
  series.nPpc = frequency;
  series.nPpy = frequency;
  series.nY1 = 2000;
  series.nP1 = 1;
  series.pfY = arrays;
  series.pfPoint = arrays + length;
  series.pfUpper = arrays + 2 * length;
  series.pfLower = arrays + 3 * length;
  series.pfStock = arrays + 4 * length;
  /* Only the first n values are filled; the horizon part stays zero from calloc. */
  memcpy(series.pfY, history, (size_t)n * sizeof(double));

  stdstat stats;
  memset(&stats, 0, sizeof stats);
  settingsex settings;
  DefaultSettings(&settings);
  exsm smoothing;
  memset(&smoothing, 0, sizeof smoothing);
  smoothing.trend = 4;
  smoothing.seasonal = 3;
  smoothing.xseasonal = 3;
  boxj arima;
  memset(&arima, 0, sizeof arima);
  _sma average;
  memset(&average, 0, sizeof average);
  _dscr discrete;
  memset(&discrete, 0, sizeof discrete);
  /* Copies the record, so it must follow the assignments to smoothing. */
  discrete.exsmModel = smoothing;
  crostonstats crostonStats;
  memset(&crostonStats, 0, sizeof crostonStats);
  curvefitting curve;
  memset(&curve, 0, sizeof curve);
  int rollCount = 0;

  const int status = DlkForecast7(&series, &stats, &settings, &smoothing, &arima, NULL, &average, &discrete,
                                  &crostonStats, &curve, NULL, &rollCount, NULL, NULL);
  /* The array covers the history too, so the forecasts begin at index n. They must be copied
     before the block is freed. */
  memcpy(forecast, series.pfPoint + n, (size_t)horizon * sizeof(double));
  *family = settings.iModelFamily;
  free(arrays);
  return status;
}
