// A context menu as a tree without a toolkit: every context menu of the program is built as a
// MenuModel, edited with the functions below and shown by the one wx adapter. Positions count
// from 0; a separator has the command id 0; an entry that opens a sub-menu has no command.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel::ui {

class MenuModel;

struct MenuEntry {
  int command = 0; // 0: a separator, or the entry of a sub-menu
  std::string text;
  bool enabled = true;
  bool checked = false;
  std::shared_ptr<MenuModel> popup; // the sub-menu this entry opens, or null

  bool IsSeparator() const { return command == 0 && !popup; }
};

class MenuModel {
 public:
  std::vector<MenuEntry>& Entries() { return entries_; }
  const std::vector<MenuEntry>& Entries() const { return entries_; }
  void AppendCommand(int command, std::string text) {
    entries_.push_back({command, std::move(text), true, false, {}});
  }
  void AppendSeparator() { entries_.push_back({}); }
  MenuModel& AppendPopup(std::string text);
  // Enables or grays the command wherever it stands in the tree.
  void EnableCommand(int command, bool enable);

 private:
  std::vector<MenuEntry> entries_;
};

// A text by string id (the program's string table unless a test gives its own).
using MenuStringLookup = std::function<std::optional<std::string>(int id)>;

// The position of the command among the menu's own entries; -1 when absent.
int FindMenuItemPosition(const MenuModel& menu, int command);
// The position of the first entry whose sub-menu holds the command itself; -1 when none.
int FindPopupContainingCommand(const MenuModel& menu, int command);
// Appends the command with the text; with an empty text, the part after the first line feed
// of the command's own string ("prompt\ntip" gives "tip"). Nothing appended (false) when
// there is no such text.
bool AppendMenuCommand(MenuModel& menu, int command, const std::string& text,
                       const MenuStringLookup& strings);
bool AppendMenuCommand(MenuModel& menu, int command, const std::string& text);
// Deletes the command; with the flag also the separator directly in front of it when the
// command stood above position 1 (a separator at position 0 stays).
bool DeleteMenuCommand(MenuModel& menu, int command, bool withSeparator);
// Deletes the command from the sub-menu that holds it, with the separator before it (when
// it stood above position 1) and the one after it as the flags say.
bool DeletePopupCommand(MenuModel& menu, int command, bool separatorBefore, bool separatorAfter);
// Replaces the sub-menu entry that holds the command by a plain command of the new id with
// the sub-menu entry's text.
bool ReplacePopupWithCommand(MenuModel& menu, int command, int newCommand);
// Sets the text of command 2722 wherever it stands, depth first; true when it was found.
bool SetDeepMenuCommandText(MenuModel& menu, const std::string& text);

// One entry of a menu resource: a command, 0 for a separator. Its text is the menu table's
// for the menu and command; a second entry of the same command in one menu, which the table
// cannot tell apart, names a string of its own.
struct MenuLine {
  int command;
  int stringId = 0;
};
// Appends the lines, each command with the language's text for the menu where it has one,
// else the English text (both from the menu table).
void AppendMenuLines(MenuModel& menu, int menuId, std::span<const MenuLine> lines);

// Appends a separator and then the waterfall analysis choices of menu resource 5, each with
// the language module's text where it has one: the tracked variable (statistical, baseline,
// adjusted), the form (forecast, error, percent error), the analyses (series, end items,
// components) and the names, separated as in the resource. Always false.
inline constexpr int kWaterfallMenuId = 5;
bool AppendWaterfallMenuItems(MenuModel& menu);

// The entries as one line each ("text #command", "-" for a separator, sub-menus indented),
// for logs and for comparing a shown menu with its model.
std::vector<std::string> MenuOutline(const MenuModel& menu);

} // namespace vantrel::ui
