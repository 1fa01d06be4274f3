// Temporary definitions until the section readers of the graph settings, saved layouts and
// collaboration sets are merged: they read nothing.
#include "app/document/project_file/load_section_seams.h"

namespace vantrel::project_file {

void ReadGraphSettingsSections(CScriptDoc&, pugi::xml_node) {}
void ReadBookmarksSection(CScriptDoc&, pugi::xml_node) {}
void ReadCollaborationSetsSections(CScriptDoc&, pugi::xml_node) {}

} // namespace vantrel::project_file
