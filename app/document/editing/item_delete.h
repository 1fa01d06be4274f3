// The delete of an item: a helper series (command 2302) or an item of the hierarchy with
// its whole block. Memory and project database change together: when the stored rows
// cannot be removed, the item stays and the planner is told why.
#pragma once

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_ITEM_DELETE = 2302;

// Data read, items, the input's level order and the base units, and the active item a
// helper series.
bool OnUpdateDeleteItem(const CScriptDoc& doc);
// 2302: confirmed, then the active helper series deleted with DeleteItem.
void OnDeleteItem(CScriptDoc& doc);
// Deletes the item at the document-wide index (main items first, then the helpers). A
// helper still named by models or items is refused with its users listed; an item of the
// hierarchy goes with its block and with the groups it leaves without members, and its
// stored rows go in one transaction. Forecasts are marked, labels and the navigator
// refreshed, and the item before it becomes active. True when deleted.
[[nodiscard]] bool DeleteItem(CScriptDoc& doc, int index);

} // namespace vantrel
