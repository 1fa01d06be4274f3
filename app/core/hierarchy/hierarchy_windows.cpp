// Discontinuation and period-window queries with their two per-item caches.
//
// The discontinue period of an item is the last period in which it is live. The caches only
// make the answers cheap: a query answers the same from a freshly built cache as without
// one. All queries are read-only, so worker threads of a forecast run may call them at once;
// the caches are rebuilt on the document's thread before a run.

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

bool CarriesDiscontinuation(const CItem& item) {
  return item.line.options.bDiscont != 0 || item.line.options.nDiscontAfter != kNoPeriod;
}

bool IsZeroDemandDiscontinued(const CItem& item) {
  return item.pOptions != nullptr && item.pOptions->ZeroDemandDiscontinue != 0 &&
         item.HasTrailingZeroHistory();
}

} // namespace

int CItemHierarchy::FindDiscontinueCarrier(int index) const {
  for (int i = index; IsValidIndex(i); i = At(i).nParent) {
    if (CarriesDiscontinuation(At(i))) return i;
  }
  return -1;
}

bool CItemHierarchy::IsDiscontinued(int index, bool membersOnly) const {
  if (index < 0) return false;
  if (const auto cached = discontinueCache_.find(index); cached != discontinueCache_.end())
    return cached->second >= 0;
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  if (IsNonForecastKind(item.line.nKind)) return false;
  if (CarriesDiscontinuation(item) || item.bInactive) return true;
  if (item.IsDefinedEndItem() && IsZeroDemandDiscontinued(item)) return true;
  if (!membersOnly && item.nParent >= 0 && IsDiscontinued(item.nParent, false)) return true;
  if (!IsActiveGroup(index)) return false;
  return std::all_of(item.childIndexes.begin(), item.childIndexes.end(),
                     [this](int child) { return IsDiscontinued(child, true); });
}

// "No longer live at the period" is read from the discontinue period, the value the cache
// holds, so the answer does not depend on whether the cache has been built.
bool CItemHierarchy::IsDiscontinuedBefore(int index, int period, bool membersOnly) const {
  if (index < 0) return false;
  if (const auto cached = discontinueCache_.find(index); cached != discontinueCache_.end()) {
    return cached->second >= 0 && cached->second < period;
  }
  if (!IsValidIndex(index) || !IsDiscontinued(index, membersOnly)) return false;
  const int last = GetDiscontinuePeriod(index, membersOnly);
  return last >= 0 && last < period;
}

int CItemHierarchy::GetDiscontinuePeriod(int index, bool membersOnly) const {
  if (index < 0) return -1;
  if (const auto cached = discontinueCache_.find(index); cached != discontinueCache_.end())
    return cached->second;
  if (!IsValidIndex(index)) return -1;
  const CItem& item = At(index);
  const int lastFit = LastFittingPeriod();
  const auto periodOf = [lastFit](const CItem& carrier) {
    return carrier.line.options.bDiscont != 0 ? lastFit
                                              : std::max(lastFit, carrier.line.options.nDiscontAfter);
  };
  if (!membersOnly) {
    int carrier = CarriesDiscontinuation(item) ? index : -1;
    if (carrier < 0 && item.nParent >= 0) carrier = FindDiscontinueCarrier(item.nParent);
    if (carrier >= 0) return periodOf(At(carrier));
  }
  if (CarriesDiscontinuation(item)) return periodOf(item);
  if (item.bInactive || (item.IsDefinedEndItem() && IsZeroDemandDiscontinued(item))) return lastFit;
  if (!IsActiveGroup(index)) return -1;
  int latest = -1;
  for (const int child : item.childIndexes) latest = std::max(latest, GetDiscontinuePeriod(child, true));
  return latest;
}

bool CItemHierarchy::IsInactiveOrDiscontinued(int index) const {
  if (!IsValidIndex(index) || !At(index).bDefined) return false;
  const CItem& item = At(index);
  if (item.line.nKind == kLineItem) {
    return item.bInactive || IsDiscontinued(index, false) || IsZeroDemandDiscontinued(item);
  }
  if (item.line.nKind != kLineGroup) return false;
  const std::vector<int> members = item.childIndexes;
  return std::all_of(members.begin(), members.end(),
                     [this](int child) { return IsInactiveOrDiscontinued(child); });
}

std::set<int> CItemHierarchy::CollectInactiveOrDiscontinued() const {
  std::set<int> found;
  for (int i = 0; i < Count(); ++i) {
    if (IsInactiveOrDiscontinued(i)) found.insert(i);
  }
  return found;
}

int CItemHierarchy::GetStartPeriod(int index) const {
  if (!IsValidIndex(index) || itemContext_ == nullptr) return -1;
  if (const auto cached = startCache_.find(index); cached != startCache_.end()) return cached->second;
  int start = itemContext_->GetFirstHistoricPeriod();
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  for (const int a : ancestors) {
    if (At(a).line.options.nStart <= 0) continue;
    const int ancestorStart = At(a).GetFitStartPeriod();
    if (ancestorStart >= start) start = ancestorStart;
  }
  return std::max(start, At(index).GetFitStartPeriod());
}

int CItemHierarchy::GetFirstFittedPeriod(int index) const {
  if (!IsValidIndex(index)) return -1;
  const CItem& item = At(index);
  return GetStartPeriod(index) + GetModelStartupPeriods(item.line.pModel.get(), item.nPpy);
}

int CItemHierarchy::GetLastForecastPeriod(int index) const {
  if (!IsValidIndex(index)) return -1;
  const int last = At(index).GetLastPeriod(true);
  if (!IsDiscontinued(index, false)) return last;
  return std::min(last, GetDiscontinuePeriod(index, false));
}

bool CItemHierarchy::IsActiveAt(int index, int period) const {
  const int carrier = FindDiscontinueCarrier(index);
  const int asked = carrier != -1 ? carrier : index;
  return IsValidIndex(asked) && At(asked).IsActiveAt(period);
}

// A pure computation over the item and its ancestors: it needs no lock, and concurrent
// callers on worker threads get the same answer.
int CItemHierarchy::GetForecastStartPeriod(int index) const {
  int first = LastFittingPeriod() + 1;
  if (index < 0) return first;
  for (int i = index; IsValidIndex(i); i = At(i).nParent) {
    const int launch = At(i).line.options.nLaunch;
    if (launch > 0 && launch >= first) first = launch;
  }
  return first;
}

void CItemHierarchy::DropDiscontinuedItems(std::vector<int>& indexes) const {
  const int lastFit = LastFittingPeriod();
  std::erase_if(indexes, [this, lastFit](int d) {
    return IsDiscontinued(d, false) && GetDiscontinuePeriod(d, false) <= lastFit;
  });
}

std::set<int> CItemHierarchy::CollectLiveChildren(int index, int period) const {
  std::set<int> live;
  if (!IsValidIndex(index)) return live;
  for (const int child : At(index).childIndexes) {
    if (IsInactiveOrDiscontinued(child) && GetDiscontinuePeriod(child, false) < period) continue;
    live.insert(child);
  }
  return live;
}

// Filled in index order: groups precede their members, so a member's look upwards meets the
// new entries of its ancestors.
bool CItemHierarchy::CacheDiscontinuePeriods() {
  std::map<int, int> previous;
  previous.swap(discontinueCache_);
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    const int value = IsDiscontinued(i, false) ? GetDiscontinuePeriod(i, false) : -1;
    discontinueCache_[i] = value;
  }
  return previous != discontinueCache_;
}

bool CItemHierarchy::CacheStartPeriods() {
  std::map<int, int> previous;
  previous.swap(startCache_);
  std::map<int, int> fresh;
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i)) fresh[i] = GetStartPeriod(i);
  }
  startCache_ = std::move(fresh);
  return previous != startCache_;
}

void CItemHierarchy::ClearPeriodCaches() {
  discontinueCache_.clear();
  startCache_.clear();
}

} // namespace vantrel
