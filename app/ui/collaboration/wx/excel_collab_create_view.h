// The window in which a planner defines new Excel collaboration workbooks (dialog 242), over
// CExcelCollabCreateNewDlg: the target folder (3083, browse 3082), the level (2979), the
// override row (2988), the extra rows (1348), the first and last period (3185, 3186, their
// labels 2706 and 2707), the five item scopes (2989, 2990, 3063, 2991, 3055) with their
// attribute combos, value lists and hot-list file, the details (1664, 3101, 3102), Create
// (3135) and Exit. Every change goes to the logic and the window shows its state again; Enter
// does nothing; the window stays open after Create. It can be widened, not made taller.
#pragma once

#include <map>

#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "app/ui/collaboration/wx/collab_create_window.h"

class wxSpinCtrl;

namespace vantrel::ui {

inline constexpr int kExcelCollabCreateDialogId = 242;

class CExcelCollabCreateView final : public CollabCreateWindow<CExcelCollabCreateNewDlg> {
 public:
  // The logic was initialised by the manager before the window opens.
  CExcelCollabCreateView(wxWindow* parent, CExcelCollabCreateNewDlg& logic);

 private:
  void ShowState() override;

  std::map<int, wxSpinCtrl*> offsets_;
};

} // namespace vantrel::ui
