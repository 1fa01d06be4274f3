// Override formulas of an item and single override formulas; the override-row engine, the
// numbered names and the dated references they rely on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/override_formulas.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_formula_test_support.h"

namespace vantrel {
namespace {

using testing_support::FormulaFakeDocument;
using testing_support::IsNumber;
using testing_support::Period;

// Exercises numbered override rows on a forecast item. Formulas go in through formulaOverrides;
// EvaluateItemFormula computes the rows, keeps their values in overrideRowValues and, if the
// outcome is good, writes it to the overrides series. The editor calls take formulas and extra
// values as arguments and return results directly. The last tests cover the helpers underneath:
// the engine's declared names, the parsing of numbered names and the rewriting of dated references
// to offsets.
constexpr int kFirstForecast = Period(2023, 1);

// The four series get different values at the first forecast period where it matters: 55 in the
// overrides shows whether a run wrote there, and 50 in the statistical forecast shows that STAT
// was read and not the baseline of 100.
class ItemOverrideFormulasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterFormulaFunctions();
    doc.options.OverrideRows = 2;
    item = testing_support::MakeForecastItem(doc, 36);
    item->SetSeriesValue(kSeriesBaseline, kFirstForecast, 100.0, false);
    item->SetSeriesValue(kSeriesInheritedOverrides, kFirstForecast, 100.0, false); // none inherited
    item->SetSeriesValue(kSeriesStatistical, kFirstForecast, 50.0, false);
    item->SetSeriesValue(kSeriesOverrides, kFirstForecast, 55.0, false);
  }

  // Value and flag are reset before the run, so an error seen afterwards comes from this run. The
  // item's series are not reset: a later call in the same test starts from the overrides the
  // earlier one stored.
  double Evaluate(const std::map<int, std::string>& formulas) {
    item->formulaOverrides.Set(formulas);
    value = FormulaValue();
    error = false;
    return item->EvaluateItemFormula(0, kFirstForecast, value, error);
  }
  double Overrides() const { return item->GetSeriesValue(kSeriesOverrides, kFirstForecast, false); }

  FormulaFakeDocument doc;
  std::unique_ptr<CItem> item;
  FormulaValue value;
  bool error = false;
};

TEST_F(ItemOverrideFormulasTest, RowsReplaceTheBaseOrAddToIt) {
  EXPECT_EQ(Evaluate({{1, "=10"}, {2, "=12"}}), 12);
  EXPECT_EQ(Overrides(), 12);
  EXPECT_FALSE(error);
  // Row n is stored under n + 3, so rows 1 and 2 are found at 4 and 5. In this mode the last row
  // replaces the ones before it.
  EXPECT_TRUE(IsNumber(item->overrideRowValues.Read().at({4, kFirstForecast}), 10));
  EXPECT_TRUE(IsNumber(item->overrideRowValues.Read().at({5, kFirstForecast}), 12));

  // In mode 1 the rows add up on top of the base: 100 + 10 + 12 = 122. With an inherited 80 as the
  // base, the same rows give 102.
  doc.options.OverrideMode = 1;
  EXPECT_EQ(Evaluate({{1, "=10"}, {2, "=12"}}), 122);
  EXPECT_EQ(Overrides(), 122);
  // An inherited override takes the baseline's place.
  item->SetSeriesValue(kSeriesInheritedOverrides, kFirstForecast, 80.0, false);
  EXPECT_EQ(Evaluate({{1, "=10"}, {2, "=12"}}), 102);
}

TEST_F(ItemOverrideFormulasTest, AnErrRowKeepsTheOverridesAndSetsTheFlagUntilALaterRowClearsIt) {
  // The result keeps the 12 of the last good row, but since the final row failed nothing is stored
  // and the series still holds 55.
  EXPECT_EQ(Evaluate({{1, "=12"}, {2, "=1/0"}}), 12);
  EXPECT_TRUE(error);
  EXPECT_TRUE(value.error);
  EXPECT_EQ(Overrides(), 55);

  EXPECT_EQ(Evaluate({{1, "=1/0"}, {2, "=7"}}), 7);
  EXPECT_FALSE(error);
  EXPECT_EQ(Overrides(), 7);

  // Rows that refer to each other are circular: neither gives a value.
  EXPECT_EQ(Evaluate({{1, "=OVR2"}, {2, "=OVR1"}}), 100);
  // With no usable row the result falls back to the baseline of 100, so the flag is what tells
  // this apart from a real value.
  EXPECT_TRUE(error);
}

TEST_F(ItemOverrideFormulasTest, AMissingBaselineRefusesEveryRow) {
  // Even a constant formula is refused without a baseline, and the row leaves no entry behind, not
  // even an error value.
  item->SetSeriesValue(kSeriesBaseline, kFirstForecast, kMissingValue, false);
  EXPECT_EQ(Evaluate({{1, "=10"}}), kMissingValue);
  EXPECT_TRUE(error);
  EXPECT_EQ(Overrides(), 55);
  EXPECT_FALSE(item->overrideRowValues.Read().contains({4, kFirstForecast}));
}

TEST_F(ItemOverrideFormulasTest, RowsAreEvaluatedInDependencyOrder) {
  // Row 2 is computed first, 100 * 0.1 = 10, then row 1 as 10 * 2 = 20. The result is still that
  // of the highest row number, 10, not of the row computed last.
  EXPECT_EQ(Evaluate({{1, "=OVR2*2"}, {2, "=BASE*0.1"}}), 10);
  EXPECT_TRUE(IsNumber(item->overrideRowValues.Read().at({4, kFirstForecast}), 20));
  // The long name in braces refers to the same row as OVR2 and counts as a dependency too: 5 + 1 =
  // 6.
  EXPECT_EQ(Evaluate({{1, "={OVERRIDE 2}+1"}, {2, "=5"}}), 5);
  EXPECT_TRUE(IsNumber(item->overrideRowValues.Read().at({4, kFirstForecast}), 6));
}

TEST_F(ItemOverrideFormulasTest, ManyRowsReferringToEveryEarlierRowAreOrderedQuickly) {
  // Row n refers to every row before it: walked path by path, ordering these 60 rows would
  // take 2^59 steps. Row n = 0 * (sum of the earlier rows) + n, so the last one is 60.
  doc.options.OverrideRows = 60;
  std::map<int, std::string> formulas{{1, "=1"}};
  for (int n = 2; n <= 60; ++n) {
    std::string sum;
    for (int k = 1; k < n; ++k) sum += (k > 1 ? "+OVR" : "OVR") + std::to_string(k);
    formulas[n] = "=0*(" + sum + ")+" + std::to_string(n);
  }
  EXPECT_EQ(Evaluate(formulas), 60);
  EXPECT_TRUE(IsNumber(item->overrideRowValues.Read().at({63, kFirstForecast}), 60));
  // A cycle among the last three leaves the rows below them intact.
  formulas[58] = "=OVR60";
  formulas[60] = "=OVR59+OVR58";
  // The editor call returns its rows under their plain numbers, without the shift by 3 used in
  // overrideRowValues.
  const std::map<int, FormulaValue> rows = item->EvaluateEditorOverrideRows(0, formulas, kFirstForecast, {});
  EXPECT_TRUE(IsNumber(rows.at(57), 57));
  EXPECT_TRUE(rows.at(58).error);
  EXPECT_TRUE(rows.at(59).error); // refers to 58
  EXPECT_TRUE(rows.at(60).error);
}

TEST_F(ItemOverrideFormulasTest, EditorValuesTakeThePlaceOfTheItemsOwn) {
  // The editor's row 2 in the previous period holds 8; the item has no value there.
  const std::map<std::string, FormulaValue> extra{{"OVR2[-1]", FormulaValue::Plain(8.0)}};
  const std::map<int, FormulaValue> rows =
      item->EvaluateEditorOverrideRows(0, {{1, "=OVR2[-1]+OVR2"}, {2, "=BASE/4"}}, kFirstForecast, extra);
  // Row 2 is 100 / 4 = 25 in the current period. Row 1 adds the 8 supplied for the previous
  // period, which gives 33.
  EXPECT_TRUE(IsNumber(rows.at(2), 25));
  EXPECT_TRUE(IsNumber(rows.at(1), 33));
  EXPECT_TRUE(IsNumber(item->EvaluateEditorFormula(0, "=STAT+OVR2[-1]", kFirstForecast, 2, extra), 58));
}

TEST_F(ItemOverrideFormulasTest, OverrideFormulasReadTheirOwnVocabularyAndKeepDatedReferences) {
  // The offset -1 is 2022/12, the 36th history value, and the history counts up from 1, hence 36.
  EXPECT_EQ(Evaluate({{1, "=STAT+LEADTIME+HIST[-1]"}}), 50 + 0 + 36);
  // FORECAST is not a name that override formulas know, so it ends in an error.
  Evaluate({{1, "=FORECAST"}});
  EXPECT_TRUE(error);
  EXPECT_EQ(Evaluate({{1, "=HIST[2022-12]*2"}}), 72);
  // The dated reference is turned into an offset just for the evaluation. The stored text must
  // keep its label, or it would move along with the period.
  EXPECT_EQ(item->formulaOverrides.Read().at(1), "=HIST[2022-12]*2");
}

TEST_F(ItemOverrideFormulasTest, ASingleFormulaGivesAValueOnlyWhenItIsANumber) {
  OverrideRecord record;
  record.nItem = 0;
  record.nPeriod = Period(2022, 6);
  record.dValue = 3.0;
  record.strText1 = "=stat*1.1";
  EXPECT_FALSE(item->EvaluateFormula(record)); // no statistical forecast before the origin
  EXPECT_EQ(record.dValue, 3.0);
  // The text is rewritten in capitals even when the evaluation fails, whereas dValue changes on
  // success alone.
  EXPECT_EQ(record.strText1, "=STAT*1.1");
  record.nPeriod = kFirstForecast;
  EXPECT_TRUE(item->EvaluateFormula(record));
  EXPECT_DOUBLE_EQ(record.dValue, 55.0);
}

TEST(OverrideFormulaHelpersTest, EngineDeclaresEveryOverrideRowAsZero) {
  testing_support::RegisterFormulaFunctions();
  FormulaFakeDocument doc;
  CFormulaEngineOvr engine(doc.options, doc, 3);
  // Three rows give six variables, as a row is declared both as OVRn and as {OVERRIDE n}.
  EXPECT_EQ(engine.Variables().size(), 6u);
  EXPECT_TRUE(IsNumber(engine.EvaluateText("=OVR2*2+{OVERRIDE 3}"), 0));
  CFormulaEngineOvr none(doc.options, doc, 0);
  EXPECT_TRUE(none.Variables().empty());
}

TEST(OverrideFormulaHelpersTest, NumberedNames) {
  const struct {
    const char* text;
    int number;
  } cases[] = {{"OVR2", 2},      {"ovr12[-1]", 12}, {"OVR", -9999},           {"OVR2X", -9999},
               {"OVR-2", -9999}, {"HIST3", 3},      {"OVR99999999999", -9999}};
  // Case does not matter and an offset in brackets may follow the number. A missing number, other
  // trailing characters, a sign or a number too large for an int give -9999.
  for (const auto& c : cases) {
    const std::string prefix = c.text[0] == 'H' ? "HIST" : "OVR";
    EXPECT_EQ(ParseNumberedName(prefix, c.text), c.number) << c.text;
  }
}

TEST(OverrideFormulaHelpersTest, DatedReferencesBecomeOffsetsFromThePeriod) {
  FormulaFakeDocument doc;
  std::set<std::string> references{"{SALES}[2024-03]", "{SALES}[-1]", "{SALES}[2024-13]", "{SALES}[2024-05]"};
  std::set<int> offsets;
  ReplacementMap replacements;
  // With 12 periods a year, 2024-03 lies two periods before 2024-05. Month 13 is no valid label,
  // so that reference gets no replacement.
  ResolveDatedReferences(doc, replacements, Period(2024, 5), 12, references, &offsets);
  // A label of the period itself reads as the plain name, the key of offset 0.
  EXPECT_EQ(replacements,
            (ReplacementMap{{"{SALES}[2024-03]", "{SALES}[-2]"}, {"{SALES}[2024-05]", "{SALES}"}}));
  EXPECT_TRUE(references.contains("{SALES}[-2]"));
  // The reference that was already relative, [-1], adds nothing here: just the resolved dates
  // report their offsets.
  EXPECT_EQ(offsets, (std::set<int>{-2, 0}));
  std::string text = "={SALES}[2024-03]+{SALES}[2024-03]";
  EXPECT_EQ(ApplyReplacements(replacements, text), 2);
  EXPECT_EQ(text, "={SALES}[-2]+{SALES}[-2]");
}

} // namespace
} // namespace vantrel
