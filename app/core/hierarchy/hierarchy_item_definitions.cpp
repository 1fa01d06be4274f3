// Unit factors, filter values and definition values from input records: applied to the end
// items, kept per path for group-level records, and undone as a whole on the first error so
// that a project never holds half an import.
#include "app/core/hierarchy/hierarchy_item_definitions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

// Moves three kinds of side data (unit factors, filter values, definition values) from records
// keyed by item path into the items and the document's tables. ApplyItemDefinitions runs in
// passes: it collects the names over all records, fixes their order, fills one value per name for
// each record, then checks the result. Values are tied to names by position only, so the name
// lists must be settled before the first item is touched. Records for end items land on the item,
// records for groups in tables keyed by path. An error in any pass empties the tables and the side
// data of all items.
const AttributeValue kMissingAttribute{};

bool IsNamedLevel(const std::string& level) {
  return !level.empty() && !platform::EqualsNoCase(level, "NULL");
}

// The levels joined by " > ", unnamed levels written as "NULL".
std::string PathText(const ItemPath& path) {
  std::vector<std::string> levels;
  for (const auto& level : path) levels.push_back(level.empty() ? "NULL" : level);
  return JoinStrings(levels, " > ");
}

std::string Message(int id, const std::vector<std::string>& arguments) {
  return FormatTextArguments(platform::GetResourceString(id), arguments);
}

struct ImportKinds {
  bool units = false;
  bool filters = false;
  bool definitions = false;
};

// Step 3 of the import: the units names other than the default one, in ascending order; the
// table of units names gains the default name and the new names.
std::vector<std::string> PrepareUnitsNames(const std::set<std::string>& found,
                                           std::vector<std::string>& unitsNames) {
  const std::string defaultName = platform::GetResourceString(platform::kIdsWordDefault);
  std::vector<std::string> others;
  for (const auto& name : found) {
    // The default unit gets no factor of its own, so it is left out of the returned list. When
    // nothing else remains, the table of units names stays untouched.
    if (!platform::EqualsNoCase(name, defaultName)) others.push_back(name);
  }
  if (others.empty()) return others;
  const auto known = [&unitsNames](const std::string& name) {
    for (const auto& existing : unitsNames)
      if (existing == name) return true;
    return false;
  };
  // The default name goes in ahead of the new ones. From an empty table, two new names land at
  // positions 1 and 2, the same numbers ApplyItemDefinitions passes to SetUnitEntry.
  if (!known(defaultName)) unitsNames.push_back(defaultName);
  for (const auto& name : others) unitsNames.push_back(name);
  return others;
}

// Returns exactly one value per name, in the order of the names; a name the record lacks yields
// kMissingAttribute so that later positions do not shift. Unlike definitions, attribute names are
// matched with their case.
std::vector<AttributeValue> FilterValuesOf(const InputItemRecord& record,
                                           const std::vector<std::string>& names) {
  std::vector<AttributeValue> values;
  for (const auto& name : names) {
    const auto found = record.attributes.find(name);
    values.push_back(found == record.attributes.end() ? kMissingAttribute : found->second);
  }
  return values;
}

// Definition keys were upper-cased when the names were collected; the record keeps its own case.
template <typename Value>
const Value* FindDefinition(const std::map<std::string, Value>& values, const std::string& upperName) {
  // The map is sorted by the record's own spelling, so a keyed lookup with the upper-case name
  // could miss; every key is compared instead. Of two keys that differ only in case, the first in
  // map order wins.
  for (const auto& [key, value] : values) {
    if (platform::EqualsNoCase(key, upperName)) return &value;
  }
  return nullptr;
}

// Tells whether the key is present at all, even with a missing value, which DefinitionNumber alone
// cannot show.
bool HasDefinition(const InputItemRecord& record, const std::string& upperName) {
  return FindDefinition(record.definitions, upperName) != nullptr ||
         FindDefinition(record.definitionForms, upperName) != nullptr;
}

// The number form of a definition value; -9999 when the record has none.
double DefinitionNumber(const InputItemRecord& record, const std::string& upperName) {
  if (const double* value = FindDefinition(record.definitions, upperName)) return *value;
  if (const AttributeValue* form = FindDefinition(record.definitionForms, upperName)) return form->dValue;
  return kMissingValue;
}

// A text that does not start with a finite number is missing, not 0.
double ReadNumber(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return kMissingValue;
  double value = kMissingValue;
  // Parsing stops at the first character that is not part of the number: " 12 pcs" gives 12, "abc"
  // gives the missing value. "inf" and "nan" do parse, which is why the result is also tested for
  // being finite.
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  (void)end;
  return error == std::errc() && std::isfinite(value) ? value : kMissingValue;
}

// A group's value: the number form, else the int form, else the text read as a number.
double GroupDefinitionValue(const InputItemRecord& record, const std::string& upperName) {
  const double number = DefinitionNumber(record, upperName);
  if (number != kMissingValue) return number;
  const AttributeValue* form = FindDefinition(record.definitionForms, upperName);
  if (form == nullptr) return kMissingValue;
  // Each form counts as absent only when it equals the missing value, so a 0 is a real value and
  // ends the search. With a missing number form, an int form of 7 gives 7; with both missing, the
  // text "2.5" gives 2.5.
  if (form->nValue != static_cast<int>(kMissingValue)) return form->nValue;
  return ReadNumber(form->strValue);
}

} // namespace

// With three levels, {"A", "NULL", "C"} gives {"A", "C"} and true. {"A", "B", "C"} gives false
// because a fully named path is no group path; `out` is filled even then, so callers must go by
// the result.
bool GetNamedLevels(int levelCount, const std::vector<std::string>& path, std::vector<std::string>& out) {
  out.clear();
  if (static_cast<int>(path.size()) != levelCount) return false;
  for (const auto& level : path) {
    if (IsNamedLevel(level)) out.push_back(level);
  }
  return !out.empty() && out.size() < path.size();
}

void CItemHierarchy::CollectDescriptionsByDepth(std::map<int, std::set<std::string>>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    const int kind = item.line.nKind;
    const bool listed = kind == kLineItem || kind == kLineGroup || IsNonForecastKind(kind);
    if (item.bDefined && listed) out[GetDepth(i)].insert(item.strDescription);
  }
}

// Returns 0 on success, also when warnings were reported, and 1 after a failure that has been
// undone. The slot selects one kind of data or all three; names, values and checks of the other
// kinds are skipped, but the undo covers every kind.
int CItemHierarchy::ApplyItemDefinitions(int slot, const std::map<ItemPath, InputItemRecord>& records,
                                         ItemDefinitionTables& tables) {
  const ImportKinds kinds{slot == kDefinitionSlotAll || slot == kDefinitionSlotUnits,
                          slot == kDefinitionSlotAll || slot == kDefinitionSlotFilters,
                          slot == kDefinitionSlotAll || slot == kDefinitionSlotDefinitions};
  // Without a document the level count is 0, so GetNamedLevels accepts no path and filter records
  // without a matching item are refused.
  const int levelCount = document_ != nullptr ? document_->GetDatabaseLevelCount() : 0;
  std::set<ItemPath> groupFilterPaths;
  // Paths that already have filter values keep them: a record for such a path adds no second
  // entry.
  for (const auto& entry : tables.groupFilterRecords) groupFilterPaths.insert(entry.first);

  std::set<std::string> unitNames;
  std::set<std::string> filterNames = kinds.filters ? tables.knownFilterNames : std::set<std::string>{};
  std::set<std::string> definitionNames;
  for (const auto& entry : records) {
    if (kinds.units) {
      CollectAttributeNames(entry.second.unitFactors, unitNames);
      for (const auto& table : entry.second.unitFactorTables) unitNames.insert(table.first);
    }
    if (kinds.filters) CollectAttributeNames(entry.second.attributes, filterNames);
    if (kinds.definitions) {
      CollectAttributeNamesUpper(entry.second.definitions, definitionNames);
      CollectAttributeNamesUpper(entry.second.definitionForms, definitionNames);
    }
  }
  const std::vector<std::string> units = PrepareUnitsNames(unitNames, tables.unitsNames);
  if (kinds.filters) tables.filterAttributeNames.assign(filterNames.begin(), filterNames.end());
  if (kinds.definitions) {
    tables.definitionNames.assign(definitionNames.begin(), definitionNames.end());
    tables.definitionIndex.clear();
    for (std::size_t k = 0; k < tables.definitionNames.size(); ++k)
      tables.definitionIndex[tables.definitionNames[k]] = static_cast<int>(k);
  }
  std::map<int, std::set<std::string>> descriptions;
  CollectDescriptionsByDepth(descriptions);

  // Decides what a missing unit factor means: with sparse conversion it is stored as 0 and
  // reported as a warning, otherwise it fails the import.
  const bool sparse = itemContext_ != nullptr && itemContext_->GetOptions().AllowSparseConv != 0;
  std::string lastMessage;
  // Keeps the latest text besides adding it to the messages, because the error shown after the
  // undo quotes it.
  const auto report = [this, &lastMessage](const std::string& text, int index) {
    lastMessage = text;
    AddHierarchyMessage(text, index);
  };
  bool failed = false;
  for (const auto& [path, record] : records) {
    const int i = FindItemByPath(path);
    // Anything found that is not a defined end item is handled as a group.
    bool group = i >= 0 && !At(i).IsDefinedEndItem();
    if (i < 0) {
      if (kinds.filters) {
        std::vector<std::string> named;
        bool accepted = false;
        // A filter record may name only some levels and so match no item path. It is accepted when
        // the number of depths whose descriptions contain a named level equals the number of named
        // levels: for {"NULL", "East", "Tea"}, one depth must know "East" and another "Tea". Each
        // depth counts once, hence the break.
        if (GetNamedLevels(levelCount, path, named)) {
          std::size_t depths = 0;
          for (const auto& [depth, texts] : descriptions) {
            for (const auto& level : named)
              if (texts.contains(level)) {
                ++depths;
                break;
              }
          }
          accepted = depths == named.size();
        }
        if (!accepted) {
          report(Message(platform::kIdsFilterRecordNoMatch, {PathText(path)}), -1);
          continue;
        }
        // The record is now a group without an item: `i` stays -1, and its values are stored under
        // the path alone.
        group = true;
      } else {
        if (kinds.definitions) report(Message(platform::kIdsDefinitionRecordNoMatch, {PathText(path)}), -1);
        continue;
      }
    }
    if (!group) {
      CItem& item = At(i);
      if (kinds.units) {
        for (std::size_t k = 0; k < units.size(); ++k) {
          // Index 0 is left to the default unit, so the first name in `units` gets index 1.
          const int unitsIndex = static_cast<int>(k) + 1;
          // Constant factors, when the record has any; else its per-period factors.
          if (!record.unitFactors.empty()) {
            const auto found = record.unitFactors.find(units[k]);
            // A constant factor of 0 is treated like a missing one. A record with any constant
            // factors does not fall back to its per-period table for a name they lack.
            if (found != record.unitFactors.end() && found->second != kMissingValue && found->second != 0.0) {
              item.SetUnitEntry(unitsIndex, UnitConversion{{}, found->second});
              continue;
            }
          } else if (const auto table = record.unitFactorTables.find(units[k]);
                     table != record.unitFactorTables.end() && !table->second.factors.empty()) {
            item.SetUnitEntry(unitsIndex, table->second);
            continue;
          }
          const std::vector<std::string> arguments{units[k], GetItemPathText(i, -1)};
          item.SetUnitEntry(unitsIndex, UnitConversion{{}, sparse ? 0.0 : kMissingValue});
          report(
              Message(sparse ? platform::kIdsUnitFactorMissingWarning : platform::kIdsUnitFactorMissingError,
                      arguments),
              i);
          // The loops go on to the end of this record, so each missing factor of the item is
          // reported before the import stops.
          if (!sparse) failed = true;
        }
      }
      if (kinds.filters) {
        for (auto& value : FilterValuesOf(record, tables.filterAttributeNames))
          item.attributeValues.push_back(std::move(value));
      }
      if (kinds.definitions) {
        for (const auto& name : tables.definitionNames)
          item.definitionValues.push_back(DefinitionNumber(record, name));
      }
    } else {
      if (kinds.units && !units.empty()) {
        const std::string defaultName = platform::GetResourceString(platform::kIdsWordDefault);
        for (const auto& [name, value] : record.unitFactors) {
          const bool known = platform::EqualsNoCase(name, defaultName) ||
                             std::find(units.begin(), units.end(), name) != units.end();
          // Names such as "DESCRIPTION", which CollectAttributeNames leaves out, are no units and
          // are passed over. Any real units name on a group record fails the import.
          if (!known) continue;
          report(Message(platform::kIdsGroupUnitFactorsUnsupported, {PathText(path)}), i);
          failed = true;
        }
      }
      if (kinds.filters) {
        auto values = FilterValuesOf(record, tables.filterAttributeNames);
        if (!values.empty() && groupFilterPaths.insert(path).second)
          tables.groupFilterRecords.emplace_back(path, std::move(values));
      }
      if (kinds.definitions) {
        std::vector<double> values;
        for (const auto& name : tables.definitionNames) {
          // "IRQ" is not taken from group records. Its place is still filled with the missing
          // value so that the values after it stay aligned with definitionNames.
          if (HasDefinition(record, name) && name == "IRQ") {
            report(Message(platform::kIdsGroupDefinitionIgnored, {name, PathText(path)}), i);
            values.push_back(kMissingValue);
          } else {
            values.push_back(GroupDefinitionValue(record, name));
          }
        }
        if (!values.empty()) tables.groupDefinitionValues[path] = std::move(values);
      }
    }
    if (failed) break;
  }

  if (!failed && kinds.definitions) {
    for (int i = 0; i < Count(); ++i) {
      auto& values = At(i).definitionValues;
      // A vector whose length differs from the name list can no longer be matched by position, for
      // example 2 values against 3 names, so it is dropped whole. Items without values are left
      // alone.
      if (values.empty() || values.size() == tables.definitionNames.size()) continue;
      values.clear();
      if (!tables.debugMode) continue;
      for (const auto& name : tables.definitionNames)
        report(Message(platform::kIdsDefinitionMissingWarning, {name, GetItemPathText(i, -1)}), i);
    }
  }
  // The loop above adds a path at most once, so a duplicate found here was in the table before
  // this import began.
  if (!failed && kinds.filters) {
    std::set<ItemPath> seen;
    for (const auto& entry : tables.groupFilterRecords) {
      if (seen.insert(entry.first).second) continue;
      report(Message(platform::kIdsDuplicateSourceEntries, {PathText(entry.first), tables.projectTitle}), -1);
      failed = true;
      break;
    }
  }
  if (!failed) return 0;

  // One failed kind empties all three: the project must not keep a partial side-data import.
  tables.definitionNames.clear();
  tables.definitionIndex.clear();
  tables.unitsNames.clear();
  tables.filterAttributeNames.clear();
  tables.filterAttributeIndex.clear();
  tables.groupFilterRecords.clear();
  tables.groupDefinitionValues.clear();
  // The items are cleared whatever slot was asked for, including values they held before this
  // call.
  for (auto& item : items_) {
    item->conversionRows.Reset();
    item->definitionValues.clear();
    item->attributeValues.clear();
  }
  if (document_ != nullptr)
    document_->ShowError(lastMessage + "\r\n\r\n" +
                         platform::GetResourceString(platform::kIdsSecondaryFileNotLoaded));
  return 1;
}

} // namespace vantrel
