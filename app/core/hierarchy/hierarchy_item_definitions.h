#pragma once

// Item definitions, filter attributes and unit factors read from input records: the tables the
// document keeps for them and the name helpers of the import.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item_records.h"
#include "platform/text/text_case.h"

namespace vantrel {

// Data slots of an item-definition source.
inline constexpr int kDefinitionSlotAll = 0;
inline constexpr int kDefinitionSlotUnits = 3;
inline constexpr int kDefinitionSlotFilters = 9;
inline constexpr int kDefinitionSlotDefinitions = 10;

// The document's tables that CItemHierarchy::ApplyItemDefinitions fills; every table is
// emptied when the import fails.
struct ItemDefinitionTables {
  std::set<std::string> knownFilterNames;          // in: filter names the project already has
  std::vector<std::string> definitionNames;        // upper case, ascending
  std::map<std::string, int> definitionIndex;      // name -> position in definitionNames
  std::vector<std::string> unitsNames;             // in/out: new names are appended
  std::vector<std::string> filterAttributeNames;   // ascending
  std::map<std::string, int> filterAttributeIndex; // emptied on failure only
  std::map<std::vector<std::string>, std::vector<double>> groupDefinitionValues;
  std::vector<std::pair<std::vector<std::string>, std::vector<AttributeValue>>> groupFilterRecords;
  std::string projectTitle; // named in the duplicate-entry error
  bool debugMode = false;   // adds a warning per name for definition vectors that were dropped
};

// Inserts every key of the map except "DESCRIPTION" (any case).
template <typename Value>
void CollectAttributeNames(const std::map<std::string, Value>& attributes, std::set<std::string>& out) {
  for (const auto& entry : attributes) {
    if (!platform::EqualsNoCase(entry.first, "DESCRIPTION")) out.insert(entry.first);
  }
}

// The same with each key upper-cased first.
template <typename Value>
void CollectAttributeNamesUpper(const std::map<std::string, Value>& attributes, std::set<std::string>& out) {
  for (const auto& entry : attributes) {
    if (!platform::EqualsNoCase(entry.first, "DESCRIPTION")) out.insert(platform::ToUpperText(entry.first));
  }
}

// Copies the entries of the path that are neither empty nor "NULL" (any case). False when the
// path does not have `levelCount` entries, or when none or all of them are named.
bool GetNamedLevels(int levelCount, const std::vector<std::string>& path, std::vector<std::string>& out);

} // namespace vantrel
