#include "engine/stats/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace vantrel {
namespace {

constexpr int kMax = 4;

TEST(MatrixProducts, ProductsAndTransposedProductMatchHandValues) {
  // A is 2 x 3 with stride 4 (one unused column), B is 3 x 2.
  const double a[] = {1, 2, 3, 99, 4, 5, 6, 99};
  const double b[] = {7, 8, 9, 10, 11, 12};
  double c[4] = {};
  MatMul(a, 4, b, 2, c, 2, 2, 3, 2);
  const double expected[] = {58, 64, 139, 154};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(c[i], expected[i]) << i;

  // A' B with A 3 x 2 (k = 3 rows) and B 3 x 2: columns of A dotted with columns of B.
  const double at[] = {1, 4, 2, 5, 3, 6};
  MatMulTransA(at, 2, b, 2, c, 2, 2, 3, 2);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(c[i], expected[i]) << i;
}

TEST(MatrixProducts, ShiftRowsDownByOneIsTheDownShiftMatrixTimesA) {
  const double a[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  double shiftMatrix[9] = {};
  shiftMatrix[3] = shiftMatrix[7] = 1.0; // ones below the diagonal
  double expected[9];
  MatMul(shiftMatrix, 3, a, 3, expected, 3, 3, 3, 3);
  double shifted[9];
  MatShiftRowsDown(a, 3, shifted, 3, 1, 3, 3);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(shifted[i], expected[i]) << i;
  // In place, two rows down.
  double inPlace[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  MatShiftRowsDown(inPlace, 3, inPlace, 3, 2, 3, 3);
  const double twoDown[] = {0, 0, 0, 0, 0, 0, 1, 2, 3};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(inPlace[i], twoDown[i]) << i;
}

TEST(MatrixProducts, ElementwiseRoutines) {
  double a[] = {1, 2, 3, 4};
  const double b[] = {10, 20, 30, 40};
  double c[4];
  MatAdd(a, 2, b, 2, c, 2, 2, 2);
  EXPECT_EQ(c[3], 44.0);
  const double scale[] = {2, -1};
  MatScaleColumns(a, 2, scale, 2, 2);
  EXPECT_EQ(a[0], 2.0);
  EXPECT_EQ(a[1], -2.0);
  EXPECT_EQ(a[3], -4.0);
  MatTransposeSquare(a, 2, 2); // {2, -2, 6, -4} -> {2, 6, -2, -4}
  EXPECT_EQ(a[1], 6.0);
  EXPECT_EQ(a[2], -2.0);
  MatIdentity(c, 2, 2);
  EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 2.0);
  MatZero(c, 2, 2, 2);
  EXPECT_EQ(c[0], 0.0);
  // Sizes of 0 or less leave the storage alone.
  MatAdd(a, 2, b, 2, c, 2, 0, 2);
  MatCopy(b, 2, c, 2, 2, -1);
  EXPECT_EQ(c[0], 0.0);
}

TEST(HouseholderReflect, ModeOneMapsTheVectorOntoItsPivotAndKeepsLengths) {
  double u[] = {3, 99, 4, 12}; // pivot 1, l1 = 3: element 2 is left out
  double copy[] = {3, 99, 4, 12};
  double other[] = {1, 2, 3, 4};
  double up = 0.0;
  HouseholderReflect(1, 1, 3, 4, u, 1, &up, copy, 1, 4, 1);
  EXPECT_NEAR(std::fabs(copy[0]), 13.0, 1e-12);
  EXPECT_LT(copy[0], 0.0); // the sign opposite to the pivot avoids cancellation
  EXPECT_NEAR(copy[2], 0.0, 1e-12);
  EXPECT_NEAR(copy[3], 0.0, 1e-12);
  EXPECT_EQ(copy[1], 99.0);
  HouseholderReflect(2, 1, 3, 4, u, 1, &up, other, 1, 4, 1);
  const double before = 1 + 9 + 16;
  const double after = other[0] * other[0] + other[2] * other[2] + other[3] * other[3];
  EXPECT_NEAR(after, before, 1e-12);
  EXPECT_EQ(other[1], 2.0);
  // Invalid pivots do nothing.
  double untouched[] = {1, 2, 3};
  EXPECT_EQ(HouseholderReflect(1, 2, 2, 3, untouched, 1, &up, untouched, 1, 3, 1), 0);
  EXPECT_EQ(untouched[0], 1.0);
}

struct Svd {
  std::vector<double> u, s, v;
};

// Decomposes the m x n matrix a (stride kMax) into U, s and V by SvdLeftVectors.
Svd Decompose(const double* a, int m, int n, int* result) {
  Svd out{std::vector<double>(kMax * kMax), std::vector<double>(kMax), std::vector<double>(kMax * kMax)};
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) out.v[i * kMax + j] = a[i * kMax + j];
  }
  double work[2 * kMax];
  *result = SvdLeftVectors(out.u.data(), kMax, out.s.data(), out.v.data(), kMax, m, n, work);
  return out;
}

void ExpectOrthonormalColumns(const std::vector<double>& q, int rows, int columns, const char* what) {
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < columns; ++j) {
      double dot = 0.0;
      for (int r = 0; r < rows; ++r) dot += q[r * kMax + i] * q[r * kMax + j];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << what << " " << i << "," << j;
    }
  }
}

TEST(SingularValueDecompose, RandomMatricesReconstructWithSortedNonNegativeValues) {
  std::mt19937 generator(20260101);
  std::uniform_real_distribution<double> uniform(-5.0, 5.0);
  for (int trial = 0; trial < 40; ++trial) {
    for (int m = 1; m <= kMax; ++m) {
      for (int n = 1; n <= kMax; ++n) {
        double a[kMax * kMax] = {};
        for (int i = 0; i < m; ++i) {
          for (int j = 0; j < n; ++j) a[i * kMax + j] = uniform(generator);
        }
        int result = -1;
        const Svd svd = Decompose(a, m, n, &result);
        ASSERT_EQ(result, 0) << m << "x" << n;
        for (int i = 0; i < n; ++i) {
          EXPECT_GE(svd.s[i], 0.0);
          if (i > 0) {
            EXPECT_GE(svd.s[i - 1], svd.s[i]);
          }
          if (i >= std::min(m, n)) {
            EXPECT_EQ(svd.s[i], 0.0);
          }
        }
        ExpectOrthonormalColumns(svd.u, m, m, "U");
        ExpectOrthonormalColumns(svd.v, n, n, "V");
        const int rank = std::min(m, n);
        for (int i = 0; i < m; ++i) {
          for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int l = 0; l < rank; ++l) sum += svd.u[i * kMax + l] * svd.s[l] * svd.v[j * kMax + l];
            EXPECT_NEAR(sum, a[i * kMax + j], 1e-12) << m << "x" << n << " (" << i << "," << j << ")";
          }
        }
      }
    }
  }
}

TEST(SingularValueDecompose, SingularValuesMatchAnIndependentSolver) {
  // mpmath 1.3.0 at 30 digits: mp.svd_r(A, compute_uv=False) of A and of its transpose.
  const double expected[] = {6.66082911877458762, 3.89179723909166839, 2.64334441575119338};
  const double a[kMax * kMax] = {4, 1, -2, 0, 1, 3, 0.5, 0, -2, 0.5, 5, 0, 1, -1, 2, 0};
  int result = -1;
  const Svd tall = Decompose(a, 4, 3, &result);
  ASSERT_EQ(result, 0);
  double transposed[kMax * kMax] = {};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) transposed[j * kMax + i] = a[i * kMax + j];
  }
  const Svd wide = Decompose(transposed, 3, 4, &result);
  ASSERT_EQ(result, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(tall.s[i], expected[i], 1e-13);
    EXPECT_NEAR(wide.s[i], expected[i], 1e-13);
  }
  EXPECT_EQ(wide.s[3], 0.0);
}

TEST(SingularValueDecompose, ZeroColumnsAndZeroRowsGetZeroValuesAndUnitVectors) {
  // Column 1 (0-based) is zero, row 2 is zero.
  const double a[kMax * kMax] = {3, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0};
  int result = -1;
  const Svd svd = Decompose(a, 3, 3, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(svd.s[2], 0.0);
  EXPECT_GT(svd.s[1], 0.0);
  // The right vector of value 0 is the unit vector of the zero column.
  EXPECT_EQ(std::fabs(svd.v[1 * kMax + 2]), 1.0);
  EXPECT_EQ(svd.v[0 * kMax + 2], 0.0);
  EXPECT_EQ(svd.v[2 * kMax + 2], 0.0);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int l = 0; l < 3; ++l) sum += svd.u[i * kMax + l] * svd.s[l] * svd.v[j * kMax + l];
      EXPECT_NEAR(sum, a[i * kMax + j], 1e-12);
    }
  }
  // An all-zero matrix: every value 0 and V the identity.
  const double zero[kMax * kMax] = {};
  const Svd empty = Decompose(zero, 2, 3, &result);
  ASSERT_EQ(result, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(empty.s[i], 0.0);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(empty.v[i * kMax + j], i == j ? 1.0 : 0.0);
  }
}

TEST(SingularValueDecompose, RankDeficientMatricesWithoutZeroRowsOrColumns) {
  // Rank 2 (row 2 = row 0 + row 1) and rank 1 (outer product): the bidiagonal form ends with
  // negligible diagonal entries that the QR iteration must rotate away.
  const double rankTwo[kMax * kMax] = {1, 2, 3, 0, 4, 5, 6, 0, 5, 7, 9, 0};
  const double rankOne[kMax * kMax] = {1, 2, -1, 3, 2, 4, -2, 6, -3, -6, 3, -9, 0.5, 1, -0.5, 1.5};
  const struct {
    const double* a;
    int n;
    int rank;
  } cases[] = {{rankTwo, 3, 2}, {rankOne, 4, 1}};
  for (const auto& c : cases) {
    int result = -1;
    const Svd svd = Decompose(c.a, c.n, c.n, &result);
    ASSERT_EQ(result, 0);
    for (int i = c.rank; i < c.n; ++i) EXPECT_NEAR(svd.s[i], 0.0, 1e-13) << i;
    EXPECT_GT(svd.s[c.rank - 1], 0.1);
    ExpectOrthonormalColumns(svd.v, c.n, c.n, "V");
    for (int i = 0; i < c.n; ++i) {
      for (int j = 0; j < c.n; ++j) {
        double sum = 0.0;
        for (int l = 0; l < c.n; ++l) sum += svd.u[i * kMax + l] * svd.s[l] * svd.v[j * kMax + l];
        EXPECT_NEAR(sum, c.a[i * kMax + j], 1e-12);
      }
    }
  }
  // The rank-one case is u v' with |u|^2 = 14.25 and |v|^2 = 15: its one value is their root product.
  int result = -1;
  EXPECT_NEAR(Decompose(rankOne, 4, 4, &result).s[0], std::sqrt(15.0 * 14.25), 1e-12);
}

TEST(BidiagonalQr, NegligibleInteriorDiagonalSplitsTheMatrix) {
  // Upper bidiagonal matrices with a zero (or negligible) interior diagonal entry. Singular
  // values from mpmath 1.3.0 at 30 digits: mp.svd_r(B, compute_uv=False).
  const struct {
    std::vector<double> q, e; // e[i] sits above q[i]
    std::vector<double> expected;
  } cases[] = {
      {{1, 0, 2}, {0, 1, 1}, {2.23606797749978970, 1.41421356237309505, 0.0}},
      {{3, 1e-30, 1, 0.5},
       {0, 0.5, 2, 0.25},
       {3.04138126514910984, 2.23903899511411696, 0.546995775448371570, 4.02693633128414621e-31}},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.q.size());
    std::vector<double> q = c.q, e = c.e;
    std::vector<double> v(n * n), left(n * n);
    MatIdentity(v.data(), n, n);
    MatIdentity(left.data(), n, n);
    ASSERT_EQ(BidiagonalQr(q.data(), e.data(), n, v.data(), n, n, left.data(), n, n), 0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(q[i], c.expected[i], 1e-14) << i;
    // The left rotations (rows of C, from the identity) and the right ones (columns of V)
    // diagonalise B: C B V = diag(q).
    std::vector<double> b(n * n, 0.0), cb(n * n), cbv(n * n);
    for (int i = 0; i < n; ++i) {
      b[i * n + i] = c.q[i];
      if (i > 0) b[(i - 1) * n + i] = c.e[i];
    }
    MatMul(left.data(), n, b.data(), n, cb.data(), n, n, n, n);
    MatMul(cb.data(), n, v.data(), n, cbv.data(), n, n, n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) EXPECT_NEAR(cbv[i * n + j], i == j ? q[i] : 0.0, 1e-14) << i << "," << j;
    }
  }
}

TEST(SingularValueDecompose, OneByOneAndEmptyDimensions) {
  double a[] = {-2.5};
  double b[] = {4.0};
  double s[1], w1[1], w2[1];
  ASSERT_EQ(SingularValueDecompose(a, 1, 1, 1, b, 1, 1, s, w1, w2), 0);
  EXPECT_EQ(s[0], 2.5);
  EXPECT_EQ(a[0] * b[0], -4.0); // the sign moves into V and U' b together
  EXPECT_EQ(SingularValueDecompose(a, 1, 0, 1, b, 1, 1, s, w1, w2), 2);
  EXPECT_EQ(SingularValueDecompose(a, 1, 1, 0, b, 1, 1, s, w1, w2), 2);
}

TEST(SymmetricMatrixFunction, InverseSquareRootWhitensTheMatrix) {
  const double r[] = {1, 0.5, 0.2, 0.5, 1, 0.3, 0.2, 0.3, 1};
  double w[9], work[9], v[9];
  const double determinant = SymmetricMatrixFunction(InvSqrt, r, 3, 3, w, work, v, 1e-25);
  // det R by cofactors: 1(1 - 0.09) - 0.5(0.5 - 0.06) + 0.2(0.15 - 0.2) = 0.68.
  EXPECT_NEAR(determinant, 0.68, 1e-14);
  double wr[9], wrw[9];
  MatMul(w, 3, r, 3, wr, 3, 3, 3, 3);
  MatMul(wr, 3, w, 3, wrw, 3, 3, 3, 3);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wrw[i * 3 + j], i == j ? 1.0 : 0.0, 1e-12);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(w[i * 3 + j], w[j * 3 + i], 1e-14); // symmetric
  }
}

TEST(SymmetricMatrixFunction, SmallValuesAreDroppedAndTheScalarCaseIsExact) {
  const double one[] = {4.0};
  double f[1], work[3], v[1];
  EXPECT_EQ(SymmetricMatrixFunction(InvSqrt, one, 1, 1, f, work, v, 1e-25), 4.0);
  EXPECT_EQ(f[0], 0.5);
  // Rank one: diag(4, 0) has values 4 and 0; the function keeps only the first direction.
  const double rankOne[] = {4, 0, 0, 0};
  double g[4], work2[6], v2[4];
  EXPECT_EQ(SymmetricMatrixFunction(InvSqrt, rankOne, 2, 2, g, work2, v2, 1e-25), 0.0);
  const double expected[] = {0.5, 0, 0, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g[i], expected[i]) << i;
  const double zero[] = {0, 0, 0, 0};
  EXPECT_EQ(SymmetricMatrixFunction(InvSqrt, zero, 2, 2, g, work2, v2, 1e-25), 0.0);
  for (double x : g) EXPECT_EQ(x, 0.0);
}

} // namespace
} // namespace vantrel
