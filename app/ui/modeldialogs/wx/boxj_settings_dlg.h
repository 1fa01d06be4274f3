// The Box-Jenkins settings dialog on wx: the model type radios, the forced constant, the six
// order edits with their spin buttons and the transform choice over the toolkit-free settings.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/boxj_settings.h"

class wxCheckBox;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class CSettingsBoxJDlg final : public CVTDialogEx {
 public:
  CSettingsBoxJDlg(wxWindow* parent, BoxJSettings& settings);

 private:
  wxSizer* ModelGroup();
  wxSizer* OrderGroup();
  wxSizer* TransformGroup();
  wxCheckBox* AddCheck(wxWindow* parent, int id, int tip);
  wxRadioButton* AddRadio(wxWindow* parent, int id, bool first, int tip);
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  // Applies; a refusal names the field, puts the focus on it and keeps the dialog open.
  bool Apply();

  BoxJSettings& settings_;
  std::map<int, wxRadioButton*> radios_;
  std::map<int, wxCheckBox*> checks_;
  std::map<int, wxTextCtrl*> orders_;
  std::map<int, wxSpinButton*> spins_;
};

} // namespace vantrel::ui
