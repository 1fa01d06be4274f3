// The dynamic-regression settings dialog on wx: the definition list with its action entries,
// the description, the model's terms as a check list, the explanatory and system variables,
// the two switches and Optimize Dynamics over the toolkit-free settings; the term pickers as
// the number and period pickers' windows.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/dyn_regr_settings.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxMouseEvent;
class wxTextCtrl;

namespace vantrel::ui {

class CCheckListBoxEx;

// The pickers of the term commands as modal windows over the parent.
class WxTermPickers final : public TermPickers {
 public:
  WxTermPickers(CScriptDoc& doc, std::function<wxWindow*()> parent);
  std::optional<int> ChooseNumber(const std::string& prompt, int minimum, int maximum, int start) override;
  std::optional<int> ChoosePeriod(const std::string& prompt, int minimum, int maximum, int start) override;

 private:
  CScriptDoc& doc_;
  std::function<wxWindow*()> parent_;
};

class CSettingsDynRegrDlg final : public CVTDialogEx {
 public:
  CSettingsDynRegrDlg(wxWindow* parent, DynRegrSettings& settings);

 private:
  wxSizer* DefinitionRows();
  wxSizer* ListColumns();
  wxSizer* SwitchRow();
  void BindHandlers();
  void ReadControls();
  void WriteControls();
  void UpdateControls();
  void Handle(void (DynRegrSettings::*handler)());
  void OnListTip(wxListBox& list, wxMouseEvent& event);
  void OnModelMenu();
  void OnExplanatoryMenu();
  void OnSystemMenu();
  void RunCommand(int command);
  bool Apply();

  DynRegrSettings& settings_;
  wxChoice* definitions_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  CCheckListBoxEx* model_ = nullptr;
  wxListBox* explanatory_ = nullptr;
  wxListBox* system_ = nullptr;
  wxCheckBox* autoExtend_ = nullptr;
  wxCheckBox* automatic_ = nullptr;
  wxButton* optimize_ = nullptr;
};

} // namespace vantrel::ui
