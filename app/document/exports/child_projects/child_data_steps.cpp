#include "app/document/exports/child_projects/child_data_steps.h"

#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/product_mapping.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/time_fences.h"
#include "app/document/exports/child_projects/forecast_snapshots.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr char kNull[] = "NULL";

// The values of the map from `first` to `last`.
PeriodMap Cut(const PeriodMap& values, int first, int last) {
  PeriodMap cut;
  for (auto at = values.lower_bound(first); at != values.end() && at->first <= last; ++at) cut.insert(*at);
  return cut;
}

void ReportIncompatibleGroups(CScriptDoc& parent, int item) {
  parent.AddMessage(platform::GetResourceString(platform::kIdsChildMappedHistoryNotCopied), item);
  parent.AddMessage(platform::GetResourceString(platform::kIdsChildGroupItemsIncompatible), item);
}

} // namespace

KeyPath CleanItemPath(const CScriptDoc& doc, KeyPath path) {
  const std::string& token = doc.options.NullOutputToken;
  for (std::string& text : path) {
    text = std::string(app::TrimWhiteSpace(text));
    if (text.empty() || (!token.empty() && platform::EqualsNoCase(text, token)) ||
        platform::EqualsNoCase(text, kNull))
      text = kNull;
  }
  return path;
}

int CopyMappedHistoryToChild(CScriptDoc& parent, CScriptDoc& child) {
  std::vector<ProductMapping> mappings;
  if (!parent.Database().IsConnected() || !parent.Database().ReadProductMappings(mappings)) return 0;
  CItemHierarchy& from = parent.MainHierarchy();
  CItemHierarchy& to = child.MainHierarchy();
  int copied = 0;
  for (const ProductMapping& mapping : mappings) {
    const KeyPath path = CleanItemPath(parent, mapping.targetPath);
    const int target = FindItemByGroupPath(child, path);
    if (target < 0) continue; // not an item of the child
    std::set<ItemPath> parentBelow;
    std::set<ItemPath> childBelow;
    from.CollectDescendantPaths(FindItemByGroupPath(parent, path), parentBelow);
    to.CollectDescendantPaths(target, childBelow);
    if (parentBelow != childBelow) {
      ReportIncompatibleGroups(parent, mapping.nTarget);
      continue;
    }
    const CItem* source = parent.GetItem(mapping.nTarget);
    CItem* item = child.GetItem(target);
    if (source == nullptr || item == nullptr) continue;
    item->SetMappedHistory(Cut(source->mappedHistory, mapping.GetEarliestBegin(), mapping.GetLatestEnd()));
    item->SetNeedsForecast(true, true);
    ++copied;
  }
  if (copied == 0) return 0;
  child.Database().SetPending(PendingExport::MappedHistory);
  RefreshMappedHistorySums(child);
  return copied;
}

int CopyArchivedForecastsToChild(const CScriptDoc& parent, CScriptDoc& child) {
  return ImportArchivedForecasts(child, parent.projectSettings.ZELTODBCConnect, false);
}

bool CopyTimeFenceToChild(CScriptDoc& parent, CScriptDoc& child) {
  ApplyForecastSnapshotsByPath(child, CollectForecastSnapshotsByPath(parent));
  return RefreshTimeFence(child, false, false, false);
}

int RebuildChildBaselines(CScriptDoc& child) {
  const int rebuilt = child.MainHierarchy().RebuildAllBaselines();
  if (rebuilt > 0) OnDataRecalculate(child);
  return rebuilt;
}

} // namespace vantrel
