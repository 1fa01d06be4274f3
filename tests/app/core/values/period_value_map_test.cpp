// The read's period -> value array against std::map, the ordered map it stands in for: the
// same operations in the same order must leave the same entries and give the same answers.
#include "app/core/values/period_value_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace vantrel {
namespace {

using Reference = std::map<int, double>;

std::vector<std::pair<int, double>> Entries(const PeriodValueMap& values) {
  return {values.begin(), values.end()};
}
std::vector<std::pair<int, double>> Entries(const Reference& values) {
  return {values.begin(), values.end()};
}

TEST(PeriodValueMapTest, RandomOperationsLeaveWhatAnOrderedMapLeaves) {
  std::mt19937 random(20270102);
  std::uniform_int_distribution<int> period(-5, 40);
  std::uniform_int_distribution<int> operation(0, 7);
  PeriodValueMap values;
  Reference reference;
  for (int step = 0; step < 4000; ++step) {
    const int p = period(random);
    const double value = step * 0.5;
    switch (operation(random)) {
      case 0:
        values[p] += value;
        reference[p] += value;
        break;
      case 1: {
        const auto [at, added] = values.try_emplace(p, value);
        const auto [expectedAt, expectedAdded] = reference.try_emplace(p, value);
        ASSERT_EQ(added, expectedAdded) << "step " << step;
        ASSERT_EQ(at->first, expectedAt->first);
        ASSERT_EQ(at->second, expectedAt->second);
        break;
      }
      case 2:
        values.insert_or_assign(p, value);
        reference.insert_or_assign(p, value);
        break;
      case 3:
        ASSERT_EQ(values.erase(p), reference.erase(p)) << "step " << step;
        break;
      case 4: {
        // Erasing a range: everything from the period on, as a read drops a trailing run.
        values.erase(values.lower_bound(p), values.end());
        reference.erase(reference.lower_bound(p), reference.end());
        break;
      }
      case 5: {
        const auto upper = values.upper_bound(p);
        const auto expected = reference.upper_bound(p);
        ASSERT_EQ(upper == values.end(), expected == reference.end()) << "step " << step;
        if (upper != values.end()) {
          ASSERT_EQ(upper->first, expected->first);
        }
        break;
      }
      case 6:
        ASSERT_EQ(values.contains(p), reference.contains(p)) << "step " << step;
        ASSERT_EQ(values.count(p), reference.count(p));
        break;
      default:
        // Appends at the end, the common case of a read.
        const int next = reference.empty() ? p : reference.rbegin()->first + 1;
        values.emplace(next, value);
        reference.emplace(next, value);
        break;
    }
    ASSERT_EQ(Entries(values), Entries(reference)) << "step " << step;
    ASSERT_EQ(values.size(), reference.size());
  }
}

TEST(PeriodValueMapTest, LooksUpOnlyWhatItHolds) {
  const PeriodValueMap values{{30, 3.0}, {10, 1.0}, {20, 2.0}, {10, 9.0}};
  // The first value given for a period is kept, as std::map's initializer list keeps it.
  EXPECT_EQ(Entries(values), (Entries(Reference{{10, 1.0}, {20, 2.0}, {30, 3.0}})));
  EXPECT_EQ(values.find(15), values.end());
  EXPECT_EQ(values.find(5), values.end());
  EXPECT_EQ(values.find(35), values.end());
  ASSERT_NE(values.find(20), values.end());
  EXPECT_EQ(values.find(20)->second, 2.0);
  EXPECT_EQ(values.lower_bound(15)->first, 20);
  EXPECT_EQ(values.upper_bound(20)->first, 30);
  EXPECT_EQ(values.rbegin()->first, 30);
}

TEST(PeriodValueMapTest, ConvertsToAndFromTheItemsOrderedMaps) {
  const Reference reference{{-3, -9999.0}, {0, 0.0}, {7, 1.25}};
  const PeriodValueMap values(reference);
  EXPECT_EQ(Entries(values), Entries(reference));
  EXPECT_EQ(values.ToMap(), reference);
  EXPECT_TRUE(PeriodValueMap(Reference{}).empty());
  EXPECT_EQ(values, PeriodValueMap({{0, 0.0}, {7, 1.25}, {-3, -9999.0}}));
  EXPECT_NE(values, PeriodValueMap({{0, 0.0}, {7, 1.25}}));
}

} // namespace
} // namespace vantrel
