/*
 * Carries item side data between two projects in records keyed by item path, with rows and types
 * by name. CollectItemSideData reads a document into such records, MergeChildSideData fills gaps
 * in the parent's records from the child's, and ApplyItemSideData writes records into a document.
 * Names are turned back into the receiving document's own indexes and slots during that last step,
 * which may add converted rows, attribute types and ancillary types to it. The records hold
 * copies, so merging changes neither document.
 */
#include "app/document/exports/child_projects/child_side_data.h"

#include <algorithm>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/editing/units_change.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The null test covers paths that name no item, as the lookup result is passed here unchecked.
// Undefined and inactive items get no record.
bool CarriesSideData(const CItem* item) { return item != nullptr && item->bDefined && !item->bInactive; }

// The item's values of each row of the kind, by row name.
void CollectRows(const CScriptDoc& doc, int kind, bool allTypes, const RowValueMap& values,
                 std::map<std::string, PeriodMap>& out) {
  for (const ExtType& row : doc.ProjectSettings().Rows(kind).rows) {
    // Reserved rows are those MarkParentRowsReserved flags in a child as its parent's, so they are
    // not handed back unless `allTypes` asks for them.
    if (row.Reserved && !allTypes) continue;
    const auto found = values.find(row.index);
    // A row without values is left out rather than stored empty; otherwise its name would count as
    // taken in the merge and block the other side's values.
    if (found != values.end() && !found->second.empty()) out[row.name] = found->second;
  }
}

// The item's unit factors of each converted row but the default units', by row name.
void CollectConvertedRows(const CScriptDoc& doc, bool allTypes, const CItem& item,
                          std::map<std::string, UnitConversion>& out) {
  const std::vector<ExtType>& units = doc.ProjectSettings().Rows(kRowUnits).rows;
  // Starts at 1 because index 0 is the default units. Factors are keyed by position in the units
  // table, unlike the other rows, which go by their own index field.
  for (std::size_t u = 1; u < units.size(); ++u) {
    if (units[u].Reserved && !allTypes) continue;
    const auto found = item.conversionRows.Read().find(static_cast<int>(u));
    if (found == item.conversionRows.Read().end()) continue;
    // An entry counts as empty when it has neither a single factor nor factors by period; either
    // one is enough to keep it. Empty entries must stay out because the merge lets a child's entry
    // replace the parent's.
    if (found->second.dFactor == kMissingValue && found->second.factors.empty()) continue;
    out[doc.ProjectSettings().GetUnitsName(static_cast<int>(u))] = found->second;
  }
}

const std::vector<double>& AncillaryValuesOf(const CScriptDoc& doc, const CItem& item) {
  // The empty vector is static so that a reference to it can be returned for an item without
  // values, and callers can loop over the result with no null test.
  static const std::vector<double> none;
  const std::vector<double>* found = doc.Definition().FindAncillaryValues(item.levelKeys);
  return found == nullptr ? none : *found;
}

// The units index of the converted row of the name (ignoring case), the row added after the
// default units when the document lacks it, as a units import adds it; -1 when it cannot be.
int UnitsIndexFor(CScriptDoc& doc, const std::string& name) {
  const auto count = static_cast<int>(doc.ProjectSettings().Rows(kRowUnits).rows.size());
  for (int u = 1; u < count; ++u) {
    if (platform::EqualsNoCase(doc.ProjectSettings().GetUnitsName(u), name)) return u;
  }
  // The default units must exist before a converted row is added, as they take index 0. That is
  // also why an added index of 0 or less counts as failure below.
  if (count == 0 && AddDefaultUnitsType(doc) != 0) return -1;
  const int added = AddUnitsType(doc, name, false);
  return added > 0 ? added : -1;
}

// The value into the item's slot of the filter type, the type appended to the project's
// types when it lacks it (as an import of the values adds it).
void SetFilterValue(ProjectDefinition& definition, const std::string& name, CItem& item,
                    const AttributeValue& value) {
  const std::size_t slot = definition.AddFilterType(name);
  // Types can be added after an item last received values, so its vector may be shorter than the
  // type list. It is grown to full length before the slot is written; with 3 values and a new type
  // in slot 5, it becomes 6 long.
  if (item.attributeValues.size() < definition.FilterTypes().size())
    item.attributeValues.resize(definition.FilterTypes().size(), AttributeValue{});
  item.attributeValues[slot] = value;
}

bool IsAbsent(const AttributeValue& value) {
  // All three members must be at their missing value; a number of 0 or a text alone makes the
  // value present.
  return value.nValue == -9999 && value.dValue == kMissingValue && value.strValue.empty();
}

// Row values into the rows of the same name the document has; the names it lacks.
void ApplyRows(const CScriptDoc& doc, int kind, const std::map<std::string, PeriodMap>& rows,
               OnFirstUse<RowValueMap>& to, std::set<std::string>& unknown) {
  for (const auto& [name, values] : rows) {
    const ExtType* row = doc.ProjectSettings().Rows(kind).FindByNameNoCase(name);
    if (row == nullptr) {
      unknown.insert(name);
      continue;
    }
    // The item's whole period map for the row is replaced, so periods absent from the record do
    // not survive. The row index is the receiving document's, found by name.
    to.Write()[row->index] = values;
  }
}

template <typename Map>
int AddMissing(const Map& from, Map& to) {
  int added = 0;
  // emplace leaves an existing entry untouched, so the receiver's value wins. From {A, B} into {B,
  // C}, A is added, B keeps its old value and the result is 1.
  for (const auto& [name, value] : from) added += to.emplace(name, value).second ? 1 : 0;
  return added;
}

} // namespace

// Keeps order and duplicates, so the path at position n belongs to the index at position n.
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
    CollectRows(doc, kRowExternal, allTypes, item->externalRows.Read(), record.externalRows);
    CollectRows(doc, kRowExplanatory, allTypes, item->explanatoryRows.Read(), record.explanatoryRows);
    const std::vector<std::string>& filterTypes = doc.Definition().FilterTypes();
    // Values sit in the order of the filter types, and an item's vector may be shorter than that
    // list; both bounds are needed.
    for (std::size_t i = 0; i < filterTypes.size() && i < item->attributeValues.size(); ++i) {
      const std::string& name = filterTypes[i];
      if ((allTypes || !doc.Collaboration().IsParentFilterType(name)) && !IsAbsent(item->attributeValues[i]))
        record.attributes[name] = item->attributeValues[i];
    }
    CollectConvertedRows(doc, allTypes, *item, record.convertedRows);
    // Ancillary values are kept per item path in the order of the ancillary types.
    const std::vector<double>& ancillary = AncillaryValuesOf(doc, *item);
    const std::vector<std::string>& ancillaryTypes = doc.Definition().AncillaryTypes();
    for (std::size_t i = 0; i < ancillaryTypes.size() && i < ancillary.size(); ++i) {
      const std::string& name = ancillaryTypes[i];
      if ((allTypes || !doc.Collaboration().IsParentAncillaryType(name)) && ancillary[i] != kMissingValue)
        record.ancillary[name] = ancillary[i];
    }
    // The record is stored even when nothing was found for the item. MergeChildSideData visits
    // just the paths in the parent's map, so without the empty record the child's values for that
    // item would be lost.
    records[path] = std::move(record); // a record of the same path is replaced
  }
  return records;
}

int MergeChildSideData(const ItemSideDataMap& child, ItemSideDataMap& parent) {
  int added = 0;
  // Driven by the parent's records: a path that exists in the child's map alone is passed over,
  // and no record is created for it.
  for (auto& [path, record] : parent) {
    const auto own = child.find(path);
    if (own == child.end()) continue;
    for (const auto& [name, conversion] : own->second.convertedRows) {
      // Converted rows are the exception to the rule that the parent's entry wins: the child's
      // factors overwrite it, and the replacement is counted like an addition.
      record.convertedRows[name] = conversion;
      ++added;
    }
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
  bool convertedGiven = false;
  int given = 0;
  for (const auto& [path, record] : records) {
    CItem* item = items.GetItem(items.FindItemByPath(path));
    if (item == nullptr) continue;
    for (const auto& [name, conversion] : record.convertedRows) {
      // May append a row to the document's units table, so the index has to be looked up per name
      // and not worked out beforehand.
      const int units = UnitsIndexFor(doc, name);
      if (units < 0) {
        unknown.insert(name);
        continue;
      }
      item->SetUnitEntry(units, conversion);
      convertedGiven = true;
    }
    ApplyRows(doc, kRowExternal, record.externalRows, item->externalRows, unknown);
    ApplyRows(doc, kRowExplanatory, record.explanatoryRows, item->explanatoryRows, unknown);
    for (const auto& [name, value] : record.attributes) SetFilterValue(doc.Definition(), name, *item, value);
    // Ancillary values are stored in the project definition under the item's level keys, not in
    // the item, matching where AncillaryValuesOf reads them.
    for (const auto& [name, value] : record.ancillary)
      doc.Definition().SetAncillaryValue(item->levelKeys, name, value, kMissingValue);
    // Counts each item found at a record's path, whether or not the record held entries.
    ++given;
  }
  // Names were gathered in a set over all items, so a row missing for 40 items is named once, in a
  // single message.
  if (!unknown.empty()) {
    std::string names;
    for (const std::string& name : unknown) names += (names.empty() ? "" : ", ") + name;
    doc.AddMessage("Warning - the project has no row or type named " + names +
                       (sourceName.empty() ? std::string() : " (from " + sourceName + ")") +
                       ": those item values were not taken.",
                   -1);
  }
  // The database has not received these values yet; the flags mark them for export. Conversion
  // factors have a flag of their own, raised when at least one factor entry was written.
  if (given > 0) doc.Database().Exports().SetPending(PendingExport::ExternalData);
  if (convertedGiven) doc.Database().Exports().SetPending(PendingExport::ConversionFactors);
  return given;
}

} // namespace vantrel
