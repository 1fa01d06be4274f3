// ValidateModifiers outcomes, model changes and the confidence-percentile sources.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::FakeMessage;
using testing_support::MakeForecastItem;

// The project's limits of 2.5 and 97.5 differ from the item's own LOWER=5, so a result shows which
// source it came from. Tests pass new modifier text to ValidateModifiers and then look at the
// line, the options, the messages and the fit length, where 0 means an emptied forecast.
class ItemValidateModifiers : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.Lower = 2.5;
    doc.options.Upper = 97.5;
    item = MakeForecastItem(doc, 36, "WIDGET \\LOWER=5");
    // The line in the canonical form the checks write back.
    item->line.Normalize();
    canonical = item->line.szText;
  }
  // Order and repeats are kept, so a comparison also checks how many messages were sent.
  std::vector<int> MessageIds() const {
    std::vector<int> ids;
    for (const FakeMessage& m : doc.messages) ids.push_back(m.id);
    return ids;
  }

  FakeDocument doc;
  std::unique_ptr<CItem> item;
  std::string canonical;
};

TEST_F(ItemValidateModifiers, DocumentCheckFailureChangesNothing) {
  doc.checkResult = 4711;
  EXPECT_EQ(item->ValidateModifiers(3, "\\UPPER=90", true), 4711);
  EXPECT_EQ(item->line.szText, canonical);
  EXPECT_GT(item->GetFitLength(), 0);
  // checkResult still holds 4711, so the 0 below shows that the document was not asked. The single
  // checked text comes from the first call.
  doc.collaborationType = 1; // with collaboration the document does not check
  EXPECT_EQ(item->ValidateModifiers(3, "\\UPPER=90", true), 0);
  EXPECT_EQ(doc.checkedTexts.size(), 1U);
}

TEST_F(ItemValidateModifiers, ACorrectedTextIsStoredAndTheForecastEmptied) {
  EXPECT_EQ(item->ValidateModifiers(3, "\\UPPER=90", true), 0);
  EXPECT_NE(item->line.szText.find("UPPER=90"), std::string::npos);
  // The new text replaces the whole set of modifiers, so LOWER goes because the text does not
  // repeat it.
  EXPECT_EQ(item->line.szText.find("LOWER"), std::string::npos);
  EXPECT_EQ(item->GetFitLength(), 0);
  EXPECT_TRUE(item->bForecastPending);
  EXPECT_TRUE(item->bNeedsReconcile);
  EXPECT_EQ(doc.modifierMarks, 1);
  EXPECT_TRUE(doc.messages.empty()); // the advisory needs the debug keys
}

TEST_F(ItemValidateModifiers, TheSameTextLeavesTheForecast) {
  // Cleared first, so that the check below can tell whether the call set it.
  item->bForecastPending = false;
  EXPECT_EQ(item->ValidateModifiers(3, "\\LOWER=5", true), 0);
  EXPECT_GT(item->GetFitLength(), 0);
  EXPECT_FALSE(item->bForecastPending);
  EXPECT_EQ(doc.modifierMarks, 0);
}

TEST_F(ItemValidateModifiers, WithoutAnnounceNothingIsStored) {
  EXPECT_EQ(item->ValidateModifiers(3, "\\UPPER=90", false), 0);
  // The forecast stays although the options have already changed to the new text. A caller that
  // only wants to test a text has to expect changed options.
  EXPECT_GT(item->GetFitLength(), 0);
  EXPECT_EQ(doc.modifierMarks, 0);
  EXPECT_TRUE(item->line.options.bUpper); // the options are those of the new text
}

TEST_F(ItemValidateModifiers, InvalidPowerIsResetToOne) {
  item->series[0]->GetData()[4] = 0.0; // a zero value: no logarithm
  // An unusable power is reported but is no failure: the result is 0 and the power falls back to
  // 1. The stored text then has no \POW, which makes it equal to the canonical line.
  EXPECT_EQ(item->ValidateModifiers(3, "\\LOWER=5 \\POW=LOG", true), 0);
  EXPECT_EQ(item->line.options.dPow, 1.0);
  EXPECT_EQ(MessageIds(), (std::vector<int>{37070}));
  EXPECT_EQ(item->line.szText, canonical);
}

TEST_F(ItemValidateModifiers, MissingModelDefinitionRestoresTheOldLine) {
  // The result is the id of the message. The old line returns complete with its options, so the
  // existing forecast still fits it.
  EXPECT_EQ(item->ValidateModifiers(3, "\\DR=Nothing", true), 34311);
  EXPECT_EQ(MessageIds(), (std::vector<int>{34311}));
  EXPECT_EQ(doc.messages[0].text,
            "Error - Can't fit model \\DR=Nothing. Switching to expert selection instead.");
  EXPECT_EQ(item->line.szText, canonical);
  EXPECT_TRUE(item->line.options.bLower);
  EXPECT_GT(item->GetFitLength(), 0);
  EXPECT_FALSE(item->line.options.bDynRegr);
}

TEST_F(ItemValidateModifiers, FoundDefinitionsTakeTheirStoredSpelling) {
  doc.componentDefs["Comp1"].name = "Comp1";
  // The lookup ignores case, and the option takes the name from the definition rather than the one
  // typed.
  EXPECT_EQ(item->ValidateModifiers(3, "\\COMP=COMP1", true), 0);
  EXPECT_EQ(item->line.options.szComponent, "Comp1");
}

TEST_F(ItemValidateModifiers, LimitsImportedThroughDefinitionsAreRejected) {
  doc.limitsThroughDefinitions = true;
  EXPECT_EQ(item->ValidateModifiers(3, "\\LOWER=5 \\UPPER=95", true), 37261);
  // Each rejected modifier sends its own message with the same id. UPPER is the second one.
  EXPECT_EQ(MessageIds(), (std::vector<int>{37261, 37261}));
  EXPECT_EQ(doc.messages[1].text,
            "Error - UPPER modifier not supported when UPPER, LOWER, and LEADTIME values are "
            "being imported via Definitions");
  EXPECT_FALSE(item->line.options.bLower);
  EXPECT_FALSE(item->line.options.bUpper);
  EXPECT_GT(item->GetFitLength(), 0); // the forecast is untouched

  doc.messages.clear();
  EXPECT_EQ(item->ValidateModifiers(3, "\\LEADTIME=2", true), 37261);
  EXPECT_EQ(MessageIds(), (std::vector<int>{37261}));
  EXPECT_FALSE(item->line.options.bLeadTime);
}

TEST_F(ItemValidateModifiers, StartAfterTheHistoryIsIgnored) {
  // The history ends in 2022/12, so a start in 2024 leaves nothing to fit. The modifier is dropped
  // with a message, and the call still succeeds.
  EXPECT_EQ(item->ValidateModifiers(3, "\\START(2024;1)", true), 0);
  EXPECT_EQ(MessageIds(), (std::vector<int>{34258}));
  EXPECT_EQ(item->line.options.nStart, kNoPeriod);
  // The blank that separated the name from its modifiers remains. LOWER is gone too, since the new
  // text did not include it.
  EXPECT_EQ(item->line.szText, "WIDGET ");
}

TEST_F(ItemValidateModifiers, OutlierModeOfTheItemMovesTheDocumentMode) {
  doc.outlierMode = 0;
  EXPECT_EQ(item->ValidateModifiers(3, "\\OUTLIER=CORRECT", true), 0);
  EXPECT_EQ(doc.outlierMode, 2);
  // The document's mode also goes down, from 2 to 1; it does not stay at the highest mode seen.
  EXPECT_EQ(item->ValidateModifiers(3, "\\OUTLIER=DETECT", true), 0);
  EXPECT_EQ(doc.outlierMode, 1);
}

TEST_F(ItemValidateModifiers, ChangeModelClearsDiscontinue) {
  item->SetLineText("WIDGET \\DISCONT", true);
  // Giving the item a model takes \DISCONT off the line and empties the forecast, so a new fit is
  // needed afterwards.
  ASSERT_EQ(item->ChangeModel("\\EXSM=LA"), 0) << item->line.szText;
  ASSERT_NE(item->line.pModel, nullptr) << item->line.szText << "|" << item->line.nResult;
  EXPECT_FALSE(item->line.options.bDiscont);
  EXPECT_EQ(item->line.pModel->GetType(), kModelExSm);
  EXPECT_EQ(item->GetFitLength(), 0);
}

TEST_F(ItemValidateModifiers, PercentileSources) {
  // The names and the item's definitionValues are matched by position, LOWER first.
  doc.definitionNames = {"LOWER", "UPPER"};
  item->SetLineText("WIDGET \\LOWER=5 \\UPPER=90", true);
  item->definitionValues = {1.0, 99.0};
  EXPECT_EQ(item->GetLowerPercentile(), 1.0);
  EXPECT_EQ(item->GetUpperPercentile(), 99.0);
  item->definitionValues = {0.0, 0.0}; // 0: the project's options, not the line's
  EXPECT_EQ(item->GetLowerPercentile(), 2.5);
  EXPECT_EQ(item->GetUpperPercentile(), 97.5);
  item->definitionValues = {-9999.0, -9999.0}; // missing: the line's
  EXPECT_EQ(item->GetLowerPercentile(), 5.0);
  EXPECT_EQ(item->GetUpperPercentile(), 90.0);
  // With the definition values still missing and no modifiers on the line, the project's options
  // are the last resort.
  item->SetLineText("WIDGET", true);
  EXPECT_EQ(item->GetLowerPercentile(), 2.5);
  EXPECT_EQ(item->GetUpperPercentile(), 97.5);
}

} // namespace
} // namespace vantrel
