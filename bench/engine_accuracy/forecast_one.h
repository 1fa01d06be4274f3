/* One series through the exported full forecast entry point with expert selection. Plain C,
 * so the records are the library's plain structs. */
#ifndef VANTREL_BENCH_FORECAST_ONE_H
#define VANTREL_BENCH_FORECAST_ONE_H
#ifdef __cplusplus
extern "C" {
#endif

/* Forecasts history[0 .. n-1] with `frequency` periods per cycle over `horizon` periods into
 * forecast[0 .. horizon-1]; *family gets the family used. Returns the engine's status, or -1
 * when memory ran out. */
int ForecastOneSeries(const double* history, int n, int frequency, int horizon, double* forecast,
                      int* family);

#ifdef __cplusplus
}
#endif
#endif
