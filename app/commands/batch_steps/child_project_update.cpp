// Bringing the child projects of project collaboration up to date after a batch run of the
// parent (the UPDATE switch): the sets whose child file exists go to the child-project
// updater, which writes each child project from the parent.
#include "app/commands/batch_steps/child_project_update.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

int UpdateExistingChildProjects(CScriptDoc& doc) {
  std::vector<ProjCollabSet*> sets;
  for (ProjCollabSet& set : doc.Collaboration().ChildSets()) {
    std::error_code error;
    if (!set.path.empty() && std::filesystem::is_regular_file(set.path, error)) sets.push_back(&set);
  }
  if (sets.empty()) return 0;
  if (!doc.Collaboration().CanUpdateChildProjects()) {
    // Nothing here can write a child project: say which were left as they are, and let a
    // scheduler see that the run did not do what it was asked.
    for (const ProjCollabSet* set : sets) {
      doc.AddMessage("Child project not updated: " + app::GetPathFileName(set->path), -1);
    }
    doc.RunSession().RecordFailure();
    return 0;
  }
  const int failed = doc.Collaboration().UpdateChildProjects(sets);
  if (failed > 0) {
    // The run was asked to bring every child up to date: one left behind fails it.
    doc.AddMessage(
        std::to_string(failed) + " of " + std::to_string(sets.size()) + " child projects were not updated.",
        -1);
    doc.RunSession().RecordFailure();
  }
  return static_cast<int>(sets.size()) - failed;
}

} // namespace vantrel
