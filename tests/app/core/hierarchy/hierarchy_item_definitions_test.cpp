// Unit factors, filter values and definitions from input records: values reach the end items
// per slot, group records are kept by path, and the first error empties all side data.

#include "app/core/hierarchy/hierarchy_item_definitions.h"

#include <gtest/gtest.h>

#include "app/core/items/item_records.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using Records = std::map<ItemPath, InputItemRecord>;

// Packs one input record from the three maps that the slots read: unit factors, filter values and
// definitions. The maps come in by value and are moved into the record. Per-period factor tables
// and the int and text forms of definitions stay empty here; tests that need them set them on the
// record afterwards.
InputItemRecord Record(std::map<std::string, double> units, std::map<std::string, AttributeValue> filters,
                       std::map<std::string, double> definitions) {
  InputItemRecord record;
  record.unitFactors = std::move(units);
  record.attributes = std::move(filters);
  record.definitions = std::move(definitions);
  return record;
}

class ItemDefinitionsTest : public HierarchyTest {
 protected:
  void SetUp() override {
    // The two end items have paths of two levels, {"G", "A"} and {"G", "B"}, which matches the
    // databaseLevels of 2 set below.
    Build({"_GROUP=G", "A", "B", "_END"});
    // The description differs from the name so that a path can reach the group as "Region" as well
    // as "G".
    Item(IndexOf("G")).strDescription = "Region";
    shell.databaseLevels = 2;
    // The path map is built after the tree, since the records are matched to items by path.
    hierarchy.RefreshPathItemMap();
  }
  CItem& A() { return Item(IndexOf("A")); }
  CItem& B() { return Item(IndexOf("B")); }

  ItemDefinitionTables tables;
};

TEST_F(ItemDefinitionsTest, EachSlotAppliesOnlyItsKind) {
  const AttributeValue red{1, 2.0, "red"};
  // "Colour" is given for A only, and the definition names differ in case between the records
  // ("irq" and "IRQ"), so the expectations below also cover gaps and the merging of names.
  const Records records{
      {{"G", "A"}, Record({{"Cases", 12.0}}, {{"Colour", red}}, {{"irq", 6.0}, {"moq", 2.0}})},
      {{"G", "B"}, Record({{"Cases", 24.0}}, {}, {{"IRQ", 3.0}})}};
  struct Case {
    int slot;
    bool units, filters, definitions;
  };
  // Slot 0 applies all three kinds, 3 the units, 9 the filters and 10 the definitions. Slot 5
  // applies none of them and still returns 0.
  for (const Case c : {Case{0, true, true, true}, Case{3, true, false, false}, Case{9, false, true, false},
                       Case{10, false, false, true}, Case{5, false, false, false}}) {
    SCOPED_TRACE(c.slot);
    // The same tree serves every case, so values left by the case before must go first. Otherwise
    // the checks that a kind was not applied would find old data.
    hierarchy.ClearAncillaryValues();
    hierarchy.ClearFilterValues();
    A().conversionRows.Reset();
    B().conversionRows.Reset();
    tables = ItemDefinitionTables{};
    ASSERT_EQ(hierarchy.ApplyItemDefinitions(c.slot, records, tables), 0);
    // Unit index 0 is taken by "Default", so "Cases", the first name from the records, gets index
    // 1.
    EXPECT_EQ(A().conversionRows.Read().count(1), c.units ? 1U : 0U);
    if (c.units) {
      EXPECT_DOUBLE_EQ(A().conversionRows.Read().at(1).dFactor, 12.0);
      EXPECT_DOUBLE_EQ(B().conversionRows.Read().at(1).dFactor, 24.0);
      EXPECT_EQ(tables.unitsNames, (std::vector<std::string>{"Default", "Cases"}));
    }
    // B has no Colour: a missing value record keeps its place.
    EXPECT_EQ(A().attributeValues,
              c.filters ? std::vector<AttributeValue>{red} : std::vector<AttributeValue>{});
    EXPECT_EQ(B().attributeValues,
              c.filters ? std::vector<AttributeValue>{AttributeValue{}} : std::vector<AttributeValue>{});
    if (c.definitions) {
      // Names are upper-cased and merged: "irq" of A and "IRQ" of B share column 0, and "moq"
      // becomes column 1.
      EXPECT_EQ(tables.definitionNames, (std::vector<std::string>{"IRQ", "MOQ"}));
      EXPECT_EQ(tables.definitionIndex.at("MOQ"), 1);
      EXPECT_EQ(A().definitionValues, (std::vector<double>{6.0, 2.0}));
      // B gives no MOQ, so its second column holds kMissingValue. The vector keeps the full length
      // because values are found by column and not by name.
      EXPECT_EQ(B().definitionValues, (std::vector<double>{3.0, kMissingValue}));
    } else {
      EXPECT_TRUE(A().definitionValues.empty());
    }
  }
  EXPECT_TRUE(shell.errors.empty());
}

TEST_F(ItemDefinitionsTest, GroupRecordsAndUnknownPaths) {
  const Records records{
      {{"NULL", "B"}, Record({}, {{"Colour", AttributeValue{2, 3.0, "blue"}}}, {})}, // no depth-0 "B"
      {{"Region", ""}, Record({}, {{"Colour", AttributeValue{4, 5.0, "green"}}}, {})},
      {{"G", "NULL"}, Record({}, {}, {{"IRQ", 6.0}, {"MOQ", 4.0}})}};
  // A path that finds no item gives a warning and not an error, so the call still returns 0.
  ASSERT_EQ(hierarchy.ApplyItemDefinitions(0, records, tables), 0);
  // In path order: the group G (no Colour of its own), then the partial path by description.
  ASSERT_EQ(tables.groupFilterRecords.size(), 2U);
  EXPECT_EQ(tables.groupFilterRecords[0].first, (ItemPath{"G", "NULL"}));
  // The group's record is listed although it has no Colour; an empty AttributeValue fills the
  // column.
  EXPECT_EQ(tables.groupFilterRecords[0].second, std::vector<AttributeValue>{AttributeValue{}});
  EXPECT_EQ(tables.groupFilterRecords[1].first, (ItemPath{"Region", ""}));
  EXPECT_EQ(tables.groupFilterRecords[1].second[0].strValue, "green");
  // IRQ of a group is ignored with a warning.
  EXPECT_EQ(tables.groupDefinitionValues.at({"G", "NULL"}), (std::vector<double>{kMissingValue, 4.0}));
  // One message is about the ignored IRQ and carries the group's index. The other is about the
  // unknown path; it has no item to point to, so its index is -1 and the text names the path.
  ASSERT_EQ(shell.messages.size(), 2U);
  EXPECT_EQ(shell.messages[0].second, IndexOf("G"));
  EXPECT_NE(shell.messages[1].first.find("NULL > B"), std::string::npos);
  EXPECT_EQ(shell.messages[1].second, -1);
  EXPECT_TRUE(shell.errors.empty());
}

TEST_F(ItemDefinitionsTest, MissingFactorIsZeroOnlyWithSparseConversions) {
  const Records records{{{"G", "A"}, Record({{"Cases", 12.0}}, {}, {})},
                        {{"G", "B"}, Record({{"Cases", 0.0}}, {}, {})}};
  // With this option on, B's factor of 0 is accepted: it is stored as 0, the call succeeds and one
  // message is left.
  doc.options.AllowSparseConv = 1;
  ASSERT_EQ(hierarchy.ApplyItemDefinitions(3, records, tables), 0);
  EXPECT_DOUBLE_EQ(B().conversionRows.Read().at(1).dFactor, 0.0);
  EXPECT_EQ(shell.messages.size(), 1U);
}

// A failed import of one kind leaves no side data of any kind behind.
TEST_F(ItemDefinitionsTest, ErrorRollsBackEverything) {
  ASSERT_EQ(hierarchy.ApplyItemDefinitions(
                0, {{{"G", "A"}, Record({{"Cases", 2.0}}, {{"Colour", AttributeValue{}}}, {{"MOQ", 1.0}})}},
                tables),
            0);
  // Entries for groups are planted by hand because the import above had records for an end item
  // only. Without them the checks that these two tables end up empty would prove nothing.
  tables.groupFilterRecords.emplace_back(ItemPath{"Region", ""},
                                         std::vector<AttributeValue>{AttributeValue{}});
  tables.groupDefinitionValues[{"G", "NULL"}] = {1.0};
  // Makes sure there is something to roll back before the failing import runs.
  ASSERT_FALSE(A().definitionValues.empty());

  // A's record is good and B's factor is missing, so the failure has to take back A's values too.
  const Records bad{{{"G", "A"}, Record({{"Cases", 2.0}}, {}, {})},
                    {{"G", "B"}, Record({{"Cases", kMissingValue}}, {}, {})}};
  // Slot 3 concerns units only, yet the filter values and definitions of the first import must be
  // gone as well.
  EXPECT_EQ(hierarchy.ApplyItemDefinitions(3, bad, tables), 1);
  for (CItem* item : {&A(), &B()}) {
    EXPECT_TRUE(item->conversionRows.Read().empty());
    EXPECT_TRUE(item->definitionValues.empty());
    EXPECT_TRUE(item->attributeValues.empty());
  }
  EXPECT_TRUE(tables.unitsNames.empty());
  EXPECT_TRUE(tables.definitionNames.empty());
  EXPECT_TRUE(tables.definitionIndex.empty());
  EXPECT_TRUE(tables.filterAttributeNames.empty());
  EXPECT_TRUE(tables.groupFilterRecords.empty());
  EXPECT_TRUE(tables.groupDefinitionValues.empty());
  ASSERT_EQ(shell.errors.size(), 1U);
  EXPECT_NE(shell.errors[0].find("G > B"), std::string::npos);
  // The message holds a blank line, written with Windows line ends.
  EXPECT_NE(shell.errors[0].find("\r\n\r\n"), std::string::npos);
}

TEST_F(ItemDefinitionsTest, GroupUnitFactorsAndDuplicateGroupRecordsFail) {
  // Unit factors belong to end items; a record that gives them for a group path is an error.
  EXPECT_EQ(hierarchy.ApplyItemDefinitions(3, {{{"G", "NULL"}, Record({{"Cases", 2.0}}, {}, {})}}, tables),
            1);
  // The first half failed, so its tables and errors are dropped; the count of one error below then
  // belongs to the second half alone.
  tables = ItemDefinitionTables{};
  shell.errors.clear();
  // Two entries for the same path are already in the table. The call fails on them even though it
  // is given no records.
  tables.groupFilterRecords = {{{"Region", ""}, {AttributeValue{}}}, {{"Region", ""}, {AttributeValue{}}}};
  EXPECT_EQ(hierarchy.ApplyItemDefinitions(9, {}, tables), 1);
  EXPECT_TRUE(tables.groupFilterRecords.empty());
  ASSERT_EQ(shell.errors.size(), 1U);
}

// A record without constant factors gives its per-period factors; one with constants uses
// them only. An empty per-period map counts as missing.
TEST_F(ItemDefinitionsTest, PerPeriodFactorsWhenTheRecordHasNoConstants) {
  // Factors 2 and 3 for two successive periods, with the constant marked as missing.
  const UnitConversion perPeriod{{{24290, 2.0}, {24291, 3.0}}, kMissingValue};
  Records records{{{"G", "A"}, Record({}, {}, {})}, {{"G", "B"}, Record({{"Cases", 4.0}}, {}, {})}};
  records.at({"G", "A"}).unitFactorTables["Cases"] = perPeriod;
  // B has both forms. Its constant 4 wins and the result carries an empty period map, so the two
  // forms are never mixed.
  records.at({"G", "B"}).unitFactorTables["Cases"] = perPeriod;
  ASSERT_EQ(hierarchy.ApplyItemDefinitions(3, records, tables), 0);
  EXPECT_EQ(A().conversionRows.Read().at(1), perPeriod);
  EXPECT_EQ(B().conversionRows.Read().at(1), (UnitConversion{{}, 4.0}));
  EXPECT_EQ(tables.unitsNames, (std::vector<std::string>{"Default", "Cases"}));

  // The "Cases" key stays but its map is now empty, so A has neither a constant nor a period
  // factor and the import fails.
  records.at({"G", "A"}).unitFactorTables["Cases"].factors.clear();
  tables = ItemDefinitionTables{};
  EXPECT_EQ(hierarchy.ApplyItemDefinitions(3, records, tables), 1);
  EXPECT_TRUE(A().conversionRows.Read().empty());
}

// A group's value is the number form, else the int form, else the text read as a number; a
// text that is no number stays missing. An end item takes the number form only.
TEST_F(ItemDefinitionsTest, GroupDefinitionsFallBackToTheIntAndTextForms) {
  Records records{{{"G", "NULL"}, Record({}, {}, {{"NUM", 3.0}})}, {{"G", "A"}, Record({}, {}, {})}};
  // The int form counts as missing at -9999. For "Bad" all three forms fail, as "abc" is no
  // number; " 12.5" is read despite its leading blank; PACK takes the int 6 before the text "7".
  records.at({"G", "NULL"}).definitionForms = {{"Bad", AttributeValue{-9999, kMissingValue, "abc"}},
                                               {"MOQ", AttributeValue{-9999, kMissingValue, " 12.5"}},
                                               {"PACK", AttributeValue{6, kMissingValue, "7"}}};
  // MOQ takes the number 7 and not the int 2. PACK has only an int, which an end item does not
  // use, so it stays missing.
  records.at({"G", "A"}).definitionForms = {{"MOQ", AttributeValue{2, 7.0, ""}},
                                            {"PACK", AttributeValue{6, kMissingValue, ""}}};
  ASSERT_EQ(hierarchy.ApplyItemDefinitions(10, records, tables), 0);
  // The columns are the union of the names from both maps of all records, upper-cased and in
  // alphabetical order.
  EXPECT_EQ(tables.definitionNames, (std::vector<std::string>{"BAD", "MOQ", "NUM", "PACK"}));
  EXPECT_EQ(tables.groupDefinitionValues.at({"G", "NULL"}),
            (std::vector<double>{kMissingValue, 12.5, 3.0, 6.0}));
  EXPECT_EQ(A().definitionValues, (std::vector<double>{kMissingValue, 7.0, kMissingValue, kMissingValue}));
}

// A level counts as unnamed when it is empty or "NULL" in either case. The call succeeds only if
// some levels are named and some are not.
TEST(GetNamedLevelsTest, PartialPathsOnly) {
  std::vector<std::string> named;
  EXPECT_TRUE(GetNamedLevels(2, {"null", "B"}, named));
  EXPECT_EQ(named, (std::vector<std::string>{"B"}));
  EXPECT_FALSE(GetNamedLevels(2, {"A", "B"}, named)); // all named
  EXPECT_FALSE(GetNamedLevels(2, {"", "NULL"}, named));
  EXPECT_FALSE(GetNamedLevels(3, {"", "B"}, named)); // wrong level count
  // A failed call leaves the list empty, so the "B" found by the first call does not survive.
  EXPECT_TRUE(named.empty());
}

} // namespace
} // namespace vantrel::testing_support
