// Display-row, units, archive, helper and override-row variables of an item formula.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/item_formula_context.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_formula_test_support.h"

namespace vantrel {
namespace {

using testing_support::Binding;
using testing_support::FormulaFakeDocument;
using testing_support::IsNumber;
using testing_support::MakeRow;
using testing_support::Period;

// Evaluates short formulas against a forecast item and checks whether each row variable gives a
// number, a missing value or an error. A test first fills the fake document and the item, then
// calls the fixture's Evaluate, which runs the item's Bind methods on a new binding and evaluates
// the text. The document and the item live through the whole test, so a value changed between two
// calls counts from the next call on. The last test needs no item and repairs a row table
// directly.
constexpr int kFirstForecast = Period(2023, 1);
constexpr int kAt = Period(2022, 6);

class ItemRowVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterFormulaFunctions();
    item = testing_support::MakeForecastItem(doc, 36);
    // Three keys put the item at level 2, so rows of level 1, 2 and 3 lie above, at and below it.
    item->levelKeys = {"ALL", "NORTH", "WIDGET"}; // level 2
  }

  // The binding is local, so no variable bound for one formula is left for the next. Tests that
  // need no calculated rows or units rely on the empty defaults.
  FormulaValue Evaluate(const std::string& formula, int period, const RowDefinitionTable& rows = {},
                        const UnitsDefinitions& units = {}) {
    Binding binding({formula});
    const ItemFormulaScope scope = binding.Scope(period);
    item->BindUnitsVariables(scope, units);
    item->BindArchiveVariables(scope, integerForecasts);
    item->BindOverrideRowVariables(scope);
    item->BindRowTypeVariables(scope);
    item->BindRowDefinitionList(scope, rows);
    return binding.engine.EvaluateText(formula);
  }

  // Declared before the item made from it: members are destroyed in reverse order, so the item
  // goes first.
  FormulaFakeDocument doc;
  std::unique_ptr<CItem> item;
  bool integerForecasts = true;
};

TEST_F(ItemRowVariablesTest, CalculatedRowValuesFollowTheRowsLevel) {
  const RowDefinitionTable rows = {MakeRow(4, 0, "TOP", 1), MakeRow(4, 1, "MINE", 2),
                                   MakeRow(4, 2, "DEEPER", 3), MakeRow(4, 3, "EMPTY", -1)};
  // TOP has a stored 5 and still reads 0 below, which shows that the row's level decides and not a
  // lack of data.
  item->calculatedRows.Write()[0] = {{kAt, 5.0}};
  item->calculatedRows.Write()[1] = {{kAt - 1, 3.0}, {kAt, 4.0}, {kAt + 1, kMissingValue}};
  item->calculatedRows.Write()[2] = {{kAt, 8.0}};
  // A row of a level nearer the top has no values for the item: 0 at the period, NULL at
  // other offsets.
  EXPECT_TRUE(IsNumber(Evaluate("={TOP}", kAt, rows), 0));
  EXPECT_TRUE(IsNumber(Evaluate("=NVL({TOP}[-1],7)", kAt, rows), 7));
  // The factor 10 keeps the two periods apart: 4 * 10 + 3 = 43.
  EXPECT_TRUE(IsNumber(Evaluate("={MINE}*10+{MINE}[-1]", kAt, rows), 43));
  EXPECT_TRUE(IsNumber(Evaluate("=NVL({MINE}[1],-1)", kAt, rows), -1)); // stored -9999
  EXPECT_TRUE(IsNumber(Evaluate("={DEEPER}", kAt, rows), 8));
  EXPECT_TRUE(IsNumber(Evaluate("={EMPTY}", kAt, rows), 0));
}

TEST_F(ItemRowVariablesTest, ExternalRowsConvertWithTheUnitsConstantAndKeepMissingValues) {
  RowDefinition promo = MakeRow(3, 0, "PROMO", 2);
  promo.Converts = true;
  RowDefinition plain = MakeRow(3, 1, "PRICE", 2);
  RowDefinition regional = MakeRow(3, 2, "REGION", 1);
  regional.reference.clear(); // answers to its braced name all the same
  doc.rowTypes[3] = {promo, plain, regional};
  item->externalRows.Write()[0] = {{kAt, 3.0}, {kAt + 1, kMissingValue}};
  item->externalRows.Write()[1] = {{kAt, 3.0}};
  // REGION is of level 1, so its value is set in the document's hierarchy, under row kind 3 and
  // index 2, and not on the item.
  doc.hierarchyRows[{3, 2}] = {{kAt, 9.0}};
  item->dataPath = {"source"};
  UnitConversion conversion;
  // PROMO and PRICE both store 3. Only PROMO sets Converts, so it reads 3 * 2 = 6 while PRICE
  // stays 3.
  conversion.dFactor = 2.0;
  item->SetUnitEntry(1, conversion);
  // Selects the units entry set just above; the two indexes must agree for the factor to apply.
  doc.unitsIndex = 1;

  EXPECT_TRUE(IsNumber(Evaluate("={PROMO}", kAt), 6));
  // A missing value must not be scaled: -9999 * 2 would pass as an ordinary number and NVL would
  // not give -1.
  EXPECT_TRUE(IsNumber(Evaluate("=NVL({PROMO}[1],-1)", kAt), -1));
  EXPECT_TRUE(IsNumber(Evaluate("={PRICE}", kAt), 3));
  EXPECT_TRUE(IsNumber(Evaluate("={REGION}", kAt), 9));

  // Under a rearranged hierarchy only rows shown at this level are bound.
  doc.defaultHierarchy = false;
  doc.rowTypes[3][1].shownAtLevel = false;
  EXPECT_TRUE(Evaluate("={PRICE}", kAt).error);
}

// NVL tells the two outcomes apart: it replaces a null with its second argument but lets an error
// through.
TEST_F(ItemRowVariablesTest, OverrideRowsAreErrBeforeTheOriginAndNullAfterIt) {
  doc.options.OverrideRows = 3;
  item->overrideRowValues.Write()[{5, kFirstForecast}] = FormulaValue(12.0); // row 2
  EXPECT_TRUE(IsNumber(Evaluate("={OVERRIDE 2}+OVR2", kFirstForecast), 24));
  EXPECT_TRUE(IsNumber(Evaluate("={override 2}", kFirstForecast), 12));
  EXPECT_TRUE(Evaluate("={OVERRIDE 2}[-1]", kFirstForecast).error);
  // The row exists but holds nothing one period later, so it is null and NVL gives 5.
  EXPECT_TRUE(IsNumber(Evaluate("=NVL({OVERRIDE 2}[1],5)", kFirstForecast), 5));
  EXPECT_TRUE(IsNumber(Evaluate("=NVL(OVR1,5)", kFirstForecast), 5));
  // A row beyond the project's rows is no name at all.
  EXPECT_TRUE(Evaluate("=NVL(OVR4,5)", kFirstForecast).error);
  // Before the origin nothing is bound.
  EXPECT_TRUE(Evaluate("=NVL(OVR2,5)", kFirstForecast - 1).error);

  // A row type registered for the row gives it its name.
  doc.overrideRowTypes[2] = {"Promo adj", false};
  EXPECT_TRUE(IsNumber(Evaluate("={PROMO ADJ}", kFirstForecast), 12));

  // One override row: every number reads the single row (kind 5).
  doc.overrideRowTypes.clear();
  // The 12 stored under kind 5 is still there, so OVR1 and OVR3 both read it: 12 + 12 = 24.
  doc.options.OverrideMode83 = 1;
  EXPECT_TRUE(IsNumber(Evaluate("=OVR1+OVR3", kFirstForecast), 24));
}

TEST_F(ItemRowVariablesTest, UnitsFactorIsBoundMissingOnlyForIsError) {
  const UnitsDefinitions units = {{"Base", 0}, {"Cases", 2}};
  item->dataPath = {"source"}; // converted, with no factor for units 2
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR({#CASES})", kAt, {}, units), 1));
  EXPECT_TRUE(Evaluate("={#CASES}*2", kAt, {}, units).error);
  UnitConversion conversion;
  conversion.factors = {{kAt, 3.0}};
  item->SetUnitEntry(2, conversion);
  EXPECT_TRUE(IsNumber(Evaluate("={#CASES}*2", kAt, {}, units), 6));

  // The forecast in units comes from the hierarchy; a missing value stays unbound.
  doc.aggregates[{2, kFirstForecast}] = 40.0;
  doc.aggregates[{0, kFirstForecast}] = 4.0;
  // Aggregates are keyed by units index, 2 for Cases and 0 for Base: 40 + 4 = 44.
  EXPECT_TRUE(IsNumber(Evaluate("={CASES}+{BASE}", kFirstForecast, {}, units), 44));
  EXPECT_TRUE(Evaluate("={CASES}[1]", kFirstForecast, {}, units).error);
}

TEST_F(ItemRowVariablesTest, ArchivedForecastsAnswerToTheirAliasAndMissingReadsZero) {
  RowDefinition prior = MakeRow(8, 0, "PRIOR");
  prior.OriginOffset = -3;
  prior.ArrIndex = 4;
  doc.rowTypes[8] = {prior};
  // Origin 2023-01: the last period used is 2022-12, three earlier is 2022-09.
  doc.previousForecasts[{Period(2022, 9), 4, kFirstForecast}] = 77.0;
  // PFC3 and the alias PRIOR reach the same archived value; the 3 is the origin offset without its
  // sign.
  EXPECT_TRUE(IsNumber(Evaluate("=PFC3", kFirstForecast), 77));
  EXPECT_TRUE(IsNumber(Evaluate("={PRIOR}", kFirstForecast), 77));
  EXPECT_TRUE(IsNumber(Evaluate("=PFC3[1]", kFirstForecast), 0));
  EXPECT_TRUE(Evaluate("=PST3", kFirstForecast).error);

  doc.integerForecasts[{true, kFirstForecast}] = 5.0;
  doc.integerForecasts[{false, kFirstForecast}] = 6.0;
  // With 5 and 6 stored, reading one of them twice would give 10 or 12, not 11.
  EXPECT_TRUE(IsNumber(Evaluate("=INTSTATFC+INTFC", kFirstForecast), 11));
  integerForecasts = false;
  EXPECT_TRUE(Evaluate("=INTFC", kFirstForecast).error);
}

TEST_F(ItemRowVariablesTest, HelperSeriesAreReadAtOffsetsAndAnythingElseAfterTheKeyIsMissing) {
  doc.helperValues["{PRICE}"] = {{kAt - 1, 2.0}, {kAt, 3.0}};
  EXPECT_TRUE(IsNumber(Evaluate("={PRICE}[-1]+{PRICE}", kAt), 5));
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR({PRICE}[1])", kAt), 1));
  // The X after the key is no offset, so the result is missing although PRICE has a value at this
  // period.
  doc.selectedHelperKeys = {"{PRICE}"};
  EXPECT_TRUE(IsNumber(Evaluate("=ISERROR({PRICE}X)", kAt), 1));
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// The table is changed in place: Region gets its name in upper case and braces, the calculated row
// stays empty and {P} is kept.
TEST(FormulaRowReferencesTest, RepairGivesOnlyExternalRowsWithoutReferenceTheirBracedName) {
  RowDefinitionTable rows = {testing_support::MakeRow(3, 0, "Region"), testing_support::MakeRow(4, 0, "Calc"),
                             testing_support::MakeRow(3, 1, "Promo")};
  rows[0].reference.clear();
  rows[1].reference.clear();
  rows[2].reference = "{P}";
  RepairRowReferences(rows);
  EXPECT_EQ(rows[0].reference, "{REGION}");
  EXPECT_EQ(rows[1].reference, "");
  EXPECT_EQ(rows[2].reference, "{P}");
}

} // namespace
} // namespace vantrel
