/*
 * Builds the report grid's context menu by subtraction: one flat table becomes the full menu, then
 * BuildMenu removes, renames or adds entries by report kind, project state and the clicked cell,
 * if there is one. The caption menu and the cell menu run the same routine and differ only in
 * whether a click is passed. Entries are found by command number and sub-menus by a command they
 * hold, and a removal says which neighbouring separator goes too, so the order of the steps
 * matters.
 */
#include "app/ui/frames/grid_frame_menu.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_settings_record.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kPopup = -1; // in the lines: the next lines up to kEnd form a sub-menu
constexpr int kEnd = -2;

// A command (0: a separator) with the menu table's text for the grid menu and the command; a
// sub-menu's caption is the table's text of its key, minus its number among the sub-menus.
struct Line {
  int command;
  int popupKey = 0;
};

// The menu as the resource holds it, every entry the routine below may remove included.
const std::vector<Line>& GridMenuLines() {
  // Each kPopup needs its kEnd: the builder keeps a stack, and a surplus kEnd would take the root
  // off it. BuildMenu relies on where the separators stand here, so moving an entry can mean
  // changing its removal flags.
  static const std::vector<Line> lines = {
      {2158},       {0},    {2576}, {0},    {2591}, {0},          {2578},       {0},
      {2324},       {0},    {3020}, {0},    {3021}, {0},          {3022},       {0},
      {3023},       {0},    {3025}, {0},    {3024}, {0},          {2371},       {0},
      {2956},       {0},    {3291}, {0},    {3170}, {0},          {3262},       {0},
      {3267},       {0},    {3272}, {0},    {3529}, {0},          {3587},       {0},
      {kPopup, -1}, {3628}, {3629}, {kEnd}, {0},    {2525},       {2120},       {0},
      {3149},       {0},    {2790}, {0},    {2837}, {2838},       {0},          {2185},
      {57642},      {0},    {2334}, {2340}, {0},    {kPopup, -2}, {2378},       {2379},
      {2380},       {2381}, {2382}, {2383}, {kEnd}, {kPopup, -3}, {2328},       {2329},
      {2330},       {2331}, {2332}, {2333}, {kEnd}, {kPopup, -4}, {2831},       {2832},
      {2833},       {2834}, {2835}, {2836}, {kEnd}, {2318},       {0},          {kPopup, -5},
      {2348},       {0},    {2355}, {0},    {2352}, {2350},       {3355},       {2722},
      {0},          {3074}, {kEnd}, {0},    {2092}, {0},          {kPopup, -6}, {2694},
      {2696},       {2695}, {2693}, {kEnd}, {0},    {kPopup, -7}, {2118},       {0},
      {2119},       {0},    {2108}, {2109}, {2110}, {2111},       {2112},       {2113},
      {2114},       {2115}, {2116}, {2117}, {kEnd},
  };
  return lines;
}

std::string Text(const FrameMenuText& texts, int key) {
  const std::optional<std::string> text = texts ? texts(kGridFrameMenu, key) : std::nullopt;
  return text && !text->empty() ? *text : platform::MenuText(kGridFrameMenu, key);
}

MenuModel BuildGridMenu(const FrameMenuText& texts) {
  MenuModel root;
  // The innermost open menu is last. An outer menu gets no entries until its sub-menu closes, so
  // the lists that hold the open menus do not grow meanwhile.
  std::vector<MenuModel*> open = {&root};
  for (const Line& line : GridMenuLines()) {
    MenuModel& menu = *open.back();
    if (line.command == kPopup) {
      open.push_back(&menu.AppendPopup(Text(texts, line.popupKey)));
    } else if (line.command == kEnd) {
      open.pop_back();
    } else if (line.command == 0) {
      menu.AppendSeparator();
    } else {
      menu.AppendCommand(line.command, Text(texts, line.command));
    }
  }
  return root;
}

// The entry at the position goes, with the separator after it and the one before it (when
// the entry stood at the third place or later) as asked.
void EraseAt(std::vector<MenuEntry>& entries, std::size_t at, bool before, bool after) {
  // The separator after goes first: it stands at the higher position, so `at` still names the
  // entry.
  if (after && at + 1 < entries.size() && entries[at + 1].IsSeparator())
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at + 1));
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
  // With A, separator, B, separator, C and `at` 2, asking for the one before leaves A, separator,
  // C. A separator at the very front is kept.
  if (before && at > 1 && entries[at - 1].IsSeparator())
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at - 1));
}

// Removes the command wherever it stands; an absent command changes nothing.
void Remove(MenuModel& menu, int command, bool before = false, bool after = false) {
  std::vector<MenuEntry>& entries = menu.Entries();
  // Only the first match goes. A sub-menu that loses its last command stays as an empty entry;
  // RemoveSubmenu takes it out whole.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].command == command) {
      EraseAt(entries, i, before, after);
      return;
    }
    if (entries[i].popup && FindMenuItemPosition(*entries[i].popup, command) >= 0) {
      Remove(*entries[i].popup, command, before, after);
      return;
    }
  }
}

// Removes the sub-menu that holds the command.
void RemoveSubmenu(MenuModel& menu, int command, bool before = false, bool after = false) {
  // The command is a marker that must still be in the sub-menu; once it has been removed, the
  // sub-menu is no longer found and stays.
  const int at = FindPopupContainingCommand(menu, command);
  if (at >= 0) EraseAt(menu.Entries(), static_cast<std::size_t>(at), before, after);
}

void SetText(MenuModel& menu, int command, const std::string& text) {
  for (MenuEntry& entry : menu.Entries()) {
    if (entry.command == command) entry.text = text;
    if (entry.popup) SetText(*entry.popup, command, text);
  }
}

} // namespace

void FillEventCodeMenu(MenuModel& menu, const EventCodeMenu& codes) {
  const int at = FindPopupContainingCommand(menu, 2118);
  if (at < 0) return;
  MenuEntry& holder = menu.Entries()[static_cast<std::size_t>(at)];
  MenuModel& popup = *holder.popup;
  std::vector<MenuEntry>& entries = popup.Entries();
  // Clearing the event-code range before adding the codes in use keeps a second filling from
  // doubling them.
  std::erase_if(entries, [](const MenuEntry& entry) {
    return entry.command >= kFirstEventCodeCommand &&
           entry.command < kFirstEventCodeCommand + kEventCodeCommandCount;
  });
  // From 2118, separator, 2119, separator with no codes to follow, the last separator goes, so the
  // sub-menu does not end in one.
  if (!entries.empty() && entries.back().IsSeparator() && codes.entries.empty()) entries.pop_back();
  for (const EventCodeMenuEntry& code : codes.entries) {
    popup.AppendCommand(code.command, code.text);
    entries.back().checked = code.checked;
  }
  SetText(popup, 2118, codes.periodLabel);
  popup.EnableCommand(2118, false); // the period line names the period only
  holder.enabled = codes.enabled;
}

GridMenuState GridMenuStateOf(const _inivalex& options, const ProjectSettingsRecord& settings,
                              bool debugKeys) {
  GridMenuState state;
  state.debugKeys = debugKeys;
  state.preferredLevelEnabled = options.EnablePrefHierLevel != 0;
  state.outliersTabular = options.ReportSettings.InclOutliersTabular != 0;
  state.keepsOverrideRows = !settings.Rows(kRowOverride).rows.empty();
  state.overrideMode83 = options.OverrideMode83 != 0;
  state.hideEmptyCellsText = platform::LoadResourceString(2188);
  state.allDatesText = platform::LoadResourceString(37340);
  return state;
}

namespace {

bool IsExceptionKind(int kind) { return kind == 7 || (kind >= 17 && kind <= 20) || kind == 22; }

// The kinds that list items in rows and may show an item-status column.
bool ListsStatuses(int kind) {
  return kind == 4 || kind == 5 || IsExceptionKind(kind) || (kind >= 8 && kind <= 10) ||
         (kind >= 22 && kind <= 31);
}

// The entry of the command wherever it stands; null when absent.
MenuEntry* FindEntry(MenuModel& menu, int command) {
  // The result points into an entry list, so it holds only until that list changes.
  for (MenuEntry& entry : menu.Entries()) {
    if (entry.command == command) return &entry;
    if (entry.popup)
      if (MenuEntry* found = FindEntry(*entry.popup, command)) return found;
  }
  return nullptr;
}

// The "%s" of the command's text becomes the term's text.
void FillTermText(MenuModel& menu, int command, const std::string& term) {
  MenuEntry* entry = FindEntry(menu, command);
  if (entry == nullptr) return;
  // Plain replacement, not a format call: a percent sign within the term stays as it is. "Add %s"
  // with "Trend" becomes "Add Trend".
  if (const auto at = entry->text.find("%s"); at != std::string::npos) entry->text.replace(at, 2, term);
}

// The add and remove entries of the row's model term (command 2851 edits a dated dummy).
void AdaptTermEntries(MenuModel& menu, const GridCellClick* click, const std::string& editText) {
  const bool adds = click != nullptr && click->addTerm;
  const bool removes = click != nullptr && click->modelTerm;
  if (!adds && !removes) {
    // Outside kind 0 the menu here reads 3149, separator, 2837, 2838, separator, 2185. The first
    // removal takes the separator before it and the second only its entry, which leaves 3149,
    // separator, 2185.
    Remove(menu, 2837, true);
    Remove(menu, 2838);
    return;
  }
  if (adds && removes) return;
  if (adds) {
    Remove(menu, 2838);
    FillTermText(menu, 2837, *click->addTerm);
    return;
  }
  Remove(menu, 2837);
  const GridMenuModelTerm& term = *click->modelTerm;
  FillTermText(menu, 2838, term.text);
  if (term.greyed) menu.EnableCommand(2838, false);
  if (term.dummyName.empty()) return;
  // The edit entry goes directly above the remove entry. An edit text "Edit" and the name "_STEP"
  // give "Edit '_STEP'".
  const int at = FindMenuItemPosition(menu, 2838);
  if (at < 0) return;
  MenuEntry edit;
  edit.command = 2851;
  edit.text = editText + " '" + term.dummyName + "'";
  menu.Entries().insert(menu.Entries().begin() + at, std::move(edit));
}

// The event codes of the clicked row (the tabular outlier report), the single command in
// that report without one, else nothing.
void AdaptEventCodes(MenuModel& menu, int kind, bool outlierTable, const GridCellClick* click) {
  // A click that fails this test, or brings no codes, falls through to the treatment the caption
  // menu gets. Exception kinds lose the sub-menu either way.
  if (click != nullptr && click->mayModifyProject && (outlierTable || IsExceptionKind(kind)) &&
      click->hasRowPeriods) {
    if (IsExceptionKind(kind)) {
      RemoveSubmenu(menu, 2118, true);
      return;
    }
    if (click->eventCodes) {
      FillEventCodeMenu(menu, *click->eventCodes);
      return;
    }
  }
  if (outlierTable) {
    ReplacePopupWithCommand(menu, 2118, 2856);
  } else {
    RemoveSubmenu(menu, 2118, true);
  }
}

MenuModel BuildMenu(int kind, const GridMenuState& state, const GridCellClick* click,
                    const FrameMenuText& texts) {
  MenuModel menu = BuildGridMenu(texts);
  const bool forecastLike = kind == 0 || kind == 6 || kind == 21;
  const bool outlierTable = kind == 5 && state.outliersTabular;
  if (kind != 0) {
    // 2158 heads the table with no separator before it, so the one after goes with it. The other
    // front entries are removed the same way, which keeps the menu from starting with a separator.
    Remove(menu, 2158, false, true);
    RemoveSubmenu(menu, 2831);
    Remove(menu, 2790, true);
  }
  if (kind != 8) Remove(menu, 2578, false, true);
  if (kind != 9) Remove(menu, 2576, false, true);
  // An item status applies to a clicked status cell of a list.
  if (click == nullptr || !click->statusCell || !ListsStatuses(kind)) RemoveSubmenu(menu, 3628, false, true);
  if (kind != 10) Remove(menu, 2591, false, true);
  if (!outlierTable) {
    RemoveSubmenu(menu, 2694, true);
    Remove(menu, 2956, true);
    Remove(menu, 3291, true);
  }
  // These run while the entries up to 2371 still stand in front, so each command is at the third
  // place or later and the separator before it does go.
  for (const auto& [command, own] :
       {std::pair{3170, 21}, {3262, 23}, {3267, 24}, {3272, 25}, {3529, 27}, {3587, 28}}) {
    if (kind != own) Remove(menu, command, true);
  }
  if (kind != 30) Remove(menu, 3355);
  AdaptTermEntries(menu, click, click != nullptr && click->editText ? *click->editText : std::string());
  if (!state.debugKeys && !state.preferredLevelEnabled) Remove(menu, 2355, true);
  // Near the end, 2318, separator, the 2348 sub-menu, separator, 2092, separator, event codes
  // shrinks to 2318, separator, event codes: 2092 takes the separator before it, the sub-menu the
  // one after.
  if (forecastLike) {
    Remove(menu, 2525, true);
    Remove(menu, 2092, true);
    RemoveSubmenu(menu, 2348, false, true);
    Remove(menu, 2120);
    for (const int command : {3149, 2293, 3074}) Remove(menu, command, true);
    Remove(menu, 2355);
  } else if (kind != 9 && state.hideEmptyCellsText) {
    const std::string& text = *state.hideEmptyCellsText;
    // The menu shows what follows the line feed. Without a line feed, or with nothing after it, no
    // entry is added.
    const auto lineFeed = text.find('\n');
    if (lineFeed != std::string::npos && lineFeed + 1 < text.size()) {
      menu.AppendSeparator();
      menu.AppendCommand(2188, text.substr(lineFeed + 1));
    }
  }
  if (kind == 9 || !state.debugKeys) {
    for (const int command : {2350, 3357, 3086, 3087, 3356}) Remove(menu, command);
  }
  // With debug keys and preferred level both off, the sub-menu holds 2348, separator, 2352, 3355,
  // 2722, separator, 3074 here and ends as 2348, 3355, 2722.
  if (kind == 30) {
    if (state.allDatesText) SetText(menu, 2722, *state.allDatesText);
    Remove(menu, 2352, true);
    Remove(menu, 3074, true);
  }
  if (kind == 6) {
    AppendWaterfallMenuItems(menu);
    // 2697 is not in the table, so only the waterfall items can bring it, and its removal has to
    // follow them.
    Remove(menu, 2697, true);
  } else {
    Remove(menu, 2371, false, true);
  }
  for (const auto& [command, own] :
       {std::pair{3020, 7}, {3021, 17}, {3022, 18}, {3024, 22}, {3023, 19}, {3025, 20}}) {
    if (kind != own) Remove(menu, command, false, true);
  }
  if (kind != 4 || !state.keepsOverrideRows || state.overrideMode83) Remove(menu, 2324, false, true);
  if (kind == 8) {
    RemoveSubmenu(menu, 2378);
    RemoveSubmenu(menu, 2328, false, true);
  }
  // The sub-menu closes the table and goes with the separator before it. If 2188 was appended
  // after it, the separator added with 2188 remains between the two neighbours.
  AdaptEventCodes(menu, kind, outlierTable, click);
  return menu;
}

} // namespace

MenuModel BuildGridFrameMenu(int kind, const GridMenuState& state, const FrameMenuText& texts) {
  // Without a click the status sub-menu and the term entries go; the tabular outlier report gets
  // the single command 2856 in place of the event codes.
  return BuildMenu(kind, state, nullptr, texts);
}

MenuModel BuildGridCellMenu(int kind, const GridMenuState& state, const GridCellClick& click,
                            const FrameMenuText& texts) {
  return BuildMenu(kind, state, &click, texts);
}

} // namespace vantrel::ui
