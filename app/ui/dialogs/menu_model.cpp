/*
 * Builds, searches and edits context menus held as trees of entries. Deleting and replacing go by
 * position: a search names the entry and the edit follows at once, since a position may be wrong
 * after entries are erased. The position searches cover the menu itself or the sub-menus directly
 * below it, while enabling, outlining and the deep text change descend to any depth.
 */
#include "app/ui/dialogs/menu_model.h"

#include <optional>

#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kDeepTextCommand = 2722;

// Deletes the entry at the position and, as asked, the separators around it.
void EraseWithSeparators(MenuModel& menu, int position, bool before, bool after) {
  std::vector<MenuEntry>& entries = menu.Entries();
  const auto at = static_cast<std::size_t>(position);
  // The later separator goes first so that `position` still names the entry. For A, -, B, -, C
  // with position 2 and both flags, indexes 3, 2 and 1 are erased in turn and A, C remain.
  if (after && at + 1 < entries.size() && entries[at + 1].IsSeparator())
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at + 1));
  entries.erase(entries.begin() + position);
  if (before && position > 1 && entries[at - 1].IsSeparator()) entries.erase(entries.begin() + position - 1);
}

void Outline(const MenuModel& menu, const std::string& indent, std::vector<std::string>& lines) {
  for (const MenuEntry& entry : menu.Entries()) {
    // A plain entry with command 0 also counts as a separator and prints as "-" whatever its text.
    if (entry.IsSeparator()) {
      lines.push_back(indent + "-");
    } else if (entry.popup) {
      lines.push_back(indent + entry.text + " >");
      Outline(*entry.popup, indent + "  ", lines);
    } else {
      lines.push_back(indent + entry.text + " #" + std::to_string(entry.command) +
                      (entry.enabled ? "" : " (gray)"));
    }
  }
}

} // namespace

MenuModel& MenuModel::AppendPopup(std::string text) {
  MenuEntry entry;
  entry.text = std::move(text);
  entry.popup = std::make_shared<MenuModel>();
  entries_.push_back(std::move(entry));
  // The sub-menu sits on the heap, so this reference stays good when entries_ grows and moves its
  // entries. A copied menu shares its sub-menus with the original through the pointer.
  return *entries_.back().popup;
}

void MenuModel::EnableCommand(int command, bool enable) {
  for (MenuEntry& entry : entries_) {
    // Every match is set, not just the first; command 0 is left out so that separators keep their
    // state.
    if (entry.popup)
      entry.popup->EnableCommand(command, enable);
    else if (entry.command == command && command != 0)
      entry.enabled = enable;
  }
}

int FindMenuItemPosition(const MenuModel& menu, int command) {
  const std::vector<MenuEntry>& entries = menu.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Sub-menu entries are passed over because their command is normally 0 too; a search for 0
    // finds the first separator.
    if (!entries[i].popup && entries[i].command == command) return static_cast<int>(i);
  }
  return -1;
}

int FindPopupContainingCommand(const MenuModel& menu, int command) {
  const std::vector<MenuEntry>& entries = menu.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].popup && FindMenuItemPosition(*entries[i].popup, command) >= 0) return static_cast<int>(i);
  }
  return -1;
}

bool AppendMenuCommand(MenuModel& menu, int command, const std::string& text,
                       const MenuStringLookup& strings) {
  if (!text.empty()) {
    menu.AppendCommand(command, text);
    return true;
  }
  // Calling an empty std::function would throw, so it counts as having no string.
  const std::optional<std::string> resource = strings ? strings(command) : std::nullopt;
  if (!resource) return false;
  const auto lineFeed = resource->find('\n');
  // A line feed at the very end leaves no text to show. Only the first one splits: "a\nb\nc" gives
  // "b\nc".
  if (lineFeed == std::string::npos || lineFeed + 1 == resource->size()) return false;
  menu.AppendCommand(command, resource->substr(lineFeed + 1));
  return true;
}

bool AppendMenuCommand(MenuModel& menu, int command, const std::string& text) {
  return AppendMenuCommand(menu, command, text, platform::LoadResourceString);
}

bool DeleteMenuCommand(MenuModel& menu, int command, bool withSeparator) {
  const int position = FindMenuItemPosition(menu, command);
  if (position < 0) return false;
  EraseWithSeparators(menu, position, withSeparator, false);
  return true;
}

bool DeletePopupCommand(MenuModel& menu, int command, bool separatorBefore, bool separatorAfter) {
  const int popup = FindPopupContainingCommand(menu, command);
  if (popup < 0) return false;
  MenuModel& sub = *menu.Entries()[static_cast<std::size_t>(popup)].popup;
  // The search cannot miss here, as this sub-menu was chosen for holding the command. A sub-menu
  // emptied this way keeps its entry.
  EraseWithSeparators(sub, FindMenuItemPosition(sub, command), separatorBefore, separatorAfter);
  return true;
}

bool ReplacePopupWithCommand(MenuModel& menu, int command, int newCommand) {
  const int popup = FindPopupContainingCommand(menu, command);
  if (popup < 0) return false;
  MenuEntry& entry = menu.Entries()[static_cast<std::size_t>(popup)];
  // The sub-menu must go, since an entry that still has one is skipped when commands are searched
  // or enabled.
  entry.popup.reset();
  entry.command = newCommand;
  return true;
}

bool SetDeepMenuCommandText(MenuModel& menu, const std::string& text) {
  for (MenuEntry& entry : menu.Entries()) {
    if (entry.popup) {
      if (SetDeepMenuCommandText(*entry.popup, text)) return true;
    } else if (entry.command == kDeepTextCommand) {
      entry.text = text;
      return true;
    }
  }
  return false;
}

void AppendMenuLines(MenuModel& menu, int menuId, std::span<const MenuLine> lines) {
  for (const auto& [command, stringId] : lines) {
    if (command == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.AppendCommand(
        command, stringId != 0 ? platform::GetResourceString(stringId) : platform::MenuText(menuId, command));
  }
}

bool AppendWaterfallMenuItems(MenuModel& menu) {
  // Ten commands and three separators, which with the leading separator make 14 new entries. No
  // line names its own string, so every text comes from platform::MenuText.
  static constexpr MenuLine kLines[] = {{2372}, {2370}, {2363}, {0},    {2368}, {2367}, {2369},
                                        {0},    {2366}, {2365}, {2364}, {0},    {2697}};
  menu.AppendSeparator();
  AppendMenuLines(menu, kWaterfallMenuId, kLines);
  return false;
}

std::vector<std::string> MenuOutline(const MenuModel& menu) {
  std::vector<std::string> lines;
  Outline(menu, "", lines);
  return lines;
}

} // namespace vantrel::ui
