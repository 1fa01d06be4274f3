// ProjCollabSets (child of Project): the parent project's child-project collaboration
// sets, one ProjCollabSet element each, in list order.
//
// Conventions shared with the workbook collaboration sets: the records hold absolute paths,
// the file holds them relative to a base folder (a drive or share path stays as it is);
// time stamps are 64-bit and written in full; a set in the default units reads its units as
// the default-units name whatever the file's Units says.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/document/collaboration_sets.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// Nothing when the list is empty. Paths are written relative to the document's project folder.
void WriteProjCollabSets(const CScriptDoc& document, pugi::xml_node project,
                         const std::vector<ProjCollabSet>& sets);
// Appends one record per ProjCollabSet of the first ProjCollabSets child of `parent`.
void ReadProjCollabSets(const CScriptDoc& document, pugi::xml_node parent, std::vector<ProjCollabSet>& sets);

// Appends ItemId0, ItemId1, ... up to the first one missing or without value; true when at
// least one was read.
bool ReadItemKeyAttributes(pugi::xml_node element, std::vector<std::string>& keyPath);

// --- Shared with the workbook collaboration sets -----------------------------------------
// A folder as the base path the relative-path helpers take (ends with a separator).
std::string CollabBaseFolder(std::string folder);
// The 64-bit attribute, 0 when missing or without value.
std::int64_t GetAttrTimeStamp(pugi::xml_node element, std::string_view name);
// IsInDefaultUnits (1 when missing or without value); when set the units become the
// default-units name.
bool ReadDefaultUnits(pugi::xml_node element, std::string& units);

} // namespace vantrel::project_file
