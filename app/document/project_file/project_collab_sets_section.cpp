/*
 * Saves the child-project collaboration sets as elements under Project and reads them back into
 * records. WriteSet and ReadSet handle one record each, while the public pair finds the list
 * element and works out the base folder once for all records. Paths pass through that base in both
 * directions, so a project folder moved together with its children still finds them. The helpers
 * for time stamps, default units and item keys are public because other sections use the same
 * conventions.
 */
#include "app/document/project_file/project_collab_sets_section.h"

#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/string_lists.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

void WriteSet(pugi::xml_node parent, const std::string& base, const ProjCollabSet& set) {
  pugi::xml_node element = parent.append_child("ProjCollabSet");
  AddAttr(element, "RelativePath", app::MakeRelativePath(set.path, base));
  AddAttr(element, "TemplRelPath", app::MakeRelativePath(set.templatePath, base));
  AddAttrInt(element, "Created", set.Created);
  AddAttrInt(element, "TimeStamp", set.TimeStamp);
  AddAttrInt(element, "TemplTimeStamp", set.TemplTimeStamp);
  AddAttrInt(element, "ApplTimeStamp", set.ApplTimeStamp);
  AddAttrInt(element, "UseCase", set.UseCase);
  AddAttrInt(element, "Items", set.Items);
  AddAttrInt(element, "HierLevel", set.HierLevel);
  AddAttrInt(element, "SetID", set.SetID);
  AddAttrFlag(element, "Added", set.Added);
  // Each key path becomes one Item with numbered attributes: the path A, B gives ItemId0 A and
  // ItemId1 B. The numbers must run without a gap, as the reader stops at the first one it cannot
  // find.
  for (const std::vector<std::string>& keyPath : set.items) {
    pugi::xml_node item = element.append_child("Item");
    for (std::size_t i = 0; i < keyPath.size(); ++i)
      AddAttr(item, ("ItemId" + std::to_string(i)).c_str(), keyPath[i]);
  }
  AddAttr(element, "Hierarchy", set.Hierarchy);
  AddAttr(element, "Units", set.Units);
  AddAttrFlag(element, "IsInDefaultUnits", set.IsInDefaultUnits);
  AddAttr(element, "FilterName", set.FilterName);
  WriteStringSet(element, "FilterValues", set.FilterValues);
  AddAttr(element, "FilterNameMult", set.FilterNameMult);
  WriteStringSet(element, "FilterValuesMult", set.FilterValuesMult);
  AddAttr(element, "HotList", set.HotList);
  WriteStringSet(element, "ExtTypes", set.ExtTypes);
}

// An empty stored path stays empty rather than naming the base folder.
std::string ReadPath(pugi::xml_node element, const char* name, const std::string& base) {
  std::string stored;
  GetAttrString(element, name, {}, stored);
  return stored.empty() ? stored : app::MakeAbsolutePath(stored, base);
}

ProjCollabSet ReadSet(pugi::xml_node element, const std::string& base) {
  ProjCollabSet set;
  set.path = ReadPath(element, "RelativePath", base);
  set.templatePath = ReadPath(element, "TemplRelPath", base);
  set.Created = GetAttrTimeStamp(element, "Created");
  set.TimeStamp = GetAttrTimeStamp(element, "TimeStamp");
  set.ApplTimeStamp = GetAttrTimeStamp(element, "ApplTimeStamp");
  set.TemplTimeStamp = GetAttrTimeStamp(element, "TemplTimeStamp");
  // The default is the value the new record was constructed with, where the integers after it fall
  // back to 0.
  GetAttrInt(element, "UseCase", set.UseCase, set.UseCase);
  GetAttrInt(element, "Items", 0, set.Items);
  GetAttrInt(element, "HierLevel", 0, set.HierLevel);
  GetAttrInt(element, "SetID", 0, set.SetID);
  GetAttrBool(element, "Added", false, set.Added);
  for (pugi::xml_node child : element.children()) {
    if (!platform::xml::NamesEqual(child.name(), "Item")) continue;
    // Starts empty for each Item because ReadItemKeyAttributes appends; a shared vector would
    // carry the keys of one path into the next.
    std::vector<std::string> keyPath;
    ReadItemKeyAttributes(child, keyPath);
    set.items.insert(std::move(keyPath));
  }
  GetAttrString(element, "Hierarchy", {}, set.Hierarchy);
  GetAttrString(element, "Units", {}, set.Units);
  // Has to follow the reading of Units: for a set in the default units it replaces that text, and
  // in the other order the file's text would win.
  set.IsInDefaultUnits = ReadDefaultUnits(element, set.Units);
  GetAttrString(element, "FilterName", {}, set.FilterName);
  ReadStringSet(element, "FilterValues", set.FilterValues);
  GetAttrString(element, "FilterNameMult", {}, set.FilterNameMult);
  ReadStringSet(element, "FilterValuesMult", set.FilterValuesMult);
  ReadStringSet(element, "ExtTypes", set.ExtTypes);
  GetAttrString(element, "HotList", {}, set.HotList);
  return set;
}

} // namespace

std::string CollabBaseFolder(std::string folder) { return app::EnsureTrailingBackslash(folder); }

std::int64_t GetAttrTimeStamp(pugi::xml_node element, std::string_view name) {
  const pugi::xml_attribute attribute = platform::xml::FindAttribute(element, name);
  // A missing attribute gives an empty text here, not a null pointer, so the character test below
  // holds in both cases.
  const char* text = attribute.value();
  return attribute && *text != '\0' ? ParseInt64Value(text) : 0;
}

// Any value other than 0 counts as set. The name is then taken from the string table at load time;
// with 0 the units passed in are left alone.
bool ReadDefaultUnits(pugi::xml_node element, std::string& units) {
  int inDefault = 1;
  GetAttrInt(element, "IsInDefaultUnits", 1, inDefault);
  if (inDefault != 0) units = platform::GetResourceString(platform::kIdsWordDefault);
  return inDefault != 0;
}

bool ReadItemKeyAttributes(pugi::xml_node element, std::vector<std::string>& keyPath) {
  bool any = false;
  // There is no upper limit; the first failed lookup ends the loop. With ItemId0, ItemId1 and
  // ItemId3 present, two keys are added and the last is never reached.
  for (int i = 0;; ++i) {
    std::string value;
    if (!GetAttrString(element, "ItemId" + std::to_string(i), {}, value)) return any;
    keyPath.push_back(std::move(value));
    any = true;
  }
}

void WriteProjCollabSets(const CScriptDoc& document, pugi::xml_node project,
                         const std::vector<ProjCollabSet>& sets) {
  // No list element is written for an empty list, and the reader takes its absence as nothing to
  // add.
  if (sets.empty()) return;
  const std::string base = CollabBaseFolder(document.Location().ProjectFolder());
  pugi::xml_node parent = project.append_child("ProjCollabSets");
  for (const ProjCollabSet& set : sets) WriteSet(parent, base, set);
}

// Adds to the list without clearing it, so reading into a filled list keeps the old records in
// front. A caller that wants only the file's sets passes an empty list.
void ReadProjCollabSets(const CScriptDoc& document, pugi::xml_node parent, std::vector<ProjCollabSet>& sets) {
  const pugi::xml_node list = platform::xml::FindChild(parent, "ProjCollabSets");
  if (!list) return;
  const std::string base = CollabBaseFolder(document.Location().ProjectFolder());
  for (pugi::xml_node child : list.children()) {
    if (platform::xml::NamesEqual(child.name(), "ProjCollabSet")) sets.push_back(ReadSet(child, base));
  }
}

} // namespace vantrel::project_file
