// The hot list without a toolkit: the entries the list box shows for the document's hot
// list, the one way entries are added, the removal by the Delete key, the entries a drop
// from the navigator brings, its context menu, and the drag payload that only this
// process's navigator can give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/view_state/navigator_tree.h"
#include "app/ui/dialogs/menu_model.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

// What the list box sends its main window.
inline constexpr int ID_HOT_LIST_PICK = 2903;
inline constexpr int ID_HOT_LIST_CONTEXT = 2904;
inline constexpr int kMsgHotListContextMenu = 32800; // wParam: the entry under the mouse, -1 none
inline constexpr int kMsgHotListDrop = 32801;        // wParam: the navigator entry dropped
inline constexpr int kMsgHotListDelete = 32802;      // wParam: the selected entry

// The hot-list commands this pane carries out.
inline constexpr int ID_HOT_LIST_NAMES_ONLY = 2233;
inline constexpr int ID_HOT_LIST_SHOW_ANCESTORS = 2234;
inline constexpr int ID_HOT_LIST_SORT = 2236;
inline constexpr int ID_HOT_LIST_REMOVE_OTHER_LEVELS = 2241;
inline constexpr int ID_HOT_LIST_REMOVE_INACTIVE = 2242;
inline constexpr int ID_HOT_LIST_REMOVE_LEVEL = 2247;
inline constexpr int ID_HOT_LIST_REMOVE_ALL = 2240;
inline constexpr int ID_HOT_LIST_REMOVE_DUPLICATES = 2243;
inline constexpr int ID_HOT_LIST_REMOVE_ITEM = 2246;
inline constexpr int ID_HOT_LIST_CREATE_HELPER = 2724;
inline constexpr int kHotListMenuId = 8;
inline constexpr int kEmptyHotListMenuId = 9;

// One row of the list box: its text, its tooltip (the item's description) and its item.
struct HotListEntry {
  std::string text;
  std::string tip;
  int item = -1;
  bool operator==(const HotListEntry&) const = default;
};

// The entries of the hot list's items: each main item's name, or with
// `HotListDisplayName` 0 its path with `HotListDisplayAncestors` ancestors in front.
std::vector<HotListEntry> HotListEntries(const CScriptDoc& doc, const std::vector<int>& items);

// Settles the override view's pending edits, then appends the main items among the indexes
// (helper series and unknown indexes are skipped; an item may be listed twice), saves the list to the project
// database when it is connected and marks the project modified; the number of entries added.
int AddToHotList(CScriptDoc& doc, const std::vector<int>& indexes);

// The item indexes a drop of the navigator entry brings: the entry, and when it is
// expanded every entry shown beneath it in tree order. Empty for an unknown entry.
std::vector<int> DroppedHotListItems(const CScriptDoc& doc, NavigatorHandle entry);

// Removes the entry at the position (saved, modified); the position to select afterwards:
// the same, or the one before when the last was removed, -1 when the list is empty or
// nothing was removed.
int RemoveHotListEntry(CScriptDoc& doc, int position);
// Keeps the first of each item's entries; true when something was removed.
bool RemoveHotListDuplicates(CScriptDoc& doc);
void ClearHotList(CScriptDoc& doc);

// The display switches: ancestors in front of the names or not, and names only (no
// ancestors at all). The entries are shown again, saved and the project modified.
void ToggleHotListAncestors(CScriptDoc& doc);
void ShowHotListNamesOnly(CScriptDoc& doc);
// Orders the entries by name (names only) or by path, top level first, a parent before its
// children. Entries of one item with one key become one; different items with equal keys
// keep their order in the list. Saved and modified.
void SortHotListByName(CScriptDoc& doc);
// Drops the entries whose item stands at the level of the entry at the position (0 for a
// top item), or with `otherLevels` those at any other level; false when nothing was
// removed or no entry is at the position.
bool RemoveHotListLevel(CScriptDoc& doc, int position, bool otherLevels);
// Drops the entries whose item is inactive or discontinued; false when none was.
bool RemoveInactiveHotListItems(CScriptDoc& doc);

// The list's context menu: the short menu with only the load command for an empty list,
// else the full one with "show ancestors" checked while ancestors show and, unless the
// debug keys are on, without the helper-variable entry and its separator.
MenuModel HotListContextMenu(const CScriptDoc& doc, bool debugKeys);

// The drag payload of a navigator entry: the entry's handle and the process that made it,
// so a drop from another program, or from another copy of this one, is refused.
std::vector<std::uint8_t> EncodeNavigatorDragPayload(NavigatorHandle entry);
// The entry of a payload this process made; nothing for any other bytes.
std::optional<NavigatorHandle> DecodeNavigatorDragPayload(const std::vector<std::uint8_t>& bytes);

} // namespace vantrel::ui
