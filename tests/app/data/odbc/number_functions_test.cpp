#include "app/data/odbc/number_functions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel {
namespace {

struct RoundCase {
  double value;
  int decimals;
  double expected;
};

// Expected values worked by hand: halves go away from zero.
TEST(RoundToDecimalsTest, Table) {
  const RoundCase cases[] = {
      {2.5, 0, 3},         {-2.5, 0, -3},       {0.5, 0, 1},   {1234.5678, -2, 1200},
      {1250, -2, 1300},    {-1250, -2, -1300},  {7.0, 2, 7.0}, {1.25, 1, 1.3},
      {-1.25, 1, -1.3},    {1.23456, 3, 1.235}, {0.0, 5, 0.0}, {1.5, 40, 1.5}, // decimals clamped to 12
      {123456.0, -40, 0}, // clamped to -12: rounds to a multiple of 10^12
      {4.4e12, -40, 4e12},
  };
  for (const RoundCase& c : cases) {
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
  }
}

TEST(RoundToDecimalsTest, ZeroAndWholeValuesComeBackUntouched) {
  EXPECT_TRUE(std::signbit(RoundToDecimals(-0.0, 2)));
  EXPECT_EQ(RoundToDecimals(1e300, 3), 1e300);
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
}

} // namespace
} // namespace vantrel
