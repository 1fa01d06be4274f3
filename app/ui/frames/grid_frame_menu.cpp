#include "app/ui/frames/grid_frame_menu.h"

#include <utility>
#include <vector>

#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kPopup = -1; // in the lines: the next lines up to kEnd form a sub-menu
constexpr int kEnd = -2;

struct Line {
  int command; // 0: a separator
  const char* english;
};

// The menu as the resource holds it, every entry the routine below may remove included.
const std::vector<Line>& GridMenuLines() {
  static const std::vector<Line> lines = {
      {2158, "Settings"},
      {0, ""},
      {2576, "Design"},
      {0, ""},
      {2591, "Settings"},
      {0, ""},
      {2578, "Settings"},
      {0, ""},
      {2324, "Settings"},
      {0, ""},
      {3020, "Settings"},
      {0, ""},
      {3021, "Settings"},
      {0, ""},
      {3022, "Settings"},
      {0, ""},
      {3023, "Settings"},
      {0, ""},
      {3025, "Settings"},
      {0, ""},
      {3024, "Settings"},
      {0, ""},
      {2371, "Settings"},
      {0, ""},
      {2956, "Outliers"},
      {0, ""},
      {3291, "Design"},
      {0, ""},
      {3170, "Settings"},
      {0, ""},
      {3262, "Settings"},
      {0, ""},
      {3267, "Settings"},
      {0, ""},
      {3272, "Settings"},
      {0, ""},
      {3529, "Settings"},
      {0, ""},
      {3587, "Settings"},
      {0, ""},
      {kPopup, "Item Status"},
      {3628, "Apply to Current Display"},
      {3629, "Apply to Selection"},
      {kEnd, ""},
      {0, ""},
      {2525, "Filters"},
      {2120, "Clear All Filters"},
      {0, ""},
      {3149, "Show All Columns"},
      {0, ""},
      {2790, "Model Settings..."},
      {0, ""},
      {2837, "Add '%s' to the Model"},
      {2838, "Remove '%s' from the Model"},
      {0, ""},
      {2185, "Copy"},
      {57642, "Select All"},
      {0, ""},
      {2334, "Print Worksheet..."},
      {2340, "Save to Microsoft Excel..."},
      {0, ""},
      {kPopup, "Number Precision"},
      {2378, "0"},
      {2379, "1"},
      {2380, "2"},
      {2381, "3"},
      {2382, "4"},
      {2383, "5"},
      {kEnd, ""},
      {kPopup, "Percent Precision"},
      {2328, "0"},
      {2329, "1"},
      {2330, "2"},
      {2331, "3"},
      {2332, "4"},
      {2333, "5"},
      {kEnd, ""},
      {kPopup, "Coefficient Precision"},
      {2831, "1"},
      {2832, "2"},
      {2833, "3"},
      {2834, "4"},
      {2835, "5"},
      {2836, "6"},
      {kEnd, ""},
      {2318, "Thousands Separator"},
      {0, ""},
      {kPopup, "Scope"},
      {2348, "All Items"},
      {0, ""},
      {2355, "Preferred Hierarchy Level"},
      {0, ""},
      {2352, "Hot List"},
      {2350, "Selected Level"},
      {3355, "Selection"},
      {2722, "Selected Item"},
      {0, ""},
      {3074, "Inactive Items"},
      {kEnd, ""},
      {0, ""},
      {2092, "Add to Hot List"},
      {0, ""},
      {kPopup, "Outliers"},
      {2694, "Default"},
      {2696, "Disable"},
      {2695, "Detect"},
      {2693, "Correct"},
      {kEnd, ""},
      {0, ""},
      {kPopup, "Event Code"},
      {2118, "Period"},
      {0, ""},
      {2119, "Select..."},
      {0, ""},
      {2108, "0"},
      {2109, "1"},
      {2110, "2"},
      {2111, "3"},
      {2112, "4"},
      {2113, "5"},
      {2114, "6"},
      {2115, "7"},
      {2116, "8"},
      {2117, "9"},
      {kEnd, ""},
  };
  return lines;
}

MenuModel BuildGridMenu(const FrameMenuText& texts) {
  MenuModel root;
  std::vector<MenuModel*> open = {&root};
  for (const Line& line : GridMenuLines()) {
    MenuModel& menu = *open.back();
    if (line.command == kPopup) {
      open.push_back(&menu.AppendPopup(line.english));
    } else if (line.command == kEnd) {
      open.pop_back();
    } else if (line.command == 0) {
      menu.AppendSeparator();
    } else {
      const std::optional<std::string> text = texts ? texts(kGridFrameMenu, line.command) : std::nullopt;
      menu.AppendCommand(line.command, text && !text->empty() ? *text : line.english);
    }
  }
  return root;
}

// The entry at the position goes, with the separator after it and the one before it (when
// the entry stood at the third place or later) as asked.
void EraseAt(std::vector<MenuEntry>& entries, std::size_t at, bool before, bool after) {
  if (after && at + 1 < entries.size() && entries[at + 1].IsSeparator())
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at + 1));
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
  if (before && at > 1 && entries[at - 1].IsSeparator())
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at - 1));
}

// Removes the command wherever it stands; an absent command changes nothing.
void Remove(MenuModel& menu, int command, bool before = false, bool after = false) {
  std::vector<MenuEntry>& entries = menu.Entries();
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

GridMenuState GridMenuStateOf(const CScriptDoc& doc, bool debugKeys) {
  GridMenuState state;
  state.debugKeys = debugKeys;
  state.preferredLevelEnabled = doc.options.EnablePrefHierLevel != 0;
  state.outliersTabular = doc.options.ReportSettings.InclOutliersTabular != 0;
  state.keepsOverrideRows = !doc.projectSettings.Rows(kRowOverride).rows.empty();
  state.overrideMode83 = doc.options.OverrideMode83 != 0;
  state.hideEmptyCellsText = platform::LoadResourceString(2188);
  state.allDatesText = platform::LoadResourceString(37340);
  return state;
}

MenuModel BuildGridFrameMenu(int kind, const GridMenuState& state, const FrameMenuText& texts) {
  MenuModel menu = BuildGridMenu(texts);
  const bool forecastLike = kind == 0 || kind == 6 || kind == 21;
  const bool outlierTable = kind == 5 && state.outliersTabular;
  if (kind != 0) {
    Remove(menu, 2158, false, true);
    RemoveSubmenu(menu, 2831);
    Remove(menu, 2790, true);
  }
  if (kind != 8) Remove(menu, 2578, false, true);
  if (kind != 9) Remove(menu, 2576, false, true);
  RemoveSubmenu(menu, 3628, false, true); // an item status applies to a clicked cell
  if (kind != 10) Remove(menu, 2591, false, true);
  if (!outlierTable) {
    RemoveSubmenu(menu, 2694, true);
    Remove(menu, 2956, true);
    Remove(menu, 3291, true);
  }
  for (const auto& [command, own] :
       {std::pair{3170, 21}, {3262, 23}, {3267, 24}, {3272, 25}, {3529, 27}, {3587, 28}}) {
    if (kind != own) Remove(menu, command, true);
  }
  if (kind != 30) Remove(menu, 3355);
  // No row is clicked: no model term to add or remove.
  Remove(menu, 2837, true);
  Remove(menu, 2838);
  if (!state.debugKeys && !state.preferredLevelEnabled) Remove(menu, 2355, true);
  if (forecastLike) {
    Remove(menu, 2525, true);
    Remove(menu, 2092, true);
    RemoveSubmenu(menu, 2348, false, true);
    Remove(menu, 2120);
    for (const int command : {3149, 2293, 3074}) Remove(menu, command, true);
    Remove(menu, 2355);
  } else if (kind != 9 && state.hideEmptyCellsText) {
    const std::string& text = *state.hideEmptyCellsText;
    const auto lineFeed = text.find('\n');
    if (lineFeed != std::string::npos && lineFeed + 1 < text.size()) {
      menu.AppendSeparator();
      menu.AppendCommand(2188, text.substr(lineFeed + 1));
    }
  }
  if (kind == 9 || !state.debugKeys) {
    for (const int command : {2350, 3357, 3086, 3087, 3356}) Remove(menu, command);
  }
  if (kind == 30) {
    if (state.allDatesText) SetText(menu, 2722, *state.allDatesText);
    Remove(menu, 2352, true);
    Remove(menu, 3074, true);
  }
  if (kind == 6) {
    AppendWaterfallMenuItems(menu);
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
  // The event codes of a row need a clicked row; from the caption the tabular outlier report
  // offers the single command instead.
  if (outlierTable) {
    ReplacePopupWithCommand(menu, 2118, 2856);
  } else {
    RemoveSubmenu(menu, 2118, true);
  }
  return menu;
}

} // namespace vantrel::ui
