// Polynomials in the lag operator B for ARIMA models: products, the expanded seasonal ARIMA
// operator, psi weights, differencing coefficients and the stationarity test.
//
// A polynomial of degree g is g + 1 coefficients, entry i belonging to B^i. Model
// coefficients come in the sign convention of the ARIMA records: the autoregressive operator
// is 1 - phi_1 B - ... - phi_p B^p (likewise the moving-average and seasonal operators), so
// the routines negate the given coefficients. A null coefficient pointer is allowed where
// its order is 0.
#pragma once

namespace vantrel {

struct RunContext;

// product[0 .. degreeA + degreeB] = a * b.
void MultiplyPolynomials(const double* a, int degreeA, const double* b, int degreeB, double* product);

// out[0 .. p + P s + d + D s] = (1 - sum phi_i B^i)(1 - sum Phi_k B^(k s))(1 - B)^d (1 - B^s)^D.
// Returns 0; 1 with status VNT_NUMERIC_FAILURE in the context when working memory cannot be had.
int ArimaOperator(RunContext& context, const double* phi, const double* Phi, int p, int d, int P, int D,
                  int s, double* out);

// A seasonal ARIMA's lag polynomials: phi(B) of order p, theta(B) of q, the seasonal
// Phi(B^s) of sp and Theta(B^s) of sq (a null array for an order of 0), with the
// differencing orders d and sd and the season s.
struct ArimaPolynomials {
  const double* phi = nullptr;
  const double* theta = nullptr;
  const double* seasonalPhi = nullptr;
  const double* seasonalTheta = nullptr;
  int p = 0;
  int d = 0;
  int q = 0;
  int sp = 0;
  int sd = 0;
  int sq = 0;
  int s = 1;
};

// psi[0 .. m-1]: the weights of psi(B) = theta*(B) / phi*(B), where phi* is the full
// autoregressive operator with the differencing and theta* the moving-average one. Returns
// 0; 1 with status VNT_NUMERIC_FAILURE when working memory for it or for an operator cannot be
// had (psi is then not filled).
int PsiWeights(RunContext& context, const ArimaPolynomials& model, double* psi, int m);

// out[0 .. d + D s]: the integer coefficients of (1 - B)^d (1 - B^s)^D.
void DifferencingPolynomial(int d, int D, int s, int* out);

// 1 when the operator 1 - c_1 B - ... - c_n B^n has every root outside the unit circle (its
// partial autocorrelations all lie strictly inside (-1, 1)), 0 when not. n < 1 or n > 9 is
// not tested and passes. When ratio is given it receives the ratio of the process variance
// to the innovation variance, the product of 1 / (1 - k_j^2).
int IsStationaryAr(const double* c, int n, double* ratio);

} // namespace vantrel
