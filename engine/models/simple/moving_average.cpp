/*
 * Smooths a series with a trailing mean and picks the window length by trying one window after
 * another. The search runs the same filter as the real fit, only with null outputs, so a window is
 * scored by the errors it would make in use.
 */
#include "engine/models/simple/moving_average.h"

#include <algorithm>
#include <limits>

namespace vantrel {

double MeanOfLastTerms(const double* x, int j, int lo, int n) {
  // With j = 9, n = 4 and lo = 0 the window is x[6 .. 9]; near the start it shrinks, and the
  // divisor with it.
  const int first = std::max(j - n + 1, lo);
  if (first > j) return 0.0;
  double sum = 0.0;
  for (int i = first; i <= j; ++i) sum += x[i];
  return sum / (j - first + 1);
}

double MovingAverageFilter(const double* x, double* e, double* f, int lo, int t0, int T, int end, int n) {
  double sse = 0.0;
  for (int t = t0; t < T; ++t) {
    const double fitted = MeanOfLastTerms(x, t - 1, lo, n);
    const double residual = x[t] - fitted;
    if (f != nullptr) f[t] = fitted;
    if (e != nullptr) e[t] = residual;
    sse += residual * residual;
  }
  if (f != nullptr) {
    const double forecast = MeanOfLastTerms(x, T - 1, lo, n);
    for (int t = T; t < end; ++t) f[t] = forecast;
  }
  return sse;
}

int ChooseMovingAverageTerms(const double* x, int nLen, int ppc) {
  if (nLen >= 2 && ppc != 1 && x[nLen - 1] != 0.0 &&
      std::all_of(x, x + nLen - 1, [](double value) { return value == 0.0; })) {
    return std::min(nLen, ppc);
  }
  if (nLen <= 4) return nLen;
  double best = std::numeric_limits<double>::infinity();
  int terms = 1;
  const int largest = std::min(nLen, kMaxMovingAverageTerms);
  for (int k = 1; k <= largest; ++k) {
    // Scoring starts at period 1, because period 0 has no earlier value to be fitted from.
    const double sse = MovingAverageFilter(x, nullptr, nullptr, 0, 1, nLen, nLen, k);
    const bool tieWins = k <= 3 || k == nLen;
    if (tieWins ? sse <= best : sse < best) {
      best = sse;
      terms = k;
    }
  }
  return terms;
}

} // namespace vantrel
