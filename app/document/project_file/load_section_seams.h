// Readers of the definition-file sections the load procedure calls but another part of the
// project file code owns: the graph settings (Graph0 .. Graph4), the saved layouts
// (Bookmarks) and the collaboration sets (ProjCollabSets, CollabSets). Each reads its
// section under the Project element into the document; a missing section changes nothing.
#pragma once

#include <pugixml.hpp>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

void ReadGraphSettingsSections(CScriptDoc& document, pugi::xml_node project);
void ReadBookmarksSection(CScriptDoc& document, pugi::xml_node project);
void ReadCollaborationSetsSections(CScriptDoc& document, pugi::xml_node project);

} // namespace vantrel::project_file
