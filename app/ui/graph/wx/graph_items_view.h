// The items page (dialog 154) of a graph window's settings sheet on wx over CGraphItemsDlg:
// the candidate items in a list of several selections, what each contributes, stacking,
// relative scaling, the title, the list's filters, and leaving the multi-item graph (which
// applies the active item alone and closes the sheet). The page counts as modified only once
// it was shown, so a sheet closed without visiting it changes none of its settings.
#pragma once

#include <string>

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/graph/graph_items_page.h"

class wxChoice;
class wxListBox;
class wxMouseEvent;

namespace vantrel::ui {

class CGraphItemsView final : public CVTPropertyPageEx {
 public:
  CGraphItemsView(wxWindow* parent, CScriptDoc& document, int viewKind, bool debugKeys);

  CGraphItemsDlg& Logic() { return logic_; }
  void OnApply() override;
  std::optional<PageRefusal> RefusedInput() const override;
  // The page shown: from now on its changes count.
  void OnSetActive();

 private:
  void Build();
  void BindControls();
  // The list, the drop-down list and the modified state as the logic has them.
  void ShowState();
  // The item's description as the tip of the entry under the pointer.
  void FollowPointer(wxMouseEvent& event);

  CGraphItemsDlg logic_;
  wxListBox* list_ = nullptr;
  wxChoice* include_ = nullptr;
  bool shown_ = false;
  std::string listTip_; // the tip the list shows now
};

} // namespace vantrel::ui
