// The small commands of the item menu: reforecasting the active item, opening the
// add-comment window for it, and the shortcut to the navigator's search box.
#pragma once

#include "app/commands/registry/command_registry.h"

namespace vantrel {

class CScriptDoc;
class Session;

inline constexpr int ID_FOCUS_SEARCH_BOX = 3081;
inline constexpr int ID_REFORECAST_ITEM = 3175;
inline constexpr int ID_ADD_COMMENT = 3631;

// The active item is a valid end item or group without exclusion.
bool OnUpdateReforecastItem(const CScriptDoc& doc);
// Marks the active item, and its ancestors for reconciliation, for a new forecast. Its
// modifiers are set again through the modifier path, which marks it; a collaboration
// child, whose modifiers the parent gives and which may refuse them, marks it directly and
// keeps its modifiers as they are. False when there is no such item.
bool OnReforecastItem(CScriptDoc& doc);

// Data read, main items, and the active index a main item.
bool OnUpdateAddComment(const CScriptDoc& doc);
// Opens the add-comment window for the active item; false when it could not be shown.
bool OnAddComment(CScriptDoc& doc);

// The navigator's search box takes the focus with its text selected; false (the messages
// say so) when the main window has none.
bool OnFocusSearchBox(CScriptDoc& doc);

// Registers the three commands for the document; a command that could not be performed
// fails the run.
void RegisterItemCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);

} // namespace vantrel
