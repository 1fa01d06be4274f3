// The report window's own commands in the view: the scope commands set the record's scope and
// rebuild (the same scope too), 3357 is refused in the item report, the inactive switch
// changes the record and, in the numeric output and item report, their option; the refresh
// asks for the kind's hint only once a column filter is set; hiding repeated cells belongs to
// the exception, override and outlier reports; the listed items reach the hot list only with
// the filter row shown, the last row left out.
#include "app/ui/grid/grid_view_commands.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/output/numeric_output_writer.h"
#include "app/document/read/read_data.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"

namespace vantrel::ui {
namespace {

// The grid views a case opens over its document, and the document's view slots.
class GridViewsOfDocument {
 protected:
  CVTGridView& View(int kind) {
    views_.push_back(std::make_unique<CVTGridView>(*doc_, kind, grids_.emplace_back(), window_));
    return *views_.back();
  }
  CViewSlot& Slot(int kind) { return GetOrInsertViewSlot(doc_->ProjectSettings().views, kind); }
  std::unique_ptr<CScriptDoc> doc_;
  std::deque<GridModel> grids_;
  RecordingReportWindow window_;
  std::vector<std::unique_ptr<CVTGridView>> views_;
};

class GridViewCommandsTest : public testing::ItemDocumentTest, protected GridViewsOfDocument {
 protected:
  void SetUp() override { doc_ = MakeItemDocument(3, 0); }
};

TEST_F(GridViewCommandsTest, AScopeCommandSetsTheScopeAndRebuildsAlsoForTheSameScope) {
  CVTGridView& view = View(8);
  const struct {
    int command;
    int scope;
  } cases[] = {{2348, 2}, {2352, 1},  {2355, 15}, {2350, 17}, {3355, 19},
               {2722, 0}, {3086, 13}, {3087, 14}, {3356, 16}, {3357, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const int redraws = window_.redraws;
    EXPECT_TRUE(RunGridViewCommand(view, c.command));
    EXPECT_EQ(Slot(8).contentVariant, c.scope);
    EXPECT_TRUE(UpdateGridViewCommand(view, c.command).checked);
    EXPECT_TRUE(RunGridViewCommand(view, c.command)); // the same scope again
    EXPECT_EQ(window_.redraws, redraws + 2);
  }
  EXPECT_FALSE(UpdateGridViewCommand(view, 2348).checked);
  EXPECT_EQ(ScopeOfCommand(2092), std::nullopt);
}

TEST_F(GridViewCommandsTest, TheItemReportCannotTakeItsOwnItemsAsScope) {
  CVTGridView& items = View(9);
  const CommandUpdate refused = UpdateGridViewCommand(items, kCmdScopeItemReportItems);
  EXPECT_FALSE(refused.enabled);
  EXPECT_EQ(refused.reason, platform::GetResourceString(platform::kIdsGridOwnItemsScope));
  EXPECT_FALSE(RunGridViewCommand(items, kCmdScopeItemReportItems));
  EXPECT_EQ(Slot(9).contentVariant, 2);
  for (const int kind : {4, 8, 10, 28}) EXPECT_TRUE(UpdateGridViewCommand(View(kind), 3357).enabled) << kind;
}

TEST_F(GridViewCommandsTest, TheInactiveSwitchChangesTheRecordAndTheOptionOfItsKind) {
  doc_->Options().OutputUnforecastedItems = 1;
  doc_->Options().ItemReportUnforecastedItems = 1;
  ASSERT_EQ(Slot(8).showUnforecastedItems, 1);
  EXPECT_TRUE(UpdateGridViewCommand(View(8), kCmdToggleInactiveItems).checked);
  EXPECT_TRUE(RunGridViewCommand(*views_.back(), kCmdToggleInactiveItems));
  EXPECT_EQ(Slot(8).showUnforecastedItems, 0);
  EXPECT_EQ(doc_->Options().OutputUnforecastedItems, 0);
  EXPECT_EQ(doc_->Options().ItemReportUnforecastedItems, 1);
  EXPECT_TRUE(RunGridViewCommand(View(9), kCmdToggleInactiveItems));
  EXPECT_EQ(doc_->Options().ItemReportUnforecastedItems, 0);
  EXPECT_EQ(Slot(9).showUnforecastedItems, 0);
  // Any other kind: the record alone.
  EXPECT_TRUE(RunGridViewCommand(View(4), kCmdToggleInactiveItems));
  EXPECT_EQ(Slot(4).showUnforecastedItems, 0);
  EXPECT_EQ(doc_->Options().OutputUnforecastedItems, 0);
  EXPECT_TRUE(RunGridViewCommand(*views_.back(), kCmdToggleInactiveItems));
  EXPECT_EQ(Slot(4).showUnforecastedItems, 1);
  EXPECT_EQ(doc_->Options().OutputUnforecastedItems, 0);
}

TEST_F(GridViewCommandsTest, RefreshWaitsForAColumnFilterAndSendsTheKindsHint) {
  CVTGridView& items = View(9);
  const CommandUpdate refused = UpdateGridViewCommand(items, kCmdRefreshReport);
  EXPECT_FALSE(refused.enabled);
  EXPECT_EQ(refused.reason, platform::GetResourceString(platform::kIdsGridNoColumnFilters));
  Slot(9).columns[2].sorted = true;
  EXPECT_TRUE(RunGridViewCommand(items, kCmdRefreshReport));
  ASSERT_FALSE(viewFrame_->calls.empty());
  EXPECT_EQ(viewFrame_->calls.back(), "update -1/10");
  // The numeric output laid out vertically lists no filterable rows: always enabled.
  doc_->Options().Orientation = 0;
  EXPECT_TRUE(UpdateGridViewCommand(View(8), kCmdRefreshReport).enabled);
  EXPECT_EQ(RefreshHintOfKind(5, false), 6);
  EXPECT_EQ(RefreshHintOfKind(5, true), 0);
  EXPECT_EQ(RefreshHintOfKind(22, false), 20);
  EXPECT_EQ(RefreshHintOfKind(28, false), 0);
}

TEST_F(GridViewCommandsTest, RepeatedCellsHideOnlyInTheExceptionOverrideAndOutlierReports) {
  EXPECT_FALSE(UpdateGridViewCommand(View(9), kCmdHideRepeats).enabled);
  EXPECT_FALSE(UpdateGridViewCommand(View(8), kCmdHideRepeats).enabled);
  CVTGridView& overrides = View(4);
  EXPECT_TRUE(UpdateGridViewCommand(overrides, kCmdHideRepeats).enabled);
  EXPECT_FALSE(UpdateGridViewCommand(overrides, kCmdHideRepeats).checked);
  EXPECT_TRUE(RunGridViewCommand(overrides, kCmdHideRepeats));
  EXPECT_TRUE(Slot(4).hideRedundancies);
  EXPECT_TRUE(UpdateGridViewCommand(overrides, kCmdHideRepeats).checked);
  for (const int kind : {5, 7, 17, 20, 22})
    EXPECT_TRUE(UpdateGridViewCommand(View(kind), 2188).enabled) << kind;
}

TEST_F(GridViewCommandsTest, TheListedItemsGoToTheHotListOnlyWithTheFilterRow) {
  CVTGridView& items = View(9);
  GridModel& grid = items.Grid();
  grid.SetRowCount(5);
  grid.SetColumnCount(3);
  Slot(9).rowItems = {{1, 7}, {2, 0}, {3, 2}, {4, 1}, {5, 9}};
  const CommandUpdate refused = UpdateGridViewCommand(items, kCmdAddListedToHotList);
  EXPECT_FALSE(refused.enabled);
  EXPECT_EQ(refused.reason, platform::GetResourceString(platform::kIdsGridHotListNeedsFilterRow));
  Slot(9).applyFilter = 1;
  EXPECT_TRUE(items.CanAddListedToHotList());
  // Rows 2 to the row count less one, in row order: not the captions, not the last row.
  EXPECT_EQ(items.ListedRowItems(), (std::vector<int>{0, 2, 1}));
  // The numeric output laid out vertically lists its items by column.
  Slot(8).applyFilter = 1;
  doc_->Options().Orientation = 0;
  EXPECT_FALSE(View(8).CanAddListedToHotList());
  doc_->Options().Orientation = 1;
  EXPECT_TRUE(views_.back()->CanAddListedToHotList());
}

// Three monthly items of a year, read from a file.
constexpr const char* kThreeItems =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,V1,V2,V3,V4,V5,V6,V7,V8,V9,V10,V11,V12\n"
    "East,P0001,desc,2021,1,12,12,1,2,3,4,5,6,7,8,9,10,11,12\n"
    "East,P0002,desc,2021,1,12,12,2,3,4,5,6,7,8,9,10,11,12,13\n"
    "East,P0003,desc,2021,1,12,12,3,4,5,6,7,8,9,10,11,12,13,14\n";

// Showing the filter row refills the item report through the numeric output's writer, which
// the program gives each of its documents, over a project of real items.
class GridViewFilterRowTest : public testing::ReadDataTest, protected GridViewsOfDocument {
 protected:
  void SetUp() override {
    doc_ = MakeRealDocument();
    RegisterNumericOutputWriter(doc_->ReportWriters());
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("items.csv", kThreeItems)}).sources;
  }
  void Read() {
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
  }
};

TEST_F(GridViewFilterRowTest, FilterRowClearFiltersAndShowAllColumns) {
  CVTGridView& view = View(9);
  // Without items read the filter row cannot be shown.
  EXPECT_FALSE(UpdateGridViewCommand(view, kCmdToggleFilterRow).enabled);
  Read();
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdToggleFilterRow).enabled);
  const CommandUpdate noRow = UpdateGridViewCommand(view, kCmdClearFilters);
  EXPECT_FALSE(noRow.enabled);
  EXPECT_EQ(noRow.reason, platform::GetResourceString(platform::kIdsGridNoFilterRow));
  EXPECT_TRUE(RunGridViewCommand(view, kCmdToggleFilterRow));
  EXPECT_EQ(Slot(9).applyFilter, 1);
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdToggleFilterRow).checked);
  // A filter and a hidden column: clearing resets both and asks every view to refresh.
  Slot(9).columns[2].showAll = false;
  Slot(9).columns[2].selectedValues = {"P0001"};
  Slot(9).columns[3].hidden = true;
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdShowAllColumns).enabled);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdClearFilters));
  EXPECT_TRUE(Slot(9).columns[2].showAll);
  EXPECT_TRUE(Slot(9).columns[2].selectedValues.empty());
  EXPECT_FALSE(Slot(9).columns[3].hidden);
  EXPECT_EQ(frame_->calls.back(), "update -1/0");
  EXPECT_FALSE(UpdateGridViewCommand(view, kCmdShowAllColumns).enabled);
  Slot(9).columns[1].hidden = true;
  EXPECT_TRUE(RunGridViewCommand(view, kCmdShowAllColumns));
  EXPECT_FALSE(Slot(9).columns[1].hidden);
  EXPECT_EQ(frame_->calls.back(), "update -1/10");
}

TEST_F(GridViewCommandsTest, PrecisionChecksItsEntryAndRedrawsOnlyTheWindowsOfItsKind) {
  CVTGridView& view = View(8);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdNumberPrecision0 + 3));
  EXPECT_EQ(Slot(8).decimals, 3);
  EXPECT_EQ(viewFrame_->calls.back(), "update 8/12");
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdNumberPrecision0 + 3).checked);
  EXPECT_FALSE(UpdateGridViewCommand(view, kCmdNumberPrecision0 + 2).checked);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdPercentPrecision0 + 5));
  EXPECT_EQ(Slot(8).percentPrecision, 5);
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdPercentPrecision0 + 5).checked);
  EXPECT_NE(Slot(9).decimals, 3);
  EXPECT_FALSE(RunGridViewCommand(view, kCmdNumberPrecision0 + 6)); // not a precision entry
}

TEST_F(GridViewCommandsTest, SelectAllSelectsTheWholeTable) {
  CVTGridView& view = View(10);
  view.Grid().SetRowCount(4);
  view.Grid().SetColumnCount(6);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdGridSelectAll));
  ASSERT_EQ(view.Grid().Selection().size(), 1U);
  EXPECT_EQ(view.Grid().Selection().front(), (GridRange{1, 1, 4, 6}));
}

} // namespace
} // namespace vantrel::ui
