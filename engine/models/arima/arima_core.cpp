/*
 * Evaluates a seasonal Box-Jenkins model by running its difference equation over two sliding
 * states, past values and past residuals. ArimaSumOfSquares shrinks the polynomials, has
 * BackcastArima fill both states for the times before the series, then steps forward: predict,
 * take the residual, push the observed value. The prediction must precede the push, which
 * overwrites the state it reads. The pack and unpack functions move the same coefficients to and
 * from a flat vector in one fixed order.
 */
#include "engine/models/arima/arima_core.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/run_context.h"
#include "engine/stats/lag_polynomials.h"
#include "engine/stats/numeric_limits.h"

namespace vantrel {
namespace {

double ZeroIfTiny(double value) { return IsZero(value) ? 0.0 : value; }

// The value of w at time t, or 0 before the first prepared point.
double PreparedValue(const double* w, int start, int t) { return t >= start ? w[t] : 0.0; }

} // namespace

int ArimaArSpan(const boxj& model, int s) { return model.p + s * model.sp; }
int ArimaMaSpan(const boxj& model, int s) { return model.q + s * model.sq; }
int DefaultBackcastWindow(const boxj& model, int s) {
  return ArimaArSpan(model, s) + ArimaMaSpan(model, s) + kBackcastExtra;
}

// V needs P entries and E needs Q, and s must be at least 1 when sp or sq is positive, or the
// index i s + j - 1 would reach -1. With a = 0.5, sa = 0.2 and s = 4 the AR part comes to 0.5 V[0]
// + 0.2 V[3] - 0.1 V[4].
double PredictArimaStep(const double* V, const double* E, const boxj& model, int s) {
  // The products of the regular and seasonal operators, term by term: with phi_0 = Phi_0 = 1,
  // phi_j = -a_j and Phi_i = -sa_i, the term of V[i s + j - 1] is -phi_j Phi_i; likewise
  // theta_j Theta_i for E.
  double prediction = model.constant;
  for (int i = 0; i <= model.sp; ++i) {
    const double seasonal = i == 0 ? 1.0 : -model.sa[i - 1];
    for (int j = 0; j <= model.p; ++j) {
      if (i == 0 && j == 0) continue;
      const double regular = j == 0 ? 1.0 : -model.a[j - 1];
      prediction -= regular * seasonal * V[i * s + j - 1];
    }
  }
  for (int i = 0; i <= model.sq; ++i) {
    const double seasonal = i == 0 ? 1.0 : -model.sb[i - 1];
    for (int j = 0; j <= model.q; ++j) {
      if (i == 0 && j == 0) continue;
      const double regular = j == 0 ? 1.0 : -model.b[j - 1];
      prediction += regular * seasonal * E[i * s + j - 1];
    }
  }
  return prediction;
}

void PushArimaState(double* V, double* E, int P, int Q, double value, double residual) {
  if (P > 0) {
    // The ranges overlap, so the copy runs from the back; a forward copy could overwrite values
    // not yet moved.
    std::copy_backward(V, V + P - 1, V + P);
    V[0] = value;
  }
  if (Q > 0) {
    std::copy_backward(E, E + Q - 1, E + Q);
    E[0] = residual;
  }
}

int BackcastArima(RunContext& context, const double* w, int start, int end, double* V, double* E, int T,
                  const boxj& model, int s) {
  const int P = ArimaArSpan(model, s);
  const int Q = ArimaMaSpan(model, s);
  std::vector<double> state;
  try {
    state.assign(P + Q + 1, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  double* Vb = state.data();
  double* Eb = state.data() + P;

  // The reversed series obeys the same equation; its state at time end - P - 1 is the last
  // P points.
  for (int k = 0; k < P; ++k) Vb[k] = PreparedValue(w, start, end - P + k);
  for (int t = end - P - 1; t >= start; --t) {
    const double e = ZeroIfTiny(w[t] - PredictArimaStep(Vb, Eb, model, s));
    PushArimaState(Vb, Eb, P, Q, w[t], e);
  }
  // Forecasts of the reversed series beyond its end are the pre-sample values; its future
  // shocks are 0.
  for (int j = 0; j < T; ++j) {
    const double v = ZeroIfTiny(PredictArimaStep(Vb, Eb, model, s));
    V[j] = v;
    PushArimaState(Vb, Eb, P, Q, v, 0.0);
  }

  // Forward over the pre-sample times for their residuals; the P earliest have none.
  std::fill(Eb, Eb + Q, 0.0);
  // The P values before V[j] in time are V[j + 1] onwards, so the state for the first j, T - P -
  // 1, starts at V[T - P]; this needs T >= P. Counting j down to 0 moves forward in time and
  // leaves V and E most recent first, ready as the state for time start.
  for (int k = 0; k < P; ++k) Vb[k] = V[T - P + k];
  std::fill(E + T - P, E + T, 0.0);
  for (int j = T - P - 1; j >= 0; --j) {
    const double e = ZeroIfTiny(V[j] - PredictArimaStep(Vb, Eb, model, s));
    E[j] = e;
    PushArimaState(Vb, Eb, P, Q, V[j], e);
  }
  return 0;
}

double ArimaSumOfSquares(RunContext& context, const double* w, int start, int end, boxj& model,
                         double* predictions, double* residuals, double* presample, int s, int window) {
  const int P = ArimaArSpan(model, s);
  const int Q = ArimaMaSpan(model, s);
  // The forward pass over the pre-sample times needs at least P of them, the state Q.
  const int T = window > 0 ? std::max(window, std::max(P, Q)) : P + Q + kBackcastExtra;
  // By default P = 13 and Q = 12 give T = 62; a window of 5 would be raised to 13.
  std::vector<double> states;
  try {
    states.assign(2 * static_cast<size_t>(T), 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return kNumericFailure;
  }
  // Shrinking comes first because the back-forecast recursion could grow without bound outside the
  // stationary region. The caller's model keeps the shrunk coefficients.
  if (ShrinkArimaPolynomials(model) != 0) {
    SetStatus(context, VNT_AR_NOT_STATIONARY);
    return kNumericFailure;
  }
  double* V = states.data();
  double* E = states.data() + T;
  if (BackcastArima(context, w, start, end, V, E, T, model, s) != 0) return kNumericFailure;

  double sum = 0.0;
  for (int j = 0; j < T; ++j) sum += E[j] * E[j];
  if (presample != nullptr) {
    for (int j = 0; j < T; ++j) presample[T - 1 - j] = E[j];
  }
  for (int t = start; t < end; ++t) {
    const double prediction = PredictArimaStep(V, E, model, s);
    const double e = w[t] - prediction;
    if (predictions != nullptr) predictions[t] = prediction;
    if (residuals != nullptr) residuals[t] = e;
    sum += e * e;
    PushArimaState(V, E, P, Q, w[t], e);
  }
  return sum;
}

int ShrinkToStationary(double* c, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(c[i])) return 1;
  }
  // A lone coefficient of 1.2 takes two rounds: 1.08, then 0.972.
  for (int round = 0; round < kMaxShrinkRounds; ++round) {
    if (IsStationaryAr(c, n, nullptr) != 0) return 0;
    for (int i = 0; i < n; ++i) c[i] *= 0.9;
  }
  // Tests the outcome of the last scaling, which the loop has not looked at.
  return IsStationaryAr(c, n, nullptr) != 0 ? 0 : 1;
}

int ShrinkArimaPolynomials(boxj& model) {
  int failed = ShrinkToStationary(model.a, model.p);
  // Combining with |= rather than || lets the remaining polynomials be shrunk even after one has
  // failed.
  failed |= ShrinkToStationary(model.sa, model.sp);
  failed |= ShrinkToStationary(model.b, model.q);
  failed |= ShrinkToStationary(model.sb, model.sq);
  return failed;
}

int ArimaParameterCount(const boxj& model) {
  return model.p + model.q + model.sp + model.sq + (model.bConst != 0 ? 1 : 0);
}

// With p = q = sq = 1, sp = 0 and bConst set, beta becomes a[0], b[0], sb[0], constant.
// UnpackArimaParameters and SetArimaStandardErrors count through the same order, so the three must
// change together.
int PackArimaParameters(const boxj& model, double* beta) {
  int k = 0;
  for (int j = 0; j < model.p; ++j) beta[k++] = model.a[j];
  for (int j = 0; j < model.q; ++j) beta[k++] = model.b[j];
  for (int j = 0; j < model.sp; ++j) beta[k++] = model.sa[j];
  for (int j = 0; j < model.sq; ++j) beta[k++] = model.sb[j];
  if (model.bConst != 0) beta[k++] = model.constant;
  return k;
}

void UnpackArimaParameters(const double* beta, boxj& model) {
  int k = 0;
  for (int j = 0; j < model.p; ++j) model.a[j] = beta[k++];
  for (int j = 0; j < model.q; ++j) model.b[j] = beta[k++];
  for (int j = 0; j < model.sp; ++j) model.sa[j] = beta[k++];
  for (int j = 0; j < model.sq; ++j) model.sb[j] = beta[k++];
  // Without bConst the vector has no entry at k, and the constant keeps its value.
  if (model.bConst != 0) model.constant = beta[k];
}

void ClearArimaCoefficients(boxj& model) {
  for (double* coefficients :
       {model.a, model.b, model.ea, model.eb, model.sa, model.sb, model.esa, model.esb}) {
    std::fill_n(coefficients, 9, 0.0);
  }
}

} // namespace vantrel
