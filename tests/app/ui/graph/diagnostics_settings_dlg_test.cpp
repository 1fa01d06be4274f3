// The diagnostics settings dialog over a document: the radio of the stored curve, Apply
// enabled only by a change, the labels box off for the correlograms, Apply writing the options
// and redrawing the open diagnostics graph, the decimals kept within 0 to 10, and letters
// refused.
#include "app/ui/graph/diagnostics_settings_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"

namespace vantrel::testing {
namespace {

using ui::CDiagnosticsSettingsDlg;
using ui::FakeDialogControls;

// The kind number by which the document finds the diagnostics graph's slot, and which a recorded
// view update carries as its first value.
constexpr int kDiagnosticsKind = 11;

// Holds one document, one set of fake controls and the dialog built over both. The dialog is
// declared last, so it is destroyed before the document and the controls it was constructed from.
class DiagnosticsSettingsDlgTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    for (const int id : {ui::kIdDiagFittedErrors, ui::kIdDiagErrorAcf, ui::kIdDiagAcf, ui::kIdDiagPacf,
                         ui::kIdDiagCumulative, ui::kIdDiagLabels, ui::kIdDiagDecimals,
                         ui::kIdDiagDecimalsSpin, ui::kIdDiagApply})
      controls_.Add(id);
  }
  // The options are written before OnInitDialog because that call fills the controls from them.
  // The same fake controls serve each dialog opened in a test, so whatever an earlier dialog left
  // in them has to be overwritten by this call.
  CDiagnosticsSettingsDlg& Open(int curve, int labels, int decimals) {
    doc_->Options().AdvDiagsGraph = curve;
    doc_->Options().AdvDiagsShowLabels = labels;
    doc_->Options().AdvDiagsPrecision = decimals;
    dialog_ = std::make_unique<CDiagnosticsSettingsDlg>(*doc_, controls_);
    dialog_->OnInitDialog();
    return *dialog_;
  }
  // Sets all five radios as a real group would, exactly one checked, and only then reports a
  // single OnChange, so the dialog never evaluates a half-made selection.
  void Choose(int radio) {
    for (const int id : {ui::kIdDiagFittedErrors, ui::kIdDiagErrorAcf, ui::kIdDiagAcf, ui::kIdDiagPacf,
                         ui::kIdDiagCumulative})
      controls_.SetChecked(id, id == radio);
    dialog_->OnChange();
  }
  void TypeDecimals(const std::string& text) {
    controls_.SetText(ui::kIdDiagDecimals, text);
    dialog_->OnChange();
  }
  bool ApplyEnabled() const { return controls_.IsEnabled(ui::kIdDiagApply); }
  // Marks the graph's slot as open with an existing, visible frame, the state in which Apply is
  // expected to send a redraw. Tests that skip this call cover the case without an update.
  void ShowDiagnosticsWindow() {
    CViewSlot* slot = doc_->FindViewSlot(kDiagnosticsKind);
    ASSERT_NE(slot, nullptr);
    slot->open = slot->frameExists = slot->frameVisible = true;
  }

  std::unique_ptr<CScriptDoc> doc_;
  FakeDialogControls controls_;
  std::unique_ptr<CDiagnosticsSettingsDlg> dialog_;
};

TEST_F(DiagnosticsSettingsDlgTest, EachStoredCurveChecksItsRadioAndAnotherValueNone) {
  // Curve 12 has no radio; it is paired with 0, which stands for no control, so all five radios
  // are expected unchecked.
  const std::pair<int, int> table[] = {{36, ui::kIdDiagFittedErrors}, {37, ui::kIdDiagErrorAcf},
                                       {38, ui::kIdDiagAcf},          {39, ui::kIdDiagPacf},
                                       {40, ui::kIdDiagCumulative},   {12, 0}};
  for (const auto& [curve, radio] : table) {
    Open(curve, 1, 3);
    for (const int id : {ui::kIdDiagFittedErrors, ui::kIdDiagErrorAcf, ui::kIdDiagAcf, ui::kIdDiagPacf,
                         ui::kIdDiagCumulative})
      EXPECT_EQ(controls_.IsChecked(id), id == radio) << curve << " " << id;
    EXPECT_EQ(controls_.Text(ui::kIdDiagDecimals), "3");
    EXPECT_TRUE(controls_.IsChecked(ui::kIdDiagLabels));
    // Filling the controls does not count as a change, not even for curve 12, where no radio
    // mirrors the stored value.
    EXPECT_FALSE(ApplyEnabled()) << curve;
    const ui::SpinRange range = controls_.GetSpinRange(ui::kIdDiagDecimalsSpin).value();
    EXPECT_EQ(range.low, 0);
    EXPECT_EQ(range.high, 10);
  }
}

TEST_F(DiagnosticsSettingsDlgTest, ApplyFollowsChangesOnlyAndTheSameDecimalsAreNoChange) {
  Open(36, 0, 4);
  TypeDecimals("4");
  EXPECT_FALSE(ApplyEnabled());
  TypeDecimals("5");
  EXPECT_TRUE(ApplyEnabled());
  // Typing the stored 4 again switches Apply off, so the button follows the difference from the
  // stored options and not the fact that something was edited.
  TypeDecimals("4");
  EXPECT_FALSE(ApplyEnabled());
  controls_.SetChecked(ui::kIdDiagLabels, true);
  dialog_->OnChange();
  EXPECT_TRUE(ApplyEnabled());
}

TEST_F(DiagnosticsSettingsDlgTest, CorrelogramsDisableTheLabelsBoxAndKeepItsState) {
  // The labels start checked so that a box that was cleared instead of merely disabled would show
  // up below.
  Open(36, 1, 2);
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdDiagLabels));
  for (const int radio : {ui::kIdDiagAcf, ui::kIdDiagErrorAcf, ui::kIdDiagPacf}) {
    Choose(radio);
    EXPECT_FALSE(controls_.IsEnabled(ui::kIdDiagLabels)) << radio;
    EXPECT_TRUE(controls_.IsChecked(ui::kIdDiagLabels));
  }
  Choose(ui::kIdDiagCumulative);
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdDiagLabels));
  Choose(ui::kIdDiagFittedErrors);
  EXPECT_TRUE(controls_.IsEnabled(ui::kIdDiagLabels));
}

TEST_F(DiagnosticsSettingsDlgTest, ApplyWritesTheOptionsRedrawsTheOpenGraphAndDisablesItself) {
  ShowDiagnosticsWindow();
  Open(36, 1, 2);
  Choose(ui::kIdDiagPacf);
  TypeDecimals("7");
  ASSERT_TRUE(ApplyEnabled());
  // Cleared after the setup so that the single update counted below can only come from Apply.
  frame_->viewUpdates.clear();
  ASSERT_TRUE(dialog_->OnApply());
  EXPECT_EQ(doc_->Options().AdvDiagsGraph, 39);
  EXPECT_EQ(doc_->Options().AdvDiagsPrecision, 7);
  // The partial autocorrelation curve disables the labels box, yet its kept check mark is still
  // written as 1.
  EXPECT_EQ(doc_->Options().AdvDiagsShowLabels, 1);
  EXPECT_TRUE(doc_->IsModified());
  ASSERT_EQ(frame_->viewUpdates.size(), 1U);
  EXPECT_EQ(frame_->viewUpdates[0].first, kDiagnosticsKind);
  EXPECT_FALSE(ApplyEnabled());
  // Cancel after Apply: what was applied stays.
  dialog_.reset();
  EXPECT_EQ(doc_->Options().AdvDiagsGraph, 39);
}

TEST_F(DiagnosticsSettingsDlgTest, WithoutAnOpenDiagnosticsGraphApplySendsNoUpdate) {
  Open(36, 0, 2);
  TypeDecimals("2");
  // Apply is called directly although nothing differs from the options: it succeeds, but leaves
  // the document unmodified.
  ASSERT_TRUE(dialog_->OnApply());
  EXPECT_FALSE(doc_->IsModified()) << "nothing changed";
  TypeDecimals("3");
  frame_->viewUpdates.clear();
  ASSERT_TRUE(dialog_->OnOK());
  EXPECT_EQ(doc_->Options().AdvDiagsPrecision, 3);
  EXPECT_TRUE(frame_->viewUpdates.empty());
}

TEST_F(DiagnosticsSettingsDlgTest, DecimalsAreClampedIntoTheSpinRangeAndLettersRefused) {
  // Numbers outside the range are moved to its nearer end, 99 to 10 and -3 to 0, and blanks around
  // a number are accepted.
  const std::pair<const char*, int> table[] = {{"99", 10}, {"-3", 0}, {"10", 10}, {" 0 ", 0}};
  for (const auto& [typed, stored] : table) {
    Open(36, 0, 2);
    TypeDecimals(typed);
    ASSERT_TRUE(dialog_->OnApply()) << typed;
    EXPECT_EQ(doc_->Options().AdvDiagsPrecision, stored) << typed;
    // The box is rewritten along with the option, so after typing 99 the user sees 10.
    EXPECT_EQ(controls_.Text(ui::kIdDiagDecimals), std::to_string(stored)) << typed;
  }
  // Clamping needs a readable integer: 99 becomes 10, but 99999999999999, too large for a 32-bit
  // int, is refused just like letters or an empty box.
  for (const char* typed : {"abc", "", "1e308", "99999999999999"}) {
    Open(36, 0, 2);
    // A valid radio change goes with the bad decimals: the curve must stay 36 and not become 38,
    // which shows that a refused Apply writes nothing at all.
    Choose(ui::kIdDiagAcf);
    TypeDecimals(typed);
    EXPECT_FALSE(dialog_->OnApply()) << typed;
    EXPECT_EQ(doc_->Options().AdvDiagsPrecision, 2) << typed;
    EXPECT_EQ(doc_->Options().AdvDiagsGraph, 36) << typed;
  }
}

TEST_F(DiagnosticsSettingsDlgTest, OkWithNoRadioKeepsAnUnknownCurve) {
  // With no radio checked there is no curve to read from the controls, so OK must store the new
  // decimals and leave 12 alone.
  Open(12, 0, 2);
  TypeDecimals("5");
  ASSERT_TRUE(dialog_->OnOK());
  EXPECT_EQ(doc_->Options().AdvDiagsGraph, 12);
  EXPECT_EQ(doc_->Options().AdvDiagsPrecision, 5);
}

} // namespace
} // namespace vantrel::testing
