/*
 * Forecasts a series by analogy or Bass diffusion, refitting at each rolling origin and turning
 * every fit into point forecasts, limits and stock. ForecastNewProduct sets up the run context and
 * calls RunNewProduct, either directly or as the driver of the outlier passes. RunNewProduct
 * prepares the work arrays and steps the origin down to nLen, while ForecastFromOrigin does the
 * fit and the outputs. The origins share the work arrays and the output arrays of the series, so
 * their order decides which results remain.
 */
#include "engine/driver/new_product_driver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/driver/forecast_driver.h"
#include "engine/driver/forecast_entries.h"
#include "engine/driver/outlier_passes.h"
#include "engine/models/newproduct/new_product.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/transforms.h"
#include "engine/transform_spec.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// History values below this bound, not just zeros and negatives, switch the power transform off.
constexpr double kZero = 1e-25;
constexpr int kStatisticsLags = 48;
constexpr int kStatisticsHeldBack = 5;

struct NewProductWork {
  std::vector<double> working;   // history on the model scale
  std::vector<double> actuals;   // history on the scale of the data
  std::vector<double> weights;   // error per lead time
  std::vector<double> residuals; // actual minus fitted, model scale
};

// What forecasting by analogy falls back to: expert selection through the library's own
// entry point, with fresh model records.
ExpertForecaster ExpertSelectionForecaster() {
  // The model records are locals of the lambda, so each fallback call starts from newly
  // constructed ones and their contents are dropped on return. Results reach the analogy fit
  // through series, settings and the returned status.
  return [](tseries& series, settingsex& settings) {
    stdstat stats;
    exsm smoothing;
    boxj arima;
    _sma average;
    _dscr discrete;
    crostonstats croston;
    _expert expert;
    ForecastRecords records;
    records.series = &series;
    records.stats = &stats;
    records.settings = &settings;
    records.smoothing = &smoothing;
    records.arima = &arima;
    records.average = &average;
    records.discrete = &discrete;
    records.croston = &croston;
    records.expert = &expert;
    ForecastBounds bounds = UnboundedForecastBounds();
    return ForecastEx(records, &bounds, DefaultForecastFamilies(), DefaultEntryServices());
  };
}

// Both fits receive the model-scale history with the bounds 0, origin and end. ForecastFromOrigin
// subtracts pfPoint from that history right after this call, so the fitted values have to be on
// the model scale at that point.
int FitFamily(RunContext& context, tseries& series, settingsex& settings, BYANLG& analogy, BASSDIFF& bass,
              const double* working, int origin, int end) {
  switch (settings.iModelFamily) {
    case kFamilyByAnalogy:
      return FitByAnalogy(context, series, settings, analogy, working, 0, origin, end,
                          ExpertSelectionForecaster());
    case kFamilyBass:
      return FitBassDiffusion(context, series, settings, bass, working, 0, origin, end);
    default:
      return VNT_OK;
  }
}

// One origin: the family's values, a constant error from the mean squared residual, and the
// outputs of the forecast-output routine.
int ForecastFromOrigin(RunContext& context, tseries& series, settingsex& settings, BYANLG& analogy,
                       BASSDIFF& bass, NewProductWork& work, TransformSpec& transform, int origin,
                       int rolling) {
  const int end = series.nLen + series.nHorizon;
  const int status = FitFamily(context, series, settings, analogy, bass, work.working.data(), origin, end);
  double squares = 0.0;
  // The residuals have to be taken before ComputeForecastsAndLimits runs, because that call is
  // handed pfPoint together with the transform.
  for (int t = 0; t < origin; ++t) {
    work.residuals[t] = work.working[t] - series.pfPoint[t];
    squares += work.residuals[t] * work.residuals[t];
  }
  // The divisor is the number of known periods, with no allowance for estimated parameters.
  // Residuals 3, -4, 0, 0 give sqrt(25 / 4) = 2.5, and an origin of 0 gives an error of 0 instead
  // of a division by zero.
  const double error = origin < 1 ? 0.0 : std::sqrt(squares / origin);
  std::fill(work.weights.begin(), work.weights.end(), 0.0);
  // A later origin leaves fewer lead times. With nLen 24, a horizon of 12 and origin 26, entries 0
  // to 10 get the error and entries 11 and 12 stay 0. An origin beyond end fills nothing.
  for (int j = 0; j <= end - origin && j < static_cast<int>(work.weights.size()); ++j)
    work.weights[j] = error;
  ForecastErrors errors;
  errors.psi = work.weights.data();
  errors.flatError = true;
  // An nPpc of 0 passes the input checks and is handed on as 1.
  const ForecastOrigin where{0, series.nLen, origin, end, rolling, std::max(series.nPpc, 1), false};
  const ForecastArrays arrays{work.actuals.data(), work.residuals.data(), series.pfPoint,    series.pfLower,
                              series.pfUpper,      series.pfStock,        context.pRollStats};
  ComputeForecastsAndLimits(context, where, transform, errors, arrays);
  return status;
}

// An empty history counts as positive, which leaves the caller's power in place.
bool HistoryIsPositive(const tseries& series, int count) {
  for (int t = 0; t < count; ++t) {
    if (series.pfY[t] < kZero) return false;
  }
  return true;
}

} // namespace

int RunNewProduct(RunContext& context, tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy,
                  BASSDIFF* bass) {
  (void)stats;
  tseries& s = *series;
  context.bFullCall = 1;
  const int rolling = GetRollingCount(context);
  if (s.nLen == 0 && rolling > 0) return SetStatus(context, VNT_TOO_FEW_FOR_METHOD);
  LoadRunSettings(s, context);
  if (context.pRollStats != nullptr) InitRollingEval(context.pRollStats, rolling);

  // The held-back values follow the history directly in pfY, so the caller's array must hold nLen
  // + rolling values.
  const int known = s.nLen + rolling;
  NewProductWork work;
  try {
    // The larger of horizon and rolling count is used because the copies below write all known
    // values. With nLen 10, horizon 3 and rolling 5, the arrays need 15 entries, not 13.
    const auto size = static_cast<std::size_t>(s.nLen + std::max(s.nHorizon, rolling));
    work.working.assign(size, 0.0);
    work.actuals.assign(size, 0.0);
    work.weights.assign(static_cast<std::size_t>(s.nHorizon) + 1, 0.0);
    work.residuals.assign(size, 0.0);
  } catch (const std::bad_alloc&) {
    return SetStatus(context, VNT_OUT_OF_MEMORY);
  }
  // Box-Cox powers other than 1 need positive data, and the held-back values are transformed too,
  // so they are tested as well. The context's copy of the power must change with the record's,
  // because the fit statistics below read it from the context.
  if (!HistoryIsPositive(s, known)) settings->dPow = 1.0;
  context.settings.dPow = settings->dPow;
  TransformSpec transform;
  transform.dPower = settings->dPow;
  std::copy(s.pfY, s.pfY + known, work.working.begin());
  std::copy(s.pfY, s.pfY + known, work.actuals.begin());
  BoxCoxInPlace(context, work.working.data(), 0, known, settings->dPow);

  BYANLG privateAnalogy;
  BASSDIFF privateBass;
  BYANLG& analogyModel = analogy != nullptr ? *analogy : privateAnalogy;
  BASSDIFF& bassModel = bass != nullptr ? *bass : privateBass;
  int status = VNT_OK;
  // The origin runs downwards so that the fit on exactly nLen periods comes last. With nLen 24 and
  // rolling 2 the origins are 26, 25 and 24, and the status and residuals used below are those of
  // origin 24.
  for (int origin = known; origin >= s.nLen; --origin) {
    status =
        ForecastFromOrigin(context, s, *settings, analogyModel, bassModel, work, transform, origin, rolling);
  }
  if (s.nLen > 0 && context.pStdStat != nullptr) {
    const double power = context.settings.dPow;
    ComputeFitStatistics(context, work.actuals.data(), work.residuals.data(), nullptr, context.pStdStat, -1,
                         0, s.nLen, &power, kStatisticsLags, kStatisticsHeldBack);
  }
  // A start of 0 already holds forecasts; a negative one turns holding off. This comes before the
  // finite check, so held values are checked as well.
  if (settings->nFixedAfter >= 0) {
    HoldForecasts(context, FitOfSeries(s, rolling),
                  {.start = settings->nFixedAfter, .value = settings->dFixedValue, .shift = true});
  }
  // A model that overflowed (huge volumes, p and q far outside their range) has no usable forecast.
  if (status == VNT_OK && !FiniteOutputs(s, s.nLen + s.nHorizon))
    status = SetStatus(context, VNT_NUMERIC_FAILURE);
  return status;
}

int ForecastNewProduct(tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy, BASSDIFF* bass,
                       rollstat* rolling, int* rollCount) {
  RunContext context;
  InitRunContext(context, series, stats, settings, rolling, rollCount, nullptr, nullptr, nullptr);
  int status;
  if (settings->eLogic != 0 && series->pfYCorrected != nullptr && series->nLen != 0) {
    // The model records start every pass as the caller gave them.
    const BYANLG savedAnalogy = analogy != nullptr ? *analogy : BYANLG();
    const BASSDIFF savedBass = bass != nullptr ? *bass : BASSDIFF();
    // For this variant RunOutlierPasses puts back only the settings, so the two model records are
    // reset here before each run, including the final one. The kind of pass makes no difference,
    // and no pass asks to stop early.
    const auto runDriver = [&](DriverPass) {
      if (analogy != nullptr) *analogy = savedAnalogy;
      if (bass != nullptr) *bass = savedBass;
      return DriverPassOutcome{RunNewProduct(context, series, stats, settings, analogy, bass), false};
    };
    const OutlierPassRecords records{series, stats, settings, nullptr, nullptr, nullptr, nullptr};
    status = RunOutlierPasses(context, records, OutlierVariant::NewProduct, runDriver).status;
  } else {
    status = RunNewProduct(context, series, stats, settings, analogy, bass);
  }
  DetachRunRecords(context);
  return status;
}

} // namespace vantrel
