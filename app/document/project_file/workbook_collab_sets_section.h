// CollabSets (child of Project): the collaboration workbooks the project created, one
// CollabSet element each, in list order. Paths are kept relative to the application's
// project folder; the other conventions are those of the child-project sets.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/document/document/collaboration_sets.h"

namespace vantrel::project_file {

// `projectFolder` is the application's project folder the paths are kept relative to.
// Nothing when the list is empty.
void WriteCollabSets(const std::string& projectFolder, pugi::xml_node project,
                     const std::vector<CollabSet>& sets);
// Appends the sets of the first CollabSets child; a set without a workbook path is skipped.
void ReadCollabSets(const std::string& projectFolder, pugi::xml_node project, std::vector<CollabSet>& sets);

} // namespace vantrel::project_file
