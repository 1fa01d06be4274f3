// The archived override sets (197) on wxWidgets: the set list (1682) in the group (1986) with
// the sort hint (1985), the similar-series (1064), current-project (1069) and origin (1138)
// filters with the chosen origin's label (1401) and up-down (1841), Apply (1009) and Exit (2).
// Every event goes to the dialog's logic; the list shows its rows again.
#pragma once

#include <functional>
#include <vector>

#include "app/commands/archive/override_set_import.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kOverrideSetsDialogId = 197;

class WxOverrideSetsDlg final : public CVTDialogEx {
 public:
  WxOverrideSetsDlg(wxWindow* parent, CScriptDoc& doc, CZELTImportOverrideDlg& logic);

  wxListCtrl& List() { return *list_; }
  // The list, the filters and Apply show the logic's state again.
  void ShowState();

 private:
  void MakeFilters(wxSizer& sizer);
  void ShowRows();
  // A filter changed: the logic takes it and refills the list, which is shown again.
  void OnFilterChanged(const std::function<void()>& change);
  void OnSelectionChanged();
  void OnApply();
  void OnRightClick(wxListEvent& event);

  CZELTImportOverrideDlg& logic_;
  wxListCtrl* list_ = nullptr;
  wxCheckBox* similarSeries_ = nullptr;
  wxCheckBox* currentProject_ = nullptr;
  wxCheckBox* byOrigin_ = nullptr;
  wxTextCtrl* originLabel_ = nullptr;
  wxSpinButton* originSpin_ = nullptr;
  bool filling_ = false;
};

} // namespace vantrel::ui
