/*
 * Checks the quick-access bar as a plain list of command ids: which it starts with, how
 * RestoreDefaultOrder rewrites a user's list and reports whether it did, and where the units box
 * gets its caption. The tests build their own bars and texts, so they share no state.
 */
#include "app/ui/ribbon/quick_access.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(QuickAccessBar, ShowsTheDefaultCommandsAndGoesBackToTheirOrderOnlyWhenOutOfIt) {
  QuickAccessBar standard;
  EXPECT_EQ(standard.Commands(), (std::vector<int>{57603, 3008, 2918}));
  EXPECT_FALSE(standard.RestoreDefaultOrder()) << "already in the default order: left as it is";
  EXPECT_EQ(standard.Commands(), (std::vector<int>{57603, 3008, 2918}));

  struct Case {
    std::vector<int> user;
    bool changed;
    std::vector<int> after;
  };
  for (const Case& c :
       {Case{{2918, 57603, 3008}, true, {57603, 3008, 2918}},
        // Commands the layout's set does not hold leave; the others keep their order.
        Case{{2611, 2534, 57601}, true, {57601, 2611, 2534}}, Case{{12345, 2918}, true, {2918}},
        Case{{57600, 2975}, false, {57600, 2975}}, Case{{}, false, {}}}) {
    // {57600, 2975} is short but in order, so it returns false and gains nothing; {12345, 2918}
    // returns true because dropping 12345 is itself a change.
    QuickAccessBar bar(c.user);
    EXPECT_EQ(bar.RestoreDefaultOrder(), c.changed) << ::testing::PrintToString(c.user);
    EXPECT_EQ(bar.Commands(), c.after) << ::testing::PrintToString(c.user);
  }
}

TEST(QuickAccessBar, TheUnitsBoxTakesItsCaptionFromTheStringsWithTheEnglishOneBehind) {
  const RibbonTexts german{[](int id) -> std::optional<std::string> {
                             if (id == 33810) return std::string("Einheiten");
                             return std::nullopt;
                           },
                           {},
                           {}};
  EXPECT_EQ(QuickAccessBar::Caption(2975, german), "Einheiten");
  EXPECT_EQ(QuickAccessBar::Caption(2975, RibbonTexts{}), "Units");
  // This lookup succeeds with an empty string, unlike a miss (nullopt); both have to end in the
  // English caption.
  const RibbonTexts empty{[](int) -> std::optional<std::string> { return std::string(); }, {}, {}};
  EXPECT_EQ(QuickAccessBar::Caption(2975, empty), "Units") << "never an empty caption";
  EXPECT_EQ(QuickAccessBar::Caption(57603, german), "");
}

} // namespace
} // namespace vantrel::ui
