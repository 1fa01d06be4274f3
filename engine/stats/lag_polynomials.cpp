/*
 * Expands ARIMA lag operators into plain coefficient arrays and derives psi weights, differencing
 * coefficients and a stationarity verdict. An operator is the product of its regular and seasonal
 * parts, differenced in place afterwards; the psi weights divide the autoregressive operator into
 * the moving-average one by a recursion. Output arrays belong to the caller and need room for the
 * full degree plus one. The functions that take a context turn a failed allocation into a status
 * and a return of 1.
 */
#include "engine/stats/lag_polynomials.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"

namespace vantrel {
namespace {

// out (degree `degree`, with room for `lag` more entries) becomes out * (1 - B^lag) in
// place; returns the new degree. Working down from the top reads each old value before it
// changes.
int MultiplyByDifference(double* out, int degree, int lag) {
  // The new top entries must be 0 before the loop subtracts into them. With lag 1, the
  // coefficients 1, -1 become 1, -2, 1.
  std::fill_n(out + degree + 1, lag, 0.0);
  for (int k = degree + lag; k >= lag; --k) out[k] -= out[k - lag];
  return degree + lag;
}

// 1 - sum coefficients[k-1] B^(k * spacing), k = 1 .. order, into out[0 .. order * spacing].
void BuildOperator(const double* coefficients, int order, int spacing, double* out) {
  std::fill_n(out, order * spacing + 1, 0.0);
  out[0] = 1.0;
  for (int k = 1; k <= order; ++k) out[k * spacing] = -coefficients[k - 1];
}

void BuildArimaOperator(const double* phi, const double* Phi, int p, int d, int P, int D, int s,
                        double* out) {
  // Either vector may throw here; ArimaOperator catches it before out has been touched.
  std::vector<double> regular(p + 1);
  std::vector<double> seasonal(P * s + 1);
  BuildOperator(phi, p, 1, regular.data());
  BuildOperator(Phi, P, s, seasonal.data());
  MultiplyPolynomials(regular.data(), p, seasonal.data(), P * s, out);
  int degree = p + P * s;
  for (int i = 0; i < d; ++i) degree = MultiplyByDifference(out, degree, 1);
  for (int i = 0; i < D; ++i) degree = MultiplyByDifference(out, degree, s);
}

} // namespace

void MultiplyPolynomials(const double* a, int degreeA, const double* b, int degreeB, double* product) {
  // Clears the product before a and b are read, so it must not share storage with them.
  std::fill_n(product, degreeA + degreeB + 1, 0.0);
  for (int i = 0; i <= degreeA; ++i) {
    for (int j = 0; j <= degreeB; ++j) product[i + j] += a[i] * b[j];
  }
}

int ArimaOperator(RunContext& context, const double* phi, const double* Phi, int p, int d, int P, int D,
                  int s, double* out) {
  try {
    BuildArimaOperator(phi, Phi, p, d, P, D, s, out);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  return 0;
}

int PsiWeights(RunContext& context, const ArimaPolynomials& model, double* psi, int m) {
  const int s = model.s;
  const int g = model.p + s * (model.sp + model.sd) + model.d;
  const int h = model.q + model.sq * s;
  std::vector<double> arOperator;
  std::vector<double> maOperator;
  try {
    arOperator.resize(g + 1);
    maOperator.resize(h + 1);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  if (ArimaOperator(context, model.phi, model.seasonalPhi, model.p, model.d, model.sp, model.sd, s,
                    arOperator.data()) != 0) {
    return 1;
  }
  // The moving-average side has no differencing, so both difference orders are 0 and the degree is
  // exactly h.
  if (ArimaOperator(context, model.theta, model.seasonalTheta, model.q, 0, model.sq, 0, s,
                    maOperator.data()) != 0) {
    return 1;
  }
  if (m < 1) return 0;
  psi[0] = 1.0;
  // Matches coefficients in phi* psi = theta*, using that arOperator[0] is 1. With phi = 0.5 and
  // theta = 0.2 the weights are 1, then -0.2 + 0.5 = 0.3, then 0.5 * 0.3 = 0.15.
  for (int i = 1; i < m; ++i) {
    double value = i <= h ? maOperator[i] : 0.0;
    for (int j = 1; j <= std::min(i, g); ++j) value -= arOperator[j] * psi[i - j];
    psi[i] = value;
  }
  return 0;
}

void DifferencingPolynomial(int d, int D, int s, int* out) {
  // With d = 1, D = 1 and s = 4 the result is 1, -1, 0, 0, -1, 1. Both loops run from the top down
  // so that each subtraction reads a value not yet changed.
  const int total = d + D * s;
  std::fill_n(out, total + 1, 0);
  out[0] = 1;
  int degree = 0;
  for (int i = 0; i < d; ++i) {
    ++degree;
    for (int k = degree; k >= 1; --k) out[k] -= out[k - 1];
  }
  for (int i = 0; i < D; ++i) {
    degree += s;
    for (int k = degree; k >= s; --k) out[k] -= out[k - s];
  }
}

int IsStationaryAr(const double* c, int n, double* ratio) {
  // The arrays hold orders up to 9. An untested order returns before ratio is written, so the
  // caller's value stays.
  if (n < 1 || n > 9) return 1;
  // Step down through the Levinson recursion: a_j at each order j is the partial
  // autocorrelation k_j; the operator is stationary when every |k_j| < 1.
  std::array<double, 10> a{};
  std::array<double, 10> previous{};
  // Shifted by one so that a[j] is the coefficient of order j.
  std::copy_n(c, n, a.begin() + 1);
  if (ratio != nullptr) *ratio = 1.0;
  for (int j = n; j >= 1; --j) {
    const double k = a[j];
    const double q = 1.0 - k * k;
    if (!(q > kZeroTolerance)) return 0; // also fails a coefficient that is not a number
    if (ratio != nullptr) *ratio /= q;
    if (j == 1) return 1;
    // The update reads entries from both ends of the row, so it needs a copy of the old ones. For
    // c = 0.5, 0.3: k = 0.3, q = 0.91 and the new a[1] is 0.65 / 0.91, about 0.714, which passes.
    previous = a;
    for (int i = 1; i < j; ++i) a[i] = (previous[i] + k * previous[j - i]) / q;
  }
  return 1;
}

} // namespace vantrel
