// DlkGetUpperLowerSafety: limits and safety stocks at other percentiles from the stored
// error distribution of a forecast.
#include <algorithm>
#include <cmath>

#include "engine/api/export_guard.h"
#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"
#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "vantrel/forecast_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// The arguments of one call, passed to whichever model function applies. It owns nothing: sigma is
// a reference and the arrays are the caller's, so sigma must be checked for null before a Request
// is built.
struct Request {
  int first;
  int start;
  int end;
  double lowerP; // percent
  double upperP; // percent
  const sigmavalues& sigma;
  const double* forecasts;
  double* lower;
  double* upper;
  double* stock;
};

// Limits around the forecast and lead-time stocks of the normal model after Box-Cox.
void NormalLimits(RunContext& context, const Request& r) {
  // With no history before the forecasts, the first `end` entries of all three arrays become zero.
  // Neither the forecasts nor the stored sigmas are read, which is why the entry point lets start
  // == 0 through even when those arrays are null.
  if (r.start == 0) {
    std::fill(r.lower, r.lower + r.end, 0.0);
    std::fill(r.upper, r.upper + r.end, 0.0);
    std::fill(r.stock, r.stock + r.end, 0.0);
    return;
  }
  const double power = r.sigma.dPow;
  // The percentiles arrive in percent and invcumnor takes a probability: 97.5 becomes 0.975 and a
  // z of about 1.96, while 2.5 gives about -1.96.
  const double zUpper = invcumnor(r.upperP / 100.0);
  const double zLower = invcumnor(r.lowerP / 100.0);
  // Both limits are raised to this floor, so they stay at or above zero unless negative values are
  // allowed.
  const double floor = context.settings.bNegative ? -kFloatMax : 0.0;
  // The stored sigmas reach only nHorizon leads. With first 24, end 36 and nHorizon 6, entries 24
  // to 29 are written and 30 to 35 keep their values.
  const int leads = std::min(r.end - r.first, r.sigma.nHorizon);
  for (int k = 0; k < leads; ++k) {
    const int j = r.first + k;
    const double f = r.forecasts[k];
    const double centre = BoxCox(context, f, power);
    // The sigma is added on the transformed scale and the sum is transformed back, so with a power
    // other than 1 the two limits lie at unequal distances from the forecast.
    const double up = BoxCoxInverse(context, centre + zUpper * r.sigma.pfValue[k], power);
    const double lo = BoxCoxInverse(context, centre + zLower * r.sigma.pfValue[k], power);
    // The upper limit is not allowed below the forecast, nor the lower one above it, even when an
    // upper percentile under 50 makes its z negative.
    r.upper[j] = std::max(floor, std::max(up, f));
    r.lower[j] = std::max(floor, std::min(lo, f));
  }
  // Stocks are counted from start and written from index 0, whereas the limits above are written
  // from index first.
  const int stockLeads = std::min(r.end - r.start, r.sigma.nHorizon);
  double sum = 0.0;
  double transformedSum = 0.0;
  for (int k = 0; k < stockLeads; ++k) {
    sum += r.forecasts[k];
    const double cum = r.sigma.pfCum[k];
    // Without a transformation the stock is zUpper times the cumulative sigma. Forecasts of 10 and
    // 12 with a z of 1.645 and a cumulative sigma of 5 give 22 + 8.225 - 22 = 8.225. The cap keeps
    // sum plus stock within single precision.
    if (power == 1.0 || r.sigma.bDeclined) {
      r.stock[k] = std::min(sum + zUpper * cum, kFloatMax) - sum;
      continue;
    }
    transformedSum += BoxCox(context, r.forecasts[k], power);
    // level is the average forecast taken on the transformed scale, and ratio turns such an
    // average into a total over the lead time. Two forecasts of 10 give a level of 10, a sum of 20
    // and a ratio of 2. A level of zero would divide by zero, so the ratio is then 0.
    const double level = BoxCoxInverse(context, transformedSum / (k + 1), power);
    const double ratio = IsZero(level) ? 0.0 : sum / level;
    r.stock[k] = BoxCoxInverse(context, (zUpper * cum + transformedSum) / (k + 1), power) * ratio - sum;
  }
}

// Distances from the point forecast of the intermittent-demand model.
void CrostonLimits(const RunContext& context, const Request& r) {
  const double interval = r.sigma.dParam1;
  // The interval is a divisor below. When it is zero, the function returns and leaves all three
  // output arrays as they were.
  if (IsZero(interval)) return;
  const bool normal = r.sigma.eModelType == 1;
  // The rate per period: a dPow of 6 and an interval of 3 give a point of 2 and a q of 1/3.
  const double point = r.sigma.dPow / interval;
  const double mu = normal ? 0.0 : r.sigma.dParam3;
  const double logSigma = normal ? 0.0 : r.sigma.dParam2;
  const double q = 1.0 / interval;
  const double qUpper =
      CrostonQuantile(r.upperP / 100.0, q, mu, logSigma, r.sigma.dPow, r.sigma.dParam2, normal);
  const double qLower =
      CrostonQuantile(r.lowerP / 100.0, q, mu, logSigma, r.sigma.dPow, r.sigma.dParam2, normal);
  // The point forecast stays between the limits even if both quantiles fall on the same side of
  // it.
  const double up = std::max(qUpper, point);
  const double lo = std::min(qLower, point);
  // The limits do not depend on the lead, so each period gets the same pair. Nothing before start
  // is written, even when first is smaller.
  for (int j = std::max(r.first, r.start); j < r.end; ++j) {
    if (context.settings.bNegative) {
      r.upper[j] = up - point;
      r.lower[j] = lo - point;
    } else {
      // Both ends are cut at zero before the subtraction. With up 5, lo -1 and point 2, the
      // distances are 3 and -2 rather than 3 and -3.
      r.upper[j] = std::max(up, 0.0) - std::max(point, 0.0);
      r.lower[j] = std::max(lo, 0.0) - std::max(point, 0.0);
    }
    const int lead = j - r.start + 1;
    // The stock grows with the square root of the lead: at lead 4 it is twice the one-period
    // distance.
    r.stock[j - r.start] = std::sqrt(static_cast<double>(lead)) * (up - point);
  }
}

// Distances from the mean of the Poisson (kind 3) or negative binomial (kind 4) model.
void DiscreteModelLimits(RunContext& context, const Request& r) {
  const int distribution = r.sigma.eModelType == 3 ? kPoisson : kNegativeBinomial;
  // The mean is rounded to single precision once, and the same rounded value is used for the
  // limits and for the subtraction below, so the two agree.
  const double mean = static_cast<float>(r.sigma.dPow);
  for (int j = r.start; j < r.end; ++j) {
    DiscreteLimits(context, distribution, r.sigma.dParam1, mean, &r.lower[j], &r.upper[j], j - r.start + 1,
                   &r.stock[j - r.start]);
    // DiscreteLimits fills in the limits themselves. Subtracting the mean turns them into
    // distances, the form that CrostonLimits also returns.
    r.lower[j] -= mean;
    r.upper[j] -= mean;
  }
}

} // namespace
} // namespace vantrel

extern "C" VNT_API int DlkGetUpperLowerSafety(int first, int start, int end, int /*unused*/,
                                              double lowerPercentile, double upperPercentile,
                                              const sigmavalues* sigma, const double* forecasts,
                                              double* lower, double* upper, double* stock, tseries* series,
                                              stdstat* stats, settingsex* settings) {
  // The guard's result is dropped and the function returns 0 in every case, so a request that is
  // ignored shows only in its unchanged arrays.
  vantrel::GuardedEntry([&] {
    // Negative indices would write before the caller's arrays: such requests are ignored.
    if (sigma == nullptr || lower == nullptr || upper == nullptr || stock == nullptr || first < 0 ||
        start < 0 || end < 0) {
      return 0;
    }
    // A local context keeps these percentiles apart from the shared run context.
    vantrel::RunContext context;
    vantrel::InitRunContext(context, series, stats, settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    context.bFullCall = 1;
    // The percentiles and bNegative are set after InitRunContext, so the arguments of this call
    // prevail over what the initialisation put there. Null settings mean that negative limits are
    // not allowed.
    context.settings.dUpperPercentile = upperPercentile;
    context.settings.dLowerPercentile = lowerPercentile;
    context.settings.bNegative = settings != nullptr ? settings->bNegative : 0;
    const vantrel::Request request{first,  start,     end,   lowerPercentile, upperPercentile,
                                   *sigma, forecasts, lower, upper,           stock};
    switch (sigma->eModelType) {
      case 0:
        // NormalLimits reads these three arrays unless start is 0, so they are required only in
        // the other case.
        if (start == 0 || (forecasts != nullptr && sigma->pfValue != nullptr && sigma->pfCum != nullptr)) {
          vantrel::NormalLimits(context, request);
        }
        break;
      case 1:
      case 2:
        vantrel::CrostonLimits(context, request);
        break;
      case 3:
      case 4:
        vantrel::DiscreteModelLimits(context, request);
        break;
      // An unknown model type writes nothing.
      default:
        break;
    }
    return 0;
  });
  return 0;
}
