// The exported regression entry points and the statistics of single coefficients.
#include <algorithm>
#include <vector>

#include "engine/api/export_guard.h"
#include "engine/driver/input_checks.h"
#include "engine/driver/regression_driver.h"
#include "engine/records/series_arrays.h"
#include "engine/run_context.h"
#include "vantrel/regression_api.h"
#include "vantrel/regression_search.h"
#include "vantrel/statistics_api.h"

using vantrel::GuardedEntry;
using vantrel::GuardedValue;

namespace {

// What the coefficient getters return for a null record, an index out of range or an exception.
constexpr double kFailure = -999999.0;
// Standard errors at or below this count as zero in TOf.
constexpr double kZero = 1e-25;
// The bound on the index into dTheta and dSigma, whatever number of parameters the fitted curve
// uses.
constexpr int kCurveParameters = 3;
// ARIMA coefficient indices run from 0 to 8.
constexpr int kArimaTerms = 9;

// The entry points call this first, because every later check dereferences these records.
bool MissingRecords(const tseries* series, const stdstat* stats, const settingsex* settings,
                    const dreg* model, const double* data) {
  return series == nullptr || stats == nullptr || settings == nullptr || model == nullptr || data == nullptr;
}

// VNT_OK when the records and the data can be fitted: the counts in range, a history within
// single precision (the rule of every history the engine takes), finite settings and finite
// data in the columns the model names (nBeta + nRho + 1 columns of `rows` values). Counts
// the model cannot hold are left to the fit (VNT_TOO_FEW_FOR_MODEL).
int CheckRegressionInputs(const tseries& series, const settingsex& settings, const dreg& model,
                          const double* data, long long rows, int rollCount) {
  // The counts are checked before pfY is read, since they decide how many values are read from it.
  if (const int status = vantrel::CheckSeriesCounts(series, rollCount); status != VNT_OK) return status;
  if (const int status = vantrel::CheckSettings(settings); status != VNT_OK) return status;
  // The values held back for evaluation follow the history in pfY, so they must pass the same
  // test: nLen 36 and rollCount 6 test 42 values.
  if (!vantrel::AllWithinSinglePrecision(series.pfY, static_cast<long long>(series.nLen) + rollCount)) {
    return VNT_STATS_INVALID_INPUT;
  }
  // This has to come before the column count is used, as a negative or oversized count would give
  // a wrong number of values to read from data. VNT_OK here only passes the decision on to the
  // fit.
  if (model.nBeta < 0 || model.nBeta > kMaxRegressors || model.nRho < 0 || model.nRho > kMaxRhoTerms) {
    return VNT_OK;
  }
  // The extra column is the dependent one. With nBeta 3, nRho 1 and 36 rows, 5 columns or 180
  // values are tested. The 64-bit type keeps the product from overflowing an int.
  const long long columns = static_cast<long long>(model.nBeta) + model.nRho + 1;
  return vantrel::AllFinite(data, columns * rows) ? VNT_OK : VNT_STATS_INVALID_INPUT;
}

// Calls getter with a checked record and index. The bound is kMaxRegressors, the limit of the
// record, and not the nBeta of this model, so the caller must keep to the coefficients in use.
template <class Getter>
double RegressionGetter(const dreg* model, int i, Getter getter) {
  if (model == nullptr || i < 0 || i >= kMaxRegressors) return kFailure;
  return GuardedValue(kFailure, [&] { return getter(*model, i); });
}

// The counterpart of RegressionGetter for the rho terms, which have a limit of their own.
template <class Getter>
double RhoGetter(const dreg* model, int i, Getter getter) {
  if (model == nullptr || i < 0 || i >= kMaxRhoTerms) return kFailure;
  return GuardedValue(kFailure, [&] { return getter(*model, i); });
}

// A coefficient of 0.5 with a standard error of 0.25 gives 2. A standard error that is zero,
// negative or NaN fails the comparison and gives 0, so there is no division by zero.
double TOf(double coefficient, double standardError) {
  return standardError > kZero ? coefficient / standardError : 0.0;
}

// The square of a t value with n degrees of freedom follows the F distribution with 1 and n, so
// cumf gives the two-sided probability of a smaller absolute t. The sign of t plays no part. For t
// = 2 and 60 degrees of freedom, F is 4 and the result is about 0.95.
double TProbability(double t, int degreesOfFreedom) {
  const double squared = t * t;
  return cumf(&squared, 1, degreesOfFreedom);
}

// One degree is lost for each estimated coefficient: n = 48 with a constant, p = 1, q = 1, sp = 0
// and sq = 1 leaves 44.
int ArimaDegreesOfFreedom(const boxj& model, int n) {
  return n - model.bConst - model.p - model.q - model.sp - model.sq;
}

// coefficients and errors must be matching arrays of the same model, as one index is used for
// both.
double ArimaTProb(const boxj* model, int n, int i, const double* coefficients, const double* errors) {
  if (model == nullptr || i < 0 || i >= kArimaTerms) return kFailure;
  return TProbability(TOf(coefficients[i], errors[i]), ArimaDegreesOfFreedom(*model, n));
}

// The search on plain arrays: columns of L = nLen + max(nHorizon, 2h) values in the block.
int AutoRegression(tseries& series, stdstat& stats, const settingsex& settings, dreg& model,
                   const double* data, int h) {
  // The search needs at least two history values, and the holdout may not be longer than the
  // horizon.
  if (series.nLen <= 1 || series.nHorizon < h || h < 0) return VNT_TOO_FEW_FOR_MODEL;
  if (model.nBeta < 0 || model.nBeta > kMaxRegressors || model.nRho < 0 || model.nRho > kMaxRhoTerms) {
    return VNT_TOO_FEW_FOR_MODEL;
  }
  // The column length must match the caller's layout, because it is also the distance between
  // columns in data. With nLen 36, nHorizon 12 and h 8, L is 36 + max(12, 16) = 52.
  const int L = series.nLen + std::max(series.nHorizon, 2 * h);
  std::vector<std::vector<double>> columns(static_cast<std::size_t>(model.nBeta + model.nRho) + 1);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const double* start = data + c * static_cast<std::size_t>(L);
    // Column 0 is the dependent series, which is known only up to the end of the holdout. The
    // regressor columns are taken at full length, future values included. The copies leave the
    // caller's block untouched by the search.
    columns[c].assign(start, start + (c == 0 ? series.nLen + h : L));
  }
  CRegrEngine engine(columns, series.nPpc);
  engine.fit = vantrel::RegressionCandidateFitter();
  engine.SetHoldout(h);
  engine.settings = settings;

  CRegrModel best(0);
  best.holdout = h;
  best.series.nLen = series.nLen;
  best.series.nHorizon = series.nHorizon;
  vantrel::AllocSeriesArrays(best.series, h);
  // The holdout values that follow the history are copied too, so pfY must hold nLen + h values.
  if (series.pfY != nullptr) std::copy(series.pfY, series.pfY + series.nLen + h, best.series.pfY);
  bool includeConst = true;
  const int status = engine.GetBestModel(best, includeConst);
  // On failure the function leaves before anything is copied out, so the caller's forecasts,
  // statistics and model keep their contents.
  if (status != VNT_OK) return status;

  // A model with lagged terms has no values for the first lag periods, and its arrays begin after
  // them. With a lag of 2, from[0] belongs to period 2 of the caller's arrays.
  const int lag = best.GetMaxDepLag();
  const int modelLength = best.series.GetArrayLength(best.holdout);
  const auto copyOut = [&](const double* from, double* to) {
    if (from == nullptr || to == nullptr) return;
    // Periods before the lag are not written, and the second condition stops the copy at the
    // column length L. A null array on either side skips the copy.
    for (int i = 0; i < modelLength && lag + i < L; ++i) to[lag + i] = from[i];
  };
  copyOut(best.series.pfPoint, series.pfPoint);
  copyOut(best.series.pfUpper, series.pfUpper);
  copyOut(best.series.pfLower, series.pfLower);
  stats = best.stats;
  model = best.regression;
  return status;
}

} // namespace

extern "C" {

VNT_API int DlkRegression(tseries* series, stdstat* stats, settingsex* settings, dreg* model, double* data) {
  return GuardedEntry([&] {
    if (MissingRecords(series, stats, settings, model, data))
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    // The operand is widened before the addition, so two large counts cannot overflow an int.
    const long long rows = static_cast<long long>(series->nLen) + series->nHorizon;
    if (const int status = CheckRegressionInputs(*series, *settings, *model, data, rows, 0); status != VNT_OK)
      return status;
    vantrel::RunContext& shared = vantrel::SharedRunContext();
    // The stride tells the fit how far apart the columns lie in data, which remains the caller's
    // block.
    const vantrel::RegressionData columns{data, vantrel::RegressionColumnStride(*series)};
    return vantrel::RunRegression(shared, series, stats, settings, model, columns);
  });
}

VNT_API int DlkRegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model, double* data,
                            int* rollCount, rollstat* rolling) {
  return GuardedEntry([&] {
    if (MissingRecords(series, stats, settings, model, data))
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    // The held-back count extends the range of pfY that is checked. It does not change the rows of
    // the data columns, which cover history plus horizon.
    const int held = rollCount != nullptr ? *rollCount : 0;
    const long long rows = static_cast<long long>(series->nLen) + series->nHorizon;
    if (const int status = CheckRegressionInputs(*series, *settings, *model, data, rows, held);
        status != VNT_OK)
      return status;
    const vantrel::RegressionData columns{data, vantrel::RegressionColumnStride(*series)};
    return vantrel::RegressionEx(series, stats, settings, model, columns, rollCount, rolling);
  });
}

VNT_API int DlkAutoRegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model,
                                double* data, int* holdout) {
  return GuardedEntry([&] {
    if (MissingRecords(series, stats, settings, model, data))
      return static_cast<int>(VNT_STATS_INVALID_INPUT);
    const int h = holdout != nullptr ? *holdout : 0;
    // This comes before the row count, so a negative holdout cannot reach the computations below.
    if (h < 0 || h > series->nHorizon) return static_cast<int>(VNT_TOO_FEW_FOR_MODEL);
    // The same length as L in AutoRegression, so that the finite test covers every value the
    // search copies.
    const long long rows =
        static_cast<long long>(series->nLen) + std::max<long long>(series->nHorizon, 2LL * h);
    // The holdout is passed as the roll count because its actual values stand behind the history
    // in pfY.
    if (const int status = CheckRegressionInputs(*series, *settings, *model, data, rows, h); status != VNT_OK)
      return status;
    return AutoRegression(*series, *stats, *settings, *model, data, holdout != nullptr ? *holdout : 0);
  });
}

VNT_API double DlkGetTStatBeta(const dreg* model, int i) {
  return RegressionGetter(model, i, [](const dreg& m, int k) { return m.GetTStatBeta(k); });
}
VNT_API double DlkGetTProbBeta(const dreg* model, int i) {
  return RegressionGetter(model, i, [](const dreg& m, int k) { return m.GetTProbBeta(k); });
}
VNT_API double DlkGetPStatBeta(const dreg* model, int i) {
  return RegressionGetter(model, i, [](const dreg& m, int k) { return m.GetPStatBeta(k); });
}
VNT_API double DlkGetNormErrorBeta(const dreg* model, int i) {
  return RegressionGetter(model, i, [](const dreg& m, int k) { return m.GetNormErrorBeta(k); });
}
VNT_API double DlkGetElastBeta(const dreg* model, int i) {
  return RegressionGetter(model, i, [](const dreg& m, int k) { return m.GetElastBeta(k); });
}
VNT_API double DlkGetElastMeanBeta(const dreg* model, int i) {
  return RegressionGetter(model, i, [](const dreg& m, int k) { return m.GetElastMeanBeta(k); });
}
VNT_API double DlkGetTStatRho(const dreg* model, int i) {
  return RhoGetter(model, i, [](const dreg& m, int k) { return m.GetTStatRho(k); });
}
VNT_API double DlkGetTProbRho(const dreg* model, int i) {
  return RhoGetter(model, i, [](const dreg& m, int k) { return m.GetTProbRho(k); });
}
VNT_API double DlkGetPStatRho(const dreg* model, int i) {
  return RhoGetter(model, i, [](const dreg& m, int k) { return m.GetPStatRho(k); });
}
// Gives -1 for any argument, even a null model, and does not use kFailure. The alias below refers
// to this function by its symbol name, so it depends on the extern "C" linkage and on the
// definition being in the same translation unit.
VNT_API double DlkGetNormErrorRho(const dreg*, int) { return -1.0; }
// One function under both names.
VNT_API double DlkGetElastRho(const dreg* model, int i) __attribute__((alias("DlkGetNormErrorRho")));

VNT_API double GetTStat(const curvefitting* curve, int i) {
  // GetTProb relies on this test only for direct callers; it makes the same one itself, so that
  // kFailure is not taken for a t value.
  if (curve == nullptr || i < 0 || i >= kCurveParameters) return kFailure;
  return TOf(curve->dTheta[i], curve->dSigma[i]);
}

VNT_API double GetTProb(const curvefitting* curve, int n, int i) {
  if (curve == nullptr || i < 0 || i >= kCurveParameters) return kFailure;
  // The degrees of freedom are the observations less the fitted parameters: n = 36 and nParms = 3
  // give 33.
  return GuardedValue(kFailure, [&] { return TProbability(GetTStat(curve, i), n - curve->nParms); });
}

VNT_API double GetTProbA(const boxj* model, int n, int i) {
  // The null test cannot be left to ArimaTProb, because model->a and model->ea are evaluated
  // before that call. The three functions that follow need it for the same reason.
  return GuardedValue(kFailure,
                      [&] { return model ? ArimaTProb(model, n, i, model->a, model->ea) : kFailure; });
}
VNT_API double GetTProbB(const boxj* model, int n, int i) {
  return GuardedValue(kFailure,
                      [&] { return model ? ArimaTProb(model, n, i, model->b, model->eb) : kFailure; });
}
// The seasonal terms use the same degrees of freedom as the others, since all coefficients were
// estimated from the same n values.
VNT_API double GetTProbSA(const boxj* model, int n, int i) {
  return GuardedValue(kFailure,
                      [&] { return model ? ArimaTProb(model, n, i, model->sa, model->esa) : kFailure; });
}
VNT_API double GetTProbSB(const boxj* model, int n, int i) {
  return GuardedValue(kFailure,
                      [&] { return model ? ArimaTProb(model, n, i, model->sb, model->esb) : kFailure; });
}
VNT_API double GetTProbC(const boxj* model, int n) {
  if (model == nullptr) return kFailure;
  return GuardedValue(kFailure, [&] {
    // There is one constant, so no index is checked. If its standard error is zero, t is 0 and the
    // probability is that of F = 0.
    return TProbability(TOf(model->constant, model->econstant), ArimaDegreesOfFreedom(*model, n));
  });
}

} // extern "C"
