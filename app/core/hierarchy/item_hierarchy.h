#pragma once

// CItemHierarchy: an item collection in script order with the tree that the script's
// "_GROUP=name" ... "_END" bracketing forms over it, its path-to-item map, scope selection,
// outlier and discontinuation queries, collection checks and reconcile marks.
//
// Terms: an item index is a position in the collection, -1 means none. An item is active
// when it has been given a line (CItem::bDefined). A forecastable item is active, of kind 1
// (end item) or 3 (group) and has exclusion code 0. Periods are absolute (year x periods per
// year + period).
//
// Tree: every item keeps its parent index (CItem::nParent, written by LinkGroupParents) and
// every group its child list (CItem::childIndexes) and its descendant list (forecastable
// descendants in script order, kept here), both written by RebuildChildLists. The item path
// (ancestor names and own name) is CItem::levelKeys, the canonical path CItem::dataPath.
//
// Ownership: the collection owns its items. RemoveAll(false) hands them back to the caller
// instead of destroying them.
//
// Threads: the collection has no lock. During a forecast run worker threads call the const
// queries concurrently; nothing may change the item list, the tree links or the caches while
// they run. The owner fills the caches (CacheDiscontinuePeriods, CacheStartPeriods,
// GetMaxDepth) before a run starts. The maximum-depth cache is atomic, so a first
// computation racing another one is harmless.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/hierarchy_context.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"

namespace vantrel {

namespace platform {
class ArchiveReader;
class ArchiveWriter;
class ProgressSink;
} // namespace platform
struct InputItemRecord;
struct ForecastRunRequest; // hierarchy_forecast_run.h
struct ItemForecastCall;   // hierarchy_forecast_run.h
struct HistoryDate;        // hierarchy_input_build.h
struct InputBuildSettings; // hierarchy_input_build.h
struct InputBuildFacts;    // hierarchy_input_build.h

using ItemPath = std::vector<std::string>;

// Scope codes of CollectItemsInScope.
enum ItemScope : int {
  kScopeActiveItem = 0,
  kScopeSelection = 1,
  kScopeAll = 2,
  kScopeGroups = 3,
  kScopeEndItems = 4,
  kScopeWithOverrides = 5,
  kScopePending = 6,
  kScopeNotPending = 7,
  kScopeOwnBaseline = 8,
  kScopeEndItemsBelowActive = 13,
  kScopeChildrenOfActive = 14,
  kScopePreferredLevel = 15,
  kScopeRelativesWithOverrides = 16,
  kScopeSameLevelAsActive = 17,
  kScopeItemReport = 18,
  kScopeActiveItemToo = 19,
};

// The texts joined with the separator between them; empty for no texts.
std::string JoinStrings(const std::vector<std::string>& texts, const std::string& separator);

class CItemHierarchy : public ItemHierarchyQueries {
 public:
  // An empty collection for the document (both may be null in tests of the pure tree parts;
  // `items` is the context given to items created here).
  CItemHierarchy(ItemDocumentContext* items, HierarchyDocument* document);
  ~CItemHierarchy() override;
  CItemHierarchy(const CItemHierarchy&) = delete;
  CItemHierarchy& operator=(const CItemHierarchy&) = delete;

  // --- Members, item access and creation (hierarchy_tree.cpp) ---------------------------
  // Copies the other collection's path map and maximum depth, then appends a copy of each of
  // its items (CItem copy constructor with `reparse`).
  void CopyFrom(const CItemHierarchy& other, bool reparse);
  void SetDocument(ItemDocumentContext* items, HierarchyDocument* document);
  int Count() const { return static_cast<int>(items_.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  // The item at the index, or null for an index outside the list: a read never creates.
  CItem* GetItem(int index);
  const CItem* GetItem(int index) const;
  // The item at the index, or a new item appended at the end for any index outside the list.
  CItem& GetOrCreateItem(int index);
  CItem& AppendItem(std::unique_ptr<CItem> item);
  CItem& AppendLine(const std::string& lineText);
  CItem& AppendGroup(const std::string& name);
  CItem& AppendEndMarker();
  // Empties the collection, the path map and the caches. With `destroyItems` false the items
  // are returned to the caller instead of being destroyed.
  std::vector<std::unique_ptr<CItem>> RemoveAll(bool destroyItems);

  // --- Lookup ---------------------------------------------------------------------------
  int FindItemByPath(const ItemPath& path) const;
  // The first item whose name equals the text without regard to case; null when none.
  const CItem* FindItemByName(const std::string& name) const;
  // Messages naming the path map's neighbours of a path that is not in it.
  void ReportNearestPaths(const ItemPath& path) const;

  // --- Tree links -----------------------------------------------------------------------
  // 0, kMsgEndWithoutGroup (2406) or kMsgGroupNotClosed (2407).
  int LinkGroupParents();
  void RebuildChildLists();
  int GetChildItems(int index, std::vector<CItem*>& out);
  void GetChildIndexes(int index, std::vector<int>& out) const;
  void GetSiblingIndexes(int index, std::vector<int>& out, bool forecastableOnly) const;
  const std::vector<int>& GetDescendantIndexes(int index) const;

  // --- Ancestors, depth and levels ------------------------------------------------------
  int GetAncestors(int index, std::vector<int>& out) const;
  int GetAncestorNames(int index, std::vector<std::string>& out) const;
  int GetPathNames(int index, std::vector<std::string>& out) const;
  int GetLevelNames(int index, std::vector<std::string>& out) const;
  int GetDepth(int index) const;
  int GetLevel(int index) const;
  // Greatest depth of a forecastable item; -1 without one. Cached until RemoveAll or
  // ResetMaxDepth.
  int GetMaxDepth() const;
  void ResetMaxDepth() { maxDepth_ = -1; }
  bool IsDescendantOf(int index, int ancestor) const;
  int FindIndexesAncestor(int index) const;
  int FindTopDownAncestor(int index) const;
  int FindCallAncestor(int index) const;
  std::string GetItemPathText(int index, int ancestorCount) const;

  // --- Index collections ----------------------------------------------------------------
  void CollectForecastableItems(std::vector<int>& out) const;
  void CollectListedItems(std::vector<int>& out) const;
  void CollectDescendants(int index, std::vector<int>& out, bool forecastableOnly) const;
  void CollectDescendantsAtLevel(int index, int depth, std::vector<int>& out) const;
  void CollectEndItemsWithCanonicalPath(int index, std::vector<int>& out) const;
  void CollectItemsAtSameLevel(int index, std::vector<int>& out, bool sameDescription) const;
  void CollectItemsUpToLevel(int index, std::vector<int>& out) const;
  void CollectLineage(int index, std::set<int>& out, bool includeItem) const;

  // --- Inherited group flags ------------------------------------------------------------
  bool InheritsTopDown(int index) const;
  bool InheritsCall(int index) const;
  bool InheritsIndexes(int index) const;
  // InheritsCall and the parent's CALL total is valid. CALL totals are not kept yet, so
  // no total is valid.
  bool InheritsCallTotal(int index) const;
  bool IsForecastDerived(int index) const;

  // --- Forecast-pending marks -----------------------------------------------------------
  int MarkDescendantsForecastPending(int index);
  int MarkAncestorsForecastPending(int index);
  int MarkItemSetForecastPending(const std::set<int>& indexes);
  int SetAllForecastsPending(bool pending);
  bool AnyForecastPending() const;

  // --- Collection-wide operations -------------------------------------------------------
  void CopySeriesForAllItems(int source, int target);
  void CopySeriesForItems(const std::set<int>& indexes, const std::set<int>& periods, int source, int target);
  void FillGroupSeries(int series, double value);
  bool IsOverrideLockedAt(int index, int period) const;
  int CountActiveEndItems() const;
  int CountItemsWithOverrides() const;
  bool AnyEndItemHasInheritedOverride() const;
  bool HasDuplicateRowNames() const;
  void SetSourceLine(int lineNumber);

  // --- Scopes (hierarchy_scopes.cpp) ----------------------------------------------------
  void CollectItemsInScope(std::vector<int>& out, int scope, bool includeDiscontinued, int level) const;
  void CollectItemSetInScope(std::set<int>& out, int scope, bool includeDiscontinued) const;
  void FilterItemsAtDepth(const std::vector<int>& in, std::vector<int>& out, bool includeDiscontinued,
                          int level) const;

  // --- Outliers (hierarchy_outliers.cpp) ------------------------------------------------
  bool UsesOutlierDetection(int index) const;
  bool UsesOutlierCorrection(int index) const override;
  bool HasOutlierAt(int index, int period) const;
  bool IsOutlierCorrectedAt(int index, int period) const override;
  bool IsOutlierFlaggedAt(int index, int period) const;
  double GetCorrectedHistoryValue(int index, int period) const override;
  int CountOutliers(int index) const;
  bool HasOutlierLogic() const;

  // --- Checks and bulk maintenance (hierarchy_checks.cpp) -------------------------------
  bool CheckPeriodicity() const;
  int CountPeriodicities() const;
  bool HasIndexesGroup() const;
  int FindEndItemOffMaxDepth() const;
  void CountDescriptionsByDepth(std::map<int, std::map<std::string, int>>& counts) const;
  int ClearOverridesForItems(const std::vector<int>& indexes);
  int ClearAllOverrides();
  void ClearUnitFactors();
  void ClearFilterValues();
  void ClearAncillaryValues();
  void ClearDatabaseIds(bool keepEndItems);
  // Removes the entry; the item is destroyed when asked, else handed back to the caller.
  std::unique_ptr<CItem> RemoveItemAt(int index, bool destroy);
  int RemoveEmptyGroups();

  // --- Paths (hierarchy_paths.cpp) ------------------------------------------------------
  void RebuildItemPaths(bool copyToCanonical);
  void RebuildCanonicalPaths();
  void RefreshPathItemMap();
  bool MergeRepeatedGroups();
  int CountGroupsAtLevel(int length) const;
  ItemPath& GetHelperRootPath(ItemPath& out) const;
  int GetAncestorAtLevel(int index, int level) const;
  const std::map<ItemPath, int>& PathMap() const { return pathMap_; }

  // --- Discontinuation and period windows (hierarchy_windows.cpp) -----------------------
  int FindDiscontinueCarrier(int index) const;
  bool IsDiscontinued(int index, bool membersOnly) const;
  bool IsDiscontinuedBefore(int index, int period, bool membersOnly) const;
  int GetDiscontinuePeriod(int index, bool membersOnly) const;
  bool IsInactiveOrDiscontinued(int index) const;
  std::set<int> CollectInactiveOrDiscontinued() const;
  int GetStartPeriod(int index) const;
  int GetFirstFittedPeriod(int index) const;
  int GetLastForecastPeriod(int index) const;
  bool IsActiveAt(int index, int period) const;
  int GetForecastStartPeriod(int index) const;
  void DropDiscontinuedItems(std::vector<int>& indexes) const;
  std::set<int> CollectLiveChildren(int index, int period) const;
  bool CacheDiscontinuePeriods();
  bool CacheStartPeriods();
  void ClearPeriodCaches();

  // --- Reconcile marks (hierarchy_reconcile_marks.cpp) ----------------------------------
  void MarkItemsDirty(const std::set<int>& indexes);
  void MarkListedItemsDirty(const std::vector<int>& indexes);
  void MarkAncestorsDirty(int index);
  void MarkDescendantsDirty(int index);
  void MarkItemDirty(int index);
  void ClearReconcileMarks();
  void CollectReconcileScopeByGroupFlags(int index, std::set<int>& out, bool includeOwnSubtree) const;
  void CollectReconcileScopeByOverrides(int index, std::set<int>& out) const;
  bool HasMarkedAncestor(int index) const;
  bool HasMarkedDescendant(int index) const;
  bool AnyItemMarked() const;

  // === Forecast run, building from input records, snapshot, helper series, child-project
  // helpers and mapped history (hierarchy_forecast_run.cpp, hierarchy_builder.cpp,
  // hierarchy_history_prep.cpp, hierarchy_snapshot.cpp, hierarchy_helper_series.cpp,
  // hierarchy_child_projects.cpp, hierarchy_mapped_history.cpp) ==========================
 public:
  // --- Forecast run ---------------------------------------------------------------------
  // Sizes the forecast series of every forecastable item the next run will forecast (all of
  // them with forecast mode 3, else the pending ones).
  void PrepareForecastSeries(int forecastMode);
  // Forecasts the selected items (see hierarchy_forecast_run.h); true when cancelled. The
  // sink (may be null) gets the total and each item; the pump is called on this thread only.
  bool ForecastItems(const ForecastRunRequest& request,
                     const std::function<int(CItem&, const ItemForecastCall&)>& forecaster,
                     platform::ProgressSink* sink = nullptr,
                     const std::function<void(const std::string&)>& pump = {});
  // Items forecast so far by the current or last run, and how many it selected.
  int GetProgressCount() const { return progressCount_.load(std::memory_order_relaxed); }
  int GetProgressTotal() const { return progressTotal_.load(std::memory_order_relaxed); }
  // The project's INDEXES source groups may be used: SkipDeadSKUs on, the project's outlier
  // logic 0 and no forecastable item with another.
  bool CanUseGroupIndexes() const;

  // --- Building from input records ------------------------------------------------------
  // Rebuilds the collection from the records (path order) and the helper records; 1 when
  // an item failed the data check, else CheckPeriodicity.
  int BuildFromInputRecords(const std::map<ItemPath, InputItemRecord>& records,
                            const std::map<std::string, InputItemRecord>& helpers,
                            const InputBuildSettings& settings, InputBuildFacts* facts = nullptr);
  bool ValidateItemLines(bool report);
  int ImputeAndPadHistories();
  void ReportDuplicateAttributeLabels();
  void CollectItemsWithDuplicateLabels(std::vector<int>& out) const;
  int ExcludeGroupsWithoutValidChildren();
  int UpdateInactiveItems();
  void BuildGroupSeries(int endPeriod, int series);
  bool GetGroupSpan(int endPeriod, const std::vector<int>& children, HistoryDate& date, int& length) const;
  // New names "name_n" never collide with a name already used under the same parent.
  int MakeItemNamesUnique(bool withItemIndex);
  void GetFirstHistoryDate(HistoryDate& out) const;
  void GetLastHistoryDate(HistoryDate& out) const;
  // The collection has one level (depth 0), or, without items, the project database has.
  bool IsSingleLevel() const;
  // Single level and SkipDeadSKUs off: items whose history ends early stay active.
  bool KeepsInactiveItems() const;

  // --- Snapshot and export marks --------------------------------------------------------
  // Writes the item count and every item. Reads them back into an empty collection; a count
  // the bytes left cannot hold is refused (platform::ArchiveEndOfFile) before any item.
  void Serialize(platform::ArchiveWriter& archive, platform::ProgressSink* sink = nullptr) const;
  void Serialize(platform::ArchiveReader& archive, int version, bool keepAncillaryValues,
                 platform::ProgressSink* sink = nullptr);
  void SetExportPending(bool pending);
  void SnapshotAdjustedForecasts(std::map<int, std::vector<double>>& out) const;
  int MarkChangedForecasts(const std::map<int, std::vector<double>>& snapshot);
  int UpdateEmptyItems(bool withinProjectSpan);

  // --- Helper series --------------------------------------------------------------------
  int AddHelperItem(const InputItemRecord& record, const std::string& name, bool relink);
  CItem* ReplaceHelperData(const InputItemRecord& record, const std::string& name);
  int DeleteHelper(int index, std::vector<int>& deletedIds);
  int GetDeletionRoot(int index) const;
  void InsertItemCopy(const CItem& source, int index, const std::string& name);
  bool HasIndex(int index) const { return IsValidIndex(index); }

  // --- Child projects and item commands -------------------------------------------------
  int CorrectPeriodicity(int periodsPerYear, int periodsPerCycle);
  void CollectEndItemPaths(const std::set<ItemPath>& paths, std::vector<ItemPath>& out) const;
  void CollectDescendantPaths(int index, std::set<ItemPath>& out) const;
  void CollectDescendantPathsOf(const ItemPath& path, std::set<ItemPath>& out) const;
  bool UsesMachineLearning(int index, bool any) const;
  // Override rows per item index as the document loaded them from the project database;
  // the document empties it whenever override rows may have changed.
  std::map<int, std::vector<OverrideRecord>>& OverrideRowCache() { return overrideRows_; }
  // The cached entries of the items (all, or those at the periods when given); items with
  // entries are appended to `withEntries` when given.
  int CountOverrideEntries(const std::vector<int>& items, std::vector<int>* withEntries,
                           const std::set<int>* periods) const;

  // --- Mapped history -------------------------------------------------------------------
  int RollUpMappedHistory(bool mark);
  int ClearMappedHistory(bool groupsOnly);
  int CountItemsWithMappedHistory(bool groupsOnly) const;

 private:
  struct ForecastRunState;
  struct ForecastListOutcome;
  void ClassifyForecastItems(const ForecastRunRequest& request, std::vector<int>& serial,
                             std::vector<int>& parallel) const;
  void ForecastParallelList(const std::vector<int>& parallel, const ForecastRunRequest& request,
                            ForecastRunState& state, std::vector<ForecastListOutcome>& outcomes);
  void ForecastItemList(const std::vector<int>& list, const ForecastRunRequest& request, bool report,
                        int threadCount, ForecastRunState& state, ForecastListOutcome& outcome);
  CItem* FindIndexesSource(int index, ForecastRunState& state, ForecastListOutcome& outcome);
  void CheckHelperReferences(int index, ForecastListOutcome& outcome);
  int FindHelperLine(const std::string& name) const;
  // Inserts the item before position `index` (at the end for Count()).
  CItem& InsertItemAt(int index, std::unique_ptr<CItem> item);
  void SetHelperRootDescription();
  double AdjustedValueAt(const CItem& item, int period) const;
  bool TakesForecastSnapshot(const CItem& item) const;

  std::atomic<int> progressCount_{0};
  std::atomic<int> progressTotal_{0};
  std::map<int, std::vector<OverrideRecord>> overrideRows_;

 public:
  // --- ItemHierarchyQueries (what an item asks) -----------------------------------------
  bool IsDiscontinued(int itemIndex) const override { return IsDiscontinued(itemIndex, false); }
  bool IsDiscontinuedBefore(int itemIndex, int period) const override {
    return IsDiscontinuedBefore(itemIndex, period, false);
  }
  int FindIndexOfNavigatorNode(std::uint64_t node) const override;
  int FindIndexOfPath(const std::vector<std::string>& keys) const override { return FindItemByPath(keys); }
  int GetDepth() const override { return GetMaxDepth(); }
  int GetItemCount() const override { return Count(); }

 private:
  const CItem& At(int index) const { return *items_[static_cast<std::size_t>(index)]; }
  CItem& At(int index) { return *items_[static_cast<std::size_t>(index)]; }
  bool IsForecastableAt(int index) const;
  bool IsActiveGroup(int index) const;
  // Walks up from the item while the current item is active and has a parent; the nearest
  // ancestor for which the test holds, or -1.
  template <typename Test>
  int FindAncestor(int index, Test test) const;
  void MarkForecastPending(int index);
  // The project's last fitting period (last historic period less the holdout).
  int LastFittingPeriod() const;
  int LastHistoricPeriod() const;
  bool PassesDiscontinuedFilterA(int index, bool includeDiscontinued) const;
  int ActiveMainIndex() const;
  bool ActiveIsHelper() const;
  void CollectScopeCodes(std::vector<int>& out, int scope, bool includeDiscontinued, int level) const;
  void CollectRelativesWithOverrides(int active, std::vector<int>& out) const;
  bool HasOutlierLogicValue(int index, int logic) const;
  bool AnyDeepestBelow(int index, bool (CItemHierarchy::*test)(int, int) const, int period) const;
  int OutlierLogic(const CItem& item) const;
  bool ItemCarriesOverrides(const CItem& item) const;
  void CollectReconcileScope(int index, std::set<int>& out, bool includeOwnSubtree, bool byOverrides) const;

  ItemDocumentContext* itemContext_ = nullptr;
  HierarchyDocument* document_ = nullptr;
  std::vector<std::unique_ptr<CItem>> items_;
  std::vector<std::vector<int>> descendants_; // parallel to items_
  std::map<ItemPath, int> pathMap_;
  mutable std::atomic<int> maxDepth_{-1};
  std::map<int, int> discontinueCache_;
  std::map<int, int> startCache_;
};

} // namespace vantrel
