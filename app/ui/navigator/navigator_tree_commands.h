// The navigator's tree commands on the document's tree model, without a toolkit: expand and
// collapse by level, the subtree expand of Shift + expand all, the expanded descendants a
// drag carries, the selection that navigates and the two display switches. The window
// mirrors the model after each command.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int ID_NAV_COLLAPSE_ENTRY = 2294;
inline constexpr int ID_NAV_COLLAPSE_ALL = 2295;
inline constexpr int ID_NAV_COLLAPSE_TO_PARENT = 2296;
inline constexpr int ID_NAV_EXPAND_TO_CURRENT = 2297;
inline constexpr int ID_NAV_EXPAND_ENTRY = 2303;
inline constexpr int ID_NAV_EXPAND_ALL = 2304;
inline constexpr int ID_NAV_EXPAND_BELOW_CURRENT = 2305;
inline constexpr int ID_NAV_SEL_CHANGED = 2899;
inline constexpr int ID_NAV_KEY_DOWN = 2900;
inline constexpr int ID_NAV_RIGHT_CLICK = 2901;
inline constexpr int ID_NAV_SHOW_MODIFIERS = 3095;
inline constexpr int ID_NAV_SHOW_INACTIVE = 3096;
inline constexpr int ID_NAV_COPY_TEXT = 2185;
inline constexpr int kExpandAllLevel = 999;

// 1 for a top-level entry, 0 for none.
int GetItemDepth(const NavigatorTree& tree, NavigatorHandle entry);
// The level of a tree command (entries of depth below it are expanded); moves the entry to
// its top-level ancestor (2295) or its parent (2296).
int GetExpandLevel(const NavigatorTree& tree, int command, NavigatorHandle& entry);
// Expands the entry when its depth is below the level, collapses it otherwise, and the same
// for all its descendants; the number of its children.
int ExpandToLevel(NavigatorTree& tree, NavigatorHandle entry, int level);
// The command's level applied to every top-level entry; the (possibly moved) selection is
// selected again. The sum over the top-level entries.
int ExpandTreeToLevel(NavigatorTree& tree, int command);
// Shift + expand all: the selected entry's subtree expanded above the tree's depth (measured
// along the first children from the first top-level entry), the first visible entry kept;
// false without a selection.
bool ExpandSelectedSubtree(NavigatorTree& tree);
// For an expanded entry, each child followed by its own expanded descendants; nothing for a
// collapsed one.
void CollectExpandedEntries(const NavigatorTree& tree, NavigatorHandle entry,
                            std::vector<NavigatorHandle>& out);

// Command 2899: the selected entry's item becomes active; nothing while the document
// rebuilds the tree or without data. Open item views settle their override edits first, or
// are reset when the project database is lost. True when it navigated.
bool NavigateToSelectedEntry(CScriptDoc& doc);
// The expand and collapse commands (2294, 2295, 2296, 2297, 2303, 2304, 2305); collapse all
// makes item 0 active when the project has data, and the labels follow the new images.
void RunNavigatorTreeCommand(CScriptDoc& doc, int command, bool shift);
// Commands 3095 and 3096: the option toggled and the tree rebuilt keeping the active item.
void ToggleNavigatorDisplayOption(CScriptDoc& doc, int command);
bool NavigatorOptionChecked(const CScriptDoc& doc, int command);
// Ctrl+C in the tree: the selected entry's text (empty: nothing to copy).
std::string NavigatorCopyText(const CScriptDoc& doc);

} // namespace vantrel::ui
