// The period-map helpers: present values, adding one map into another with the missing
// marker -9999, range tests and copies, range sums, trimming and gap filling. Expected maps are
// worked by hand.
#include "app/core/items/period_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace vantrel {
namespace {

// Separates three states a period can be in: held with a value, held with -9999, and absent from
// the map. AddPeriodValues and CleanPeriodMap write into the caller's map and return a reference
// to it, KeepLastRun, FillGapsWithZero and InterpolateGaps change their argument in place, and
// FillPeriodRange hands back its result. Result maps are mostly compared whole, so a stray or lost
// key fails just as a wrong value does.
TEST(PeriodMapHelpers, AnyPresentValue) {
  EXPECT_FALSE(HasAnyValue({}));
  EXPECT_FALSE(HasAnyValue({{1, -9999.0}, {2, -9999.0}}));
  EXPECT_TRUE(HasAnyValue({{1, -9999.0}, {2, 0.0}}));
  EXPECT_TRUE(HasAnyValue({{1, std::nan("")}})) << "a value that is not a number counts as present";
}

TEST(PeriodMapHelpers, AddingHonoursTheMissingMarker) {
  PeriodMap target = {{1, 5.0}, {2, -9999.0}, {5, 1.0}};
  // Period 1 adds up to 5 + 2 = 7. Period 2 is missing in the target, so it takes 3 outright
  // instead of -9999 + 3 = -9996. Period 4 is new to the target, and 5, absent here, keeps its 1.
  const PeriodMap source = {{1, 2.0}, {2, 3.0}, {3, -9999.0}, {4, 7.0}};
  const PeriodMap& result = AddPeriodValues(target, source);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(target, (PeriodMap{{1, 7.0}, {2, 3.0}, {4, 7.0}, {5, 1.0}})) << "period 3 stays absent";

  PeriodMap unchanged = {{1, 5.0}};
  EXPECT_EQ(AddPeriodValues(unchanged, {}), (PeriodMap{{1, 5.0}}));
  PeriodMap empty;
  EXPECT_EQ(AddPeriodValues(empty, source), (PeriodMap{{1, 2.0}, {2, 3.0}, {4, 7.0}}));
}

TEST(PeriodMapHelpers, KeysWithinRange) {
  // Only the keys count: the -9999 held at period 5 neither fails nor narrows the test.
  const PeriodMap values = {{3, 1.0}, {5, -9999.0}, {7, 2.0}};
  EXPECT_TRUE(KeysWithinRange({}, 10, 1)) << "an empty map is within any range";
  EXPECT_TRUE(KeysWithinRange(values, 3, 7));
  EXPECT_TRUE(KeysWithinRange(values, 1, 9));
  EXPECT_FALSE(KeysWithinRange(values, 4, 9)) << "the first period is below the range";
  EXPECT_FALSE(KeysWithinRange(values, 1, 6)) << "the last period is above the range";
}

TEST(PeriodMapHelpers, FillPeriodRange) {
  const PeriodMap values = {{1, 4.0}, {3, -9999.0}, {4, 6.0}, {9, 8.0}};
  EXPECT_EQ(FillPeriodRange(values, 2, 5, 0.0), (PeriodMap{{2, 0.0}, {3, -9999.0}, {4, 6.0}, {5, 0.0}}))
      << "held values are copied as they are, -9999 too";
  // A fallback of -9999 is not stored, so 0 and 2 stay absent, while the -9999 held at 3 is still
  // copied.
  EXPECT_EQ(FillPeriodRange(values, 0, 4, -9999.0), (PeriodMap{{1, 4.0}, {3, -9999.0}, {4, 6.0}}))
      << "with the missing value as the fallback only held periods come back";
  EXPECT_EQ(FillPeriodRange(values, 8, 10, 1.5), (PeriodMap{{8, 1.5}, {9, 8.0}, {10, 1.5}}));
  EXPECT_TRUE(FillPeriodRange(values, 5, 4, 0.0).empty());
  EXPECT_TRUE(FillPeriodRange(values, 5, 4, -9999.0).empty());
  // Counting a signed int past INT_MAX is undefined, and a plain "period <= last" would hold for
  // every int, so the loop has to stop before that step.
  EXPECT_EQ(FillPeriodRange({}, INT_MAX - 1, INT_MAX, 2.0), (PeriodMap{{INT_MAX - 1, 2.0}, {INT_MAX, 2.0}}))
      << "a range that ends at the largest period ends";
}

TEST(PeriodMapHelpers, SumRange) {
  struct Case {
    PeriodMap values;
    int first;
    // Both ends are inclusive: periods 1 to 4 take in the -1 held at 4, giving 4.5.
    int last;
    double sum;
    bool error;
    const char* what;
  };
  // On an error the value is what had been summed up to then, 2.0 when period 2 is the missing
  // one. In the last case -10000 + 1 reaches -9999 at period 2, and the 5 at period 3 is no longer
  // added, which would have given -9994.
  const Case cases[] = {
      {{{1, 2.0}, {2, 3.5}, {4, -1.0}, {6, 10.0}}, 1, 4, 4.5, false, "2 + 3.5 - 1"},
      {{{1, 2.0}, {2, 3.5}, {4, -1.0}, {6, 10.0}}, 3, 6, 9.0, false, "absent periods are skipped"},
      {{{1, 2.0}, {2, -9999.0}, {3, 4.0}}, 1, 3, 2.0, true, "-9999 sets the error and stops the sum"},
      {{{1, -9999.0}, {2, 5.0}}, 1, 2, 0.0, true, "-9999 first"},
      {{{1, 2.0}, {2, -9999.0}}, 1, 1, 2.0, false, "the -9999 lies outside the range"},
      {{{1, 2.0}}, 2, 5, 0.0, true, "no period of the range is held"},
      {{{1, 2.0}}, 1, 0, 0.0, true, "last before first"},
      {{}, 1, 12, 0.0, true, "an empty map"},
      {{{1, -10000.0}, {2, 1.0}, {3, 5.0}}, 1, 3, -9999.0, true, "a running sum of -9999 counts as missing"},
  };
  for (const Case& c : cases) {
    const PeriodSum sum = SumRange(c.values, c.first, c.last);
    EXPECT_DOUBLE_EQ(sum.value, c.sum) << c.what;
    EXPECT_EQ(sum.error, c.error) << c.what;
    // A failed sum shows in the error flag alone; null and text stay unset in the error cases too.
    EXPECT_FALSE(sum.null) << c.what;
    EXPECT_TRUE(sum.text.empty()) << c.what;
  }
}

TEST(PeriodMapHelpers, CleanPeriodMapByGapMode) {
  // Periods 1 and 2 are leading zeros, 4 is the gap, and 6 is a trailing zero.
  const PeriodMap source = {{1, 0.0}, {2, 0.0}, {3, 5.0}, {5, 7.0}, {6, 0.0}};
  struct Case {
    bool leading;
    bool trailing;
    // Mode 3 stands for no gap handling: period 4 stays absent in its cases.
    int gapMode;
    PeriodMap expected;
  };
  const Case cases[] = {
      {true, true, kGapsInterpolate, {{3, 5.0}, {4, 6.0}, {5, 7.0}}},
      {true, true, kGapsKeepLastRun, {{5, 7.0}}},
      {true, true, kGapsFillZero, {{3, 5.0}, {4, 0.0}, {5, 7.0}}},
      {true, true, 3, {{3, 5.0}, {5, 7.0}}},
      {false, true, 3, {{1, 0.0}, {2, 0.0}, {3, 5.0}, {5, 7.0}}},
      {true, false, 3, {{3, 5.0}, {5, 7.0}, {6, 0.0}}},
      {false, false, kGapsKeepLastRun, {{5, 7.0}, {6, 0.0}}},
      {false, false, kGapsFillZero, {{1, 0.0}, {2, 0.0}, {3, 5.0}, {4, 0.0}, {5, 7.0}, {6, 0.0}}},
  };
  for (const Case& c : cases) {
    // A fresh map for each case, because CleanPeriodMap keeps entries the output already holds.
    PeriodMap out;
    const PeriodMap& result = CleanPeriodMap(source, c.leading, c.trailing, c.gapMode, out);
    EXPECT_EQ(&result, &out);
    EXPECT_EQ(out, c.expected) << c.leading << c.trailing << " mode " << c.gapMode;
  }
}

TEST(PeriodMapHelpers, CleanPeriodMapKeepsTheOutputsOtherEntries) {
  PeriodMap out = {{3, 99.0}, {10, 1.0}, {11, 2.0}};
  CleanPeriodMap({{2, 0.0}, {3, 4.0}}, true, false, 3, out);
  EXPECT_EQ(out, (PeriodMap{{3, 4.0}, {10, 1.0}, {11, 2.0}}))
      << "period 3 overwritten, the trimmed 2 not added";
  // The source's 3 is copied next to the held 10 and 11, then dropped again, since the last
  // unbroken run of the output is 10 to 11.
  CleanPeriodMap({{2, 0.0}, {3, 4.0}}, true, false, kGapsKeepLastRun, out);
  EXPECT_EQ(out, (PeriodMap{{10, 1.0}, {11, 2.0}})) << "the gap handling works on the whole output";
  CleanPeriodMap({}, true, true, kGapsInterpolate, out);
  EXPECT_TRUE(out.empty()) << "an empty source empties the output";
  out = {{4, 1.0}};
  // Unlike an empty source, one that is trimmed away entirely leaves the output's entry in place;
  // a single period has no gap to fill.
  CleanPeriodMap({{1, 0.0}, {2, 0.0}}, true, true, kGapsFillZero, out);
  EXPECT_EQ(out, (PeriodMap{{4, 1.0}})) << "only zeros: nothing is copied";
}

TEST(PeriodMapHelpers, KeepLastRun) {
  // The missing period 3 breaks the keys into 1 to 2 and 4 to 6, and the later run stays.
  PeriodMap values = {{1, 1.0}, {2, 2.0}, {4, 4.0}, {5, 5.0}, {6, 6.0}};
  KeepLastRun(values);
  EXPECT_EQ(values, (PeriodMap{{4, 4.0}, {5, 5.0}, {6, 6.0}}));
  // Zero and negative periods are ordinary keys, so -1 and 0 are neighbours and nothing is
  // removed.
  PeriodMap oneRun = {{-2, 1.0}, {-1, 2.0}, {0, 3.0}};
  KeepLastRun(oneRun);
  EXPECT_EQ(oneRun, (PeriodMap{{-2, 1.0}, {-1, 2.0}, {0, 3.0}}));
  PeriodMap single = {{3, 1.0}, {9, 2.0}};
  KeepLastRun(single);
  EXPECT_EQ(single, (PeriodMap{{9, 2.0}}));
  PeriodMap empty;
  KeepLastRun(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(PeriodMapHelpers, FillGapsWithZero) {
  PeriodMap values = {{2, 1.0}, {5, -9999.0}, {6, 3.0}};
  FillGapsWithZero(values);
  EXPECT_EQ(values, (PeriodMap{{2, 1.0}, {3, 0.0}, {4, 0.0}, {5, -9999.0}, {6, 3.0}}))
      << "a held -9999 is no gap";
  PeriodMap one = {{7, 1.0}};
  FillGapsWithZero(one);
  EXPECT_EQ(one, (PeriodMap{{7, 1.0}}));
}

TEST(PeriodMapHelpers, InterpolateGaps) {
  // Two separate gaps, each drawn between its own neighbours: period 2 gets 10 - 2 = 8 and period
  // 7 gets 4 + 3 = 7. The adjacent 5 and 6 have nothing between them.
  PeriodMap values = {{1, 10.0}, {5, 2.0}, {6, 4.0}, {9, 13.0}};
  InterpolateGaps(values);
  // 10 + (k - 1) / 4 x (2 - 10) for k = 2..4; 4 + (k - 6) / 3 x (13 - 4) for k = 7, 8.
  EXPECT_EQ(
      values,
      (PeriodMap{
          {1, 10.0}, {2, 8.0}, {3, 6.0}, {4, 4.0}, {5, 2.0}, {6, 4.0}, {7, 7.0}, {8, 10.0}, {9, 13.0}}));
  PeriodMap noGap = {{1, 1.0}, {2, 2.0}};
  InterpolateGaps(noGap);
  EXPECT_EQ(noGap, (PeriodMap{{1, 1.0}, {2, 2.0}}));
}

} // namespace
} // namespace vantrel
