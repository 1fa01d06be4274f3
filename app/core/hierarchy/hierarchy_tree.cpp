// The collection itself: item access and creation, the tree links built from the group
// brackets, ancestors, depths, path texts, index collections and inherited group flags.

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_table.h"
#include "platform/system/worker_threads.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// GetDescendantIndexes returns a reference, so an invalid index needs an empty list that outlives
// the call.
const std::vector<int> kNoIndexes;
// The items or group members one thread of a pass works at least.
constexpr std::size_t kWorkPerPassThread = 1000;

// Exclusion is not looked at: an active item line with a nonzero nExclusion still counts, so
// callers that need forecastable items test IsForecastableAt as well.
bool IsEndItem(const CItem& item) { return item.bDefined && item.line.nKind == kLineItem; }

// Copies the item's source series into its target at the periods where the source has a
// value, or wholly when no periods are given.
void CopyItemSeries(CItem& item, const std::set<int>& periods, int source, int target) {
  if (periods.empty()) {
    item.CopySeries(source, target);
    return;
  }
  // A period without a source value keeps whatever the target held, so a copy by periods never
  // clears a target value.
  for (const int p : periods) {
    if (item.HasSeriesValue(source, p))
      item.SetSeriesValue(target, p, item.GetSeriesValue(source, p, false), false);
  }
  // Most often the periods were the only ones that differed: the two then keep one array.
  item.series[static_cast<std::size_t>(target)]->ShareIfEqual(*item.series[static_cast<std::size_t>(source)]);
}

} // namespace

std::string JoinStrings(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += separator;
    out += texts[i];
  }
  return out;
}

CItemHierarchy::CItemHierarchy(ItemDocumentContext* items, HierarchyDocument* document)
    : itemContext_(items), document_(document) {}

CItemHierarchy::~CItemHierarchy() = default;

// Expects an empty collection: items are appended, while pathMap_ is replaced by a map whose
// indexes are positions in the other collection. They match only when the copies start at position
// 0.
void CItemHierarchy::CopyFrom(const CItemHierarchy& other, bool reparse) {
  pathMap_ = other.pathMap_;
  maxDepth_ = other.maxDepth_.load();
  for (int i = 0; i < other.Count(); ++i) {
    // The item copy leaves the tree members alone; the collection's links travel with it.
    auto copy = std::make_unique<CItem>(other.At(i), reparse);
    copy->childIndexes = other.At(i).childIndexes;
    copy->levelKeys = other.At(i).levelKeys;
    copy->dataPath = other.At(i).dataPath;
    copy->rawLevelKeys = other.At(i).rawLevelKeys;
    copy->inputPosition = other.At(i).inputPosition;
    items_.push_back(std::move(copy));
    // descendants_ runs parallel to items_, so both grow in the same step.
    descendants_.push_back(other.descendants_[static_cast<std::size_t>(i)]);
  }
}

void CItemHierarchy::SetDocument(ItemDocumentContext* items, HierarchyDocument* document) {
  itemContext_ = items;
  document_ = document;
  // Items hold their own pointer to the context, which would otherwise still point to the previous
  // one.
  for (auto& item : items_) item->pDoc = items;
}

CItem* CItemHierarchy::GetItem(int index) { return IsValidIndex(index) ? &At(index) : nullptr; }

const CItem* CItemHierarchy::GetItem(int index) const { return IsValidIndex(index) ? &At(index) : nullptr; }

// An index outside the collection appends at the end, wherever it pointed: with 3 items, asking
// for index 10 creates item 3. Callers must not assume the new item sits at the index they passed.
CItem& CItemHierarchy::GetOrCreateItem(int index) {
  if (IsValidIndex(index)) return At(index);
  return AppendItem(std::make_unique<CItem>(itemContext_));
}

// The returned reference survives later appends, because the vector moves the owning pointers and
// not the items. The tree links are not touched here: LinkGroupParents and then RebuildChildLists
// have to run before the new item shows up in them.
CItem& CItemHierarchy::AppendItem(std::unique_ptr<CItem> item) {
  items_.push_back(std::move(item));
  descendants_.emplace_back();
  return *items_.back();
}

CItem& CItemHierarchy::AppendLine(const std::string& lineText) {
  CItem& item = AppendItem(std::make_unique<CItem>(itemContext_));
  item.SetLineText(lineText, true);
  return item;
}

CItem& CItemHierarchy::AppendGroup(const std::string& name) { return AppendLine("_GROUP=" + name); }

CItem& CItemHierarchy::AppendEndMarker() { return AppendLine("_END"); }

// With destroyItems false, ownership passes to the caller, and dropping the result destroys the
// items after all. The path map and the caches go in both cases, since they describe items that
// are no longer here; -1 makes GetMaxDepth compute again.
std::vector<std::unique_ptr<CItem>> CItemHierarchy::RemoveAll(bool destroyItems) {
  std::vector<std::unique_ptr<CItem>> released;
  if (!destroyItems) released = std::move(items_);
  items_.clear();
  descendants_.clear();
  pathMap_.clear();
  discontinueCache_.clear();
  overrideRows_.clear();
  startCache_.clear();
  maxDepth_ = -1;
  return released;
}

int CItemHierarchy::FindItemByPath(const ItemPath& path) const {
  const auto found = pathMap_.find(path);
  return found == pathMap_.end() ? -1 : found->second;
}

// Compares without regard to case and returns the first match in list order, whatever its kind and
// whether or not it is active.
const CItem* CItemHierarchy::FindItemByName(const std::string& name) const {
  for (const auto& item : items_) {
    if (platform::EqualsNoCase(item->line.szName, name)) return item.get();
  }
  return nullptr;
}

void CItemHierarchy::ReportNearestPaths(const ItemPath& path) const {
  if (document_ == nullptr || pathMap_.empty()) return;
  // The path must lie strictly between the first and the last key. That guarantees that
  // lower_bound finds an entry and that this entry has a predecessor, so std::prev is valid. With
  // keys A, C and F, path D reports C and F, while path G reports nothing.
  if (!(pathMap_.begin()->first < path) || !(path < pathMap_.rbegin()->first)) return;
  const auto next = pathMap_.lower_bound(path);
  const auto previous = std::prev(next);
  const auto report = [this](int label, const PathItemMap::value_type& entry) {
    document_->AddMessage("   " + platform::GetResourceString(label) + ": " + JoinStrings(entry.first, " > "),
                          entry.second);
  };
  report(kStrPreviousPath, *previous);
  report(kStrNextPath, *next);
}

// One pass with a stack of open groups. An "_END" that closes nothing stops the pass: the
// items after it keep their old parents, and the caller treats the script as broken.
int CItemHierarchy::LinkGroupParents() {
  // The -1 at the bottom is the parent of top-level items. For the lines group, item, _END, item
  // the parents become -1, 0, 0, -1.
  std::vector<int> open{-1};
  for (auto& item : items_) {
    const int kind = item->line.nKind;
    // An inactive group line opens nothing, so its _END has to be inactive too; an active one
    // would close the enclosing group instead.
    if (!item->bDefined || (kind != kLineGroup && kind != kLineEnd)) {
      item->nParent = open.back();
      continue;
    }
    // Set before the stack changes, so a group hangs below the group around it and not below
    // itself, and an _END belongs to the group it closes.
    item->nParent = open.back();
    if (kind == kLineGroup) {
      open.push_back(static_cast<int>(&item - items_.data()));
      continue;
    }
    open.pop_back();
    // Only the -1 was left to pop, so no group was open.
    if (open.empty()) return kMsgEndWithoutGroup;
  }
  return open.size() > 1 ? kMsgGroupNotClosed : 0;
}

// Works from nParent, so LinkGroupParents has to run first. The first loop lists direct children
// and marks empty groups; the second collects the descendants of all levels.
void CItemHierarchy::RebuildChildLists() {
  for (int g = 0; g < Count(); ++g) {
    CItem& group = At(g);
    if (!IsActiveGroup(g)) continue;
    group.childIndexes.clear();
    int nesting = 0;
    for (int i = g + 1; i < Count(); ++i) {
      const CItem& item = At(i);
      if (item.bDefined && item.line.nKind == kLineGroup) ++nesting;
      // A nested group's _END only undoes its own increment; the group's own _END takes the count
      // below zero and ends the scan. With one subgroup the count runs 0, 1, 0, -1.
      if (item.bDefined && item.line.nKind == kLineEnd && --nesting < 0) break;
      const bool listed =
          (item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup)) ||
          IsNonForecastKind(item.line.nKind);
      if (item.nParent == g && listed) group.childIndexes.push_back(i);
    }
    // An exclusion set earlier keeps its reason. Any listed child counts, even an excluded one, so
    // a group that holds nothing but an empty group is not marked itself.
    if (group.childIndexes.empty() && group.nExclusion == 0) group.nExclusion = kExclusionEmptyGroup;
  }
  // Needs a loop of its own: the collection leaves out items that are not forecastable, which
  // depends on nExclusion, and the loop above may still set that for groups further down the list.
  for (int i = 0; i < Count(); ++i) {
    auto& descendants = descendants_[static_cast<std::size_t>(i)];
    descendants.clear();
    if (IsActiveGroup(i) && At(i).nExclusion == 0) CollectDescendants(i, descendants, true);
  }
}

int CItemHierarchy::GetChildItems(int index, std::vector<CItem*>& out) {
  out.clear();
  if (!IsValidIndex(index)) return 0;
  for (const int child : At(index).childIndexes) out.push_back(&At(child));
  return static_cast<int>(out.size());
}

// For an invalid index the output stays as it was, whereas GetChildItems empties it.
void CItemHierarchy::GetChildIndexes(int index, std::vector<int>& out) const {
  if (IsValidIndex(index)) out = At(index).childIndexes;
}

const std::vector<int>& CItemHierarchy::GetDescendantIndexes(int index) const {
  return IsValidIndex(index) ? descendants_[static_cast<std::size_t>(index)] : kNoIndexes;
}

void CItemHierarchy::GetSiblingIndexes(int index, std::vector<int>& out, bool forecastableOnly) const {
  out.clear();
  if (!IsValidIndex(index)) return;
  const int parent = At(index).nParent;
  if (parent >= 0) {
    out = At(parent).childIndexes;
    return;
  }
  // Top-level items are found by counting brackets. An _END lowers the count before the test and a
  // group raises it after, so a top-level group is listed but its members are not. For group,
  // item, _END, item the result is 0 and 3, provided both pass the forecastable test when it is
  // asked for.
  int nesting = 0;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (item.bDefined && item.line.nKind == kLineEnd) --nesting;
    if (nesting == 0 && item.line.nKind != kLineEnd && (!forecastableOnly || IsForecastableAt(i)))
      out.push_back(i);
    if (item.bDefined && item.line.nKind == kLineGroup) ++nesting;
  }
}

// Walks from the parent upwards and returns the nearest ancestor that passes the test, or -1; the
// item itself is never tested. An inactive item ends the walk: it can still be returned as an
// ancestor, but nothing above it is reached.
template <typename Test>
int CItemHierarchy::FindAncestor(int index, Test test) const {
  int current = index;
  while (IsValidIndex(current) && At(current).bDefined && At(current).nParent >= 0) {
    current = At(current).nParent;
    if (test(current)) return current;
  }
  return -1;
}

int CItemHierarchy::GetAncestors(int index, std::vector<int>& out) const {
  out.clear();
  // The test refuses every ancestor, so the walk covers the whole chain and collects it nearest
  // first. Reversed, it runs from the top down, which GetTimeFence relies on when it looks for the
  // nearest fence from the back.
  FindAncestor(index, [&out](int ancestor) {
    out.push_back(ancestor);
    return false;
  });
  std::reverse(out.begin(), out.end());
  return static_cast<int>(out.size());
}

int CItemHierarchy::GetAncestorNames(int index, std::vector<std::string>& out) const {
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  out.clear();
  for (const int a : ancestors) out.push_back(At(a).line.szName);
  return static_cast<int>(out.size());
}

int CItemHierarchy::GetPathNames(int index, std::vector<std::string>& out) const {
  GetAncestorNames(index, out);
  if (IsValidIndex(index)) out.push_back(At(index).line.szName);
  return static_cast<int>(out.size());
}

int CItemHierarchy::GetLevelNames(int index, std::vector<std::string>& out) const {
  GetPathNames(index, out);
  // Every row gets at least one name per level. With a deepest level of 2, an item b below
  // top-level group A yields A, b, NULL. Without forecastable items GetMaxDepth is -1 and nothing
  // is padded.
  const auto wanted = static_cast<std::size_t>(std::max(GetMaxDepth() + 1, 0));
  while (out.size() < wanted) out.emplace_back("NULL");
  return static_cast<int>(out.size());
}

// The depth follows parent links without the active test of the upward walks, so a member of
// an inactive group still counts the levels above it.
int CItemHierarchy::GetDepth(int index) const { return GetLevel(index); }

int CItemHierarchy::GetLevel(int index) const {
  int depth = 0;
  for (int p = IsValidIndex(index) ? At(index).nParent : -1; IsValidIndex(p); p = At(p).nParent) ++depth;
  return depth;
}

int CItemHierarchy::GetMaxDepth() const {
  const int cached = maxDepth_.load();
  // The result is kept until maxDepth_ is set back to -1, so a changed tree needs that reset.
  // Without forecastable items the result is itself -1, and each call scans again.
  if (cached != -1) return cached;
  int deepest = -1;
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i)) deepest = std::max(deepest, GetDepth(i));
  }
  maxDepth_ = deepest;
  return deepest;
}

bool CItemHierarchy::IsDescendantOf(int index, int ancestor) const {
  return FindAncestor(index, [ancestor](int a) { return a == ancestor; }) >= 0;
}

int CItemHierarchy::FindIndexesAncestor(int index) const {
  return FindAncestor(index, [this](int a) { return At(a).line.bIndexes != 0; });
}

int CItemHierarchy::FindTopDownAncestor(int index) const {
  return FindAncestor(index, [this](int a) { return At(a).line.bTopDown != 0; });
}

int CItemHierarchy::FindCallAncestor(int index) const {
  return FindAncestor(index, [this](int a) { return At(a).line.bCall != 0; });
}

std::string CItemHierarchy::GetItemPathText(int index, int ancestorCount) const {
  std::vector<std::string> names;
  const int count = GetAncestorNames(index, names);
  // A count of -1, or one above the number of ancestors, means all of them. With ancestors A, B, C
  // and item d, a count of 2 starts at 1 and gives "B > C > d"; 0 gives just "d".
  const int start = (ancestorCount == -1 || ancestorCount > count) ? 0 : count - ancestorCount;
  std::string text;
  for (int i = start; i < count; ++i) text += names[static_cast<std::size_t>(i)] + " > ";
  if (IsValidIndex(index)) text += At(index).line.szName;
  return text;
}

// Appends to what the caller's list already holds, unlike CollectListedItems, which empties it
// first.
void CItemHierarchy::CollectForecastableItems(std::vector<int>& out) const {
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i)) out.push_back(i);
  }
}

void CItemHierarchy::CollectListedItems(std::vector<int>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    const bool tree = item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
    if (tree || IsNonForecastKind(item.line.nKind)) out.push_back(i);
  }
}

// The members of a group form one contiguous run after it, so the walk ends at the first item
// that does not hang below the group (or is not active).
void CItemHierarchy::CollectDescendants(int index, std::vector<int>& out, bool forecastableOnly) const {
  if (!IsValidIndex(index)) return;
  for (int i = index + 1; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.bDefined || item.nParent < 0) break;
    // The cheap test for a direct child comes first; deeper members need a walk up from their
    // parent. The group's own _END has the group as its parent, so the loop passes it and stops at
    // the item after it.
    if (item.nParent != index && !IsDescendantOf(item.nParent, index)) break;
    if (forecastableOnly && !IsForecastableAt(i)) continue;
    out.push_back(i);
  }
}

// The depth counts from the top of the tree, not from the group: the direct children of a group at
// depth 1 are at depth 2.
void CItemHierarchy::CollectDescendantsAtLevel(int index, int depth, std::vector<int>& out) const {
  out.clear();
  for (const int d : GetDescendantIndexes(index)) {
    if (GetDepth(d) == depth) out.push_back(d);
  }
}

void CItemHierarchy::CollectEndItemsWithCanonicalPath(int index, std::vector<int>& out) const {
  std::vector<int> below;
  CollectDescendants(index, below, true);
  for (const int d : below) {
    if (At(d).line.nKind == kLineItem && !At(d).dataPath.empty()) out.push_back(d);
  }
}

// The item itself is part of the result when it is forecastable. Names must match exactly here,
// including case, unlike in FindItemByName.
void CItemHierarchy::CollectItemsAtSameLevel(int index, std::vector<int>& out, bool sameName) const {
  if (!IsValidIndex(index)) return;
  const int depth = GetDepth(index);
  const std::string& name = At(index).line.szName;
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i) || GetDepth(i) != depth) continue;
    if (sameName && At(i).line.szName != name) continue;
    out.push_back(i);
  }
}

void CItemHierarchy::CollectItemsUpToLevel(int index, std::vector<int>& out) const {
  if (!IsValidIndex(index)) return;
  const int depth = GetDepth(index);
  // One scan per level puts all items of a higher level before those of a lower one, in list order
  // within each level.
  for (int level = 0; level <= depth; ++level) {
    for (int i = 0; i < Count(); ++i) {
      if (IsForecastableAt(i) && GetDepth(i) == level) out.push_back(i);
    }
  }
}

void CItemHierarchy::CollectLineage(int index, std::set<int>& out, bool includeItem) const {
  out.clear();
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  out.insert(ancestors.begin(), ancestors.end());
  if (includeItem && IsValidIndex(index)) out.insert(index);
  const auto& descendants = GetDescendantIndexes(index);
  out.insert(descendants.begin(), descendants.end());
}

// Only flags of ancestors count; the item's own bTopDown plays no part.
bool CItemHierarchy::InheritsTopDown(int index) const {
  return IsValidIndex(index) && At(index).bDefined && FindTopDownAncestor(index) >= 0;
}

bool CItemHierarchy::InheritsCall(int index) const {
  return IsValidIndex(index) && At(index).bDefined && FindCallAncestor(index) >= 0;
}

bool CItemHierarchy::InheritsIndexes(int index) const {
  return IsValidIndex(index) && At(index).bDefined && FindIndexesAncestor(index) >= 0;
}

bool CItemHierarchy::InheritsCallTotal(int index) const {
  if (!InheritsCall(index) || At(index).nParent < 0) return false;
  // The CALL flag may come from any ancestor, but the total is the direct parent's, and an error
  // or an unavailable value counts as no total.
  const CellValue total = GetCallTotal(At(index).nParent);
  return total.value != kMissingValue && !total.bError && !total.bNotAvailable;
}

bool CItemHierarchy::IsForecastDerived(int index) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  if (item.nParent >= 0) {
    if (item.bDefined && FindTopDownAncestor(index) >= 0) return true;
    if (InheritsCallTotal(index)) return true;
  }
  if (!item.bDefined || item.line.nKind != kLineGroup || item.line.bTopDown != 0) return false;
  // A group with CALL and a valid CALL total is split by its children's CALL values, so it is
  // not derived from them; every other group is the sum of its members.
  if (item.line.bCall == 0) return true;
  // Without a usable total there is nothing to split among the children, so the group falls back
  // to being the sum of its members.
  const CellValue total = GetCallTotal(index);
  return total.value == kMissingValue || total.bError || total.bNotAvailable;
}

void CItemHierarchy::MarkForecastPending(int index) { At(index).SetNeedsForecast(true, true); }

// The item itself is marked but not counted: a group with three forecastable descendants marks
// four items and returns 3.
int CItemHierarchy::MarkDescendantsForecastPending(int index) {
  if (!IsValidIndex(index)) return 0;
  MarkForecastPending(index);
  int marked = 0;
  for (const int d : GetDescendantIndexes(index)) {
    if (!IsForecastableAt(d)) continue;
    MarkForecastPending(d);
    ++marked;
  }
  return marked;
}

int CItemHierarchy::MarkAncestorsForecastPending(int index) {
  if (!IsValidIndex(index)) return 0;
  MarkForecastPending(index);
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  int marked = 0;
  for (const int a : ancestors) {
    if (!IsForecastableAt(a)) continue;
    MarkForecastPending(a);
    ++marked;
  }
  return marked;
}

int CItemHierarchy::MarkItemSetForecastPending(const std::set<int>& indexes) {
  int marked = 0;
  for (const int i : indexes) {
    if (!IsForecastableAt(i)) continue;
    MarkForecastPending(i);
    ++marked;
  }
  return marked;
}

int CItemHierarchy::SetAllForecastsPending(bool pending) {
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    At(i).SetNeedsForecast(pending, pending);
    ++count;
  }
  return count;
}

bool CItemHierarchy::AnyForecastPending() const {
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!IsForecastableAt(i) || !item.bForecastPending) continue;
    // A pending item with an inactive descendant counts only while SkipDeadSKUs is on.
    if (!item.bHasInactiveDescendant || item.pOptions->SkipDeadSKUs != 0) return true;
  }
  return false;
}

void CItemHierarchy::CopySeriesForAllItems(int source, int target) {
  for (auto& item : items_) {
    if (item->HasForecast()) item->CopySeries(source, target);
  }
}

void CItemHierarchy::CopySeriesForItems(const std::set<int>& indexes, const std::set<int>& periods,
                                        int source, int target) {
  // An empty index set stands for all items with a forecast, and their series are then copied
  // whole, without regard to the periods.
  if (indexes.empty()) {
    CopySeriesForAllItems(source, target);
    return;
  }
  // Invalid indexes and items without a forecast drop out before the work is divided. As the
  // indexes come from a set, no item appears twice and no two threads write to the same one.
  std::vector<CItem*> items;
  for (const int i : indexes) {
    if (IsValidIndex(i) && At(i).HasForecast()) items.push_back(&At(i));
  }
  // Each copy reads and writes its own item's series alone, so a large set is shared out
  // among the run's threads.
  platform::ForEachChunk(items.size(), PassThreads(items.size()), [&](std::size_t begin, std::size_t end) {
    for (std::size_t n = begin; n < end; ++n) CopyItemSeries(*items[n], periods, source, target);
  });
}

unsigned CItemHierarchy::PassThreads(std::size_t work) const {
  const bool multiThread = itemContext_ != nullptr && itemContext_->GetOptions().UseMultiThread != 0;
  // Integer division: 999 items give 0 and 3500 give 3, so a thread is only asked for per full
  // thousand.
  return platform::CrewThreads(work / kWorkPerPassThread, platform::WorkerThreadCount(multiThread));
}

void CItemHierarchy::FillGroupSeries(int series, double value) {
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i) && At(i).line.nKind == kLineGroup) At(i).FillSeries(series, value);
  }
}

bool CItemHierarchy::IsOverrideLockedAt(int index, int period) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  if (IsEndItem(item)) {
    const auto found = item.overrideRecords.find(period);
    return found != item.overrideRecords.end() && found->second.bLock;
  }
  // A group is locked when all its children are. all_of is true for an empty list, so a child that
  // is no end item and has no children of its own does not keep its group from counting as locked.
  return std::all_of(item.childIndexes.begin(), item.childIndexes.end(),
                     [this, period](int child) { return IsOverrideLockedAt(child, period); });
}

int CItemHierarchy::CountActiveEndItems() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const auto& item) { return IsEndItem(*item); }));
}

int CItemHierarchy::CountItemsWithOverrides() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->HasAnyOverride(); }));
}

bool CItemHierarchy::AnyEndItemHasInheritedOverride() const {
  for (int i = 0; i < Count(); ++i) {
    if (IsEndItem(At(i)) && IsForecastableAt(i) && At(i).HasInheritedOverrideInHorizon()) return true;
  }
  return false;
}

bool CItemHierarchy::HasDuplicateRowNames() const {
  std::set<std::string> names;
  for (const auto& item : items_) {
    // insert reports false for a name already in the set, which ends the search at the first
    // repeat.
    if (IsNonForecastKind(item->line.nKind) && !names.insert(item->line.szName).second) return true;
  }
  return false;
}

void CItemHierarchy::SetSourceLine(int lineNumber) {
  for (auto& item : items_) item->nLineIndex = lineNumber;
}

int CItemHierarchy::FindIndexOfNavigatorNode(std::uint64_t node) const {
  // Zero means no node; without this test it would match the first item whose hNavigatorItem is
  // zero.
  if (node == 0) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (At(i).hNavigatorItem == node) return i;
  }
  return -1;
}

// False for an index out of range, so loops over stored index sets can call it without a check of
// their own.
bool CItemHierarchy::IsForecastableAt(int index) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

// Says nothing about exclusion: an excluded group is still active, which is why RebuildChildLists
// tests nExclusion separately.
bool CItemHierarchy::IsActiveGroup(int index) const {
  return IsValidIndex(index) && At(index).bDefined && At(index).line.nKind == kLineGroup;
}

} // namespace vantrel
