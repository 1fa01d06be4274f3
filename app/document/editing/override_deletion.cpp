// Deleting the overrides and the comments of items.
#include "app/document/editing/override_deletion.h"

#include <algorithm>
#include <string>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Logged by both override deletes when the store returns a negative count. They return before
// memory is touched, so the items still agree with the database.
constexpr char kOverridesNotDeleted[] =
    "Error - the project database refused to delete the overrides; nothing was deleted.";
constexpr char kCommentsNotDeleted[] =
    "Error - the project database refused to delete the comments; nothing was deleted.";

// A valid end item or group without exclusion: the items whose overrides and comments count.
bool IsForecastableItem(const CItem* item) {
  return item != nullptr && IsForecastable(item->bDefined, item->line.nKind, item->nExclusion);
}

// Callers may use the active index as a main item index once this holds. A negative index, or one
// at or past the main item count, fails.
bool HasActiveMainItem(const CScriptDoc& doc) {
  return doc.GetActiveIndex() >= 0 && doc.GetActiveIndex() < doc.GetMainItemCount();
}

// The items' overrides in memory, once the database has let them go: the valid end items
// and groups without exclusion lose their overrides, override rows and inherited overrides.
void ClearOverridesInMemory(CScriptDoc& doc, const std::vector<int>& items) {
  for (const int index : items) ClearItemOverridesInMemory(doc, index);
}

// What follows every delete: the rows shown again, the recalculation sent at once (the
// delete commands wait for it), the navigator labels refreshed.
void FinishOverrideDeletion(CScriptDoc& doc) {
  RefreshOverrideRows(doc, kScopeAllItems, true);
  // The flag is set before the command goes out, so whatever the command triggers already finds it
  // set. While it stands, OnUpdateDeleteOverrides is false and all four delete handlers below do
  // nothing.
  doc.RunState().MarkRecalculationPending();
  doc.Dispatcher().Send({ID_DATA_RECALCULATE, 0, 0});
  RefreshItemLabels(doc);
}

} // namespace

// Counts from the items in memory, not from the database, with the test DeleteComments uses to
// erase: a valid time strictly below the limit. For a cut-off of 10:00, a comment from 9:59 counts
// and one from 10:00 does not. The two tests must change together, or the number in the question
// differs from what the items lose.
int CountCommentsOlderThan(const CScriptDoc& doc, const std::vector<int>& items,
                           const platform::OleDate& cutoff) {
  if (!cutoff.IsValid()) return 0;
  int count = 0;
  for (const int index : items) {
    const CItem* item = index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    count += static_cast<int>(std::count_if(
        item->comments.begin(), item->comments.end(),
        [&](const ItemComment& c) { return c.lastUpdated.IsValid() && c.lastUpdated < cutoff; }));
  }
  return count;
}

bool ConfirmDeletion(CScriptDoc& doc, int countTextId, int count) {
  return ConfirmDeletionText(doc, platform::GetResourceString(countTextId), count);
}

bool ConfirmDeletionText(CScriptDoc& doc, const std::string& countText, int count) {
  if (!doc.RunSession().MayAskUser()) return true;
  const std::string text = FormatTextArguments(countText, {std::to_string(count)}) + "\r\n\r\n" +
                           platform::GetResourceString(platform::kIdsOperationCannotBeUndone);
  // Only Ok counts as consent; any other answer cancels the delete. The count is not tested, so a
  // count of 0 is put to the user as well.
  return doc.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                           platform::PromptAnswer::Cancel}) == platform::PromptAnswer::Ok;
}

// The filter applies to the descendants only; the item itself is added unchecked and last. For
// item 4 with descendants 5 and 6, where 6 is excluded, the result is {5, 4}. An index outside the
// main items gives an empty list.
std::vector<int> ItemAndActiveDescendants(CScriptDoc& doc, int index) {
  if (index < 0 || index >= doc.GetMainItemCount()) return {};
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  std::vector<int> items;
  for (const int d : hierarchy.GetDescendantIndexes(index)) {
    if (IsForecastableItem(hierarchy.GetItem(d))) items.push_back(d);
  }
  items.push_back(index);
  return items;
}

std::vector<int> ActiveItemAndDescendants(CScriptDoc& doc) {
  if (!HasActiveMainItem(doc)) return {};
  return ItemAndActiveDescendants(doc, doc.GetActiveIndex());
}

std::set<int> OverrideRowsToDelete(const CScriptDoc& doc) {
  // The grid rows play no part in this mode. DeleteItemsOverrides83 hands the store the same {1},
  // so the count and the delete address the same rows.
  if (doc.Options().OverrideMode83 != 0) return {1};
  std::set<int> rows;
  // OverrideRows of 3 gives {1, 2, 3}. The floor of 1 still gives {1} for 0 or less, so the set is
  // never empty.
  for (int row = 1; row <= std::max(doc.Options().OverrideRows, 1); ++row) rows.insert(row);
  return rows;
}

bool OnUpdateDeleteOverrides(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateForecastMade && HasActiveMainItem(doc) &&
         !doc.RunState().IsRecalculationPending();
}

int CountItemsOverrides(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& rows) {
  return doc.Database().Overrides().CountItemsOverrides(items, rows, doc.Options().OverrideMode83 != 0);
}

// The option that selects the storage to count also selects the delete, so the number in the
// question belongs to the rows that go. A result of 0 can mean cancelled or nothing stored;
// callers cannot tell the two apart.
int DeleteItemsOverrides(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& rows) {
  const int count = CountItemsOverrides(doc, items, rows);
  if (!ConfirmDeletion(doc, platform::kIdsOverridesWillBeDeleted, count)) return 0;
  return doc.Options().OverrideMode83 != 0 ? DeleteItemsOverrides83(doc, items)
                                           : DeleteItemsIPOverrides(doc, items, rows);
}

int DeleteItemsIPOverrides(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& rows) {
  // The database goes first because clearing memory before a refusal would leave items without
  // overrides that are still stored.
  const int deleted = doc.Database().Overrides().DeleteItemsOverrides(items, rows, false);
  if (deleted < 0) {
    doc.AddMessage(kOverridesNotDeleted);
    return deleted;
  }
  ClearOverridesInMemory(doc, items);
  FinishOverrideDeletion(doc);
  return deleted;
}

int DeleteItemsOverrides83(CScriptDoc& doc, const std::vector<int>& items) {
  // The stored rows are marked deleted together with the items' inherited overrides.
  const int deleted = doc.Database().Overrides().DeleteItemsOverrides(items, {1}, true);
  if (deleted < 0) {
    doc.AddMessage(kOverridesNotDeleted);
    return deleted;
  }
  ClearOverridesInMemory(doc, items);
  // Placed after the clearing and before the recalculation is sent, so the audit sees the totals
  // as the delete itself left them.
  if (doc.IsDebugMode()) doc.MainHierarchy().AuditLevelTotals("After deleting override(s)", kSeriesAdjusted);
  FinishOverrideDeletion(doc);
  return deleted;
}

// Gathers holders from the stored records and from memory; the set keeps an item found in both
// from being passed twice. Holders can outnumber the counted items: a group with stored overrides
// in periods 5 and 6 and one child that only inherits them give a count of 2 and two holders.
int DeleteProjectOverrides83(CScriptDoc& doc) {
  std::set<int> holders;
  int count = 0;
  if (doc.Database().Connection().IsConnected()) {
    // The database's current override of each item and period is what the project holds.
    for (const auto& [index, records] : doc.Database().OverrideModes().ReadOverrideRecords()) {
      if (index < 0 || index >= doc.GetMainItemCount()) continue;
      holders.insert(index);
      count += static_cast<int>(records.size());
    }
  }
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    const CItem* item = doc.GetItem(index);
    if (!IsForecastableItem(item)) continue;
    // Memory supplies the count only without a connection. With one, the stored records were
    // counted above, and adding these would count the same overrides twice.
    if (!doc.Database().Connection().IsConnected()) count += static_cast<int>(item->overrideRecords.size());
    // An end item below an overridden group holds its share of the group's override.
    if (!item->overrideRecords.empty() || !item->overrideCells.Read().empty() ||
        !item->inheritedOverrides.Read().empty())
      holders.insert(index);
  }
  // Stops before the delete, which would otherwise go on to refresh the rows and send a
  // recalculation although nothing was held.
  if (holders.empty()) return 0;
  // Only the sign of the result matters here. The caller gets the count taken above, not the
  // store's number of deleted rows.
  if (DeleteItemsOverrides83(doc, {holders.begin(), holders.end()}) < 0) return -1;
  return count;
}

void OnDeleteOverridesItem(CScriptDoc& doc) {
  if (!OnUpdateDeleteOverrides(doc)) return;
  DeleteItemsOverrides(doc, {doc.GetActiveIndex()}, OverrideRowsToDelete(doc));
}

void OnDeleteOverridesBranch(CScriptDoc& doc) {
  if (!OnUpdateDeleteOverrides(doc)) return;
  DeleteItemsOverrides(doc, ActiveItemAndDescendants(doc), OverrideRowsToDelete(doc));
}

// Only a forecastable item in a project with a non-zero ProjCollabType is held to the level limit.
// With a HierLevelLimit of 3, such an item at depth 2 is refused and one at depth 3 or deeper is
// allowed.
bool CanItemHaveComments(const CScriptDoc& doc, int index) {
  if (index < 0 || index >= doc.GetMainItemCount()) return false;
  const CItem* item = doc.MainItems().GetItemAt(index);
  if (!IsForecastableItem(item)) return true;
  if (doc.ProjectSettings().ProjCollabType == 0) return true;
  // The item's level counts the item and its ancestors, from 1 at the top.
  return GetItemDepth(doc, index) >= doc.ProjectSettings().HierLevelLimit;
}

std::vector<int> CommentScopeItems(CScriptDoc& doc, DeleteCommentsScope scope) {
  std::vector<int> items;
  switch (scope) {
    case DeleteCommentsScope::ThisItem:
      if (HasActiveMainItem(doc)) items.push_back(doc.GetActiveIndex());
      break;
    case DeleteCommentsScope::ItemAndDescendants:
      items = ActiveItemAndDescendants(doc);
      break;
    case DeleteCommentsScope::AllItems:
      doc.MainHierarchy().CollectItemsInScope(items, kScopeAllItems, true, -1);
      break;
  }
  return items;
}

// The menu's deletes wait while the add-comment window shows: it holds the item's list.
bool OnUpdateDeleteCommentsItem(const CScriptDoc& doc) {
  // The item's own permission is tested only for the single-item command. The branch command stays
  // enabled, and DeleteComments drops the items that may not carry comments.
  return OnUpdateDeleteCommentsBranch(doc) && CanItemHaveComments(doc, doc.GetActiveIndex());
}

bool OnUpdateDeleteCommentsBranch(const CScriptDoc& doc) {
  return OnUpdateDeleteOverrides(doc) && !doc.Views().IsCommentWindowShown();
}

// The permission filter runs first, so the count, the database delete and the erase in memory all
// work on the same list. The number returned comes from the database, while the question shows the
// count in memory.
int DeleteComments(CScriptDoc& doc, const std::vector<int>& items, const platform::OleDate& limit) {
  std::vector<int> allowed;
  for (const int index : items) {
    if (CanItemHaveComments(doc, index)) allowed.push_back(index);
  }
  const int count = CountCommentsOlderThan(doc, allowed, limit);
  if (!ConfirmDeletion(doc, platform::kIdsCommentsWillBeDeleted, count)) return 0;
  // The count was 0 in both cases. Leaving here keeps the database and the project's modified flag
  // untouched.
  if (!limit.IsValid() || allowed.empty()) return 0;

  const int deleted = doc.Database().Comments().DeleteItemComments(allowed, limit);
  if (deleted < 0) {
    doc.AddMessage(kCommentsNotDeleted);
    return deleted;
  }
  doc.SetModified(true);
  for (const int index : allowed) {
    std::vector<ItemComment>& comments = doc.GetItem(index)->comments;
    std::erase_if(comments,
                  [&](const ItemComment& c) { return c.lastUpdated.IsValid() && c.lastUpdated < limit; });
    RefreshItemLabel(doc, index, true);
  }
  ShowActiveItemComments(doc);
  return deleted;
}

void OnDeleteCommentsItem(CScriptDoc& doc) {
  if (!OnUpdateDeleteCommentsItem(doc)) return;
  // With the present moment as the limit, every comment with a valid earlier time goes; one
  // stamped later than now stays.
  DeleteComments(doc, {doc.GetActiveIndex()}, app::GetCurrentUtcOleDateTime());
}

void OnDeleteCommentsBranch(CScriptDoc& doc) {
  if (!OnUpdateDeleteCommentsBranch(doc)) return;
  DeleteComments(doc, ActiveItemAndDescendants(doc), app::GetCurrentUtcOleDateTime());
}

} // namespace vantrel
