// Bringing child projects up to date with their parent: each set first recomputes which of
// the parent's items it holds (by its scope), then its child file is rewritten from the
// parent.
#pragma once

#include <vector>

#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

// Updates the child project of each set in order; the number of sets whose child was not
// updated. A set without matching items is named in the message list and left as it was. A
// missing or unreadable child file is reported and the next set follows. Any other failure
// stops the remaining sets interactively; a batch run goes on with the next set (it logs
// each failure and the run fails).
int UpdateChildProjects(CScriptDoc& parent, const std::vector<ProjCollabSet*>& sets);

// Updates every set whose child file exists; the number not updated.
int UpdateAllChildProjects(CScriptDoc& parent);

} // namespace vantrel
