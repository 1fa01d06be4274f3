// Outlier queries for an item of any level. The engine detects and corrects outliers of end
// items during their forecast; a group answers through its members.

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Answers outlier queries from two sources: the logic setting that applies to an item and its
// outlier entries keyed by period. End items answer from their own data. For groups, some queries
// recurse through the direct children, while others look only at descendants on the deepest level
// and so depend on the maximum depth being known. The corrected history of a group mixes both,
// using the flag tests to choose a value for each child.
constexpr int kOutlierDetect = 1;
constexpr int kOutlierCorrect = 2;

bool HasOutlierEntry(const CItem& item, int period) { return item.outlierValues.Read().contains(period); }

// History plus mapped history at the period; -9999 when neither holds a value.
double HistoryWithMapped(const CItem& item, int period) {
  const bool own = item.HasSeriesValue(kSeriesHistory, period);
  const PeriodMap& history = item.mappedHistory.Read();
  const auto mapped = history.find(period);
  // A mapped entry that holds the missing marker counts as no entry.
  const bool hasMapped = mapped != history.end() && mapped->second != kMissingValue;
  if (!own && !hasMapped) return kMissingValue;
  const double value = own ? item.GetSeriesValue(kSeriesHistory, period, false) : 0.0;
  // The marker must not enter the addition. History 100 with mapped 20 gives 120; if the history
  // reads as missing, the result is 20.
  if (value == kMissingValue) return hasMapped ? mapped->second : kMissingValue;
  return value + (hasMapped ? mapped->second : 0.0);
}

} // namespace

// The line's own OUTLIER= setting, else the project's default logic.
int CItemHierarchy::OutlierLogic(const CItem& item) {
  // A line setting wins even when its logic is 0, so an item can opt out of the project default.
  if (item.line.options.bOutlier != 0) return item.line.options.Outliers.Logic;
  return item.pOptions == nullptr ? 0 : item.pOptions->Outliers.Logic;
}

bool CItemHierarchy::HasOutlierLogicValue(int index, int logic) const {
  // Index -1 asks about all end items of the project.
  if (index == -1) {
    for (const auto& item : items_) {
      if (item->IsDefinedEndItem() && OutlierLogic(*item) == logic) return true;
    }
    return false;
  }
  if (!IsValidIndex(index)) return false;
  if (At(index).IsDefinedEndItem()) return OutlierLogic(At(index)) == logic;
  for (const int d : GetDescendantIndexes(index)) {
    if (IsForecastableAt(d) && At(d).line.nKind == kLineItem && OutlierLogic(At(d)) == logic) return true;
  }
  return false;
}

// The logic is matched exactly, so an item set to correct does not count as detecting.
bool CItemHierarchy::UsesOutlierDetection(int index) const {
  return HasOutlierLogicValue(index, kOutlierDetect);
}

bool CItemHierarchy::UsesOutlierCorrection(int index) const {
  return HasOutlierLogicValue(index, kOutlierCorrect);
}

bool CItemHierarchy::HasOutlierAt(int index, int period) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  // Only the presence of an entry matters here, whatever the logic; the corrected and flagged
  // queries test both.
  if (item.IsDefinedEndItem()) return HasOutlierEntry(item, period);
  if (!IsActiveGroup(index)) return false;
  for (const int child : item.childIndexes) {
    if (HasOutlierAt(child, period)) return true;
  }
  return false;
}

// Some item at the deepest level below the group answers the test; nothing lies at the
// deepest level while the maximum depth has not been computed.
bool CItemHierarchy::AnyDeepestBelow(int index, bool (CItemHierarchy::*test)(int, int) const,
                                     int period) const {
  // Read once, so the whole loop compares against the same depth.
  const int deepest = maxDepth_.load();
  if (deepest < 0) return false;
  for (const int d : GetDescendantIndexes(index)) {
    if (GetDepth(d) == deepest && (this->*test)(d, period)) return true;
  }
  return false;
}

bool CItemHierarchy::IsOutlierCorrectedAt(int index, int period) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) return OutlierLogic(item) == kOutlierCorrect && HasOutlierEntry(item, period);
  return IsActiveGroup(index) && AnyDeepestBelow(index, &CItemHierarchy::IsOutlierCorrectedAt, period);
}

bool CItemHierarchy::IsOutlierFlaggedAt(int index, int period) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    const int logic = OutlierLogic(item);
    // Either logic will do, so each end item that is corrected at a period is also flagged there.
    return (logic == kOutlierDetect || logic == kOutlierCorrect) && HasOutlierEntry(item, period);
  }
  return IsActiveGroup(index) && AnyDeepestBelow(index, &CItemHierarchy::IsOutlierFlaggedAt, period);
}

double CItemHierarchy::GetCorrectedHistoryValue(int index, int period) const {
  if (!IsValidIndex(index)) return 0.0;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    // Without an entry there is nothing to replace, and the plain history stands.
    if (!HasOutlierEntry(item, period)) return HistoryWithMapped(item, period);
    const int logic = OutlierLogic(item);
    if (logic != kOutlierDetect && logic != kOutlierCorrect) return kMissingValue;
    // The entry check above guarantees the key, without which at() would throw.
    return item.outlierValues.Read().at(period);
  }
  if (!IsActiveGroup(index)) return 0.0;
  double sum = 0.0;
  for (const int child : item.childIndexes) {
    // A child without a flagged or corrected outlier gives its own history, even if it is a group.
    // If one child has history 200 corrected to 80 and another has plain history 50, the sum is
    // 130.
    const bool useCorrected = IsOutlierCorrectedAt(child, period) || IsOutlierFlaggedAt(child, period);
    const double value =
        useCorrected ? GetCorrectedHistoryValue(child, period) : HistoryWithMapped(At(child), period);
    // Children without a value are skipped, so a group with no values at all returns 0.0, not
    // kMissingValue.
    if (value != kMissingValue) sum += value;
  }
  return sum;
}

int CItemHierarchy::CountOutliers(int index) const {
  if (!IsValidIndex(index)) return 0;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) return static_cast<int>(item.outlierValues.Read().size());
  const int deepest = maxDepth_.load();
  int count = 0;
  for (const int d : GetDescendantIndexes(index)) {
    // Entries are counted per item: two items with an outlier in the same period count as 2.
    if (deepest >= 0 && GetDepth(d) == deepest && At(d).IsDefinedEndItem()) {
      count += static_cast<int>(At(d).outlierValues.Read().size());
    }
  }
  return count;
}

double CItemHierarchy::GetOutlierValueAt(int index, int period) const {
  // For a group this is the whole corrected sum at the period, not just the part of the outlying
  // members.
  return HasOutlierAt(index, period) ? GetCorrectedHistoryValue(index, period) : kMissingValue;
}

bool CItemHierarchy::HasOutlierLogic() const {
  for (int i = 0; i < Count(); ++i) {
    // Any non-zero logic counts, not only detect and correct.
    if (IsForecastableAt(i) && OutlierLogic(At(i)) != 0) return true;
  }
  return false;
}

} // namespace vantrel
