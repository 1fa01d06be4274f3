// The period-map helpers: present values and adding one map into another with the missing
// marker -9999.
#include "app/core/items/period_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel {
namespace {

TEST(PeriodMapHelpers, AnyPresentValue) {
  EXPECT_FALSE(HasAnyValue({}));
  EXPECT_FALSE(HasAnyValue({{1, -9999.0}, {2, -9999.0}}));
  EXPECT_TRUE(HasAnyValue({{1, -9999.0}, {2, 0.0}}));
  EXPECT_TRUE(HasAnyValue({{1, std::nan("")}})) << "a value that is not a number counts as present";
}

TEST(PeriodMapHelpers, AddingHonoursTheMissingMarker) {
  PeriodMap target = {{1, 5.0}, {2, -9999.0}, {5, 1.0}};
  const PeriodMap source = {{1, 2.0}, {2, 3.0}, {3, -9999.0}, {4, 7.0}};
  const PeriodMap& result = AddPeriodValues(target, source);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(target, (PeriodMap{{1, 7.0}, {2, 3.0}, {4, 7.0}, {5, 1.0}})) << "period 3 stays absent";

  PeriodMap unchanged = {{1, 5.0}};
  EXPECT_EQ(AddPeriodValues(unchanged, {}), (PeriodMap{{1, 5.0}}));
  PeriodMap empty;
  EXPECT_EQ(AddPeriodValues(empty, source), (PeriodMap{{1, 2.0}, {2, 3.0}, {4, 7.0}}));
}

} // namespace
} // namespace vantrel
