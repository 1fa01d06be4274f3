// The commands that copy the active item's modifiers to a set of items built around it.
#pragma once

#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_APPLY_MODIFIERS_BELOW = 2095;      // the items below the active item
inline constexpr int ID_APPLY_MODIFIERS_HOT_LIST = 2098;   // the hot list
inline constexpr int ID_APPLY_MODIFIERS_ABOVE = 2097;      // the groups above it
inline constexpr int ID_APPLY_MODIFIERS_LEVEL = 2099;      // every item of its level
inline constexpr int ID_APPLY_MODIFIERS_LEVEL_NAME = 2100; // the items of its level with its name

// The set the command copies to; empty for another command or without an active item.
std::vector<int> CollectApplyModifiersSet(CScriptDoc& doc, int command);
bool OnUpdateApplyModifiers(const CScriptDoc& doc);
// The count of CopyActiveItemModifiers.
int OnApplyModifiers(CScriptDoc& doc, int command);

} // namespace vantrel
