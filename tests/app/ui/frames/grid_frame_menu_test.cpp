#include "app/ui/frames/grid_frame_menu.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace
} // namespace vantrel::ui
