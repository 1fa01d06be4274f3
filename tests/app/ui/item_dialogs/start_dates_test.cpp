// The start dates dialog's logic over a real forecast project (North: P1 flat, P2 rising,
// monthly from 2020-Jan to 2021-Dec, a horizon of 6): the periods it opens with, the ranges
// its up-downs keep to, the modifier text OK builds and what applying it changes.
// Absolute periods are year x 12 + month: 2020-Jan is 24241, 2021-Dec 24264.
#include "app/ui/item_dialogs/start_dates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/script_characters.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CStartDatesDlg;

// Months count from 1, so a December equals the next year x 12: 2021-Dec is 2021 x 12 + 12 = 24264
// = 2022 x 12, and adding one gives 24265, 2022-Jan.
constexpr int kJan2020 = 24241, kDec2021 = 24264;

class StartDatesTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp only returns from that function, so the rest has to be left out
    // here as well.
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    p2_ = FindByName(*doc_, "P2");
    // A fatal failure in SetUp keeps the test body from running, so P2() is not reached with a
    // negative index.
    ASSERT_GE(p2_, 0);
    doc_->AssignActiveIndex(p2_);
  }
  // The item is looked up at each call, so a check after applying or forecasting reads what the
  // document holds then.
  CItem& P2() { return *doc_->GetItem(p2_); }
  // "\START(2020;4)" with the user's list separator.
  static std::string Dated(const char* keyword, int year, int period) {
    // The separator is asked for, not written as ';', so the expected text matches under other
    // list separators too.
    return std::string("\\") + keyword + "(" + std::to_string(year) + GetListSeparatorChar() +
           std::to_string(period) + ")";
  }

  std::unique_ptr<CScriptDoc> doc_;
  int p2_ = -1;
};

TEST_F(StartDatesTest, WithoutStartOrLaunchTheBoxesAreClearAndTheFirstPeriodsAreShown) {
  if (IsSkipped()) return;
  const CStartDatesDlg dates(*doc_, P2());
  EXPECT_FALSE(dates.UseStart());
  EXPECT_FALSE(dates.UseLaunch());
  EXPECT_EQ(dates.Start(), kJan2020);
  EXPECT_EQ(dates.StartLabel(), "2020-Jan");
  EXPECT_EQ(dates.Launch(), kDec2021 + 1); // the first forecast period
  EXPECT_EQ(dates.LaunchLabel(), "2022-Jan");
  // The two ranges meet without overlapping: a start lies in the history, 24241 to 24264, and a
  // launch begins right after it at 24265 and may go up to 24264 + 18 = 24282, 2023-Jun.
  EXPECT_EQ(dates.StartRange().first, kJan2020);
  EXPECT_EQ(dates.StartRange().last, kDec2021);
  EXPECT_EQ(dates.LaunchRange().first, kDec2021 + 1);
  EXPECT_EQ(dates.LaunchRange().last, kDec2021 + 6 + 12); // the horizon and a year more
  // OK without a change writes neither modifier.
  EXPECT_EQ(dates.ResultText().find("START"), std::string::npos);
  EXPECT_EQ(dates.ResultText().find("LAUNCH"), std::string::npos);
}

TEST_F(StartDatesTest, TickingTheStartAndStepingThreeUpGivesAStartThreePeriodsLater) {
  if (IsSkipped()) return;
  CStartDatesDlg dates(*doc_, P2());
  dates.SetUseStart(true);
  // 24241 + 3 = 24244, which is 2020 x 12 + 4, hence the label 2020-Apr and the pair 2020 and 4 in
  // the modifier.
  dates.SetStart(dates.Start() + 3);
  EXPECT_EQ(dates.StartLabel(), "2020-Apr");
  const std::string text = dates.ResultText();
  EXPECT_NE(text.find(Dated("START", 2020, 4)), std::string::npos) << text;
  // Launch() has a period to show even with its box clear; the box decides whether the text gets a
  // LAUNCH.
  EXPECT_EQ(text.find("LAUNCH"), std::string::npos) << text;

  // No callback is given, so the text is applied to the document's own item.
  ui::ApplyStartDatesText(*doc_, text, {});
  EXPECT_EQ(P2().line.options.nStart, kJan2020 + 3);
  EXPECT_EQ(P2().line.options.nLaunch, kNoPeriod);
}

TEST_F(StartDatesTest, TheUpDownsKeepToTheirRanges) {
  if (IsSkipped()) return;
  CStartDatesDlg dates(*doc_, P2());
  // A value out of range is moved to the nearer end, not refused: 1 becomes 24241 and 99999
  // becomes 24264. The boxes are clear here, so the limits hold without a tick.
  dates.SetStart(1);
  EXPECT_EQ(dates.Start(), kJan2020);
  dates.SetStart(99999);
  EXPECT_EQ(dates.Start(), kDec2021);
  dates.SetLaunch(0);
  EXPECT_EQ(dates.Launch(), kDec2021 + 1);
  dates.SetLaunch(99999);
  EXPECT_EQ(dates.Launch(), kDec2021 + 18);
}

TEST_F(StartDatesTest, WithTwelveHoldoutPeriodsTheLaunchIsElevenPeriodsBeforeTheLastHistoricPeriod) {
  if (IsSkipped()) return;
  // Set before the dialog is built, as the opening launch depends on it. The launch is then the
  // first held-out period: 24264 - 12 + 1 = 24253, 2021-Jan.
  doc_->Calendar().Holdout = 12;
  const CStartDatesDlg dates(*doc_, P2());
  EXPECT_EQ(dates.Launch(), kDec2021 - 11);
  EXPECT_EQ(dates.LaunchLabel(), "2021-Jan");
}

TEST_F(StartDatesTest, ClearingBothBoxesDropsBothModifiersAndSendsTheFamilyBackToTheForecast) {
  if (IsSkipped()) return;
  ASSERT_GT(ApplyModifierText(*doc_, Dated("START", 2020, 3) + " " + Dated("LAUNCH", 2022, 2)), 0);
  // The forecast clears the pending marks that the new modifiers may have set; without this the
  // checks at the end could pass without the dialog's text having done anything.
  ASSERT_TRUE(RunForecast(*doc_));
  ASSERT_FALSE(P2().bForecastPending);
  const int north = P2().nParent;
  ASSERT_GE(north, 0);
  ASSERT_FALSE(doc_->GetItem(north)->bForecastPending);

  CStartDatesDlg dates(*doc_, P2());
  EXPECT_TRUE(dates.UseStart());
  EXPECT_EQ(dates.Start(), kJan2020 + 2);
  EXPECT_TRUE(dates.UseLaunch());
  // 24266, one period past the earliest launch of 24265, so the launch range leaves it as it is.
  EXPECT_EQ(dates.Launch(), 2022 * 12 + 2);
  dates.SetUseStart(false);
  dates.SetUseLaunch(false);
  const std::string text = dates.ResultText();
  EXPECT_EQ(text.find("START"), std::string::npos) << text;
  EXPECT_EQ(text.find("LAUNCH"), std::string::npos) << text;

  // A text without the two modifiers removes the ones the line has, so applying replaces them and
  // does not merge.
  ui::ApplyStartDatesText(*doc_, text, {});
  EXPECT_EQ(P2().line.options.nStart, kNoPeriod);
  EXPECT_EQ(P2().line.options.nLaunch, kNoPeriod);
  EXPECT_TRUE(P2().bForecastPending);
  // The parent's forecast goes stale together with the item's.
  EXPECT_TRUE(doc_->GetItem(north)->bForecastPending);
}

TEST_F(StartDatesTest, WhileTheCompareBarIsShownItsCopyIsSetAndTheTextGoesToTheBar) {
  if (IsSkipped()) return;
  auto bar = std::make_shared<CompareBarShown>();
  CItem copy(P2(), false);
  // The copy gets a start the item itself lacks, 24246 or 2020-Jun, so the checks can tell which
  // of the two the dialog read.
  copy.line.options.nStart = kJan2020 + 5;
  bar->comparison = &copy;
  UseDataSourcesUi(*doc_, bar);
  const CItem* item = ui::StartDatesItem(*doc_);
  // The same object is expected, not an equal one: the active item is P2, but the bar's comparison
  // goes before it.
  ASSERT_EQ(item, &copy);
  CStartDatesDlg dates(*doc_, *item);
  EXPECT_TRUE(dates.UseStart());
  EXPECT_EQ(dates.StartLabel(), "2020-Jun");
  std::string toBar;
  // With the bar shown the text is handed to this callback, and the document's item is left alone.
  ui::ApplyStartDatesText(*doc_, dates.ResultText(), [&toBar](const std::string& text) { toBar = text; });
  EXPECT_NE(toBar.find(Dated("START", 2020, 6)), std::string::npos) << toBar;
  EXPECT_EQ(P2().line.options.nStart, kNoPeriod); // the item keeps its line
}

} // namespace
} // namespace vantrel::testing
