// The document's commands that open the collaboration managers: the Excel collaboration
// manager (2968, and 2967 for a workbook the project already knows) and the
// project-collaboration manager (3384), with the enabling rule they share with the numeric
// and Epicor output exports and the layout command. Each manager is a window: a run without
// one refuses the command by name.
#pragma once

#include "app/commands/registry/command_registry.h"

namespace vantrel {

class CScriptDoc;
class Session;

inline constexpr int IDM_EXCEL_COLLABORATION = 2968;
inline constexpr int ID_OPEN_EXCEL_COLLABORATION = 2967; // no ribbon or menu entry
inline constexpr int IDM_PROJECT_COLLABORATION = 3384;

// A forecast made and the main frame's compare-forecasts bar not shown. Shared by 2968 and
// the exports 2577, 3011, 3525, 3526 and the layout command 2687.
bool OnUpdateCollaborationCommand(const CScriptDoc& doc);
// As above, for an ordinary project (not a child of another, not a super project).
bool OnUpdateProjectCollaboration(const CScriptDoc& doc);

// The manager runs modally on the document; false when no window could show it (the
// document's messages say so).
bool ShowExcelCollaborationDialog(CScriptDoc& doc);
// Refused for a project of incremental adjustments; otherwise the Excel manager.
bool OnExcelCollaboration(CScriptDoc& doc);
// The Excel manager without that refusal.
bool OnOpenExcelCollaboration(CScriptDoc& doc);
// Refused for a project of incremental adjustments, for one shown in another hierarchy
// order or other units (unless it keeps its overrides as records), and when pending
// override edits are not committed; otherwise the project-collaboration manager.
bool OnProjectCollaboration(CScriptDoc& doc);

// Registers the three commands for the document; a command that did not open its manager
// fails the run.
void RegisterCollaborationCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);

} // namespace vantrel
