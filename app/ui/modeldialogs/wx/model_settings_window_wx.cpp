#include "app/ui/modeldialogs/wx/model_settings_window_wx.h"

#include "app/ui/modeldialogs/bass_settings.h"
#include "app/ui/modeldialogs/custom_modifier.h"
#include "app/ui/modeldialogs/exsm_settings.h"
#include "app/ui/modeldialogs/wx/bass_settings_dlg.h"
#include "app/ui/modeldialogs/wx/custom_modifier_dlg.h"
#include "app/ui/modeldialogs/wx/exsm_settings_dlg.h"

namespace vantrel::ui {

WxModelSettingsWindow::WxModelSettingsWindow(CScriptDoc& doc, std::function<wxWindow*()> parent,
                                             ModelSettingsBase::CompareBar bar)
    : doc_(doc), parent_(std::move(parent)), bar_(std::move(bar)) {}

std::string WxModelSettingsWindow::WhyNotShown(int) const { return {}; }

bool WxModelSettingsWindow::Open(int command) {
  // Cancel is no failure: what Apply set before stays set.
  if (command == IDM_MODEL_EXSM_CUSTOM) {
    ExSmSettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsExSmDlg dialog(parent_(), settings);
    dialog.ShowModal();
    return true;
  }
  if (command == IDM_MODEL_BASS) {
    BassSettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsBassDiffusionDlg dialog(parent_(), settings);
    dialog.ShowModal();
    return true;
  }
  if (command == IDM_MODEL_USER_DEF) {
    CustomModifier modifier(doc_, bar_);
    if (!modifier.HasItem()) return false;
    CCustomModelDlg dialog(parent_(), modifier);
    dialog.ShowModal();
    return true;
  }
  return false;
}

} // namespace vantrel::ui
