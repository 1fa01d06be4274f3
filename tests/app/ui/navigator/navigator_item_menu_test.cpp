// The navigator's item menu per state: the project's names in the numbered entries with
// their ampersands kept, inert submenus where the item or the project may not change, the
// Pareto submenus' range captions for the three bases and the Advanced submenu only with the
// debug keys.
#include "app/ui/navigator/navigator_item_menu.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantrel::ui {
namespace {

// Tests build a menu model with NavigatorItemMenu() from a hand-set state and then look into it.
// FindEntry() and FindSubmenu() walk the tree depth first, by command or by caption, and give null
// when nothing matches, so they serve to prove both presence and absence. What they return points
// into the searched model and is valid only while that model lives. Commands() flattens a single
// level for comparing order. Modifiable() supplies the starting state from which the tests vary
// single fields.
const MenuEntry* FindEntry(const MenuModel& menu, int command) {
  for (const MenuEntry& entry : menu.Entries()) {
    if (entry.command == command) return &entry;
    if (entry.popup) {
      if (const MenuEntry* found = FindEntry(*entry.popup, command)) return found;
    }
  }
  return nullptr;
}

// Only entries with a popup are compared, so a plain entry with the same caption does not count as
// a submenu. An outer match wins over one nested in a later entry.
const MenuModel* FindSubmenu(const MenuModel& menu, const std::string& caption) {
  for (const MenuEntry& entry : menu.Entries()) {
    if (!entry.popup) continue;
    if (entry.text == caption) return entry.popup.get();
    if (const MenuModel* found = FindSubmenu(*entry.popup, caption)) return found;
  }
  return nullptr;
}

// Looks at one level only: a submenu becomes -1 whatever its own command is, and a separator shows
// up as 0.
std::vector<int> Commands(const MenuModel& menu) {
  std::vector<int> commands;
  for (const MenuEntry& entry : menu.Entries()) commands.push_back(entry.popup ? -1 : entry.command);
  return commands;
}

// Fields not set here keep their defaults, among them the empty name lists and the debug keys
// being off, which other tests rely on.
NavigatorItemMenuState Modifiable() {
  NavigatorItemMenuState state;
  state.mayModify = true;
  state.hierarchyItem = true;
  return state;
}

TEST(NavigatorItemMenuTest, HelperNamesFillTheEventAndWeightEntriesWithTheirAmpersandsKept) {
  NavigatorItemMenuState state = Modifiable();
  state.helperNames = {"Price & Promo", "Rain", "Temp"};
  state.componentNames = {"Base"};
  const MenuModel menu = NavigatorItemMenu(state);
  // Names take consecutive commands from the first one on: three names fill 2142 to 2144 and 2385
  // to 2387, so first + 3 must be free.
  for (const int first : {2142, 2385}) {
    ASSERT_NE(FindEntry(menu, first), nullptr) << first;
    EXPECT_EQ(FindEntry(menu, first)->text, "Price && Promo");
    EXPECT_EQ(FindEntry(menu, first + 2)->text, "Temp");
    EXPECT_EQ(FindEntry(menu, first + 3), nullptr) << "no fourth name";
  }
  EXPECT_EQ(FindEntry(menu, 2618)->text, "Base");
  EXPECT_EQ(FindEntry(menu, 2619), nullptr);
  const MenuModel* events = FindSubmenu(menu, "Events");
  ASSERT_NE(events, nullptr);
  // The two fixed entries come first, then a separator (0), then the names in list order.
  EXPECT_EQ(Commands(*events), (std::vector<int>{3092, 2152, 0, 2142, 2143, 2144}));
  // Each ampersand is doubled on its own, even if the text already looks doubled: two become four.
  // A menu draws a pair as one ampersand and takes a single one as the mnemonic mark.
  EXPECT_EQ(MenuNameText("A&&B"), "A&&&&B");
}

TEST(NavigatorItemMenuTest, WithoutNamesTheListsShowManageAndSelectOnly) {
  const MenuModel menu = NavigatorItemMenu(Modifiable());
  // No 0 in the list: without names the separator goes as well, so the menu does not end in one.
  EXPECT_EQ(Commands(*FindSubmenu(menu, "Events")), (std::vector<int>{3092, 2152}));
  EXPECT_EQ(Commands(*FindSubmenu(menu, "Component Model")), (std::vector<int>{2269, 2629}));
  EXPECT_EQ(FindSubmenu(menu, "Component Model")->Entries()[0].text, "Manage...");
  EXPECT_EQ(Commands(*FindSubmenu(menu, "Dynamic Regression")), (std::vector<int>{2766, 2840}));
  EXPECT_EQ(Commands(*FindSubmenu(menu, "Weights")), (std::vector<int>{2395}));
}

// Each case changes the modifiable state in one respect and sorts submenus into three outcomes:
// replaced by a disabled entry, unchanged, or absent without a trace.
TEST(NavigatorItemMenuTest, WhatMayNotChangeBecomesOneDisabledEntry) {
  struct Case {
    const char* state;
    std::function<void(NavigatorItemMenuState&)> set;
    std::vector<std::string> inert; // captions of the submenus shown as one disabled entry
    std::vector<std::string> kept;  // submenus still there
    std::vector<std::string> gone;  // submenus left out
  };
  const Case cases[] = {
      {"may not modify",
       [](NavigatorItemMenuState& s) { s.mayModify = false; },
       {"Model", "Apply Modifiers To"},
       {"Add to Hot List", "Delete Overrides From", "Hierarchy"},
       {}},
      {"compare bar shown",
       [](NavigatorItemMenuState& s) { s.compareBarShown = true; },
       {"Model", "Apply Modifiers To", "Delete Overrides From", "Delete Comments From"},
       {"Add to Hot List"},
       {}},
      {"overrides as records",
       [](NavigatorItemMenuState& s) { s.overrideMode83 = true; },
       {},
       {"Delete Comments From"},
       {"Delete Overrides From"}},
      {"helper series",
       [](NavigatorItemMenuState& s) {
         // Modifiable() sets hierarchyItem, so this case has to clear it too; Hierarchy is then
         // expected to be absent, not inert.
         s.helperSeries = true;
         s.hierarchyItem = false;
       },
       {"Add to Hot List"},
       {"Model"},
       {"Hierarchy"}},
  };
  for (const Case& c : cases) {
    // A fresh state for each case keeps one case's change from leaking into the next.
    NavigatorItemMenuState state = Modifiable();
    c.set(state);
    const MenuModel menu = NavigatorItemMenu(state);
    for (const std::string& caption : c.inert) {
      EXPECT_EQ(FindSubmenu(menu, caption), nullptr) << c.state << ": " << caption;
      bool found = false;
      // A null from FindSubmenu() alone would also fit a submenu that was dropped. One top-level
      // entry must therefore carry the caption, the inert command, the disabled flag and no popup
      // all at once.
      for (const MenuEntry& entry : menu.Entries()) {
        if (entry.text == caption && entry.command == ID_INERT_ENTRY && !entry.enabled && !entry.popup)
          found = true;
      }
      EXPECT_TRUE(found) << c.state << ": " << caption << " as an inert entry";
    }
    for (const std::string& caption : c.kept)
      EXPECT_NE(FindSubmenu(menu, caption), nullptr) << c.state << ": " << caption;
    for (const std::string& caption : c.gone) {
      EXPECT_EQ(FindSubmenu(menu, caption), nullptr) << c.state << ": " << caption;
      // Leaving out a submenu must not bring the separators around it together. The index starts
      // at 1 because each entry is compared with the one before it.
      for (std::size_t i = 1; i < menu.Entries().size(); ++i)
        EXPECT_FALSE(menu.Entries()[i].IsSeparator() && menu.Entries()[i - 1].IsSeparator())
            << c.state << " at " << i;
    }
  }
}

TEST(NavigatorItemMenuTest, ParetoCaptionsShowEachBasissRanges) {
  struct Case {
    int basis;
    std::vector<std::string> captions;
  };
  // Basis 0 adds the volume shares: 80.9 is shown as 80 and 80.9 + 15 as 95, where rounding would
  // give 81 and 96. Basis 1 counts ranks: 10 items, the next 20 up to 30, then the rest up to the
  // item count of 47. Basis 2 adds 20 and 30 percent to 50. The D list has no range on any basis.
  const Case cases[] = {
      {0, {"A List (0%-80%)", "B List (80%-95%)", "C List (95%-100%)", "D List"}},
      {1, {"A List (1-10)", "B List (11-30)", "C List (31-47)", "D List"}},
      {2, {"A List (0%-20%)", "B List (20%-50%)", "C List (50%-100%)", "D List"}},
  };
  for (const Case& c : cases) {
    NavigatorItemMenuState state = Modifiable();
    state.pareto.ParetoRankBasis = c.basis;
    state.pareto.ParetoAListVolumePerc = 80.9; // cut toward zero
    state.pareto.ParetoBListVolumePerc = 15.0;
    state.pareto.ParetoAListCount = 10;
    state.pareto.ParetoBListCount = 20;
    state.pareto.ParetoAListPercent = 20.0;
    state.pareto.ParetoBListPercent = 30.0;
    state.paretoItemCount = 47;
    const MenuModel menu = NavigatorItemMenu(state);
    const MenuModel* analysis = FindSubmenu(menu, "Analysis");
    ASSERT_NE(analysis, nullptr);
    ASSERT_GE(analysis->Entries().size(), 2u);
    EXPECT_EQ(analysis->Entries()[0].text, "Pareto") << "the first entry of the analysis submenu";
    EXPECT_TRUE(analysis->Entries()[1].IsSeparator());
    const MenuModel& hot = *analysis->Entries()[0].popup;
    const MenuModel* apply = FindSubmenu(menu, "Apply Modifiers To");
    ASSERT_NE(apply, nullptr);
    const auto& applyEntries = apply->Entries();
    EXPECT_TRUE(applyEntries[applyEntries.size() - 2].IsSeparator()) << "behind a separator at the end";
    const MenuModel& modifiers = *applyEntries.back().popup;
    // Position and command advance together, so list 3 is 2223 in the analysis submenu and 2105 in
    // the modifiers one, with the same caption in both.
    for (int list = 0; list < 4; ++list) {
      const auto at = static_cast<std::size_t>(list);
      EXPECT_EQ(hot.Entries()[at].command, 2220 + list);
      EXPECT_EQ(hot.Entries()[at].text, c.captions[at]) << "basis " << c.basis;
      EXPECT_EQ(modifiers.Entries()[at].command, 2102 + list);
      EXPECT_EQ(modifiers.Entries()[at].text, c.captions[at]) << "basis " << c.basis;
    }
  }
}

TEST(NavigatorItemMenuTest, TheAdvancedSubmenuComesOnlyWithTheDebugKeys) {
  NavigatorItemMenuState state = Modifiable();
  // The temporary menu lives until the end of this statement, which is enough for a null check.
  // Entries that are read later come from the named menu below.
  EXPECT_EQ(FindSubmenu(NavigatorItemMenu(state), "Advanced"), nullptr);
  EXPECT_EQ(FindEntry(NavigatorItemMenu(state), 2201), nullptr);
  state.debugKeys = true;
  const MenuModel menu = NavigatorItemMenu(state);
  ASSERT_FALSE(menu.Entries().empty());
  EXPECT_EQ(menu.Entries().back().text, "Advanced") << "at the end of the menu";
  EXPECT_TRUE(menu.Entries()[menu.Entries().size() - 2].IsSeparator());
  const MenuModel& advanced = *menu.Entries().back().popup;
  EXPECT_EQ(advanced.Entries().front().text, "Audit Level Totals");
  // Searching from the submenu instead of the whole menu proves that the entry sits inside
  // Advanced.
  EXPECT_EQ(FindEntry(advanced, 2201)->text, "Add to Hot List items with errors");
  EXPECT_EQ(FindEntry(advanced, 2779)->text, "Auto Event");
  EXPECT_EQ(advanced.Entries().back().command, 2310);
}

} // namespace
} // namespace vantrel::ui
