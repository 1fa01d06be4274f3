// Scope codes: the common item selector that turns a code (active item, selection, all,
// groups, items with overrides, ...) into item indexes of the main collection.

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/inival.h"

namespace vantrel {

int CItemHierarchy::LastHistoricPeriod() const {
  return itemContext_ == nullptr ? 0 : itemContext_->GetLastHistoricPeriod();
}

int CItemHierarchy::LastFittingPeriod() const {
  return itemContext_ == nullptr ? 0 : itemContext_->GetLastFittingPeriod();
}

bool CItemHierarchy::PassesDiscontinuedFilterA(int index, bool includeDiscontinued) const {
  return includeDiscontinued || !IsDiscontinued(index, false) ||
         GetDiscontinuePeriod(index, false) > LastHistoricPeriod();
}

// The active item counts as the first item until the document has read its data.
int CItemHierarchy::ActiveMainIndex() const {
  if (document_ == nullptr) return -1;
  if (itemContext_ == nullptr || itemContext_->GetDocumentState() < 2 || Count() == 0) return 0;
  return document_->GetActiveItemIndex();
}

bool CItemHierarchy::ActiveIsHelper() const {
  const int active = ActiveMainIndex();
  return document_ != nullptr && active >= document_->GetMainItemCount();
}

void CItemHierarchy::CollectItemsInScope(std::vector<int>& out, int scope, bool includeDiscontinued,
                                         int level) const {
  out.clear();
  CollectScopeCodes(out, scope, includeDiscontinued, level);
}

void CItemHierarchy::CollectItemSetInScope(std::set<int>& out, int scope, bool includeDiscontinued) const {
  std::vector<int> found;
  CollectItemsInScope(found, scope, includeDiscontinued, -1);
  out.clear();
  out.insert(found.begin(), found.end());
}

void CItemHierarchy::FilterItemsAtDepth(const std::vector<int>& in, std::vector<int>& out,
                                        bool includeDiscontinued, int level) const {
  const std::size_t first = out.size();
  for (const int i : in) {
    if (IsForecastableAt(i) && (level == -1 || GetDepth(i) == level)) out.push_back(i);
  }
  if (includeDiscontinued) return;
  std::vector<int> appended(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  DropDiscontinuedItems(appended);
  out.resize(first);
  out.insert(out.end(), appended.begin(), appended.end());
}

void CItemHierarchy::CollectRelativesWithOverrides(int active, std::vector<int>& out) const {
  std::set<int> found;
  std::vector<int> ancestors;
  GetAncestors(active, ancestors);
  for (const int a : ancestors) {
    if (At(a).HasAnyOverride()) found.insert(a);
  }
  for (const int d : GetDescendantIndexes(active)) {
    if (IsForecastableAt(d) && At(d).HasAnyOverride()) found.insert(d);
  }
  if (At(active).HasAnyOverride()) found.insert(active);
  out.assign(found.begin(), found.end());
}

void CItemHierarchy::CollectScopeCodes(std::vector<int>& out, int scope, bool includeDiscontinued,
                                       int level) const {
  const auto takeForecastable = [&](auto test, bool withLevel) {
    for (int i = 0; i < Count(); ++i) {
      if (!IsForecastableAt(i) || !PassesDiscontinuedFilterA(i, includeDiscontinued) || !test(At(i)))
        continue;
      if (withLevel && level != -1 && GetDepth(i) != level) continue;
      out.push_back(i);
    }
  };
  const int active = ActiveMainIndex();
  const bool activeValid = IsValidIndex(active) && !ActiveIsHelper();
  switch (scope) {
    case kScopeActiveItem:
    case kScopeActiveItemToo:
      if (activeValid) out.push_back(active);
      return;
    case kScopeSelection: {
      if (document_ == nullptr || itemContext_ == nullptr || itemContext_->GetDocumentState() < 2 ||
          Count() == 0)
        return;
      std::vector<int> listed;
      std::set<int> seen;
      for (const int i : document_->GetNavigatorSelection()) {
        if (!IsValidIndex(i) || !seen.insert(i).second) continue;
        const CItem& item = At(i);
        const bool tree = item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
        if (tree || IsNonForecastKind(item.line.nKind)) listed.push_back(i);
      }
      FilterItemsAtDepth(listed, out, includeDiscontinued, level);
      return;
    }
    case kScopeAll:
      takeForecastable([](const CItem&) { return true; }, true);
      return;
    case kScopeGroups:
      takeForecastable([](const CItem& item) { return item.line.nKind == kLineGroup; }, false);
      return;
    case kScopeEndItems:
      takeForecastable([](const CItem& item) { return item.line.nKind == kLineItem; }, false);
      return;
    case kScopeWithOverrides:
      takeForecastable([](const CItem& item) { return item.HasAnyOverride() || item.bHadOverrides; }, false);
      return;
    case kScopePending:
      takeForecastable([](const CItem& item) { return item.bForecastPending; }, false);
      return;
    case kScopeNotPending:
      takeForecastable([](const CItem& item) { return !item.bForecastPending; }, false);
      return;
    case kScopeOwnBaseline:
      takeForecastable([](const CItem& item) { return item.nBaselineRowKind != 1; }, false);
      return;
    case kScopeEndItemsBelowActive:
      if (!activeValid) return;
      if (At(active).IsDefinedEndItem()) {
        out.push_back(active);
      } else {
        CollectDescendantsAtLevel(active, GetMaxDepth(), out);
      }
      return;
    case kScopeChildrenOfActive:
      if (activeValid) out = At(active).childIndexes;
      return;
    case kScopePreferredLevel: {
      int preferred = itemContext_ == nullptr ? 0 : itemContext_->GetOptions().PrefHierLevel;
      const std::vector<int> order =
          document_ == nullptr ? std::vector<int>{} : document_->GetHierarchyOrder();
      const auto position = std::find(order.begin(), order.end(), preferred);
      if (position != order.end()) preferred = static_cast<int>(position - order.begin());
      std::vector<int> atLevel;
      for (int i = 0; i < Count(); ++i) {
        if (GetDepth(i) == preferred) atLevel.push_back(i);
      }
      FilterItemsAtDepth(atLevel, out, includeDiscontinued, level);
      return;
    }
    case kScopeRelativesWithOverrides:
      if (activeValid) CollectRelativesWithOverrides(active, out);
      return;
    case kScopeSameLevelAsActive: {
      if (!activeValid) return;
      const int depth = GetDepth(active);
      std::vector<int> atLevel;
      for (int i = 0; i < Count(); ++i) {
        if (GetDepth(i) == depth) atLevel.push_back(i);
      }
      FilterItemsAtDepth(atLevel, out, includeDiscontinued, level);
      return;
    }
    case kScopeItemReport: {
      if (document_ == nullptr) return;
      const auto items = document_->GetItemReportItems();
      if (!items) return;
      std::set<int> sorted(items->begin(), items->end());
      out.assign(sorted.begin(), sorted.end());
      return;
    }
    default:
      return;
  }
}

} // namespace vantrel
