// The FVA report's settings over a document: the steps the project offers, the renamed and
// vanished steps, the error radios' fallback, the lead time's range and the Apply state.
#include "app/ui/report_settings/fva_report_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document/reports/exception_report.h"
#include "app/document/reports/fva_steps.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

std::string Text(int id) { return platform::GetResourceString(id); }

// Each test gets a fresh document with known settings, then either calls the free functions on it
// or opens a dialog and reads back its working copy and the document.
class FvaReportSettingsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    // This is the ceiling for the lead time: a typed 1000 ends up as 12 in the last test.
    doc_->Calendar().periodsPerYear = 12;
    // With this at 0 the step names include the inherited overrides and the two override rows.
    // Tests set it to 1 to make those three disappear.
    doc_->Options().OverrideMode83 = 0;
    doc_->Options().OverrideRows = 2;
    FVAReportSettings& fva = doc_->ProjectSettings().FVASettings;
    // FVAIncl holds the steps reported as rows and FVACompTo the steps they are compared to as
    // columns. Both store the displayed names, so the entries must match the resource strings
    // exactly.
    fva.FVAIncl = {Text(platform::kIdsRowStatForecast)};
    fva.FVACompTo = {Text(platform::kIdsHeadingNaive)};
    fva.FVAShowPerc = 1;
    fva.FVAShowVal = 1;
    fva.FVALeadTime = 1;
  }
  // The request is built from the document on each call, so a test must change the document before
  // calling Open. It is kept in the fixture, where it outlives the returned dialog, and a second
  // call overwrites it.
  std::unique_ptr<CFVAReportSettingsDlg> Open() {
    request_ =
        FvaSettingsRequest{doc_->Options().OverrideMode, doc_->ProjectSettings().GetFvaSettings(false)};
    auto dialog = std::make_unique<CFVAReportSettingsDlg>(*doc_, request_);
    // Called by hand because no window is shown; the tests read the steps and the working copy
    // after it has run.
    dialog->OnInitDialog();
    return dialog;
  }
  static std::vector<std::string> Names(const CFVAReportSettingsDlg& dialog) {
    std::vector<std::string> names;
    for (const FvaStepRow& step : dialog.Steps()) names.push_back(step.name);
    return names;
  }

  std::unique_ptr<CScriptDoc> doc_;
  FvaSettingsRequest request_;
};

TEST_F(FvaReportSettingsTest, TheStepRowNamesFollowTheOverrideModeInTheirOrder) {
  FillForecastRowNames(*doc_);
  const std::vector<std::string>& names = doc_->ProjectSettings().FVASettings.rowNames;
  // An assertion rather than an expectation, because the lines below index up to names[6]. Places
  // 4 and 5 are the two override rows, whose names are not checked.
  ASSERT_EQ(names.size(), 7u) << "naive, statistical, baseline, inherited, two override rows, forecast";
  EXPECT_EQ(names[0], Text(platform::kIdsHeadingNaive));
  EXPECT_EQ(names[1], Text(platform::kIdsRowStatForecast));
  EXPECT_EQ(names[2], Text(platform::kIdsRowBaseline));
  EXPECT_EQ(names[3], Text(platform::kIdsRowInheritedOverrides));
  EXPECT_EQ(names[6], Text(platform::kIdsRowFinalForecast));
  doc_->Options().OverrideMode83 = 1;
  // Filling a second time over the existing seven names must replace them, not append: 7 less the
  // inherited row and two override rows leaves 4.
  FillForecastRowNames(*doc_);
  EXPECT_EQ(
      doc_->ProjectSettings().FVASettings.rowNames,
      std::vector<std::string>({Text(platform::kIdsHeadingNaive), Text(platform::kIdsRowStatForecast),
                                Text(platform::kIdsRowBaseline), Text(platform::kIdsRowFinalForecast)}));
  // The set has to be refilled along with the vector, or names of removed rows would linger in it.
  EXPECT_EQ(doc_->ProjectSettings().FVASettings.rowNameSet.size(), 4u);
}

TEST_F(FvaReportSettingsTest, ARenamedStepCollapsesIntoAnEqualNameAndOnlyExactNamesChange) {
  std::set<std::string> chosen = {"Sales", "Marketing", "sales"};
  // The result counts the renamed entry, although "Marketing" was already chosen and the set
  // shrinks from three names to two. The lower-case "sales" is a different name and stays.
  EXPECT_EQ(RenameFvaStep("Sales", "Marketing", chosen), 1);
  EXPECT_EQ(chosen, std::set<std::string>({"Marketing", "sales"}));
  EXPECT_EQ(RenameFvaStep("SALES", "X", chosen), 0) << "case-sensitive";
}

TEST_F(FvaReportSettingsTest, TwoSettingsAreTheSameWhateverTheirStepLists) {
  FVAReportSettings a = doc_->ProjectSettings().FVASettings;
  FVAReportSettings b = a;
  // The step lists are derived from the project by FillForecastRowNames, so a difference there is
  // not a change of the user's choices. The lead time, changed from 1 to 2 further down, is one.
  b.rowNames = {"x"};
  b.rowNameSet = {"x"};
  EXPECT_TRUE(SameFvaChoices(a, b));
  b.FVALeadTime = 2;
  EXPECT_FALSE(SameFvaChoices(a, b));
}

TEST_F(FvaReportSettingsTest, TheDialogListsTheProjectsStepsWithColumnsWhereTheyCompare) {
  auto dialog = Open();
  const std::vector<std::string> names = Names(*dialog);
  // These are the seven names of the first test plus actual and original, which puts naive at
  // index 1 and statistical at index 3.
  ASSERT_EQ(names.size(), 9u)
      << "actual, naive, original, statistical, baseline, inherited, 2 rows, forecast";
  EXPECT_EQ(names.front(), Text(platform::kIdsWordActual));
  // Actual can be reported as a row but is not offered as something to compare to.
  EXPECT_FALSE(dialog->Steps()[0].hasColumns);
  EXPECT_TRUE(dialog->Steps()[1].hasColumns);
  EXPECT_TRUE(dialog->Steps()[1].columns) << "naive is compared to";
  EXPECT_TRUE(dialog->Steps()[3].rows) << "the statistical forecast is reported";
  doc_->Options().OverrideMode83 = 1;
  // Nine steps less the inherited row and the two override rows.
  EXPECT_EQ(Names(*Open()).size(), 6u) << "no inherited overrides, no override rows";
}

TEST_F(FvaReportSettingsTest, ApplyIsOffUntilAChangeAndAfterApplyAndDropsVanishedSteps) {
  doc_->ProjectSettings().FVASettings.FVACompTo.insert("Override 9"); // a row the project no longer has
  auto dialog = Open();
  EXPECT_FALSE(dialog->ApplyEnabled());
  // The vanished step is already gone from the working copy on opening, yet dropping it does not
  // count as a change, so Apply is still off. The document loses it when Apply runs.
  EXPECT_FALSE(dialog->Working().FVACompTo.contains("Override 9")) << "not offered";
  // Index 0 is the actual step, which SetUp does not include, so this is a real change.
  dialog->SetRows(0, true);
  dialog->OnSettingsChanged();
  EXPECT_TRUE(dialog->ApplyEnabled());
  dialog->Apply();
  EXPECT_FALSE(dialog->ApplyEnabled());
  const FVAReportSettings& stored = doc_->ProjectSettings().FVASettings;
  EXPECT_TRUE(stored.FVAIncl.contains(Text(platform::kIdsWordActual)));
  EXPECT_FALSE(stored.FVACompTo.contains("Override 9"));
  // The naive step is still offered, so clearing out vanished names must not touch it.
  EXPECT_TRUE(stored.FVACompTo.contains(Text(platform::kIdsHeadingNaive)));
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(FvaReportSettingsTest, NeitherErrorRadioFallsBackToUnitsWithTheSound) {
  auto dialog = Open();
  // Both radios off is a state the settings cannot use. The handler turns units back on, sounds
  // once and returns true; units is stored as FVAShowDev and percent as FVAShowPerc.
  dialog->units = false;
  dialog->percent = false;
  EXPECT_TRUE(dialog->OnSettingsChanged());
  EXPECT_TRUE(dialog->units);
  EXPECT_EQ(frame_->asteriskSounds, 1);
  EXPECT_EQ(dialog->Working().FVAShowDev, 1);
  EXPECT_EQ(dialog->Working().FVAShowPerc, 0);
}

TEST_F(FvaReportSettingsTest, TheLeadTimeIsKeptWithinAYearAndTextIsRefused) {
  struct Case {
    const char* typed;
    bool refused;
    int stored;
  };
  // Text and an empty box are refused and keep the opening 1. Numbers are accepted and clamped to
  // 1 to 12, so 0 also ends as 1, and the refused flag is what tells those cases apart.
  for (const Case& c : {Case{"abc", true, 1}, Case{"", true, 1}, Case{"0", false, 1}, Case{"1000", false, 12},
                        Case{"6", false, 6}}) {
    auto dialog = Open();
    dialog->leadTimeText = c.typed;
    EXPECT_EQ(dialog->RefusedInput().has_value(), c.refused) << c.typed;
    // Run even after a refusal, to show that unreadable text does not overwrite the working value.
    dialog->OnSettingsChanged();
    EXPECT_EQ(dialog->Working().FVALeadTime, c.stored) << c.typed;
  }
}

} // namespace
} // namespace vantrel::ui
