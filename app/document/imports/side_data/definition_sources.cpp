// Conversion factors, attribute filters and definitions from their sources: read, checked and
// merged into one map by item path, then applied to the items; a copy of the slot's tables
// and values is taken first and put back when the slot cannot be applied.
#include "app/document/imports/side_data/definition_sources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/core/hierarchy/hierarchy_item_definitions.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parse_settings.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/units_change.h"
#include "app/document/imports/external_data/import_external_data.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "app/document/imports/sheets/value_tables.h"
#include "app/document/navigation/level_tree.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using RecordMap = app::InputRecordMap;

constexpr int kUnits = SlotCode(DataSourceSlot::ConversionFactors);
constexpr int kFilters = SlotCode(DataSourceSlot::Filters);
constexpr int kDefinitions = SlotCode(DataSourceSlot::Definitions);
constexpr int kIdsWordVarious = 33823;
constexpr int kIdsChildDefinitionsUnsupported = 37262;
constexpr int kIdsDefineInParent = 37264;

// What messages call the slot's values.
std::string SlotValuesName(DataSourceSlot slot) {
  switch (slot) {
    case DataSourceSlot::ConversionFactors:
      return "conversion factors";
    case DataSourceSlot::Filters:
      return "attribute filters";
    default:
      return "definitions";
  }
}

// The slot's tables in the document and the items' values of every slot: what an import
// that cannot be applied puts back.
struct SideDataCopy {
  std::vector<ExtType> units;
  int unitsIndex = 0;
  std::vector<std::string> filterNames;
  std::map<KeyPath, std::vector<AttributeFilterValue>> filterValues;
  std::vector<std::pair<KeyPath, std::vector<AttributeFilterValue>>> groupFilters;
  std::vector<std::string> definitionNames;
  std::map<KeyPath, std::vector<double>> groupDefinitions;
  struct ItemValues {
    std::map<int, UnitConversion> units;
    std::vector<AttributeValue> filters;
    std::vector<double> definitions;
  };
  std::vector<ItemValues> items;
};

SideDataCopy TakeCopy(CScriptDoc& doc) {
  SideDataCopy copy{doc.ProjectSettings().Rows(kRowUnits).rows,
                    doc.ProjectSettings().UnitsIndex,
                    doc.Definition().FilterTypes(),
                    doc.Definition().GroupFilterValues(),
                    doc.ReadState().SavedGroupAttributes(),
                    doc.Definition().DefinitionNames(),
                    doc.ReadState().SavedGroupDefinitions(),
                    {}};
  CItemHierarchy& mains = doc.MainHierarchy();
  for (int i = 0; i < mains.Count(); ++i) {
    const CItem* item = mains.GetItem(i);
    copy.items.push_back(item == nullptr
                             ? SideDataCopy::ItemValues{}
                             : SideDataCopy::ItemValues{item->conversionRows.Read(), item->attributeValues,
                                                        item->definitionValues});
  }
  return copy;
}

void RestoreCopy(CScriptDoc& doc, const SideDataCopy& copy) {
  doc.ProjectSettings().Rows(kRowUnits).rows = copy.units;
  doc.ProjectSettings().UnitsIndex = copy.unitsIndex;
  doc.Definition().ReplaceFilterTypes(copy.filterNames);
  doc.Definition().ReplaceGroupFilterValues(copy.filterValues);
  doc.ReadState().ReplaceSavedGroupAttributes(copy.groupFilters);
  doc.Definition().ReplaceDefinitionNames(copy.definitionNames);
  doc.ReadState().ReplaceSavedGroupDefinitions(copy.groupDefinitions);
  CItemHierarchy& mains = doc.MainHierarchy();
  for (int i = 0; i < mains.Count() && static_cast<std::size_t>(i) < copy.items.size(); ++i) {
    CItem* item = mains.GetItem(i);
    if (item == nullptr) continue;
    const SideDataCopy::ItemValues& values = copy.items[static_cast<std::size_t>(i)];
    item->conversionRows.Set(values.units);
    item->attributeValues = values.filters;
    item->definitionValues = values.definitions;
  }
}

bool IsSecondaryFile(const DataSourceDef& source) {
  if (source.IsODBC) return false;
  const std::string stem = std::filesystem::u8path(source.Path).stem().string();
  const std::string suffix = "_SECONDARY";
  const std::string upper = platform::ToUpperText(stem);
  return upper.size() >= suffix.size() &&
         upper.compare(upper.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsFilterHeading(const std::string& heading) {
  return platform::ToUpperText(heading).starts_with("FILTER");
}

// Names a slot's column may not take: the codes of every row type other than the units.
std::set<std::string> ReservedNames(const CScriptDoc& doc) {
  std::set<std::string> names;
  for (const ExtType& row : GetAllRowTypes(doc)) {
    if (row.kind != kRowUnits) names.insert(platform::ToUpperText(row.name));
  }
  return names;
}

// The slot's values of a record emptied: what an import of that slot replaces.
void ClearSlotValues(InputItemRecord& record, int slot) {
  if (slot == kUnits) {
    record.unitFactors.clear();
    record.unitFactorTables.clear();
  } else if (slot == kFilters) {
    record.attributes.clear();
  } else {
    record.definitions.clear();
    record.definitionForms.clear();
  }
}

bool HasSideData(const InputItemRecord& record) {
  return !record.unitFactors.empty() || !record.unitFactorTables.empty() || !record.attributes.empty() ||
         !record.definitions.empty() || !record.definitionForms.empty();
}

// One source into a sheet; the path is looked for in the project's input folder when no
// file is at the one given. False (message 2438) when it cannot be read.
bool ReadSource(CScriptDoc& doc, DataSourceDef& source, int slot, app::CSheetTable& sheet) {
  bool read = false;
  if (source.IsODBC) {
    read = doc.Database().Sources().ReadSlotTable(source, slot, sheet);
  } else {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::u8path(source.Path), error) &&
        !doc.Location().DataFolder().empty()) {
      const std::filesystem::path moved = std::filesystem::u8path(doc.Location().DataFolder()) /
                                          std::filesystem::u8path(source.Path).filename();
      if (std::filesystem::exists(moved, error)) source.Path = moved.string();
    }
    std::string path = source.Path;
    read = std::filesystem::exists(std::filesystem::u8path(path), error) &&
           ReadExcelSheet(doc, doc.Location().DataFolder(), path, sheet, GetLevelCount(doc), false);
  }
  if (!read) doc.AddMessage(ImportText(platform::kIdsSourceCannotBeOpened, {source.Path}), -1);
  return read;
}

// Item names are upper case unless the project compares names with case: the first `levels`
// keys of the path are written the way the items are named.
void MatchItemNameCase(const CScriptDoc& doc, KeyPath& path, std::size_t levels) {
  if (NamesAreCaseSensitive(&doc.Options())) return;
  for (std::size_t k = 0; k < levels && k < path.size(); ++k) path[k] = platform::ToUpperText(path[k]);
}

// What the value columns of a sheet hold.
struct ValueColumn {
  int column = 0;
  std::string name;
  bool filter = false; // an attribute filter (slot 9, or a FILTER column of a secondary file)
};

// The text of a number as a filter value: whole numbers (after rounding to 6 decimals) as
// their text, others as numbers.
AttributeValue FilterValue(const app::SheetCell& cell, const app::CSheetTable& sheet) {
  AttributeValue value;
  if (cell.IsText()) {
    value.strValue = cell.text;
    return value;
  }
  const double number = cell.GetNumber(false, sheet.GetNumberCharacters());
  const double rounded = std::round(number * 1e6) / 1e6;
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 2e9) {
    value.strValue = std::to_string(static_cast<long long>(rounded));
    return value;
  }
  value.dValue = number;
  return value;
}

// A cell the planner filled: a number (0 included) or a text that is not blank.
bool IsGiven(const app::SheetCell* cell) {
  if (cell == nullptr) return false;
  if (cell->IsText()) return !app::TrimWhiteSpace(cell->text).empty();
  return cell->IsNumber();
}

// A conversion factor that can convert: a finite number above 0. A 0 stands for "no factor"
// where the project allows items without factors; anything else (0 otherwise, a negative
// number, text, an error cell) is reported and makes the source unusable.
enum class FactorCheck { Valid, Absent, Invalid };

FactorCheck CheckFactor(CScriptDoc& doc, const app::CSheetTable& sheet, int row, int column,
                        const std::string& units, const KeyPath& path, double& factor) {
  const app::SheetCell& cell = *sheet.FindCell(row, column);
  factor = cell.IsNumber() ? cell.GetNumber(false, sheet.GetNumberCharacters()) : kMissingValue;
  if (cell.IsNumber() && std::isfinite(factor) && factor > 0.0 && factor != kMissingValue)
    return FactorCheck::Valid;
  if (cell.IsNumber() && factor == 0.0 && doc.Options().AllowSparseConv != 0) return FactorCheck::Absent;
  doc.AddMessage("Error - the conversion factor for '" + units + "' of " + JoinPath(path) +
                     " is not a number above 0: " + CellDisplayText(sheet, row, column),
                 -1);
  return FactorCheck::Invalid;
}

// Reads the sheet's rows into the incoming map (see the header for the layout). False when
// the source holds a duplicate or reserved heading, or a key met twice.
bool ReadSheetRows(CScriptDoc& doc, const DataSourceDef& source, int slot, const app::CSheetTable& sheet,
                   RecordMap& incoming, std::set<KeyPath>& keysRead) {
  const int levels = GetLevelCount(doc);
  const int headingRow = sheet.GetFirstRow();
  const int first = sheet.GetFirstColumn();
  const bool secondary = IsSecondaryFile(source);
  const std::set<std::string> reserved = ReservedNames(doc);
  std::vector<ValueColumn> columns;
  std::optional<int> descriptionColumn;
  std::set<std::string> headings;
  for (int column = first + levels; column <= sheet.GetLastColumn(); ++column) {
    std::string heading(app::TrimWhiteSpace(CellDisplayText(sheet, headingRow, column)));
    if (heading.empty()) continue;
    const std::string upper = platform::ToUpperText(heading);
    if (slot != kFilters && upper == "DESCRIPTION") {
      descriptionColumn = column;
      continue;
    }
    if (reserved.contains(upper) || !headings.insert(upper).second) {
      doc.AddMessage(ImportText(platform::kIdsDuplicateSourceEntries, {heading, source.Path}), -1);
      return false;
    }
    const bool filterColumn = secondary && IsFilterHeading(heading);
    if (slot == kDefinitions && !filterColumn) heading = upper;
    columns.push_back({column, heading, slot == kFilters || filterColumn});
  }
  KeyPathValidator validator(doc);
  bool usable = true; // every row is read, so that each invalid factor is reported
  for (int row = headingRow + 1; row <= sheet.GetLastRow(); ++row) {
    if (!sheet.HasValueInRow(row)) continue;
    KeyPath path = ReadRowKeyPath(doc, sheet, row, first, levels);
    validator.Validate(path);
    MatchItemNameCase(doc, path, path.size());
    if (!keysRead.insert(path).second) {
      doc.AddMessage(ImportText(platform::kIdsDuplicateSourceEntries, {JoinPath(path), source.Path}), -1);
      if (slot == kFilters) continue;
      return false;
    }
    InputItemRecord& record = incoming[path];
    if (descriptionColumn) record.strDescription = CellDisplayText(sheet, row, *descriptionColumn);
    for (const ValueColumn& column : columns) {
      const app::SheetCell* cell = sheet.FindCell(row, column.column);
      if (!IsGiven(cell)) continue;
      if (column.filter) {
        record.attributes[column.name] = FilterValue(*cell, sheet);
      } else if (slot == kUnits) {
        double factor = kMissingValue;
        const FactorCheck check = CheckFactor(doc, sheet, row, column.column, column.name, path, factor);
        if (check == FactorCheck::Valid) record.unitFactors[column.name] = factor;
        usable = usable && check != FactorCheck::Invalid;
      } else if (cell->IsNumber()) {
        record.definitions[column.name] = cell->GetNumber(false, sheet.GetNumberCharacters());
      }
    }
  }
  return usable;
}

std::string FormatValue(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string FormatValue(const AttributeValue& value) {
  if (!value.strValue.empty()) return value.strValue;
  if (value.dValue != kMissingValue) return FormatValue(value.dValue);
  return std::to_string(value.nValue);
}

// Values of the slot held before and absent from the incoming record are kept; a value the
// incoming record changes is reported.
template <typename Value>
void KeepOrReport(CScriptDoc& doc, const std::map<std::string, Value>& before,
                  std::map<std::string, Value>& after, const std::string& what, const KeyPath& path) {
  for (const auto& [name, value] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      after.emplace(name, value);
      continue;
    }
    if (found->second == value) continue;
    doc.AddMessage("Warning - existing " + what + " for '" + name + "' (" + FormatValue(value) +
                       ") will be replaced by " + FormatValue(found->second),
                   -1);
    doc.AddMessage("for " + JoinPath(path), -1);
  }
}

void MergeExisting(CScriptDoc& doc, int slot, const RecordMap& existing, RecordMap& incoming) {
  for (const auto& [path, before] : existing) {
    const auto found = incoming.find(path);
    if (found == incoming.end()) continue;
    InputItemRecord& after = found->second;
    if (slot == kUnits) {
      KeepOrReport(doc, before.unitFactors, after.unitFactors, "conversion factor", path);
      for (const auto& [name, table] : before.unitFactorTables) {
        if (!after.unitFactors.contains(name)) after.unitFactorTables.emplace(name, table);
      }
    } else if (slot == kFilters) {
      KeepOrReport(doc, before.attributes, after.attributes, "attribute filter", path);
    } else {
      KeepOrReport(doc, before.definitions, after.definitions, "definition", path);
      for (const auto& [name, form] : before.definitionForms) after.definitionForms.emplace(name, form);
    }
  }
}

// The factors of the map as conversion records (item path + units name), applied through
// the one import of keyed side data; the units are the names the records use. False when
// they cannot be applied (the import has said why).
bool ApplyUnits(CScriptDoc& doc, const RecordMap& incoming, const RecordMap& timeVarying,
                const std::string& sourceName) {
  std::set<std::string> names;
  RecordMap factors = timeVarying;
  for (const auto& [key, record] : timeVarying) names.insert(key.back());
  for (const auto& [path, record] : incoming) {
    for (const auto& [name, factor] : record.unitFactors) {
      KeyPath key = path;
      key.push_back(name);
      factors[key].unitFactors[name] = factor;
      names.insert(name);
    }
    for (const auto& [name, table] : record.unitFactorTables) {
      KeyPath key = path;
      key.push_back(name);
      if (factors.contains(key)) continue;
      factors[key].values = PeriodValueMap(table.factors);
      if (table.dFactor != kMissingValue) factors[key].unitFactors[name] = table.dFactor;
      names.insert(name);
    }
  }
  doc.ResetUnits();
  if (names.empty()) return true;
  // The import refuses names of rows of another kind (message 36791) before it changes anything.
  AddDefaultUnitsType(doc);
  for (const std::string& name : names) AddUnitsType(doc, name, false);
  return ImportExternalData(doc, CScriptDoc::kDataKindConversionFactors, factors, sourceName, false) > 0;
}

AttributeFilterValue ToFilterValue(const AttributeValue& value) {
  return {value.nValue, value.dValue, value.strValue};
}

// Filters or definitions of the map applied to the items, with the groups' values kept for
// the tree rebuilds.
bool ApplyItemValues(CScriptDoc& doc, int slot, const RecordMap& incoming) {
  if (slot == kFilters)
    doc.ClearAttributeFilters();
  else
    doc.ClearDefinitions();
  ItemDefinitionTables tables;
  tables.projectTitle = doc.Location().Title();
  tables.debugMode = doc.IsDebugMode();
  if (doc.MainHierarchy().ApplyItemDefinitions(slot, incoming, tables) != 0) return false;
  if (slot == kFilters) {
    doc.Definition().ReplaceFilterTypes(tables.filterAttributeNames);
    doc.ReadState().ClearSavedGroupAttributes();
    for (const auto& [path, values] : tables.groupFilterRecords) {
      std::vector<AttributeFilterValue> converted;
      for (const AttributeValue& value : values) converted.push_back(ToFilterValue(value));
      doc.ReadState().KeepGroupAttributes(path, std::move(converted));
    }
  } else {
    doc.Definition().ReplaceDefinitionNames(tables.definitionNames);
    doc.ReadState().ReplaceSavedGroupDefinitions(tables.groupDefinitionValues);
  }
  ReapplyGroupData(doc, slot);
  return true;
}

bool HasSecondaryFilters(const std::vector<DataSourceDef>& sources) {
  return std::any_of(sources.begin(), sources.end(), IsSecondaryFile);
}

// The incoming map applied for the slot; the FILTER columns of a secondary file of another
// slot are applied as filters too.
bool ApplySlot(CScriptDoc& doc, int slot, const RecordMap& incoming, const RecordMap& timeVarying,
               const std::vector<DataSourceDef>& sources) {
  const std::string sourceName = sources.size() == 1
                                     ? std::filesystem::u8path(sources.front().Path).filename().string()
                                     : platform::LoadResourceString(kIdsWordVarious).value_or("various");
  const bool applied = slot == kUnits ? ApplyUnits(doc, incoming, timeVarying, sourceName)
                                      : ApplyItemValues(doc, slot, incoming);
  if (!applied) return false;
  if (slot != kFilters && HasSecondaryFilters(sources)) return ApplyItemValues(doc, kFilters, incoming);
  return true;
}

// The units and their factors written to the project database: the row types at once under
// their own export record, the values with the next export.
void ArchiveUnits(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  for (const PendingExport kind : {PendingExport::ExternalTypes, PendingExport::ConversionFactors,
                                   PendingExport::TimeSeriesConversionFactors})
    database.Exports().SetPending(kind);
  if (!database.Connection().IsConnected()) return;
  if (database.Exports().AddExport(0, "Exporting external types for time series conversions") &&
      database.Exports().ExportExternalTypes()) {
    database.Exports().ClearPending(PendingExport::ExternalTypes);
    return;
  }
  doc.AddMessage(
      "Warning - the units could not be written to the project database yet; the save writes them.", -1);
}

// Definitions that feed the LOWER, UPPER and LEADTIME modifiers.
bool FeedsModifiers(const RecordMap& incoming) {
  for (const auto& [path, record] : incoming) {
    for (const auto& [name, value] : record.definitions) {
      if (name == "LOWER" || name == "UPPER" || name == "LEADTIME") return true;
    }
  }
  return false;
}

// The message of `id` with its placeholder filled by the three names.
std::string BoundNamesText(int id, const char* fallback) {
  std::string text = platform::LoadResourceString(id).value_or(fallback);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, "LOWER, UPPER, LEADTIME");
  return text;
}

std::string ChildDefinitionsText() {
  return BoundNamesText(kIdsChildDefinitionsUnsupported,
                        "%s definitions are not supported for child projects.");
}

// A collaboration child takes its LOWER, UPPER and LEADTIME values from its parent: such
// definitions go in only when the planner confirms; a run without a user refuses them.
bool AcceptChildDefinitions(CScriptDoc& doc, const RecordMap& incoming) {
  if (!doc.IsCollaborationProject() || !FeedsModifiers(incoming)) return true;
  const std::string text =
      ChildDefinitionsText() + "\r\n\r\n" +
      platform::LoadResourceString(kIdsDefineInParent).value_or("Define them in the parent project.");
  if (doc.IsQuiet() || !doc.RunSession().MayAskUser()) {
    doc.AddMessage("Error - " + text, -1);
    return false;
  }
  return doc.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Error,
                           platform::PromptAnswer::Cancel}) == platform::PromptAnswer::Ok;
}

// Definitions that give LOWER, UPPER or LEADTIME values replace the items' modifiers of those
// names: the first time they come in, the planner confirms before anything changes (Cancel
// keeps the project as it was). A run without a user takes the box's default answer, OK, so a
// scheduled read still brings the definitions in. False when the planner cancels.
bool ConfirmBoundModifierRemoval(CScriptDoc& doc, const RecordMap& incoming) {
  if (doc.Definition().BoundModifiersRemoved() || doc.IsCollaborationProject() || !FeedsModifiers(incoming))
    return true;
  if (doc.IsQuiet() || !doc.RunSession().MayAskUser()) return true;
  const std::string text = BoundNamesText(
      platform::kIdsLimitsThroughDefinitions,
      "The %s modifiers are not supported when their values are imported through definitions: the items' "
      "own modifiers of these names will be removed.");
  return doc.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                           platform::PromptAnswer::Ok}) == platform::PromptAnswer::Ok;
}

// Once the definitions are applied: the items' own LOWER, UPPER and LEADTIME modifiers are
// removed, each named in the messages and written to the project database (only the first
// time; the hierarchy sets the document's mark).
void RemoveBoundModifiersOnce(CScriptDoc& doc, const RecordMap& incoming) {
  if (doc.Definition().BoundModifiersRemoved() || doc.IsCollaborationProject() || !FeedsModifiers(incoming))
    return;
  doc.MainHierarchy().RemoveBoundModifiers();
}

// Reads every source of the slot into the incoming map (seeded from `existing`); false when
// one of them cannot be used.
bool ReadSlotSources(CScriptDoc& doc, std::vector<DataSourceDef>& sources, const RecordMap& existing,
                     int slot, bool readDataMode, RecordMap& incoming, RecordMap& timeVarying) {
  const bool anyRefreshed =
      std::any_of(sources.begin(), sources.end(), [](const DataSourceDef& s) { return s.RefreshOnRead; });
  for (const auto& [path, record] : existing) {
    if (!HasSideData(record)) continue;
    InputItemRecord seeded = record;
    if (!readDataMode || anyRefreshed) ClearSlotValues(seeded, slot);
    incoming.emplace(path, std::move(seeded));
  }
  bool status = true;
  std::set<KeyPath> keysRead;
  const int levels = GetLevelCount(doc);
  for (DataSourceDef& source : sources) {
    if (readDataMode && !source.RefreshOnRead) continue;
    app::CSheetTable sheet;
    if (!ReadSource(doc, source, slot, sheet)) {
      status = false;
      continue; // the other sources are still read, so every problem is reported at once
    }
    if (sheet.IsEmpty()) continue;
    const std::string unitsHeading =
        platform::ToUpperText(CellDisplayText(sheet, sheet.GetFirstRow(), sheet.GetFirstColumn() + levels));
    if (slot == kUnits &&
        (unitsHeading == "UNITS" ||
         unitsHeading == platform::ToUpperText(platform::GetResourceString(platform::kIdsWordUnits)))) {
      RecordMap read;
      ImportHistoryForecastTable(doc, slot, sheet, source.Path, read, levels + 1);
      for (auto& [key, record] : read) {
        KeyPath path = key;
        MatchItemNameCase(doc, path, static_cast<std::size_t>(levels)); // the units name keeps its case
        timeVarying[path] = std::move(record);
      }
      continue;
    }
    if (!ReadSheetRows(doc, source, slot, sheet, incoming, keysRead)) status = false;
  }
  return status;
}

} // namespace

app::InputRecordMap CollectSideDataRecords(CScriptDoc& doc) {
  RecordMap records;
  const std::string defaultUnits = doc.ProjectSettings().GetUnitsName(0);
  CItemHierarchy& mains = doc.MainHierarchy();
  for (int i = 0; i < mains.Count(); ++i) {
    const CItem* item = mains.GetItem(i);
    if (item == nullptr || !item->bDefined) continue;
    InputItemRecord record;
    item->GetSeriesData(record, false, true);
    record.unitFactors.erase(defaultUnits); // the base units have no factor of their own
    // Per-period factors, which the item's record leaves out.
    for (const auto& [units, conversion] : item->conversionRows.Read()) {
      if (units == 0 || conversion.factors.empty() || conversion.dFactor != kMissingValue) continue;
      if (const std::string name = doc.ProjectSettings().GetUnitsName(units); !name.empty())
        record.unitFactorTables[name] = conversion;
    }
    // A group's filters are the document's, by path.
    const std::vector<AttributeFilterValue>* group = doc.Definition().FindGroupFilterValues(item->levelKeys);
    if (!item->IsDefinedEndItem() && group != nullptr) {
      const std::vector<std::string>& filterTypes = doc.Definition().FilterTypes();
      for (std::size_t k = 0; k < group->size() && k < filterTypes.size(); ++k) {
        const AttributeFilterValue& value = (*group)[k];
        if (value != AttributeFilterValue{})
          record.attributes[filterTypes[k]] = {value.code, value.value, value.text};
      }
    }
    if (HasSideData(record)) records[item->levelKeys] = std::move(record);
  }
  return records;
}

void ValidateDefinitionModifiers(CScriptDoc& doc) {
  CItemHierarchy& mains = doc.MainHierarchy();
  const bool child = doc.IsCollaborationProject();
  for (int i = 0; i < mains.Count(); ++i) {
    CItem* item = mains.GetItem(i);
    if (item == nullptr || !item->bDefined) continue;
    const std::string text = item->GetModifierText(child);
    const std::string upper = platform::ToUpperText(text);
    if (upper.find("\\LOWER") == std::string::npos && upper.find("\\UPPER") == std::string::npos &&
        upper.find("\\LEADTIME") == std::string::npos)
      continue;
    item->ValidateModifiers(i, text, false);
  }
}

void RestoreConversionRows(CScriptDoc& doc, const std::vector<ExtType>& kept) {
  for (ExtType& units : doc.ProjectSettings().Rows(kRowUnits).rows) {
    for (const ExtType& before : kept) {
      if (!platform::EqualsNoCase(before.name, units.name)) continue;
      const int index = units.index;
      units = before;
      units.index = index;
    }
  }
}

bool ImportTimeSeriesConversions(CScriptDoc& doc, const std::vector<DataSourceDef>& sources,
                                 const app::InputRecordMap& existing, int slot, bool readDataMode) {
  if (slot != kUnits && slot != kFilters && slot != kDefinitions) {
    doc.AddMessage("Error - data slot " + std::to_string(slot) + " holds no per-item values.", -1);
    return false;
  }
  const SideDataCopy copy = TakeCopy(doc);
  std::vector<DataSourceDef> read = sources;
  RecordMap incoming;
  RecordMap timeVarying;
  bool status = ReadSlotSources(doc, read, existing, slot, readDataMode, incoming, timeVarying);
  if (status) {
    MergeExisting(doc, slot, existing, incoming);
    status = (slot != kDefinitions ||
              (AcceptChildDefinitions(doc, incoming) && ConfirmBoundModifierRemoval(doc, incoming))) &&
             ApplySlot(doc, slot, incoming, timeVarying, read);
    if (!status) RestoreCopy(doc, copy);
    if (status && slot == kDefinitions) {
      RemoveBoundModifiersOnce(doc, incoming);
      ValidateDefinitionModifiers(doc);
    }
  }
  if (status) {
    RestoreConversionRows(doc, copy.units);
    if (!doc.Options().ParetoUnits.empty() && doc.ProjectSettings().FindUnits(doc.Options().ParetoUnits) < 0)
      doc.Options().ParetoUnits.clear();
    if (slot == kUnits) ArchiveUnits(doc);
    for (DataSourceDef& source : doc.ProjectSettings().dataSources.sources) {
      if (source.Slot == slot && source.Active) source.UpdateTimeStamp();
    }
    doc.ProjectSettings().dataSources.TouchSlot(slot);
  }
  doc.Database().Exports().SetPending(slot == kFilters ? PendingExport::AttributeFilters
                                                       : PendingExport::ConversionFactors);
  doc.SetModified(true);
  return status;
}

bool ReadDefinitionSources(CScriptDoc& doc, const app::InputRecordMap& existing) {
  bool all = true;
  for (const DataSourceSlot slot :
       {DataSourceSlot::ConversionFactors, DataSourceSlot::Filters, DataSourceSlot::Definitions}) {
    const std::vector<DataSourceDef> sources = doc.ProjectSettings().dataSources.GetSlotSources(slot, true);
    if (sources.empty()) continue;
    if (ImportTimeSeriesConversions(doc, sources, existing, SlotCode(slot), true)) continue;
    all = false;
    doc.AddMessage("Warning - the " + SlotValuesName(slot) +
                       " could not be read again; the project keeps the values it held.",
                   -1);
    if (!existing.empty() && !ApplySlot(doc, SlotCode(slot), existing, {}, {})) {
      doc.AddMessage("Error - the " + SlotValuesName(slot) + " the project held could not be applied again.",
                     -1);
    }
  }
  return all;
}

} // namespace vantrel
