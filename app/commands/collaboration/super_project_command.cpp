/*
 * Runs the project management dialog on local lists of listed projects and loaded children, then
 * hands the result to the steps that build the super project. The lists are copied before the
 * dialog so that the steps can be told whether anything changed. The listed projects are stored
 * after the dialog however it ends, and once more with new time stamps when the steps are done.
 */
#include "app/commands/collaboration/super_project_command.h"

#include <set>
#include <utility>

#include "app/commands/archive/override_set_import.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/super_project/super_project_steps.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"

namespace vantrel {
namespace {

// Lets the super project steps read, save and import through an interface, bound here to the
// document's ordinary functions.
class DocumentCommands final : public SuperProjectCommands {
 public:
  void ReadData(CScriptDoc& doc) override { OnDataRead(doc); }
  bool Save(CScriptDoc& doc) override { return SaveProject(doc, doc.Location().ProjectFilePath()); }
  int ImportRoadmapStepOverrides(CScriptDoc& doc, OverrideReportSource& archive,
                                 const data::RoadmapStep& step, int decimalSeparator) override {
    // The qualifier selects the free function; the bare name would find this member and call
    // itself without end.
    return vantrel::ImportRoadmapStepOverrides(doc, archive, step, decimalSeparator);
  }
};

std::vector<ListedProj> ListedProjectsOf(const CScriptDoc& doc) {
  std::vector<ListedProj> listed;
  for (const auto& [path, stamp] : doc.Collaboration().ListedProjects())
    listed.push_back(ListedEntry(path, stamp));
  return listed;
}

// Writes the list to both places that hold it: the settings take the paths alone, the
// collaboration part the paths with their stamps. Both are replaced, not appended to.
void KeepListedProjects(CScriptDoc& doc, const std::vector<ListedProj>& listed) {
  std::vector<DocumentCollaboration::ListedProject> kept;
  doc.ProjectSettings().ListedProjs.clear();
  for (const ListedProj& entry : listed) {
    kept.emplace_back(entry.Path, entry.TimeStamp);
    doc.ProjectSettings().ListedProjs.push_back(entry.Path);
  }
  doc.Collaboration().ListProjects(std::move(kept));
}

// The listed entries of the included children take their files' time stamps.
void RefreshIncludedStamps(std::vector<ListedProj>& listed, const std::vector<ChildProjectRecord>& children) {
  for (ListedProj& entry : listed) {
    for (const ChildProjectRecord& child : children) {
      if (ChildPathKey(child.Path) == ChildPathKey(entry.Path)) RefreshChildFileTimeStamp(entry);
    }
  }
}

} // namespace

int ImportRoadmapStepOverrides(CScriptDoc& doc, OverrideReportSource& archive, const data::RoadmapStep& step,
                               int decimalSeparator) {
  OverrideSetInfo set;
  // Assigns only the base part of set; the fields OverrideSetInfo adds keep their defaults, apart
  // from the separator set next.
  static_cast<data::RoadmapStep&>(set) = step;
  set.sourceDecimalSeparator = decimalSeparator;
  return ImportOverridesFromArchive(doc, archive, set);
}

bool OnUpdateProjectMgmt(const CScriptDoc& doc) {
  return doc.ProjectSettings().ProjCollabType == 0 && !doc.Collaboration().HasWorkbookSets();
}

bool OnProjectMgmt(CScriptDoc& doc, ProjectManagementWindow& window) {
  // Refused before the defaults are set, so a run without a window leaves the import switches as
  // they were.
  if (!doc.RunSession().ShowsWindows() || !window.CanShow()) return RefuseWithoutWindow(doc, "Super Project");
  ImportSwitches& options = doc.ProjectSettings().importSwitches;
  SetSuperProjectDefaults(doc, options);
  std::vector<ListedProj> listed = ListedProjectsOf(doc);
  const std::vector<ListedProj> listedBefore = listed;
  std::set<std::string> accepted;
  std::vector<ChildProjectRecord> children = PreloadChildProjects(doc, accepted);
  // Taken after the preloading, so children found by it do not count as a change by themselves.
  const std::vector<ChildProjectRecord> childrenBefore = children;
  CProjMgmtDlg dialog(doc, children, options, listed);
  const bool ok = window.ShowModal(dialog);
  // The dialog edits the listed projects in place, whichever way it ends.
  KeepListedProjects(doc, listed);
  // Cancel, or OK without a loaded child, is a success with nothing to build.
  if (!ok || children.empty()) return true;
  const bool changed =
      !ChildFileListsEqual(listed, listedBefore) || !ChildRecordListsEqual(children, childrenBefore);
  DocumentCommands commands;
  const SuperProjectOutcome outcome =
      RunSuperProjectSteps(doc, {children, options, changed, accepted}, commands);
  // After any other outcome the entries keep their old stamps, so they do not pass for included in
  // their present state.
  if (outcome == SuperProjectOutcome::Done) {
    RefreshIncludedStamps(listed, children);
    KeepListedProjects(doc, listed);
  }
  return outcome != SuperProjectOutcome::ChildFailed;
}

void RegisterSuperProjectCommand(CommandRegistry& registry, CScriptDoc& document, Session& session,
                                 std::shared_ptr<ProjectManagementWindow> window) {
  CScriptDoc* doc = &document;
  // The handler and the rule share ownership of the window; the document and the session are only
  // referred to and must outlive the registration.
  registry.Register(
      CommandTarget::Document, ID_PROJECT_MGMT,
      [doc, &session, window](const CommandMessage&) {
        if (!OnProjectMgmt(*doc, *window)) session.RecordFailure();
      },
      WindowRule(
          [doc, window] { return WhyWindowNotShown(doc->RunSession(), window->CanShow(), "super project"); },
          EnabledWhen([doc] { return OnUpdateProjectMgmt(*doc); },
                      "Needs a project that is neither a collaboration project nor holds "
                      "Excel collaboration sets.")));
}

} // namespace vantrel
