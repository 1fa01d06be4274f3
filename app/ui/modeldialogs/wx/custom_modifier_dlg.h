// The custom modifier dialog on wx: one edit with the item's whole modifier text.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/custom_modifier.h"

class wxTextCtrl;

namespace vantrel::ui {

class CCustomModelDlg final : public CVTDialogEx {
 public:
  CCustomModelDlg(wxWindow* parent, CustomModifier& modifier);

 private:
  // Checks and applies the text; false keeps the dialog open.
  bool Accept();
  CustomModifier& modifier_;
  wxTextCtrl* edit_ = nullptr;
};

} // namespace vantrel::ui
