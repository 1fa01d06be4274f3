/*
 * Runs ComputeACF and ComputePACF over a table of transformed and differenced series and compares
 * them with independently computed values, then pins error codes and the lower-level routines on
 * inputs small enough to work by hand. Both functions take the raw series and fill a buffer the
 * caller owns, 49 entries for lags 0 to 48. Slot 0 differs between them: the sum of squares for
 * the autocorrelations, a fixed 1 for the partial ones. Tests that read the shared error flag
 * clear or set it first, because a successful call does not reset it.
 */
#include "engine/stats/autocorrelations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// The expected vectors start at lag 1 while the output buffers start at lag 0, so lag k is
// compared with element k - 1.
struct CorrelogramCase {
  double power;
  int d;
  int D;
  int s;
  double sumOfSquares;      // out[0] of ComputeACF
  std::vector<double> acf;  // lags 1 .. 10
  std::vector<double> pacf; // lags 1 .. 10
};

// The classic monthly airline passenger counts of 1949-1951 (36 values).
const std::vector<double> kSeries = {112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118,
                                     115, 126, 141, 135, 125, 149, 170, 170, 158, 133, 114, 140,
                                     145, 150, 178, 163, 172, 178, 199, 199, 184, 162, 146, 166};

// Reference: Python mpmath at 40 digits (script kept in tests/engine/stats/correlogram_reference.py):
// sample autocorrelations of the transformed, differenced, demeaned series (R's acf with
// demean = TRUE), partial autocorrelations by solving each Yule-Walker system with LU.
const CorrelogramCase kCases[] = {
    {1,
     0,
     0,
     1,
     21777,
     {0.785036965606, 0.539720806355, 0.376371860219, 0.272925563668, 0.227912476466, 0.176837948294,
      0.100828856133, 0.0493869679019, 0.0887978142077, 0.121825779492},
     {0.785036965606, -0.199527877233, 0.0672230832857, 0.00692549643209, 0.0748728986419, -0.0609948320102,
      -0.0661534349925, 0.0243809686256, 0.182188949269, -0.0441005048773}},
    {0.5,
     1,
     0,
     1,
     53.5739862159,
     {0.143623680026, -0.222542289255, -0.224177493639, -0.268833738762, 0.0493460350644, 0.206208575001,
      -0.0723915821364, -0.303033594769, -0.0989797803171, -0.17776532306},
     {0.143623680026, -0.24829175379, -0.161718584079, -0.294113715454, 0.0314362414098, 0.0370646148172,
      -0.210932005999, -0.358182362208, -0.100591751222, -0.443596958259}},
    {0,
     1,
     1,
     12,
     0.0758616060877,
     {-0.372748263202, 0.022179685865, -0.210514406619, 0.0431133661567, 0.0602892495346, 0.142443284729,
      -0.180249731948, 0.0644250187264, -0.0809965153911, 0.208343573664},
     {-0.372748263202, -0.135602343345, -0.297756509707, -0.207300199336, -0.0706619100175, 0.110820564818,
      -0.0983910111807, 0.00405093815421, -0.0231669230161, 0.169549267486}},
    {0,
     0,
     1,
     4,
     1.24586835605,
     {0.620567849971, 0.110555726204, -0.234303961665, -0.449563801181, -0.321043443689, -0.195725898105,
      -0.28839631276, -0.354698156276, -0.175042433656, 0.122010249123},
     {0.620567849971, -0.446496536003, -0.114689473477, -0.292457100025, 0.241227212253, -0.395728444981,
      -0.395258337834, -0.34689533746, 0.337668601311, -0.100306206263}},
    {0.3,
     2,
     0,
     1,
     12.4152840171,
     {-0.25610643542, -0.206134056205, 0.0340498238679, -0.249145465223, 0.0612896211199, 0.301793150907,
      -0.0393285623681, -0.231443045101, 0.120407889004, -0.234485448272},
     {-0.25610643542, -0.290798161074, -0.126923731246, -0.401290369357, -0.264015042521, 0.0611026369498,
      0.0554811868261, -0.238564615314, -0.00766626157195, -0.271717287636}},
};

TEST(CorrelogramTest, MatchesIndependentAutocorrelations) {
  for (const CorrelogramCase& row : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "power " << row.power << " d " << row.d << " D " << row.D << " s " << row.s);
    // 99 is no possible correlation, so a lag the call failed to write cannot pass for one of the
    // expected zeros.
    std::vector<double> acf(49, 99.0);
    std::vector<double> pacf(49, 99.0);
    ClearStatError();
    EXPECT_EQ(ComputeACF(kSeries.data(), &row.power, 36, row.d, row.D, row.s, acf.data()), VNT_OK);
    EXPECT_EQ(ComputePACF(kSeries.data(), &row.power, 36, row.d, row.D, row.s, pacf.data()), VNT_OK);
    EXPECT_EQ(GetStatError(), VNT_OK);
    // The tolerance is relative because the sums run from about 0.076 to 21777 across the rows.
    EXPECT_NEAR(acf[0], row.sumOfSquares, 1e-10 * row.sumOfSquares);
    EXPECT_EQ(pacf[0], 1.0);
    for (int k = 1; k <= 10; ++k) {
      EXPECT_NEAR(acf[k], row.acf[k - 1], 1e-10) << "acf lag " << k;
      EXPECT_NEAR(pacf[k], row.pacf[k - 1], 1e-9) << "pacf lag " << k;
    }
    // An ordinary difference costs one value and a seasonal one costs s: with d = 1, D = 1, s =
    // 12, 36 - 1 - 12 = 23 values remain. The largest lag that still has a pair is then 22, so lag
    // 23 must be exactly 0.
    const int valid = 36 - row.d - row.D * row.s;
    EXPECT_EQ(acf[valid], 0.0) << "no pair of values lies this far apart";
    EXPECT_EQ(acf[48], 0.0);
    for (double value : pacf) EXPECT_TRUE(std::isfinite(value));
  }
}

TEST(CorrelogramTest, ShortSeriesFromTheWorkedExample) {
  // R: acf(x, 5) and pacf(x, 5) for x = 5, 7, 6, 9, 8, 11, 10, 13, 12, 15.
  const std::vector<double> x = {5, 7, 6, 9, 8, 11, 10, 13, 12, 15};
  const double one = 1.0;
  std::vector<double> acf(49), pacf(49);
  EXPECT_EQ(ComputeACF(x.data(), &one, 10, 0, 0, 1, acf.data()), VNT_OK);
  EXPECT_EQ(ComputePACF(x.data(), &one, 10, 0, 0, 1, pacf.data()), VNT_OK);
  const double expectedAcf[] = {0.48961039, 0.50303030, 0.01861472, 0.04285714, -0.32251082};
  const double expectedPacf[] = {0.48961039, 0.34633476, -0.46622424, 0.02461112, -0.23732437};
  // The mean is 9.6 and the squares sum to 1014, so the squared deviations sum to 1014 - 10 *
  // 9.6^2 = 92.4.
  EXPECT_NEAR(acf[0], 92.4, 1e-12);
  for (int k = 1; k <= 5; ++k) {
    // The reference values carry eight decimals, so half a unit in the last place is the tightest
    // tolerance they support.
    EXPECT_NEAR(acf[k], expectedAcf[k - 1], 5e-9) << k;
    EXPECT_NEAR(pacf[k], expectedPacf[k - 1], 5e-9) << k;
  }
}

TEST(CorrelogramTest, FailuresAreReported) {
  const std::vector<double> series(14, 3.0);
  const double one = 1.0;
  std::vector<double> out(49, 99.0);
  ClearStatError();
  // Differencing with d = 1, D = 1, s = 12 uses up 13 values: a series of 13 leaves none, while
  // the series of 14 further down leaves one.
  EXPECT_EQ(ComputeACF(series.data(), &one, 13, 1, 1, 12, out.data()), VNT_TOO_FEW_FOR_DIFFERENCING);
  EXPECT_EQ(ComputePACF(series.data(), &one, 13, 1, 1, 12, out.data()), VNT_TOO_FEW_FOR_DIFFERENCING);
  EXPECT_EQ(ComputeACF(series.data(), &one, 14, 0, 0, 1, nullptr), VNT_NUMERIC_FAILURE) << "no output array";
  // A negative order, and in the next call a seasonal difference at period 0, give the numeric
  // code and not the too-few code.
  EXPECT_EQ(ComputeACF(series.data(), &one, 14, -1, 0, 1, out.data()), VNT_NUMERIC_FAILURE);
  EXPECT_EQ(ComputeACF(series.data(), &one, 14, 0, 1, 0, out.data()), VNT_NUMERIC_FAILURE);

  // One differenced value (n = 14, d = 1, D = 1, s = 12) or a constant series: no spread,
  // no correlation; the lags are 0, not 0 / 0.
  const std::vector<double> rising = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
  struct Degenerate {
    const std::vector<double>* input;
    int d;
    int D;
  };
  for (const Degenerate& row : {Degenerate{&rising, 1, 1}, Degenerate{&series, 0, 0}}) {
    for (auto* function : {&ComputeACF, &ComputePACF}) {
      // Refilled before each call so that zeros left by the previous function cannot satisfy the
      // check.
      std::fill(out.begin(), out.end(), 99.0);
      // For rising, the seasonal differences are 13 - 1 = 12 and 15 - 2 = 13, and differencing
      // these leaves the single value 1, which is 0 once its mean is removed.
      EXPECT_EQ(function(row.input->data(), &one, 14, row.d, row.D, 12, out.data()), VNT_NUMERIC_FAILURE);
      for (int k = 1; k <= 48; ++k) ASSERT_EQ(out[k], 0.0) << k;
    }
  }

  // A value outside the transform's domain: reported, the correlogram is still written.
  std::vector<double> withZero = {4, 0, 5, 7, 6, 8, 9, 7};
  const double zero = 0.0;
  EXPECT_EQ(ComputeACF(withZero.data(), &zero, 8, 0, 0, 1, out.data()), VNT_BOXCOX_NOT_POSITIVE);
  EXPECT_GT(out[0], 0.0);
  // ClearStatError returns the code it removes. That is the code of the latest failure, although
  // earlier calls in this test failed with other codes.
  EXPECT_EQ(ClearStatError(), VNT_BOXCOX_NOT_POSITIVE);

  // A later success leaves the flag as it was.
  EXPECT_EQ(ComputePACF(series.data(), &one, 14, 1, 0, 1, out.data()), VNT_NUMERIC_FAILURE);
  // The planted code differs from the one just raised, so finding it again shows that the
  // successful call neither cleared nor replaced it.
  SetStatError(VNT_SINGULAR_MATRIX);
  EXPECT_EQ(ComputeACF(rising.data(), &one, 14, 0, 0, 1, out.data()), VNT_OK);
  EXPECT_EQ(ClearStatError(), VNT_SINGULAR_MATRIX);
}

TEST(CorrelogramTest, PartialRecursionEdge) {
  // get_pacf reads correlations from lag 1 on, without a lag-0 entry. With a first value of 1 the
  // lag-2 step has the denominator 1 - 1 * 1 = 0. The result is infinity while the function still
  // returns 0, so the return value alone does not reveal a non-finite partial.
  const double r[] = {1.0, 0.5, 0.2};
  double out[3] = {};
  EXPECT_EQ(get_pacf(r, out, 3), 0);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], std::numeric_limits<double>::infinity());
  // AR(1) with phi 0.6: r_k = 0.6^k, partials 0.6 then 0.
  const double ar1[] = {0.6, 0.36, 0.216, 0.1296};
  double partials[4] = {};
  EXPECT_EQ(get_pacf(ar1, partials, 4), 0);
  EXPECT_NEAR(partials[0], 0.6, 1e-15);
  // The lag-2 numerator is 0.36 - 0.6 * 0.6, which is zero only up to rounding, hence a tolerance
  // and not equality.
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(partials[k], 0.0, 1e-15);

  // The mean is 0 and the lag products sum to -3 and 2. Both are divided by the full sum of
  // squares, 4; averaging over the pairs would give -1 and 1 instead.
  const double x[] = {1, -1, 1, -1};
  double acf[3] = {};
  EXPECT_EQ(get_acf(x, 0, 4, acf, 2), 0);
  EXPECT_EQ(acf[0], 4.0);
  EXPECT_EQ(acf[1], -0.75);
  EXPECT_EQ(acf[2], 0.5);
}

TEST(CorrelogramTest, SteppedAutocovariancesAndCrossProducts) {
  const double x[] = {1, 2, 3, 4, 5, 6, 7, 8};
  double out[5] = {-1, -1, -1, -1, -1};
  // C = (8 - 2) / 2 = 3: lags 0, 2, 4, 6 (hand sums 204, 133, 70, 23, each over 8).
  EXPECT_EQ(SteppedAutocovariances(x, 8, out, 10, 2, 2), 3);
  EXPECT_DOUBLE_EQ(out[0], 204.0 / 8);
  EXPECT_DOUBLE_EQ(out[1], 133.0 / 8);
  EXPECT_DOUBLE_EQ(out[2], 70.0 / 8);
  EXPECT_DOUBLE_EQ(out[3], 23.0 / 8);
  EXPECT_EQ(out[4], -1.0);
  // (8 - 0) / 2 would allow 4 lags; the fourth argument limits them to 1.
  EXPECT_EQ(SteppedAutocovariances(x, 8, out, 1, 2, 0), 1) << "capped at maxlags";
  out[0] = -1;
  // Zero is returned here, where lag 0 is still written, and also below, where (8 - 11) / 2
  // truncates to -1 and nothing is written. Only the buffer tells the two apart.
  EXPECT_EQ(SteppedAutocovariances(x, 8, out, 5, 4, 9), 0) << "(8 - 9) / 4 truncates to 0";
  EXPECT_DOUBLE_EQ(out[0], 204.0 / 8);
  out[0] = -1;
  EXPECT_EQ(SteppedAutocovariances(x, 8, out, 5, 2, 11), 0);
  EXPECT_EQ(out[0], -1.0) << "C < 0 computes nothing";

  const double y[] = {1, 0, 2, 0, 0, 0, 0, 0};
  // x supplies the later member of each pair: y[0] meets x[1] and y[2] meets x[3]. Shifting y
  // instead would give 2 * 2 / 8. The divisor stays 8 although only 7 pairs exist.
  EXPECT_DOUBLE_EQ(LaggedCrossProduct(x, y, 1, 8), (2 * 1 + 4 * 2) / 8.0);
  EXPECT_EQ(LaggedCrossProduct(x, y, 8, 8), 0.0);
}

} // namespace
} // namespace vantrel
