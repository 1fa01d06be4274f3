// The item clipboard (cut, copy, paste, paste a copy) and the rename of an item (the
// delete is item_delete.h). The clipboard keeps the items' paths, not their indexes, so
// that a tree rebuilt in between cannot make it name another item.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_ITEM_COPY = 2298;
inline constexpr int ID_ITEM_CUT = 2301;
inline constexpr int ID_ITEM_PASTE_COPY = 2308;
inline constexpr int ID_ITEM_PASTE = 2309;
inline constexpr int ID_ITEM_RENAME = 2310;

// Data read, items, nothing unsaved, the input's level order and the base units.
bool CanEditItems(const CScriptDoc& doc);
bool OnUpdateCutItem(const CScriptDoc& doc);
bool OnUpdatePasteItem(const CScriptDoc& doc);

void OnCutItem(CScriptDoc& doc);
void OnCopyItem(CScriptDoc& doc);
// Inserts a copy of the clipboard's item (a group with its whole block) among the active
// group's children in name order; a name that clashes gets "_1", "_2"... Refused, saying
// why, into the item itself or one of its own descendants. True when pasted.
bool OnPasteItem(CScriptDoc& doc);
// The active end item copied into its own group.
bool OnPasteCopy(CScriptDoc& doc);
// Gives the item the new name; its stored rows and those of its descendants get the new
// keys. An empty name, one with the level separator or a sibling's name is refused with
// the reason. True when renamed.
bool RenameItem(CScriptDoc& doc, int index, const std::string& name);
// 2310: the rename box, then RenameItem.
void OnRenameItem(CScriptDoc& doc);

} // namespace vantrel
