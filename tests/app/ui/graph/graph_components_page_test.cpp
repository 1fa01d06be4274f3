// The components page of a graph window's settings over a document with one monthly item:
// the spin caps of the periods and years, the minimum and maximum refused with 32862, the
// stored scale modes, the layout radios applying at once, Apply writing the window's records
// and Cancel going back to the last Apply.
#include "app/ui/graph/graph_components_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_slot_rules.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"

namespace vantrel::testing {
namespace {

using ui::CGraphComponentsDlg;
using ui::FakeDialogControls;
using ui::PropertyPageBase;

// Runs the components page over fake controls, with a document that the tests can inspect behind
// it. A test changes a control, tells the page about it, and then reads either the controls or the
// document. Scale choices reach the item while the page is still open, whereas titles, labels and
// the grid are looked up in the document after Apply. That difference is why the cancel tests call
// both the host's Cancel and the page's OnCancel: an item already changed has to be put back.
constexpr int kGraph1 = 1;

// The page's base over the plain controls; the logic follows every control itself.
class HostPage final : public PropertyPageBase {
 public:
  HostPage(CScriptDoc& doc, ui::DialogControls& controls)
      : PropertyPageBase(doc, ui::kGraphComponentsPageId, controls) {}
};

class GraphComponentsPageTest : public ItemDocumentTest {
 protected:
  // One item with 12 periods a year and 30 periods of history gives the figures used below: at
  // most 30 periods, or 3 years. The controls are added before a page opens, because OnInitDialog
  // already fills them.
  void SetUp() override {
    doc_ = MakeItemDocument(1, 0);
    doc_->AssignActiveIndex(0);
    doc_->AssignProjectState(kStateDataRead);
    Item().nPpy = 12;
    SetHistory(30);
    for (const int id :
         {ui::kIdGcTimeSeries,  ui::kIdGcYearOverYear, ui::kIdGcAllPeriods,  ui::kIdGcPeriods,
          ui::kIdGcPeriodsSpin, ui::kIdGcPeriodsLabel, ui::kIdGcYears,       ui::kIdGcYearsSpin,
          ui::kIdGcYearsLabel,  ui::kIdGcGrid,         ui::kIdGcAncestors,   ui::kIdGcEvents,
          ui::kIdGcOutliers,    ui::kIdGcWindowTitle,  ui::kIdGcXLabel,      ui::kIdGcYLabel,
          ui::kIdGcChartTitle,  ui::kIdGcVariableName, ui::kIdGcClear,       ui::kIdGcFilterLabel,
          ui::kIdGcFilter,      ui::kIdGcAutomatic,    ui::kIdGcIncludeZero, ui::kIdGcCustom,
          ui::kIdGcMinimum,     ui::kIdGcMaximum,      ui::kIdGcAllItems,    ui::kIdSetAsDefault})
      controls_.Add(id);
  }
  CItem& Item() { return *main_->items[0]; }
  // The storage is enlarged before the count is set, so the count never promises more periods than
  // were asked for. Going from 125 back to 30 changes the count; no values are written here.
  void SetHistory(int count) {
    CVariable& history = *Item().series[kSeriesHistory];
    history.EnsureSize(count);
    history.m_nCount = count;
  }
  // Pane 1 belongs to the window kGraph1. The series styles are numbered differently: the Apply
  // test finds the same window's styles in map 0.
  GraphOptions& Options() { return doc_->Options().GraphPanes[1]; }
  // May be called again within a test. A new page reads the document as it is then, so changes to
  // the item or the options have to be made before the call, while the fake controls stay the same
  // objects.
  CGraphComponentsDlg& Open() {
    host_ = std::make_unique<HostPage>(*doc_, controls_);
    page_ = std::make_unique<CGraphComponentsDlg>(*host_, kGraph1);
    page_->OnInitDialog();
    return *page_;
  }
  // Setting a fake control does not reach the page, so the notification is sent by hand. Tests
  // that set a control directly leave it out on purpose, or call another handler instead.
  void Check(int id, bool checked) {
    controls_.SetChecked(id, checked);
    page_->SetModifiedIfReady();
  }
  void Type(int id, const std::string& text) {
    controls_.SetText(id, text);
    page_->SetModifiedIfReady();
  }
  // The old radio is cleared without a notification, and the page is told only once Custom is on.
  // It therefore never sees both radios set, or neither.
  void ChooseCustom() {
    controls_.SetChecked(ui::kIdGcAutomatic, false);
    Check(ui::kIdGcCustom, true);
  }

  // Destruction runs upwards from the last member, so the page goes before its host, and the host
  // before the controls and document it was built on.
  std::unique_ptr<CScriptDoc> doc_;
  FakeDialogControls controls_;
  std::unique_ptr<HostPage> host_;
  std::unique_ptr<CGraphComponentsDlg> page_;
};

// The stored 36 is more than the 30 periods of history, so the field shows 30 before anything is
// typed.
TEST_F(GraphComponentsPageTest, PeriodsAreLoweredToTheItemsHistoryAndTheSpinCapped) {
  Options().PeriodsToDisplay = 36;
  Open();
  EXPECT_EQ(controls_.Text(ui::kIdGcPeriods), "30");
  EXPECT_EQ(controls_.GetSpinRange(ui::kIdGcPeriodsSpin)->high, 30);
  EXPECT_TRUE(controls_.At(ui::kIdGcPeriods).shown);
  EXPECT_FALSE(controls_.At(ui::kIdGcYears).shown);
  // A typed 500 is kept within the spin's range.
  Type(ui::kIdGcPeriods, "500");
  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(Options().PeriodsToDisplay, 30);
}

// The third row stores 2 years where 3 are allowed and keeps 2, so the cap lowers a choice but
// does not raise it. With 12 periods just one year is left of the stored 5.
TEST_F(GraphComponentsPageTest, YearsOverYearAllowTenYearsAtMost) {
  // ceil(125 / 12) = 11 years, capped at 10; ceil(30 / 12) = 3.
  const struct {
    int history;
    int years;
    int shown;
  } table[] = {{125, 12, 10}, {30, 12, 3}, {30, 2, 2}, {12, 5, 1}};
  for (const auto& row : table) {
    SetHistory(row.history);
    Options().GraphType = 1;
    Options().YearsToDisplay = row.years;
    Open();
    EXPECT_EQ(controls_.Text(ui::kIdGcYears), std::to_string(row.shown)) << row.history;
    // Adding 11 before the integer division rounds up: 125 gives 136 / 12 = 11, then 10 by the
    // cap, and 12 gives 23 / 12 = 1.
    EXPECT_EQ(controls_.GetSpinRange(ui::kIdGcYearsSpin)->high, std::min(10, (row.history + 11) / 12));
    EXPECT_TRUE(controls_.At(ui::kIdGcYears).shown);
    EXPECT_FALSE(controls_.At(ui::kIdGcPeriods).shown);
    EXPECT_FALSE(controls_.IsEnabled(ui::kIdGcAllPeriods));
  }
}

TEST_F(GraphComponentsPageTest, TheYearOverYearRadioAppliesAtOnce) {
  Options().GraphType = 0;
  Open();
  EXPECT_TRUE(controls_.IsChecked(ui::kIdGcTimeSeries));
  controls_.SetChecked(ui::kIdGcTimeSeries, false);
  controls_.SetChecked(ui::kIdGcYearOverYear, true);
  // The layout radios have a handler of their own. The new type is in the document right after it,
  // with no OnApply in between.
  page_->OnLayoutRadio();
  EXPECT_EQ(Options().GraphType, 1);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_TRUE(controls_.At(ui::kIdGcYears).shown);
  // Cancel now keeps what the radio applied.
  host_->Cancel();
  EXPECT_EQ(doc_->Options().GraphPanes[1].GraphType, 1);
}

// With one period a year, each year's line would be a single point.
TEST_F(GraphComponentsPageTest, TheYearOverYearRadioNeedsMoreThanOnePeriodAYear) {
  Item().nPpy = 1;
  Open();
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdGcYearOverYear));
}

// Mode 0 is automatic, 1 automatic with zero included and 2 custom. Each value is read from the
// item straight after the click, without an Apply.
TEST_F(GraphComponentsPageTest, StoredScaleModesFollowTheRadios) {
  Open();
  Check(ui::kIdGcIncludeZero, true);
  EXPECT_EQ(Item().graphScales.Read()[0].nMode, 1);
  Check(ui::kIdGcIncludeZero, false);
  EXPECT_EQ(Item().graphScales.Read()[0].nMode, 0);
  ChooseCustom();
  EXPECT_EQ(Item().graphScales.Read()[0].nMode, 2);
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdGcMinimum));
  // Custom bounds leave no room for including zero or for scaling over all items, so both boxes
  // are disabled.
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdGcIncludeZero));
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdGcAllItems));
}

TEST_F(GraphComponentsPageTest, AMinimumNotBelowTheMaximumIsRefusedAndTheOldValueComesBack) {
  // The record holds mode, minimum and maximum: custom, from 10 to 100.
  Item().graphScales.Write()[0] = {2, 10.0, 100.0};
  Open();
  ASSERT_TRUE(controls_.IsChecked(ui::kIdGcCustom));
  // The bounds must differ: 100 equals the maximum and is refused just like 250 and the huge but
  // finite 1e308.
  for (const char* typed : {"100", "250", "1e308"}) {
    controls_.SetText(ui::kIdGcMinimum, typed);
    const std::optional<ui::PageRefusal> refused = page_->ValidateYMinimum();
    ASSERT_TRUE(refused.has_value()) << typed;
    EXPECT_EQ(refused->controlId, ui::kIdGcMinimum);
    EXPECT_EQ(refused->message, "The minimum and maximum values do not correspond.");
    // A refusal restores the page's own value as well as leaving the item alone, so the next check
    // starts from 10 again.
    EXPECT_DOUBLE_EQ(page_->YMinimum(), 10.0);
    EXPECT_DOUBLE_EQ(Item().graphScales.Read()[0].dMin, 10.0);
  }
  controls_.SetText(ui::kIdGcMaximum, "10");
  const std::optional<ui::PageRefusal> maximum = page_->ValidateYMaximum();
  ASSERT_TRUE(maximum.has_value());
  EXPECT_EQ(maximum->controlId, ui::kIdGcMaximum);
  EXPECT_DOUBLE_EQ(page_->YMaximum(), 100.0);
  controls_.SetText(ui::kIdGcMinimum, "20");
  EXPECT_FALSE(page_->ValidateYMinimum().has_value());
  EXPECT_DOUBLE_EQ(Item().graphScales.Read()[0].dMin, 20.0);
}

// RefusedInput names the control at fault: first a maximum that is no number, then 5, which lies
// below the minimum of 10. With 500 nothing is refused.
TEST_F(GraphComponentsPageTest, LettersOrCrossedBoundsRefuseTheSheetsOk) {
  Item().graphScales.Write()[0] = {2, 10.0, 100.0};
  Open();
  controls_.SetText(ui::kIdGcMaximum, "abc");
  std::optional<ui::PageRefusal> refused = page_->RefusedInput();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->controlId, ui::kIdGcMaximum);
  controls_.SetText(ui::kIdGcMaximum, "5");
  refused = page_->RefusedInput();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->message, "The minimum and maximum values do not correspond.");
  controls_.SetText(ui::kIdGcMaximum, "500");
  EXPECT_FALSE(page_->RefusedInput().has_value());
  // The periods count only while not every period is shown.
  controls_.SetText(ui::kIdGcPeriods, "x");
  EXPECT_FALSE(page_->RefusedInput().has_value());
  Check(ui::kIdGcAllPeriods, false);
  // The text is set again after the box changes, so the check does not depend on what the page's
  // update left in the field.
  controls_.SetText(ui::kIdGcPeriods, "x");
  refused = page_->RefusedInput();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->controlId, ui::kIdGcPeriods);
}

TEST_F(GraphComponentsPageTest, ApplyWritesTheWindowsRecordsAndCancelGoesBackToIt) {
  CSeriesStyle events;
  events.type = kGraphSeriesEvents;
  events.Avail = false;
  events.Display = false;
  // Styles are keyed by series type and order. This one starts unavailable and undisplayed, so
  // both flags seen after Apply come from the ticked box.
  doc_->Views().GraphComponents()[0][{kGraphSeriesEvents, 0}] = events;
  Options().ShowGrid = 0;
  Open();
  Check(ui::kIdGcGrid, true);
  Check(ui::kIdGcEvents, true);
  Type(ui::kIdGcChartTitle, "Demand");
  Type(ui::kIdGcWindowTitle, "My graph");
  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(Options().ShowGrid, 1);
  EXPECT_EQ(Options().GraphTitle, "Demand");
  const CSeriesStyle& stored = doc_->Views().GraphComponents()[0].at({kGraphSeriesEvents, 0});
  EXPECT_TRUE(stored.Avail);
  EXPECT_TRUE(stored.Display);
  // The window title is kept in the view slot, while the chart title is part of the graph pane.
  EXPECT_EQ(doc_->FindViewSlot(kGraph1)->title, "My graph");
  EXPECT_TRUE(page_->TakeTitleChange());
  // Edits after the Apply go back on Cancel, the applied ones stay.
  Type(ui::kIdGcChartTitle, "Other");
  ChooseCustom();
  ASSERT_EQ(Item().graphScales.Read()[0].nMode, 2);
  ASSERT_TRUE(page_->OnApply());
  Type(ui::kIdGcXLabel, "Months");
  controls_.SetChecked(ui::kIdGcCustom, false);
  Check(ui::kIdGcAutomatic, true);
  // The second Apply is the point to return to: title "Other" and mode 2 stay, the label "Months"
  // goes. The Automatic radio had already changed the item, so its mode must be written back.
  host_->Cancel();
  page_->OnCancel();
  EXPECT_EQ(Options().GraphTitle, "Other");
  EXPECT_EQ(Options().GraphXAxisLabel, "");
  EXPECT_EQ(Item().graphScales.Read()[0].nMode, 2);
}

// With no Apply, the scale found at opening is the one restored, here mode 0.
TEST_F(GraphComponentsPageTest, CancelWithoutApplyRestoresTheItemsScale) {
  Item().graphScales.Write()[0] = {0, 0.0, 1000.0};
  Open();
  ChooseCustom();
  EXPECT_EQ(Item().graphScales.Read()[0].nMode, 2);
  host_->Cancel();
  page_->OnCancel();
  EXPECT_EQ(Item().graphScales.Read()[0].nMode, 0);
}

// An empty stored title stands for the default one. Typing the default text therefore stores
// nothing and reports no title change.
TEST_F(GraphComponentsPageTest, TheDefaultTitleTypedIsStoredAsNoCustomTitle) {
  Open();
  const std::string kindTitle = GetViewTitle(*doc_, kGraph1);
  Type(ui::kIdGcWindowTitle, kindTitle);
  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(doc_->FindViewSlot(kGraph1)->title, "");
  EXPECT_FALSE(page_->TakeTitleChange());
}

TEST_F(GraphComponentsPageTest, SetAsDefaultCopiesTheLabelsAndDisablesItself) {
  Open();
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdSetAsDefault));
  Type(ui::kIdGcYLabel, "Units");
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdSetAsDefault));
  // The label lands in the host's settings without an Apply.
  page_->OnSetAsDefault();
  EXPECT_EQ(host_->Settings().Options.GraphPanes[1].GraphYAxisLabel, "Units");
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdSetAsDefault));
}

TEST_F(GraphComponentsPageTest, WithoutAttributeNamesTheFilterIsDisabled) {
  Open();
  EXPECT_FALSE(controls_.IsEnabled(ui::kIdGcFilter));
  // The blank name gives no entry, so three names make two attributes. The page is opened again to
  // read them.
  doc_->Definition().ReplaceFilterTypes({"Colour", "", "Size"});
  Open();
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdGcFilter));
  EXPECT_EQ(page_->Attributes().Items().size(), 2U);
}

} // namespace
} // namespace vantrel::testing
