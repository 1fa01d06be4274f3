// The item sets the navigator's item menu picks around the active item: the add-to-hot-list
// choices by place in the hierarchy, by overrides, outliers, events, modifiers and state, and
// by Pareto class, and the same sets where the apply-modifiers commands copy to. Every set
// runs over the main items in their order, so the picked items keep the script's order.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// The add-to-hot-list commands of the item menu.
inline constexpr int ID_HOT_LIST_ADD_BASELINE = 2197;
inline constexpr int ID_HOT_LIST_ADD_CHILDREN = 2198;
inline constexpr int ID_HOT_LIST_ADD_INACTIVE = 2199;
inline constexpr int ID_HOT_LIST_ADD_DESCENDANTS = 2200;
inline constexpr int ID_HOT_LIST_ADD_ERRORS = 2201;
inline constexpr int ID_HOT_LIST_ADD_EVENTS = 2202;
inline constexpr int ID_HOT_LIST_ADD_THIS_ITEM = 2207;
inline constexpr int ID_HOT_LIST_ADD_BOTTOM_LEVEL = 2208;
inline constexpr int ID_HOT_LIST_ADD_LEVEL = 2209;
inline constexpr int ID_HOT_LIST_ADD_LEVEL_NAME = 2210;
inline constexpr int ID_HOT_LIST_ADD_UP_TO_LEVEL = 2211;
inline constexpr int ID_HOT_LIST_ADD_ADJUSTED = 2212;
inline constexpr int ID_HOT_LIST_ADD_OUTLIERS = 2214;
inline constexpr int ID_HOT_LIST_ADD_GROUP_OUTLIERS = 2215;
inline constexpr int ID_HOT_LIST_ADD_END_ITEM_OUTLIERS = 2216;
inline constexpr int ID_HOT_LIST_ADD_OVERRIDES = 2217;
inline constexpr int ID_HOT_LIST_ADD_AFFECTED = 2218;
inline constexpr int ID_HOT_LIST_ADD_INHERITED = 2219;
inline constexpr int ID_HOT_LIST_ADD_PARETO_A = 2220; // 2220 .. 2223: classes A .. D
inline constexpr int ID_HOT_LIST_ADD_PARETO_D = 2223;
inline constexpr int ID_HOT_LIST_ADD_PENDING = 2224;
inline constexpr int ID_HOT_LIST_ADD_SELECT = 2225;
inline constexpr int ID_HOT_LIST_ADD_SIBLINGS = 2226;
inline constexpr int ID_HOT_LIST_ADD_NO_OVERRIDES = 2854;
inline constexpr int ID_HOT_LIST_ADD_NOT_ADJUSTED = 2855;
inline constexpr int ID_HOT_LIST_ADD_MAPPED_HISTORY = 3142;

// The sets, each a rule over the main items.
enum class ItemSet {
  ActiveItem,    // the active item
  Children,      // its direct children
  Descendants,   // the qualifying items after it that descend from it
  Siblings,      // its parent's children; for a top item the qualifying items outside every group
  BottomLevel,   // its descendants at the deepest level
  Level,         // the qualifying items at its level
  LevelSameName, // those of them with its name
  UpToLevel,     // the qualifying items of level 0 down to its level, level by level
  WithOverrides,
  WithoutOverrides,
  AffectedByOverrides,
  InheritedOverrides,
  Outliers,
  GroupOutliers,
  EndItemOutliers,
  Inactive, // inactive or discontinued by the last historic period less the holdout
  WithEvents,
  Pending,
  Adjusted, // the line carries modifiers
  NotAdjusted,
  MappedHistory,
  Excluded,
  ParetoA,
  ParetoB,
  ParetoC,
  ParetoD,
  AllButActive, // every qualifying item except the active one
};

// The add-to-hot-list commands that pick a set without a dialog, in the item menu's order.
std::span<const int> HotListSelectionCommands();
// The set of such a command; nothing for another command.
std::optional<ItemSet> HotListSelectionSet(int command);

// The items of the set, in the main items' order (level by level for UpToLevel). Empty
// without read data and main items, and for the sets around the active item when no main
// item is active.
std::vector<int> CollectItemSet(CScriptDoc& doc, ItemSet set);

// The rows the baseline choice (2197) offers: those that may stand for a forecast and serve
// as a baseline at the current level, by kind, then by name (case-sensitive).
std::vector<ExtType> BaselineRowChoices(const CScriptDoc& doc);
// The qualifying end items whose baseline row (the project's default source for an item
// without its own) has one of the names, in the main items' order.
std::vector<int> CollectItemsByBaselineRow(CScriptDoc& doc, const std::set<std::string>& names);

// Whether the command's set may be asked for: read data with main items; the Pareto
// classes also need forecasts made. Empty when it may, else why not.
const char* WhyNoItemSet(const CScriptDoc& doc, ItemSet set);

} // namespace vantrel
