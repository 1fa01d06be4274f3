// The 0-based calendar year of an absolute period (periods counted from 1).
#include "app/core/utilities/year_index.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(YearIndexOfPeriodTest, Table) {
  struct Case {
    int periodsPerYear;
    int period;
    int year;
  };
  // Worked by hand: (p - 1) / n, and p - 1 with one period a year.
  const Case cases[] = {
      {12, 1, 0}, {12, 12, 0},     {12, 13, 1}, {12, 24, 1}, {12, 25, 2}, {4, 8099, 2024}, {1, 5, 4},
      {1, 1, 0},  {1, 2025, 2024}, {52, 53, 1}, {7, 7, 0},   {7, 8, 1},   {0, 17, 0}, // no year length:
                                                                                      // nothing to divide by
  };
  for (const Case& c : cases)
    EXPECT_EQ(YearIndexOfPeriod(c.periodsPerYear, c.period), c.year) << c.periodsPerYear << " " << c.period;
}

} // namespace
} // namespace vantrel
