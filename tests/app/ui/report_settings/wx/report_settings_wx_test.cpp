// The FVA and tracking reports' settings dialogs on a display over the real main window and
// its example project: every control inside the dialog, the Apply state, the refused fifth
// lead time, and Cancel's restore through the shell. Screenshots go to the artifacts.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/report_settings/wx/fva_report_settings_dlg.h"
#include "app/ui/report_settings/wx/generic_settings_dlg.h"
#include "app/ui/report_settings/wx/lead_time_dlg.h"
#include "app/ui/report_settings/wx/wx_report_settings_shell.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class ReportSettingsWxTest : public desktop_test::DialogWindowTest {};

TEST_F(ReportSettingsWxTest, TheFvaSettingsListTheStepsAndApplyFollowsAChange) {
  // The request carries the document's present override mode and settings, so the dialog opens
  // with nothing to apply.
  FvaSettingsRequest request{Doc().Options().OverrideMode, Doc().ProjectSettings().GetFvaSettings(false)};
  WxFvaReportSettingsDlg dialog(&Frame(), Doc(), request);
  dialog.Show();
  ExpectControlsInside(dialog);
  wxWindow* apply = FindControlById(dialog, kIdApply);
  ASSERT_NE(apply, nullptr);
  const FVAReportSettings& w = dialog.Logic().Working();
  // The message lists the working values, so a failure shows which of them the dialog changed
  // while opening.
  EXPECT_FALSE(apply->IsEnabled()) << "nothing changed yet: lead " << w.FVALeadTime << " dev " << w.FVAShowDev
                                   << " perc " << w.FVAShowPerc << " val " << w.FVAShowVal << " incl "
                                   << w.FVAIncl.size() << " comp " << w.FVACompTo.size();
  ASSERT_TRUE(driver_->SetControl("1510.1.rows", "1", &dialog).ok);
  EXPECT_TRUE(apply->IsEnabled());
  Screenshot(dialog, "ReportSettingsWxTest.Fva");
  Click(*apply);
  EXPECT_FALSE(apply->IsEnabled()) << "after Apply";
  // Steps()[0] is the row set above through the driver; its name has to be in the document's set
  // once Apply has run.
  EXPECT_EQ(Doc().ProjectSettings().FVASettings.FVAIncl.count(dialog.Logic().Steps()[0].name), 1u);
  dialog.Hide();
}

// Four lead times are the limit. The dialog writes accepted changes straight into the document, so
// closing it undoes nothing; going back takes RestoreLeadTimeSettings with the values held at the
// opening.
TEST_F(ReportSettingsWxTest, TheTrackingSettingsRefuseAFifthLeadTimeAndCancelRestores) {
  ReportOptions& r = Doc().Options().ReportSettings;
  r.TrackingPeriods = 6;
  Doc().Options().TrackingLeadTimes = {1, 2, 3, 4};
  // Taken before the dialog exists, since afterwards the document no longer holds the values to
  // return to.
  const LeadTimeSettings opened{6, r.InclPrecedingForecasts, {1, 2, 3, 4}};
  {
    WxLeadTimeDlg dialog(&Frame(), Doc());
    dialog.Show();
    ExpectControlsInside(dialog);
    auto* leads = dynamic_cast<wxListBox*>(FindControlById(dialog, kIdLeadTimes));
    ASSERT_NE(leads, nullptr);
    // The list has one entry for each tracking period, so 6 periods give 6 entries and the change
    // to 3 below leaves 3.
    ASSERT_EQ(leads->GetCount(), 6u);
    EXPECT_FALSE(FindControlById(dialog, 1009)->IsEnabled());
    // The answer has to be queued before the event, because the refusal's message box opens while
    // the event is being handled.
    driver_->Boxes().Queue(wxID_OK);
    // Index 4 is the fifth entry, counted from zero. SetSelection sends no event in wxWidgets, so
    // the event a user's click would cause is built and handed over by hand.
    leads->SetSelection(4);
    wxCommandEvent selected(wxEVT_LISTBOX, leads->GetId());
    selected.SetEventObject(leads);
    selected.SetInt(4);
    leads->HandleWindowEvent(selected);
    ASSERT_FALSE(driver_->BoxTexts().empty());
    EXPECT_NE(driver_->BoxTexts().back().find('4'), std::string::npos) << driver_->BoxTexts().back();
    // The refusal also takes the selection back, so the list and the document's set agree again.
    EXPECT_FALSE(leads->IsSelected(4));
    EXPECT_EQ(Doc().Options().TrackingLeadTimes, std::set<int>({1, 2, 3, 4}));
    ASSERT_TRUE(driver_->SetControl(std::to_string(kIdTrackingPeriods), "3", &dialog).ok);
    EXPECT_EQ(leads->GetCount(), 3u);
    Screenshot(dialog, "ReportSettingsWxTest.Tracking");
    dialog.Hide();
  }
  // The dialog is gone by now and was closed without OK or Apply, yet the 3 stands.
  EXPECT_EQ(r.TrackingPeriods, 3) << "written at once";
  RestoreLeadTimeSettings(Doc(), opened);
  EXPECT_EQ(r.TrackingPeriods, 6);
  EXPECT_EQ(Doc().Options().TrackingLeadTimes, std::set<int>({1, 2, 3, 4}));
}

// The chooser serves several view kinds, each with its own caption and its own slot in the
// project's views.
TEST_F(ReportSettingsWxTest, EachColumnChooserOpensAndUncheckingTheAttributesRemovesTheirColumns) {
  for (const auto& [kind, caption] : {std::pair{5, 36728}, std::pair{23, 36732}, std::pair{28, 37198}}) {
    CViewSlot& slot = GetOrInsertViewSlot(Doc().ProjectSettings().views, kind);
    // Starts with all of the definition's filter types chosen, so that the empty set at the end
    // can only come from the dialog.
    slot.attrFilterTypes = std::set<std::string>(Doc().Definition().FilterTypes().begin(),
                                                 Doc().Definition().FilterTypes().end());
    GenericSettingsRequest request{kind, caption, 0, slot.attrFilterTypes};
    WxGenericSettingsDlg dialog(&Frame(), Doc(), request);
    dialog.Show();
    ExpectControlsInside(dialog);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), platform::GetResourceString(caption));
    Screenshot(dialog, "ReportSettingsWxTest.Columns." + std::to_string(kind));
    const auto& rows = dialog.Logic().Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Rows with a value pointer stand for fixed columns and are left as they are; the attribute
      // rows have none.
      if (rows[i].value != nullptr) continue;
      // The driver counts rows from 1 and the list from 0, and skipped rows count too: the row at
      // index 3 is "3212.4".
      ASSERT_TRUE(driver_->SetControl("3212." + std::to_string(i + 1), "0", &dialog).ok);
    }
    Click(*FindControlById(dialog, 1009));
    // The slot is fetched again by its kind, so the check reads what the project holds after the
    // click.
    EXPECT_TRUE(GetOrInsertViewSlot(Doc().ProjectSettings().views, kind).attrFilterTypes.empty()) << kind;
    dialog.Hide();
  }
}

} // namespace
} // namespace vantrel::ui
