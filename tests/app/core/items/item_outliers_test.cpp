// The outlier table of an item: sorting, last entry per period, the base period that mapped
// history moves, the outlier mode, and the report and bar rows.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;
using testing_support::Period;

// Pins how an item turns the engine's raw outlier array into sorted records and a period map, and
// how the later queries read them. Tests fill stat.pOutliers through EngineOutliers and call
// CollectOutliers, or write outlierValues directly when just the queries matter. The fake document
// supplies the outlier options, the history limits and the hierarchy's outliers, so a test can
// change one of these and ask the same item again.
class ItemOutliers : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.Outliers.Logic = 2;
    item = MakeForecastItem(doc, 24); // 2020/1 .. 2021/12, fitted
  }
  // The engine's array: (offset, iteration, corrected) per entry, in the order given.
  void EngineOutliers(const std::vector<std::tuple<int, int, double>>& entries) {
    // Allocation has to come first, because the loop below writes straight through pOutliers.
    item->stat.AllocOutliers(static_cast<int>(entries.size()));
    item->stat.nIterations = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      outlierentry& e = item->stat.pOutliers[i];
      e.nOffset = std::get<0>(entries[i]);
      e.nIteration = std::get<1>(entries[i]);
      e.dCorrected = std::get<2>(entries[i]);
      e.dValue = 100.0;
    }
  }
  FakeDocument doc;
  std::unique_ptr<CItem> item;
};

TEST_F(ItemOutliers, SortedByOffsetAndIterationAndTheLastEntryWins) {
  // Offsets count from 2020/1, so 3 is 2020/4 and 5 is 2020/6. Iteration 2 comes before iteration
  // 1 in the input: taking the last array entry would give 10, while ordering by iteration gives
  // 20.
  EngineOutliers({{5, 2, 20.0}, {3, 1, 30.0}, {5, 1, 10.0}});
  EXPECT_EQ(item->CollectOutliers(), 3);
  ASSERT_EQ(item->outlierRecords.size(), 3U);
  EXPECT_EQ(item->outlierRecords[0].nOffset, 3);
  EXPECT_EQ(item->outlierRecords[1].nIteration, 1);
  EXPECT_EQ(item->outlierRecords[2].nIteration, 2);
  EXPECT_EQ(item->outlierValues.Read(), (PeriodMap{{Period(2020, 4), 30.0}, {Period(2020, 6), 20.0}}));
  EXPECT_TRUE(item->IsOutlierPeriod(Period(2020, 6)));
  EXPECT_EQ(item->GetOutlierValue(Period(2020, 6)), 20.0);
  // Two periods, although three records were collected: offset 5 counts once.
  EXPECT_EQ(item->CountOutliers(), 2);
}

TEST_F(ItemOutliers, MappedHistoryShiftsTheBasePeriod) {
  // With mapped history from 2019/1, offset 0 means that period and no longer the item's own first
  // period 2020/1.
  item->mappedHistory.Set({{Period(2019, 1), 1.0}});
  EngineOutliers({{0, 1, 7.0}});
  item->CollectOutliers();
  EXPECT_EQ(item->outlierValues.Read(), (PeriodMap{{Period(2019, 1), 7.0}}));
}

TEST_F(ItemOutliers, ModeOffHidesAndFreesTheTable) {
  EngineOutliers({{5, 1, 10.0}});
  item->CollectOutliers();
  // The item's text option beats the document's Logic of 2. The queries obey the mode at once, but
  // the table is emptied and the engine array released by the next CollectOutliers.
  item->SetLineText("WIDGET \\OUTLIER=OFF", true);
  ASSERT_EQ(item->GetOutlierMode(), 0);
  EXPECT_FALSE(item->IsOutlierPeriod(Period(2020, 6))); // the table still holds it
  EXPECT_EQ(item->GetOutlierValue(Period(2020, 6)), -9999.0);
  EXPECT_EQ(item->CollectOutliers(), 0);
  EXPECT_EQ(item->stat.pOutliers, nullptr);
  EXPECT_TRUE(item->outlierValues.Read().empty());
  OutlierOptions block;
  EXPECT_EQ(item->GetOutlierSettings(block).Logic, 0);
  item->SetLineText("WIDGET", true);
  EXPECT_EQ(item->GetOutlierSettings(block).Logic, 2);
}

TEST_F(ItemOutliers, OutliersAfterTheFitWindowAreNotCounted) {
  item->outlierValues.Set({{Period(2021, 12), 1.0}, {Period(2022, 1), 2.0}}); // the second in the horizon
  EXPECT_EQ(item->CountOutliers(), 1);
  // A fit length of 0 means no forecast, so even the outlier in 2021/12 drops out.
  item->SetFitLength(0);
  EXPECT_EQ(item->CountOutliers(), 0); // no forecast
}

TEST_F(ItemOutliers, ReportRowsFromTheEngineOrTheHierarchy) {
  EngineOutliers({{5, 1, 10.0}});
  item->CollectOutliers();
  EXPECT_TRUE(item->GetOutlierReportRows(4).empty()); // the hierarchy knows no outliers

  doc.hierarchy.outlierCounts[4] = 1;
  // With OutlierStats on, the row comes from the engine's result and has no percentage. With it
  // off, further down, the period and the corrected value 11 come from the hierarchy instead of
  // the collected 10.
  doc.options.OutlierStats = 1;
  auto rows = item->GetOutlierReportRows(4);
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_TRUE(rows[0].bDetected);
  EXPECT_EQ(rows[0].nPeriod, Period(2020, 6));
  EXPECT_EQ(rows[0].dPercentage, -9999.0);
  EXPECT_EQ(rows[0].nOutlierMode, 2);

  doc.options.OutlierStats = 0;
  item->dParetoPercentage = 12.5;
  doc.hierarchy.outliersAt[{4, Period(2020, 6)}] = 11.0;
  rows = item->GetOutlierReportRows(4);
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_FALSE(rows[0].bDetected);
  EXPECT_EQ(rows[0].dValue, 6.0); // the history there
  EXPECT_EQ(rows[0].dCorrected, 11.0);
  EXPECT_EQ(rows[0].dPercentage, 12.5);

  doc.hierarchy.discontinued[4] = Period(2020, 5); // cut before the outlier
  EXPECT_TRUE(item->GetOutlierReportRows(4).empty());
}

TEST_F(ItemOutliers, BarRowsStopAtTheClippedLastHistoryPeriod) {
  item->outlierValues.Set({{Period(2020, 6), 9.0}, {Period(2021, 12), 8.0}});
  // The limit of 2021/6 drops the entry in 2021/12. In the remaining row 6 is the history of
  // 2020/6, 9 the outlier value, and 77 the argument passed through.
  doc.lastHistoric = Period(2021, 6);
  const auto rows = item->GetOutlierBarRows(77);
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0], (OutlierReportRow{0, 0, 0.0, 0.0, 6.0, 9.0, false, 77, Period(2020, 6), 0.0, 2}));
}

} // namespace
} // namespace vantrel
