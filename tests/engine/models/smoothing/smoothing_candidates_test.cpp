/*
 * Checks the steps that prepare a smoothing search: which model forms are tried, how event codes
 * become indices, and how a long cycle is grouped into buckets. The candidate tests turn each list
 * into short names, so a wrong form or a wrong order shows up as a text difference. Two switches
 * come from different places: the model letters are read from the context's settings and the
 * default extended form from the run's settings. The event and bucket tests need no run, as they
 * call their functions with plain arrays and numbers.
 */
#include "engine/models/smoothing/smoothing_candidates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/models/smoothing/seasonal_buckets.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "tests/engine/models/smoothing/smoothing_test_support.h"

namespace vantrel {
namespace {

using testing_support::SmoothingRun;

// Candidates written as "trend-seasonal[/extended][+]" with + for the constant-level twin.
std::vector<std::string> Describe(const std::vector<SmoothingCandidate>& candidates) {
  // The model's numeric codes index these strings, so the letter order must match the codes: trend
  // 1, seasonal 1 and extended 2 give L-A/M. Reordering the letters would change the names without
  // changing the candidates.
  const char* trends = "NLDE";
  const char* seasons = "NAM";
  std::vector<std::string> names;
  for (const SmoothingCandidate& c : candidates) {
    // The braces build a string of three characters; adding the characters with + would sum their
    // integer codes instead.
    std::string name = {trends[c.model.trend], '-', seasons[c.model.seasonal]};
    if (c.model.xseasonal != kSeasonNone) name += std::string("/") + seasons[c.model.xseasonal];
    if (c.constLevel != 0) name += "+";
    names.push_back(name);
  }
  return names;
}

// One set of inputs and the list it must produce, in order. The first letter asks for a trend and
// the second for a seasonal form, and a star leaves that component to the search.
struct CandidateCase {
  const char* letters;
  int n;
  int ppc;
  bool positive;
  bool events;
  double power;
  bool tryConstLevel;
  int defaultExtended;
  std::vector<std::string> expected;
};

// The table also fixes how explicit letters differ from stars. A star for the trend tries N and L,
// while D appears when it is named. Asking for A keeps seasonality at 18 values with a cycle of
// 12, where a star would drop it below 24. Asking for M on non-positive data yields A instead. The
// constant-level twin follows N-A and no other form.
TEST(SmoothingCandidatesTest, ListsFollowLettersAndData) {
  const CandidateCase cases[] = {
      {"**", 48, 12, true, false, 1.0, false, 3, {"N-N", "L-N", "N-A", "L-A", "N-M", "L-M"}},
      {"**", 16, 12, true, false, 1.0, false, 3, {"N-N", "L-N"}},
      // Shorter than two cycles: no seasonality.
      {"**", 23, 12, true, false, 1.0, false, 3, {"N-N", "L-N"}},
      // A transformed or non-positive history drops the multiplicative form.
      {"**", 48, 12, true, false, 0.5, false, 3, {"N-N", "L-N", "N-A", "L-A"}},
      {"**", 48, 12, false, false, 1.0, false, 3, {"N-N", "L-N", "N-A", "L-A"}},
      {"LM", 48, 12, false, false, 1.0, false, 3, {"L-A"}},
      {"LM", 48, 12, true, false, 1.0, false, 3, {"L-M"}},
      {"D*", 48, 1, true, false, 1.0, false, 3, {"D-N"}},
      {"*A", 18, 12, true, false, 1.0, false, 3, {"N-A", "L-A"}},
      {"**", 48, 12, true, false, 1.0, true, 3, {"N-N", "L-N", "N-A", "N-A+", "L-A", "N-M", "L-M"}},
      // Events: the seasonal form carries over; without seasonality eDefaultXSeas 3 lists both.
      {"**",
       48,
       12,
       true,
       true,
       1.0,
       false,
       3,
       {"N-N/A", "N-N/M", "L-N/A", "L-N/M", "N-A/A", "L-A/A", "N-M/M", "L-M/M"}},
      {"**", 48, 12, true, true, 1.0, false, 1, {"N-N/A", "L-N/A", "N-A/A", "L-A/A", "N-M/M", "L-M/M"}},
      {"N*", 10, 12, true, true, 1.0, false, 0, {"N-N"}},
  };
  for (const CandidateCase& c : cases) {
    SmoothingRun run;
    // The default extended form set on the next line counts inside a full call; the test after
    // this one shows the result outside it.
    run.context.bFullCall = 1;
    run.settings.eDefaultXSeas = c.defaultExtended;
    std::strcpy(run.context.settings.szExsm, c.letters);
    SmoothingCandidateInputs inputs;
    inputs.power = c.power;
    inputs.n = c.n;
    inputs.ppc = c.ppc;
    inputs.positive = c.positive;
    inputs.events = c.events;
    inputs.tryConstLevel = c.tryConstLevel;
    std::vector<SmoothingCandidate> list;
    // The return value is the number of candidates, checked separately from the contents of the
    // list.
    EXPECT_EQ(BuildSmoothingCandidates(run.context, inputs, list), static_cast<int>(c.expected.size()));
    EXPECT_EQ(Describe(list), c.expected) << c.letters << " n=" << c.n;
  }
}

TEST(SmoothingCandidatesTest, UndeterminableComponentsAndOutsideAFullCall) {
  SmoothingRun run;
  std::strcpy(run.context.settings.szExsm, "**");
  SmoothingCandidateInputs inputs;
  inputs.n = 48;
  inputs.ppc = 12;
  inputs.positive = true;
  // Both flags override the stars: 48 positive values with a cycle of 12 would otherwise give six
  // candidates.
  inputs.trendUndeterminable = true;
  inputs.seasonalityUndeterminable = true;
  std::vector<SmoothingCandidate> list;
  BuildSmoothingCandidates(run.context, inputs, list);
  EXPECT_EQ(Describe(list), (std::vector<std::string>{"N-N"}));
  // Outside a full call the extended form of a non-seasonal candidate is multiplicative.
  inputs.events = true;
  // The list still holds N-N from the first build. Expecting a single name shows that the builder
  // replaces old contents and does not append.
  BuildSmoothingCandidates(run.context, inputs, list);
  EXPECT_EQ(Describe(list), (std::vector<std::string>{"N-N/M"}));
}

// Multiplicative seasonality needs both an untransformed series and strictly positive values. A
// power of 0.5 rules it out even for positive data, and one zero rules it out at power 1.
TEST(SmoothingCandidatesTest, SeasonalFormByData) {
  const double positive[] = {1, 2, 3};
  const double withZero[] = {1, 0, 3};
  EXPECT_EQ(ChooseSeasonalForm(1.0, positive, 0, 3), kSeasonMultiplicative);
  EXPECT_EQ(ChooseSeasonalForm(0.5, positive, 0, 3), kSeasonAdditive);
  EXPECT_EQ(ChooseSeasonalForm(1.0, withZero, 0, 3), kSeasonAdditive);
}

// Index 0 belongs to code 0, the periods without an event. Code 5 gets 1 and keeps it when it
// returns at the fourth period, then 7 gets 2, so nXsi is 3 with the zero included.
TEST(SmoothingEventIndexTest, CodesGetIndicesInOrderOfFirstSight) {
  smstate state;
  std::vector<double> codes;
  const double events[] = {0, 5, 0, 5, 7};
  BuildEventCodeIndex(state, 12, events, 5, codes, false);
  EXPECT_EQ(state.nXsi, 3);
  EXPECT_EQ(state.nEvents, 5);
  EXPECT_EQ(state.ppc, 12);
  const double expected[] = {0, 1, 0, 1, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state.pfEventCodes[i], expected[i]);
  EXPECT_EQ(codes, (std::vector<double>{0, 5, 7}));

  // The same state is reused on purpose, so the null code array and the zero count show that the
  // earlier events were cleared. A cycle length of 0 is raised to 1, and one index remains for the
  // periods without events.
  InitStateWithoutEvents(state, 0, false);
  EXPECT_EQ(state.nXsi, 1);
  EXPECT_EQ(state.nEvents, 0);
  EXPECT_EQ(state.ppc, 1);
  EXPECT_EQ(state.pfEventCodes, nullptr);
}

// For a cycle of 300, size 20 gives 15 buckets and is kept, while 24 would give 12.5, below 13,
// and ends the list. Size 2 stays even for a cycle of 13, where that limit would exclude it.
TEST(SeasonalBucketsTest, SizesPerCycleLength) {
  struct Case {
    int ppc;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {13, {2}},
      {24, {2}},
      {52, {2, 3, 4}},
      {260, {2, 4, 5, 10, 15, 20}},
      {312, {2, 4, 6, 12, 18, 24}},
      {365, {2, 4, 7, 14, 21, 28}},
      // Not a daily cycle: 2, 4, then steps of 4 while ppc / e >= 13.
      {300, {2, 4, 8, 12, 16, 20}},
  };
  for (const Case& c : cases) EXPECT_EQ(SeasonalBucketSizes(c.ppc), c.sizes) << "ppc " << c.ppc;
}

// The arguments are cycle length, bucket size, period of the first value and number of values.
// Index i therefore stands for position (2 + i) % 52 + 1 in the first series: positions 3 and 4
// finish bucket 1, positions 5 to 8 form bucket 2, and position 9 opens bucket 3.
TEST(SeasonalBucketsTest, SeriesStartsAtThePeriodOfTheFirstValue) {
  const std::vector<double> series = SeasSimpBucketSeries(52, 4, 3, 60);
  const std::vector<double> start(series.begin(), series.begin() + 7);
  EXPECT_EQ(start, (std::vector<double>{1, 1, 2, 2, 2, 2, 3}));
  // Positions 49 .. 52 (indices 46 .. 49) form bucket 13; position 1 starts over.
  for (int i = 46; i <= 49; ++i) EXPECT_EQ(series[i], 13.0) << i;
  EXPECT_EQ(series[50], 1.0);
  // 52 / 3 = 17 buckets: the last takes positions 49 .. 52.
  const std::vector<double> thirds = SeasSimpBucketSeries(52, 3, 1, 52);
  EXPECT_EQ(thirds[47], 16.0);
  EXPECT_EQ(thirds[48], 17.0);
  // Plain division would put position 52 in an eighteenth bucket, as 51 / 3 + 1 = 18. The number
  // is capped at 17, so the last bucket absorbs the leftover period.
  EXPECT_EQ(thirds[51], 17.0);
  const std::vector<SeasonalBucketCandidate> all = SeasSimpCandidates(52, 1, 10);
  // Stops the test on a wrong count, because the checks below read element 2. The three candidates
  // match the sizes 2, 3 and 4 for a cycle of 52, and each series is as long as the requested 10
  // values, not the whole cycle.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].size, 4);
  EXPECT_EQ(all[2].series.size(), 10u);
}

} // namespace
} // namespace vantrel
