// The outliers section of an item and the outlier report in its sections form, on a forecast
// project in its SQLite database (North: P1 holds 10 every month of 2020 and 2021, P2 the
// month number 1 .. 24). The outliers are placed on the forecast items by hand, as the
// forecast run leaves them; every expected value is worked out from those placements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "app/document/reports/outliers_section_fill.h"
#include "tests/app/document/reports/flat_project_outliers.h"
#include "tests/app/document/reports/sheet_dump.h"

namespace vantrel::testing {
namespace {

using Lines = std::vector<std::string>;

class OutliersSectionTest : public FlatProjectOutliersTest {
 protected:
  void SetUp() override {
    FlatProjectOutliersTest::SetUp();
    if (IsSkipped()) return;
    CViewSlot& slot = doc_->ProjectSettings().views[kViewKindOutlierReport];
    slot.kind = kViewKindOutlierReport;
    slot.contentVariant = 2;
    doc_->Options().OutlierStats = 0;
    doc_->Options().Outliers.SigmaThreshold = 4.0;
    doc_->Options().Outliers.MaxIterations = 4;
    SetLogic(1);
  }
  Lines Section(const std::string& name, bool forecastReport) {
    sheet_ = MakeReportSheet(kOutlierReportColumnCount);
    ReportSheetPen pen(*doc_, sheet_, 1);
    int row = 1;
    details::FillOutliersSection(pen, row, index_.at(name), Item(name), forecastReport);
    end_ = row;
    return SheetRows(sheet_, 1, row);
  }
  Lines Report() {
    sheet_ = MakeReportSheet(kOutlierReportColumnCount);
    FillOutlierReportSheet(*doc_, sheet_, 1);
    end_ = sheet_.RowCount();
    return SheetRows(sheet_, 1, end_);
  }

  ReportSheet sheet_;
  int end_ = 0;
};

const std::string kPlainHeadings = "2=Date | 4=Outlier | 6=Corrected Value | 8=Delta";
const std::string kStatisticsHeadings =
    std::string("2=Date | 4=Errors | 6=Errors | 8=Iteration | 10=Outlier | ") +
    "12=Std Devs | 14=Corrected Value | 16=Delta";

// P2 flagged in March (history 3, corrected to 2) and June (6, corrected to 5): delta 1 each,
// one decimal; the section ends with its blank row.
TEST_F(OutliersSectionTest, AnEndItemListsItsFlaggedPeriodsWithValueCorrectionAndDelta) {
  Flag("P2", 2, 2.0);
  Flag("P2", 5, 5.0);
  const Lines lines = Section("P2", true);
  EXPECT_EQ(lines, (Lines{"1=Outliers", "", "3=Status | 5=Detected", "", kPlainHeadings,
                          "3=2020-Mar | 5=3.0 | 7=2.0 | 9=1.0", "3=2020-Jun | 5=6.0 | 7=5.0 | 9=1.0"}))
      << JoinLines(lines);
  EXPECT_EQ(end_, 9);
  EXPECT_EQ(sheet_.Find(1, 1)->look.weight, 700);
}

// Correcting with the statistics option: one row per detection pass. April has two passes
// (errors 1 +- 2 and 0.5 +- 4 for the value 100 corrected to 10): standardised errors
// (100 - 10 - 1) / 2 = 44.50 and (100 - 10 - 0.5) / 4 = 22.375 (22.38), the label only on
// the first; July's pass has no spread, so "NA".
TEST_F(OutliersSectionTest, TheStatisticsVariantListsEachPassWithThePeriodLabelOnce) {
  SetLogic(2);
  doc_->Options().OutlierStats = 1;
  Flag("P1", 3, 10.0);
  Item("P1").outlierRecords = {
      {3, 0, 1.0, 2.0, 100.0, 10.0}, {3, 1, 0.5, 4.0, 100.0, 10.0}, {6, 0, 0.0, 0.0, 50.0, 10.0}};
  const Lines lines = Section("P1", true);
  EXPECT_EQ(lines,
            (Lines{"1=Outliers", "", "3=Status | 5=Corrected", "4=Mean | 6=Std Dev", kStatisticsHeadings,
                   "3=2020-Apr | 5=1.0 | 7=2.0 | 9=1 | 11=100.0 | 13=44.50 | 15=10.0",
                   "5=0.5 | 7=4.0 | 9=2 | 11=100.0 | 13=22.38 | 15=10.0",
                   "3=2020-Jul | 5=0.0 | 7=0.0 | 9=1 | 11=50.0 | 13=NA | 15=10.0"}))
      << JoinLines(lines);
}

// North aggregates P2's March outlier: its history 10 + 3 = 13, corrected 10 + 2 = 12; a group
// never shows the statistics. An item without outliers shows its one line.
TEST_F(OutliersSectionTest, AGroupShowsAggregatedOutliersAndAnItemWithoutOutliersSaysSo) {
  SetLogic(2);
  doc_->Options().OutlierStats = 1;
  Flag("P2", 2, 2.0);
  const Lines group = Section("NORTH", true);
  ASSERT_GE(group.size(), 6U) << JoinLines(group);
  EXPECT_EQ(group[0], "1=Aggregated Outliers");
  EXPECT_EQ(group[3], "6=Aggregated");
  EXPECT_EQ(group[4], kPlainHeadings);
  EXPECT_EQ(group[5], "3=2020-Mar | 5=13.0 | 7=12.0 | 9=1.0") << JoinLines(group);
  EXPECT_EQ(Section("P1", true), (Lines{"1=Outliers", "", "2=This item has no outliers."}));
  EXPECT_EQ(end_, 4);
}

TEST(OutlierThresholdDecimals, ShowThreeSignificantDigits) {
  const struct {
    double threshold;
    int decimals;
  } cases[] = {{4.0, 2}, {0.25, 3}, {12.5, 1}, {0.0, 3}, {0.9996, 2}, {0.5, 3}, {1234.0, 0}, {-2.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(details::ThresholdDecimals(c.threshold), c.decimals) << c.threshold;
}

// Detecting only (logic 1): the group is left out, P1 has no outliers and is left out too; P2's
// path and status share one row below the settings (threshold 4 as "4.00").
TEST_F(OutliersSectionTest, TheOutlierReportListsTheSettingsAndTheItemsWithOutliers) {
  Flag("P2", 2, 2.0);
  const Lines lines = Report();
  EXPECT_EQ(lines,
            (Lines{"1=Outlier Report", "", "2=Settings", "", "3=Detection Threshold | 7=4.00 | 9=Std Devs",
                   "3=Maximum Iterations | 7=4 | 9=For End Items", "", "2=NORTH > P2 | 3=Status | 5=Detected",
                   "", kPlainHeadings, "3=2020-Mar | 5=3.0 | 7=2.0 | 9=1.0"}))
      << JoinLines(lines);
  EXPECT_EQ(end_, 14);

  // Correcting (logic 2): the group is listed, before its end item, and 12.5 shows as "12.5".
  SetLogic(2);
  doc_->Options().Outliers.SigmaThreshold = 12.5;
  const Lines corrected = Report();
  ASSERT_GE(corrected.size(), 9U) << JoinLines(corrected);
  EXPECT_EQ(corrected[4], "3=Detection Threshold | 7=12.5 | 9=Std Devs");
  EXPECT_EQ(corrected[7], "2=NORTH | 3=Status | 5=Corrected") << JoinLines(corrected);
  EXPECT_EQ(corrected[8], "6=Aggregated");
}

// The forecast report of P2 carries the section at style 1 while detection is on, and not
// without it.
TEST_F(OutliersSectionTest, TheForecastReportCarriesTheSectionWhileDetectionIsOn) {
  Flag("P2", 2, 2.0);
  doc_->AssignActiveIndex(index_.at("P2"));
  doc_->Options().ReportSettings.Style = 1;
  const auto hasTitle = [&](const ReportSheet& sheet) {
    for (int r = 1; r <= sheet.RowCount(); ++r)
      if (SheetCellText(sheet, r, 1) == "Outliers") return true;
    return false;
  };
  EXPECT_TRUE(hasTitle(BuildForecastReportSheet(*doc_)));
  SetLogic(0);
  EXPECT_FALSE(hasTitle(BuildForecastReportSheet(*doc_)));
}

} // namespace
} // namespace vantrel::testing
