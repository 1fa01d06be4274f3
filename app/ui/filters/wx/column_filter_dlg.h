// The column filter dialog (146) on wx, over CFilterDlg: the sort, absolute-value and hide
// boxes, the numeric filters and colour scale lists, and the value list 2059, whose Select All
// is a three-state box above the check list of the values.
#pragma once

#include <wx/treebase.h>

#include <optional>
#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/filters/column_filter_dialog.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxTreeCtrl;

namespace vantrel::ui {

class WxColumnFilterDlg final : public CVTDialogEx {
 public:
  // Opens with its top-left corner at the screen point (kept on the display).
  WxColumnFilterDlg(wxWindow* parent, CScriptDoc& document, int viewKind, int column,
                    std::optional<app::ColumnProfile> values, const wxPoint& at);
  CFilterDlg& Logic() { return logic_; }

 private:
  void Build();
  void OwnTexts();
  void Pull();
  void Push();
  void PlaceAt(const wxPoint& at);
  void BuildDateTree();
  void PushDateTree();

  CFilterDlg logic_;
  CScriptDoc& document_;
  wxCheckBox* selectAll_ = nullptr;
  wxCheckListBox* values_ = nullptr;
  wxChoice* numeric_ = nullptr;
  wxChoice* colours_ = nullptr;
  wxTreeCtrl* dates_ = nullptr;
  std::vector<wxTreeItemId> dateItems_; // by the tree model's node
};

} // namespace vantrel::ui
