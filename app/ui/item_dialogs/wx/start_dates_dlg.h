// The start dates dialog (261) on wxWidgets over CStartDatesDlg: each of the two periods is a
// check box (3133, 3234), the period's label (2706, 3221, read-only) and the up-down that steps
// it (3004, 3223); OK (1) and Cancel (2).
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/item_dialogs/start_dates.h"

class wxCheckBox;
class wxSizer;
class wxSpinButton;
class wxTextCtrl;

namespace vantrel::ui {

class WxStartDatesDlg final : public CVTDialogEx {
 public:
  WxStartDatesDlg(wxWindow* parent, CScriptDoc& doc, CStartDatesDlg& logic);

 private:
  // One period's row: the box, the label and the up-down.
  struct PeriodRow {
    wxCheckBox* use = nullptr;
    wxTextCtrl* label = nullptr;
    wxSpinButton* spin = nullptr;
  };
  PeriodRow AddPeriodRow(wxSizer& sizer, int useId, int labelId, int spinId, bool on, PeriodSpan range,
                         int value);
  // The boxes enable their rows; the labels follow the periods.
  void UpdateControls();

  CStartDatesDlg& logic_;
  PeriodRow start_;
  PeriodRow launch_;
};

} // namespace vantrel::ui
