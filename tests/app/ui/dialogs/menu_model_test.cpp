/*
 * Checks menus kept as a tree of entries, where a popup entry owns a further menu. Most edits are
 * verified through MenuOutline, which gives one line per entry, indents each level by two blanks,
 * and marks popups with ">" and disabled commands with "(gray)". The searches look at one level
 * only, and an edit that finds no command returns false.
 */
#include "app/ui/dialogs/menu_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/language/language_texts.h"

namespace vantrel::ui {
namespace {

// The command strings of the tests: "prompt\ntip" and one without a line feed.
std::optional<std::string> Strings(int id) {
  static const std::map<int, std::string> table{
      {501, "Shows the report\nReport"}, {502, "No tip here"}, {503, "Prompt only\n"}};
  const auto found = table.find(id);
  return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
}

MenuModel Sample() {
  MenuModel menu;
  menu.AppendSeparator();        // 0
  menu.AppendCommand(10, "Ten"); // 1
  menu.AppendSeparator();        // 2
  menu.AppendCommand(11, "Eleven");
  // AppendPopup returns the new sub-menu by reference, and the entries below go straight into the
  // tree through it.
  MenuModel& sub = menu.AppendPopup("More"); // 4
  sub.AppendCommand(20, "Twenty");
  sub.AppendSeparator();
  sub.AppendCommand(21, "Twenty-one");
  sub.AppendSeparator();
  sub.AppendCommand(22, "Twenty-two");
  MenuModel& deeper = sub.AppendPopup("Deeper");
  deeper.AppendCommand(2722, "Old");
  return menu;
}

TEST(MenuModelTest, FindsCommandsAndTheSubMenuHoldingThem) {
  const MenuModel menu = Sample();
  EXPECT_EQ(FindMenuItemPosition(menu, 11), 3);
  EXPECT_EQ(FindMenuItemPosition(menu, 20), -1) << "only the menu's own entries";
  // The result is the popup's position in the outer menu, not the command's position inside the
  // popup, where 21 stands at 2.
  EXPECT_EQ(FindPopupContainingCommand(menu, 21), 4);
  EXPECT_EQ(FindPopupContainingCommand(menu, 2722), -1) << "only the sub-menu's own entries";
}

TEST(MenuModelTest, AppendTakesTheTipOfTheCommandStringWhenNoTextIsGiven) {
  MenuModel menu;
  EXPECT_TRUE(AppendMenuCommand(menu, 501, "", Strings));
  EXPECT_FALSE(AppendMenuCommand(menu, 502, "", Strings)) << "no line feed";
  EXPECT_FALSE(AppendMenuCommand(menu, 503, "", Strings)) << "nothing after the line feed";
  EXPECT_FALSE(AppendMenuCommand(menu, 504, "", Strings)) << "no string";
  // A text given by the caller is used as it is, so the missing string of 504 no longer matters.
  EXPECT_TRUE(AppendMenuCommand(menu, 504, "Own", Strings));
  // The three failed calls must leave no entry behind.
  EXPECT_EQ(MenuOutline(menu), (std::vector<std::string>{"Report #501", "Own #504"}));
}

TEST(MenuModelTest, DeletingKeepsTheSeparatorAtPositionZero) {
  MenuModel menu = Sample();
  EXPECT_TRUE(DeleteMenuCommand(menu, 10, true));
  // A separator is found under id 0, and the search returns the first one.
  EXPECT_EQ(FindMenuItemPosition(menu, 0), 0) << "the command stood at position 1: separator 0 stays";
  // The menu now starts with two separators and Eleven stands at position 2, so the separator at 1
  // goes with it and the one at 0 stays.
  EXPECT_TRUE(DeleteMenuCommand(menu, 11, true));
  EXPECT_FALSE(DeleteMenuCommand(menu, 11, true)) << "absent";
  EXPECT_EQ(MenuOutline(menu),
            (std::vector<std::string>{"-", "More >", "  Twenty #20", "  -", "  Twenty-one #21", "  -",
                                      "  Twenty-two #22", "  Deeper >", "    Old #2722"}));
}

TEST(MenuModelTest, PopupCommandsGoWithTheirSeparatorsAndPopupsBecomeCommands) {
  MenuModel menu = Sample();
  // The two flags take the separators on both sides: 20, -, 21, -, 22 becomes 20, 22.
  EXPECT_TRUE(DeletePopupCommand(menu, 21, true, true));
  EXPECT_FALSE(DeletePopupCommand(menu, 99, true, true));
  // Command 2722 lies two levels down, where the one-level searches above do not reach.
  EXPECT_TRUE(SetDeepMenuCommandText(menu, "New"));
  EXPECT_EQ(MenuOutline(*menu.Entries()[4].popup),
            (std::vector<std::string>{"Twenty #20", "Twenty-two #22", "Deeper >", "  New #2722"}));
  // The popup holding 22 becomes a plain command at the same place. It keeps the text "More" and
  // takes id 77, and its whole sub-menu is gone.
  EXPECT_TRUE(ReplacePopupWithCommand(menu, 22, 77));
  EXPECT_EQ(MenuOutline(menu).back(), "More #77");
  // Command 22 went with the popup, so a second replacement finds nothing.
  EXPECT_FALSE(ReplacePopupWithCommand(menu, 22, 78));
  menu.EnableCommand(11, false);
  EXPECT_EQ(MenuOutline(menu)[3], "Eleven #11 (gray)");
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

// The waterfall choices after a separator, grouped as menu 5 groups them; the language
// module's text of a command replaces the English one.
TEST(MenuModelTest, TheWaterfallItemsFollowASeparatorInTheResourcesOrder) {
  MenuModel menu;
  menu.AppendCommand(2162, "Copy Picture");
  EXPECT_FALSE(AppendWaterfallMenuItems(menu));
  EXPECT_EQ(MenuOutline(menu),
            (std::vector<std::string>{
                "Copy Picture #2162", "-", "Statistical #2372", "Baseline #2370", "Adjusted #2363", "-",
                "Forecast #2368", "Error #2367", "Percent Error #2369", "-", "Series Analysis #2366",
                "End-Item Analysis #2365", "Component Analysis #2364", "-", "Names #2697"}));
  auto texts = std::make_shared<platform::LanguageTexts>();
  texts->tables[platform::ResourceKind::MenuTexts] = {{{kWaterfallMenuId, 2367}, "Fehler"}};
  platform::SetLanguageTexts(texts);
  MenuModel german;
  AppendWaterfallMenuItems(german);
  // The language texts are shared by the whole process, so they are taken out at once to keep
  // other tests in English. The menu filled before holds on to the text it received.
  platform::SetLanguageTexts(nullptr);
  // The separator comes first even in an empty menu, which puts Error at 6: separator 0, three
  // items, separator 4, Forecast 5.
  EXPECT_EQ(MenuOutline(german)[6], "Fehler #2367");
  EXPECT_EQ(MenuOutline(german)[5], "Forecast #2368") << "a command the table lacks keeps its English text";
}

} // namespace
} // namespace vantrel::ui
