// The model settings dialogs' logic over a real forecast project (North: P1 sells now and then,
// P2 the month number): the working copy and its preview, where applied text goes, the
// exponential-smoothing forms and weights, and the custom modifier's checks. Nothing reaches
// the item before Apply or OK.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/ui/modeldialogs/bass_settings.h"
#include "app/ui/modeldialogs/boxj_settings.h"
#include "app/ui/modeldialogs/custom_modifier.h"
#include "app/ui/modeldialogs/exsm_settings.h"
#include "app/ui/modeldialogs/model_settings_base.h"
#include "app/ui/modeldialogs/simple_methods.h"
#include "tests/app/core/items/line_test_support.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using ui::BassFields;
using ui::BassNoDemandMessage;
using ui::BassSettings;
using ui::BoxJSettings;
using ui::BoxJTransform;
using ui::CheckWeight;
using ui::CSettingsDlg;
using ui::CustomModifier;
using ui::CustomModifierCheck;
using ui::EndDiagnosticsPreview;
using ui::EventLetter;
using ui::ExSmEvents;
using ui::ExSmFields;
using ui::ExSmForm;
using ui::ExSmSeason;
using ui::ExSmSettings;
using ui::ExSmTrend;
using ui::HasDemandForBass;
using ui::HistorySpanInProject;
using ui::kBassAutomatic;
using ui::kBassImitation;
using ui::kBassInnovation;
using ui::kBassMarket;
using ui::kBoxJAutoTransform;
using ui::kBoxJOrderIds;
using ui::kBoxJSpinIds;
using ui::kBoxJTransformIds;
using ui::kExSmDampingWeight;
using ui::kExSmEventIds;
using ui::kExSmEventWeight;
using ui::kExSmLevelWeight;
using ui::kExSmOptimise;
using ui::kExSmSeasonWeight;
using ui::kExSmTrendIds;
using ui::kExSmTrendWeight;
using ui::kSimpleMovingAverage;
using ui::kSimplePercentage;
using ui::kSimpleSaly;
using ui::kSimpleTerms;
using ui::SeasonLetter;
using ui::SettingsRefusal;
using ui::SimpleFields;
using ui::SimpleMethods;
using ui::SimpleStart;
using ui::TrendLetter;

// The settings dialogs work on the document's active item, which is P2 unless a test assigns
// another index before it makes the dialog. A forecast has already been made, so a test can tell
// whether a dialog left the forecasts current or marked them stale.
class ModelSettingsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    doc_ = ReadSqliteProject(NorthSparseAndRising() + "\n");
    // The forecast steps and the bulk request must be in place before RunForecast(), which the
    // tests need to have succeeded.
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    // Only p2_ is checked here; the tests that make P1 the active item check p1_ themselves.
    ASSERT_GE(p2_, 0);
    doc_->AssignActiveIndex(p2_);
  }
  // The item's modifier text without its trailing blanks, so that expected texts need no padding.
  // Blanks between two modifiers stay as the line writes them.
  std::string Modifiers(int item) const {
    std::string text = doc_->GetItem(item)->line.GetModifierText(false, false);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // A custom smoothing form with fixed weights: no trend, no seasonality.
  static void FixedNoTrend(ExSmSettings& settings, const std::string& level) {
    ExSmFields& fields = settings.Fields();
    fields.form = ExSmForm::Custom;
    fields.trend = ExSmTrend::None;
    fields.season = ExSmSeason::None;
    // Form, trend and seasonality are set first, because SetOptimise(false) also clamps the
    // weights shown at that moment.
    settings.SetOptimise(false);
    // The level is typed after the clamping, so the text reaches the checks as given. Set before
    // SetOptimise(false), a "0" would turn into "1e-06" and never be refused.
    fields.level = level;
  }
  // P2's event schedule "_P2" as the automatic event command writes it: code 1 in 2020-06,
  // 0 in every other month of the project.
  void ScheduleEventsOnP2() {
    AutoEventProposal proposal;
    proposal.item = p2_;
    proposal.outliers = 1;
    // A period number is year * 12 + month: the loop runs from 24241 (January 2020) to 24276
    // (December 2022), 36 entries, and the event in June 2020 is at 24246.
    for (int p = 2020 * 12 + 1; p <= 2022 * 12 + 12; ++p) proposal.schedule[p] = 0.0;
    proposal.schedule[2020 * 12 + 6] = 1.0;
    ASSERT_TRUE(ApplyAutoEvent(*doc_, proposal, "_P2", "Auto event for P2"));
    ASSERT_NE(doc_->GetItem(p2_)->GetEventScheduleItem(), nullptr);
  }
  // The callback a dialog gets for the compare bar; it records each text passed to it. An empty
  // barTexts_ after Apply therefore means that the bar was not used. The callback holds this, so a
  // dialog must not outlive its test.
  CSettingsDlg::CompareBar Bar() {
    return [this](const std::string& text) { barTexts_.push_back(text); };
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::vector<std::string> barTexts_;
  int p1_ = -1, p2_ = -1;
};

TEST(HistorySpanInProject, CountsTheItemsPeriodsInsideTheProjectRange) {
  struct Case {
    int itemFirst, length, first, last, span;
  };
  // An item starting at 10 with 5 periods covers 10 to 14. A range from 12 leaves 12, 13 and 14,
  // so 3; a range up to 11 leaves 10 and 11, so 2. Ranges wholly after or before the item give 0,
  // not a negative count, and so does an item without periods.
  for (const Case& c : {Case{10, 5, 1, 100, 5}, Case{10, 5, 12, 100, 3}, Case{10, 5, 1, 11, 2},
                        Case{10, 5, 15, 20, 0}, Case{10, 5, 1, 9, 0}, Case{10, 0, 1, 100, 0}})
    EXPECT_EQ(HistorySpanInProject(c.itemFirst, c.length, c.first, c.last), c.span)
        << c.itemFirst << " " << c.length << " " << c.first << " " << c.last;
}

TEST_F(ModelSettingsTest, TheWorkingCopyLeavesTheItemUntilApply) {
  const std::string before = Modifiers(p2_);
  ExSmSettings settings(*doc_, Bar());
  ASSERT_TRUE(settings.HasItem());
  EXPECT_EQ(settings.Fields().form, ExSmForm::Custom);
  EXPECT_EQ(settings.Fields().trend, ExSmTrend::Automatic);
  FixedNoTrend(settings, "0.3");
  // The result is a refusal if there is one, so an empty optional means that the controls were
  // read into the working copy.
  EXPECT_FALSE(settings.ReadModelFromControls().has_value());
  // The two letters N stand for no trend and no seasonality, and the first number is the level
  // weight.
  EXPECT_EQ(settings.ModelText(), "\\NN(0.3,0.,NA,NA)");
  EXPECT_TRUE(settings.IsModelValid());
  EXPECT_EQ(Modifiers(p2_), before);
  // The project state must not move either, since a mere reading of the controls gives no reason
  // to forecast again.
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade);
}

TEST_F(ModelSettingsTest, ApplySetsTheItemAndMarksTheForecastsStale) {
  ExSmSettings settings(*doc_, Bar());
  FixedNoTrend(settings, "0.3");
  // ApplyModel() reads the controls itself; no call of ReadModelFromControls() is needed before
  // it.
  EXPECT_FALSE(settings.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), "\\NN(0.3,0.,NA,NA)");
  // Position 0 asks that the saved text begin with the model; what follows the level weight is
  // left open.
  EXPECT_EQ(settings.SavedText().find("\\NN(0.3"), 0U);
  EXPECT_TRUE(doc_->GetItem(p2_)->bForecastPending);
  EXPECT_EQ(doc_->RunState().PendingMode(), 2);
  EXPECT_TRUE(barTexts_.empty());
  // What the controls describe is applied: Apply waits for the next change.
  EXPECT_FALSE(settings.CanApply());
  // The new text must be read into the working copy before CanApply() is asked, as the dialog does
  // on a change. The working copy then differs from the applied model.
  settings.Fields().level = "0.4";
  EXPECT_FALSE(settings.ReadModelFromControls().has_value());
  EXPECT_TRUE(settings.CanApply());
}

TEST_F(ModelSettingsTest, WithTheBarShownApplyPassesTheTextToTheBar) {
  // From here on the document's user interface reports the compare bar as shown, and that turns
  // Apply away from the item.
  UseDataSourcesUi(*doc_, std::make_shared<CompareBarShown>());
  const std::string before = Modifiers(p2_);
  ExSmSettings settings(*doc_, Bar());
  FixedNoTrend(settings, "0.3");
  EXPECT_FALSE(settings.ApplyModel().has_value());
  ASSERT_EQ(barTexts_.size(), 1U);
  EXPECT_EQ(barTexts_[0].find("\\NN(0.3"), 0U);
  // The item keeps its modifiers although ApplyModel() reported no refusal: success here means
  // that the text was delivered to the bar.
  EXPECT_EQ(Modifiers(p2_), before);
}

TEST_F(ModelSettingsTest, WeightsOutsideTheirRangesAreRefusedNamingTheField) {
  struct Case {
    const char* text;
    bool passes;
  };
  // Both bounds belong to the range: 0.000001 and 1 pass, 1e-7 and 1.0000001 do not. Minus zero
  // counts as zero, and the thirty digits give a number of about 1.2e29, far above 1.
  for (const Case& c : {Case{"1", true}, Case{"1e-6", true}, Case{"0.000001", true}, Case{"0", false},
                        Case{"-0", false}, Case{"1e-7", false}, Case{"1.0000001", false}, Case{"abc", false},
                        Case{"", false}, Case{"123456789012345678901234567890", false}}) {
    // Read again for each case, because an accepted weight has already changed the item for the
    // cases after it.
    const std::string before = Modifiers(p2_);
    ExSmSettings settings(*doc_, Bar());
    FixedNoTrend(settings, c.text);
    const std::optional<SettingsRefusal> refused = settings.ApplyModel();
    EXPECT_EQ(!refused.has_value(), c.passes) << c.text;
    if (refused) {
      EXPECT_EQ(refused->control, kExSmLevelWeight) << c.text;
      // Searching for "evel" finds the field's name whether the message writes it with a capital
      // or, as in the range message, in lower case.
      EXPECT_NE(refused->message.find("evel"), std::string::npos) << refused->message;
      EXPECT_EQ(Modifiers(p2_), before) << c.text;
    }
  }
}

TEST_F(ModelSettingsTest, TheLevelWeightMessageNamesBothBounds) {
  // CheckWeight() returns the message, or nothing for a good weight; value_or("") makes a weight
  // wrongly passed fail the comparison. The field's name goes into the sentence in lower case.
  EXPECT_EQ(CheckWeight("0", {1e-6, 1.0, 32873}, "Level").value_or(""),
            "The level weight must lie between 0.000001 and 1.");
  // The upper bound is part of the range here too: 10 passes and 10.5 is refused.
  EXPECT_FALSE(CheckWeight("10", {1.0, 10.0, 32872}, "Growth").has_value());
  EXPECT_TRUE(CheckWeight("10.5", {1.0, 10.0, 32872}, "Growth").has_value());
}

TEST_F(ModelSettingsTest, TheTrendDecidesWhichWeightsAreCheckedAndTheirRanges) {
  struct Case {
    ExSmTrend trend;
    const char* damping;
    int refusedControl; // 0: passes
  };
  // The same field has two ranges. With an exponential trend it is a growth factor from 1 to 10,
  // so 5 passes and 0.5 does not; with a damped trend it lies between 0.000001 and 1, so the
  // results swap. A linear trend has no such factor, and its 99 is not looked at.
  for (const Case& c :
       {Case{ExSmTrend::Exponential, "5", 0}, Case{ExSmTrend::Exponential, "0.5", kExSmDampingWeight},
        Case{ExSmTrend::Damped, "0.5", 0}, Case{ExSmTrend::Damped, "5", kExSmDampingWeight},
        Case{ExSmTrend::Linear, "99", 0}}) {
    ExSmSettings settings(*doc_, Bar());
    FixedNoTrend(settings, "0.3");
    settings.Fields().trend = c.trend;
    // A valid trend weight, like the valid level, leaves the damping field as the one possible
    // cause of a refusal.
    settings.Fields().trendWeight = "0.1";
    settings.Fields().damping = c.damping;
    const std::optional<SettingsRefusal> refused = settings.ReadModelFromControls();
    EXPECT_EQ(refused ? refused->control : 0, c.refusedControl) << c.damping;
  }
}

// Each weight's tooltip gives its range; without optimisation the damping or growth factor's
// follows the trend.
TEST_F(ModelSettingsTest, TheWeightTipsGiveTheirRanges) {
  ExSmSettings settings(*doc_, Bar());
  const std::string unit = "Enter a value between 0.000001 and 1.";
  // The dialog opens with an automatic trend, and in that state all five fields, the damping
  // factor's included, give the same range.
  for (const int control :
       {kExSmLevelWeight, kExSmTrendWeight, kExSmSeasonWeight, kExSmEventWeight, kExSmDampingWeight})
    EXPECT_EQ(settings.WeightTip(control), unit) << control;
  struct Case {
    ExSmTrend trend;
    const char* tip;
  };
  // Without optimisation the damping field's tip has to agree with the range that
  // ReadModelFromControls() checks; trends without such a factor give an empty tip.
  settings.SetOptimise(false);
  for (const Case& c : {Case{ExSmTrend::Damped, "Enter a value between 0.000001 and 1."},
                        Case{ExSmTrend::Exponential, "Enter a value between 1 and 10."},
                        Case{ExSmTrend::Linear, ""}, Case{ExSmTrend::None, ""}}) {
    settings.Fields().trend = c.trend;
    EXPECT_EQ(settings.WeightTip(kExSmDampingWeight), c.tip);
    EXPECT_EQ(settings.WeightTip(kExSmLevelWeight), unit);
  }
}

TEST_F(ModelSettingsTest, SwitchingOptimisationOffClampsTheShownWeights) {
  ExSmSettings settings(*doc_, Bar());
  // A reference to the dialog's own fields, so the checks below see what SetOptimise() writes into
  // them.
  ExSmFields& fields = settings.Fields();
  fields.form = ExSmForm::Custom;
  fields.trend = ExSmTrend::Linear;
  fields.season = ExSmSeason::None;
  fields.optimise = true;
  fields.level = "0";
  fields.trendWeight = "1.7";
  // Switching off moves each weight to the nearer bound instead of refusing it: 0 becomes
  // 0.000001, shown as "1e-06", and 1.7 becomes 1.
  settings.SetOptimise(false);
  EXPECT_EQ(fields.level, "1e-06");
  EXPECT_EQ(fields.trendWeight, "1");
  EXPECT_FALSE(fields.optimise);
}

TEST_F(ModelSettingsTest, FormsAndLettersGiveTheirModelTexts) {
  struct Case {
    ExSmForm form;
    ExSmTrend trend;
    ExSmSeason season;
    const char* text;
  };
  // The ready-made forms write one keyword, and their trend and season do not show in it. The
  // custom form writes the trend letter and then the season letter: damped and multiplicative give
  // DM, automatic and additive give *A.
  for (const Case& c : {Case{ExSmForm::Automatic, ExSmTrend::None, ExSmSeason::None, "\\EXSM"},
                        Case{ExSmForm::Simple, ExSmTrend::None, ExSmSeason::None, "\\SIMPLE"},
                        Case{ExSmForm::Holt, ExSmTrend::None, ExSmSeason::None, "\\HOLT"},
                        Case{ExSmForm::Winters, ExSmTrend::None, ExSmSeason::None, "\\WINTERS"},
                        Case{ExSmForm::ConstantLevel, ExSmTrend::None, ExSmSeason::None, "\\NA-CL"},
                        Case{ExSmForm::Custom, ExSmTrend::Damped, ExSmSeason::Multiplicative, "\\EXSM=DM"},
                        Case{ExSmForm::Custom, ExSmTrend::Automatic, ExSmSeason::Additive, "\\EXSM=*A"}}) {
    ExSmSettings settings(*doc_, Bar());
    // The members are filled by position: form, trend, season, optimisation, then the weight texts
    // beginning with the level. The event choice at the end is left at its default. A change in
    // the order of ExSmFields must be followed here.
    settings.Fields() = ExSmFields{c.form, c.trend, c.season, true, "0.2", "0.2", "1", "0.2", "0.2"};
    EXPECT_FALSE(settings.ReadModelFromControls().has_value());
    EXPECT_EQ(settings.ModelText(), c.text);
  }
  EXPECT_EQ(TrendLetter(ExSmTrend::Exponential), 'E');
  EXPECT_EQ(TrendLetter(ExSmTrend::Automatic), '*');
  EXPECT_EQ(SeasonLetter(ExSmSeason::Multiplicative), 'M');
  EXPECT_EQ(SeasonLetter(ExSmSeason::Automatic), '*');
}

TEST_F(ModelSettingsTest, WeightsFollowTheFormAndTheOptimisation) {
  ExSmSettings settings(*doc_, Bar());
  ExSmFields& fields = settings.Fields();
  fields.form = ExSmForm::Holt;
  // Holt settles the trend by itself, so neither the trend radios nor the optimisation box are
  // open.
  EXPECT_FALSE(settings.IsEnabled(kExSmTrendIds[0]));
  EXPECT_FALSE(settings.IsEnabled(kExSmOptimise));
  fields.form = ExSmForm::Custom;
  fields.trend = ExSmTrend::Damped;
  fields.season = ExSmSeason::None;
  // With optimisation off, just the weights the model uses can be typed: level and damping here.
  // The season weight stays closed because there is no seasonality, the event weight because P2
  // has no events.
  settings.SetOptimise(false);
  EXPECT_TRUE(settings.IsEnabled(kExSmLevelWeight));
  EXPECT_TRUE(settings.IsEnabled(kExSmDampingWeight));
  EXPECT_FALSE(settings.IsEnabled(kExSmSeasonWeight));
  EXPECT_FALSE(settings.IsEnabled(kExSmEventWeight));
  // Automatic trend needs the optimisation.
  EXPECT_FALSE(settings.IsEnabled(kExSmTrendIds[1]));
  // Switching optimisation on reverses both effects: the automatic trend can be chosen again and
  // the level weight is closed.
  settings.SetOptimise(true);
  EXPECT_TRUE(settings.IsEnabled(kExSmTrendIds[1]));
  EXPECT_FALSE(settings.IsEnabled(kExSmLevelWeight));
}

TEST(ExSmEventLetter, FollowsTheSeasonalityOrElseTheEventRadios) {
  struct Case {
    ExSmSeason season;
    ExSmEvents events;
    char current, letter;
  };
  // A seasonality other than None decides the letter and overrides the radios: additive
  // seasonality with the multiplicative radio gives A. Without seasonality the radio decides, and
  // with no radio ticked the current letter stays. In the other cases the current letter differs
  // from the expected one, so merely returning it would fail.
  for (const Case& c : {Case{ExSmSeason::None, ExSmEvents::Automatic, 'M', '*'},
                        Case{ExSmSeason::None, ExSmEvents::Additive, '*', 'A'},
                        Case{ExSmSeason::None, ExSmEvents::Multiplicative, '*', 'M'},
                        Case{ExSmSeason::None, ExSmEvents::Unticked, 'M', 'M'},
                        Case{ExSmSeason::Additive, ExSmEvents::Multiplicative, '*', 'A'},
                        Case{ExSmSeason::Multiplicative, ExSmEvents::Additive, '*', 'M'},
                        Case{ExSmSeason::Automatic, ExSmEvents::Additive, 'A', '*'}})
    EXPECT_EQ(EventLetter(c.season, c.events, c.current), c.letter)
        << static_cast<int>(c.season) << " " << static_cast<int>(c.events);
}

TEST_F(ModelSettingsTest, TheEventRadiosNeedEventsTheCustomFormAndNoSeasonality) {
  const auto radiosEnabled = [](const ExSmSettings& settings) {
    return settings.IsEnabled(kExSmEventIds[0]) && settings.IsEnabled(kExSmEventIds[1]) &&
           settings.IsEnabled(kExSmEventIds[2]);
  };
  {
    // These settings are opened while P2 has no schedule, so the custom form without seasonality
    // is not enough to open the radios.
    ExSmSettings settings(*doc_, Bar());
    settings.Fields().form = ExSmForm::Custom;
    settings.Fields().season = ExSmSeason::None;
    EXPECT_FALSE(settings.HasEvents());
    EXPECT_FALSE(settings.IsEnabled(kExSmEventIds[0]));
    // Without events no third letter is written.
    EXPECT_FALSE(settings.ReadModelFromControls().has_value());
    EXPECT_EQ(settings.ModelText(), "\\EXSM=*N");
  }
  ScheduleEventsOnP2();
  // Made anew after the schedule was attached, so that the dialog opens on an item with events.
  ExSmSettings settings(*doc_, Bar());
  ASSERT_TRUE(settings.HasEvents());
  ExSmFields& fields = settings.Fields();
  struct Case {
    ExSmForm form;
    ExSmSeason season;
    bool enabled;
  };
  for (const Case& c :
       {Case{ExSmForm::Custom, ExSmSeason::None, true}, Case{ExSmForm::Custom, ExSmSeason::Additive, false},
        Case{ExSmForm::Custom, ExSmSeason::Automatic, false},
        Case{ExSmForm::Winters, ExSmSeason::None, false},
        Case{ExSmForm::Automatic, ExSmSeason::None, false}}) {
    // IsEnabled() answers from the fields as they stand, so one dialog serves all the cases
    // without its controls being read again.
    fields.form = c.form;
    fields.season = c.season;
    EXPECT_EQ(radiosEnabled(settings), c.enabled)
        << static_cast<int>(c.form) << " " << static_cast<int>(c.season);
  }
}

TEST_F(ModelSettingsTest, AnItemWithEventsGetsTheEventLetterInItsModelText) {
  ScheduleEventsOnP2();
  struct Case {
    ExSmForm form;
    ExSmTrend trend;
    ExSmSeason season;
    bool optimise;
    ExSmEvents events;
    const char* text;
  };
  // The third letter follows the event radios when there is no seasonality and repeats the
  // season's letter otherwise: linear, multiplicative and an additive radio give LMM. With fixed
  // weights the letters stand before the bracket and the event weight, 0.25, comes fifth inside
  // it. The automatic form writes no letters at all, even with events.
  for (const Case& c :
       {Case{ExSmForm::Custom, ExSmTrend::None, ExSmSeason::None, true, ExSmEvents::Additive, "\\EXSM=NNA"},
        Case{ExSmForm::Custom, ExSmTrend::Damped, ExSmSeason::None, true, ExSmEvents::Multiplicative,
             "\\EXSM=DNM"},
        Case{ExSmForm::Custom, ExSmTrend::None, ExSmSeason::None, true, ExSmEvents::Automatic, "\\EXSM=NN*"},
        Case{ExSmForm::Custom, ExSmTrend::Linear, ExSmSeason::Multiplicative, true, ExSmEvents::Additive,
             "\\EXSM=LMM"},
        Case{ExSmForm::Custom, ExSmTrend::Automatic, ExSmSeason::Additive, true, ExSmEvents::Multiplicative,
             "\\EXSM=*AA"},
        Case{ExSmForm::Custom, ExSmTrend::None, ExSmSeason::None, false, ExSmEvents::Multiplicative,
             "\\NNM(0.3,0.,NA,NA,0.25)"},
        Case{ExSmForm::Automatic, ExSmTrend::None, ExSmSeason::None, true, ExSmEvents::Additive, "\\EXSM"}}) {
    ExSmSettings settings(*doc_, Bar());
    settings.Fields() =
        ExSmFields{c.form, c.trend, c.season, c.optimise, "0.3", "0.2", "1", "0.2", "0.25", c.events};
    EXPECT_FALSE(settings.ReadModelFromControls().has_value()) << c.text;
    EXPECT_EQ(settings.ModelText(), c.text);
  }
}

TEST_F(ModelSettingsTest, TheAppliedEventLetterComesBackAndAZeroEventWeightIsRefused) {
  ScheduleEventsOnP2();
  const std::string before = Modifiers(p2_);
  {
    ExSmSettings settings(*doc_, Bar());
    FixedNoTrend(settings, "0.3");
    settings.Fields().eventIndex = ExSmEvents::Additive;
    // The level is valid, so the refusal must come from the event weight, which is checked because
    // P2 has events.
    settings.Fields().events = "0";
    const std::optional<SettingsRefusal> refused = settings.ApplyModel();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->control, kExSmEventWeight);
    EXPECT_EQ(Modifiers(p2_), before);
    // A refusal leaves the dialog usable: correcting the one field is enough for the next
    // ApplyModel() to succeed.
    settings.Fields().events = "0.25";
    EXPECT_FALSE(settings.ApplyModel().has_value());
  }
  const std::string applied = Modifiers(p2_);
  // The schedule's own modifier must survive Apply beside the new model, so each part is searched
  // for instead of comparing the whole text.
  EXPECT_NE(applied.find("\\EVENT=_P2"), std::string::npos) << applied;
  EXPECT_NE(applied.find("\\NNA(0.3,0.,NA,NA,0.25)"), std::string::npos) << applied;
  // A new dialog has nothing but the item's text to go by: the letter A brings back the additive
  // radio, and the fixed weights bring back the custom form with optimisation off.
  ExSmSettings reopened(*doc_, Bar());
  EXPECT_EQ(reopened.Fields().form, ExSmForm::Custom);
  EXPECT_EQ(reopened.Fields().eventIndex, ExSmEvents::Additive);
  EXPECT_FALSE(reopened.Fields().optimise);
}

TEST_F(ModelSettingsTest, ThePreviewIsNotEnteredTwiceNorBeforeInitialisation) {
  ExSmSettings settings(*doc_, Bar());
  FixedNoTrend(settings, "0.3");
  // While a dialog is still filling its controls, their change notices must not start a preview;
  // OnParametersChanged() returns false for a call it ignored.
  settings.SetInitialised(false);
  EXPECT_FALSE(settings.OnParametersChanged());
  settings.SetInitialised(true);
  EXPECT_TRUE(settings.OnParametersChanged());
  // The busy mark must be gone once the preview is done, or the next change would be taken for a
  // nested call.
  EXPECT_FALSE(settings.Busy());
}

TEST_F(ModelSettingsTest, AModelThatCannotBeFittedIsNotValid) {
  ExSmSettings settings(*doc_, Bar());
  // An index of -1 means no active item. Settings made in this state have no item, are not valid
  // and refuse to be read, where the first settings were opened on P2.
  doc_->AssignActiveIndex(-1);
  ExSmSettings none(*doc_, Bar());
  EXPECT_FALSE(none.HasItem());
  EXPECT_FALSE(none.IsModelValid());
  EXPECT_TRUE(none.ReadModelFromControls().has_value());
}

TEST_F(ModelSettingsTest, TheCustomModifierStartsFromTheItemsText) {
  // The modifier is put on the item before the dialog is made, since the dialog takes its starting
  // text when it opens.
  ASSERT_GT(SetItemModifier(*doc_, "\\HOLT", {p2_}, true), 0);
  CustomModifier modifier(*doc_, Bar());
  EXPECT_EQ(modifier.Text(), "\\HOLT");
}

TEST_F(ModelSettingsTest, TheCustomModifierAcceptsAKeywordWithoutItsBackslash) {
  CustomModifier modifier(*doc_, Bar());
  // Text() gives access to the edit text itself. The blanks around the keyword are dropped and the
  // missing backslash is added before the text is checked and written.
  modifier.Text() = "  SIMPLE ";
  const CustomModifierCheck result = modifier.ApplyModel();
  EXPECT_TRUE(result.accepted) << result.message;
  EXPECT_EQ(result.text, "\\SIMPLE");
  EXPECT_EQ(Modifiers(p2_), "\\SIMPLE");
}

TEST_F(ModelSettingsTest, TheCustomModifierRefusesWhatTheLineDoesNotAllow) {
  // The item begins with a known model, so even a partly written text would show in the comparison
  // after each refusal.
  ASSERT_GT(SetItemModifier(*doc_, "\\HOLT", {p2_}, true), 0);
  // In turn: a start that is no date, a start far beyond the project, a keyword given twice, an
  // unknown keyword, a bracket left open, and an event schedule that does not exist.
  for (const char* text : {"\\START=abc", "\\START=2099-1", "\\EXSM\\EXSM", "\\NOSUCHKEYWORD", "\\ARIMA(1,1",
                           "\\EVENT=NOSUCHHELPER"}) {
    CustomModifier modifier(*doc_, Bar());
    modifier.Text() = text;
    const CustomModifierCheck result = modifier.ApplyModel();
    EXPECT_FALSE(result.accepted) << text;
    EXPECT_FALSE(result.message.empty()) << text;
    EXPECT_EQ(Modifiers(p2_), "\\HOLT") << text;
  }
}

TEST_F(ModelSettingsTest, AVeryLongCustomModifierChangesNothing) {
  const std::string before = Modifiers(p2_);
  CustomModifier modifier(*doc_, Bar());
  // One backslash and 10000 letters; such a text is refused as a whole, not cut to a length that
  // fits.
  modifier.Text() = "\\" + std::string(10000, 'X');
  EXPECT_FALSE(modifier.ApplyModel().accepted);
  EXPECT_EQ(Modifiers(p2_), before);
}

TEST_F(ModelSettingsTest, AnEmptyCustomModifierRemovesEveryModifier) {
  ASSERT_GT(SetItemModifier(*doc_, "\\HOLT \\POW=0.5", {p2_}, true), 0);
  CustomModifier modifier(*doc_, Bar());
  // Blanks alone count as an empty text. This is a valid entry, not a refusal, and it removes the
  // model and the transform together.
  modifier.Text() = "   ";
  EXPECT_TRUE(modifier.ApplyModel().accepted);
  EXPECT_EQ(Modifiers(p2_), "");
}

TEST_F(ModelSettingsTest, AnInvalidTransformIsDroppedWithItsNotice) {
  ASSERT_GE(p1_, 0);
  doc_->AssignActiveIndex(p1_); // sells 0 in most months: no logarithm
  CustomModifier modifier(*doc_, Bar());
  // The zeros in P1's history rule out the transform but not the model. The text is accepted
  // without \\POW, and the notice, kept apart from the refusal message, tells the user what was
  // left out.
  modifier.Text() = "\\HOLT \\POW=0";
  const CustomModifierCheck result = modifier.ApplyModel();
  EXPECT_TRUE(result.accepted) << result.message;
  EXPECT_FALSE(result.notice.empty());
  EXPECT_EQ(Modifiers(p1_), "\\HOLT");
}

TEST_F(ModelSettingsTest, BassEstimatesNeedFiveHistoryPeriodsInsideTheProject) {
  BassSettings settings(*doc_, Bar());
  ASSERT_TRUE(settings.HasItem());
  // The history runs from January 2020 to December 2021, 24 months, all inside the project.
  EXPECT_EQ(settings.HistorySpan(), 24);
  EXPECT_TRUE(settings.IsEnabled(kBassAutomatic));
  EXPECT_TRUE(settings.Fields().automatic);
  EXPECT_FALSE(settings.IsEnabled(kBassMarket));
  // Four periods inside the project are too few.
  doc_->Calendar().firstYear = 2021;
  // The project now begins in September 2021. September to December are the 4 history periods left
  // inside it, one fewer than the estimate needs.
  doc_->Calendar().firstPeriod = 9;
  BassSettings few(*doc_, Bar());
  EXPECT_EQ(few.HistorySpan(), 4);
  EXPECT_FALSE(few.IsEnabled(kBassAutomatic));
  // Closing the automatic box is not enough: it must also be unticked, so that the coefficients
  // open for typing.
  EXPECT_FALSE(few.Fields().automatic);
  EXPECT_TRUE(few.IsEnabled(kBassMarket));
}

// The Bass command gives expert selection instead where the history in the project has no
// demand: P1 sells 6 every third month, then nothing at all, then nothing inside the project.
TEST_F(ModelSettingsTest, BassNeedsDemandInTheHistoryInsideTheProject) {
  CItem& p1 = *doc_->GetItem(p1_);
  EXPECT_TRUE(HasDemandForBass(*doc_, p1));
  EXPECT_TRUE(HasDemandForBass(*doc_, *doc_->GetItem(p2_)));
  // The periods run from 24241 to 24264, January 2020 to December 2021, so P1's whole history
  // becomes zero.
  for (int m = 0; m < 24; ++m) ASSERT_TRUE(p1.SetSeriesValue(kSeriesHistory, 2020 * 12 + 1 + m, 0.0, false));
  EXPECT_FALSE(HasDemandForBass(*doc_, p1));
  // With the project cut down to 2022 the history lies wholly before it. P2 has demand, but none
  // inside the project, and that is what counts.
  doc_->Calendar().firstYear = doc_->Calendar().lastYear = 2022;
  EXPECT_FALSE(HasDemandForBass(*doc_, *doc_->GetItem(p2_))) << "no history inside the project";
  EXPECT_EQ(BassNoDemandMessage(),
            "Error - Can't fit model Bass diffusion. Switching to expert selection instead.");
}

TEST_F(ModelSettingsTest, BassGivenCoefficientsAreWrittenAndBadOnesRefused) {
  const std::string before = Modifiers(p2_);
  struct Case {
    const char* p;
    const char* q;
    const char* m;
    int refused; // 0: applied
  };
  // Each case has one bad field among good ones, so the refusal must name that field: a market of
  // zero or less, an innovation coefficient that is no number or zero, an empty imitation
  // coefficient.
  for (const Case& c :
       {Case{"0.03", "0.38", "0", kBassMarket}, Case{"0.03", "0.38", "-5", kBassMarket},
        Case{"abc", "0.38", "1000", kBassInnovation}, Case{"0", "0.38", "1000", kBassInnovation},
        Case{"0.03", "", "1000", kBassImitation}}) {
    BassSettings settings(*doc_, Bar());
    settings.Fields() = BassFields{false, c.p, c.q, c.m};
    const std::optional<SettingsRefusal> refused = settings.ApplyModel();
    ASSERT_TRUE(refused.has_value()) << c.p << " " << c.q << " " << c.m;
    EXPECT_EQ(refused->control, c.refused) << c.p << " " << c.q << " " << c.m;
    EXPECT_EQ(Modifiers(p2_), before);
  }
  BassSettings settings(*doc_, Bar());
  settings.Fields() = BassFields{false, "0.03", "0.38", "1000"};
  EXPECT_FALSE(settings.ReadModelFromControls().has_value());
  // The coefficients are written in the line's number format, which gives the whole number 1000 a
  // closing point.
  EXPECT_EQ(settings.ModelText(), "\\BASS(0.03,0.38,1000.)");
}

TEST_F(ModelSettingsTest, TickingTheBassEstimateRefitsAndShowsTheEstimates) {
  BassSettings settings(*doc_, Bar());
  settings.Fields() = BassFields{false, "0.03", "0.38", "1000"};
  settings.Fields().automatic = true;
  // Ticking the box counts as a change of parameters: the model is fitted again and its estimates
  // go into the fields. The model text then has no coefficients, as they are no longer given by
  // the user.
  EXPECT_TRUE(settings.OnParametersChanged());
  EXPECT_TRUE(settings.Fields().automatic);
  EXPECT_NE(settings.Fields().m, "1000.");
  EXPECT_EQ(settings.ModelText(), "\\BASS");
}

TEST_F(ModelSettingsTest, TheSimpleMethodsCommandsStartFromTheirModels) {
  struct Case {
    const char* before;
    SimpleStart start;
    const char* text;
  };
  // A command keeps the item's parameter only when the item already uses that same method:
  // \\SALYP=7 stays 7, while \\SALYI=5 is an increment and the percentage starts from 10. Other
  // models give way to the command's own starting value.
  for (const Case& c : {Case{"\\SALYI=5", SimpleStart::PlusPercent, "\\SALYP=10"},
                        Case{"\\SALYP=7", SimpleStart::PlusPercent, "\\SALYP=7"},
                        Case{"\\HOLT", SimpleStart::PlusIncrement, "\\SALYI=1"},
                        Case{"\\HOLT", SimpleStart::FixedValue, "\\FIXED=0"},
                        Case{"\\HOLT", SimpleStart::MovingAverage, "\\SMA=3"},
                        Case{"\\SMA=5", SimpleStart::MovingAverage, "\\SMA=5"}}) {
    ASSERT_GT(SetItemModifier(*doc_, c.before, {p2_}, true), 0) << c.before;
    SimpleMethods methods(*doc_, Bar(), c.start);
    EXPECT_EQ(methods.ModelText(), c.text) << c.before;
    // Opening the command changes only the working copy, even where it starts from another model
    // than the item's.
    EXPECT_EQ(Modifiers(p2_), c.before);
  }
}

TEST_F(ModelSettingsTest, TheMovingAverageAndSameAsLastYearExcludeEachOther) {
  SimpleMethods methods(*doc_, Bar(), SimpleStart::MovingAverage);
  EXPECT_TRUE(methods.Fields().movingAverage);
  // Ticking one method unticks the other and moves the open fields with it: the percentage opens
  // and the number of terms closes.
  methods.Tick(kSimpleSaly, true);
  EXPECT_FALSE(methods.Fields().movingAverage);
  EXPECT_TRUE(methods.IsEnabled(kSimplePercentage));
  EXPECT_FALSE(methods.IsEnabled(kSimpleTerms));
  methods.Tick(kSimpleMovingAverage, true);
  EXPECT_FALSE(methods.Fields().saly);
  // Terms beyond the spin's range are clamped into it.
  methods.Fields().terms = "1000000";
  EXPECT_FALSE(methods.ReadModelFromControls().has_value());
  EXPECT_EQ(methods.ModelText(), "\\SMA=100");
  methods.Fields().terms = "0";
  EXPECT_FALSE(methods.ReadModelFromControls().has_value());
  EXPECT_EQ(methods.ModelText(), "\\SMA=1");
}

TEST_F(ModelSettingsTest, ASetForecastIsDatedAfterAFuturePeriodOrFixedForTheWholeHorizon) {
  // Fixes the characters the line uses for numbers and lists during this test, as the expected
  // texts depend on them.
  const testing_support::ScopedLineCharacters characters('.', ',');
  SimpleMethods methods(*doc_, Bar(), SimpleStart::PlusPercent);
  SimpleFields& fields = methods.Fields();
  fields.setForecast = true;
  fields.value = "100";
  fields.period = methods.FirstPeriod() + 2;
  EXPECT_FALSE(methods.ApplyModel().has_value());
  // Two periods past December 2021 is February 2022 (the line writes two blanks between its
  // model and its options).
  EXPECT_EQ(Modifiers(p2_), "\\SALYP=10  \\FIXEDAFT(2022,2,100.)");
  // A set forecast of zero has its own keyword, which takes just the date; the \\FIXEDAFT written
  // before is replaced, not kept beside it.
  fields.value = "0";
  EXPECT_FALSE(methods.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), "\\SALYP=10  \\ZEROAFT(2022,2)");
  // Setting the forecast from the first period on covers the whole horizon. Nothing of the
  // percentage model would remain, so a plain \\FIXED takes the place of model and option.
  fields.period = methods.FirstPeriod();
  fields.value = "5";
  EXPECT_FALSE(methods.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), "\\FIXED=5");
}

// The text with each run of blanks as one blank.
std::string SingleBlanks(const std::string& text) {
  std::string out;
  // A blank is skipped only when the last character kept is a blank too, so "a   b" becomes "a b".
  // The test for an empty result comes before back(), which must not be called on an empty string.
  for (const char ch : text)
    if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
  return out;
}

// Custom Box-Jenkins orders p, d, q, P, D, Q as typed.
void SetOrders(BoxJSettings& settings, const std::array<std::string, 6>& orders) {
  // The orders count only for a custom model, so the choice is set together with them. Their index
  // is the same as in kBoxJOrderIds: 1 is d and 5 is Q.
  settings.Fields().custom = true;
  settings.Fields().orders = orders;
}

TEST_F(ModelSettingsTest, BoxJenkinsStartsFromAutomaticOrdersOnAnItemWithoutSuchAModel) {
  const std::string before = Modifiers(p2_);
  BoxJSettings settings(*doc_, Bar());
  ASSERT_TRUE(settings.HasItem());
  EXPECT_FALSE(settings.Fields().custom);
  EXPECT_TRUE(settings.Fields().automaticTransform);
  // The dialog proposes the automatic model by itself, without a control having been touched.
  EXPECT_EQ(settings.GetItemModelSpec().find("\\BJ"), 0U);
  // The working copy holds a model the item has not: Apply is offered.
  EXPECT_TRUE(settings.CanApply());
  EXPECT_FALSE(settings.IsEnabled(kBoxJOrderIds[0]));
  EXPECT_FALSE(settings.IsEnabled(kBoxJSpinIds[5]));
  EXPECT_EQ(Modifiers(p2_), before);
}

TEST_F(ModelSettingsTest, BoxJenkinsOrdersAreWrittenClampedOrRefusedNamingTheField) {
  struct Case {
    std::array<std::string, 6> orders;
    bool constant;
    std::string written; // empty: refused
    int refusedControl;
    std::string field;
  };
  // The seasonal bracket is written only where a seasonal order is not zero: 1,1,1 with zeros
  // gives one bracket, 0,1,1 with 0,1,1 gives two. A number too large is clamped, 4 to 3, but a
  // text or an empty field has no nearest order and is refused.
  const Case cases[] = {
      {{"1", "1", "1", "0", "0", "0"}, true, "\\ARIMA(1,1,1) \\CONST", 0, ""},
      {{"0", "1", "1", "0", "1", "1"}, false, "\\ARIMA(0,1,1)*(0,1,1)", 0, ""},
      // The spin buttons keep an order inside 0..3.
      {{"4", "0", "0", "0", "0", "0"}, false, "\\ARIMA(3,0,0)", 0, ""},
      {{"1", "abc", "0", "0", "0", "0"}, false, "", kBoxJOrderIds[1], "Differencing d"},
      {{"1", "0", "0", "0", "0", ""}, false, "", kBoxJOrderIds[5], "Seasonal MA order Q"},
  };
  for (const Case& c : cases) {
    // The cases share one item, so a refused case has to leave the model written by the case
    // before it.
    const std::string before = Modifiers(p2_);
    BoxJSettings settings(*doc_, Bar());
    SetOrders(settings, c.orders);
    // Set in every case, because the dialog opens on an item that may still carry \\CONST: the
    // first case writes it and the second must remove it.
    settings.Fields().constant = c.constant;
    const auto refusal = settings.ApplyModel();
    if (c.written.empty()) {
      ASSERT_TRUE(refusal.has_value()) << c.field;
      EXPECT_EQ(refusal->control, c.refusedControl);
      EXPECT_NE(refusal->message.find(c.field), std::string::npos) << refusal->message;
      EXPECT_EQ(Modifiers(p2_), before);
    } else {
      ASSERT_FALSE(refusal.has_value()) << refusal->message;
      EXPECT_EQ(Modifiers(p2_), c.written);
      EXPECT_TRUE(doc_->GetItem(p2_)->bForecastPending);
    }
  }
}

TEST_F(ModelSettingsTest, BoxJenkinsOffersTransformsOnlyForPositiveHistory) {
  {
    BoxJSettings positive(*doc_, Bar());
    EXPECT_TRUE(positive.CanTransform());
    EXPECT_TRUE(positive.IsEnabled(kBoxJAutoTransform));
    // While the transform is chosen automatically its radios stay off.
    for (const int id : kBoxJTransformIds) EXPECT_FALSE(positive.IsEnabled(id)) << id;
    // Clearing the automatic choice opens the radios at once, before the controls are read.
    positive.Fields().automaticTransform = false;
    for (const int id : kBoxJTransformIds) EXPECT_TRUE(positive.IsEnabled(id)) << id;
  }
  ASSERT_GE(p1_, 0);
  doc_->AssignActiveIndex(p1_); // sells 0 in most months
  BoxJSettings zeros(*doc_, Bar());
  EXPECT_FALSE(zeros.CanTransform());
  EXPECT_FALSE(zeros.IsEnabled(kBoxJAutoTransform));
  // P1 has no usable transform, so the radios stay closed even with the automatic choice cleared
  // and a logarithm set in the fields. Apply succeeds all the same and writes the automatic model
  // without a \\POW.
  zeros.Fields().automaticTransform = false;
  zeros.Fields().transform = BoxJTransform::Logarithm;
  for (const int id : kBoxJTransformIds) EXPECT_FALSE(zeros.IsEnabled(id)) << id;
  // A transform that cannot be used is not written.
  ASSERT_FALSE(zeros.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p1_), "\\BJ");
}

TEST_F(ModelSettingsTest, BoxJenkinsWritesAFixedTransformAndShowsItAgain) {
  struct Case {
    BoxJTransform transform;
    std::string power;
  };
  for (const Case& c :
       {Case{BoxJTransform::Logarithm, "\\POW=LOG"}, Case{BoxJTransform::SquareRoot, "\\POW=SQR"},
        Case{BoxJTransform::Inverse, "\\POW=INV"}}) {
    BoxJSettings settings(*doc_, Bar());
    SetOrders(settings, {"0", "1", "1", "0", "0", "0"});
    settings.Fields().automaticTransform = false;
    settings.Fields().transform = c.transform;
    ASSERT_FALSE(settings.ApplyModel().has_value()) << c.power;
    // The line may put more than one blank between the model and its options, so runs of blanks
    // are reduced before comparing.
    EXPECT_EQ(SingleBlanks(Modifiers(p2_)), "\\ARIMA(0,1,1) " + c.power);
    // Opened on the text just applied, the dialog must find the same orders and transform in it.
    // Its working copy then equals the item's model, and there is nothing to apply.
    BoxJSettings again(*doc_, Bar());
    EXPECT_TRUE(again.Fields().custom);
    EXPECT_EQ(again.Fields().orders[2], "1");
    EXPECT_FALSE(again.Fields().automaticTransform);
    EXPECT_EQ(again.Fields().transform, c.transform);
    EXPECT_FALSE(again.CanApply());
  }
  // Back to the automatic transform: the power goes, and so does an unticked constant.
  BoxJSettings automatic(*doc_, Bar());
  automatic.Fields().automaticTransform = true;
  ASSERT_FALSE(automatic.ApplyModel().has_value());
  EXPECT_EQ(Modifiers(p2_), "\\ARIMA(0,1,1)");
}

TEST_F(ModelSettingsTest, BoxJenkinsCancelAfterApplyKeepsTheAppliedModel) {
  {
    BoxJSettings settings(*doc_, Bar());
    SetOrders(settings, {"2", "1", "0", "0", "0", "0"});
    ASSERT_FALSE(settings.ApplyModel().has_value());
    // Changed again but never applied: the dialog is cancelled.
    settings.Fields().orders[0] = "3";
    // This changes the working copy only, so Apply is offered again. The dialog then goes out of
    // scope without applying, and the order 3 is lost while the applied 2 stays.
    EXPECT_FALSE(settings.ReadModelFromControls().has_value());
    EXPECT_TRUE(settings.CanApply());
  }
  EXPECT_EQ(Modifiers(p2_), "\\ARIMA(2,1,0)");
}

TEST_F(ModelSettingsTest, BoxJenkinsFeedsTheDiagnosticsGraphOnlyWhileItIsOpen) {
  const std::string before = Modifiers(p2_);
  // The item in the document, not the dialog's working copy: the preview is stored on it, where
  // the graph can find it.
  const CItem& real = *doc_->GetItem(p2_);
  BoxJSettings settings(*doc_, Bar());
  SetOrders(settings, {"0", "1", "1", "0", "1", "0"});
  settings.Fields().automaticTransform = false;
  settings.Fields().transform = BoxJTransform::SquareRoot;
  settings.Fields().constant = true;
  ASSERT_FALSE(settings.ReadModelFromControls().has_value());
  // Updates recorded so far are dropped, so the counts below include only those caused by the
  // preview.
  frame_->viewUpdates.clear();

  // With the diagnostics graph closed nothing outside the dialog changes.
  settings.RefreshGraph();
  EXPECT_FALSE(real.diagnosticsPreview.Read().IsOn());
  EXPECT_TRUE(frame_->viewUpdates.empty());

  // View 11 is the diagnostics graph. Its slot is marked open with a visible frame, and from then
  // on RefreshGraph() has a graph to feed.
  CViewSlot& diagnostics = GetOrInsertViewSlot(doc_->ProjectSettings().views, 11);
  diagnostics.open = diagnostics.frameExists = diagnostics.frameVisible = true;
  settings.RefreshGraph();
  // The 0.5 is the square root written as a power.
  const DiagnosticsPreview shown{1, 1, true, true, 0.5};
  EXPECT_EQ(real.diagnosticsPreview.Read(), shown);
  EXPECT_EQ(frame_->viewUpdates, (std::vector<std::pair<int, int>>{{11, 1}}));
  // An order that cannot be read leaves the preview as it was.
  settings.Fields().orders[4] = "x";
  settings.RefreshGraph();
  EXPECT_EQ(real.diagnosticsPreview.Read(), shown);
  // Only the preview moved: the item keeps its model.
  EXPECT_EQ(Modifiers(p2_), before);

  // Closing the settings switches the preview off and redraws the graph once more.
  EndDiagnosticsPreview(*doc_);
  EXPECT_FALSE(real.diagnosticsPreview.Read().IsOn());
  EXPECT_EQ(frame_->viewUpdates.size(), 2U);
  EndDiagnosticsPreview(*doc_);
  EXPECT_EQ(frame_->viewUpdates.size(), 2U) << "a preview already off needs no redraw";
}

TEST_F(ModelSettingsTest, BoxJenkinsWithTheBarShownLeavesTheItem) {
  UseDataSourcesUi(*doc_, std::make_shared<CompareBarShown>());
  const std::string before = Modifiers(p2_);
  BoxJSettings settings(*doc_, Bar());
  SetOrders(settings, {"1", "0", "0", "0", "0", "0"});
  // Box-Jenkins shares the rule of the smoothing dialog: with the bar shown, Apply succeeds by
  // handing over the text, once, and the item is not written.
  ASSERT_FALSE(settings.ApplyModel().has_value());
  ASSERT_EQ(barTexts_.size(), 1U);
  EXPECT_EQ(barTexts_[0].find("\\ARIMA(1,0,0)"), 0U);
  EXPECT_EQ(Modifiers(p2_), before);
}

} // namespace
} // namespace vantrel::testing
