/*
 * Reads the time-fence values of active end items into maps keyed by item index or name path, and
 * sets such maps on a document's items. Both path functions lean on the index ones: collecting
 * renames the keys of the index map, and applying turns each path into an index before handing
 * over to the function that writes. Paths suit two documents whose item lists differ in order,
 * since an index holds only within its own list.
 */
#include "app/document/exports/child_projects/forecast_snapshots.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

SnapshotsByIndex CollectForecastSnapshotsByIndex(CScriptDoc& doc) {
  SnapshotsByIndex snapshots;
  const CItemHierarchy& items = doc.MainHierarchy();
  for (int index = 0; index < items.Count(); ++index) {
    const CItem* item = items.GetItem(index);
    if (item != nullptr && item->IsDefinedEndItem() && !item->bInactive)
      snapshots[index] = item->timeFenceValues.Read();
  }
  return snapshots;
}

SnapshotsByPath CollectForecastSnapshotsByPath(CScriptDoc& doc) {
  SnapshotsByPath snapshots;
  const CItemHierarchy& items = doc.MainHierarchy();
  // The temporary map lives until the loop ends, so its snapshots can be moved out.
  for (auto& [index, snapshot] : CollectForecastSnapshotsByIndex(doc)) {
    std::vector<std::string> path;
    items.GetLevelNames(index, path);
    for (std::string& key : path) {
      if (key.empty()) key = "NULL";
    }
    snapshots[path] = std::move(snapshot);
  }
  return snapshots;
}

int ApplyForecastSnapshotsByPath(CScriptDoc& doc, const SnapshotsByPath& snapshots) {
  SnapshotsByIndex byIndex;
  const CItemHierarchy& items = doc.MainHierarchy();
  for (const auto& [path, snapshot] : snapshots) {
    const int index = items.FindItemByPath(path);
    if (index >= 0) byIndex[index] = snapshot;
  }
  return ApplyForecastSnapshotsByIndex(doc, byIndex);
}

int ApplyForecastSnapshotsByIndex(CScriptDoc& doc, const SnapshotsByIndex& snapshots) {
  int given = 0;
  CItemHierarchy& items = doc.MainHierarchy();
  for (const auto& [index, snapshot] : snapshots) {
    CItem* item = items.GetItem(index);
    if (item == nullptr) continue;
    item->timeFenceValues.Set(snapshot);
    ++given;
  }
  return given;
}

} // namespace vantrel
