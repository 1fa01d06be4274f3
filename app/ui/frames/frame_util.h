// What every view window does beyond its view, without a toolkit: the context menu its
// caption opens (chosen by the view kind), its caption with the user's own title, and the
// clean-up after the user moved or resized it. The window keeps nothing itself: all that
// must last lives in the document's record of the view kind.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/dialogs/menu_model.h"

namespace vantrel {
class CScriptDoc;
struct CViewSlot;
} // namespace vantrel

namespace vantrel::ui {

// The menu resources of the window context menu.
inline constexpr int kGraphFrameMenu = 6;
inline constexpr int kPlanActualFrameMenu = 7;
inline constexpr int kNoFrameMenu = 9;
inline constexpr int kOverrideFrameMenu = 14;
inline constexpr int kGridFrameMenu = 15;
inline constexpr int kDiagnosticsFrameMenu = 34;

inline constexpr int ID_EDIT_VIEW_TITLE = 3099;
inline constexpr int kMaxFrameTitle = 255;
// The text cut to its first `limit` characters (UTF-8), never inside a character.
std::string CutToCharacters(std::string text, std::size_t limit);

// Report kinds listed as tables: 4, 5, 8, 9, 10, 22 to 31 and the exception kinds.
bool IsTableReportKind(int kind);
// The report grid kinds: 0, 6, 21 and the table report kinds.
bool IsGridReportKind(int kind);
// The menu resource the kind's window opens from its caption.
int FrameMenuResource(int kind);

// The menu's text of a command: the language module's menu text, else the English one.
using FrameMenuText = std::function<std::optional<std::string>(int menu, int command)>;
FrameMenuText ProgramFrameMenuTexts();
// The context menu of the kind's window: the graph menu (without its event-code submenu),
// the plan-versus-actual graph menu or the diagnostics menu; nullopt where the kind has no
// menu of its own (kind 12 and others), so the caption shows none, and for the report grid
// kinds (their menu is BuildGridFrameMenu's) and the override view, whose view fills its menu.
std::optional<MenuModel> BuildFrameContextMenu(int kind, const FrameMenuText& texts);

// The caption: the record's title (with " - Compare Forecasts" on graph 1 while the compare
// bar shows), at most 255 characters.
std::string FrameTitle(CScriptDoc& doc, const CViewSlot& slot, bool compareBarShown);

// The caption editor's prompt, the current title and the kind's default title.
struct CaptionEdit {
  std::string prompt;
  std::string value;
  std::string defaultTitle;
};
CaptionEdit BeginCaptionEdit(CScriptDoc& doc, const CViewSlot& slot);
// The user's title: equal to the default (case-sensitive) it clears the custom title. True
// when the graph menus must show the new title (graph kinds).
bool ApplyCaptionEdit(CScriptDoc& doc, CViewSlot& slot, const std::string& value);

// The zoom toggle of the window with that frame number. Zooming stores every shown view's
// normal place in its record, puts the other views back at their normal places (marked as
// restored by the zoom) and lets this one fill the window area; zooming the zoomed view puts
// every view back at its stored place. The zoomed flag is the view record's; the shell only
// shows it. With SnapToGrid on, command 2917 (arrange on the snap grid) is posted after
// either. Nothing happens for a window that belongs to no record or while no window area is
// there.
void ToggleZoom(CScriptDoc& doc, int frameId, const std::function<void(int command)>& post);
// The record of that frame is no longer zoomed; the other views stay where they are.
void ClearZoom(CScriptDoc& doc, int frameId);

// After the user moved or resized a view window: with SnapToGrid on the windows are arranged
// on the grid (command 2917 posted), a zoom of the window ends, and the project is marked
// modified, so the changed layout is saved with it.
void OnExitSizeMove(CScriptDoc& doc, int frameId, const std::function<void(int command)>& post);

} // namespace vantrel::ui
