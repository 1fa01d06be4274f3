// The tracking report's settings over a document: at most four lead times, the list
// following the periods, Cancel's restore, the graph box's Apply and the cache rebuilt only
// when the periods grow.
#include "app/ui/report_settings/lead_time_settings.h"

#include <gtest/gtest.h>

#include "app/document/document/view_registry.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

// The dialog under test writes period and lead time changes to the document at once, while other
// choices wait for Apply. The tests therefore often check the document without calling Apply.
class LeadTimeSettingsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    doc_->Options().Horizon = 12;
    ReportOptions& r = doc_->Options().ReportSettings;
    // One lead time entry is listed per period, so the dialog opens with six.
    r.TrackingPeriods = 6;
    r.TrackingVariable = 4;
    r.InclTrackingGraph = 1;
    // Already the maximum of four, so selecting one more must be refused.
    doc_->Options().TrackingLeadTimes = {1, 2, 3, 4};
  }
  std::unique_ptr<CLeadTimeDlg> Open() {
    auto dialog = std::make_unique<CLeadTimeDlg>(*doc_);
    // Stands in for the real rebuild and counts the calls. It is set before OnInitDialog, so a
    // rebuild during opening would be counted too.
    dialog->rebuildCache = [this] { ++rebuilds_; };
    dialog->OnInitDialog();
    return dialog;
  }
  static std::vector<int> Selected(const CLeadTimeDlg& dialog) {
    std::vector<int> leads;
    for (const auto& entry : dialog.leads)
      if (entry.selected) leads.push_back(entry.lead);
    return leads;
  }

  std::unique_ptr<CScriptDoc> doc_;
  int rebuilds_ = 0;
};

TEST_F(LeadTimeSettingsTest, AFifthLeadTimeIsRefusedAndTheFourStay) {
  auto dialog = Open();
  ASSERT_EQ(dialog->leads.size(), 6u);
  EXPECT_FALSE(dialog->ApplyEnabled()) << "nothing changed yet";
  // Index 4 is lead time 5. The entry is marked first, as a click in the list would do, and the
  // handler is then told which one changed.
  dialog->leads[4].selected = true;
  const std::optional<std::string> refused = dialog->OnLeadTimesChanged(4);
  ASSERT_TRUE(refused.has_value());
  // The returned message has to mention the limit of 4.
  EXPECT_NE(refused->find('4'), std::string::npos) << *refused;
  // The handler itself takes back the fifth selection; the caller has nothing to undo.
  EXPECT_EQ(Selected(*dialog), std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(doc_->Options().TrackingLeadTimes, std::set<int>({1, 2, 3, 4}));
}

TEST_F(LeadTimeSettingsTest, FewerPeriodsDropTheLongerLeadTimesAndSelectTheFirst) {
  // Both lie beyond the three periods typed below, so nothing would remain selected and lead time
  // 1 is chosen instead of leaving the set empty.
  doc_->Options().TrackingLeadTimes = {5, 6};
  auto dialog = Open();
  dialog->periodsText = "3";
  dialog->OnPeriodsChanged();
  ASSERT_EQ(dialog->leads.size(), 3u);
  EXPECT_EQ(Selected(*dialog), std::vector<int>({1}));
  EXPECT_EQ(doc_->Options().TrackingLeadTimes, std::set<int>({1}));
  EXPECT_EQ(doc_->Options().ReportSettings.TrackingPeriods, 3);
}

TEST_F(LeadTimeSettingsTest, PeriodsOutsideTheirRangeAreKeptWithinItAndTextIsRefused) {
  struct Case {
    const char* typed;
    bool refused;
    int periods;
  };
  // Numbers are clamped to 1 to 1200, so 0 becomes 1 and 5000 becomes 1200, while 1000 fits. Text
  // is refused and leaves the 6 in place.
  for (const Case& c :
       {Case{"0", false, 1}, Case{"1000", false, 1000}, Case{"5000", false, 1200}, Case{"many", true, 6}}) {
    // OnPeriodsChanged stores its result in the document, so without this reset the last case
    // would find the 1200 left by the case before it.
    doc_->Options().ReportSettings.TrackingPeriods = 6;
    auto dialog = Open();
    dialog->periodsText = c.typed;
    EXPECT_EQ(dialog->RefusedInput().has_value(), c.refused) << c.typed;
    dialog->OnPeriodsChanged();
    EXPECT_EQ(doc_->Options().ReportSettings.TrackingPeriods, c.periods) << c.typed;
  }
}

TEST_F(LeadTimeSettingsTest, CancelRestoresWhatTheDialogWroteAtOnce) {
  // The snapshot must be taken before the dialog changes anything, because the document itself no
  // longer holds the old values afterwards.
  const LeadTimeSettings opened = CurrentLeadTimeSettings(*doc_);
  auto dialog = Open();
  dialog->periodsText = "2";
  dialog->preceding = true;
  dialog->OnPeriodsChanged();
  // Two periods drop lead times 3 and 4. Asserting this first shows that the document really
  // changed, so the restore below has something to undo.
  ASSERT_EQ(doc_->Options().TrackingLeadTimes, std::set<int>({1, 2}));
  RestoreLeadTimeSettings(*doc_, opened);
  EXPECT_EQ(doc_->Options().ReportSettings.TrackingPeriods, 6);
  EXPECT_EQ(doc_->Options().ReportSettings.InclPrecedingForecasts, 0);
  EXPECT_EQ(doc_->Options().TrackingLeadTimes, std::set<int>({1, 2, 3, 4}));
}

TEST_F(LeadTimeSettingsTest, TheGraphBoxAppliesEveryPendingChangeAtOnce) {
  auto dialog = Open();
  dialog->variable = 3;
  dialog->form = 2;
  dialog->numericText = "5";
  dialog->graph = false;
  // This leaves the changes pending, with Apply enabled; OnGraphChanged then stores the variable,
  // form and decimals along with the graph flag.
  dialog->OnChanged();
  EXPECT_TRUE(dialog->ApplyEnabled());
  dialog->OnGraphChanged();
  const ReportOptions& r = doc_->Options().ReportSettings;
  EXPECT_EQ(r.TrackingVariable, 3);
  EXPECT_EQ(r.TrackingForm, 2);
  EXPECT_EQ(r.InclTrackingGraph, 0);
  // The number of decimals belongs to the slot of view 6, not to the report options.
  EXPECT_EQ(GetOrInsertViewSlot(doc_->ProjectSettings().views, 6).decimals, 5);
  EXPECT_FALSE(dialog->ApplyEnabled()) << "after Apply";
}

TEST_F(LeadTimeSettingsTest, TheCacheIsRebuiltOnlyWhenThePeriodsGrow) {
  auto dialog = Open();
  // Going from 6 periods to 4 needs no rebuild, and neither does applying the same 4 again.
  dialog->periodsText = "4";
  dialog->OnPeriodsChanged();
  dialog->Apply();
  EXPECT_EQ(rebuilds_, 0);
  dialog->periodsText = "4";
  dialog->Apply();
  EXPECT_EQ(rebuilds_, 0) << "the same periods";
  dialog->periodsText = "8";
  dialog->OnPeriodsChanged();
  // By now OnPeriodsChanged has already stored 8 in the document, so growth has to be judged
  // against an earlier value. 8 exceeds both the previous 4 and the opening 6.
  dialog->Apply();
  EXPECT_EQ(rebuilds_, 1);
}

TEST_F(LeadTimeSettingsTest, TheColumnsComboSetsTheFlagsAndTheGraphsAttributes) {
  // The empty name gets no entry, so Region is column 2 and Brand column 3, which no longer match
  // their positions in this list.
  doc_->Definition().ReplaceFilterTypes({"Region", "", "Brand"});
  auto dialog = Open();
  ASSERT_EQ(dialog->columns.size(), 4u) << "description, ancestors, two names; the empty one skipped";
  dialog->columns[1].checked = true;
  dialog->columns[3].checked = true;
  dialog->Apply();
  EXPECT_EQ(doc_->Options().ReportSettings.TrackingAncestry, 1);
  EXPECT_EQ(doc_->Options().ReportSettings.TrackingDesc, 0);
  // Attribute names go to the slot of view 2, while the ancestors and description boxes become
  // flags in the report options.
  EXPECT_EQ(GetOrInsertViewSlot(doc_->ProjectSettings().views, 2).attrFilterTypes,
            std::set<std::string>({"Brand"}));
}

} // namespace
} // namespace vantrel::ui
