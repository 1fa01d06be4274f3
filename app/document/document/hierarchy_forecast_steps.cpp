/*
 * Carries out the item-side steps of a forecast run by choosing items from the hierarchy's lists
 * and flags and passing the heavy work back to the hierarchy. Forecasting counts outcomes in
 * atomics, because worker threads report them. Overrides saved before a run are held in the object
 * until they are restored, so saving and restoring must go through the same instance. The factory
 * at the end joins these steps with the database steps.
 */
#include "app/document/document/hierarchy_forecast_steps.h"

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/items/item.h"

namespace vantrel {

std::vector<int> HierarchyForecastSteps::CollectPendingItems() const {
  std::vector<int> forecastable;
  items_.CollectForecastableItems(forecastable);
  std::vector<int> pending;
  for (const int index : forecastable) {
    if (items_.GetItem(index)->bForecastPending) pending.push_back(index);
  }
  return pending;
}

// The result is added to the set without clearing it, so a caller can gather the effects of
// several items. The item and its ancestors always go in.
void HierarchyForecastSteps::AddAffectedItems(int index, std::set<int>& set) const {
  set.insert(index);
  std::vector<int> ancestors;
  items_.GetAncestors(index, ancestors);
  for (const int ancestor : ancestors) set.insert(ancestor);
  // Below the nearest group that holds overrides everything is affected: the group's
  // overrides are split over all its members again.
  for (const int ancestor : ancestors) {
    // The search stops at the first ancestor with overrides, so it relies on the ancestors being
    // listed from the nearest upwards. If none has overrides, no siblings are added.
    if (!items_.GetItem(ancestor)->bHasOverrides) continue;
    std::vector<int> below;
    items_.CollectDescendants(ancestor, below, false);
    set.insert(below.begin(), below.end());
    break;
  }
}

// Each index must name an existing item, since the item is used without a null check.
void HierarchyForecastSteps::MarkItemsForForecast(const std::vector<int>& items) {
  for (const int index : items) items_.GetItem(index)->SetNeedsForecast(true, true);
}

std::set<int> HierarchyForecastSteps::CollectItemsInScope(int scope) const {
  std::vector<int> list;
  items_.CollectItemsInScope(list, scope, true, -1);
  return {list.begin(), list.end()};
}

std::set<int> HierarchyForecastSteps::CollectForecastableItems() const {
  std::vector<int> list;
  items_.CollectForecastableItems(list);
  return {list.begin(), list.end()};
}

std::set<int> HierarchyForecastSteps::CollectForecastChangedItems() const {
  std::set<int> changed;
  for (const int index : CollectForecastableItems()) {
    if (items_.GetItem(index)->bNeedsReconcile) changed.insert(index);
  }
  return changed;
}

// A bulk run counts every forecastable item, whether or not its forecast is pending.
int HierarchyForecastSteps::CountItemsToForecast(bool bulk, bool skipDeadSkus) const {
  int count = 0;
  for (const int index : CollectForecastableItems()) {
    const CItem& item = *items_.GetItem(index);
    if (bulk || (item.bForecastPending && (!item.bHasInactiveDescendant || skipDeadSkus))) ++count;
  }
  return count;
}

// Groups are passed over even if they correct outliers; the first end item that does so settles
// the answer.
bool HierarchyForecastSteps::AnyEndItemCorrectsOutliers() const {
  for (const int index : CollectForecastableItems()) {
    if (items_.GetItem(index)->line.nKind == kLineItem && items_.UsesOutlierCorrection(index)) return true;
  }
  return false;
}

bool HierarchyForecastSteps::ForecastItems(int mode, bool groups, bool endItems) {
  ForecastRunRequest request;
  request.runMode = mode;
  request.forecastGroups = groups;
  request.forecastEndItems = endItems;
  // The wrapper below holds this local by reference, which works because the run uses the wrapper
  // only within this call. An empty forecaster falls back to the items' own driver.
  const ItemForecaster inner = forecaster_ ? forecaster_ : ItemDriverForecaster();
  // Called on worker threads: only atomics are touched besides the item itself.
  const ItemForecaster counting = [this, &inner](CItem& item, const ItemForecastCall& call) {
    const int status = inner(item, call);
    // Failed items are counted here too, so the failed count is a part of this one. Neither is
    // reset between calls: a pass over groups and then one over end items add up.
    forecastCount_.fetch_add(1);
    if (status == kItemForecastFailed) failedCount_.fetch_add(1);
    return status;
  };
  const bool cancelled = items_.ForecastItems(request, counting, progress_, pump_);
  // The hierarchy reports cancellation, while this step reports completion, hence the negation.
  return !cancelled;
}

void HierarchyForecastSteps::RebuildGroupHistories(int lastHistoryPeriod) {
  HistoryDate last;
  items_.GetLastHistoryDate(last);
  // Year 2020, period 3 at 12 periods per year gives 2020 * 12 + 3 = 24243. The caller's period is
  // used when no history date was found and the periods per year are not positive.
  const int end = last.nPpy > 0 ? last.nYear * last.nPpy + last.nPeriod : lastHistoryPeriod;
  items_.BuildGroupSeries(end, kSeriesHistory);
  items_.AggregateSeries(kSeriesCorrected, false, false);
}

void HierarchyForecastSteps::MarkAllForecastable() {
  for (const int index : CollectForecastableItems()) items_.GetItem(index)->SetNeedsForecast(true, true);
}

void HierarchyForecastSteps::CopySeries(const std::set<int>& items, const std::set<int>& periods, int from,
                                        int to) {
  // An empty item set means all items, and the periods are then ignored. A caller with nothing to
  // copy must therefore not call this with an empty set.
  if (items.empty()) {
    items_.CopySeriesForAllItems(from, to);
  } else {
    items_.CopySeriesForItems(items, periods, from, to);
  }
}

void HierarchyForecastSteps::ComputeAllIntegerForecasts() {
  items_.BuildAllRoundedForecasts(true);
  items_.BuildAllRoundedForecasts(false);
}

// Uses what SaveInheritedOverrides last stored; that step has to run before the inherited
// overrides are changed.
void HierarchyForecastSteps::RestoreInheritedOverrides(const std::set<int>& items) {
  items_.RestoreInheritedOverrides(items, savedInherited_);
}

void HierarchyForecastSteps::ReconcileOverrides(const std::set<int>& items, const std::set<int>& periods) {
  items_.ReconcileOverrides(items, periods);
}

// The end items take their frozen values back, the groups are summed from them again and
// keep what they now show as their own frozen values.
void HierarchyForecastSteps::ApplyTimeFences() {
  const std::set<int> items = CollectForecastableItems();
  for (const int index : items) {
    if (items_.GetItem(index)->IsDefinedEndItem() && items_.GetItem(index)->HasForecast())
      items_.ApplyFrozenValues(index);
  }
  // Must stay between the two loops: earlier, the sums would miss the end items' frozen values;
  // later, the groups would save sums from before them.
  items_.AggregateSeries(kSeriesAdjusted, true, false);
  for (const int index : items) {
    CItem& item = *items_.GetItem(index);
    if (item.bDefined && item.line.nKind == kLineGroup && item.HasForecast()) item.SaveForecastSnapshot();
  }
}

void HierarchyForecastSteps::FreezeTimeFencePeriods() {
  for (const int index : CollectForecastableItems()) {
    CItem& item = *items_.GetItem(index);
    const int end = items_.GetTimeFenceEnd(index);
    for (int period = item.GetFirstForecastPeriod(); period <= end; ++period) {
      // A period that already has a frozen value keeps it, so repeating this step does not move
      // the fence's values to a newer forecast. The fence end is inclusive; an end before the
      // first forecast period freezes nothing.
      if (!item.timeFenceValues.Read().contains(period)) item.SaveTimeFenceValue(period);
    }
  }
}

int HierarchyForecastSteps::CountCalcRowBaselineItems() const {
  // Gathered in a set, so an item that is reported more than once counts once.
  std::set<int> items;
  items_.CollectCalcBaselineItems(items);
  return static_cast<int>(items.size());
}

ForecastSteps MakeHierarchyForecastSteps(CItemHierarchy& items, ItemForecaster forecaster,
                                         platform::ProgressSink* progress, HierarchyForecastSteps::Pump pump,
                                         ProjectDatabase* database) {
  auto itemSteps =
      std::make_shared<HierarchyForecastSteps>(items, std::move(forecaster), progress, std::move(pump));
  auto databaseSteps = std::make_shared<DatabaseForecastSteps>(items, database);
  // One object fills both item seams, which lets them share the saved overrides and the counts;
  // one database object likewise fills the other two. The item steps keep a reference to the
  // hierarchy, so it must outlive them.
  return ForecastSteps(itemSteps, itemSteps, databaseSteps, databaseSteps);
}

} // namespace vantrel
