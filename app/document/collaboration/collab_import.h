// Reading a collaboration workbook back: its key block checked against the project, the
// planners' overrides read from its overrides sheet, their conflicts with the stored
// overrides settled, and the survivors imported.
#pragma once

#include "app/document/collaboration/collab_conflicts.h"
#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

// `knownDefinition`: the workbook is the definition's file and the definition stays as it
// is; otherwise the planner picks a workbook and, on success, the definition becomes the one
// its key block describes (a newly adopted workbook also brings the project to its units and
// hierarchy order). The whole key block is checked before anything in the project changes;
// stored overrides a conflict choice removes are deleted only after the import that replaces
// them succeeded. False when refused (said why), cancelled or failed.
bool ImportCollaborationWorkbook(CScriptDoc& doc, CollabSet& definition, bool knownDefinition,
                                 OverrideConflictChooser& chooser);

} // namespace vantrel
