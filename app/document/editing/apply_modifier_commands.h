// The commands that copy the active item's modifiers to a set of items built around it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_APPLY_MODIFIERS_ALL = 2094;        // every other qualifying item
inline constexpr int ID_APPLY_MODIFIERS_CHILDREN = 2095;   // its direct children
inline constexpr int ID_APPLY_MODIFIERS_SELECT = 2096;     // the items chosen in the selection window
inline constexpr int ID_APPLY_MODIFIERS_BELOW = 2097;      // the qualifying items below it
inline constexpr int ID_APPLY_MODIFIERS_HOT_LIST = 2098;   // the hot list
inline constexpr int ID_APPLY_MODIFIERS_LEVEL = 2099;      // every item of its level
inline constexpr int ID_APPLY_MODIFIERS_LEVEL_NAME = 2100; // the items of its level with its name
inline constexpr int ID_APPLY_MODIFIERS_SIBLINGS = 2101;   // its siblings, itself included
inline constexpr int ID_APPLY_MODIFIERS_PARETO_A = 2102;   // 2102 .. 2105: the Pareto classes A .. D
inline constexpr int ID_APPLY_MODIFIERS_PARETO_D = 2105;

// The commands of the family that copy to a set without a window.
std::span<const int> ApplyModifiersCommands();

// The set the command copies to; empty for another command or without an active item.
std::vector<int> CollectApplyModifiersSet(CScriptDoc& doc, int command);
// Empty when the command may run, else why not: read data with an active main item; all
// items also needs the active item without an OUTLIER modifier of its own other than OFF,
// the Pareto classes a forecast.
std::string WhyNoApplyModifiers(const CScriptDoc& doc, int command);
bool OnUpdateApplyModifiers(const CScriptDoc& doc);
// The count of CopyActiveItemModifiers; nothing is applied to an empty set.
int OnApplyModifiers(CScriptDoc& doc, int command);

} // namespace vantrel
