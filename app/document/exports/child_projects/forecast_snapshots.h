// The forecast snapshots of a project's end items (the adjusted forecast per period each
// item keeps for its time fence) moved between two projects, matched by item index or by
// item path. A child project takes its parent's snapshots this way.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

using ForecastSnapshot = std::map<int, double>; // absolute period -> adjusted forecast
using SnapshotsByIndex = std::map<int, ForecastSnapshot>;
using SnapshotsByPath = std::map<std::vector<std::string>, ForecastSnapshot>;

// The snapshot of every active end item, by its index.
SnapshotsByIndex CollectForecastSnapshotsByIndex(CScriptDoc& doc);
// The same by the item's path (missing levels "NULL").
SnapshotsByPath CollectForecastSnapshotsByPath(CScriptDoc& doc);
// Each path that names an item of the document gives it that snapshot (a path reached
// twice: the last one); the number of items given one.
int ApplyForecastSnapshotsByPath(CScriptDoc& doc, const SnapshotsByPath& snapshots);
// Each index inside the item list gives that item the snapshot; the number given one.
int ApplyForecastSnapshotsByIndex(CScriptDoc& doc, const SnapshotsByIndex& snapshots);

} // namespace vantrel
