// The forecast-by-analogy settings over a real forecast project (North: P2 sells the month
// number plus 10 through 2020 and 2021, 540 in all) with helper
// series: _LAUNCH sells 2 a month over the same 24 months, _ZERO only zeros, _PRICE is an
// explanatory variable and _EMPTY has no values. The project's horizon is 6.
#include "app/ui/modeldialogs/analogy_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_new_product.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/core/items/line_test_support.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using ui::AnalogySettings;
using ui::CSettingsDlg;
using ui::HideAnalogProfile;
using ui::kAnalogAlign;
using ui::kAnalogDateSpin;
using ui::kAnalogEstimate;
using ui::kAnalogExpertAfter;
using ui::kAnalogExpertSpin;
using ui::kAnalogExtend;
using ui::kAnalogGiveDate;
using ui::kAnalogGivePeriods;
using ui::kAnalogGiveTotal;
using ui::kAnalogTotal;
using ui::SettingsRefusal;

// Drives the settings as the dialog's controls would: a test writes into Fields(), calls
// OnControlsChanged() to have the rest worked out, then reads the texts, the enabled controls and
// the notices. ApplyModel() is the step that may write a modifier to P2, or hand the text to the
// compare bar when that is shown. The settings object gets only the document and works on its
// active item, so SetUp makes P2 active before a test builds one. The document also carries the
// calendar, debug keys and helpers, which tests change before or while the settings live. Periods
// are whole month numbers, year * 12 + month.
constexpr int kJanuary2020 = 2020 * 12 + 1;

class AnalogySettingsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    doc_ = ReadSqliteProject(NorthSparseAndRising() + "\n");
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    // Later counts rest on this horizon: 24 months of history plus 6 gives the 30 launch periods
    // the tests expect.
    ASSERT_EQ(doc_->Options().Horizon, 6);
    // The total field is expected with two decimals, as in 540.00, while the modifier text writes
    // the same amount as 540. with a bare point.
    doc_->Options().Decimals = 2;
    p2_ = FindByName(*doc_, "P2");
    ASSERT_GE(p2_, 0);
    doc_->AssignActiveIndex(p2_);
    // Kind 2 and a filled map are what get a helper into the list. _PRICE differs by its kind 12
    // and _EMPTY by its empty map, so each checks one reason for being left out.
    AddHelper("_LAUNCH", 2, "Launch of last year's model", Constant(2.0, 24));
    AddHelper("_ZERO", 2, "Nothing sold", Constant(0.0, 24));
    AddHelper("_PRICE", 12, "Price", Constant(9.0, 24));
    AddHelper("_EMPTY", 2, "No values", {});
  }
  // Keys run from January 2020 without a gap: 24 months give 24241 to 24264, which is December
  // 2021. Zero months give an empty map.
  static std::map<int, double> Constant(double value, int months) {
    std::map<int, double> values;
    for (int m = 0; m < months; ++m) values[kJanuary2020 + m] = value;
    return values;
  }
  // The record always starts in January 2020 with 12 periods a year, so the keys in values should
  // use the same month numbers. Adding a name a second time must make the new values the ones
  // found, which the _TRIAL cases depend on. The index is rebuilt after every add so that a lookup
  // by name sees the helper.
  void AddHelper(const std::string& name, int kind, const std::string& description,
                 const std::map<int, double>& values) {
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = kind;
    record.strDescription = description;
    record.values = PeriodValueMap(values);
    doc_->HelperHierarchy().AddHelperItem(record, name, true);
    RebuildHelperIndex(*doc_);
  }
  // Trailing blanks are cut so that the text can be compared exactly with ModelText(). The empty
  // check comes first because back() on an empty string is undefined.
  std::string Modifiers(int item) const {
    std::string text = doc_->GetItem(item)->line.GetModifierText(false, false);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Picks the analog as the list's selection does.
  static void Select(AnalogySettings& settings, const std::string& analog) {
    settings.Fields().analog = analog;
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded.
    ASSERT_FALSE(settings.OnControlsChanged().has_value());
  }
  CSettingsDlg::CompareBar Bar() {
    // The callback keeps a pointer to the fixture. That holds because the settings are locals of
    // the test body and are gone before the fixture is.
    return [this](const std::string& text) { barTexts_.push_back(text); };
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::vector<std::string> barTexts_;
  int p2_ = -1;
};

TEST_F(AnalogySettingsTest, TheListOffersHelpersWithHistoryThatAreNoExplanatoryVariables) {
  AnalogySettings settings(*doc_, Bar());
  ASSERT_TRUE(settings.HasItem());
  EXPECT_EQ(settings.Analogs(), (std::vector<std::string>{"_LAUNCH", "_ZERO"}));
  EXPECT_EQ(settings.HistorySpan(), 24);
  EXPECT_EQ(settings.EstimateText(), "NA");
  EXPECT_EQ(settings.Tip(kAnalogEstimate), platform::GetResourceString(platform::kIdsAnalogNotSelected));
  EXPECT_FALSE(settings.Fields().giveTotal);
  EXPECT_EQ(settings.Fields().periods, 30) << "24 history periods and the horizon of 6";
  EXPECT_FALSE(settings.IsEnabled(kAnalogExtend));
  EXPECT_FALSE(settings.CanApply());
  // The tip of an entry: its description, and the estimate with that analog.
  EXPECT_EQ(settings.AnalogTip("_LAUNCH"), "Launch of last year's model\nEstimated launch total: 540");
}

TEST_F(AnalogySettingsTest, WithTheDebugKeysTheTipAddsTheTotalsBeforeTheEstimate) {
  doc_->RunSession().SetDebugKeys(true);
  AnalogySettings settings(*doc_, Bar());
  // _LAUNCH: 2 a month for 24 months; P2: 540 over its 24 months, all inside the project.
  const std::string totals = "\nVolume: 48 (24 Periods)\nFirst 24: 48\nP2: 540 (24 Periods)";
  EXPECT_EQ(settings.AnalogTip("_LAUNCH"),
            "Launch of last year's model" + totals + "\nEstimated launch total: 540");
  // Extended over the 30 launch periods, the 24 months of the analog are too short.
  settings.Fields().analog = "_LAUNCH";
  settings.Fields().extend = true;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  // Only the start of the tip is compared, up to the estimate's label, so the test does not fix
  // the amount for the extended analog.
  const std::string tip = settings.AnalogTip("_LAUNCH");
  EXPECT_EQ(tip.find("Launch of last year's model\nAnalogy series will be extended automatically" + totals +
                     "\nEstimated launch total: "),
            0U)
      << tip;
  // The same settings object must drop the extra lines, so the keys are looked up when the tip is
  // built and not kept from construction.
  doc_->RunSession().SetDebugKeys(false);
  EXPECT_EQ(settings.AnalogTip("_LAUNCH").find("Volume"), std::string::npos);
}

TEST_F(AnalogySettingsTest, SelectingAnAnalogShowsTheEstimateWithoutTouchingTheItem) {
  const std::string before = Modifiers(p2_);
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_LAUNCH");
  // 540 over the analog's share of its window in the item's periods, 48 / 48.
  EXPECT_EQ(settings.EstimateText(), "540");
  EXPECT_EQ(settings.Fields().total, "540.00");
  // With neither total nor periods given, the brackets are left out altogether.
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH");
  EXPECT_TRUE(settings.IsEnabled(kAnalogExtend));
  EXPECT_TRUE(settings.IsEnabled(kAnalogGiveTotal));
  EXPECT_FALSE(settings.IsEnabled(kAnalogTotal));
  EXPECT_FALSE(settings.IsEnabled(kAnalogGiveDate)) << "only an item without history takes a launch date";
  EXPECT_TRUE(settings.CanApply());
  EXPECT_EQ(Modifiers(p2_), before);
  // An empty result means that nothing was refused. It does not prove that something was applied,
  // so the item's text is checked as well.
  EXPECT_FALSE(settings.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), "\\ANALOG=_LAUNCH");
  EXPECT_TRUE(doc_->GetItem(p2_)->bForecastPending);
  // The item now carries the same text as the settings, which leaves nothing to apply.
  EXPECT_FALSE(settings.CanApply());
}

TEST_F(AnalogySettingsTest, GivingTheTotalStartsFromTheEstimateAndRemembersWhatWasTyped) {
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_LAUNCH");
  settings.Fields().giveTotal = true;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_EQ(settings.Fields().total, "540.00");
  // The star holds the place of the launch periods, which are not given here.
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH(540.,*)");
  settings.Fields().total = "600";
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  // Switching the total off must not lose the typed 600: the field goes back to the estimate of
  // 540 and the 600 returns when the total is switched on again.
  settings.Fields().giveTotal = false;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH");
  EXPECT_EQ(settings.Fields().total, "540.00") << "the estimate while the total is not given";
  settings.Fields().giveTotal = true;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_EQ(settings.Fields().total, "600.00");
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH(600.,*)");
}

TEST_F(AnalogySettingsTest, ATotalBelowTheHistoryIsRaisedToItAndAnUnreadableOneRefused) {
  const std::string before = Modifiers(p2_);
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_LAUNCH");
  settings.Fields().giveTotal = true;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  settings.Fields().total = "100";
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH(540.,*)");
  EXPECT_EQ(settings.TakeNotice(), "Launch total: specify an amount greater than or equal to 540.");
  // Taking the notice also clears it, so a message is shown once.
  EXPECT_EQ(settings.TakeNotice(), "");
  for (const char* bad : {"abc", ""}) {
    settings.Fields().total = bad;
    // OnControlsChanged() is skipped on purpose here: Apply has to read the field itself and
    // refuse it. The refusal names the control at fault, and P2 must stay as it was.
    const std::optional<SettingsRefusal> refused = settings.ApplyModel();
    ASSERT_TRUE(refused.has_value()) << bad;
    EXPECT_EQ(refused->control, kAnalogTotal);
    EXPECT_NE(refused->message.find("Launch total"), std::string::npos) << refused->message;
    EXPECT_EQ(Modifiers(p2_), before);
  }
}

TEST_F(AnalogySettingsTest, AnAnalogWithoutDemandIsNotUsableAndChangesNothing) {
  const std::string before = Modifiers(p2_);
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_ZERO");
  EXPECT_FALSE(settings.IsAnalogValid());
  for (const int control :
       {kAnalogExtend, kAnalogAlign, kAnalogGiveTotal, kAnalogGivePeriods, kAnalogExpertAfter})
    EXPECT_FALSE(settings.IsEnabled(control)) << control;
  EXPECT_FALSE(settings.CanApply());
  // An unusable analog is no refusal: Apply returns empty and leaves the item alone.
  EXPECT_FALSE(settings.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), before);
}

TEST_F(AnalogySettingsTest, TheAnalogMustCarryDemandInItsLaunchPeriodsAndBesideTheHistory) {
  const CItem& item = *doc_->GetItem(p2_);
  struct Case {
    std::map<int, double> analog;
    int launchPeriods;
    bool usable;
  };
  std::map<int, double> late = Constant(0.0, 24);
  late[kJanuary2020 + 23] = 5.0; // demand only in the 24th month
  // The third and fourth cases share one analog with its only demand in month 24: 6 launch periods
  // miss it, 24 just reach it.
  for (const Case& c : {Case{Constant(2.0, 24), 6, true}, Case{Constant(0.0, 24), 6, false},
                        Case{late, 6, false}, Case{late, 24, true}}) {
    AddHelper("_TRIAL", 2, "", c.analog);
    const CItem* analog = FindHelper(*doc_, "_TRIAL");
    ASSERT_NE(analog, nullptr);
    EXPECT_EQ(IsAnalogUsable(item, *analog, kJanuary2020, kJanuary2020 + 23, c.launchPeriods), c.usable)
        << c.launchPeriods;
  }
  // Demand in the launch periods but none beside the item's history: the item's 540 cannot
  // be carried by zeros in its first five months.
  AddHelper("_TRIAL", 2, "", late);
  EXPECT_FALSE(IsAnalogUsable(item, *FindHelper(*doc_, "_TRIAL"), kJanuary2020, kJanuary2020 + 4, 24));
  // The third argument is a count of periods, unlike the last period that IsAnalogUsable takes: 3
  // from January 2020 covers January to March, 36 in all.
  EXPECT_DOUBLE_EQ(SumSeriesRange(item, kJanuary2020, 3), 11.0 + 12.0 + 13.0);
}

TEST_F(AnalogySettingsTest, LaunchPeriodsFollowTheHistoryUnlessGivenAndAShortAnalogCutsThem) {
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_LAUNCH");
  EXPECT_EQ(settings.Analogy().nPeriods, 30) << "24 history periods and the horizon of 6";
  settings.Fields().givePeriods = true;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_EQ(settings.Analogy().nPeriods, 30) << "the remembered count";
  // Analogy() is read before the cut is taken and the field after it, when the count is down from
  // 30 to the analog's 24.
  EXPECT_TRUE(settings.TakeCut()) << "30 periods from an analog of 24";
  EXPECT_EQ(settings.Fields().periods, 24);
  settings.Fields().periods = 12;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH(*,12)");
  EXPECT_FALSE(settings.TakeCut());
  // Extended automatically, the analog may be shorter; the spin's range bounds the count.
  settings.Fields().extend = true;
  settings.Fields().periods = 1000;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_FALSE(settings.TakeCut());
  // 1000 ends at 60, the top of the range. That is still more than the analog's 24 months, yet no
  // cut is reported because extend is on.
  EXPECT_EQ(settings.ModelText(), "\\ANALOGEX=_LAUNCH(*,60)");
}

TEST_F(AnalogySettingsTest, ANewItemMustGiveItsTotalAndMayGiveALaunchDate) {
  // The project's history starts after P2's: P2 is new to it.
  doc_->Calendar().firstYear = 2022;
  // This must come before the settings are built. P2's last month is December 2021, so a start in
  // January 2022 leaves it a history span of 0.
  doc_->Calendar().firstPeriod = 1;
  AnalogySettings settings(*doc_, Bar());
  ASSERT_TRUE(settings.HasItem());
  ASSERT_EQ(settings.HistorySpan(), 0);
  Select(settings, "_LAUNCH");
  // The test never sets this flag; selecting the analog does. Without history there is no estimate
  // to fall back on, so the total has to be typed.
  EXPECT_TRUE(settings.Fields().giveTotal);
  EXPECT_EQ(settings.EstimateText(), "NA");
  EXPECT_FALSE(settings.IsEnabled(kAnalogGiveTotal)) << "forced on";
  EXPECT_TRUE(settings.IsEnabled(kAnalogTotal));
  EXPECT_TRUE(settings.IsEnabled(kAnalogGiveDate));
  EXPECT_FALSE(settings.IsEnabled(kAnalogDateSpin));
  settings.Fields().total = "250";
  settings.Fields().giveDate = true;
  settings.Fields().launchDate = 2022 * 12 + 3;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_TRUE(settings.IsEnabled(kAnalogDateSpin));
  // The month number 24267 is written as year and month, 2022 and 3. The star keeps the periods'
  // place so that the date stays third and fourth.
  EXPECT_EQ(settings.ModelText(), "\\ANALOG=_LAUNCH(250.,*,2022,3)");
  EXPECT_FALSE(settings.PeriodLabel(2022 * 12 + 3).empty());
}

TEST_F(AnalogySettingsTest, ExpertSelectionAfterAPeriodAndAnExistingModelRoundTrip) {
  // The modifier has to be on P2 before the settings are built, since they fill their fields from
  // it. In the keyword EX stands for extend and AL for align.
  ASSERT_EQ(SetItemModifier(*doc_, "\\ANALOGEXAL=_LAUNCH(700,12)", {p2_}, true), 1);
  AnalogySettings settings(*doc_, Bar());
  EXPECT_EQ(settings.Fields().analog, "_LAUNCH");
  EXPECT_TRUE(settings.Fields().extend);
  EXPECT_TRUE(settings.Fields().align);
  EXPECT_TRUE(settings.Fields().giveTotal);
  EXPECT_EQ(settings.Fields().total, "700.00");
  EXPECT_TRUE(settings.Fields().givePeriods);
  EXPECT_EQ(settings.Fields().periods, 12);
  settings.Fields().expertAfter = true;
  settings.Fields().expertPeriod = 2022 * 12 + 4;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  EXPECT_TRUE(settings.IsEnabled(kAnalogExpertSpin));
  // The D added to the keyword marks the last two numbers as the period for expert selection.
  // Without it the same places hold the launch date.
  EXPECT_EQ(settings.ModelText(), "\\ANALOGEXALD=_LAUNCH(700.,12,2022,4)");
  EXPECT_FALSE(settings.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), "\\ANALOGEXALD=_LAUNCH(700.,12,2022,4)");
}

TEST_F(AnalogySettingsTest, WithTheDebugKeysApplyShowsTheAnalogProfileUntilTheSettingsClose) {
  // The style is looked up anew on each call, so every check sees the graph's present state.
  const auto profile = [this]() -> const CSeriesStyle& {
    return doc_->Views().GraphComponents()[0].at({kGraphSeriesAnalogProfile, 0});
  };
  ASSERT_FALSE(profile().Display);
  {
    AnalogySettings quiet(*doc_, Bar());
    Select(quiet, "_LAUNCH");
    ASSERT_FALSE(quiet.ApplyModel().has_value());
    EXPECT_FALSE(profile().Display) << "without the debug keys the graph stays as it was";
  }
  doc_->RunSession().SetDebugKeys(true);
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_ZERO");
  ASSERT_FALSE(settings.ApplyModel().has_value());
  EXPECT_FALSE(profile().Display) << "an analog without demand applies nothing";
  Select(settings, "_LAUNCH");
  // The quiet block already put \ANALOG=_LAUNCH on P2. Extend turns the text into
  // \ANALOGEX=_LAUNCH, so Apply has a real change to make.
  settings.Fields().extend = true;
  ASSERT_FALSE(settings.OnControlsChanged().has_value());
  ASSERT_FALSE(settings.ApplyModel().has_value());
  EXPECT_TRUE(profile().Avail);
  EXPECT_TRUE(profile().Display);
  EXPECT_TRUE(profile().ShowLegend);
  HideAnalogProfile(*doc_);
  EXPECT_FALSE(profile().Display);
  // Hiding takes the profile off the graph but leaves it available.
  EXPECT_TRUE(profile().Avail);
}

TEST_F(AnalogySettingsTest, WithTheBarShownApplyPassesTheTextToTheBar) {
  UseDataSourcesUi(*doc_, std::make_shared<CompareBarShown>());
  const std::string before = Modifiers(p2_);
  AnalogySettings settings(*doc_, Bar());
  Select(settings, "_LAUNCH");
  EXPECT_FALSE(settings.ApplyModel().has_value());
  ASSERT_EQ(barTexts_.size(), 1U);
  // Position 0 checks only how the text begins; anything after the model part is left open.
  EXPECT_EQ(barTexts_[0].find("\\ANALOG=_LAUNCH"), 0U);
  EXPECT_EQ(Modifiers(p2_), before);
}

} // namespace
} // namespace vantrel::testing
