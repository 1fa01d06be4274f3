/*
 * Settles unsaved changes first, starts the relauncher second and posts the exit last, so that
 * each early return leaves the program running.
 */
#include "app/commands/document/program_relaunch.h"

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/project_io/save_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

bool NoProgramRelauncher::StartRelauncher(std::string& logLine) {
  logLine = "Error - no relaunch utility in a run without windows";
  return false;
}

bool RestartThroughRelauncher(CScriptDoc& doc, ProgramRelauncher& relauncher) {
  // Only noted at the question and acted on once the relauncher has started: clearing the modified
  // flag earlier would leave unsaved work marked as saved after a failed start.
  bool dropChanges = false;
  if (doc.CanSaveProject() && doc.IsModified()) {
    switch (AskSaveChangesQuestion(doc)) {
      case platform::PromptAnswer::Cancel:
        return true;
      case platform::PromptAnswer::Yes:
        // The save's outcome is read from the modified flag: still set afterwards means the
        // restart must not go on.
        OnFileSave(doc);
        if (doc.IsModified()) return false; // the save said why it failed
        break;
      default:
        dropChanges = true;
        break;
    }
  }
  std::string logLine;
  if (!relauncher.StartRelauncher(logLine)) {
    if (!logLine.empty()) doc.Log(logLine);
    doc.Prompt().Ask({platform::GetResourceString(platform::kIdsRelaunchNotStarted),
                      platform::PromptButtons::Ok, platform::PromptIcon::Error});
    return false;
  }
  // Closing asks no question: the changes were saved or the planner dropped them.
  if (dropChanges) doc.SetModified(false);
  doc.Dispatcher().Post({ID_APP_EXIT});
  return true;
}

} // namespace vantrel
