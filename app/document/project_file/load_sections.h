// Readers of the definition-file sections the load procedure calls, each over its section's
// own code: the graph settings (Graph0 .. Graph4), the saved layouts, the row types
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
// The Ancillary section's row types into the project's row lists (fixed rows stay as built).
void ReadRowTypesSection(CScriptDoc& document, pugi::xml_node project);

} // namespace vantrel::project_file
