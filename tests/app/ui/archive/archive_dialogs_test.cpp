// The archive dialogs' logic without a window: the archive simulation's periods within what
// the replay allows with the label of the first origin they give, and the control panel's
// contents grid on the report grid's model.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/archive/control_panel_grid.h"
#include "app/ui/archive/zelt_init_dlg.h"
#include "app/ui/grid/grid_model.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CZELTInitDlg;

class ZeltInitDlgTest : public SqliteProjectTest {
 protected:
  // Each test reads its own document from a fresh project; the dialogs are built on it, so the
  // fixture keeps it for the length of the test.
  void SetUp() override { doc_ = ReadSqliteProject(FlatAndRisingSales()); }
  std::unique_ptr<CScriptDoc> doc_;
};

// History from January 2020 to December 2021, no holdout: the origin is December 2021 and the
// replay can go back 23 periods, to January 2020.
TEST_F(ZeltInitDlgTest, ThePeriodsStayWithinTheReplayAndLabelTheFirstOrigin) {
  // Periods are numbered year * 12 + month, so December 2021 is 24264. The labels expected below
  // rest on this origin.
  ASSERT_EQ(doc_->Calendar().LastHistoricPeriod(), 2021 * 12 + 12);
  // The 6 is the horizon, offered as the starting value, and 23 is the furthest the replay can go
  // back.
  CZELTInitDlg dialog(*doc_, 6, 23);
  EXPECT_EQ(dialog.Periods(), 6);
  EXPECT_EQ(dialog.FirstOriginLabel(), "2021-Jun") << "December 2021 less six months";
  struct Case {
    int periods;
    int kept;
    const char* label;
  };
  // Values outside 0 to 23 are moved to the nearest end: -3 gives 0 and the origin itself, 50
  // gives 23 and January 2020.
  for (const Case& test : {Case{0, 0, "2021-Dec"}, Case{-3, 0, "2021-Dec"}, Case{12, 12, "2020-Dec"},
                           Case{23, 23, "2020-Jan"}, Case{50, 23, "2020-Jan"}}) {
    dialog.SetPeriods(test.periods);
    EXPECT_EQ(dialog.Periods(), test.kept) << test.periods;
    EXPECT_EQ(dialog.FirstOriginLabel(), test.label) << test.periods;
  }
  CZELTInitDlg beyond(*doc_, 40, 23);
  EXPECT_EQ(beyond.Periods(), 23) << "the horizon is kept within the maximum too";
}

TEST_F(ZeltInitDlgTest, TypedTextIsTakenAsANumberOrRefusedWithTheFieldsMessage) {
  CZELTInitDlg dialog(*doc_, 6, 23);
  // No value means the text was accepted; a refusal returns the message to show.
  EXPECT_EQ(dialog.SetPeriodsText("3", "Periods to simulate"), std::nullopt);
  EXPECT_EQ(dialog.Periods(), 3);
  EXPECT_EQ(dialog.FirstOriginLabel(), "2021-Sep");
  EXPECT_EQ(dialog.SetPeriodsText("99", "Periods to simulate"), std::nullopt);
  EXPECT_EQ(dialog.Periods(), 23) << "a number beyond the range is kept within it";
  // "1.5x" shows that a number at the start is not enough: the whole text has to be one.
  for (const char* text : {"abc", "", "1.5x"}) {
    const std::optional<std::string> refused = dialog.SetPeriodsText(text, "Periods to simulate");
    ASSERT_TRUE(refused.has_value()) << text;
    // The message must contain the field name passed in, so that the user can tell which field is
    // meant.
    EXPECT_NE(refused->find("Periods to simulate"), std::string::npos) << *refused;
    EXPECT_EQ(dialog.Periods(), 23) << "nothing taken from " << text;
  }
}

TEST(ControlPanelGridTest, TheHeaderRowThenOneRowPerTableWithEmptyTablesCovered) {
  const std::vector<std::string> headers{"Table", "Record count", "Last update", "First", "Newest"};
  // The last member marks a table as empty. Only the second row sets it; the view with "NA" also
  // lacks dates but is not marked.
  const std::vector<ControlPanelRow> rows{
      {"ZELT_History", "14400", "2026-12-30 17:24:18", "2021-Jan", "2024-Dec", false},
      {"ZELT_Hotlist", "0", "", "", "", true},
      {"ZELT_View_Slice", "NA", "", "", "", false}};
  ui::GridModel grid;
  ui::FillControlPanelGrid(rows, headers, grid);
  // Three tables and the header row.
  ASSERT_EQ(grid.RowCount(), 4);
  ASSERT_EQ(grid.ColumnCount(), 5);
  // The model counts rows and columns from 1, the vector from 0.
  for (int column = 1; column <= 5; ++column)
    EXPECT_EQ(grid.ValueText(1, column), headers[static_cast<std::size_t>(column - 1)]);
  EXPECT_EQ(grid.ValueText(2, 1), "ZELT_History");
  EXPECT_EQ(grid.ValueText(2, 2), "14400");
  EXPECT_EQ(grid.ValueText(2, 4), "2021-Jan");
  EXPECT_EQ(grid.ValueText(2, 5), "2024-Dec");
  EXPECT_EQ(grid.ValueText(4, 2), "NA") << "a heavy view is named, not counted";
  // The range is row 3, columns 3 to 5: the update and period cells of ZELT_Hotlist, which have
  // nothing to show. Its count of 0 in column 2 stays visible.
  EXPECT_EQ(grid.CoveredRanges(), (std::vector<ui::GridRange>{{3, 3, 3, 5}})) << "the empty table only";
  // Record counts are aligned to the right; the style is completed first because a cell's own
  // style may leave the alignment open.
  EXPECT_EQ(ui::CompleteStyle(grid.OwnStyle(2, 2)).align, ui::CellAlign::Right);

  // A refill over fewer rows leaves nothing of the earlier one.
  ui::FillControlPanelGrid({rows[0]}, headers, grid);
  // The header and the one remaining table; the old covered range must go too, or it would lie
  // over a row that no longer exists.
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_TRUE(grid.CoveredRanges().empty());
  // Reading below the last row gives an empty text rather than an old value.
  EXPECT_EQ(grid.ValueText(3, 1), "");
}

// Row 1 is the header, so with three tables the model rows 2 to 4 map to indexes 0 to 2. The
// header and whatever lies outside the tables give -1.
TEST(ControlPanelGridTest, ModelRowsMapToThePanelsRowsBelowTheHeader) {
  struct Case {
    int modelRow;
    int index;
  };
  for (const Case& test : {Case{0, -1}, Case{1, -1}, Case{2, 0}, Case{4, 2}, Case{5, -1}})
    EXPECT_EQ(ui::ControlPanelRowOf(test.modelRow, 3), test.index) << test.modelRow;
}

} // namespace
} // namespace vantrel::testing
