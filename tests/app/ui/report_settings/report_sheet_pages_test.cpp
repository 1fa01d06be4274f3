// The six pages of the forecast report's settings sheet over plain controls, opened in the
// sheet's order over one document as the desktop opens them: the style gate, the sections,
// the row and statistics pages, the refused edits, Apply, Set as Default and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/ui/report_settings/report_page.h"
#include "app/ui/report_settings/report_regression_page.h"
#include "app/ui/report_settings/report_row_pages.h"
#include "app/ui/report_settings/report_statistics_pages.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"

namespace vantrel::ui {
namespace {

// A page of the sheet: the base over plain controls, hosting the page's logic.
class HostPage final : public PropertyPageBase {
 public:
  // Both callbacks go through logic, which is still null here because the page's logic takes the
  // finished host in its own constructor. OpenSheet therefore fills logic before it calls Init.
  // The callbacks also capture this, so a HostPage has to stay at one address.
  HostPage(CScriptDoc& doc, int id, DialogControls& controls) : PropertyPageBase(doc, id, controls) {
    FollowChanges([this] { logic->OnChange(); }, [this] { logic->OnSetActive(); });
  }
  std::unique_ptr<ReportSheetPage> logic;
};

// The controls stand before the host because the host is built on a reference to them: members are
// destroyed in reverse order, so the host goes first. pages_ keeps each OpenPage on the heap,
// where growth of the vector does not move it.
struct OpenPage {
  FakeDialogControls controls;
  std::unique_ptr<HostPage> host;
};

std::vector<int> ReportPageIds() {
  return {kIdStyleForecastOnly,    kIdStyleBasic,          kIdStyleStandard,
          kIdStyleComplete,        kIdStyleCustom,         kIdExpertAnalysis,
          kIdWithinSampleStats,    kIdModelDetails,        kIdModelDetailsAbbreviated,
          kIdModelDetailsComplete, kIdHistorySection,      kIdForecastSection,
          kIdConvertedSection,     kIdExternalRowsSection, kIdSafetyStockSection,
          kIdOutliersSection,      kIdOutOfSampleSection,  kIdOverridesSection,
          kIdIncludeGraph};
}
// The first three ids are the page's rows, the other six its statistics, which are disabled once
// no row that has statistics is checked.
const std::vector<int> kHistoryIds = {1467, 3165, 1454, 1783, 1754, 1769, 1767, 1702, 1008};
// 1761 is the row that gates the statistics; the next four boxes do not depend on it. The six ids
// from 1783 on also occur in kHistoryIds, which is no clash because each page has its own set of
// controls.
const std::vector<int> kForecastIds = {1761, 1784, 1764, 1780, 1755, 1783, 1754, 1769, 1767, 1702, 1008};
const std::vector<int> kRegressionIds = {1061, 2800, 2803, 2804, 2805, 2806, 2809, 2810,
                                         2811, 2812, 2813, 2814, 2815, 2816, 2817, 2818,
                                         2819, 2820, 2821, 2824, 2827, 2828, 2756, 2757};
// An id of 0 marks a control that the row does not have. A row with checkId 1766, editId 1408 and
// spinId 0 would give 1766 and 1408.
std::vector<int> StatisticIds(const std::vector<StatisticRow>& rows) {
  std::vector<int> ids;
  for (const StatisticRow& row : rows) {
    for (const int id : {row.checkId, row.editId, row.spinId})
      if (id != 0) ids.push_back(id);
  }
  return ids;
}

// The values are indexes into pages_, so their order has to match the ids and dialogs lists in
// OpenSheet; a page moved in one place has to move in all three.
enum Page { kReport, kHistory, kForecast, kWithin, kHoldout, kRegression };

class ReportSheetPagesTest : public testing::DocumentTest {
 protected:
  // The project and the session's defaults start with equal options, which is why Set as Default
  // is off when the sheet opens. The custom style is needed because another style would disable
  // the sections and pages that most tests work on. A test that needs other values changes Doc()
  // before OpenSheet.
  void SetUp() override {
    doc_ = MakeDocument();
    ReportOptions& r = doc_->Options().ReportSettings;
    r = ReportOptionsDefaults(ReportKind::ForecastReport);
    r.Style = kReportStyleCustom;
    doc_->RunSession().Settings().Options.ReportSettings = r;
  }
  ReportOptions& Doc() { return doc_->Options().ReportSettings; }
  // The six pages in the sheet's order, as the sheet builds them.
  void OpenSheet() {
    const std::vector<std::vector<int>> ids = {ReportPageIds(),
                                               kHistoryIds,
                                               kForecastIds,
                                               StatisticIds(WithinSampleStatistics()),
                                               [] {
                                                 std::vector<int> all = StatisticIds(HoldoutStatistics());
                                                 all.push_back(kIdCumulativeRolling);
                                                 return all;
                                               }(),
                                               kRegressionIds};
    const int dialogs[] = {kReportPageId,       kHistoricPageId, kForecastPageId,
                           kWithinSamplePageId, kHoldoutPageId,  kRegressionPageId};
    // Hosts and controls of all six pages are built before the first logic, so nothing that runs
    // during an Init meets a page without its controls.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      auto& page = pages_.emplace_back(std::make_unique<OpenPage>());
      for (const int id : ids[i]) page->controls.Add(id);
      // The two buttons are added to each page here, and so are left out of the id lists above.
      for (const int id : {kIdToggleAll, kIdSetAsDefault}) page->controls.Add(id);
      page->host = std::make_unique<HostPage>(*doc_, dialogs[i], page->controls);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      HostPage& host = *pages_[i]->host;
      switch (i) {
        case kReport:
          host.logic = std::make_unique<CTabSetReport>(host);
          break;
        case kHistory:
          host.logic = std::make_unique<CTabSetHistoric>(host);
          break;
        case kForecast:
          host.logic = std::make_unique<CTabSetForecast>(host);
          break;
        case kWithin:
          host.logic = std::make_unique<CTabSetWithinSample>(host);
          break;
        case kHoldout:
          host.logic = std::make_unique<CTabSetHoldoutStats>(host);
          break;
        default:
          host.logic = std::make_unique<CTabSetRegression>(host);
          break;
      }
      // Set before Init, so that a hint sent from there on lands in hints_.
      host.logic->updateViews = [this](int hint) { hints_.push_back(hint); };
      host.logic->Init();
    }
  }
  FakeDialogControls::Control& At(Page page, int id) { return pages_[page]->controls.At(id); }
  ReportSheetPage& Logic(Page page) { return *pages_[page]->host->logic; }
  // A click on a box or radio (a radio clears the others of its group).
  void Click(Page page, int id, bool checked, std::vector<int> group = {}) {
    for (const int other : group) At(page, other).checked = false;
    At(page, id).checked = checked;
    pages_[page]->host->SetModifiedIfReady();
  }
  void Type(Page page, int id, const std::string& text) {
    At(page, id).text = text;
    pages_[page]->host->SetModifiedIfReady();
  }
  // Shows the page, as the sheet does when its tab is chosen.
  void Show(Page page) { Logic(page).OnSetActive(); }
  // Applies the modified pages in sheet order and does not ask RefusedEdit first; a test of
  // refused input has to check that itself before it comes here.
  void ApplyAll() {
    for (auto& page : pages_) {
      if (page->host->Modified()) page->host->logic->Apply();
    }
  }
  void ChooseStyle(int radio) {
    Click(kReport, radio, true,
          {kIdStyleForecastOnly, kIdStyleBasic, kIdStyleStandard, kIdStyleComplete, kIdStyleCustom});
  }

  // Declared before pages_, so the pages, which are built on a reference to the document, are
  // destroyed first.
  std::unique_ptr<CScriptDoc> doc_;
  std::vector<std::unique_ptr<OpenPage>> pages_;
  std::vector<int> hints_;
};

// Style 3 is the standard radio and 5 the custom one. The ids checked on the other pages are
// samples: at least one from each page, with the toggle button and the rolling box among them.
TEST_F(ReportSheetPagesTest, AStyleButCustomLeavesOnlyTheGraphBoxAndDisablesTheOtherPages) {
  Doc().Style = 3;
  OpenSheet();
  EXPECT_TRUE(At(kReport, kIdStyleStandard).checked);
  const std::vector<int> styles = {kIdStyleForecastOnly, kIdStyleBasic, kIdStyleStandard, kIdStyleComplete,
                                   kIdStyleCustom};
  for (const int id : ReportPageIds()) {
    // The style radios and the graph box are skipped because they are not part of what the style
    // locks; the graph box is checked separately below.
    if (id == kIdIncludeGraph || std::find(styles.begin(), styles.end(), id) != styles.end()) continue;
    EXPECT_FALSE(At(kReport, id).enabled) << id;
  }
  EXPECT_TRUE(At(kReport, kIdIncludeGraph).enabled);
  for (const auto& [page, id] : std::vector<std::pair<Page, int>>{{kHistory, 1467},
                                                                  {kHistory, 1783},
                                                                  {kForecast, 1761},
                                                                  {kWithin, 1766},
                                                                  {kHoldout, 1184},
                                                                  {kHoldout, kIdCumulativeRolling},
                                                                  {kRegression, 1061},
                                                                  {kRegression, kIdToggleAll}})
    EXPECT_FALSE(At(page, id).enabled) << page << " " << id;

  // The other pages work out their enabling when they are shown, so each needs Show after a change
  // on the report page. They follow the choice still pending there: nothing has been applied yet
  // when their boxes turn enabled.
  ChooseStyle(kIdStyleCustom);
  Show(kHistory);
  Show(kWithin);
  EXPECT_TRUE(At(kReport, kIdWithinSampleStats).enabled);
  EXPECT_TRUE(At(kHistory, 1467).enabled);
  EXPECT_TRUE(At(kWithin, 1766).enabled);
  ApplyAll();
  EXPECT_EQ(Doc().Style, 5);
  EXPECT_EQ(Doc().SavedStyle, 5) << "the second copy of the style follows";
}

// The details box outranks its radios: off stores 0 even with the complete radio checked. With the
// box on, abbreviated stores 2 and complete 4. Expert analysis stores 4 or 0, not 1 or 0.
TEST_F(ReportSheetPagesTest, ModelDetailsAndExpertAnalysisStoreTheirCodes) {
  struct Case {
    bool details;
    int radio;
    bool expert;
    int storedDetails;
    int storedExpert;
  };
  for (const Case& c :
       {Case{false, kIdModelDetailsComplete, true, 0, 4}, Case{true, kIdModelDetailsAbbreviated, false, 2, 0},
        Case{true, kIdModelDetailsComplete, true, 4, 4}}) {
    // The sheet is built anew for each case, over the options the case before has applied; without
    // the clear, OpenSheet would append six more pages and At would still reach the old ones.
    pages_.clear();
    OpenSheet();
    Click(kReport, kIdModelDetails, c.details);
    Click(kReport, c.radio, true, {kIdModelDetailsAbbreviated, kIdModelDetailsComplete});
    Click(kReport, kIdExpertAnalysis, c.expert);
    EXPECT_EQ(At(kReport, kIdModelDetailsAbbreviated).enabled, c.details);
    ApplyAll();
    EXPECT_EQ(Doc().InclModelDetails, c.storedDetails);
    EXPECT_EQ(Doc().InclExpertAnalysis, c.storedExpert);
  }
}

// No control is clicked: the report page starts modified, so ApplyAll writes the cleared box over
// the stored 1.
TEST_F(ReportSheetPagesTest, OverridesKeptAsRecordsClearAndLockTheOverridesSection) {
  doc_->Options().OverrideMode83 = 1;
  Doc().InclOverridesSection = 1;
  OpenSheet();
  EXPECT_FALSE(At(kReport, kIdOverridesSection).checked);
  EXPECT_FALSE(At(kReport, kIdOverridesSection).enabled);
  ApplyAll();
  EXPECT_EQ(Doc().InclOverridesSection, 0);
}

// The button compares the page with the session's defaults, not with the project. Unchecking the
// graph box makes them differ and enables it; SetAsDefault makes them equal again, although the
// project still holds 1.
TEST_F(ReportSheetPagesTest, SetAsDefaultIsOffWhileTheDefaultsHoldAndCopiesThePagesOptions) {
  OpenSheet();
  EXPECT_FALSE(At(kReport, kIdSetAsDefault).enabled);
  EXPECT_FALSE(At(kWithin, kIdSetAsDefault).enabled);
  Click(kReport, kIdIncludeGraph, false);
  EXPECT_TRUE(At(kReport, kIdSetAsDefault).enabled);
  Logic(kReport).SetAsDefault();
  EXPECT_EQ(doc_->RunSession().Settings().Options.ReportSettings.InclGraph, 0);
  EXPECT_FALSE(At(kReport, kIdSetAsDefault).enabled);
  EXPECT_EQ(Doc().InclGraph, 1) << "the project keeps its value until Apply";
}

TEST_F(ReportSheetPagesTest, TheHistoryPageFollowsItsSectionAndItsRows) {
  OpenSheet();
  Click(kReport, kIdHistorySection, false);
  Show(kHistory);
  for (const int id : kHistoryIds) EXPECT_FALSE(At(kHistory, id).enabled) << id;
  EXPECT_FALSE(At(kHistory, kIdToggleAll).enabled);
  Click(kReport, kIdHistorySection, true);
  Show(kHistory);
  // With all three rows off the rows themselves stay enabled, or the user could not get the
  // statistics back.
  for (const int row : {1467, 3165, 1454}) Click(kHistory, row, false);
  for (const int id : {1467, 3165, 1454}) EXPECT_TRUE(At(kHistory, id).enabled);
  for (const int id : {1783, 1754, 1769, 1767, 1702, 1008}) EXPECT_FALSE(At(kHistory, id).enabled) << id;
  Click(kHistory, 3165, true);
  EXPECT_TRUE(At(kHistory, 1783).enabled) << "the forecast history has statistics";
}

// Unlike the history page, where one of several rows is enough, the other boxes here do not keep
// the statistics enabled.
TEST_F(ReportSheetPagesTest, TheForecastRowAloneGatesTheForecastStatistics) {
  OpenSheet();
  Click(kForecast, 1761, false);
  for (const int id : {1783, 1754, 1769, 1767, 1702, 1008}) EXPECT_FALSE(At(kForecast, id).enabled) << id;
  for (const int id : {1784, 1764, 1780, 1755}) EXPECT_TRUE(At(kForecast, id).enabled) << id;
}

// The caption names the next action, not the present state: a full page offers to clear, a cleared
// one to select. It is compared with the string table, so the test does not depend on the wording.
TEST_F(ReportSheetPagesTest, ToggleAllClearsAFullPageAndItsCaptionSaysWhatItDoes) {
  OpenSheet();
  const std::string clearAll = platform::GetResourceString(kIdsClearAll);
  const std::string selectAll = platform::GetResourceString(kIdsCheckAll);
  EXPECT_EQ(At(kHistory, kIdToggleAll).text, clearAll);
  Logic(kHistory).ToggleAll();
  for (const int id : kHistoryIds) EXPECT_FALSE(At(kHistory, id).checked) << id;
  EXPECT_EQ(At(kHistory, kIdToggleAll).text, selectAll);
  Logic(kHistory).ToggleAll();
  for (const int id : kHistoryIds) EXPECT_TRUE(At(kHistory, id).checked) << id;
  // The rolling box is no row of HoldoutStatistics, so this shows that the toggle covers it as
  // well.
  Logic(kHoldout).ToggleAll();
  EXPECT_FALSE(At(kHoldout, kIdCumulativeRolling).checked);
  EXPECT_EQ(At(kHoldout, kIdToggleAll).text, selectAll);
}

// A hidden column is stored as the bitwise complement of its width, so the width survives: ~10 is
// -11, and checking the box turns -11 back into 10. 1766 and 1408 are the box and decimals of
// MAPE, 1407 the decimals of MAD.
TEST_F(ReportSheetPagesTest, AHiddenStatisticKeepsItsWidthAndTheEditSetsItsDecimals) {
  Doc().ColsMAPE = -11; // hidden, width 10
  Doc().ColsMAD = 12;
  Doc().PrecisionMAD = 2;
  OpenSheet();
  EXPECT_FALSE(At(kWithin, 1766).checked);
  EXPECT_FALSE(At(kWithin, 1408).enabled) << "the decimals of a hidden statistic";
  Click(kWithin, 1766, true);
  EXPECT_TRUE(At(kWithin, 1408).enabled);
  Type(kWithin, 1407, "4");
  EXPECT_TRUE(pages_[kWithin]->host->Modified());
  ApplyAll();
  EXPECT_EQ(Doc().ColsMAPE, 10);
  EXPECT_EQ(Doc().PrecisionMAD, 4);
  EXPECT_EQ(Doc().ColsMAD, 12) << "the width stays";
  // The pages that start modified (report, history, forecast, regression) and the edited one.
  EXPECT_EQ(hints_, std::vector<int>({1, 1, 1, 1, 1}));
}

// Whole numbers outside the range are not refused but brought to its nearest end: -1 is stored as
// 0 and 99999 as 14. Text, an empty edit and a fraction are refused. The stored value of a refused
// case is not read.
TEST_F(ReportSheetPagesTest, DecimalsThatAreNoWholeNumberAreRefusedNamingTheStatistic) {
  struct Case {
    const char* typed;
    bool refused;
    int stored;
  };
  for (const Case& c : {Case{"abc", true, 0}, Case{"", true, 0}, Case{"3.5", true, 0}, Case{"-1", false, 0},
                        Case{"99999", false, 14}, Case{"7", false, 7}}) {
    pages_.clear();
    // Set again for each case because an accepted case has written its own decimals to the
    // document. The positive width keeps MAPE shown.
    Doc().PrecisionMAPE = 2;
    Doc().ColsMAPE = 10;
    OpenSheet();
    Type(kWithin, 1408, c.typed);
    const std::optional<PageRefusal> refused = Logic(kWithin).RefusedEdit();
    ASSERT_EQ(refused.has_value(), c.refused) << c.typed;
    if (refused) {
      EXPECT_EQ(refused->controlId, 1408);
      EXPECT_NE(refused->message.find("MAPE"), std::string::npos) << refused->message;
      EXPECT_EQ(Doc().PrecisionMAPE, 2) << "nothing stored while refused";
      continue;
    }
    ApplyAll();
    EXPECT_EQ(Doc().PrecisionMAPE, c.stored) << c.typed;
  }
}

// The decimals depend on whether their own statistic is shown, the boxes and the toggle on the
// section.
TEST_F(ReportSheetPagesTest, WithinSampleOffDisablesTheBoxesButNotTheDecimalsOfShownStatistics) {
  OpenSheet();
  Click(kReport, kIdWithinSampleStats, false);
  Show(kWithin);
  EXPECT_FALSE(At(kWithin, 1766).enabled);
  EXPECT_TRUE(At(kWithin, 1408).enabled);
  EXPECT_FALSE(At(kWithin, kIdToggleAll).enabled);
  ApplyAll();
  EXPECT_EQ(Doc().InclWithinSampleStats, 0);
}

TEST_F(ReportSheetPagesTest, TheRegressionPageStoresTheChosenSignificance) {
  OpenSheet();
  EXPECT_TRUE(At(kRegression, kIdSignificancePercentile).checked);
  // The two radios store into separate options, so choosing the level also has to bring the
  // percentile's option to 0.
  Click(kRegression, kIdSignificanceLevel, true, {kIdSignificancePercentile});
  Type(kRegression, 2804, "6");
  ApplyAll();
  EXPECT_EQ(Doc().InclRegrSigLevel, 1);
  EXPECT_EQ(Doc().InclRegrPStat, 0);
  EXPECT_EQ(Doc().RegrTStatPrec, 6);
  Click(kRegression, kIdSignificance, false);
  EXPECT_FALSE(At(kRegression, kIdSignificancePercentile).enabled);
  EXPECT_FALSE(At(kRegression, kIdSignificanceLevel).enabled);
  // Model details on the report page gate the regression page's boxes, seen once that page is
  // shown again.
  Click(kReport, kIdModelDetails, false);
  Show(kRegression);
  EXPECT_FALSE(At(kRegression, 1061).enabled);
  EXPECT_TRUE(At(kRegression, 2804).enabled) << "the decimals stay editable";
  Type(kRegression, 2816, "x");
  ASSERT_TRUE(Logic(kRegression).RefusedEdit().has_value());
  EXPECT_EQ(Logic(kRegression).RefusedEdit()->controlId, 2816);
}

// Cancel works from two different states: the project returns to the last Apply, the session's
// defaults to the opening of the sheet. So the graph box stays 0 in the project but is 1 in the
// defaults, and the history section is 1 in both.
TEST_F(ReportSheetPagesTest, CancelGoesBackToTheLastApplyAndTheDefaultsOfTheOpening) {
  OpenSheet();
  Click(kReport, kIdIncludeGraph, false);
  ApplyAll();
  ASSERT_EQ(Doc().InclGraph, 0);
  // Left unapplied on purpose: this change reaches the defaults through SetAsDefault but not the
  // project.
  Click(kReport, kIdHistorySection, false);
  Logic(kReport).SetAsDefault();
  ASSERT_EQ(doc_->RunSession().Settings().Options.ReportSettings.InclHistorySection, 0);
  pages_[kReport]->host->Cancel();
  EXPECT_EQ(Doc().InclGraph, 0) << "applied before the Cancel";
  EXPECT_EQ(Doc().InclHistorySection, 1) << "never applied";
  EXPECT_EQ(doc_->RunSession().Settings().Options.ReportSettings.InclHistorySection, 1);
  EXPECT_EQ(doc_->RunSession().Settings().Options.ReportSettings.InclGraph, 1);
}

} // namespace
} // namespace vantrel::ui
