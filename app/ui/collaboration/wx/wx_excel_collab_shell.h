// The desktop around the Excel collaboration windows: the folder chooser, the create window
// modal over the window in front, the conflict question of an import (dialog 259) and the
// system sound.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/commands/collaboration/conflict_resolution_dlg.h"
#include "app/ui/collaboration/excel_collab_shell.h"
#include "app/ui/collaboration/wx/conflict_resolution_view.h"

class wxWindow;

namespace vantrel::ui {

class WxExcelCollabShell final : public ExcelCollabShell {
 public:
  // `parent` gives the window the shell's windows open over (the manager once it is up).
  WxExcelCollabShell(CScriptDoc& doc, std::function<wxWindow*()> parent);

  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) override;
  void RunCreateDialog(CExcelCollabCreateNewDlg& dialog) override;
  OverrideConflictChooser& ConflictChooser() override { return chooser_; }
  void PlayAsterisk() override;
  void PlayExclamation() override;

 private:
  std::function<wxWindow*()> parent_;
  WxConflictResolutionWindow window_;
  DialogConflictChooser chooser_;
};

// The folder chooser titled and starting as given, modal over the window; nullopt on Cancel.
std::optional<std::string> ChooseFolderWindow(wxWindow* parent, const std::string& title,
                                              const std::string& start);

} // namespace vantrel::ui
