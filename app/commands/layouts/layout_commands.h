// The project's saved layouts applied: the options a layout keeps (number formats, the
// numeric output's file options), and in the desktop program its windows too; the ribbon's
// layout selector (command 3008), whose first entry asks for a new layout; and the layout
// panel's add, remove and refresh commands, which keep the layouts in the project database.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/commands/registry/command_registry.h"
#include "app/document/document/view_state/view_options.h"

namespace vantrel {

class CScriptDoc;
struct CBookmark;
using BookmarkMap = std::map<std::string, CBookmark>;

inline constexpr int ID_LAYOUT_ADD = 2687;
inline constexpr int ID_LAYOUT_MANAGE = 2688;
inline constexpr int ID_LAYOUT_REMOVE = 2689;
inline constexpr int ID_LAYOUT_REFRESH = 2690;
inline constexpr int ID_LAYOUT_SELECT = 3008;
inline constexpr int ID_LAYOUT_RENAME = 2729;
// The most characters a layout name has: the project database's column holds no more.
inline constexpr std::size_t kMaxLayoutNameLength = 150;
// The second copies of add and select, which behave as the first.
inline constexpr int ID_LAYOUT_ADD_COPY = 2700;
inline constexpr int ID_LAYOUT_SELECT_COPY = 3189;

// What a layout holds besides its windows: it becomes the active layout, its number formats
// go to the project, and the numeric output takes its options when the layout keeps that
// view's settings. The project is marked modified.
void ApplyLayoutOptions(CScriptDoc& doc, const CBookmark& layout);

// Makes the named layout (exact name) the active one and restores it: its options; the
// hierarchy order (when it orders the same levels) and the units, when the layout keeps
// them; the options of every view it keeps settings of, and those views' own settings; the
// hot list, the navigator's open groups and the selected item; the graphs' item lists (a
// graph that showed the hot list shows the hot list as it is now). Where the program shows
// windows, the views it lists open are shown (the others closed), each at its stored place
// scaled from the area it was taken in and held inside this one; when a shown view has no
// stored place the windows are tiled (command 57651), and afterwards the layout keeps the
// windows as they now are. A name that is no layout only becomes the active name; false then.
bool ApplyLayout(CScriptDoc& doc, const std::string& name);

// A stored place in the window area as it is now: scaled from the area the layout was taken
// in (its MainFrmWidth and MainFrmHeight, when it knows them) and held inside the area, its
// left and top edges at 0 or more and its right and bottom ones no further than the area's
// (a rectangle turned inside out keeps no size; the window area gives it the smallest).
WindowPlacement ScaledPlacementInArea(WindowPlacement placement, const CBookmark& layout,
                                      const std::pair<int, int>& area);

// The layout takes what the windows show now, without the views' options: the hierarchy
// order and units (when it keeps them), the number formats, the views open with their
// records and places (and the records of the views whose settings it keeps), the hot list
// and the selected item.
void CaptureLayout(CScriptDoc& doc, CBookmark& layout);

// The layout keeps the project's options of the view kind as they are now.
void CaptureViewOptions(CScriptDoc& doc, int kind, CBookmark& layout);

// CaptureLayout, and the layout keeps the project's options of every view in its
// settingsViews too.
void CaptureLayoutWithViewOptions(CScriptDoc& doc, CBookmark& layout);

// A name for a new layout: the word "Layout" (in the user's language) and one more than the
// largest number among the names that begin with it (any case), the number being all the
// digits of the name; at least two digits ("Layout01" when there is none).
std::string MakeNewLayoutName(const BookmarkMap& layouts);

// Asks for a name and description (the proposal a new name, the layouts' names in use); on
// OK the layout takes the views open now (with their options), is saved to the project
// database when its step record could be written, replaces a layout of that name in the
// project and becomes the active one. False when cancelled.
bool OnLayoutAdd(CScriptDoc& doc);
// Asks for one layout, then its new name and description (its own as the proposal, the
// layouts' names in use). On OK the layout leaves the project under its old name and is kept
// under the new one, saved to the project database when its step record could be written;
// the active layout's name follows it. A name too long for the database is refused with a
// message and nothing changes. False when nothing was renamed.
bool OnLayoutRename(CScriptDoc& doc);
// Rename works from project state 3 on, while the windows still show the active layout and
// the compare-forecasts bar is hidden.
CommandUpdate OnUpdateLayoutRename(const CScriptDoc& doc);
// The layout manager opens from project state 3 on while the compare-forecasts bar is
// hidden; a project without layouts opens it on a new one.
CommandUpdate OnUpdateLayoutManage(const CScriptDoc& doc);

// The step records the project database keeps for a layout saved under a new name and for
// one edited in the layout manager.
inline constexpr const char* kLayoutSavedStep = "Save bookmark";
inline constexpr const char* kLayoutEditedStep = "Edited bookmark";
inline constexpr const char* kLayoutRenamedStep = "Renamed bookmark";

// A name the project database cannot keep: the message saying so; nullopt for a name it can.
std::optional<std::string> RefuseLayoutName(const std::string& name);
// The layout goes to the project database (step record `step` first, then the layout); it
// stays in the project in any case, and a write that failed is reported.
void StoreLayoutInDatabase(CScriptDoc& doc, const std::string& name, CBookmark& layout,
                           const std::string& step);

// Asks which layouts to remove (several may be chosen); unless every layout was chosen each
// is confirmed (OK / Cancel). A removed layout leaves the project and the project database;
// it no longer is the active one. False when none was removed.
bool OnLayoutRemove(CScriptDoc& doc);
// Asks for one layout; it takes the views open now (with their options) as the add command
// does, becomes the active layout and is saved again. False when none was chosen.
bool OnLayoutRefresh(CScriptDoc& doc);
// Add as the selector; remove with at least one layout while the compare-forecasts bar is
// hidden; refresh as the selector, with at least one layout.
bool OnUpdateLayoutAdd(const CScriptDoc& doc);
bool OnUpdateLayoutRemove(const CScriptDoc& doc);
bool OnUpdateLayoutRefresh(const CScriptDoc& doc);

// The selector works from project state 3 on while the compare-forecasts bar is hidden.
bool OnUpdateLayoutSelect(const CScriptDoc& doc);
// The text chosen in the layout selector, trimmed: a layout's name applies it and refreshes
// the selector; any other text (the add-layout entry) posts command 2687. Nothing happens
// while the project holds override edits it cannot commit. False when no layout was applied.
bool OnLayoutSelect(CScriptDoc& doc, const std::string& chosenText);

// Registers the layout selector (with its copy on the quick-access toolbar: the index of the
// chosen layout in the project's order, -1 for the entry that asks for a new one) and the
// layout panel's add, remove and refresh commands (layout_command_table.cpp).
void RegisterLayoutCommands(CommandRegistry& registry, CScriptDoc& doc);

} // namespace vantrel
