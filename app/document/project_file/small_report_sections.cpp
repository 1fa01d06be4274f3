/*
 * Saves and loads the smaller report sections, one write and read pair for each. Sections made
 * only of integers run through a field table and the two templates; those with string lists,
 * string sets or child elements add their own steps. A reader returns false and leaves its
 * settings alone when the element is missing. Once the element is found, missing table fields take
 * the fixed defaults of their rows, not the application's options.
 */
#include "app/document/project_file/small_report_sections.h"

#include <string>
#include <vector>

#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/string_lists.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// One int field of a section: its attribute name, where it lives and its read default.
template <typename Record>
struct IntField {
  const char* name;
  int Record::*field;
  // Used only on reading, when the element exists but lacks this attribute; the previous value of
  // the field is not kept.
  int defaultValue;
};

// Record is deduced from both the record and the table, so passing a table that belongs to another
// record type does not compile.
template <typename Record, std::size_t N>
void WriteFields(pugi::xml_node element, const Record& record, const IntField<Record> (&fields)[N]) {
  for (const auto& f : fields) AddAttrInt(element, f.name, record.*f.field);
}

// The element is looked up before anything is assigned, so a false result means `record` is
// unchanged.
template <typename Record, std::size_t N>
bool ReadFields(pugi::xml_node parent, const char* elementName, Record& record,
                const IntField<Record> (&fields)[N]) {
  const pugi::xml_node element = platform::xml::FindChild(parent, elementName);
  if (!element) return false;
  for (const auto& f : fields) GetAttrInt(element, f.name, f.defaultValue, record.*f.field);
  return true;
}

using Ovr = OverrideReportFilterOptions;
// Rows are in write order. Missing OvrFiltOrigMin and OvrFiltOrigMax read as -1 and a missing
// OvrInclHeaderRows as 1; the others read as 0.
constexpr IntField<Ovr> kOverrideReportFields[] = {
    {"OvrFiltByCompat", &Ovr::OvrFiltByCompat, 0},     {"OvrFiltByOrig", &Ovr::OvrFiltByOrig, 0},
    {"OvrFiltByProj", &Ovr::OvrFiltByProj, 0},         {"OvrInclHeaderRows", &Ovr::OvrInclHeaderRows, 1},
    {"OvrHeadersOnly", &Ovr::OvrHeadersOnly, 0},       {"OvrRepoLayout", &Ovr::OvrRepoLayout, 0},
    {"OvrFiltOrigMin", &Ovr::OvrFiltOrigMin, -1},      {"OvrFiltOrigMax", &Ovr::OvrFiltOrigMax, -1},
    {"OvrFiltInclPareto", &Ovr::OvrFiltInclPareto, 0}, {"OvrFiltInclDesc", &Ovr::OvrFiltInclDesc, 0},
};

using Fva = FVAReportSettings;
// Serves reading only. WriteFVASet names the same attributes by hand, so a new row needs a
// matching line there.
constexpr IntField<Fva> kFvaFields[] = {
    {"FVAShowDev", &Fva::FVAShowDev, 0},
    {"FVAShowPerc", &Fva::FVAShowPerc, 1},
    {"FVAShowVal", &Fva::FVAShowVal, 0},
    {"FVALeadTime", &Fva::FVALeadTime, 1},
};

using Map = ProductMappingReportSettings;
constexpr IntField<Map> kProdMapFields[] = {
    {"InclDesc", &Map::InclDesc, 0},
    {"InclPareto", &Map::InclPareto, 0},
    {"InclDateRange", &Map::InclDateRange, 0},
    {"InclFracAlloc", &Map::InclFracAlloc, 0},
    {"InclVol", &Map::InclVol, 0},
    {"InclUser", &Map::InclUser, 1},
    {"InclLastUpdated", &Map::InclLastUpdated, 0},
    {"UseTopdownForGrpFcast", &Map::UseTopdownForGrpFcast, 1},
};

using Comments = ItemCommentsReportSettings;
constexpr IntField<Comments> kItemCommentFields[] = {
    {"InclOrigin", &Comments::InclOrigin, 0},
    {"InclCreate", &Comments::InclCreate, 0},
    {"InclModified", &Comments::InclModified, 1},
    {"InclUser", &Comments::InclUser, 1},
};

} // namespace

void WriteOverrideReportSection(pugi::xml_node project, const OverrideReportFilterOptions& options) {
  WriteFields(project.append_child("OverrideReport"), options, kOverrideReportFields);
}

bool ReadOverrideReportSection(pugi::xml_node project, OverrideReportFilterOptions& options) {
  return ReadFields(project, "OverrideReport", options, kOverrideReportFields);
}

// An empty set adds no element, and ReadTrackingLeadTimes then returns false without touching its
// set. The set {3, 6} gives NumEntries 2, then Index 0 with Periods 3 and Index 1 with Periods 6.
void WriteTrackingLeadTimes(pugi::xml_node system, const std::set<int>& leadTimes) {
  if (leadTimes.empty()) return;
  pugi::xml_node element = system.append_child("TrackingLeadTimes");
  AddAttrInt(element, "NumEntries", static_cast<std::int64_t>(leadTimes.size()));
  int index = 0;
  for (const int periods : leadTimes) {
    pugi::xml_node child = element.append_child("TrackingLeadTime");
    AddAttrInt(child, "Index", index++);
    AddAttrInt(child, "Periods", periods);
  }
}

// Ignores NumEntries and Index and relies on the children alone. Repeated periods collapse into
// one entry, and the set does its own ordering.
bool ReadTrackingLeadTimes(pugi::xml_node system, std::set<int>& leadTimes) {
  const pugi::xml_node element = platform::xml::FindChild(system, "TrackingLeadTimes");
  if (!element) return false;
  // Cleared only once the element is known to exist, so the file's entries replace the old ones
  // instead of joining them.
  leadTimes.clear();
  for (const pugi::xml_node child : element.children()) {
    int periods = 0;
    if (platform::xml::NamesEqual(child.name(), "TrackingLeadTime") &&
        GetAttrInt(child, "Periods", 0, periods))
      leadTimes.insert(periods);
  }
  return true;
}

void WriteFVASet(pugi::xml_node system, const FVAReportSettings& settings) {
  pugi::xml_node element = system.append_child("FVASet");
  WriteStringSet(element, "FVAIncl", settings.FVAIncl);
  WriteStringSet(element, "FVACompTo", settings.FVACompTo);
  // Stored as a flag, so a value of 2 is saved the same as 1. FVALeadTime below is a number and is
  // written unchanged.
  AddAttrFlag(element, "FVAShowDev", settings.FVAShowDev != 0);
  AddAttrFlag(element, "FVAShowPerc", settings.FVAShowPerc != 0);
  AddAttrFlag(element, "FVAShowVal", settings.FVAShowVal != 0);
  AddAttrInt(element, "FVALeadTime", settings.FVALeadTime);
}

bool ReadFVASet(pugi::xml_node system, FVAReportSettings& settings) {
  if (!ReadFields(system, "FVASet", settings, kFvaFields)) return false;
  // Cannot be null here, since ReadFields has just found the same element.
  const pugi::xml_node element = platform::xml::FindChild(system, "FVASet");
  ReadStringSet(element, "FVAIncl", settings.FVAIncl);
  ReadStringSet(element, "FVACompTo", settings.FVACompTo);
  return true;
}

void WriteProdMapSet(pugi::xml_node system, const ProductMappingReportSettings& settings) {
  WriteFields(system.append_child("ProdMapSet"), settings, kProdMapFields);
}

bool ReadProdMapSet(pugi::xml_node system, ProductMappingReportSettings& settings) {
  return ReadFields(system, "ProdMapSet", settings, kProdMapFields);
}

void WriteEpicorSection(pugi::xml_node system, const EpicorOutputSettings& settings) {
  pugi::xml_node element = system.append_child("Epicor");
  AddAttrInt(element, "Template", settings.templateNumber);
  // Flattens the pairs into one list, each role directly followed by its attribute: a→x and b→y
  // become a, x, b, y. ReadEpicorSection depends on this alternation.
  std::vector<std::string> headings;
  for (const auto& [role, attribute] : settings.roles) {
    headings.push_back(role);
    headings.push_back(attribute);
  }
  WriteStringList(element, "Headings", headings);
  AddAttr(element, "OutputDirectory", settings.outputFolder);
}

bool ReadEpicorSection(pugi::xml_node system, EpicorOutputSettings& settings) {
  const pugi::xml_node element = platform::xml::FindChild(system, "Epicor");
  if (!element) return false;
  // The current number is passed as the default, so a missing Template keeps it; a missing
  // OutputDirectory, in contrast, empties the folder.
  GetAttrInt(element, "Template", settings.templateNumber, settings.templateNumber);
  std::vector<std::string> headings;
  ReadStringList(element, "Headings", headings);
  // Testing i + 1 drops an unpaired last string and copes with an empty list: five strings give
  // two pairs. Pairs are merged into the existing roles, so a role the file does not name keeps
  // its attribute, and for a repeated role the last one wins.
  for (std::size_t i = 0; i + 1 < headings.size(); i += 2) settings.roles[headings[i]] = headings[i + 1];
  GetAttrString(element, "OutputDirectory", {}, settings.outputFolder);
  return true;
}

void WriteItemCommentsSection(pugi::xml_node system, const ItemCommentsReportSettings& settings) {
  WriteFields(system.append_child("ItemComments"), settings, kItemCommentFields);
}

// An ItemComments element without attributes gives InclOrigin 0, InclCreate 0, InclModified 1 and
// InclUser 1, whatever `settings` held.
bool ReadItemCommentsSection(pugi::xml_node system, ItemCommentsReportSettings& settings) {
  return ReadFields(system, "ItemComments", settings, kItemCommentFields);
}

} // namespace vantrel::project_file
