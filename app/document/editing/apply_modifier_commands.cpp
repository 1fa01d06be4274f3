#include "app/document/editing/apply_modifier_commands.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"

namespace vantrel {

std::vector<int> CollectApplyModifiersSet(CScriptDoc& doc, int command) {
  std::vector<int> items;
  if (!OnUpdateApplyModifiers(doc)) return items;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int active = doc.ActiveItem;
  switch (command) {
    case ID_APPLY_MODIFIERS_BELOW:
      hierarchy.CollectDescendants(active, items, true);
      break;
    case ID_APPLY_MODIFIERS_ABOVE:
      hierarchy.GetAncestors(active, items);
      break;
    case ID_APPLY_MODIFIERS_HOT_LIST:
      items = doc.HotList();
      break;
    case ID_APPLY_MODIFIERS_LEVEL:
      hierarchy.CollectItemsAtSameLevel(active, items, false);
      break;
    case ID_APPLY_MODIFIERS_LEVEL_NAME:
      hierarchy.CollectItemsAtSameLevel(active, items, true);
      break;
    default:
      break;
  }
  // The active item keeps its own modifiers as they are.
  std::erase(items, active);
  return items;
}

bool OnUpdateApplyModifiers(const CScriptDoc& doc) {
  return doc.DocState >= kStateDataRead && doc.ActiveItem >= 0 && doc.ActiveItem < doc.GetMainItemCount();
}

int OnApplyModifiers(CScriptDoc& doc, int command) {
  return CopyActiveItemModifiers(doc, CollectApplyModifiersSet(doc, command));
}

} // namespace vantrel
