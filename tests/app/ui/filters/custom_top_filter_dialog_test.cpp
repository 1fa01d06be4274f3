// The custom condition and top/bottom dialogs: NOT IN building its list, operator 14 without
// an operand, conditions without operands cleared, numbers refused by name, and the top/bottom
// preview and quantity checks.
#include <gtest/gtest.h>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/ui/filters/custom_filter_dialog.h"
#include "app/ui/filters/top_filter_dialog.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

// Three plain texts and the literal text NULL. The tests rely on that last value being treated as
// the null entry: IS NOT NULL leaves it out, while a not-equals condition keeps it.
app::ColumnProfile Letters() {
  app::ColumnProfile profile;
  profile.name = "Code";
  profile.textCount = 4;
  profile.distinctTexts = {"a", "b", "c", "NULL"};
  return profile;
}

// The same three integers go into both integers and allNumbers and no texts are given, so a dialog
// opened on this profile starts with textMode off.
app::ColumnProfile Numbers() {
  app::ColumnProfile profile;
  profile.name = "Units";
  profile.integerCount = 3;
  profile.integers = {1, 5, 9};
  profile.allNumbers = {1, 5, 9};
  return profile;
}

// Dialogs opened by one test share filter_: an accepted OnOK writes its result there, and a second
// dialog opened afterwards starts from it. Tests can therefore preset filter_ before Open, or
// reopen to see what was stored.
class CustomFilterDialogTest : public testing::DocumentTest {
 protected:
  void SetUp() override { doc_ = MakeDocument(); }
  std::unique_ptr<CFilterCustomDlg> Open(const app::ColumnProfile& profile) {
    auto dialog = std::make_unique<CFilterCustomDlg>(*doc_, profile, filter_);
    dialog->OnInitDialog();
    return dialog;
  }
  // Picks an operator as a user would: selecting the combo entry is followed by OnOperatorChanged,
  // which is where the dialog reacts to the new choice. The condition index is zero-based, so 0 is
  // the first condition and 1 the second. A failed ASSERT_TRUE leaves this helper only; the
  // calling test goes on.
  static void Choose(CFilterCustomDlg& dialog, int condition, int code) {
    ASSERT_TRUE(SelectComboItemData(dialog.operators[static_cast<std::size_t>(condition)], code));
    dialog.OnOperatorChanged(condition);
  }
  std::unique_ptr<CScriptDoc> doc_;
  ViewColumnSettings filter_;
};

TEST_F(CustomFilterDialogTest, NotInCollectsThePickedValuesAndAnotherOperatorEmptiesThem) {
  const app::ColumnProfile letters = Letters();
  auto dialog = Open(letters);
  EXPECT_TRUE(dialog->textMode);
  EXPECT_EQ(dialog->operators[0].entries.size(), 14u);
  EXPECT_EQ(dialog->choices, (std::vector<std::string>{"a", "b", "c", "NULL"}));
  Choose(*dialog, 0, app::kOpNotInList);
  dialog->OnValuePicked(0, "a");
  dialog->OnValuePicked(0, "c");
  // Each pick is quoted and appended after a comma, so the operand is readable list text rather
  // than a single value.
  EXPECT_EQ(dialog->operands[0], "'a', 'c'");
  // OnOK returns a refusal or nothing, so ASSERT_FALSE means that the dialog accepted the input.
  ASSERT_FALSE(dialog->OnOK());
  EXPECT_EQ(filter_.customComparison1, app::kOpNotInList);
  // selectedValues holds the values that pass, not those typed: a, b, c and NULL without the
  // listed a and c leaves b and NULL.
  EXPECT_EQ(filter_.selectedValues, (std::set<std::string>{"b", "NULL"}));
  EXPECT_FALSE(filter_.showAll);

  // Reopening on the same filter_ shows that the list text is kept with the condition and comes
  // back as it was built.
  auto again = Open(letters);
  EXPECT_EQ(again->operands[0], "'a', 'c'");
  Choose(*again, 0, app::kOpEquals);
  EXPECT_TRUE(again->operands[0].empty()) << "leaving NOT IN empties its list";
}

TEST_F(CustomFilterDialogTest, IsNotNullTakesNoOperandAndIsApplied) {
  auto dialog = Open(Letters());
  Choose(*dialog, 0, app::kOpNotNull);
  // Each condition has its own operand state: the operator chosen for the first one disables the
  // first field and leaves the second usable.
  EXPECT_FALSE(dialog->operandEnabled[0]);
  EXPECT_TRUE(dialog->operandEnabled[1]);
  ASSERT_FALSE(dialog->OnOK());
  EXPECT_EQ(filter_.customComparison1, app::kOpNotNull);
  EXPECT_EQ(filter_.selectedValues, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(CustomFilterDialogTest, ConditionsWithoutOperandsAreClearedAndTheValuesStay) {
  filter_.selectedValues = {"b"};
  filter_.showAll = false;
  filter_.customTarget1 = "old";
  filter_.customComparison1 = app::kOpContains;
  auto dialog = Open(Letters());
  // Leaves the first condition with its stored contains operator but nothing to look for. The
  // second then gets ends-with and no operand either, so neither condition can be evaluated.
  dialog->operands[0].clear();
  Choose(*dialog, 1, app::kOpEndsWith);
  ASSERT_FALSE(dialog->OnOK());
  EXPECT_EQ(filter_.customComparison1, 0);
  EXPECT_EQ(filter_.customComparison2, 0);
  EXPECT_TRUE(filter_.customTarget1.empty());
  // With both conditions dropped there is nothing to compute a selection from, so the earlier
  // choice of b must survive instead of being replaced by all values or none.
  EXPECT_EQ(filter_.selectedValues, (std::set<std::string>{"b"}));
}

TEST_F(CustomFilterDialogTest, AndWithAnEmptySecondOperandTakesTheFirstAlone) {
  auto dialog = Open(Letters());
  Choose(*dialog, 0, app::kOpNotEquals);
  dialog->operands[0] = " a ";
  Choose(*dialog, 1, app::kOpEquals);
  // With AND, an empty second operand taken literally would demand a value equal to both nothing
  // and something other than a. It has to be dropped so that the first condition decides alone.
  dialog->orJoin = false;
  ASSERT_FALSE(dialog->OnOK());
  EXPECT_EQ(filter_.customTarget1, "a") << "the operand is trimmed";
  EXPECT_EQ(filter_.selectedValues, (std::set<std::string>{"b", "c", "NULL"}));
}

TEST_F(CustomFilterDialogTest, ANumericColumnRefusesOperandsThatAreNoNumbersNamingTheCondition) {
  const app::ColumnProfile numbers = Numbers();
  filter_.selectedValues = {"9"};
  filter_.showAll = false;
  auto dialog = Open(numbers);
  EXPECT_FALSE(dialog->textMode);
  EXPECT_EQ(dialog->operators[1].entries.size(), 6u) << "numbers offer the comparisons alone";
  // Three ways to be no number: letters, a sign without digits, and a well-formed number too large
  // for a double.
  for (const std::string bad : {"abc", "-", "1e999"}) {
    Choose(*dialog, 1, app::kOpGreater);
    // Emptying the first operand makes the second the sole possible cause of the refusal, which
    // the control id and the message must then name.
    dialog->operands[0].clear();
    dialog->operands[1] = bad;
    const std::optional<FilterRefusal> refused = dialog->OnOK();
    ASSERT_TRUE(refused.has_value()) << bad;
    EXPECT_EQ(refused->controlId, kIdCustomValue2);
    EXPECT_NE(refused->message.find("Condition 2"), std::string::npos) << refused->message;
    EXPECT_NE(refused->message.find(bad), std::string::npos) << refused->message;
    // The preset value 9 is still there, so OnOK has to check its operands before it writes
    // anything to the filter.
    EXPECT_EQ(filter_.selectedValues, (std::set<std::string>{"9"})) << "the filter stays as it was";
    EXPECT_EQ(filter_.customComparison2, 0);
  }
  // An empty operand takes the refused second condition out of play. Greater than 4 then keeps 5
  // and 9 of 1, 5 and 9, stored as texts although the column is numeric.
  dialog->operands[1].clear();
  Choose(*dialog, 0, app::kOpGreater);
  dialog->operands[0] = "4";
  ASSERT_FALSE(dialog->OnOK());
  EXPECT_EQ(filter_.selectedValues, (std::set<std::string>{"5", "9"}));
}

TEST(TopFilterPreview, TiesAreTakenOneByOne) {
  // The values sum to 16. The top three are 5 + 5 + 5 = 15, which is 93.75 % and is shown rounded
  // as 93.8, and three of four items are 75 %.
  EXPECT_EQ(TopFilterPreview({5, 5, 5, 1}, true, kTopUnitItems, 3),
            "93.8 % of the volume, 75.0 % of the items");
  // From the bottom, two items are 1 + 5 = 6 of 16, or 37.5 %. Just one of the three equal fives
  // is taken; a tie doesn't pull in the others.
  EXPECT_EQ(TopFilterPreview({5, 5, 5, 1}, false, kTopUnitItems, 2),
            "37.5 % of the volume, 50.0 % of the items");
  EXPECT_EQ(TopFilterPreview({5, 5, 5, 1}, true, kTopUnitItems, 4), "") << "a quantity of every value";
  EXPECT_EQ(TopFilterPreview({5, 5, 5, 1}, true, kTopUnitItems, 9), "");
  // Fifty percent of four values counts three items here, not two, so the volume is again 15 of
  // 16. The unit chosen drops out of the text's percentages and the other measure is shown with
  // the item count.
  EXPECT_EQ(TopFilterPreview({5, 5, 5, 1}, true, kTopUnitPercent, 50), "93.8 % of the volume, 3 of 4 items");
  // One 5 is 31.25 % of the volume and falls short of 50; two are 62.5 %, so two items are needed
  // to reach the share.
  EXPECT_EQ(TopFilterPreview({5, 5, 5, 1}, true, kTopUnitVolume, 50), "2 of 4 items, 50.0 % of the items");
  // A column whose values sum to 0 previews no volume and divides by nothing.
  EXPECT_EQ(TopFilterPreview({0, 0}, true, kTopUnitPercent, 40), "0.0 % of the volume, 1 of 2 items");
  // A share of a zero total can't be worked out, so the volume unit gives an empty preview where
  // the percent unit above still counts items.
  EXPECT_EQ(TopFilterPreview({0, 0}, true, kTopUnitVolume, 50), "");
  EXPECT_EQ(TopFilterPreview({}, true, kTopUnitItems, 0), "");
}

class TopFilterDialogTest : public testing::DocumentTest {
 protected:
  void SetUp() override { doc_ = MakeDocument(); }
  // Looks the filter up in the document on each call, under the same view 8 and column 7 that the
  // dialog is given, so a test sees what Apply really stored.
  ViewColumnSettings& Stored() { return GetColumnFilter(doc_->ProjectSettings().views[8], 7); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(TopFilterDialogTest, ApplyWritesTheRuleAndRefusesQuantitiesOutsideTheSpin) {
  CFilterTop10Dlg dialog(*doc_, 8, 7, {5, 5, 5, 1}, "Units");
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.quantityText, "10") << "a column without a quantity is proposed 10";
  EXPECT_EQ(GetComboSelectedData(dialog.direction), 1);
  EXPECT_EQ(GetComboSelectedData(dialog.unit), kTopUnitItems);
  // Text, a negative number, a number beyond the allowed range and an empty field. Each one must
  // blank the preview on OnChanged and be refused by Apply with the rule still unset.
  for (const std::string bad : {"abc", "-1", "1000000000000", ""}) {
    dialog.quantityText = bad;
    dialog.OnChanged();
    EXPECT_EQ(dialog.preview, "");
    const std::optional<FilterRefusal> refused = dialog.Apply();
    ASSERT_TRUE(refused.has_value()) << bad;
    EXPECT_EQ(refused->controlId, kIdTopQuantity);
    EXPECT_FALSE(Stored().paretoFilter) << bad;
  }
  dialog.quantityText = "3";
  dialog.OnChanged();
  EXPECT_EQ(dialog.preview, "93.8 % of the volume, 75.0 % of the items");
  // Item data 1 was the direction proposed at the start; 0 selects the bottom, which is stored as
  // paretoUseTop being false. OnChanged isn't called after these picks, so Apply has to read the
  // combos itself.
  SelectComboItemData(dialog.direction, 0);
  SelectComboItemData(dialog.unit, kTopUnitPercent);
  ASSERT_FALSE(dialog.Apply());
  EXPECT_TRUE(Stored().paretoFilter);
  EXPECT_FALSE(Stored().paretoUseTop);
  EXPECT_EQ(Stored().paretoType, kTopUnitPercent);
  EXPECT_EQ(Stored().paretoQuantity, 3.0);
  EXPECT_TRUE(doc_->IsModified());
}

} // namespace
} // namespace vantrel::ui
