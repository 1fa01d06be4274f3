/* Forecast entry points of the engine library.
 *
 * The caller owns every record; the engine fills the outputs in place and keeps no pointer
 * after the call. tseries, stdstat and settingsex must be given (curvefitting too when the
 * family is 12); the model records may be null (private defaults are used), and so may the
 * machine-learning records, the rolling array and its count, the smoothing state, the
 * bounds and the expert record (what needs them is skipped). settingsex receives the
 * family, mode and power actually used. Every function returns a status (status_codes.h)
 * unless stated otherwise. A history value that is not finite or lies beyond single
 * precision (|x| > FLT_MAX) is refused with VNT_STATS_INVALID_INPUT, and nothing is written;
 * so is a call that asks for machine learning (family 19) without a space holding its set,
 * or for a series whose nPpy or nPpc is below 1 (DlkForecastEx and DlkForecastVB choose
 * another family instead). A cycle longer than the history gives the forecast no seasonal
 * form. */
#ifndef VANTREL_FORECAST_API_H
#define VANTREL_FORECAST_API_H

#include "vantrel/forecast_bounds.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

#ifdef __cplusplus
class _expert;
class MACHLEARNSET;
class MACHLEARNSPACE;
extern "C" {
#else
typedef struct _expert _expert;
typedef struct MACHLEARNSET MACHLEARNSET;
typedef struct MACHLEARNSPACE MACHLEARNSPACE;
#endif

/* The full forecast: rolling evaluation with rollCount entries in rolling, outlier passes
 * when settings->eLogic is set and series->pfYCorrected is given. */
VNT_API int DlkForecast7(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                         MACHLEARNSPACE* space, _sma* average, _dscr* discrete, crostonstats* croston,
                         curvefitting* curve, rollstat* rolling, int* rollCount, smstate* smState,
                         _expert* expert);
/* As DlkForecast7 without machine learning and with the caller's bounds. */
VNT_API int DlkForecastEx(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                          _sma* average, _dscr* discrete, crostonstats* croston, curvefitting* curve,
                          rollstat* rolling, int* rollCount, smstate* smState, ForecastBounds* bounds,
                          _expert* expert);
/* As DlkForecast7 with a machine-learning set in place of the working space. */
VNT_API int DlkForecast7CS(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                           boxj* arima, MACHLEARNSET* set, _sma* average, _dscr* discrete,
                           crostonstats* croston, curvefitting* curve, rollstat* rolling, int* rollCount,
                           smstate* smState, _expert* expert);
/* DlkForecastEx without rolling evaluation and bounds. */
VNT_API int DlkForecastVB(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                          _sma* average, _dscr* discrete, crostonstats* croston, curvefitting* curve,
                          smstate* smState, _expert* expert);
/* DlkForecastVB with a private smoothing state. */
VNT_API int DlkForecastVBEZ(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                            boxj* arima, _sma* average, _dscr* discrete, crostonstats* croston,
                            curvefitting* curve, _expert* expert);
/* The short form, on the calling thread's shared context: uses what DlkForecastExtension
 * attached on this thread, then detaches it. No rolling evaluation, no model mode. */
VNT_API int DlkForecast(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                        _sma* average, _dscr* discrete, crostonstats* croston);
/* Plain arrays: forecasts nHorizon periods of history[0 .. nLen-1] into forecasts with the
 * family *family (written back with the family used), and the model text into text (at most
 * textCapacity - 1 characters) when the fit succeeded; text may be null. A refused call
 * (an input error) leaves forecasts as they were. */
VNT_API int DlkForecastEZ(const double* history, int nLen, int nY1, int nP1, int nPpy, int nPpc,
                          double* forecasts, int nHorizon, int* family, char* text, int textCapacity);
/* Attaches these records to the calling thread's next DlkForecast, DlkCurveFit or
 * DlkRegression call. Returns 0. */
VNT_API int DlkForecastExtension(rollstat* rolling, int* rollCount, smstate* smState, ForecastBounds* bounds);
/* Detaches what DlkForecastExtension attached on this thread. */
VNT_API void ResetDlkExtension(void);
/* Fit statistics of given actual and fitted values with parameters model parameters;
 * VNT_STATS_INVALID_INPUT when parameters <= 0 (statistics that do not need it are still filled) or when an
 * argument is missing. */
VNT_API int DlkForecastStats(const double* actuals, const double* fitted, int n, const double* power,
                             int parameters, stdstat* stats);
/* Limits and safety stocks at new percentiles from the error distribution a forecast left in
 * *sigma, without fitting again. forecasts holds the point forecast per lead time from index
 * 0 (the record's pfOriginal). first is the period index of forecasts[0] and start the
 * period index of lead time 1; lower and upper are indexed by period, stock by lead time.
 * Periods before first or start are never touched, and the leads are bounded by
 * sigma->nHorizon. By sigma->eModelType:
 *   0: lower and upper are limits (values around the forecast); start 0 zeroes the three
 *      arrays over [0, end) instead; stock[k] for lead k + 1 over end - start leads.
 *   1, 2 (intermittent demand) and 3, 4 (counts): lower and upper are distances from the
 *      forecast level (the mean for 3, 4); stock[j - start] for the period j.
 * unused is not read. Always returns 0. */
VNT_API int DlkGetUpperLowerSafety(int first, int start, int end, int unused, double lowerPercentile,
                                   double upperPercentile, const sigmavalues* sigma, const double* forecasts,
                                   double* lower, double* upper, double* stock, tseries* series,
                                   stdstat* stats, settingsex* settings);
/* Return the pointer they are given (for hosts that cannot take addresses). */
VNT_API void* AddressOfDouble(void* pointer);
VNT_API void* AddressOfFloat(void* pointer);
/* Interface version, 7 and 0. */
VNT_API int GetVntLibMajor(void);
VNT_API int GetVntLibMinor(void);

#ifdef __cplusplus
}
#endif

#endif
