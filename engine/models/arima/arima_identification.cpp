#include "engine/models/arima/arima_identification.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/models/arima/arima_core.h"
#include "engine/models/arima/arima_estimation.h"
#include "engine/models/arima/canonical_state.h"
#include "engine/run_context.h"
#include "engine/stats/autocorrelations.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/numeric_limits.h"

namespace vantrel {
namespace {

// Autocovariances and an impulse response of one part, sized for the largest case: 19 lags
// and an impulse response padded with zeros beyond its 2K + 1 computed terms.
struct PartAnalysis {
  std::array<double, kMaxIdentificationLags + 1> gamma{};
  std::array<double, 2 * kMaxIdentificationLags + 2> psi{};
  int C = 0;
};

// Autocovariances of z[start .. end-1] at multiples of step.
void Autocovariances(const double* z, int start, int end, int step, PartAnalysis& part) {
  part.gamma.fill(0.0);
  part.C = SteppedAutocovariances(z + start, end - start, part.gamma.data(), kMaxIdentificationLags, step,
                                  kMinLastLagProducts);
}

// The series a part is identified on: the residuals of the model with that part removed
// (when `filter` is set), else the prepared series itself. nullptr when the residuals could
// not be computed.
const double* PartSeries(RunContext& context, const double* w, int start, int end, const boxj& model, int s,
                         bool seasonalPart, bool filter, std::vector<double>& residuals) {
  if (!filter) return w;
  boxj other = model;
  if (seasonalPart) {
    other.sp = other.sq = 0;
  } else {
    other.p = other.q = 0;
  }
  residuals.assign(end, 0.0);
  if (ArimaSumOfSquares(context, w, start, end, other, nullptr, residuals.data(), nullptr, s) ==
      kNumericFailure)
    return nullptr;
  return residuals.data();
}

void ClearPart(boxj& model, bool seasonalPart) {
  if (seasonalPart) {
    model.sp = model.sq = 0;
  } else {
    model.p = model.q = 0;
  }
}

int ArmaOrderCount(const boxj& model) { return model.p + model.q + model.sp + model.sq; }

// The seasonal step of one search pass; false ends the search (status set). seasonalOn is
// switched off when the seasonal part shows no structure.
bool SeasonalSearchStep(RunContext& context, boxj& model, const double* w, int start, int end, int s,
                        int pass, bool& seasonalOn) {
  if (!seasonalOn) {
    ClearPart(model, true);
    return true;
  }
  std::vector<double> residuals;
  const double* z =
      PartSeries(context, w, start, end, model, s, true, pass >= 2 && model.p + model.q > 0, residuals);
  if (z == nullptr) {
    SetStatus(context, VNT_ARIMA_NO_CRITERION);
    return false;
  }
  PartAnalysis part;
  Autocovariances(z, start, end, s, part);
  int D = 0;
  if (part.C > 0 && !IsZero(part.gamma[1])) {
    D = CanonicalStateModel(context, part.gamma.data(), part.C, end - start, part.psi.data(), -1);
    if (D < 0) return false;
  }
  if (D == 0) {
    seasonalOn = false;
    ClearPart(model, true);
    return true;
  }
  return EvaluateArmaCandidates(context, part.psi.data(), 2 * D + 1, part.C, model, D, w, start, end, s,
                                true) == 0;
}

// The regular step of one search pass; false ends the search. tooShort is set when the
// series has no regular lag.
bool RegularSearchStep(RunContext& context, boxj& model, const double* w, int start, int end, int s,
                       bool& tooShort) {
  std::vector<double> residuals;
  const double* z = PartSeries(context, w, start, end, model, s, false, model.sp + model.sq > 0, residuals);
  if (z == nullptr) {
    SetStatus(context, VNT_ARIMA_NO_CRITERION);
    return false;
  }
  PartAnalysis part;
  Autocovariances(z, start, end, 1, part);
  ClearPart(model, false);
  if (part.C == 0) {
    SetStatus(context, VNT_TOO_FEW_FOR_DIFFERENCING);
    tooShort = true;
    return true;
  }
  if (IsZero(part.gamma[1])) return true;
  const int order = CanonicalStateModel(context, part.gamma.data(), part.C, end - start, part.psi.data(), -1);
  if (order < 0) return false;
  const int D = std::min(part.C / 2, order);
  if (D == 0) return true;
  return EvaluateArmaCandidates(context, part.psi.data(), 2 * D + 1, part.C, model, D, w, start, end, s,
                                false) == 0;
}

// Starting values of one part from the impulse response of its series; false on failure.
bool InitialPartEstimates(RunContext& context, const double* w, int start, int end, boxj& model, int s,
                          bool seasonalPart, bool filter) {
  const int arOrder = seasonalPart ? model.sp : model.p;
  const int maOrder = seasonalPart ? model.sq : model.q;
  std::vector<double> residuals;
  const double* z = PartSeries(context, w, start, end, model, s, seasonalPart, filter, residuals);
  if (z == nullptr) return false;
  ClearArimaCoefficients(model);
  PartAnalysis part;
  Autocovariances(z, start, end, seasonalPart ? s : 1, part);
  if (part.C < arOrder + maOrder) {
    SetStatus(context, VNT_TOO_FEW_FOR_DIFFERENCING);
    return false;
  }
  const int D = CanonicalStateModel(context, part.gamma.data(), part.C, end - start, part.psi.data(),
                                    std::max(arOrder, maOrder));
  if (D < 0) return false;
  // The seasonal fit is exact (as many equations as coefficients); terms beyond the computed
  // impulse response count as 0.
  const int psiCount = seasonalPart ? arOrder + maOrder + 1 : 2 * D + 1;
  std::array<double, 2 * kMaxArimaOrder> x{};
  if (FitArmaToImpulseResponse(context, part.psi.data(), psiCount, x.data(), arOrder, maOrder) != VNT_OK)
    return false;
  StoreArmaCoefficients(x.data(), arOrder, maOrder, seasonalPart ? std::max(s, 2) : 1, model);
  return true;
}

} // namespace

void StoreArmaCoefficients(const double* x, int arOrder, int maOrder, int step, boxj& model) {
  double* ar = step < 2 ? model.a : model.sa;
  double* ma = step < 2 ? model.b : model.sb;
  if (step < 2) {
    model.p = static_cast<short>(arOrder);
    model.q = static_cast<short>(maOrder);
  } else {
    model.sp = static_cast<short>(arOrder);
    model.sq = static_cast<short>(maOrder);
  }
  for (int i = 0; i < arOrder; ++i) ar[i] = x[i];
  for (int j = 0; j < maOrder; ++j) ma[j] = -x[arOrder + j];
}

int EvaluateArmaCandidates(RunContext& context, const double* psi, int psiCount, int C, boxj& model, int D,
                           const double* w, int start, int end, int s, bool seasonal) {
  const int n = std::min(C, kMaxArimaOrder);
  const int maxAr = 2 - (seasonal ? model.sd : model.d);
  double best = std::numeric_limits<double>::infinity();
  boxj winner = model;
  for (int i = 0; i <= n && i <= maxAr && i <= D; ++i) {
    const int j1 = std::min(n - i, D);
    // With a state of order 2 or more the model without any coefficient of this part is no
    // candidate.
    const int j0 = std::min(j1, i == 0 && D >= 2 ? 1 : 0);
    for (int m = j1; m >= j0; --m) {
      std::array<double, 2 * kMaxArimaOrder> x{};
      if (i + m > 0 && FitArmaToImpulseResponse(context, psi, psiCount, x.data(), i, m) != VNT_OK)
        x.fill(0.0);
      boxj candidate = model;
      StoreArmaCoefficients(x.data(), i, m, seasonal ? std::max(s, 2) : 1, candidate);
      const double S = ArimaSumOfSquares(context, w, start, end, candidate, nullptr, nullptr, nullptr, s);
      // A failed sum of squares marks the candidate, whatever the criterion makes of it.
      if (S == kNumericFailure) continue;
      const double criterion = BicScore(S, ArmaOrderCount(candidate), end - start);
      if (criterion < best) {
        winner = candidate;
        best = criterion;
      }
    }
  }
  if (best == std::numeric_limits<double>::infinity()) {
    SetStatus(context, VNT_ARIMA_NO_CRITERION);
    return 1;
  }
  model = winner;
  return 0;
}

int SearchArimaOrders(RunContext& context, boxj& model, const double* w, int start, int end, int s,
                      bool evaluateOnly) {
  bool seasonalOn = s >= 2 && end - start >= 2 * s;
  const int passes = evaluateOnly ? 1 : 2;
  model.constant = 0.0;
  model.p = model.q = model.sp = model.sq = 0;
  bool tooShort = false;
  for (int pass = 1; pass <= passes; ++pass) {
    if (!SeasonalSearchStep(context, model, w, start, end, s, pass, seasonalOn)) return 1;
    if (!RegularSearchStep(context, model, w, start, end, s, tooShort)) return 1;
    if (!seasonalOn) break;
  }
  return tooShort ? 1 : 0;
}

double InitialArimaEstimates(RunContext& context, const double* w, int start, int end, boxj& model, int s) {
  for (int pass = 1;; ++pass) {
    const bool seasonal = model.sp + model.sq > 0;
    const bool regular = model.p + model.q > 0;
    if (seasonal && !InitialPartEstimates(context, w, start, end, model, s, true, pass >= 2 && regular))
      return kNumericFailure;
    if (regular && !InitialPartEstimates(context, w, start, end, model, s, false, seasonal))
      return kNumericFailure;
    const double S = ArimaSumOfSquares(context, w, start, end, model, nullptr, nullptr, nullptr, s);
    if (S == kNumericFailure) return S;
    if (!seasonal || !regular || pass + 1 > 2) {
      ShrinkArimaPolynomials(model);
      return S;
    }
  }
}

} // namespace vantrel
