/*
 * Turns attribute values into text and picks items and groups by that text. GetAttributeValues
 * gathers the texts that can be chosen and CollectFilteredItems compares against them; both go
 * through AttributeValueText, and a chosen value matches only as long as they do. An attribute's
 * index addresses the same slot in an item's own values and in a group's filter record, and either
 * list may be too short to have that slot.
 */
#include "app/document/document/items/attribute_selection.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

namespace {

// Marks a number that is not there. It is compared exactly, and cast to int for the whole-number
// fields.
constexpr double kMissing = -9999.0;

// The level here is a depth counted from 0, and -1 asks for every depth. An empty main collection
// gives an empty list without the hierarchy being asked.
std::vector<int> ActiveItemsAtLevel(CScriptDoc& doc, int level) {
  std::vector<int> items;
  if (doc.GetMainItemCount() > 0) doc.MainHierarchy().CollectItemsInScope(items, kScopeAll, true, level);
  return items;
}

} // namespace

// The first form present wins: text, then real number, then whole number. With no text, a real
// number of -9999 and a whole number of 7, the result is "7".
std::string AttributeValueText(const AttributeValue& value) {
  if (!value.strValue.empty()) return value.strValue;
  if (value.dValue != kMissing) return FormatNumberTrimmed(value.dValue);
  if (value.nValue != static_cast<int>(kMissing)) return std::to_string(value.nValue);
  return {};
}

std::string AttributeValueText(const AttributeFilterValue& value) {
  if (!value.text.empty()) return value.text;
  if (value.value != kMissing) return FormatNumberTrimmed(value.value);
  if (value.code != static_cast<int>(kMissing)) return std::to_string(value.code);
  return {};
}

void GetAttributeValues(CScriptDoc& doc, std::map<std::string, std::set<std::string>>& valuesByAttribute) {
  const std::vector<int> items = ActiveItemsAtLevel(doc, -1);
  for (std::size_t i = 0; i < doc.Definition().FilterTypes().size(); ++i) {
    const std::string& name = doc.Definition().FilterTypes()[i];
    // Names already in the map are skipped, so entries the caller brings along stay as they are,
    // and a name listed twice takes its texts from its first slot only.
    if (name.empty() || valuesByAttribute.contains(name)) continue;
    std::set<std::string>& texts = valuesByAttribute[name];
    for (const int index : items) {
      const CItem* item = doc.GetItem(index);
      // An item without this slot adds nothing, whereas one whose slot holds a missing value adds
      // the empty text.
      if (item == nullptr || item->attributeValues.size() <= i) continue;
      texts.insert(AttributeValueText(item->attributeValues[i]));
    }
    for (const auto& [path, values] : doc.Definition().GroupFilterValues())
      if (values.size() > i) texts.insert(AttributeValueText(values[i]));
  }
}

void CollectFilteredItems(CScriptDoc& doc, int level, const std::string& attributeName,
                          const std::set<std::string>& values, std::vector<int>& itemIndexes,
                          bool includeDiscontinued) {
  const int attribute = FindAttributeIndex(doc, attributeName);
  if (attribute < 0) return;
  const auto slot = static_cast<std::size_t>(attribute);
  // Callers count levels from 1 and the hierarchy counts depths from 0, so level 1 asks for depth
  // 0.
  std::vector<int> candidates = ActiveItemsAtLevel(doc, level - 1);
  if (!includeDiscontinued) DropDiscontinuedAtOrigin(doc, candidates);
  // A group can match both by its own values and by its filter record; the set keeps it once and
  // gives the ascending order.
  std::set<int> selected;
  for (const int index : candidates) {
    const CItem* item = doc.GetItem(index);
    if (item != nullptr && item->attributeValues.size() > slot &&
        values.contains(AttributeValueText(item->attributeValues[slot])))
      selected.insert(index);
  }
  if (doc.GetMainItemCount() > 0) {
    const CItemHierarchy& hierarchy = doc.MainHierarchy();
    for (const auto& [path, record] : doc.Definition().GroupFilterValues()) {
      if (record.size() <= slot || !values.contains(AttributeValueText(record[slot]))) continue;
      // A record's path may match no group. GetItem gives null for a negative index, and the null
      // test stands before the depth query so that the hierarchy is not asked about such an index.
      const int group = FindItemByGroupPath(doc, path);
      const CItem* item = doc.GetItem(group);
      if (item != nullptr && item->bDefined && item->line.nKind == kLineGroup &&
          hierarchy.GetDepth(group) == level - 1)
        selected.insert(group);
    }
  }
  itemIndexes.assign(selected.begin(), selected.end());
}

void DropDiscontinuedAtOrigin(CScriptDoc& doc, std::vector<int>& items) {
  if (doc.GetMainItemCount() == 0) return;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int origin = GetForecastOriginPeriod(doc);
  // The period is read only for items that are discontinued at all. With an origin of 48, an item
  // ending in period 48 is dropped and one ending in 49 stays.
  std::erase_if(items, [&](int index) {
    return hierarchy.IsDiscontinued(index, false) && hierarchy.GetDiscontinuePeriod(index, false) <= origin;
  });
}

} // namespace vantrel
