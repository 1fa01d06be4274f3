/*
 * Pins the descriptive helpers on short series that can be checked by hand, including their
 * answers for empty, constant and near-zero input. Ranges are given as start and end index, with
 * the end exclusive except in StdevThrough. Degenerate cases are signalled differently: get_corr
 * returns 0 and keeps its output, mean and stdev return 0, and cov gives NaN. The last test checks
 * that successful calls leave the shared error flag alone.
 */
#include "engine/stats/descriptive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Reference values: Python 3 statistics module, x and y below:
//   mean(x) = 5, stdev(x) = 2.138089935299395, covariance(x, y) * 7 / 8 = 3.875,
//   correlation(x, y) = 0.8455943246644705, correlation(x[2:6], y[2:6]) = 0.50709255283711.
const std::vector<double> kX = {2, 4, 4, 4, 5, 5, 7, 9};
const std::vector<double> kY = {1, 3, 2, 5, 4, 6, 8, 7};

TEST(DescriptiveTest, LevelSpreadAndAssociation) {
  EXPECT_DOUBLE_EQ(mean(kX.data(), 8), 5.0);
  EXPECT_NEAR(stdev(kX.data(), 8), 2.138089935299395, 1e-14);
  // The products of deviations sum to 31 and cov divides by n, 31 / 8 = 3.875, whereas stdev
  // divides by n - 1. Dividing cov by two stdev results therefore does not give the correlation.
  EXPECT_NEAR(cov(kX.data(), kY.data(), 8), 3.875, 1e-14);
  double r = -5;
  EXPECT_EQ(get_corr(kX.data(), kY.data(), 0, 8, &r), 1);
  EXPECT_NEAR(r, 0.8455943246644705, 1e-14);
  EXPECT_EQ(get_corr(kX.data(), kY.data(), 2, 6, &r), 1);
  EXPECT_NEAR(r, 0.50709255283711, 1e-13);
  EXPECT_NEAR(MeanBetween(kX.data(), 2, 6), 4.5, 1e-15);
  // StdevThrough includes its end: values 4, 4, 5 -> sample sd sqrt(1/3).
  EXPECT_NEAR(StdevThrough(kX.data(), 2, 4), std::sqrt(1.0 / 3.0), 1e-15);
}

TEST(DescriptiveTest, FixedResultsForDegenerateInput) {
  const double one = 3.5;
  EXPECT_EQ(stdev(&one, 1), 0.0);
  EXPECT_EQ(stdev(&one, 0), 0.0);
  EXPECT_EQ(mean(&one, 0), 0.0);
  EXPECT_EQ(mean(&one, -2), 0.0);
  EXPECT_TRUE(std::isnan(cov(&one, &one, 0)));

  const std::vector<double> constant(6, 2.0);
  double r = 42;
  EXPECT_EQ(get_corr(kX.data(), constant.data(), 0, 6, &r), 0);
  EXPECT_EQ(get_corr(constant.data(), kX.data(), 0, 6, &r), 0);
  EXPECT_EQ(get_corr(kX.data(), kY.data(), 4, 4, &r), 0);
  EXPECT_EQ(r, 42.0) << "*r is left alone on failure";
  // A spread whose sum of squares is at most 1e-25 counts as no spread.
  const std::vector<double> tiny = {0.0, 1e-13, 0.0, 1e-13};
  // The deviations are 5e-14 each, so their squares sum to 4 * 2.5e-27 = 1e-26, below the limit.
  EXPECT_EQ(get_corr(kX.data(), tiny.data(), 0, 4, &r), 0);
}

TEST(DescriptiveTest, PositivityAndRange) {
  const std::vector<double> values = {3, 1e-26, 2};
  // An empty range counts as positive.
  EXPECT_EQ(positive_series(values.data(), 0, 0), 1);
  EXPECT_EQ(positive_series(values.data(), 0, 1), 1);
  EXPECT_EQ(positive_series(values.data(), 0, 3), 0);
  const std::vector<double> atThreshold = {1e-25};
  EXPECT_EQ(positive_series(atThreshold.data(), 0, 1), 0) << "at 1e-25 a value counts as zero";
  const std::vector<double> justAbove = {2e-25};
  EXPECT_EQ(positive_series(justAbove.data(), 0, 1), 1);

  const std::vector<double> mixed = {0, -2, 8};
  // Signs are ignored and the zero is skipped, giving 8 / 2 = 4; as the smallest magnitude, 0
  // would end up in the denominator.
  EXPECT_EQ(geometric_range_ratio(mixed.data(), 0, 3), 4.0);
  const std::vector<double> zeros = {0, 0, 0};
  EXPECT_EQ(geometric_range_ratio(zeros.data(), 0, 3), 0.0);
  EXPECT_EQ(geometric_range_ratio(mixed.data(), 2, 2), 0.0);
  EXPECT_EQ(geometric_range_ratio(mixed.data(), 2, 3), 1.0);
}

TEST(DescriptiveTest, CountsTailsAndRunningSums) {
  const std::vector<double> values = {5, 0, 0, 0};
  EXPECT_TRUE(TailIsZero(3, values.data(), 4));
  // A tail of four would include the leading 5. Lengths of 0 or beyond the series are false as
  // well.
  EXPECT_FALSE(TailIsZero(4, values.data(), 4));
  EXPECT_FALSE(TailIsZero(0, values.data(), 4));
  EXPECT_FALSE(TailIsZero(5, values.data(), 4));
  const std::vector<double> withNan = {0, NAN, -1e-300, 0};
  // The comparison with 0 has no tolerance, so -1e-300 counts, and so does NaN, which is unequal
  // to everything.
  EXPECT_EQ(CountNonzero(withNan.data(), 0, 4), 2);
  EXPECT_EQ(CountNonzero(withNan.data(), 3, 1), 0);

  std::vector<double> sums = {1, 2, 3, 4};
  CumulateInPlace(sums.data(), 4);
  EXPECT_EQ(sums, (std::vector<double>{1, 3, 6, 10}));
  CumulateInPlace(sums.data(), 1);
  EXPECT_EQ(sums[0], 1.0);
}

TEST(DescriptiveTest, SuccessNeverClearsTheErrorFlag) {
  SetStatError(VNT_BOXCOX_NOT_POSITIVE);
  const double x = 1.0;
  (void)mean(kX.data(), 8);
  (void)stdev(kX.data(), 8);
  (void)cumnor(&x);
  (void)cumf(&x, 2, 3);
  EXPECT_EQ(GetStatError(), VNT_BOXCOX_NOT_POSITIVE);
  // Reading with GetStatError above kept the code; this call returns it and resets the flag, so
  // later tests do not inherit it.
  EXPECT_EQ(ClearStatError(), VNT_BOXCOX_NOT_POSITIVE);
  EXPECT_EQ(GetStatError(), VNT_OK);
}

} // namespace
} // namespace vantrel
