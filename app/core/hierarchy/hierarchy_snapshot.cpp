// The collection's item sequence in the project snapshot, and the export marks kept around
// loading, reading data and applying overrides.

#include <algorithm>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/exclusion_codes.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/item_snapshot.h"
#include "app/core/items/item_snapshot_records.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_table.h"
#include "platform/system/worker_threads.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel {
namespace {

// No item record is shorter than this many bytes (its line text, calendar and flags alone
// take more), so a count larger than the bytes left allow is refused before any item.
constexpr std::size_t kShortestItemRecord = 16;

// Items whose records a worker thread makes at a time while the snapshot is written.
constexpr std::size_t kItemsPerThread = 64;

// Left out of the forecast-side passes: inactive while dead items are skipped, or with an
// inactive descendant while they are kept.
bool IsLeftOutDead(const CItem& item) {
  const bool skipDead = item.pOptions->SkipDeadSKUs != 0;
  return (item.bInactive && skipDead) || (item.bHasInactiveDescendant && !skipDead);
}

} // namespace

void CItemHierarchy::Serialize(platform::ArchiveWriter& archive, platform::ProgressSink* sink,
                               unsigned threads) const {
  archive.WriteInt32(Count());
  if (sink != nullptr) sink->Start(Count());
  if (threads <= 1) {
    for (const auto& item : items_) {
      StoreSnapshot(*item, archive);
      if (sink != nullptr) sink->Advance();
    }
    return;
  }
  // An item's record depends on that item alone: the records of the next block of items are
  // made in memory on the worker threads while this block's are handed on to the archive.
  const auto store = [this](std::size_t index) {
    platform::ArchiveWriter record;
    StoreSnapshot(*items_[index], record);
    return record;
  };
  const auto append = [&archive, sink](std::size_t, platform::ArchiveWriter& record) {
    archive.WriteBytes(record.Bytes());
    if (sink != nullptr) sink->Advance();
    return true;
  };
  // Appending never answers false: a block the archive's sink refuses is told by its Finish.
  (void)platform::ComputeAheadAndWriteInOrder<platform::ArchiveWriter>(items_.size(), threads,
                                                                       kItemsPerThread, store, append);
}

void CItemHierarchy::Serialize(platform::ArchiveReader& archive, int version, bool keepAncillaryValues,
                               platform::ProgressSink* sink) {
  const int count = ReadCheckedCount(archive, kShortestItemRecord);
  if (sink != nullptr) sink->Start(count);
  const bool debug = itemContext_ != nullptr && itemContext_->IsDebugMode();
  for (int i = 0; i < count; ++i) {
    CItem& item = GetOrCreateItem(i);
    if (debug && document_ != nullptr) {
      document_->Log("   Prepare to deserialize item[" + std::to_string(i) + "] / " + std::to_string(count) +
                     " total items");
    }
    LoadSnapshot(item, archive, version);
    // Old snapshots keep the helper series behind their group header in this collection:
    // the header takes the helper root's name.
    if (i > 0 && !IsNonForecastKind(At(i - 1).line.nKind) && IsNonForecastKind(item.line.nKind)) {
      CItem& header = At(i - 1);
      header.line.szName = platform::GetResourceString(kStrHelpersGroup);
      header.line.Normalize();
    }
    if (sink != nullptr) sink->Advance();
  }
  if (!keepAncillaryValues) ClearAncillaryValues();
  if (sink != nullptr) sink->ResetRange();
}

void CItemHierarchy::SetExportPending(bool pending) {
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i)) At(i).bExportPending = pending;
  }
}

double CItemHierarchy::AdjustedValueAt(const CItem& item, int period) const {
  if (!item.HasCompleteCalendar()) return 0.0;
  const int index = period - item.GetOrigin();
  const CVariable& adjusted = *item.series[kSeriesAdjusted];
  const int end = IsLeftOutDead(item) ? item.nFitLength : adjusted.m_nCount;
  if (index < item.nFitOffset || index >= end || index >= adjusted.m_nCount) return 0.0;
  const double value = adjusted.Values()[index];
  const int units = itemContext_ != nullptr ? itemContext_->GetCurrentUnitsIndex() : 0;
  if (units < 1) return value;
  const double factor = item.GetUnitFactor(units, period);
  return factor == kMissingValue ? kMissingValue : value * factor;
}

bool CItemHierarchy::TakesForecastSnapshot(const CItem& item) {
  return item.IsDefinedEndItem() && item.HasForecast() && !IsLeftOutDead(item);
}

void CItemHierarchy::SnapshotAdjustedForecasts(std::map<int, std::vector<double>>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!TakesForecastSnapshot(item)) continue;
    std::vector<double>& values = out[i];
    const int first = item.GetFirstForecastPeriod();
    for (int k = 0; k < item.GetHorizon(); ++k) values.push_back(AdjustedValueAt(item, first + k));
  }
}

int CItemHierarchy::MarkChangedForecasts(const std::map<int, std::vector<double>>& snapshot) {
  int marked = 0;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!TakesForecastSnapshot(item)) continue;
    const auto found = snapshot.find(i);
    bool changed = found == snapshot.end();
    if (!changed) {
      const std::vector<double>& before = found->second;
      const int first = item.GetFirstForecastPeriod();
      for (int k = 0; k < item.GetHorizon() && !changed; ++k) {
        // A horizon that grew since the snapshot counts as a change; extra snapshot values
        // of a shorter horizon do not.
        changed = static_cast<std::size_t>(k) >= before.size() ||
                  AdjustedValueAt(item, first + k) != before[static_cast<std::size_t>(k)];
      }
    }
    if (changed) {
      item.bExportPending = true;
      ++marked;
    }
  }
  return marked;
}

int CItemHierarchy::UpdateEmptyItems(bool withinProjectSpan) {
  if (itemContext_ == nullptr) return 0;
  const int ppy = itemContext_->GetPeriodsPerYear();
  const int last = itemContext_->GetLastHistoricPeriod() - itemContext_->GetHoldout();
  int started = 0;
  for (auto& owned : items_) {
    CItem& item = *owned;
    const bool forecastKind =
        item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
    if (!forecastKind || (item.nExclusion != 0 && item.nExclusion != kExclusionNoHistory)) continue;
    if (item.series[kSeriesHistory]->m_nCount <= 0) {
      // An item without history starts at the project's first forecast period.
      item.nExclusion = 0;
      item.nY1 = ppy == 1 ? last : last / std::max(ppy, 1);
      item.nP1 = ppy == 1 ? 1 : last % std::max(ppy, 1) + 1;
      item.nPpy = ppy;
      item.nPpc = document_ != nullptr ? document_->GetPeriodsPerCycle() : item.nPpc;
      ++started;
    } else if (item.GetHistoryCount(withinProjectSpan) <= 0) {
      item.nExclusion = kExclusionNoHistory;
    }
  }
  return started;
}

} // namespace vantrel
