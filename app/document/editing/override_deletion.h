// Deleting the overrides and the comments of items: the item context menu's "Delete
// Overrides From..." and "Delete Comments From..." entries for the active item and for the
// active item with its descendants. Each counts what will go, asks once (a run without a
// user does not ask), deletes from the project database first and from the items only what
// the database let go, so a refused delete leaves database and items as they were.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_DELETE_OVERRIDES_ITEM = 3460;
inline constexpr int ID_DELETE_OVERRIDES_BRANCH = 3461;
inline constexpr int ID_DELETE_COMMENTS_ITEM = 3660;
inline constexpr int ID_DELETE_COMMENTS_BRANCH = 3661;

// The item's active descendants that are end items or groups without exclusion, then the
// item; ActiveItemAndDescendants for the active item, empty without an active main item.
std::vector<int> ItemAndActiveDescendants(CScriptDoc& doc, int index);
std::vector<int> ActiveItemAndDescendants(CScriptDoc& doc);

// The one question of a delete: the count (the string's "%s"), then that it cannot be
// undone. A run without a user was asked for the delete and does it.
bool ConfirmDeletion(CScriptDoc& doc, int countTextId, int count);
// The same question with the count's text given ("%s" the count).
bool ConfirmDeletionText(CScriptDoc& doc, const std::string& countText, int count);

// The override rows a delete takes: {1} for per-period override rows, else every grid row
// 1 .. OverrideRows.
std::set<int> OverrideRowsToDelete(const CScriptDoc& doc);

// Commands 3460 and 3461: forecasts exist, the active item is a main item and no
// recalculation is waiting after an earlier delete.
bool OnUpdateDeleteOverrides(const CScriptDoc& doc);
// The overrides of the items stored in the project database (items without a stored row
// count nothing).
int CountItemsOverrides(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& rows);
// Counts, asks, deletes; the number deleted, 0 when cancelled, -1 when the database refused
// (nothing is deleted, a message says so).
int DeleteItemsOverrides(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& rows);
// The deletes without the question, one per storage: the in-process rows of the grid rows,
// and the per-period override rows with the items' inherited overrides. After a delete the
// items' overrides are cleared, the recalculation is sent at once and the delete commands
// wait for it. The number deleted, -1 when the database refused.
int DeleteItemsIPOverrides(CScriptDoc& doc, const std::vector<int>& items, const std::set<int>& rows);
int DeleteItemsOverrides83(CScriptDoc& doc, const std::vector<int>& items);
// Every per-period override of the project, without the question (an override file that
// replaces them): the items that hold an override, a stored row or a share of a group's
// override lose them as DeleteItemsOverrides83 takes them. The number of overrides the
// project held (one per item and period), 0 when it held none; -1 when the database refused
// (nothing is deleted, a message says so).
int DeleteProjectOverrides83(CScriptDoc& doc);
void OnDeleteOverridesItem(CScriptDoc& doc);
void OnDeleteOverridesBranch(CScriptDoc& doc);

// Whether the item may carry comments (and have them deleted): any item outside a collaboration child; in a
// child only items at or below the project's level limit (counted from 1 at the top).
bool CanItemHaveComments(const CScriptDoc& doc, int index);
// The comments of the main items last updated before the cut-off (both times valid).
int CountCommentsOlderThan(const CScriptDoc& doc, const std::vector<int>& items,
                           const platform::OleDate& cutoff);
// The items a comment delete looks at: the active main item, it and its active descendants
// (both none without an active main item), or every main item.
enum class DeleteCommentsScope { ThisItem, ItemAndDescendants, AllItems };
std::vector<int> CommentScopeItems(CScriptDoc& doc, DeleteCommentsScope scope);
bool OnUpdateDeleteCommentsItem(const CScriptDoc& doc);
bool OnUpdateDeleteCommentsBranch(const CScriptDoc& doc);
// The comments of the items last updated strictly before the limit (one updated exactly at
// it stays): counted, asked once, deleted from the database and then from the items. The
// number of stored comments deleted; 0 when cancelled or there is nothing to delete, -1
// when the database refused (the items keep their comments).
int DeleteComments(CScriptDoc& doc, const std::vector<int>& items, const platform::OleDate& limit);
void OnDeleteCommentsItem(CScriptDoc& doc);
void OnDeleteCommentsBranch(CScriptDoc& doc);

} // namespace vantrel
