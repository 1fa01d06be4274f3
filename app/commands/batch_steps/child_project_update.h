// Bringing the child projects of project collaboration up to date after a batch run of the
// parent (the UPDATE switch): the sets whose child file exists go to the child-project
// updater, which writes each child project from the parent.
#pragma once

namespace vantrel {

class CScriptDoc;

// Updates the child projects of the project-collaboration sets whose child file exists;
// the number of sets updated. A set the updater could not update fails the run. Without an
// updater nothing can be updated: the sets are reported and a batch run fails.
int UpdateExistingChildProjects(CScriptDoc& doc);

} // namespace vantrel
