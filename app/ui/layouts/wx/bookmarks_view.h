// The layout manager's window (dialog 209) over its logic, CBookmarksDlg: the name box, the
// view list with its display and settings cells (a click on a cell turns it), the include
// options, Delete, Apply, OK and Cancel.
#pragma once

#include <functional>

#include "app/commands/registry/command_registry.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/layouts/bookmarks_dlg.h"

class wxChoice;
class wxListCtrl;

namespace vantrel::ui {

class CBookmarksView : public CVTDialogEx {
 public:
  CBookmarksView(wxWindow* parent, CBookmarksDlg& logic);

 private:
  void ShowState();
  void FillNameBox();
  void FillViewList();
  void OnCell(long row, int column);

  CBookmarksDlg& logic_;
  wxChoice* names_ = nullptr;
  wxListCtrl* views_ = nullptr;
};

// Command 2688 in the frame's registry: the layout manager on the project's layouts, the
// active one edited while the windows still show it; the layout selector is refreshed after.
void RegisterLayoutManagerCommand(CommandRegistry& registry, std::function<CScriptDoc*()> document,
                                  std::function<wxWindow*()> parent);

} // namespace vantrel::ui
