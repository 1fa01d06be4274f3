/*
 * Carries three maps of model definitions to child elements of System and back, in one writer and
 * one reader per map. A writer goes through its map in key order and leaves the section out when
 * the map is empty. The readers share ForEachDefinition: each element names its entry, the entry
 * is found or created in the map, and its fields are then overwritten. Lists and tables inside an
 * entry are refilled rather than added to, so reading over a filled map does not mix old and new
 * content. The dynamic-regression reader also needs the separators held in the settings record, so
 * these must be in place before it runs.
 */
#include "app/document/project_file/model_definition_sections.h"

#include <functional>

#include "app/core/items/parsed_line.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/string_lists.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

using platform::xml::FindChild;
using platform::xml::NamesEqual;

// Calls `read` for each child named `definition` of the first child named `section`.
void ForEachDefinition(pugi::xml_node system, const char* section, const char* definition,
                       const std::function<void(pugi::xml_node)>& read) {
  // Without the section no callback runs, so the caller's map keeps what it held.
  const pugi::xml_node element = FindChild(system, section);
  if (!element) return;
  for (const pugi::xml_node child : element.children()) {
    if (NamesEqual(child.name(), definition)) read(child);
  }
}

// An element without a Name yields an empty name. The name is the map key, so two such elements
// land on one entry and the later one overwrites the earlier.
std::string ReadName(pugi::xml_node element) {
  std::string name;
  GetAttrString(element, "Name", {}, name);
  return name;
}

// Ties an attribute name to the field that holds its value, so the writer and the reader work from
// one table and cannot disagree about a name.
struct CompReal {
  const char* name;
  double CompModelDef::*field;
};
// The order here is the order of the attributes in the file. A further real with read default 0
// needs only a line here, as both directions loop over the table.
constexpr CompReal kTrendReals[] = {
    {"TrendValue", &CompModelDef::TrendValue},
    {"TrendEndPoint", &CompModelDef::TrendEndPoint},
    {"TrendPercent", &CompModelDef::TrendPercent},
    {"Phi", &CompModelDef::Phi},
    {"TrendTotalForecast", &CompModelDef::TrendTotalForecast},
    {"TrendCurrentYear", &CompModelDef::TrendCurrentYear},
};

// Modes 2, 3 and 4 carry a table of their own; 1 and 5, for example, do not. Writer and reader
// both ask here, so a table is looked for in exactly the modes that save one.
bool HasEventTable(int mode) { return mode >= 2 && mode <= 4; }

// The mode attributes decide which tables follow, and ReadComponentDef applies the same tests. A
// change to a condition here has to be made there too.
void WriteComponentDef(pugi::xml_node element, const CompModelDef& def) {
  AddAttr(element, "Name", def.name);
  AddAttr(element, "Description", def.description);
  AddAttrInt(element, "StartingPointType", def.StartingPointType);
  AddAttrReal(element, "StartingPointValue", def.StartingPointValue);
  AddAttrInt(element, "TrendType", def.TrendType);
  AddAttrInt(element, "CustomTrendType", def.CustomTrendType);
  for (const CompReal& r : kTrendReals) AddAttrReal(element, r.name, def.*r.field);
  AddAttrInt(element, "SeasIndices", def.SeasIndices);
  // Indices are saved in mode 2 only. In another mode the entries still in the map are left out,
  // and a later read gives an empty map.
  if (def.SeasIndices == 2) {
    pugi::xml_node table = element.append_child("SeasonalIndices");
    for (const auto& [period, index] : def.seasonalIndices) {
      pugi::xml_node entry = table.append_child("SeasonalIndex");
      AddAttrInt(entry, "Date", period);
      AddAttrReal(entry, "Value", index);
    }
  }
  AddAttrInt(element, "EventIndices", def.EventIndices);
  if (!def.EventName.empty()) AddAttr(element, "EventName", def.EventName);
  // The name EventIndices is used twice on one element: as the attribute with the mode and as the
  // child with the table.
  if (HasEventTable(def.EventIndices)) {
    pugi::xml_node table = element.append_child("EventIndices");
    for (const auto& [code, index] : def.eventIndices) {
      pugi::xml_node entry = table.append_child("EventIndex");
      AddAttrReal(entry, "ec", code);
      AddAttrReal(entry, "Value", index);
    }
  }
}

// Fills all fields but the name, which the caller sets because it is also the map key. Each mode
// is read before its table, since it decides whether the table counts.
void ReadComponentDef(pugi::xml_node element, CompModelDef& def) {
  GetAttrString(element, "Description", {}, def.description);
  GetAttrInt(element, "StartingPointType", 0, def.StartingPointType);
  GetAttrDouble(element, "StartingPointValue", 0.0, def.StartingPointValue);
  GetAttrInt(element, "TrendType", 0, def.TrendType);
  GetAttrInt(element, "CustomTrendType", 0, def.CustomTrendType);
  for (const CompReal& r : kTrendReals) GetAttrDouble(element, r.name, 0.0, def.*r.field);
  GetAttrInt(element, "SeasIndices", 0, def.SeasIndices);
  // Cleared in every mode: the entry may have existed before this read, and its old periods would
  // otherwise survive beside the new ones.
  def.seasonalIndices.clear();
  if (def.SeasIndices == 2) {
    // A missing table gives a null node, whose range of children is empty, so the loop simply does
    // not run. The names of the children are not checked.
    for (const pugi::xml_node entry : FindChild(element, "SeasonalIndices").children()) {
      int period = 0;
      double index = 0.0;
      GetAttrInt(entry, "Date", kMissingInt, period);
      GetAttrDouble(entry, "Value", kMissingDouble, index);
      // An entry counts only with both halves; one with a Date but no Value is dropped. A repeated
      // period keeps its last value: 3 with 1.2 and then 3 with 0.9 leaves 0.9.
      if (period != kMissingInt && index != kMissingDouble) def.seasonalIndices[period] = index;
    }
  }
  GetAttrInt(element, "EventIndices", 0, def.EventIndices);
  GetAttrString(element, "EventName", {}, def.EventName);
  def.eventIndices.clear();
  if (HasEventTable(def.EventIndices)) {
    for (const pugi::xml_node entry : FindChild(element, "EventIndices").children()) {
      double code = 0.0;
      double index = 0.0;
      // The code is read as a real number, unlike the integer period above; the rule that both
      // halves must be present is the same.
      GetAttrDouble(entry, "ec", kMissingDouble, code);
      GetAttrDouble(entry, "Value", kMissingDouble, index);
      if (code != kMissingDouble && index != kMissingDouble) def.eventIndices[code] = index;
    }
  }
}

// The separator conversion takes single-byte characters. ASCII passes unchanged, so ';' stays ';',
// while a character from 0x80 up becomes '.'.
char Narrow(char16_t c) { return c < 0x80 ? static_cast<char>(c) : '.'; }

} // namespace

void WriteComponentModelDefs(pugi::xml_node system, const std::map<std::string, CompModelDef>& map) {
  if (map.empty()) return;
  pugi::xml_node section = system.append_child("CompModelDefs");
  // The Name written comes from the definition, not from the key. The two must agree, because
  // reading uses Name as the key.
  for (const auto& [name, def] : map) WriteComponentDef(section.append_child("CompModelDef"), def);
}

void ReadComponentModelDefs(pugi::xml_node system, std::map<std::string, CompModelDef>& map) {
  ForEachDefinition(system, "CompModelDefs", "CompModelDef", [&](pugi::xml_node element) {
    const std::string name = ReadName(element);
    CompModelDef& def = map[name];
    def.name = name;
    ReadComponentDef(element, def);
  });
}

void WriteDynRegrModelDefs(pugi::xml_node system, const std::map<std::string, DynRegrModelDef>& map) {
  if (map.empty()) return;
  pugi::xml_node section = system.append_child("DynRegrModelDefs");
  for (const auto& [name, def] : map) {
    pugi::xml_node element = section.append_child("DynRegrModelDef");
    AddAttr(element, "Name", def.name);
    AddAttr(element, "Description", def.description);
    // Held as an integer but saved as a flag: any non-zero value comes back as 1.
    AddAttrFlag(element, "Optimize", def.Optimize != 0);
    AddAttrFlag(element, "AutoExtend", def.AutoExtend);
    // A definition without terms gets no Script element. The reader empties the terms before it
    // looks for one, so the result is the same empty list.
    if (def.terms.empty()) continue;
    pugi::xml_node script = element.append_child("Script");
    for (const DynRegrTermSpec& term : def.terms) {
      pugi::xml_node line = script.append_child("ScriptLine");
      AddAttrFlag(line, "active", term.bActive != 0);
      AddAttr(line, "Value", FormatRegressionTermScript(term));
    }
  }
}

void ReadDynRegrModelDefs(pugi::xml_node system, ProjectSettingsRecord& settings) {
  ForEachDefinition(system, "DynRegrModelDefs", "DynRegrModelDef", [&](pugi::xml_node element) {
    const std::string name = ReadName(element);
    DynRegrModelDef& def = settings.dynRegrModels[name];
    def.name = name;
    GetAttrString(element, "Description", {}, def.description);
    bool optimize = true;
    GetAttrBool(element, "Optimize", true, optimize);
    def.Optimize = optimize ? 1 : 0;
    GetAttrBool(element, "AutoExtend", false, def.AutoExtend);
    // Terms are appended below, so a definition read over an existing one would otherwise hold
    // both sets.
    def.terms.clear();
    for (const pugi::xml_node line : FindChild(element, "Script").children()) {
      if (!NamesEqual(line.name(), "ScriptLine")) continue;
      std::string text;
      if (!GetAttrString(line, "Value", {}, text)) continue;
      bool active = true;
      GetAttrBool(line, "active", true, active);
      // Must come before parsing: a number saved with a decimal comma, such as 0,5, has to carry
      // the current decimal sign by the time the term is taken apart.
      ConvertModifierSeparators(Narrow(settings.LastDecimalSep), Narrow(settings.LastListSep), text);
      def.terms.push_back(ParseRegressionTerm(text, active));
    }
  });
}

void WriteMachLearnModelDefs(pugi::xml_node system, const std::map<std::string, MLModelDef>& map) {
  if (map.empty()) return;
  pugi::xml_node section = system.append_child("MLModelDefs");
  for (const auto& [name, def] : map) {
    pugi::xml_node element = section.append_child("MLModelDef");
    AddAttr(element, "Name", def.name);
    AddAttr(element, "Description", def.description);
    // Optimize and AutoExtend are plain integers here, so their values are kept in full, unlike
    // the flags of the dynamic-regression models.
    AddAttrInt(element, "Optimize", def.Optimize);
    AddAttrInt(element, "AutoExtend", def.AutoExtend);
    WriteStringList(element, "Events", def.eventNames);
    WriteStringList(element, "ExplVars", def.explanatoryNames);
    AddAttrInt(element, "MachLearnIter", def.Iterations);
    AddAttrInt(element, "MachLearnMaxDepth", def.MaxDepth);
  }
}

void ReadMachLearnModelDefs(pugi::xml_node system, const _inivalex& application,
                            std::map<std::string, MLModelDef>& map) {
  ForEachDefinition(system, "MLModelDefs", "MLModelDef", [&](pugi::xml_node element) {
    const std::string name = ReadName(element);
    MLModelDef& def = map[name];
    def.name = name;
    GetAttrString(element, "Description", {}, def.description);
    GetAttrInt(element, "Optimize", 1, def.Optimize);
    GetAttrInt(element, "AutoExtend", 1, def.AutoExtend);
    ReadStringList(element, "Events", def.eventNames);
    ReadStringList(element, "ExplVars", def.explanatoryNames);
    // This list is not in the file. Whatever it held belonged to the entry before its two name
    // lists were replaced.
    def.cachedNames.clear();
    GetAttrInt(element, "MachLearnIter", application.MachLearnIter, def.Iterations);
    GetAttrInt(element, "MachLearnMaxDepth", application.MachLearnMaxDepth, def.MaxDepth);
  });
}

} // namespace vantrel::project_file
