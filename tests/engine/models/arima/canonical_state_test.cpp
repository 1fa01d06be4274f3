#include "engine/models/arima/canonical_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/run_context.h"

namespace vantrel {
namespace {

class CanonicalStateTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSharedRunContext(context); }
  RunContext context;
};

TEST_F(CanonicalStateTest, OrderCriterionByHand) {
  struct Case {
    std::vector<double> rho;
    int N;
    int order;
  };
  // K = 2. rho 0.5: ln(0.75) (N - 3.5) + 6; rho 0.1: ln(0.99) (N - 3.5) + 2, subtracted.
  // N = 20: -1.2532, then -3.0874, never above 0. N = 100: 21.761, then 20.731: order 1.
  // N = 1000: 280.6 then 288.0: order 2. A correlation of 1 adds nothing.
  const Case cases[] = {
      {{0.5, 0.1}, 20, 0},
      {{0.5, 0.1}, 100, 1},
      {{0.5, 0.1}, 1000, 2},
      {{1.0, 0.0}, 1000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CanonicalOrderCriterion(c.rho.data(), 2, c.N), c.order) << c.N;
}

TEST_F(CanonicalStateTest, ToeplitzFromAutocovariances) {
  const double gamma[] = {4, 2, 1};
  double R[9] = {};
  FillToeplitz(gamma, 3, R, 3);
  EXPECT_EQ(std::vector<double>(R, R + 9), (std::vector<double>{4, 2, 1, 2, 4, 2, 1, 2, 4}));
}

TEST_F(CanonicalStateTest, ExactAr1AutocovariancesGivePowersOfPhi) {
  // gamma_k = 0.6^k / (1 - 0.36): the autocovariances of an AR(1) with unit innovations.
  std::vector<double> gamma(19);
  for (int k = 0; k <= 18; ++k) gamma[k] = std::pow(0.6, k) / 0.64;
  std::vector<double> psi(9, -1.0);
  const int D = CanonicalStateModel(context, gamma.data(), 18, 1000, psi.data(), -1);
  EXPECT_GE(D, 1);
  EXPECT_LE(D, 4);
  for (int k = 0; k <= 8; ++k) EXPECT_NEAR(psi[k], std::pow(0.6, k), 1e-9) << k;

  // One lag: K = 1, the single correlation |gamma_1 / gamma_0| = 0.6, psi_k = c F^(k-1) g.
  std::fill(psi.begin(), psi.end(), -1.0);
  EXPECT_EQ(CanonicalStateModel(context, gamma.data(), 1, 1000, psi.data(), 1), 1);
  EXPECT_NEAR(psi[1], 0.6, 1e-12);
  EXPECT_EQ(psi[3], -1.0); // 2K + 1 = 3 values
}

TEST_F(CanonicalStateTest, FlatSeriesHasNoResponse) {
  const std::vector<double> gamma(19, 0.0);
  std::vector<double> psi(9, -1.0);
  EXPECT_EQ(CanonicalStateModel(context, gamma.data(), 18, 100, psi.data(), -1), 1);
  EXPECT_EQ(psi[0], 1.0);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(psi[k], 0.0) << k;
}

TEST_F(CanonicalStateTest, ArmaCoefficientsFromTheirImpulseResponses) {
  struct Case {
    const char* name;
    int nAR;
    int nMA;
    double a;
    double b;
  };
  // psi of (1 - bB) / (1 - aB): psi_1 = a - b, psi_k = a psi_(k-1) beyond.
  const Case cases[] = {{"AR(1)", 1, 0, 0.6, 0.0}, {"MA(1)", 0, 1, 0.0, 0.4}, {"ARMA(1,1)", 1, 1, 0.5, 0.3}};
  for (const Case& c : cases) {
    std::vector<double> psi(9);
    psi[0] = 1.0;
    psi[1] = c.a - c.b;
    for (int k = 2; k < 9; ++k) psi[k] = c.a * psi[k - 1];
    std::vector<double> x(2, 99.0);
    SetStatus(context, VNT_TOO_FEW_FOR_DIFFERENCING);
    EXPECT_EQ(FitArmaToImpulseResponse(context, psi.data(), 9, x.data(), c.nAR, c.nMA), VNT_OK) << c.name;
    EXPECT_EQ(GetStatus(context), VNT_OK);
    if (c.nAR == 1) {
      EXPECT_NEAR(x[0], c.a, 1e-12) << c.name;
    }
    if (c.nMA == 1) {
      EXPECT_NEAR(x[c.nAR], -c.b, 1e-12) << c.name; // MA terms kept as -b
    }
  }
}

TEST_F(CanonicalStateTest, UnsolvableAndExplosiveFits) {
  // Two AR coefficients from one equation: the normal matrix is singular.
  const double psi[] = {1.0, 0.5, 0.0};
  double x[2] = {};
  EXPECT_EQ(FitArmaToImpulseResponse(context, psi, 2, x, 2, 0), VNT_SINGULAR_MATRIX);
  EXPECT_EQ(GetStatus(context), VNT_SINGULAR_MATRIX);

  // psi_k = 1.5^k fits a = 1.5, which is shrunk to 0.98415 (four rounds of 0.9).
  std::vector<double> explosive(7);
  for (int k = 0; k < 7; ++k) explosive[k] = std::pow(1.5, k);
  EXPECT_EQ(FitArmaToImpulseResponse(context, explosive.data(), 7, x, 1, 0), VNT_OK);
  EXPECT_NEAR(x[0], 1.5 * std::pow(0.9, 4), 1e-12);
}

} // namespace
} // namespace vantrel
