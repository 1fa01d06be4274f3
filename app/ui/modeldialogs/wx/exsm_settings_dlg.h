// The exponential-smoothing settings dialog on wx: the form, trend and seasonality radios, the
// optimisation switch and the five weights over the toolkit-free settings.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/exsm_settings.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace vantrel::ui {

class CSettingsExSmDlg final : public CVTDialogEx {
 public:
  CSettingsExSmDlg(wxWindow* parent, ExSmSettings& settings);

 private:
  wxSizer* RadioGroup(int captionId, const int* ids, std::size_t count);
  wxSizer* WeightGrid();
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  // Applies; a refusal names the field, puts the focus on it and keeps the dialog open.
  bool Apply();

  ExSmSettings& settings_;
  std::map<int, wxRadioButton*> radios_;
  std::map<int, wxTextCtrl*> weights_;
  wxCheckBox* optimise_ = nullptr;
};

} // namespace vantrel::ui
