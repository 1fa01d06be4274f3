// The custom condition dialog (145) on wx, over CFilterCustomDlg: two operator lists with
// their editable value boxes, and and/or between them.
#pragma once

#include <array>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/filters/custom_filter_dialog.h"

class wxChoice;
class wxComboBox;
class wxRadioButton;

namespace vantrel::ui {

class WxFilterCustomDlg final : public CVTDialogEx {
 public:
  WxFilterCustomDlg(wxWindow* parent, CScriptDoc& document, const app::ColumnProfile& values,
                    ViewColumnSettings& filter);
  CFilterCustomDlg& Logic() { return logic_; }

 private:
  void Build();
  void Pull();
  void Push();

  CFilterCustomDlg logic_;
  std::array<wxChoice*, 2> operators_{};
  std::array<wxComboBox*, 2> operands_{};
  wxRadioButton* or_ = nullptr;
};

} // namespace vantrel::ui
