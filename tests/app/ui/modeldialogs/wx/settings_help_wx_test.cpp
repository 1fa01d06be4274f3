// The model settings dialogs' Help button in the real main window on the example project: it
// stays disabled until the window that opens the dialog wires it, and then shows the topic of
// the dialog's own id.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <vector>

#include "app/ui/modeldialogs/boxj_settings.h"
#include "app/ui/modeldialogs/wx/boxj_settings_dlg.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class SettingsHelpTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
};

TEST_F(SettingsHelpTest, HelpShowsTheDialogsTopicOnceWired) {
  if (!Ready()) return;
  const DriveResult selected = driver_->SelectItem({"R1", "C1", "P0001"});
  ASSERT_TRUE(selected.ok) << selected.reason;
  BoxJSettings settings(Doc(), {});
  ASSERT_TRUE(settings.HasItem());
  auto* dialog = new CSettingsBoxJDlg(&Frame(), settings);
  dialog->Show();
  ASSERT_TRUE(driver_->WaitIdle());
  wxWindow* help = dialog->FindWindow(wxID_HELP);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->GetLabel(), "Help");
  EXPECT_FALSE(help->IsEnabled()) << "Help does nothing until it is wired";

  std::vector<int> shown;
  BindSettingsHelp(*dialog, [&shown](int dialogId) { shown.push_back(dialogId); });
  EXPECT_TRUE(help->IsEnabled());
  wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
  click.SetEventObject(help);
  help->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(shown, std::vector<int>{kBoxJDialogId});
  EXPECT_TRUE(dialog->IsShown()) << "Help leaves the dialog open";
  dialog->Destroy();
  ASSERT_TRUE(driver_->WaitIdle());
}

} // namespace
} // namespace vantrel::ui
