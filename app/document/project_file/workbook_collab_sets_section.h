// CollabSets (child of Project): the collaboration workbooks the project created, one
// CollabSet element each, in list order. Paths are kept relative to the application's
// project folder; the other conventions are those of the child-project sets.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "app/document/document/collaboration_sets.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// Nothing when the list is empty.
void WriteCollabSets(const CScriptDoc& document, pugi::xml_node project, const std::vector<CollabSet>& sets);
// Appends the sets of the first CollabSets child; a set without a workbook path is skipped.
void ReadCollabSets(const CScriptDoc& document, pugi::xml_node project, std::vector<CollabSet>& sets);

} // namespace vantrel::project_file
