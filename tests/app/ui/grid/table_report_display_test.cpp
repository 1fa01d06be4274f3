// A report table shown in the report grid: left-out rows take no grid row, hidden columns
// keep their place at width 0, repeated keys stay blank (never in the heading), only the last
// sorted column's heading gets the arrow, the row limit, the row maps re-keyed to grid rows,
// the number cells' rules, the column fitting; and the item behind a row, found through the
// row map or the key cells above, with the double-click that goes to it.
#include <gtest/gtest.h>

#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/grid/vt_grid_view.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"

namespace vantrel::ui {
namespace {

constexpr int kKind = 9; // the item report: a table report

// A window of a known width: fitting stops at half of it.
class SizedReportWindow : public RecordingReportWindow {
 public:
  int ClientWidth() const override { return width; }
  int width = 0;
};

class TableReportDisplayTest : public testing::ItemDocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeItemDocument(4, 0);
    view_ = std::make_unique<CVTGridView>(*doc_, kKind, grid_, window_);
    grid_.SetRowCount(12);
    grid_.SetColumnCount(6);
  }
  CViewSlot& Slot() { return GetOrInsertViewSlot(doc_->ProjectSettings().views, kKind); }
  // Shows the table from row 1, column 1; the row cursor after it.
  int Show(app::CSheetTable& table) {
    int row = 1;
    int column = 1;
    view_->ShowReportTable(table, row, column);
    return row;
  }
  // The report of the four items: heading, then one row each with key, description, value.
  static void FillItems(app::CSheetTable& table) {
    table.SetText(1, 1, "Product");
    table.SetText(1, 2, "Description");
    table.SetText(1, 3, "Forecast");
    for (int i = 0; i < 4; ++i) {
      table.SetText(i + 2, 1, "I" + std::to_string(i));
      table.SetText(i + 2, 2, "item " + std::to_string(i));
      table.SetNumber(i + 2, 3, 10.0 * (i + 1), 0, 1);
    }
  }
  std::unique_ptr<CScriptDoc> doc_;
  GridModel grid_;
  SizedReportWindow window_;
  std::unique_ptr<CVTGridView> view_;
};

TEST_F(TableReportDisplayTest, LeftOutRowsTakeNoGridRowAndTheRowMapsFollow) {
  app::CSheetTable table;
  FillItems(table);
  table.ExcludedRows() = {3};
  Slot().rowItems = {{2, 0}, {3, 1}, {4, 2}, {5, 3}};
  Slot().rowPeriods = {{5, 77}};
  EXPECT_EQ(view_->TableRowCount(table), 5); // rows 1 to 5, less 1 left out, plus 1
  EXPECT_EQ(Show(table), 5);
  EXPECT_EQ(grid_.ValueText(1, 1), "Product");
  EXPECT_EQ(grid_.ValueText(2, 1), "I0");
  EXPECT_EQ(grid_.ValueText(3, 1), "I2");
  EXPECT_EQ(grid_.ValueText(4, 1), "I3");
  EXPECT_EQ(grid_.DisplayText(4, 3), "40.0");
  EXPECT_EQ(Slot().rowItems, (std::map<int, int>{{2, 0}, {3, 2}, {4, 3}}));
  EXPECT_EQ(Slot().rowPeriods, (std::map<int, int>{{4, 77}}));
  EXPECT_EQ(grid_.FrozenRows(), 1);
}

TEST_F(TableReportDisplayTest, ATableWhoseDataRowsAreAllLeftOutShowsItsHeading) {
  app::CSheetTable table;
  FillItems(table);
  table.ExcludedRows() = {2, 3, 4, 5};
  EXPECT_EQ(view_->TableRowCount(table), 2);
  EXPECT_EQ(Show(table), 2);
  EXPECT_EQ(grid_.ValueText(1, 3), "Forecast");
  EXPECT_EQ(grid_.ValueText(2, 1), "");
}

TEST_F(TableReportDisplayTest, TheRowLimitOfOneShowsOnlyTheHeading) {
  doc_->Options().MaxNumericOutputViewRows = 1;
  app::CSheetTable table;
  FillItems(table);
  EXPECT_EQ(view_->TableRowCount(table), 1);
  EXPECT_EQ(Show(table), 2);
  EXPECT_EQ(grid_.ValueText(1, 1), "Product");
  EXPECT_EQ(grid_.ValueText(2, 1), "");
  doc_->Options().MaxNumericOutputViewRows = 3;
  EXPECT_EQ(view_->TableRowCount(table), 3);
}

TEST_F(TableReportDisplayTest, AHiddenColumnKeepsItsPlaceAtNoWidthAndRepeatedKeysStayBlank) {
  app::CSheetTable table;
  FillItems(table);
  table.HiddenColumns() = {2};
  table.SetText(3, 1, "I0").repeated = true;
  Show(table);
  EXPECT_EQ(view_->m_hiddenColumns, (std::set<int>{2}));
  EXPECT_EQ(grid_.ValueText(2, 2), "");
  EXPECT_EQ(grid_.DisplayText(2, 3), "10.0"); // not shifted left
  EXPECT_EQ(grid_.ValueText(3, 1), "");       // repeated key
  EXPECT_EQ(grid_.DisplayText(3, 3), "20.0");
  EXPECT_EQ(grid_.ValueText(1, 1), "Product");
}

TEST_F(TableReportDisplayTest, OnlyTheLastSortedColumnShowsTheArrowAndOnlyWithTheFilterRow) {
  app::CSheetTable table;
  FillItems(table);
  Slot().columns[1].sorted = true;
  Slot().columns[1].ascending = true;
  Slot().columns[1].sortTime = 1;
  Slot().columns[3].sorted = true;
  Slot().columns[3].ascending = true;
  Slot().columns[3].sortTime = 2;
  Show(table);
  EXPECT_EQ(grid_.ValueText(1, 3), "Forecast"); // no filter row: no arrow
  Slot().applyFilter = 1;
  Show(table);
  EXPECT_EQ(grid_.ValueText(1, 1), "Product");
  EXPECT_EQ(grid_.ValueText(1, 3), "Forecast \xE2\x86\x91");
  Slot().columns[3].ascending = false;
  Show(table);
  EXPECT_EQ(grid_.ValueText(1, 3), "Forecast \xE2\x86\x93");
}

TEST_F(TableReportDisplayTest, NumbersFollowTheMissingAndZeroRules) {
  app::CSheetTable table;
  table.SetText(1, 1, "Value");
  table.SetNumber(2, 1, -9999.0, 0, 2);
  table.SetNumber(3, 1, 1e-15, 0, 2);
  table.SetPercent(4, 1, 0.125, 0, 1);
  table.SetInteger(5, 1, 42);
  table.SetNumber(6, 1, 2.5, 0, 2).SetBackground(MakeColour(255, 0, 0));
  Show(table);
  EXPECT_EQ(grid_.DisplayText(2, 1), "NA");
  EXPECT_EQ(grid_.DisplayText(3, 1), "0.00");
  EXPECT_EQ(grid_.DisplayText(4, 1), "12.5%");
  EXPECT_EQ(grid_.DisplayText(5, 1), "42");
  EXPECT_EQ(grid_.Style(6, 1).interior, MakeColour(255, 0, 0));
}

TEST_F(TableReportDisplayTest, ColumnsFitTheirTextsAtMostHalfTheWidthAndStoredWidthsStay) {
  window_.width = 400;
  app::CSheetTable table;
  table.SetText(1, 1, "Key"); // 3 characters: 3 x 7 + 10
  table.SetText(1, 2, "Comment");
  table.SetText(2, 1, "ABCDE");                 // 5 characters: 45
  table.SetText(2, 2, std::string(50000, 'x')); // capped at half of 400
  table.SetText(1, 3, "Kept");
  Slot().columnWidths["Kept"] = 123;
  Show(table);
  EXPECT_EQ(grid_.ColumnWidth(1), 45);
  EXPECT_EQ(grid_.ColumnWidth(2), 200);
  EXPECT_EQ(grid_.ColumnWidth(3), 123);
  EXPECT_EQ(Slot().columnWidths.at("Key"), 45);
  EXPECT_EQ(Slot().columnWidths.at("Comment"), 200);
}

TEST_F(TableReportDisplayTest, TheFilterRowWidensTheColumnsOnScreenOnly) {
  window_.width = 1000;
  app::CSheetTable table;
  table.SetText(1, 1, "Key");
  table.SetText(2, 1, "ABCDE"); // 5 x 7 + 10
  Slot().applyFilter = 1;
  Show(table);
  EXPECT_EQ(grid_.ColumnWidth(1), 55);
  EXPECT_EQ(Slot().columnWidths.at("Key"), 45);
  // A width the user gives is remembered without the 10 pixels, and comes back with them.
  grid_.SetColumnWidth(1, 90);
  view_->RecordColumnWidth(1);
  EXPECT_EQ(Slot().columnWidths.at("Key"), 80);
  Slot().applyFilter = 0;
  Show(table);
  EXPECT_EQ(grid_.ColumnWidth(1), 80);
}

TEST_F(TableReportDisplayTest, AnEmptyTableShowsNothingAndFails) {
  app::CSheetTable table;
  EXPECT_EQ(view_->TableRowCount(table), 1);
  EXPECT_EQ(Show(table), 1);
  EXPECT_TRUE(Slot().rowItems.empty());
}

TEST_F(TableReportDisplayTest, BlankRepeatedKeysResolveThroughTheRowsAbove) {
  app::CSheetTable table;
  FillItems(table);
  table.FindCell(3, 1)->repeated = true; // row 3 shows no key of its own
  Slot().hideRedundancies = true;
  Show(table); // the table wrote no row map
  grid_.AddSelection({3, 2, 3, 2});
  EXPECT_EQ(view_->GetSelectedItemIndex(), 0); // the key "I0" of row 2 above
  grid_.ClearSelection();
  grid_.AddSelection({4, 3, 4, 3});
  EXPECT_EQ(view_->GetSelectedItemIndex(), 2);
  // With repeated keys shown the blank is the row's own key: no item.
  Slot().hideRedundancies = false;
  grid_.ClearSelection();
  grid_.AddSelection({3, 2, 3, 2});
  EXPECT_EQ(view_->GetSelectedItemIndex(), -1);
  // The captions row names no item.
  grid_.ClearSelection();
  grid_.AddSelection({1, 1, 1, 1});
  EXPECT_EQ(view_->GetSelectedItemIndex(), -1);
}

TEST_F(TableReportDisplayTest, DoubleClickSelectsTheColumnOnTheCaptionsAndGoesToTheRowsItemElsewhere) {
  app::CSheetTable table;
  FillItems(table);
  Slot().rowItems = {{2, 0}, {3, 1}, {4, 2}, {5, 3}};
  Show(table);
  doc_->AssignActiveIndex(0);
  EXPECT_TRUE(view_->OnCellDoubleClick(1, 3));
  ASSERT_EQ(grid_.Selection().size(), 1U);
  EXPECT_EQ(grid_.Selection().front(), (GridRange{2, 3, grid_.RowCount(), 3}));
  EXPECT_TRUE(dispatcher_->Pending().empty());
  // The active item's own row changes nothing.
  EXPECT_FALSE(view_->OnCellDoubleClick(2, 1));
  EXPECT_TRUE(dispatcher_->Pending().empty());
  EXPECT_FALSE(view_->CanGotoItem());
  EXPECT_FALSE(view_->OnCellDoubleClick(4, 2));
  ASSERT_EQ(dispatcher_->Pending().size(), 1U);
  EXPECT_EQ(dispatcher_->Pending().front(), (CommandMessage{kMsgSelectItem, 1, 2}));
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

TEST_F(TableReportDisplayTest, CopyTakesTheShownTextsOfTheSelectionAndRefusesAboveTheLimit) {
  app::CSheetTable table;
  FillItems(table);
  table.HiddenColumns() = {2};
  Show(table);
  grid_.SetColumnWidth(2, 0);
  EXPECT_EQ(view_->SelectionTexts(100), (std::vector<std::vector<std::string>>{}));
  // Two ranges: the rectangle that holds both, the hidden column left out.
  grid_.AddSelection({2, 1, 2, 1});
  grid_.AddSelection({3, 3, 3, 3});
  const auto texts = view_->SelectionTexts(100);
  ASSERT_TRUE(texts);
  EXPECT_EQ(*texts, (std::vector<std::vector<std::string>>{{"I0", "10.0"}, {"I1", "20.0"}}));
  // 2 rows x 3 columns are 6 cells.
  EXPECT_TRUE(view_->SelectionTexts(6));
  EXPECT_FALSE(view_->SelectionTexts(5));
  // Without a selection, the current cell.
  grid_.ClearSelection();
  grid_.SetCurrentCell(std::make_pair(4, 1));
  EXPECT_EQ(view_->SelectionTexts(1), (std::vector<std::vector<std::string>>{{"I2"}}));
}

} // namespace
} // namespace vantrel::ui
