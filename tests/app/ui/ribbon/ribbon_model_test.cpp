/*
 * Checks the ribbon model without any widgets. Build fills the layout with labels, tooltips,
 * descriptions and names from a RibbonTexts and hides what the switches leave out; Refresh then
 * rewrites the menus that depend on the project's facts. RibbonSwitchesOf reads the switches from
 * a Session. The combo, spin and quick-access helpers are tested on plain values. Most models are
 * built from SomeTexts, whose few strings show which texts were looked up and which fell back to
 * the layout's English.
 */
#include "app/ui/ribbon/ribbon_model.h"

#include <gtest/gtest.h>

#include <map>

namespace vantrel::ui {
namespace {

// Texts of a small language module: a few labels and one tooltip, the rest missing.
RibbonTexts SomeTexts(std::map<int, std::string> strings = {{34416, "Prognose"},
                                                            {33668, "Ausreisser"},
                                                            {33757, "Einstellungen"},
                                                            {34382, "Start"},
                                                            {37140, "Vergleich"},
                                                            {37141, "Prognosen vergleichen"},
                                                            {34386, "Berichte"},
                                                            {33522, "Grafik"}}) {
  // The map is captured by value because the parameter is gone once the function returns. The
  // third member, the description lookup, stays empty.
  return {[strings](int id) -> std::optional<std::string> {
            const auto found = strings.find(id);
            if (found == strings.end()) return std::nullopt;
            return found->second;
          },
          [](int id) -> std::optional<std::string> {
            if (id == 2531) return std::string("Runs the forecast");
            return std::nullopt;
          },
          {}};
}

// Puts a menu into one comparable list, with ids beside the labels, so that a right label on a
// wrong command still fails.
std::vector<std::string> MenuLabels(const RibbonElement& element) {
  std::vector<std::string> labels;
  for (const RibbonElement& item : element.items)
    labels.push_back(item.kind == RibbonKind::Separator ? "-" : item.label + "#" + std::to_string(item.id));
  return labels;
}

TEST(RibbonModel, EveryElementOfTheLayoutIsThereWithItsLabelId) {
  RibbonModel model;
  model.Build(SomeTexts(), {true, true, true, true});
  // Every command of the label table that the layout places is found, and the copies of
  // the quick-access ids and the repeated buttons count separately.
  for (const int id : {2531, 2611,  2608, 2906, 57603, 2539, 3028, 2975, 3008, 2969, 2955, 2582,
                       2590, 57664, 3295, 2961, 2541,  2284, 258,  3297, 2313, 3360, 2610})
    EXPECT_NE(model.FindRibbonElement(id), nullptr) << id;
  // The second argument counts copies from 0: index 1 is the second copy, and index 2 finds
  // nothing because there are just two.
  EXPECT_NE(model.FindRibbonElement(2269, 1), nullptr); // the New Products copy
  EXPECT_EQ(model.FindRibbonElement(2269, 2), nullptr);
  EXPECT_EQ(model.FindRibbonElement(12345), nullptr);
  EXPECT_EQ(RibbonModel::LabelTable().at(2956), 33668); // the later entry replaces the first
  EXPECT_EQ(RibbonModel::LabelTable().size(), 218u);    // distinct ids of the 219 entries
  // Labels: the string where it loads, the layout's English text where it does not.
  EXPECT_EQ(model.FindRibbonElement(2531)->label, "Prognose");
  EXPECT_EQ(model.FindRibbonElement(2531)->tooltip, "Runs the forecast");
  // The label goes through two steps: the table maps 2956 to string 33668, and the texts give
  // "Ausreisser" for it. An entry lost in the table would show the English label instead.
  EXPECT_EQ(model.FindRibbonElement(2956)->label, "Ausreisser");
  EXPECT_EQ(model.FindRibbonElement(2158)->label, "Einstellungen");
  EXPECT_EQ(model.FindRibbonElement(2536)->label, "Read Data");
  EXPECT_EQ(model.FindRibbonElement(3295)->label, "Tutorials & Reference"); // the ampersand stays
  EXPECT_EQ(model.FindRibbonElement(3515)->label, "Vergleich");
  EXPECT_EQ(model.FindRibbonElement(3515)->description, "Prognosen vergleichen");
  // Category and panel names by the elements they hold.
  ASSERT_EQ(model.Categories().size(), 7u);
  EXPECT_EQ(model.Categories()[0].name, "Start");
  EXPECT_EQ(model.Categories()[2].name, "Berichte");
  // SomeTexts has no string for this category, so it keeps its English name between two translated
  // ones.
  EXPECT_EQ(model.Categories()[1].name, "Forecasting");
  EXPECT_EQ(model.PanelOf(2604)->name, "Berichte");
  EXPECT_EQ(model.FileLabel(), "File");
}

// A module's tooltip and description tables: each element shows its own; the description
// table's string is shown over the module's description, and a missing or empty text leaves
// what the element had.
TEST(RibbonModel, TooltipsAndDescriptionsComeFromTheirTablesUnderTheDescriptionStrings) {
  RibbonTexts texts = SomeTexts();
  // Replaces the lookup that SomeTexts supplied, so "Runs the forecast" is no longer there to hide
  // a wrongly handled empty text for 2531.
  texts.tooltip = [](int id) -> std::optional<std::string> {
    if (id == 2969) return std::string("Erstes Jahr");
    if (id == 2531) return std::string();
    return std::nullopt;
  };
  texts.description = [](int id) -> std::optional<std::string> {
    if (id == 2539) return std::string("Daten verwalten");
    if (id == 3515) return std::string("Vergleich offener Prognosen");
    if (id == 2269) return std::string("Komponentenmodell");
    return std::nullopt;
  };
  RibbonModel model;
  model.Build(texts, {});
  EXPECT_EQ(model.FindRibbonElement(2969)->tooltip, "Erstes Jahr");
  EXPECT_EQ(model.FindRibbonElement(2969)->description, "");
  EXPECT_EQ(model.FindRibbonElement(2531)->tooltip, "") << "an empty text is none";
  EXPECT_EQ(model.FindRibbonElement(2539)->description, "Daten verwalten");
  EXPECT_EQ(model.FindRibbonElement(3515)->description, "Prognosen vergleichen") << "string 37141";
  // 36700 is not among the strings: the module's description stays, on every copy.
  EXPECT_EQ(model.FindRibbonElement(2269)->description, "Komponentenmodell");
  EXPECT_EQ(model.FindRibbonElement(2269, 1)->description, "Komponentenmodell");
  EXPECT_EQ(model.FindRibbonElement(2269, 1)->label, "Custom Component") << "the copy's own label";
  // Without tables nothing is made up.
  RibbonModel bare;
  // Here the lookups themselves are absent, not just their results, so Build has to test for a
  // missing function before calling it.
  bare.Build({}, {});
  EXPECT_EQ(bare.FindRibbonElement(2539)->description, "");
  EXPECT_EQ(bare.FindRibbonElement(2969)->tooltip, "");
}

TEST(RibbonModel, SettingsAndDebugKeysHideCommandsAndPanels) {
  struct Case {
    RibbonSwitches switches;
    std::map<int, bool> shown;
  };
  // The second row has only the first switch on, the third all but the first. 2610 and 2582 are
  // shown in both, so either way is enough; 3360 needs the first switch, and 2590 is not shown by
  // it alone.
  const Case cases[] = {
      {{false, false, false, false},
       {{3360, false},
        {2610, false},
        {2582, false},
        {3265, false},
        {2592, false},
        {2590, false},
        {3445, false},
        {2611, true}}},
      {{true, false, false, false},
       {{3360, true}, {2610, true}, {2582, true}, {3265, true}, {2592, false}, {2590, false}}},
      {{false, true, true, true}, {{3360, false}, {2610, true}, {2582, true}, {2590, true}, {3445, false}}},
  };
  for (const Case& c : cases) {
    RibbonModel model;
    model.Build(SomeTexts(), c.switches);
    for (const auto& [id, shown] : c.shown)
      EXPECT_EQ(model.IsShown(id), shown) << id << " debug " << c.switches.debugKeys;
  }
  // Without the switch the whole Inherit Overrides panel goes; the large reports panel
  // stays although its second Overrides button is hidden.
  RibbonModel model;
  model.Build(SomeTexts(), {});
  // A hidden panel stays in the model with its flag set and can still be found through its
  // elements, so whoever draws it has to look at the flag.
  EXPECT_TRUE(model.PanelOf(2582)->hidden);
  EXPECT_FALSE(model.PanelOf(3445)->hidden);
}

// The switches are the run's: its debug mode and its settings' options, not another run's.
TEST(RibbonModel, TheSwitchesComeFromTheRunsSettingsAndDebugMode) {
  Session run(RunMode::Interactive);
  // Created before run is changed and read after it, so switches kept in state common to both
  // sessions would show up here.
  Session other(RunMode::Interactive);
  const RibbonSwitches none = RibbonSwitchesOf(run);
  EXPECT_FALSE(none.debugKeys || none.queryReport || none.inheritOverrides || none.superProject);
  run.SetDebugKeys(true);
  run.Settings().Options.EnableQueryReport = 1;
  run.Settings().Options.EnableInherOverrides = 1;
  run.Settings().Options.EnableSuperProj = 1;
  const RibbonSwitches all = RibbonSwitchesOf(run);
  EXPECT_TRUE(all.debugKeys && all.queryReport && all.inheritOverrides && all.superProject);
  EXPECT_FALSE(RibbonSwitchesOf(other).debugKeys);
  EXPECT_FALSE(RibbonSwitchesOf(other).superProject);
}

TEST(RibbonModel, DynamicMenusFollowTheProjectCappedAtTen) {
  RibbonModel model;
  model.Build(SomeTexts(), {});
  RibbonProjectFacts facts;
  facts.numGraphs = 2;
  // Only graph 1 has a title. Graph 2 falls back to string 33522 and its number, "Grafik 2".
  facts.graphTitles = {{1, std::string(5000, 'T')}};
  // Two more than the cap, so Comp11 and Comp12 must drop out: four fixed entries and ten
  // definitions make 14.
  for (int i = 1; i <= 12; ++i) facts.componentModels.push_back("Comp" + std::to_string(i));
  model.Refresh(facts, SomeTexts());
  const RibbonElement& graph = *model.FindRibbonElement(3028);
  // Two graphs, a separator, Diagnostics, a separator and Add Graph. Asserted because the indexes
  // below depend on it.
  ASSERT_EQ(graph.items.size(), 6u);
  EXPECT_EQ(graph.items[0].label.size(), kMaxRibbonMenuText); // shortened, with "..."
  EXPECT_EQ(graph.items[1].label, "Grafik 2");
  EXPECT_EQ(MenuLabels(graph)[3], "Diagnostics#2751");
  EXPECT_EQ(MenuLabels(*model.FindRibbonElement(3028, 1)), MenuLabels(graph)); // every copy
  const RibbonElement& components = *model.FindRibbonElement(2269);
  ASSERT_EQ(components.items.size(), 14u); // manage, -, select, -, ten definitions
  EXPECT_EQ(components.items.back().id, 2627);
  EXPECT_EQ(components.items.back().label, "Comp10");
  // No events: manage, event codes and select only, no trailing separator.
  EXPECT_EQ(MenuLabels(*model.FindRibbonElement(3030)),
            (std::vector<std::string>{"Manage#3092", "-", "Event Codes#2593", "-", "Select...#2152"}));
  // A second Refresh on the same model must replace the earlier entries, not add to them: the menu
  // shrinks from six items to five, and graph 1, now untitled, reads "Grafik 1".
  facts.numGraphs = 1;
  facts.graphTitles.clear();
  model.Refresh(facts, SomeTexts());
  EXPECT_EQ(MenuLabels(*model.FindRibbonElement(3028)),
            (std::vector<std::string>{"Grafik 1#2906", "-", "Diagnostics#2751", "-", "Add Graph#2913"}));
}

TEST(RibbonCombos, LayoutAndUnitsEntries) {
  const ComboFill none = FillLayoutCombo({}, true, false, "", true, SomeTexts());
  ASSERT_EQ(none.entries.size(), 1u);
  // With no layouts one entry remains, marked by data -1, and the height is still reckoned for six
  // rows.
  EXPECT_EQ(none.entries[0].data, -1);
  EXPECT_EQ(none.dropDownHeight, 175); // 25 x (6 + 1)
  EXPECT_EQ(none.caption, "Layouts");
  std::vector<LayoutChoice> layouts;
  for (int i = 0; i < 8; ++i) layouts.push_back({"L" + std::to_string(i), "about " + std::to_string(i)});
  const ComboFill eight = FillLayoutCombo(layouts, true, true, "L3", false, SomeTexts());
  EXPECT_EQ(eight.dropDownHeight, 225); // 25 x (8 + 1)
  ASSERT_EQ(eight.entries.size(), 9u);
  // The first entry is not a layout, so L3, at index 3 of the input, sits at 4, indented by five
  // spaces. The selection counts entries, while the description is that of the layout itself.
  EXPECT_EQ(eight.entries[4].text, "     L3");
  EXPECT_EQ(eight.selection, 4);
  EXPECT_EQ(eight.description, "about 3");
  // With the second argument false the eight layouts are left out, though they were passed in.
  EXPECT_EQ(FillLayoutCombo(layouts, false, true, "L3", false, SomeTexts()).entries.size(), 1u);

  const ComboFill units = FillUnitsCombo({{"Cases", true}, {"Pallets", false}}, 1);
  EXPECT_EQ(units.entries[1].text, "Pallets (NA)");
  EXPECT_EQ(units.selection, 1);
  // A unit marked false shows "(NA)", yet its text resolves with or without that suffix to the
  // same index. Unknown and empty texts give nullopt, not a default unit.
  EXPECT_EQ(ResolveUnitsText(units, "Pallets"), 1);
  EXPECT_EQ(ResolveUnitsText(units, "Pallets (NA)"), 1);
  EXPECT_EQ(ResolveUnitsText(units, "Tons"), std::nullopt);
  EXPECT_EQ(ResolveUnitsText(units, ""), std::nullopt);
}

TEST(RibbonCombos, SpinValuesAreClampedOrRefused) {
  EXPECT_EQ(ParseSpinValue("12", 0, 100), 12);
  EXPECT_EQ(ParseSpinValue(" 7 ", 0, 100), 7);
  EXPECT_EQ(ParseSpinValue("1000000000000", 0, 100), 100);
  EXPECT_EQ(ParseSpinValue("-5", 1, 10000), 1);
  // Too long even for 64 bits: a number that overflows is clamped by its sign to the nearer limit,
  // not refused like text that is no number.
  EXPECT_EQ(ParseSpinValue("-99999999999999999999", 1, 10000), 1);
  EXPECT_EQ(ParseSpinValue("abc", 0, 100), std::nullopt);
  EXPECT_EQ(ParseSpinValue("12x", 0, 100), std::nullopt);
  EXPECT_EQ(ParseSpinValue("", 0, 100), std::nullopt);
}

TEST(RibbonCombos, QuickAccessIsResetOnlyOutOfOrder) {
  const std::vector<int>& defaults = RibbonModel::DefaultQuickAccess();
  // nullopt means that nothing needs rewriting, which differs from an empty list of commands.
  EXPECT_EQ(RestoreQuickAccessCommands(defaults, {57603, 3008, 2918}), std::nullopt);
  EXPECT_EQ(RestoreQuickAccessCommands(defaults, {2918, 57603, 3008}), (std::vector<int>{57603, 3008, 2918}));
  // 9999 is dropped, but the missing defaults 57603 and 3008 are not added: restoring sorts and
  // filters the user's choice without refilling it.
  EXPECT_EQ(RestoreQuickAccessCommands(defaults, {2918, 9999}), (std::vector<int>{2918}));
  EXPECT_TRUE(RibbonModel::QuickAccessShownByDefault(3008));
  // 2975 is not shown by default, although QuickAccessBar keeps it in a user's list: the commands
  // allowed there are more than those shown at first.
  EXPECT_FALSE(RibbonModel::QuickAccessShownByDefault(2975));
}

} // namespace
} // namespace vantrel::ui
