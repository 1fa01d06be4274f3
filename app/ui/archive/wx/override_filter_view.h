// The override report's format (200) on wxWidgets: the four modes (1173, 1071, 1176, 1072),
// the custom filters (1064 similar series, 1069 current project, 1138 origin range with its
// first origin 1403/1843 and last origin 1402/1842), the layout (3070 summary header rows,
// 1149 headers only), the components (label 1984, check combo 1349 in group 1985), Set as
// Default (1257), OK, Cancel and Apply (1009). Every change goes to the dialog's logic, whose
// enabling the controls follow; OK and Cancel are the command's.
#pragma once

#include <functional>

#include "app/commands/archive/override_report_format.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kOverrideFilterDialogId = 200;

class CCheckComboBox;

class WxOverrideFilterDlg final : public CVTDialogEx {
 public:
  WxOverrideFilterDlg(wxWindow* parent, CZELTOverrideFilterDlg& logic);
  // The controls show the logic's record and enabling again.
  void ShowState();

 private:
  wxSizer* MakeModes();
  wxSizer* MakeCustomFilters();
  wxSizer* MakeComponents();
  wxCheckBox* AddCheck(wxSizer& sizer, int id, std::function<void(bool)> set);
  void OnOriginSpin();
  void OnComponentsChanged();

  CZELTOverrideFilterDlg& logic_;
  wxRadioButton* modes_[4] = {};
  wxTextCtrl* fromLabel_ = nullptr;
  wxSpinButton* fromSpin_ = nullptr;
  wxTextCtrl* toLabel_ = nullptr;
  wxSpinButton* toSpin_ = nullptr;
  CCheckComboBox* components_ = nullptr;
  bool filling_ = false;
};

} // namespace vantrel::ui
