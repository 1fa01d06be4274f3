// What the project-collaboration windows need of the desktop around them: the file and
// folder choosers, the modal create window and a second project window for a child.
// Questions and messages go through the document's prompt; a folder goes to the desktop's
// file manager through the document's dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class CProjCollabCreateNewDlg;

class ProjCollabShell {
 public:
  virtual ~ProjCollabShell() = default;
  // The open-file chooser for existing child projects (several at once, the files must
  // exist), starting in the folder; empty on Cancel.
  virtual std::vector<std::string> ChooseChildProjectFiles(const std::string& folder,
                                                           const std::string& filter) = 0;
  // The folder browser with the title, starting at the folder; nullopt on Cancel.
  virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) = 0;
  // The open-file chooser for a saved hot-list workbook, starting in the folder; nullopt on
  // Cancel.
  virtual std::optional<std::string> ChooseHotListFile(const std::string& folder) = 0;
  // Shows the create window over the manager, modal until the user leaves it.
  virtual void RunCreateDialog(CProjCollabCreateNewDlg& dialog) = 0;
  // Opens the child project in a second project window of the program; false when it could
  // not be opened.
  virtual bool OpenChildProject(const std::string& path) = 0;
};

} // namespace vantrel
