// The small child elements of System that belong to no other section: status types, users,
// attribute labels, event codes, the attribute maps and the discontinuation and group values
// kept for the input's order, button labels, the query report's tables
// and the super-project import switches.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/document/document/state/hierarchy_edit_state.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {
class CAppSettings;
class CScriptDoc;
} // namespace vantrel

namespace vantrel::project_file {

// The colour a user without a stored colour gets (red 15, green 82, blue 186).
inline constexpr Colour kDefaultUserColour = 12210703;

void WriteStatusTypes(pugi::xml_node system, const StatusTypeList& types);
// The list becomes the built-in status types; when the element has StatusType children it
// becomes those instead, in document order. A missing attribute gives 0 (Name: empty).
void ReadStatusTypes(pugi::xml_node system, const CAppSettings& settings, StatusTypeList& types);

void WriteUsers(pugi::xml_node system, const std::vector<std::pair<std::string, Colour>>& users);
// Appends one user per User child; a missing name gives the current user's name, a missing
// colour kDefaultUserColour.
void ReadUsers(pugi::xml_node system, std::vector<std::pair<std::string, Colour>>& users);

void WriteAttrLabels(pugi::xml_node system, const std::vector<std::string>& labels);
void ReadAttrLabels(pugi::xml_node system, std::vector<std::string>& labels);

// Written only when there are codes; ascending code order.
void WriteEventCodes(pugi::xml_node system, const std::map<double, std::string>& codes);
// Empties the map, then takes every ec child (Value default -9999, desc default empty);
// with `integerCodesOnly` a code that is not whole at 6 decimals is skipped; -9999 is
// skipped; a later entry replaces an earlier one of the same code.
void ReadEventCodes(pugi::xml_node system, bool integerCodesOnly, std::map<double, std::string>& codes);

// Written only when the map is not empty. `element` names the list: "AttributeMaps" holds
// the current level order, "PreviousAttributeMaps" the order a change came from.
void WriteAttributeMaps(pugi::xml_node system, const std::vector<int>& map,
                        const char* element = "AttributeMaps");
// Empties the list, then appends the Source of every AttributeMap child with an attribute.
void ReadAttributeMaps(pugi::xml_node system, std::vector<int>& map, const char* element = "AttributeMaps");

// The discontinuation the items carried in the input's order, by item path, which a return
// to that order gives back. Written only when there is some.
using KeptDiscontinuation = std::map<std::vector<std::string>, std::pair<unsigned char, int>>;
void WriteDefaultStateDiscontinuation(pugi::xml_node system, const KeptDiscontinuation& kept);
// Empties the map, then takes every Discontinuation child that names a path.
void ReadDefaultStateDiscontinuation(pugi::xml_node system, KeptDiscontinuation& kept);

// The input tree's groups' own external-data and explanatory values kept while the tree is
// reordered, by group path, so that a project saved reordered gives them back when it
// returns to the input's order. Written only when there are some.
using KeptGroupRowValues = HierarchyEditState::GroupRowValuesByPath;
void WriteKeptGroupRowValues(pugi::xml_node system, const KeptGroupRowValues& kept);
// Empties the map, then takes every Group child that names a path; a value whose period or
// number does not read is left out.
void ReadKeptGroupRowValues(pugi::xml_node system, KeptGroupRowValues& kept);

// Never written; a ButtonLabel with at least two attributes and Custom not 0 sets the
// label of its index.
void ReadButtonLabels(pugi::xml_node system, std::map<int, std::string>& labels);

void WriteQueryReportTables(pugi::xml_node system, const std::set<std::string>& tables);
void ReadQueryReportTables(pugi::xml_node system, std::set<std::string>& tables);

// The eighteen super-project import switches, in their fixed order.
void WriteSuperProject(pugi::xml_node system, const ImportSwitches& switches);
void ReadSuperProject(pugi::xml_node system, ImportSwitches& switches);

} // namespace vantrel::project_file
