// Small dense-matrix routines on strided row-major storage.
//
// Element (i, j) of a matrix lives at base[i * stride + j] (i, j from 0, stride >= columns);
// a vector is a one-column matrix with stride 1 or a one-row matrix. The caller owns all
// storage and no routine allocates. A size of 0 or less makes a routine do nothing unless a
// routine says otherwise. The matrices in use are at most 4 x 4, so the routines are plain
// loops. The decomposition follows Lawson and Hanson's Householder transformation (H12),
// bidiagonal QR iteration (QRBD) and SVD driver (SVDRS).
#pragma once

namespace vantrel {

// C = A + B (m x n).
void MatAdd(const double* a, int strideA, const double* b, int strideB, double* c, int strideC, int m, int n);
// C = A (m x n). Overlapping storage is copied element by element, row by row, in ascending order.
void MatCopy(const double* a, int strideA, double* c, int strideC, int m, int n);
// C = A * B with A m x k and B k x n.
void MatMul(const double* a, int strideA, const double* b, int strideB, double* c, int strideC, int m, int k,
            int n);
// C = A' * B with A k x m and B k x n.
void MatMulTransA(const double* a, int strideA, const double* b, int strideB, double* c, int strideC, int m,
                  int k, int n);
// A(i, j) *= v[j] (m x n).
void MatScaleColumns(double* a, int strideA, const double* v, int m, int n);
// A = the n x n identity.
void MatIdentity(double* a, int strideA, int n);
// A = 0 (m x n).
void MatZero(double* a, int strideA, int m, int n);
// A = A' in place (n x n).
void MatTransposeSquare(double* a, int strideA, int n);
// Rows r .. m-1 of C = rows 0 .. m-r-1 of A (copied from the last row upwards, so C may be A);
// rows 0 .. r-1 of C = 0. With r = 1 on a square A this is the down-shift matrix times A.
void MatShiftRowsDown(const double* a, int strideA, double* c, int strideC, int r, int m, int n);

// Householder transformation (H12). pivot, l1 and m count from 1 along u (element stride
// uStride). Mode 1 constructs the transformation that zeroes u(l1 .. m) against u(pivot),
// storing the extra pivot value in *up, and applies it; mode 2 applies one constructed
// before (reading *up). The transformation is applied to vectorCount vectors c (element
// stride cElementStride, consecutive vectors vectorStride apart). Nothing happens when
// pivot <= 0, pivot >= l1 or l1 > m. Returns 0.
int HouseholderReflect(int mode, int pivot, int l1, int m, double* u, int uStride, double* up, double* c,
                       int cElementStride, int vectorStride, int vectorCount);

// Singular values of the n x n upper bidiagonal matrix with diagonal q and superdiagonal e
// (e[i] sits above q[i]; e[0] is set to 0) by QR sweeps with Givens rotations (QRBD). The
// right rotations are applied to the columns of V (vRows x n), the left rotations to the
// rows of C (n x cColumns); either may be left out with a count of 0. On return q holds the
// non-negative singular values in non-increasing order, V and C permuted alike.
// Returns 0, or 1 when it did not converge within 10 n sweeps over the whole call.
int BidiagonalQr(double* q, double* e, int n, double* v, int vStride, int vRows, double* c, int cStride,
                 int cColumns);

// Singular value decomposition A = U diag(s) V' (SVDRS). A (m x n) is replaced by V (n x n,
// right singular vectors in columns, so A needs room for max(m, n) rows), B (m x nb) by U' B,
// s by the n singular values in non-increasing order (those beyond min(m, n) are 0). work1
// and work2 hold n values each. Returns 0; 1 when the QR iteration did not converge;
// 2 when m < 1 or n < 1.
int SingularValueDecompose(double* a, int strideA, int m, int n, double* b, int strideB, int nb, double* s,
                           double* work1, double* work2);

// U (m x m) and s (n values) with A = U diag(s) V'; A (m x n) is replaced by V. work holds
// 2n values. Returns the result of SingularValueDecompose; on failure U holds the partial U'.
int SvdLeftVectors(double* u, int strideU, double* s, double* a, int strideA, int m, int n, double* work);

// F = sum of f(s_i) v_i v_i' over the singular values s_i > tol * s_0 of the symmetric n x n
// matrix A (F written with A's stride; v_i column i of V). work holds 3n values (the singular
// values land in its first n), V is n x n with stride n. Returns the product of all n
// singular values: the determinant of a positive semi-definite A.
double SymmetricMatrixFunction(double (*f)(double), const double* a, int strideA, int n, double* result,
                               double* work, double* v, double tol);

// 1 / sqrt(x): with SymmetricMatrixFunction it gives A^(-1/2) of a positive definite A.
double InvSqrt(double x);

} // namespace vantrel
