// The desktop program's fixed tables and small rules of its start-up: the visual themes and
// their commands, the library time-stamp check and the limits a stored navigator width is
// held to. (The item data-error messages are the document's, item_data_errors.h.)
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/items/item_data_errors.h" // the item data-error messages

namespace vantrel {

class CommandRegistry;
class CScriptDoc;

// --- Visual themes ----------------------------------------------------------------------
struct VisualThemeEntry {
  int themeId = 0;
  int command = 0; // the ribbon command that selects the theme
  bool operator==(const VisualThemeEntry&) const = default;
};
inline constexpr int kFirstThemeCommand = 2886;
inline constexpr int kLastThemeCommand = 2889;
inline constexpr int kFallbackTheme = 25;

// The themes the program offers: 25 -> 2886, 26 -> 2887, 27 -> 2888, 28 -> 2889.
const std::vector<VisualThemeEntry>& VisualThemes();
// The theme the settings' VisualTheme asks for when the program offers it, else theme 25
// (the one chosen when nothing else is), so an unknown stored id never leaves the program
// without a theme.
int ThemeToApply(int storedTheme);
// The theme a theme command selects; 0 for another command.
int ThemeOfCommand(int command);

// The theme commands: each applies its theme (through `apply`, which also stores it) and
// shows as the chosen one of the group while its theme is `current()`.
void RegisterThemeCommands(CommandRegistry& registry, std::function<int()> current,
                           std::function<void(int themeId)> apply);

// --- Library time stamps ----------------------------------------------------------------
using FileTime = std::chrono::system_clock::time_point;
// Whether the program's last write lies more than 24 hours from that of the language module
// or the engine library, either way. A time that cannot be read is not compared.
bool LibraryTimesInconsistent(std::optional<FileTime> program, std::optional<FileTime> languageModule,
                              std::optional<FileTime> engineLibrary);

// --- Navigator width --------------------------------------------------------------------
inline constexpr int kDefaultNavigatorWidth = 200;
inline constexpr int kMinNavigatorWidth = 50;
inline constexpr int kMaxNavigatorWidth = 1200;
// The width the navigator pane opens with: a stored width below 1 (never set, or broken)
// gives the default; any other is held within 50 .. 1200 pixels, and within half the frame
// when the frame's width is known (frameWidth > 0).
int NavigatorWidthToShow(int storedWidth, int frameWidth);

// --- Main window size ------------------------------------------------------------------
inline constexpr int kDefaultFrameWidth = 1200;
inline constexpr int kDefaultFrameHeight = 800;
inline constexpr int kMinFrameWidth = 640;
inline constexpr int kMinFrameHeight = 480;
// The size the main window opens with, from the size it was left at: a stored side below 1
// (never stored) gives the default 1200 x 800; any other is held within 640 x 480 and the
// display's size when that is known (display sides above 0).
std::pair<int, int> FrameSizeToShow(int storedWidth, int storedHeight, int displayWidth, int displayHeight);

// --- Closing a project ------------------------------------------------------------------
// Before the project closes: the override view's uncommitted edits are settled (committed or
// reverted) and a modified project is saved when the user asks. Empty when the project may
// close; else why it stays open (edits still uncommitted, a save that failed or was
// cancelled), for the status bar.
std::string WhyProjectStaysOpen(CScriptDoc& doc);

} // namespace vantrel
