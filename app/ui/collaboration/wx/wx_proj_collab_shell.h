// The desktop around the project-collaboration windows: the file and folder choosers, the
// create window modal over the manager, and a second program window for a child project.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/collaboration/proj_collab_shell.h"

class wxWindow;

namespace vantrel {
struct DocumentServices;
}

namespace vantrel::ui {

class WxProjCollabShell final : public ProjCollabShell {
 public:
  // `services` are the document's (its file chooser); `parent` gives the window the shell's
  // windows open over (the manager once it is up).
  WxProjCollabShell(const DocumentServices& services, std::function<wxWindow*()> parent)
      : services_(services), parent_(std::move(parent)) {}

  std::vector<std::string> ChooseChildProjectFiles(const std::string& folder,
                                                   const std::string& filter) override;
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) override;
  std::optional<std::string> ChooseHotListFile(const std::string& folder) override;
  void RunCreateDialog(CProjCollabCreateNewDlg& dialog) override;
  // Starts the program again on the child (its own window), the path handed over as one
  // argument, never through a shell.
  bool OpenChildProject(const std::string& path) override;

 private:
  wxWindow* Parent() const { return parent_ ? parent_() : nullptr; }
  const DocumentServices& services_;
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
