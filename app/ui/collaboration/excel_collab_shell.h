// What the Excel collaboration windows need of the desktop around them: the folder browser,
// the modal create window, the import's conflict question and the system sounds. Questions,
// file dialogs, messages and the desktop's default application go through the document's
// prompt and dialogs.
#pragma once

#include <optional>
#include <string>

namespace vantrel {

class CExcelCollabCreateNewDlg;
class OverrideConflictChooser;

class ExcelCollabShell {
 public:
  virtual ~ExcelCollabShell() = default;
  // The folder browser with the title, starting at the folder; nullopt on Cancel.
  virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) = 0;
  // Shows the create window over the dialog, modal until the user leaves it.
  virtual void RunCreateDialog(CExcelCollabCreateNewDlg& dialog) = 0;
  // Asks the questions of a collaboration import's override conflicts.
  virtual OverrideConflictChooser& ConflictChooser() = 0;
  // The refusal sound (a value put back) and the done sound (after imports).
  virtual void PlayAsterisk() = 0;
  virtual void PlayExclamation() = 0;
};

} // namespace vantrel
