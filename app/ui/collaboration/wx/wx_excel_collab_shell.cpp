/*
 * Opens the toolkit's windows on behalf of the Excel collaboration logic and hands back plain
 * results. The parent window is asked for at each opening, so a window opens over whichever one is
 * current then.
 */
#include "app/ui/collaboration/wx/wx_excel_collab_shell.h"

#include <wx/utils.h>

#include "app/ui/collaboration/wx/excel_collab_create_view.h"
#include "app/ui/dialogs/dir_dialog.h"
#include "app/ui/dialogs/wx/dir_dialog_view.h"

namespace vantrel::ui {

// Members are built in declaration order: window_ copies from parent_, not from the moved
// argument, and chooser_ needs window_.
WxExcelCollabShell::WxExcelCollabShell(CScriptDoc& doc, std::function<wxWindow*()> parent)
    : parent_(std::move(parent)), window_(parent_), chooser_(doc, window_) {}

std::optional<std::string> WxExcelCollabShell::ChooseFolder(const std::string& title,
                                                            const std::string& start) {
  return ChooseFolderWindow(parent_ ? parent_() : nullptr, title, start);
}

void WxExcelCollabShell::RunCreateDialog(CExcelCollabCreateNewDlg& dialog) {
  CExcelCollabCreateView view(parent_ ? parent_() : nullptr, dialog);
  view.ShowModal();
}

void WxExcelCollabShell::PlayAsterisk() { wxBell(); }
void WxExcelCollabShell::PlayExclamation() { wxBell(); }

std::optional<std::string> ChooseFolderWindow(wxWindow* parent, const std::string& title,
                                              const std::string& start) {
  CDirDialog chooser;
  chooser.windowTitle = title;
  chooser.initialFolder = start;
  CDirDialogView view(parent, chooser);
  // With an empty start no folder is selected beforehand.
  if (!start.empty()) view.SelectFolder(start);
  if (view.ShowModal() != wxID_OK) return std::nullopt;
  return view.SelectedPath();
}

} // namespace vantrel::ui
