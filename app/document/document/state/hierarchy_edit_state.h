// What editing the main hierarchy keeps between commands: the item clipboard, the level
// order before the last change, what the default state (the input's level order in the
// project's own units) left for the return to it, the flags the project file keeps about the
// tree's state (the statistical forecasts' lock among them), the tree's depth and the level
// the views show.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/period_map.h"

namespace vantrel {

class HierarchyEditState {
 public:
  using KeyPath = std::vector<std::string>;
  // An item's discontinuation: the flag and the period after which it ends.
  using Discontinuation = std::pair<unsigned char, int>;
  using DiscontinuationByPath = std::map<KeyPath, Discontinuation>;
  // A group's own external-data and explanatory-variable values (rows shown at a group level).
  struct GroupRowValues {
    RowValueMap external, explanatory;
  };
  using GroupRowValuesByPath = std::map<KeyPath, GroupRowValues>;

  // --- The item clipboard: the cut and the copied item by their key paths (empty: none), so
  // a rebuild of the tree between copy and paste cannot make them name another item -------
  void CutItem(KeyPath path) { cutPath_ = std::move(path); }
  void CopyItem(KeyPath path) { copiedPath_ = std::move(path); }
  void ClearClipboard() {
    cutPath_.clear();
    copiedPath_.clear();
  }
  // The item a paste takes: the cut one, else the copied one.
  const KeyPath& ClipboardPath() const { return cutPath_.empty() ? copiedPath_ : cutPath_; }
  const KeyPath& CutPath() const { return cutPath_; }
  const KeyPath& CopiedPath() const { return copiedPath_; }

  // --- The level order before the last change (the project settings keep the current one) --
  const std::vector<int>& PreviousLevelOrder() const { return previousLevelOrder_; }
  void RememberLevelOrder(std::vector<int> order) { previousLevelOrder_ = std::move(order); }

  // --- The discontinuation the items carried in the default state, by path, given back when
  // the project returns to it ---------------------------------------------------------------
  const DiscontinuationByPath& DefaultStateDiscontinuation() const { return defaultStateDiscontinuation_; }
  // The kept discontinuation of the item at the path, or null when it carried none.
  const Discontinuation* DefaultStateDiscontinuationOf(const KeyPath& path) const {
    const auto kept = defaultStateDiscontinuation_.find(path);
    return kept == defaultStateDiscontinuation_.end() ? nullptr : &kept->second;
  }
  void KeepDefaultStateDiscontinuation(DiscontinuationByPath kept) {
    defaultStateDiscontinuation_ = std::move(kept);
  }

  // --- The input tree's groups' own row values, by group path, kept while the tree is
  // reordered and given back to the groups when the input's order returns ------------------
  const GroupRowValuesByPath& KeptGroupRowValues() const { return keptGroupRowValues_; }
  bool HoldsGroupRowValues() const { return !keptGroupRowValues_.empty(); }
  void KeepGroupRowValues(GroupRowValuesByPath kept) { keptGroupRowValues_ = std::move(kept); }
  // The kept values, which the part no longer holds.
  GroupRowValuesByPath TakeGroupRowValues() { return std::exchange(keptGroupRowValues_, {}); }

  // --- The tree stands in another level order than the input's (the file's ReorderedHier) --
  bool IsReordered() const { return reordered_ != 0; }
  int ReorderedFlag() const { return reordered_; }
  void MarkReordered() { reordered_ = 1; }
  void MarkInInputOrder() { reordered_ = 0; }
  void RestoreReorderedFlag(int flag) { reordered_ = flag; }

  // --- End items held inherited overrides when the project last left the default state -----
  bool HadInheritedOverridesInDefaultState() const { return inheritedInDefaultState_ != 0; }
  int InheritedOverridesInDefaultStateFlag() const { return inheritedInDefaultState_; }
  void MarkInheritedOverridesInDefaultState() { inheritedInDefaultState_ = 1; }
  void ForgetInheritedOverridesInDefaultState() { inheritedInDefaultState_ = 0; }
  void RestoreInheritedOverridesInDefaultStateFlag(int flag) { inheritedInDefaultState_ = flag; }

  // --- The statistical forecasts are locked (the file's LockedForecasts): leaving the default
  // state (another level order or other units) or taking inherited overrides froze them into
  // the inherited override rows; a read or the return to the default state unlocks them.
  // Locked forecasts take no overrides, and the project is not changed while they are. -----
  bool ForecastsLocked() const { return forecastsLocked_ != 0; }
  int ForecastsLockedFlag() const { return forecastsLocked_; }
  void LockForecasts() { forecastsLocked_ = 1; }
  void UnlockForecasts() { forecastsLocked_ = 0; }
  void RestoreForecastsLockedFlag(int flag) { forecastsLocked_ = flag; }

  // --- The items' modifiers are the ones the project database keeps (the file's
  // ValidModifiers): a new project, a read and stored modifiers applied again make them so,
  // a lock of the forecasts does not ----------------------------------------------------------
  int ModifiersValidFlag() const { return modifiersValid_; }
  void MarkModifiersValid() { modifiersValid_ = 1; }
  void MarkModifiersNotValid() { modifiersValid_ = 0; }
  void RestoreModifiersValidFlag(int flag) { modifiersValid_ = flag; }

  // --- The main tree's deepest level as its last rebuild found it --------------------------
  int Depth() const { return depth_; }
  void RecordDepth(int depth) { depth_ = depth; }

  // --- The hierarchy level the views show; -1 every level ----------------------------------
  int ShownLevel() const { return shownLevel_; }
  void ShowLevel(int level) { shownLevel_ = level; }

 private:
  KeyPath cutPath_, copiedPath_;
  std::vector<int> previousLevelOrder_;
  DiscontinuationByPath defaultStateDiscontinuation_;
  GroupRowValuesByPath keptGroupRowValues_;
  int reordered_ = 0;
  int inheritedInDefaultState_ = 0;
  int forecastsLocked_ = 0;
  int modifiersValid_ = 0;
  int depth_ = 0;
  int shownLevel_ = -1;
};

} // namespace vantrel
