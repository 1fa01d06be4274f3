/*
 * Checks the Box-Cox transform, its capped inverse, centering and in-place differencing against
 * small worked numbers. The C++ functions leave their status in a RunContext, while the exported
 * ones report through a shared statistics error flag that outlasts the call. The tests therefore
 * clear that flag before they rely on it, and build a context of their own for the functions that
 * need one.
 */
#include "engine/stats/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/run_context.h"
#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// The capped results are compared with this by exact equality, so it has to be the very double the
// inverse returns, not a rounded form.
constexpr double kCap = 3.4028234663852886e38;

// One row serves both BoxCox and the export bcxf, which must agree on value and status. Power 1 is
// the identity: -3 comes back as -3, not as (-3 - 1) / 1 = -4, and is no error.
struct BoxCoxCase {
  double value;
  double power;
  double expected;
  int status; // the status the call leaves in a clean context
};

// Hand-worked: (y^lambda - 1) / lambda, log y, and -1 / lambda at 0.
const BoxCoxCase kBoxCoxCases[] = {
    {-3.0, 1.0, -3.0, VNT_OK},
    {4.0, 0.5, 2.0, VNT_OK},
    {0.0, 0.5, -2.0, VNT_OK},
    {1e-30, 0.5, -2.0, VNT_OK}, // within 1e-25 of 0 counts as 0
    {-1.0, 0.5, 0.0, VNT_BOXCOX_NOT_POSITIVE},
    {std::exp(2.0), 0.0, 2.0, VNT_OK},
    {0.0, 0.0, 0.0, VNT_BOXCOX_NOT_POSITIVE},
    {1e-26, 0.0, 0.0, VNT_BOXCOX_NOT_POSITIVE},
    {-2.0, 0.0, 0.0, VNT_BOXCOX_NOT_POSITIVE},
    {8.0, -1.0, 0.875, VNT_OK},
    {9.0, 2.0, 40.0, VNT_OK},
};

TEST(TransformsTest, BoxCoxOfOneValue) {
  for (const BoxCoxCase& row : kBoxCoxCases) {
    SCOPED_TRACE(::testing::Message() << "bcxf(" << row.value << ", " << row.power << ")");
    RunContext context;
    // A context for each row keeps the status of a refused value from being read as the next
    // row's.
    InitSharedRunContext(context);
    EXPECT_NEAR(BoxCox(context, row.value, row.power), row.expected, 1e-14);
    EXPECT_EQ(GetStatus(context), row.status);

    ClearStatError();
    EXPECT_NEAR(::bcxf(&row.value, &row.power), row.expected, 1e-14);
    EXPECT_EQ(GetStatError(), row.status) << "the export reports into the statistics error flag";
  }
  ClearStatError();
}

TEST(TransformsTest, BoxCoxOfAnArray) {
  ClearStatError();
  std::vector<double> values = {4, 0, -1, 9};
  const double half = 0.5;
  // The refused -1 becomes 0 and does not stop the pass: the 9 after it still becomes (3 - 1) /
  // 0.5 = 4.
  EXPECT_EQ(::boxcox_in_place(values.data(), 0, 4, &half), 1);
  EXPECT_EQ(values, (std::vector<double>{2, -2, 0, 4}));
  // ClearStatError returns the status it clears, so this line both checks the failure and resets
  // the flag for the check at the end.
  EXPECT_EQ(ClearStatError(), VNT_BOXCOX_NOT_POSITIVE);

  std::vector<double> untouched = {-5, 0};
  const double one = 1.0;
  EXPECT_EQ(::boxcox_in_place(untouched.data(), 0, 2, &one), 0);
  EXPECT_EQ(untouched, (std::vector<double>{-5, 0}));
  EXPECT_EQ(::boxcox_in_place(values.data(), 2, 2, &half), 0);
  std::vector<double> logs = {1, std::exp(1.0)};
  const double zero = 0.0;
  EXPECT_EQ(::boxcox_in_place(logs.data(), 0, 2, &zero), 0);
  EXPECT_NEAR(logs[1], 1.0, 1e-15);
  EXPECT_EQ(GetStatError(), VNT_OK) << "success never sets the flag";
}

TEST(TransformsTest, InverseIsCappedAndUndoesTheTransform) {
  RunContext context;
  InitSharedRunContext(context);
  for (double power : {1.0, 0.0, 0.5, -0.5, 2.0}) {
    for (double value : {0.25, 1.0, 7.5, 120.0}) {
      const double y = BoxCox(context, value, power);
      EXPECT_NEAR(BoxCoxInverse(context, y, power), value, 1e-12 * value) << power << " " << value;
    }
  }
  EXPECT_EQ(BoxCoxInverse(context, 101.0, 0.0), kCap);
  EXPECT_EQ(BoxCoxInverse(context, 100.0, 0.0), kCap) << "exp(100) is above the cap";
  // exp(50) is about 5.2e21, so a tolerance of 1e8 is still a relative error of only about 2e-14.
  EXPECT_NEAR(BoxCoxInverse(context, 50.0, 0.0), std::exp(50.0), 1e8);
  EXPECT_EQ(BoxCoxInverse(context, 1e300, 1.0), kCap);
  EXPECT_EQ(BoxCoxInverse(context, -2.0, 0.5), 0.0) << "0.5 * -2 + 1 = 0 has no inverse";
  EXPECT_EQ(BoxCoxInverse(context, 1e30, 0.5), kCap);
  // Neither capping nor a value without an inverse counts as an error: the context is still clean
  // after all the calls above.
  EXPECT_EQ(GetStatus(context), VNT_OK);
}

TEST(TransformsTest, CenteringAndDifferencing) {
  std::vector<double> values = {9, 1, 2, 3, 9};
  double average = 0;
  EXPECT_EQ(::center(values.data(), 1, 4, &average), 0);
  EXPECT_EQ(average, 2.0);
  EXPECT_EQ(values, (std::vector<double>{9, -1, 0, 1, 9}));
  // The range ends before its second index, so 2 to 2 is empty: the call still returns 0, but the
  // average is not a number.
  EXPECT_EQ(::center(values.data(), 2, 2, &average), 0);
  EXPECT_TRUE(std::isnan(average));
  EXPECT_EQ(values, (std::vector<double>{9, -1, 0, 1, 9}));

  // (1 - B)(1 - B^4) of x: values 5 .. 9 are x_t - x_(t-1) - x_(t-4) + x_(t-5) (hand computed).
  std::vector<double> x = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
  // The result is the index of the first fully differenced value, here 1 + 1 * 4 = 5.
  EXPECT_EQ(::difference_in_place(x.data(), 0, 10, 1, 1, 4), 5);
  EXPECT_EQ(std::vector<double>(x.begin() + 5, x.end()), (std::vector<double>{6, -10, 7, -5, -6}));
  EXPECT_EQ(x[4], 4.0) << "x[4] went through the first pass only: 5 - 1";
  std::vector<double> y = {1, 4, 9, 16, 25, 36};
  EXPECT_EQ(::difference_in_place(y.data(), 0, 6, 2, 0, 1), 2);
  EXPECT_EQ(std::vector<double>(y.begin() + 2, y.end()), (std::vector<double>{2, 2, 2, 2}));
  EXPECT_EQ(y[0], 1.0) << "values before the first valid one are left";
  std::vector<double> z = {1, 2, 4, 8};
  EXPECT_EQ(::difference_in_place(z.data(), 0, 4, 0, 1, 6), 6) << "nothing left: the array is unchanged";
  EXPECT_EQ(z, (std::vector<double>{1, 2, 4, 8}));
}

} // namespace
} // namespace vantrel
