/*
 * Saves the list of collaboration workbooks under the project element and rebuilds it on load.
 * WriteCollabSets and ReadCollabSets both derive the base folder with CollabBaseFolder, then
 * handle one element at a time through WriteSet and ReadSet. Paths are relative in the file and
 * absolute in memory, so both sides must be given the same project folder for a path to come back
 * unchanged.
 */
#include "app/document/project_file/workbook_collab_sets_section.h"

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/project_collab_sets_section.h"
#include "app/document/project_file/string_lists.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// The attributes written here are matched by name in ReadSet, so a new field needs a line in both.
void WriteSet(pugi::xml_node parent, const std::string& base, const CollabSet& set) {
  pugi::xml_node element = parent.append_child("CollabSet");
  AddAttr(element, "RelativePath", app::MakeRelativePath(set.path, base));
  AddAttr(element, "TemplRelPath", app::MakeRelativePath(set.templatePath, base));
  AddAttrInt(element, "Created", set.Created);
  AddAttrInt(element, "TimeStamp", set.TimeStamp);
  AddAttrInt(element, "TemplTimeStamp", set.TemplTimeStamp);
  AddAttrInt(element, "ApplTimeStamp", set.ApplTimeStamp);
  AddAttrInt(element, "Items", set.Items);
  AddAttrInt(element, "HierLevel", set.HierLevel);
  AddAttrInt(element, "OverrideRow", set.OverrideRow);
  AddAttr(element, "RowLabel", set.RowLabel);
  AddAttr(element, "Hierarchy", set.Hierarchy);
  AddAttr(element, "Units", set.Units);
  AddAttrFlag(element, "IsInDefaultUnits", set.IsInDefaultUnits);
  AddAttrInt(element, "OffsetBegin", set.OffsetBegin);
  AddAttrInt(element, "OffsetEnd", set.OffsetEnd);
  AddAttrInt(element, "ItemsType", set.ItemsType);
  AddAttr(element, "FilterName", set.FilterName);
  AddAttr(element, "FilterNameMult", set.FilterNameMult);
  AddAttr(element, "HotList", set.HotList);
  WriteStringSet(element, "FilterValues", set.FilterValues);
  WriteStringSet(element, "FilterValuesMult", set.FilterValuesMult);
  WriteStringSet(element, "ExtTypes", set.ExtTypes);
}

// False when the element names no workbook.
bool ReadSet(pugi::xml_node element, const std::string& base, CollabSet& set) {
  std::string stored;
  // The workbook path is what makes a set usable, so it is read first and its absence ends the
  // reading before the other fields are touched.
  if (!GetAttrString(element, "RelativePath", {}, stored)) return false;
  set.path = app::MakeAbsolutePath(stored, base);
  // Without a stored template the path stays as the new set had it; resolving an empty text
  // against the base folder is avoided.
  if (GetAttrString(element, "TemplRelPath", {}, stored))
    set.templatePath = app::MakeAbsolutePath(stored, base);
  set.Created = GetAttrTimeStamp(element, "Created");
  set.TimeStamp = GetAttrTimeStamp(element, "TimeStamp");
  set.ApplTimeStamp = GetAttrTimeStamp(element, "ApplTimeStamp");
  set.TemplTimeStamp = GetAttrTimeStamp(element, "TemplTimeStamp");
  GetAttrInt(element, "Items", 0, set.Items);
  GetAttrInt(element, "HierLevel", 0, set.HierLevel);
  GetAttrInt(element, "OverrideRow", 0, set.OverrideRow);
  GetAttrString(element, "RowLabel", {}, set.RowLabel);
  GetAttrString(element, "Hierarchy", {}, set.Hierarchy);
  GetAttrString(element, "Units", {}, set.Units);
  // Needs set.Units, so it must stay below the line that reads Units.
  set.IsInDefaultUnits = ReadDefaultUnits(element, set.Units);
  GetAttrInt(element, "OffsetBegin", 0, set.OffsetBegin);
  GetAttrInt(element, "OffsetEnd", 0, set.OffsetEnd);
  // A missing ItemsType means 2, not 0 as for the other numbers here.
  GetAttrInt(element, "ItemsType", 2, set.ItemsType);
  GetAttrString(element, "FilterName", {}, set.FilterName);
  ReadStringSet(element, "FilterValues", set.FilterValues);
  GetAttrString(element, "FilterNameMult", {}, set.FilterNameMult);
  ReadStringSet(element, "FilterValuesMult", set.FilterValuesMult);
  ReadStringSet(element, "ExtTypes", set.ExtTypes);
  GetAttrString(element, "HotList", {}, set.HotList);
  return true;
}

} // namespace

void WriteCollabSets(const std::string& projectFolder, pugi::xml_node project,
                     const std::vector<CollabSet>& sets) {
  // An empty list leaves no CollabSets element, which ReadCollabSets takes as nothing to add.
  if (sets.empty()) return;
  const std::string base = CollabBaseFolder(projectFolder);
  pugi::xml_node parent = project.append_child("CollabSets");
  for (const CollabSet& set : sets) WriteSet(parent, base, set);
}

void ReadCollabSets(const std::string& projectFolder, pugi::xml_node project, std::vector<CollabSet>& sets) {
  const pugi::xml_node list = platform::xml::FindChild(project, "CollabSets");
  if (!list) return;
  const std::string base = CollabBaseFolder(projectFolder);
  for (pugi::xml_node child : list.children()) {
    if (!platform::xml::NamesEqual(child.name(), "CollabSet")) continue;
    // A fresh set for each element, so that nothing carries over from the one before, such as a
    // template path the next element lacks.
    CollabSet set;
    if (ReadSet(child, base, set)) sets.push_back(std::move(set));
  }
}

} // namespace vantrel::project_file
