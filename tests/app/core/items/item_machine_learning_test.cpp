// The inputs an item hands its machine-learning set before a run.

#include "app/core/items/item_machine_learning.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::MakeForecastItem;
using testing_support::Period;

TEST(ItemMachLearnInputs, HelperValuesAreWholeNumbersOrZero) {
  struct Case {
    double value;
    double expected;
  } const cases[] = {{1.5, 0.0}, {2.0, 2.0}, {3.0000000001, 3.0}, {-4.0, -4.0}, {-9999.0, -9999.0}};
  for (const Case& c : cases) EXPECT_EQ(HelperVariableValue(c.value), c.expected) << c.value;
}

// The document finds the helper and explanatory items through raw pointers, while the fixture owns
// them, so they have to live as long as anything looks them up. Each test adjusts the definition
// or the request first and then calls Prepare, which registers the definition and builds the set.
class ItemMachLearnSet : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.MachLearnIter = 40;
    doc.options.MachLearnMaxDepth = 3;
    doc.options.MachLearnEngineParams = {1, 2, 1, 3};
    // Helper variable H: 1.5 and 2 in the first two fitted periods, nothing after.
    helper = MakeEndItem(doc, 2, "H");
    // The factory fills a history with 1, 2, 3 and so on. These writes turn the first value into a
    // fraction, so that both outcomes of the whole-number rule show up in the prepared array.
    helper->series[0]->GetData()[0] = 1.5;
    helper->series[0]->GetData()[1] = 2.0;
    doc.helpers["H"] = helper.get();
    // E can be found by name but has no values, which is a different case from a name that is not
    // registered at all.
    empty = MakeEndItem(doc, 0, "E");
    doc.helpers["E"] = empty.get();
    explanatory = MakeEndItem(doc, 3, "X"); // 1, 2, 3
    doc.helpers["X"] = explanatory.get();
    definition.name = "M";
    definition.eventNames = {"H", "E"};
    // X is found as an item and ROW only through the row table of the request. NONE is in neither
    // place, so it should drop out of the result.
    definition.explanatoryNames = {"X", "ROW", "NONE"};
    definition.Optimize = 1;
  }
  // The definition is copied into the document on every call, so a test can change it between
  // calls. The request comes by value: its index, start, length and ROW entry are overwritten
  // here, while other fields such as holdout reach the set as the test gave them.
  std::unique_ptr<CItem> Prepare(MachLearnInputs& inputs, MachLearnRunRequest request = {}) {
    doc.machLearnDefs["M"] = definition;
    auto item = MakeForecastItem(doc, 24, "A \\ML=M");
    // The single value lies in 2020/2, one period after the fit start of 2020/1, so it has to
    // appear at index 1 of the ROW array.
    item->explanatoryRows.Write()[0] = {{Period(2020, 2), 7.0}};
    request.itemIndex = 0;
    request.fitStart = Period(2020, 1);
    request.nLen = 24;
    // The index has to match the row written into explanatoryRows above.
    request.explanatoryRows["ROW"] = 0;
    PrepareMachLearnSet(*item, request, inputs);
    return item;
  }
  FakeDocument doc;
  MachLearnModelDef definition;
  std::unique_ptr<CItem> helper;
  std::unique_ptr<CItem> empty;
  std::unique_ptr<CItem> explanatory;
};

TEST_F(ItemMachLearnSet, ArraysOfHelperAndExplanatoryVariables) {
  MachLearnInputs inputs;
  auto item = Prepare(inputs);
  ASSERT_TRUE(item->mlSet);
  // The item owns the set, so this reference is good only while the item lives.
  const MACHLEARNSET& set = *item->mlSet;
  // One helper with history (E has none and is reported), two explanatory series.
  ASSERT_EQ(set.nEventSchedules, 1);
  EXPECT_EQ(inputs.helperNames, std::vector<std::string>{"H"});
  ASSERT_EQ(inputs.helperValues[0].size(), 36u); // 24 fitted values and the horizon of 12
  EXPECT_EQ(set.ppdEventSchedules[0][0], 0.0);   // 1.5 is no whole number
  EXPECT_EQ(set.ppdEventSchedules[0][1], 2.0);
  // H has two values, so index 2 is the first one without data. It stays -9999 and is not turned
  // into zero, unlike the fraction at index 0.
  EXPECT_EQ(set.ppdEventSchedules[0][2], -9999.0);
  ASSERT_EQ(set.nExplVars, 2);
  // Names keep the order of the definition, and a name's position is also its row in ppdExplVars:
  // X is row 0 and ROW is row 1.
  EXPECT_EQ(inputs.explanatoryNames, (std::vector<std::string>{"X", "ROW"}));
  EXPECT_EQ(set.ppdExplVars[0][2], 3.0);
  EXPECT_EQ(set.ppdExplVars[0][3], -9999.0);
  EXPECT_EQ(set.ppdExplVars[1][0], -9999.0);
  EXPECT_EQ(set.ppdExplVars[1][1], 7.0);
  // Just E causes a message; the unknown explanatory name NONE is dropped silently.
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].text, "Warning - helper variable E is not valid");
}

TEST_F(ItemMachLearnSet, TuningFromTheSettingsOrTheDefinition) {
  {
    MachLearnInputs inputs;
    MachLearnRunRequest request;
    request.holdout = 6;
    auto item = Prepare(inputs, request);
    const MACHLEARNSET& set = *item->mlSet;
    // Optimize is 1 from SetUp, so rounds and depth come from the document's options, 40 and 3.
    EXPECT_EQ(set.nRounds, 40);
    EXPECT_EQ(set.nMaxDepth, 3);
    EXPECT_EQ(set.bOptimize, 1);
    EXPECT_EQ(set.nTestPeriods, 6);
    EXPECT_EQ(set.nMaxDepthSquared, 3);
    EXPECT_EQ(set.sModelItem, "A");
  }
  // With Optimize at 0 the definition's 90 and 5 replace the 40 and 3 of the options. The change
  // takes effect because the next Prepare registers the definition again.
  definition.Optimize = 0; // the definition's own rounds and depth
  definition.Iterations = 90;
  definition.MaxDepth = 5;
  MachLearnInputs inputs;
  auto item = Prepare(inputs);
  EXPECT_EQ(item->mlSet->nRounds, 90);
  EXPECT_EQ(item->mlSet->nMaxDepth, 5);
  EXPECT_EQ(item->mlSet->bOptimize, 0);
}

TEST_F(ItemMachLearnSet, NoDefinitionAndNoModelIsReported) {
  // The line has no \ML modifier and Prepare is bypassed, so no definition is registered either.
  auto item = MakeForecastItem(doc, 24, "A");
  MachLearnInputs inputs;
  MachLearnRunRequest request;
  request.nLen = 24;
  PrepareMachLearnSet(*item, request, inputs);
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].id, 34311);
  ASSERT_TRUE(item->mlSet); // the set is still made, with the settings' tuning
  EXPECT_EQ(item->mlSet->nRounds, 40);
}

// A model text of the size and shape a booster writes: many trees of the same keys.
std::string ModelText() {
  std::string text = "{\"learner\":{\"gradient_booster\":{\"model\":{\"trees\":[";
  for (int tree = 0; tree < 60; ++tree) {
    // The id and the first split value differ from tree to tree while the keys repeat, which gives
    // the packer much to save without making the trees identical.
    text += "{\"id\":" + std::to_string(tree) + ",\"split_conditions\":[" + std::to_string(tree * 0.37) +
            "E1,4.9613514E1],\"left_children\":[1,-1,-1]},";
  }
  // Each tree ends in a comma, so the empty object closes the list and keeps the text well-formed
  // JSON.
  return text + "{}]}}}}";
}

TEST(ItemMachLearnDump, PackedDumpGivesBackTheSameText) {
  MACHLEARNSET set;
  set.sModelDump = ModelText();
  // Packing replaces sModelDump in place, so the original text has to be copied first.
  const std::string text = set.sModelDump;
  PackModelDump(set);
  EXPECT_TRUE(IsModelDumpPacked(set));
  EXPECT_LT(set.sModelDump.size(), text.size() / 3);
  EXPECT_EQ(ModelDumpText(set), text);
  PackModelDump(set); // packing again changes nothing
  EXPECT_EQ(ModelDumpText(set), text);
  UnpackModelDump(set);
  EXPECT_FALSE(IsModelDumpPacked(set));
  EXPECT_EQ(set.sModelDump, text);
  UnpackModelDump(set); // nor does unpacking a text
  EXPECT_EQ(set.sModelDump, text);
}

TEST(ItemMachLearnDump, EmptyDumpStaysEmptyAndResetClearsAPackedOne) {
  MACHLEARNSET set;
  // An empty dump is not marked as packed, so there is one form of "no dump" and callers can test
  // it with empty().
  PackModelDump(set);
  EXPECT_TRUE(set.sModelDump.empty());
  EXPECT_FALSE(IsModelDumpPacked(set));
  EXPECT_EQ(ModelDumpText(set), "");
  set.sModelDump = ModelText();
  PackModelDump(set);
  // The packed state has to travel with the bytes; otherwise the copy would hand out packed bytes
  // as if they were text.
  const MACHLEARNSET copy = set; // a copy carries the packed dump along
  EXPECT_EQ(ModelDumpText(copy), ModelText());
  set.Reset();
  EXPECT_TRUE(set.sModelDump.empty());
}

TEST(ItemMachLearnDump, DamagedPackedDumpIsReported) {
  MACHLEARNSET set;
  set.sModelDump = ModelText();
  PackModelDump(set);
  // Cutting the tail leaves a dump that still counts as packed but cannot be restored in full.
  // Reading it throws instead of returning a shortened text.
  set.sModelDump.resize(set.sModelDump.size() - 10);
  EXPECT_THROW(ModelDumpText(set), std::runtime_error);
}

// Releasing the workspace drops the boosters and the tree maps and packs the dump; the set's
// fields stay.
TEST_F(ItemMachLearnSet, ReleasedWorkspaceKeepsTheSetAndItsDump) {
  MachLearnInputs inputs;
  auto item = Prepare(inputs);
  ASSERT_TRUE(item->mlSet);
  item->mlSet->sModelDump = ModelText();
  item->mlSet->bModelValid = 1;
  item->mlSet->nRoundsUsed = 12;
  // The workspace borrows the set from the item. The release must leave this pointer in place, as
  // the check further down expects.
  item->mlSpace.pSet = item->mlSet.get();
  item->mlSpace.vecTrees.assign(4, MLTREE{{0, MLTREENODE{}}});
  item->mlSpace.mapFeatures[2].nSplits = 3;
  ReleaseMachLearnWorkspace(*item);
  EXPECT_TRUE(item->mlSpace.vecTrees.empty());
  EXPECT_TRUE(item->mlSpace.mapFeatures.empty());
  EXPECT_FALSE(item->mlSet->hBooster);
  EXPECT_FALSE(item->mlSet->hWarmBooster);
  EXPECT_EQ(item->mlSpace.pSet, item->mlSet.get());
  EXPECT_EQ(item->mlSet->bModelValid, 1);
  EXPECT_EQ(item->mlSet->nRoundsUsed, 12);
  EXPECT_EQ(item->mlSet->nEventSchedules, 1);
  // ModelDumpText reads a packed or a plain dump alike, so the comparison works on the text
  // whatever form is stored.
  EXPECT_EQ(ModelDumpText(*item->mlSet), ModelText());
}

} // namespace
} // namespace vantrel
