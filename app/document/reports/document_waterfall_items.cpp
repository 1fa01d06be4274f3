/*
 * Answers the waterfall figures' questions about items from the live document, translating its
 * items and hierarchy into plain records and index lists. Reading an item copies its calendar and
 * its history into a record, and the latest record is kept for repeated requests. Shares of
 * history are worked out by the hierarchy against a total chosen here: the parent's for an item
 * below another, or a kept top-level total for the period. Both stores are filled by const methods
 * and are not refreshed when the document changes, so an object must not outlive the report it was
 * made for.
 */
#include "app/document/reports/document_waterfall_items.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/exception_writer.h"

namespace vantrel {

namespace {

constexpr int kEndItemKind = 1;
constexpr int kGroupKind = 2;

// Used to pick the end items below a group; groups and inactive items are passed over.
bool IsActiveEndItem(const CItem& item) { return item.IsDefinedEndItem() && !item.bInactive; }

} // namespace

data::WaterfallItem DocumentWaterfallItems::Item(int index) const {
  // The figures of one row ask for the same item several times in a row.
  if (lastItem_ && lastItem_->first == index) return lastItem_->second;
  // Replaces the record of the previous item, so at most one history is held at a time.
  lastItem_.emplace(index, ReadItem(index));
  return lastItem_->second;
}

// Builds the record from scratch. An index without an item gives an inactive record with no
// history, so callers get a usable answer instead of a null.
data::WaterfallItem DocumentWaterfallItems::ReadItem(int index) const {
  data::WaterfallItem out;
  const CItem* item = doc_.MainItems().GetItemAt(index);
  if (item == nullptr) {
    out.active = false;
    return out;
  }
  out.kind = item->line.nKind == kLineItem ? kEndItemKind : kGroupKind;
  out.active = item->bDefined && !item->bInactive;
  out.startYear = item->nY1;
  out.startPeriod = item->nP1;
  out.periodsPerYear = item->nPpy;
  out.periodsPerCycle = item->nPpc;
  out.unitFactor = 1.0;
  const int first = item->GetOrigin();
  const int last = item->GetLastPeriod(false);
  // An item without history can have a last period before its first; the test keeps that negative
  // length from turning into a huge unsigned size.
  if (last >= first) out.history.reserve(static_cast<std::size_t>(last - first + 1));
  for (int period = first; period <= last; ++period) {
    double value = data::kWaterfallMissing;
    exceptions::SeriesValue(*item, kSeriesHistory, period, value);
    // One entry is added per period, also for a period without a value, so history[i] belongs to
    // period first + i.
    out.history.push_back(value);
  }
  return out;
}

std::vector<int> DocumentWaterfallItems::EndItemsBelow(int index) const {
  std::vector<int> below;
  std::vector<int> endItems;
  // Collects the descendants first and filters them afterwards, which keeps the hierarchy's order
  // in the result.
  doc_.MainHierarchy().CollectDescendants(index, below, false);
  for (const int d : below)
    if (const CItem* item = doc_.MainItems().GetItemAt(d); item != nullptr && IsActiveEndItem(*item))
      endItems.push_back(d);
  return endItems;
}

std::vector<int> DocumentWaterfallItems::Children(int index) const {
  std::vector<int> children;
  doc_.MainHierarchy().GetChildIndexes(index, children);
  return children;
}

double DocumentWaterfallItems::ShareTotal(int index, int period) const {
  const CItemHierarchy& hierarchy = doc_.MainHierarchy();
  const CItem* item = doc_.MainItems().GetItemAt(index);
  // An item with a valid parent is measured against that parent. An unknown index takes the same
  // path, so only a real top-level item reaches the kept totals.
  if (item == nullptr || hierarchy.IsValidIndex(item->nParent))
    return hierarchy.GetParentTotal(index, period);
  // A single lookup both finds and reserves the entry; the sum over the top level is made only
  // when the period is new.
  auto [kept, added] = topLevelTotals_.try_emplace(period, 0.0);
  if (added) kept->second = hierarchy.GetTopLevelTotal(period);
  return kept->second;
}

bool DocumentWaterfallItems::HasHistoryShare(int index, int period) const {
  // Both share methods take their total from ShareTotal, so the test and the value rest on the
  // same figure.
  return doc_.MainHierarchy().HasShareOfTotal(index, period, ShareTotal(index, period));
}

double DocumentWaterfallItems::GetHistoryShare(int index, int period) const {
  return doc_.MainHierarchy().GetShareOfTotal(index, period, ShareTotal(index, period));
}

} // namespace vantrel
