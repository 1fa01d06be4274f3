// The desktop's model settings dialogs: each command opens its dialog over a working copy of
// the active item, modally on the main window.
#pragma once

#include <functional>

#include "app/commands/document/model_settings_window.h"
#include "app/ui/modeldialogs/model_settings_base.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

class wxWindow;

namespace vantrel {
class CScriptDoc;
class CommandDispatcher;
class ProjectSettingsRecord;
} // namespace vantrel

namespace vantrel::ui {

class WxModelSettingsWindow final : public ModelSettingsWindow {
 public:
  // `dispatcher` and `settings` are the document's; `help` shows a dialog's help topic from
  // its Help button.
  WxModelSettingsWindow(CScriptDoc& doc, CommandDispatcher& dispatcher, const ProjectSettingsRecord& settings,
                        std::function<wxWindow*()> parent, CSettingsDlg::CompareBar bar, SettingsHelp help);

  std::string WhyNotShown(int command) const override;
  [[nodiscard]] bool Open(int command) override;

 private:
  [[nodiscard]] bool OpenStartDates();
  // Runs a settings dialog modally with its Help button wired.
  void RunModal(CVTDialogEx& dialog) const;
  CScriptDoc& doc_;
  CommandDispatcher& dispatcher_;
  const ProjectSettingsRecord& settings_;
  std::function<wxWindow*()> parent_;
  CSettingsDlg::CompareBar bar_;
  SettingsHelp help_;
};

} // namespace vantrel::ui
