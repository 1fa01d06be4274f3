// The desktop's model settings dialogs: each command opens its dialog over a working copy of
// the active item, modally on the main window.
#pragma once

#include <functional>

#include "app/commands/document/model_settings_window.h"
#include "app/ui/modeldialogs/model_settings_base.h"

class wxWindow;

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class WxModelSettingsWindow final : public ModelSettingsWindow {
 public:
  WxModelSettingsWindow(CScriptDoc& doc, std::function<wxWindow*()> parent, CSettingsDlg::CompareBar bar);

  std::string WhyNotShown(int command) const override;
  [[nodiscard]] bool Open(int command) override;

 private:
  [[nodiscard]] bool OpenStartDates();
  CScriptDoc& doc_;
  std::function<wxWindow*()> parent_;
  CSettingsDlg::CompareBar bar_;
};

} // namespace vantrel::ui
