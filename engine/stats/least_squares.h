// Linear least squares on packed symmetric matrices.
//
// A packed symmetric matrix of order m is m row pointers; row i points to the m - i entries
// A(i,i), A(i,i+1), ..., A(i,m-1), so A(i, j) for j >= i is A[i][j - i]. The Cholesky factor R
// (upper triangular, A = R'R) and the inverse use the same layout and may share the storage.
// A column table is an array of series X[0], X[1], ...: X[0] the dependent variable, the rest
// the regressors, each indexed by time. Failures are raised into the run context passed in:
// VNT_NOT_POSITIVE_DEFINITE matrix not positive definite, VNT_SINGULAR_MATRIX singular in inversion,
// VNT_NUMERIC_FAILURE no working storage.
#pragma once

#include <vector>

#include "engine/run_context.h"

namespace vantrel {

// Owns the storage and the row pointers of a packed symmetric matrix.
class PackedMatrix {
 public:
  explicit PackedMatrix(int order);
  double** Rows() { return rows_.data(); }
  double& At(int i, int j) { return rows_[i][j - i]; } // j >= i
  int Order() const { return static_cast<int>(rows_.size()); }

 private:
  std::vector<double> storage_;
  std::vector<double*> rows_;
};

// A (order count - 1) = cross products of the regressors X[1 .. count-1] over [start, end);
// b[j] = sum of X[0] X[j] for j = 0 .. count-1 (b[0] the sum of squares of X[0]).
void CrossProductMatrix(double* const* x, int start, int end, int count, double** a, double* b);

// Cholesky factorisation in place. A pivot at or below 1e-25 counts as not positive: its row
// of R becomes 0, the first such row raises VNT_NOT_POSITIVE_DEFINITE and its number (from 1) is the result,
// and the factorisation goes on. Returns 0 when every pivot is positive.
int CholeskyFactor(RunContext& context, double** a, int m);

// Solves A x = b by factorising A (left holding R). A failed factorisation returns its result
// at once, b and x untouched. Otherwise b is overwritten by z = R'^-1 b and, when explained is
// given, *explained = z'z (= b'A^-1 b). Returns 0.
int CholeskySolve(RunContext& context, double** a, double* b, double* x, int m, double* explained);

// V = (R'R)^-1 from the factor R; V may be R. Returns 0, or 1 with VNT_SINGULAR_MATRIX when a diagonal of
// the inverse is below 1e-25 or R has a zero pivot, or 1 with VNT_NUMERIC_FAILURE without working storage.
int CholeskyInverse(RunContext& context, double** r, double** v, int m);

// A least-squares problem: the column table x (x[0] the dependent variable, x[1 .. k] the
// regressors) over periods [start, end), whether x holds a constant column, and the caller's
// storage for the packed cross-product matrix a (k + 1 rows) and vector b (k + 1 values).
struct LeastSquaresProblem {
  double* const* x = nullptr;
  int k = 0;
  bool constant = false;
  int start = 0;
  int end = 0;
  double** a = nullptr;
  double* b = nullptr;
};

// Where the fit's results go: the k coefficients, and each summary figure when not null
// (R squared, n R squared, the standard error, the F statistic, the explained and the total
// sums of squares).
struct LeastSquaresResults {
  double* beta = nullptr;
  double* rsq = nullptr;
  double* nrsq = nullptr;
  double* se = nullptr;
  double* fstat = nullptr;
  double* explained = nullptr;
  double* total = nullptr;
};

// The least-squares fit with summary statistics behind the exported ols (see
// vantrel/statistics_api.h), raising its failures into the given context.
int OrdinaryLeastSquares(RunContext& context, const LeastSquaresProblem& problem,
                         const LeastSquaresResults& out);

} // namespace vantrel
