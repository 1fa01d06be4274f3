// The forecasts-versus-history exception report of a forecast project in its SQLite database.
// The forecasts are set by hand on top of the forecast run so that every cell is worked out
// by hand from the history (P2 holds the month number 1 .. 24 over 2020 and 2021; the
// forecast origin is December 2021 and the horizon 6).
#include "app/document/reports/exception_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/reports/report_table_checks.h"

namespace vantrel::testing {
namespace {

constexpr int kExceptionsKind = 7;

TEST(ExceptionReportsClosestSeries, LowestScoreNameOfEachCase) {
  const std::string tied = platform::GetResourceString(platform::kIdsTiedScore);
  ASSERT_EQ(tied, "Tied score");
  const struct {
    ClosestSeriesScores scores;
    std::string expected;
  } cases[] = {
      {{}, "NA"},
      {{{7.0, "Baseline"}}, "Baseline"},
      {{{3.0, "Adjusted"}, {1.5, "Statistical"}, {9.0, "Baseline"}}, "Statistical"},
      {{{2.0, "Adjusted"}, {2.0, "Statistical"}, {9.0, "Baseline"}}, tied},
      // A tie above the lowest score does not matter.
      {{{1.0, "Adjusted"}, {2.0, "Statistical"}, {2.0, "Baseline"}}, "Adjusted"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetLowestScoreName(c.scores), c.expected);
}

class ExceptionReportsVsHistoryTest : public SqliteProjectTest, protected ReportTableChecks {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    RegisterExceptionReportWriters(doc_->ReportWriters());
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) index_[doc_->GetItem(i)->line.szName] = i;
    ASSERT_TRUE(index_.contains("P2"));
    ASSERT_EQ(GetForecastOriginPeriod(*doc_), kJanuary2022 - 1);
    ASSERT_EQ(doc_->Options().Horizon, 6);
    CViewSlot& slot = doc_->ProjectSettings().views[kExceptionsKind];
    slot.kind = kExceptionsKind;
    slot.inclDesc = 0;
    slot.decimals = 2;
    slot.percentPrecision = 4;
    slot.contentVariant = 2;
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.VsHistUseDefault = 1;
    o.VsHistCumulative = 0;
    o.VsHistUseStat = 0;
    o.VsHistUseBase = 0;
    o.VsHistUseForecast = 1;
    o.VsHistInclDeviation = 1;
    o.VsHistInclPercentDev = 1;
    o.VsHistInclComp = 1;
    o.VsHistInclDateRange = 1;
    o.VsHistInclNandCount = 1;
    // Adjusted forecasts of P2 for January to June 2022; statistical ones one below each.
    const double adjusted[] = {15.6, 14.0, 16.0, 16.0, 17.0, 18.0};
    CItem& p2 = Item("P2");
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(p2.HasSeriesValue(kSeriesAdjusted, kJanuary2022 + i));
      p2.SetSeriesValue(kSeriesAdjusted, kJanuary2022 + i, adjusted[i], false);
      p2.SetSeriesValue(kSeriesStatistical, kJanuary2022 + i, adjusted[i] - 1.0, false);
    }
  }
  CItem& Item(const std::string& name) { return *doc_->GetItem(index_.at(name)); }
  void Write() {
    table_.Clear();
    ReportSlot(*doc_, kExceptionsKind).rowItems.clear();
    ReportSlot(*doc_, kExceptionsKind).rowPeriods.clear();
    const ReportResult result = WriteReport(*doc_, kExceptionsKind, 10, table_, true);
    ASSERT_EQ(result.outcome, ReportOutcome::Written) << ReportOutcomeText(result, kExceptionsKind);
  }
  std::vector<int> RowsOf(const std::string& name) {
    return RowsOfItem(ReportSlot(*doc_, kExceptionsKind).rowItems, index_.at(name));
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::map<std::string, int> index_;
};

TEST_F(ExceptionReportsVsHistoryTest, PerPeriodCellsAgainstHistoryOneYearEarlier) {
  Write();
  const int date = Column("Date");
  const int history = Column("Previous Period(12)");
  const int forecast = Column(GetSeriesLabel(kSeriesAdjusted));
  ASSERT_GT(date, 0);
  ASSERT_EQ(history, date + 1);
  ASSERT_EQ(forecast, history + 1);
  // One adjusted series: no closest-series column.
  EXPECT_EQ(Column(platform::GetResourceString(platform::kIdsHeadingComparison)), -1);
  const std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 6u);
  // January 2022 against January 2021 (13): 15.6 - 13 = 2.6, 2.6 / 13 = 0.2.
  const int jan = rows[0];
  EXPECT_EQ(Cell(jan, date).integer, kJanuary2022);
  EXPECT_TRUE(Cell(jan, date).coded);
  EXPECT_DOUBLE_EQ(Cell(jan, history).number, 13.0);
  EXPECT_DOUBLE_EQ(Cell(jan, forecast).number, 15.6);
  EXPECT_NEAR(Cell(jan, forecast + 1).number, 2.6, 1e-12);
  EXPECT_NEAR(Cell(jan, forecast + 2).number, 0.2, 1e-12);
  EXPECT_TRUE(Cell(jan, forecast + 2).percent);
  EXPECT_EQ(Cell(jan, forecast + 2).decimals, 4);
  EXPECT_EQ(Cell(jan, forecast).decimals, 2);
  // February: 14 against 14 writes 0 deviation and 0 percent; June: 18 against 18.
  EXPECT_DOUBLE_EQ(Cell(rows[1], history).number, 14.0);
  EXPECT_DOUBLE_EQ(Cell(rows[1], forecast + 1).number, 0.0);
  EXPECT_DOUBLE_EQ(Cell(rows[1], forecast + 2).number, 0.0);
  // March: 16 against 15: 1 and 1 / 15.
  EXPECT_NEAR(Cell(rows[2], forecast + 2).number, 1.0 / 15.0, 1e-12);
  EXPECT_EQ(ReportSlot(*doc_, kExceptionsKind).rowPeriods.at(rows[5]), kJanuary2022 + 5);
}

TEST_F(ExceptionReportsVsHistoryTest, MissingReferenceAndZeroHistoryCells) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.VsHistUseDefault = 0;
  o.VsHistPriorPeriods = 1; // January 2022 against December 2021 (24); later months have no history
  o.VsHistAllPeriods = 1;
  Write();
  const int history = Column("Previous Period(1)");
  const int forecast = history + 1;
  ASSERT_GT(history, 0);
  const std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_DOUBLE_EQ(Cell(rows[0], history).number, 24.0);
  EXPECT_NEAR(Cell(rows[0], forecast + 1).number, 15.6 - 24.0, 1e-12);
  EXPECT_NEAR(Cell(rows[0], forecast + 2).number, (15.6 - 24.0) / 24.0, 1e-12);
  // February: no reference, so every cell of the series is missing, the forecast too.
  for (int column = history; column <= forecast + 2; ++column) EXPECT_TRUE(IsNa(rows[1], column)) << column;

  // A history of 0 one year earlier: the deviation is written, the percent is missing.
  o.VsHistUseDefault = 1;
  Item("P2").SetSeriesValue(kSeriesHistory, kJanuary2022 - 12, 0.0, false);
  Write();
  const int yearAgo = Column("Previous Period(12)");
  const int jan = RowsOf("P2").front();
  EXPECT_DOUBLE_EQ(Cell(jan, yearAgo).number, 0.0);
  EXPECT_FALSE(Cell(jan, yearAgo).notAvailable);
  EXPECT_NEAR(Cell(jan, yearAgo + 2).number, 15.6, 1e-12);
  EXPECT_TRUE(IsNa(jan, yearAgo + 3));
}

// A project opened from its file knows no level names, or fewer than its tree has levels:
// every level column still has its heading, so the description and the report's own
// columns stand over their cells.
TEST_F(ExceptionReportsVsHistoryTest, HeadingsStayOverTheirColumnsWhateverLevelNamesAreKnown) {
  ReportSlot(*doc_, kExceptionsKind).inclDesc = 1;
  const struct {
    std::vector<std::string> levelNames;
    std::string first, second;
  } cases[] = {
      {{"Region", "Product"}, "Region", "Product"},
      {{}, "ItemId0", "ItemId1"},
      {{"Region"}, "Region", "ItemId1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first + " " + c.second);
    doc_->ReadState().NameLevelsAsRead(c.levelNames);
    Write();
    EXPECT_EQ(Column(c.first), 1);
    EXPECT_EQ(Column(c.second), 2);
    EXPECT_EQ(Column(platform::GetResourceString(platform::kIdsWordDescription)), 3);
    EXPECT_EQ(Column("Date"), 4);
    EXPECT_EQ(Column("Previous Period(12)"), 5);
    EXPECT_EQ(Column(GetSeriesLabel(kSeriesAdjusted)), 6);
    // Level, level, description, date, history, forecast, deviation, percent: one heading each.
    EXPECT_EQ(HeadingCount(), 8);
    const std::vector<int> rows = RowsOf("P2");
    ASSERT_EQ(rows.size(), 6u);
    const int jan = rows[0];
    EXPECT_EQ(Cell(jan, 1).text, "NORTH"); // the read keeps group keys upper case
    EXPECT_EQ(Cell(jan, 2).text, "P2");
    EXPECT_EQ(Cell(jan, 3).text, "rising");
    EXPECT_EQ(Cell(jan, 4).integer, kJanuary2022);
    EXPECT_DOUBLE_EQ(Cell(jan, 5).number, 13.0);
    EXPECT_DOUBLE_EQ(Cell(jan, 6).number, 15.6);
    EXPECT_TRUE(Cell(jan, 8).percent);
    EXPECT_TRUE(IsEmpty(jan, 9));
  }
}

TEST_F(ExceptionReportsVsHistoryTest, ClosestSeriesOfStatisticalAndAdjustedForecasts) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.VsHistUseStat = 1;
  // April: statistical and adjusted both 16 against 16, a tie.
  Item("P2").SetSeriesValue(kSeriesStatistical, kJanuary2022 + 3, 16.0, false);
  Write();
  const int statistical = Column(GetSeriesLabel(kSeriesStatistical));
  const int adjusted = Column(GetSeriesLabel(kSeriesAdjusted));
  const int closest = Column(platform::GetResourceString(platform::kIdsHeadingComparison));
  ASSERT_GT(statistical, 0);
  // The lower code comes first, each with its deviation and percent.
  EXPECT_EQ(adjusted, statistical + 3);
  EXPECT_EQ(closest, adjusted + 3);
  const std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 6u);
  // January 13: statistical 14.6 (1.6 away) beats adjusted 15.6 (2.6 away).
  EXPECT_EQ(Cell(rows[0], closest).text, GetSeriesLabel(kSeriesStatistical));
  // February 14: adjusted 14 (0) beats statistical 13 (1).
  EXPECT_EQ(Cell(rows[1], closest).text, GetSeriesLabel(kSeriesAdjusted));
  EXPECT_EQ(Cell(rows[3], closest).text, "Tied score");
  EXPECT_FALSE(Cell(rows[3], closest).notAvailable);

  // Without a reference nothing is compared: "NA", flagged missing.
  o.VsHistUseDefault = 0;
  o.VsHistPriorPeriods = 1;
  o.VsHistAllPeriods = 1;
  Write();
  EXPECT_TRUE(IsNa(RowsOf("P2")[1], closest));
}

TEST_F(ExceptionReportsVsHistoryTest, CumulativeTotalsDivideByTheForecastTotal) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.VsHistCumulative = 1;
  o.VsHistUseDefault = 0;
  o.VsHistPriorPeriods = 12;
  o.VsHistAllPeriods = 0;
  o.VsHistBeginPeriod = 1;
  o.VsHistEndPeriod = 3;
  Write();
  const int start = Column(platform::GetResourceString(platform::kIdsHeadingStartDate));
  const int history = Column("Previous Period(12)");
  ASSERT_GT(start, 0);
  ASSERT_EQ(history, start + 2);
  ASSERT_EQ(Column("N"), history + 1);
  const std::vector<int> rows = RowsOf("P2");
  ASSERT_EQ(rows.size(), 1u);
  const int row = rows[0];
  EXPECT_EQ(Cell(row, start).integer, kJanuary2022);
  EXPECT_EQ(Cell(row, start + 1).integer, kJanuary2022 + 2);
  // History 13 + 14 + 15 = 42 over 3 periods; forecasts 15.6 + 14 + 16 = 45.6.
  EXPECT_DOUBLE_EQ(Cell(row, history).number, 42.0);
  EXPECT_EQ(Cell(row, history + 1).kind, app::CellKind::Integer);
  EXPECT_EQ(Cell(row, history + 1).integer, 3);
  EXPECT_NEAR(Cell(row, history + 2).number, 45.6, 1e-12);
  EXPECT_NEAR(Cell(row, history + 3).number, 3.6, 1e-12);
  // 3.6 / 45.6, not 3.6 / 42.
  EXPECT_NEAR(Cell(row, history + 4).number, 0.078947368421052, 1e-12);
  EXPECT_FALSE(ReportSlot(*doc_, kExceptionsKind).rowPeriods.contains(row));

  // No history in the window: total 0 and count 0 written, deviation and percent missing.
  o.VsHistPriorPeriods = 0;
  Write();
  const int empty = RowsOf("P2").front();
  const int lagged = Column("Previous Period(0)");
  EXPECT_DOUBLE_EQ(Cell(empty, lagged).number, 0.0);
  EXPECT_EQ(Cell(empty, lagged + 1).integer, 0);
  EXPECT_NEAR(Cell(empty, lagged + 2).number, 45.6, 1e-12);
  EXPECT_TRUE(IsNa(empty, lagged + 3));
  EXPECT_TRUE(IsNa(empty, lagged + 4));

  // A window that ends before it starts: totals 0 with count 0.
  o.VsHistPriorPeriods = 12;
  o.VsHistBeginPeriod = 3;
  o.VsHistEndPeriod = 1;
  Write();
  const int reversed = RowsOf("P2").front();
  EXPECT_DOUBLE_EQ(Cell(reversed, history).number, 0.0);
  EXPECT_EQ(Cell(reversed, history + 1).integer, 0);
  EXPECT_DOUBLE_EQ(Cell(reversed, history + 2).number, 0.0);
}

// Every exception type has its writer; one taken out of the build is reported by its name.
TEST_F(ExceptionReportsVsHistoryTest, TypesNotBuiltAreReportedByTheirWriterName) {
  for (const int kind : {7, 17, 18, 19, 20, 22})
    EXPECT_TRUE(doc_->ReportWriters().Has(ReportWriterName(*doc_, kind))) << kind;
  doc_->ReportWriters().Register("WriteVsArchiveExceptions", {});
  const ReportResult result = WriteReport(*doc_, 17, 10, table_, true);
  EXPECT_EQ(result.outcome, ReportOutcome::NotAvailable);
  EXPECT_EQ(result.writer, "WriteVsArchiveExceptions");
  EXPECT_NE(ReportOutcomeText(result, 17).find("WriteVsArchiveExceptions"), std::string::npos);
}

} // namespace
} // namespace vantrel::testing
