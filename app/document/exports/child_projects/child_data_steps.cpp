/*
 * Hands a child project the data of its parent that goes beyond plain history, one function for
 * each kind of data. Items are matched by path, not by index, since the two hierarchies number
 * their items separately; paths are cleaned or put into natural attribute order where the two
 * projects could spell them differently. Most steps change the child in memory and then mark,
 * store or recalculate what depends on it, so the values must be in place before the sums and
 * exports that follow. Trouble with the parent's own rows or mappings goes to the parent's message
 * list.
 */
#include "app/document/exports/child_projects/child_data_steps.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/product_mapping.h"
#include "app/core/utilities/item_path_translation.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/time_fences.h"
#include "app/document/exports/child_projects/forecast_snapshots.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/child_projects/child_project_import.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "vantrel/ml_records.h"

namespace vantrel {
namespace {

// The one spelling of a missing path text; CleanItemPath brings the other forms to it so that
// paths compare equal.
constexpr char kNull[] = "NULL";

// The values of the map from `first` to `last`.
PeriodMap Cut(const PeriodMap& values, int first, int last) {
  // Both ends are included: from 5 to 8, the keys 4, 5, 8, 9 give 5 and 8. When `last` lies before
  // `first` the result is empty.
  PeriodMap cut;
  for (auto at = values.lower_bound(first); at != values.end() && at->first <= last; ++at) cut.insert(*at);
  return cut;
}

// `item` is an index of the parent, as the messages go to the parent's list.
void ReportIncompatibleGroups(CScriptDoc& parent, int item) {
  parent.AddMessage(platform::GetResourceString(platform::kIdsChildMappedHistoryNotCopied), item);
  parent.AddMessage(platform::GetResourceString(platform::kIdsChildGroupItemsIncompatible), item);
}

// What a child's item keeps of its parent item's model: the trained model and how it was
// trained and fitted; the borrowed input arrays and the boosters stay the child's to make.
std::unique_ptr<MACHLEARNSET> CarriedModel(const MACHLEARNSET& from, const std::string& name) {
  // The fields are copied one by one, so a new training setting has to be added here too or the
  // child's item starts with its default.
  auto set = std::make_unique<MACHLEARNSET>();
  set->sModelDump = ModelDumpText(from);
  set->nRounds = from.nRounds;
  set->nRoundsUsed = from.nRoundsUsed;
  set->nMaxDepth = from.nMaxDepth;
  set->nDepthUsed = from.nDepthUsed;
  set->nMaxNodes = from.nMaxNodes;
  set->fEta = from.fEta;
  set->fSubSample = from.fSubSample;
  set->bSquaredError = from.bSquaredError;
  set->bSeasonalLag = from.bSeasonalLag;
  set->bCyclicalLag = from.bCyclicalLag;
  set->bOnePeriodLag = from.bOnePeriodLag;
  set->bYear = from.bYear;
  set->bSeasonalPeriod = from.bSeasonalPeriod;
  set->bCyclicalPeriod = from.bCyclicalPeriod;
  set->bCyclicalMovingAverage = from.bCyclicalMovingAverage;
  set->bOneYearMovingAverage = from.bOneYearMovingAverage;
  set->bOptimize = from.bOptimize;
  set->bOptimized = from.bOptimized;
  set->nMinDepthTweedie = from.nMinDepthTweedie;
  set->nMaxDepthTweedie = from.nMaxDepthTweedie;
  set->nMinDepthSquared = from.nMinDepthSquared;
  set->nMaxDepthSquared = from.nMaxDepthSquared;
  set->nTestPeriods = from.nTestPeriods;
  set->dSigma = from.dSigma;
  set->dSigmaBeta = from.dSigmaBeta;
  set->nLenAtFit = from.nLenAtFit;
  set->dMeanAtFit = from.dMeanAtFit;
  set->dOosCrit = from.dOosCrit;
  // The model is renamed to the child's item, since the parent's name for it belongs to another
  // project.
  set->sModelItem = std::string(app::TrimWhiteSpace(name));
  // A parent set without a trained model still passes on its settings, but is marked as having no
  // valid model.
  set->bModelValid = set->sModelDump.empty() ? 0 : 1;
  return set;
}

// The same value as SW_SHOWNORMAL in the Windows API.
constexpr int kShowNormal = 1;

WindowPlacement PlacementAt(int left, int top, int right, int bottom) {
  WindowPlacement placement;
  placement.showCmd = kShowNormal;
  placement.left = left;
  placement.top = top;
  placement.right = right;
  placement.bottom = bottom;
  return placement;
}

} // namespace

KeyPath CleanItemPath(const CScriptDoc& doc, KeyPath path) {
  const std::string& token = doc.Options().NullOutputToken;
  for (std::string& text : path) {
    text = std::string(app::TrimWhiteSpace(text));
    // Trimming has to come first, so that blanks around a text do not hide a missing value. The
    // path " Red ", "", "null" becomes "Red", "NULL", "NULL".
    if (text.empty() || (!token.empty() && platform::EqualsNoCase(text, token)) ||
        platform::EqualsNoCase(text, kNull))
      text = kNull;
  }
  return path;
}

int CopyMappedHistoryToChild(CScriptDoc& parent, CScriptDoc& child) {
  std::vector<ProductMapping> mappings;
  // A parent without a connection and one whose mappings cannot be read both give 0, the same as a
  // parent with no mappings.
  if (!parent.Database().Connection().IsConnected() ||
      !parent.Database().Items().ReadProductMappings(mappings))
    return 0;
  CItemHierarchy& from = parent.MainHierarchy();
  CItemHierarchy& to = child.MainHierarchy();
  int copied = 0;
  for (const ProductMapping& mapping : mappings) {
    // The parent's missing-value token cleans the path, because the mapping was stored by the
    // parent; the cleaned path then serves for the search in both projects.
    const KeyPath path = CleanItemPath(parent, mapping.targetPath);
    const int target = FindItemByGroupPath(child, path);
    if (target < 0) continue; // not an item of the child
    std::set<ItemPath> parentBelow;
    std::set<ItemPath> childBelow;
    from.CollectDescendantPaths(FindItemByGroupPath(parent, path), parentBelow);
    to.CollectDescendantPaths(target, childBelow);
    // A group's mapped history stands for all the items below it. If the parent's group holds A, B
    // and C but the child's only A and B, the values would be too large for the child, so the
    // mapping is passed over. Sets are compared, so the order of the items does not matter.
    if (parentBelow != childBelow) {
      ReportIncompatibleGroups(parent, mapping.nTarget);
      continue;
    }
    const CItem* source = parent.GetItem(mapping.nTarget);
    CItem* item = child.GetItem(target);
    if (source == nullptr || item == nullptr) continue;
    // The parent's item may hold mapped history outside this mapping, so the values are cut to the
    // span from its earliest begin to its latest end.
    item->SetMappedHistory(
        Cut(source->mappedHistory.Read(), mapping.GetEarliestBegin(), mapping.GetLatestEnd()));
    item->SetNeedsForecast(true, true);
    ++copied;
  }
  if (copied == 0) return 0;
  // Nothing is written to the database here; the mark makes a later export store the values. The
  // sums are refreshed once, after all the items have theirs.
  child.Database().Exports().SetPending(PendingExport::MappedHistory);
  RefreshMappedHistorySums(child);
  return copied;
}

int CopyArchivedForecastsToChild(const CScriptDoc& parent, CScriptDoc& child) {
  // The parent supplies just its database connection, so what is stored there counts and not what
  // the parent holds in memory.
  return ImportArchivedForecasts(child, parent.ProjectSettings().ZELTODBCConnect, false);
}

bool CopyTimeFenceToChild(CScriptDoc& parent, CScriptDoc& child) {
  // Must run before the refresh, which derives the groups' frozen values from those of the end
  // items. With all three flags false the refresh neither reads the archive nor takes new
  // snapshots, so the parent's values stand.
  ApplyForecastSnapshotsByPath(child, CollectForecastSnapshotsByPath(parent));
  return RefreshTimeFence(child, false, false, false);
}

int CopyMachineLearningToChild(const CScriptDoc& parent, CScriptDoc& child) {
  if (!parent.ProjectSettings().IsDefaultHierarchyAndUnits()) return 0;
  CItemHierarchy& to = child.MainHierarchy();
  int given = 0;
  for (int index = 0; index < to.Count(); ++index) {
    CItem* item = to.GetItem(index);
    if (item == nullptr || !item->bDefined) continue;
    std::vector<std::string> path;
    to.GetLevelNames(index, path);
    const CItem* parentItem = parent.GetItem(FindItemByGroupPath(parent, path));
    if (parentItem == nullptr || parentItem->mlSet == nullptr) continue;
    item->mlSet = CarriedModel(*parentItem->mlSet, item->line.szName);
    // The working space borrows the set through a plain pointer while the item owns it. The
    // assignment above releases any earlier set, so the space is emptied and pointed at the new
    // one.
    item->mlSpace.Reset();
    item->mlSpace.pSet = item->mlSet.get();
    ++given;
  }
  return given;
}

void PlaceChildViews(const CScriptDoc& parent, CScriptDoc& child) {
  ViewRegistry& views = child.ProjectSettings().views;
  // All slots are closed first; the two wanted views are opened again at the end.
  for (auto& [kind, slot] : views) {
    slot.open = false;
    slot.runTimeClass.clear();
    slot.placementValid = false;
  }
  std::optional<WindowPlacement> overrides;
  std::optional<WindowPlacement> graph;
  const auto& frame = parent.Services().frame; // none without a main window, nor an area
  if (const auto area = frame ? frame->GetMdiClientSize() : std::nullopt) {
    // A client area of 1004 by 804 gives right 1000, bottom 800 and middle 400: the overrides take
    // 5, 5 to 995, 400 and the graph 5, 406 to 995, 795.
    const int right = area->first - 4;
    const int bottom = area->second - 4;
    const int middle = bottom / 2;
    overrides = PlacementAt(5, 5, right - 5, middle);
    graph = PlacementAt(5, middle + 6, right - 5, bottom - 5);
  }
  // The list is emptied before the two views are added, or views remembered earlier would reopen
  // with them.
  child.SaveState().ForgetViewsToReopen();
  for (const auto& [kind, placement] :
       {std::pair{kViewKindGraph1, graph}, std::pair{kViewKindOverride, overrides}}) {
    CViewSlot& slot = GetOrInsertViewSlot(views, kind);
    slot.open = true;
    slot.placement = placement;
    // Without a client area the placement is empty and marked invalid, yet the view still opens.
    slot.placementValid = placement.has_value();
    child.SaveState().AddViewToReopen({kind, placement});
  }
}

int CopyParentOverrideRowsToChild(CScriptDoc& parent, CScriptDoc& child, const ProjCollabSet& set,
                                  const std::vector<int>& items) {
  if (parent.Options().OverrideMode83 == 0) return 0;
  const std::vector<int>& map = parent.ProjectSettings().AttributeMaps;
  CItemHierarchy& hierarchy = parent.MainHierarchy();
  std::set<KeyPath> paths;
  OtherInheritedOverrides inherited;
  for (const int index : items) {
    const CItem* item = parent.GetItem(index);
    if (item == nullptr || !item->IsDefinedEndItem() || item->bInactive) continue;
    std::vector<std::string> path;
    hierarchy.GetLevelNames(index, path);
    // The natural path is the key for both the rows and the inherited overrides. If the parent
    // shows Region above Product but the attributes run Product, Region, then "East", "Bolt"
    // becomes "Bolt", "East".
    const KeyPath natural = app::RestoreItemPathOrder(path, map);
    paths.insert(natural);
    if (!item->inheritedOverrides.Read().empty()) inherited[natural] = item->inheritedOverrides.Read();
  }
  data::Override83Read read;
  OverrideReportSource* source = parent.Database().Overrides().OverrideReports();
  // Reading starts one period after the origin: with origin 24 the first period is 25. A missing
  // source is treated like a failed read.
  if (source == nullptr || !source->ReadOverrideRecords(read, GetForecastOriginPeriod(parent) + 1)) {
    parent.AddMessage(
        "Error - the override rows of the parent project could not be read for the child project " +
            app::GetPathFileName(child.Location().PathName()) + ".",
        -1);
    // Kept apart from 0, which means that there was nothing to bring over.
    return -1;
  }
  OtherOverrideRows rows;
  for (auto& [keys, periods] : read) {
    // The read is not limited to the child's items, so rows with other paths are dropped here. The
    // periods can be moved out because `read` is not used again.
    if (paths.contains(keys)) rows[keys] = std::move(periods);
  }
  // Inherited overrides alone are reason enough to go on, even when no item has a row of its own.
  if (rows.empty() && inherited.empty()) return 0;
  return ImportChildOverrideRows(child, set, rows, inherited);
}

int RebuildChildBaselines(CScriptDoc& child) {
  const int rebuilt = child.MainHierarchy().RebuildAllBaselines();
  // The forecasts are recalculated after the rebuild so that they rest on the new baselines; when
  // none was rebuilt the child is left as it is.
  if (rebuilt > 0) OnDataRecalculate(child);
  return rebuilt;
}

} // namespace vantrel
