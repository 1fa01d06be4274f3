// The component model settings dialog on wx: the definition list, the starting point, the
// trend with its five targets, the seasonal and event indexes with their lists, over the
// toolkit-free settings.
#pragma once

#include <map>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/comp_model_settings.h"

class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxTextCtrl;

namespace vantrel::ui {

class CSettingsCompModelDlg final : public CVTDialogEx {
 public:
  CSettingsCompModelDlg(wxWindow* parent, CompModelSettings& settings);

 private:
  wxSizer* DefinitionRows();
  wxSizer* StartAndTrend();
  wxSizer* Indexes();
  wxChoice* Choice(wxWindow* parent, int id);
  void BindHandlers();
  // The widgets into the settings' fields, the settings' state into the widgets.
  void GatherFields();
  void WriteControls();
  void UpdateControls();
  void Handle(const std::function<void()>& handler);
  bool Apply();

  CompModelSettings& settings_;
  std::map<int, wxChoice*> choices_;
  std::map<int, wxRadioButton*> radios_;
  std::map<int, wxTextCtrl*> edits_;
  wxListCtrl* seasonal_ = nullptr;
  wxListCtrl* events_ = nullptr;
  bool writing_ = false;
};

} // namespace vantrel::ui
