// Whole-collection checks after data are read (calendar and shape), clearing of per-item
// side data before it is loaded again, and structural removals.

#include <algorithm>
#include <cstdio>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Checks, clears and trims the flat item list, in which a group row opens a nesting level and an
// end row closes it. The checks and counts leave the items as they are. The clearing methods each
// reset one kind of side data on the rows they select, and overrides are cleared through
// ClearOverridesForItems. Only the removals change the list itself, and they go through
// RemoveItemAt, which shifts the index of later rows.
bool IsListedRow(const CItem& item) {
  return (item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup)) ||
         IsNonForecastKind(item.line.nKind);
}

// The message text with its first "%s" replaced by the argument (appended when the text has
// none), so a translated text can never read a missing argument.
std::string FormatWithText(const std::string& format, const std::string& argument) {
  // The argument is inserted as plain text, so a percent sign in an item name has no effect.
  const auto at = format.find("%s");
  if (at == std::string::npos) return format.empty() ? argument : format + " " + argument;
  return format.substr(0, at) + argument + format.substr(at + 2);
}

} // namespace

// Returns true when something differs, not when the check passes; without an item context it
// returns false. One item can cause two messages, one for each calendar value.
bool CItemHierarchy::CheckPeriodicity() const {
  if (itemContext_ == nullptr) return false;
  int standard = itemContext_->GetPeriodsPerYear();
  // A flat project has no seasonal cycle to agree on: depth 0, or before items exist one
  // database level.
  const bool flat =
      Count() > 0 ? GetMaxDepth() == 0 : document_ != nullptr && document_->GetDatabaseLevelCount() == 1;
  const int cycle = document_ == nullptr ? 0 : document_->GetPeriodsPerCycle();
  bool any = false;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem() && !IsNonForecastKind(item.line.nKind)) continue;
    // With no periods per year set for the project, the first checked item sets the standard: for
    // 12, 12, 4 only the third item is reported.
    if (standard == 0) standard = item.nPpy;
    const auto report = [&](int stringId) {
      std::vector<std::string> names;
      GetPathNames(i, names);
      if (document_ != nullptr) {
        document_->AddMessage(
            FormatWithText(platform::GetResourceString(stringId), JoinStrings(names, " > ")), i);
      }
      // Set even without a document to take the message, so the result does not depend on it.
      any = true;
    };
    if (item.nPpy != standard) report(kMsgPeriodsPerYearDiffer);
    if (!flat && item.nPpc != cycle) report(kMsgPeriodsPerCycleDiffer);
  }
  return any;
}

// Counts distinct values over the end items: 12, 12 and 4 give 2. No end items give 0.
int CItemHierarchy::CountPeriodicities() const {
  std::set<int> values;
  for (const auto& item : items_) {
    if (item->IsDefinedEndItem()) values.insert(item->nPpy);
  }
  return static_cast<int>(values.size());
}

bool CItemHierarchy::HasIndexesGroup() const {
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i) && At(i).line.nKind == kLineGroup && At(i).line.bIndexes != 0) return true;
  }
  return false;
}

// Returns the first defined end item that is not at the deepest level, or -1 when they all are.
int CItemHierarchy::FindEndItemOffMaxDepth() const {
  const int deepest = GetMaxDepth();
  for (int i = 0; i < Count(); ++i) {
    if (At(i).IsDefinedEndItem() && GetDepth(i) != deepest) return i;
  }
  return -1;
}

// Adds to counts without clearing it, so a caller can gather several collections in one map.
void CItemHierarchy::CountDescriptionsByDepth(std::map<int, std::map<std::string, int>>& counts) const {
  int depth = 0;
  for (const auto& item : items_) {
    const bool group = item->bDefined && item->line.nKind == kLineGroup;
    const bool end = item->bDefined && item->line.nKind == kLineEnd;
    // Counted before the depth changes, so a group belongs to the depth it stands at and its
    // members to the next. Group A with item B inside gives A at depth 0 and B at depth 1, and the
    // end row returns to 0.
    if (IsListedRow(*item)) ++counts[depth][item->strDescription];
    if (group) ++depth;
    if (end) --depth;
  }
}

// The result is the number of forecastable items handled, including those that had no override to
// clear.
int CItemHierarchy::ClearOverridesForItems(const std::vector<int>& indexes) {
  int cleared = 0;
  for (const int i : indexes) {
    if (!IsForecastableAt(i)) continue;
    At(i).ClearOverrides();
    ++cleared;
  }
  return cleared;
}

// Returns the number of item and period pairs, while holders receives the items: one item with
// overrides in two of the periods gives a total of 2 and one holder.
int CItemHierarchy::CountOverridesInPeriods(const std::vector<int>& indexes, std::vector<int>& holders,
                                            const std::set<int>& periods) const {
  holders.clear();
  int total = 0;
  for (const int i : indexes) {
    if (!IsForecastableAt(i)) continue;
    const CItem& item = At(i);
    const auto held =
        std::count_if(periods.begin(), periods.end(), [&](int p) { return item.HoldsOverrideAt(p); });
    if (held > 0) holders.push_back(i);
    total += static_cast<int>(held);
  }
  return total;
}

int CItemHierarchy::ClearAllOverrides() {
  std::vector<int> all;
  CollectForecastableItems(all);
  return ClearOverridesForItems(all);
}

// Only end items that have a data path lose their conversion rows; other rows keep theirs.
void CItemHierarchy::ClearUnitFactors() {
  for (auto& item : items_) {
    if (item->IsDefinedEndItem() && !item->dataPath.empty()) item->conversionRows.Reset();
  }
}

void CItemHierarchy::ClearFilterValues() {
  for (auto& item : items_) {
    if (IsListedRow(*item)) item->attributeValues.clear();
  }
}

void CItemHierarchy::ClearAncillaryValues() {
  for (auto& item : items_) {
    if (IsListedRow(*item)) item->definitionValues.clear();
  }
}

void CItemHierarchy::ClearDatabaseIds(bool keepEndItems) {
  for (auto& item : items_) {
    if (!(keepEndItems && item->IsDefinedEndItem())) item->nDbItemId = 0;
  }
}

// Hands the item to the caller, or destroys it and returns null; an invalid index gives null too.
// Indexes behind the removed row drop by one, and indexes stored elsewhere, such as nParent, are
// not renumbered here.
std::unique_ptr<CItem> CItemHierarchy::RemoveItemAt(int index, bool destroy) {
  if (!IsValidIndex(index)) return nullptr;
  const auto at = static_cast<std::ptrdiff_t>(index);
  std::unique_ptr<CItem> removed = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + at);
  // This list runs parallel to items_, so both must lose the same position.
  descendants_.erase(descendants_.begin() + at);
  if (destroy) removed.reset();
  return removed;
}

int CItemHierarchy::RemoveEmptyGroups() {
  int removed = 0;
  bool again = true;
  // Removing an inner group can leave its outer group empty, and the scan is already past that
  // one. For G1 G2 E2 E1 the first pass removes G2 and E2, the second G1 and E1, and the result is
  // 2.
  while (again) {
    again = false;
    for (int i = 0; i + 1 < Count(); ++i) {
      const CItem& group = At(i);
      const CItem& next = At(i + 1);
      if (!(group.bDefined && group.line.nKind == kLineGroup && next.bDefined && next.line.nKind == kLineEnd))
        continue;
      // The end row goes first, while i still points at its group. Both references above are
      // invalid from here on.
      RemoveItemAt(i + 1, true);
      RemoveItemAt(i, true);
      ++removed;
      again = true;
      // Cancels the loop's increment, so the row that moved into this position is looked at next.
      --i;
    }
  }
  return removed;
}

} // namespace vantrel
