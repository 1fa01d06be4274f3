// The simple methods dialog on wx: the moving average, same as last year plus a percentage or
// an increment, and a forecast set to a value, over the toolkit-free settings.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/simple_methods.h"

class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

namespace vantrel::ui {

class CVerySimpleDlg final : public CVTDialogEx {
 public:
  CVerySimpleDlg(wxWindow* parent, SimpleMethods& methods);

 private:
  wxCheckBox* Check(int id);
  wxTextCtrl* Edit(int id, int width);
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  bool Apply();

  SimpleMethods& methods_;
  std::map<int, wxCheckBox*> checks_;
  std::map<int, wxTextCtrl*> edits_;
  wxRadioButton* percent_ = nullptr;
  wxRadioButton* increment_ = nullptr;
  wxSpinCtrl* terms_ = nullptr;
  wxSpinCtrl* period_ = nullptr;
  wxTextCtrl* periodLabel_ = nullptr;
};

} // namespace vantrel::ui
