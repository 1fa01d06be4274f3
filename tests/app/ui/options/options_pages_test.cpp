// The Basic and Command-line pages of the Options sheet over plain controls: the number and
// folder checks with their messages and focus, the enabling by the project's state, the
// values the pages write, Set as Default, and the exception reports' check combo.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/colour_text.h"
#include "app/document/document/definitions/default_statuses.h"
#include "app/ui/options/advanced_page.h"
#include "app/ui/options/basic_page.h"
#include "app/ui/options/command_line_page.h"
#include "app/ui/options/formats_page.h"
#include "app/ui/options/item_status_page.h"
#include "app/ui/options/outliers_page.h"
#include "app/ui/options/overrides_page.h"
#include "app/ui/options/pareto_page.h"
#include "app/ui/options/performance_page.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"
#include "tests/app/ui/options/option_page_doubles.h"

namespace vantrel::ui {
namespace {

// The status list as plain rows, with the colour dialog's answer.
class FakeStatusList final : public StatusListView {
 public:
  // Keeps a copy of the last rows the page sent, so a test can read the list after a page call
  // without a list control.
  void ShowRows(const std::vector<StatusRow>& shown) override { rows = shown; }
  int SelectedRow() const override { return selected; }
  void SelectRow(int row) override { selected = row; }
  // Plays the colour dialog: it notes the colour the page started from and answers with whatever
  // the test put in chosen. An empty chosen stands for a cancelled dialog.
  std::optional<Colour> ChooseColour(Colour initial) override {
    offered = initial;
    return chosen;
  }
  std::vector<StatusRow> rows;
  // The value -1 means that no row is selected, which is the state in which the page disables its
  // five row buttons.
  int selected = -1;
  std::optional<Colour> chosen;
  Colour offered = 0;
};

// The basic page's control ids. OpenBasic creates one fake control for each before the page is
// initialised, so a control added to the page needs an entry here as well.
const std::vector<int> kBasicIds = {
    kIdInputFolder,  kIdBrowseInputFolder,  kIdProjectFolder, kIdBrowseProjectFolder,
    kIdOutputFolder, kIdBrowseOutputFolder, kIdHorizonLabel,  kIdHorizon,
    kIdHorizonSpin,  kIdLowerLabel,         kIdLower,         kIdUpperLabel,
    kIdUpper,        kIdNegativeForecasts,  kIdLeadTimeLabel, kIdLeadTime,
    kIdSetAsDefault};

// Each Open function builds one page over the same document and the same fakes. A test then edits
// controls through Type and Click, asks the page for a refusal, and calls ApplyToDocument for OK
// or SetAsDefault for the button. The document's options and the settings' options are two
// separate copies, and most checks are about which of the two has changed.
class OptionsPagesTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    folders_ = dir_.path() / "options";
    // The folders are created on disk because the basic page tests whether a typed folder exists;
    // a name that is not created here, such as "nowhere", gets refused.
    for (const char* sub : {"in", "projects", "out"}) std::filesystem::create_directories(folders_ / sub);
    _inivalex& options = doc_->Options();
    options.DataDirectory = Folder("in");
    options.OutputDirectory = Folder("out");
    options.Horizon = 12;
    options.Lower = 2.5;
    options.Upper = 97.5;
    options.NegativeForecasts = 0;
    options.SafetyStockLeadTime = 3;
    // The settings start as an equal copy of the document's options, so Set as Default begins
    // disabled. A test that changes the document's options afterwards and expects the button
    // disabled has to copy them again.
    Settings().Options = options;
    Settings().Paths.ProjectDirectory = Folder("projects");
  }
  // Returns the path in the form the page stores, with one separator at the end. Tests of that
  // step type the path without the separator and compare the result with this.
  std::string Folder(const char* sub) const { return (folders_ / sub).string() + "/"; }
  CAppSettings& Settings() { return doc_->RunSession().Settings(); }

  // The order matters: the controls exist first, then the host over them, then the page logic that
  // takes the host, and Init last because it fills the controls. The returned reference belongs to
  // host_, so it is dead once another Open call replaces the host.
  CTabBasic& OpenBasic() {
    for (const int id : kBasicIds) controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kBasicPageId, controls_);
    host_->logic = std::make_unique<CTabBasic>(*host_);
    host_->logic->Init();
    // The cast is valid because the logic was created as this type two lines above; the other Open
    // functions rely on the same pairing.
    return static_cast<CTabBasic&>(*host_->logic);
  }
  CTabCmdLine& OpenCommandLine() {
    // The check boxes come from the page's own table, so a new entry in CommandLineChecks gets its
    // fake control here without a change to the test. The combos and the button are not in that
    // table and are added by hand.
    for (const auto& [id, field] : CommandLineChecks()) controls_.Add(id);
    for (const int id :
         {kIdSaveProject, kIdModifiersSource, kIdOverridesSource, kIdOutputExceptions, kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kCommandLinePageId, controls_);
    host_->logic = std::make_unique<CTabCmdLine>(*host_, combos_);
    host_->logic->Init();
    return static_cast<CTabCmdLine&>(*host_->logic);
  }
  CTabPerformance& OpenPerformance() {
    for (const int id : {kIdLeaveOutArima, kIdLeaveOutSeasonalSimplification, kIdLeaveOutConstantLevel,
                         kIdLeaveOutMachineLearning, kIdManualForecastMode, kIdManualOverrideMode,
                         kIdLoadArchiveAtOpen, kIdRetainOrigins, kIdRetainedOrigins, kIdRetainedOriginsSpin,
                         kIdDefaultScoping, kIdPreferredLevel, kIdPreferredLevelLabel, kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kPerformancePageId, controls_);
    // Pages with combo boxes take combos_ as well. It is a separate fake from controls_, so
    // replacing controls_ between cases does not clear the combo entries.
    host_->logic = std::make_unique<CTabPerformance>(*host_, combos_);
    host_->logic->Init();
    return static_cast<CTabPerformance&>(*host_->logic);
  }
  CTabAdvanced& OpenAdvanced() {
    for (const int id :
         {kIdRoundingValueLabel, kIdRoundingValue, kIdRoundingValueSpin, kIdAccumulateHistory,
          kIdRoundingMethodLabel, kIdRoundingMethod, kIdArchiveIntegerForecasts, kIdGenericDates,
          kIdImportDateLabels, kIdCheckUpdates, kIdCheckDaysLabel, kIdCheckDays, kIdCheckDaysSpin,
          kIdAutomaticUpdates, kIdMappingGroup, kIdMapEndItemsOnly, kIdMapAllLevels, kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kAdvancedPageId, controls_);
    host_->logic = std::make_unique<CTabAdvanced>(*host_, combos_);
    host_->logic->Init();
    return static_cast<CTabAdvanced&>(*host_->logic);
  }
  CTabFormats& OpenFormats() {
    for (const int id : {kIdDecimalLabel,       kIdDecimalChar,
                         kIdThousandsLabel,     kIdThousandsChar,
                         kIdDelimiterLabel,     kIdDelimiterChar,
                         kIdGroupTotals,        kIdSortInput,
                         kIdSparseConversion,   kIdZeroDemand,
                         kIdZeroDemandPeriods,  kIdZeroDemandSpin,
                         kIdZeroDemandLabel,    kIdZeroDemandDiscontinue,
                         kIdLeadingZeroMissing, kIdTrailingZeroMissing,
                         kIdMissingLabel,       kIdMissing,
                         kIdPadOutDeadItems,    kIdEncodingLabel,
                         kIdTextEncoding,       kIdCodePageLabel,
                         kIdCodePage,           kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kFormatsPageId, controls_);
    host_->logic = std::make_unique<CTabFormats>(*host_, combos_);
    host_->logic->Init();
    return static_cast<CTabFormats&>(*host_->logic);
  }
  CTabOutliers& OpenOutliers() {
    for (const int id :
         {kIdOutliersNone,    kIdOutliersDetect,  kIdOutliersCorrect, kIdMaxOutliersLabel, kIdMaxOutliers,
          kIdMaxOutliersSpin, kIdSigmaLabel,      kIdSigma,           kIdKeepEnds,         kIdKeepFirstLabel,
          kIdKeepFirst,       kIdKeepFirstSpin,   kIdKeepLastLabel,   kIdKeepLast,         kIdKeepLastSpin,
          kIdZeroHistory,     kIdZeroFiniteLabel, kIdZeroFinite,      kIdZeroFiniteSpin,   kIdZeroTotalLabel,
          kIdZeroTotal,       kIdZeroTotalSpin,   kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kOutliersPageId, controls_);
    host_->logic = std::make_unique<CTabOutliers>(*host_);
    host_->logic->Init();
    return static_cast<CTabOutliers&>(*host_->logic);
  }
  CTabOverrides& OpenOverrides() {
    for (const int id : {kIdStandardMode, kIdOverrideMode, kIdIncrementalMode, kIdOverrideRowsLabel,
                         kIdOverrideRows, kIdOverrideRowsSpin, kIdAllowDisaggregate, kIdHistoryPeriodsLabel,
                         kIdHistoryPeriods, kIdHistoryPeriodsSpin, kIdYearOverYearHistory, kIdTimeFenceGroup,
                         kIdTimeFenceLabel, kIdTimeFence, kIdTimeFenceSpin, kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kOverridesPageId, controls_);
    host_->logic = std::make_unique<CTabOverrides>(*host_);
    host_->logic->Init();
    return static_cast<CTabOverrides&>(*host_->logic);
  }
  CTabPareto& OpenPareto() {
    for (const int id : {kIdParetoUseHistory,
                         kIdParetoHistoryPeriodsLabel,
                         kIdParetoHistoryPeriods,
                         kIdParetoHistoryPeriodsSpin,
                         kIdParetoUseForecast,
                         kIdParetoFirstForecastLabel,
                         kIdParetoFirstForecast,
                         kIdParetoFirstForecastSpin,
                         kIdParetoLastForecastLabel,
                         kIdParetoLastForecast,
                         kIdParetoLastForecastSpin,
                         kIdParetoLevelLabel,
                         kIdParetoLevel,
                         kIdParetoUnitsLabel,
                         kIdParetoUnits,
                         kIdParetoSeriesCountLabel,
                         kIdParetoSeriesCount,
                         kIdParetoZeroGroup,
                         kIdParetoByVolume,
                         kIdParetoByNumber,
                         kIdParetoByPercent,
                         kIdParetoAVolume,
                         kIdParetoAVolumeSpin,
                         kIdParetoBVolume,
                         kIdParetoBVolumeSpin,
                         kIdParetoCVolume,
                         kIdParetoACount,
                         kIdParetoACountSpin,
                         kIdParetoBCount,
                         kIdParetoBCountSpin,
                         kIdParetoCCount,
                         kIdParetoAPercent,
                         kIdParetoAPercentSpin,
                         kIdParetoBPercent,
                         kIdParetoBPercentSpin,
                         kIdParetoCPercent,
                         kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kParetoPageId, controls_);
    // This page also takes the tips fake, which records the tool tip texts by control id.
    host_->logic = std::make_unique<CTabPareto>(*host_, combos_, tips_);
    host_->logic->Init();
    return static_cast<CTabPareto&>(*host_->logic);
  }
  CTabItemStatus& OpenItemStatus() {
    for (const int id : {kIdStatusList, kIdStatusAdd, kIdStatusEdit, kIdStatusRemove, kIdStatusReset,
                         kIdStatusUp, kIdStatusDown, kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kItemStatusPageId, controls_);
    // The status page works on the list fake instead of a plain control for its rows; the buttons
    // still go through controls_.
    host_->logic = std::make_unique<CTabItemStatus>(*host_, statusList_);
    host_->logic->Init();
    return static_cast<CTabItemStatus&>(*host_->logic);
  }
  // The program's five built-in statuses, nothing saved as defaults.
  void UseDefaultStatuses() {
    // BuildDefaultStatuses reads the statuses saved in these four maps, so they are emptied first.
    // With an entry left over, the list would hold a saved name, flag, colour or order in place of
    // the built-in one.
    for (IniMap* map :
         {&Settings().StatusName, &Settings().StatusPerm, &Settings().StatusColor, &Settings().StatusOrder})
      map->clear();
    doc_->ProjectSettings().StatusTypes = BuildDefaultStatuses(Settings());
  }
  // Gives the names in the order of the shown rows, which follows the order field of the statuses
  // and not their place in the stored list.
  std::vector<std::string> StatusNames() const {
    std::vector<std::string> names;
    for (const StatusRow& row : statusList_.rows) names.push_back(row.name);
    return names;
  }
  // The Pareto block's defaults of the settings load.
  void UseParetoDefaults() {
    ParetoOptions& p = doc_->Options().Pareto;
    // The reset comes first so that fields not named below have their member defaults, whatever a
    // test or the document's creation put there.
    p = ParetoOptions{};
    p.ParetoUseForecast = 1;
    p.ParetoForecastPeriodsMin = -1;
    p.ParetoForecastPeriodsMax = -1;
    // The groups leave room for C: 80 + 15 leaves 5 percent of the volume, and 20 + 50 leaves 30
    // percent of the series. Tests that push a group past 100 count on these numbers.
    p.ParetoAListVolumePerc = 80;
    p.ParetoAListPercent = 20;
    p.ParetoBListVolumePerc = 15;
    p.ParetoBListPercent = 50;
    p.ParetoInclDList = 1;
    // Copied to the settings so that the page opens with nothing to offer as a new default.
    Settings().Options.Pareto = p;
  }
  // The outlier block's defaults.
  void UseOutlierDefaults() {
    // The last four numbers carry a switch in their sign. A negative value n means off and
    // remembers the count -n - 1, so -1 is off with 0, -5 is off with 4 and -25 is off with 24.
    doc_->Options().Outliers = {0, 4, 4.0, -1, -1, -5, -25};
    Settings().Options.Outliers = doc_->Options().Outliers;
  }
  // The program's own defaults of the page's options.
  void UsePerformanceDefaults() {
    _inivalex& o = doc_->Options();
    o.QuickMode = 0;
    o.UseSeasSimp = 1;
    o.ExpTryConstLevel = 1;
    o.ExpTryMachLearn = 1;
    o.AutoRecalc = 1;
    o.ManualOverride = 0;
    o.DeferLoadZELTCache = 0;
    // Negative means the retention is off, with the count kept as -n - 1: -13 is off with 12.
    o.ArchivedOriginsToRetain = -13;
    o.DefaultScoping = 2;
    o.PrefHierLevel = -1;
    o.OverrideMode83 = 0;
    o.EnablePrefHierLevel = 0;
    Settings().Options = o;
  }
  FakeDialogControls::Control& At(int id) { return controls_.At(id); }
  // Sets the text and then notifies the host, as an edit by the user would. Writing At(id).text
  // directly skips the notification, and some tests use that to have text in a field that the page
  // has not yet taken.
  void Type(int id, const std::string& text) {
    At(id).text = text;
    host_->SetModifiedIfReady();
  }
  // Changes just this one control. The fake does not clear the other buttons of a radio group, so
  // a test that picks another radio button must uncheck the old one first, before this call
  // notifies the page.
  void Click(int id, bool checked) {
    At(id).checked = checked;
    host_->SetModifiedIfReady();
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::filesystem::path folders_;
  FakeDialogControls controls_;
  OptionFakeCombos combos_;
  OptionFakeTips tips_;
  FakeStatusList statusList_;
  // Declared last and therefore destroyed first: the host and its page logic refer to the
  // document, the controls, the combos, the tips and the status list, which must outlive them.
  std::unique_ptr<OptionPageHost> host_;
};

TEST_F(OptionsPagesTest, TheBasicPageShowsTheDocumentsValuesAndTheHorizonsRange) {
  OpenBasic();
  EXPECT_EQ(At(kIdInputFolder).text, Folder("in"));
  EXPECT_EQ(At(kIdProjectFolder).text, Folder("projects"));
  EXPECT_EQ(At(kIdOutputFolder).text, Folder("out"));
  EXPECT_EQ(At(kIdHorizon).text, "12");
  EXPECT_EQ(At(kIdUpper).text, "97.5");
  // An assertion, not an expectation, because the next line dereferences the optional range.
  ASSERT_TRUE(At(kIdHorizonSpin).spin.has_value());
  EXPECT_EQ(At(kIdHorizonSpin).spin->high, 20000);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled) << "every value is the settings' own";
}

TEST_F(OptionsPagesTest, TheNumbersAreCheckedInTheirOrderWithTheMessageAndFocusOfTheFirstThatFails) {
  struct Case {
    std::string lower, upper, leadTime;
    int focus;         // 0: accepted
    int messageId;     // the string the message comes from
    std::string shown; // a piece of the message
  };
  // The outer bounds 0.1 and 99.9 are accepted, while 50 is refused both as a lower and as an
  // upper limit. Each refused row names the field that must get the focus, and the row with 70 and
  // 60 fails on the lower limit although the two are also in the wrong order.
  const std::vector<Case> cases = {
      {"0.1", "99.9", "3", 0, 0, ""},
      {"2.5", "97.5", "0.5", 0, 0, ""},
      {"50", "97.5", "3", kIdLower, 32780, "from 0.1 to 50.0"},
      {"0.05", "97.5", "3", kIdLower, 32780, "from 0.1 to 50.0"},
      {"2.5", "50", "3", kIdUpper, 32780, "from 50.0 to 99.9"},
      {"2.5", "99.95", "3", kIdUpper, 32780, "from 50.0 to 99.9"},
      // The lower limit's own range comes before the comparison of the two.
      {"70", "60", "3", kIdLower, 32780, "from 0.1 to 50.0"},
      {"2.5", "97.5", "0", kIdLeadTime, 33180, "greater than or equal to 1.0"},
      {"2.5", "97.5", "-2", kIdLeadTime, 33180, "greater than or equal to 1.0"},
      {"abc", "97.5", "3", kIdLower, 0, ""},
  };
  // One page serves all cases. That works because each case types all three fields, so nothing of
  // the case before it is left.
  CTabBasic& page = OpenBasic();
  for (const Case& c : cases) {
    Type(kIdLower, c.lower);
    Type(kIdUpper, c.upper);
    Type(kIdLeadTime, c.leadTime);
    // The limits and the lead time are tested by RefusedOnLeave; the folders and the horizon are
    // tested by RefusedInput. A test must call the one that covers its field.
    const std::optional<PageRefusal> refused = page.RefusedOnLeave();
    if (c.focus == 0) {
      // The streamed text is evaluated only when the expectation fails, and then refused holds a
      // value, so reading its message here cannot touch an empty optional.
      EXPECT_FALSE(refused) << c.lower << " " << c.upper << " " << c.leadTime << ": " << refused->message;
      continue;
    }
    // Stops the test here if nothing was refused, because the lines below dereference the result.
    ASSERT_TRUE(refused) << c.lower << " " << c.upper << " " << c.leadTime;
    EXPECT_EQ(refused->controlId, c.focus) << c.lower << " " << c.upper << " " << c.leadTime;
    EXPECT_NE(refused->message.find(c.shown), std::string::npos) << refused->message;
    // An empty text is found in any string, so for "abc" the line above proves nothing. This check
    // makes sure that case has a message at all.
    EXPECT_FALSE(refused->message.empty());
  }
  // The limit's message names the field.
  Type(kIdLower, "50");
  Type(kIdUpper, "97.5");
  Type(kIdLeadTime, "3");
  EXPECT_NE(page.RefusedOnLeave()->message.find("Lower confidence limit"), std::string::npos);
}

TEST_F(OptionsPagesTest, AHorizonThatIsNoWholeNumberIsRefusedAndNothingReachesTheDocument) {
  CTabBasic& page = OpenBasic();
  Type(kIdHorizon, "3.5x");
  // Asking for the refusal does not write anything: the document still holds 12 below, although
  // the field contains text that is no number.
  const std::optional<PageRefusal> refused = page.RefusedInput();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->controlId, kIdHorizon);
  EXPECT_NE(refused->message.find("Horizon"), std::string::npos) << refused->message;
  EXPECT_EQ(doc_->Options().Horizon, 12);
  // A negative horizon is read as 0, the spin's low end.
  Type(kIdHorizon, "-4");
  EXPECT_FALSE(page.RefusedInput());
  // The negative number passes the check and is raised to 0 only when it is applied. A caller
  // cannot take an accepted field's text as the value that will be stored.
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().Horizon, 0);
}

TEST_F(OptionsPagesTest, MissingFoldersAreRefusedWhileTheProjectHasNoDataAndStoredWithTheirSeparator) {
  CTabBasic& page = OpenBasic();
  // Typed without the closing separator. The message shows "nowhere/", so the separator is added
  // before the folder is tested and reported.
  Type(kIdOutputFolder, (folders_ / "nowhere").string());
  std::optional<PageRefusal> refused = page.RefusedInput();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->controlId, kIdOutputFolder);
  EXPECT_NE(refused->message.find("nowhere/"), std::string::npos) << refused->message;
  // The input folder is tested first.
  Type(kIdInputFolder, (folders_ / "missing").string());
  // Both folders are missing at this point, which shows the order of the tests: the input folder
  // hides the refusal of the output folder.
  EXPECT_EQ(page.RefusedInput()->controlId, kIdInputFolder);
  Type(kIdInputFolder, (folders_ / "in").string());
  Type(kIdOutputFolder, (folders_ / "out").string());
  EXPECT_FALSE(page.RefusedInput());
  Type(kIdHorizon, "24");
  Type(kIdLower, "5");
  Type(kIdUpper, "95");
  Click(kIdNegativeForecasts, true);
  Type(kIdLeadTime, "0.5");
  // Applying after both checks pass writes all the fields together. The folders were typed without
  // a separator and are stored with one.
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().DataDirectory, Folder("in"));
  // The document's location has to follow the input folder too; the options alone are not enough.
  EXPECT_EQ(doc_->Location().DataFolder(), Folder("in"));
  EXPECT_EQ(doc_->Options().OutputDirectory, Folder("out"));
  EXPECT_EQ(doc_->Options().Horizon, 24);
  EXPECT_DOUBLE_EQ(doc_->Options().Lower, 5.0);
  EXPECT_DOUBLE_EQ(doc_->Options().Upper, 95.0);
  EXPECT_EQ(doc_->Options().NegativeForecasts, 1);
  EXPECT_DOUBLE_EQ(doc_->Options().SafetyStockLeadTime, 0.5);
  // The empty path also gets a separator. A path that already ends with one is not given a second.
  EXPECT_EQ(WithTrailingSeparator(""), "/");
  EXPECT_EQ(WithTrailingSeparator("/data"), "/data/");
  EXPECT_EQ(WithTrailingSeparator("/data/"), "/data/");
}

TEST_F(OptionsPagesTest, TheBasicPagesEnablingFollowsTheProjectsState) {
  struct Case {
    int collaboration;
    int locked;
    int super;
    bool inputFolder, projectFolder, horizon, negative, leadTime;
  };
  // The last five columns say what stays enabled. The horizon column covers both confidence limits
  // as well. Locked forecasts leave the lead time editable, and a parent in collaboration leaves
  // the negative forecasts editable, so these flags cannot be merged into one.
  const std::vector<Case> cases = {
      {0, 0, 0, true, true, true, true, true},
      {1, 0, 0, false, true, false, false, false}, // a child project
      {0, 1, 0, false, true, false, false, true},  // locked forecasts
      {0, 0, 1, false, false, true, true, true},   // a super project
      {2, 0, 0, true, true, false, true, false},   // a parent in collaboration
  };
  for (const Case& c : cases) {
    doc_->ProjectSettings().ProjCollabType = c.collaboration;
    doc_->HierarchyEditing().RestoreForecastsLockedFlag(c.locked);
    doc_->Collaboration().RestoreSuperProjectFlag(c.super);
    // Assigns into the same object, so the reference held by the old host stays valid until
    // OpenBasic replaces that host. The fresh controls keep an enabled flag of the previous case
    // from passing for a result of this one.
    controls_ = FakeDialogControls();
    OpenBasic();
    // The three states joined as digits, so a failure reported with "010" is the case of locked
    // forecasts.
    const std::string name =
        std::to_string(c.collaboration) + std::to_string(c.locked) + std::to_string(c.super);
    EXPECT_EQ(At(kIdInputFolder).enabled, c.inputFolder) << name;
    EXPECT_EQ(At(kIdBrowseInputFolder).enabled, c.inputFolder) << name;
    EXPECT_EQ(At(kIdProjectFolder).enabled, c.projectFolder) << name;
    // The output folder has no column in the table because it stays enabled in all five states.
    EXPECT_TRUE(At(kIdOutputFolder).enabled) << name;
    EXPECT_TRUE(At(kIdBrowseOutputFolder).enabled) << name;
    for (const int id : {kIdHorizon, kIdLower, kIdUpper})
      EXPECT_EQ(At(id).enabled, c.horizon) << name << " " << id;
    EXPECT_EQ(At(kIdNegativeForecasts).enabled, c.negative) << name;
    EXPECT_EQ(At(kIdLeadTime).enabled, c.leadTime) << name;
  }
}

TEST_F(OptionsPagesTest, SetAsDefaultIsOfferedWhileAValueDiffersAndCopiesThePagesValues) {
  CTabBasic& page = OpenBasic();
  EXPECT_FALSE(page.SetAsDefaultEnabled());
  // The project folder is not compared.
  Type(kIdProjectFolder, Folder("in"));
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  Type(kIdHorizon, "18");
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  Type(kIdOutputFolder, (folders_ / "in").string());
  // The button copies what the controls hold, not what the document holds. It also rewrites the
  // fields it normalises, so the output folder typed without a separator is shown with one
  // afterwards.
  page.SetAsDefault();
  EXPECT_EQ(Settings().Options.Horizon, 18);
  EXPECT_EQ(Settings().Options.OutputDirectory, Folder("in"));
  // The project folder does not enable the button, but it is still saved when another difference
  // has enabled it.
  EXPECT_EQ(Settings().Paths.ProjectDirectory, Folder("in"));
  EXPECT_EQ(At(kIdOutputFolder).text, Folder("in")) << "shown with its separator";
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  EXPECT_EQ(doc_->Options().Horizon, 12) << "the document follows only after OK";
}

TEST_F(OptionsPagesTest, TheCommandLinePageWritesTheDocumentsOptionsAsItsControlsChange) {
  // Refers to the document's own block. The command-line page writes there on each change, so the
  // checks below see a click without a call of ApplyToDocument, unlike on the other pages with
  // batched values.
  BatchJobChoices& job = doc_->Options().BatchJob;
  job.OutputNumericOutput = 1;
  job.OutputNumericOutputHotList = 0;
  job.RestoreModifiersAct = 2;
  job.RestoreOverridesAct = 3;
  job.OutputOverrides = 0;
  job.OutputOutliers = 0;
  // SetUp made its copy before the lines above changed the job, so the settings are set equal
  // again; otherwise the button would already be enabled when the page opens.
  Settings().Options = doc_->Options();
  OpenCommandLine();
  EXPECT_TRUE(At(kIdOutputNumeric).checked);
  EXPECT_TRUE(At(kIdOutputNumericHotList).enabled);
  ASSERT_EQ(combos_.Entries(kIdModifiersSource).size(), 4u);
  EXPECT_EQ(combos_.Entries(kIdModifiersSource)[3].second, 3);
  // The selection is compared by the number attached to the entry, not by its position in the
  // list.
  EXPECT_EQ(combos_.SelectedData(kIdModifiersSource), 2);
  EXPECT_EQ(combos_.SelectedData(kIdOverridesSource), 3);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  // Unchecking the numeric output disables its hot-list box at once.
  Click(kIdOutputNumeric, false);
  EXPECT_EQ(job.OutputNumericOutput, 0);
  EXPECT_FALSE(At(kIdOutputNumericHotList).enabled);
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  // The outlier report's box switches OutputOverrides, the override report's OutputOutliers.
  Click(kIdOutputOutlierReport, true);
  EXPECT_EQ(job.OutputOverrides, 1);
  EXPECT_EQ(job.OutputOutliers, 0);
  // Pick changes the selection without telling the page, so the notification on the next line is
  // needed before the option can follow.
  combos_.Pick(kIdModifiersSource, 0);
  host_->SetModifiedIfReady();
  EXPECT_EQ(job.RestoreModifiersAct, 0);
  // The values reach the settings and the button is disabled again, because page and defaults are
  // now equal.
  host_->logic->SetAsDefault();
  EXPECT_EQ(Settings().Options.BatchJob.OutputNumericOutput, 0);
  EXPECT_EQ(Settings().Options.BatchJob.OutputOverrides, 1);
  EXPECT_EQ(Settings().Options.BatchJob.RestoreModifiersAct, 0);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  // The sheet's Cancel puts the document's options back.
  host_->Cancel();
  // The job was set to 1 before the page was opened and to 0 by a click, so Cancel restores the
  // options as they were when the page opened, even though the page had already written to the
  // document.
  EXPECT_EQ(doc_->Options().BatchJob.OutputNumericOutput, 1);
}

TEST_F(OptionsPagesTest, TheExceptionReportsCheckComboSwitchesEachReportsOwnChoice) {
  OpenCommandLine();
  // This combo keeps a check for each item, so the test works on its model directly and notifies
  // the host by hand after each change.
  CheckComboModel& combo = combos_.CheckCombo(kIdOutputExceptions);
  ASSERT_EQ(combo.Items().size(), 6u);
  EXPECT_EQ(GetCheckedCount(combo), 0) << "every exception choice is 0";
  // The list's order: versus history, versus archive, accuracy, waterfall, FVA, custom.
  EXPECT_EQ(combo.Items()[2].text, platform::GetResourceString(34264));
  combo.SetCheck(2, true);
  host_->SetModifiedIfReady();
  const BatchJobChoices& job = doc_->Options().BatchJob;
  EXPECT_EQ(job.OutputExceptions3, 1);
  // Looks at the other five fields so that a report wired to a second field as well would be
  // noticed.
  for (const std::int32_t other : {job.OutputExceptions1, job.OutputExceptions2, job.OutputExceptions4,
                                   job.OutputExceptions5, job.OutputExceptions6})
    EXPECT_EQ(other, 0);
  // The fifth text is the FVA report, stored in the sixth choice.
  combo.SetCheck(4, true);
  host_->SetModifiedIfReady();
  // Position 2 goes to choice 3, but position 4 goes to choice 6. The field can therefore not be
  // computed from the position, and reordering the list needs a matching change in the page's
  // assignment.
  EXPECT_EQ(job.OutputExceptions6, 1);
  EXPECT_EQ(job.OutputExceptions5, 0);
}

TEST_F(OptionsPagesTest, TheQueryReportBoxShowsOnlyWithTheQueryReportOrItsWarnings) {
  for (const int enabled : {0, 1}) {
    doc_->Options().EnableQueryReport = enabled;
    // Held at 0 in both rounds so that the query report's own option alone decides whether the box
    // is shown.
    doc_->Options().ReportWarnings = 0;
    controls_ = FakeDialogControls();
    OpenCommandLine();
    EXPECT_EQ(At(kIdOutputQueryReport).shown, enabled != 0);
  }
}

TEST_F(OptionsPagesTest, ThePerformancePageShowsTheDefaultsWithItsNegatedBoxes) {
  UsePerformanceDefaults();
  OpenPerformance();
  // All seven boxes are clear although some of their options are 1 and some 0. The "leave out"
  // boxes for simplification, constant level and machine learning show the opposite of options
  // that are 1, while the ARIMA box shows QuickMode as it is.
  for (const int off :
       {kIdLeaveOutArima, kIdLeaveOutSeasonalSimplification, kIdLeaveOutConstantLevel,
        kIdLeaveOutMachineLearning, kIdManualForecastMode, kIdManualOverrideMode, kIdRetainOrigins})
    EXPECT_FALSE(At(off).checked) << off;
  // Checked because DeferLoadZELTCache is 0; this box shows the opposite of its option too.
  EXPECT_TRUE(At(kIdLoadArchiveAtOpen).checked);
  // The stored -13 is shown as its count, 12, even though the retention is off, so the user gets
  // the old number back on switching it on.
  EXPECT_EQ(At(kIdRetainedOrigins).text, "12");
  EXPECT_FALSE(At(kIdRetainedOrigins).enabled) << "the retention is off";
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  // Without the preferred level the scope list offers three entries and the level is hidden.
  ASSERT_EQ(combos_.Entries(kIdDefaultScoping).size(), 3u);
  EXPECT_EQ(combos_.SelectedData(kIdDefaultScoping), 2);
  EXPECT_FALSE(At(kIdPreferredLevel).shown);
  EXPECT_FALSE(At(kIdPreferredLevelLabel).shown);
}

TEST_F(OptionsPagesTest, TheRetentionKeepsItsCountInTheSignOfItsOption) {
  UsePerformanceDefaults();
  CTabPerformance& page = OpenPerformance();
  Click(kIdRetainOrigins, true);
  EXPECT_TRUE(At(kIdRetainedOrigins).enabled);
  page.ApplyToDocument();
  // Switching the box on turns -13 into 12 without the count being typed again.
  EXPECT_EQ(doc_->Options().ArchivedOriginsToRetain, 12);
  Type(kIdRetainedOrigins, "30");
  Click(kIdRetainOrigins, false);
  page.ApplyToDocument();
  // Off with a count of 30 is stored as -(30 + 1) = -31. The extra one keeps a count of 0 distinct
  // when it is off: it becomes -1, where a plain change of sign would leave 0.
  EXPECT_EQ(doc_->Options().ArchivedOriginsToRetain, -31) << "off with 30";
  Click(kIdRetainOrigins, true);
  // The box is switched on again before the bad text is typed, so the refusal is tested with the
  // count in use.
  Type(kIdRetainedOrigins, "x12");
  const std::optional<PageRefusal> refused = page.RefusedInput();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->controlId, kIdRetainedOrigins);
}

TEST_F(OptionsPagesTest, ThePerformanceBoxesStoreTheirOptionsNegatedWhereTheyShowTheNegation) {
  UsePerformanceDefaults();
  CTabPerformance& page = OpenPerformance();
  for (const int id : {kIdLeaveOutArima, kIdLeaveOutSeasonalSimplification, kIdLeaveOutConstantLevel,
                       kIdLeaveOutMachineLearning, kIdManualForecastMode, kIdManualOverrideMode})
    Click(id, true);
  Click(kIdLoadArchiveAtOpen, false);
  // Entry 0 is a real choice of scope, so the page must not treat a selected value of 0 as nothing
  // selected.
  combos_.Pick(kIdDefaultScoping, 0);
  host_->SetModifiedIfReady();
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  EXPECT_EQ(doc_->Options().QuickMode, 0) << "nothing reaches the document before OK";
  page.ApplyToDocument();
  const _inivalex& o = doc_->Options();
  // Two of the checked boxes are stored as 1, QuickMode and ManualOverride. The other four checked
  // boxes are stored as 0, and the cleared archive box is stored as 1.
  EXPECT_EQ(o.QuickMode, 1);
  EXPECT_EQ(o.UseSeasSimp, 0);
  EXPECT_EQ(o.ExpTryConstLevel, 0);
  EXPECT_EQ(o.ExpTryMachLearn, 0);
  EXPECT_EQ(o.AutoRecalc, 0);
  EXPECT_EQ(o.ManualOverride, 1);
  EXPECT_EQ(o.DeferLoadZELTCache, 1);
  EXPECT_EQ(o.DefaultScoping, 0);
  page.SetAsDefault();
  EXPECT_EQ(Settings().Options.QuickMode, 1);
  EXPECT_EQ(Settings().Options.DeferLoadZELTCache, 1);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
}

TEST_F(OptionsPagesTest, ThePerformancePagesEnablingFollowsTheProjectAndTheOverrideMode) {
  UsePerformanceDefaults();
  // The retention is switched on here so that the disabled count below is caused by the child
  // project and not by a cleared box.
  doc_->Options().ArchivedOriginsToRetain = 12;
  doc_->ProjectSettings().ProjCollabType = 1; // a child project
  OpenPerformance();
  for (const int id : {kIdLeaveOutArima, kIdLeaveOutSeasonalSimplification, kIdLeaveOutConstantLevel,
                       kIdLeaveOutMachineLearning, kIdManualForecastMode, kIdRetainOrigins,
                       kIdRetainedOrigins, kIdRetainedOriginsSpin})
    EXPECT_FALSE(At(id).enabled) << id;
  EXPECT_TRUE(At(kIdManualOverrideMode).enabled);
  // The second half changes both states: the project is an ordinary one again, and the override
  // mode alone accounts for the one box that is disabled.
  doc_->ProjectSettings().ProjCollabType = 0;
  doc_->Options().OverrideMode83 = 1;
  controls_ = FakeDialogControls();
  OpenPerformance();
  EXPECT_FALSE(At(kIdManualOverrideMode).enabled) << "the standard override mode";
  EXPECT_TRUE(At(kIdRetainedOrigins).enabled);
}

TEST_F(OptionsPagesTest, AStoredScopeTheListDoesNotOfferIsKept) {
  UsePerformanceDefaults();
  // This scope is missing from the three entries offered while the preferred level is off, and the
  // settings still hold the scope 2.
  doc_->Options().DefaultScoping = kScopingPreferredLevel;
  CTabPerformance& page = OpenPerformance();
  EXPECT_EQ(combos_.SelectedData(kIdDefaultScoping), -1) << "nothing selected";
  // An unrelated change makes the page write its values. The scope must survive that: storing the
  // -1 of an empty selection would lose the user's choice.
  Click(kIdLeaveOutArima, true);
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().DefaultScoping, kScopingPreferredLevel);
  // With the preferred level offered, the list holds it.
  Settings().Options.EnablePrefHierLevel = 1;
  controls_ = FakeDialogControls();
  OpenPerformance();
  // The combo fake was not replaced and had three entries from the first opening. The expected
  // four therefore also show that Init fills the list anew instead of adding to it.
  ASSERT_EQ(combos_.Entries(kIdDefaultScoping).size(), 4u);
  EXPECT_EQ(combos_.SelectedData(kIdDefaultScoping), kScopingPreferredLevel);
  EXPECT_TRUE(At(kIdPreferredLevel).shown);
  EXPECT_FALSE(At(kIdPreferredLevel).enabled) << "no data read";
}

TEST_F(OptionsPagesTest, AccumulatingOverTheHistoryKeepsTheDocumentsOwnNumberOfYears) {
  struct Case {
    int stored;
    bool check;
    int applied;
    int asDefault;
  };
  // Checking keeps a number of years that the document already has, and -1 stands in when it has
  // 0. So 0 becomes -1, while 3 and -1 stay as they are. Clearing the box stores 0 whatever was
  // there.
  const std::vector<Case> cases = {{0, true, -1, -1}, {3, true, 3, 3}, {-1, true, -1, -1}, {3, false, 0, 0}};
  for (const Case& c : cases) {
    doc_->Options().IntFCSeedYrs = c.stored;
    controls_ = FakeDialogControls();
    CTabAdvanced& page = OpenAdvanced();
    // Any value other than 0 shows as checked, which includes -1.
    EXPECT_EQ(At(kIdAccumulateHistory).checked, c.stored != 0);
    Click(kIdAccumulateHistory, c.check);
    // Called before ApplyToDocument, so the document still holds its original number of years when
    // the default is worked out from it.
    page.SetAsDefault();
    EXPECT_EQ(Settings().Options.IntFCSeedYrs, c.asDefault) << c.stored;
    page.ApplyToDocument();
    EXPECT_EQ(doc_->Options().IntFCSeedYrs, c.applied) << c.stored;
  }
}

TEST_F(OptionsPagesTest, TheAdvancedPageWritesTheProjectsOptionsAndTheProgramsUpdateChecks) {
  doc_->Options().IntFCRoundLogic = 1;
  doc_->Options().IntFCDefaultIRQ = 1;
  doc_->Options().ProdMappingMode = 1;
  // The update checks live in the program's settings and not in the document. OK on this page
  // therefore writes to two places, as the checks at the end show.
  Settings().Options.AutoCheckUpdates = 1;
  Settings().Options.AutoCheckDays = 14;
  CTabAdvanced& page = OpenAdvanced();
  EXPECT_EQ(combos_.SelectedData(kIdRoundingMethod), 1);
  EXPECT_EQ(At(kIdRoundingValueSpin).spin->high, 10000);
  EXPECT_EQ(At(kIdCheckDaysSpin).spin->high, 365);
  EXPECT_TRUE(At(kIdCheckDays).enabled);
  // Clearing the update check disables the days at once.
  Click(kIdCheckUpdates, false);
  EXPECT_FALSE(At(kIdCheckDays).enabled);
  EXPECT_FALSE(At(kIdCheckDaysSpin).enabled);
  combos_.Pick(kIdRoundingMethod, 2);
  Type(kIdRoundingValue, "6");
  // The pair of radio buttons is changed by hand: the old one is cleared first, so the page never
  // sees both set when the click notifies it.
  At(kIdMapAllLevels).checked = false;
  Click(kIdMapEndItemsOnly, true);
  EXPECT_EQ(Settings().Options.AutoCheckUpdates, 1) << "nothing written before OK";
  // The days are tested although the update check was cleared above and the field is disabled. A
  // bad number left in a disabled field still blocks OK.
  Type(kIdCheckDays, "two");
  ASSERT_TRUE(page.RefusedInput());
  EXPECT_EQ(page.RefusedInput()->controlId, kIdCheckDays);
  Type(kIdCheckDays, "30");
  EXPECT_FALSE(page.RefusedInput());
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().IntFCRoundLogic, 2);
  EXPECT_EQ(doc_->Options().IntFCDefaultIRQ, 6);
  // Mapping for end items is mode 0; the mode 1 set at the start was mapping for all levels.
  EXPECT_EQ(doc_->Options().ProdMappingMode, 0);
  EXPECT_EQ(Settings().Options.AutoCheckUpdates, 0);
  // The new number of days is stored although the check itself is switched off.
  EXPECT_EQ(Settings().Options.AutoCheckDays, 30);
  // Changing the mapping can bring up a question when history is already mapped. Here there is
  // none, so OK must pass without a message.
  EXPECT_EQ(prompt_->Messages().size(), 0u) << "no group item holds mapped history";
}

TEST_F(OptionsPagesTest, TheAdvancedPagesEnablingFollowsTheProjectsState) {
  struct Case {
    int collaboration;
    bool integers, projectWide;
  };
  // The two flags separate the groups: a parent in collaboration (2) may still change the rounding
  // controls but not the settings that hold for the whole project, while a child (1) may change
  // neither.
  for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{2, true, false}}) {
    doc_->ProjectSettings().ProjCollabType = c.collaboration;
    controls_ = FakeDialogControls();
    OpenAdvanced();
    for (const int id : {kIdRoundingValue, kIdRoundingValueSpin, kIdAccumulateHistory, kIdRoundingMethod,
                         kIdArchiveIntegerForecasts})
      EXPECT_EQ(At(id).enabled, c.integers) << c.collaboration << " " << id;
    for (const int id : {kIdImportDateLabels, kIdMappingGroup, kIdMapEndItemsOnly, kIdMapAllLevels})
      EXPECT_EQ(At(id).enabled, c.projectWide) << c.collaboration << " " << id;
    EXPECT_TRUE(At(kIdGenericDates).enabled);
    EXPECT_TRUE(At(kIdAutomaticUpdates).enabled);
  }
}

TEST_F(OptionsPagesTest, TheZeroDemandThresholdKeepsItsPeriodsInTheSignOfItsOption) {
  // Off with 12 periods, stored as -(12 + 1).
  doc_->Options().ZeroDemandThreshold = -13;
  doc_->Options().TextEncoding = kEncodingMultibyte;
  doc_->Options().CodePage = 65001;
  doc_->Options().DecimalChar = '.';
  // Copied after the last change to the document, so that the button is disabled until the box is
  // clicked.
  Settings().Options = doc_->Options();
  CTabFormats& page = OpenFormats();
  EXPECT_FALSE(At(kIdZeroDemand).checked);
  EXPECT_EQ(At(kIdZeroDemandPeriods).text, "12");
  EXPECT_FALSE(At(kIdZeroDemandPeriods).enabled);
  EXPECT_FALSE(At(kIdZeroDemandDiscontinue).enabled);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  Click(kIdZeroDemand, true);
  EXPECT_TRUE(At(kIdZeroDemandPeriods).enabled);
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().ZeroDemandThreshold, 12);
  Click(kIdZeroDemand, false);
  page.ApplyToDocument();
  // Switching on gave 12 and switching off gives -13 again, so a full round loses nothing.
  EXPECT_EQ(doc_->Options().ZeroDemandThreshold, -13);
  // The box is off at this point, yet an empty count is refused, since the count is stored even
  // when the threshold is not in use.
  Type(kIdZeroDemandPeriods, "");
  ASSERT_TRUE(page.RefusedInput());
  EXPECT_EQ(page.RefusedInput()->controlId, kIdZeroDemandPeriods);
}

TEST_F(OptionsPagesTest, TheCodePageIsChosenOnlyForMultibyteText) {
  doc_->Options().TextEncoding = kEncodingMultibyte;
  doc_->Options().CodePage = 1251;
  CTabFormats& page = OpenFormats();
  ASSERT_EQ(combos_.Entries(kIdCodePage).size(), 11u);
  // The last entry is 65001, the Windows code page number of UTF-8.
  EXPECT_EQ(combos_.Entries(kIdCodePage).back().second, 65001);
  EXPECT_EQ(combos_.Entries(kIdCodePage).front().first, platform::GetResourceString(40800));
  EXPECT_EQ(combos_.SelectedData(kIdCodePage), 1251);
  EXPECT_TRUE(At(kIdCodePage).enabled);
  // Picking another encoding must disable the code page on the notification, without waiting for
  // OK.
  combos_.Pick(kIdTextEncoding, 3);
  host_->SetModifiedIfReady();
  EXPECT_FALSE(At(kIdCodePage).enabled) << "Unicode";
  combos_.Pick(kIdTextEncoding, kEncodingMultibyte);
  host_->SetModifiedIfReady();
  EXPECT_TRUE(At(kIdCodePage).enabled);
  // The separators store their characters; a decimal character the list lacks stays.
  combos_.Pick(kIdDelimiterChar, '\t');
  host_->SetModifiedIfReady();
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().DelimiterChar, '\t');
  // The code page was disabled for a while and is still the 1251 the page opened with; switching
  // the encoding there and back does not reset it.
  EXPECT_EQ(doc_->Options().CodePage, 1251);
}

TEST_F(OptionsPagesTest, AStoredSeparatorTheListDoesNotOfferIsKept) {
  doc_->Options().DecimalChar = ';';
  CTabFormats& page = OpenFormats();
  // The list has no semicolon for the decimal character, so nothing is selected. The page has to
  // tell this apart from a choice, or applying the sort box below would overwrite the stored
  // character.
  EXPECT_EQ(combos_.SelectedData(kIdDecimalChar), -1);
  Click(kIdSortInput, true);
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().DecimalChar, ';');
  EXPECT_EQ(doc_->Options().AutoSortInput, 1);
}

TEST_F(OptionsPagesTest, TheFormatsPagesEnablingFollowsTheProjectsState) {
  struct Case {
    int collaboration;
    bool editable, sparse;
  };
  // A parent in collaboration keeps sparse conversion and the group totals while the separators
  // and the missing-value controls are locked, so the page needs two flags and not one.
  for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{2, false, true}}) {
    doc_->ProjectSettings().ProjCollabType = c.collaboration;
    controls_ = FakeDialogControls();
    OpenFormats();
    for (const int id : {kIdDecimalChar, kIdThousandsChar, kIdDelimiterChar, kIdMissing, kIdPadOutDeadItems,
                         kIdSortInput, kIdZeroDemand})
      EXPECT_EQ(At(id).enabled, c.editable) << c.collaboration << " " << id;
    EXPECT_EQ(At(kIdSparseConversion).enabled, c.sparse) << c.collaboration;
    EXPECT_EQ(At(kIdGroupTotals).enabled, c.sparse) << "no data read";
  }
}

TEST_F(OptionsPagesTest, TheOutlierDefaultsShowTheirPairsOffWithTheirMagnitudes) {
  UseOutlierDefaults();
  OpenOutliers();
  EXPECT_TRUE(At(kIdOutliersNone).checked);
  EXPECT_EQ(At(kIdSigma).text, "4");
  EXPECT_FALSE(At(kIdKeepEnds).checked);
  // The stored -1 means off with a count of 0, which is why the two fields below show 0 and not 1.
  EXPECT_EQ(At(kIdKeepFirst).text, "0");
  EXPECT_EQ(At(kIdKeepLast).text, "0");
  EXPECT_FALSE(At(kIdZeroHistory).checked);
  // The stored -5 and -25 are shown as 4 and 24, the counts they will have if the box is checked.
  EXPECT_EQ(At(kIdZeroFinite).text, "4");
  EXPECT_EQ(At(kIdZeroTotal).text, "24");
  // The zero-history box off disables its numbers but keeps its first label.
  for (const int id : {kIdZeroFinite, kIdZeroFiniteSpin, kIdZeroTotal, kIdZeroTotalSpin})
    EXPECT_FALSE(At(id).enabled) << id;
  EXPECT_TRUE(At(kIdZeroFiniteLabel).enabled);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
}

TEST_F(OptionsPagesTest, TheOutlierPairsStoreTheirCountsWithTheSignOfTheirBox) {
  UseOutlierDefaults();
  CTabOutliers& page = OpenOutliers();
  Click(kIdKeepEnds, true);
  Type(kIdKeepFirst, "3");
  Type(kIdKeepLast, "2");
  page.ApplyToDocument();
  // With the box checked the counts are stored as typed.
  EXPECT_EQ(doc_->Options().Outliers.DisableCorrForInitial, 3);
  EXPECT_EQ(doc_->Options().Outliers.DisableCorrForFinal, 2);
  Click(kIdKeepEnds, false);
  page.ApplyToDocument();
  // With the box cleared the same 3 and 2 are stored as -(3 + 1) = -4 and -(2 + 1) = -3. One box
  // rules both signs.
  EXPECT_EQ(doc_->Options().Outliers.DisableCorrForInitial, -4);
  EXPECT_EQ(doc_->Options().Outliers.DisableCorrForFinal, -3);
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  // The defaults receive the encoded values, sign included, so a new project starts with the box
  // off and the counts remembered.
  page.SetAsDefault();
  EXPECT_EQ(Settings().Options.Outliers.DisableCorrForInitial, -4);
  EXPECT_EQ(Settings().Options.Outliers.DisableCorrForFinal, -3);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  // Detect and correct stores 2; the sensitivity its number.
  At(kIdOutliersNone).checked = false;
  Click(kIdOutliersCorrect, true);
  Type(kIdSigma, "3.5");
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().Outliers.Logic, 2);
  EXPECT_DOUBLE_EQ(doc_->Options().Outliers.SigmaThreshold, 3.5);
  Type(kIdMaxOutliers, "lots");
  ASSERT_TRUE(page.RefusedInput());
  EXPECT_EQ(page.RefusedInput()->controlId, kIdMaxOutliers);
  Type(kIdMaxOutliers, "250");
  page.ApplyToDocument();
  // Text that is no number is refused, but a number past the spin's end is cut to it when applied:
  // 250 is stored as 100.
  EXPECT_EQ(doc_->Options().Outliers.MaxIterations, 100) << "kept within the spin's range";
}

TEST_F(OptionsPagesTest, AChildProjectShowsTheWholeOutlierPageDisabled) {
  UseOutlierDefaults();
  doc_->ProjectSettings().ProjCollabType = 1;
  OpenOutliers();
  for (const int id : {kIdOutliersNone, kIdOutliersDetect, kIdOutliersCorrect, kIdMaxOutliers, kIdSigma,
                       kIdKeepEnds, kIdKeepFirst, kIdZeroHistory, kIdZeroFinite})
    EXPECT_FALSE(At(id).enabled) << id;
}

TEST_F(OptionsPagesTest, TheOverrideRowsAreShownWithoutTheCollaborationRowAndStoredWithIt) {
  doc_->Options().OverrideMode83 = 0;
  doc_->Options().OverrideMode = 1;
  // The stored count includes the collaboration row: 4 rows with that row included are shown as 3.
  doc_->Options().OverrideRows = 4;
  doc_->Options().InclOverrideCollabRow = 1;
  doc_->Options().Horizon = 12;
  doc_->Options().TimeFence = 2;
  doc_->Options().OverrideHistPeriods = 12;
  CTabOverrides& page = OpenOverrides();
  EXPECT_TRUE(At(kIdIncrementalMode).checked);
  EXPECT_FALSE(At(kIdStandardMode).checked);
  EXPECT_EQ(At(kIdOverrideRows).text, "3");
  EXPECT_FALSE(At(kIdOverrideRows).enabled) << "the collaboration row fixes the count";
  EXPECT_EQ(At(kIdTimeFenceSpin).spin->high, 12) << "at most the horizon";
  page.ApplyToDocument();
  // The page adds the row back before storing, 3 + 1 = 4. Without that step each OK would lose one
  // row.
  EXPECT_EQ(doc_->Options().OverrideRows, 4) << "OK without changes keeps the count";
  EXPECT_EQ(doc_->Options().OverrideMode, 1);
  EXPECT_EQ(doc_->Options().OverrideMode83, 0);
}

TEST_F(OptionsPagesTest, ANumberOfOverrideRowsOutsideItsRangeIsRefusedNamingTheField) {
  doc_->Options().OverrideRows = 3;
  doc_->Options().Horizon = 12;
  CTabOverrides& page = OpenOverrides();
  struct Case {
    std::string rows;
    bool refused;
  };
  // The range is 1 to 10 with both ends accepted, so 0 and 11 are the nearest refused numbers.
  // Text that is no number is refused with the same field name in the message.
  for (const Case& c :
       {Case{"0", true}, Case{"11", true}, Case{"x", true}, Case{"1", false}, Case{"10", false}}) {
    Type(kIdOverrideRows, c.rows);
    const std::optional<PageRefusal> refused = page.RefusedInput();
    EXPECT_EQ(refused.has_value(), c.refused) << c.rows;
    if (!refused) continue;
    EXPECT_EQ(refused->controlId, kIdOverrideRows);
    EXPECT_NE(refused->message.find("Number of override rows"), std::string::npos) << refused->message;
  }
  // Standard mode stores OverrideMode83 and clears the incremental mode.
  At(kIdOverrideMode).checked = false;
  Click(kIdStandardMode, true);
  Type(kIdTimeFence, "40");
  page.ApplyToDocument();
  EXPECT_EQ(doc_->Options().OverrideMode83, 1);
  EXPECT_EQ(doc_->Options().OverrideMode, 0);
  // The last case of the loop left 10 in the field, and it is stored unchanged because no
  // collaboration row is counted here.
  EXPECT_EQ(doc_->Options().OverrideRows, 10);
  // The number 40 is no reason for a refusal; it is cut to the horizon of 12 when applied.
  EXPECT_EQ(doc_->Options().TimeFence, 12) << "kept within the horizon";
}

// --- The Pareto page ---------------------------------------------------------------------------

ParetoOptions Groups(int basis, double aVolume, double bVolume, int aCount, int bCount, double aPercent,
                     double bPercent, int zeroGroup) {
  // Starts from the member defaults, so the history and forecast windows, which have no parameter
  // here, stay at theirs.
  ParetoOptions block;
  // Basis 0 cuts the groups by volume, 1 by number of series and 2 by percentage of series. The
  // cases pass 0 for the parameters their basis does not use.
  block.ParetoRankBasis = basis;
  block.ParetoAListVolumePerc = aVolume;
  block.ParetoBListVolumePerc = bVolume;
  block.ParetoAListCount = aCount;
  block.ParetoBListCount = bCount;
  block.ParetoAListPercent = aPercent;
  block.ParetoBListPercent = bPercent;
  block.ParetoInclDList = zeroGroup;
  return block;
}

TEST(ParetoPreviewTest, TheGroupsAreCutFromTheLargestVolumeDown) {
  const std::vector<double> fiveSeries = {4, 6, 20, 30, 40}; // total 100, ascending
  // Also adds up to 100, so shares can be read as percentages. By percentage, A takes 55 + 9 + 8 =
  // 72, B takes 7 + 6 + 5 + 4 + 3 = 25, and C keeps 2 + 1 = 3. The lists are ascending, and the
  // preview works from their end.
  const std::vector<double> tenSeries = {1, 2, 3, 4, 5, 6, 7, 8, 9, 55};
  struct Case {
    const char* name;
    std::vector<double> volumes;
    ParetoOptions block;
    int zeros;
    int a, b, c;
    double aShare, bShare;
  };
  const std::vector<Case> cases = {
      // 40 and 30 make 0.7 <= 0.8; 20 makes 0.9 <= 0.95; 6 and 4 pass 0.95.
      {"by volume", fiveSeries, Groups(0, 80, 15, 0, 0, 0, 0, 1), 0, 2, 1, 2, 0.7, 0.2},
      // A complete at the second series, B one further.
      {"by number", fiveSeries, Groups(1, 0, 0, 2, 1, 0, 0, 1), 0, 2, 1, 2, 0.7, 0.2},
      // A complete at i = int(10 x 20 / 100 + 1) = 3 (55 + 9 + 8 of 100), B at int(70 x 10 / 100 + 1) = 8.
      {"by percentage", tenSeries, Groups(2, 0, 0, 0, 0, 20, 50, 1), 0, 3, 5, 2, 0.72, 0.25},
      // A zero volume never enters A or B; as a group of its own it is not in C either.
      {"zero volume", {0, 10, 90}, Groups(0, 95, 5, 0, 0, 0, 0, 1), 1, 1, 1, 0, 0.9, 0.1},
      {"zero volume in C", {0, 10, 90}, Groups(0, 95, 5, 0, 0, 0, 0, 0), 1, 1, 1, 1, 0.9, 0.1},
  };
  for (const Case& c : cases) {
    // The last argument is the number of zero volumes in the list. Whether they are counted in C
    // depends on the block's zero group flag, which is the one difference between the last two
    // cases.
    const ParetoGroups groups = PreviewParetoGroups(c.volumes, c.block, c.zeros);
    EXPECT_EQ(groups[0].count, c.a) << c.name;
    EXPECT_EQ(groups[1].count, c.b) << c.name;
    EXPECT_EQ(groups[2].count, c.c) << c.name;
    EXPECT_NEAR(groups[0].share, c.aShare, 1e-12) << c.name;
    EXPECT_NEAR(groups[1].share, c.bShare, 1e-12) << c.name;
    // C gets whatever share A and B leave. A zero volume adds nothing to a share, so this holds
    // with and without the group of its own.
    EXPECT_NEAR(groups[2].share, 1.0 - c.aShare - c.bShare, 1e-12) << c.name;
  }
  // A level without series gives an empty C group, so the caller needs no check of its own before
  // asking for the preview.
  EXPECT_EQ(PreviewParetoGroups({}, Groups(0, 80, 15, 0, 0, 0, 0, 1), 0)[2].count, 0);
}

TEST(ParetoPreviewTest, TheGroupsAreKeptWithinTheSeriesOfTheLevel) {
  // 10 series, 2 of them with a zero volume that form their own group: 8 are counted.
  ParetoOptions block = Groups(1, 0, 0, 7, 5, 60, 30, 1);
  // The zero group takes 2 of 10 series, 20 percent. The result may be negative; that is how the
  // caller learns that the groups do not fit.
  EXPECT_DOUBLE_EQ(block.GetCPercent(10, 2), -10.0); // 100 - 60 - 30 - 20
  // A is cut first against the B it finds, then B against the new A. With the order reversed, B
  // would be min(5, 8 - 7) = 1 and A would keep 7.
  block.ClampGroups(10, 2);
  EXPECT_EQ(block.ParetoAListCount, 3); // min(7, 8 - 5)
  EXPECT_EQ(block.ParetoBListCount, 5); // min(5, 8 - 3)
  // The percentages are corrected by a different rule than the counts: B is cleared as a whole
  // when C would be negative, and A is kept if that makes enough room, 100 - 60 - 20 = 20.
  EXPECT_DOUBLE_EQ(block.ParetoBListPercent, 0.0);
  EXPECT_DOUBLE_EQ(block.ParetoAListPercent, 60.0); // C is 20 once B is 0
  // Without the zero group every series counts and no share is left out.
  ParetoOptions all = Groups(1, 0, 0, 7, 5, 60, 30, 0);
  EXPECT_DOUBLE_EQ(all.GetCPercent(10, 2), 10.0);
  all.ClampGroups(10, 2);
  // All 10 series count now: A becomes min(7, 10 - 5) = 5 and B stays min(5, 10 - 5) = 5.
  EXPECT_EQ(all.ParetoAListCount, 5);
  EXPECT_EQ(all.ParetoBListCount, 5);
  // C is 100 - 60 - 30 = 10, which is not negative, so nothing is cleared.
  EXPECT_DOUBLE_EQ(all.ParetoBListPercent, 30.0);
  // A alone above 100 clears both percentages.
  ParetoOptions over = Groups(2, 0, 0, 0, 0, 120, 10, 0);
  // Clearing B still leaves C at 100 - 120 = -20, so A is cleared in the second step.
  over.ClampGroups(4, 0);
  EXPECT_DOUBLE_EQ(over.ParetoBListPercent, 0.0);
  EXPECT_DOUBLE_EQ(over.ParetoAListPercent, 0.0);
  EXPECT_DOUBLE_EQ(ParetoOptions{}.GetCPercent(0, 0), 100.0);
}

TEST_F(OptionsPagesTest, TheParetoPageShowsTheBlockAndTheRestOfTheGroups) {
  UseParetoDefaults();
  // Changed only in the document, after the defaults were copied, to get a rest for C that is not
  // a whole number.
  doc_->Options().Pareto.ParetoBListPercent = 50.1;
  OpenPareto();
  EXPECT_TRUE(At(kIdParetoByVolume).checked);
  EXPECT_FALSE(At(kIdParetoByNumber).checked);
  EXPECT_TRUE(At(kIdParetoUseForecast).checked);
  EXPECT_FALSE(At(kIdParetoUseHistory).checked);
  EXPECT_TRUE(At(kIdParetoZeroGroup).checked);
  // Volumes are written with their decimal point even when no digit follows it, so a test on these
  // fields has to expect "80." and not "80".
  EXPECT_EQ(At(kIdParetoAVolume).text, "80.");
  EXPECT_EQ(At(kIdParetoBVolume).text, "15.");
  EXPECT_EQ(At(kIdParetoCVolume).text, "5.");
  EXPECT_EQ(At(kIdParetoFirstForecast).text, "-1"); // an open window stays open
  EXPECT_EQ(At(kIdParetoCPercent).text, "29");      // 100 - 20 - 50.1 = 29.9, the fraction cut off
  // The document has read no data, so the level has no series and nothing is left for C by number
  // either.
  EXPECT_EQ(At(kIdParetoSeriesCount).text, "0");
  EXPECT_EQ(At(kIdParetoCCount).text, "0");
  EXPECT_EQ(controls_.GetSpinRange(kIdParetoACountSpin)->high, 9999999);
  EXPECT_EQ(controls_.GetSpinRange(kIdParetoHistoryPeriodsSpin)->low, 1);
  // Without data the level, the basis and the groups cannot be changed.
  for (const int id : {kIdParetoLevel, kIdParetoByVolume, kIdParetoAVolume, kIdParetoACount,
                       kIdParetoAPercent, kIdParetoUseHistory, kIdParetoUseForecast, kIdParetoZeroGroup})
    EXPECT_FALSE(At(id).enabled) << id;
  EXPECT_EQ(tips_.tips[kIdParetoZeroGroup], platform::GetResourceString(34019));
}

TEST_F(OptionsPagesTest, AGroupThatLeavesNoRoomForCIsUndoneWithABeep) {
  UseParetoDefaults();
  CTabPareto& page = OpenPareto();
  // Sounds are counted from here, so one that was played while the page opened does not disturb
  // the checks.
  const int sounds = frame_->asteriskSounds;
  Type(kIdParetoBVolume, "25"); // 80 + 25 > 100
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  // The refused number is taken back in both places: the page's block keeps 15 and the field is
  // rewritten with it.
  EXPECT_DOUBLE_EQ(page.Block().ParetoBListVolumePerc, 15.0);
  EXPECT_EQ(At(kIdParetoBVolume).text, "15.");
  // The limit itself is allowed: 80 + 20 = 100 leaves C with 0 and makes no sound.
  Type(kIdParetoBVolume, "20"); // exactly 100 leaves C at 0
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  EXPECT_DOUBLE_EQ(page.Block().ParetoBListVolumePerc, 20.0);
  EXPECT_EQ(At(kIdParetoCVolume).text, "0.");
  // The rule holds for the percentages of series too, and for A as well as B: the group that was
  // just changed is the one put back.
  Type(kIdParetoAPercent, "60"); // 60 + 50 > 100
  EXPECT_EQ(frame_->asteriskSounds, sounds + 2);
  EXPECT_DOUBLE_EQ(page.Block().ParetoAListPercent, 20.0);
  EXPECT_EQ(At(kIdParetoAPercent).text, "20.");
}

TEST_F(OptionsPagesTest, TheParetoPageKeepsAWeightingBasis) {
  UseParetoDefaults();
  CTabPareto& page = OpenPareto();
  const int sounds = frame_->asteriskSounds;
  // The forecast is the one basis selected, so clearing it would leave nothing to weight the
  // series by. The page checks it again and makes a sound.
  Click(kIdParetoUseForecast, false);
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  EXPECT_TRUE(At(kIdParetoUseForecast).checked);
  EXPECT_EQ(page.Block().ParetoUseForecast, 1);
  Click(kIdParetoUseHistory, true);
  // Allowed now, because the history was selected first. Switching from one basis to the other
  // needs this order.
  Click(kIdParetoUseForecast, false);
  EXPECT_EQ(frame_->asteriskSounds, sounds + 1);
  EXPECT_EQ(page.Block().ParetoUseHistory, 1);
  EXPECT_EQ(page.Block().ParetoUseForecast, 0);
}

TEST_F(OptionsPagesTest, TheParetoPageRefusesWhatItCannotStoreNamingTheField) {
  UseParetoDefaults();
  CTabPareto& page = OpenPareto();
  struct Case {
    int id;
    const char* text;
    int focus;
    std::string message; // a part of it
  };
  // The first five texts are no usable numbers: letters, a value too large for a double, a decimal
  // comma, an empty field and a 40-digit integer. The rest are numbers outside their limits; the
  // last fails because 80 + 30 leaves less than nothing for C.
  const std::vector<Case> cases = {
      {kIdParetoAVolume, "abc", kIdParetoAVolume, "A group, volume (%)"},
      {kIdParetoAVolume, "1e309", kIdParetoAVolume, "A group, volume (%)"},
      {kIdParetoBPercent, "12,5", kIdParetoBPercent, "B group, series (%)"},
      {kIdParetoACount, "", kIdParetoACount, "A group, series"},
      {kIdParetoHistoryPeriods, "1234567890123456789012345678901234567890", kIdParetoHistoryPeriods,
       "Last history periods"},
      // Without data the groups are checked against their ranges.
      {kIdParetoAVolume, "150", kIdParetoAVolume, "from 0 to 100 percent"},
      {kIdParetoBPercent, "-0.5", kIdParetoBPercent, "from 0 to 100 percent"},
      {kIdParetoACount, "1", kIdParetoACount, "from 0 to 100 percent"}, // more than the 0 series
      {kIdParetoBVolume, "30", kIdParetoBVolume, "leave the C group"},
  };
  for (const Case& c : cases) {
    const std::string kept = At(c.id).text;
    // Written without a notification. Typing 30 through Type would have the page undo it with a
    // sound before RefusedInput could see it.
    At(c.id).text = c.text; // typed, not yet taken
    const std::optional<PageRefusal> refused = page.RefusedInput();
    ASSERT_TRUE(refused.has_value()) << c.text;
    EXPECT_EQ(refused->controlId, c.focus) << c.text;
    EXPECT_NE(refused->message.find(c.message), std::string::npos) << c.text << ": " << refused->message;
    // Puts the field's old text back so that the next case starts with one bad field and not two.
    At(c.id).text = kept;
  }
  EXPECT_FALSE(page.RefusedInput().has_value());
  // A negative zero equals zero and so is not below the range.
  At(kIdParetoAPercent).text = "-0";
  EXPECT_FALSE(page.RefusedInput().has_value());
  // Typed text that is no number stays in its field and keeps the value before it.
  Type(kIdParetoBVolume, "abc");
  // Unlike a number that does not fit, text that cannot be read is left in place, so that the user
  // can correct it; the page's block simply does not follow it.
  EXPECT_EQ(At(kIdParetoBVolume).text, "abc");
  EXPECT_DOUBLE_EQ(page.Block().ParetoBListVolumePerc, 15.0);
  ASSERT_TRUE(page.RefusedInput().has_value());
  EXPECT_EQ(page.RefusedInput()->controlId, kIdParetoBVolume);
  // Applying in spite of the refusal stores the page's block, so the last readable value, 15,
  // reaches the document.
  page.ApplyToDocument();
  EXPECT_DOUBLE_EQ(doc_->Options().Pareto.ParetoBListVolumePerc, 15.0);
}

TEST_F(OptionsPagesTest, TheParetoBlockReachesTheDocumentAndTheDefaults) {
  UseParetoDefaults();
  doc_->Options().ParetoUnits = "Cases";
  CTabPareto& page = OpenPareto();
  EXPECT_FALSE(page.SetAsDefaultEnabled());
  // These two buttons are set without a notification; the page picks the new basis up when the
  // percentage is typed next.
  At(kIdParetoByPercent).checked = true;
  At(kIdParetoByVolume).checked = false;
  Type(kIdParetoAPercent, "25");
  Click(kIdParetoZeroGroup, false);
  EXPECT_TRUE(page.SetAsDefaultEnabled());
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  page.ApplyToDocument();
  const ParetoOptions& stored = doc_->Options().Pareto;
  EXPECT_EQ(stored.ParetoRankBasis, 2);
  EXPECT_DOUBLE_EQ(stored.ParetoAListPercent, 25.0);
  EXPECT_EQ(stored.ParetoInclDList, 0);
  EXPECT_EQ(stored.ParetoForecastPeriodsMin, -1);
  EXPECT_EQ(doc_->Options().ParetoUnits, ""); // no units definitions: the base units
  // OK changes the document alone. The settings keep 20 until Set as Default is called.
  EXPECT_DOUBLE_EQ(Settings().Options.Pareto.ParetoAListPercent, 20.0);
  page.SetAsDefault();
  EXPECT_TRUE(Settings().Options.Pareto == stored);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
}

// --- The Item status page ----------------------------------------------------------------------

TEST_F(OptionsPagesTest, AStatusAddedToAnEmptyListHasTheFirstIdOrderAndColour) {
  doc_->ProjectSettings().StatusTypes = StatusTypeList{};
  CTabItemStatus& page = OpenItemStatus();
  EXPECT_TRUE(statusList_.rows.empty());
  // Each Add takes one of these texts as the user's answer to the name dialog. The spaces around
  // the first one have to be gone in the stored name.
  dialogs_->enteredTexts = {"  Escalated  ", "Late"};
  page.Add();
  ASSERT_EQ(page.Statuses().types.size(), 1u);
  // Refers into the page's vector. The next Add can move the elements, so this reference is not
  // used after it.
  const StatusType& first = page.Statuses().types[0];
  EXPECT_EQ(first.name, "Escalated");
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.order, 0);
  EXPECT_EQ(first.flags, 0);
  // The red part is in the lowest byte: 178 is 0xB2 and 34 is 0x22, which gives 0x2222B2.
  EXPECT_EQ(first.backgroundColour, 0x2222B2u); // RGB(178, 34, 34)
  EXPECT_EQ(first.textColour, 0x2222B2u);
  EXPECT_EQ(dialogs_->textPrompts.at(0).first, platform::GetResourceString(37232));
  // The document counts as modified as soon as a status is added, before OK.
  EXPECT_TRUE(doc_->IsModified());
  page.Add();
  ASSERT_EQ(page.Statuses().types.size(), 2u);
  const StatusType& second = page.Statuses().types[1];
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.order, 1);
  // The second colour is worked out from the first one by turning its hue, so a new status gets a
  // different colour without the user choosing one.
  EXPECT_EQ(second.backgroundColour, RotateHueGolden(0x2222B2));
  ASSERT_EQ(statusList_.rows.size(), 2u);
  EXPECT_EQ(statusList_.rows[1].type, "Defined");
  EXPECT_EQ(statusList_.rows[1].permanentText, "No");
  EXPECT_EQ(statusList_.rows[1].count, "0");
  // The new row is selected, so Edit or Remove can follow at once.
  EXPECT_EQ(statusList_.selected, 1);
  // Cancel and an empty name add nothing.
  dialogs_->enteredTexts = {"   "};
  page.Add();
  page.Add();
  EXPECT_EQ(page.Statuses().types.size(), 2u);
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(OptionsPagesTest, AStatusNameThatCannotBeStoredIsRefused) {
  UseDefaultStatuses();
  CTabItemStatus& page = OpenItemStatus();
  // Names are compared without regard to case, so "viewed" collides with the built-in "Viewed".
  // The text of 500 letters goes past the limit of 64.
  const struct {
    std::string name;
    std::string message; // a part of it
  } cases[] = {
      {"viewed", "unique name"},
      {"REVIEWED (PERMANENT)", "unique name"},
      {"[Reviewed]", "Square brackets"},
      {"Late\nEscalated", "one line"},
      {std::string(500, 'x'), "at most 64 characters"},
  };
  for (const auto& c : cases) {
    dialogs_->enteredTexts = {c.name};
    page.Add();
    ASSERT_FALSE(prompt_->Messages().empty()) << c.name;
    EXPECT_NE(prompt_->Messages().back().text.find(c.message), std::string::npos)
        << prompt_->Messages().back().text;
    EXPECT_EQ(prompt_->Messages().back().icon, platform::PromptIcon::Error);
    // The refused name must not be in the list: the number of built-in statuses stays at five
    // after each case.
    EXPECT_EQ(page.Statuses().types.size(), 5u) << c.name;
  }
  // A name with "=" is one line of the settings file like any other.
  dialogs_->enteredTexts = {std::string(64, 'y'), "a=b"};
  page.Add();
  page.Add();
  // A name of exactly 64 letters is accepted, as is the one with the equals sign, which makes 5 +
  // 2 = 7.
  EXPECT_EQ(page.Statuses().types.size(), 7u);
  // Renaming to another status's name is refused; keeping the own name is not.
  statusList_.selected = 5;
  // Row 5 is the first status added after the five built-in ones. The first answer differs from
  // "In Progress" only in case and is refused, so the second Edit is the one that renames.
  dialogs_->enteredTexts = {"In progress", "Y"};
  page.Edit();
  EXPECT_EQ(page.Statuses().types[5].name, std::string(64, 'y'));
  page.Edit();
  EXPECT_EQ(page.Statuses().types[5].name, "Y");
}

TEST_F(OptionsPagesTest, AThousandStatusesAreAllShownAndANewOneFollowsThem) {
  StatusTypeList many;
  for (int i = 1; i <= 1000; ++i) {
    StatusType type;
    type.id = i;
    type.name = "S" + std::to_string(i);
    // The first status gets order 999 and the last gets 0, so the test can tell sorting by order
    // from the order of the list.
    type.order = 1000 - i; // shown in the reverse of the list
    many.Add(type);
  }
  doc_->ProjectSettings().StatusTypes = many;
  CTabItemStatus& page = OpenItemStatus();
  ASSERT_EQ(statusList_.rows.size(), 1000u);
  EXPECT_EQ(statusList_.rows.front().name, "S1000");
  EXPECT_EQ(statusList_.rows.back().name, "S1");
  dialogs_->enteredTexts = {"New"};
  page.Add();
  // The new id is one above the highest, 1001, and the new order is one above the highest of 0 to
  // 999.
  EXPECT_EQ(page.Statuses().types.back().id, 1001);
  EXPECT_EQ(page.Statuses().types.back().order, 1000);
  EXPECT_EQ(statusList_.rows.back().name, "New");
}

TEST_F(OptionsPagesTest, TheButtonsFollowTheSelectedStatus) {
  UseDefaultStatuses();
  OpenItemStatus();
  EXPECT_EQ(StatusNames(), (std::vector<std::string>{"Not Viewed", "Viewed", "In Progress",
                                                     "Reviewed (this period)", "Reviewed (permanent)"}));
  // In the same order as the flags in each case below; the loop pairs the two by index.
  const int buttons[] = {kIdStatusEdit, kIdStatusReset, kIdStatusRemove, kIdStatusUp, kIdStatusDown};
  struct Case {
    int row;
    std::array<bool, 5> enabled; // edit, reset, remove, up, down
  };
  // The default status can be moved but not edited, reset or removed. A system status can also be
  // reset. The two ends of the list lose one direction each.
  const Case cases[] = {
      {-1, {false, false, false, false, false}},
      {0, {false, false, false, false, true}}, // the default status, a system one
      {1, {false, true, false, true, true}},   // a system status
      {2, {true, true, true, true, true}},
      {4, {true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    // Setting the field does not tell the page anything, so OnChange is called by hand to have the
    // buttons worked out again.
    statusList_.selected = c.row;
    host_->logic->OnChange();
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(At(buttons[i]).enabled, c.enabled[i]) << c.row << " " << i;
  }
  EXPECT_EQ(statusList_.rows[0].type, "Default");
  EXPECT_EQ(statusList_.rows[1].type, "System");
  // An empty value, in contrast to false, means that the row has no permanent choice to offer.
  EXPECT_FALSE(statusList_.rows[1].permanent.has_value());
  EXPECT_EQ(statusList_.rows[4].permanentText, "Yes");
}

TEST_F(OptionsPagesTest, RemovingAStatusAsksFirstAndClosesTheGapInTheOrders) {
  UseDefaultStatuses();
  CTabItemStatus& page = OpenItemStatus();
  statusList_.selected = 2; // In Progress, order 2
  // The answer is queued before the call because Remove asks while it runs.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  page.Remove();
  EXPECT_EQ(page.Statuses().types.size(), 5u);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  page.Remove();
  // The question names the status being removed and the default one that its items fall back to.
  EXPECT_NE(prompt_->Messages().back().text.find("'In Progress' will be reset to 'Not Viewed'"),
            std::string::npos);
  std::vector<int> orders;
  for (const StatusType& type : page.Statuses().types) orders.push_back(type.order);
  // The orders were 0, 1, 2, 3, 4. Taking out 2 leaves a gap, and the two above it move down by
  // one, so the orders stay without a hole.
  EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(StatusNames(), (std::vector<std::string>{"Not Viewed", "Viewed", "Reviewed (this period)",
                                                     "Reviewed (permanent)"}));
  // The default status is never removed.
  statusList_.selected = 0;
  // Leaves the list alone although no answer was queued for a question.
  page.Remove();
  EXPECT_EQ(page.Statuses().types.size(), 4u);
}

TEST_F(OptionsPagesTest, MovingAStatusSwapsItsOrderWithItsNeighbour) {
  UseDefaultStatuses();
  CTabItemStatus& page = OpenItemStatus();
  statusList_.selected = 3;
  page.MoveUp();
  // The selection moves with the status, so pressing the button again moves the same one further.
  EXPECT_EQ(statusList_.selected, 2);
  EXPECT_EQ(StatusNames()[2], "Reviewed (this period)");
  EXPECT_EQ(StatusNames()[3], "In Progress");
  // Two steps from row 2 end on row 4, and the name check shows that it was the same status both
  // times.
  page.MoveDown();
  page.MoveDown();
  EXPECT_EQ(statusList_.selected, 4);
  EXPECT_EQ(StatusNames()[4], "Reviewed (this period)");
  page.MoveDown(); // the last row stays
  EXPECT_EQ(statusList_.selected, 4);
  // Two statuses of one order are both shown and keep their places.
  doc_->ProjectSettings().StatusTypes.types[3].order = 2;
  // The page works on its own copy of the list, so the changed order in the document is seen only
  // by a page opened after it. The earlier moves were never applied, so the document's statuses at
  // places 2 and 3 now share the order 2.
  controls_ = FakeDialogControls();
  OpenItemStatus();
  EXPECT_EQ(statusList_.rows.size(), 5u);
}

TEST_F(OptionsPagesTest, SetAsDefaultComparesTheWholeListWithTheDefaults) {
  UseDefaultStatuses();
  CTabItemStatus& page = OpenItemStatus();
  EXPECT_FALSE(page.SetAsDefaultEnabled());
  statusList_.selected = 2;
  // Moving changes the order fields alone. The comparison has to include them, and moving back
  // makes the lists equal again.
  page.MoveUp(); // only the orders differ
  EXPECT_TRUE(page.SetAsDefaultEnabled());
  page.MoveDown();
  EXPECT_FALSE(page.SetAsDefaultEnabled());
  page.SetPermanent(2, true);
  EXPECT_TRUE(At(kIdSetAsDefault).enabled);
  // A custom colour cancelled stays the colour; the default brings the sequence colour back.
  statusList_.chosen = std::nullopt;
  // The first argument is the row. With true the page asks the colour dialog, and with false it
  // returns to the default colour without asking.
  page.ChooseColour(2, true);
  // The cancelled dialog leaves the built-in colour of this status as it was.
  EXPECT_EQ(page.Statuses().types[2].backgroundColour, 0xC07000u);
  statusList_.chosen = 0x123456u;
  page.ChooseColour(2, true);
  EXPECT_EQ(page.Statuses().types[2].backgroundColour, 0x123456u);
  EXPECT_TRUE(statusList_.rows[2].customColour);
  page.ChooseColour(2, false);
  EXPECT_EQ(page.Statuses().types[2].backgroundColour, 0xC07000u);
  // Cleared here so that the check below can tell that SetAsDefault set it, and not an earlier
  // step.
  Settings().UiStateDirty = false;
  page.SetAsDefault();
  // The permanent flag is saved as text under key 2, while the status at that place of the list
  // has the id 3.
  EXPECT_EQ(Settings().StatusPerm[2], "1");
  EXPECT_TRUE(Settings().UiStateDirty);
  EXPECT_FALSE(At(kIdSetAsDefault).enabled);
  // The saved maps are read back and must give the same list, so a new field of a status has to be
  // both written and read or this comparison fails.
  EXPECT_TRUE(BuildDefaultStatuses(Settings()).types == page.Statuses().types);
  // OK: the list reaches the project in the order of its ids.
  statusList_.selected = 4;
  page.MoveUp();
  page.ApplyToDocument();
  const std::vector<StatusType>& stored = doc_->ProjectSettings().StatusTypes.types;
  ASSERT_EQ(stored.size(), 5u);
  // The move above changed the orders of the last two statuses but not their places: the list
  // stays sorted by id from 1 to 5.
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].id, static_cast<int>(i) + 1);
  EXPECT_EQ(stored[3].order, 4);
  EXPECT_EQ(stored[4].order, 3);
  // The index from id to place has to fit the stored list: id 5 is at place 4.
  EXPECT_EQ(doc_->ProjectSettings().StatusTypes.byId.at(5), 4u);
  // Empties the status maps that SetAsDefault filled and gives the document the built-in list
  // again.
  UseDefaultStatuses();
}
} // namespace
} // namespace vantrel::ui
