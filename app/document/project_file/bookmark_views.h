// The views of a saved layout: its OpenViews list (one View per open kind) and its view
// registry (ProjectViews). Kept apart from the rest of the layout because both elements have
// the formats of the project element's own open views and view registry.
#pragma once

#include <pugixml.hpp>

#include "app/document/document/state/bookmark.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

void WriteLayoutOpenViews(pugi::xml_node bookmark, const CBookmark& layout);
// Only when the element has an OpenViews child: every View child with a View value is open.
void ReadLayoutOpenViews(pugi::xml_node bookmark, CBookmark& layout);

void WriteLayoutViewRegistry(const CScriptDoc& document, pugi::xml_node bookmark, const CBookmark& layout);
void ReadLayoutViewRegistry(const CScriptDoc& document, pugi::xml_node bookmark, CBookmark& layout);

} // namespace vantrel::project_file
