#include "app/ui/frames/grid_frame_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::ui {
namespace {

// The entry of the command anywhere in the menu, or null.
const MenuEntry* Find(const MenuModel& menu, int command) {
  for (const MenuEntry& entry : menu.Entries()) {
    if (entry.command == command) return &entry;
    if (entry.popup)
      if (const MenuEntry* found = Find(*entry.popup, command)) return found;
  }
  return nullptr;
}

bool Has(const MenuModel& menu, int command) { return Find(menu, command) != nullptr; }

TEST(GridFrameMenu, EachReportKindKeepsItsOwnEntries) {
  GridMenuState state;
  state.hideEmptyCellsText = "Hide empty cells\nHide Empty Cells";
  const struct {
    int kind;
    std::vector<int> present;
    std::vector<int> absent;
  } cases[] = {
      // The forecast report: its settings, the model settings and the coefficient precision;
      // no filters, scope, hot list or hide-empty-cells entries.
      {0,
       {2158, 2790, 2831, 2378, 2328, 2185, 57642, 2318},
       {2525, 2120, 3149, 2092, 2348, 2188, 2578, 2576, 2371, 2956, 3291, 2694}},
      // The numeric output keeps its own settings and loses both precision sub-menus.
      {8, {2578, 2525, 2092, 2348, 2188}, {2378, 2328, 2831, 2158, 2790, 2576}},
      // The item report: its design, no hide-empty-cells entry.
      {9, {2576, 2525}, {2578, 2188, 2158}},
      // The tracking report: its settings and the waterfall choices.
      {6, {2371}, {2525, 2348, 2158}},
      // An exception report: its own settings only.
      {17, {3021, 2525}, {3020, 3022, 3023, 3024, 3025, 2371, 2118}},
      {27, {3529}, {3170, 3262, 3587}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.kind);
    const MenuModel menu = BuildGridFrameMenu(item.kind, state, {});
    for (const int command : item.present) EXPECT_TRUE(Has(menu, command)) << command;
    for (const int command : item.absent) EXPECT_FALSE(Has(menu, command)) << command;
    // The removals take their separators along: none leads, ends or doubles.
    const std::vector<MenuEntry>& entries = menu.Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_FALSE(entries.front().IsSeparator());
    EXPECT_FALSE(entries.back().IsSeparator());
    for (std::size_t i = 1; i < entries.size(); ++i)
      EXPECT_FALSE(entries[i].IsSeparator() && entries[i - 1].IsSeparator()) << "at " << i;
    // Opened from the caption no row is clicked: no item status, no model term.
    for (const int command : {3628, 3629, 2837, 2838}) EXPECT_FALSE(Has(menu, command)) << command;
  }
  EXPECT_EQ(Find(BuildGridFrameMenu(8, state, {}), 2188)->text, "Hide Empty Cells");
}

TEST(GridFrameMenu, TheTabularOutlierReportOffersTheOutliersAndOneEventCodeCommand) {
  GridMenuState state;
  const MenuModel listed = BuildGridFrameMenu(5, state, {});
  for (const int command : {2956, 3291, 2694, 2118, 2856}) EXPECT_FALSE(Has(listed, command)) << command;

  state.outliersTabular = true;
  const MenuModel tabular = BuildGridFrameMenu(5, state, {});
  for (const int command : {2956, 3291, 2694, 2693}) EXPECT_TRUE(Has(tabular, command)) << command;
  EXPECT_FALSE(Has(tabular, 2118)) << "the event codes of a row need a clicked row";
  ASSERT_TRUE(Has(tabular, 2856));
  EXPECT_EQ(Find(tabular, 2856)->text, "Event Code");
  EXPECT_FALSE(Find(tabular, 2856)->popup);
}

TEST(GridFrameMenu, ProjectAndProgramSettingsChooseTheRemainingEntries) {
  GridMenuState state;
  // The override report's settings need override rows, and not the single-row mode.
  EXPECT_FALSE(Has(BuildGridFrameMenu(4, state, {}), 2324));
  state.keepsOverrideRows = true;
  EXPECT_TRUE(Has(BuildGridFrameMenu(4, state, {}), 2324));
  state.overrideMode83 = true;
  EXPECT_FALSE(Has(BuildGridFrameMenu(4, state, {}), 2324));
  EXPECT_FALSE(Has(BuildGridFrameMenu(10, state, {}), 2324));

  // The preferred level and the selected level are offered with the debug keys; the
  // preferred level also with its option.
  state = {};
  EXPECT_FALSE(Has(BuildGridFrameMenu(4, state, {}), 2355));
  EXPECT_FALSE(Has(BuildGridFrameMenu(4, state, {}), 2350));
  state.preferredLevelEnabled = true;
  EXPECT_TRUE(Has(BuildGridFrameMenu(4, state, {}), 2355));
  state = {};
  state.debugKeys = true;
  EXPECT_TRUE(Has(BuildGridFrameMenu(4, state, {}), 2355));
  EXPECT_TRUE(Has(BuildGridFrameMenu(4, state, {}), 2350));
  EXPECT_FALSE(Has(BuildGridFrameMenu(9, state, {}), 2350));

  // The item comments report of all dates: its scope names the dates, without hot list and
  // inactive items.
  state = {};
  state.allDatesText = "All Dates";
  const MenuModel dates = BuildGridFrameMenu(30, state, {});
  EXPECT_EQ(Find(dates, 2722)->text, "All Dates");
  EXPECT_TRUE(Has(dates, 3355));
  EXPECT_FALSE(Has(dates, 2352));
  EXPECT_FALSE(Has(dates, 3074));
  EXPECT_FALSE(Has(BuildGridFrameMenu(4, state, {}), 3355));

  // The language module's text replaces the English one.
  const MenuModel translated = BuildGridFrameMenu(0, {}, [](int menu, int command) {
    return menu == kGridFrameMenu && command == 2185 ? std::optional<std::string>("Kopieren") : std::nullopt;
  });
  EXPECT_EQ(Find(translated, 2185)->text, "Kopieren");
}

// The entries of the menu's top level as (command, text), separators as (0, "").
std::vector<std::pair<int, std::string>> TopLevel(const MenuModel& menu) {
  std::vector<std::pair<int, std::string>> entries;
  for (const MenuEntry& entry : menu.Entries()) entries.emplace_back(entry.command, entry.text);
  return entries;
}

TEST(GridCellMenu, ATestBatteryRowOffersToAddItsCandidateOnly) {
  GridCellClick click;
  click.addTerm = "PRICE[-2]";
  const MenuModel menu = BuildGridCellMenu(0, {}, click, {});
  ASSERT_TRUE(Has(menu, 2837));
  EXPECT_EQ(Find(menu, 2837)->text, "Add 'PRICE[-2]' to the Model");
  EXPECT_TRUE(Find(menu, 2837)->enabled);
  EXPECT_FALSE(Has(menu, 2838));
  EXPECT_FALSE(Has(menu, 2851));
  // The forecast report keeps no filters, scope or hot-list entries for a cell either.
  for (const int command : {2525, 2120, 2092, 2348, 2188, 3628}) EXPECT_FALSE(Has(menu, command)) << command;
  EXPECT_TRUE(Has(menu, 2158));
  EXPECT_TRUE(Has(menu, 2790));
}

TEST(GridCellMenu, ACoefficientRowOffersToRemoveItsTermGreyedForAReservedOne) {
  GridCellClick click;
  click.modelTerm = GridMenuModelTerm{"_CONST", true, ""};
  const MenuModel constant = BuildGridCellMenu(0, {}, click, {});
  ASSERT_TRUE(Has(constant, 2838));
  EXPECT_EQ(Find(constant, 2838)->text, "Remove '_CONST' from the Model");
  EXPECT_FALSE(Find(constant, 2838)->enabled);
  EXPECT_FALSE(Has(constant, 2837));

  // A dated dummy can be edited: its entry stands right before the removal.
  click.modelTerm = GridMenuModelTerm{"_PERIOD(3)", false, "_PERIOD(3)"};
  click.editText = "Edit";
  const MenuModel dummy = BuildGridCellMenu(0, {}, click, {});
  const auto entries = TopLevel(dummy);
  const auto edit =
      std::find(entries.begin(), entries.end(), std::pair<int, std::string>{2851, "Edit '_PERIOD(3)'"});
  ASSERT_NE(edit, entries.end());
  ASSERT_NE(edit + 1, entries.end());
  EXPECT_EQ(*(edit + 1), (std::pair<int, std::string>{2838, "Remove '_PERIOD(3)' from the Model"}));
  EXPECT_TRUE(Find(dummy, 2838)->enabled);

  // A row that shows both keeps the texts as the menu has them.
  click.addTerm = "PRICE";
  const MenuModel both = BuildGridCellMenu(0, {}, click, {});
  EXPECT_EQ(Find(both, 2837)->text, "Add '%s' to the Model");
  EXPECT_EQ(Find(both, 2838)->text, "Remove '%s' from the Model");
}

TEST(GridCellMenu, TheStatusSubmenuNeedsAStatusCellOfAList) {
  GridCellClick click;
  click.statusCell = true;
  for (const int kind : {4, 7, 8, 9, 10, 22, 28, 31}) {
    SCOPED_TRACE(kind);
    const MenuModel menu = BuildGridCellMenu(kind, {}, click, {});
    EXPECT_TRUE(Has(menu, 3628));
    EXPECT_TRUE(Has(menu, 3629));
  }
  EXPECT_FALSE(Has(BuildGridCellMenu(0, {}, click, {}), 3628));
  EXPECT_FALSE(Has(BuildGridCellMenu(6, {}, click, {}), 3628));
  click.statusCell = false;
  EXPECT_FALSE(Has(BuildGridCellMenu(8, {}, click, {}), 3628));
  // The numeric output's cell menu has no precision sub-menus either.
  click.statusCell = true;
  const MenuModel numeric = BuildGridCellMenu(8, {}, click, {});
  for (const int command : {2378, 2328, 2831}) EXPECT_FALSE(Has(numeric, command)) << command;
  EXPECT_TRUE(Has(numeric, 2578));
}

TEST(GridCellMenu, TheOutlierTableOffersTheEventCodesOfTheRowsItemAndPeriod) {
  GridMenuState state;
  state.outliersTabular = true;
  GridCellClick click;
  click.mayModifyProject = true;
  click.hasRowPeriods = true;
  EventCodeMenu codes;
  codes.canCarryEvents = true;
  codes.enabled = true;
  codes.periodLabel = "Mar 2024";
  codes.entries = {{2108, "0", false}, {2109, "4", true}};
  click.eventCodes = codes;
  const MenuModel menu = BuildGridCellMenu(5, state, click, {});
  ASSERT_TRUE(Has(menu, 2118));
  EXPECT_EQ(Find(menu, 2118)->text, "Mar 2024");
  EXPECT_TRUE(Has(menu, 2119));
  EXPECT_TRUE(Find(menu, 2109)->checked);
  EXPECT_FALSE(Find(menu, 2108)->checked);
  EXPECT_EQ(Find(menu, 2109)->text, "4");
  for (int command = 2110; command <= 2117; ++command) EXPECT_FALSE(Has(menu, command)) << command;
  EXPECT_FALSE(Has(menu, 2856));

  // A row without an item and a period: the single command, as from the caption.
  click.eventCodes.reset();
  const MenuModel single = BuildGridCellMenu(5, state, click, {});
  EXPECT_FALSE(Has(single, 2118));
  EXPECT_TRUE(Has(single, 2856));
  // A project that may not change: the same.
  click.eventCodes = codes;
  click.mayModifyProject = false;
  EXPECT_TRUE(Has(BuildGridCellMenu(5, state, click, {}), 2856));
  // An exception view never offers event codes.
  click.mayModifyProject = true;
  for (const int kind : {7, 17, 22}) {
    const MenuModel exception = BuildGridCellMenu(kind, state, click, {});
    EXPECT_FALSE(Has(exception, 2118)) << kind;
    EXPECT_FALSE(Has(exception, 2856)) << kind;
  }
}

} // namespace
} // namespace vantrel::ui
