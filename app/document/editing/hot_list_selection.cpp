/*
 * Turns a menu command into a rule over the main items and runs that rule to give a list of item
 * indexes. HotListSelectionSet finds the rule for a command, WhyNoItemSet tells whether the
 * project's state allows it, and CollectItemSet evaluates it, testing that state again for itself.
 * The sets around the active item are left to the hierarchy, while most of the others are one test
 * applied to each item in turn. The baseline choice works apart from these: BaselineRowChoices
 * lists the rows on offer and CollectItemsByBaselineRow picks the end items by the names chosen
 * from it.
 */
#include "app/document/editing/hot_list_selection.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/baseline_sources.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The order here is the order in which HotListSelectionCommands hands the commands out. Classes B
// and C have no constant of their own: 2220 + 1 is B and 2220 + 2 is C.
constexpr std::array<std::pair<int, ItemSet>, 25> kHotListSets{{
    {ID_HOT_LIST_ADD_THIS_ITEM, ItemSet::ActiveItem},
    {ID_HOT_LIST_ADD_CHILDREN, ItemSet::Children},
    {ID_HOT_LIST_ADD_DESCENDANTS, ItemSet::Descendants},
    {ID_HOT_LIST_ADD_SIBLINGS, ItemSet::Siblings},
    {ID_HOT_LIST_ADD_BOTTOM_LEVEL, ItemSet::BottomLevel},
    {ID_HOT_LIST_ADD_LEVEL, ItemSet::Level},
    {ID_HOT_LIST_ADD_UP_TO_LEVEL, ItemSet::UpToLevel},
    {ID_HOT_LIST_ADD_LEVEL_NAME, ItemSet::LevelSameName},
    {ID_HOT_LIST_ADD_OVERRIDES, ItemSet::WithOverrides},
    {ID_HOT_LIST_ADD_NO_OVERRIDES, ItemSet::WithoutOverrides},
    {ID_HOT_LIST_ADD_AFFECTED, ItemSet::AffectedByOverrides},
    {ID_HOT_LIST_ADD_INHERITED, ItemSet::InheritedOverrides},
    {ID_HOT_LIST_ADD_GROUP_OUTLIERS, ItemSet::GroupOutliers},
    {ID_HOT_LIST_ADD_END_ITEM_OUTLIERS, ItemSet::EndItemOutliers},
    {ID_HOT_LIST_ADD_OUTLIERS, ItemSet::Outliers},
    {ID_HOT_LIST_ADD_INACTIVE, ItemSet::Inactive},
    {ID_HOT_LIST_ADD_EVENTS, ItemSet::WithEvents},
    {ID_HOT_LIST_ADD_PENDING, ItemSet::Pending},
    {ID_HOT_LIST_ADD_ADJUSTED, ItemSet::Adjusted},
    {ID_HOT_LIST_ADD_NOT_ADJUSTED, ItemSet::NotAdjusted},
    {ID_HOT_LIST_ADD_MAPPED_HISTORY, ItemSet::MappedHistory},
    {ID_HOT_LIST_ADD_ERRORS, ItemSet::Excluded},
    {ID_HOT_LIST_ADD_PARETO_A, ItemSet::ParetoA},
    {ID_HOT_LIST_ADD_PARETO_A + 1, ItemSet::ParetoB},
    {ID_HOT_LIST_ADD_PARETO_A + 2, ItemSet::ParetoC},
}};
// Kept outside the table, so both the command list and the lookup have to add it by hand.
constexpr std::pair<int, ItemSet> kParetoD{ID_HOT_LIST_ADD_PARETO_D, ItemSet::ParetoD};

// Made from the table at compile time, so the list and the lookup cannot drift apart. The size
// must stay the table's 25 entries plus one for class D: a longer table would not compile, a
// shorter one would leave a 0 at the end.
constexpr std::array<int, 26> kCommands = [] {
  std::array<int, 26> ids{};
  for (std::size_t i = 0; i < kHotListSets.size(); ++i) ids[i] = kHotListSets[i].first;
  ids[kHotListSets.size()] = kParetoD.first;
  return ids;
}();

// The base test for most sets; `take` applies it before a set's own test unless told otherwise.
bool Qualifies(const CItem& item) { return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion); }

// The item holds overrides as the "Items with Overrides" scope counts them.
bool HoldsOverrides(const CItem& item) { return item.HasAnyOverride() || item.bHadOverrides; }

// The item's forecast differs from its statistical forecast at some forecast period.
bool IsAffectedByOverrides(const CItem& item) {
  // Without a forecast there is nothing to compare, so the item counts as not affected.
  if (!item.HasForecast()) return false;
  for (int p = item.GetFirstForecastPeriod(); p <= item.GetLastForecastPeriod(false); ++p) {
    // A period counts only when both series hold a value there; a value missing on one side is no
    // difference.
    if (!item.HasSeriesValue(kSeriesAdjusted, p) || !item.HasSeriesValue(kSeriesStatistical, p)) continue;
    // The comparison is exact and the first difference decides: 100 against 100 goes on to the
    // next period, 100 against 100.5 ends the search.
    if (item.GetSeriesValue(kSeriesAdjusted, p, false) != item.GetSeriesValue(kSeriesStatistical, p, false))
      return true;
  }
  return false;
}

// The line carries modifiers: its text differs from its name part, both trimmed, in more than
// letter case.
bool CarriesModifiers(const CItem& item) {
  const std::string namePart = item.line.FormatNamePart(true);
  return platform::CompareNoCase(app::TrimWhiteSpace(namePart), app::TrimWhiteSpace(item.line.szText)) != 0;
}

// ParetoA gives 0 and ParetoD gives 3, the numbers compared with nParetoClass. This holds only
// while the four enumerators stand next to each other in this order.
int ParetoClassOf(ItemSet set) { return static_cast<int>(set) - static_cast<int>(ItemSet::ParetoA); }

} // namespace

std::span<const int> HotListSelectionCommands() { return kCommands; }

// Commands that need a dialog, such as 2197, are in neither place and give no value.
std::optional<ItemSet> HotListSelectionSet(int command) {
  if (command == kParetoD.first) return kParetoD.second;
  for (const auto& [id, set] : kHotListSets) {
    if (id == command) return set;
  }
  return std::nullopt;
}

// A null pointer means the set may be asked for, so test the result before making a std::string of
// it.
const char* WhyNoItemSet(const CScriptDoc& doc, ItemSet set) {
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0)
    return "Needs read data with items.";
  // Lower states have returned above, so this refuses exactly the state where data is read but
  // nothing later has been done. The range test relies on the order of the Pareto enumerators.
  if (set >= ItemSet::ParetoA && set <= ItemSet::ParetoD && doc.GetProjectState() <= kStateDataRead)
    return "Needs a forecast: the Pareto classes are made with it.";
  return nullptr;
}

std::vector<int> CollectItemSet(CScriptDoc& doc, ItemSet set) {
  std::vector<int> items;
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0) return items;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int count = doc.GetMainItemCount();
  const int active = doc.GetActiveIndex();
  // The active index can also point at a helper line, which comes after the main items; the sets
  // around the active item then stay empty.
  const bool hasActive = active >= 0 && active < count;
  // Every main item in order that passes the test (qualifying ones only unless `any`).
  const auto take = [&](const std::function<bool(const CItem&)>& test, bool any = false) {
    // Walking the indexes upwards keeps the result in script order. `any` drops the Qualifies
    // test, which the event and exclusion sets need because they also want items that cannot be
    // forecast.
    for (int i = 0; i < count; ++i) {
      const CItem& item = *doc.GetItem(i);
      if ((any || Qualifies(item)) && test(item)) items.push_back(i);
    }
  };
  // Kind 0 switches the kind test off, so one helper serves the groups, the end items and both
  // together.
  const auto withOutliers = [&](int kind) {
    take([kind](const CItem& item) {
      return (kind == 0 || item.line.nKind == kind) && item.CountOutliers() > 0;
    });
  };
  switch (set) {
    case ItemSet::ActiveItem:
      // Taken as it is, without the Qualifies test.
      if (hasActive) items.push_back(active);
      break;
    case ItemSet::Children:
      if (hasActive) hierarchy.GetChildIndexes(active, items);
      break;
    case ItemSet::Descendants:
      if (hasActive) hierarchy.CollectDescendants(active, items, true);
      break;
    case ItemSet::Siblings:
      if (hasActive) hierarchy.GetSiblingIndexes(active, items, true);
      break;
    case ItemSet::BottomLevel: {
      if (!hasActive) break;
      // The deepest level is the maximum depth itself: with a depth of 3 there are 4 levels and
      // level 3 is asked for.
      const int levels = hierarchy.GetMaxDepth() + 1;
      hierarchy.CollectDescendantsAtLevel(active, levels - 1, items);
      break;
    }
    case ItemSet::Level:
    case ItemSet::LevelSameName:
      if (hasActive) hierarchy.CollectItemsAtSameLevel(active, items, set == ItemSet::LevelSameName);
      break;
    case ItemSet::UpToLevel:
      if (hasActive) hierarchy.CollectItemsUpToLevel(active, items);
      break;
    case ItemSet::WithOverrides:
      take(HoldsOverrides);
      break;
    case ItemSet::WithoutOverrides:
      take([](const CItem& item) { return !HoldsOverrides(item); });
      break;
    case ItemSet::AffectedByOverrides:
      take(IsAffectedByOverrides);
      break;
    case ItemSet::InheritedOverrides:
      take([](const CItem& item) { return item.HasInheritedOverrideInHorizon(); });
      break;
    case ItemSet::Outliers:
      withOutliers(0);
      break;
    case ItemSet::GroupOutliers:
      withOutliers(kLineGroup);
      break;
    case ItemSet::EndItemOutliers:
      withOutliers(kLineItem);
      break;
    case ItemSet::Inactive: {
      // The last period that still counts. With the last historic period at 35 and a holdout of 6
      // it is 29: an item discontinued at 29 is taken, one at 30 is not, and a negative period is
      // skipped.
      const int last = doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout;
      for (int i = 0; i < count; ++i) {
        if (!Qualifies(*doc.GetItem(i)) || !hierarchy.IsInactiveOrDiscontinued(i)) continue;
        const int from = hierarchy.GetDiscontinuePeriod(i, false);
        if (from >= 0 && from <= last) items.push_back(i);
      }
      break;
    }
    case ItemSet::WithEvents:
      take([](const CItem& item) { return item.GetEventScheduleItem() != nullptr; }, true);
      break;
    case ItemSet::Pending:
      take([](const CItem& item) { return item.bForecastPending; });
      break;
    case ItemSet::Adjusted:
      take(CarriesModifiers);
      break;
    case ItemSet::NotAdjusted:
      take([](const CItem& item) { return !CarriesModifiers(item); });
      break;
    case ItemSet::MappedHistory:
      take([](const CItem& item) { return item.HasMappedHistory(); });
      break;
    case ItemSet::Excluded:
      take([](const CItem& item) { return item.nExclusion != 0; }, true);
      break;
    case ItemSet::ParetoA:
    case ItemSet::ParetoB:
    case ItemSet::ParetoC:
    case ItemSet::ParetoD: {
      // The candidates come from the hierarchy's scope collection instead of `take`; only the
      // class is tested here.
      std::vector<int> all;
      hierarchy.CollectItemsInScope(all, kScopeAll, false, -1);
      const int wanted = ParetoClassOf(set);
      std::copy_if(all.begin(), all.end(), std::back_inserter(items),
                   [&](int i) { return doc.GetItem(i)->nParetoClass == wanted; });
      break;
    }
    case ItemSet::AllButActive:
      // Needs no active main item: when none is active, no index matches and every qualifying item
      // is returned.
      for (int i = 0; i < count; ++i) {
        if (i != active && Qualifies(*doc.GetItem(i))) items.push_back(i);
      }
      break;
  }
  return items;
}

std::vector<ExtType> BaselineRowChoices(const CScriptDoc& doc) {
  std::vector<ExtType> rows = GetAllRowTypes(doc).GetForecastRows().rows;
  // Kind decides first and name only within a kind. Rows equal in both keep the order they were
  // given in.
  std::stable_sort(rows.begin(), rows.end(), [](const ExtType& a, const ExtType& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.name < b.name;
  });
  return rows;
}

std::vector<int> CollectItemsByBaselineRow(CScriptDoc& doc, const std::set<std::string>& names) {
  std::vector<int> items;
  if (doc.GetProjectState() < kStateDataRead || names.empty()) return items;
  std::vector<int> ends;
  doc.MainHierarchy().CollectItemsInScope(ends, kScopeEndItems, false, -1);
  // Looked up once before the loop; it stands in for each item whose nBaselineRowKind is 0.
  const std::string standard = DefaultBaselineRowType(doc).name;
  for (const int i : ends) {
    const CItem* item = doc.GetItem(i);
    if (item == nullptr || !Qualifies(*item)) continue;
    const std::string source = item->nBaselineRowKind == 0
                                   ? standard
                                   : GetExtType(doc, item->nBaselineRowKind, item->nBaselineRowIndex).name;
    // Only the name is compared, so rows of different kinds that share a name are matched alike.
    if (names.contains(source)) items.push_back(i);
  }
  return items;
}

} // namespace vantrel
