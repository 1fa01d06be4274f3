/*
 * Checks the polynomial arithmetic behind ARIMA models: products of lag polynomials, differencing
 * coefficients, psi weights and the stationarity test with its variance ratio. Product and
 * operator arrays run from lag 0 upwards with the leading 1 stored, whereas model coefficients
 * omit that 1 and carry the sign they have in 1 - 0.5B. Output buffers are sized by the caller to
 * degree plus one and filled with 99 or 7 beforehand, so an entry left unwritten fails the
 * comparison.
 */
#include "engine/stats/lag_polynomials.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/run_context.h"

namespace vantrel {
namespace {

// The fatal size check leaves this helper before the loop could index past the shorter vector; the
// calling test itself continues.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

TEST(LagPolynomialsTest, ProductsAndOperators) {
  const double a[] = {1, -0.5};
  const double b[] = {1, 0, 0, 0, -0.8};
  // Degrees 1 and 4 need 1 + 4 + 1 = 6 entries; the last is (-0.5)(-0.8) = 0.4 at lag 5.
  std::vector<double> product(6, 99.0);
  MultiplyPolynomials(a, 1, b, 4, product.data());
  ExpectValues(product, {1, -0.5, 0, 0, -0.8, 0.4}, 1e-15);

  RunContext context;
  InitSharedRunContext(context);
  const double phi[] = {0.5};
  std::vector<double> out(3, 99.0);
  // (1 - 0.5B)(1 - B) = 1 - 1.5B + 0.5B^2. The seasonal orders are 0, so null can stand in for the
  // seasonal coefficients.
  EXPECT_EQ(ArimaOperator(context, phi, nullptr, 1, 1, 0, 0, 1, out.data()), 0);
  ExpectValues(out, {1, -1.5, 0.5}, 1e-15);

  // (1 - 0.5B)(1 - 0.3B^4)(1 - B)(1 - B^4), expanded with exact fractions by
  // lag_polynomials_reference.py beside this file.
  const double Phi[] = {0.3};
  // The degrees add up to 1 + 4 + 1 + 4 = 10, hence 11 entries.
  out.assign(11, 99.0);
  EXPECT_EQ(ArimaOperator(context, phi, Phi, 1, 1, 1, 1, 4, out.data()), 0);
  ExpectValues(out, {1.0, -1.5, 0.5, 0.0, -1.3, 1.95, -0.65, 0.0, 0.3, -0.45, 0.15}, 1e-14);
  EXPECT_EQ(GetStatus(context), VNT_OK);
}

TEST(LagPolynomialsTest, DifferencingCoefficients) {
  std::vector<int> out(6, 7);
  DifferencingPolynomial(1, 1, 4, out.data());
  EXPECT_EQ(out, (std::vector<int>{1, -1, 0, 0, -1, 1}));
  out.assign(3, 7);
  // Without a seasonal difference the period of 12 does not lengthen the result: (1 - B)^2 needs 3
  // entries.
  DifferencingPolynomial(2, 0, 12, out.data());
  EXPECT_EQ(out, (std::vector<int>{1, -2, 1}));
  out.assign(1, 7);
  DifferencingPolynomial(0, 0, 12, out.data());
  EXPECT_EQ(out, (std::vector<int>{1}));
  out.assign(9, 7);
  DifferencingPolynomial(0, 2, 4, out.data());
  EXPECT_EQ(out, (std::vector<int>{1, 0, 0, 0, -2, 0, 0, 0, 1}));
}

TEST(LagPolynomialsTest, PsiWeightsOfIntegratedSeasonalModels) {
  RunContext context;
  InitSharedRunContext(context);
  std::vector<double> psi(6, 99.0);

  const double ar[] = {0.5};
  // Members not named in the initialiser keep their defaults, so each model states just the parts
  // it uses. Here psi_j = 0.5^j.
  PsiWeights(context, ArimaPolynomials{.phi = ar, .p = 1}, psi.data(), 6);
  ExpectValues(psi, {1, 0.5, 0.25, 0.125, 0.0625, 0.03125}, 1e-15);

  // One plain difference and nothing else is a random walk, where a shock keeps its full weight at
  // every lag.
  PsiWeights(context, ArimaPolynomials{.d = 1}, psi.data(), 6);
  ExpectValues(psi, {1, 1, 1, 1, 1, 1}, 1e-15);

  // ARMA(1,1) phi 0.7, theta 0.3: psi_j = (phi - theta) phi^(j-1) for j >= 1.
  const double ma[] = {0.3};
  const double ar7[] = {0.7};
  PsiWeights(context, ArimaPolynomials{.phi = ar7, .theta = ma, .p = 1, .q = 1}, psi.data(), 6);
  ExpectValues(psi, {1, 0.4, 0.28, 0.196, 0.1372, 0.09604}, 1e-14);

  // (1 - 0.5B)(1 - 0.3B^4)(1 - B)(1 - B^4) y = (1 - 0.4B)(1 - 0.6B^4) e: impulse response
  // of the difference equation, computed with exact fractions in Python.
  const double Phi[] = {0.3};
  const double Theta[] = {0.6};
  const double theta[] = {0.4};
  // Fourteen weights reach lag 13, beyond the moving-average degree 5 and the autoregressive
  // degree 10, so the last ones come from the full recursion alone.
  std::vector<double> seasonal(14, 99.0);
  const ArimaPolynomials airline{ar, theta, Phi, Theta, 1, 1, 1, 1, 1, 1, 4};
  // Traced by hand: psi_1 = 1.5 - 0.4 = 1.1, and psi_4 = 1.5 * 1.175 - 0.5 * 1.15 + 1.3 - 0.6 =
  // 1.8875, where the seasonal terms first enter.
  EXPECT_EQ(PsiWeights(context, airline, seasonal.data(), 14), 0);
  ExpectValues(seasonal,
               {1.0, 1.1, 1.15, 1.175, 1.8875, 1.96375, 2.001875, 2.0209375, 2.64046875, 2.706234375,
                2.7391171875, 2.75555859375, 3.346779296875, 3.4091896484375},
               1e-12);
  EXPECT_EQ(GetStatus(context), VNT_OK);
}

TEST(LagPolynomialsTest, StationarityAgreesWithTheRoots) {
  struct Case {
    std::vector<double> c;
    int expected; // 1 when every root of 1 - c_1 z - ... - c_n z^n lies outside |z| = 1
  };
  // Smallest root moduli from Python mpmath.polyroots: (0.5) 2.0, (-0.99) 1.0101,
  // (1.2, -0.5) 1.4142, (0.3, 0.69) 1.0059, (-0.2, 0.6, 0.3) 1.1416, (1.5, -0.4, -0.2) 1.1021,
  // (0.1, 0.1, 0.1, 0.1, 0.5) 1.0273, (0.2, 0.1, 0.3, -0.4) 1.1867, nine terms 1.00296;
  // failing: (1) 1.0, (0.5, 0.5) 1.0, (2, -1) 1.0, (0.6, 0.5) 0.9362, (0.5, -1.01) 0.9950,
  // (-1.1) 0.9091, nine terms 0.9472.
  const Case cases[] = {
      {{0.5}, 1},
      {{-0.99}, 1},
      {{1.2, -0.5}, 1},
      {{0.3, 0.69}, 1},
      {{-0.2, 0.6, 0.3}, 1},
      {{1.5, -0.4, -0.2}, 1},
      {{0.1, 0.1, 0.1, 0.1, 0.5}, 1},
      {{0.2, 0.1, 0.3, -0.4}, 1},
      {{0.1, 0.2, 0.1, 0.2, 0.3, 0.05, 0.02, 0.01, 0.009}, 1},
      {{1.0}, 0},
      {{0.5, 0.5}, 0},
      {{2.0, -1.0}, 0},
      {{0.6, 0.5}, 0},
      {{0.5, -1.01}, 0},
      {{-1.1}, 0},
      {{0.3, 0.2, 0.1, 0.2, 0.3, 0.05, 0.02, 0.01, 0.009}, 0},
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 1}, // more than nine terms are not tested
      {{}, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.c));
    // A root on the circle counts as failing: {0.5, 0.5} gives 1 - 0.5 - 0.5 = 0 at z = 1. Beyond
    // nine terms a result of 1 means untested, not stationary.
    EXPECT_EQ(IsStationaryAr(row.c.data(), static_cast<int>(row.c.size()), nullptr), row.expected);
  }
}

TEST(LagPolynomialsTest, VarianceRatio) {
  double ratio = 0.0;
  const double ar1[] = {0.5};
  EXPECT_EQ(IsStationaryAr(ar1, 1, &ratio), 1);
  // Process variance over innovation variance for an AR(1): 1 / (1 - 0.5^2) = 4/3.
  EXPECT_NEAR(ratio, 4.0 / 3.0, 1e-15);
  // AR(2) 1.2, -0.5: partial autocorrelations k2 = -0.5, k1 = 0.8, ratio 1 / (0.75 * 0.36);
  // equal to (1 - phi2) / ((1 + phi2)((1 - phi2)^2 - phi1^2)) = 1.5 / (0.5 * 0.81) (textbook).
  const double ar2[] = {1.2, -0.5};
  EXPECT_EQ(IsStationaryAr(ar2, 2, &ratio), 1);
  EXPECT_NEAR(ratio, 1.5 / (0.5 * 0.81), 1e-12);
  const double nan[] = {0.2, std::numeric_limits<double>::quiet_NaN()};
  // Ordered comparisons with NaN are false, so a rejection written as magnitude >= 1 would let NaN
  // through; the test demands 0.
  EXPECT_EQ(IsStationaryAr(nan, 2, nullptr), 0);
}

} // namespace
} // namespace vantrel
