// The 0-based calendar year of an absolute period (periods counted from 1) and its place
// within that year.
#include "app/core/utilities/year_index.h"

#include <gtest/gtest.h>

#include <utility>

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

// Worked by hand: 2024-Mar is 2024 x 12 + 3 = 24291; week 53 of 2019 is 2019 x 53 + 53.
TEST(YearIndexOfPeriodTest, YearAndPeriodTable) {
  struct Case {
    int periodsPerYear;
    int absolute;
    int year;
    int period;
  };
  const Case cases[] = {
      {12, 24291, 2024, 3},   {12, 24300, 2024, 12}, {12, 24301, 2025, 1}, {4, 8097, 2024, 1},
      {53, 107060, 2019, 53}, {1, 2025, 2024, 1},    {0, 17, 16, 1}, // no year length: one period a year
      {-3, 9, 8, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YearAndPeriod(c.absolute, c.periodsPerYear), std::make_pair(c.year, c.period))
        << c.periodsPerYear << " " << c.absolute;
    EXPECT_EQ(PeriodOfYear(c.periodsPerYear, c.absolute), c.period) << c.periodsPerYear << " " << c.absolute;
  }
  // A period before the first counts back from the end of its year: 0 is the last of year -1.
  EXPECT_EQ(PeriodOfYear(12, 0), 12);
  EXPECT_EQ(PeriodOfYear(12, -11), 1);
}

} // namespace
} // namespace vantrel
