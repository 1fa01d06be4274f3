#include "engine/models/simple/simple_family.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/forecast_outputs.h"
#include "engine/models/simple/moving_average.h"
#include "engine/models/simple/simple_methods.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// The working copy x (transformed) and the residuals e, max(nEnd, nLen + H) values each.
struct SimpleWorkArrays {
  std::vector<double> x;
  std::vector<double> e;
};

bool PrepareWork(RunContext& context, const SimpleFamilyCall& call, SimpleWorkArrays& work) {
  const auto length = static_cast<std::size_t>(std::max(call.nEnd, call.nLen + call.holdout));
  try {
    work.x.assign(length, 0.0);
    work.e.assign(length, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return false;
  }
  const int copied = std::max(call.nLen + call.holdout, 0);
  std::copy(call.history, call.history + copied, work.x.begin());
  BoxCoxInPlace(context, work.x.data(), 0, copied, call.transform.dPower);
  return true;
}

void FinishStatistics(RunContext& context, const SimpleFamilyCall& call, SimpleWorkArrays& work,
                      stdstat* stats, int parameters) {
  if (stats == nullptr) return;
  std::copy(call.history, call.history + call.nLen, work.x.begin());
  const double power = call.transform.dPower;
  ComputeFitStatistics(context, work.x.data(), work.e.data(), nullptr, stats, parameters, 0, call.nLen,
                       &power, 48, 5);
}

} // namespace

int RunSimplePasses(RunContext& context, const SimpleFamilyCall& call, double* e, int firstFitted,
                    const SimplePassFilter& filter) {
  std::vector<double> sd;
  try {
    sd.assign(static_cast<std::size_t>(std::max(call.nEnd - call.nLen, 0)) + 1, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
  if (call.rolling != nullptr) InitRollingEval(call.rolling, call.holdout);
  for (int origin = call.nLen + call.holdout; origin >= call.nLen; --origin) {
    const double sse = filter(origin);
    const int count = origin - firstFitted;
    const double sigma = count > 0 ? std::sqrt(sse / count) : 0.0;
    // The standard error does not grow with the lead time.
    std::fill(sd.begin(), sd.end(), sigma);

    ForecastOrigin forecastOrigin;
    forecastOrigin.first = firstFitted;
    forecastOrigin.nLen = call.nLen;
    forecastOrigin.origin = origin;
    forecastOrigin.end = call.nEnd;
    forecastOrigin.rolling = call.holdout;
    forecastOrigin.season = call.ppc;
    ForecastErrors errors;
    errors.psi = sd.data();
    errors.flatError = true;
    ForecastArrays arrays;
    arrays.y = call.history;
    arrays.e = e;
    arrays.point = call.pfPoint;
    arrays.lower = call.pfLower;
    arrays.upper = call.pfUpper;
    arrays.stock = call.pfStock;
    arrays.rolling = call.rolling;
    ComputeForecastsAndLimits(context, forecastOrigin, call.transform, errors, arrays);
  }
  return 0;
}

int FitMovingAverage(RunContext& context, int* nTerms, const SimpleFamilyCall& call) {
  SimpleWorkArrays work;
  if (!PrepareWork(context, call, work)) return 1;
  if (call.nLen <= 0) {
    SetStatus(context, VNT_TOO_FEW_FOR_METHOD);
    return 0;
  }
  const int given = context.settings.nSma;
  const int terms = given >= 1 ? given : ChooseMovingAverageTerms(work.x.data(), call.nLen, call.ppc);
  if (nTerms != nullptr) *nTerms = terms;

  const auto pass = [&](int origin) {
    return MovingAverageFilter(work.x.data(), work.e.data(), call.pfPoint, 0, 1, origin, call.nEnd, terms);
  };
  if (RunSimplePasses(context, call, work.e.data(), 1, pass) != 0) {
    FinishStatistics(context, call, work, context.pStdStat, 0);
    return 0;
  }
  // In the outlier passes the first period gets a genuine residual: the mean of the values
  // after it stands in for its fitted value.
  if (context.bOutlierPass != 0 && terms < call.nLen) {
    double sum = 0.0;
    for (int i = 1; i <= terms; ++i) sum += call.history[i];
    call.pfPoint[0] = sum / terms;
  }
  FinishStatistics(context, call, work, context.pStdStat, 0);
  return 0;
}

int FitSimpleMethod(RunContext& context, stdstat* stats, const SimpleFamilyCall& call) {
  SimpleWorkArrays work;
  if (!PrepareWork(context, call, work)) return 1;
  if (call.nLen <= 0) {
    SetStatus(context, VNT_TOO_FEW_FOR_METHOD);
    return 0;
  }
  const auto pass = [&](int origin) {
    return SimpleMethodFilter(context, work.x.data(), work.e.data(), call.pfPoint, 0, 0, origin, call.nEnd);
  };
  RunSimplePasses(context, call, work.e.data(), 0, pass);
  FinishStatistics(context, call, work, stats, -1);
  return 0;
}

} // namespace vantrel
