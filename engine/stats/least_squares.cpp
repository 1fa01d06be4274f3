/*
 * Fits linear regressions through the normal equations: cross products go into packed symmetric
 * storage, are factorised by Cholesky and solved in two triangular passes. The steps work in
 * place, so after a successful fit the matrix storage holds the factor and the vector the
 * transformed right-hand side, no longer the cross products. Inversion is a separate step that
 * starts from that factor. Failures come back as a non-zero return with a status in the context,
 * and a failed fit stops before it writes any result.
 */
#include "engine/stats/least_squares.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/stats/numeric_limits.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

// A negative order counts as 0. Each row is one entry shorter than the one before: order 3 takes 6
// entries, with rows starting at offsets 0, 3 and 5.
PackedMatrix::PackedMatrix(int order)
    : storage_(static_cast<std::size_t>(std::max(order, 0)) * (std::max(order, 0) + 1) / 2),
      rows_(std::max(order, 0)) {
  std::size_t offset = 0;
  for (int i = 0; i < order; ++i) {
    rows_[i] = storage_.data() + offset;
    offset += order - i;
  }
}

void CrossProductMatrix(double* const* x, int start, int end, int count, double** a, double* b) {
  // Regressor i lands in row i - 1, because x[0] is the dependent variable and enters only b.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j < count; ++j) {
      double sum = 0.0;
      for (int t = start; t < end; ++t) sum += x[i][t] * x[j][t];
      a[i - 1][j - i] = sum;
    }
  }
  for (int j = 0; j < count; ++j) {
    double sum = 0.0;
    for (int t = start; t < end; ++t) sum += x[0][t] * x[j][t];
    b[j] = sum;
  }
}

int CholeskyFactor(RunContext& context, double** a, int m) {
  int firstBadRow = 0;
  for (int l = 0; l < m; ++l) {
    double pivot = a[l][0];
    for (int k = 0; k < l; ++k) pivot -= a[k][l - k] * a[k][l - k];
    if (pivot <= kZeroTolerance) {
      // A row of zeros lets the factorisation go on, since later rows then subtract nothing for
      // it, and CholeskyInverse can recognise the zero diagonal.
      std::fill(a[l], a[l] + (m - l), 0.0);
      if (firstBadRow == 0) {
        firstBadRow = l + 1;
        SetStatus(context, VNT_NOT_POSITIVE_DEFINITE);
      }
      continue;
    }
    const double diagonal = std::sqrt(pivot);
    a[l][0] = diagonal;
    for (int j = l + 1; j < m; ++j) {
      double sum = a[l][j - l];
      for (int k = 0; k < l; ++k) sum -= a[k][l - k] * a[k][j - k];
      a[l][j - l] = sum / diagonal;
    }
  }
  return firstBadRow;
}

int CholeskySolve(RunContext& context, double** a, double* b, double* x, int m, double* explained) {
  const int factored = CholeskyFactor(context, a, m);
  if (factored != 0) return factored;
  // Forward: R'z = b, z over b.
  double zz = 0.0;
  // Row i of R' is column i of R, hence a[k][i - k]. Entries of b before i already hold z, while
  // b[i] is still the original value.
  for (int i = 0; i < m; ++i) {
    double sum = b[i];
    for (int k = 0; k < i; ++k) sum -= a[k][i - k] * b[k];
    b[i] = sum / a[i][0];
    zz += b[i] * b[i];
  }
  // Back: R x = z.
  for (int i = m - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < m; ++j) sum -= a[i][j - i] * x[j];
    x[i] = sum / a[i][0];
  }
  if (explained != nullptr) *explained = zz;
  return 0;
}

int CholeskyInverse(RunContext& context, double** r, double** v, int m) {
  if (m <= 0) return 0;
  std::vector<double> inverse; // T = R^-1, upper triangular, full m x m
  try {
    inverse.assign(static_cast<std::size_t>(m) * m, 0.0);
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  // A zeroed row left by a failed factorisation is a singular system, not a division by 0.
  for (int j = 0; j < m; ++j) {
    if (r[j][0] <= kZeroTolerance) {
      SetStatus(context, VNT_SINGULAR_MATRIX);
      return 1;
    }
  }
  auto t = [&](int row, int column) -> double& { return inverse[row * m + column]; };
  for (int i = m - 1; i >= 0; --i) {
    for (int j = i; j >= 0; --j) {
      double sum = i == j ? 1.0 : 0.0;
      for (int k = j + 1; k <= i; ++k) sum -= r[j][k - j] * t(k, i);
      t(j, i) = sum / r[j][0];
    }
  }
  bool singular = false;
  // Forms V = T T'. The sum can start at l = k because T is 0 to the left of its diagonal. The
  // factor is no longer read at this point, which is why v may overwrite r.
  for (int j = 0; j < m; ++j) {
    for (int k = j; k < m; ++k) {
      double sum = 0.0;
      for (int l = k; l < m; ++l) sum += t(j, l) * t(k, l);
      v[j][k - j] = sum;
    }
    if (v[j][0] < kZeroTolerance) singular = true;
  }
  if (!singular) return 0;
  SetStatus(context, VNT_SINGULAR_MATRIX);
  return 1;
}

int OrdinaryLeastSquares(RunContext& context, const LeastSquaresProblem& problem,
                         const LeastSquaresResults& out) {
  double* const* x = problem.x;
  const int k = problem.k;
  const int start = problem.start;
  const int end = problem.end;
  const int n = end - start;
  CrossProductMatrix(x, start, end, k + 1, problem.a, problem.b);
  double e = 0.0;
  // Skips b[0], the sum of squares of x[0], so that the right-hand side lines up with the k
  // regressors. At this point e is the explained sum of squares about 0, not about the mean.
  const int solved = CholeskySolve(context, problem.a, problem.b + 1, out.beta, k, &e);
  if (solved != 0) return solved;
  double sum = 0.0;
  double sumSquares = 0.0;
  for (int t = start; t < end; ++t) {
    sum += x[0][t];
    sumSquares += x[0][t] * x[0][t];
  }
  double totalSs = sumSquares;
  if (problem.constant && n > 0) {
    // With a constant column both sums of squares are taken about the mean: for the values 1, 2, 3
    // the total becomes 14 - 36 / 3 = 2.
    const double correction = sum * sum / n;
    e -= correction;
    totalSs -= correction;
  }
  // Rounding in the subtraction can leave a tiny negative value when the regressors explain
  // nothing.
  const double fit = std::max(e, 0.0);
  const double dof = n - k;
  // A total of exactly 0 leaves nothing to explain and counts as a perfect fit, which also avoids
  // dividing by 0.
  if (out.rsq != nullptr) *out.rsq = totalSs == 0.0 ? 1.0 : fit / totalSs;
  if (out.nrsq != nullptr) *out.nrsq = totalSs == 0.0 ? dof : dof * fit / totalSs;
  if (out.se != nullptr) {
    const double variance = (totalSs - fit) / dof;
    *out.se = variance < 0.0 ? 0.0 : std::sqrt(variance);
  }
  if (out.fstat != nullptr) {
    // The constant is not counted as a tested regressor: k = 3 with a constant gives 2. A constant
    // on its own keeps 1, so the division below never meets 0 for that case.
    const int numeratorDof = problem.constant && k > 1 ? k - 1 : k;
    const double residual = totalSs - fit;
    *out.fstat = residual <= kZeroTolerance ? std::numeric_limits<double>::infinity()
                                            : (fit / numeratorDof) / residual * dof;
  }
  if (out.explained != nullptr) *out.explained = fit;
  if (out.total != nullptr) *out.total = totalSs;
  return 0;
}

} // namespace vantrel
