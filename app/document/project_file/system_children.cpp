/*
 * Turns small parts of the project settings into child elements of System and back. A writer
 * appends its element to the node it is given, so the order of calls sets the order in the file. A
 * reader finds its element with FindChild and mostly walks it with ForEachChild, turning each
 * child into one container entry. Nothing is kept between calls. The element and attribute names
 * are the contract between the two sides, so a name must change in both together.
 */
#include "app/document/project_file/system_children.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "app/core/items/options.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/project_file/attribute_values.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

using platform::xml::FindChild;

// The element's child elements of the name (letter case ignored), in document order.
template <typename Visit>
void ForEachChild(pugi::xml_node parent, std::string_view name, Visit visit) {
  // An empty parent node has no children in pugixml, so readers can pass the result of FindChild
  // straight in and a missing list simply gives no visits. A return inside a visitor skips only
  // that child; the walk goes on.
  for (const pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && platform::xml::NamesEqual(child.name(), name)) visit(child);
  }
}

// Returns the value directly, so that readers can use an attribute inside an expression or as a
// map key without a variable of their own.
int IntAttr(pugi::xml_node element, std::string_view name, int defaultValue) {
  int value = 0;
  GetAttrInt(element, name, defaultValue, value);
  return value;
}

using SwitchField = int ImportSwitches::*;
// One table drives both WriteSuperProject and ReadSuperProject, so a switch added here is written
// and read alike. Raise the count with it: a count above the number of rows would leave trailing
// rows with a null name and a null member pointer. The row order is the attribute order in the
// file.
constexpr std::array<std::pair<const char*, SwitchField>, 18> kSuperProjectSwitches{{
    {"bImportSet", &ImportSwitches::bImportSet},
    {"bImportScript", &ImportSwitches::bImportScript},
    {"bReadData", &ImportSwitches::bReadData},
    {"ImportMods", &ImportSwitches::ImportMods},
    {"bEraseMods", &ImportSwitches::bEraseMods},
    {"bForecast", &ImportSwitches::bForecast},
    {"bImportHelpers", &ImportSwitches::bImportHelpers},
    {"bEraseHelpers", &ImportSwitches::bEraseHelpers},
    {"bImportArchForecasts", &ImportSwitches::bImportArchForecasts},
    {"bImportOverrides", &ImportSwitches::bImportOverrides},
    {"bImportExtData", &ImportSwitches::bImportExtData},
    {"bEraseExtData", &ImportSwitches::bEraseExtData},
    {"bImportCGF", &ImportSwitches::bImportCGF},
    {"bEraseCGF", &ImportSwitches::bEraseCGF},
    {"bImportBaselines", &ImportSwitches::bImportBaselines},
    {"bEraseBaselines", &ImportSwitches::bEraseBaselines},
    {"bImportBookmarks", &ImportSwitches::bImportBookmarks},
    {"bImportMappedHist", &ImportSwitches::bImportMappedHist},
}};

} // namespace

// The StatusTypes element is added even for an empty list, and ReadStatusTypes answers such an
// element with the built-in types. The flag bits are split into one attribute each, so a bit
// without an attribute here is not saved.
void WriteStatusTypes(pugi::xml_node system, const StatusTypeList& types) {
  pugi::xml_node element = system.append_child("StatusTypes");
  for (const StatusType& type : types.types) {
    pugi::xml_node child = element.append_child("StatusType");
    AddAttrInt(child, "StatusId", type.id);
    AddAttr(child, "Name", type.name);
    AddAttrFlag(child, "DefaultType", (type.flags & kStatusDefaultType) != 0);
    AddAttrFlag(child, "SystemType", (type.flags & kStatusSystemType) != 0);
    AddAttrFlag(child, "Permanent", (type.flags & kStatusPermanent) != 0);
    AddAttrInt(child, "Order", type.order);
    // The attribute names differ from the fields: DefaultColor carries the text colour and
    // CustomColor the background colour. ReadStatusTypes uses the same pairing.
    AddAttrInt(child, "DefaultColor", type.textColour);
    AddAttrInt(child, "CustomColor", type.backgroundColour);
  }
}

void ReadStatusTypes(pugi::xml_node system, const CAppSettings& settings, StatusTypeList& types) {
  // The defaults go in first so that the early return below leaves a usable list.
  types = GetDefaultStatusTypes(settings);
  const pugi::xml_node element = FindChild(system, "StatusTypes");
  if (platform::xml::CountChildren(element, "StatusType") == 0) return;
  // Drops the defaults before the stored types are added; otherwise the built-in types would stand
  // in front of the file's own.
  types = StatusTypeList{};
  ForEachChild(element, "StatusType", [&](pugi::xml_node child) {
    StatusType type;
    type.id = IntAttr(child, "StatusId", 0);
    GetAttrString(child, "Name", {}, type.name);
    // Rebuilds the bit set from the separate attributes, any non-zero number counting as set:
    // SystemType 1 and Permanent 1 without DefaultType give kStatusSystemType | kStatusPermanent.
    type.flags = (IntAttr(child, "DefaultType", 0) != 0 ? kStatusDefaultType : 0) |
                 (IntAttr(child, "SystemType", 0) != 0 ? kStatusSystemType : 0) |
                 (IntAttr(child, "Permanent", 0) != 0 ? kStatusPermanent : 0);
    type.order = IntAttr(child, "Order", 0);
    type.textColour = static_cast<Colour>(IntAttr(child, "DefaultColor", 0));
    type.backgroundColour = static_cast<Colour>(IntAttr(child, "CustomColor", 0));
    types.Add(std::move(type));
  });
}

void WriteUsers(pugi::xml_node system, const std::vector<std::pair<std::string, Colour>>& users) {
  pugi::xml_node element = system.append_child("Users");
  for (const auto& [name, colour] : users) {
    pugi::xml_node child = element.append_child("User");
    AddAttr(child, "UserName", name);
    // The colour is stored as one decimal number, red + 256 * green + 65536 * blue: 15 + 20992 +
    // 12189696 gives the default 12210703.
    AddAttrInt(child, "crUser", colour);
  }
}

// Does not empty the list first, unlike ReadAttrLabels, so reading twice into the same vector
// doubles the users.
void ReadUsers(pugi::xml_node system, std::vector<std::pair<std::string, Colour>>& users) {
  ForEachChild(FindChild(system, "Users"), "User", [&](pugi::xml_node child) {
    std::string name;
    if (!GetAttrString(child, "UserName", {}, name)) name = app::GetCurrentUserName();
    const int colour = IntAttr(child, "crUser", static_cast<int>(kDefaultUserColour));
    users.emplace_back(std::move(name), static_cast<Colour>(colour));
  });
}

void WriteAttrLabels(pugi::xml_node system, const std::vector<std::string>& labels) {
  pugi::xml_node element = system.append_child("AttrLabels");
  for (const std::string& label : labels) element.append_child("AttrLabel").text().set(label.c_str());
}

// A label without text is added as an empty string, which keeps the labels after it at their
// positions.
void ReadAttrLabels(pugi::xml_node system, std::vector<std::string>& labels) {
  labels.clear();
  ForEachChild(FindChild(system, "AttrLabels"), "AttrLabel",
               [&](pugi::xml_node child) { labels.emplace_back(child.text().get()); });
}

void WriteEventCodes(pugi::xml_node system, const std::map<double, std::string>& codes) {
  if (codes.empty()) return;
  pugi::xml_node element = system.append_child("EventCodes");
  for (const auto& [code, description] : codes) {
    pugi::xml_node child = element.append_child("ec");
    AddAttrReal(child, "Value", code);
    AddAttr(child, "desc", description);
  }
}

void ReadEventCodes(pugi::xml_node system, bool integerCodesOnly, std::map<double, std::string>& codes) {
  codes.clear();
  ForEachChild(FindChild(system, "EventCodes"), "ec", [&](pugi::xml_node child) {
    double code = 0.0;
    // -9999 doubles as the mark for a missing Value. The default is a whole number and so passes
    // the integer test, which is why it has its own check below.
    GetAttrDouble(child, "Value", -9999.0, code);
    std::string description;
    GetAttrString(child, "desc", {}, description);
    // Rounding lets through codes that are whole but for noise: 3.0000004 rounds to 3 and is
    // taken, 2.5 is skipped. The key stored is the unrounded code.
    if (integerCodesOnly && !IsWholeNumber(RoundToDecimals(code, 6))) return;
    if (code == -9999.0) return;
    codes[code] = std::move(description);
  });
}

// The map {2, 0, 1} becomes three children with Index 0, 1, 2 and Source 2, 0, 1.
// ReadAttributeMaps uses neither NumEntries nor Index, so the order of the children alone carries
// the positions.
void WriteAttributeMaps(pugi::xml_node system, const std::vector<int>& map, const char* element) {
  if (map.empty()) return;
  pugi::xml_node list = system.append_child(element);
  AddAttrInt(list, "NumEntries", static_cast<std::int64_t>(map.size()));
  for (std::size_t i = 0; i < map.size(); ++i) {
    pugi::xml_node child = list.append_child("AttributeMap");
    AddAttrInt(child, "Index", static_cast<std::int64_t>(i));
    AddAttrInt(child, "Source", map[i]);
  }
}

void ReadAttributeMaps(pugi::xml_node system, std::vector<int>& map, const char* element) {
  map.clear();
  ForEachChild(FindChild(system, element), "AttributeMap", [&](pugi::xml_node child) {
    // A child without attributes adds no entry, and the entries after it move up one place. One
    // that has attributes but no Source still takes its place, with 0.
    if (child.first_attribute()) map.push_back(IntAttr(child, "Source", 0));
  });
}

void WriteDefaultStateDiscontinuation(pugi::xml_node system, const KeptDiscontinuation& kept) {
  if (kept.empty()) return;
  pugi::xml_node list = system.append_child("DefaultStateDiscontinuations");
  for (const auto& [path, discontinuation] : kept) {
    pugi::xml_node child = list.append_child("Discontinuation");
    AddAttrInt(child, "Discont", discontinuation.first);
    AddAttrInt(child, "After", discontinuation.second);
    // One Key element per path step, outermost position first as in the vector, so a path of any
    // depth comes back without a separator that could clash with a key's text.
    for (const std::string& key : path) child.append_child("Key").text().set(key.c_str());
  }
}

void ReadDefaultStateDiscontinuation(pugi::xml_node system, KeptDiscontinuation& kept) {
  kept.clear();
  ForEachChild(FindChild(system, "DefaultStateDiscontinuations"), "Discontinuation",
               [&](pugi::xml_node child) {
                 std::vector<std::string> path;
                 ForEachChild(child, "Key", [&](pugi::xml_node key) { path.emplace_back(key.text().get()); });
                 if (path.empty()) return;
                 // Discont is reduced to 0 or 1 whatever number is stored, and a missing After
                 // means kNoPeriod rather than period 0. A later child with the same path replaces
                 // the earlier one.
                 kept[path] = {static_cast<unsigned char>(IntAttr(child, "Discont", 0) != 0 ? 1 : 0),
                               IntAttr(child, "After", kNoPeriod)};
               });
}

namespace {

// A value as its shortest text that reads back to the same number.
std::string ExactRealText(double value) {
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308, so
  // 64 leave room and the error code needs no test. to_chars writes no terminating zero; the end
  // comes from the returned pointer.
  std::array<char, 64> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

// The whole text must be a number: "1.5x" stops before the x and fails, as does an empty text.
// "inf" and "nan" do parse, so the finite test turns them away. Use the value only when the result
// is true.
bool ReadExactReal(const char* text, double& value) {
  const std::string_view view(text);
  const auto read = std::from_chars(view.data(), view.data() + view.size(), value);
  return read.ec == std::errc() && read.ptr == view.data() + view.size() && std::isfinite(value);
}

// These words are stored in project files, and ReadKeptGroupRowValues skips a Row whose Kind is
// neither of them, so changing one loses the rows already saved under it.
constexpr const char* kExternalRows = "External";
constexpr const char* kExplanatoryRows = "Explanatory";

// External and explanatory rows become siblings in the same Group, told apart by Kind alone, so
// the same Id may occur once under each. A row without values is still written, as an empty Row.
void WriteRowValues(pugi::xml_node group, const char* kind, const RowValueMap& rows) {
  for (const auto& [row, values] : rows) {
    pugi::xml_node element = group.append_child("Row");
    AddAttr(element, "Kind", kind);
    AddAttrInt(element, "Id", row);
    for (const auto& [period, value] : values) {
      pugi::xml_node entry = element.append_child("Value");
      AddAttrInt(entry, "Period", period);
      AddAttr(entry, "Number", ExactRealText(value));
    }
  }
}

} // namespace

void WriteKeptGroupRowValues(pugi::xml_node system, const KeptGroupRowValues& kept) {
  if (kept.empty()) return;
  pugi::xml_node list = system.append_child("KeptGroupRowValues");
  for (const auto& [path, values] : kept) {
    pugi::xml_node group = list.append_child("Group");
    for (const std::string& key : path) group.append_child("Key").text().set(key.c_str());
    WriteRowValues(group, kExternalRows, values.external);
    WriteRowValues(group, kExplanatoryRows, values.explanatory);
  }
}

void ReadKeptGroupRowValues(pugi::xml_node system, KeptGroupRowValues& kept) {
  kept.clear();
  ForEachChild(FindChild(system, "KeptGroupRowValues"), "Group", [&](pugi::xml_node group) {
    std::vector<std::string> path;
    ForEachChild(group, "Key", [&](pugi::xml_node key) { path.emplace_back(key.text().get()); });
    // A group is stored under its path, so one without keys has no place in the map.
    if (path.empty()) return;
    HierarchyEditState::GroupRowValues values;
    ForEachChild(group, "Row", [&](pugi::xml_node row) {
      std::string kind;
      GetAttrString(row, "Kind", {}, kind);
      const bool external = platform::xml::NamesEqual(kind, kExternalRows);
      if (!external && !platform::xml::NamesEqual(kind, kExplanatoryRows)) return;
      // The index operator creates the row even when no Value follows, so an empty Row survives a
      // save and load. Two Row elements with the same Kind and Id fill the same period map.
      PeriodMap& periods = (external ? values.external : values.explanatory)[IntAttr(row, "Id", 0)];
      ForEachChild(row, "Value", [&](pugi::xml_node entry) {
        double number = 0.0;
        // Period is tested for presence because IntAttr would turn a missing one into period 0. A
        // missing Number reads as empty text, which ReadExactReal refuses.
        if (!entry.attribute("Period") || !ReadExactReal(entry.attribute("Number").value(), number)) return;
        periods[IntAttr(entry, "Period", 0)] = number;
      });
    });
    kept[path] = std::move(values);
  });
}

// Adds to the labels already in the map and replaces only those whose index has a custom entry in
// the file.
void ReadButtonLabels(pugi::xml_node system, std::map<int, std::string>& labels) {
  ForEachChild(FindChild(system, "ButtonLabels"), "ButtonLabel", [&](pugi::xml_node child) {
    const pugi::xml_attribute first = child.first_attribute();
    if (!first || !first.next_attribute()) return;
    std::string label;
    GetAttrString(child, "Label", {}, label);
    if (IntAttr(child, "Custom", 0) != 0) labels[IntAttr(child, "Index", 0)] = std::move(label);
  });
}

void WriteQueryReportTables(pugi::xml_node system, const std::set<std::string>& tables) {
  pugi::xml_node element = system.append_child("QueryReportTables");
  for (const std::string& table : tables) element.append_child("QueryReportTable").text().set(table.c_str());
}

// The set drops repeated table names and sorts the rest, so the order in the file does not matter.
void ReadQueryReportTables(pugi::xml_node system, std::set<std::string>& tables) {
  tables.clear();
  ForEachChild(FindChild(system, "QueryReportTables"), "QueryReportTable",
               [&](pugi::xml_node child) { tables.insert(child.text().get()); });
}

void WriteSuperProject(pugi::xml_node system, const ImportSwitches& switches) {
  pugi::xml_node element = system.append_child("SuperProject");
  for (const auto& [name, field] : kSuperProjectSwitches) AddAttrInt(element, name, switches.*field);
}

void ReadSuperProject(pugi::xml_node system, ImportSwitches& switches) {
  const pugi::xml_node element = FindChild(system, "SuperProject");
  if (!element) return;
  for (const auto& [name, field] : kSuperProjectSwitches) {
    // The present value is also the default, so a switch without an attribute keeps its setting,
    // just as a missing SuperProject element leaves the whole record alone.
    GetAttrInt(element, name, switches.*field, switches.*field);
  }
}

} // namespace vantrel::project_file
