// The folder chooser's window over CDirDialog: the prompt, a tree of folders and the status
// line; OK follows the selection rule at every change of selection (a stock folder dialog
// offers no such hook).
#pragma once

#include "app/ui/dialogs/dir_dialog.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxButton;
class wxGenericDirCtrl;
class wxStaticText;

namespace vantrel::ui {

class CDirDialogView final : public CVTDialogEx {
 public:
  CDirDialogView(wxWindow* parent, const CDirDialog& logic);
  // The folder selected in the tree; empty when none.
  std::string SelectedPath() const;
  // Selects the folder in the tree (as a click would) and applies the selection rule.
  void SelectFolder(const std::string& folder);

 private:
  void OnSelectionChanged();
  const CDirDialog& logic_;
  wxGenericDirCtrl* tree_;
  wxStaticText* status_;
  wxButton* ok_;
};

// Shows the chooser over the owner; true with the chosen folder in `logic.selectedFolder`,
// false when cancelled (the selected folder stays as it was).
bool RunFolderChooser(CDirDialog& logic, wxWindow* owner);

} // namespace vantrel::ui
