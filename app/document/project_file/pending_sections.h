// Writers of the sections whose content comes with their own section code. Until a
// section's code is in place its writer adds the bare element where the outline always has
// one (so the frame keeps its shape) and nothing where the element is optional. Each section
// family replaces its writer here by its own file.
#pragma once

#include <pugixml.hpp>

namespace vantrel {
class CScriptDoc;
struct ExtType;
} // namespace vantrel

namespace vantrel::project_file {

// Children of Project.
void WriteGraphSettingsSections(pugi::xml_node project, const CScriptDoc& document); // Graph0 .. Graph4
void WriteBookmarksSection(pugi::xml_node project, const CScriptDoc& document);
void WriteCollaborationSetsSections(pugi::xml_node project, const CScriptDoc& document);
// One ExtType row of the Ancillary section.
void WriteRowTypeElement(pugi::xml_node extTypes, const ExtType& row);

} // namespace vantrel::project_file
