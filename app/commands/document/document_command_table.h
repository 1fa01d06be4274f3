// The document's command table: every command of the project document, its handler and its
// enabling rule, registered once for a batch run and for the desktop window alike. Where the
// two must differ, a handler asks the session's policy (whether someone can be asked, whether
// the job options apply) or the window seams (whether a window can be shown), never which
// program it runs in. A command whose window this build does not have is registered with its
// rule alone: disabled, with the reason as its tooltip; routed anyway (a batch run asked for
// it) it is refused as a command nobody handles.
//
// The table registers the document's commands only (CommandTarget::Document): the batch
// chain adds the application's exit and stands in for the main window's messages, the main
// window its frame and view-window commands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/commands/collaboration/super_project_command.h"
#include "app/commands/document/model_settings_window.h"
#include "app/commands/document/program_relaunch.h"
#include "app/commands/registry/command_registry.h"
#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/report_settings_shell.h"

namespace vantrel {

class CScriptDoc;
class Session;

// The windows the command layer's own commands open: the report settings sheets, the output
// design sheets and the super project's management dialog.
struct CommandWindows {
  std::shared_ptr<ReportSettingsShell> reportSettings;
  std::shared_ptr<OutputDesignWindow> outputDesign;
  std::shared_ptr<ProjectManagementWindow> projectManagement;
  // The desktop's compare-forecasts bar: takes a model text in place of the active item while
  // it is shown; absent in a batch run.
  std::function<void(const std::string&)> compareBarModel;
  // The model settings dialogs of the Forecasting category.
  std::shared_ptr<ModelSettingsWindow> modelSettings;
  // What restarts the program (Expert Selection with the Shift key held).
  std::shared_ptr<ProgramRelauncher> relauncher;
};

// A run that has none of these windows (a batch run; the desktop until they are built).
CommandWindows HeadlessCommandWindows();

// Registers every document command of the document. Throws std::invalid_argument, naming it,
// when a window seam is missing.
void RegisterDocumentCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                              CommandWindows windows);

// Forgets the document's commands (its project closed).
inline void ClearDocumentCommands(CommandRegistry& registry) { registry.Clear(CommandTarget::Document); }

// --- The areas of the table (one file each) ------------------------------------------------
// Read, forecast, recalculate, the batch steps, save, the project's dates, units and password.
void RegisterProjectCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);
// The archive: adding to it, its data source, its replay, its windows and imports.
void RegisterArchiveCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);
// The numeric output, the report exports and the report and output settings.
void RegisterOutputCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                            const CommandWindows& windows);
// Modifiers, overrides, comments, time fences, the hierarchy and the items.
void RegisterEditingCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);
// The model keywords and definitions, the option modifiers, Remove Modifiers, the items'
// outlier mode and the export scope, on the active item.
void RegisterModelCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                           const CommandWindows& windows);
// Project data out to workbooks and in from files, other projects and database tables: the
// helper, calculated-row and hot-list workbooks, another project's settings, hot list and
// layouts, the calculated rows, item comments and statuses.
void RegisterTransferCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);

} // namespace vantrel
