// Singular value decomposition after Lawson and Hanson: Householder transformation (H12),
// bidiagonal QR iteration (QRBD) and the driver (SVDRS), with row-major strided storage.
#include <algorithm>
#include <cmath>

#include "engine/stats/matrix.h"

namespace vantrel {

int HouseholderReflect(int mode, int pivot, int l1, int m, double* u, int uStride, double* up, double* c,
                       int cElementStride, int vectorStride, int vectorCount) {
  if (pivot <= 0 || pivot >= l1 || l1 > m) return 0;
  auto uAt = [&](int i) -> double& { return u[(i - 1) * uStride]; };
  double cl = std::fabs(uAt(pivot));
  if (mode != 2) {
    for (int j = l1; j <= m; ++j) cl = std::max(std::fabs(uAt(j)), cl);
    if (cl <= 0.0) return 0;
    const double clinv = 1.0 / cl;
    double sm = (uAt(pivot) * clinv) * (uAt(pivot) * clinv);
    for (int j = l1; j <= m; ++j) sm += (uAt(j) * clinv) * (uAt(j) * clinv);
    cl *= std::sqrt(sm);
    if (uAt(pivot) > 0.0) cl = -cl;
    *up = uAt(pivot) - cl;
    uAt(pivot) = cl;
  } else if (cl <= 0.0) {
    return 0;
  }
  if (vectorCount <= 0) return 0;
  const double b = *up * uAt(pivot);
  // b is -(norm * |up|) for a proper reflection; anything else means there is nothing to do.
  if (b >= 0.0) return 0;
  for (int v = 0; v < vectorCount; ++v) {
    double* vec = c + static_cast<long>(v) * vectorStride;
    auto cAt = [&](int i) -> double& { return vec[(i - 1) * cElementStride]; };
    double sm = cAt(pivot) * *up;
    for (int i = l1; i <= m; ++i) sm += cAt(i) * uAt(i);
    if (sm == 0.0) continue;
    sm /= b;
    cAt(pivot) += sm * *up;
    for (int i = l1; i <= m; ++i) cAt(i) += sm * uAt(i);
  }
  return 0;
}

namespace {

struct Rotation {
  double cs;
  double sn;
};

// Constructs the rotation that takes (a, b) to (sig, 0) (Lawson-Hanson G1).
Rotation MakeRotation(double a, double b, double* sig) {
  if (std::fabs(a) > std::fabs(b)) {
    const double xr = b / a;
    const double yr = std::sqrt(1.0 + xr * xr);
    const double cs = std::copysign(1.0 / yr, a);
    *sig = std::fabs(a) * yr;
    return {cs, cs * xr};
  }
  if (b != 0.0) {
    const double xr = a / b;
    const double yr = std::sqrt(1.0 + xr * xr);
    const double sn = std::copysign(1.0 / yr, b);
    *sig = std::fabs(b) * yr;
    return {sn * xr, sn};
  }
  *sig = 0.0;
  return {0.0, 1.0};
}

// Applies a rotation to the pair (x, y) (Lawson-Hanson G2).
void Rotate(Rotation r, double& x, double& y) {
  const double xr = r.cs * x + r.sn * y;
  y = -r.sn * x + r.cs * y;
  x = xr;
}

// The bidiagonal matrix and the matrices its rotations act on, indexed from 1 as in the
// published algorithm so the sweeps read like it.
class Bidiagonal {
 public:
  Bidiagonal(double* q, double* e, int n, double* v, int vStride, int vRows, double* c, int cStride,
             int cColumns)
      : q_(q),
        e_(e),
        n_(n),
        v_(v),
        vStride_(vStride),
        vRows_(vRows),
        c_(c),
        cStride_(cStride),
        cColumns_(cColumns) {}

  double& Q(int i) { return q_[i - 1]; }
  double& E(int i) { return e_[i - 1]; }
  int Size() const { return n_; }

  void RotateColumnsOfV(Rotation r, int i, int k) {
    for (int j = 0; j < vRows_; ++j) Rotate(r, v_[j * vStride_ + i - 1], v_[j * vStride_ + k - 1]);
  }
  void RotateRowsOfC(Rotation r, int i, int k) {
    for (int j = 0; j < cColumns_; ++j) Rotate(r, c_[(i - 1) * cStride_ + j], c_[(k - 1) * cStride_ + j]);
  }
  void NegateColumnOfV(int k) {
    for (int j = 0; j < vRows_; ++j) v_[j * vStride_ + k - 1] = -v_[j * vStride_ + k - 1];
  }
  void SwapValues(int i, int k) {
    std::swap(Q(i), Q(k));
    for (int j = 0; j < cColumns_; ++j) std::swap(c_[(i - 1) * cStride_ + j], c_[(k - 1) * cStride_ + j]);
    for (int j = 0; j < vRows_; ++j) std::swap(v_[j * vStride_ + i - 1], v_[j * vStride_ + k - 1]);
  }

 private:
  double* q_;
  double* e_;
  int n_;
  double* v_;
  int vStride_;
  int vRows_;
  double* c_;
  int cStride_;
  int cColumns_;
};

// Negligible means adding it to the norm leaves the norm unchanged.
bool Negligible(double value, double norm) { return norm + std::fabs(value) == norm; }

// Q(k) is negligible: rotations from the right chase E(k) up column k until it vanishes.
void ZeroSuperdiagonalAbove(Bidiagonal& bd, int k) {
  Rotation r{0.0, -1.0};
  for (int i = k - 1; i >= 1; --i) {
    const double f = -r.sn * bd.E(i + 1);
    bd.E(i + 1) = r.cs * bd.E(i + 1);
    r = MakeRotation(bd.Q(i), f, &bd.Q(i));
    bd.RotateColumnsOfV(r, i, k);
  }
}

// Q(l - 1) is negligible: rotations from the left remove E(l), splitting the matrix at l.
void CancelSuperdiagonal(Bidiagonal& bd, int l, int k, double norm) {
  Rotation r{0.0, -1.0};
  for (int i = l; i <= k; ++i) {
    const double f = -r.sn * bd.E(i);
    bd.E(i) = r.cs * bd.E(i);
    if (Negligible(f, norm)) return;
    r = MakeRotation(bd.Q(i), f, &bd.Q(i));
    bd.RotateRowsOfC(r, i, l - 1);
  }
}

// The start of the unreduced block that ends at k, after removing negligible elements.
int FindBlockStart(Bidiagonal& bd, int k, double norm) {
  for (int l = k; l >= 1; --l) {
    if (Negligible(bd.E(l), norm)) return l;
    if (Negligible(bd.Q(l - 1), norm)) {
      CancelSuperdiagonal(bd, l, k, norm);
      return l;
    }
  }
  return 1; // not reached: E(1) is 0
}

// One QR sweep with the shift from the trailing 2 x 2 minor of B'B over the block l .. k.
void QrSweep(Bidiagonal& bd, int l, int k) {
  const double z = bd.Q(k);
  double x = bd.Q(l);
  double y = bd.Q(k - 1);
  double g = bd.E(k - 1);
  double h = bd.E(k);
  double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
  g = std::sqrt(1.0 + f * f);
  const double t = f < 0.0 ? f - g : f + g;
  f = ((x - z) * (x + z) + h * (y / t - h)) / x;
  Rotation r{1.0, 1.0};
  for (int i = l + 1; i <= k; ++i) {
    g = bd.E(i);
    y = bd.Q(i);
    h = r.sn * g;
    g = r.cs * g;
    r = MakeRotation(f, h, &bd.E(i - 1));
    f = x * r.cs + g * r.sn;
    g = -x * r.sn + g * r.cs;
    h = y * r.sn;
    y = y * r.cs;
    bd.RotateColumnsOfV(r, i - 1, i);
    r = MakeRotation(f, h, &bd.Q(i - 1));
    f = r.cs * g + r.sn * y;
    x = -r.sn * g + r.cs * y;
    bd.RotateRowsOfC(r, i - 1, i);
  }
  bd.E(l) = 0.0;
  bd.E(k) = f;
  bd.Q(k) = x;
}

// Selection sort into non-increasing order; equal values keep their order.
void SortDescending(Bidiagonal& bd) {
  const int n = bd.Size();
  for (int i = 2; i <= n; ++i) {
    double top = bd.Q(i - 1);
    int k = i - 1;
    for (int j = i; j <= n; ++j) {
      if (top < bd.Q(j)) {
        top = bd.Q(j);
        k = j;
      }
    }
    if (k != i - 1) bd.SwapValues(i - 1, k);
  }
}

} // namespace

int BidiagonalQr(double* q, double* e, int n, double* v, int vStride, int vRows, double* c, int cStride,
                 int cColumns) {
  if (n <= 0) return 0;
  Bidiagonal bd(q, e, n, v, vStride, std::max(vRows, 0), c, cStride, std::max(cColumns, 0));
  const int sweepLimit = 10 * n;
  int sweeps = 0;
  bool failed = false;
  bd.E(1) = 0.0;
  double norm = 0.0;
  for (int j = 1; j <= n; ++j) norm = std::max(norm, std::fabs(bd.Q(j)) + std::fabs(bd.E(j)));
  for (int k = n; k >= 1; --k) {
    for (;;) {
      if (k > 1 && Negligible(bd.Q(k), norm)) ZeroSuperdiagonalAbove(bd, k);
      const int l = FindBlockStart(bd, k, norm);
      if (l == k) break;
      QrSweep(bd, l, k);
      if (++sweeps > sweepLimit) {
        failed = true;
        break;
      }
    }
    if (bd.Q(k) < 0.0) {
      bd.Q(k) = -bd.Q(k);
      bd.NegateColumnOfV(k);
    }
  }
  SortDescending(bd);
  return failed ? 1 : 0;
}

namespace {

// Column-major-looking access to a row-major matrix, indexed from 1.
struct Strided {
  double* base;
  int stride;
  double& operator()(int i, int j) const { return base[(i - 1) * stride + (j - 1)]; }
};

bool ColumnIsZero(const Strided& a, int m, int j) {
  for (int i = 1; i <= m; ++i) {
    if (a(i, j) != 0.0) return false;
  }
  return true;
}

bool RowIsZero(const Strided& a, int n, int i) {
  for (int j = 1; j <= n; ++j) {
    if (a(i, j) != 0.0) return false;
  }
  return true;
}

// Moves the zero columns to the right end, remembering each one's former position in the
// first row of the column it now occupies. Returns the number of non-zero columns.
int PackNonzeroColumns(const Strided& a, int m, int n) {
  for (int j = n; j >= 1; --j) {
    if (!ColumnIsZero(a, m, j)) continue;
    if (j != n) {
      for (int i = 1; i <= m; ++i) a(i, j) = a(i, n);
    }
    a(1, n) = j;
    --n;
  }
  return n;
}

// Moves zero rows to the bottom (swapping the rows of B alike) until n non-zero rows lead.
// Returns the number of rows left in play.
int PackNonzeroRows(const Strided& a, int m, int n, const Strided& b, int nb) {
  int i = 1;
  while (i <= n && i < m) {
    if (a(i, i) != 0.0 || !RowIsZero(a, n, i)) {
      ++i;
      continue;
    }
    for (int j = 1; j <= nb; ++j) std::swap(b(i, j), b(m, j));
    for (int j = 1; j <= n; ++j) a(i, j) = a(m, j);
    if (m <= n) {
      for (int j = 1; j <= n; ++j) a(m, j) = 0.0;
    }
    --m;
  }
  return m;
}

// Householder bidiagonalisation: left transformations (also applied to B) zero each column
// below the diagonal, right ones each row beyond the superdiagonal; their pivot values are
// kept in up[] for accumulating V afterwards.
void Bidiagonalise(const Strided& a, int m, int n, const Strided& b, int nb, double* up) {
  const int l = std::min(m, n);
  for (int j = 1; j <= l; ++j) {
    if (j < m) {
      double t = 0.0;
      HouseholderReflect(1, j, j + 1, m, &a(1, j), a.stride, &t, &a(1, j) + 1, a.stride, 1, n - j);
      HouseholderReflect(2, j, j + 1, m, &a(1, j), a.stride, &t, b.base, b.stride, 1, nb);
    }
    if (j < n - 1) {
      HouseholderReflect(1, j + 1, j + 2, n, &a(j, 1), 1, &up[j - 1], &a(j, 1) + a.stride, 1, a.stride,
                         m - j);
    }
  }
}

// Copies the bidiagonal into q (diagonal) and e (superdiagonal); returns its order, which is
// m + 1 when there are fewer rows than columns (a zero diagonal closes it).
int ExtractBidiagonal(const Strided& a, int m, int n, double* q, double* e) {
  const int l = std::min(m, n);
  for (int j = 1; j <= n; ++j) {
    q[j - 1] = j <= l ? a(j, j) : 0.0;
    e[j - 1] = j >= 2 && j <= l ? a(j - 1, j) : 0.0;
  }
  if (m >= n) return n;
  e[m] = a(m, m + 1);
  return m + 1;
}

// Replaces the first n rows of A by V0 = Q1 Q2 ... (the accumulated right transformations).
void AccumulateRightTransformations(const Strided& a, int m, int n, double* up) {
  for (int i = n; i >= 1; --i) {
    if (i <= std::min(m, n - 2)) {
      HouseholderReflect(2, i + 1, i + 2, n, &a(i, 1), 1, &up[i - 1], &a(1, i + 1), a.stride, 1, n - i);
    }
    for (int j = 1; j <= n; ++j) a(i, j) = 0.0;
    a(i, i) = 1.0;
  }
}

// Gives the zero columns set aside by PackNonzeroColumns unit right vectors and singular
// value 0, and moves every row of V back to its original variable.
void RestoreZeroColumns(const Strided& a, int nonzero, int n, double* s) {
  for (int j = nonzero + 1; j <= n; ++j) {
    s[j - 1] = a(1, j);
    for (int i = 1; i <= nonzero; ++i) a(i, j) = 0.0;
  }
  for (int k = nonzero + 1; k <= n; ++k) {
    const int i = static_cast<int>(s[k - 1]);
    s[k - 1] = 0.0;
    for (int j = 1; j <= n; ++j) {
      a(k, j) = a(i, j);
      a(i, j) = 0.0;
    }
    a(i, k) = 1.0;
  }
}

} // namespace

int SingularValueDecompose(double* a, int strideA, int m, int n, double* b, int strideB, int nb, double* s,
                           double* work1, double* work2) {
  if (m < 1 || n < 1) return 2;
  const Strided am{a, strideA};
  const Strided bm{b, strideB};
  nb = b == nullptr ? 0 : std::max(nb, 0);
  const int nonzero = PackNonzeroColumns(am, m, n);
  int order = 0;
  if (nonzero > 0) {
    m = PackNonzeroRows(am, m, nonzero, bm, nb);
    Bidiagonalise(am, m, nonzero, bm, nb, work2);
    order = ExtractBidiagonal(am, m, nonzero, s, work1);
    AccumulateRightTransformations(am, m, nonzero, work2);
    if (BidiagonalQr(s, work1, order, a, strideA, nonzero, b, strideB, nb) != 0) return 1;
  }
  for (int j = order + 1; j <= nonzero; ++j) s[j - 1] = 0.0;
  if (nonzero < n) RestoreZeroColumns(am, nonzero, n, s);
  return 0;
}

int SvdLeftVectors(double* u, int strideU, double* s, double* a, int strideA, int m, int n, double* work) {
  MatIdentity(u, strideU, m);
  const int result = SingularValueDecompose(a, strideA, m, n, u, strideU, m, s, work, work + std::max(n, 0));
  if (result == 0) MatTransposeSquare(u, strideU, m);
  return result;
}

double SymmetricMatrixFunction(double (*f)(double), const double* a, int strideA, int n, double* result,
                               double* work, double* v, double tol) {
  if (n <= 0) return 1.0;
  MatCopy(a, strideA, v, n, n, n);
  double* s = work;
  // A symmetric matrix has its singular vectors on both sides; a decomposition that did not
  // converge still leaves the best values reached, which is what the caller gets.
  SingularValueDecompose(v, n, n, n, nullptr, 0, 0, s, work + n, work + 2 * n);
  MatZero(result, strideA, n, n);
  double determinant = 1.0;
  for (int i = 0; i < n; ++i) determinant *= s[i];
  for (int l = 0; l < n; ++l) {
    if (!(s[l] > tol * s[0])) continue;
    const double weight = f(s[l]);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) result[i * strideA + j] += weight * v[i * n + l] * v[j * n + l];
    }
  }
  return determinant;
}

double InvSqrt(double x) { return 1.0 / std::sqrt(x); }

} // namespace vantrel
