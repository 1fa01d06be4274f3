// The forecast-by-analogy settings dialog on wx: the analog list with its estimate tips, the
// launch total, periods and date and the switch to expert selection, over the toolkit-free
// settings. A change reads the controls and shows the model again; nothing is refitted.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/analogy_settings.h"

class wxCheckBox;
class wxListBox;
class wxMouseEvent;
class wxSpinButton;
class wxSpinCtrl;
class wxTextCtrl;

namespace vantrel::ui {

class CSettingsByAnalogyDlg final : public CVTDialogEx {
 public:
  CSettingsByAnalogyDlg(wxWindow* parent, AnalogySettings& settings);

 private:
  wxSizer* LaunchGrid();
  wxSizer* PeriodRow(int labelId, int spinId, wxTextCtrl*& label, wxSpinButton*& spin);
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  void Changed();
  void ShowNotices();
  void OnListMotion(wxMouseEvent& event);
  bool Apply();

  AnalogySettings& settings_;
  wxListBox* list_ = nullptr;
  std::map<int, wxCheckBox*> checks_;
  wxTextCtrl* estimate_ = nullptr;
  wxTextCtrl* total_ = nullptr;
  wxSpinCtrl* periods_ = nullptr;
  wxTextCtrl* dateLabel_ = nullptr;
  wxSpinButton* dateSpin_ = nullptr;
  wxTextCtrl* expertLabel_ = nullptr;
  wxSpinButton* expertSpin_ = nullptr;
  bool changing_ = false; // a change is being read, and may be waiting at a box
};

} // namespace vantrel::ui
