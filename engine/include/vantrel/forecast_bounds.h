/* Bounds that clip forecasts and limits; callers may pass one through
 * DlkForecastExtension. A flag of 0 leaves its bound unused. */
#ifndef VANTREL_FORECAST_BOUNDS_H
#define VANTREL_FORECAST_BOUNDS_H

typedef struct ForecastBounds {
  double dMax; /* upper bound */
  double dMin; /* lower bound */
  int bUseMax;
  int bUseMin;
} ForecastBounds;

#endif
