/*
 * Fits on a transformed copy of the history and forecasts once per origin. PrepareWork fills the
 * copy, RunSimplePasses calls the method's filter for each origin and hands the results to
 * ComputeForecastsAndLimits, and FinishStatistics closes the run. All passes share the same
 * residual and point arrays, so their order matters: the pass at nLen comes last, and its
 * residuals are the ones the statistics see.
 */
#include "engine/models/simple/simple_family.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/models/simple/moving_average.h"
#include "engine/models/simple/simple_methods.h"
#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The working copy x (transformed) and the residuals e, max(end, nLen + H) values each.
struct SimpleWorkArrays {
  std::vector<double> x;
  std::vector<double> e;
};

bool PrepareWork(RunContext& context, const FamilyFit& fit, SimpleWorkArrays& work) {
  const auto length = static_cast<std::size_t>(std::max(fit.end, fit.nLen + fit.rollingCount));
  try {
    work.x.assign(length, 0.0);
    work.e.assign(length, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return false;
  }
  // The rolling periods are copied too, since the later origins fit on them; what lies beyond
  // stays zero and is not transformed.
  const int copied = std::max(fit.nLen + fit.rollingCount, 0);
  std::copy(fit.history, fit.history + copied, work.x.begin());
  BoxCoxInPlace(context, work.x.data(), 0, copied, fit.transform->dPower);
  return true;
}

void FinishStatistics(RunContext& context, const FamilyFit& fit, SimpleWorkArrays& work, stdstat* stats,
                      int parameters) {
  if (stats == nullptr) return;
  // The passes must be finished by now, because this overwrites the transformed values they read.
  // The residuals are left as they are, and the power goes along with them.
  std::copy(fit.history, fit.history + fit.nLen, work.x.begin());
  const double power = fit.transform->dPower;
  ComputeFitStatistics(context, work.x.data(), work.e.data(), nullptr, stats, parameters, 0, fit.nLen, &power,
                       48, 5);
}

} // namespace

int RunSimplePasses(RunContext& context, const FamilyFit& fit, double* e, int firstFitted,
                    const SimplePassFilter& filter) {
  std::vector<double> sd;
  try {
    sd.assign(static_cast<std::size_t>(std::max(fit.end - fit.nLen, 0)) + 1, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  if (fit.rolling != nullptr) InitRollingEval(fit.rolling, fit.rollingCount);
  // With nLen = 24 and rollingCount = 3 the origins are 27, 26, 25 and 24.
  for (int origin = fit.nLen + fit.rollingCount; origin >= fit.nLen; --origin) {
    const double sse = filter(origin);
    const int count = origin - firstFitted;
    // A moving average over a single value has no fitted period, so count is 0 and sigma falls
    // back to 0 instead of dividing by zero.
    const double sigma = count > 0 ? std::sqrt(sse / count) : 0.0;
    // The standard error does not grow with the lead time.
    std::fill(sd.begin(), sd.end(), sigma);

    ForecastOrigin forecastOrigin;
    forecastOrigin.first = firstFitted;
    forecastOrigin.nLen = fit.nLen;
    forecastOrigin.origin = origin;
    forecastOrigin.end = fit.end;
    forecastOrigin.rolling = fit.rollingCount;
    forecastOrigin.season = fit.periodsPerCycle;
    ForecastErrors errors;
    errors.psi = sd.data();
    errors.flatError = true;
    ForecastArrays arrays;
    arrays.y = fit.history;
    arrays.e = e;
    arrays.point = fit.point;
    arrays.lower = fit.lower;
    arrays.upper = fit.upper;
    arrays.stock = fit.stock;
    arrays.rolling = fit.rolling;
    ComputeForecastsAndLimits(context, forecastOrigin, *fit.transform, errors, arrays);
  }
  return 0;
}

int FitMovingAverage(RunContext& context, _sma& model, const FamilyFit& fit) {
  SimpleWorkArrays work;
  if (!PrepareWork(context, fit, work)) return 1;
  if (fit.nLen <= 0) {
    SetStatus(context, VNT_TOO_FEW_FOR_METHOD);
    return 0;
  }
  // A given count may exceed the history, as the filter shortens its window. The search sees the
  // first nLen values only, and its choice holds for every origin.
  const int given = context.settings.nSma;
  const int terms =
      given >= 1 ? given : ChooseMovingAverageTerms(work.x.data(), fit.nLen, fit.periodsPerCycle);
  model.nTerms = terms;

  // Fitting starts at period 1, matching the firstFitted passed below, so the filter leaves e[0]
  // at the zero from PrepareWork.
  const auto pass = [&](int origin) {
    return MovingAverageFilter(work.x.data(), work.e.data(), fit.point, 0, 1, origin, fit.end, terms);
  };
  if (RunSimplePasses(context, fit, work.e.data(), 1, pass) != 0) {
    FinishStatistics(context, fit, work, context.pStdStat, 0);
    return 0;
  }
  // In the outlier passes the first period gets a genuine residual: the mean of the values
  // after it stands in for its fitted value.
  if (context.bOutlierPass != 0 && terms < fit.nLen) {
    // With terms = 3 this is the mean of history[1 .. 3]; terms < nLen keeps the last index inside
    // the history.
    double sum = 0.0;
    for (int i = 1; i <= terms; ++i) sum += fit.history[i];
    fit.point[0] = sum / terms;
  }
  FinishStatistics(context, fit, work, context.pStdStat, 0);
  return 0;
}

int FitSimpleMethod(RunContext& context, const FamilyFit& fit) {
  SimpleWorkArrays work;
  if (!PrepareWork(context, fit, work)) return 1;
  if (fit.nLen <= 0) {
    SetStatus(context, VNT_TOO_FEW_FOR_METHOD);
    return 0;
  }
  // Period 0 counts as fitted here, even where no earlier year exists and the fitted value is 0,
  // so such residuals enter the standard error.
  const auto pass = [&](int origin) {
    return SimpleMethodFilter(context, work.x.data(), work.e.data(), fit.point, 0, 0, origin, fit.end);
  };
  RunSimplePasses(context, fit, work.e.data(), 0, pass);
  FinishStatistics(context, fit, work, fit.stats, -1);
  return 0;
}

} // namespace vantrel
