// The disaggregation of a group's override rows: the shares computed per period from the
// group's total, each descendant's part written beside the group's rows cleared, in one
// transaction, then the overrides reapplied.
#include "app/document/editing/override_disaggregation.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/values/formula_value.h"
#include "app/data/imports/override_store.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_source_reader.h"

namespace vantrel {
namespace {

constexpr const char* kDisaggregationStep = "Export disaggregated overrides";

// A record is distributed when it has a formula, or no comment (a comment alone is copied).
// The stored rows written and deleted through the database's override store, as the
// commit's own are.
bool WriteRows(CScriptDoc& doc, int item, const std::vector<data::OverrideEntry>& entries) {
  // A missing store counts as a failed write, so the caller rolls back instead of going on to
  // delete the group's rows.
  app::OverrideStore* store = doc.Database().Overrides().ImportedOverrideStore();
  return store != nullptr && store->WriteItemOverrides(item, entries);
}

bool DeleteRows(CScriptDoc& doc, int item, int period) {
  app::OverrideStore* store = doc.Database().Overrides().ImportedOverrideStore();
  return store != nullptr && store->DeleteOverride(item, period, -9999);
}

// The items take the stored rows again and the overrides are reapplied across the tree.
void ReapplyOverrides(CScriptDoc& doc) {
  CItemHierarchy& items = doc.MainHierarchy();
  items.ResetReconcileSnapshot();
  // Emptied before the refresh, so that no entry from before the write or delete is used again.
  // The overrides are reapplied last, on the refreshed rows.
  items.OverrideRowCache().clear();
  RefreshOverrideRows(doc, kScopeAllItems, true);
  doc.Pipeline().ReapplySourceOverrides();
}

// A record with a comment and an empty strText1 does not count: it stays out of the total and its
// copies keep the group's value. One with neither text counts.
bool Counts(const OverrideRecord& record) { return !record.strText1.empty() || record.strComment.empty(); }

// Absent and missing values become 0, so they add nothing to a sum; kMissingValue itself would
// enter the total as a number.
double SeriesAt(const CItem& item, int series, int period) {
  if (!item.HasSeriesValue(series, period)) return 0.0;
  const double value = item.GetSeriesValue(series, period, true);
  return value == kMissingValue ? 0.0 : value;
}

// The item's basis for its share: its forecast, less its inherited overrides with
// adjustment rows.
double ShareBasis(const CItem& item, int period, bool adjustments) {
  // With an adjusted value of 120 and inherited overrides of 20, the basis is 100 with adjustments
  // and 120 without.
  double basis = SeriesAt(item, kSeriesAdjusted, period);
  if (adjustments) basis -= SeriesAt(item, kSeriesInheritedOverrides, period);
  return basis;
}

// An item with its own override in the period keeps it: it neither receives a part nor adds to the
// descendants' total.
bool TakesPart(const CItem& item, int period) {
  return item.HasSeriesValue(kSeriesAdjusted, period) && !item.HasOverride(period);
}

} // namespace

// Only computes; the caller does the writing. Without adjustments, a group override of 300 over
// descendants with forecasts of 100 and 50 has a total of 150, so the factor is 2 and the parts
// are 200 and 100, which add up to 300.
DisaggregatedOverrides ShareGroupOverrides(CScriptDoc& doc, int group,
                                           const std::vector<OverrideRecord>& records,
                                           const std::vector<int>& descendants) {
  DisaggregatedOverrides result;
  const CItem* groupItem = doc.GetItem(group);
  if (groupItem == nullptr) return result;
  const bool adjustments = doc.Options().OverrideMode != 0;
  std::vector<OverrideRecord> sorted = records;
  // The loop below takes each period as one unbroken run, which holds only in sorted order.
  // Sorting by row within the period also gives each item its entries in row order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const OverrideRecord& a, const OverrideRecord& b) {
    return std::tie(a.nPeriod, a.nRow) < std::tie(b.nPeriod, b.nRow);
  });
  for (auto first = sorted.begin(); first != sorted.end();) {
    const int period = first->nPeriod;
    const auto last =
        std::find_if(first, sorted.end(), [period](const OverrideRecord& r) { return r.nPeriod != period; });
    double total = 0.0;
    // Here the total is the sum of the group's own rows, so each item's basis is split among the
    // rows. Rows of 10 and 30 give factors of 0.25 and 0.75; an item with a basis of 8 gets 2 and
    // 6.
    if (adjustments) {
      for (auto record = first; record != last; ++record) {
        if (Counts(*record) && record->dValue != kMissingValue) total += record->dValue;
      }
    } else {
      // The descendants' own forecasts make the total, so their shares add up to the group's
      // override: the group's forecast holds the override itself once it is committed.
      for (const int index : descendants) {
        const CItem* item = doc.GetItem(index);
        if (item != nullptr && TakesPart(*item, period)) total += ShareBasis(*item, period, false);
      }
    }
    for (auto record = first; record != last; ++record) {
      const bool counts = Counts(*record);
      // The test for 0 prevents a division by zero, as when adjustment rows of 5 and -5 cancel
      // out. The factor is then 0, and so are the parts.
      const double share =
          counts && total != 0.0 && record->dValue != kMissingValue ? record->dValue / total : 0.0;
      for (const int index : descendants) {
        const CItem* item = doc.GetItem(index);
        if (item == nullptr) continue;
        if (!TakesPart(*item, period)) {
          // This is reached once for each of the group's rows in the period; the set keeps the
          // period listed once per item.
          result.skipped[index].insert(period);
          continue;
        }
        // The entry starts as a copy of the group's record and so keeps its period, row and
        // comment. The item, the base and, for a counting record, the value are then replaced.
        data::OverrideEntry entry(*record);
        entry.nItem = index;
        entry.dBase = item->HasSeriesValue(kSeriesBaseline, period)
                          ? item->GetSeriesValue(kSeriesBaseline, period, true)
                          : kMissingValue;
        if (counts) {
          data::SetValue(entry, ShareBasis(*item, period, adjustments) * share);
          // Must follow SetValue, since until then the entry holds the group's value.
          if (adjustments) entry.dValue2 = entry.dValue;
        }
        result.byItem[index].push_back(entry);
      }
    }
    first = last;
  }
  return result;
}

bool DisaggregateOverrides(CScriptDoc& doc, int group, int depth) {
  CItemHierarchy& items = doc.MainHierarchy();
  if (doc.GetItem(group) == nullptr) return false;
  std::vector<int> descendants;
  items.CollectDescendantsAtLevel(group, depth, descendants);
  if (descendants.empty()) return false;
  const std::optional<std::vector<OverrideRecord>> records =
      doc.Database().Overrides().ReadItemOverrideRows(group);
  // No value means the read failed. An empty list is a valid answer and goes on.
  if (!records) {
    doc.AddMessage(
        "The group's override rows could not be read from the project database: nothing was "
        "disaggregated.");
    doc.ShowMessages();
    return false;
  }
  const DisaggregatedOverrides shares = ShareGroupOverrides(doc, group, *records, descendants);
  if (doc.IsDebugMode()) {
    for (const auto& [index, periods] : shares.skipped) {
      for (const int period : periods)
        doc.AddMessage("Advisory - skipping disaggregation to item " + doc.GetItem(index)->line.szName +
                       " for " + std::to_string(period));
    }
  }
  ProjectDatabase& database = doc.Database();
  bool ok = database.Connection().BeginTransaction(kDisaggregationStep);
  // Kept apart from ok, which also turns false when a later write fails. Only a transaction that
  // was opened may be rolled back.
  const bool begun = ok;
  // Testing ok first stops at the first refused write. The items in memory are not touched until
  // the commit has succeeded.
  for (auto item = shares.byItem.begin(); ok && item != shares.byItem.end(); ++item) {
    std::vector<data::OverrideEntry> entries;
    for (const OverrideRecord& record : item->second) entries.emplace_back(record);
    ok = WriteRows(doc, item->first, entries);
  }
  // The group's own rows over its horizon go in the same transaction.
  const int first = GetForecastOriginPeriod(doc) + 1;
  // With an origin period of 24 and a Horizon of 12, periods 25 to 36 are cleared.
  for (int period = first; ok && period < first + doc.Options().Horizon; ++period)
    ok = DeleteRows(doc, group, period);
  if (ok) {
    ok = database.Connection().CommitTransaction();
  } else if (begun) {
    database.Connection().RollbackTransaction({data::zelt::kIPOverrides});
  }
  if (!ok) {
    doc.AddMessage(
        "The disaggregated overrides could not be written: the project database refused, so "
        "the group keeps its overrides.");
    doc.ShowMessages();
    return false;
  }
  // Runs only after the commit, because the items take their overrides from the stored rows again.
  ReapplyOverrides(doc);
  database.Exports().SetPending(PendingExport::Forecasts);
  database.Exports().SetPending(PendingExport::Overrides);
  doc.SetModified(true);
  doc.ShowMessages();
  return true;
}

int DeleteDescendantOverrides(CScriptDoc& doc, int group, const std::set<int>& periods) {
  std::vector<int> descendants;
  doc.MainHierarchy().CollectDescendants(group, descendants, false);
  // Returns before the store is called, so nothing is reapplied and the project is not marked
  // modified.
  if (descendants.empty() || periods.empty()) return 0;
  const int deleted = doc.Database().Overrides().DeleteItemsOverridesInPeriods(descendants, periods);
  // A refusal returns before the reapply, so the items keep their overrides. A result of 0 is no
  // refusal and goes through the steps below.
  if (deleted < 0) {
    doc.AddMessage("The descendants' overrides could not be deleted: the project database refused.");
    doc.ShowMessages();
    return deleted;
  }
  ReapplyOverrides(doc);
  doc.Database().Exports().SetPending(PendingExport::Overrides);
  doc.SetModified(true);
  return deleted;
}

} // namespace vantrel
