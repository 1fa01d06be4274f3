// The dynamic-regression settings dialog in the real main window on the example project: it
// opens on a new definition with automatic dynamics, the system list offers the reserved
// terms once the switch is off and Optimize Dynamics is enabled then, a system variable's
// double click adds its term to the model list, and every control lies inside the dialog,
// which fits the frame's default size.
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/listbox.h>

#include <optional>
#include <string>

#include "app/ui/modeldialogs/dyn_regr_settings.h"
#include "app/ui/modeldialogs/wx/dyn_regr_settings_dlg.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// The term pickers cancel: no window opens over the dialog.
class CancellingPickers final : public TermPickers {
 public:
  std::optional<int> ChooseNumber(const std::string&, int, int, int) override { return std::nullopt; }
  std::optional<int> ChoosePeriod(const std::string&, int, int, int) override { return std::nullopt; }
};

class DynRegrSettingsDlgTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
};

TEST_F(DynRegrSettingsDlgTest, TheDialogShowsTheTermListsAndAddsASystemVariable) {
  if (!Ready()) return;
  const DriveResult selected = driver_->SelectItem({"R1", "C1", "P0001"});
  ASSERT_TRUE(selected.ok) << selected.reason;
  CancellingPickers pickers;
  DynRegrSettings settings(Doc(), {}, pickers);
  ASSERT_TRUE(settings.HasItem());
  auto* dialog = new CSettingsDynRegrDlg(&Frame(), settings);
  dialog->Show();
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(settings.CurrentName(), "Regression01");
  EXPECT_FALSE(dialog->GetDlgItem(kDrOptimizeDynamics)->IsEnabled());
  EXPECT_TRUE(dialog->FindWindow(wxID_APPLY)->IsEnabled());

  const DriveResult off = driver_->SetControl(std::to_string(kDrAutomaticDynamics), "0", dialog);
  ASSERT_TRUE(off.ok) << off.reason;
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_TRUE(dialog->GetDlgItem(kDrOptimizeDynamics)->IsEnabled());
  auto* system = dynamic_cast<wxListBox*>(dialog->GetDlgItem(kDrSystemList));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetCount(), 7U);
  const int constant = system->FindString("_CONST");
  ASSERT_NE(constant, wxNOT_FOUND);
  system->SetSelection(constant);
  wxCommandEvent click(wxEVT_LISTBOX_DCLICK, system->GetId());
  click.SetEventObject(system);
  click.SetInt(constant);
  system->GetEventHandler()->ProcessEvent(click);
  ASSERT_TRUE(driver_->WaitIdle());
  auto* model = dynamic_cast<wxCheckListBox*>(dialog->GetDlgItem(kDrModelList));
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->GetCount(), 1U);
  EXPECT_EQ(model->GetString(0), "_CONST");
  EXPECT_TRUE(model->IsChecked(0));

  const wxSize size = dialog->GetSize();
  EXPECT_LE(size.GetWidth(), 1200);
  EXPECT_LE(size.GetHeight(), 800);
  const wxRect inside(wxPoint(0, 0), dialog->GetClientSize());
  for (const int id : {kDrDefinitionList, kDrDescription, kDrModelList, kDrExplanatoryList, kDrAutoExtend,
                       kDrSystemList, kDrOptimizeDynamics, kDrAutomaticDynamics}) {
    wxWindow* control = dialog->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    const wxRect rect(dialog->ScreenToClient(control->GetScreenPosition()), control->GetSize());
    EXPECT_TRUE(inside.Contains(rect)) << id;
  }
  const DriveResult shot =
      driver_->Screenshot(*dialog, desktop_test::ArtifactFile("DynRegrSettingsDlgTest.Terms"));
  EXPECT_TRUE(shot.ok) << shot.reason;
  dialog->Destroy();
  ASSERT_TRUE(driver_->WaitIdle());
}

} // namespace
} // namespace vantrel::ui
