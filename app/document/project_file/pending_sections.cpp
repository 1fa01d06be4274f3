#include "app/document/project_file/pending_sections.h"

#include "app/document/script_doc.h"

namespace vantrel::project_file {

void WriteProjectViewsSection(pugi::xml_node project, const CScriptDoc&) {
  project.append_child("ProjectViews");
}

void WriteOpenViewsSection(pugi::xml_node project, const CScriptDoc&) { project.append_child("OpenViews"); }

} // namespace vantrel::project_file
