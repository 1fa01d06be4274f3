// The driver's `set` and `page`: each kind of control takes the text as a user would give it
// and sends the event a user's change sends, in a window of named controls beside the real
// main window; what the dump gives as the lists' values.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/state_dump.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

// A window with a page book; page 0 holds one control of each kind, named by its id.
class ControlsWindow : public wxFrame {
 public:
  ControlsWindow() : wxFrame(nullptr, wxID_ANY, "Controls") {
    // The windows made here with new belong to their parents and go with them; the sizer belongs
    // to the page once SetSizer has taken it.
    auto* book = new wxNotebook(this, wxID_ANY);
    auto* page = new wxPanel(book);
    book->AddPage(page, "First");
    book->AddPage(new wxPanel(book), "Second");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The name set here is what the tests pass to the driver to find the control. Each control is
    // assigned to its member inside the call, so creating, naming and placing stay one step.
    const auto named = [&](wxWindow* control, const char* name) {
      control->SetName(name);
      sizer->Add(control);
    };
    named(edit = new wxTextCtrl(page, wxID_ANY), "1001");
    // The range is 0 to 99 and the start value 5, so setting 42 is a real change within the range.
    named(spin =
              new wxSpinCtrl(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 99, 5),
          "1002");
    named(check = new wxCheckBox(page, wxID_ANY, "Check"), "1003");
    const wxString entries[] = {"Weekly", "Monthly", "Quarterly"};
    named(choice = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, entries), "1004");
    // Multiple selection lets one pattern choose several entries.
    named(
        list = new wxListBox(page, wxID_ANY, wxDefaultPosition, wxSize(200, 100), 3, entries, wxLB_MULTIPLE),
        "1005");
    named(combo =
              new wxComboBox(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 3, entries, wxCB_READONLY),
          "1006");
    // Needed only for the refusal of a disabled control, so no member keeps it.
    auto* disabled = new wxTextCtrl(page, wxID_ANY);
    named(disabled, "1007");
    disabled->Disable();
    named(table = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(300, 80), wxLC_REPORT), "1008");
    table->AppendColumn("Item");
    table->AppendColumn("Message");
    // Inserting makes the row and fills its first column; the second column can be set only once
    // the row exists.
    table->InsertItem(0, "P0001");
    table->SetItem(0, 1, "no history");
    table->InsertItem(1, "P0002");
    // The empty message shows that the dump keeps the tab before an empty last cell.
    table->SetItem(1, 1, "");
    named(ticks = new wxCheckListBox(page, wxID_ANY, wxDefaultPosition, wxSize(200, 100), 3, entries),
          "1009");
    ticks->Check(1);
    page->SetSizer(sizer);
    // Command events travel from a control up through its parents, so handlers bound to the window
    // see those of the whole page. Skip lets other handlers see them too.
    const auto count = [this](wxEvent& event) {
      ++events[event.GetEventType()];
      event.Skip();
    };
    Bind(wxEVT_TEXT, count);
    Bind(wxEVT_SPINCTRL, count);
    Bind(wxEVT_CHECKBOX, count);
    Bind(wxEVT_CHOICE, count);
    Bind(wxEVT_LISTBOX, count);
    Bind(wxEVT_COMBOBOX, count);
    pages = book;
    // Large enough for every control: a list squeezed below its scrollbar's own size makes
    // the toolkit complain.
    SetClientSize(wxSize(480, 720));
    Show();
  }
  wxTextCtrl* edit = nullptr;
  wxSpinCtrl* spin = nullptr;
  wxCheckBox* check = nullptr;
  wxChoice* choice = nullptr;
  wxListBox* list = nullptr;
  wxComboBox* combo = nullptr;
  wxListCtrl* table = nullptr;
  wxCheckListBox* ticks = nullptr;
  wxNotebook* pages = nullptr;
  // Counted by type; asking for a type that was never sent gives 0.
  std::map<wxEventType, int> events;
};

class UiDriverControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once, so driver and window may both be missing when TearDown runs,
    // which is why it checks each of them.
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    driver_ = std::make_unique<UiDriver>(desktop_test::Frame());
    window_ = new ControlsWindow; // destroyed in TearDown
    driver_->WaitIdle();
  }
  void TearDown() override {
    if (window_ != nullptr) window_->Destroy();
    // Destroying a top-level window is put off until idle time, so the wait lets it really go
    // before the next case starts.
    if (driver_) driver_->WaitIdle();
  }
  DriveResult Set(const std::string& name, const std::string& text) {
    // The window is passed along so that the name is looked up among these controls and not in the
    // main window.
    return driver_->SetControl(name, text, window_);
  }
  std::unique_ptr<UiDriver> driver_;
  ControlsWindow* window_ = nullptr;
};

TEST_F(UiDriverControlsTest, EachKindOfControlTakesTheTextAsAUserGivesIt) {
  EXPECT_TRUE(Set("1001", "12,5").ok);
  EXPECT_EQ(window_->edit->GetValue(), "12,5");
  EXPECT_TRUE(Set("1002", "42").ok);
  EXPECT_EQ(window_->spin->GetValue(), 42);
  EXPECT_TRUE(Set("1003", "1").ok);
  EXPECT_TRUE(window_->check->GetValue());
  // The pattern is a regular expression that ignores case: "^month" skips "Weekly" and takes
  // "Monthly".
  EXPECT_TRUE(Set("1004", "^month").ok) << "the first entry the pattern matches, whatever the case";
  EXPECT_EQ(window_->choice->GetStringSelection(), "Monthly");
  EXPECT_TRUE(Set("1005", "ly$").ok) << "a multiple-selection list takes every match";
  wxArrayInt chosen;
  // All three entries end in "ly", so each is selected.
  EXPECT_EQ(window_->list->GetSelections(chosen), 3);
  EXPECT_TRUE(Set("1005", "^q").ok) << "and only those";
  // Only "Quarterly" starts with a q; the earlier choice of three is replaced, not added to.
  EXPECT_EQ(window_->list->GetSelections(chosen), 1);
  EXPECT_TRUE(Set("1006", "WEEK").ok);
  EXPECT_EQ(window_->combo->GetStringSelection(), "Weekly");
  // Each change sent the control's own event, as a user's does.
  const wxEventType sent[] = {wxEVT_TEXT,   wxEVT_SPINCTRL, wxEVT_CHECKBOX,
                              wxEVT_CHOICE, wxEVT_LISTBOX,  wxEVT_COMBOBOX};
  // At least one and not exactly one, since the list, for instance, was set twice above.
  for (const wxEventType type : sent) EXPECT_GE(window_->events[type], 1) << type;
}

TEST_F(UiDriverControlsTest, WhatAControlCannotTakeFailsWithItsReason) {
  // The choice "1004" is refused in two ways: "daily" is a valid pattern that fits no entry, while
  // "(" is no valid pattern.
  const struct {
    const char* name;
    const char* text;
    const char* reason;
  } cases[] = {
      {"1002", "many", "is no number"},      {"1003", "yes", "takes 0 or 1"},
      {"1004", "daily", "no entry of 1004"}, {"1004", "(", "no regular expression"},
      {"1007", "x", "is disabled"},          {"9999", "x", "no control 9999"},
  };
  for (const auto& c : cases) {
    const DriveResult result = Set(c.name, c.text);
    EXPECT_FALSE(result.ok) << c.name << " " << c.text;
    // Looks for the reason anywhere in the text, so the wording around it may change.
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
  }
  // Nothing was chosen when the window was made, so a selection here could only come from one of
  // the refused texts.
  EXPECT_EQ(window_->choice->GetSelection(), wxNOT_FOUND) << "a refused text changes nothing";
}

// A list control's rows one a line with their cells separated by tabs, a check list's
// entries with their ticks, a list's entries, a combo box's text.
TEST_F(UiDriverControlsTest, ListsGiveTheirRowsAsTheirValue) {
  const auto value = [&](const std::string& name) {
    const wxWindow* control = driver_->FindControl(name, window_);
    // A missing control gives a text with its name, so the comparison fails readably instead of
    // using a null pointer.
    return control != nullptr ? DumpWindow(*control)["value"].get<std::string>()
                              : "<no control " + name + ">";
  };
  // Two rows of two cells: the second ends in a tab because its message is empty.
  EXPECT_EQ(value("1008"), "P0001\tno history\nP0002\t");
  EXPECT_EQ(value("1009"), "[ ] Weekly\n[x] Monthly\n[ ] Quarterly");
  EXPECT_EQ(value("1005"), "Weekly\nMonthly\nQuarterly");
  // The combo box starts without a text, so it is set first; its value is then the whole entry,
  // not the pattern.
  EXPECT_TRUE(Set("1006", "quarter").ok);
  EXPECT_EQ(value("1006"), "Quarterly");
}

TEST_F(UiDriverControlsTest, PagesAreCountedFromZeroWithinTheBook) {
  EXPECT_TRUE(driver_->ShowPage(1, window_).ok);
  EXPECT_EQ(window_->pages->GetSelection(), 1);
  // The book has pages 0 and 1, so 2 is the first number past the end.
  const DriveResult past = driver_->ShowPage(2, window_);
  EXPECT_FALSE(past.ok);
  EXPECT_NE(past.reason.find("has 2 pages"), std::string::npos) << past.reason;
  // The refused page leaves the one shown before in place.
  EXPECT_EQ(window_->pages->GetSelection(), 1);
}

} // namespace
} // namespace vantrel::ui
