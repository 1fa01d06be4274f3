/*
 * Computes each period from the values one and two years earlier, or from a constant. The settings
 * are read once per filter run into a small record, and one routine then serves both the fitted
 * values and the forecasts. Once the horizon is longer than a year, forecasts build on earlier
 * forecasts, so periods must be computed in increasing order.
 */
#include "engine/models/simple/simple_methods.h"

#include "vantrel/series_records.h"

namespace vantrel {

// Percent wins over increment when both are set, and delta alone, with neither of them, still
// gives the fixed value.
SimpleMethod ChooseSimpleMethod(int bVSDelta, int bVSPercent, int bVSIncrement) {
  if (bVSPercent == 0 && bVSIncrement == 0) return SimpleMethod::kFixed;
  if (bVSDelta != 0) return bVSPercent != 0 ? SimpleMethod::kDeltaRatio : SimpleMethod::kDeltaDifference;
  return bVSPercent != 0 ? SimpleMethod::kLastYearPercent : SimpleMethod::kLastYearIncrement;
}

namespace {

struct MethodSettings {
  SimpleMethod method = SimpleMethod::kFixed;
  double value = 0.0;
  int lag = 0; // periods per year
};

MethodSettings ReadMethodSettings(const RunContext& context) {
  MethodSettings settings;
  if (context.pSettings != nullptr) {
    const settingsex& s = *context.pSettings;
    settings.method = ChooseSimpleMethod(s.bVSDelta, s.bVSPercent, s.bVSIncrement);
    settings.value = s.dVSValue;
  }
  // Without a series the lag stays 0, which makes every method but the fixed one yield 0.
  if (context.pSeries != nullptr) settings.lag = context.pSeries->nPpy;
  return settings;
}

double MethodValue(const MethodSettings& settings, const double* x, const double* f, int t, int lo, int T) {
  if (settings.method == SimpleMethod::kFixed) return settings.value;
  // Without a positive year length there is no earlier year to read.
  if (settings.lag < 1) return 0.0;
  const auto available = [&](int index) { return index >= lo; };
  // Values of x at or after T may exist during an earlier origin's pass; reading f there keeps
  // them out of the forecast.
  const auto read = [&](int index) { return index < T ? x[index] : f[index]; };
  const int lastYear = t - settings.lag;
  const int yearBefore = t - 2 * settings.lag;
  switch (settings.method) {
    case SimpleMethod::kLastYearPercent:
      return available(lastYear) ? read(lastYear) * (1.0 + settings.value / 100.0) : 0.0;
    case SimpleMethod::kLastYearIncrement:
      return available(lastYear) ? read(lastYear) + settings.value : 0.0;
    case SimpleMethod::kDeltaRatio: {
      if (!available(yearBefore)) return 0.0;
      // With y = 120 and z = 100 the ratio form gives 144 and the difference form 140.
      const double y = read(lastYear);
      const double z = read(yearBefore);
      return z != 0.0 ? y * y / z : y;
    }
    case SimpleMethod::kDeltaDifference: {
      if (!available(yearBefore)) return 0.0;
      const double y = read(lastYear);
      return y + (y - read(yearBefore));
    }
    case SimpleMethod::kFixed:
      break;
  }
  return settings.value;
}

} // namespace

double SimpleMethodValue(const RunContext& context, const double* x, const double* f, int t, int lo, int T) {
  return MethodValue(ReadMethodSettings(context), x, f, t, lo, T);
}

double SimpleMethodFilter(const RunContext& context, const double* x, double* e, double* f, int lo, int t0,
                          int T, int end) {
  const MethodSettings settings = ReadMethodSettings(context);
  double sse = 0.0;
  for (int t = t0; t < T; ++t) {
    f[t] = MethodValue(settings, x, f, t, lo, T);
    const double residual = x[t] - f[t];
    if (e != nullptr) e[t] = residual;
    sse += residual * residual;
  }
  // With a lag of 12 and T = 24, period 36 reads f[24], which this loop has already written.
  for (int t = T; t < end; ++t) f[t] = MethodValue(settings, x, f, t, lo, T);
  return sse;
}

} // namespace vantrel
