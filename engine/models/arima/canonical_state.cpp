#include "engine/models/arima/canonical_state.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/models/arima/arima_core.h"
#include "engine/run_context.h"
#include "engine/stats/least_squares.h"
#include "engine/stats/matrix.h"
#include "engine/stats/numeric_limits.h"

namespace vantrel {
namespace {

// The K x K matrices of one canonical analysis (row stride K) and the decomposition work.
struct CanonicalWork {
  explicit CanonicalWork(int K)
      : R(K * K),
        W(K * K),
        H(K * K),
        M(K * K),
        U(K * K),
        G(K * K),
        F(K * K),
        rho(K),
        work(3 * K),
        V(K * K),
        scratch(K * K) {}
  std::vector<double> R, W, H, M, U, G, F, rho, work, V, scratch;
};

// Canonical correlations rho, their left vectors in G = W U, the observation row c and the
// transition F of the state model.
void BuildStateModel(const double* gamma, int K, CanonicalWork& m, std::vector<double>& c) {
  FillToeplitz(gamma, K, m.R.data(), K);
  SymmetricMatrixFunction(InvSqrt, m.R.data(), K, K, m.W.data(), m.work.data(), m.V.data(), kZeroTolerance);
  for (int i = 0; i < K; ++i) {
    for (int j = 0; j < K; ++j) m.H[i * K + j] = gamma[i + j + 1];
  }
  MatMul(m.H.data(), K, m.W.data(), K, m.scratch.data(), K, K, K, K);              // H W
  MatMul(m.W.data(), K, m.scratch.data(), K, m.M.data(), K, K, K, K);              // W H W
  SvdLeftVectors(m.U.data(), K, m.rho.data(), m.M.data(), K, K, K, m.work.data()); // M now V
  MatMul(m.W.data(), K, m.U.data(), K, m.G.data(), K, K, K, K);

  // c: the first row of R (W V) diag(rho).
  MatMul(m.W.data(), K, m.M.data(), K, m.scratch.data(), K, K, K, K);
  MatMul(m.R.data(), K, m.scratch.data(), K, m.H.data(), K, K, K, K); // H reused
  for (int j = 0; j < K; ++j) c[j] = m.H[j] * m.rho[j];

  // F = G' (S R) G + g c with S the down-shift and g the first row of G.
  MatShiftRowsDown(m.R.data(), K, m.M.data(), K, 1, K, K); // M reused: S R
  MatMul(m.M.data(), K, m.G.data(), K, m.scratch.data(), K, K, K, K);
  MatMulTransA(m.G.data(), K, m.scratch.data(), K, m.F.data(), K, K, K, K);
  for (int i = 0; i < K; ++i) {
    for (int j = 0; j < K; ++j) m.F[i * K + j] += m.G[i] * c[j];
  }
}

// psi_k = c_r F_r^(k-1) g_r for k = 1 .. 2K over the leading block of size r.
void ImpulseResponse(const CanonicalWork& m, const std::vector<double>& c, int K, int r, double* psi) {
  std::vector<double> s(m.G.begin(), m.G.begin() + r);
  std::vector<double> next(r);
  psi[0] = 1.0;
  for (int k = 1; k <= 2 * K; ++k) {
    double value = 0.0;
    for (int l = 0; l < r; ++l) value += c[l] * s[l];
    psi[k] = value;
    for (int i = 0; i < r; ++i) {
      double sum = 0.0;
      for (int l = 0; l < r; ++l) sum += m.F[i * K + l] * s[l];
      next[i] = sum;
    }
    s.swap(next);
  }
}

double PsiAt(const double* psi, int index) { return index >= 0 ? psi[index] : 0.0; }

} // namespace

int CanonicalOrderCriterion(const double* rho, int K, int N) {
  double total = 0.0;
  double best = 0.0;
  int order = 0;
  for (int i = 0; i < K; ++i) {
    const double r2 = rho[i] * rho[i];
    if (r2 < 1.0) total -= std::log(1.0 - r2) * (N - K - 1.5) + 4.0 * (K - i) - 2.0;
    if (total > best) {
      order = i + 1;
      best = total;
    }
  }
  return order;
}

void FillToeplitz(const double* gamma, int K, double* R, int stride) {
  for (int i = 0; i < K; ++i) {
    for (int j = 0; j < K; ++j) R[i * stride + j] = gamma[i > j ? i - j : j - i];
  }
}

int CanonicalStateModel(RunContext& context, const double* gamma, int C, int N, double* psi, int order) {
  const int K = std::min((C + 1) / 2, kMaxCanonicalBlock);
  if (K < 1) {
    psi[0] = 1.0;
    return 0;
  }
  try {
    CanonicalWork work(K);
    std::vector<double> c(K);
    BuildStateModel(gamma, K, work, c);
    const int D =
        order == -1 ? std::min(K, CanonicalOrderCriterion(work.rho.data(), K, N) + 1) : std::min(K, order);
    ImpulseResponse(work, c, K, std::max(D, 1), psi);
    return D;
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return -1;
  }
}

int FitArmaToImpulseResponse(RunContext& context, const double* psi, int psiCount, double* x, int arOrder,
                             int maOrder) {
  const int n = arOrder + maOrder;
  if (n == 0) return SetStatus(context, VNT_OK);
  try {
    PackedMatrix A(n);
    std::vector<double> rhs(n, 0.0);
    for (int l = 1; l <= arOrder; ++l) {
      for (int m = l; m <= arOrder; ++m) {
        double sum = 0.0;
        for (int k = m; k < psiCount; ++k) sum += psi[k - l] * psi[k - m];
        A.At(l - 1, m - 1) = sum;
      }
      for (int j = 1; j <= maOrder; ++j) A.At(l - 1, arOrder + j - 1) = PsiAt(psi, j - l);
      double right = 0.0;
      for (int k = l; k < psiCount; ++k) right += psi[k] * psi[k - l];
      rhs[l - 1] = right;
    }
    for (int j = 1; j <= maOrder; ++j) {
      for (int m = j; m <= maOrder; ++m) A.At(arOrder + j - 1, arOrder + m - 1) = j == m ? 1.0 : 0.0;
      rhs[arOrder + j - 1] = psi[j];
    }
    if (CholeskySolve(context, A.Rows(), rhs.data(), x, n, nullptr) != 0) {
      return SetStatus(context, VNT_SINGULAR_MATRIX);
    }
  } catch (const std::bad_alloc&) {
    return SetStatus(context, VNT_NUMERIC_FAILURE);
  }
  // The MA block is tested in the sign it is kept in here (the negated b).
  if (ShrinkToStationary(x, arOrder) != 0 || ShrinkToStationary(x + arOrder, maOrder) != 0) {
    return SetStatus(context, VNT_AR_NOT_STATIONARY);
  }
  return SetStatus(context, VNT_OK);
}

} // namespace vantrel
