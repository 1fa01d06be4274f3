/*
 * Moves window placements and the list of open views between the document and the definition file.
 * One table of field names drives both the writing and the reading of a placement.
 * CollectProjectOpenViews builds the list to save, WriteOpenViews puts it under the given parent,
 * and ReadOpenViews turns the section back into the same kind of list.
 */
#include "app/document/project_file/open_views_section.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_values.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

constexpr int kOverrideReportKind = 4;

struct PlacementField {
  const char* name;
  std::int32_t WindowPlacement::*field;
};

// The order matters for reading as well: it stops at the first gap. With PtMaxX missing, the four
// fields before it have already been overwritten.
constexpr std::array<PlacementField, 10> kPlacementFields = {{
    {"Flags", &WindowPlacement::flags},
    {"ShowCmd", &WindowPlacement::showCmd},
    {"PtMinX", &WindowPlacement::minX},
    {"PtMinY", &WindowPlacement::minY},
    {"PtMaxX", &WindowPlacement::maxX},
    {"PtMaxY", &WindowPlacement::maxY},
    {"RcnpL", &WindowPlacement::left},
    {"RcnpT", &WindowPlacement::top},
    {"RcnpR", &WindowPlacement::right},
    {"RcnpB", &WindowPlacement::bottom},
}};

} // namespace

void WriteWindowPlacement(pugi::xml_node element, const WindowPlacement& placement) {
  for (const PlacementField& entry : kPlacementFields)
    AddAttrInt(element, entry.name, placement.*entry.field);
}

bool ReadWindowPlacement(pugi::xml_node element, WindowPlacement& placement) {
  for (const PlacementField& entry : kPlacementFields) {
    const pugi::xml_attribute attribute = platform::xml::FindAttribute(element, entry.name);
    if (!attribute) return false;
    placement.*entry.field = ParseIntValue(attribute.value());
  }
  return true;
}

void WriteOpenViews(pugi::xml_node parent, const std::vector<OpenViewEntry>& views) {
  // The element is added even for an empty list, so a project without open views still has an
  // OpenViews element.
  pugi::xml_node element = parent.append_child("OpenViews");
  std::vector<OpenViewEntry> sorted = views;
  // Works on a copy, as the caller's list is constant. The stable sort keeps the given order among
  // equal kinds: 7, 2, 7 becomes 2, 7, 7.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.kind < b.kind; });
  for (const OpenViewEntry& view : sorted) {
    pugi::xml_node child = element.append_child("View");
    AddAttrInt(child, "View", view.kind);
    if (view.placement) WriteWindowPlacement(child, *view.placement);
  }
}

std::vector<OpenViewEntry> ReadOpenViews(pugi::xml_node parent, bool skipOverrideReport) {
  std::vector<OpenViewEntry> views;
  for (pugi::xml_node child : platform::xml::FindChild(parent, "OpenViews").children()) {
    if (!platform::xml::NamesEqual(child.name(), "View")) continue;
    const pugi::xml_attribute kindAttribute = platform::xml::FindAttribute(child, "View");
    // A kind that is present but not a number passes this test and reads as 0; only a missing or
    // empty one drops the view.
    if (!kindAttribute || kindAttribute.value()[0] == '\0') continue;
    OpenViewEntry view{ParseIntValue(kindAttribute.value()), std::nullopt};
    if (skipOverrideReport && view.kind == kOverrideReportKind) continue;
    // A fresh record for each child: a read that stops halfway leaves its partial values here, and
    // the view goes into the list without a placement.
    WindowPlacement placement;
    if (ReadWindowPlacement(child, placement)) view.placement = placement;
    views.push_back(view);
  }
  return views;
}

std::vector<OpenViewEntry> CollectProjectOpenViews(const CScriptDoc& document) {
  // Without windows there are no frames to ask, so the list recorded earlier is handed back and a
  // save does not lose the views.
  if (!document.RunSession().ShowsWindows()) return document.SaveState().ViewsToReopen();
  std::vector<OpenViewEntry> views;
  for (const auto& [kind, slot] : document.ProjectSettings().views) {
    if (!slot.open) continue;
    OpenViewEntry view{kind, std::nullopt};
    if (slot.placementValid) view.placement = slot.placement;
    views.push_back(view);
  }
  return views;
}

} // namespace vantrel::project_file
