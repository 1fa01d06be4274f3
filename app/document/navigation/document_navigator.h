// The navigator tree: before data is read the project's data-source lines, afterwards the
// item hierarchy (groups with their children) followed by the helper series. The shape
// of the tree (expanded groups, first visible entry, selection) survives a rebuild by the
// items' paths, so groups stay open even when items were inserted before them.
#pragma once

#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {

class CScriptDoc;

// Rebuilds the tree; 1 after a clear-only call, else 0; nothing in quiet mode.
int FillNavigatorTree(CScriptDoc& doc, bool clearOnly);

// False when there is nothing to keep (no data read, or nothing recorded).
bool SaveNavigatorState(CScriptDoc& doc, NavigatorState& state);

// -1 when no active path was kept, else the index of its item (0 when not found).
int RestoreNavigatorState(CScriptDoc& doc, const NavigatorState& state);

void ReadExpandStateFromTree(CScriptDoc& doc);

void ApplyExpandState(CScriptDoc& doc);

int RefreshNavigator(CScriptDoc& doc);

void RebuildNavigatorForActiveItem(CScriptDoc& doc);

} // namespace vantrel
