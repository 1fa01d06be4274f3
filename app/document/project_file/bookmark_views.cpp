#include "app/document/project_file/bookmark_views.h"

#include <vector>

#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/project_views_section.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {

void WriteLayoutOpenViews(pugi::xml_node bookmark, const CBookmark& layout) {
  pugi::xml_node list = bookmark.append_child("OpenViews");
  for (const int kind : layout.openViews) AddAttrInt(list.append_child("View"), "View", kind);
}

void ReadLayoutOpenViews(pugi::xml_node bookmark, CBookmark& layout) {
  const pugi::xml_node list = platform::xml::FindChild(bookmark, "OpenViews");
  if (!list) return;
  for (pugi::xml_node view : list.children()) {
    int kind = 0;
    if (platform::xml::NamesEqual(view.name(), "View") && GetAttrInt(view, "View", 0, kind))
      layout.openViews.insert(kind);
  }
}

void WriteLayoutViewRegistry(const CScriptDoc& document, pugi::xml_node bookmark, const CBookmark& layout) {
  WriteProjectViews(document, bookmark, layout.views);
}

// The registry reader leaves only the forecast report open; a layout's registry keeps the
// open flag of every view it saved as open.
void ReadLayoutViewRegistry(const CScriptDoc& document, pugi::xml_node bookmark, CBookmark& layout) {
  std::vector<int> openKinds;
  ReadProjectViews(document, bookmark, layout.views, openKinds);
  for (const int kind : openKinds) {
    const auto slot = layout.views.find(kind);
    if (slot != layout.views.end()) slot->second.open = true;
  }
}

} // namespace vantrel::project_file
