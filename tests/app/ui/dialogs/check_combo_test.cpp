/*
 * Exercises a CheckComboModel through the free functions that fill it, check its items by text and
 * read the checks back as sets. Items can also be checked by their zero-based index, and
 * DisplayText reflects whatever is checked at the time of the call.
 */
#include "app/ui/dialogs/check_combo.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

CheckComboModel Abc() {
  CheckComboModel combo;
  // The empty text takes up no index: A is 0, B is 1 and C is 2, so Toggle(0) in the first test
  // adds A to the closed text.
  FillComboFromVector(combo, {"A", "", "B", "C"});
  return combo;
}

TEST(CheckComboTest, TheClosedTextJoinsTheCheckedTextsWithTheListSeparator) {
  CheckComboModel combo = Abc();
  ASSERT_EQ(GetComboTexts(combo), (std::vector<std::string>{"A", "B", "C"})) << "empty texts are not added";
  SetCheckedTexts(combo, {"B", "C"});
  EXPECT_EQ(combo.DisplayText(","), "B, C");
  EXPECT_EQ(combo.DisplayText("; "), "B; C") << "trailing blanks of the separator removed, one space added";
  EXPECT_EQ(combo.DisplayText(""), "B; C") << "no separator: a semicolon";
  combo.Toggle(0);
  EXPECT_EQ(combo.DisplayText(","), "A, B, C");
  UncheckAll(combo);
  EXPECT_EQ(combo.DisplayText(","), "");
  EXPECT_FALSE(combo.SetCheck(7, true)) << "a bad index changes nothing";
}

TEST(CheckComboTest, CheckedTextsMatchWithCaseWhileContainsNoCaseIgnoresIt) {
  CheckComboModel combo = Abc();
  SetCheckedTexts(combo, {"b", "C"});
  EXPECT_EQ(GetCheckedTexts(combo), (StringSet{"C"})) << "a lower-case b does not check B";
  EXPECT_EQ(GetUncheckedTexts(combo), (StringSet{"A", "B"}));
  EXPECT_TRUE(ContainsNoCase({"b"}, "B"));
  EXPECT_FALSE(ContainsNoCase({"b"}, "C"));
  EXPECT_EQ(MakeUpperSet({"ab", "Ab", "x"}), (StringSet{"AB", "X"}));
  ClearCheckedTexts(combo);
  EXPECT_TRUE(GetCheckedTexts(combo).empty());
}

TEST(CheckComboTest, DuplicatesCountOnceAndEmptyTextsAreNeverReported) {
  CheckComboModel combo;
  FillComboFromSet(combo, {"", "X"});
  EXPECT_EQ(GetComboTexts(combo), (std::vector<std::string>{"X"}));
  combo.Add("X");
  combo.Add(""); // an empty text added directly is still never reported
  // The three indexes are meant for X, its duplicate and the empty text. The count expected is 1
  // because it goes by distinct non-empty texts, not by checked rows.
  for (int i = 0; i < 3; ++i) combo.SetCheck(i, true);
  EXPECT_EQ(GetCheckedCount(combo), 1);
  EXPECT_EQ(GetCheckedTexts(combo), (StringSet{"X"}));
}

} // namespace
} // namespace vantrel::ui
