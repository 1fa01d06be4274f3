// Typing into the numeric cells of a real grid window: a small grid with two numeric edit
// cells and a read-only text cell. The key that starts an edit goes to the grid's own key
// handling and the next ones into the editor's text box, as typing puts them there, but not
// through the display: the shared display gives its keyboard focus to one test's window at
// a time, and a window of another test taking it would close an open editor (a grid ends its
// edit when the editor loses the focus), so the test keeps focus losses from its grid while it
// types. Every keystroke's text goes through the numeric edit control's check; a refused
// one is not taken, and the cell keeps what it had until the edit ends.
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "app/ui/grid/grid_wnd.h"
#include "app/ui/grid/wx/num_edit_cell_editor.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

// A report kind without a fill, so that nothing but the test writes the grid.
constexpr int kKindWithoutFill = 29;

// Swallows the focus losses of one grid's windows and their children (the editor's text box),
// which another test's window on the shared display would cause at any moment.
class KeepGridFocus final : public wxEventFilter {
 public:
  explicit KeepGridFocus(wxWindow& grid) : grid_(grid) { wxEvtHandler::AddFilter(this); }
  ~KeepGridFocus() override { wxEvtHandler::RemoveFilter(this); }
  KeepGridFocus(const KeepGridFocus&) = delete;
  KeepGridFocus& operator=(const KeepGridFocus&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_KILL_FOCUS) return Event_Skip;
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window != nullptr;
         window = window->GetParent()) {
      if (window == &grid_) return Event_Ignore;
    }
    return Event_Skip;
  }

 private:
  wxWindow& grid_;
};

class NumEditCellTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    if (!Ready()) return;
    frame_ = new wxFrame(nullptr, wxID_ANY, "Numeric cells", wxPoint(40, 40), wxSize(500, 300));
    window_ = new CVTGridWindow(frame_, Doc(), kKindWithoutFill, {});
    GridModel& grid = window_->Model();
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
    {
      GridModel::LockReleased unlocked(grid);
      CellStyle text;
      text.control = CellControl::Static;
      text.readOnly = true;
      CellStyle number;
      number.control = CellControl::NumEdit;
      number.format = CellNumberFormat::Fixed;
      number.decimals = 2;
      grid.SetValue(1, 1, "Units");
      grid.ApplyStyle({1, 1, 3, 1}, text);
      grid.SetNumber(1, 2, 443);
      grid.SetNumber(2, 2, 236);
      grid.ApplyStyle({1, 2, 2, 2}, number);
      grid.ApplyStyle({3, 2, 3, 3}, text);
    }
    window_->SyncFromModel();
    frame_->Show();
    frame_->Raise();
    ASSERT_TRUE(driver_->WaitIdle());
    decimal_ = window_->GridWindow().decimalChar;
    keepFocus_ = std::make_unique<KeepGridFocus>(*window_);
  }
  void TearDown() override {
    keepFocus_.reset();
    if (frame_ != nullptr) frame_->Destroy();
    if (driver_ != nullptr) driver_->WaitIdle();
    OpenProjectTest::TearDown();
  }
  void GoTo(int row, int column) {
    window_->SetGridCursor(row - 1, column - 1);
    driver_->WaitIdle();
  }
  // The first key goes to the grid, which opens the cell's editor when the cell takes one;
  // each further key is inserted at the editor's caret.
  void Type(const std::string& keys) {
    for (const char key : keys) {
      if (!window_->IsCellEditControlShown()) {
        wxKeyEvent typed(wxEVT_CHAR);
        typed.m_keyCode = static_cast<unsigned char>(key);
        typed.m_uniChar = static_cast<unsigned char>(key);
        typed.SetEventObject(window_->GetGridWindow());
        window_->GetGridWindow()->GetEventHandler()->ProcessEvent(typed);
      } else if (auto* text = EditorTextBox()) {
        // At the caret at the end: a text box that got the focus meanwhile selects its text.
        text->SetInsertionPointEnd();
        text->WriteText(wxString(key));
      }
      driver_->WaitIdle();
    }
  }
  // Enter ends the edit and keeps the text; Escape puts the editor back and ends it, as the
  // grid's editor handler does for those keys.
  void Press(int key) {
    if (key == WXK_ESCAPE) {
      wxGridCellEditor* editor =
          window_->GetCellEditor(window_->GetGridCursorRow(), window_->GetGridCursorCol());
      editor->Reset();
      editor->DecRef();
    }
    window_->DisableCellEditControl();
    driver_->WaitIdle();
  }
  wxTextCtrl* EditorTextBox() const {
    wxGridCellEditor* editor =
        window_->GetCellEditor(window_->GetGridCursorRow(), window_->GetGridCursorCol());
    auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    return text;
  }
  std::string EditorText() const {
    auto* editor = dynamic_cast<NumEditCellEditor*>(
        window_->GetCellEditor(window_->GetGridCursorRow(), window_->GetGridCursorCol()));
    std::string text = editor == nullptr ? std::string("(no numeric editor)") : editor->Control().Text();
    if (editor != nullptr) editor->DecRef();
    return text;
  }

  wxFrame* frame_ = nullptr;
  CVTGridWindow* window_ = nullptr;
  char decimal_ = '.';
  std::unique_ptr<KeepGridFocus> keepFocus_;
};

TEST_F(NumEditCellTest, TypedTextsThatAreNoNumberOnTheirWayAreRefusedKeystrokeByKeystroke) {
  const GridModel& grid = window_->Model();
  GoTo(1, 2);
  // "7" replaces the old value; a second decimal character, an exponent and a seventh
  // decimal are each refused where they are typed.
  Type(std::string("75") + decimal_ + decimal_ + "1e23456" + "78");
  ASSERT_TRUE(window_->IsCellEditControlShown()) << "a numeric cell opens its editor on a key";
  EXPECT_EQ(EditorText(), std::string("75") + decimal_ + "123456");
  EXPECT_DOUBLE_EQ(grid.Number(1, 2), 443) << "the cell keeps its value while it is edited";
  Press(WXK_RETURN);
  EXPECT_FALSE(window_->IsCellEditControlShown());
  EXPECT_TRUE(grid.IsNumeric(1, 2));
  EXPECT_DOUBLE_EQ(grid.Number(1, 2), 75.123456);

  // A leading zero before a digit, a plus sign, letters and the thousands character of the
  // wrong kind never get in; a lone minus sign does.
  GoTo(2, 2);
  Type(std::string("0") + "5+x");
  EXPECT_EQ(EditorText(), "0");
  Press(WXK_ESCAPE);
  EXPECT_DOUBLE_EQ(grid.Number(2, 2), 236) << "Escape keeps the old value";
  GoTo(2, 2);
  Type("-1x2");
  EXPECT_EQ(EditorText(), "-12");
  Press(WXK_RETURN);
  EXPECT_DOUBLE_EQ(grid.Number(2, 2), -12);

  const DriveResult shot = driver_->Screenshot(*window_, desktop_test::ArtifactFile("NumEditCellTest.Typed"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

TEST_F(NumEditCellTest, ReadOnlyCellsOpenNoEditor) {
  GoTo(1, 1);
  Type("5");
  EXPECT_FALSE(window_->IsCellEditControlShown());
  EXPECT_EQ(window_->Model().ValueText(1, 1), "Units");
  GoTo(3, 2);
  Type("5");
  EXPECT_FALSE(window_->IsCellEditControlShown()) << "a read-only cell of the numeric column";
  EXPECT_TRUE(window_->Model().ValueText(3, 2).empty());
}

} // namespace
} // namespace vantrel::ui
