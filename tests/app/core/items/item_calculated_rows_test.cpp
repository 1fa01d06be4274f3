// Calculated rows of an item: dependency order, lagged and circular references, NULL and
// error results, the level limit, dated references and range aggregates. History 1, 2, 3, ...
// from 2020-01, so 2021-05 holds 17.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_formula_test_support.h"

namespace vantrel {
namespace {

using testing_support::Binding;
using testing_support::FormulaFakeDocument;
using testing_support::MakeRow;
using testing_support::Period;

constexpr int kAt = Period(2021, 5);

class ItemCalculatedRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterFormulaFunctions();
    item = MakeItem();
  }

  // Items made here share the fixture's document, so a test can run a second item against the same
  // rows and the same message lists.
  std::unique_ptr<CItem> MakeItem() {
    auto made = testing_support::MakeForecastItem(doc, 36);
    made->levelKeys = {"ALL"};
    return made;
  }

  // Calculated rows A (0), B (1), ... with their formulas at kAt, all evaluated.
  void SetRows(const std::vector<std::string>& formulas) {
    // The finished table replaces all rows of kind 4, so a test that adds a row or another
    // period's formula must do so after this call. The evaluated rows are appended to the
    // fixture's item, which is why a test calls this once.
    RowDefinitionTable rows;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
      RowDefinition row = MakeRow(4, static_cast<int>(i), std::string(1, static_cast<char>('A' + i)));
      row.formulas[kAt] = formulas[i];
      rows.push_back(row);
      item->calcSlots.Write().evaluatedRows.push_back(static_cast<int>(i));
    }
    doc.rowTypes[4] = rows;
  }

  // As the hierarchy does: the references of the level's formulas at the period, a fresh
  // engine, then the item's computation.
  int Compute(CItem& target, int period, int itemIndex = 0) {
    // Rows without a formula at the period add nothing to the binding. The binding is a local that
    // has to live until the computation returns, since the scope handed over comes from it.
    std::vector<std::string> formulas;
    for (const RowDefinition& row : doc.rowTypes[4]) {
      if (const auto found = row.formulas.find(period); found != row.formulas.end())
        formulas.push_back(found->second);
    }
    Binding binding(formulas);
    return target.ComputeCalculatedRows(binding.Scope(period, itemIndex), {}, true);
  }

  // Reading goes through the map's subscript, so asking for an absent cell creates it with 0.
  double Stored(int row, int period = kAt) { return item->calculatedRows.Write()[row][period]; }

  FormulaFakeDocument doc;
  std::unique_ptr<CItem> item;
};

// A is listed first but needs B, so B must be stored first: 17, then 17 + 1 = 18. The return value
// counts both rows.
TEST_F(ItemCalculatedRowsTest, RowsAreEvaluatedInDependencyOrderWhateverTheirListOrder) {
  SetRows({"={B}+1", "=HIST"});
  EXPECT_EQ(Compute(*item, kAt), 2);
  EXPECT_EQ(Stored(1), 17);
  EXPECT_EQ(Stored(0), 18);
}

// The seed 5 at the period before gives 6, and the second computation reads that stored 6 to give
// 7, so the two calls must run in period order.
TEST_F(ItemCalculatedRowsTest, ALaggedSelfReferenceReadsTheStoredValueAndIsNotCircular) {
  SetRows({"={A}[-1]+1"});
  doc.rowTypes[4][0].formulas[kAt + 1] = "={A}[-1]+1";
  item->calculatedRows.Write()[0][kAt - 1] = 5.0;
  Compute(*item, kAt);
  Compute(*item, kAt + 1);
  EXPECT_EQ(Stored(0, kAt), 6);
  EXPECT_EQ(Stored(0, kAt + 1), 7);
}

// Only the rows in the circle, A and B, become missing; C still gets its 17. With warnings on and
// item 0 active, which is Compute's default index, each of the two rows brings one message.
TEST_F(ItemCalculatedRowsTest, CircularRowsStoreMissingAndWarnForTheActiveItem) {
  SetRows({"={B}", "={A}", "=HIST"});
  Compute(*item, kAt);
  EXPECT_EQ(Stored(0), kMissingValue);
  EXPECT_EQ(Stored(1), kMissingValue);
  EXPECT_EQ(Stored(2), 17);
  EXPECT_TRUE(doc.messages.empty()); // warnings off

  doc.options.ReportWarnings = 1;
  doc.activeItem = 0;
  Compute(*item, kAt);
  ASSERT_EQ(doc.messages.size(), 2u);
  EXPECT_EQ(doc.messages[0].text, "A circular formula reference was detected: A P" + std::to_string(kAt));
}

TEST_F(ItemCalculatedRowsTest, NullIsStoredAsZeroAndErrorsAsMissing) {
  SetRows({"=NVL(NULL,NULL)", "=1/0", "=NOSUCHNAME+1"});
  Compute(*item, kAt);
  EXPECT_EQ(Stored(0), 0);
  EXPECT_EQ(Stored(1), kMissingValue);
  EXPECT_EQ(Stored(2), kMissingValue);
}

// The limit lies one period before kAt, so the row stores 0 instead of the history value 17.
TEST_F(ItemCalculatedRowsTest, PeriodsAfterTheLevelLimitStoreZero) {
  SetRows({"=HIST"});
  item->nCalcLevelLimit = kAt - 1;
  Compute(*item, kAt);
  EXPECT_EQ(Stored(0), 0);
}

// Both runs at kAt leave a single entry, while the same row one period later adds a second.
TEST_F(ItemCalculatedRowsTest, ErrorsAreReportedOncePerPeriodAndRowInDebugMode) {
  SetRows({"=1/0"});
  doc.rowTypes[4][0].formulas[kAt + 1] = "=1/0";
  Compute(*item, kAt);
  EXPECT_TRUE(doc.formulaErrors.empty()); // debug keys off

  doc.debugKeys = true;
  auto other = MakeItem();
  Compute(*item, kAt, 0);
  Compute(*other, kAt, 1);
  ASSERT_EQ(doc.formulaErrors.size(), 1u);
  EXPECT_EQ(std::get<2>(doc.formulaErrors[0]), "A");
  Compute(*item, kAt + 1);
  EXPECT_EQ(doc.formulaErrors.size(), 2u);
}

// SALES is bound but not evaluated, so its stored 7 is only read: 7 * 2 = 14. The range -3:-1
// before 2021-05 covers 14, 15 and 16.
TEST_F(ItemCalculatedRowsTest, DatedReferencesAndRangeAggregatesAreResolvedBeforeEvaluation) {
  RowDefinition sales = MakeRow(4, 2, "SALES");
  SetRows({"={SALES}[2021-03]*2", "=SUM(HISTFC,-3:-1)/3"});
  doc.rowTypes[4].push_back(sales);
  item->calcSlots.Write().boundRows = {2};
  item->calculatedRows.Write()[2] = {{Period(2021, 3), 7.0}};
  Compute(*item, kAt);
  EXPECT_EQ(Stored(0), 14);
  EXPECT_EQ(Stored(1), (14 + 15 + 16) / 3.0);
}

// The cell formula sits on the item, so the binding, built from the row formulas alone, does not
// contain it. At kAt it gives 5 from twelve months back plus 15 + 16, while A keeps its row
// formula and 17.
TEST_F(ItemCalculatedRowsTest, AnItemsOwnCellFormulaReplacesTheRowsFormula) {
  SetRows({"=HIST", "=HIST"});
  doc.rowTypes[4][1].CalcRowScope = true;
  item->calcRowCells.Write()[1][kAt].strFormula = "=HIST[-12]+SUM(HISTFC,-2:-1)";
  Compute(*item, kAt);
  EXPECT_EQ(Stored(0), 17);
  EXPECT_EQ(Stored(1), 5 + 15 + 16);
}

} // namespace
} // namespace vantrel
