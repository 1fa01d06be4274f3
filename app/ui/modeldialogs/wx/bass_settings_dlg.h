// The Bass diffusion settings dialog on wx: the estimate switch and the three coefficients over
// the toolkit-free settings; ticking the estimate refits and shows the estimates.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/bass_settings.h"

class wxCheckBox;
class wxTextCtrl;

namespace vantrel::ui {

class CSettingsBassDiffusionDlg final : public CVTDialogEx {
 public:
  CSettingsBassDiffusionDlg(wxWindow* parent, BassSettings& settings);

 private:
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  bool Apply();

  BassSettings& settings_;
  wxCheckBox* automatic_ = nullptr;
  std::map<int, wxTextCtrl*> edits_;
};

} // namespace vantrel::ui
