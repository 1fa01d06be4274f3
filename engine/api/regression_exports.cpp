// The exported regression entry points and the statistics of single coefficients.
#include <algorithm>

#include "engine/api/export_guard.h"
#include "engine/driver/regression_driver.h"
#include "engine/run_context.h"
#include "vantrel/regression_api.h"
#include "vantrel/statistics_api.h"

using vantrel::GuardedEntry;
using vantrel::GuardedValue;

namespace {

constexpr double kFailure = -999999.0;
constexpr double kZero = 1e-25;
constexpr int kCurveParameters = 3;
constexpr int kArimaTerms = 9;

bool MissingRecords(const tseries* series, const stdstat* stats, const settingsex* settings,
                    const dreg* model, const double* data) {
  return series == nullptr || stats == nullptr || settings == nullptr || model == nullptr || data == nullptr;
}

template <class Getter>
double RegressionGetter(const dreg* model, int i, Getter getter) {
  if (model == nullptr || i < 0 || i >= kMaxRegressors) return kFailure;
  return GuardedValue(kFailure, [&] { return getter(*model, i); });
}

template <class Getter>
double RhoGetter(const dreg* model, int i, Getter getter) {
  if (model == nullptr || i < 0 || i >= kMaxRhoTerms) return kFailure;
  return GuardedValue(kFailure, [&] { return getter(*model, i); });
}

double TOf(double coefficient, double standardError) {
  return standardError > kZero ? coefficient / standardError : 0.0;
}

double TProbability(double t, int degreesOfFreedom) {
  const double squared = t * t;
  return cumf(&squared, 1, degreesOfFreedom);
}

int ArimaDegreesOfFreedom(const boxj& model, int n) {
  return n - model.bConst - model.p - model.q - model.sp - model.sq;
}

double ArimaTProb(const boxj* model, int n, int i, const double* coefficients, const double* errors) {
  if (model == nullptr || i < 0 || i >= kArimaTerms) return kFailure;
  return TProbability(TOf(coefficients[i], errors[i]), ArimaDegreesOfFreedom(*model, n));
}

} // namespace

extern "C" {

VNT_API int DlkRegression(tseries* series, stdstat* stats, settingsex* settings, dreg* model, double* data) {
  return GuardedEntry([&] {
    if (MissingRecords(series, stats, settings, model, data)) return static_cast<int>(VNT_TOO_FEW_FOR_MODEL);
    vantrel::RunContext& shared = vantrel::SharedRunContext();
    const vantrel::RegressionData columns{data, vantrel::RegressionColumnStride(*series)};
    return vantrel::RunRegression(shared, series, stats, settings, model, columns);
  });
}

VNT_API int DlkRegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model, double* data,
                            int* rollCount, rollstat* rolling) {
  return GuardedEntry([&] {
    if (MissingRecords(series, stats, settings, model, data)) return static_cast<int>(VNT_TOO_FEW_FOR_MODEL);
    const vantrel::RegressionData columns{data, vantrel::RegressionColumnStride(*series)};
    return vantrel::RegressionEx(series, stats, settings, model, columns, rollCount, rolling);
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
VNT_API double DlkGetNormErrorRho(const dreg*, int) { return -1.0; }
// One function under both names.
VNT_API double DlkGetElastRho(const dreg* model, int i) __attribute__((alias("DlkGetNormErrorRho")));

VNT_API double GetTStat(const curvefitting* curve, int i) {
  if (curve == nullptr || i < 0 || i >= kCurveParameters) return kFailure;
  return TOf(curve->dTheta[i], curve->dSigma[i]);
}

VNT_API double GetTProb(const curvefitting* curve, int n, int i) {
  if (curve == nullptr || i < 0 || i >= kCurveParameters) return kFailure;
  return GuardedValue(kFailure, [&] { return TProbability(GetTStat(curve, i), n - curve->nParms); });
}

VNT_API double GetTProbA(const boxj* model, int n, int i) {
  return GuardedValue(kFailure,
                      [&] { return model ? ArimaTProb(model, n, i, model->a, model->ea) : kFailure; });
}
VNT_API double GetTProbB(const boxj* model, int n, int i) {
  return GuardedValue(kFailure,
                      [&] { return model ? ArimaTProb(model, n, i, model->b, model->eb) : kFailure; });
}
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
    return TProbability(TOf(model->constant, model->econstant), ArimaDegreesOfFreedom(*model, n));
  });
}

} // extern "C"
