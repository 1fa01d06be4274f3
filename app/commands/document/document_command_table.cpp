/*
 * Fills the registry with the project document's commands: the window seams are checked first,
 * then one registration function per area runs on the same registry, document and session. The
 * checks finish before the first registration, so a missing seam throws while the registry is
 * still unchanged. The output and model areas get the whole set of windows, the super project's
 * command only its own dialog.
 */
#include "app/commands/document/document_command_table.h"

#include <stdexcept>

#include "app/commands/collaboration/collaboration_commands.h"
#include "app/commands/items/item_commands.h"
#include "app/commands/layouts/layout_commands.h"
#include "app/commands/views/view_command_table.h"

namespace vantrel {

CommandWindows HeadlessCommandWindows() {
  // The braces fill the struct in declaration order. The empty fourth entry is compareBarModel, so
  // a member added to CommandWindows needs its entry at the same place here.
  return {std::make_shared<NoReportSettingsShell>(),     std::make_shared<NoOutputDesignWindow>(),
          std::make_shared<NoProjectManagementWindow>(), {},
          std::make_shared<NoModelSettingsWindow>(),     std::make_shared<NoProgramRelauncher>()};
}

void RegisterDocumentCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                              CommandWindows windows) {
  // compareBarModel is not among these checks: it may be empty, and Remove Modifiers tests it
  // before calling it.
  if (!windows.reportSettings)
    throw std::invalid_argument("the document's commands lack their reportSettings");
  if (!windows.outputDesign) throw std::invalid_argument("the document's commands lack their outputDesign");
  if (!windows.projectManagement)
    throw std::invalid_argument("the document's commands lack their projectManagement");
  if (!windows.modelSettings) throw std::invalid_argument("the document's commands lack their modelSettings");
  if (!windows.relauncher) throw std::invalid_argument("the document's commands lack their relauncher");
  RegisterProjectCommands(registry, doc, session);
  RegisterArchiveCommands(registry, doc, session);
  RegisterTransferCommands(registry, doc, session);
  RegisterOutputCommands(registry, doc, session, windows);
  RegisterEditingCommands(registry, doc, session);
  RegisterModelCommands(registry, doc, session, windows);
  // The report, graph and override windows, their switches, printing and the arrangement.
  RegisterViewCommands(registry, doc, session);
  RegisterLayoutCommands(registry, doc);
  // Reforecast, add comment and the search box.
  RegisterItemCommands(registry, doc, session);
  // The collaboration managers and the super project's management dialog.
  RegisterCollaborationCommands(registry, doc, session);
  RegisterSuperProjectCommand(registry, doc, session, windows.projectManagement);
}

} // namespace vantrel
