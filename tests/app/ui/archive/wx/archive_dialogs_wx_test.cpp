// The archive dialogs' windows and the numeric output's file confirmation on a display, over
// the real main window's example project and its project database: each shows its logic's
// state, hands its controls' events to the logic and follows the logic's enabling.
// Screenshots go to the artifacts.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/commands/archive/archive_control_panel.h"
#include "app/commands/archive/override_report_format.h"
#include "app/commands/archive/override_set_import.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/archive/wx/control_panel_view.h"
#include "app/ui/archive/wx/override_filter_view.h"
#include "app/ui/archive/wx/override_sets_view.h"
#include "app/ui/archive/wx/zelt_init_view.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/reports/wx/numeric_output_dlg.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/shell/wx/wx_dialogs.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// Base of the dialog tests: each runs against the document the main frame has open, which belongs
// to the frame and not to the fixture.
class ArchiveDialogsWxTest : public desktop_test::DialogWindowTest {
 protected:
  void SetUp() override {
    DialogWindowTest::SetUp();
    // Without a ready window there is no document to fetch, and doc_ stays null.
    if (!Ready()) return;
    doc_ = Frame().Document();
    ASSERT_NE(doc_, nullptr);
    // Starts from an unmodified document, so that a later IsModified check shows only what the
    // dialog did.
    doc_->SetModified(false);
  }
  // Plays a user's click on the spin button. Setting the value is not enough to tell the dialog,
  // so the event is built by hand with the button's id and object and the new position. It is
  // handled before the call returns, and the result can be checked at once.
  static void Spin(wxSpinButton& spin, int value) {
    spin.SetValue(value);
    wxSpinEvent changed(wxEVT_SPIN, spin.GetId());
    changed.SetEventObject(&spin);
    changed.SetPosition(value);
    spin.HandleWindowEvent(changed);
  }
  static std::string Text(const wxWindow& dialog, int id) {
    return Find<wxTextCtrl>(dialog, id).GetValue().utf8_string();
  }
  CScriptDoc* doc_ = nullptr;
};

// The example's history ends in December 2024 (no holdout): its origin.
TEST_F(ArchiveDialogsWxTest, TheSimulationShowsThePeriodsAndTheFirstOriginAndRefusesText) {
  // The expected labels are worked out from the document's own origin rather than written down, so
  // the test follows the example project.
  const int origin = GetForecastOriginPeriod(*doc_);
  auto* dialog = new WxZeltInitDlg(&Frame(), CZELTInitDlg(*doc_, 6, 24));
  dialog->Show();
  EXPECT_EQ(dialog->GetTitle(), "Simulate Archive");
  EXPECT_EQ(Text(*dialog, 1638), "6");
  EXPECT_EQ(Text(*dialog, 1958), GetPeriodLabel(*doc_, origin - 6));
  // The button's range ends at the replay limit passed in, not at the horizon of 6.
  EXPECT_EQ(Find<wxSpinButton>(*dialog, 1913).GetMax(), 24);
  struct Case {
    bool typed;
    const char* text;
    int spin;
    int periods;
  };
  // Alternates between the button and the text field, since both set the same value. Typing 40
  // gives 24, the limit, and the final step leaves 0, which the refusal below relies on.
  for (const Case& test :
       {Case{false, "", 12, 12}, Case{true, "3", 0, 3}, Case{true, "40", 0, 24}, Case{false, "", 0, 0}}) {
    if (test.typed) {
      Find<wxTextCtrl>(*dialog, 1638).SetValue(test.text); // sends the text event, as typing does
    } else {
      Spin(Find<wxSpinButton>(*dialog, 1913), test.spin);
    }
    EXPECT_EQ(dialog->Periods(), test.periods) << test.text << test.spin;
    // Going back by the kept number, not the typed one: 40 typed shows the origin less 24.
    EXPECT_EQ(Text(*dialog, 1958), GetPeriodLabel(*doc_, origin - test.periods)) << test.text << test.spin;
  }
  Screenshot(*dialog, "ArchiveDialogsWxTest.Simulation");
  Find<wxTextCtrl>(*dialog, 1638).SetValue("six");
  // The answer is queued before the click because the message box opens inside it and would
  // otherwise wait for a user.
  driver_->Boxes().Queue(wxID_OK);
  Click(Find<wxButton>(*dialog, 1));
  ASSERT_FALSE(driver_->Boxes().Shown().empty());
  // The box must name the field, as the logic's refusal message does.
  EXPECT_NE(driver_->Boxes().Shown().back().text.find("Periods to simulate"), std::string::npos)
      << driver_->Boxes().Shown().back().text;
  EXPECT_TRUE(dialog->IsShown()) << "the dialog stays open";
  EXPECT_EQ(Text(*dialog, 1638), "six") << "with the text as typed";
  EXPECT_EQ(dialog->Periods(), 0) << "nothing taken";
  // Windows made with new are ended through Destroy, which lets wxWidgets delete them when it is
  // ready.
  dialog->Destroy();
}

TEST_F(ArchiveDialogsWxTest, TheSimulationAnswersTheDocumentsQuestion) {
  // Here the dialog is reached through the interface the document's commands use, given a function
  // that supplies the parent window.
  WxDialogs dialogs([] { return static_cast<wxWindow*>(&Frame()); }, nullptr);
  driver_->Boxes().Queue(wxID_OK);
  // Accepting unchanged returns the proposed horizon.
  EXPECT_EQ(dialogs.ChooseSimulatedPeriods(*doc_, 6, 24), 6);
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Simulate Archive");
  driver_->Boxes().Queue(wxID_CANCEL);
  // Cancel gives no value, which callers can tell apart from a simulation of 0 periods.
  EXPECT_EQ(dialogs.ChooseSimulatedPeriods(*doc_, 6, 24), std::nullopt);
}

TEST_F(ArchiveDialogsWxTest, TheControlPanelShowsTheArchiveAndHandsItsControlsToTheLogic) {
  ASSERT_TRUE(doc_->Database().Connection().IsConnected());
  // A fixed date keeps the logic independent of the day the test runs.
  CZELTControlPanelDlg logic(*doc_, platform::OleDate(2026, 12, 30));
  // The logic is initialised before its window is made, because the window shows the logic's state
  // from the start.
  ASSERT_TRUE(logic.OnInitDialog());
  auto* dialog = new WxControlPanelDlg(&Frame(), *doc_, logic);
  dialog->Show();
  EXPECT_EQ(dialog->GetTitle(), "Archive Control Panel");
  const wxGrid& grid = Find<wxGrid>(*dialog, 1459);
  // One row more than the logic lists: row 0 of the window's grid holds the headers, so table n of
  // the logic is in row n + 1.
  ASSERT_EQ(grid.GetNumberRows(), static_cast<int>(logic.Grid().size()) + 1);
  EXPECT_EQ(grid.GetCellValue(0, 1), "Record count");
  for (std::size_t row = 0; row < logic.Grid().size(); ++row) {
    EXPECT_EQ(grid.GetCellValue(static_cast<int>(row) + 1, 0).utf8_string(), logic.Grid()[row].table);
    EXPECT_EQ(grid.GetCellValue(static_cast<int>(row) + 1, 1).utf8_string(), logic.Grid()[row].count);
  }
  EXPECT_TRUE(FindControlById(*dialog, 1063)->IsEnabled()) << "an SQLite archive compacts";
  EXPECT_FALSE(FindControlById(*dialog, 1242)->IsShown()) << "purge items is for debugging";
  EXPECT_TRUE(Find<wxRadioButton>(*dialog, 1030).GetValue());
  // Each control reaches the logic; the grid and the labels show what it made of it.
  EXPECT_TRUE(driver_->SetControl("1188", "1", dialog).ok);
  EXPECT_TRUE(logic.CurrentProjectOnly());
  EXPECT_TRUE(driver_->SetControl("1172", "1", dialog).ok);
  EXPECT_TRUE(logic.IncludeViews());
  // The expected count is read again from the logic, whose list may have changed with the setting.
  EXPECT_EQ(grid.GetNumberRows(), static_cast<int>(logic.Grid().size()) + 1) << "the views are listed too";
  struct Case {
    int spin;
    int label;
    // A reference, so that the check after the spin reads the state of that moment and not a copy
    // made when the list was built.
    const PurgeOriginControl& origin;
  };
  for (const Case& test :
       {Case{1917, 1424, logic.ForecastPurgeOrigin()}, Case{1918, 1425, logic.OverridePurgeOrigin()},
        Case{3199, 3197, logic.MappedHistoryPurgeOrigin()}}) {
    // Moves each purge origin to its lower limit; the value must arrive in the logic and its label
    // must show the same period.
    Spin(Find<wxSpinButton>(*dialog, test.spin), test.origin.minimum);
    EXPECT_EQ(test.origin.value, test.origin.minimum) << test.spin;
    EXPECT_EQ(Text(*dialog, test.label), GetPeriodLabel(*doc_, test.origin.minimum)) << test.spin;
  }
  Screenshot(*dialog, "ArchiveDialogsWxTest.ControlPanel");
  EXPECT_FALSE(doc_->IsModified()) << "looking at the archive changes nothing";
  dialog->Destroy();
}

TEST_F(ArchiveDialogsWxTest, TheOverrideSetsFollowTheFiltersAndOfferApplyOnlyWithASelection) {
  // The logic stays with the test, which reads its filters and rows directly to compare them with
  // the window.
  CZELTImportOverrideDlg logic(*doc_, {}, '.');
  ASSERT_TRUE(logic.OnInitDialog());
  auto* dialog = new WxOverrideSetsDlg(&Frame(), *doc_, logic);
  dialog->Show();
  EXPECT_EQ(dialog->GetTitle(), "Load Archived Overrides") << "the own archive's title";
  EXPECT_EQ(dialog->List().GetColumnCount(), 7);
  // The list has to match the logic's rows, whatever number of override sets the example holds.
  EXPECT_EQ(dialog->List().GetItemCount(), static_cast<int>(logic.Rows().size()));
  EXPECT_FALSE(FindControlById(*dialog, 1009)->IsEnabled()) << "nothing selected";
  EXPECT_TRUE(FindControlById(*dialog, 1069)->IsEnabled()) << "the own archive";
  // The spin button for the origin is usable only while the origin filter, control 1138, is on.
  EXPECT_FALSE(FindControlById(*dialog, 1841)->IsEnabled());
  struct Case {
    const char* control;
    const char* value;
    bool originEnabled;
  };
  // The steps build on one another. Control 1138 stays on while 1064 and 1069 are set, so the
  // origin remains enabled until the last step turns 1138 off.
  for (const Case& test : {Case{"1138", "1", true}, Case{"1064", "1", true}, Case{"1069", "1", true},
                           Case{"1138", "0", false}}) {
    EXPECT_TRUE(driver_->SetControl(test.control, test.value, dialog).ok) << test.control;
    EXPECT_EQ(FindControlById(*dialog, 1841)->IsEnabled(), test.originEnabled) << test.control;
    // After each filter change the list must be refilled from the logic's rows.
    EXPECT_EQ(dialog->List().GetItemCount(), static_cast<int>(logic.Rows().size())) << test.control;
  }
  // Switching the origin filter off must leave the other two filters on.
  EXPECT_TRUE(logic.SimilarSeriesFilter() && logic.CurrentProjectFilter() && !logic.OriginFilter());
  // Turned on again because the spin button is disabled without it.
  EXPECT_TRUE(driver_->SetControl("1138", "1", dialog).ok);
  // Goes to the first origin on offer, then checks that the logic and the label both follow.
  Spin(Find<wxSpinButton>(*dialog, 1841), logic.FirstChosenOrigin());
  EXPECT_EQ(logic.ChosenOrigin(), logic.FirstChosenOrigin());
  EXPECT_EQ(Text(*dialog, 1401), GetPeriodLabel(*doc_, logic.FirstChosenOrigin()));
  Screenshot(*dialog, "ArchiveDialogsWxTest.OverrideSets");
  EXPECT_FALSE(doc_->IsModified());
  dialog->Destroy();
}

TEST_F(ArchiveDialogsWxTest, TheOverrideReportFormatOffersWhatEachModeAllowsAndCancelRestores) {
  OverrideReportFilterOptions project;
  OverrideReportFilterOptions defaults;
  // A copy from before the dialog; Cancel is measured against it at the end.
  const OverrideReportFilterOptions before = project;
  // The logic edits the project's format directly while the dialog is open, which is why
  // cancelling has to restore it.
  CZELTOverrideFilterDlg logic(*doc_, project, defaults);
  logic.OnInitDialog();
  auto* dialog = new WxOverrideFilterDlg(&Frame(), logic);
  dialog->Show();
  EXPECT_EQ(dialog->GetTitle(), "Override Report Format");
  EXPECT_TRUE(Find<wxRadioButton>(*dialog, 1173).GetValue());
  // The check list must offer one item for each component the logic knows.
  EXPECT_EQ(Find<CCheckComboBox>(*dialog, 1349).Model().Items().size(), logic.Components().size());
  // Each step's control, then which controls the logic offers after it.
  struct Case {
    const char* control;
    const char* value;
    bool filters, summary, headersOnly, origins;
  };
  // Each step keeps the settings of the ones before. 1072 opens the filters and the summary, 3070
  // adds the headers-only choice and 1138 the origins. 1071 then closes all but the summary, even
  // though 1138 was not switched off.
  for (const Case& test :
       {Case{"", "", false, false, false, false}, Case{"1072", "1", true, true, false, false},
        Case{"3070", "1", true, true, true, false}, Case{"1138", "1", true, true, true, true},
        Case{"1071", "1", false, true, false, false}}) {
    // The first case sets nothing and checks the state right after opening.
    if (*test.control != '\0') {
      EXPECT_TRUE(driver_->SetControl(test.control, test.value, dialog).ok) << test.control;
    }
    for (const int id : {1064, 1069, 1138})
      EXPECT_EQ(FindControlById(*dialog, id)->IsEnabled(), test.filters) << test.control << " " << id;
    EXPECT_EQ(FindControlById(*dialog, 3070)->IsEnabled(), test.summary) << test.control;
    EXPECT_EQ(FindControlById(*dialog, 1149)->IsEnabled(), test.headersOnly) << test.control;
    // The two origin fields and their spin buttons are enabled together.
    for (const int id : {1403, 1843, 1402, 1842})
      EXPECT_EQ(FindControlById(*dialog, id)->IsEnabled(), test.origins) << test.control << " " << id;
    // These two are compared with what the logic reports instead of with the table, so this checks
    // the window's obedience and not the rule itself.
    EXPECT_EQ(FindControlById(*dialog, 1257)->IsEnabled(), logic.Controls().setDefault) << test.control;
    EXPECT_EQ(FindControlById(*dialog, 1984)->IsEnabled(), logic.Controls().includeLabel) << test.control;
  }
  // The last step chose control 1071, which is stored as layout 1.
  EXPECT_EQ(logic.Record().OvrRepoLayout, 1);
  // Returns to the mode with filters, so that the lower end of the origin range can be set.
  EXPECT_TRUE(driver_->SetControl("1072", "1", dialog).ok);
  Spin(Find<wxSpinButton>(*dialog, 1843), logic.RangeMinimum());
  // The spin position must reach the record as a period, and the text field must show the logic's
  // label for it.
  EXPECT_EQ(logic.Record().OvrFiltOrigMin, logic.RangeMinimum());
  EXPECT_EQ(Text(*dialog, 1403), logic.FromLabel());
  Screenshot(*dialog, "ArchiveDialogsWxTest.OverrideReportFormat");
  Click(Find<wxButton>(*dialog, 1257));
  // Compares the whole records, so each setting has to be carried over and not just those changed
  // here.
  EXPECT_EQ(defaults, project) << "the project's format is the default now";
  EXPECT_FALSE(FindControlById(*dialog, 1257)->IsEnabled()) << "disabled right after it was pressed";
  // The window goes first, and then the logic is cancelled directly: restoring the format does not
  // depend on the window.
  dialog->Destroy();
  logic.OnCancel();
  EXPECT_EQ(project.OvrRepoLayout, before.OvrRepoLayout) << "Cancel restores the project's format";
  EXPECT_EQ(project.OvrFiltByOrig, before.OvrFiltByOrig);
}

TEST_F(ArchiveDialogsWxTest, TheNumericOutputListsItsFilesAndTheFolderInFull) {
  // The 120-letter part makes the path far longer than a field would comfortably show; the size
  // limits below check that the dialog does not grow with it.
  const std::string folder = "/home/planner/" + std::string(120, 'f') + "/out";
  struct Case {
    std::vector<std::string> files;
    const char* shot;
  };
  // The second case has no files and no screenshot name; the dialog must still open and show the
  // folder.
  for (const Case& test :
       {Case{{"!demand_east.xlsx", "!demand_west.xlsx"}, "NumericOutputConfirmation"}, Case{{}, ""}}) {
    // This dialog lives on the stack and ends with the loop step, so it is hidden rather than
    // destroyed.
    CNumericOutputDlg dialog(&Frame(), test.files, folder);
    dialog.Show();
    EXPECT_EQ(dialog.GetTitle(), "Numeric Output Information");
    const wxListBox& list = Find<wxListBox>(dialog, 1451);
    ASSERT_EQ(list.GetCount(), test.files.size());
    for (unsigned i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetString(i).utf8_string(), test.files[i]);
    EXPECT_EQ(Text(dialog, 1680), folder);
    // The tooltip carries the full path for when the field cuts it off.
    EXPECT_EQ(FindControlById(dialog, 1680)->GetToolTipText().utf8_string(), folder) << "readable in full";
    if (*test.shot != '\0') Screenshot(dialog, std::string("ArchiveDialogsWxTest.") + test.shot);
    const wxSize size = dialog.GetSize();
    // The window must fit into 1200 by 800 pixels for both cases.
    EXPECT_LE(size.x, 1200);
    EXPECT_LE(size.y, 800);
    dialog.Hide();
  }
  WxDialogs dialogs([] { return static_cast<wxWindow*>(&Frame()); }, nullptr);
  driver_->Boxes().Queue(wxID_OK);
  EXPECT_TRUE(dialogs.ConfirmOutputFiles({}, folder)) << "an empty list still goes on";
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Numeric Output Information");
  driver_->Boxes().Queue(wxID_CANCEL);
  // Cancel answers false, the sign not to go on, even when there are files to write.
  EXPECT_FALSE(dialogs.ConfirmOutputFiles({"!demand.xlsx"}, folder));
}

} // namespace
} // namespace vantrel::ui
