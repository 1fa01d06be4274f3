// The single-text entry window (dialog 129) over CEditTextDlg: prompt 1993, entry 1436
// (asterisks when masked), default button 1374 only when there is a default text.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/text_entry/edit_text_dlg.h"

class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kEditTextDialogId = 129;

class CEditTextView final : public CVTDialogEx {
 public:
  CEditTextView(wxWindow* parent, CEditTextDlg& logic);
  const CEditTextDlg& Logic() const { return logic_; }

 private:
  CEditTextDlg& logic_;
  wxTextCtrl* entry_;
};

} // namespace vantrel::ui
