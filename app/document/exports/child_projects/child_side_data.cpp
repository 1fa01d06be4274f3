#include "app/document/exports/child_projects/child_side_data.h"

#include <algorithm>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_settings_record.h"
#include "app/document/document/row_type.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

bool CarriesSideData(const CItem* item) { return item != nullptr && item->bDefined && !item->bInactive; }

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The item's values of each row of the kind, by row name.
void CollectRows(const CScriptDoc& doc, int kind, bool allTypes, const RowValueMap& values,
                 std::map<std::string, PeriodMap>& out) {
  for (const ExtType& row : doc.projectSettings.Rows(kind).rows) {
    if (row.Reserved && !allTypes) continue;
    const auto found = values.find(row.index);
    if (found != values.end() && !found->second.empty()) out[row.name] = found->second;
  }
}

bool IsAbsent(const AttributeValue& value) {
  return value.nValue == -9999 && value.dValue == kMissingValue && value.strValue.empty();
}

// Row values into the rows of the same name the document has; the names it lacks.
void ApplyRows(const CScriptDoc& doc, int kind, const std::map<std::string, PeriodMap>& rows, RowValueMap& to,
               std::set<std::string>& unknown) {
  for (const auto& [name, values] : rows) {
    const ExtType* row = doc.projectSettings.Rows(kind).FindByNameNoCase(name);
    if (row == nullptr) {
      unknown.insert(name);
      continue;
    }
    to[row->index] = values;
  }
}

template <typename Map>
int AddMissing(const Map& from, Map& to) {
  int added = 0;
  for (const auto& [name, value] : from) added += to.emplace(name, value).second ? 1 : 0;
  return added;
}

} // namespace

std::vector<KeyPath> ItemPaths(CScriptDoc& doc, const std::vector<int>& items) {
  std::vector<KeyPath> paths;
  paths.reserve(items.size());
  for (const int index : items) {
    KeyPath path;
    doc.MainHierarchy().GetLevelNames(index, path);
    paths.push_back(std::move(path));
  }
  return paths;
}

ItemSideDataMap CollectItemSideData(CScriptDoc& doc, bool allTypes, const std::vector<KeyPath>& paths) {
  ItemSideDataMap records;
  CItemHierarchy& items = doc.MainHierarchy();
  for (const KeyPath& path : paths) {
    const CItem* item = items.GetItem(items.FindItemByPath(path));
    if (!CarriesSideData(item)) continue;
    ItemSideData record;
    CollectRows(doc, kRowExternal, allTypes, item->externalRows, record.externalRows);
    CollectRows(doc, kRowExplanatory, allTypes, item->explanatoryRows, record.explanatoryRows);
    for (std::size_t i = 0; i < doc.attributeFilterTypes.size() && i < item->attributeValues.size(); ++i) {
      const std::string& name = doc.attributeFilterTypes[i];
      if ((allTypes || !Listed(doc.ParentAttrFilterTypes, name)) && !IsAbsent(item->attributeValues[i]))
        record.attributes[name] = item->attributeValues[i];
    }
    for (std::size_t i = 0; i < doc.ancillaryTypes.size() && i < item->definitionValues.size(); ++i) {
      const std::string& name = doc.ancillaryTypes[i];
      if ((allTypes || !Listed(doc.ParentAncillaryTypes, name)) && item->definitionValues[i] != kMissingValue)
        record.ancillary[name] = item->definitionValues[i];
    }
    records[path] = std::move(record); // a record of the same path is replaced
  }
  return records;
}

int MergeChildSideData(const ItemSideDataMap& child, ItemSideDataMap& parent) {
  int added = 0;
  for (auto& [path, record] : parent) {
    const auto own = child.find(path);
    if (own == child.end()) continue;
    added += AddMissing(own->second.externalRows, record.externalRows);
    added += AddMissing(own->second.explanatoryRows, record.explanatoryRows);
    added += AddMissing(own->second.attributes, record.attributes);
    added += AddMissing(own->second.ancillary, record.ancillary);
  }
  return added;
}

int ApplyItemSideData(CScriptDoc& doc, const ItemSideDataMap& records, const std::string& sourceName) {
  CItemHierarchy& items = doc.MainHierarchy();
  std::set<std::string> unknown;
  int given = 0;
  for (const auto& [path, record] : records) {
    CItem* item = items.GetItem(items.FindItemByPath(path));
    if (item == nullptr) continue;
    ApplyRows(doc, kRowExternal, record.externalRows, item->externalRows, unknown);
    ApplyRows(doc, kRowExplanatory, record.explanatoryRows, item->explanatoryRows, unknown);
    const auto setSlot = [&unknown](const std::vector<std::string>& types, const std::string& name,
                                    auto& slots, const auto& value, const auto& absent) {
      const auto found = std::find(types.begin(), types.end(), name);
      if (found == types.end()) {
        unknown.insert(name);
        return;
      }
      const auto slot = static_cast<std::size_t>(found - types.begin());
      if (slots.size() < types.size()) slots.resize(types.size(), absent);
      slots[slot] = value;
    };
    for (const auto& [name, value] : record.attributes)
      setSlot(doc.attributeFilterTypes, name, item->attributeValues, value, AttributeValue{});
    for (const auto& [name, value] : record.ancillary)
      setSlot(doc.ancillaryTypes, name, item->definitionValues, value, kMissingValue);
    ++given;
  }
  if (!unknown.empty()) {
    std::string names;
    for (const std::string& name : unknown) names += (names.empty() ? "" : ", ") + name;
    doc.AddMessage("Warning - the project has no row or type named " + names +
                       (sourceName.empty() ? std::string() : " (from " + sourceName + ")") +
                       ": those item values were not taken.",
                   -1);
  }
  if (given > 0) doc.Database().SetPending(PendingExport::ExternalData);
  return given;
}

} // namespace vantrel
