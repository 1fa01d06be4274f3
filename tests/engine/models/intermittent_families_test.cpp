// The Croston and discrete families through the forecast entry point with the library's
// own family table: every kind of series ends with a status, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "tests/engine/driver/fake_families.h"

namespace vantrel {
namespace {

struct SeriesKind {
  std::string name;
  std::vector<double> values;
};

// The intermittent counts must stay first, because the fitting test below picks them by index 0.
std::vector<SeriesKind> Kinds() {
  std::vector<double> intermittent(48, 0.0);
  const double demands[] = {2, 1, 3, 1, 2, 4, 1, 2, 1, 3, 2, 1};
  // One demand every four periods, at indices 1, 5, up to 45, which leaves zeros on both sides of
  // each.
  for (int k = 0; k < 12; ++k) intermittent[k * 4 + 1] = demands[k];
  std::vector<double> withNan = intermittent;
  // Index 9 is 2 * 4 + 1, so the missing value replaces the third demand, a 3, and not one of the
  // zeros.
  withNan[9] = std::nan("");
  std::vector<double> veryLong(2000, 0.0);
  for (int t = 3; t < 2000; t += 5) veryLong[t] = 1.0 + t % 3;
  return {{"intermittent counts", intermittent},      {"constant", std::vector<double>(30, 3.0)},
          {"all zero", std::vector<double>(30, 0.0)}, {"too short", {0, 2, 0}},
          {"with a missing value", withNan},          {"very long", veryLong}};
}

// The fixture must have been built for values.size() periods, since the loop writes into its pfY
// array. The discrete and croston records live on this stack frame, so callers can judge the
// result only by the status and the fixture.
int ForecastWithFamily(int family, const std::vector<double>& values, testing::SeriesFixture& fixture) {
  for (std::size_t t = 0; t < values.size(); ++t) fixture.series.pfY[t] = values[t];
  fixture.settings.iModelFamily = family;
  fixture.settings.bNegative = 0;
  _dscr discrete;
  crostonstats croston;
  ForecastRecords records = fixture.Records();
  records.discrete = &discrete;
  records.croston = &croston;
  return Forecast7(records, nullptr, DefaultForecastFamilies(), DefaultEntryServices());
}

// The parameter is the family number written to iModelFamily.
class IntermittentFamilyTest : public ::testing::TestWithParam<int> {};

TEST_P(IntermittentFamilyTest, EverySeriesKindEndsWithAStatus) {
  for (const SeriesKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    testing::SeriesFixture fixture(static_cast<int>(kind.values.size()), 6, 1);
    const int status = ForecastWithFamily(GetParam(), kind.values, fixture);
    EXPECT_GE(status, VNT_OK);
    // Together with the line above, this accepts failure codes too, as long as they lie within the
    // range bounded by these two statuses.
    EXPECT_LE(status, VNT_STATS_INVALID_INPUT);
  }
}

TEST_P(IntermittentFamilyTest, IntermittentCountsAreFittedByTheFamilyAskedFor) {
  const std::vector<double> values = Kinds()[0].values;
  testing::SeriesFixture fixture(static_cast<int>(values.size()), 6, 1);
  ASSERT_EQ(ForecastWithFamily(GetParam(), values, fixture), VNT_OK);
  // An unchanged number shows that the requested family produced the forecast and no other
  // replaced it.
  EXPECT_EQ(fixture.settings.iModelFamily, GetParam());
  // The history fills indices 0 to 47, so 48 is the first forecast period. The loop requires
  // exactly this value through 53, as the forecast is flat.
  const double forecast = fixture.series.pfPoint[48];
  EXPECT_GT(forecast, 0.0);
  for (int i = 48; i < 54; ++i) {
    EXPECT_EQ(fixture.series.pfPoint[i], forecast);
    EXPECT_GE(fixture.series.pfUpper[i], forecast);
    EXPECT_LE(fixture.series.pfLower[i], forecast);
  }
  EXPECT_GT(fixture.series.pfStock[5], 0.0);
  EXPECT_EQ(fixture.stats.n, 48);
}

INSTANTIATE_TEST_SUITE_P(DiscreteAndCroston, IntermittentFamilyTest, ::testing::Values(5, 6));

} // namespace
} // namespace vantrel
