// Shared pieces of the smoothing tests: a run context with its own settings, a working state
// and simulated series.
#pragma once

#include <cmath>
#include <vector>

#include "engine/models/smoothing/smoothing_model.h"
#include "engine/run_context.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel::testing_support {

// A per-call run context over default settings and an empty series record.
struct SmoothingRun {
  settingsex settings;
  tseries series;
  stdstat stats;
  RunContext context;
  SmoothingRun() {
    InitRunContext(context, &series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    context.settings.dPow = 1.0;
    context.settings.dUpperPercentile = 97.5;
    context.settings.dLowerPercentile = 2.5;
  }
};

// A state with room for ppc seasonal indices and `capacity` periods of event codes.
inline smstate MakeState(int ppc, int capacity) {
  smstate state;
  state.Alloc(ppc, capacity);
  state.nEvents = 0;
  state.nXsi = 1;
  return state;
}

inline exsm MakeModel(int trend, int seasonal, int xseasonal, double a, double b, double c, double d) {
  exsm model;
  model.trend = trend;
  model.seasonal = seasonal;
  model.xseasonal = xseasonal;
  model.a = a;
  model.b = b;
  model.c = c;
  model.cx = 0.0;
  model.d = d;
  model.iVariance = 0;
  model.bConstLevel = 0;
  return model;
}

// A positive trended seasonal series with a fixed pseudo-random disturbance (a linear
// congruential generator, so every platform sees the same values).
inline std::vector<double> SeasonalSeries(int n, int ppc, double level, double slope, double amplitude,
                                          double noise, bool multiplicative, unsigned seed = 12345u) {
  std::vector<double> y(static_cast<std::size_t>(n));
  unsigned state = seed;
  const double pi = std::acos(-1.0);
  for (int t = 0; t < n; ++t) {
    state = state * 1103515245u + 12345u;
    const double u = static_cast<double>((state >> 8) & 0xFFFF) / 65535.0 - 0.5;
    const double wave = std::sin(2.0 * pi * (t % ppc) / ppc);
    const double base = level + slope * t;
    y[t] = multiplicative ? base * (1.0 + amplitude * wave) + noise * u : base + amplitude * wave + noise * u;
  }
  return y;
}

} // namespace vantrel::testing_support
