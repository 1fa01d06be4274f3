/*
 * Adds bare Graph0 to Graph4 elements and one bare ExtType per call, and nothing for bookmarks or
 * collaboration sets; the document and the row are not consulted.
 */
#include "app/document/project_file/pending_sections.h"

#include <string>

#include "app/document/script_doc.h"

namespace vantrel::project_file {

void WriteGraphSettingsSections(pugi::xml_node project, const CScriptDoc&) {
  for (int graph = 0; graph < 5; ++graph) project.append_child(("Graph" + std::to_string(graph)).c_str());
}

void WriteBookmarksSection(pugi::xml_node, const CScriptDoc&) {}

void WriteCollaborationSetsSections(pugi::xml_node, const CScriptDoc&) {}

void WriteRowTypeElement(pugi::xml_node extTypes, const ExtType&) { extTypes.append_child("ExtType"); }

} // namespace vantrel::project_file
