// Marquardt's damped Gauss-Newton iterations on the back-forecast sum of squares.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "engine/models/arima/arima_core.h"
#include "engine/models/arima/arima_estimation.h"
#include "engine/run_context.h"
#include "engine/stats/lag_polynomials.h"
#include "engine/stats/least_squares.h"
#include "engine/stats/numeric_limits.h"

namespace vantrel {
namespace {

// Everything one estimation works on, allocated once before the iterations.
struct MarquardtWork {
  MarquardtWork(int k, int rows, int end)
      : beta(k),
        delta(k),
        scale(k),
        gradient(k),
        step(k),
        trial(k),
        scaled(k),
        system(k),
        inverse(k),
        residuals(static_cast<size_t>(k + 1) * rows),
        series(end) {}
  std::vector<double> beta, delta, scale, gradient, step, trial;
  PackedMatrix scaled;  // the scaled normal matrix A*
  PackedMatrix system;  // what goes into the decomposition
  PackedMatrix inverse; // its inverse
  // Column c (c = 0 at the current point, j + 1 with parameter j perturbed): T pre-sample
  // residuals in time order, then the sample residuals.
  std::vector<double> residuals;
  std::vector<double> series; // sample residuals indexed like the series
};

class Marquardt {
 public:
  Marquardt(RunContext& context, const double* w, boxj& model, int start, int end, int s)
      : context_(context),
        w_(w),
        model_(model),
        start_(start),
        end_(end),
        s_(s),
        k_(ArimaParameterCount(model)),
        T_(DefaultBackcastWindow(model, s)),
        rows_(T_ + end - start),
        work_(k_, rows_, end) {}

  // Returns 0, or 1 when a sum of squares failed.
  int Run(double* predictions, double tolParam, double tolSS);

 private:
  double* Column(int c) { return work_.residuals.data() + static_cast<size_t>(c) * rows_; }
  // Sum of squares of `model` with its residuals into column c.
  double SumIntoColumn(boxj& model, int c);
  void FormNormalEquations();
  // Damped tries; returns the sum of squares reached and whether a trial vector was formed.
  double DampedSteps(double S0, bool& formedTrial);
  bool ConvergedAfter(bool formedTrial, double S, double tolParam, double tolSS) const;
  void FinishExactFit(double* predictions);
  void SetStandardErrors(double S, double* predictions);

  RunContext& context_;
  const double* w_;
  boxj& model_;
  int start_, end_, s_, k_, T_, rows_;
  MarquardtWork work_;
  double damping_ = 0.1;
  double lastDecrease_ = std::numeric_limits<double>::infinity();
};

double Marquardt::SumIntoColumn(boxj& model, int c) {
  double* column = Column(c);
  const double S =
      ArimaSumOfSquares(context_, w_, start_, end_, model, nullptr, work_.series.data(), column, s_, T_);
  if (S != kNumericFailure)
    std::copy(work_.series.begin() + start_, work_.series.begin() + end_, column + T_);
  return S;
}

void Marquardt::FormNormalEquations() {
  // Derivative columns x_tj = (e_t(beta) - e_t(beta + delta_j)) / delta_j, kept in place of the
  // perturbed residuals.
  const double* e = Column(0);
  for (int j = 0; j < k_; ++j) {
    double* x = Column(j + 1);
    for (int t = 0; t < rows_; ++t) x[t] = (e[t] - x[t]) / work_.delta[j];
  }
  for (int j = 0; j < k_; ++j) {
    const double* xj = Column(j + 1);
    for (int l = j; l < k_; ++l) {
      const double* xl = Column(l + 1);
      double sum = 0.0;
      for (int t = 0; t < rows_; ++t) sum += xj[t] * xl[t];
      work_.scaled.At(j, l) = sum;
    }
    double g = 0.0;
    for (int t = 0; t < rows_; ++t) g += e[t] * xj[t];
    work_.gradient[j] = g;
  }
  for (int j = 0; j < k_; ++j) {
    const double diagonal = work_.scaled.At(j, j);
    work_.scale[j] = diagonal <= kZeroTolerance ? 1.0 : std::sqrt(diagonal);
  }
  for (int j = 0; j < k_; ++j) {
    for (int l = j + 1; l < k_; ++l) work_.scaled.At(j, l) /= work_.scale[j] * work_.scale[l];
    work_.scaled.At(j, j) = 1.0;
    work_.gradient[j] /= work_.scale[j];
  }
}

double Marquardt::DampedSteps(double S0, bool& formedTrial) {
  formedTrial = false;
  for (int attempt = 0; attempt < kMarquardtTries; ++attempt) {
    for (int j = 0; j < k_; ++j) {
      for (int l = j; l < k_; ++l) work_.system.At(j, l) = work_.scaled.At(j, l);
      work_.system.At(j, j) = 1.0 + damping_;
    }
    if (CholeskyFactor(context_, work_.system.Rows(), k_) != 0) return S0;
    if (CholeskyInverse(context_, work_.system.Rows(), work_.inverse.Rows(), k_) != 0) return S0;
    for (int j = 0; j < k_; ++j) {
      double h = 0.0;
      for (int l = 0; l < k_; ++l) {
        h += (l >= j ? work_.inverse.At(j, l) : work_.inverse.At(l, j)) * work_.gradient[l];
      }
      work_.trial[j] = work_.beta[j] + h / work_.scale[j];
    }
    boxj candidate = model_;
    UnpackArimaParameters(work_.trial.data(), candidate);
    ShrinkArimaPolynomials(candidate);
    PackArimaParameters(candidate, work_.trial.data());
    formedTrial = true;
    const double S =
        ArimaSumOfSquares(context_, w_, start_, end_, candidate, nullptr, nullptr, nullptr, s_, T_);
    if (S != kNumericFailure && S < S0) {
      UnpackArimaParameters(work_.trial.data(), model_);
      damping_ *= 0.5;
      lastDecrease_ = S0 - S;
      return S;
    }
    damping_ *= 2.0;
  }
  return S0;
}

bool Marquardt::ConvergedAfter(bool formedTrial, double S, double tolParam, double tolSS) const {
  // Without any trial the step counts as the last parameter's perturbation.
  double largest = formedTrial ? 0.0 : work_.delta[k_ - 1];
  if (formedTrial) {
    for (int j = 0; j < k_; ++j) largest = std::max(largest, std::fabs(work_.trial[j] - work_.beta[j]));
  }
  return largest < tolParam || lastDecrease_ < S * tolSS;
}

void Marquardt::FinishExactFit(double* predictions) {
  std::vector<double> zeros(k_, 0.0);
  SetArimaStandardErrors(zeros.data(), model_, 0.0);
  ArimaSumOfSquares(context_, w_, start_, end_, model_, predictions, nullptr, nullptr, s_, T_);
}

void Marquardt::SetStandardErrors(double S, double* predictions) {
  // The covariance belongs to the linearisation at the start of the last iteration.
  for (int j = 0; j < k_; ++j) {
    for (int l = j; l < k_; ++l)
      work_.system.At(j, l) = work_.scaled.At(j, l) * work_.scale[j] * work_.scale[l];
  }
  if (CholeskyFactor(context_, work_.system.Rows(), k_) != 0) return;
  if (CholeskyInverse(context_, work_.system.Rows(), work_.inverse.Rows(), k_) != 0) return;
  std::vector<double> diagonal(k_);
  for (int j = 0; j < k_; ++j) diagonal[j] = work_.inverse.At(j, j);
  // The pre-sample residuals are in S; the divisor counts the sample points only.
  SetArimaStandardErrors(diagonal.data(), model_, S / (end_ - start_));
  ArimaSumOfSquares(context_, w_, start_, end_, model_, predictions, nullptr, nullptr, s_, T_);
}

int Marquardt::Run(double* predictions, double tolParam, double tolSS) {
  double S = 0.0;
  bool exactFit = false;
  for (int iteration = 0; iteration < kMarquardtIterations; ++iteration) {
    const double S0 = SumIntoColumn(model_, 0);
    if (S0 == kNumericFailure) return 1;
    S = S0;
    exactFit = S0 < kZeroTolerance;
    if (exactFit) continue; // nothing to improve; no step is taken
    PackArimaParameters(model_, work_.beta.data());
    for (int j = 0; j < k_; ++j) {
      work_.delta[j] = std::max(std::fabs(work_.beta[j]) * 0.001, 0.001);
      boxj perturbed = model_;
      work_.trial = work_.beta;
      work_.trial[j] += work_.delta[j];
      UnpackArimaParameters(work_.trial.data(), perturbed);
      if (SumIntoColumn(perturbed, j + 1) == kNumericFailure) return 1;
    }
    FormNormalEquations();
    bool formedTrial = false;
    S = DampedSteps(S0, formedTrial);
    if (ConvergedAfter(formedTrial, S, tolParam, tolSS)) break;
  }
  // An exact fit is a success: its standard errors are 0 and its predictions the series.
  if (exactFit) {
    FinishExactFit(predictions);
  } else {
    SetStandardErrors(S, predictions);
  }
  return 0;
}

} // namespace

int EstimateArima(RunContext& context, const double* w, boxj& model, int start, int end, double* predictions,
                  int s, double tolParam, double tolSS) {
  if (IsStationaryAr(model.b, model.q, nullptr) == 0 || IsStationaryAr(model.sb, model.sq, nullptr) == 0) {
    SetStatus(context, VNT_MA_NOT_INVERTIBLE);
  }
  if (IsStationaryAr(model.a, model.p, nullptr) == 0 || IsStationaryAr(model.sa, model.sp, nullptr) == 0) {
    SetStatus(context, VNT_AR_NOT_STATIONARY);
  }
  if (ArimaParameterCount(model) == 0) return 0;
  try {
    Marquardt marquardt(context, w, model, start, end, s);
    return marquardt.Run(predictions, tolParam, tolSS);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_OUT_OF_MEMORY);
    return 1;
  }
}

} // namespace vantrel
