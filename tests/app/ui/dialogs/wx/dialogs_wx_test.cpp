// The dialog foundation's windows on a display, beside the real main window and its example
// project: the messages list, the progress window and its Cancel, the period range, the
// number fields of the dialog base and the menu adapter. Screenshots go to the artifacts.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <sstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item_records.h"
#include "app/core/items/script_characters.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/check_list_box_ex.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/date_range_dlg.h"
#include "app/ui/dialogs/wx/dir_dialog_view.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/dialogs/wx/file_mgr_dlg.h"
#include "app/ui/dialogs/wx/helper_dlg.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/progress_dlg.h"
#include "app/ui/dialogs/wx/prompt_dialog_views.h"
#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/dialogs/wx/vt_error_dlg.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/shell/wx/wx_dialogs.h"
#include "app/ui/shell/wx/wx_user_prompt.h"
#include "app/ui/testing/step_script.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/testing/wx/ui_script_runner.h"
#include "platform/language/language_texts.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// Fixture for tests that share one main frame within the process. Each test gets its own driver
// over that frame, and the teardown closes the project again, so a test that needs project data
// has to call OpenExample itself.
class DialogsWxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves the driver unset and the test body unrun, but the framework still calls
    // TearDown. That is why TearDown starts by testing the driver.
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    driver_ = std::make_unique<UiDriver>(Frame());
  }
  void TearDown() override {
    if (!driver_) return;
    // The modified flag goes down before the close, so changes a test made to the example do not
    // count as unsaved work when the project is closed.
    if (CScriptDoc* doc = Frame().Document()) doc->SetModified(false);
    Frame().CloseProject();
    // Dialogs given to Destroy() are deleted later, from the event loop. Waiting for idle lets
    // such leftovers go before the next test uses the same frame.
    driver_->WaitIdle();
  }
  // Opens the example project in the shared frame and waits until the program is idle. On failure
  // it prints the texts of the boxes that came up, since those tell why the opening was refused.
  void OpenExample() {
    // Under a German locale one OK is queued in advance for a box that the opening may show. A box
    // without an answer would hold up the opening call.
    if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
    const bool opened = Frame().OpenProject(desktop_test::ExampleProject().string());
    // Drops an answer that the opening did not use. Left in the queue, it would answer the first
    // box of the test itself and shift every later answer by one.
    driver_->Boxes().ClearQueue();
    ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
    ASSERT_TRUE(driver_->WaitIdle());
  }
  // Pumps events for 200 ms first, so that pending layout and paint work is done before the
  // picture is taken. A failed screenshot fails the test but does not end it.
  void Screenshot(const wxWindow& window, const std::string& name) {
    driver_->Pump(std::chrono::milliseconds(200));
    const DriveResult shot = driver_->Screenshot(window, desktop_test::ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
  // Sends the button's command event straight to its handler, without a mouse. ProcessEvent is
  // synchronous, so the effects of the click can be checked on the next line. The event object is
  // set because a handler may ask which control sent the event.
  static void Click(wxWindow& button) {
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
  }
  // Stays null when SetUp skipped the test.
  std::unique_ptr<UiDriver> driver_;
};

// Builds count messages whose items repeat 0, 1, 2, 3: message 6 reads "Item P3" and has item 2.
// Rows 1 to 3 are then overwritten with special cases, so count must be at least 4.
std::vector<MessageEntry> ManyMessages(std::size_t count) {
  std::vector<MessageEntry> messages;
  for (std::size_t i = 0; i < count; ++i)
    messages.push_back(
        {"Item P" + std::to_string(i % 4 + 1) + ": 4 periods per year where the project has 12",
         static_cast<int>(i % 4)});
  // A percent sign and a tab show whether the text is taken literally: used as a format string,
  // "%s" would read an argument that is not there.
  messages[1].text = "100%s done\twith a tab";
  // One very long line of 10,000 characters, for the list, the clipboard text and the drawing.
  messages[2].text = std::string(10'000, 'w');
  // Item -1 marks a message that belongs to no item. Its text still names P4, and later rows such
  // as 7 keep item 3.
  messages[3].item = -1;
  return messages;
}

TEST_F(DialogsWxTest, TheMessagesListShowsTheLimitLineCopiesEveryMessageAndPicksAnItem) {
  // The counts lie just below, on and above the limit. 29,999 messages give 29,999 rows; 30,000
  // and 40,000 both give 30,001, so from the limit on the list holds one line more than 30,000.
  for (const std::size_t count : {std::size_t{29'999}, std::size_t{30'000}, std::size_t{40'000}}) {
    const std::vector<MessageEntry> messages = ManyMessages(count);
    auto* dialog = new CVTErrorDlg(&Frame(), messages);
    EXPECT_EQ(dialog->GetTitle(), "Errors in Data");
    EXPECT_EQ(dialog->List().GetItemCount(), count < 30'000 ? 29'999 : 30'001) << count;
    EXPECT_EQ(dialog->List().GetItemText(1).utf8_string(), "100%s done\twith a tab") << "shown as text";
    if (count == 40'000) {
      dialog->Show();
      // The time is taken round a pump of 100 ms, in which the 40,000 messages are drawn for the
      // first time. The bound of 5 seconds is wide, so a slow machine passes while a list that
      // blocks the loop does not.
      const auto started = std::chrono::steady_clock::now();
      driver_->Pump(std::chrono::milliseconds(100));
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "stays responsive";
      EXPECT_TRUE(dialog->CopyMessages());
      // Another program may hold the clipboard, and then Open() fails. The comparison is left out
      // in that case, while the result of CopyMessages is still checked above.
      if (wxTheClipboard->Open()) {
        wxTextDataObject text;
        if (wxTheClipboard->GetData(text)) {
          const std::string copied = text.GetText().utf8_string();
          // Size and the first 70 characters are compared instead of the whole text, so a failure
          // does not print the text of 40,000 messages.
          EXPECT_EQ(copied.size(), dialog->Model().CopyText().size());
          EXPECT_EQ(copied.substr(0, 70), dialog->Model().CopyText().substr(0, 70));
        }
        wxTheClipboard->Close();
      }
      dialog->List().SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      EXPECT_EQ(dialog->PickedItem(), 2);
      // Row 2 is still selected at this point, as the list allows several selected rows. The -1
      // therefore shows that the picked item follows the latest pick and not the first selected
      // row.
      dialog->List().SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      EXPECT_EQ(dialog->PickedItem(), -1) << "a message without an item";
      // Scrolls near row 30,000, so the screenshot shows the end of the list with the limit line.
      dialog->List().EnsureVisible(29'995);
      Screenshot(*dialog, "DialogsWxTest.MessagesDialog40000");
    }
    // The window was made with new and never run modally, so it has to be destroyed by hand. The
    // deletion itself happens later, in the event loop.
    dialog->Destroy();
  }
}

// The hot-list command takes the selected rows of the list and hands their items on once
// each, in ascending order: three messages of one item give that item once. Every pick of a
// message with an item is told at once, for the navigator.
TEST_F(DialogsWxTest, TheHotListCommandTakesEachItemOfTheSelectedMessagesOnce) {
  const std::vector<MessageEntry> messages = ManyMessages(12);
  // Holds one set for each call of the hot-list callback. The comparison below thus also proves
  // that the command calls it once, and not once per row.
  std::vector<std::set<int>> added;
  std::vector<int> shown;
  auto* dialog = new CVTErrorDlg(
      &Frame(), messages, [&added](const std::set<int>& items) { added.push_back(items); },
      [&shown](int item) { shown.push_back(item); });
  // The rows are picked out of order on purpose. With items repeating every four rows, 8, 0 and 4
  // are item 0, row 3 has none and row 1 is item 1. The picks are thus told as 0, 0, 0, 1, while
  // SelectedRows returns the rows sorted.
  for (const long row : {8L, 0L, 4L, 3L, 1L})
    dialog->List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EXPECT_EQ(dialog->SelectedRows(), (std::vector<int>{0, 1, 3, 4, 8})) << "ascending";
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1}))
      << "each pick with an item is told at once; row 3 has none";
  dialog->AddSelectedToHotList();
  EXPECT_EQ(added, (std::vector<std::set<int>>{{0, 1}})) << "rows 0, 4 and 8 are item 0; row 3 has none";
  dialog->Destroy();
}

TEST_F(DialogsWxTest, TheDocumentShowsItsMessagesInTheMessagesDialogAndEmptiesItsList) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  const int p3 = doc.MainItems().FindItemByPath({"South", "P3"});
  ASSERT_GE(p3, 0);
  // The opening may have left messages of its own, so the expected total is counted from here.
  const int before = static_cast<int>(doc.Messages().Entries().size()); // what the opening collected
  const bool modified = doc.IsModified();
  doc.AddMessage("Row 7 of P3 has 4 periods per year", p3);
  doc.AddMessage("Row 9 has no item", -1);
  // ShowMessages runs a modal dialog and returns after it has ended. The answer must be queued
  // before the call, or the test would wait in the dialog's loop.
  driver_->Boxes().Queue(wxID_OK);
  EXPECT_EQ(doc.ShowMessages(), before + 2);
  ASSERT_FALSE(driver_->Boxes().Shown().empty());
  // For a dialog the driver records the caption as its text, and for a message box the message.
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Errors in Data");
  EXPECT_TRUE(doc.Messages().Entries().empty());
  EXPECT_EQ(doc.IsModified(), modified) << "showing messages changes nothing in the project";
}

// In the program, picking a message of an item shows that item at once: it is the active item
// while the dialog is still open.
TEST_F(DialogsWxTest, PickingAMessageInTheProgramShowsItsItemWhileTheDialogIsOpen) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  const int p3 = doc.MainItems().FindItemByPath({"South", "P3"});
  ASSERT_GE(p3, 0);
  // If P3 were active already, the checks at the end would pass without the pick having done
  // anything.
  ASSERT_NE(doc.GetActiveIndex(), p3);
  doc.AddMessage("Row 7 of P3 has 4 periods per year", p3);
  // Both results start with values that fail the checks, so a dialog that is never found makes the
  // test fail instead of pass unnoticed.
  int activeWhileOpen = -1;
  bool wasOpen = false;
  // Runs inside the dialog's loop, before the queued OK ends it.
  Frame().CallAfter([&doc, &activeWhileOpen, &wasOpen] {
    // Dialogs and controls carry their number as window name, which is how they are found from
    // outside. The lookup is by name because ShowMessages does not hand out the dialog it creates.
    auto* dialog = dynamic_cast<CVTErrorDlg*>(wxWindow::FindWindowByName("149"));
    if (dialog == nullptr) return;
    wasOpen = dialog->IsShown();
    // The last row is the message added above; messages from the opening come before it.
    dialog->List().SetItemState(dialog->List().GetItemCount() - 1, wxLIST_STATE_SELECTED,
                                wxLIST_STATE_SELECTED);
    activeWhileOpen = doc.GetActiveIndex();
  });
  driver_->Boxes().Queue(wxID_OK);
  doc.ShowMessages();
  EXPECT_TRUE(wasOpen);
  EXPECT_EQ(activeWhileOpen, p3);
  EXPECT_EQ(doc.GetActiveIndex(), p3);
}

TEST_F(DialogsWxTest, TheMessagesDialogsHotListCommandAddsThePickedItemsToTheProgramsHotList) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  const int p3 = doc.MainItems().FindItemByPath({"South", "P3"});
  ASSERT_GE(p3, 0);
  // The example may already have items in its hot list, so the growth is compared and not the
  // size.
  const std::size_t listedBefore = doc.HotList().size();
  doc.AddMessage("Row 7 of P3 has 4 periods per year", p3);
  // Without a second argument the message gets no item.
  doc.AddMessage("A message without an item");
  // Runs inside the dialog's loop: selects every row and sends the menu command.
  Frame().CallAfter([] {
    auto* dialog = dynamic_cast<CVTErrorDlg*>(wxWindow::FindWindowByName("149"));
    if (dialog == nullptr) return;
    for (int row = 0; row < dialog->List().GetItemCount(); ++row)
      dialog->List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Sends the command a menu choice would send, without opening the popup menu, which would run
    // a loop of its own.
    wxCommandEvent add(wxEVT_MENU, kCmdAddToHotList);
    dialog->GetEventHandler()->ProcessEvent(add);
  });
  driver_->Boxes().Queue(wxID_OK);
  doc.ShowMessages();
  ASSERT_EQ(doc.HotList().size(), listedBefore + 1) << "only the message with an item adds one";
  // New entries go to the end of the hot list, so the added item is the last one.
  EXPECT_EQ(doc.HotList().back(), p3);
}

TEST_F(DialogsWxTest, TheProgressWindowFollowsTheSinkAndCancelStopsTheNextPump) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  const bool modified = doc.IsModified();
  // The sink and the window both get the range of 20,000. The work reports to the sink, and the
  // window reads its state on each pump.
  doc.Progress().Start(20'000);
  ASSERT_TRUE(doc.CreateProgressDlg(platform::kIdsForecastingItems, 20'000));
  // The search goes by a control inside the window and then up to its parent. The condition keeps
  // GetParent from being called on a null pointer when the control is missing.
  auto* dialog = dynamic_cast<CProgressDlg*>(
      wxWindow::FindWindowByName("3100") ? wxWindow::FindWindowByName("3100")->GetParent() : nullptr);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Model().Step(), 100);
  // Advancing the sink alone does not have to redraw anything; the pump brings the window up to
  // date. 5,000 of 20,000 gives the 25.00% expected below.
  doc.Progress().Advance(5'000);
  EXPECT_TRUE(doc.PumpProgressDlg());
  EXPECT_EQ(dialog->Model().CountsText(), "Forecasting items 5000/20000 (25.00%)");
  wxWindow* cancel = FindControlById(*dialog, 2);
  ASSERT_NE(cancel, nullptr);
  // The click does not close the window or end the work. The next pump returns false, and the work
  // can also find the cancel in the sink, so a loop that watches either of them stops.
  Click(*cancel);
  EXPECT_TRUE(dialog->IsShown()) << "Cancel leaves the window open";
  Screenshot(*dialog, "DialogsWxTest.ProgressDialog");
  EXPECT_FALSE(doc.PumpProgressDlg());
  EXPECT_TRUE(doc.Progress().IsCancelled()) << "the work sees the cancel in the sink";
  // The window goes before the range it shows is reset.
  doc.DestroyProgressDlg();
  doc.Progress().ResetRange();
  EXPECT_FALSE(doc.HasProgressDlg());
  EXPECT_EQ(doc.IsModified(), modified);
}

TEST_F(DialogsWxTest, ThePeriodRangeLabelsFollowTheSpinsAndAStartAfterTheEndIsRefused) {
  // Periods are counted as year times periods per year plus period. November 2019 is 2019 * 12 +
  // 11 = 24239 and February 2021 is 2021 * 12 + 2 = 24254, which are the two numbers passed as the
  // limits.
  const PeriodRef first{2019, 11, 12, 0};
  auto* dialog =
      new CVTDateRangeDlg(&Frame(), DateRangeDialogModel("Import archived forecasts", first, 2021, 2, 12,
                                                         24239, 24254, app::PeriodLabelStyle()));
  dialog->Show();
  auto* start = dynamic_cast<wxSpinCtrl*>(FindControlById(*dialog, 1914));
  auto* end = dynamic_cast<wxSpinCtrl*>(FindControlById(*dialog, 1915));
  auto* firstLabel = dynamic_cast<wxTextCtrl*>(FindControlById(*dialog, 1422));
  ASSERT_TRUE(start && end && firstLabel);
  // The spin fields work on the absolute period numbers and take their limits from the model. The
  // labels beside them show the same period in readable form.
  EXPECT_EQ(start->GetMin(), 24239);
  EXPECT_EQ(start->GetMax(), 24254);
  EXPECT_EQ(end->GetMax(), 24254);
  const std::string before = firstLabel->GetValue().utf8_string();
  // Set through the driver, so that the dialog handles the change as it does one by the user.
  // 24240 is 2019 * 12 + 12, hence December 2019 in the label.
  EXPECT_TRUE(driver_->SetControl("1914", "24240", dialog).ok);
  EXPECT_EQ(firstLabel->GetValue().utf8_string(), "2019-Dec");
  EXPECT_NE(firstLabel->GetValue().utf8_string(), before);
  Screenshot(*dialog, "DialogsWxTest.DateRangeDialog");
  dialog->Destroy();
}

TEST_F(DialogsWxTest, ANumberFieldRefusesTextThatIsNoNumberAndKeepsIt) {
  // The dialog lives on the stack and is shown without a modal loop, so the test can call the
  // field exchange directly.
  CVTDialogEx dialog(117, &Frame(), "Numbers");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The refusal names the field by the label before it, without the ampersand and the colon:
  // "&Alpha:" becomes "Alpha" in the message.
  sizer->Add(new wxStaticText(&dialog, wxID_ANY, "&Alpha:"));
  auto* edit = new wxTextCtrl(&dialog, wxID_ANY);
  // The field exchange finds the control by this name, which is the id 1473 written as text.
  edit->SetName("1473");
  sizer->Add(edit);
  dialog.SetSizerAndFit(sizer);
  dialog.Show();
  double value = 100;
  // With false the value goes into the control, with true the control's text is read into the
  // value. The last two arguments are the permitted range.
  ASSERT_TRUE(dialog.DdxDouble(false, 1473, value, 0, 100));
  EXPECT_EQ(edit->GetValue().utf8_string(), "100" + platform::LocaleInfo::Instance().Decimal())
      << "the user's decimal character";
  // 1e999 looks like a number but is too large for a double, whose largest value is about 1.8e308.
  // ChangeValue sets the text without sending a change event.
  edit->ChangeValue("1e999");
  // The refusal opens a message box, so its OK has to be waiting before the exchange is called.
  driver_->Boxes().Queue(wxID_OK);
  EXPECT_FALSE(dialog.DdxDouble(true, 1473, value, 0, 100));
  ASSERT_FALSE(driver_->Boxes().Shown().empty());
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Please enter a number from 0 to 100 in \"Alpha\".");
  EXPECT_EQ(edit->GetValue(), "1e999") << "the text stays as typed";
  // A refused text leaves the variable as it was, so a caller keeps its last good value.
  EXPECT_EQ(value, 100);
  // A number outside the range is handled differently from text that is no number: 250 with the
  // range -9999 to 50 is accepted and brought down to 50, without a box.
  edit->ChangeValue("250");
  EXPECT_TRUE(dialog.DdxDouble(true, 1473, value, -9999, 50));
  EXPECT_EQ(value, 50);
  dialog.Hide();
}

TEST_F(DialogsWxTest, TheMenuAdapterShowsTheModelsEntries) {
  MenuModel model;
  model.AppendCommand(2608, "Override View");
  model.AppendSeparator();
  // The popup's model is returned by reference and belongs to the outer model, so entries appended
  // to it appear in the outer menu.
  MenuModel& sub = model.AppendPopup("More");
  sub.AppendCommand(3650, "Cut");
  sub.AppendCommand(3651, "Copy");
  // Called on the outer model although the entry sits in the popup: the id is looked up through
  // the submenus as well.
  model.EnableCommand(3650, false);
  const std::unique_ptr<wxMenu> menu = BuildWxMenu(model);
  EXPECT_EQ(WxMenuOutline(*menu), MenuOutline(model));
  EXPECT_EQ(MenuOutline(model)[3], "  Cut #3650 (gray)");
}

TEST_F(DialogsWxTest, TheCheckComboShowsTheCheckedTextsAndTellsItsOwner) {
  wxDialog window(&Frame(), wxID_ANY, "Check combo");
  auto* combo = new CCheckComboBox(&window, 1473);
  FillComboFromVector(combo->Model(), {"A", "B", "C"});
  SetCheckedTexts(combo->Model(), {"B", "C"});
  // Changes made directly in the model do not reach the control's text until it is refreshed.
  combo->RefreshFromModel();
  int changes = 0;
  // The handler sits on the parent window, because a command event travels up from the control.
  // This is the way an owner learns of a change.
  window.Bind(wxEVT_COMBOBOX, [&changes](wxCommandEvent&) { ++changes; });
  // The separator depends on the user's locale, so the expected text is built from it and not
  // written with a fixed comma.
  const std::string separator(1, GetListSeparatorChar());
  EXPECT_EQ(combo->GetValue().utf8_string(), "B" + separator + " C");
  // One toggle sends one event. The new text "A" comes first although it was checked last, as the
  // display follows the order of the list.
  combo->ToggleItem(0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetCheckedTexts(combo->Model()), (StringSet{"A", "B", "C"}));
  EXPECT_EQ(combo->GetValue().utf8_string(), "A" + separator + " B" + separator + " C");
  window.Show();
  Screenshot(window, "DialogsWxTest.CheckCombo");
}

TEST_F(DialogsWxTest, TheCheckListShowsEachEntrysTipAndReadsBackTheChecks) {
  wxDialog window(&Frame(), wxID_ANY, "Check list");
  auto* list = new CCheckListBoxEx(&window, 3190, wxSize(200, 120));
  // The entries carry text, check and a data number; the tips are given by entry index. Entry 1
  // gets no tip, which the test needs further down.
  list->SetEntries({{"Promo", true, 4}, {"Holiday", false, 7}, {"Price", false, 9}},
                   {{0, "Promotions"}, {2, "Price cuts"}});
  EXPECT_EQ(list->GetName(), "3190");
  EXPECT_EQ(list->HotItem(), -1);
  list->SetHotItem(2);
  EXPECT_EQ(list->HotItem(), 2);
  ASSERT_NE(list->GetToolTip(), nullptr);
  EXPECT_EQ(list->GetToolTipText().utf8_string(), "Price cuts");
  list->SetHotItem(1); // an entry without a tip shows none
  EXPECT_EQ(list->GetToolTip(), nullptr);
  list->Check(1, true);
  list->Check(0, false);
  std::vector<std::string> checked;
  // Reads the texts of the checked entries. Only "Holiday" is left, because "Promo" started
  // checked and has just been cleared; the data numbers stay untouched by the checks.
  GetCheckListBoxItems(list->Entries(), checked);
  EXPECT_EQ(checked, (std::vector<std::string>{"Holiday"}));
  EXPECT_EQ(list->Entries()[2].data, 9);
  // Refilled, the old tips and the hot entry go.
  list->SetEntries({{"Promo", false, 0}}, {});
  EXPECT_EQ(list->HotItem(), -1);
  EXPECT_EQ(list->TipOf(0), "");
  window.Show();
  Screenshot(window, "DialogsWxTest.CheckList");
}

// A page with one check row over the document's decimals, in a sheet.
class RowPage final : public CVTPropertyPageEx {
 public:
  // Builds the controls first and names them by id, since the page's base class finds them by
  // these names when the check row is added. The row ties the document's Decimals to check box
  // 1100 and edit 1200.
  RowPage(wxWindow* parent, CScriptDoc& document) : CVTPropertyPageEx(parent, document, 500) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The group style starts a new radio group, so Width and Precision exclude each other.
    auto* width = new wxRadioButton(this, wxID_ANY, "Width", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    width->SetName("1005");
    auto* precision = new wxRadioButton(this, wxID_ANY, "Precision");
    precision->SetName("1004");
    width->SetValue(true);
    auto* check = new wxCheckBox(this, wxID_ANY, "Decimals");
    check->SetName("1100");
    auto* edit = new wxTextCtrl(this, wxID_ANY);
    edit->SetName("1200");
    for (wxWindow* control : std::initializer_list<wxWindow*>{width, precision, check, edit})
      sizer->Add(control);
    SetSizer(sizer);
    OnWidthMode(); // the radios into the page's switches
    AddCheckRow(&document.Options().Decimals, nullptr, 1100, 1200, 1300);
    FinishInit(nullptr); // the one check row is the whole page: it has no defaults to set
  }
  // No value means that no input is refused, so Apply goes through with whatever the row holds.
  std::optional<PageRefusal> RefusedInput() const override { return std::nullopt; }
};

TEST_F(DialogsWxTest, ACheckRowInASheetKeepsItsWidthAndCancelRestoresTheApply) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  // A negative value is a switched-off row that still remembers its number: -13, which is -12 - 1,
  // shows an empty check box and 12 in the edit. Checking the box and applying then stores plain
  // 12.
  doc.Options().Decimals = -13;
  CVTPropertySheetEx sheet(&Frame(), doc, "Options");
  // The page's parent is the sheet's book control and not the sheet, as wxWidgets expects of pages
  // in a book.
  auto* page = new RowPage(sheet.GetBookCtrl(), doc);
  sheet.AddPage(page, "Page");
  sheet.Show();
  auto* check = dynamic_cast<wxCheckBox*>(FindControlById(*page, 1100));
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControlById(*page, 1200));
  ASSERT_TRUE(check && edit);
  EXPECT_FALSE(check->IsChecked());
  EXPECT_EQ(edit->GetValue(), "12");
  EXPECT_TRUE(driver_->SetControl("1100", "1", &sheet).ok);
  EXPECT_TRUE(page->Modified());
  Click(*FindControlById(sheet, 12321)); // Apply
  EXPECT_EQ(doc.Options().Decimals, 12);
  // ChangeValue sends no event, so the row is stored by an explicit call. This puts 20 into the
  // options after the Apply, which gives Cancel something to undo.
  edit->ChangeValue("20");
  page->StoreCheckRows();
  ASSERT_EQ(doc.Options().Decimals, 20);
  Screenshot(sheet, "DialogsWxTest.PropertySheet");
  sheet.Hide();
  // Cancel returns to the state of the last Apply, 12, and not to the -13 from before the sheet
  // was opened.
  page->Cancel();
  EXPECT_EQ(doc.Options().Decimals, 12) << "Cancel goes back to the Apply";
}

TEST_F(DialogsWxTest, TheProgramsTextRangeAndPasswordQuestionsUseTheDialogs) {
  WxDialogs dialogs([] { return static_cast<wxWindow*>(&Frame()); }, nullptr);
  driver_->Boxes().Queue(wxID_OK);
  // The queued OK leaves the prefilled text alone, so the default comes back as the answer.
  EXPECT_EQ(dialogs.EnterText("Name of the layout", "Layout 1"), "Layout 1");
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "VantrelZelt");
  driver_->Boxes().Queue(wxID_CANCEL);
  // A cancelled password question returns no value, which a caller can tell apart from an empty
  // password.
  EXPECT_EQ(dialogs.AskPassword("Password of the project"), std::nullopt);
  int from = 24239;
  int to = 24254;
  driver_->Boxes().Queue(wxID_OK);
  // The two period numbers go in as the start of the range and come back as the choice. OK without
  // a change leaves both as they were.
  EXPECT_TRUE(
      dialogs.ChooseOriginRange("Import archived forecasts", from, to, 12, 0, app::PeriodLabelStyle()));
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Select Range");
  EXPECT_EQ(from, 24239);
  EXPECT_EQ(to, 24254);
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_FALSE(
      dialogs.ChooseOriginRange("Import archived forecasts", from, to, 12, 0, app::PeriodLabelStyle()));
}

TEST_F(DialogsWxTest, TheSavedFileBoxShowsTheNameAndOpensTheFileOrItsFolder) {
  EXPECT_EQ(SavedFileName("Report.xlsx"), "Report.xlsx") << "no separator: the whole path";
  EXPECT_EQ(SavedFileFolder("Report.xlsx"), "");
  std::vector<std::string> opened;
  // Stands in for the program that would open the path. It notes the path and reports success, so
  // nothing is started and the file need not exist.
  const auto open = [&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  // The first button opens the file and the second its folder, each ending the dialog with OK. The
  // folder keeps its final separator: "/tmp/out/Report.xlsx" gives "/tmp/out/".
  for (const int button : {1202, 1203}) {
    CVTFileMgrDlg dialog(&Frame(), "/tmp/out/Report.xlsx", open);
    auto* name = dynamic_cast<wxTextCtrl*>(FindControlById(dialog, 2032));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue(), "Report.xlsx");
    // Queued before ShowModal, so the click runs inside the dialog's own loop and ends it.
    dialog.CallAfter([&dialog, button] { Click(*FindControlById(dialog, button)); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/out/Report.xlsx", "/tmp/out/"}));
}

TEST_F(DialogsWxTest, TheFolderChooserOpensOnTheInitialFolderAndOkFollowsTheRule) {
  platform::TempDir dir;
  // The temporary directory may be reached through a symbolic link. Resolving it first makes the
  // plain text comparisons of paths below hold.
  const std::filesystem::path base = std::filesystem::canonical(dir.path());
  for (const char* name : {"exports", "other"}) std::filesystem::create_directories(base / name);
  CDirDialog logic;
  logic.windowTitle = "Choose the export folder";
  // The slash and the two blanks at the end must be gone from the folder the view selects.
  logic.initialFolder = (base / "exports").string() + "/  ";
  logic.statusText = true;
  // The rule runs for the folder selected at the moment. It writes the status line and decides by
  // its result whether OK is enabled.
  logic.selectionRule = [](const std::string& folder, std::string& status) {
    status = "Writes into " + folder;
    return folder.ends_with("exports");
  };
  {
    // Building the view already applies the rule to the initial folder, so OK and the status line
    // can be checked before the window is shown.
    CDirDialogView view(&Frame(), logic);
    EXPECT_EQ(view.SelectedPath(), (base / "exports").string());
    auto* ok = dynamic_cast<wxButton*>(FindControlById(view, 1));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsEnabled());
    auto* status = dynamic_cast<wxStaticText*>(view.FindWindow("FolderStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetLabel().utf8_string(), "Writes into " + (base / "exports").string());
    view.Show();
    Screenshot(view, "DialogsWxTest.FolderChooser");
    view.SelectFolder((base / "other").string());
    EXPECT_FALSE(ok->IsEnabled()) << "the rule refuses the other folder";
    view.Hide();
  }
  // A marker value: Cancel has to leave it in place, and OK has to replace it with the folder
  // selected at the start.
  logic.selectedFolder = "kept";
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_FALSE(RunFolderChooser(logic, &Frame()));
  EXPECT_EQ(logic.selectedFolder, "kept") << "Cancel leaves the folder as it was";
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Choose the export folder");
  driver_->Boxes().Queue(wxID_OK);
  EXPECT_TRUE(RunFolderChooser(logic, &Frame()));
  EXPECT_EQ(logic.selectedFolder, (base / "exports").string());
}

// The program's saved-file box is the dialog of the saved file.
TEST_F(DialogsWxTest, TheProgramTellsASavedFileInTheSavedFileBox) {
  WxDialogs dialogs([] { return static_cast<wxWindow*>(&Frame()); }, nullptr);
  driver_->Boxes().Queue(wxID_OK);
  dialogs.ShowFileSaved("/tmp/out/Report.xlsx");
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "File Saved");
}

TEST_F(DialogsWxTest, TheWindowHelpersMoveControlsListDescendantsAndKeepChoicesOnCancel) {
  wxDialog dialog(&Frame(), wxID_ANY, "Helpers");
  auto* panel = new wxPanel(&dialog);
  auto* label = new wxStaticText(panel, wxID_ANY, "Label", wxPoint(10, 20), wxSize(50, 15));
  label->SetName(ControlName(2011));
  auto* edit = new wxTextCtrl(&dialog, wxID_ANY, "", wxPoint(10, 60), wxSize(80, 25));
  // The list goes down into a child before its next sibling: the panel, the label inside it, then
  // the edit.
  EXPECT_EQ(GetChildWindows(dialog), (std::vector<wxWindow*>{panel, label, edit})) << "parents first";
  // The width is read back from the label, because the platform need not grant exactly the 50
  // asked for.
  const int width = label->GetSize().x;
  // The label moves from (10, 20) by (5, -10) to (15, 10). The result is its right edge and its
  // top, so with a width of 50 it would be (65, 10), a starting point for placing the next
  // control.
  EXPECT_EQ(OffsetDialogItem(dialog, 2011, {5, -10}), wxPoint(15 + width, 10)) << "the new right and top";
  EXPECT_EQ(label->GetPosition(), wxPoint(15, 10));
  EXPECT_EQ(OffsetDialogItem(dialog, 9999, {5, 5}), wxPoint(0, 0)) << "no such control";
  std::string folder = "/tmp/";
  std::vector<std::string> paths{"/tmp/kept.csv"};
  driver_->Boxes().Queue(wxID_CANCEL);
  // Folder and paths are both input and output. After Cancel they still hold what the caller
  // passed in.
  EXPECT_FALSE(BrowseForFiles(&Frame(), "Text files (*.csv)|*.csv", folder, paths));
  EXPECT_EQ(folder, "/tmp/");
  EXPECT_EQ(paths, std::vector<std::string>{"/tmp/kept.csv"});
  // Black differs from the start colour, so it shows whether the cancelled chooser wrote to the
  // result.
  wxColour chosen(*wxBLACK);
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_FALSE(PickColor(&Frame(), wxColour(206, 22, 32), chosen));
  EXPECT_EQ(chosen, *wxBLACK);
  driver_->Boxes().Queue(wxID_OK);
  EXPECT_TRUE(PickColor(&Frame(), wxColour(206, 22, 32), chosen));
  EXPECT_EQ(chosen, wxColour(206, 22, 32)) << "OK without a change keeps the start colour";
}

TEST_F(DialogsWxTest, ADialogTakesItsCaptionAndLabelsFromTheLanguagesDialogTable) {
  auto texts = std::make_shared<platform::LanguageTexts>();
  // The key is the dialog's id and the control's id, with control 0 for the caption. The button's
  // text is split in two literals because a hex escape takes in all hex digits that follow, and
  // the two letters f would be read as part of it.
  texts->tables[platform::ResourceKind::DialogTexts] = {{{150, 0}, "Datei gespeichert"},
                                                        {{150, 1202},
                                                         "\xC3\x96"
                                                         "ffnen"},
                                                        {{150, 2032}, "not for an edit"}};
  // The texts are set for the whole process and are read when a dialog is built, so they come
  // before the dialog.
  platform::SetLanguageTexts(texts);
  {
    CVTFileMgrDlg dialog(&Frame(), "/tmp/out/Report.xlsx", {});
    dialog.Show();
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Datei gespeichert");
    EXPECT_EQ(FindControlById(dialog, 1202)->GetLabel().utf8_string(),
              "\xC3\x96"
              "ffnen");
    EXPECT_EQ(FindControlById(dialog, 1203)->GetLabel().utf8_string(), "Open Folder") << "not in the table";
    auto* name = dynamic_cast<wxTextCtrl*>(FindControlById(dialog, 2032));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue(), "Report.xlsx") << "an edit keeps its contents";
    dialog.Hide();
  }
  // Takes the table away again, since later tests expect the English texts. The second dialog
  // shows that this takes effect for windows opened from now on.
  platform::SetLanguageTexts(nullptr);
  CVTFileMgrDlg english(&Frame(), "/tmp/out/Report.xlsx", {});
  english.Show();
  EXPECT_EQ(english.GetTitle().utf8_string(), "File Saved") << "without a table the English stays";
  english.Hide();
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

// Returns the label of a control, or a text naming the id when there is no such control. A missing
// control then shows up as a readable mismatch instead of a crash.
std::string Label(const wxWindow& root, int id) {
  const wxWindow* control = FindControlById(root, id);
  return control != nullptr ? control->GetLabel().utf8_string()
                            : std::string("(no control ") + std::to_string(id) + ")";
}

// The import questions with two named answers come in the custom prompt: its buttons carry
// the answers, each ends the window with its own answer, and the next prompt opens where
// the last one was closed.
TEST_F(DialogsWxTest, TheCustomPromptNamesItsAnswersAndTheProgramsImportQuestionsUseIt) {
  const wxRect moved(140, 120, 520, 160);
  // The order of the two rounds matters: the round for 3200 moves the window before closing it,
  // and the round for 3201 checks that its new window opens in that place.
  for (const auto& [button, first, second] : {std::tuple{3200, true, false}, std::tuple{3201, false, true}}) {
    CCustomPromptDlg logic(platform::kIdsItemCommentsExist);
    CCustomPromptView view(&Frame(), logic);
    wxString prompt = Label(view, 2786);
    prompt.Replace("\n", " "); // the window wraps long prompts
    EXPECT_EQ(prompt.utf8_string(), platform::GetResourceString(platform::kIdsItemCommentsExist));
    EXPECT_EQ(Label(view, 3200), "Retain");
    EXPECT_EQ(Label(view, 3201), platform::GetResourceString(platform::kIdsWordDelete));
    if (button == 3201) {
      EXPECT_EQ(view.GetRect(), moved) << "opens where the last one was closed";
    }
    view.CallAfter([this, &view, button = button, moved] {
      if (button == 3200) {
        Screenshot(view, "DialogsWxTest.CustomPrompt");
        // Sets position and size together while the window is open, so that closing it has a new
        // place to remember.
        view.SetSize(moved);
      }
      Click(*FindControlById(view, button));
    });
    view.ShowModal();
    EXPECT_EQ(logic.firstChosen, first);
    EXPECT_EQ(logic.secondChosen, second);
  }
  WxUserPrompt prompt([] { return static_cast<wxWindow*>(&Frame()); });
  struct Case {
    int answer;
    bool closable;
    ImportChoice choice;
  };
  // The last two cases give the same Cancel with different rules. A question that may be closed
  // reports Closed, while one that may not takes the first answer.
  for (const Case& c :
       {Case{wxID_YES, false, ImportChoice::First}, Case{wxID_NO, false, ImportChoice::Second},
        Case{wxID_CANCEL, true, ImportChoice::Closed}, Case{wxID_CANCEL, false, ImportChoice::First}}) {
    driver_->Boxes().Queue(c.answer);
    EXPECT_EQ(AskImportChoice(prompt, platform::kIdsMappedHistoriesExist, platform::kIdsWordRetain,
                              platform::kIdsWordDelete, c.closable),
              c.choice)
        << c.answer << " closable " << c.closable;
    EXPECT_EQ(driver_->Boxes().Shown().back().text, "VantrelZelt")
        << "the custom prompt, titled with the program";
  }
}

// A message without an icon (the message's default) opens as a plain box and is answered:
// the generic box once stopped on the "no icon" style before it showed.
TEST_F(DialogsWxTest, AMessageWithoutAnIconIsShownAndAnswered) {
  WxUserPrompt prompt([] { return static_cast<wxWindow*>(&Frame()); });
  driver_->Boxes().Queue(wxID_OK);
  // The default answer is Cancel while the queue holds OK, so an Ok from Ask can only stem from
  // the box having been answered.
  platform::PromptMessage message{.text = "Enter the project password.",
                                  .buttons = platform::PromptButtons::OkCancel,
                                  .defaultAnswer = platform::PromptAnswer::Cancel};
  EXPECT_EQ(prompt.Ask(message), platform::PromptAnswer::Ok);
  ASSERT_FALSE(driver_->Boxes().Shown().empty());
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Enter the project password.");
  EXPECT_EQ(driver_->Boxes().Shown().back().answer, wxID_OK) << "answered by the queued OK";
}

// Name and description: an existing name in another case keeps OK gray until the
// description changes; the list window shows one of its two lists and returns the chosen
// entries in list order.
TEST_F(DialogsWxTest, TheNameAndListWindowsFollowTheirLogicsOkRules) {
  // Starts with no name and the description "Old", beside two names in use. The logic is declared
  // outside the view's block because its results are read after the window is gone.
  CEditNameDescDlg names("", "Old", {"Spring", "Summer"});
  {
    CEditNameDescView view(&Frame(), "Add Event", names);
    auto* name = dynamic_cast<wxTextCtrl*>(FindControlById(view, 1419));
    auto* description = dynamic_cast<wxTextCtrl*>(FindControlById(view, 1388));
    ASSERT_TRUE(name && description);
    const wxWindow* ok = FindControlById(view, 1);
    EXPECT_FALSE(ok->IsEnabled()) << "no name yet";
    // Names are compared without regard to case but with their blanks, so "  spring " is not the
    // used name "Spring". SetValue, unlike ChangeValue, sends the text event that lets the view
    // check OK again.
    name->SetValue("  spring ");
    EXPECT_TRUE(ok->IsEnabled()) << "blanks make it another name";
    name->SetValue("spring");
    EXPECT_FALSE(ok->IsEnabled()) << "a name in use with the description unchanged";
    description->SetValue("New");
    EXPECT_TRUE(ok->IsEnabled());
    view.CallAfter([this, &view] {
      Screenshot(view, "DialogsWxTest.NameAndDescription");
      Click(*FindControlById(view, 1));
    });
    EXPECT_EQ(view.ShowModal(), wxID_OK);
  }
  EXPECT_EQ(names.ResultName(), "spring");
  EXPECT_EQ(names.Description(), "New");

  // The flag true asks for several choices. Both list controls exist in the window: 2731 is used
  // here, and 2730, for a single choice, stays hidden.
  CListBoxDlg several({"Alpha", "Beta", "Gamma"}, true);
  CListBoxView view(&Frame(), "Remove Layout", several);
  EXPECT_EQ(view.GetTitle(), "Remove Layout");
  auto* multiple = dynamic_cast<wxListBox*>(FindControlById(view, 2731));
  ASSERT_NE(multiple, nullptr);
  EXPECT_FALSE(FindControlById(view, 2730)->IsShown()) << "the single list is hidden";
  EXPECT_EQ(multiple->GetCount(), 3u);
  EXPECT_TRUE(FindControlById(view, 1)->IsEnabled()) << "OK starts enabled";
  view.CallAfter([this, &view] {
    // The driver takes several entries separated by a bar. They are given as Gamma before Alpha,
    // and the result must still come in the order of the list.
    EXPECT_TRUE(driver_->SetControl("2731", "Gamma|Alpha", &view).ok);
    Screenshot(view, "DialogsWxTest.ListBox");
    Click(*FindControlById(view, 1));
  });
  EXPECT_EQ(view.ShowModal(), wxID_OK);
  EXPECT_EQ(several.Result(), (std::vector<std::string>{"Alpha", "Gamma"}));
}

// The list chooser: the caption from its string id, the names in order, no Remove unless asked,
// OK gray until a name is selected, the description as the tooltip over a name's text only, no
// control outside the window or over another, and no smaller than its minimum when dragged.
TEST_F(DialogsWxTest, TheHelperListEnablesOkOnASelectionAndTipsTheDescription) {
  // Each entry has a name, a description and a number. The numbers 7, 3 and 9 differ from the
  // positions 0, 1 and 2, so a mix-up of the two would show in the result.
  CHelperDlg logic(platform::kIdsSelectHelperCaption,
                   {{"_EASTER", "Easter weekends", 7}, {"_PROMO", "Promotion weeks", 3}, {"_TEMP", "", 9}},
                   false);
  WxHelperDlg view(&Frame(), logic);
  EXPECT_EQ(view.GetTitle(), "Select Helper Variable");
  auto* list = dynamic_cast<wxListBox*>(FindControlById(view, 1465));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3u);
  EXPECT_EQ(list->GetString(1), "_PROMO");
  EXPECT_FALSE(FindControlById(view, 1246)->IsShown()) << "no caller asked for Remove";
  EXPECT_FALSE(FindControlById(view, 1)->IsEnabled()) << "nothing selected yet";

  view.Show();
  // Lets the window finish its layout, as the positions below depend on the final size of the
  // list.
  driver_->Pump(std::chrono::milliseconds(100));
  const int rowHeight = list->GetCharHeight();
  // The pointer position is passed in directly, so the test does not depend on the real mouse.
  // Half a character height down lies within the first row.
  view.OnPointerAt(wxPoint(2, rowHeight / 2));
  EXPECT_EQ(view.Tooltip(), "Easter weekends") << "over the first name";
  view.OnPointerAt(wxPoint(list->GetClientSize().GetWidth() - 2, rowHeight / 2));
  EXPECT_EQ(view.Tooltip(), "") << "right of the name's text";
  view.OnPointerAt(wxPoint(2, list->GetClientSize().GetHeight() - 2));
  EXPECT_EQ(view.Tooltip(), "") << "below the names";

  // Child positions are relative to the client area, so the permitted area starts at (0, 0) and
  // excludes the title bar and border.
  const wxRect inside(wxPoint(0, 0), view.GetClientSize());
  std::vector<wxRect> placed;
  for (wxWindow* child : view.GetChildren()) {
    // The hidden Remove button is left out, since an unseen control may share its place with
    // another.
    if (!child->IsShown()) continue;
    const wxRect rect = child->GetRect();
    EXPECT_TRUE(inside.Contains(rect)) << child->GetName() << " leaves the window";
    // Each control is compared with those placed before it, which covers every pair once.
    for (const wxRect& other : placed)
      EXPECT_FALSE(rect.Intersects(other)) << child->GetName() << " overlaps";
    placed.push_back(rect);
  }
  // Asks for far less than the minimum of 250 by 240, so the limits have to take effect in both
  // directions.
  view.SetSize(120, 100);
  EXPECT_GE(view.GetSize().GetWidth(), 250) << "the minimum width holds";
  EXPECT_GE(view.GetSize().GetHeight(), 240) << "the minimum height holds";
  // The window was shown without a modal loop for the measurements; it is hidden before ShowModal
  // shows it again.
  view.Hide();

  view.CallAfter([this, &view] {
    EXPECT_TRUE(driver_->SetControl("1465", "_PROMO", &view).ok);
    EXPECT_TRUE(FindControlById(view, 1)->IsEnabled()) << "a name is selected";
    Screenshot(view, "DialogsWxTest.HelperList");
    Click(*FindControlById(view, 1));
  });
  EXPECT_EQ(view.ShowModal(), wxID_OK);
  // The result is the position in the list, 1 for "_PROMO", and not the number 3 stored with it.
  EXPECT_EQ(logic.Result(), 1);
}

// Remove, when the caller shows it, takes the selected name out of the list; Cancel leaves
// the result at -1.
TEST_F(DialogsWxTest, TheHelperListsRemoveTakesTheNameOutAndCancelChoosesNothing) {
  CHelperDlg logic(platform::kIdsSelectHelperCaption, {{"_A", "", 0}, {"_B", "", 1}}, true);
  WxHelperDlg view(&Frame(), logic);
  auto* list = dynamic_cast<wxListBox*>(FindControlById(view, 1465));
  ASSERT_NE(list, nullptr);
  wxWindow* remove = FindControlById(view, 1246);
  EXPECT_TRUE(remove->IsShown());
  EXPECT_FALSE(remove->IsEnabled()) << "nothing selected to remove";
  view.CallAfter([this, &view, list, remove] {
    EXPECT_TRUE(driver_->SetControl("1465", "_A", &view).ok);
    EXPECT_TRUE(remove->IsEnabled());
    // Removing changes the list at once while the window stays open. The selection goes with the
    // name, and so OK turns gray again.
    Click(*remove);
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "_B");
    EXPECT_FALSE(FindControlById(view, 1)->IsEnabled()) << "the removed name was the selection";
    Screenshot(view, "DialogsWxTest.HelperListRemove");
    Click(*FindControlById(view, 2));
  });
  EXPECT_EQ(view.ShowModal(), wxID_CANCEL);
  // -1 stands for no choice, also when names were removed before the Cancel.
  EXPECT_EQ(logic.Result(), -1);
}

// The list chooser from its caller in the real frame: the component model's seasonal list
// offers a helper series holding a profile from the first forecast period on (0.5, 0.6, ..
// 1.6); chosen in the list, its cycle becomes the custom seasonal indexes the list shows.
TEST_F(DialogsWxTest, TheSeasonalIndexesTakeTheCycleOfTheHelperChosenInTheList) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  // The holdout periods at the end of the history are treated as not yet known, so the forecast
  // starts that much earlier. With a holdout of 3 the first forecast period is the last historic
  // one minus 2.
  const int first = doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout + 1;
  InputItemRecord record;
  // Splits the absolute period number into year and period. One is taken off first because periods
  // run from 1 to 12: 24240 gives 24239 / 12 = 2019 and 24239 % 12 + 1 = 12, December 2019.
  // Without it December would come out as period 0 of the next year.
  record.nYear = (first - 1) / 12;
  record.nPeriod = (first - 1) % 12 + 1;
  record.nPpy = 12;
  record.nPpc = 12;
  record.nKind = 2;
  record.strDescription = "Seasonal profile";
  // The values are keyed by absolute period number. k = 0 gives 0.5, k = 5 gives 1.0 and k = 11
  // gives 1.6, the January, June and December figures the script looks for.
  for (int k = 0; k < 12; ++k) record.values[first + k] = 0.5 + k / 10.0;
  doc.HelperHierarchy().AddHelperItem(record, "_SEASON", true);
  // The helper was put into the hierarchy directly, so the index over the helpers is rebuilt
  // before the user interface looks for it.
  RebuildHelperIndex(doc);
  std::ostringstream log;
  UiScriptRunner runner(*driver_, log, desktop_test::ArtifactFile("helper_list").parent_path());
  // Runs the whole way as steps in the real window: select the item, open the model, pick the
  // helper, read the indexes, and leave with button 2. The patterns accept a point or a comma as
  // decimal character, so they hold under either locale. A status other than 0 prints the log of
  // the steps.
  const int status =
      runner.Run(ParseStepScript("select-item North/P1\n"
                                 "ribbon-tab 2\n"
                                 "ribbon 2269\n"
                                 "expect-control 1353 value=automatic\n"
                                 "set 1353 \"Helper variables\"\n"
                                 "expect-window \"^Select Helper Variable$\"\n"
                                 "expect-control 1465 value=_SEASON\n"
                                 "expect-control 1 disabled\n"
                                 "set 1465 _SEASON\n"
                                 "expect-control 1 enabled\n"
                                 "screenshot SeasonalHelper.Chosen.png \"^Select Helper Variable$\"\n"
                                 "press 1\n"
                                 "expect-no-window \"^Select Helper Variable$\"\n"
                                 "expect-control 1353 value=User-defined\n"
                                 "expect-control 1516 \"value=Jan\\t0[.,]5\"\n"
                                 "expect-control 1516 \"value=Jun\\t1[.,]\"\n"
                                 "expect-control 1516 \"value=Dec\\t1[.,]6\"\n"
                                 "screenshot SeasonalHelper.Indexes.png\n"
                                 "press 2\n"));
  EXPECT_EQ(status, 0) << log.str();
}

// The old-project warning on the real document: Escape does not close it, Continue stores the
// check box into the project's options, Close Project leaves them.
TEST_F(DialogsWxTest, TheOldProjectWarningKeepsItsChoiceOnlyOnContinue) {
  OpenExample();
  CScriptDoc& doc = *Frame().Document();
  // The check box says the opposite of the option: with 1 in the option the box "exclude" starts
  // empty, and checking it stores 0.
  doc.Options().ExpTryMachLearn = 1;
  {
    CWarnToContinueDlg logic(doc);
    CWarnToContinueView view(&Frame(), logic);
    auto* exclude = dynamic_cast<wxCheckBox*>(FindControlById(view, 1444));
    ASSERT_NE(exclude, nullptr);
    EXPECT_FALSE(exclude->GetValue()) << "expert selection tries machine learning";
    view.CallAfter([this, &view] {
      // wxWidgets dialogs handle Escape in the char hook event, ahead of normal key events, so
      // this is the event to send. The key code is set in the member because the constructor takes
      // just the event type.
      wxKeyEvent escape(wxEVT_CHAR_HOOK);
      escape.m_keyCode = WXK_ESCAPE;
      view.GetEventHandler()->ProcessEvent(escape);
      // A close could also take effect after the handler returns. The pump gives it time to do so
      // before the window is checked.
      driver_->Pump(std::chrono::milliseconds(100));
      EXPECT_TRUE(view.IsModal()) << "Escape is swallowed";
      EXPECT_TRUE(driver_->SetControl("1444", "1", &view).ok);
      Screenshot(view, "DialogsWxTest.OldProjectWarning");
      Click(*FindControlById(view, 1));
    });
    EXPECT_EQ(view.ShowModal(), wxID_OK);
  }
  EXPECT_EQ(doc.Options().ExpTryMachLearn, 0);
  WxDialogs dialogs([] { return static_cast<wxWindow*>(&Frame()); }, nullptr);
  // The first part left the option at 0. It goes back to 1 so that an unwanted change by either
  // answer below would be seen.
  doc.Options().ExpTryMachLearn = 1;
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_FALSE(dialogs.ConfirmOldProject(doc));
  EXPECT_EQ(doc.Options().ExpTryMachLearn, 1) << "Close Project changes nothing";
  driver_->Boxes().Queue(wxID_OK);
  EXPECT_TRUE(dialogs.ConfirmOldProject(doc));
  EXPECT_EQ(doc.Options().ExpTryMachLearn, 1) << "Continue with the box as it started";
}

// The replace question: each button gives its answer, kept for the run; the program's
// question shows the message and answers 5 when it is closed.
TEST_F(DialogsWxTest, TheReplaceQuestionAnswersYesYesToAllNoOrClosed) {
  // Pairs of button and expected answer. Button 1307 gives 5, the same answer as closing the
  // window.
  for (const auto& [button, answer] :
       {std::pair{2084, 1}, std::pair{2083, 2}, std::pair{1540, 3}, std::pair{1307, 5}}) {
    CYesNoToAllView view(&Frame(), CYesNoToAllDlg{"/tmp/out/!north.xlsx\nalready exists."});
    EXPECT_EQ(Label(view, 1701), "/tmp/out/!north.xlsx\nalready exists.");
    // The init capture copies the number out of the structured binding, which not every compiler
    // lets a lambda capture by name.
    view.CallAfter([this, &view, button = button] {
      if (button == 2084) Screenshot(view, "DialogsWxTest.ReplaceQuestion");
      Click(*FindControlById(view, button));
    });
    // Ask runs the window modally and returns the answer number, where ShowModal would return a
    // window id. The click queued above ends it.
    EXPECT_EQ(view.Ask(), answer) << button;
  }
  WxDialogs dialogs([] { return static_cast<wxWindow*>(&Frame()); }, nullptr);
  // A queued Cancel stands for closing the question, and the program's function turns it into the
  // answer for closed.
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_EQ(dialogs.AskToReplaceFile("Report.xlsx exists"), kAnswerClosed);
  driver_->Boxes().Queue(wxID_YESTOALL);
  EXPECT_EQ(dialogs.AskToReplaceFile("Report.xlsx exists"), kAnswerYesToAll);
}

// The rich edit keeps the runs' formats; a single click on a comment's pencil is told with
// its position once the double-click time has passed, a double click is not; the edit menu
// grays what cannot be done and selects all.
TEST_F(DialogsWxTest, TheRichEditTellsSingleClicksOnItsSignsAndTheEditMenuFollowsTheSelection) {
  wxDialog dialog(&Frame(), wxID_ANY, "Edits", wxDefaultPosition, wxSize(420, 300));
  // Collects what the control tells its owner, as pairs of kind and text position.
  std::vector<std::pair<RichEditNotice, long>> notices;
  auto* rich = new CVTRichEditCtrl(&dialog, 3590, [&notices](RichEditNotice notice, long position) {
    notices.emplace_back(notice, position);
  });
  auto* edit = new CVTEditCtrl(&dialog, 1358);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(rich, 1, wxEXPAND);
  sizer->Add(edit, 0, wxEXPAND);
  dialog.SetSizer(sizer);
  dialog.Show();
  // The colour is a number with red in its lowest byte, so 0x0000CC is a dark red and not a blue.
  AppendRichEditText(*rich, "Anna ", kRichTextBold, 0x0000CC);
  AppendRichEditText(*rich, "note " + platform::GetResourceString(platform::kIdsEditCommentMarker),
                     kRichTextItalic, 0);
  wxTextAttr first;
  wxTextAttr second;
  // Position 1 lies in "Anna " and position 6 in "note ", one in each run. The second run must not
  // take over the bold of the first.
  ASSERT_TRUE(rich->GetStyle(1, first));
  ASSERT_TRUE(rich->GetStyle(6, second));
  EXPECT_EQ(first.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(first.GetTextColour(), wxColour(0xCC, 0, 0)) << "the colour's red byte comes first";
  EXPECT_EQ(second.GetFontStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_NE(second.GetFontWeight(), wxFONTWEIGHT_BOLD);
  Screenshot(dialog, "DialogsWxTest.RichEdit");

  const long pencil = 10; // "Anna note " holds ten characters
  // The metric is not known on every platform and is then not positive, so 500 ms is used instead.
  // The waits below are all derived from this number.
  const int wait = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) > 0
                       ? wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)
                       : 500;
  rich->MouseOver(pencil);
  // The release starts the wait for a possible second click. After half the time nothing may have
  // been told, and after the full time the one notice must be there.
  rich->Released(pencil);
  driver_->Pump(std::chrono::milliseconds(wait / 2));
  EXPECT_TRUE(notices.empty()) << "told only after the double-click time";
  driver_->Pump(std::chrono::milliseconds(wait + 200));
  EXPECT_EQ(notices, (std::vector<std::pair<RichEditNotice, long>>{{RichEditNotice::kEditComment, pencil}}));
  notices.clear();
  // The order of calls in a real double click: a release, the double click, then another release.
  // The double click has to drop the waiting notice, and the second release must not start a new
  // one.
  rich->MouseOver(pencil);
  rich->Released(pencil);
  rich->DoubleClicked();
  rich->Released(pencil);
  driver_->Pump(std::chrono::milliseconds(wait + 200));
  EXPECT_TRUE(notices.empty()) << "a double click on the pencil tells nothing";

  // Builds the menu anew on each call, because the gray states depend on the text and the
  // selection at that moment.
  const auto grayed = [edit] { return MenuOutline(edit->ContextMenu()); };
  EXPECT_EQ(grayed()[3], "Select All #3653 (gray)") << "an empty entry";
  edit->ChangeValue("North");
  // Placing the insertion point leaves nothing selected, so Cut and Copy are gray while Select All
  // is available, as there is now text to select.
  edit->SetInsertionPoint(2);
  EXPECT_EQ(grayed(), (std::vector<std::string>{"Cut #3650 (gray)", "Copy #3651 (gray)", "Paste #3652",
                                                "Select All #3653"}));
  edit->RunCommand(ID_EDIT_SELECT_ALL_TEXT);
  EXPECT_EQ(edit->GetStringSelection(), "North");
  EXPECT_EQ(grayed()[0], "Cut #3650");
  dialog.Hide();
}

} // namespace
} // namespace vantrel::ui
