/*
 * Checks how a holdout length follows from history length and periodicity, how blocks of forecast
 * errors become one criterion, and which zero patterns make trend or seasonality undeterminable.
 * Horizon queries need a context prepared by InitSharedRunContext and read their rule flag through
 * its settings pointer. The zero-pattern functions take an array with an explicit length, so the
 * tests shorten the length over the same data to cross a limit. Many expectations come in pairs on
 * either side of such a limit.
 */
#include "engine/stats/holdout_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/run_context.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// One row serves two queries, one per flag setting. For {12, 48, 12, 6}, 48 observations at
// periodicity 12 give 12 with the flag set and 6 with it clear; at 47 both give 6.
struct HoldoutCase {
  int periodicity;
  int length;
  int enhanced; // expected horizon with bEnhancedExpertHoldout set
  int plain;    // ... and clear
};

// Every boundary of the holdout table, each on both sides.
const HoldoutCase kHoldout[] = {
    {1, 61, 12, 12},       {1, 60, 8, 8},         {1, 49, 8, 8},       {1, 48, 6, 6},
    {1, 1, 6, 6},          {4, 49, 8, 8},         {4, 48, 4, 4},       {7, 57, 14, 14},
    {7, 56, 7, 7},         {12, 49, 12, 12},      {12, 48, 12, 6},     {12, 47, 6, 6},
    {13, 52, 13, 6},       {13, 53, 13, 13},      {52, 209, 52, 52},   {52, 208, 52, 13},
    {52, 157, 26, 13},     {52, 156, 26, 6},      {52, 155, 13, 6},    {52, 130, 13, 6},
    {53, 212, 53, 13},     {53, 213, 53, 53},     {53, 159, 26, 6},    {365, 1460, 364, 364},
    {365, 1459, 182, 182}, {365, 1095, 182, 182}, {365, 1094, 84, 84}, {365, 365, 84, 84},
    {365, 364, 28, 28},    {365, 180, 28, 28},    {365, 179, 21, 21},  {365, 120, 21, 21},
    {365, 119, 14, 14},    {365, 90, 14, 14},     {365, 89, 7, 7},     {366, 1464, 364, 364},
    {24, 1008, 168, 168},  {24, 1007, 120, 120},  {24, 672, 120, 120}, {24, 671, 48, 48},
    {24, 336, 48, 48},     {24, 335, 12, 12},     {24, 48, 12, 12},    {24, 47, 6, 6},
    {2, 4, 2, 2},          {2, 3, 2, 2},          {3, 5, 3, 3},        {6, 12, 6, 6},
    {6, 11, 6, 6},         {26, 52, 12, 12},      {26, 51, 6, 6},
};

TEST(HoldoutRulesTest, HorizonTableAtEveryBoundary) {
  settingsex settings;
  RunContext context;
  InitSharedRunContext(context);
  // The context points at the local settings, so each flag change in the loop reaches the next
  // call without another assignment.
  context.pSettings = &settings;
  for (const HoldoutCase& row : kHoldout) {
    SCOPED_TRACE(::testing::Message() << "P " << row.periodicity << " L " << row.length);
    settings.bEnhancedExpertHoldout = 1;
    // Rows list periodicity first but the call takes length first; both are int, so the compiler
    // would not catch a swap.
    EXPECT_EQ(GetHoldoutHorizon(context, row.length, row.periodicity), row.enhanced);
    settings.bEnhancedExpertHoldout = 0;
    EXPECT_EQ(GetHoldoutHorizon(context, row.length, row.periodicity), row.plain);
  }
  // A context without settings uses the settings' default, the enhanced rule.
  context.pSettings = nullptr;
  // Length 48 at periodicity 12 is a row where the two rules differ (12 against 6), so the result
  // shows which one applied.
  EXPECT_EQ(GetHoldoutHorizon(context, 48, 12), 12);
}

TEST(HoldoutRulesTest, ExpertHoldoutTreatsShortHistoriesAsNonSeasonal) {
  RunContext context;
  InitSharedRunContext(context);
  // 23 and 24 lie on either side of two cycles of 12, and both expect 6, which the table also
  // gives for periodicity 1 at length 48.
  EXPECT_EQ(GetExpertHoldout(context, 23, 12), 6);
  EXPECT_EQ(GetExpertHoldout(context, 24, 12), 6);
  EXPECT_EQ(GetExpertHoldout(context, 48, 12), 12);
  EXPECT_EQ(GetExpertHoldout(context, 70, 12), 12);
  EXPECT_EQ(GetExpertHoldout(context, 70, 1), 12);
}

TEST(HoldoutRulesTest, OutOfSampleCriterion) {
  std::vector<rollstat> block(3);
  block[0].dMad = 6;
  block[0].nMad = 2;
  block[2].dMad = 3;
  block[2].nMad = 1;
  int count = -1;
  double criterion = -1;
  // The middle block keeps its initial values and adds nothing: (6 + 3) / (2 + 1) = 3 over a count
  // of 3.
  EXPECT_EQ(OosMeanAbsError(block.data(), 3, &count, &criterion), 3.0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(criterion, 3.0);
  EXPECT_EQ(OosMeanAbsError(block.data(), 1, &count, &criterion), 3.0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(OosMeanAbsError(block.data() + 1, 1, &count, &criterion), std::numeric_limits<double>::max());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(criterion, std::numeric_limits<double>::max()) << "no forecast: ranks after every real criterion";
}

std::vector<double> Zeros(int n) { return std::vector<double>(n, 0.0); }

TEST(HoldoutRulesTest, ZeroPatterns) {
  // The name sets non-zeros against zeros, not against the length: 2 beside 10 zeros passes, 3
  // beside 10 fails.
  std::vector<double> twoAmongTen = Zeros(12);
  twoAmongTen[3] = 1;
  twoAmongTen[7] = 2;
  EXPECT_TRUE(IsAlmostAllZero(twoAmongTen.data(), 12));
  std::vector<double> threeAmongTen = Zeros(13);
  threeAmongTen[1] = threeAmongTen[5] = threeAmongTen[9] = 4;
  EXPECT_FALSE(IsAlmostAllZero(threeAmongTen.data(), 13));
  const std::vector<double> noZero = {1, 2};
  EXPECT_FALSE(IsAlmostAllZero(noZero.data(), 2));
  const std::vector<double> withNan = {0, std::numeric_limits<double>::quiet_NaN(), 0};
  EXPECT_EQ(CountLeadingZeros(withNan.data(), 3), 1) << "NaN counts as non-zero";

  std::vector<double> twenty(20, 5.0);
  twenty[4] = twenty[9] = 0;
  EXPECT_TRUE(IsOftenZero(twenty.data(), 20));
  // A negative value raises the bar: 2 zeros of 20 sufficed without it and now fail, while 5 of 20
  // pass with the -1 still present.
  twenty[11] = -1;
  EXPECT_FALSE(IsOftenZero(twenty.data(), 20));
  twenty[12] = twenty[13] = twenty[14] = 0;
  EXPECT_TRUE(IsOftenZero(twenty.data(), 20)) << "5 zeros of 20";

  const std::vector<double> ends = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
  EXPECT_EQ(CountLeadingZeros(ends.data(), 14), 4);
  EXPECT_EQ(CountTrailingZeros(ends.data(), 14), 2);
  EXPECT_TRUE(HasLeadingZeros(ends.data(), 14));
  EXPECT_TRUE(EnoughAfterLeadingZeros(ends.data(), 14, 4));  // 10 values after >= 8
  EXPECT_FALSE(EnoughAfterLeadingZeros(ends.data(), 14, 3)); // c below 4
  EXPECT_FALSE(EnoughAfterLeadingZeros(ends.data(), 14, 5)); // 4 leading zeros < 5
  EXPECT_FALSE(EnoughAfterLeadingZeros(ends.data(), 11, 4)); // 7 values after < 8
  // The 12 entries before the trailing zeros exceed 2 * 4 = 8, but 2 trailing zeros fall short of
  // c = 4.
  EXPECT_FALSE(EnoughBeforeTrailingZeros(ends.data(), 14, 4));
  // In an all-zero series the same entries count as leading and trailing, so adding the two counts
  // would give 10 for a length of 5.
  EXPECT_EQ(CountLeadingZeros(Zeros(5).data(), 5), 5);
  EXPECT_EQ(CountTrailingZeros(Zeros(5).data(), 5), 5);
}

TEST(HoldoutRulesTest, UndeterminableTrendAndSeasonality) {
  const std::vector<double> ends = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
  EXPECT_FALSE(SeasonalityUndeterminable(ends.data(), 14, 4)); // enough after the leading zeros
  EXPECT_TRUE(SeasonalityUndeterminable(ends.data(), 11, 4));  // too little after them
  EXPECT_FALSE(SeasonalityUndeterminable(ends.data(), 14, 6)); // fewer leading and trailing zeros than c
  const std::vector<double> trailing = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0};
  EXPECT_FALSE(SeasonalityUndeterminable(trailing.data(), 13, 4)); // 9 before >= 8
  EXPECT_TRUE(SeasonalityUndeterminable(trailing.data(), 11, 2));  // 2 trailing >= c = 2 but c < 4
  std::vector<double> sparse = Zeros(12);
  sparse[6] = 1;
  EXPECT_TRUE(SeasonalityUndeterminable(sparse.data(), 12, 4));
  EXPECT_TRUE(TrendUndeterminable(sparse.data(), 12));

  const std::vector<double> late = {0, 0, 0, 5, 6, 7, 8};
  EXPECT_TRUE(TrendUndeterminable(late.data(), 7)); // 4 values after the leading zeros
  // Same length with one zero fewer: 5 values remain instead of 4, which is enough.
  const std::vector<double> later = {0, 0, 5, 6, 7, 8, 9};
  EXPECT_FALSE(TrendUndeterminable(later.data(), 7));
  // Three values are fewer than the 4 rejected above, yet they pass because no zeros precede them.
  const std::vector<double> none = {1, 2, 3};
  EXPECT_FALSE(TrendUndeterminable(none.data(), 3));
}

TEST(HoldoutRulesTest, SeasonalSimplificationNeedsAYearLongCyclesAndOneWholeCycle) {
  // Length less holdout must cover the second argument: 60 - 8 = 52 passes, 59 - 8 = 51 fails.
  EXPECT_EQ(CanUseSeasSimp(60, 52, 52, 8), 1);
  EXPECT_EQ(CanUseSeasSimp(59, 52, 52, 8), 0);
  EXPECT_EQ(CanUseSeasSimp(200, 12, 12, 0), 0);
  EXPECT_EQ(CanUseSeasSimp(200, 12, 13, 0), 1);
  // A cycle longer than the history: its buckets repeat nowhere in it.
  EXPECT_EQ(CanUseSeasSimp(48, 12, 48, 6), 1);
  // The cycle is held against the full 48 observations, not the 42 left after the holdout, so 48
  // passes and 49 fails.
  EXPECT_EQ(CanUseSeasSimp(48, 12, 49, 6), 0);
  EXPECT_EQ(CanUseSeasSimp(48, 12, 1'000'000, 6), 0);
  // Adding 12 to this holdout in int would overflow, which is undefined behaviour; the comparison
  // has to avoid that sum.
  EXPECT_EQ(CanUseSeasSimp(100, 12, 13, 2147483647), 0) << "a holdout near the largest int";
}

} // namespace
} // namespace vantrel
