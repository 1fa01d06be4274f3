// The outlier report of a forecast project in its SQLite database: the flagged periods of
// every item in main-item order, the groups listed only while they correct, the detection
// statistics with their own four columns, and the status under its heading in every row.
// The outliers are placed on the forecast items as the forecast run leaves them.
#include "app/document/reports/outlier_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/report_columns.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/reports/flat_project_outliers.h"

namespace vantrel::testing {
namespace {

// Writes the outlier report of a small forecast project into a cell table and checks it cell by
// cell. The fixture prepares the report's view slot; a test then chooses the outlier logic, places
// flags on the items and calls Write, which fills the table and two maps from table row to item
// and to period. Logic and flags have to be in place before Write. Expected columns are counted
// from the number of hierarchy levels, and rows are mostly found through the maps.
constexpr int kOutlierReportKind = 5;
std::string T(int id) { return platform::GetResourceString(id); }

class OutlierReportWriterTest : public FlatProjectOutliersTest {
 protected:
  void SetUp() override {
    FlatProjectOutliersTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the lines
    // below would still run.
    if (IsSkipped()) return;
    CViewSlot& slot = doc_->ProjectSettings().views[kOutlierReportKind];
    slot.kind = kOutlierReportKind;
    slot.inclDesc = 0;
    slot.decimals = 1;
    slot.contentVariant = 2;
    doc_->Options().OutlierStats = 0;
    SetLogic(0);
  }
  int Base(const std::string& name) { return Item(name).GetBasePeriod(); }
  void Write() {
    // Emptied first because a test may write twice; rows of the first report would otherwise mix
    // with the second.
    table_.Clear();
    rowItems_.clear();
    rowPeriods_.clear();
    EXPECT_EQ(WriteOutlierReport(*doc_, 10, table_, rowItems_, rowPeriods_), 1);
  }
  std::string Text(int row, int column) const {
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell != nullptr ? cell->text.str() : std::string("<none>");
  }
  // None of the expected numbers is negative, so -1.0 for a missing cell cannot pass as a value.
  double Number(int row, int column) const {
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell != nullptr ? cell->number : -1.0;
  }
  int Levels() const { return GetLevelCount(*doc_); }

  app::CSheetTable table_;
  std::map<int, int> rowItems_, rowPeriods_;
};

TEST_F(OutlierReportWriterTest, WithoutOutlierLogicOnlyTheHeadingsAreWritten) {
  Write();
  EXPECT_EQ(table_.GetLastRow(), 1);
  const std::vector<std::string> headings = GetReportColumnNames(*doc_, kOutlierReportKind);
  for (std::size_t c = 0; c < headings.size(); ++c) EXPECT_EQ(Text(1, static_cast<int>(c) + 1), headings[c]);
  // The level columns come first, then period, value, corrected value and delta, then the status:
  // with two levels, column 7.
  EXPECT_EQ(Text(1, Levels() + 5), T(platform::kIdsHeadingOutlierStatus));
}

TEST_F(OutlierReportWriterTest, RowsFollowItemOrderThenPeriodAndGroupsNeedCorrection) {
  SetLogic(1);
  Flag("P2", 5, 5.0);
  // Flagged after month 5 on purpose, so the expected order cannot come from the order of
  // flagging.
  Flag("P2", 2, 2.0);
  Flag("P1", 3, 10.0);
  Write();
  // Detecting only: the group is left out, the end items' rows come in main-item order.
  std::vector<std::pair<int, int>> rows;
  for (const auto& [row, item] : rowItems_) rows.emplace_back(item, rowPeriods_.at(row));
  const auto order = [&](const std::string& name, int offset) {
    return std::pair(index_.at(name), Base(name) + offset);
  };
  std::vector<std::pair<int, int>> expected = {order("P1", 3), order("P2", 2), order("P2", 5)};
  // Pairs sort by item index and then by period, so the test need not assume whether P1 or P2
  // comes first.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);
  const int period = Levels() + 1;
  // P1 has a single row, so P2's first row is 2 when P2 leads and 3 when it follows P1.
  const int p2Row = rowItems_.at(2) == index_.at("P2") ? 2 : 3;
  EXPECT_EQ(Text(p2Row, period), GetPeriodLabel(*doc_, Base("P2") + 2));
  EXPECT_TRUE(table_.FindCell(p2Row, period)->coded);
  EXPECT_EQ(Number(p2Row, period + 1), 3.0); // P2's history at its third month
  EXPECT_EQ(Number(p2Row, period + 2), 2.0);
  EXPECT_EQ(Number(p2Row, period + 3), 1.0);
  EXPECT_EQ(Text(p2Row, period + 4), T(platform::kIdsOutlierStatusDetected));

  // Correcting: the group is listed too, with the corrected status.
  SetLogic(2);
  Write();
  std::set<int> listed;
  for (const auto& [row, item] : rowItems_) listed.insert(item);
  EXPECT_TRUE(listed.contains(index_.at("NORTH")));
  for (const auto& [row, item] : rowItems_)
    EXPECT_EQ(Text(row, period + 4), T(platform::kIdsOutlierStatusCorrected));
}

TEST_F(OutlierReportWriterTest, StatisticsRowsPerPassAndGroupRowsPaddedUnderTheStatus) {
  SetLogic(2);
  doc_->Options().OutlierStats = 1;
  CItem& p1 = Item("P1");
  Flag("P1", 3, 10.0);
  // Two passes flag month 4; a pass whose errors have no spread is not listed.
  p1.outlierRecords = {
      {3, 0, 1.0, 2.0, 100.0, 10.0}, {3, 1, 0.5, 4.0, 100.0, 10.0}, {6, 0, 0.0, 0.0, 50.0, 10.0}};
  Write();
  const int period = Levels() + 1;
  std::vector<int> p1Rows;
  std::vector<int> groupRows;
  for (const auto& [row, item] : rowItems_) {
    if (item == index_.at("P1")) p1Rows.push_back(row);
    if (item == index_.at("NORTH")) groupRows.push_back(row);
  }
  // Three records give two rows, as the one with zero spread is dropped. The assertion guards the
  // two index accesses below.
  ASSERT_EQ(p1Rows.size(), 2u);
  const int first = p1Rows[0];
  const int second = p1Rows[1];
  // The delta comes from the pass record, 100 - 10 = 90.
  EXPECT_EQ(Number(first, period + 3), 90.0);
  EXPECT_EQ(Number(first, period + 4), 1.0);
  EXPECT_EQ(Number(first, period + 5), 2.0);
  // Passes are stored from 0 and shown from 1.
  EXPECT_EQ(table_.FindCell(first, period + 6)->integer, 1);
  EXPECT_EQ(table_.FindCell(second, period + 6)->integer, 2);
  // (100 - 10 - 1) / 2 and (100 - 10 - 0.5) / 4, with two decimals.
  EXPECT_DOUBLE_EQ(Number(first, period + 7), 44.5);
  EXPECT_DOUBLE_EQ(Number(second, period + 7), 22.375);
  // The cell keeps the unrounded 22.375; its own two decimals apply instead of the slot's one.
  EXPECT_EQ(table_.FindCell(second, period + 7)->decimals, 2);
  EXPECT_EQ(Text(first, period + 8), T(platform::kIdsOutlierStatusCorrected));
  ASSERT_FALSE(groupRows.empty());
  // A group has no pass figures: these four columns get no cell at all, which keeps the status
  // under its heading.
  for (int c = period + 4; c <= period + 7; ++c) EXPECT_EQ(table_.FindCell(groupRows[0], c), nullptr);
  EXPECT_EQ(Text(groupRows[0], period + 8), T(platform::kIdsOutlierStatusCorrected));
  EXPECT_EQ(Text(1, period + 8), T(platform::kIdsHeadingOutlierStatus));
}

TEST_F(OutlierReportWriterTest, CommentCellsAreWrittenForItemsWithoutComments) {
  SetLogic(1);
  CViewSlot& slot = doc_->ProjectSettings().views[kOutlierReportKind];
  // The yes/no column comes directly after the levels and the comment text after it.
  slot.inclCommentsYN = 1;
  slot.inclComments = 1;
  slot.contentVariant = 4; // end items
  Flag("P1", 1, 10.0);
  Flag("P2", 1, 1.0);
  ItemComment comment;
  // The line break of two characters and the tab are each expected back as one space.
  comment.strText = "Promotion\r\nin\tspring";
  Item("P2").comments = {comment};
  Write();
  const int yesNo = Levels() + 1;
  for (const auto& [row, item] : rowItems_) {
    const bool p2 = item == index_.at("P2");
    EXPECT_EQ(Text(row, yesNo), T(p2 ? platform::kIdsWordYes : platform::kIdsWordNo));
    // Only P2 gets a text cell, while the yes/no cell is written for both items.
    EXPECT_EQ(table_.FindCell(row, yesNo + 1) != nullptr, p2);
    if (p2) {
      EXPECT_EQ(Text(row, yesNo + 1), "Promotion in spring");
    }
  }
}

} // namespace
} // namespace vantrel::testing
