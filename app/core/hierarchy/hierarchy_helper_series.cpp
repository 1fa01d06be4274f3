// The helper-series collection: one root group with the helpers in the order they were
// added, closed by its "_END"; adding, refreshing, deleting (with the groups a deletion
// leaves empty) and inserting copies of lines.

#include <algorithm>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The helper's data: the line from the name, description, kind and history from the record,
// periods per year from the project.
std::unique_ptr<CItem> MakeHelper(ItemDocumentContext* context, const InputItemRecord& record,
                                  const std::string& name) {
  auto item = std::make_unique<CItem>(context);
  // The record is copied because the periods per year are overwritten below, and the caller's
  // record must keep its own value. Without a context the record's value stands.
  InputItemRecord data = record;
  if (context != nullptr) data.nPpy = context->GetPeriodsPerYear();
  item->SetFromSeriesData(data);
  item->SetLineText(name, true);
  // Set last so that the record's kind wins over whatever the line text produced. A kind of 0
  // leaves the line's own kind alone.
  if (record.nKind != 0) item->line.nKind = record.nKind;
  return item;
}

} // namespace

// Clamps the index to 0..Count(), so with 5 lines an index of 9 appends and -1 goes to the front.
// An empty entry goes into descendants_ at the same place, which keeps both lists in step. Parent
// indexes, child lists and the path map are not renumbered here, so the caller must relink. The
// returned reference is to the item itself, so it outlives a reallocation of the list.
CItem& CItemHierarchy::InsertItemAt(int index, std::unique_ptr<CItem> item) {
  const auto at = static_cast<std::ptrdiff_t>(std::clamp(index, 0, Count()));
  descendants_.emplace(descendants_.begin() + at);
  return **items_.insert(items_.begin() + at, std::move(item));
}

// Returns the first match, ignoring case, or -1. The kind is tested too, so a forecast item that
// happens to carry the same name is passed over.
int CItemHierarchy::FindHelperLine(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    if (IsNonForecastKind(At(i).line.nKind) && platform::EqualsNoCase(At(i).line.szName, name)) return i;
  }
  return -1;
}

void CItemHierarchy::SetHelperRootDescription() {
  if (Count() == 0) return;
  std::string text = platform::GetResourceString(kStrHelpersDescription);
  // Two lines are not helpers, the root and its "_END": a Count() of 5 shows "(3)", and a Count()
  // of 2 shows no number.
  if (Count() > 2) text += " (" + std::to_string(Count() - 2) + ")";
  At(0).strDescription = text;
}

// Returns the index of a newly added line, or -1 when a helper of that name already existed and
// was refreshed, so -1 is no failure. With relink false the parent links and child lists are left
// for the caller to rebuild, which suits adding many helpers in a row.
int CItemHierarchy::AddHelperItem(const InputItemRecord& record, const std::string& name, bool relink) {
  std::unique_ptr<CItem> helper = MakeHelper(itemContext_, record, name);
  int result = -1;
  if (Count() == 0) {
    CItem& root = AppendLine("_GROUP=" + platform::GetResourceString(kStrHelpersGroup));
    root.nParent = -1;
    root.nPpy = root.line.nPpy = itemContext_ != nullptr ? itemContext_->GetPeriodsPerYear() : 0;
    root.nPpc = root.line.nPpc = document_ != nullptr ? document_->GetPeriodsPerCycle() : 0;
    ItemPath rootPath;
    pathMap_[GetHelperRootPath(rootPath)] = 0;
    helper->nParent = 0;
    AppendItem(std::move(helper));
    AppendEndMarker();
    result = 1;
  } else {
    helper->nParent = 0;
    // The search uses the name held by the parsed line, not the raw argument, since that is what
    // the existing lines hold.
    const int existing = FindHelperLine(helper->line.szName);
    if (existing < 0) {
      result = Count() - 1; // before the root's "_END"
      InsertItemAt(result, std::move(helper));
    } else {
      // The existing object is overwritten in place, so its index and pointers to it stay valid.
      At(existing).CopyFrom(*helper, true);
    }
  }
  if (relink) {
    LinkGroupParents();
    RebuildChildLists();
  }
  // Comes after the insertion because the number in the text is taken from Count().
  SetHelperRootDescription();
  return result;
}

// Swaps the data of an existing helper and keeps its object and line text. Returns null when no
// helper has the name; nothing is added then.
CItem* CItemHierarchy::ReplaceHelperData(const InputItemRecord& record, const std::string& name) {
  const int index = FindHelperLine(name);
  if (index < 0) return nullptr;
  CItem& helper = At(index);
  // The old counts go to zero and the pointer to the set is cleared before the set is released, so
  // nothing of the old data is left when the new record is read in.
  for (CVariable& series : helper.series) series.m_nCount = 0;
  helper.mlSpace.pSet = nullptr;
  helper.mlSet.reset();
  InputItemRecord data = record;
  if (itemContext_ != nullptr) data.nPpy = itemContext_->GetPeriodsPerYear();
  helper.SetFromSeriesData(data);
  if (record.nKind != 0) helper.line.nKind = record.nKind;
  return &helper;
}

// Finds the highest group that would be left empty if the line at index, an only child, were
// deleted. It climbs while the parent has no siblings: for group 0 > group 1 > helper 2 it returns
// 0, but if group 0 has a second child it returns 1. A line without a parent returns itself.
int CItemHierarchy::GetDeletionRoot(int index) const {
  if (!IsValidIndex(index) || !IsValidIndex(At(index).nParent)) return index;
  const int parent = At(index).nParent;
  std::vector<int> siblings;
  if (IsValidIndex(At(parent).nParent)) {
    siblings = At(At(parent).nParent).childIndexes;
  } else {
    // Top-level lines of any kind but "_END", met at depth 0.
    int depth = 0;
    for (int i = 0; i < Count(); ++i) {
      const CItem& item = At(i);
      const bool end = item.bDefined && item.line.nKind == kLineEnd;
      // An "_END" lowers the depth before the test and a group raises it after, so a group counts
      // at its own level. For group, item, "_END", item the siblings are 0 and 3.
      if (end) --depth;
      if (depth == 0 && !end) siblings.push_back(i);
      if (item.bDefined && item.line.nKind == kLineGroup) ++depth;
    }
  }
  const bool alone = std::none_of(siblings.begin(), siblings.end(), [parent](int s) { return s != parent; });
  return alone ? GetDeletionRoot(parent) : parent;
}

// Takes out a line, or a group through its matching "_END", and hands ownership to the caller in
// list order. The block may begin above the requested line when emptied groups go with it, so
// first reports where it really began. An invalid index gives an empty block.
std::vector<std::unique_ptr<CItem>> CItemHierarchy::RemoveItemBlock(int index, int& first) {
  first = index;
  if (!IsValidIndex(index)) return {};
  std::vector<int> siblings;
  if (IsValidIndex(At(index).nParent)) {
    siblings = At(At(index).nParent).childIndexes;
  } else {
    for (int i = 0; i < Count(); ++i) {
      if (At(i).nParent == -1 && IsForecastableAt(i)) siblings.push_back(i);
    }
  }
  if (siblings.size() == 1 && siblings.front() == index) index = GetDeletionRoot(index);
  int last = index;
  if (IsActiveGroup(index)) {
    // Counts open groups to find the "_END" that belongs to this one: group, group, "_END", "_END"
    // counts 1, 2, 1, 0 and stops at the fourth line.
    int open = 0;
    for (int i = index; i < Count(); ++i) {
      const CItem& item = At(i);
      if (item.bDefined && item.line.nKind == kLineGroup) ++open;
      if (item.bDefined && item.line.nKind == kLineEnd && --open == 0) {
        last = i;
        break;
      }
    }
  }
  first = index;
  std::vector<std::unique_ptr<CItem>> removed(static_cast<std::size_t>(last - index + 1));
  // Removing from the bottom up keeps the remaining indexes valid, while the slot i - index
  // restores the list order.
  for (int i = last; i >= index; --i) removed[static_cast<std::size_t>(i - index)] = RemoveItemAt(i, false);
  RefreshPathItemMap();
  return removed;
}

// Undoes RemoveItemBlock and needs the first it reported, not the index it was asked for.
// Inserting backwards at one fixed place restores the order: C, B, A at 4 ends as A 4, B 5, C 6.
void CItemHierarchy::RestoreItemBlock(int first, std::vector<std::unique_ptr<CItem>> block) {
  for (auto it = block.rbegin(); it != block.rend(); ++it) InsertItemAt(first, std::move(*it));
  LinkGroupParents();
  RebuildChildLists();
  RefreshPathItemMap();
}

// The removed lines are destroyed on return. The result counts every line taken out, group and
// "_END" lines included, so it can exceed the number of ids, which skip lines with id 0.
int CItemHierarchy::DeleteHelper(int index, std::vector<int>& deletedIds) {
  deletedIds.clear();
  int first = index;
  const std::vector<std::unique_ptr<CItem>> removed = RemoveItemBlock(index, first);
  // Last to first, as the lines were taken out.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    if ((*it)->nDbItemId != 0) deletedIds.push_back((*it)->nDbItemId);
  return static_cast<int>(removed.size());
}

void CItemHierarchy::InsertItemCopy(const CItem& source, int index, const std::string& name) {
  auto copy = std::make_unique<CItem>(source, true);
  copy->line.szName = name;
  copy->line.Normalize();
  const bool forecastSource = source.bDefined &&
                              (source.line.nKind == kLineItem || source.line.nKind == kLineGroup) &&
                              source.nExclusion == 0;
  if (itemContext_ != nullptr && itemContext_->GetDocumentState() == 3 && forecastSource) {
    copy->SetNeedsForecast(true, true);
    copy->nFitOffset = 0;
    copy->ResizeForecastSeries(itemContext_->GetHoldout(), true);
  }
  // The copy must not share the source's database id; with 0, DeleteHelper reports no id for it.
  // Links are not rebuilt here, since InsertItemAt leaves that to its caller.
  copy->nDbItemId = 0;
  InsertItemAt(index, std::move(copy));
}

} // namespace vantrel
