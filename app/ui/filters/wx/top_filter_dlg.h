// The top/bottom dialog (147) on wx, over CFilterTop10Dlg: top or bottom, the quantity with
// its spin and its unit; the quantity's tooltip previews what the rule keeps.
#pragma once

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/filters/top_filter_dialog.h"

class wxChoice;
class wxTextCtrl;

namespace vantrel::ui {

class WxFilterTop10Dlg final : public CVTDialogEx {
 public:
  WxFilterTop10Dlg(wxWindow* parent, CScriptDoc& document, int viewKind, int column,
                   std::vector<double> values, std::string title);
  CFilterTop10Dlg& Logic() { return logic_; }

 private:
  void Build();
  void Pull();
  bool Applied();

  CFilterTop10Dlg logic_;
  wxChoice* direction_ = nullptr;
  wxChoice* unit_ = nullptr;
  wxTextCtrl* quantity_ = nullptr;
};

} // namespace vantrel::ui
