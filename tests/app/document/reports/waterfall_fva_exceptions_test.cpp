// The waterfall and FVA global exception reports on a real SQLite project database with
// archived origins (see archived_exception_project.h for the hand-set values). Over October
// to December 2021 the history of North is 32, 33 and 34 (P1 10, P2 22 .. 24, P3 0).
#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/reports/document_waterfall_items.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/reports/archived_exception_project.h"

namespace vantrel::testing {
namespace {

using platform::GetResourceString;

constexpr int kWaterfallKind = 20;
constexpr int kFvaKind = 22;

class WaterfallExceptionsTest : public ArchivedExceptionProjectTest {
 protected:
  void SetUp() override {
    ArchivedExceptionProjectTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CViewSlot& slot = ReportSlot(*doc_, kWaterfallKind);
    slot.inclDesc = 0;
    slot.decimals = 2;
    slot.percentPrecision = 4;
    doc_->Options().ReportSettings.TrackingPeriods = 3;
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.ExceptionsType = 0;
    o.WaterfallAnalysisType = 0;
    o.WaterfallLeadTime = 1;
    o.WaterfallShowAll = 0;
    o.WaterfallUseStat = 0;
    o.WaterfallUseBase = 0;
    o.WaterfallUseForecast = 1;
    for (std::int32_t* on :
         {&o.WaterfallUseAvgForecast, &o.WaterfallUseAvgError, &o.WaterfallUseMAD,
          &o.WaterfallUseAvgPercError, &o.WaterfallUseMAPE, &o.WaterfallUseCMAPE, &o.WaterfallUseWMAPE})
      *on = 1;
  }
  int LeadColumn() const { return Column(GetResourceString(platform::kIdsLeadTime)); }
};

// P2 at lead 1: forecasts 21 against 22, 23, 24.
TEST_F(WaterfallExceptionsTest, SeriesAnalysisOfOneKind) {
  Write(kWaterfallKind);
  const int lead = LeadColumn();
  ASSERT_GT(lead, 0);
  EXPECT_EQ(HeadingCount(), lead + 9);
  const int p2 = RowsOf("P2").at(0);
  EXPECT_EQ(Cell(p2, lead).integer, 1);
  EXPECT_EQ(Cell(p2, lead + 1).text, GetResourceString(platform::kIdsAnalysisSeries));
  EXPECT_EQ(Cell(p2, lead + 2).integer, 3);
  EXPECT_EQ(Cell(p2, lead + 3).text, GetSeriesLabel(kSeriesAdjusted));
  const double ape = (1.0 / 22 + 2.0 / 23 + 3.0 / 24) / 3;
  EXPECT_DOUBLE_EQ(NumberAt(p2, lead + 4), 21.0);
  EXPECT_NEAR(NumberAt(p2, lead + 5), -2.0, 1e-9);
  EXPECT_NEAR(NumberAt(p2, lead + 6), 2.0, 1e-9);
  EXPECT_NEAR(NumberAt(p2, lead + 7), -ape, 1e-9);
  EXPECT_NEAR(NumberAt(p2, lead + 8), ape, 1e-9);
  EXPECT_TRUE(Cell(p2, lead + 8).percent);
  // CMAPE: each period's |percent error| times P2's share of North's history.
  EXPECT_NEAR(NumberAt(p2, lead + 9), (1.0 / 32 + 2.0 / 33 + 3.0 / 34) / 3, 1e-9);
  // P3's zeros: errors of 21, no percent errors.
  const int p3 = RowsOf("P3").at(0);
  EXPECT_NEAR(NumberAt(p3, lead + 6), 21.0, 1e-9);
  for (int column = lead + 7; column <= lead + 9; ++column) EXPECT_TRUE(IsNa(p3, column));
  // The group's records are the sums of its end items: 63 against 32, 33, 34.
  const int north = RowsOf("NORTH").at(0);
  EXPECT_DOUBLE_EQ(NumberAt(north, lead + 4), 63.0);
  EXPECT_NEAR(NumberAt(north, lead + 5), 30.0, 1e-9);
  EXPECT_NEAR(NumberAt(north, lead + 8), (31.0 / 32 + 30.0 / 33 + 29.0 / 34) / 3, 1e-9);
}

// Three kinds: the count once, then each kind's label and figures, statistical, adjusted,
// baseline; lead 4 widens the window to September .. December (four records).
TEST_F(WaterfallExceptionsTest, ThreeKindsAndALeadWiderThanTheTrackingPeriods) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.WaterfallUseStat = o.WaterfallUseBase = 1;
  o.WaterfallLeadTime = 4;
  Write(kWaterfallKind);
  const int lead = LeadColumn();
  EXPECT_EQ(HeadingCount(), lead + 2 + 3 * 7);
  const int p2 = RowsOf("P2").at(0);
  EXPECT_EQ(Cell(p2, lead).integer, 4);
  EXPECT_EQ(Cell(p2, lead + 2).integer, 4);
  const struct {
    int kind;
    double mean;
  } kinds[] = {{kSeriesStatistical, 29.0}, {kSeriesAdjusted, 24.0}, {kSeriesBaseline, 34.0}};
  int column = lead + 3;
  for (const auto& k : kinds) {
    EXPECT_EQ(Cell(p2, column).text, GetSeriesLabel(k.kind));
    EXPECT_DOUBLE_EQ(NumberAt(p2, column + 1), k.mean);
    // History 21 .. 24 over September .. December: mean 22.5.
    EXPECT_NEAR(NumberAt(p2, column + 2), k.mean - 22.5, 1e-9);
    column += 7;
  }
}

// Lead 9 lies beyond every archived horizon: items are written only with ShowAll, their
// figures "NA".
TEST_F(WaterfallExceptionsTest, ItemsWithoutRecordsOnlyWithShowAll) {
  doc_->Options().Exceptions.WaterfallLeadTime = 9;
  Write(kWaterfallKind);
  EXPECT_TRUE(ReportSlot(*doc_, kWaterfallKind).rowItems.empty());
  doc_->Options().Exceptions.WaterfallShowAll = 1;
  Write(kWaterfallKind);
  const int lead = LeadColumn();
  const int p2 = RowsOf("P2").at(0);
  EXPECT_EQ(Cell(p2, lead + 2).integer, 0);
  for (int column = lead + 4; column <= lead + 9; ++column) EXPECT_TRUE(IsNa(p2, column));
}

// End position: the options being written decide that every group is judged, though the
// project's stored exception type is not 5. North over its end items' nine cells.
TEST_F(WaterfallExceptionsTest, EndPositionAnalysisOfTheGroups) {
  doc_->Options().Exceptions.WaterfallAnalysisType = 1;
  Write(kWaterfallKind);
  EXPECT_TRUE(RowsOf("P1").empty());
  EXPECT_TRUE(RowsOf("P2").empty());
  const std::vector<int> rows = RowsOf("NORTH");
  ASSERT_EQ(rows.size(), 1u);
  const int lead = LeadColumn();
  EXPECT_EQ(HeadingCount(), lead + 6);
  const int north = rows[0];
  EXPECT_EQ(Cell(north, lead + 1).text, GetResourceString(platform::kIdsAnalysisEndPosition));
  EXPECT_EQ(Cell(north, lead + 2).integer, 9);
  // |errors|: P1 11 three times, P2 1, 2, 3, P3 21 three times.
  EXPECT_NEAR(NumberAt(north, lead + 4), 102.0 / 9, 1e-9);
  // Percent errors where the actual is not 0: P1 1.1 three times and P2's.
  EXPECT_NEAR(NumberAt(north, lead + 5), (3 * 1.1 + 1.0 / 22 + 2.0 / 23 + 3.0 / 24) / 6, 1e-9);
  // Weighted by each member's share of North's history, over North's three records.
  const double p1 = 1.1 * (10.0 / 32 + 10.0 / 33 + 10.0 / 34);
  const double p2 = 1.0 / 32 + 2.0 / 33 + 3.0 / 34;
  EXPECT_NEAR(NumberAt(north, lead + 6), (p1 + p2) / 3, 1e-9);
}

// A second region, South, with S1 at 20 every month: the top-level groups' shares are of
// both regions' history, North 32 + 20 = 52 in October 2021, 53 in November, 54 in December.
class WaterfallExceptionsTwoRegionsTest : public WaterfallExceptionsTest {
 protected:
  std::string ExtraSales() const override {
    std::string line = "South,S1,steady,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) line += ",20";
    return line + "\n";
  }
};

// The shares one report object keeps per period are those the hierarchy gives item by item,
// whichever period is asked first.
TEST_F(WaterfallExceptionsTwoRegionsTest, SharesOfTopLevelGroupsAndMembersPerPeriod) {
  const CItemHierarchy& hierarchy = doc_->MainHierarchy();
  const DocumentWaterfallItems items(*doc_);
  const int october = kDecember2021 - 2;
  const struct {
    const char* name;
    int period;
    double share;
  } cases[] = {
      {"NORTH", kDecember2021, 34.0 / 54}, {"SOUTH", kDecember2021, 20.0 / 54}, {"NORTH", october, 32.0 / 52},
      {"SOUTH", october, 20.0 / 52},       {"P2", kDecember2021, 24.0 / 34},    {"S1", october, 1.0},
  };
  for (const auto& c : cases) {
    const int index = Index(c.name);
    EXPECT_TRUE(items.HasHistoryShare(index, c.period)) << c.name << " " << c.period;
    EXPECT_DOUBLE_EQ(items.GetHistoryShare(index, c.period), c.share) << c.name << " " << c.period;
    EXPECT_EQ(items.GetHistoryShare(index, c.period), hierarchy.GetParentShare(index, c.period)) << c.name;
  }
  // P3's zeros are a share of 0; a period without history has none.
  EXPECT_EQ(items.GetHistoryShare(Index("P3"), october), 0.0);
  EXPECT_FALSE(items.HasHistoryShare(Index("NORTH"), kJanuary2022));
}

// CMAPE at lead 1 over October to December: North's forecasts 63 against 32, 33, 34, weighted
// by its share of both regions; South's 21 against 20.
TEST_F(WaterfallExceptionsTwoRegionsTest, CmapeOfTheTopLevelGroupsIsWeightedByTheirShareOfAll) {
  Write(kWaterfallKind);
  const int cmape = LeadColumn() + 9;
  EXPECT_NEAR(NumberAt(RowsOf("NORTH").at(0), cmape), (31.0 / 52 + 30.0 / 53 + 29.0 / 54) / 3, 1e-9);
  EXPECT_NEAR(NumberAt(RowsOf("SOUTH").at(0), cmape), (1.0 / 52 + 1.0 / 53 + 1.0 / 54) / 3, 1e-9);
  // A member's share is still of its own group: P2's as with North alone.
  EXPECT_NEAR(NumberAt(RowsOf("P2").at(0), cmape), (1.0 / 32 + 2.0 / 33 + 3.0 / 34) / 3, 1e-9);
}

class FvaExceptionsTest : public ArchivedExceptionProjectTest {
 protected:
  void SetUp() override {
    ArchivedExceptionProjectTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CViewSlot& slot = ReportSlot(*doc_, kFvaKind);
    slot.inclDesc = 0;
    slot.decimals = 2;
    slot.percentPrecision = 4;
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.UseDefault = 1;
    o.FVAShowPerc = 1;
    o.FVACompTo = {Statistical()};
  }
  static std::string Statistical() { return GetResourceString(platform::kIdsRowStatForecast); }
  static std::string Forecast() { return GetResourceString(platform::kIdsRowFinalForecast); }
  int StepColumn() const { return Column(GetResourceString(platform::kIdsHeadingProcessStep)); }
};

// December 2021 at lead 1: P2's actual 24, statistical 26, forecast 21.
TEST_F(FvaExceptionsTest, DefaultStepsWithValueAddedOverTheStatisticalForecast) {
  Write(kFvaKind);
  const int step = StepColumn();
  ASSERT_GT(step, 2);
  EXPECT_EQ(HeadingCount(), step + 3);
  const std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 2u);
  const int stat = rows[0];
  EXPECT_EQ(Cell(stat, step - 2).text, GetPeriodLabel(*doc_, kDecember2021));
  EXPECT_FALSE(Cell(stat, step - 2).coded);
  EXPECT_DOUBLE_EQ(NumberAt(stat, step - 1), 24.0);
  EXPECT_EQ(Cell(stat, step).text, Statistical());
  EXPECT_DOUBLE_EQ(NumberAt(stat, step + 1), 26.0);
  EXPECT_NEAR(NumberAt(stat, step + 2), 2.0 / 24, 1e-9);
  // The statistical forecast is not earlier than itself.
  EXPECT_TRUE(IsEmpty(stat, step + 3));
  const int forecast = rows[1];
  EXPECT_EQ(Cell(forecast, step).text, Forecast());
  EXPECT_DOUBLE_EQ(NumberAt(forecast, step + 1), 21.0);
  EXPECT_NEAR(NumberAt(forecast, step + 2), 3.0 / 24, 1e-9);
  EXPECT_NEAR(NumberAt(forecast, step + 3), 2.0 / 24 - 3.0 / 24, 1e-9);
  // An actual of 0 with percents leaves the error and value-added cells empty.
  const int p3 = RowsOf("P3").at(1);
  EXPECT_DOUBLE_EQ(NumberAt(p3, step + 1), 21.0);
  EXPECT_TRUE(IsEmpty(p3, step + 2));
  EXPECT_TRUE(IsEmpty(p3, step + 3));
}

// In units, against the naive forecast (November's 23) and the statistical forecast.
TEST_F(FvaExceptionsTest, AbsoluteValuesAddedOverNaiveAndStatistical) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.FVAShowPerc = 0;
  o.FVACompTo = {GetResourceString(platform::kIdsHeadingNaive), Statistical()};
  Write(kFvaKind);
  const int step = StepColumn();
  EXPECT_EQ(HeadingCount(), step + 4);
  const int forecast = RowsOf("P2").at(1);
  EXPECT_NEAR(NumberAt(forecast, step + 2), 3.0, 1e-9);
  EXPECT_NEAR(NumberAt(forecast, step + 3), 1.0 - 3.0, 1e-9);
  EXPECT_NEAR(NumberAt(forecast, step + 4), 2.0 - 3.0, 1e-9);
}

} // namespace
} // namespace vantrel::testing
