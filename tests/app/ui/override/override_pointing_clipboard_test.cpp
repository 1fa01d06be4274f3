// Formula pointing, the keyboard filter and the clipboard of the override view on a real
// project (two monthly items of 2020 and 2021 read from a CSV, forecast six months, its
// database on SQLite): a formula started in a cell grows by the references of the cells
// pointed at, Enter completes it with its parentheses closed, Escape drops it, and the
// references name the rows and the period distances a formula reads; copied cells paste
// with their formulas and comments, a whole row copies as its label in braces, and text
// from a spreadsheet pastes into one row.
#include <gtest/gtest.h>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/ui/override/override_clipboard_text.h"
#include "app/ui/override/override_keys.h"
#include "app/ui/override/override_view.h"
#include "tests/app/core/items/formula_test_support.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;
// With three history columns and the totals: Jan 2022 is column 6, Feb 7, Mar 8, the first
// quarter's total 9, Apr 10.
constexpr int kJanuaryColumn = 6;

class OverridePointingTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    formula_test::UseSeparators(formula_test::kPointAndComma);
    OpenProjectAndView({.historyPeriods = 3, .quarterTotals = 1, .yearTotals = 1});
    if (!Ready()) return;
    PrepareFormulas();
    view_->RefreshView();
    FocusOverrideGrid();
  }
  // Starts pointing in the override grid's cell holding the formula.
  void PointAt(int row, int column, const std::string& formula) {
    Store().SetCellFormula(kGridOverride, row, column, view_->GetColumnPeriod(column), formula, false, true,
                           true);
    ASSERT_TRUE(view_->BeginFormulaEdit(row, column, kGridOverride));
  }
  void Select(int grid, GridRange range) {
    GridModel& model = view_->Grid(grid);
    model.ClearSelection();
    model.AddSelection(range);
    model.SetCurrentCell(std::make_pair(range.top, range.left));
  }
  bool Key(int virtualKey, bool shift = false, int target = kGridOverride) {
    OverrideKey key;
    key.target = target;
    key.virtualKey = virtualKey;
    key.shift = shift;
    return view_->FilterKey(key);
  }
};

TEST_F(OverridePointingTest, EditingAFormulaStartsPointingOnlyOnACellThatTakesIt) {
  PointAt(4, kJanuaryColumn, "=100");
  EXPECT_EQ(view_->m_nPointGrid, kGridOverride);
  EXPECT_EQ(view_->m_nPointRow, 4);
  EXPECT_EQ(view_->m_nPointCol, kJanuaryColumn);
  EXPECT_EQ(view_->m_strPointFormula, "=100");
  ASSERT_EQ(form_.editors.size(), 1u);
  EXPECT_EQ(form_.editors[0].text, "=100");
  EXPECT_EQ(view_->Grid(kGridOverride).CurrentCell(), std::make_pair(4, kJanuaryColumn));
  EXPECT_EQ(view_->Grid(kGridOverride).Style(4, kJanuaryColumn).control, CellControl::Edit);

  // A second edit while pointing keeps the pointed cell.
  Store().SetCellFormula(kGridOverride, 5, kJanuaryColumn, kJanuary2022, "=7", false, true, true);
  EXPECT_TRUE(view_->BeginFormulaEdit(5, kJanuaryColumn, kGridOverride));
  EXPECT_EQ(view_->m_nPointRow, 4);

  // A cell the store does not hold, one marked for deletion, the header, the changelog
  // grid: no editor.
  EXPECT_FALSE(view_->BeginFormulaEdit(4, 200, kGridOverride));
  Store().SetDeletePending(kGridOverride, 5, kJanuaryColumn, true);
  EXPECT_FALSE(view_->BeginFormulaEdit(5, kJanuaryColumn, kGridOverride));
  EXPECT_FALSE(view_->BeginFormulaEdit(0, kJanuaryColumn, kGridOverride));
  EXPECT_FALSE(view_->BeginFormulaEdit(4, kJanuaryColumn, kGridChangelog));
  EXPECT_EQ(form_.editors.size(), 2u);
}

TEST_F(OverridePointingTest, ReferencesNameTheRowAndThePeriodDistance) {
  PointAt(4, kJanuaryColumn, "=1");
  const struct {
    int grid, row, column;
    const char* reference;
  } cases[] = {
      {kGridOverride, 1, kJanuaryColumn, "STAT"},
      {kGridOverride, 2, kJanuaryColumn + 2, "BASE[2]"}, // Mar 2022, two periods on
      {kGridOverride, 3, kJanuaryColumn + 1, "INHER[1]"},
      {kGridOverride, 4, kJanuaryColumn, "OVR1"},
      {kGridOverride, 5, kJanuaryColumn + 4, "OVR2[3]"}, // Apr 2022 past the quarter's total
      {kGridOverride, 7, kJanuaryColumn, "HISTFC"},      // N + 5: the forecast row
      {kGridOverride, 2, 3, "BASE[-1]"},                 // Dec 2021
      {kGridOverride, 2, kJanuaryColumn + 3, "BASE"},    // a total column has no distance
      {kGridOverride, 0, kJanuaryColumn, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(view_->GetCellReference(c.grid, c.row, c.column), c.reference) << c.row << "," << c.column;
  EXPECT_EQ(view_->GetSelectionReference(0, true, ','), "");
  EXPECT_EQ(view_->GetSelectionReference(5, true, ','), "");
}

TEST_F(OverridePointingTest, YearOverYearReferencesCountBackFromThePointedPeriod) {
  doc_->Options().DispOverrideHistory = doc_->Options().DispOverrideYearOverYear = 1;
  view_->RefreshView();
  ASSERT_EQ(view_->Grid(kGridYearOverYear).RowCount(), 2); // 2020 and 2021
  const int january = view_->GetPeriodColumn(kJanuary2022);
  PointAt(4, january, "=1");
  // Row 2 is 2021: its January lies 12 periods back, its March 10; 2020's March 22.
  EXPECT_EQ(view_->GetCellReference(kGridYearOverYear, 2, 1), "HIST[-12]");
  EXPECT_EQ(view_->GetCellReference(kGridYearOverYear, 2, 3), "HIST[-10]");
  EXPECT_EQ(view_->GetCellReference(kGridYearOverYear, 1, 3), "HIST[-22]");
}

TEST_F(OverridePointingTest, EnterAfterAFunctionJoinsTheSelectedColumnsAndClosesIt) {
  PointAt(4, kJanuaryColumn, "=100");
  view_->m_strPointFormula = "=SUM("; // typed into the editor
  // Feb, Mar, the quarter's total and Apr of the baseline: three period columns.
  Select(kGridOverride, {2, kJanuaryColumn + 1, 2, kJanuaryColumn + 4});
  view_->PickCell(kGridOverride, 2, kJanuaryColumn + 1);
  EXPECT_TRUE(Key(kVkReturn));
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=SUM(BASE[1],BASE[2],BASE[3])");
  EXPECT_TRUE(view_->m_strPointFormula.empty());
  EXPECT_EQ(view_->m_nPointGrid, 0);
  EXPECT_EQ(view_->Grid(kGridOverride).CurrentCell(), std::make_pair(4, kJanuaryColumn));
  EXPECT_EQ(form_.editors.back().text, "=SUM(BASE[1],BASE[2],BASE[3])");
  EXPECT_FALSE(Store().FindCell(kGridOverride, 4, kJanuaryColumn)->saved);

  // Two open parentheses get two; without a function the cells join by "+".
  PointAt(5, kJanuaryColumn, "=1");
  view_->m_strPointFormula = "=((";
  Select(kGridOverride, {4, kJanuaryColumn + 1, 4, kJanuaryColumn + 2});
  EXPECT_TRUE(Key(kVkReturn));
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn), "=((OVR1[1]+OVR1[2]))");

  // Without pointing Enter goes on to the grid.
  EXPECT_FALSE(Key(kVkReturn));
}

TEST_F(OverridePointingTest, OperatorKeysInsertTheCurrentCellAndPointingGoesOn) {
  PointAt(5, kJanuaryColumn, "=1");
  view_->m_strPointFormula = "=";
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  EXPECT_TRUE(Key(kVkPadMultiply));
  EXPECT_EQ(view_->m_strPointFormula, "=OVR1*");
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn), "=OVR1*");
  Select(kGridOverride, {2, kJanuaryColumn + 1, 2, kJanuaryColumn + 1});
  EXPECT_FALSE(Key(kVkSlashKey, true)); // "?" adds nothing
  EXPECT_TRUE(Key(kVkDigit0, true));    // ")"
  EXPECT_EQ(view_->m_strPointFormula, "=OVR1*BASE[1])");
  EXPECT_EQ(view_->m_nPointRow, 5);

  // A double-click after an operator completes the formula.
  view_->m_strPointFormula = "=OVR1+";
  Select(kGridOverride, {2, kJanuaryColumn, 2, kJanuaryColumn});
  view_->OnGridCellDoubleClicked(2, kJanuaryColumn);
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn), "=OVR1+BASE");
  EXPECT_TRUE(view_->m_strPointFormula.empty());
  EXPECT_EQ(view_->m_nPointGrid, 0);

  // Without pointing the operator keys go on to the grid.
  EXPECT_FALSE(Key(kVkPlusKey));
}

TEST_F(OverridePointingTest, AClickPreviewsInRedAndEscapeRestoresTheStoredFormula) {
  PointAt(4, kJanuaryColumn, "=100");
  const GridModel& grid = view_->Grid(kGridOverride);
  view_->m_strPointFormula = "=SUM(";
  Select(kGridOverride, {2, kJanuaryColumn + 2, 2, kJanuaryColumn + 2});
  view_->OnGridCellClicked(2, kJanuaryColumn + 2);
  EXPECT_EQ(grid.ValueText(4, kJanuaryColumn), "=SUM(BASE[2]");
  EXPECT_EQ(grid.Style(4, kJanuaryColumn).textColour, MakeColour(206, 22, 32));
  EXPECT_EQ(view_->m_strPointFormula, "=SUM(");
  EXPECT_EQ(view_->m_nPickGrid, kGridOverride);
  EXPECT_EQ(view_->m_nPickRow, 2);
  EXPECT_EQ(view_->m_nPickCol, kJanuaryColumn + 2);
  // A click on the pointed cell itself previews nothing.
  view_->PickCell(kGridOverride, 4, kJanuaryColumn);
  EXPECT_EQ(view_->m_nPickRow, 2);

  EXPECT_TRUE(Key(kVkEscape));
  EXPECT_TRUE(view_->m_strPointFormula.empty());
  EXPECT_EQ(view_->m_nPointGrid, 0);
  EXPECT_EQ(view_->m_nPickGrid, 0);
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=100");
  EXPECT_EQ(grid.DisplayText(4, kJanuaryColumn), "100.00"); // "=100" in the row's two decimals
  EXPECT_NE(grid.ValueText(4, kJanuaryColumn), "=SUM(BASE[2]");
  EXPECT_NE(grid.Style(4, kJanuaryColumn).textColour, MakeColour(206, 22, 32));

  // Escape is consumed on the grids with or without pointing, not on other controls.
  EXPECT_TRUE(Key(kVkEscape));
  EXPECT_TRUE(Key(kVkEscape, false, kGridRows));
  EXPECT_FALSE(Key(kVkEscape, false, kKeyToOtherControl));
  EXPECT_FALSE(Key(kVkEscape, false, kGridChangelog));
}

TEST_F(OverridePointingTest, OperatorKeysByCodeAndShiftState) {
  const struct {
    int key;
    bool shift;
    char op;
  } cases[] = {{kVkPlusKey, false, '+'},  {kVkPlusKey, true, '+'},    {kVkPadPlus, false, '+'},
               {kVkMinusKey, false, '-'}, {kVkPadMinus, true, '-'},   {kVkPadMultiply, false, '*'},
               {kVkDigit8, true, '*'},    {kVkDigit8, false, 0},      {kVkSlashKey, false, '/'},
               {kVkSlashKey, true, 0},    {kVkPadDivide, false, '/'}, {kVkDigit0, true, ')'},
               {kVkDigit0, false, 0},     {kVkCommaKey, false, ';'},  {kVkCommaKey, true, 0},
               {kVkReturn, false, 0}};
  for (const auto& c : cases) EXPECT_EQ(PointingOperatorOfKey(c.key, c.shift, ';'), c.op) << c.key << c.shift;
  EXPECT_EQ(CloseOpenParentheses("=((1"), "=((1))");
  EXPECT_EQ(CloseOpenParentheses("=(1)+(2"), "=(1)+(2)");
  EXPECT_EQ(CloseOpenParentheses("=1)"), "=1)");
  EXPECT_EQ(CloseOpenParentheses("=IF(A=\"(\""), "=IF(A=\"(\")");
}

TEST_F(OverridePointingTest, ZoomAppliesToThreeGridsAndNotTheChangelog) {
  view_->OnGridZoom(150);
  for (const int grid : {kGridYearOverYear, kGridOverride, kGridRows})
    EXPECT_EQ(view_->Grid(grid).Zoom(), 150);
  EXPECT_EQ(view_->Grid(kGridChangelog).Zoom(), 100);
}

TEST_F(OverridePointingTest, AWholeRowCopiesItsLabelInBracesAndTheHeaderRowItsLabel) {
  const GridModel& grid = view_->Grid(kGridOverride);
  Select(kGridOverride, {4, 0, 4, 0});
  EXPECT_TRUE(view_->OnUpdateCopy());
  view_->OnCopy();
  EXPECT_EQ(form_.clipboard, "{" + grid.ValueText(4, 0) + "}");
  EXPECT_FALSE(view_->m_bClipFromCut);
  Select(kGridOverride, {0, 0, 0, 0});
  view_->OnCopy();
  EXPECT_EQ(form_.clipboard, grid.ValueText(0, 0));
  // Two whole rows through their headers cannot be copied.
  Select(kGridOverride, {4, 0, 5, 0});
  EXPECT_FALSE(view_->OnUpdateCopy());
}

TEST_F(OverridePointingTest, CopiedCellsPasteWithFormulasAndCommentsPastTheTotalColumn) {
  for (const auto& [column, formula] :
       {std::pair{kJanuaryColumn, "=10"}, std::pair{kJanuaryColumn + 1, "=20"},
        std::pair{kJanuaryColumn + 2, "=OVR2*2"}})
    Store().SetCellFormula(kGridOverride, 4, column, view_->GetColumnPeriod(column), formula, false, true,
                           true);
  Store().SetCellComment(kGridOverride, 4, kJanuaryColumn, "promo", true);
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn + 2});
  view_->OnCopy();
  EXPECT_TRUE(view_->m_bClipEditable);
  // The shown texts, tab-separated, one row.
  const ClipboardCells copied = ParseClipboardText(form_.clipboard);
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied[0].size(), 3u);

  // Into OVR2 from February: Feb, Mar, (the quarter's total), Apr.
  Select(kGridOverride, {5, kJanuaryColumn + 1, 5, kJanuaryColumn + 1});
  view_->OnPaste();
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn + 1), "=10");
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn + 2), "=20");
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn + 3), ""); // the total column
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn + 4), "=OVR2*2");
  EXPECT_EQ(Store().GetComment(kGridOverride, 5, kJanuaryColumn + 1), "promo");
  EXPECT_FALSE(Store().FindCell(kGridOverride, 5, kJanuaryColumn + 1)->saved);
  EXPECT_TRUE(view_->HasPendingEdits());

  // One copied cell fills every column of the target.
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  view_->OnCopy();
  Select(kGridOverride, {5, kJanuaryColumn + 4, 5, kJanuaryColumn + 6});
  view_->OnPaste();
  for (const int column : {kJanuaryColumn + 4, kJanuaryColumn + 5, kJanuaryColumn + 6})
    EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, column), "=10") << column;

  // A paste over two rows writes nothing.
  Store().ClearCellFormula(kGridOverride, 5, kJanuaryColumn);
  Select(kGridOverride, {4, kJanuaryColumn, 5, kJanuaryColumn});
  view_->OnPaste();
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn), "");
}

TEST_F(OverridePointingTest, ACutCellPastedElsewhereIsMarkedForDeletion) {
  Store().SetCellFormula(kGridOverride, 4, kJanuaryColumn, kJanuary2022, "=10", false, true, true);
  Store().SetCellComment(kGridOverride, 4, kJanuaryColumn, "promo", true);
  view_->Grid(kGridOverride).SetValue(4, kJanuaryColumn, "10");
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  view_->OnCut();
  EXPECT_TRUE(view_->m_bClipFromCut);
  EXPECT_EQ(view_->Grid(kGridOverride).ValueText(4, kJanuaryColumn), "");
  EXPECT_EQ(form_.clipboard, "10\r\n");
  Select(kGridOverride, {5, kJanuaryColumn + 1, 5, kJanuaryColumn + 1});
  view_->OnPaste();
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 5, kJanuaryColumn + 1), "=10");
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, 4, kJanuaryColumn));
  EXPECT_FALSE(Store().HasComment(kGridOverride, 4, kJanuaryColumn));
  EXPECT_FALSE(view_->m_bClipFromCut);
}

TEST_F(OverridePointingTest, SpreadsheetTextPastesItsFirstRowIntoTheTargetRow) {
  std::string text = "5\t6\t7\t8\r\n";
  for (int row = 2; row <= 10000; ++row) text += "1\t2\t3\t4\r\n";
  form_.WriteClipboardText(text); // put there by another program
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  view_->OnPaste();
  const GridModel& grid = view_->Grid(kGridOverride);
  EXPECT_EQ(grid.ValueText(4, kJanuaryColumn), "5");
  EXPECT_EQ(grid.ValueText(4, kJanuaryColumn + 1), "6");
  EXPECT_EQ(grid.ValueText(4, kJanuaryColumn + 2), "7");
  EXPECT_EQ(grid.ValueText(4, kJanuaryColumn + 4), "8"); // past the quarter's total
  EXPECT_EQ(grid.ValueText(5, kJanuaryColumn), "");      // the other rows are left out

  // An empty clipboard pastes nothing.
  form_.WriteClipboardText("");
  Select(kGridOverride, {5, kJanuaryColumn, 5, kJanuaryColumn});
  view_->OnPaste();
  EXPECT_EQ(grid.ValueText(5, kJanuaryColumn), "");
}

TEST_F(OverridePointingTest, CutAndPasteAreDisabledOnTheOverrideGridInRowStoreMode) {
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  EXPECT_TRUE(view_->OnUpdateCut());
  Select(kGridOverride, {1, kJanuaryColumn, 1, kJanuaryColumn});
  EXPECT_FALSE(view_->OnUpdateCut()); // the statistical forecast takes no edits
  doc_->Options().OverrideMode83 = 1;
  Select(kGridOverride, {5, kJanuaryColumn, 5, kJanuaryColumn});
  EXPECT_FALSE(view_->OnUpdateCut());
  EXPECT_TRUE(view_->OnUpdateCopy());
}

// Pointing while the cell's in-place editor stays open: keys typed into the editor, and
// clicks on other cells, as the form passes them on.
class OverrideEditorPointingTest : public OverridePointingTest {
 protected:
  // A key typed into the open editor of a cell of the override grid.
  bool EditorKey(int virtualKey, bool shift = false, bool ctrl = false) {
    OverrideKey key;
    key.target = kGridOverride;
    key.virtualKey = virtualKey;
    key.shift = shift;
    key.ctrl = ctrl;
    key.editorActive = true;
    return view_->FilterKey(key);
  }
  // A click on (grid, row, column) while the editor of row 4's January cell shows the text;
  // the form then counts the clicked grid as the focus grid.
  bool Click(int grid, int row, int column, std::string& text) {
    form_.focusGrid = grid;
    const bool pointed =
        view_->PointFromOpenEditor(kGridOverride, 4, kJanuaryColumn, grid, row, column, text);
    if (!pointed) form_.focusGrid = kGridOverride;
    return pointed;
  }
  static constexpr Colour kRed = MakeColour(206, 22, 32);
};

// "=SUM(" typed, a click, the list separator, a click and Enter: both references end up in
// the stored formula. Before a click the keys are the editor's text, so typing goes on.
TEST_F(OverrideEditorPointingTest, KeysReachThePointingOnlyOnceAPickedReferenceShows) {
  Store().SetCellFormula(kGridOverride, 4, kJanuaryColumn, kJanuary2022, "=100", false, true, true);
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  const struct {
    int key;
    bool shift, ctrl;
    const char* what;
  } typing[] = {
      {kVkDigit8, false, false, "8"},
      {kVkDigit8, true, false, "*"},
      {kVkDigit0, true, false, ")"},
      {'S', false, false, "S"},
      {kVkCommaKey, false, false, ","},
      {kVkPlusKey, false, false, "+"},
      {kVkPadMinus, false, false, "pad -"},
      {kVkReturn, false, false, "Enter"},
      {kVkF2, false, false, "F2"},
      {kVkDelete, false, false, "Delete"},
      {kVkInsert, true, false, "Shift+Insert"},
      {kVkLetterC, false, true, "Ctrl+C"},
      {kVkLetterV, false, true, "Ctrl+V"},
  };
  for (const auto& k : typing) EXPECT_FALSE(EditorKey(k.key, k.shift, k.ctrl)) << k.what;
  // Pointing from F2 has not picked a cell yet: the keys still type.
  ASSERT_TRUE(view_->BeginFormulaEdit(4, kJanuaryColumn, kGridOverride));
  for (const auto& k : typing) EXPECT_FALSE(EditorKey(k.key, k.shift, k.ctrl)) << k.what << " after F2";
  EXPECT_EQ(view_->m_strPointFormula, "=100");
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=100");
  EXPECT_TRUE(EditorKey(kVkEscape));
  EXPECT_FALSE(view_->IsPointing());

  std::string text = "=SUM(";
  ASSERT_TRUE(Click(kGridOverride, 2, kJanuaryColumn + 1, text));
  EXPECT_EQ(text, "=SUM(BASE[1]");
  EXPECT_TRUE(view_->PreviewShown());
  EXPECT_EQ(view_->Grid(kGridOverride).Style(4, kJanuaryColumn).textColour, kRed);
  EXPECT_TRUE(EditorKey(kVkCommaKey));
  EXPECT_EQ(view_->m_strPointFormula, "=SUM(BASE[1],");
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=SUM(BASE[1],");
  EXPECT_EQ(view_->PointingEditorText(), "=SUM(BASE[1],");
  EXPECT_EQ(form_.editors.back().text, "=SUM(BASE[1],");
  EXPECT_FALSE(view_->PreviewShown());
  // A second operator before the next click would name the pointed cell itself: typed.
  EXPECT_FALSE(EditorKey(kVkPlusKey));

  text = view_->PointingEditorText();
  ASSERT_TRUE(Click(kGridOverride, 2, kJanuaryColumn + 2, text));
  EXPECT_EQ(text, "=SUM(BASE[1],BASE[2]");
  EXPECT_TRUE(EditorKey(kVkReturn));
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=SUM(BASE[1],BASE[2])");
  EXPECT_FALSE(view_->IsPointing());
  EXPECT_EQ(view_->Grid(kGridOverride).CurrentCell(), std::make_pair(4, kJanuaryColumn));

  // What the editor does once the filter took its key.
  EXPECT_EQ(EditorAfterFilteredKey(kVkEscape), EditorAfterKey::kCancel);
  EXPECT_EQ(EditorAfterFilteredKey(kVkReturn), EditorAfterKey::kConfirm);
  EXPECT_EQ(EditorAfterFilteredKey(kVkF9), EditorAfterKey::kKeepOpen);
  EXPECT_EQ(EditorAfterFilteredKey(kVkCommaKey), EditorAfterKey::kKeepOpen);
}

// F9 in the open editor shows the cell's computed value there and keeps its formula; on the
// grid without an editor it is not the filter's.
TEST_F(OverrideEditorPointingTest, F9InTheOpenEditorShowsTheValueAndKeepsTheFormula) {
  Store().SetCellFormula(kGridOverride, 4, kJanuaryColumn, kJanuary2022, "=2*3", false, true, true);
  view_->RecalculateCells();
  Select(kGridOverride, {4, kJanuaryColumn, 4, kJanuaryColumn});
  EXPECT_FALSE(Key(kVkF9));
  EXPECT_FALSE(EditorKey(kVkF9, false, true)); // Ctrl+F9
  EXPECT_TRUE(form_.editors.empty());
  EXPECT_TRUE(EditorKey(kVkF9));
  ASSERT_FALSE(form_.editors.empty());
  EXPECT_EQ(form_.editors.back().text, "=6");
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=2*3");
  EXPECT_TRUE(view_->HasPendingEdits());
}

// A click from the open editor points only while its text ends with an operator (or is
// the one being pointed); a text typed over after a pick becomes the pointing text.
TEST_F(OverrideEditorPointingTest, AClickPointsFromTheEditorsTextWhenItEndsWithAnOperator) {
  Store().SetCellFormula(kGridOverride, 4, kJanuaryColumn, kJanuary2022, "=100", false, true, true);
  std::string text = "=5";
  EXPECT_FALSE(Click(kGridOverride, 2, kJanuaryColumn, text)); // the click ends the edit
  EXPECT_FALSE(view_->IsPointing());
  text = "=1+";
  EXPECT_FALSE(Click(kGridOverride, 4, kJanuaryColumn, text)); // the edited cell itself
  EXPECT_FALSE(Click(kGridOverride, 0, kJanuaryColumn, text)); // the header
  EXPECT_FALSE(Click(kGridChangelog, 1, 1, text));
  EXPECT_EQ(text, "=1+");

  ASSERT_TRUE(Click(kGridOverride, 1, kJanuaryColumn, text));
  EXPECT_EQ(text, "=1+STAT");
  EXPECT_EQ(view_->m_strPointFormula, "=1+");
  EXPECT_EQ(view_->FocusGrid(), kGridOverride);
  // Another click replaces the previewed reference.
  ASSERT_TRUE(Click(kGridOverride, 5, kJanuaryColumn + 1, text));
  EXPECT_EQ(text, "=1+OVR2[1]");
  EXPECT_EQ(view_->m_strPointFormula, "=1+");

  // The planner typed over the preview: the new text points from here on.
  text = "=7*";
  ASSERT_TRUE(Click(kGridOverride, 2, kJanuaryColumn, text));
  EXPECT_EQ(text, "=7*BASE");
  EXPECT_EQ(view_->m_strPointFormula, "=7*");
  // Typed over with a complete formula: the click ends the edit and the pointing.
  text = "=7*3";
  EXPECT_FALSE(Click(kGridOverride, 2, kJanuaryColumn + 1, text));
  EXPECT_FALSE(view_->IsPointing());

  // Escape after a pick drops the preview; the stored formula shows again.
  text = "=2-";
  ASSERT_TRUE(Click(kGridOverride, 2, kJanuaryColumn + 1, text));
  EXPECT_TRUE(EditorKey(kVkEscape));
  EXPECT_FALSE(view_->IsPointing());
  EXPECT_EQ(Store().GetCellFormula(kGridOverride, 4, kJanuaryColumn), "=100");
  EXPECT_EQ(view_->Grid(kGridOverride).DisplayText(4, kJanuaryColumn), "100.00");
  EXPECT_NE(view_->Grid(kGridOverride).Style(4, kJanuaryColumn).textColour, kRed);
}

} // namespace
} // namespace vantrel::ui
