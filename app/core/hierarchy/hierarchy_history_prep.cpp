// Preparation of the items' histories after data are read, and the passes the document runs
// again when dates or data change: trimming and gap filling, padding dead items, groups
// without valid members, inactive items and the groups' calendars and series.

#include <algorithm>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/exclusion_codes.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/utilities/year_index.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

int HistoryCount(const CItem& item) { return item.series[kSeriesHistory]->m_nCount; }
// The last period is inclusive: origin 25 with 12 values ends at 36. An empty history would give
// the period before its origin, so callers check the count first.
int LastPeriod(const CItem& item) { return item.GetOrigin() + HistoryCount(item) - 1; }

std::string CanonicalPathText(const CItem& item, bool descriptionWhenEmpty) {
  if (item.dataPath.empty() && descriptionWhenEmpty) return item.strDescription;
  return JoinStrings(item.dataPath, " > ");
}

} // namespace

// Works in two passes: trimming and filling each history, then, if the option asks for it, padding
// items that end early up to the latest end found. The return value is 0 on every path and carries
// no count.
int CItemHierarchy::ImputeAndPadHistories() {
  if (itemContext_ == nullptr) return 0;
  const bool diagnostic = itemContext_->IsDebugMode();
  const auto message = [this](const std::string& text, int index) {
    if (document_ != nullptr) document_->AddMessage(text, index);
  };
  int latestEnd = 0;
  bool anyEnd = false;
  for (auto& owned : items_) {
    CItem& item = *owned;
    const bool structural = item.bDefined && (item.line.nKind == kLineGroup || item.line.nKind == kLineEnd);
    if (structural || item.nExclusion != 0) continue;
    if (HistoryCount(item) > 0) {
      // Measured before TrimMissing, so periods trimmed off the end below still count towards the
      // common end. Helper lines take part as well.
      latestEnd = anyEnd ? std::max(latestEnd, LastPeriod(item)) : LastPeriod(item);
      anyEnd = true;
    }
    const bool helper = IsNonForecastKind(item.line.nKind);
    const _inivalex& options = *item.pOptions;
    CVariable& history = *item.series[kSeriesHistory];
    // The start year and period are passed by address so that they can move along with trimmed
    // leading values. Helpers use fixed settings here and in FillMissing instead of the item's
    // options for missing values.
    history.TrimMissing(options.NewProductsForecasting, &item.nY1, &item.nP1, item.nPpy,
                        helper ? 0 : options.LeadingZeroMissing, helper ? 0 : options.TrailingZeroMissing);
    if (history.m_nCount == 0) continue;
    const int before = history.m_nCount;
    const int changed = history.FillMissing(&item.nY1, &item.nP1, item.nPpy, helper ? 2 : options.Missing);
    // A changed count means the history was cut, which is reported in every mode. Values filled in
    // without a change of length are mentioned in debug mode only.
    if (history.m_nCount != before) {
      message(app::ReplaceFirst(platform::GetResourceString(kMsgHistoryTruncated), "%s",
                                CanonicalPathText(item, false)),
              -1);
    } else if (changed != 0 && diagnostic) {
      message("Advisory - missing values were imputed for " + CanonicalPathText(item, true), -1);
    }
  }
  if (itemContext_->GetOptions().PadOutDeadSKUs == 0) return 0;
  // The end is surveyed again because the first pass left out excluded lines, and this one does
  // not test the exclusion.
  for (const auto& item : items_) {
    if (item->IsDefinedEndItem() && HistoryCount(*item) > 0) {
      latestEnd = anyEnd ? std::max(latestEnd, LastPeriod(*item)) : LastPeriod(*item);
      anyEnd = true;
    }
  }
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!item.IsDefinedEndItem() || !item.HasCompleteCalendar() || HistoryCount(item) == 0) continue;
    // With a latest end of 48 and a last period of 45, three zeros are appended. An item already
    // at the latest end gives 0 and is left alone.
    const int added = latestEnd - LastPeriod(item);
    if (added <= 0) continue;
    CVariable& history = *item.series[kSeriesHistory];
    const int count = history.m_nCount + added;
    // The room is made before GetData is called, so the fill writes into the enlarged buffer, and
    // the count is raised once the zeros are in.
    history.EnsureSize(count);
    std::fill(history.GetData() + history.m_nCount, history.GetData() + count, 0.0);
    history.m_nCount = count;
    if (diagnostic) {
      message("Advisory - history for " + item.line.szName + " padded out " + std::to_string(added) +
                  " periods with zeroes",
              i);
    }
  }
  return 0;
}

void CItemHierarchy::CollectItemsWithDuplicateLabels(std::vector<int>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem()) continue;
    // Sorting a copy brings equal labels together and leaves the item's path in order: A > B > A
    // sorts to A, A, B and is found. Two empty labels count as equal too.
    std::vector<std::string> labels = item.dataPath;
    std::sort(labels.begin(), labels.end());
    if (std::adjacent_find(labels.begin(), labels.end()) != labels.end()) out.push_back(i);
  }
}

void CItemHierarchy::ReportDuplicateAttributeLabels() {
  if (document_ == nullptr) return;
  std::vector<int> duplicates;
  CollectItemsWithDuplicateLabels(duplicates);
  for (const int i : duplicates) {
    std::vector<std::string> path = At(i).dataPath;
    for (std::string& label : path) {
      // Changes the copy used for the message; the item's own label stays empty.
      if (label.empty()) label = "NULL";
    }
    document_->AddMessage("Advisory - duplicate attribute label in " + JoinStrings(path, " > "), i);
  }
}

// Walking backwards lets an exclusion climb level by level. A group is counted once, when
// it takes the code.
int CItemHierarchy::ExcludeGroupsWithoutValidChildren() {
  int count = 0;
  for (int i = Count() - 1; i >= 0; --i) {
    const CItem& item = At(i);
    if (item.nExclusion == 0 || !IsValidIndex(item.nParent)) continue;
    CItem& parent = At(item.nParent);
    // The parent's children are examined in full for each excluded child, so one valid child is
    // enough to keep the group.
    const bool allExcluded = std::all_of(parent.childIndexes.begin(), parent.childIndexes.end(),
                                         [this](int child) { return At(child).nExclusion != 0; });
    if (!allExcluded) continue;
    if (parent.nExclusion == 0) ++count;
    // Rewritten for each excluded child on the way up the list, so the code of the first child
    // remains: children with codes 5 and 7 leave the group with 5.
    parent.nExclusion = item.nExclusion;
  }
  return count;
}

// While there are no lines yet, the number of database levels answers instead of the depth.
bool CItemHierarchy::IsSingleLevel() const {
  if (Count() > 0) return GetMaxDepth() == 0;
  return document_ != nullptr && document_->GetDatabaseLevelCount() == 1;
}

bool CItemHierarchy::KeepsInactiveItems() const {
  return itemContext_ != nullptr && IsSingleLevel() && itemContext_->GetOptions().SkipDeadSKUs == 0;
}

// Sorts items and groups into active, inactive and excluded by comparing their histories with the
// historic window. The result counts the lines that became inactive by ending early, not those
// excluded for lack of usable history.
int CItemHierarchy::UpdateInactiveItems() {
  if (itemContext_ == nullptr) return 0;
  // The depth is computed afresh first because KeepsInactiveItems relies on it through
  // IsSingleLevel.
  ResetMaxDepth();
  GetMaxDepth();
  const int first = itemContext_->GetFirstHistoricPeriod();
  // The holdout is taken off the end: with a last period of 48 and a holdout of 6, a history
  // ending at 42 is still active and one ending at 41 is not.
  const int last = itemContext_->GetLastHistoricPeriod() - itemContext_->GetHoldout();
  const bool keepAlive = KeepsInactiveItems();
  int inactive = 0;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    const bool forecastKind =
        item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
    const bool hasHistory = HistoryCount(item) > 0;
    // Lines excluded for another reason are left untouched. One excluded for missing history is
    // judged again once it has some, and may be excluded again below.
    if (!forecastKind || !(item.nExclusion == 0 || (item.nExclusion == kExclusionNoHistory && hasHistory)))
      continue;
    // Cleared on the way down the list. A group stands before its members, so a mark set later by
    // an inactive member survives.
    item.bHasInactiveDescendant = false;
    if (item.nExclusion == kExclusionNoHistory) {
      item.nExclusion = 0;
      item.SetNeedsForecast(true, true);
    }
    // True when the history has no period in the window. For a window of 13 to 42, both 1 to 12
    // and 43 to 50 are excluded, while 1 to 20 goes on to the next test.
    if (!hasHistory || LastPeriod(item) < first || item.GetOrigin() > last) {
      // An empty item that may be forecast as a new product stays in play.
      if (!hasHistory && item.pOptions->NewProductsForecasting != 0) {
        item.bInactive = false;
      } else {
        item.nExclusion = kExclusionNoHistory;
        item.bForecastPending = false;
        // Marks a history that lies before the window; one that begins after it is excluded but
        // not inactive.
        item.bInactive = hasHistory && item.GetOrigin() < first;
      }
    } else if (LastPeriod(item) < last && !keepAlive) {
      item.bInactive = true;
      std::vector<int> ancestors;
      GetAncestors(i, ancestors);
      for (const int a : ancestors) At(a).SetHasInactiveDescendant(true);
      ++inactive;
    } else {
      item.bInactive = false;
    }
  }
  return inactive;
}

// Finds the span that covers the histories of all forecastable children. Returns false, with date
// and length untouched, when none has history. Members at 13 to 36 and 25 to 48 give a start of 13
// and a length of 36.
bool CItemHierarchy::GetGroupSpan(int endPeriod, const std::vector<int>& children, HistoryDate& date,
                                  int& length) const {
  int ppy = 0;
  int ppc = 0;
  int start = 0;
  int end = 0;
  bool anyHistory = false;
  bool countedEmpty = false;
  for (const int child : children) {
    if (!IsForecastableAt(child)) continue;
    const CItem& member = At(child);
    if (ppy == 0) ppy = member.nPpy;
    ppc = member.nPpc;
    if (HistoryCount(member) > 0) {
      start = anyHistory ? std::min(start, member.GetOrigin()) : member.GetOrigin();
      end = anyHistory ? std::max(end, LastPeriod(member)) : LastPeriod(member);
      anyHistory = true;
    } else if (member.pOptions->NewProductsForecasting != 0) {
      countedEmpty = true;
    }
  }
  if (!anyHistory) return false;
  const auto [year, period] = YearAndPeriod(start, ppy);
  date = {year, period, ppy, ppc};
  // An empty new-product member stretches the span to endPeriod: a start of 13 and an endPeriod of
  // 54 give 42 periods.
  length = (countedEmpty ? endPeriod : end) - start + 1;
  return true;
}

// Gives groups their calendar and a zero-filled series of the right length; no member values are
// summed here. The walk goes backwards so that inner groups have their calendar before the
// enclosing group reads it.
void CItemHierarchy::BuildGroupSeries(int endPeriod, int series) {
  int rememberedPpy = 0;
  int rememberedPpc = 0;
  bool fromMembers = false;
  for (int g = Count() - 1; g >= 0; --g) {
    if (!IsActiveGroup(g)) continue;
    CItem& group = At(g);
    const auto takeRemembered = [&] {
      group.nPpy = group.line.nPpy = rememberedPpy;
      group.nPpc = group.line.nPpc = rememberedPpc;
    };
    // An excluded group borrows the calendar last remembered from further down the list, and its
    // series is not touched.
    if (group.nExclusion != 0) {
      if (rememberedPpy != 0 && rememberedPpc != 0) takeRemembered();
      continue;
    }
    group.nPpy = 0;
    group.nPpc = 0;
    // The last child with both values set decides; children lacking either are ignored.
    for (const int child : group.childIndexes) {
      if (At(child).nPpy != 0 && At(child).nPpc != 0) {
        group.nPpy = At(child).nPpy;
        group.nPpc = At(child).nPpc;
      }
    }
    if (group.nPpy != 0 && group.nPpc != 0) {
      rememberedPpy = group.nPpy;
      rememberedPpc = group.nPpc;
      fromMembers = true;
    } else if (fromMembers) {
      takeRemembered();
    } else if (itemContext_ != nullptr) {
      rememberedPpy = itemContext_->GetPeriodsPerYear();
      rememberedPpc = document_ != nullptr ? document_->GetPeriodsPerCycle() : 0;
    }
    HistoryDate span;
    int length = 0;
    // Without any history among the members, the group keeps its start date and series as they
    // were.
    if (!GetGroupSpan(endPeriod, group.childIndexes, span, length)) continue;
    group.nY1 = span.nYear;
    group.nP1 = span.nPeriod;
    group.nPpy = group.line.nPpy = span.nPpy;
    group.nPpc = span.nPpc;
    CVariable& values = *group.series[static_cast<std::size_t>(series)];
    // The length can be negative when endPeriod lies before the start, so it is held at zero.
    const int count = std::max(length, 0);
    values.EnsureSize(count);
    values.Fill(count, 0.0);
    values.m_nCount = count;
  }
}

} // namespace vantrel
