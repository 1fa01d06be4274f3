// The shared row cells of reports: text and item-name cells with the null output token,
// attribute, Pareto and status cells with their headings, widths and column advance.
#include "app/document/document/reports/report_row_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Writes single report rows into a table and checks the cells, the column widths and the column
// each writer stops at. The item P1 of a project read from SQLite supplies the values. Each writer
// gets a target of table, widths, row and a column held by the caller, and moves that column past
// its cells, so writers can be chained along a row. They advance even for a missing value or a
// null item, which keeps later cells under their headings.
constexpr int kRowCellsReportKind = 5;

class ReportRowCellsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp does not leave this function by itself; going on would read a
    // project that was not set up.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    doc_->Options().NullOutputToken = "NULL";
    for (int i = 0; i < doc_->GetMainItemCount(); ++i)
      if (doc_->GetItem(i)->line.szName == "P1") p1_ = i;
    ASSERT_GE(p1_, 0);
  }
  // Passes the column by reference, so the caller sees how far the writer got. Tests set it back
  // to 1 before writing another row.
  ReportRowTarget Target(int& column) { return ReportRowTarget{table_, widths_, 2, column}; }

  std::unique_ptr<CScriptDoc> doc_;
  app::CSheetTable table_;
  ReportColumnWidths widths_;
  // Stays -1 if no item is named P1, which SetUp then reports as a failure.
  int p1_ = -1;
};

TEST_F(ReportRowCellsTest, TextCellsMarkTheNullTokenAndTakeTheirWidthFromTheOption) {
  // A negative option gives its size less one, and no width falls below 1: -41 becomes 40, while
  // -1 would give 0 and becomes 1.
  for (const auto& [option, width] : std::vector<std::pair<int, int>>{{-41, 40}, {-1, 1}, {0, 1}, {12, 12}}) {
    doc_->Options().NumericOutputSettings.ColsAttributes = option;
    // Emptied so that a width from the previous option cannot pass for this one.
    widths_.clear();
    int column = 1;
    // Two texts for three columns: the missing third is filled with the token and marked as a
    // placeholder.
    WriteTextCells(*doc_, Target(column), 3, {"North", "null"});
    EXPECT_EQ(column, 4);
    EXPECT_EQ(widths_.at(1), width) << option;
    EXPECT_FALSE(table_.FindCell(2, 1)->placeholder);
    EXPECT_TRUE(table_.FindCell(2, 2)->placeholder); // equal to the token but for case
    EXPECT_EQ(table_.FindCell(2, 3)->text, "NULL");
    EXPECT_TRUE(table_.FindCell(2, 3)->placeholder);
  }
}

TEST_F(ReportRowCellsTest, ItemNameCellsWriteThePathRootFirst) {
  int column = 1;
  WriteItemNameCells(*doc_, Target(column), 4, p1_);
  EXPECT_EQ(column, 5);
  std::vector<std::string> texts;
  for (int c = 1; c <= 4; ++c) texts.push_back(table_.FindCell(2, c)->text);
  // Group, then the item; the path is shorter than four levels.
  EXPECT_EQ(texts, (std::vector<std::string>{"NORTH", "P1", "NULL", "NULL"}));
  EXPECT_TRUE(table_.FindCell(2, 4)->placeholder);
}

TEST_F(ReportRowCellsTest, AttributeCellsWidthsAndMissingValues) {
  doc_->Definition().ReplaceFilterTypes({"Colour", "It's a \"size\"", std::string(4000, 'w')});
  doc_->ProjectSettings().views[kRowCellsReportKind].attrFilterTypes = {"Colour", "It's a \"size\"",
                                                                        std::string(4000, 'w')};
  CItem* item = doc_->GetItem(p1_);
  // Starts with three default values; the third is left so and therefore gets no cell.
  item->attributeValues.assign(3, AttributeValue{});
  item->attributeValues[0].strValue = "red";
  item->attributeValues[1].nValue = 5; // an integer with a missing number
  std::vector<int> indexes;
  int column = 1;
  // Fills indexes with the positions of the slot's attributes, which the value writer needs, so
  // the headings have to be written first.
  WriteAttributeHeaders(*doc_, kRowCellsReportKind, indexes, ReportRowTarget{table_, widths_, 1, column});
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(widths_.at(1), kAttributeHeadingWidth);
  EXPECT_EQ(table_.FindCell(1, 3)->text.size(), 4000u);
  column = 1;
  WriteAttributeValues(*doc_, kRowCellsReportKind, indexes, Target(column), item);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(table_.FindCell(2, 1)->text, "red");
  ASSERT_NE(table_.FindCell(2, 2), nullptr);
  EXPECT_EQ(table_.FindCell(2, 2)->kind, app::CellKind::Integer);
  EXPECT_EQ(table_.FindCell(2, 2)->integer, 5);
  EXPECT_EQ(widths_.at(2), kAttributeValueWidth);
  EXPECT_EQ(table_.FindCell(2, 3), nullptr); // both missing: no cell
  column = 1;
  WriteAttributeValues(*doc_, kRowCellsReportKind, indexes, Target(column), nullptr);
  EXPECT_EQ(column, 4);
  // Names match regardless of case, and an unknown name gives -1.
  EXPECT_EQ(FindAttributeIndex(*doc_, "COLOUR"), 0);
  EXPECT_EQ(FindAttributeIndex(*doc_, "weight"), -1);
}

TEST_F(ReportRowCellsTest, ParetoCells) {
  CItem* item = doc_->GetItem(p1_);
  int column = 1;
  WriteParetoHeaders(ReportRowTarget{table_, widths_, 1, column});
  EXPECT_EQ(column, 5);
  // An item without a class gets an empty class text and no percentage cell, yet all four columns
  // are passed.
  item->nParetoClass = -1;
  column = 1;
  WriteParetoCells(*doc_, kRowCellsReportKind, Target(column), item);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(table_.FindCell(2, 1)->text, "");
  EXPECT_EQ(table_.FindCell(2, 2), nullptr);
  item->nParetoClass = 1;
  item->nParetoRank = 7;
  // Percentages are held as 25 for 25 %, but the cell takes the fraction 0.25 with its percent
  // flag set.
  item->dParetoPercentage = 25.0;
  column = 1;
  WriteParetoCells(*doc_, kRowCellsReportKind, Target(column), item);
  EXPECT_EQ(table_.FindCell(2, 1)->text, "B");
  EXPECT_DOUBLE_EQ(table_.FindCell(2, 2)->number, 0.25);
  EXPECT_TRUE(table_.FindCell(2, 2)->percent);
  EXPECT_EQ(table_.FindCell(2, 3)->integer, 7);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(widths_.at(c), kParetoCellWidth);
  column = 1;
  WriteParetoCells(*doc_, kRowCellsReportKind, Target(column), nullptr);
  EXPECT_EQ(column, 5);
}

TEST_F(ReportRowCellsTest, StatusCellsAreGatedByTheCode) {
  CViewSlot& slot = doc_->ProjectSettings().views[kRowCellsReportKind];
  slot.kind = kRowCellsReportKind;
  // Five switches for five columns, so a full row ends at column 6.
  slot.inclStatus = slot.itemStatusUser = slot.itemStatusDate = slot.itemStatusViewer =
      slot.itemStatusViewDate = 1;
  // Only number 3 is defined, so codes 1 and 2 have no name and show "NA".
  doc_->ProjectSettings().StatusTypes.Add(StatusType{3, "Reviewed", 0, 0, 0x00FF00, 0});
  CItem* item = doc_->GetItem(p1_);
  item->status.confirmedBy = "ann";
  item->status.confirmedAt = platform::OleDate(45000.5);
  item->status.changedBy = "bob";
  item->status.changedAt = platform::OleDate(0.0); // zero: no date
  std::set<int> statusColumns;
  // The confirming user and date appear for code 3 alone, while the name of the last change
  // appears for every code. Its date is zero and never gets a cell.
  for (const int code : {1, 2, 3}) {
    item->status.nStatus = code;
    // A new table per code, so a cell found absent was not written for this code.
    app::CSheetTable table;
    int column = 1;
    WriteStatusCells(*doc_, slot, item, ReportRowTarget{table, widths_, 2, column}, statusColumns);
    EXPECT_EQ(column, 6) << code;
    EXPECT_EQ(table.FindCell(2, 1)->text, code == 3 ? "Reviewed" : "NA");
    EXPECT_EQ(table.FindCell(2, 2)->text, code == 3 ? "ann" : "") << code;
    EXPECT_EQ(table.FindCell(2, 3) != nullptr, code == 3) << code;
    EXPECT_EQ(table.FindCell(2, 4)->text, "bob");
    EXPECT_EQ(table.FindCell(2, 5), nullptr);
  }
  // Collects the column of the status text, the same one in all three rounds.
  EXPECT_EQ(statusColumns, (std::set<int>{1}));
  int column = 1;
  WriteStatusHeaders(*doc_, slot, ReportRowTarget{table_, widths_, 1, column});
  EXPECT_EQ(column, 6);
  // With one switch off the row is a column shorter and ends at 5, for a null item too.
  slot.itemStatusUser = 0;
  column = 1;
  WriteStatusCells(*doc_, slot, nullptr, Target(column), statusColumns);
  EXPECT_EQ(column, 5);
}

} // namespace
} // namespace vantrel::testing
