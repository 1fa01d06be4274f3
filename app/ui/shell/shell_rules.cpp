/*
 * Turns stored settings and file times into values the program can start with, and decides whether
 * a project may close. The functions hold no state of their own beyond the constant theme table,
 * which the lookups and the command registration share, so a theme added there reaches them
 * together. Stored numbers are treated as untrusted input: an unknown theme or a size out of range
 * is replaced or clamped.
 */
#include "app/ui/shell/shell_rules.h"

#include <algorithm>
#include <map>

#include "app/commands/registry/command_registry.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/project_io/save_project.h"
#include "app/document/views/view_panes.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

constexpr std::chrono::hours kLibraryTimeTolerance{24};

} // namespace

const std::vector<VisualThemeEntry>& VisualThemes() {
  static const std::vector<VisualThemeEntry> themes = {{25, 2886}, {26, 2887}, {27, 2888}, {28, 2889}};
  return themes;
}

int ThemeToApply(int storedTheme) {
  const auto& themes = VisualThemes();
  // The stored id is checked against the table itself rather than a range of ids. With the present
  // table 27 is kept, while 0 or 29 falls back to 25.
  const bool offered = std::any_of(themes.begin(), themes.end(), [&](const VisualThemeEntry& theme) {
    return theme.themeId == storedTheme;
  });
  return offered ? storedTheme : kFallbackTheme;
}

int ThemeOfCommand(int command) {
  for (const VisualThemeEntry& theme : VisualThemes()) {
    if (theme.command == command) return theme.themeId;
  }
  return 0;
}

void RegisterThemeCommands(CommandRegistry& registry, std::function<int()> current,
                           std::function<void(int themeId)> apply) {
  for (const VisualThemeEntry& theme : VisualThemes()) {
    // Both lambdas hold copies, because the registry calls them long after this function's
    // parameters are gone. The update asks current() each time, so the mark follows a theme
    // changed elsewhere.
    registry.Register(
        CommandTarget::Application, theme.command,
        [apply, theme](const CommandMessage&) { apply(theme.themeId); },
        [current, theme] {
          CommandUpdate update = EnabledIf(true);
          update.checked = current() == theme.themeId;
          update.radio = true;
          return update;
        });
  }
}

bool LibraryTimesInconsistent(std::optional<FileTime> program, std::optional<FileTime> languageModule,
                              std::optional<FileTime> engineLibrary) {
  if (!program) return false;
  const auto apart = [&](const std::optional<FileTime>& library) {
    if (!library) return false;
    // The earlier time is subtracted from the later, so the difference is never negative. Exactly
    // 24 hours apart still passes.
    const auto difference = *program > *library ? *program - *library : *library - *program;
    return difference > kLibraryTimeTolerance;
  };
  return apart(languageModule) || apart(engineLibrary);
}

std::pair<int, int> FrameSizeToShow(int storedWidth, int storedHeight, int displayWidth, int displayHeight) {
  if (storedWidth < 1 || storedHeight < 1) return {kDefaultFrameWidth, kDefaultFrameHeight};
  const auto side = [](int stored, int smallest, int display) {
    // The upper bound is never below the lower one, which std::clamp requires. A stored width of
    // 3000 on a 1920 display gives 1920; on a 600 display the bound becomes 640, so the minimum
    // wins. With no display size only the minimum applies.
    const int largest = display > 0 ? std::max(smallest, display) : std::max(smallest, stored);
    return std::clamp(stored, smallest, largest);
  };
  return {side(storedWidth, kMinFrameWidth, displayWidth),
          side(storedHeight, kMinFrameHeight, displayHeight)};
}

int NavigatorWidthToShow(int storedWidth, int frameWidth) {
  if (storedWidth < 1) return kDefaultNavigatorWidth;
  // Half the frame is itself clamped first, to keep the bounds in order: a frame of 1000 limits a
  // stored 700 to 500, and a frame of 80 gives 50 rather than 40.
  const int widest = frameWidth > 0 ? std::clamp(frameWidth / 2, kMinNavigatorWidth, kMaxNavigatorWidth)
                                    : kMaxNavigatorWidth;
  return std::clamp(storedWidth, kMinNavigatorWidth, widest);
}

std::string WhyProjectStaysOpen(CScriptDoc& doc) {
  // Closing would lose edits the database did not take, or that the user left uncommitted.
  if (CommitPendingOverrides(doc)) return platform::GetResourceString(platform::kIdsStaysOpenUncommitted);
  // Asked only after the override edits are settled, so the save question comes when none are
  // pending.
  if (!AskToSaveIfModified(doc)) return platform::GetResourceString(platform::kIdsStaysOpenNotSaved);
  return {};
}

} // namespace vantrel
