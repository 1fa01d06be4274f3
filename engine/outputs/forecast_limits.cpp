// Point forecasts, confidence limits and safety stocks of one forecast origin.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/outputs/forecast_outputs.h"
#include "engine/run_context.h"
#include "engine/stats/descriptive.h"
#include "engine/stats/lag_polynomials.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "engine/transform_spec.h"
#include "vantrel/forecast_bounds.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// The non-zero coefficients c_j (j >= 1) of the differencing polynomial.
struct DifferenceTerm {
  int lag;
  double coefficient;
};

// Lag 0 is left out because it belongs to the value being solved for. With one ordinary and one
// seasonal difference at s = 4, the polynomial 1 - B - B^4 + B^5 gives the terms (1, -1), (4, -1)
// and (5, 1).
std::vector<DifferenceTerm> DifferenceTerms(const TransformSpec& transform, int s) {
  const int degree = transform.nDiff + s * transform.nSeasDiff;
  std::vector<int> coefficients(degree + 1);
  DifferencingPolynomial(transform.nDiff, transform.nSeasDiff, s, coefficients.data());
  std::vector<DifferenceTerm> terms;
  for (int j = 1; j <= degree; ++j) {
    if (coefficients[j] != 0) terms.push_back({j, static_cast<double>(coefficients[j])});
  }
  return terms;
}

// Solves the differencing equation for period t: a first difference has coefficient -1 at lag 1,
// so the transformed previous value is added to point[t]. The result is still on the transformed
// scale until the last line. t must be at least the largest lag, or k turns negative.
double Integrate(RunContext& context, int t, int a, const double* y, const double* point, double power,
                 const std::vector<DifferenceTerm>& terms) {
  double x = point[t];
  for (const DifferenceTerm& term : terms) {
    const int k = t - term.lag;
    x -= term.coefficient * BoxCox(context, k < a ? y[k] : point[k], power);
  }
  return BoxCoxInverse(context, x, power);
}

// The weights' running sums or their untransformed stand-in; where factors are given, entry
// 1 stands for every later entry unless every lead has its own weight.
double CumulativeError(const double* weights, const double* factors, bool leadWeights, int t, int nLen) {
  double sum = 0.0;
  if (factors == nullptr) {
    sum = weights[0] * weights[0];
    // The weights here are running sums, unless the error is flat: sums of 1 and 1.5 give sqrt(1 +
    // 2.25), about 1.80, at the second lead.
    for (int k = 1; k <= t - nLen; ++k) sum += weights[k] * weights[k];
  } else {
    sum = (factors[t] * weights[0]) * (factors[t] * weights[0]);
    for (int k = nLen; k < t; ++k) {
      const double weight = leadWeights ? weights[t - k] : weights[1];
      sum += (factors[k] * weight) * (factors[k] * weight);
    }
  }
  return std::sqrt(sum);
}

// Before the origin the lead is held at 0 and the factor loop is empty, so a history period gets
// the one-step error alone. From the origin on, variances add up: psi of 2 and 1 give 2 at the
// first lead and sqrt(5) at the second.
double PeriodError(const ForecastErrors& errors, int t, int origin) {
  const double* psi = errors.psi;
  const double* factors = errors.factors;
  if (errors.flatError) return psi[std::max(0, t - origin)];
  double sum = 0.0;
  if (factors == nullptr) {
    for (int k = 0; k <= std::max(0, t - origin); ++k) sum += psi[k] * psi[k];
  } else {
    sum = (factors[t] * psi[0]) * (factors[t] * psi[0]);
    for (int k = origin; k < t; ++k) {
      const double weight = errors.leadWeights ? psi[t - k] : psi[1];
      sum += (factors[k] * weight) * (factors[k] * weight);
    }
  }
  return std::sqrt(sum);
}

sigmavalues* SigmaRecordToWrite(const RunContext& context, const ForecastOrigin& o) {
  // A null result turns off every later write to the record, as each one is guarded by a test for
  // null.
  if (o.evaluateOnly || context.pSeries == nullptr) return nullptr;
  sigmavalues* sigma = context.pSeries->pSigma;
  // Its arrays must hold every lead of this origin, whatever the rolling count says.
  if (sigma == nullptr || sigma->nHorizon < o.rolling || sigma->nHorizon < o.end - o.origin) return nullptr;
  return sigma;
}

int StockHorizon(const RunContext& context) {
  return context.pSeries != nullptr ? context.pSeries->nHorizon : context.settings.nHorizon;
}

// Everything the lead-time loop shares.
struct OriginState {
  // ComputeForecastsAndLimits fills these members by position, so a change in their order must be
  // made there too.
  RunContext& context;
  const ForecastOrigin& o;
  const TransformSpec& transform;
  const ForecastErrors& errors;
  const ForecastArrays& arrays;
  sigmavalues* sigma;
  double power;
  double zUpper;
  std::vector<double> untransformed{};     // R: r in every entry (power transform only)
  std::vector<double> untransformedCum{};  // C2
  std::vector<double> alternativeStocks{}; // A
  bool declined = false;
};

double T(OriginState& s, double value) { return BoxCox(s.context, value, s.power); }
double TInverse(OriginState& s, double value) { return BoxCoxInverse(s.context, value, s.power); }

void PointsAndLimits(OriginState& s, double zLower) {
  const ForecastOrigin& o = s.o;
  const ForecastArrays& a = s.arrays;
  const std::vector<DifferenceTerm> terms = DifferenceTerms(s.transform, o.season);
  // Periods must run upwards: Integrate takes earlier forecast points as already brought back to
  // the data scale. Before the origin it uses actual values only, which keeps those points
  // one-step predictions.
  for (int t = o.first; t < o.end; ++t) {
    a.point[t] = Integrate(s.context, t, std::min(t, o.origin), a.y, a.point, s.power, terms);
    const double sd = PeriodError(s.errors, t, o.origin);
    // The error is added on the transformed scale and the sum is then brought back, so with a
    // power transform the limits need not lie evenly around the point. zLower is added too: it is
    // negative for a percentile below 50.
    const double centre = T(s, a.point[t]);
    a.upper[t] = TInverse(s, centre + s.zUpper * sd);
    a.lower[t] = TInverse(s, centre + zLower * sd);
    if (s.sigma != nullptr && t >= o.origin) {
      s.sigma->pfValue[t - o.origin] = sd;
      // Stored before ClampOutputs runs, so the record keeps the point as it was before clipping.
      s.sigma->pfOriginal[t - o.origin] = a.point[t];
    }
  }
}

void PrepareUntransformedRule(OriginState& s) {
  const ForecastOrigin& o = s.o;
  double sum = 0.0;
  for (int t = o.first; t < o.nLen; ++t)
    sum += (s.arrays.point[t] - s.arrays.y[t]) * (s.arrays.point[t] - s.arrays.y[t]);
  const double meanSquare = o.origin > o.first ? sum / (o.origin - o.first) : 0.0;
  const std::size_t size = static_cast<std::size_t>(o.end - o.nLen + 1);
  // The same root mean square residual in every entry makes the alternative error depend only on
  // the number of leads and the factors, not on the model's psi weights. The residuals are taken
  // on the data scale, after the points were clipped.
  s.untransformed.assign(size, std::sqrt(meanSquare));
  s.untransformedCum.assign(size, 0.0);
}

// The safety stock of lead w on the model scale, with its untransformed alternative.
double TransformedStock(OriginState& s, int t, int w, double cumError, double sum) {
  const ForecastOrigin& o = s.o;
  double transformedSum = 0.0;
  for (int k = o.origin; k <= t; ++k) transformedSum += T(s, s.arrays.point[k]);
  // Works on the mean transformed point and scales back to the lead-time total. With a logarithm
  // as the transform and points 1 and 4, level is 2, sum is 5 and ratio is 2.5; if zUpper *
  // cumError is ln 4, the inverse gives 4, the upper total is 10 and the stock is 5.
  const double level = TInverse(s, transformedSum / (w + 1));
  const double ratio = IsZero(level) ? 0.0 : sum / level;
  const double stock = TInverse(s, (s.zUpper * cumError + transformedSum) / (w + 1)) * ratio - sum;

  const double alternativeError = CumulativeError(s.untransformed.data(), s.errors.factors, false, t, o.nLen);
  s.untransformedCum[w] = alternativeError;
  // Appended without an index, so this function has to be called once per lead in order, starting
  // at w = 0, for the entries to line up with the stock array.
  s.alternativeStocks.push_back(std::min(sum + s.zUpper * alternativeError, kFloatMax) - sum);
  return stock;
}

void LeadTimes(OriginState& s) {
  const ForecastOrigin& o = s.o;
  const ForecastArrays& a = s.arrays;
  const int horizon = StockHorizon(s.context);
  double sum = 0.0;
  for (int t = o.origin; t < o.end; ++t) {
    const int w = t - o.origin;
    // Running total of the clipped points from the origin through t; the stocks below cover this
    // whole span, not the single period.
    sum += a.point[t];
    // Only held-back actual values are scored: never with a rolling count of 0, never past
    // the history.
    if (a.rolling != nullptr && o.rolling > 0 && t < o.nLen + o.rolling && o.origin >= 1) {
      // y[origin - 1] is the last actual value before the origin, which is why the condition asks
      // for an origin of at least 1.
      UpdateRollingEval(&a.y[t], &a.point[t], &a.y[o.origin - 1], &a.lower[t], &a.upper[t], a.rolling, w);
    }
    const double cumError = CumulativeError(s.errors.psi, s.errors.factors, s.errors.leadWeights, t, o.nLen);
    if (s.sigma != nullptr) s.sigma->pfCum[w] = cumError;
    if (o.evaluateOnly || w >= horizon || a.stock == nullptr) continue;
    if (s.power == 1.0) {
      // The cap applies to the total of demand and stock, so a huge error cannot push that total
      // past kFloatMax.
      a.stock[w] = std::min(sum + s.zUpper * cumError, kFloatMax) - sum;
    } else {
      a.stock[w] = TransformedStock(s, t, w, cumError, sum);
    }
    // Stock covers a growing span, so a fall such as 10 followed by 8 is noted; one fall at any
    // lead is enough.
    if (w > 0 && a.stock[w] < a.stock[w - 1]) s.declined = true;
  }
}

void ApplyDecline(OriginState& s) {
  if (!s.declined) return;
  // All computed leads are replaced, not just the one that fell, so the two rules are never mixed
  // within one origin. With a power of 1 there is no alternative and the stocks stay as they are.
  if (s.power != 1.0) std::copy(s.alternativeStocks.begin(), s.alternativeStocks.end(), s.arrays.stock);
  if (s.sigma == nullptr) return;
  s.sigma->bDeclined = 1;
  // Keeps the recorded cumulative errors in line with the stocks that replaced the first ones.
  if (s.power != 1.0) std::copy_n(s.untransformedCum.begin(), s.o.end - s.o.origin, s.sigma->pfCum);
}

} // namespace

double IntegrateForecast(RunContext& context, int t, int a, const double* y, const double* point,
                         const TransformSpec& transform, int s) {
  return Integrate(context, t, a, y, point, transform.dPower, DifferenceTerms(transform, s));
}

// The maximum is applied last, so it wins if the bounds cross. It caps the point but not the upper
// limit: with a maximum of 20, a point of 25 and limits 22 and 30 become 20, 20 and 30. A NaN
// point stays NaN, since comparisons with it are false.
void ClampOutputs(const RunContext& context, int from, int to, double* point, double* lower, double* upper) {
  const double floor = context.settings.bNegative ? -kFloatMax : 0.0;
  double lo = floor;
  double hi = kFloatMax;
  if (const ForecastBounds* bounds = context.pBounds; bounds != nullptr) {
    if (bounds->bUseMin) lo = std::max(bounds->dMin, floor);
    if (bounds->bUseMax) hi = std::min(bounds->dMax, kFloatMax);
  }
  for (int t = from; t < to; ++t) {
    point[t] = std::min(std::max(point[t], lo), hi);
    upper[t] = std::max(floor, std::max(upper[t], point[t]));
    lower[t] = std::max(floor, std::min(lower[t], point[t]));
  }
}

int ComputeForecastsAndLimits(RunContext& context, const ForecastOrigin& origin,
                              const TransformSpec& transform, const ForecastErrors& errors,
                              const ForecastArrays& arrays) {
  const double zLower = invcumnor(context.settings.dLowerPercentile / 100.0);
  OriginState s{context,
                origin,
                transform,
                errors,
                arrays,
                SigmaRecordToWrite(context, origin),
                transform.dPower,
                invcumnor(context.settings.dUpperPercentile / 100.0),
                {},
                {},
                {}};
  // These periods come before the first prediction, so the actual value stands in for the point
  // and both limits, with zero width.
  for (int t = 0; t < origin.first; ++t) {
    arrays.point[t] = arrays.lower[t] = arrays.upper[t] = arrays.y[t];
    if (arrays.e != nullptr) arrays.e[t] = 0.0;
  }
  if (s.sigma != nullptr) {
    s.sigma->eModelType = 0;
    s.sigma->dPow = s.power;
    s.sigma->bDeclined = 0; // an earlier origin's decline does not describe this one
  }
  PointsAndLimits(s, zLower);
  ClampOutputs(context, origin.first, origin.end, arrays.point, arrays.lower, arrays.upper);
  // A flat error is each lead's own: the lead-time error adds their variances.
  if (!errors.flatError) CumulateInPlace(errors.psi, origin.end - origin.nLen);
  // TransformedStock reads the arrays prepared here, so this has to come before LeadTimes.
  if (s.power != 1.0) PrepareUntransformedRule(s);
  LeadTimes(s);
  ApplyDecline(s);
  return 0;
}

} // namespace vantrel
