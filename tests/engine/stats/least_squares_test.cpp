/*
 * Checks Cholesky factorisation, solving and inversion on packed upper triangles, then the cross
 * products and the regression routine ols that rest on the same normal equations. A solve leaves
 * its factor R in the matrix storage, and the inverse takes that factor as input, so the order of
 * those calls matters. The Cholesky routines report failure by return value and through the status
 * of the context passed in; ols takes no context, and its error is read with GetStatError.
 * Reference numbers were computed separately at higher precision, while several edge cases use
 * inputs whose square roots are exact so that results can be compared for equality.
 */
#include "engine/stats/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Loads the upper triangle of a full row-major matrix into a packed one.
PackedMatrix Packed(const std::vector<double>& full, int m) {
  PackedMatrix packed(m);
  for (int i = 0; i < m; ++i) {
    // Starting at j = i means the lower half of the source is never read, so callers must supply a
    // symmetric matrix for the full one to be represented.
    for (int j = i; j < m; ++j) packed.At(i, j) = full[i * m + j];
  }
  return packed;
}

// A symmetric positive definite matrix and its right side. Reference values from mpmath
// 1.3.0 at 30 digits: mp.lu_solve(A, b), (b.T * x)[0] and A**-1.
const std::vector<double> kSpd = {4, 2, 0.6, -1, 2, 5, 1, 0.5, 0.6, 1, 3, 0.2, -1, 0.5, 0.2, 2};
const std::vector<double> kRight = {1, -2, 3, 0.5};
const double kSolution[] = {0.786176780605330529, -1.01897304622797772, 1.13010088842041861,
                            0.784821563017617826};
const double kExplained = 6.60683631983135072;
const double kInverse[4][4] = {
    {0.410329769613010088, -0.181900316217437133, -0.0383978316518596574, 0.254479747026050293},
    {-0.181900316217437133, 0.299352507152537269, -0.0527029061888269847, -0.160517994277970185},
    {-0.0383978316518596574, -0.0527029061888269847, 0.361391356723385032, -0.0421623249510615877},
    {0.254479747026050293, -0.160517994277970185, -0.0421623249510615877, 0.671585604577623852}};

TEST(Cholesky, SolveAndInverseMatchAnIndependentSolver) {
  RunContext context;
  PackedMatrix a = Packed(kSpd, 4);
  std::vector<double> b = kRight;
  double x[4];
  double explained = 0.0;
  // A fatal check is needed because x is uninitialised and would be read below after a failed
  // solve.
  ASSERT_EQ(CholeskySolve(context, a.Rows(), b.data(), x, 4, &explained), 0);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], kSolution[i], 1e-14) << i;
  // The explained sum is b'x: 0.7862 + 2.0379 + 3.3903 + 0.3924 = 6.6068.
  EXPECT_NEAR(explained, kExplained, 1e-13);
  // A now holds R; the inverse may overwrite it.
  ASSERT_EQ(CholeskyInverse(context, a.Rows(), a.Rows(), 4), 0);
  for (int i = 0; i < 4; ++i) {
    for (int j = i; j < 4; ++j) EXPECT_NEAR(a.At(i, j), kInverse[i][j], 1e-14) << i << "," << j;
  }
  EXPECT_EQ(context.nStatus, VNT_OK);
}

TEST(Cholesky, FactorReproducesTheMatrix) {
  RunContext context;
  PackedMatrix r = Packed(kSpd, 4);
  ASSERT_EQ(CholeskyFactor(context, r.Rows(), 4), 0);
  for (int i = 0; i < 4; ++i) {
    for (int j = i; j < 4; ++j) {
      double sum = 0.0;
      // Entry (i, j) of R'R. R is upper triangular, so rows k beyond i contribute nothing, and
      // stopping at i keeps every access inside the stored triangle.
      for (int k = 0; k <= i; ++k) sum += r.At(k, i) * r.At(k, j);
      EXPECT_NEAR(sum, kSpd[i * 4 + j], 1e-14);
    }
  }
}

struct RankDeficientCase {
  const char* name;
  std::vector<double> full;
  int order;
  // Counted from 1, because a return of 0 means success; the checks subtract 1 before indexing.
  int firstBadRow;
};

TEST(Cholesky, RankDeficientMatricesReportTheirFirstBadPivot) {
  const RankDeficientCase cases[] = {
      {"zero matrix", {0, 0, 0, 0}, 2, 1},
      {"second row repeats the first", {1, 2, 3, 2, 4, 6, 3, 6, 10}, 3, 2},
      {"pivot of 1e-26 counts as zero", {1, 0, 0, 1e-26}, 2, 2},
      {"negative diagonal", {1, 0, 0, 0, -1, 0, 0, 0, 1}, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh context per case keeps the status of one failure from satisfying the check of the
    // next.
    RunContext context;
    PackedMatrix a = Packed(c.full, c.order);
    // For the repeated row the second pivot is 4 - 2 * 2 = 0, so row 2 is reported.
    EXPECT_EQ(CholeskyFactor(context, a.Rows(), c.order), c.firstBadRow);
    EXPECT_EQ(context.nStatus, VNT_NOT_POSITIVE_DEFINITE);
    // The bad row must be exactly zero from its diagonal onwards; CholeskyInverse later recognises
    // such a row as singular.
    for (int j = c.firstBadRow - 1; j < c.order; ++j) EXPECT_EQ(a.At(c.firstBadRow - 1, j), 0.0);
  }
  // The rows after a bad one are still factored: diag(0, 4) gives R = diag(0, 2).
  RunContext context;
  PackedMatrix a = Packed({0, 0, 0, 4}, 2);
  EXPECT_EQ(CholeskyFactor(context, a.Rows(), 2), 1);
  EXPECT_EQ(a.At(1, 1), 2.0);
}

TEST(Cholesky, FailedSolveLeavesItsVectorsAlone) {
  RunContext context;
  PackedMatrix a = Packed({1, 2, 3, 2, 4, 6, 3, 6, 10}, 3);
  double b[] = {1, 2, 3};
  double x[] = {7, 7, 7};
  double explained = -1.0;
  // The repeated-row matrix fails at row 2. The preset 7 and -1 must survive, so a caller can rely
  // on its earlier values after a failure.
  EXPECT_EQ(CholeskySolve(context, a.Rows(), b, x, 3, &explained), 2);
  EXPECT_EQ(b[2], 3.0);
  EXPECT_EQ(x[0], 7.0);
  EXPECT_EQ(explained, -1.0);
}

TEST(Cholesky, InverseReportsSingularSystems) {
  // A tiny inverse diagonal: R = diag(1e13, 1) gives V(0,0) = 1e-26.
  RunContext context;
  PackedMatrix r = Packed({1e13, 0, 0, 1}, 2);
  PackedMatrix v(2);
  EXPECT_EQ(CholeskyInverse(context, r.Rows(), v.Rows(), 2), 1);
  EXPECT_EQ(context.nStatus, VNT_SINGULAR_MATRIX);
  // A factor with a zeroed row (from a failed factorisation) is singular too.
  RunContext zeroed;
  PackedMatrix z = Packed({1, 0, 0, 0}, 2);
  // The zero pivot is in row 2, yet 1 is expected again, so this return value does not name the
  // row as CholeskyFactor's does.
  EXPECT_EQ(CholeskyInverse(zeroed, z.Rows(), v.Rows(), 2), 1);
  EXPECT_EQ(zeroed.nStatus, VNT_SINGULAR_MATRIX);
}

TEST(CrossProductMatrix, SumsTheProductsOverTheStretch) {
  double y[] = {100, 1, 2, 3};
  double x1[] = {100, 1, 1, 1};
  double x2[] = {100, 2, 0, -1};
  double* x[] = {y, x1, x2};
  PackedMatrix a(2);
  double b[3];
  // The stretch is half open, 1 up to but excluding 4, which leaves out the 100s at index 0. The
  // series count of 3 includes y, so the matrix covers the two regressors and b holds y'y = 14
  // before the products of y with each of them.
  CrossProductMatrix(x, 1, 4, 3, a.Rows(), b);
  EXPECT_EQ(a.At(0, 0), 3.0);
  EXPECT_EQ(a.At(0, 1), 1.0);
  EXPECT_EQ(a.At(1, 1), 5.0);
  EXPECT_EQ(b[0], 14.0);
  EXPECT_EQ(b[1], 6.0);
  EXPECT_EQ(b[2], -1.0);
}

// Eight observations of y on a constant, a trend and one more regressor.
struct OlsData {
  double y[8] = {3.1, 4.0, 5.2, 4.8, 6.9, 7.1, 8.4, 9.0};
  // The intercept is an ordinary column of ones; the constant argument of ols additionally tells
  // it to correct the sums for the mean.
  double one[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  double x1[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  double x2[8] = {0.5, -0.2, 0.9, 0.1, 1.4, 0.3, 1.1, 0.6};
};

// Status starts at -1 so that a result never filled in cannot pass for success.
struct OlsResult {
  int status = -1;
  double beta[3] = {};
  double rsq = 0, nrsq = 0, se = 0, fstat = 0, explained = 0, total = 0;
};

// The array x holds k + 1 pointers with the dependent series first. For the same reason b needs k
// + 1 entries.
OlsResult RunOls(double** x, int k, int constant, int n) {
  OlsResult r;
  PackedMatrix a(k);
  std::vector<double> b(k + 1);
  r.status = ols(r.beta, x, a.Rows(), b.data(), k, &r.rsq, &r.nrsq, &r.se, &r.fstat, &r.explained, &r.total,
                 constant, 0, n);
  return r;
}

TEST(Ols, CoefficientsAndStatisticsMatchAnIndependentComputation) {
  // mpmath 1.3.0 at 30 digits: beta = lu_solve(X'X, X'y); E = (X'y)' beta and T = y'y, both less
  // (sum y)^2 / n with a constant; then the statistics by their definitions.
  struct Expected {
    double beta[3], rsq, nrsq, se, fstat, explained, total;
  };
  // The figures hang together with n = 8 and k = 3: rsq = 30.691 / 31.239 = 0.9825, nrsq = 5 * rsq
  // = 4.912, and se is the root of (31.239 - 30.691) / 5.
  const Expected withConstant = {{2.11780067165745466, 0.799050234380465929, 0.593997061498636115},
                                 0.982462391421381851,
                                 4.91231195710690926,
                                 0.33101449212543783,
                                 140.050792418072315,
                                 30.6908970300146934,
                                 31.2387500000000011};
  // Without a constant F divides the explained sum by k = 2, while with one it divides by k - 1.
  // The third beta is padding, as the comparison stops at k.
  const Expected withoutConstant = {{1.11921463240738198, 1.04000877505690116, 0},
                                    0.976697997018888082,
                                    5.86018798211332849,
                                    1.12393968622774072,
                                    125.744297322068532,
                                    317.690557490333733,
                                    325.270000000000007};
  OlsData data;
  double* withOne[] = {data.y, data.one, data.x1, data.x2};
  double* plain[] = {data.y, data.x1, data.x2};
  const struct {
    double** x;
    int k;
    int constant;
    const Expected& expected;
  } cases[] = {{withOne, 3, 1, withConstant}, {plain, 2, 0, withoutConstant}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.constant);
    const OlsResult r = RunOls(c.x, c.k, c.constant, 8);
    ASSERT_EQ(r.status, 0);
    for (int j = 0; j < c.k; ++j) EXPECT_NEAR(r.beta[j], c.expected.beta[j], 1e-12) << j;
    EXPECT_NEAR(r.rsq, c.expected.rsq, 1e-13);
    EXPECT_NEAR(r.nrsq, c.expected.nrsq, 1e-12);
    EXPECT_NEAR(r.se, c.expected.se, 1e-12);
    // F divides by a residual that is a small difference of large sums, which magnifies rounding,
    // hence the wider tolerance.
    EXPECT_NEAR(r.fstat, c.expected.fstat, 1e-9);
    EXPECT_NEAR(r.explained, c.expected.explained, 1e-11);
    EXPECT_NEAR(r.total, c.expected.total, 1e-11);
  }
}

TEST(Ols, ZeroDependentAndExactFit) {
  OlsData data;
  double zeros[8] = {};
  double* x[] = {zeros, data.one, data.x1};
  const OlsResult flat = RunOls(x, 2, 1, 8);
  ASSERT_EQ(flat.status, 0);
  // A zero dependent makes both sums 0, so the ratio would be 0 / 0; it is defined as 1, and nrsq
  // becomes 8 - 2 = 6.
  EXPECT_EQ(flat.rsq, 1.0);
  EXPECT_EQ(flat.nrsq, 6.0);
  // y = 1.5 x with the sum of x^2 a square, so the explained sum comes out exact.
  double x1[8] = {2, 1, 2, 0, 0, 0, 0, 0};
  double line[8];
  for (int t = 0; t < 8; ++t) line[t] = 1.5 * x1[t];
  double* exact[] = {line, x1};
  const OlsResult fit = RunOls(exact, 1, 0, 8);
  ASSERT_EQ(fit.status, 0);
  // The sum of x^2 is 9 with exact root 3, so the explained sum is (13.5 / 3)^2 = 20.25, equal to
  // y'y. The residual is exactly 0 and F divides by it.
  EXPECT_EQ(fit.fstat, std::numeric_limits<double>::infinity());
  EXPECT_EQ(fit.se, 0.0);
  EXPECT_EQ(fit.rsq, 1.0);
  EXPECT_EQ(fit.beta[0], 1.5);
}

TEST(Ols, CollinearRegressorsReturnTheBadRowAndStoreNothing) {
  // The sum of x^2 is a square, so the second pivot comes out exactly 0.
  OlsData data;
  double x1[8] = {2, 1, 2, 0, 0, 0, 0, 0};
  double twice[8];
  for (int t = 0; t < 8; ++t) twice[t] = 2.0 * x1[t];
  double* x[] = {data.y, x1, twice};
  // The error state outlives a call, so it is cleared here to keep an older failure from
  // satisfying the check, and again at the end for the tests that follow.
  ClearStatError();
  OlsResult r;
  r.rsq = -5.0;
  PackedMatrix a(2);
  double b[3];
  // Null marks statistics the caller does not want. The pivots are 9 and then 36 - 18 * 18 / 9 =
  // 0, so row 2 is reported and the preset -5 stays.
  r.status = ols(r.beta, x, a.Rows(), b, 2, &r.rsq, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 8);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.rsq, -5.0);
  EXPECT_EQ(GetStatError(), VNT_NOT_POSITIVE_DEFINITE);
  ClearStatError();
}

} // namespace
} // namespace vantrel
