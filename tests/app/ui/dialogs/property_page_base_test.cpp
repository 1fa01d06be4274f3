/*
 * Checks the rows of a property page, each a check box, an edit and a spin bound to an int option
 * and, for some, to a second int for the precision. The usual order is OpenPage, AddCheckRow to
 * bind, WriteCheckRows to show the values, then changes to the fake controls and ApplyRows to read
 * them back. A checked row stores its width as it is, an unchecked one as the bitwise complement,
 * so one int carries both the state and the number.
 */
#include "app/ui/dialogs/property_page_base.h"

#include <gtest/gtest.h>

#include "app/ui/dialogs/dialog_base.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kCheck = 1100;
constexpr int kEdit = 1200;
constexpr int kSpin = 1300;
constexpr int kCheck2 = 1101;
constexpr int kEdit2 = 1201;
constexpr int kSpin2 = 1301;

// The rows alone: no other control of the page follows them or compares with the defaults.
using RowsOnlyPage = PropertyPageBase;

class PropertyPageBaseTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    // The ids 9998 and 9999 are left out on purpose, as later tests use them for controls a page
    // does not have.
    for (const int id : {kCheck, kEdit, kSpin, kCheck2, kEdit2, kSpin2, kIdPrecisionMode, kIdWidthMode})
      controls_.Add(id);
  }
  // A page over the document with the two radios set as given (precision, width).
  std::unique_ptr<PropertyPageBase> OpenPage(bool precision) {
    auto page = std::make_unique<RowsOnlyPage>(*doc_, 500, controls_);
    controls_.At(kIdPrecisionMode).checked = precision;
    controls_.At(kIdWidthMode).checked = !precision;
    // The page's radios as its data exchange sets them, then the rows shown.
    page->OnWidthMode();
    // Comes after the mode is set, since changes are counted as modifications only once the page
    // is ready.
    page->SetReady(true);
    return page;
  }

  // Rows keep the addresses of options inside this document, so it has to outlive the pages, which
  // are locals of each test.
  std::unique_ptr<CScriptDoc> doc_;
  FakeDialogControls controls_;
};

TEST_F(PropertyPageBaseTest, AnUncheckedRowKeepsItsTypedWidthInTheSign) {
  int& width = doc_->Options().Decimals;
  // An unchecked width of 12: the complement of 12 is -13.
  width = -13;
  auto page = OpenPage(false);
  page->AddCheckRow(&width, nullptr, kCheck, kEdit, kSpin);
  page->WriteCheckRows();
  EXPECT_FALSE(controls_.At(kCheck).checked);
  EXPECT_EQ(controls_.At(kEdit).text, "12");
  EXPECT_FALSE(controls_.At(kEdit).enabled) << "the edit of an unchecked row is off";
  EXPECT_EQ(controls_.At(kSpin).spin->high, 256) << "widths";

  page->ApplyRows();
  EXPECT_EQ(width, -13) << "left unchecked, unchanged";
  // Only the box changes; the 12 already shown in the edit becomes the stored width.
  controls_.At(kCheck).checked = true;
  page->ApplyRows();
  EXPECT_EQ(width, 12);
}

TEST_F(PropertyPageBaseTest, ZeroUncheckedIsStoredAsMinusOne) {
  int& width = doc_->Options().Decimals;
  width = 0;
  auto page = OpenPage(false);
  page->AddCheckRow(&width, nullptr, kCheck, kEdit, kSpin);
  page->WriteCheckRows();
  EXPECT_TRUE(controls_.At(kCheck).checked);
  // The complement of 0 is -1, so an unchecked 0 stays different from a checked one, which a plain
  // minus sign could not do.
  controls_.At(kCheck).checked = false;
  page->ApplyRows();
  EXPECT_EQ(width, -1);
}

TEST_F(PropertyPageBaseTest, SwitchingBetweenWidthAndPrecisionKeepsTypedWidths) {
  int& width = doc_->Options().Decimals;
  int& precision = doc_->Options().PercentPrecision;
  // Serves only as a second int to bind, for a row without a precision.
  int& plainWidth = doc_->Options().MaskPassword;
  width = 10;
  precision = 2;
  plainWidth = 8;
  auto page = OpenPage(false);
  page->AddCheckRow(&width, &precision, kCheck, kEdit, kSpin);
  page->AddCheckRow(&plainWidth, nullptr, kCheck2, kEdit2, kSpin2);
  page->WriteCheckRows();
  // Typed but not applied: the page has to take these texts over when the mode changes, or they
  // would be lost as the edit is refilled with the precision.
  controls_.At(kEdit).text = "15"; // typed widths
  controls_.At(kEdit2).text = "9";

  // The fake has no radio groups, so both flags are set by hand before the handler is called.
  controls_.At(kIdPrecisionMode).checked = true;
  controls_.At(kIdWidthMode).checked = false;
  page->OnPrecisionMode();
  EXPECT_EQ(controls_.At(kEdit).text, "2") << "the precision";
  EXPECT_EQ(controls_.At(kSpin).spin->high, 14);
  EXPECT_FALSE(controls_.At(kEdit2).shown) << "a row without a precision hides its edit";
  EXPECT_FALSE(controls_.At(kSpin2).shown);
  controls_.At(kEdit).text = "3";
  page->OnPrecisionMode(); // the radio that was already on changes nothing
  EXPECT_EQ(controls_.At(kEdit).text, "3");

  controls_.At(kIdPrecisionMode).checked = false;
  controls_.At(kIdWidthMode).checked = true;
  page->OnWidthMode();
  EXPECT_EQ(controls_.At(kEdit).text, "15");
  EXPECT_TRUE(controls_.At(kEdit2).shown);
  EXPECT_EQ(controls_.At(kEdit2).text, "9");
  // Widths are showing now, yet the precision 3 typed before the switch back must be stored as
  // well.
  page->ApplyRows();
  EXPECT_EQ(width, 15);
  EXPECT_EQ(precision, 3);
  EXPECT_EQ(plainWidth, 9);
}

TEST_F(PropertyPageBaseTest, CancelAfterApplyRestoresTheAppliedState) {
  int& width = doc_->Options().Decimals;
  width = 4;
  AppSettings().Options.Decimals = 6;
  auto page = OpenPage(false);
  page->AddCheckRow(&width, nullptr, kCheck, kEdit, kSpin);
  page->WriteCheckRows();
  controls_.At(kEdit).text = "7";
  page->ApplyRows();
  ASSERT_EQ(width, 7);
  // Cancel has to undo this too, so an Apply must record the application's settings along with the
  // document's options.
  AppSettings().Options.Decimals = 9; // a page changed the settings after the Apply
  controls_.At(kEdit).text = "11";
  // Writes the row into the option without setting a new point to return to, as ApplyRows does;
  // that is why Cancel goes back to 7 and not 11.
  page->StoreCheckRows();
  ASSERT_EQ(width, 11);
  page->Cancel();
  EXPECT_EQ(doc_->Options().Decimals, 7) << "the state of the Apply, not of the construction";
  EXPECT_EQ(AppSettings().Options.Decimals, 6);
}

TEST_F(PropertyPageBaseTest, ModifiedOnlyOnceReadyAndAllRowsCheckedOnAnEmptyPage) {
  // Built directly, because OpenPage would already make the page ready.
  RowsOnlyPage page(*doc_, 500, controls_);
  EXPECT_TRUE(page.AreAllRowsChecked());
  page.SetModifiedIfReady();
  EXPECT_FALSE(page.Modified()) << "notifications while filling are ignored";
  page.SetReady(true);
  page.SetModifiedIfReady();
  EXPECT_TRUE(page.Modified());
  // An unchecked 0, so checking the box must give 0.
  int option = -1;
  page.AddCheckRow(&option, nullptr, kCheck, 9999, 9998); // no edit or spin on the page
  page.WriteCheckRows();
  EXPECT_FALSE(page.AreAllRowsChecked());
  controls_.At(kCheck).checked = true;
  page.ApplyRows();
  EXPECT_EQ(option, 0) << "the value is kept and written back without an edit";
}

// A width typed into a checked row is stored as the page reads it: an empty text or one
// without a leading number as 0, the leading number otherwise, held within the spin's range,
// and the row stays checked whatever was typed (a negative width once turned it off).
TEST_F(PropertyPageBaseTest, ATypedWidthIsReadAsTheLeadingNumberOrZeroWithinTheSpin) {
  struct Case {
    const char* typed;
    int stored;
  };
  // "-5" is read as -5 and raised to 0, and "300" is lowered to the spin's upper end of 256.
  const Case cases[] = {{"", 0}, {"abc", 0}, {"7x", 7}, {"15", 15}, {"-5", 0}, {"300", 256}};
  for (const Case& c : cases) {
    int& width = doc_->Options().Decimals;
    width = 10;
    auto page = OpenPage(false);
    page->AddCheckRow(&width, nullptr, kCheck, kEdit, kSpin);
    page->WriteCheckRows();
    controls_.At(kEdit).text = c.typed;
    page->ApplyRows();
    EXPECT_EQ(width, c.stored) << "typed '" << c.typed << "'";
  }
  EXPECT_EQ(kPropertyPageEditReading, EditTextReading::LeadingNumberOrZero);
}

TEST_F(PropertyPageBaseTest, ARowWithoutAnEditKeepsItsWidthEvenBeyondTheSpin) {
  int& width = doc_->Options().Decimals;
  width = 1000;
  auto page = OpenPage(false);
  page->AddCheckRow(&width, nullptr, kCheck, 9999, 9998);
  page->WriteCheckRows();
  page->ApplyRows();
  // With no edit to read, the width is not held to the spin's range, so 1000 passes through
  // although widths end at 256.
  EXPECT_EQ(width, 1000);
  controls_.At(kCheck).checked = false;
  page->ApplyRows();
  // Unchecking keeps the number as well: the complement of 1000 is -1001.
  EXPECT_EQ(width, ~1000);
}

TEST_F(PropertyPageBaseTest, ADialogWithoutADocumentKeepsTheOptionDefaults) {
  doc_->Options().Decimals = 5;
  const DialogBase withDocument(doc_.get(), 117);
  // The same address, not equal values: changes made through this pointer reach the document.
  EXPECT_EQ(withDocument.DocumentOptions(), &doc_->Options());
  EXPECT_EQ(withDocument.OptionsCopy().Decimals, 5);
  const DialogBase without(149);
  EXPECT_EQ(without.Document(), nullptr);
  // Without a document there is no options object to point to, so a caller must check for null,
  // while OptionsCopy gives usable values in both cases.
  EXPECT_EQ(without.DocumentOptions(), nullptr);
  EXPECT_EQ(without.OptionsCopy().Decimals, _inivalex().Decimals);
  EXPECT_FALSE(without.Initialised());
}

} // namespace
} // namespace vantrel::ui
