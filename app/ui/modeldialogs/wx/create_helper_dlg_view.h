// The create-helper dialog (122) on wxWidgets: the item (1993), the range's first and last
// period (1422, 1423) with their spins (1914, 1915) and its length (1981), the contents
// (1155, 1156, 2616, 1253, 1254, 1280, 1281), the helper's name (1404) and kind (2798), OK and
// Cancel.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/create_helper_dlg.h"

class wxChoice;
class wxRadioButton;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

namespace vantrel::ui {

class WxCreateHelperDlg final : public CVTDialogEx {
 public:
  WxCreateHelperDlg(wxWindow* parent, CScriptDoc& doc, CCreateHelperDlg& logic);

 private:
  void BuildControls();
  void OnOk();
  // Writes the logic's range, count and buttons into the controls.
  void Refill();
  CCreateHelperDlg& logic_;
  wxTextCtrl* start_ = nullptr;
  wxTextCtrl* end_ = nullptr;
  wxSpinButton* startSpin_ = nullptr;
  wxSpinButton* endSpin_ = nullptr;
  wxStaticText* count_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxChoice* kind_ = nullptr;
  std::map<HelperContent, wxRadioButton*> contents_;
  bool ready_ = false;
};

} // namespace vantrel::ui
