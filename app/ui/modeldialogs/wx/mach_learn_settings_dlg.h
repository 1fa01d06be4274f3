// The machine-learning settings dialog on wx: the definition list with its action entries,
// the description, the event and explanatory-variable check lists, the automatic extension
// and the tree parameters over the toolkit-free settings.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/mach_learn_settings.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

namespace vantrel::ui {

class CCheckListBoxEx;

class CSettingsMachLearnDlg final : public CVTDialogEx {
 public:
  CSettingsMachLearnDlg(wxWindow* parent, MachLearnSettings& settings);

 private:
  wxSizer* DefinitionRows();
  wxSizer* ListColumns();
  wxSizer* TreeParameters();
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  bool Apply();

  MachLearnSettings& settings_;
  wxChoice* definitions_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  CCheckListBoxEx* events_ = nullptr;
  CCheckListBoxEx* variables_ = nullptr;
  wxCheckBox* autoExtend_ = nullptr;
  wxCheckBox* autoParameters_ = nullptr;
  wxSpinCtrl* depth_ = nullptr;
  wxSpinCtrl* trees_ = nullptr;
};

} // namespace vantrel::ui
