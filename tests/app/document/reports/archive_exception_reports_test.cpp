// The exception reports that compare with the archive, on a real SQLite project database
// with archived origins (see archived_exception_project.h for the hand-set values): archived
// forecasts versus the actual history, forecasts versus archive, and the custom report.
#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/reports/report_columns.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/reports/archived_exception_project.h"

namespace vantrel::testing {
namespace {

constexpr int kAccuracyKind = 18;
constexpr int kVsArchiveKind = 17;
constexpr int kCustomKind = 19;

std::string Comparison() { return platform::GetResourceString(platform::kIdsHeadingComparison); }

class ExceptionReportsArchiveTest : public ArchivedExceptionProjectTest {
 protected:
  void SetUp() override {
    ArchivedExceptionProjectTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const int kind : {kAccuracyKind, kVsArchiveKind, kCustomKind}) {
      CViewSlot& slot = ReportSlot(*doc_, kind);
      slot.inclDesc = 0;
      slot.decimals = 2;
      slot.percentPrecision = 4;
    }
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.ArchVsActualUseStat = 1;
    o.ArchVsActualUseBase = 0;
    o.ArchVsActualUseForecast = 1;
    o.ArchVsActualInclDeviation = 1;
    o.ArchVsActualInclPercentDev = 1;
    o.ArchVsActualInclComp = 1;
    o.ArchVsActualInclDateRange = 1;
    o.ArchVsActualInclNandCount = 1;
    o.ArchVsActualCumulative = 0;
  }
  static std::string Judged(int kind, int lead) {
    return GetSeriesLabel(kind) + "(L" + std::to_string(lead) + ")";
  }
  // A prior-forecast row of the adjusted forecast one origin back, loaded from the archive.
  void AddPriorForecastRow() {
    ExtType row = MakeRowType(kRowPreviousForecast);
    row.name = "Prior 1";
    row.OriginOffset = -1;
    row.ArrIndex = kSeriesAdjusted;
    doc_->ProjectSettings().Rows(kRowPreviousForecast).rows.push_back(row);
    doc_->MainHierarchy().LoadArchivedForecasts();
  }
  // P2's adjusted forecasts of January to June 2022; statistical ones one below each.
  void SetP2Forecasts() {
    const double adjusted[] = {15.6, 14.0, 16.0, 16.0, 17.0, 18.0};
    CItem& p2 = Item("P2");
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(p2.HasSeriesValue(kSeriesAdjusted, kJanuary2022 + i));
      p2.SetSeriesValue(kSeriesAdjusted, kJanuary2022 + i, adjusted[i], false);
      p2.SetSeriesValue(kSeriesStatistical, kJanuary2022 + i, adjusted[i] - 1.0, false);
    }
  }
};

// Lead 1 at December 2021 (origin November): statistical 26, adjusted 21. The thresholds
// of the options are not applied: every item gets its row.
TEST_F(ExceptionReportsArchiveTest, AccuracyByDefaultJudgesTheLastHistoricalPeriodAtLeadOne) {
  doc_->Options().Exceptions.ArchVsActualLowerThresh = 1000.0;
  doc_->Options().Exceptions.ArchVsActualUpperThresh = 2000.0;
  Write(kAccuracyKind);
  const int history = Column(platform::GetResourceString(platform::kIdsWordHistory));
  const int stat = Column(Judged(kSeriesStatistical, 1));
  const int adjusted = Column(Judged(kSeriesAdjusted, 1));
  const int closest = Column(Comparison());
  ASSERT_GT(history, 0);
  ASSERT_EQ(stat, history + 1);
  ASSERT_EQ(adjusted, stat + 3);
  ASSERT_EQ(closest, adjusted + 3);
  const struct {
    std::string item;
    double actual, stat, adjusted;
    std::string closest;
  } cases[] = {
      {"P1", 10, 26, 21, Judged(kSeriesAdjusted, 1)},
      {"P2", 24, 26, 21, Judged(kSeriesStatistical, 1)},
      // The group's record is the sum over its end items.
      {"NORTH", 34, 78, 63, Judged(kSeriesAdjusted, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::vector<int> rows = RowsOf(c.item);
    ASSERT_EQ(rows.size(), 1u);
    const int row = rows[0];
    EXPECT_EQ(Cell(row, history - 1).integer, kDecember2021);
    EXPECT_DOUBLE_EQ(NumberAt(row, history), c.actual);
    EXPECT_DOUBLE_EQ(NumberAt(row, stat), c.stat);
    EXPECT_NEAR(NumberAt(row, stat + 1), c.stat - c.actual, 1e-9);
    EXPECT_NEAR(NumberAt(row, stat + 2), (c.stat - c.actual) / c.actual, 1e-9);
    EXPECT_DOUBLE_EQ(NumberAt(row, adjusted), c.adjusted);
    EXPECT_NEAR(NumberAt(row, adjusted + 1), c.adjusted - c.actual, 1e-9);
    EXPECT_NEAR(NumberAt(row, adjusted + 2), (c.adjusted - c.actual) / c.actual, 1e-9);
    EXPECT_EQ(Cell(row, closest).text, c.closest);
  }
  // P3's history of zeros: the deviation, and an "NA" percent (width 0), never +-inf.
  const int p3 = RowsOf("P3").at(0);
  EXPECT_DOUBLE_EQ(NumberAt(p3, history), 0.0);
  EXPECT_DOUBLE_EQ(NumberAt(p3, stat + 1), 26.0);
  EXPECT_TRUE(IsNa(p3, stat + 2));
}

// A lead time the archive does not hold, or none at all, keeps every cell under its heading:
// "NA" for each judged kind and the closest-series cell in the comparison column.
TEST_F(ExceptionReportsArchiveTest, AccuracyWithoutArchivedLeadWritesNaCellsInPlace) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.ArchVsActualUseDefault = 0;
  o.HistVsLeadTimeBeginPeriod = -1;
  o.HistVsLeadTimeEndPeriod = -1;
  for (const int lead : {0, 12}) {
    SCOPED_TRACE(lead);
    o.ArchVsActualLeadTime = lead;
    Write(kAccuracyKind);
    const int stat = Column(Judged(kSeriesStatistical, lead));
    const int closest = Column(Comparison());
    ASSERT_GT(stat, 0);
    ASSERT_EQ(closest, stat + 6);
    const int row = RowsOf("P2").at(0);
    EXPECT_DOUBLE_EQ(NumberAt(row, stat - 1), 24.0);
    for (int column = stat; column <= closest; ++column) EXPECT_TRUE(IsNa(row, column)) << column;
    EXPECT_TRUE(IsEmpty(row, closest + 1));
  }
}

// October 2021 to January 2022 at lead 2: the history has three periods (69 for P2), the
// archived totals take only those (adjusted 22 each, statistical 27 each).
TEST_F(ExceptionReportsArchiveTest, AccuracyTotalsTakeOnlyThePeriodsWithHistory) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.ArchVsActualUseDefault = 0;
  o.ArchVsActualLeadTime = 2;
  o.HistVsLeadTimeBeginPeriod = -3;
  o.HistVsLeadTimeEndPeriod = 0;
  o.ArchVsActualCumulative = 1;
  Write(kAccuracyKind);
  const int history = Column(platform::GetResourceString(platform::kIdsWordHistory));
  const int stat = Column(Judged(kSeriesStatistical, 2));
  ASSERT_EQ(stat, history + 2);
  const int adjusted = stat + 4;
  const int closest = Column(Comparison());
  ASSERT_EQ(closest, adjusted + 4);
  const int row = RowsOf("P2").at(0);
  EXPECT_EQ(Cell(row, history - 2).integer, kDecember2021 - 2);
  EXPECT_EQ(Cell(row, history - 1).integer, kJanuary2022);
  EXPECT_DOUBLE_EQ(NumberAt(row, history), 69.0);
  EXPECT_EQ(Cell(row, history + 1).integer, 3);
  EXPECT_EQ(Cell(row, history + 1).kind, app::CellKind::Integer);
  EXPECT_DOUBLE_EQ(NumberAt(row, stat), 81.0);
  EXPECT_NEAR(NumberAt(row, stat + 1), 12.0, 1e-9);
  EXPECT_NEAR(NumberAt(row, stat + 2), 12.0 / 69.0, 1e-9);
  EXPECT_EQ(Cell(row, stat + 3).integer, 3);
  EXPECT_DOUBLE_EQ(NumberAt(row, adjusted), 66.0);
  EXPECT_NEAR(NumberAt(row, adjusted + 1), -3.0, 1e-9);
  EXPECT_NEAR(NumberAt(row, adjusted + 2), -3.0 / 69.0, 1e-9);
  EXPECT_EQ(Cell(row, closest).text, Judged(kSeriesAdjusted, 2));
  // A history total of 0: the percent is "NA" (width 100), the deviation is written.
  const int p3 = RowsOf("P3").at(0);
  EXPECT_DOUBLE_EQ(NumberAt(p3, history), 0.0);
  EXPECT_DOUBLE_EQ(NumberAt(p3, adjusted + 1), 66.0);
  EXPECT_TRUE(IsNa(p3, adjusted + 2));
}

class ExceptionReportsVsArchiveTest : public ExceptionReportsArchiveTest {
 protected:
  void SetUp() override {
    ExceptionReportsArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    AddPriorForecastRow();
    SetP2Forecasts();
    // May has no current forecast.
    Item("P2").SetSeriesValue(kSeriesAdjusted, kJanuary2022 + 4, kMissingValue, false);
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.ForeVsArchVar = kSeriesAdjusted;
    o.ForeVsArchAllPeriods = 1;
    o.ForeVsArchCumulative = 0;
    o.ForeVsArchInclDeviation = 1;
    o.ForeVsArchInclPercentDev = 1;
    o.ForeVsArchInclComp = 1;
    o.ForeVsArchInclDateRange = 1;
    o.ForeVsArchInclNandCount = 1;
    // The second entry has no prior-forecast row: its columns stay, as "NA".
    o.ExceptPOFC = {{-1, kSeriesAdjusted}, {-2, kSeriesStatistical}};
  }
};

// The November origin's adjusted forecasts of January .. May 2022 are 22 .. 26 (lead 2 .. 6).
TEST_F(ExceptionReportsVsArchiveTest, PerPeriodPriorForecastsAgainstTheCurrentForecast) {
  Write(kVsArchiveKind);
  const int current = Column(GetSeriesLabel(kSeriesAdjusted));
  const int prior1 = Column(PriorForecastName(-1, kSeriesAdjusted));
  const int prior2 = Column(PriorForecastName(-2, kSeriesStatistical));
  const int closest = Column(Comparison());
  ASSERT_EQ(prior1, current + 1);
  ASSERT_EQ(prior2, prior1 + 3);
  ASSERT_EQ(closest, prior2 + 3);
  const std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 6u);
  const int jan = rows[0];
  EXPECT_DOUBLE_EQ(NumberAt(jan, current), 15.6);
  EXPECT_DOUBLE_EQ(NumberAt(jan, prior1), 22.0);
  EXPECT_NEAR(NumberAt(jan, prior1 + 1), 6.4, 1e-9);
  EXPECT_NEAR(NumberAt(jan, prior1 + 2), 6.4 / 15.6, 1e-9);
  for (int column = prior2; column < closest; ++column) EXPECT_TRUE(IsNa(jan, column));
  EXPECT_EQ(Cell(jan, closest).text, PriorForecastName(-1, kSeriesAdjusted));
  // May: no current forecast; the prior forecast is still shown, its deviations are "NA".
  const int may = rows[4];
  EXPECT_TRUE(IsNa(may, current));
  EXPECT_DOUBLE_EQ(NumberAt(may, prior1), 26.0);
  EXPECT_TRUE(IsNa(may, prior1 + 1));
  EXPECT_TRUE(IsNa(may, prior1 + 2));
  // June lies beyond the November origin's horizon: nothing to compare, closest "NA".
  const int june = rows[5];
  EXPECT_DOUBLE_EQ(NumberAt(june, current), 18.0);
  EXPECT_TRUE(IsNa(june, prior1));
  EXPECT_TRUE(IsNa(june, closest));
}

TEST_F(ExceptionReportsVsArchiveTest, TotalsWithCountsAsValueCells) {
  doc_->Options().Exceptions.ForeVsArchCumulative = 1;
  Write(kVsArchiveKind);
  const int current = Column(GetSeriesLabel(kSeriesAdjusted));
  const int prior1 = Column(PriorForecastName(-1, kSeriesAdjusted));
  ASSERT_EQ(prior1, current + 1);
  const int row = RowsOf("P2").at(0);
  // 15.6 + 14 + 16 + 16 + 18 (May missing) against 22 + 23 + 24 + 25 + 26 over five periods.
  EXPECT_NEAR(NumberAt(row, current), 79.6, 1e-9);
  EXPECT_DOUBLE_EQ(NumberAt(row, prior1), 120.0);
  EXPECT_NEAR(NumberAt(row, prior1 + 1), 40.4, 1e-9);
  EXPECT_NEAR(NumberAt(row, prior1 + 2), 40.4 / 79.6, 1e-9);
  EXPECT_TRUE(Cell(row, prior1 + 3).IsDouble());
  EXPECT_DOUBLE_EQ(NumberAt(row, prior1 + 3), 5.0);
  // The prior forecast without a row: total, deviation and percent "NA", count 0.
  for (int column = prior1 + 4; column < prior1 + 7; ++column) EXPECT_TRUE(IsNa(row, column));
  EXPECT_DOUBLE_EQ(NumberAt(row, prior1 + 7), 0.0);
}

class ExceptionReportsCustomTest : public ExceptionReportsArchiveTest {
 protected:
  void SetUp() override {
    ExceptionReportsArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    AddPriorForecastRow();
    SetP2Forecasts();
    const ExtType* stat = doc_->ProjectSettings().FixedRow(kRowStatForecast);
    ASSERT_NE(stat, nullptr);
    statName_ = stat->name;
    doc_->ProjectSettings().customYRows.rows = {
        *stat, doc_->ProjectSettings().Rows(kRowPreviousForecast).rows.back()};
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.CustomForecastVar = kSeriesAdjusted;
    o.CustomAllPeriods = 1;
    o.CustomCumulative = 0;
    o.CustomInclDeviation = 1;
    o.CustomInclPercentDev = 1;
    o.CustomInclComp = 1;
    o.CustomInclDateRange = 1;
    o.CustomInclNandCount = 1;
  }
  std::string statName_;
};

// Deviation = reference minus row: the statistical row is 1 below, the prior forecast 22.
TEST_F(ExceptionReportsCustomTest, PerPeriodReferenceAgainstTheCustomRows) {
  Write(kCustomKind);
  const int reference = Column(GetSeriesLabel(kSeriesAdjusted));
  const int stat = Column(statName_);
  const int prior = Column("Prior 1");
  const int closest = Column(Comparison());
  ASSERT_EQ(stat, reference + 1);
  ASSERT_EQ(prior, stat + 3);
  ASSERT_EQ(closest, prior + 3);
  const int jan = RowsOf("P2").at(0);
  EXPECT_DOUBLE_EQ(NumberAt(jan, reference), 15.6);
  EXPECT_NEAR(NumberAt(jan, stat), 14.6, 1e-9);
  EXPECT_NEAR(NumberAt(jan, stat + 1), 1.0, 1e-9);
  EXPECT_NEAR(NumberAt(jan, stat + 2), 1.0 / 15.6, 1e-9);
  EXPECT_DOUBLE_EQ(NumberAt(jan, prior), 22.0);
  EXPECT_NEAR(NumberAt(jan, prior + 1), -6.4, 1e-9);
  EXPECT_NEAR(NumberAt(jan, prior + 2), -6.4 / 15.6, 1e-9);
  EXPECT_EQ(Cell(jan, closest).text, statName_);
  // Each value cell refers to its row's stored settings.
  EXPECT_EQ(Cell(jan, stat).GetLink(), doc_->ProjectSettings().FixedRow(kRowStatForecast));
  EXPECT_EQ(Cell(jan, prior).GetLink(), &doc_->ProjectSettings().Rows(kRowPreviousForecast).rows.back());
}

// Offsets -1 and 1 cover the forecast origin and the first forecast period; a discontinued
// item's rows end at its discontinuation.
TEST_F(ExceptionReportsCustomTest, WindowOffsetsAndDiscontinuedItems) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.CustomAllPeriods = 0;
  o.CustomUserDefBegin = -1;
  o.CustomUserDefEnd = 1;
  Write(kCustomKind);
  std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(ReportSlot(*doc_, kCustomKind).rowPeriods.at(rows[0]), kDecember2021);
  EXPECT_EQ(ReportSlot(*doc_, kCustomKind).rowPeriods.at(rows[1]), kJanuary2022);

  o.CustomAllPeriods = 1;
  Item("P1").line.options.nDiscontAfter = kJanuary2022 + 2;
  doc_->MainHierarchy().CacheDiscontinuePeriods();
  ASSERT_TRUE(doc_->MainHierarchy().IsInactiveOrDiscontinued(Index("P1")));
  Write(kCustomKind);
  rows = RowsOf("P1");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(ReportSlot(*doc_, kCustomKind).rowPeriods.at(rows.back()), kJanuary2022 + 2);
  EXPECT_EQ(RowsOf("P2").size(), 6u);
}

// Totals over January .. June: reference 96.6 over 6 periods; the statistical row 90.6 over
// 6; the prior forecast 22 + .. + 26 = 120 over 5. Counts are value cells right after the total.
TEST_F(ExceptionReportsCustomTest, TotalsWithTheCountAfterEachRowTotal) {
  doc_->Options().Exceptions.CustomCumulative = 1;
  Write(kCustomKind);
  const int reference = Column(GetSeriesLabel(kSeriesAdjusted));
  const int stat = Column(statName_);
  const int prior = Column("Prior 1");
  ASSERT_EQ(stat, reference + 2);
  ASSERT_EQ(prior, stat + 4);
  const int row = RowsOf("P2").at(0);
  EXPECT_NEAR(NumberAt(row, reference), 96.6, 1e-9);
  EXPECT_TRUE(Cell(row, reference + 1).IsDouble());
  EXPECT_DOUBLE_EQ(NumberAt(row, reference + 1), 6.0);
  EXPECT_NEAR(NumberAt(row, stat), 90.6, 1e-9);
  EXPECT_DOUBLE_EQ(NumberAt(row, stat + 1), 6.0);
  EXPECT_NEAR(NumberAt(row, stat + 2), 6.0, 1e-9);
  EXPECT_NEAR(NumberAt(row, stat + 3), 6.0 / 96.6, 1e-9);
  EXPECT_DOUBLE_EQ(NumberAt(row, prior), 120.0);
  EXPECT_DOUBLE_EQ(NumberAt(row, prior + 1), 5.0);
  EXPECT_NEAR(NumberAt(row, prior + 2), -23.4, 1e-9);
  EXPECT_NEAR(NumberAt(row, prior + 3), -23.4 / 96.6, 1e-9);
  EXPECT_EQ(Cell(row, Column(Comparison())).text, statName_);
}

} // namespace
} // namespace vantrel::testing
