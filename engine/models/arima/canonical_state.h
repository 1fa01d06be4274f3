// Canonical correlations between a block of past and a block of future values of a series:
// a proposed state order and the impulse response of a small state model, and the ARMA
// coefficients whose impulse response is closest to it. Box-Jenkins identification uses
// them for the regular part (autocovariances at lags 1, 2, ...) and the seasonal part
// (autocovariances at multiples of the season, so one lag is one season).
#pragma once

namespace vantrel {

struct RunContext;

// The block size is at most this, so an impulse response never exceeds 2 * 4 + 1 values.
inline constexpr int kMaxCanonicalBlock = 4;

// The state order of the canonical correlations rho (K values, largest first) from N points:
// the m that maximises a running information gain; 0 when it never rises above 0, ties keep
// the smaller order.
int CanonicalOrderCriterion(const double* rho, int K, int N);

// R(i, j) = gamma[|i - j|] for i, j < K, row stride `stride`.
void FillToeplitz(const double* gamma, int K, double* R, int stride);

// From gamma[0 .. C] (autocovariances of N points), K = min((C + 1) / 2, 4): the impulse
// response psi[0 .. 2K] (psi[0] = 1) of the state model of order D, which is returned.
// order -1 chooses D = min(K, m + 1) with m from CanonicalOrderCriterion; a positive order
// asks for min(K, order). Returns -1 with status VNT_NUMERIC_FAILURE when working memory cannot be had.
int CanonicalStateModel(RunContext& context, const double* gamma, int C, int N, double* psi, int order);

// Fits x = (a_1 .. a_nAR, -b_1 .. -b_nMA) to psi[0 .. psiCount-1] by least squares on
// psi_k = sum a_l psi_(k-l) + t_k [k <= maOrder], k = 1 .. psiCount-1, then shrinks the AR block and
// the MA block into the stationary region. Sets and returns VNT_OK on success, VNT_SINGULAR_MATRIX when the
// normal equations cannot be solved, VNT_NUMERIC_FAILURE when memory runs out, VNT_AR_NOT_STATIONARY when the
// solution is not a finite number.
int FitArmaToImpulseResponse(RunContext& context, const double* psi, int psiCount, double* x, int arOrder,
                             int maOrder);

} // namespace vantrel
