// The side data of items carried between a parent and its child project by item path: the
// converted rows' unit factors, the external and explanatory row values, the attribute values
// and the ancillary values. Rows go by name and values by type name, so the two projects'
// numbering may differ.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/core/items/period_map.h"
#include "app/document/document/document_services.h"

namespace vantrel {

class CScriptDoc;

struct ItemSideData {
  std::map<std::string, UnitConversion> convertedRows; // converted (units) row name -> factors
  std::map<std::string, PeriodMap> externalRows;       // external row name -> period -> value
  std::map<std::string, PeriodMap> explanatoryRows;    // explanatory row name -> period -> value
  std::map<std::string, AttributeValue> attributes;    // attribute type -> value
  std::map<std::string, double> ancillary;             // ancillary type -> value
  bool operator==(const ItemSideData&) const = default;
};
using ItemSideDataMap = std::map<KeyPath, ItemSideData>;

// The paths of the items at the indexes, in their order.
std::vector<KeyPath> ItemPaths(CScriptDoc& doc, const std::vector<int>& items);

// The side data of the document's items at the paths (active end items and groups; a path
// naming none is passed over). Without `allTypes`, what the document received from its own
// parent stays out: reserved rows and the attribute and ancillary types listed as the
// parent's. Missing ancillary values stay out.
ItemSideDataMap CollectItemSideData(CScriptDoc& doc, bool allTypes, const std::vector<KeyPath>& paths);

// Adds what the child has to the parent's records of the same paths: its converted rows' factors
// (they replace the parent's), and row, attribute and ancillary values under names the
// parent's record lacks. The number of entries added or replaced.
int MergeChildSideData(const ItemSideDataMap& child, ItemSideDataMap& parent);

// Writes the records into the document's items of the same paths, under the rows and types
// the document has (other external and explanatory rows are named in its message list once,
// with the source); a converted row, attribute type or ancillary type the document lacks is
// added. The number of items given data.
int ApplyItemSideData(CScriptDoc& doc, const ItemSideDataMap& records, const std::string& sourceName);

} // namespace vantrel
