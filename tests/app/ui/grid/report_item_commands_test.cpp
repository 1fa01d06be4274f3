// The report window's commands on the item of a row: a status chosen in a status cell goes to
// the row's item and shows in the cell's colour, a name not in the list changes nothing, and
// a non-default attribute order stops every status edit; the status of the current cell goes
// to every listed item; the outlier commands follow the row's item and go to the main window
// through its item message; the refresh of override rows belongs to the override report with
// a database; the scroll restore stays inside the grid; the event codes of the clicked row's
// item at its period go to the item's schedule.
#include "app/ui/grid/report_item_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/document_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/read/read_data.h"
#include "app/ui/grid/grid_view_commands.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"

namespace vantrel::ui {
namespace {

// Shared by the status type set up below and the colour check in the first test, so the two stay
// equal.
constexpr Colour kReviewedColour = MakeColour(200, 230, 200);

// Fixture with a four-item document and list views whose rows are mapped to items by hand, so a
// test knows which item a command has to reach.
class ReportItemCommandsTest : public testing::ItemDocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeItemDocument(4, 0);
    // The first field is the number an item stores: choosing "Reviewed" leaves 3 in nStatus. The
    // items start at status 1, which is neither of the two added here, so an untouched item
    // differs from one set to "Viewed" or "Reviewed".
    doc_->ProjectSettings().StatusTypes.Add({2, "Viewed", 0, 0, MakeColour(250, 250, 250), 1});
    doc_->ProjectSettings().StatusTypes.Add({3, "Reviewed", 0, 0, kReviewedColour, 2});
  }
  // A list of the kind with a status column 3: grid rows 2 to 4 show items 2, 0 and 3.
  CVTGridView& ListView(int kind) {
    // May be called more than once in a test; each call adds a new grid and a new view on the same
    // document and window.
    views_.push_back(std::make_unique<CVTGridView>(*doc_, kind, grids_.emplace_back(), window_));
    CVTGridView& view = *views_.back();
    GridModel& grid = view.Grid();
    grid.SetRowCount(4);
    grid.SetColumnCount(3);
    // The guard lives until the method returns, so it covers both the cell texts and the styles
    // written in the loop.
    GridModel::LockReleased unlocked(grid);
    // The combo style is what marks column 3 as status cells; columns 1 and 2 stay plain, which
    // the refusal tests rely on. The cells read "Viewed" although the items hold status 1, so cell
    // text and item status can be told apart.
    CellStyle status;
    status.control = CellControl::StatusCombo;
    status.choices = view.StatusChoices();
    for (int row = 2; row <= 4; ++row) {
      (void)grid.SetValue(row, 3, "Viewed");
      (void)grid.ApplyStyle({row, 3, row, 3}, status);
    }
    // Maps grid row to item index, out of order on purpose: row 3 shows item 0, so code that took
    // the row number for the index would change the wrong item. Row 1 has no item, and item 1 is
    // in no row.
    view.SlotRecord().rowItems = {{2, 2}, {3, 0}, {4, 3}};
    return view;
  }
  int StatusOf(int index) const { return doc_->GetItem(index)->status.nStatus; }
  std::unique_ptr<CScriptDoc> doc_;
  // A deque, because emplace_back at its end leaves references to the earlier grids valid; a view
  // made by a first ListView call still has its grid after a second call.
  std::deque<GridModel> grids_;
  RecordingReportWindow window_;
  // Declared last so that the views are destroyed before the grids, the window and the document
  // they were built on.
  std::vector<std::unique_ptr<CVTGridView>> views_;
};

// The choice is made at row 3, which maps to item 0. The test then follows it through the item's
// status and its changedBy, the document's modified flag, the cell's text and colour, and the
// update sent to the views.
TEST_F(ReportItemCommandsTest, AChosenStatusGoesToTheRowsItemAndShowsInItsColour) {
  CVTGridView& view = ListView(8);
  // The choices are the names of the status types joined by line feeds, the form the combo style
  // takes.
  EXPECT_EQ(view.StatusChoices(), "Viewed\nReviewed");
  ASSERT_TRUE(OnStatusChosen(view, 3, 3, "Reviewed"));
  EXPECT_EQ(StatusOf(0), 3);
  EXPECT_EQ(StatusOf(2), 1); // the other rows' items keep theirs
  EXPECT_FALSE(doc_->GetItem(0)->status.changedBy.empty());
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(view.Grid().ValueText(3, 3), "Reviewed");
  EXPECT_EQ(view.Grid().OwnStyle(3, 3).textColour, kReviewedColour);
  // Stops the test here if no update was sent, since back() on an empty container is undefined.
  ASSERT_FALSE(viewFrame_->calls.empty());
  EXPECT_EQ(viewFrame_->calls.back(), "update -1/27");
}

TEST_F(ReportItemCommandsTest, ANameNotInTheListOrARowWithoutAnItemChangesNothing) {
  CVTGridView& view = ListView(9);
  // An unknown name, an empty one and one that differs in case alone: "reviewed" is refused, so
  // names are matched case-sensitively.
  for (const std::string name : {"Approved", "", "reviewed"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OnStatusChosen(view, 2, 3, name));
  }
  // With its mapping gone, row 4 still has a status cell and the name is valid, so the refusal can
  // come from the missing item alone.
  view.SlotRecord().rowItems.erase(4);
  EXPECT_FALSE(OnStatusChosen(view, 4, 3, "Reviewed"));
  for (const int index : {0, 1, 2, 3}) EXPECT_EQ(StatusOf(index), 1) << index;
  EXPECT_EQ(view.Grid().ValueText(2, 3), "Viewed");
  EXPECT_FALSE(view.Grid().OwnStyle(2, 3).textColour.has_value());
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_TRUE(viewFrame_->calls.empty());
}

TEST_F(ReportItemCommandsTest, ANonDefaultAttributeOrderStopsEveryStatusEdit) {
  CVTGridView& view = ListView(8);
  view.Grid().SetCurrentCell(std::make_pair(2, 3));
  // Checked before the order changes, so the refusals below are due to the attribute order and not
  // to the cell or the row.
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdApplyStatusToDisplay).enabled);
  doc_->ProjectSettings().AttributeMaps = {1, 0};
  for (const int command : {kCmdApplyStatusToDisplay, kCmdApplyStatusToSelection}) {
    const CommandUpdate update = UpdateGridViewCommand(view, command);
    EXPECT_FALSE(update.enabled) << command;
    EXPECT_EQ(update.reason, platform::GetResourceString(platform::kIdsGridStatusNeedsKeyOrder));
  }
  // Running the command and choosing in the cell are tried as well, since a disabled state alone
  // would not show that the edit itself is stopped.
  EXPECT_FALSE(RunGridViewCommand(view, kCmdApplyStatusToDisplay));
  EXPECT_FALSE(OnStatusChosen(view, 2, 3, "Reviewed"));
  for (const int index : {0, 1, 2, 3}) EXPECT_EQ(StatusOf(index), 1) << index;
}

TEST_F(ReportItemCommandsTest, TheCurrentCellsStatusGoesToEveryListedItem) {
  CVTGridView& view = ListView(8);
  // Without a status cell as the current cell there is nothing to apply.
  view.Grid().SetCurrentCell(std::make_pair(2, 1));
  // Column 1 has no status combo, so the current cell offers no status to hand out.
  const CommandUpdate refused = UpdateGridViewCommand(view, kCmdApplyStatusToDisplay);
  EXPECT_FALSE(refused.enabled);
  EXPECT_EQ(refused.reason, platform::GetResourceString(platform::kIdsGridNoStatusCell));
  {
    // Writes the text straight into the cell, past OnStatusChosen, so item 3 still has status 1.
    // When the command then sets item 3 to 3 along with items 2 and 0, the status must have come
    // from the cell's text and not from the row's item. The block ends the guard before the
    // command runs.
    GridModel::LockReleased unlocked(view.Grid());
    (void)view.Grid().SetValue(4, 3, "Reviewed");
  }
  view.Grid().SetCurrentCell(std::make_pair(4, 3));
  EXPECT_TRUE(RunGridViewCommand(view, kCmdApplyStatusToDisplay));
  EXPECT_EQ(StatusOf(2), 3);
  EXPECT_EQ(StatusOf(0), 3);
  EXPECT_EQ(StatusOf(3), 3);
  EXPECT_EQ(StatusOf(1), 1); // not listed
  EXPECT_EQ(viewFrame_->calls.back(), "update -1/0");
  // A cell whose text is no status sets none (0) on every listed item.
  {
    GridModel::LockReleased unlocked(view.Grid());
    (void)view.Grid().SetValue(4, 3, "NA");
  }
  // Unlike OnStatusChosen, which refuses a name that is not in the list, this command succeeds
  // with one and resets the listed items to 0.
  EXPECT_TRUE(RunGridViewCommand(view, kCmdApplyStatusToDisplay));
  for (const int index : {2, 0, 3}) EXPECT_EQ(StatusOf(index), 0) << index;
}

TEST_F(ReportItemCommandsTest, ApplyStatusToSelectionHandsTheCurrentRowsItemToTheSelectionWindow) {
  CVTGridView& view = ListView(8);
  // Row 3 shows item 0: its status goes to the items chosen in the window.
  view.Grid().SetCurrentCell(std::make_pair(3, 3));
  ASSERT_TRUE(UpdateGridViewCommand(view, kCmdApplyStatusToSelection).enabled);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdApplyStatusToSelection));
  // The window receives the item index 0, not the row number 3.
  EXPECT_EQ(window_.statusSources, std::vector<int>{0});
  for (const int index : {0, 1, 2, 3}) EXPECT_EQ(StatusOf(index), 1) << "the window applies, not the command";
  // A status cell whose row shows no item has no status to give.
  view.SlotRecord().rowItems.erase(3);
  // The current cell is still a status cell, so the refusal now names the missing row item.
  const CommandUpdate refused = UpdateGridViewCommand(view, kCmdApplyStatusToSelection);
  EXPECT_FALSE(refused.enabled);
  EXPECT_EQ(refused.reason, platform::GetResourceString(platform::kIdsGridNoRowItem));
  EXPECT_FALSE(RunGridViewCommand(view, kCmdApplyStatusToSelection));
  // Not a status cell: nothing to apply.
  view.Grid().SetCurrentCell(std::make_pair(2, 1));
  EXPECT_FALSE(UpdateGridViewCommand(view, kCmdApplyStatusToSelection).enabled);
  // Still the one entry from the first run: the refused run did not reach the window.
  EXPECT_EQ(window_.statusSources, std::vector<int>{0});
}

TEST_F(ReportItemCommandsTest, TheOutlierCommandsFollowTheRowsItemThroughTheMainWindow) {
  CVTGridView& view = ListView(5);
  // Makes the item of row 2 the active one, so row 3 exercises the path that has to select another
  // item first and row 2 the path that does not.
  doc_->AssignActiveIndex(2);
  // Item 0 gets its own outlier setting, which shows as Detect checked; item 2 keeps the one it
  // was made with, which shows as Default checked further down.
  doc_->GetItem(0)->line.options.bOutlier = 1;
  doc_->GetItem(0)->line.options.Outliers.Logic = 1;
  doc_->GetItem(3)->line.nKind = 3; // a group
  view.Grid().SetCurrentCell(std::make_pair(3, 1));
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdOutliersDetect).checked);
  EXPECT_FALSE(UpdateGridViewCommand(view, kCmdOutliersDefault).checked);
  EXPECT_FALSE(UpdateGridViewCommand(view, kCmdOutliersCorrect).checked);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdOutliersCorrect));
  const std::vector<CommandMessage> posted = Posted();
  // Row 3's item 0 is not active, so the message selecting it is posted first and the outlier
  // command after it. In the reverse order the command would come while item 2 was still active.
  ASSERT_EQ(posted.size(), 2U);
  EXPECT_EQ(posted[0].id, kMsgSelectItem);
  EXPECT_EQ(posted[0].lParam, 0);
  EXPECT_EQ(posted[1].id, 2313);
  // The active item's row posts its outlier mode alone; the item's own setting decides.
  view.Grid().SetCurrentCell(std::make_pair(2, 1));
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdOutliersDefault).checked);
  EXPECT_TRUE(RunGridViewCommand(view, kCmdOutliersOff));
  // The posted messages add up over the test: two from row 3 and one more from here.
  ASSERT_EQ(Posted().size(), 3U);
  EXPECT_EQ(Posted().back().id, 2316);
  // A group's row and a row without an item.
  view.Grid().SetCurrentCell(std::make_pair(4, 1));
  EXPECT_EQ(UpdateGridViewCommand(view, kCmdOutliersDetect).reason,
            platform::GetResourceString(platform::kIdsGridRowItemNoEndItem));
  view.Grid().SetCurrentCell(std::make_pair(1, 1));
  EXPECT_FALSE(RunGridViewCommand(view, kCmdOutliersDetect));
  EXPECT_EQ(Posted().size(), 3U);
}

TEST_F(ReportItemCommandsTest, OverrideRowsRefreshOnlyInTheOverrideReportWithADatabase) {
  // This document has no database in either call, yet kind 8 is refused for being the wrong
  // report, so the report kind is checked before the database.
  const CommandUpdate elsewhere = UpdateGridViewCommand(ListView(8), kCmdRefreshOverrideReport);
  EXPECT_FALSE(elsewhere.enabled);
  EXPECT_EQ(elsewhere.reason, platform::GetResourceString(platform::kIdsGridOnlyOverrideReport));
  const CommandUpdate detached = UpdateGridViewCommand(ListView(4), kCmdRefreshOverrideReport);
  EXPECT_FALSE(detached.enabled);
  EXPECT_EQ(detached.reason, platform::GetResourceString(platform::kIdsGridNoDatabase));
}

TEST_F(ReportItemCommandsTest, ACommentNeedsTheTopRowsMainItem) {
  CVTGridView& view = ListView(9);
  // Selections are given as top, left, bottom, right. This one lies in row 1, which has no item.
  view.Grid().AddSelection({1, 1, 1, 3});
  EXPECT_EQ(UpdateGridViewCommand(view, kCmdAddRowItemComment).reason,
            platform::GetResourceString(platform::kIdsGridNoRowItem));
  // Without this the selection in row 1 would remain, and the new one would not be judged alone.
  view.Grid().ClearSelection();
  view.Grid().AddSelection({3, 1, 4, 3});
  EXPECT_TRUE(UpdateGridViewCommand(view, kCmdAddRowItemComment).enabled);
}

TEST_F(ReportItemCommandsTest, TheScrollRestoreStaysInsideTheGrid) {
  CVTGridView& view = ListView(8);
  // The grid has 4 rows and 3 columns, so (3, 2) passes unchanged. In the next call row -1 is
  // raised to 1 and column 99 is lowered to 3.
  view.OnRestoreScroll(3, 2);
  EXPECT_EQ(window_.scrolledTo, (std::pair<int, int>{3, 2}));
  view.OnRestoreScroll(-1, 99);
  EXPECT_EQ(window_.scrolledTo, (std::pair<int, int>{1, 3}));
}

// Outlier report rows 2 and 3 show item A (whose schedule is helper _EV, 0 in every month
// of 2020) at 2020-02 and item B (no schedule) at 2020-03; row 4 shows item C with no period.
class ReportEventCodeCommandsTest : public testing::ReadDataTest {
 protected:
  // Periods are counted as year * 12 + month, so January 2020 is 24241 and February 24242. The
  // count runs on over the year's end: December 2020 is 24252 and January 2021 is 24253.
  static constexpr int kJanuary2020 = 2020 * 12 + 1;
  // Called at the start of each test in place of SetUp. The steps build on each other: the items
  // must be read before they are looked up by name, and the helper must exist before A refers to
  // it. The returned view belongs to the fixture.
  CVTGridView& OutlierRows() {
    doc_ = MakeRealDocument();
    const std::string csv = std::string(testing::kTwoLevelHeader) +
                            ",V1,V2,V3,V4,V5,V6\nEast,A,a,2020,1,12,12,5,6,7,8,9,10\n"
                            "East,B,b,2020,1,12,12,5,6,7,8,9,10\nEast,C,c,2020,1,12,12,5,6,7,8,9,10\n";
    doc_->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("events.csv", csv)}).sources;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this method
    // returns a reference.
    EXPECT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = record.nPpc = 12;
    record.nKind = 2;
    // Gives each month of 2020 an explicit zero, so that a code set later stands out and the
    // neighbouring months can be checked for 0.
    for (int month = 0; month < 12; ++month) record.values[kJanuary2020 + month] = 0.0;
    doc_->HelperHierarchy().AddHelperItem(record, "_EV", true);
    (void)RebuildHelperIndex(*doc_);
    a_ = FindByName(*doc_, "A");
    // Ties A to its schedule by the helper's name, which must match the one passed to
    // AddHelperItem. The reference maps are rebuilt afterwards so that they take in this link.
    doc_->GetItem(a_)->line.ReplaceModifiers("\\EVENT=_EV", true);
    RebuildHelperReferenceMaps(*doc_, -1);
    doc_->ProjectSettings().eventCodes = {{0.0, ""}, {3.0, "Promotion"}, {7.0, "Strike"}};
    view_ = std::make_unique<CVTGridView>(*doc_, 5, grid_, window_);
    view_->Grid().SetRowCount(4);
    view_->Grid().SetColumnCount(3);
    view_->SlotRecord().rowItems = {{2, a_}, {3, FindByName(*doc_, "B")}, {4, FindByName(*doc_, "C")}};
    // Row 4 has an item but no period, and row 3 has a period but an item without a schedule, so
    // each of the two refusals can be provoked separately.
    view_->SlotRecord().rowPeriods = {{2, kJanuary2020 + 1}, {3, kJanuary2020 + 2}};
    return *view_;
  }
  static std::string Reason(const CVTGridView& view, int command) {
    return UpdateGridViewCommand(view, command).reason;
  }
  // Reads through A's own link to the schedule, so it also depends on the link made in OutlierRows
  // and must not be called before it.
  double ScheduleValue(int period) const {
    return doc_->GetItem(a_)->GetEventScheduleItem()->GetSeriesValue(kSeriesHistory, period, false);
  }
  std::unique_ptr<CScriptDoc> doc_;
  GridModel grid_;
  RecordingReportWindow window_;
  std::unique_ptr<CVTGridView> view_;
  int a_ = -1;
};

TEST_F(ReportEventCodeCommandsTest, ACodeEntrySetsItsCodeAtTheRowsPeriodInTheItemsSchedule) {
  CVTGridView& view = OutlierRows();
  // The event code commands take their row from the click, not from the current cell.
  view.SetClickRow(2);
  // The menu of the row binds 2108..2110 to the codes 0, 3 and 7.
  const EventCodeMenu menu = BuildEventCodeMenu(*doc_, a_, kJanuary2020 + 1);
  ASSERT_EQ(menu.entries.size(), 3U);
  EXPECT_TRUE(UpdateGridViewCommand(view, 2109).enabled);
  EXPECT_EQ(Reason(view, 2111), platform::GetResourceString(platform::kIdsGridNoEventCodeEntry));
  // 2110 is the third entry and so carries code 7, which lands at row 2's period, 24242.
  EXPECT_TRUE(RunGridViewCommand(view, 2110));
  EXPECT_EQ(ScheduleValue(kJanuary2020 + 1), 7.0);
  EXPECT_EQ(ScheduleValue(kJanuary2020), 0.0) << "only the row's period changes";
  EXPECT_EQ(ScheduleValue(kJanuary2020 + 2), 0.0);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(RunGridViewCommand(view, 2111)) << "no code behind the entry";
  EXPECT_EQ(ScheduleValue(kJanuary2020 + 1), 7.0);
}

TEST_F(ReportEventCodeCommandsTest, SelectOffersTheProjectsCodesAndSetsTheOnePicked) {
  CVTGridView& view = OutlierRows();
  view.SetClickRow(2);
  // The setup may have marked the document as modified; clearing the flag makes the check after
  // Cancel speak for the command alone.
  doc_->SetModified(false);
  ASSERT_TRUE(UpdateGridViewCommand(view, 2119).enabled);
  // valuesAnswer is still empty, which the recording window returns as a cancelled picker.
  EXPECT_FALSE(RunGridViewCommand(view, 2119)) << "Cancel";
  EXPECT_EQ(ScheduleValue(kJanuary2020 + 1), 0.0);
  EXPECT_FALSE(doc_->IsModified());
  ASSERT_EQ(window_.valuesAsks.size(), 1U);
  EXPECT_EQ(window_.valuesAsks[0].title, "Event Codes");
  std::vector<int> codes;
  for (const auto& [text, code] : window_.valuesAsks[0].choices) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<int>{0, 3, 7}));
  // The schedule holds 0.0 in February, so code 0 is the one offered as chosen.
  EXPECT_EQ(window_.valuesAsks[0].chosen, (std::set<int>{0})) << "the period's code preselected";

  window_.valuesAnswer = std::set<int>{7};
  EXPECT_TRUE(RunGridViewCommand(view, 2119));
  EXPECT_EQ(ScheduleValue(kJanuary2020 + 1), 7.0);
  EXPECT_EQ(ScheduleValue(kJanuary2020 + 2), 0.0) << "only the row's period changes";
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(ReportEventCodeCommandsTest, RowsWithoutAPeriodOrAScheduleAndTheInertEntryChangeNothing) {
  // The menu built next for A puts codes behind the entries, so 2109 cannot be refused below for
  // lacking a code; the refusals then come from the row.
  CVTGridView& view = OutlierRows();
  (void)BuildEventCodeMenu(*doc_, a_, kJanuary2020 + 1);
  struct Case {
    int row;
    int command;
    int reason;
  };
  // Row 4's item C has no schedule either, yet the missing period is reported, so the period is
  // checked first. Entry 2856 is refused even on row 2, which has both a period and a schedule.
  const Case cases[] = {
      {3, 2109, platform::kIdsGridNoEventSchedule}, {4, 2109, platform::kIdsGridNoRowPeriod},
      {1, 2109, platform::kIdsGridNoRowPeriod},     {2, 2856, platform::kIdsGridNoEventSchedule},
      {3, 2119, platform::kIdsGridNoEventSchedule}, {4, 2119, platform::kIdsGridNoRowPeriod},
  };
  for (const Case& c : cases) {
    view.SetClickRow(c.row);
    const CommandUpdate update = UpdateGridViewCommand(view, c.command);
    EXPECT_FALSE(update.enabled) << c.row << " " << c.command;
    EXPECT_EQ(update.reason, platform::GetResourceString(c.reason)) << c.row << " " << c.command;
    EXPECT_FALSE(RunGridViewCommand(view, c.command)) << c.row << " " << c.command;
  }
  // Locked forecasts keep the schedule as it is.
  view.SetClickRow(2);
  // Row 2 with 2109 is a pair that works when unlocked, so the lock is what refuses it here. It is
  // set after the table of cases because it would change their reasons.
  doc_->HierarchyEditing().LockForecasts();
  EXPECT_EQ(Reason(view, 2109), platform::GetResourceString(platform::kIdsGridProjectLocked));
  EXPECT_FALSE(RunGridViewCommand(view, 2109));
  // Looks at the whole year, so a value written to a wrong month by one of the refused commands
  // above would show too.
  for (int month = 0; month < 12; ++month) EXPECT_EQ(ScheduleValue(kJanuary2020 + month), 0.0) << month;
}

} // namespace
} // namespace vantrel::ui
