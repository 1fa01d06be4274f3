/*
 * Wires an item hierarchy to its document through adapters and answers the document's questions
 * about the items, mostly by asking the hierarchy. The adapters and the hierarchy point to each
 * other, so construction takes two stages. The document's own accessors at the end reach the
 * hierarchy behind a collection or throw.
 */
#include "app/document/document/hierarchy_item_collection.h"

#include <algorithm>
#include <stdexcept>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

HierarchyItemCollection::HierarchyItemCollection(CScriptDoc& document, bool helpers)
    : itemContext_(document, helpers),
      formulaContext_(document, helpers),
      hierarchyContext_(document, helpers),
      rowServices_(document),
      hierarchy_(std::make_unique<CItemHierarchy>(&itemContext_, &hierarchyContext_)) {
  // The hierarchy needs the adapters' addresses when it is created, so the adapters can learn of
  // the hierarchy only now.
  itemContext_.SetHierarchy(hierarchy_.get());
  formulaContext_.SetHierarchy(hierarchy_.get());
  itemContext_.SetFormulaContext(&formulaContext_);
}

HierarchyItemCollection::~HierarchyItemCollection() = default;

void HierarchyItemCollection::BindRowServices(ProjectOverrideDatabase* database) {
  hierarchy_->SetRowServices(&rowServices_, database);
}

int HierarchyItemCollection::GetMaxDepth() const { return std::max(hierarchy_->GetMaxDepth(), 0); }

std::optional<ItemStartFacts> HierarchyItemCollection::GetStartFacts(int) const { return std::nullopt; }

std::string HierarchyItemCollection::GetModifierText(int index, bool expert) const {
  // An index without an item gives an empty text.
  CItem* item = hierarchy_->GetItem(index);
  return item != nullptr ? item->GetModifierText(expert) : std::string();
}

ItemCounts HierarchyItemCollection::CountItems() const {
  ItemCounts counts;
  counts.items = hierarchy_->Count();
  counts.withOverrides = hierarchy_->CountItemsWithOverrides();
  for (int i = 0; i < hierarchy_->Count(); ++i) {
    const CItem& item = *hierarchy_->GetItem(i);
    // Undefined items are still part of the total taken above, but of none of the counts below.
    if (!item.bDefined) continue;
    const int kind = item.line.nKind;
    if (kind == kLineGroup) ++counts.groups;
    if ((kind == kLineItem || kind == kLineGroup) && item.bInactive) ++counts.dead;
    // Only end items add their history lengths, so group sums are not counted again: two items
    // with 36 and 24 values under one group give 60.
    if (kind == kLineItem && item.series[kSeriesHistory])
      counts.dataPoints += item.series[kSeriesHistory]->m_nCount;
  }
  return counts;
}

namespace {

// Throws rather than returning null, so callers can use the reference unchecked. The collection
// keeps ownership, and the reference is good only as long as its hierarchy lives.
CItemHierarchy& RealHierarchy(ItemCollection& collection, const char* which) {
  CItemHierarchy* hierarchy = collection.GetHierarchy();
  if (hierarchy == nullptr) {
    throw std::logic_error(std::string("the document's ") + which +
                           " collection is a stand-in without a hierarchy");
  }
  return *hierarchy;
}

} // namespace

CItemHierarchy& CScriptDoc::MainHierarchy() { return RealHierarchy(MainItems(), "main item"); }
CItemHierarchy& CScriptDoc::HelperHierarchy() { return RealHierarchy(HelperItems(), "helper series"); }

} // namespace vantrel
