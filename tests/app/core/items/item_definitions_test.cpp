// Definition values with their option fallbacks, and the row-data tables of an item.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

// The document names the definition columns and the item holds the values, matched by position:
// the fourth value belongs to LEADTIME. The options set here differ from one another, so a result
// shows which of them it came from.
class ItemDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.definitionNames = {"IRQ", "LOWER", "UPPER", "LEADTIME", "PRICE", "CALL"};
    doc.options.IntFCDefaultIRQ = 4;
    doc.options.Lower = 2.5;
    doc.options.Upper = 97.5;
    doc.options.SafetyStockLeadTime = 3;
    item = MakeEndItem(doc, 36);
  }
  void Values(std::vector<double> values) { item->definitionValues = std::move(values); }

  FakeDocument doc;
  std::unique_ptr<CItem> item;
};

TEST_F(ItemDefinitions, ZeroAndMissingFallBackToTheOptionOfTheName) {
  struct Case {
    std::vector<double> values;
    std::string name;
    double expected;
  };
  // An empty list stands for an item without values, where even a known name gives -9999. UPPER at
  // 0 takes the option 97.5, while IRQ at 6 keeps its own value because only 0 and -9999 fall
  // back.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0}, "UPPER", 97.5},
      {{0, -9999, 0, 0, 0, 0}, "LOWER", 2.5},
      {{0, 0, 0, 0, 0, 0}, "LEADTIME", 3.0},
      {{0, 0, 0, 0, 0, 0}, "IRQ", 4.0},
      {{0, 0, 0, 0, 0, 0}, "irq", 4.0}, // no such column: -9999, and the fallback by name ignores case
      {{6, 0, 0, 0, 0, 0}, "IRQ", 6.0},
      {{0, 0, 0, 7.5, 0, 0}, "LEADTIME", 7.5},
      {{0, 0, 0, 0, 0, 0}, "PRICE", 0.0},       // no fallback: the raw 0
      {{0, 0, 0, 0, -9999, 0}, "PRICE", -9999}, // no fallback: the raw missing value
      {{0, 0, 0, 0, 12, 0}, "PRICE", 12.0},
      {{}, "PRICE", -9999}, // the item holds no values yet
      {{}, "NOSUCH", -9999},
  };
  for (const Case& c : cases) {
    Values(c.values);
    EXPECT_EQ(item->GetDefinitionValue(c.name), c.expected) << c.name;
  }
}

// CALL is the last column, so the sixth value decides. A stored -9999 and a column the document
// does not name give the same record, with both flags set.
TEST_F(ItemDefinitions, CallDefinitionFlagsSayWhetherTheValueIsThere) {
  Values({0, 0, 0, 0, 0, 3});
  // One record serves all three calls, so each call has to overwrite the flags the previous one
  // set.
  DefinitionValueRecord record;
  EXPECT_EQ(item->GetCallDefinition(record), (DefinitionValueRecord{3.0, false, false, ""}));
  Values({0, 0, 0, 0, 0, -9999});
  EXPECT_EQ(item->GetCallDefinition(record), (DefinitionValueRecord{-9999.0, true, true, ""}));
  doc.definitionNames = {"PRICE"};
  EXPECT_EQ(item->GetCallDefinition(record), (DefinitionValueRecord{-9999.0, true, true, ""}));
}

// The last argument chooses between merging and replacing. Merging keeps period 10, overwrites 11
// with 5.0 and adds 12; replacing leaves period 20 alone. An absent row reads as an empty map.
TEST_F(ItemDefinitions, ExternalRowsSetMergeAndReplace) {
  item->SetExternalRowData(0, {{10, 1.0}, {11, 2.0}}, false);
  item->SetExternalRowData(0, {{11, 5.0}, {12, 6.0}}, true);
  EXPECT_EQ(item->externalRows.Read().at(0), (PeriodMap{{10, 1.0}, {11, 5.0}, {12, 6.0}}));
  item->SetExternalRowData(0, {{20, 9.0}}, false);
  EXPECT_EQ(item->externalRows.Read().at(0), (PeriodMap{{20, 9.0}}));
  item->SetExplanatoryRowData(3, {{1, 1.0}}, true);
  EXPECT_EQ(item->GetRowDataMap({13, 3}), (PeriodMap{{1, 1.0}}));
  EXPECT_TRUE(item->GetRowDataMap({3, 9}).empty());
}

// Each row holds its old index as its value, which shows where it went: after 1 is removed, 2
// becomes 1 and 5 becomes 2, so the earlier gap closes as well.
TEST_F(ItemDefinitions, RemovingARowRenumbersTheRestDensely) {
  for (int index : {0, 1, 2, 5}) item->externalRows.Write()[index] = {{1, double(index)}};
  item->RemoveExternalRow(1);
  EXPECT_EQ(item->externalRows.Read(), (RowValueMap{{0, {{1, 0.0}}}, {1, {{1, 2.0}}}, {2, {{1, 5.0}}}}));
  item->RemoveExternalRow(7); // absent: nothing happens
  EXPECT_EQ(item->externalRows.Read().size(), 3U);
}

// External rows are added whole: the child's row 2, which the item lacks, is created, and the
// result 2 matches the child's two rows. Calculated rows are added at one period only.
TEST_F(ItemDefinitions, AddingRowsSumsAndSkipsMissingValues) {
  auto child = MakeEndItem(doc, 36, "CHILD");
  item->externalRows.Write()[0] = {{1, 10.0}, {2, -9999.0}, {3, 4.0}};
  child->externalRows.Write()[0] = {{1, 5.0}, {2, 7.0}, {3, -9999.0}, {4, 1.0}};
  child->externalRows.Write()[2] = {{1, 8.0}};
  EXPECT_EQ(item->AddExternalRowsFrom(*child), 2);
  // 1: 10 + 5; 2: an existing -9999 counts 0; 3: the child's -9999 leaves 4; 4: inserted.
  EXPECT_EQ(item->externalRows.Read().at(0), (PeriodMap{{1, 15.0}, {2, 7.0}, {3, 4.0}, {4, 1.0}}));
  EXPECT_EQ(item->externalRows.Read().at(2), (PeriodMap{{1, 8.0}}));

  item->calculatedRows.Write()[0] = {{1, 2.0}};
  child->calculatedRows.Write()[0] = {{1, 3.0}};
  child->calculatedRows.Write()[1] = {{1, -9999.0}};
  // This row has a value only at period 5, so adding at period 1 creates it in the item with 0.
  child->calculatedRows.Write()[2] = {{5, 1.0}};
  item->calculatedRows.Write()[3] = {{1, -9999.0}};
  child->calculatedRows.Write()[3] = {{1, 4.0}};
  item->AddCalculatedValuesFrom(*child, 1);
  EXPECT_EQ(item->calculatedRows.Read().at(3).at(1), 4.0); // a missing value here counts 0, never -9999 + 4
  EXPECT_EQ(item->calculatedRows.Read().at(0).at(1), 5.0);
  EXPECT_EQ(item->calculatedRows.Read().at(1).at(1), 0.0); // created, the missing value not added
  EXPECT_EQ(item->calculatedRows.Read().at(2).at(1), 0.0); // the child has no value at the period
}

// Row 1 had nothing but period 2 and disappears with it, while row 0 keeps period 1.
TEST_F(ItemDefinitions, RemovingCalculatedValuesDropsRowsLeftEmpty) {
  item->calculatedRows.Write()[0] = {{1, 1.0}, {2, 2.0}};
  item->calculatedRows.Write()[1] = {{2, 3.0}};
  item->RemoveCalculatedValuesAt({2});
  EXPECT_EQ(item->calculatedRows.Read(), (RowValueMap{{0, {{1, 1.0}}}}));
}

// Presence is a matter of the index being in the table of that kind: 3 external, 4 calculated, 13
// explanatory, 2 conversion. The maps are empty on purpose, since a row without values still
// counts.
TEST_F(ItemDefinitions, RowPresenceByKind) {
  item->externalRows.Write()[0] = {};
  item->calculatedRows.Write()[1] = {};
  item->explanatoryRows.Write()[2] = {};
  item->conversionRows.Write()[3] = {};
  EXPECT_TRUE(item->HasRowData({3, 0}));
  EXPECT_TRUE(item->HasRowData({4, 1}));
  EXPECT_TRUE(item->HasRowData({13, 2}));
  EXPECT_TRUE(item->HasRowData({2, 3}));
  EXPECT_FALSE(item->HasRowData({5, 0})); // a blank row
  EXPECT_FALSE(item->HasRowData({3, -1}));
  EXPECT_FALSE(item->HasRowData({3, 1}));
}

TEST_F(ItemDefinitions, RowsByCode) {
  EXPECT_TRUE(item->SetExternalRowByCode("EXT1", {{1, 2.0}}));
  EXPECT_FALSE(item->SetExternalRowByCode("ext1", {{1, 2.0}})); // codes compare with case
  // The output starts with an unrelated entry to show that a successful read replaces the
  // contents; a failed read empties them.
  PeriodMap out{{9, 9.0}};
  EXPECT_TRUE(item->GetExternalRowByCode("EXT1", out));
  EXPECT_EQ(out, (PeriodMap{{1, 2.0}}));
  EXPECT_FALSE(item->GetExternalRowByCode("EXT0", out)); // in the table, but no row
  EXPECT_TRUE(out.empty());
}

// Row type 11 reads what is stored under the second key 1, and type 3 finds nothing there. With
// units on, the value is multiplied by the period's factor, 10 * 2 = 20, and a value without a
// factor reads as missing rather than unconverted.
TEST_F(ItemDefinitions, ArchiveValuesInUnits) {
  const int p = Period(2021, 1);
  item->archiveRows.Write()[0][1][4] = {{p, 10.0}, {p + 1, 10.0}};
  EXPECT_TRUE(item->HasArchiveRowValue(0, 4, 11, p));
  EXPECT_FALSE(item->HasArchiveRowValue(0, 4, 3, p));
  EXPECT_FALSE(item->HasArchiveRowValue(1, 4, 11, p));
  testing_support::ShowInUnitsWithFactors(doc, *item, {{p, 2.0}});
  EXPECT_EQ(item->GetArchiveRowValue(0, 4, 11, p), 20.0);
  EXPECT_EQ(item->GetArchiveRowValue(0, 4, 11, p + 1), -9999.0); // factor missing
  EXPECT_EQ(item->GetArchiveRowValue(0, 4, 11, p + 2), -9999.0); // no value
}

} // namespace
} // namespace vantrel
