#include "app/document/editing/hierarchy_change.h"

#include <chrono>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/items/item_status_load.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/editing/level_order.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/navigation/level_tree.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kStepHierarchyChanged = 2;
constexpr int kIdsLockWarning83 = 37357;
constexpr int kIdsLockWarning = 37356;
constexpr int kIdsReorderingHierarchy = 33255;
constexpr int kIdsRebuildingForecasts = 33254;
constexpr int kReportViewKind = 5;

bool IsModifiable(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
         !item.bInactive && item.nExclusion == 0;
}

bool AnyItemHoldsOverrides(const CScriptDoc& doc) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && (item->bHasOverrides || !item->overrideRecords.empty())) return true;
  }
  return false;
}

bool AnyEndItemHoldsInheritedOverrides(const CScriptDoc& doc) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && item->IsDefinedEndItem() && !item->bInactive &&
        item->HasInheritedOverrideInHorizon())
      return true;
  }
  return false;
}

// Seconds since the last lap, per named step; nothing without a list to fill.
class StepClock {
 public:
  explicit StepClock(StepTimes* times) : times_(times) {}
  void Lap(const char* step) {
    if (times_ == nullptr) return;
    const auto now = std::chrono::steady_clock::now();
    times_->emplace_back(step, std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }

 private:
  StepTimes* times_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The settings a failed change gives back.
struct StructureState {
  std::vector<int> order, previousOrder;
  int units = 0, locked = 0, reordered = 0, hadInherited = 0;
  static StructureState Of(const CScriptDoc& doc) {
    return {doc.ProjectSettings().AttributeMaps,
            doc.HierarchyEditing().PreviousLevelOrder(),
            doc.ProjectSettings().UnitsIndex,
            doc.HierarchyEditing().ForecastsLockedFlag(),
            doc.HierarchyEditing().ReorderedFlag(),
            doc.HierarchyEditing().InheritedOverridesInDefaultStateFlag()};
  }
  void RestoreInto(CScriptDoc& doc) const {
    doc.ProjectSettings().AttributeMaps = order;
    doc.HierarchyEditing().RememberLevelOrder(previousOrder);
    doc.ProjectSettings().UnitsIndex = units;
    doc.HierarchyEditing().RestoreForecastsLockedFlag(locked);
    doc.HierarchyEditing().RestoreReorderedFlag(reordered);
    doc.HierarchyEditing().RestoreInheritedOverridesInDefaultStateFlag(hadInherited);
  }
};

} // namespace

void SaveBeforeLeavingDefaultState(CScriptDoc& doc) {
  if (!doc.ProjectSettings().IsDefaultHierarchyAndUnits()) return;
  bool changed = false;
  if (doc.Database().Connection().IsConnected() && !ExportItemsToArchive(doc, false, changed))
    doc.AddMessage(
        "Warning - the project's data could not all be saved to the project database before the change");
  if (AnyEndItemHoldsInheritedOverrides(doc)) doc.HierarchyEditing().MarkInheritedOverridesInDefaultState();
}

namespace {

// The path of every item, as the tree shows it now.
KeyPath PathOf(const CItemHierarchy& tree, int index) {
  KeyPath path;
  for (int i = index; i >= 0; i = tree.GetItem(i)->nParent)
    path.insert(path.begin(), tree.GetItem(i)->line.szName);
  return path;
}

bool CarriesDiscontinuation(const CItem& item) {
  return item.line.options.bDiscont != 0 || item.line.options.nDiscontAfter != kNoPeriod;
}

void SetDiscontinuation(CItem& item, unsigned char flag, int after) {
  item.line.options.bDiscont = flag;
  item.line.options.nDiscontAfter = after;
  item.line.Normalize();
  item.SetLineText(item.line.szText, true);
}

// In the default state the items' own discontinuation is the input's: kept by path so that
// the return to the default state gives exactly it back.
void KeepDefaultStateDiscontinuation(CScriptDoc& doc, const CItemHierarchy& tree) {
  // The tree is still the one of the order before the change.
  if (!IsDefaultLevelOrder(doc.HierarchyEditing().PreviousLevelOrder()) ||
      !doc.ProjectSettings().HasDefaultUnits())
    return;
  HierarchyEditState::DiscontinuationByPath kept;
  for (int i = 0; i < tree.Count(); ++i) {
    const CItem& item = *tree.GetItem(i);
    if (IsModifiable(item) && CarriesDiscontinuation(item))
      kept[PathOf(tree, i)] = {item.line.options.bDiscont, item.line.options.nDiscontAfter};
  }
  doc.HierarchyEditing().KeepDefaultStateDiscontinuation(std::move(kept));
}

// Every keyed end item's discontinuation, its own or that of its nearest discontinued
// ancestor, by the end item's raw keys (which name it in every order).
std::map<KeyPath, std::pair<unsigned char, int>> InheritedDiscontinuation(const CItemHierarchy& tree) {
  std::map<KeyPath, std::pair<unsigned char, int>> kept;
  for (int i = 0; i < tree.Count(); ++i) {
    const CItem& item = *tree.GetItem(i);
    if (!item.IsDefinedEndItem() || item.bInactive || item.rawLevelKeys.empty()) continue;
    const int carrier = tree.FindDiscontinueCarrier(i);
    if (carrier < 0) continue;
    const CItem& from = *tree.GetItem(carrier);
    kept[item.rawLevelKeys] = {from.line.options.bDiscont, from.line.options.nDiscontAfter};
  }
  return kept;
}

void ApplyDiscontinuation(CScriptDoc& doc, CItemHierarchy& tree,
                          const std::map<KeyPath, std::pair<unsigned char, int>>& inherited) {
  std::vector<int> changed;
  if (doc.ProjectSettings().IsIdentityAttributeMap()) {
    // Back in the input's order: what the default state carried, nothing of the reordered trees.
    for (int i = 0; i < tree.Count(); ++i) {
      CItem& item = *tree.GetItem(i);
      if (!IsModifiable(item)) continue;
      const auto* kept = doc.HierarchyEditing().DefaultStateDiscontinuationOf(PathOf(tree, i));
      const std::pair<unsigned char, int> wanted =
          kept != nullptr ? *kept : std::pair<unsigned char, int>{0, kNoPeriod};
      if (item.line.options.bDiscont == wanted.first && item.line.options.nDiscontAfter == wanted.second)
        continue;
      SetDiscontinuation(item, wanted.first, wanted.second);
      changed.push_back(i);
    }
  } else {
    for (int i = 0; i < tree.Count(); ++i) {
      CItem& item = *tree.GetItem(i);
      if (!item.IsDefinedEndItem() || item.rawLevelKeys.empty()) continue;
      const auto kept = inherited.find(item.rawLevelKeys);
      if (kept == inherited.end()) continue;
      if (item.line.options.bDiscont == kept->second.first &&
          item.line.options.nDiscontAfter == kept->second.second)
        continue;
      SetDiscontinuation(item, kept->second.first, kept->second.second);
      changed.push_back(i);
    }
  }
  if (!changed.empty() && doc.Database().Connection().IsConnected() &&
      !doc.Database().Exports().ExportItemModifiers(changed))
    doc.AddMessage(
        "Warning - the discontinued items' modifiers could not be written to the project database");
  tree.CacheDiscontinuePeriods();
}

// A row type shown at one level stays on that input level wherever the new order shows it:
// its display position follows the raw level it stood for.
void RemapRowTypeLevels(CScriptDoc& doc, const std::vector<int>& from, const std::vector<int>& to) {
  if (from == to) return;
  std::vector<int> categories;
  for (const auto& entry : doc.ProjectSettings().RowLists()) categories.push_back(entry.first);
  bool remapped = true;
  for (const int category : categories)
    remapped =
        doc.ProjectSettings().Rows(category).RemapHierLevels(doc.HierarchyEditing().ShownLevel(), to, from) &&
        remapped;
  if (!remapped)
    doc.AddMessage("Warning - the rows' levels were kept: the level orders do not hold the same levels.");
}

// The input tree's groups hold external-data and explanatory values of their own, which
// the reordered tree's groups (other groups) cannot carry: they are kept by path when the
// project leaves the input's order, once, and given back when it returns.
void KeepGroupRowValues(CScriptDoc& doc, const CItemHierarchy& tree) {
  HierarchyEditState& editing = doc.HierarchyEditing();
  if (editing.HoldsGroupRowValues() || !IsDefaultLevelOrder(editing.PreviousLevelOrder()) ||
      doc.ProjectSettings().IsIdentityAttributeMap())
    return;
  HierarchyEditState::GroupRowValuesByPath kept;
  for (int i = 0; i < tree.Count(); ++i) {
    const CItem& item = *tree.GetItem(i);
    if (item.line.nKind != kLineGroup || item.bInactive) continue;
    if (item.externalRows.Read().empty() && item.explanatoryRows.Read().empty()) continue;
    kept[PathOf(tree, i)] = {item.externalRows.Read(), item.explanatoryRows.Read()};
  }
  editing.KeepGroupRowValues(std::move(kept));
}

void GiveBackGroupRowValues(CScriptDoc& doc, CItemHierarchy& tree) {
  if (!doc.ProjectSettings().IsIdentityAttributeMap() || !doc.HierarchyEditing().HoldsGroupRowValues())
    return;
  const HierarchyEditState::GroupRowValuesByPath kept = doc.HierarchyEditing().TakeGroupRowValues();
  for (int i = 0; i < tree.Count(); ++i) {
    CItem& item = *tree.GetItem(i);
    if (item.line.nKind != kLineGroup) continue;
    const auto group = kept.find(PathOf(tree, i));
    if (group == kept.end()) continue;
    for (const auto& [row, values] : group->second.external) item.SetExternalRowData(row, values, false);
    for (const auto& [row, values] : group->second.explanatory)
      item.SetExplanatoryRowData(row, values, false);
  }
}

// The stored overrides of the state the project is in now, given back to its items. In the
// one-row mode the rows become the end items' adjusted values again (the lock removed those),
// each from the units it was made in and with the planner's lock of its period.
void ReloadStoredOverrides(CScriptDoc& doc) {
  const bool records = doc.Options().OverrideMode83 != 0;
  const auto stored = doc.Database().Overrides().ReadStoredOverrides(records);
  if (!stored) return;
  std::map<int, int> unitsOfId;
  std::set<int> holding;
  for (const auto& [index, entries] : *stored) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr || index >= doc.GetMainItemCount()) continue;
    for (const auto& entry : entries) {
      OverrideRecord record = ToOverrideRecord(index, entry.nPeriod, entry);
      if (records) {
        record.nUnitsIndex = UnitsIndexOfStoredRow(doc, entry, unitsOfId);
      } else {
        record.bLock = false; // a committed fixed row keeps no lock
      }
      item->SetOverrideRecord(entry.nPeriod, record);
    }
    if (!entries.empty()) holding.insert(index);
  }
  if (records && !holding.empty()) doc.MainHierarchy().ApplyStoredOverrideRows(holding);
}

// Empties the item clipboard and the caches of the active item: they name the old tree.
void ForgetOldTree(CScriptDoc& doc) {
  doc.Views().ClearActiveItemCaches();
  doc.HierarchyEditing().ClearClipboard();
  if (doc.Services().views) doc.Services().views->InvalidateGraphViews();
}

// Rebuilds the tree for the order now set, with what follows the tree: group calendars and
// history, inactive items and caches, the archive's item map, the navigator.
bool RebuildTree(CScriptDoc& doc, std::string& error) {
  const LevelTreeRebuild rebuilt = ReplicateRawItemsMapping(doc);
  if (!rebuilt.linked) {
    error =
        "the items could not be linked into the new tree (error " + std::to_string(rebuilt.linkError) + ")";
    return false;
  }
  CItemHierarchy& tree = doc.MainHierarchy();
  HistoryDate last;
  tree.GetLastHistoryDate(last);
  if (last.nPpy > 0) tree.BuildGroupSeries(last.nYear * last.nPpy + last.nPeriod, kSeriesHistory);
  tree.AggregateSeries(kSeriesHistory, false, true);
  // New products are judged again for the rebuilt groups: an item without history starts at
  // the first forecast period, one without history inside the project's span is excluded.
  if (doc.Options().NewProductsForecasting != 0) tree.UpdateEmptyItems(true);
  tree.UpdateInactiveItems();
  tree.CacheDiscontinuePeriods();
  if (doc.Database().Connection().IsConnected()) {
    doc.Database().Connection().ReadProjectData(false);
    // The groups are new lines: their comments come back from the database by archive id.
    tree.LoadItemComments();
    // The stored statuses name the items by the input's keys: back in that order they
    // reach the rebuilt groups again.
    if (doc.ProjectSettings().IsIdentityAttributeMap()) LoadItemStatuses(doc);
  }
  if (doc.GetMainItemCount() > 0) doc.SetActiveIndex(0);
  return true;
}

// Puts the tree back for the order of a failed change.
void RestoreTree(CScriptDoc& doc, const StructureState& before) {
  before.RestoreInto(doc);
  std::string ignored;
  RebuildTree(doc, ignored);
}

} // namespace

bool ConfirmLock(CScriptDoc& doc, bool noConfirmation, const LockWarning& warning) {
  if (noConfirmation || doc.IsQuiet() || !doc.RunSession().MayAskUser()) return true;
  if (!AnyItemHoldsOverrides(doc) && doc.HierarchyEditing().ForecastsLocked()) return true;
  const bool mode83 = doc.Options().OverrideMode83 != 0;
  const std::string fallback =
      "Warning - " + warning.what + " will lock the statistical forecast" +
      (mode83 ? std::string(".")
              : std::string(" and move all current overrides into the inherited override rows."));
  const std::string text =
      platform::LoadResourceString(mode83 ? warning.stringId83 : warning.stringId).value_or(fallback);
  return doc.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Information,
                           platform::PromptAnswer::Ok}) == platform::PromptAnswer::Ok;
}

void FinishStructureChange(CScriptDoc& doc) {
  CItemHierarchy& tree = doc.MainHierarchy();
  const bool backToDefault = doc.ProjectSettings().IsDefaultHierarchyAndUnits();
  const int foreign = doc.Database().Connection().IsConnected()
                          ? doc.Database().Roadmap().CountForeignOverrides(GetOriginPeriodIndex(doc))
                          : 0;
  if (backToDefault && foreign == 0 && !doc.HierarchyEditing().HadInheritedOverridesInDefaultState())
    tree.CopySeriesForAllItems(kSeriesBaseline, kSeriesInheritedOverrides);
  ReloadStoredOverrides(doc);
  // Without per-period records the reconciliation reads the in-process rows, which the lock
  // removed: the rows of the step the roadmap stands on now become in-process again (none
  // for a new step, whose overrides moved into the inherited overrides).
  if (doc.Options().OverrideMode83 == 0) doc.Database().Roadmap().RestoreIPOverrides();
  // The cache is kept by item index, and the rebuilt tree numbers its items anew.
  RefreshOverrideRows(doc, kScopeAllItems, true);
  tree.ResetReconcileSnapshot();
  doc.Pipeline().ReapplySourceOverrides();
  if (backToDefault) {
    doc.HierarchyEditing().UnlockForecasts();
    doc.HierarchyEditing().MarkInInputOrder();
  }
  RefreshItemLabels(doc);
  RefreshParetoRankings(doc);
  doc.ResetWaterfallCache();
  doc.EndProgress();
  if (const auto& frame = doc.Services().frame) {
    // The navigator lists the rebuilt tree's entries, not the old tree's.
    frame->RefreshAfterNewProject();
    if (doc.Services().views) doc.Services().views->UpdateView(-1, 0);
    frame->RefreshLayoutSelector();
  }
  if (!backToDefault && doc.IsViewOpen(kReportViewKind)) {
    if (doc.Services().views) doc.Services().views->DestroyView(kReportViewKind);
    if (CViewSlot* slot = doc.FindViewSlot(kReportViewKind)) slot->open = false;
    doc.Dispatcher().Post({ID_WINDOW_TILE_HORZ});
  }
  if (doc.GetMainItemCount() > 0) doc.Dispatcher().Post({kMsgSelectItem, 1, 0});
}

bool FollowRoadmap(CScriptDoc& doc, int stepType, const std::string& stepText) {
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) return true;
  const int restore = database.Roadmap().FindRestoreStep();
  const int lastOverrides = database.Roadmap().FindLastOverrideStep();
  if (restore < 1 || doc.HierarchyEditing().HadInheritedOverridesInDefaultState()) {
    if (lastOverrides != INT_MAX && !database.Roadmap().RestoreRoadmapStep(lastOverrides)) return false;
    return database.Exports().AddExport(GetOriginPeriodIndex(doc), stepText) &&
           database.Roadmap().AddRoadmapStep(stepType);
  }
  if (!database.Roadmap().RestoreRoadmapStep(restore)) return false;
  // The restored step's rows that stay in place have not followed the roadmap.
  return database.Roadmap().CommitIPOverrides();
}

namespace {

// Back in the default state the groups are the input's groups again, with their stored
// modifiers: each is forecast from its own model as before the change, not summed from its
// children. The end items keep their forecasts: their history and models did not change.
void ForecastGroupsAgain(CScriptDoc& doc) {
  CItemHierarchy& tree = doc.MainHierarchy();
  doc.BeginProgressWithString(tree.Count(), kIdsRebuildingForecasts);
  tree.ClearItemModifiers(false);
  if (doc.Database().Items().ApplyStoredModifiers()) doc.HierarchyEditing().MarkModifiersValid();
  for (int i = 0; i < tree.Count(); ++i) {
    CItem& item = *tree.GetItem(i);
    if (IsModifiable(item) && item.line.nKind == kLineGroup) item.SetNeedsForecast(true, true);
  }
  tree.CacheDiscontinuePeriods();
  // Only the groups are pending: their series are laid out as a forecast run lays them out.
  const ForecastSteps& steps = doc.Forecasting();
  ForecastItemSteps& run = steps.Items();
  ForecastReconciliation& reconciliation = steps.Reconciliation();
  run.PrepareForecastSeries(kForecastModeConditional);
  if (!run.ForecastItems(kForecastModeConditional, true, false))
    doc.AddMessage("Warning - forecasting the groups again was cancelled; their forecasts are incomplete");
  reconciliation.ReconcileStatForecasts(run.CollectItemsInScope(kScopeAllItems));
  tree.CopySeriesForAllItems(kSeriesStatistical, kSeriesBaseline);
  for (int i = 0; i < tree.Count(); ++i) tree.GetItem(i)->bForecastPending = false;
  doc.EndProgress();
}

} // namespace

bool LockStatisticalForecasts(CScriptDoc& doc) {
  CItemHierarchy& tree = doc.MainHierarchy();
  for (int i = 0; i < tree.Count(); ++i)
    tree.GetItem(i)->CopySeries(kSeriesAdjusted, kSeriesInheritedOverrides);
  doc.HierarchyEditing().LockForecasts();
  // The items keep their overrides while the database keeps their rows: clearing only the
  // memory would bring them back at the next load.
  const bool deleted = doc.Options().OverrideMode83 != 0 || !doc.Database().Connection().IsConnected() ||
                       doc.Database().Roadmap().DeleteProjectIPOverrides();
  if (!deleted)
    doc.AddMessage(
        "Error - the project database refused to delete the in-place overrides; the items keep "
        "them.");
  for (int i = 0; i < tree.Count(); ++i) {
    CItem& item = *tree.GetItem(i);
    if (!IsModifiable(item)) continue;
    if (item.line.nKind == kLineGroup) item.ResizeForecastSeries(doc.Calendar().Holdout, false);
    if (deleted) {
      item.ClearOverrides();
      item.overrideCells.Reset();
    }
    item.bForecastPending = false;
  }
  doc.HierarchyEditing().MarkModifiersNotValid();
  if (doc.ProjectSettings().IsDefaultHierarchyAndUnits() &&
      doc.Collaboration().LargestChildAggregationNode() <= 1) {
    ForecastGroupsAgain(doc);
  } else {
    // Outside the default state the groups' forecast side is their children's sum.
    for (const int series : {kSeriesOriginal, kSeriesStatistical, kSeriesBaseline, kSeriesUpperOffset,
                             kSeriesLowerOffset, kSeriesSafetyStock})
      tree.AggregateSeries(series, false, true);
  }
  for (const int series : {kSeriesInheritedOverrides, kSeriesAdjusted})
    tree.AggregateSeries(series, false, true);
  ReapplyGroupData(doc, 0);
  return deleted;
}

StructureChange ChangeHierarchy(CScriptDoc& doc, bool noConfirmation, StepTimes* times) {
  StepClock clock(times);
  doc.Log("Changing hierarchy to " + GetHierarchyOrderText(doc, true));
  ForgetOldTree(doc);
  if (!doc.Services().dataSourcesUi->CloseProductMappingDialog()) {
    RestorePreviousLevelOrder(doc);
    return StructureChange::WindowClosed;
  }
  if (doc.ProjectSettings().AttributeMaps.empty() && doc.HierarchyEditing().PreviousLevelOrder().empty())
    return StructureChange::Unchanged;
  if (!ConfirmLock(doc, noConfirmation, {kIdsLockWarning83, kIdsLockWarning, "Altering the hierarchy"})) {
    RestorePreviousLevelOrder(doc);
    return StructureChange::Unchanged;
  }
  // The state to come back to: the order before this change, with its units and locks.
  std::vector<int> newOrder = doc.ProjectSettings().AttributeMaps;
  StructureState before = StructureState::Of(doc);
  before.order = doc.HierarchyEditing().PreviousLevelOrder();

  doc.BeginProgressWithString(doc.GetMainItemCount() * 5, kIdsReorderingHierarchy);
  CItemHierarchy& tree = doc.MainHierarchy();
  KeepDefaultStateDiscontinuation(doc, tree);
  const auto inherited = InheritedDiscontinuation(tree);

  // The rows the rebuild takes from the items are in the database to come back from.
  if (!SaveNewItemsAndModifiers(doc))
    doc.AddMessage("Warning - the new items or modifiers could not be saved to the project database");
  clock.Lap("intermediate save and discontinuation kept");
  // The roadmap first: a database that cannot follow leaves the project as it was.
  const std::vector<int> stored = newOrder.empty() ? GetDefaultLevelOrder(doc) : newOrder;
  const bool followed = (!doc.Database().Connection().IsConnected() ||
                         doc.Database().Roadmap().FindOrCreateHierarchyId(stored) > 0) &&
                        FollowRoadmap(doc, kStepHierarchyChanged, "Hierarchy changed");
  clock.Lap("roadmap");
  if (!followed) {
    before.RestoreInto(doc);
    doc.EndProgress();
    doc.ReportError("The hierarchy was not changed: the project database could not record the new order.");
    return StructureChange::Failed;
  }
  std::string error;
  SaveGroupData(doc);
  KeepGroupRowValues(doc, tree);
  // The modifiers are saved: the lines keep their parsed options, and the input's texts
  // come back from the database when its order returns.
  tree.ClearItemModifiers(false);
  const bool rebuilt = RebuildTree(doc, error);
  clock.Lap("tree rebuilt");
  if (!rebuilt) {
    RestoreTree(doc, before);
    doc.EndProgress();
    doc.ReportError("The hierarchy was not changed: " + error + ".");
    return StructureChange::Failed;
  }
  RemapRowTypeLevels(doc, before.order, newOrder);
  GiveBackGroupRowValues(doc, tree);
  doc.ProjectSettings().AttributeMaps = std::move(newOrder);
  doc.SetModified(true);
  doc.HierarchyEditing().LockForecasts();
  doc.HierarchyEditing().MarkReordered();
  if (doc.Database().Connection().IsConnected()) doc.Database().Layouts().DeleteHotlist();
  doc.SetHotList({});
  ApplyDiscontinuation(doc, tree, inherited);
  clock.Lap("discontinuation");
  // The new hierarchy stands; overrides the database would not delete fail a batch run.
  if (!LockStatisticalForecasts(doc)) doc.RunSession().RecordRefusedJobStep();
  clock.Lap("forecasts locked");
  FinishStructureChange(doc);
  clock.Lap("overrides, labels and views");
  return StructureChange::Changed;
}

bool SetHierarchyOrder(CScriptDoc& doc, const std::string& text) {
  std::vector<int> order;
  std::string error;
  if (!ParseLevelOrderText(text, GetLevelCount(doc), order, error)) {
    doc.AddMessage("Error - the level order \"" + text + "\" was not applied: " + error + ".");
    return false;
  }
  if (const std::string why = WhyHierarchyCannotChange(doc); !why.empty()) {
    doc.AddMessage("Error - the hierarchy cannot change now: " + why + ".");
    return false;
  }
  if (order == doc.ProjectSettings().AttributeMaps) return false;
  SaveBeforeLeavingDefaultState(doc);
  doc.HierarchyEditing().RememberLevelOrder(doc.ProjectSettings().AttributeMaps);
  doc.ProjectSettings().AttributeMaps = order;
  return ChangeHierarchy(doc, false) == StructureChange::Changed;
}

bool OnHierLevelReorder(CScriptDoc& doc, StepTimes* times) {
  if (const std::string why = WhyHierarchyCannotChange(doc); !why.empty()) {
    doc.ReportError("The hierarchy cannot be reordered: " + why + ".");
    return false;
  }
  std::vector<int> current = doc.ProjectSettings().AttributeMaps;
  if (current.empty()) current = GetDefaultLevelOrder(doc);
  std::vector<LevelOrderEntry> levels;
  for (const int raw : current) levels.push_back({raw, GetLevelColumnName(doc, raw)});
  const int fixed = doc.ProjectSettings().ProjCollabType != 0 ? doc.ProjectSettings().HierLevelLimit : 0;
  const auto chosen = doc.Services().itemEditingUi->ChooseLevelOrder(levels, GetActiveItemLevel(doc), fixed);
  if (!chosen) {
    if (!doc.RunSession().MayAskUser())
      doc.ReportError("Reorder Hierarchy needs the level-order dialog, which this run cannot show.");
    return doc.RunSession().MayAskUser();
  }
  if (chosen->empty() || *chosen == current) return true;
  std::string text;
  for (const int raw : *chosen) text += (text.empty() ? "" : "-") + std::to_string(raw + 1);
  std::vector<int> order;
  std::string error;
  if (!ParseLevelOrderText(text, GetLevelCount(doc), order, error)) {
    doc.ReportError("The level order was not applied: " + error + ".");
    return false;
  }
  StepClock clock(times);
  SaveBeforeLeavingDefaultState(doc);
  clock.Lap("pending data saved");
  doc.HierarchyEditing().RememberLevelOrder(doc.ProjectSettings().AttributeMaps);
  doc.ProjectSettings().AttributeMaps = order;
  return ChangeHierarchy(doc, false, times) != StructureChange::Failed;
}

bool OnHierRestore(CScriptDoc& doc, StepTimes* times) {
  if (!OnUpdateHierRestore(doc)) {
    const std::string why = WhyHierarchyCannotChange(doc);
    doc.ReportError("The input's hierarchy cannot be restored: " +
                    (why.empty() ? std::string("the levels are in the input's order already") : why) + ".");
    return false;
  }
  StepClock clock(times);
  SaveBeforeLeavingDefaultState(doc);
  clock.Lap("pending data saved");
  doc.HierarchyEditing().RememberLevelOrder(doc.ProjectSettings().AttributeMaps);
  doc.ProjectSettings().AttributeMaps = GetDefaultLevelOrder(doc);
  return ChangeHierarchy(doc, false, times) != StructureChange::Failed;
}

} // namespace vantrel
