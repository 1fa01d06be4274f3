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

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/hierarchy_context.h"
#include "app/core/hierarchy/item_path.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/cell_value.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_records.h"
#include "app/core/items/period_map.h"
#include "app/core/items/row_definition.h"
#include "app/core/items/shared_key_path.h"
#include "app/core/settings/option_blocks.h"

namespace vantrel {

namespace platform {
class ArchiveReader;
class ArchiveWriter;
class ProgressSink;
} // namespace platform
class CItem;
class HierarchyRowDocument;    // hierarchy_row_services.h
class OverrideMapStore;        // hierarchy_override_store.h
class OverrideStatusStore;     // hierarchy_override_store.h
class ProjectOverrideDatabase; // hierarchy_row_services.h
struct CGFSliceTask;           // hierarchy_row_services.h
struct RowDef;
struct ItemDefinitionTables; // hierarchy_item_definitions.h
struct ForecastRunRequest;   // hierarchy_forecast_run.h
struct ItemForecastCall;     // hierarchy_forecast_run.h
struct HistoryDate;          // hierarchy_input_build.h
struct InputBuildSettings;   // hierarchy_input_build.h
struct InputBuildFacts;      // hierarchy_input_build.h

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
  int FindIndexesAncestor(int index) const override;
  int FindTopDownAncestor(int index) const;
  int FindCallAncestor(int index) const;
  std::string GetItemPathText(int index, int ancestorCount) const;

  // --- Index collections ----------------------------------------------------------------
  void CollectForecastableItems(std::vector<int>& out) const;
  void CollectListedItems(std::vector<int>& out) const;
  void CollectDescendants(int index, std::vector<int>& out, bool forecastableOnly) const;
  void CollectDescendantsAtLevel(int index, int depth, std::vector<int>& out) const;
  void CollectEndItemsWithCanonicalPath(int index, std::vector<int>& out) const;
  // The qualifying items at the item's depth; with `sameName` only those of its name (case-sensitive).
  void CollectItemsAtSameLevel(int index, std::vector<int>& out, bool sameName) const;
  void CollectItemsUpToLevel(int index, std::vector<int>& out) const;
  void CollectLineage(int index, std::set<int>& out, bool includeItem) const;

  // --- Inherited group flags ------------------------------------------------------------
  bool InheritsTopDown(int index) const override;
  bool InheritsCall(int index) const;
  bool InheritsIndexes(int index) const override;
  // InheritsCall and the parent's CALL total (GetCallTotal) is valid.
  bool InheritsCallTotal(int index) const;
  bool IsForecastDerived(int index) const override;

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
  bool HasOutlierAt(int index, int period) const override;
  bool IsOutlierCorrectedAt(int index, int period) const override;
  bool IsOutlierFlaggedAt(int index, int period) const override;
  double GetCorrectedHistoryValue(int index, int period) const override;
  int CountOutliers(int index) const override;
  bool HasOutlierLogic() const override;

  // --- Checks and bulk maintenance (hierarchy_checks.cpp) -------------------------------
  bool CheckPeriodicity() const;
  int CountPeriodicities() const;
  bool HasIndexesGroup() const;
  int FindEndItemOffMaxDepth() const;
  void CountDescriptionsByDepth(std::map<int, std::map<std::string, int>>& counts) const;
  int ClearOverridesForItems(const std::vector<int>& indexes);
  // The overrides the items hold at the periods (CItem::HoldsOverrideAt); `holders` gets
  // the items that hold any.
  int CountOverridesInPeriods(const std::vector<int>& indexes, std::vector<int>& holders,
                              const std::set<int>& periods) const;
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
  // Path -> item index; a key shares the item's own list of keys where the two are the same.
  using PathItemMap = std::map<SharedKeyPath, int, std::less<>>;
  const PathItemMap& PathMap() const { return pathMap_; }

  // --- Discontinuation and period windows (hierarchy_windows.cpp) -----------------------
  int FindDiscontinueCarrier(int index) const;
  bool IsDiscontinued(int index, bool membersOnly) const;
  bool IsDiscontinuedBefore(int index, int period, bool membersOnly) const;
  int GetDiscontinuePeriod(int index, bool membersOnly) const;
  bool IsInactiveOrDiscontinued(int index) const;
  std::set<int> CollectInactiveOrDiscontinued() const;
  int GetStartPeriod(int index) const override;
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
  // The entry whose subtree CollectReconcileScopeByGroupFlags takes: the highest entry of the
  // item's path that carries a group flag (or the item itself with `includeOwnSubtree`); the
  // scope is that entry's ancestors, the entry and its subtree. -1 when there is none.
  int FindGroupFlagScopeRoot(int index, bool includeOwnSubtree) const;
  void CollectReconcileScopeByOverrides(int index, std::set<int>& out) const;
  bool HasMarkedAncestor(int index) const;
  bool HasMarkedDescendant(int index) const;
  bool AnyItemMarked() const;

  // === Forecast run, building from input records, snapshot, helper series, child-project
  // helpers and mapped history (hierarchy_forecast_run.cpp, hierarchy_builder.cpp,
  // hierarchy_history_prep.cpp, hierarchy_snapshot.cpp, hierarchy_helper_series.cpp,
  // hierarchy_child_projects.cpp, hierarchy_mapped_history.cpp) ==========================
  // --- Forecast run ---------------------------------------------------------------------
  // Sizes the forecast series of every forecastable item the next run will forecast (all of
  // them with forecast mode 3, else the pending ones).
  void PrepareForecastSeries(int forecastMode);
  // Forecasts the selected items (see hierarchy_forecast_run.h); true when cancelled. An
  // empty forecaster runs each item's own driver. The sink (may be null) gets the total and
  // each item; the pump is called on this thread only.
  bool ForecastItems(const ForecastRunRequest& request,
                     const std::function<int(CItem&, const ItemForecastCall&)>& forecaster = {},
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
  // an item failed the data check, else CheckPeriodicity. The records are used up: each is
  // released once its item holds its data (`records` is empty afterwards).
  int BuildFromInputRecords(std::map<ItemPath, InputItemRecord>&& records,
                            const std::map<std::string, InputItemRecord>& helpers,
                            const InputBuildSettings& settings, InputBuildFacts* facts = nullptr);
  // Runs each item's data check; true when one failed. Reporting, each failure is a
  // data-error message (capped), and the messages left out are counted in a closing one.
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
  // Writes the item count and every item; on several threads the items' records are made
  // on them and written in order, the same bytes as on one. Reads them back into an empty
  // collection; a count the bytes left cannot hold is refused (platform::ArchiveEndOfFile)
  // before any item.
  void Serialize(platform::ArchiveWriter& archive, platform::ProgressSink* sink = nullptr,
                 unsigned threads = 1) const;
  void Serialize(platform::ArchiveReader& archive, int version, bool keepAncillaryValues,
                 platform::ProgressSink* sink = nullptr);
  void SetExportPending(bool pending);
  void SnapshotAdjustedForecasts(std::map<int, std::vector<double>>& out) const;
  int MarkChangedForecasts(const std::map<int, std::vector<double>>& snapshot);
  int UpdateEmptyItems(bool withinProjectSpan);

  // --- Helper series --------------------------------------------------------------------
  int AddHelperItem(const InputItemRecord& record, const std::string& name, bool relink);
  CItem* ReplaceHelperData(const InputItemRecord& record, const std::string& name);
  // Takes out the line, a group with its whole block and the ancestors the removal leaves
  // without members, in script order; `first` is the position of the first line taken.
  std::vector<std::unique_ptr<CItem>> RemoveItemBlock(int index, int& first);
  // Puts a block RemoveItemBlock took back at `first`, with the links rebuilt.
  void RestoreItemBlock(int first, std::vector<std::unique_ptr<CItem>> block);
  // RemoveItemBlock with the lines destroyed: their archive ids (last line first) and count.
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
  const std::map<int, std::vector<OverrideRecord>>& OverrideRowCache() const { return overrideRows_; }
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
  static bool TakesForecastSnapshot(const CItem& item);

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
  // The forecast driver's queries (hierarchy_forecast_queries.cpp).
  int GetFitStartPeriod(int itemIndex) const override { return GetStartPeriod(itemIndex); }
  int GetLaunchPeriod(int itemIndex) const override { return GetForecastStartPeriod(itemIndex); }
  // The item's own discontinue period, or the one of the ancestor that discontinues it.
  int GetDiscontinuePeriod(int itemIndex) const override { return GetDiscontinuePeriod(itemIndex, false); }
  bool IsDetectMode(int itemIndex) const override { return UsesOutlierDetection(itemIndex); }
  bool IsOutlierAt(int itemIndex, int period) const override { return HasOutlierAt(itemIndex, period); }
  // The corrected history at an outlier (a group's with its members' corrections applied).
  double GetOutlierValueAt(int itemIndex, int period) const override;
  bool IsBelowTopDownLevel(int itemIndex) const override;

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
  static int OutlierLogic(const CItem& item);
  static bool ItemCarriesOverrides(const CItem& item);
  // The threads a pass over `work` items or group members shares them out on: the run's
  // threads (UseMultiThread), with at least 1,000 of them a thread, since fewer are done
  // faster than threads start.
  unsigned PassThreads(std::size_t work) const;
  void CollectReconcileScope(int index, std::set<int>& out, bool includeOwnSubtree, bool byOverrides) const;

  ItemDocumentContext* itemContext_ = nullptr;
  HierarchyDocument* document_ = nullptr;
  std::vector<std::unique_ptr<CItem>> items_;
  std::vector<std::vector<int>> descendants_; // parallel to items_
  PathItemMap pathMap_;
  mutable std::atomic<int> maxDepth_{-1};
  std::map<int, int> discontinueCache_;
  std::map<int, int> startCache_;

  // ===== Aggregation, reconciliation, time fences, rounding, audit, inherited overrides and
  // item removal. Values are read and written in the project's current units; -9999 is a
  // missing value and is never summed as a number.
 public:
  // One entry of the conflict map, keyed by (item index, period). Types: 1 a frozen group's
  // children no longer add up to its frozen value, 2 an override under such a group, 3 an
  // unsplittable frozen group, 4 a frozen ancestor of one, 5 a frozen descendant of one.
  struct Conflict {
    int type = 0;
    int related = -1;
    bool operator==(const Conflict&) const = default;
  };
  using ConflictMap = std::map<std::pair<int, int>, Conflict>;
  // Item index -> period -> inherited-override value (current units).
  using SavedInheritedOverrides = std::map<int, PeriodMap>;

  // --- Series aggregation (hierarchy_aggregation.cpp) ------------------------------------
  void AggregateSeries(int series, bool overrideMode, bool force);
  // An empty period set means every period of each group's range.
  void AggregateSeriesForItems(const std::set<int>& indexes, const std::set<int>& periods, int series,
                               bool overrideMode, bool force);
  void AggregateGroup(int group, const std::set<int>& periods, int series, bool overrideMode);
  void AggregateGroupAtPeriod(int group, int series, int period);
  // AggregateGroup outside override mode for each of the groups, given in an order that puts
  // every group after the groups below it; the sums are those of that order. Large sets are
  // shared out among the run's threads.
  void AggregateGroupsChildrenFirst(const std::vector<int>& groups, const std::set<int>& periods, int series);
  // The value without storing it: members whose value is missing are skipped.
  double GetAggregateValue(int index, int series, int period, int unitsIndex) const;
  bool HasOwnBaselineBelow(int index) const;
  // Raw sum of series values (base units) over the end items below.
  double SumEndItemValues(int index, int series, int period) const;
  // The factor that turns the item's base values into the units (-1: the current units).
  CellValue GetEffectiveUnitFactor(int index, int period, int unitsIndex) const;

  // --- Statistical reconciliation (hierarchy_reconciliation.cpp, hierarchy_frozen_cells.cpp)
  // An empty set means every item of the collection.
  void ReconcileStatForecasts(const std::set<int>& indexes);
  void ReconcileAllStatForecasts();
  bool DisaggregateGroup(int group, const std::vector<int>& children, int weightSeries, int targetSeries,
                         bool overrideMode);
  // The group's value at the period (its children's locked amount when it cannot be split);
  // -9999 when the group has none.
  double DisaggregateGroupAtPeriod(int group, const std::vector<int>& children, int weightSeries,
                                   int targetSeries, bool overrideMode, int period);
  bool AnyDescendantHasOverride(int index, int period) const;
  // Logs the conflict and keeps the first type recorded for the cell.
  void RecordConflict(int index, int period, int type, int related);
  const ConflictMap& GetConflicts() const { return conflicts_; }
  void ClearConflicts() { conflicts_.clear(); }
  double GetLockedAmount(int index, int period, bool overrideMode, bool childrenOnly) const;
  double GetWeightingBase(int index, int series, int period, bool overrideMode) const;
  bool IsFullyFrozen(int index, int period, bool overrideMode) const;

  // --- Time fences (hierarchy_time_fences.cpp) -------------------------------------------
  int GetTimeFence(int index) const;
  int GetTimeFenceEnd(int index) const;
  bool IsInTimeFence(int index, int period) const;
  bool IsFrozen(int index, int period, bool includeOverrides) const;
  double GetFrozenValue(int index, int period, bool includeOverrides) const;
  double GetTimeFenceValue(int index, int period) const;
  void SetTimeFenceStart(int period);
  int ClearItemTimeFences();
  int ApplyFrozenValues(int index);

  // --- Reconcile anchors and CALL totals (hierarchy_reconcile_anchors.cpp) ---------------
  int UpdateReconcileAnchors();
  CellValue GetCallTotal(int index) const;

  // --- Integer-rounded forecasts (hierarchy_rounding.cpp) --------------------------------
  // `statistical` picks the rounded statistical forecast, else the rounded final forecast.
  void BuildRoundedForecasts(const std::set<int>& indexes, bool statistical);
  void BuildAllRoundedForecasts(bool statistical) { BuildRoundedForecasts({}, statistical); }
  void RefreshRoundedForecasts();
  double GetRoundedForecastValue(int index, int period, bool statistical) const;

  // --- Level-total audit (hierarchy_level_audit.cpp) -------------------------------------
  void AuditLevelTotals(const std::string& title, int series);

  // --- Item data snapshots and inherited overrides (hierarchy_inherited_overrides.cpp) ---
  void SnapshotItemDataRecords(std::map<ItemPath, InputItemRecord>& byPath,
                               std::map<std::string, InputItemRecord>& byName) const;
  void SnapshotItemSideData(std::map<ItemPath, InputItemRecord>& out) const;
  int GetEarliestTimeFenceStart() const;
  int CountItemsWithInheritedOverrides(const std::vector<int>& indexes) const;
  SavedInheritedOverrides SaveInheritedOverrides() const;
  int RestoreInheritedOverrides(const std::set<int>& indexes, const SavedInheritedOverrides& saved);
  int ResetInheritedOverridesAt(int index, int period);
  // Fits the dynamic-regression models again on scratch copies (the fitted definitions are not
  // stored in a project); the items' own forecasts stay. The number of items refitted.
  int RefitDynamicRegressionModels();

  // --- Item removal and tree rebuild (hierarchy_item_removal.cpp) ------------------------
  // The steps the rebuild borrows from data preparation; null skips them.
  void SetPreparationSteps(HierarchyPreparationSteps* steps) { preparation_ = steps; }
  int RemoveAllExceptBranch(int index);
  int RebuildAfterStructureChange();
  int RemoveItemsOfKind(int kind);
  int FindGroupEnd(int index) const;

 private:
  // Live at the period (IsActiveAt), and the item's own range from its first fitted period
  // to its last forecast period.
  bool IsLiveAt(int index, int period) const;
  bool InForecastRange(int index, int period) const;
  // The item's value of the series at the period in the reconciliation units.
  double ReconcileValue(int index, int series, int period) const;
  // A group held whole at the period: all its children frozen there.
  bool AllChildrenFrozen(int index, int period, bool overrideMode) const;
  bool IsAggregatedInPass(int index, int series, bool overrideMode, bool force) const;
  void RefreshEndItemAdjusted(int index);
  void AggregateFrozenGroupAt(int group, int series, int period);
  void SeedTimeFences();
  void RebuildSequence(bool resetSeries);
  // For one reconciliation pass: per item, its time-fence end and the span of periods in which
  // it or something below it can be frozen (a time fence, a discontinuation, an override in
  // override mode). Outside its span a subtree locks nothing and is not walked. The item list,
  // the options and the modifiers do not change during a pass. Empty outside a pass.
  void MarkFreezableItems(bool overrideMode);
  // Every item's GetTimeFenceEnd, worked out once for a pass (IsInTimeFence reads it).
  void CacheTimeFenceEnds();
  void ClearPassCaches();
  // Clears the pass caches when the pass that filled them ends, however it ends; a pass
  // nested in one that holds them leaves them to it.
  struct PassCachesOwner {
    CItemHierarchy& items;
    bool owns = true;
    ~PassCachesOwner() {
      if (owns) items.ClearPassCaches();
    }
  };
  bool CannotFreeze(int index, int period) const {
    if (freezeSpans_.empty()) return false;
    const auto& span = freezeSpans_[static_cast<std::size_t>(index)];
    return period < span.first || period > span.second;
  }

  ConflictMap conflicts_;
  int reconcileUnits_ = 0;
  HierarchyPreparationSteps* preparation_ = nullptr;
  std::vector<std::pair<int, int>> freezeSpans_; // first and last period
  std::vector<int> fenceEnds_;                   // GetTimeFenceEnd of every item during a pass

  // ===== Override reconciliation, display rows, calculated rows, baseline sources, side data
  // and archived forecasts (hierarchy_override_reconciliation.cpp, hierarchy_row_values.cpp,
  // hierarchy_formula_inputs.cpp, hierarchy_calc_rows.cpp, hierarchy_baselines.cpp,
  // hierarchy_side_data.cpp, hierarchy_archives.cpp). The row services and the database are
  // borrowed; without them these operations do nothing (values read -9999).
 public:
  void SetRowServices(HierarchyRowDocument* rows, ProjectOverrideDatabase* database) {
    rowDocument_ = rows;
    database_ = database;
  }
  // Project periods shared by these operations (see hierarchy_row_services.h).
  int GetFirstOverridablePeriod() const;
  int GetProjectLastForecastPeriod() const;

  // --- Override reconciliation ------------------------------------------------------------
  void ReconcileOverrides(const std::set<int>& indexes, const std::set<int>& periods);
  void ReconcileAllOverrides();
  void ResetReconcileSnapshot();
  int RemoveConflictingOverride();
  // Cells of in-process overrides in the order the database applied them.
  std::vector<std::pair<int, int>>& EditedCells() { return editedCells_; }

  // --- Display row values ------------------------------------------------------------------
  CellValue GetRowValue(int index, const RowDefinition& row, int period) const;
  PeriodMap& GetRowValues(int index, const RowDefinition& row, PeriodMap& out) const;
  CellValue GetExternalRowValue(int index, int rowIndex, int period) const;
  CellValue GetExplanatoryRowValue(int index, int rowIndex, int period) const;
  int GetRowSeriesIndex(const RowDefinition& row) const;
  // The parent's history at the period; for a top-level item, the total of every top-level
  // forecastable item (a pass over the whole collection: callers asking for many items keep
  // GetTopLevelTotal per period and use the ...OfTotal forms).
  double GetParentTotal(int index, int period) const;
  double GetTopLevelTotal(int period) const;
  double GetParentShare(int index, int period) const;
  bool HasParentShare(int index, int period) const;
  // The item's history at the period over `total` (0 when the total is 0).
  double GetShareOfTotal(int index, int period, double total) const;
  bool HasShareOfTotal(int index, int period, double total) const;

  // --- Formula inputs and calculated rows --------------------------------------------------
  void BuildHelperVariables();
  void CollectFormulaNames(int period, std::set<std::string>& references,
                           std::set<std::string>& baseNames) const;
  void SelectUsedHelperVariables(const std::set<std::string>& names);
  void ClearCalculatedValues(const std::set<int>& indexes);
  void RecalculateCalculatedRows(const std::set<int>& indexes);
  // The helper series' values by key ("{NAME}" upper-cased), period by period.
  const std::map<std::string, PeriodMap>& GetHelperVariables() const { return helperVariables_; }
  const std::set<std::string>& GetUsedHelperNames() const { return usedHelperNames_; }
  // The formula failures reported during the current level preparation.
  FormulaFailureLog& GetFormulaFailures() { return formulaErrors_; }
  void PrepareCGFLevels(const std::set<int>& indexes, const std::set<int>& periods);
  void EvaluateCGFSlice(CGFSliceTask task);
  void CollectRecalcPeriods(const std::set<int>& indexes, std::set<int> changed,
                            std::set<int>& periods) const;
  CellValue GetCalculatedRowValue(int index, int row, int period) const;
  // During PrepareCGFLevels: the item's calculated rows (positions in the calculated-row
  // set) at its own level and those deeper, and its cached external-row values.
  struct CalcLevelTables {
    std::vector<int> own;
    std::vector<int> deeper;
    RowValueMap externalRows;
  };
  const CalcLevelTables* GetCalcLevelTables(int index) const;
  // The item's level: the number of names in its item path less one.
  int GetPathLevel(int index) const;
  // Threads used per level by the last PrepareCGFLevels, deepest level first.
  const std::vector<int>& GetLastSliceCounts() const { return lastSliceCounts_; }

  // --- Baseline sources --------------------------------------------------------------------
  int RebuildBaselinesForItems(const std::set<int>& indexes);
  int RebuildAllBaselines();
  // RebuildAllBaselines, then the baselines copied into the inherited overrides of the items
  // at the periods as CopySeriesForItems copies them. The rebuild leaves alone the inherited
  // overrides the copy replaces whole: written first, each would take an array of its own
  // only to share the baseline's again. The number of baseline assignments restored.
  int RebuildBaselinesIntoInherited(const std::set<int>& items, const std::set<int>& periods);
  int ResetBaselineSources();
  void CollectCalcBaselineItems(std::set<int>& out) const;
  void CountBaselineSourceUse(std::map<std::string, int>& out) const;
  // The name of the baseline-source row of the kind and index; empty for none.
  std::string GetBaselineSourceName(int kind, int index) const;
  void CollectBaselineSourceNames(std::map<ItemPath, std::string>& out) const;
  int ApplyBaselineSourceNames(const std::map<ItemPath, std::string>& names);

  // --- Item side data ----------------------------------------------------------------------
  void ClearExternalDataValues();
  void ClearExplanatoryValues();
  void ClearArchivedForecasts();
  int CollectReservedExternalValues(std::map<ItemPath, InputItemRecord>& out) const;
  int CollectReservedExplanatoryValues(std::map<ItemPath, InputItemRecord>& out) const;
  // The same over the caller's rows of the kind (positions = the items' row indexes);
  // explanatory rows also take the groups' values. The number of reserved rows.
  int CollectReservedValues(const RowDefinitionTable& rows, bool explanatory,
                            std::map<ItemPath, InputItemRecord>& out) const;
  void ClearItemComments();
  int SetItemComments(const std::map<int, std::vector<ItemComment>>& comments, bool keep);
  int LoadItemComments();
  int ReplaceItemStatus(int statusId);

  // --- Archived forecasts ------------------------------------------------------------------
  void LoadArchivedForecasts();
  CellValue GetArchivedValueByOrigin(int origin, int code, int index, int period) const;
  CellValue GetArchivedValueByLag(int lag, int code, int index, int period) const;

 private:
  // The baselines of the active end items among `indexes` written from their sources (the
  // inherited overrides too, unless `inheritedReplaced` says the caller replaces them) and
  // summed up the tree; the number of items that took a value from a source.
  int ApplyBaselineSources(const std::set<int>& indexes, const std::function<bool(int)>& inheritedReplaced);

  std::set<int> CollectSnapshotChanges(const std::vector<OverrideRecord>& rows) const;
  void AddConflictMessages(int index, int period, int related);
  bool IsDefaultOrder() const;
  CellValue GetArchivedValue(int set, int key, int code, int index, int period) const;
  void CommonRowStep(int index, const RowDefinition& row, PeriodMap& out) const;
  int RowEndPeriod(int index) const;

  HierarchyRowDocument* rowDocument_ = nullptr;
  ProjectOverrideDatabase* database_ = nullptr;
  std::vector<std::pair<int, int>> editedCells_;
  std::pair<int, int> reconcileKeys_{-1, -1};
  RowDefinitionTable rowDefinitionSnapshot_;
  std::vector<OverrideRecord> rowListSnapshot_;
  std::map<std::string, PeriodMap> helperVariables_;
  std::set<std::string> usedHelperNames_;
  std::vector<CalcLevelTables> calcTables_; // parallel to items_ during PrepareCGFLevels
  std::vector<int> lastSliceCounts_;
  FormulaFailureLog formulaErrors_;

  // ===== Override-map recalculation, bulk modifier changes, Pareto rankings, text search,
  // definitions from input records, discontinuation maintenance and tooltips
  // (hierarchy_override_map.cpp and the files named below).
 public:
  // The project database of the override-map recalculation and of the clean-up after
  // discontinuation (borrowed; null: rows are not written or read back, or not moved).
  void SetOverrideStores(OverrideMapStore* mapStore, OverrideStatusStore* statusStore);
  // Turns the override rows of the items into adjusted values of the end items below them,
  // stores the rows and aggregates the adjusted forecasts again; always true.
  bool RecalculateOverrides(const std::set<int>& indexes);
  bool RecalculateItemOverrides(int index);
  // Turns the override rows the items hold as the project database stores them (given back
  // after the tree or the units changed) into adjusted values of the end items below them, as
  // a recalculation does, and aggregates the adjusted forecasts again; nothing is stored.
  void ApplyStoredOverrideRows(const std::set<int>& indexes);
  // The end items' inherited overrides over the periods (every period when none are given)
  // become their adjusted values there, in base units, stamped now by the document's user:
  // what the project database keeps of them and the override grid's forecast row shows.
  void RefreshInheritedOverrides(const std::set<int>& indexes, const std::set<int>& periods);

  // --- Pareto rankings, Pareto basis and item search (hierarchy_pareto.cpp,
  // hierarchy_item_search.cpp). Per item: nParetoClass (-1 none, 0 A .. 3 D), nParetoRank
  // (1 for the largest basis of its level), dParetoPercentage (share of the level total),
  // dParetoPercentile (cumulative share), dParetoBasis (all-share: the shares of the level's
  // items of the same name).
  struct VolumeBasis {
    int useHistory = 0;
    int historyPeriods = 0;
    int useForecast = 0;
    int firstOffset = 0; // 1: the item's first forecast period
    int lastOffset = 0;
  };
  // Classification of one distinct name of a level.
  struct ParetoNameResult {
    int cls = -1;
    double share = 0.0;
    double remaining = 0.0;
    double value = 0.0;
  };
  // Texts searched: name, path, description, line, attributes, comments.
  using SearchFields = std::array<bool, 6>;
  bool RefreshParetoRankings(const std::vector<int>& indexes);
  double GetWindowVolume(int index, const VolumeBasis& basis, int unitsIndex) const;
  // The item's weighting basis under the Pareto options: its last history periods and its
  // forecast window as the options choose them, in the units of the index.
  double GetParetoVolume(int index, const ParetoOptions& settings, int unitsIndex) const;
  void FindItemsByText(const std::vector<int>& candidates, std::vector<int>& result,
                       const SearchFields& fields, const std::string& text) const;
  // The Pareto level in the current hierarchy order (-1: none).
  int GetParetoLevel() const;
  const std::map<int, std::map<std::string, ParetoNameResult>>& GetParetoResults() const {
    return paretoResults_;
  }
  const std::map<int, int>& GetParetoCounts() const { return paretoCounts_; }
  double GetParetoTotal() const { return paretoTotal_; }
  int GetParetoCount() const { return paretoCount_; }

  // --- Discontinuation maintenance (hierarchy_discontinuation_maintenance.cpp) --------------
  struct InheritedDiscontinuation {
    bool discont = false;
    int after = -1;
    bool operator==(const InheritedDiscontinuation&) const = default;
  };
  int ClearDiscontinuations();
  // Level keys -> -1 (DISCONT) or the DISCONTAFT period, as CollectDiscontinuations gives it;
  // every other discontinuation is cleared. The number of entries that found an item.
  int ApplyDiscontinuations(const std::map<ItemPath, int>& discontinuations);
  // Adds (or overwrites) the discontinuation each end item carries or inherits, by canonical path.
  void CollectInheritedDiscontinuations(std::map<ItemPath, InheritedDiscontinuation>& out) const;
  // Level keys -> own DISCONTAFT period, -1 for DISCONT without one.
  std::map<ItemPath, int> CollectDiscontinuations() const;
  int DeleteOverridesOfDiscontinuedItems();
  int ClearStaleOverrideFlags();
  // With n < 0 every end item counts.
  void CountZeroDemandItems(int n, int& itemCount, int& overrideCount) const;

  // --- Tooltips, period-to-date sums and level filters (hierarchy_item_tooltips.cpp) -------
  // Lines joined with "\r\n"; the Pareto lines only in the debug-keys mode.
  std::string GetItemTooltip(int index) const;
  // Sums of the row's valid cells from the first period of the period's quarter (year) to the
  // period before it; 0 with fewer than 4 periods per year for the quarter.
  double SumQuarterToDate(int index, const RowDefinition& row, int period) const;
  double SumYearToDate(int index, const RowDefinition& row, int period) const;
  // Keeps the items whose number of ancestors plus 1 is the level (1: the top level).
  void KeepItemsAtLevel(std::vector<int>& indexes, int level) const;
  std::vector<std::vector<std::string>> CollectLevelKeys(const std::set<int>& indexes) const;

  // --- Helper references in modifiers (hierarchy_modifier_changes.cpp) --------------------
  // True when the (upper-cased) name is a helper series; an unknown name is reported once.
  bool CheckHelperVariable(int index, const std::string& name, std::set<std::string>& unknownNames,
                           std::set<std::string>& helperNames) const;
  // Removes EVENT= and WGT= references to the helper; the number of items changed.
  int RemoveHelperReferences(const std::string& name);
  // Tells what ValidateModifiers refused of the text (its result, not 0) in the message list.
  void ReportRefusedModifiers(int index, int result, const std::string& text);
  // Every forecastable item back to automatic expert selection; the number that had a model of
  // their own.
  int ResetModifiersToExpert();

  // --- Imported modifiers, modifier transfer and row queries (hierarchy_imported_modifiers.cpp,
  // hierarchy_modifier_transfer.cpp, hierarchy_row_queries.cpp) -----------------------------
  // Applies path -> modifier text entries in their order (a later entry for an item wins,
  // as when a source names an item twice); every refusal adds a message. `changed` gets the
  // indexes applied in ascending order; the result is its size.
  using ModifierEntries = std::vector<std::pair<ItemPath, std::string>>;
  int ApplyImportedModifiers(const ModifierEntries& modifiers, std::vector<int>& changed);
  int ApplyImportedModifiers(const std::map<ItemPath, std::string>& modifiers, std::vector<int>& changed);
  // Removes the modifiers of every forecastable item (in a collaboration project not those of
  // inactive or discontinued items). Without `full` the lines are left as they are.
  void ClearItemModifiers(bool full);
  // Level keys -> "START" and/or "LAUNCH" -> period, for the forecastable items that set them.
  using StartLaunchMap = std::map<ItemPath, std::map<std::string, int>>;
  void CollectStartLaunchPeriods(StartLaunchMap& out) const;
  // Sets the periods an entry names on the item of its path; the number of items changed.
  int ApplyStartLaunchPeriods(const StartLaunchMap& periods);
  // Level keys -> own time-fence length, for the forecastable items with a time fence of
  // their own.
  void CollectTimeFences(std::map<ItemPath, int>& out) const;
  int ApplyTimeFences(const std::map<ItemPath, int>& fences);
  // Removes LOWER, UPPER and LEADTIME from every forecastable item; the number removed.
  int RemoveBoundModifiers();
  // Some active end item or group names the helper as analogy base, event schedule, weights
  // series or as a term of the dynamic-regression definition it uses.
  bool IsHelperReferenced(const std::string& name) const;
  // Per level column (and the description column) the longest value among the items; among
  // values of equal length the last one met.
  std::map<std::string, std::string>& GetLongestLevelValues(std::map<std::string, std::string>& out,
                                                            const std::vector<int>& indexes) const;
  // Fills the row's values for the item; false for a row kind the item cannot give.
  bool FillRowValues(int index, RowDef& row) const;

  // --- Definitions, filters and unit factors from input records
  // (hierarchy_item_definitions.cpp). Slot 0 applies all three kinds, 3 unit factors, 9 filters,
  // 10 definitions. 0 on success; 1 after an error, with every table and every item's side
  // data of all three kinds emptied.
  int ApplyItemDefinitions(int slot, const std::map<ItemPath, InputItemRecord>& records,
                           ItemDefinitionTables& tables);
  // Depth -> descriptions of the active forecastable items and the active kind 2, 9..12 rows.
  void CollectDescriptionsByDepth(std::map<int, std::set<std::string>>& out) const;

 private:
  // The items and periods one recalculation changed.
  struct OverrideMapWork {
    std::set<int> items;
    std::set<int> periods;
    bool storedRows = false; // the rows as stored count too, not only the edited ones
  };
  void AddHierarchyMessage(const std::string& text, int index);
  void RecalculateOverrideRows(int g, OverrideMapWork& work);
  void ApplyEndItemOverrideRow(int index, const OverrideRecord& row, int period, OverrideMapWork& work);
  void SpreadGroupOverrideRow(int g, const std::vector<int>& deepest, const OverrideRecord& row, int period);

  int GetParetoUnitsIndex() const;
  void ClassifyParetoNames(int depth, const std::map<std::string, double>& names,
                           const ParetoOptions& settings);
  std::string BuildSearchText(int index, const SearchFields& fields) const;
  double SumRowValues(int index, const RowDefinition& row, int first, int last) const;
  std::set<int> ClearOwnDiscontinuations();
  void ExportChangedModifiers(const std::set<int>& indexes);
  // Marks the modifiers changed and writes those of the items to the project database.
  void WriteChangedModifiers(const std::set<int>& indexes);
  bool RefusesImportedModifiers(int index, const std::string& text);
  bool ApplyImportedModifierText(int index, std::string text);

  OverrideMapStore* overrideStore_ = nullptr;
  OverrideStatusStore* overrideStatusStore_ = nullptr;
  std::map<int, std::map<std::string, ParetoNameResult>> paretoResults_;
  std::map<int, int> paretoCounts_;
  double paretoTotal_ = 0.0;
  int paretoCount_ = 0;
};

} // namespace vantrel
