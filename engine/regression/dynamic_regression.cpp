/*
 * Estimates a regression with autoregressive errors and forecasts from it, working in place on the
 * caller's columns. Estimate drives one RegressionWork object: least squares first, then
 * alternating rho and beta fits, fit statistics, standard errors, forecasts and elasticities.
 * Several steps overwrite the columns with quasi-differenced values, so copies taken at the start
 * are put back before anything reads the data on its own scale. The residual vectors u_ and e_ and
 * the packed triangle are shared by the steps, and each step relies on what the one before left
 * there.
 */
#include "engine/regression/dynamic_regression.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/outputs/forecast_outputs.h"
#include "engine/stats/descriptive.h"
#include "engine/stats/fit_statistics.h"
#include "engine/stats/lag_polynomials.h"
#include "engine/stats/least_squares.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr double kZero = 1e-25;
constexpr int kMaxCochraneOrcuttIterations = 100;
constexpr double kRelativeImprovement = 0.001;
constexpr int kStatisticsLags = 48;
constexpr int kStatisticsHeldBack = 5;
constexpr double kUndefined = -1.0;

// The work of one call: the column table, copies of the data columns, the residual arrays
// and one packed triangle large enough for every regression of the call.
class RegressionWork {
 public:
  // The triangle is sized for the standard error step, the largest system of a call with nBeta +
  // nRho unknowns; the beta and rho fits reuse it. maxRhoLag_ stays 0 without rho terms, and
  // windows then start at period 0.
  RegressionWork(RunContext& context, dreg& model, const DynamicRegressionCall& call, tseries& series)
      : context_(context),
        model_(model),
        call_(call),
        series_(series),
        nBeta_(model.nBeta),
        nRho_(model.nRho),
        nLen_(series.nLen),
        total_(series.nLen + series.nHorizon),
        triangle_(std::max(model.nBeta + model.nRho, 1)) {
    for (int k = 0; k < nRho_; ++k) maxRhoLag_ = std::max(maxRhoLag_, model.iLagRho[k]);
    copies_.resize(static_cast<std::size_t>(nBeta_) + 1);
    actuals_.assign(total_, 0.0);
    u_.assign(total_, 0.0);
    e_.assign(total_, 0.0);
    table_.resize(static_cast<std::size_t>(nBeta_ + nRho_) + 1);
  }

  int Estimate(TransformSpec& transform);

 private:
  double* Col(int c) const { return call_.columns[c]; }
  double* Y() const { return Col(0); }
  double* X(int m) const { return Col(m + 1); }
  double* Work(int k) const { return Col(nBeta_ + 1 + k); }

  void DivideDependentByWeights();
  void CopyColumns();
  void RestoreRegressionColumns();
  void QuasiDifferenceColumns(int first, int end);
  double ComputeRegressionResiduals();
  int Solve(double* const* x, int count, int first, int end, double* out);
  int SolveBeta(int first);
  int SolveRho();
  int IterateCochraneOrcutt(double s);
  void PrepareStdErrorColumns();
  void ComputeRegressionStdErrors();
  void ForecastDynamicRegression(TransformSpec& transform);
  double InSample(int origin);
  void ForecastFrom(int origin);
  void ComputeRegressionPsiWeights(std::vector<double>& psi, double scale);
  void ComputeElasticities();

  RunContext& context_;
  dreg& model_;
  const DynamicRegressionCall& call_;
  tseries& series_;
  const int nBeta_;
  const int nRho_;
  const int nLen_;
  const int total_;
  int maxRhoLag_ = 0;
  PackedMatrix triangle_;
  std::vector<std::vector<double>> copies_;
  std::vector<double> actuals_; // dependent on the scale of the data
  std::vector<double> u_;       // structural residuals
  std::vector<double> e_;       // innovations
  std::vector<double*> table_;  // column table handed to the cross products
};

void RegressionWork::DivideDependentByWeights() {
  // The division changes the caller's column for good, so a second call on the same columns must
  // set dependentDivided. With weight 2, a value of 10 would otherwise become 5 and then 2.5.
  if (series_.pfWeight == nullptr || call_.dependentDivided) return;
  for (int t = 0; t < nLen_; ++t) {
    if (series_.pfWeight[t] > 0.0) Y()[t] /= series_.pfWeight[t];
  }
}

// Has to run after the division by weights, so that a restore brings back the divided dependent.
// Work columns are not saved.
void RegressionWork::CopyColumns() {
  for (int c = 0; c <= nBeta_; ++c) copies_[c].assign(Col(c), Col(c) + total_);
}

void RegressionWork::RestoreRegressionColumns() {
  for (int c = 0; c <= nBeta_; ++c) std::copy(copies_[c].begin(), copies_[c].end(), Col(c));
}

// z*_t = z_t - sum rho_k z_(t - L_k), from the last period down so that every lagged value
// read is still the original one.
void RegressionWork::QuasiDifferenceColumns(int first, int end) {
  // The caller must pass first no smaller than the largest rho lag, or the index would fall before
  // the column. With rho 0.5 at lag 1, the values 2, 4, 6 become 2, 3, 4; going upwards, the last
  // one would wrongly be 4.5.
  for (int c = 0; c <= nBeta_; ++c) {
    double* z = Col(c);
    for (int t = end - 1; t >= first; --t) {
      double lagged = 0.0;
      for (int k = 0; k < nRho_; ++k) lagged += model_.dRho[k] * z[t - model_.iLagRho[k]];
      z[t] -= lagged;
    }
  }
}

// u over [0, nLen), e over [L, nLen); returns the sum of squared innovations.
double RegressionWork::ComputeRegressionResiduals() {
  for (int t = 0; t < nLen_; ++t) {
    double fitted = 0.0;
    for (int m = 0; m < nBeta_; ++m) fitted += model_.dBeta[m] * X(m)[t];
    u_[t] = Y()[t] - fitted;
  }
  double s = 0.0;
  for (int t = maxRhoLag_; t < nLen_; ++t) {
    double lagged = 0.0;
    for (int k = 0; k < nRho_; ++k) lagged += model_.dRho[k] * u_[t - model_.iLagRho[k]];
    e_[t] = u_[t] - lagged;
    s += e_[t] * e_[t];
  }
  return s;
}

// Least squares of x[0] on x[1 .. count-1] over [first, end) into out; out is untouched
// when the normal equations are not positive definite.
int RegressionWork::Solve(double* const* x, int count, int first, int end, double* out) {
  std::vector<double> b(count);
  CrossProductMatrix(x, first, end, count, triangle_.Rows(), b.data());
  // Entry 0 of b belongs to the dependent itself, so the right-hand side for the count - 1
  // unknowns starts at entry 1.
  return CholeskySolve(context_, triangle_.Rows(), b.data() + 1, out, count - 1, nullptr);
}

int RegressionWork::SolveBeta(int first) {
  for (int c = 0; c <= nBeta_; ++c) table_[c] = Col(c);
  return Solve(table_.data(), nBeta_ + 1, first, nLen_, model_.dBeta);
}

// u on its own lags: the work columns receive u_(t - L_k) over the window.
int RegressionWork::SolveRho() {
  table_[0] = u_.data();
  for (int k = 0; k < nRho_; ++k) {
    for (int t = maxRhoLag_; t < nLen_; ++t) Work(k)[t] = u_[t - model_.iLagRho[k]];
    table_[k + 1] = Work(k);
  }
  return Solve(table_.data(), nRho_ + 1, maxRhoLag_, nLen_, model_.dRho);
}

// Alternates between rho given the residuals and beta given rho. The s passed in is the sum of
// squares with rho at 0, against which the first pass is judged.
int RegressionWork::IterateCochraneOrcutt(double s) {
  for (int iteration = 0; iteration < kMaxCochraneOrcuttIterations; ++iteration) {
    if (const int failed = SolveRho(); failed != 0) return failed;
    RestoreRegressionColumns();
    QuasiDifferenceColumns(maxRhoLag_, nLen_);
    const int failed = SolveBeta(maxRhoLag_);
    // Restored before the failure test, so the caller's columns are whole on either way out, and
    // the residuals below need the original values.
    RestoreRegressionColumns();
    if (failed != 0) return failed;
    const double previous = s;
    s = ComputeRegressionResiduals();
    // Goes on only while the sum of squares falls by more than 0.1 percent. A drop from 100 to 90
    // continues, one from 100 to 99.95 stops, and so does a rise. The condition is negated so that
    // a NaN also ends the loop. The coefficients of the last pass are kept.
    if (!(previous > kZero && (previous - s) / previous > kRelativeImprovement)) break;
  }
  return 0;
}

// Standard errors from the design of the quasi-differenced regressors and the lagged
// structural residuals; a failing factorisation or inverse keeps the previous values.
void RegressionWork::PrepareStdErrorColumns() {
  QuasiDifferenceColumns(maxRhoLag_, nLen_);
  table_[0] = Y();
  for (int m = 0; m < nBeta_; ++m) table_[m + 1] = X(m);
  for (int k = 0; k < nRho_; ++k) {
    for (int t = maxRhoLag_; t < nLen_; ++t) Work(k)[t] = u_[t - model_.iLagRho[k]];
    table_[nBeta_ + 1 + k] = Work(k);
  }
}

void RegressionWork::ComputeRegressionStdErrors() {
  const int order = nBeta_ + nRho_;
  PrepareStdErrorColumns();
  std::vector<double> b(order + 1);
  double** rows = triangle_.Rows();
  CrossProductMatrix(table_.data(), maxRhoLag_, nLen_, order + 1, rows, b.data());
  // Placed ahead of the early returns below, so a singular design cannot leave differenced columns
  // behind.
  RestoreRegressionColumns();
  if (CholeskyFactor(context_, rows, order) != 0) return;
  if (CholeskyInverse(context_, rows, rows, order) != 0) return;
  // Takes sigma from the stdstat that ComputeFitStatistics was given, which is why Estimate calls
  // that first. Without a stdstat the errors become 0.
  const double sigma = context_.pStdStat != nullptr ? context_.pStdStat->sigma : 0.0;
  // Element 0 of a packed row is its diagonal, here the variance factor of that coefficient.
  for (int m = 0; m < nBeta_; ++m) model_.dSigBeta[m] = sigma * std::sqrt(rows[m][0]);
  for (int k = 0; k < nRho_; ++k) model_.dSigRho[k] = sigma * std::sqrt(rows[nBeta_ + k][0]);
}

// Fitted values of [0, origin) into pfPoint and u; returns the sum of squared one-step errors
// from L on.
double RegressionWork::InSample(int origin) {
  double s = 0.0;
  double* point = series_.pfPoint;
  for (int t = 0; t < origin; ++t) {
    double fitted = 0.0;
    for (int m = 0; m < nBeta_; ++m) fitted += model_.dBeta[m] * X(m)[t];
    // Stored before the rho terms are added, so u_ stays the structural residual that later
    // periods and ForecastFrom build on.
    u_[t] = Y()[t] - fitted;
    if (t >= maxRhoLag_) {
      for (int k = 0; k < nRho_; ++k) fitted += model_.dRho[k] * u_[t - model_.iLagRho[k]];
      s += (Y()[t] - fitted) * (Y()[t] - fitted);
    }
    point[t] = fitted;
  }
  return s;
}

// Error forecasts and point forecasts of [origin, N): lagged-dependent regressors read the
// actual values before the origin and the point forecasts from it on.
void RegressionWork::ForecastFrom(int origin) {
  // A separate copy is extended, because u_ itself is handed on to the limits step. Future
  // innovations count as 0: with rho 0.5 at lag 1 and a last residual of 4, the error forecasts
  // are 2, 1, 0.5.
  std::vector<double> error(u_.begin(), u_.begin() + origin);
  error.resize(total_, 0.0);
  double* point = series_.pfPoint;
  for (int t = origin; t < total_; ++t) {
    double value = 0.0;
    for (int k = 0; k < nRho_; ++k) {
      const int s = t - model_.iLagRho[k];
      if (s >= 0) value += model_.dRho[k] * error[s];
    }
    error[t] = value;
  }
  // Must run forwards, as later periods read earlier forecasts. With origin 100 and lag 2, periods
  // 100 and 101 use Y at 98 and 99, and period 102 uses the forecast for 100.
  for (int t = origin; t < total_; ++t) {
    double value = error[t];
    for (int m = 0; m < nBeta_; ++m) {
      const int s = t - model_.iEndoLag[m];
      double v = X(m)[t];
      if (model_.bEndo[m] != 0 && s >= 0) v = s < origin ? Y()[s] : point[s];
      value += model_.dBeta[m] * v;
    }
    point[t] = value;
  }
}

// psi weights of the autoregressive operator (1 - sum endogenous beta B^l)(1 - sum rho B^L),
// each multiplied by scale. A later term of the same lag replaces an earlier one.
void RegressionWork::ComputeRegressionPsiWeights(std::vector<double>& psi, double scale) {
  int endoOrder = 0;
  for (int m = 0; m < nBeta_; ++m) {
    if (model_.bEndo[m] != 0) endoOrder = std::max(endoOrder, model_.iEndoLag[m]);
  }
  std::vector<double> endo(endoOrder + 1, 0.0);
  std::vector<double> rho(maxRhoLag_ + 1, 0.0);
  endo[0] = rho[0] = 1.0;
  for (int m = 0; m < nBeta_; ++m) {
    if (model_.bEndo[m] != 0 && model_.iEndoLag[m] > 0) endo[model_.iEndoLag[m]] = -model_.dBeta[m];
  }
  for (int k = 0; k < nRho_; ++k) {
    if (model_.iLagRho[k] > 0) rho[model_.iLagRho[k]] = -model_.dRho[k];
  }
  // Multiplying the two operators and flipping signs gives one autoregression. A lag 1 beta of 0.5
  // and a lag 1 rho of 0.3 yield 1 - 0.8B + 0.15B^2, hence phi 0.8 and -0.15.
  const int order = endoOrder + maxRhoLag_;
  std::vector<double> product(order + 1);
  MultiplyPolynomials(endo.data(), endoOrder, rho.data(), maxRhoLag_, product.data());
  // Kept at one element or more, so phi has valid storage even at order 0.
  std::vector<double> phi(std::max(order, 1), 0.0);
  for (int j = 1; j <= order; ++j) phi[j - 1] = -product[j];
  std::fill(psi.begin(), psi.end(), 0.0);
  PsiWeights(context_, ArimaPolynomials{.phi = phi.data(), .p = order}, psi.data(),
             static_cast<int>(psi.size()));
  for (double& weight : psi) weight *= scale;
}

void RegressionWork::ForecastDynamicRegression(TransformSpec& transform) {
  // Clears a status left by earlier steps, such as a failed standard error factorisation, which
  // would otherwise end the loop after its first origin.
  SetStatus(context_, VNT_OK);
  RestoreRegressionColumns();
  if (call_.rolling != nullptr) InitRollingEval(call_.rolling, call_.rollingCount);
  const int passes = std::max(call_.rollingCount, 1);
  std::vector<double> psi(static_cast<std::size_t>(total_ - nLen_) + 1, 0.0);
  // Runs from the latest origin down to nLen, overwriting the series outputs on each pass, so the
  // forecasts from the end of the fit remain. With nLen 100 and a rolling count of 3 the origins
  // are 102, 101 and 100.
  for (int origin = nLen_ + passes - 1; origin >= nLen_; --origin) {
    const double s = InSample(origin);
    ForecastFrom(origin);
    const int count = origin - maxRhoLag_;
    // Scales the weights by the root mean squared one-step error up to this origin, or by 0 when
    // no period is left after the rho lags.
    ComputeRegressionPsiWeights(psi, count > 0 ? std::sqrt(s / count) : 0.0);
    // One origin runs without a rolling count as well, but only held-back values are scored.
    const ForecastOrigin where{
        maxRhoLag_, nLen_, origin, total_, call_.rollingCount, std::max(series_.nPpc, 1), false};
    const ForecastErrors errors{psi.data(), nullptr};
    const ForecastArrays arrays{actuals_.data(), u_.data(),       series_.pfPoint, series_.pfLower,
                                series_.pfUpper, series_.pfStock, call_.rolling};
    ComputeForecastsAndLimits(context_, where, transform, errors, arrays);
    // The failure stays in the context's status; Estimate still returns 0.
    if (GetStatus(context_) != VNT_OK) break;
  }
}

// Reads pfPoint before the outputs are multiplied by the weights, so forecasts and regressors are
// on the same footing. A ratio with no usable denominator is reported as -1. With beta 2, a first
// horizon value of 5 and a forecast of 20, the elasticity is 0.5.
void RegressionWork::ComputeElasticities() {
  const int first = maxRhoLag_;
  const double sy = StdevThrough(Y(), first, nLen_ - 1);
  const double meanPoint = MeanBetween(series_.pfPoint, first, nLen_);
  const double firstForecast = total_ > nLen_ ? series_.pfPoint[nLen_] : 0.0;
  for (int m = 0; m < nBeta_; ++m) {
    const double beta = model_.dBeta[m];
    const double sx = StdevThrough(X(m), first, nLen_ - 1);
    const double meanX = MeanBetween(X(m), first, nLen_);
    model_.adStdCoeffBeta[m] = sy == 0.0 ? kUndefined : beta * sx / sy;
    model_.adElastBeta[m] = std::fabs(firstForecast) <= kZero || total_ <= nLen_
                                ? kUndefined
                                : beta * X(m)[nLen_] / firstForecast;
    model_.adElastMeanBeta[m] = std::fabs(meanPoint) <= kZero ? kUndefined : beta * meanX / meanPoint;
  }
}

int RegressionWork::Estimate(TransformSpec& transform) {
  DivideDependentByWeights();
  CopyColumns();
  const double power = transform.dPower;
  for (int t = 0; t < total_; ++t) actuals_[t] = BoxCoxInverse(context_, Y()[t], power);

  if (const int failed = SolveBeta(0); failed != 0) return failed;
  // The plain fit has no error model yet; rho values left in the record would distort e_ and the
  // starting sum of squares.
  std::fill_n(model_.dRho, nRho_, 0.0);
  const double s = ComputeRegressionResiduals();
  if (nRho_ > 0) {
    if (const int failed = IterateCochraneOrcutt(s); failed != 0) return failed;
  }
  ComputeFitStatistics(context_, actuals_.data(), e_.data(), nullptr, context_.pStdStat, nBeta_ + nRho_,
                       maxRhoLag_, nLen_, &power, kStatisticsLags, kStatisticsHeldBack);
  ComputeRegressionStdErrors();
  ForecastDynamicRegression(transform);
  if (context_.bFullCall != 0 && nLen_ - maxRhoLag_ > 1) ComputeElasticities();
  // Comes last, since the steps above work with the divided dependent.
  if (series_.pfWeight != nullptr) {
    MultiplyOutputsByWeights(series_.pfPoint, series_.pfUpper, series_.pfLower, series_.pfStock,
                             series_.pfWeight, nLen_, total_);
  }
  return 0;
}

} // namespace

// After the call the caller's regression columns hold their input values again, apart from the
// division by weights in column 0, and the work columns hold scratch values.
int FitDynamicRegression(RunContext& context, dreg& model, const DynamicRegressionCall& call, tseries& series,
                         TransformSpec& transform) {
  RegressionWork work(context, model, call, series);
  return work.Estimate(transform);
}

} // namespace vantrel
