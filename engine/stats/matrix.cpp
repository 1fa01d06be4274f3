/*
 * Basic operations on small strided row-major matrices: sums, products, scaling, resets, a
 * transpose and a row shift. Everything works directly on the caller's storage, so a matrix can be
 * a block inside a larger one, and entries past column n are left alone. Loop limits come straight
 * from the sizes given, without a check against the strides.
 */
#include "engine/stats/matrix.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

void MatAdd(const double* a, int strideA, const double* b, int strideB, double* c, int strideC, int m,
            int n) {
  // Each entry is read before it is written, so c may be a or b when the strides agree.
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) c[i * strideC + j] = a[i * strideA + j] + b[i * strideB + j];
  }
}

void MatCopy(const double* a, int strideA, double* c, int strideC, int m, int n) {
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) c[i * strideC + j] = a[i * strideA + j];
  }
}

void MatMul(const double* a, int strideA, const double* b, int strideB, double* c, int strideC, int m, int k,
            int n) {
  // Later sums read a and b again, so c must not overlap either of them.
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int l = 0; l < k; ++l) sum += a[i * strideA + l] * b[l * strideB + j];
      c[i * strideC + j] = sum;
    }
  }
}

void MatMulTransA(const double* a, int strideA, const double* b, int strideB, double* c, int strideC, int m,
                  int k, int n) {
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int l = 0; l < k; ++l) sum += a[l * strideA + i] * b[l * strideB + j];
      c[i * strideC + j] = sum;
    }
  }
}

void MatScaleColumns(double* a, int strideA, const double* v, int m, int n) {
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) a[i * strideA + j] *= v[j];
  }
}

void MatIdentity(double* a, int strideA, int n) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i * strideA + j] = i == j ? 1.0 : 0.0;
  }
}

void MatZero(double* a, int strideA, int m, int n) {
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) a[i * strideA + j] = 0.0;
  }
}

void MatTransposeSquare(double* a, int strideA, int n) {
  // Stopping at j < i swaps each pair once; a full pass would swap everything back.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < i; ++j) std::swap(a[i * strideA + j], a[j * strideA + i]);
  }
}

void MatShiftRowsDown(const double* a, int strideA, double* c, int strideC, int r, int m, int n) {
  if (m <= 0 || n <= 0) return;
  r = std::clamp(r, 0, m);
  for (int i = m - 1; i >= r; --i) {
    for (int j = 0; j < n; ++j) c[i * strideC + j] = a[(i - r) * strideA + j];
  }
  // Comes last because, when c is a, these rows are still sources for the copy above.
  MatZero(c, strideC, r, n);
}

} // namespace vantrel
