// The value, period and number pickers' logic: a row's text and tooltip split at the first line
// feed, the preselection and OK, the keys the value list swallows, the number clamped into its
// range on OK and put back on Cancel, and the period labelled at once and at every step.
#include <gtest/gtest.h>

#include "app/ui/selection/sel_date_dlg.h"
#include "app/ui/selection/sel_number_dlg.h"
#include "app/ui/selection/select_values_dlg.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CSelDateDlg;
using ui::CSelectValuesDlg;
using ui::CSelNumberDlg;
using ui::ItemRefList;

const ItemRefList kPeriodsPerYear = {{"annual(1)", 1},
                                     {"quarterly(4)\nfour & more a year", 4},
                                     {"monthly(12)", 12},
                                     {"weekly(52)\n", 52},
                                     {"default", -1}};

TEST(SelectValuesDlg, TheTextBeforeTheFirstLineFeedIsTheRowAndTheRestItsTip) {
  const struct {
    std::string text;
    std::string row;
    std::string tip;
  } cases[] = {{"monthly(12)", "monthly(12)", ""},
               {"text\ntip", "text", "tip"},
               {"text\ntip\nsecond line", "text", "tip\nsecond line"},
               {"\nonly a tip", "", "only a tip"},
               {"", "", ""}};
  for (const auto& c : cases) {
    const ui::ValueRow row = ui::SplitChoiceText({c.text, 7});
    EXPECT_EQ(row.text, c.row) << c.text;
    EXPECT_EQ(row.tip, c.tip) << c.text;
    EXPECT_EQ(row.value, 7);
  }
}

TEST(SelectValuesDlg, TheSmallestChosenValueIsSelectedAndOkHandsBackTheSelectedRowOnly) {
  CSelectValuesDlg dialog("Select Alternative PPY", kPeriodsPerYear, {12, 52});
  ASSERT_EQ(dialog.Rows().size(), 5U);
  EXPECT_EQ(dialog.Rows()[1].text, "quarterly(4)");
  EXPECT_EQ(dialog.Selected(), 2) << "12 is the smallest of the chosen set";
  EXPECT_EQ(dialog.TopRow(), 0);
  EXPECT_TRUE(dialog.OkEnabled());
  dialog.OnSelChange(4);
  EXPECT_EQ(dialog.OnOK(), std::set<int>{-1});
  EXPECT_EQ(dialog.TopRow(), 1) << "three rows above the selected one";
}

TEST(SelectValuesDlg, NoOrAnUnknownPreselectionLeavesOkDisabled) {
  for (const std::set<int>& chosen : {std::set<int>{}, std::set<int>{26}}) {
    CSelectValuesDlg dialog("Event Codes", kPeriodsPerYear, chosen);
    EXPECT_EQ(dialog.Selected(), -1);
    EXPECT_FALSE(dialog.OkEnabled());
    dialog.OnSelChange(0);
    EXPECT_TRUE(dialog.OkEnabled());
    dialog.OnSelChange(-1);
    EXPECT_FALSE(dialog.OkEnabled());
  }
  CSelectValuesDlg empty("Event Codes", {}, {3});
  EXPECT_FALSE(empty.OkEnabled());
  EXPECT_TRUE(empty.OnOK().empty());
}

TEST(SelectValuesDlg, TheRowTipShowsOverTheTextOnlyWithItsAmpersandsBlanked) {
  CSelectValuesDlg dialog("Select Alternative PPY", kPeriodsPerYear, {4});
  EXPECT_EQ(dialog.RowTip(1, 10, 80), "four   more a year");
  EXPECT_EQ(dialog.RowTip(1, 80, 80), "") << "right of the text";
  EXPECT_EQ(dialog.RowTip(0, 10, 80), "") << "a row without a tip";
  EXPECT_EQ(dialog.RowTip(-1, 10, 80), "") << "outside any row";
  EXPECT_EQ(dialog.RowTip(9, 10, 80), "");
}

TEST(SelectValuesDlg, EnterAndEscapeAreSwallowed) {
  EXPECT_TRUE(CSelectValuesDlg::SwallowsKey(13));
  EXPECT_TRUE(CSelectValuesDlg::SwallowsKey(27));
  EXPECT_FALSE(CSelectValuesDlg::SwallowsKey('A'));
  EXPECT_FALSE(CSelectValuesDlg::SwallowsKey(9)) << "Tab still moves the focus";
}

TEST(SelNumberDlg, OkClampsTheTypedNumberIntoTheRange) {
  const struct {
    std::string typed;
    int expected;
  } cases[] = {{"7", 7}, {"13", 12}, {"0", 1}, {"-5", 1}, {" 12 ", 12}, {"+3", 3}, {"99999999999999", 12}};
  for (const auto& c : cases) {
    int value = 5;
    CSelNumberDlg dialog("Period", value, 1, 12, 5);
    ASSERT_TRUE(dialog.OnOK(c.typed)) << c.typed;
    EXPECT_EQ(value, c.expected) << c.typed;
  }
}

TEST(SelNumberDlg, ATextThatIsNoWholeNumberIsRefusedAndCancelRestoresTheStartingValue) {
  int value = 4;
  CSelNumberDlg dialog("Lag", value, 1, 120, 1);
  for (const std::string text : {"", "abc", "2.5", "3x", "--1"}) EXPECT_FALSE(dialog.OnOK(text)) << text;
  EXPECT_EQ(value, 4) << "a refused text changes nothing";
  ASSERT_TRUE(dialog.OnOK("60"));
  EXPECT_EQ(value, 60);
  dialog.OnCancel();
  EXPECT_EQ(value, 1) << "Cancel puts back the starting value";
}

class SelDateDlgTest : public SqliteProjectTest {
 protected:
  void SetUp() override { doc_ = ReadSqliteProject(FlatAndRisingSales()); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(SelDateDlgTest, TheStartingPeriodIsLabelledAtOnceAndEveryStepRelabelsIt) {
  const int last = doc_->Calendar().LastHistoricPeriod();
  const int first = last - 23;
  int value = last - 2;
  CSelDateDlg dialog(*doc_, "Enter the _SPIKE date", first, last, value);
  EXPECT_EQ(dialog.PeriodLabel(), "2021-Oct") << "December 2021 less two months";
  dialog.SetPeriod(last - 1);
  EXPECT_EQ(dialog.PeriodLabel(), "2021-Nov");
  dialog.SetPeriod(last + 5);
  EXPECT_EQ(dialog.Period(), last) << "never past the maximum";
  dialog.SetPeriod(first - 9);
  EXPECT_EQ(dialog.PeriodLabel(), "2020-Jan") << "never before the minimum";
  EXPECT_EQ(value, last - 2) << "the caller's value changes only on OK";
  dialog.OnOK();
  EXPECT_EQ(value, first);
}

} // namespace
} // namespace vantrel::testing
