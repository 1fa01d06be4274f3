// The Super Project command (2590): sets the import options, pre-loads the children the
// project's sources name, runs the project management dialog and, after OK, builds or
// refreshes the super project from the included children. A run without a window for the
// dialog refuses the command by name.
#pragma once

#include <memory>

#include "app/commands/collaboration/super_project_dlg.h"
#include "app/commands/registry/command_registry.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/document/document/seams/document_commands.h"

namespace vantrel {

class CScriptDoc;
class OverrideReportSource;
class Session;

// The overrides of one roadmap step of another project's archive (read with that project's
// decimal separator) loaded into the project; the number loaded.
int ImportRoadmapStepOverrides(CScriptDoc& doc, OverrideReportSource& archive, const data::RoadmapStep& step,
                               int decimalSeparator);

// Enabled unless the project is itself a collaboration child or holds Excel collaboration
// definitions.
bool OnUpdateProjectMgmt(const CScriptDoc& doc);

// False when the command could not be done (no window, or the steps stopped on a failure);
// true after Cancel too.
bool OnProjectMgmt(CScriptDoc& doc, ProjectManagementWindow& window);

// The window of a run without windows: it shows nothing, so the command is refused by name.
class NoProjectManagementWindow final : public ProjectManagementWindow {
 public:
  bool CanShow() const override { return false; }
  bool ShowModal(CProjMgmtDlg&) override { return false; }
};

void RegisterSuperProjectCommand(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                                 std::shared_ptr<ProjectManagementWindow> window);

} // namespace vantrel
