#include "engine/stats/rolling_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

struct PointCase {
  const char* name;
  double actual, forecast, naive, lower, upper;
  rollstat expected; // fields in record order
};

rollstat Entry(double dMape, double dMad, double dGmrae, double dNaiveMape, int nMape, int nMad, int nGmrae,
               int nUnder, int nOver, int nBetter, double dSmape, int nSmape, double dSumActual) {
  rollstat e;
  e.dMape = dMape;
  e.dMad = dMad;
  e.dGmrae = dGmrae;
  e.dNaiveMape = dNaiveMape;
  e.nMape = nMape;
  e.nMad = nMad;
  e.nGmrae = nGmrae;
  e.nUnder = nUnder;
  e.nOver = nOver;
  e.nBetterThanNaive = nBetter;
  e.dSmape = dSmape;
  e.nSmape = nSmape;
  e.dSumActual = dSumActual;
  return e;
}

void ExpectEntry(const rollstat& actual, const rollstat& expected) {
  EXPECT_NEAR(actual.dMape, expected.dMape, 1e-15);
  EXPECT_NEAR(actual.dMad, expected.dMad, 1e-15);
  EXPECT_NEAR(actual.dGmrae, expected.dGmrae, 1e-15);
  EXPECT_NEAR(actual.dNaiveMape, expected.dNaiveMape, 1e-15);
  EXPECT_EQ(actual.nMape, expected.nMape);
  EXPECT_EQ(actual.nMad, expected.nMad);
  EXPECT_EQ(actual.nGmrae, expected.nGmrae);
  EXPECT_EQ(actual.nUnder, expected.nUnder);
  EXPECT_EQ(actual.nOver, expected.nOver);
  EXPECT_EQ(actual.nBetterThanNaive, expected.nBetterThanNaive);
  EXPECT_NEAR(actual.dSmape, expected.dSmape, 1e-15);
  EXPECT_EQ(actual.nSmape, expected.nSmape);
  EXPECT_NEAR(actual.dSumActual, expected.dSumActual, 1e-15);
}

// Hand-worked single points on a fresh entry.
const PointCase kPoints[] = {
    // |A-F| = 2, |A-N| = 5: mape 0.2, naive 0.5, smape 4/18, gmrae log(2/5), better than naive.
    {"ordinary", 10, 8, 5, 7, 12, Entry(0.2, 2, std::log(0.4), 0.5, 1, 1, 1, 0, 0, 1, 4.0 / 18.0, 1, 10)},
    // A = 0: no percentage terms; smape 2; naive error 2 < 5: not better; gmrae log(5/2).
    {"zero actual", 0, 5, 2, -1, 6, Entry(0, 5, std::log(2.5), 0, 0, 1, 1, 0, 0, 0, 2, 1, 0)},
    // A = F: no relative error, counts as better than naive.
    {"exact forecast", 4, 4, 3, 3, 5, Entry(0, 0, 0, 0.25, 1, 1, 0, 0, 0, 1, 0, 1, 4)},
    // A = N != F: naive error 0 below 1, not better, no relative error.
    {"naive exact", 4, 5, 4, 3, 6, Entry(0.25, 1, 0, 0, 1, 1, 0, 0, 0, 0, 2.0 / 9.0, 1, 4)},
    // On the upper limit: covered. Above it: over. Below the lower: under. Equal errors
    // give a relative-error term log(1) = 0 that still counts.
    {"on upper limit", 6, 5, 5, 4, 6, Entry(1.0 / 6, 1, 0, 1.0 / 6, 1, 1, 1, 0, 0, 1, 2.0 / 11, 1, 6)},
    {"above upper", 7, 5, 5, 4, 6, Entry(2.0 / 7, 2, 0, 2.0 / 7, 1, 1, 1, 0, 1, 1, 4.0 / 12, 1, 7)},
    {"below lower", 3, 5, 2, 4, 6,
     Entry(2.0 / 3, 2, std::log(2.0), 1.0 / 3, 1, 1, 1, 1, 0, 0, 4.0 / 8, 1, 3)},
    // A = F = 0: nothing but the count and the tie with naive 0.
    {"all zero", 0, 0, 0, 0, 0, Entry(0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0)},
};

TEST(RollingEvaluationTest, EachPointUpdatesTheRightSums) {
  for (const PointCase& row : kPoints) {
    SCOPED_TRACE(row.name);
    std::vector<rollstat> entries(3);
    UpdateRollingEval(&row.actual, &row.forecast, &row.naive, &row.lower, &row.upper, entries.data(), 1);
    ExpectEntry(entries[1], row.expected);
    ExpectEntry(entries[0], rollstat());
    ExpectEntry(entries[2], rollstat());
  }
}

TEST(RollingEvaluationTest, SumsAccumulateAndClear) {
  std::vector<rollstat> entries(2);
  for (const PointCase& row : {kPoints[0], kPoints[1]}) {
    UpdateRollingEval(&row.actual, &row.forecast, &row.naive, &row.lower, &row.upper, entries.data(), 0);
  }
  EXPECT_EQ(entries[0].nMad, 2);
  EXPECT_NEAR(entries[0].dMad, 7.0, 1e-15);
  EXPECT_NEAR(entries[0].dGmrae, std::log(0.4) + std::log(2.5), 1e-15);
  EXPECT_EQ(entries[0].nMape, 1);

  const double one = 1.0;
  UpdateRollingEval(&one, &one, &one, &one, &one, nullptr, 0); // a null array does nothing

  InitRollingEval(entries.data(), 0);
  EXPECT_EQ(entries[0].nMad, 2) << "count 0 leaves the array untouched";
  InitRollingEval(entries.data(), 2);
  ExpectEntry(entries[0], rollstat());
}

} // namespace
} // namespace vantrel
