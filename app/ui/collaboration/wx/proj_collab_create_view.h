// The window in which a planner splits the project's items into child projects (dialog 273),
// over CProjCollabCreateNewDlg: forecasting in the child (3442), the children's folder (3478,
// browse 3480), the level (2979), the six scopes (3380, 3381, 2990, 3063, 2991, 3055) with
// their level items (3382, 3383), attributes, values and hot-list file, automatic names
// (3479), Create (3135) and Exit. Every change goes to the logic and the window shows its
// state again; Enter does nothing; a Create that made every child closes the window.
#pragma once

#include <map>

#include "app/ui/collaboration/proj_collab_create_dlg.h"
#include "app/ui/collaboration/wx/collab_create_window.h"

class wxCheckBox;

namespace vantrel::ui {

inline constexpr int kProjCollabCreateDialogId = 273;

class CProjCollabCreateView final : public CollabCreateWindow<CProjCollabCreateNewDlg> {
 public:
  // The logic was initialised by the manager before the window opens.
  CProjCollabCreateView(wxWindow* parent, CProjCollabCreateNewDlg& logic);

 private:
  void ShowState() override;

  std::map<int, wxCheckBox*> checks_;
};

} // namespace vantrel::ui
