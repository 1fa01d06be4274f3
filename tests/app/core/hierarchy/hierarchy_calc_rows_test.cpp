// Calculated rows over the hierarchy: worker slices, level-by-level evaluation with the sums
// passed to the parents, the periods to evaluate again, the value shown for an item, and the
// formula inputs (helper variables and reference names).

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "app/core/items/item_formula_context.h"
#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

// One row of the table test. SliceCGFLevel takes the thread count by reference, so threadsIn is
// what goes in and threadsOut what the same variable must hold afterwards. Each slice is a
// half-open range of positions in the level: {0, 6} covers 0 to 5.
struct SliceCase {
  int size;
  int threadsIn;
  bool multi;
  int threadsOut;
  std::vector<std::pair<int, int>> slices;
};

// The count is the smaller of the incoming one and floor(size x 0.125) + 1. For 100 items that
// would be 13, so 4 stays 4. The last slice takes the remainder: 20 items on 3 threads give 6, 6
// and 8. An empty level still yields one slice, {0, 0}.
TEST(CalcRowSlices, AtMostOneThreadPerEightItemsNeverMoreThanBefore) {
  const SliceCase cases[] = {
      {20, 16, true, 3, {{0, 6}, {6, 12}, {12, 20}}}, // floor(20 x 0.125) + 1 = 3, size 6
      {7, 16, true, 1, {{0, 7}}},
      {100, 4, true, 4, {{0, 25}, {25, 50}, {50, 75}, {75, 100}}},
      {100, 8, false, 1, {{0, 100}}},
      {0, 4, true, 1, {{0, 0}}},
  };
  for (const SliceCase& c : cases) {
    // A copy, because the call lowers its argument and the table is const.
    int threads = c.threadsIn;
    EXPECT_EQ(SliceCGFLevel(c.size, threads, c.multi), c.slices) << c.size;
    EXPECT_EQ(threads, c.threadsOut) << c.size;
  }
  // The 7 items bring 16 down to 1. The 100 items alone would allow 13, but the count is never
  // raised again within the same variable.
  int carried = 16;
  SliceCGFLevel(7, carried, true);
  SliceCGFLevel(100, carried, true);
  EXPECT_EQ(carried, 1) << "a small deep level keeps the count down for the levels above";
}

// Fixture for the tests that need a built hierarchy. Positions in the script are the item indexes,
// and _END lines take one too: BuildTwoGroups(2) gives G = 0, a0 = 1, a1 = 2, _END = 3, H = 4, b0
// = 5, b1 = 6, _END = 7.
class CalcRowsTest : public RowServicesTest {
 protected:
  // Two groups of `perGroup` end items; one aggregable row evaluated on the end items.
  void BuildTwoGroups(int perGroup) {
    names.clear();
    names.emplace_back("_GROUP=G");
    for (int i = 0; i < perGroup; ++i) names.push_back("a" + std::to_string(i));
    names.emplace_back("_END");
    names.emplace_back("_GROUP=H");
    for (int i = 0; i < perGroup; ++i) names.push_back("b" + std::to_string(i));
    names.emplace_back("_END");
    // The pointers are taken only once names is complete: a later push_back could reallocate the
    // vector and leave earlier c_str() pointers dangling.
    std::vector<const char*> lines;
    for (const std::string& name : names) lines.push_back(name.c_str());
    BuildLines(lines);
    // HierLevel 1 is the level of the end items; the groups sit at level 0 and get their values as
    // sums.
    rows.calculated = {RowDefinition{.kind = kRowKindCalculated,
                                     .name = "R",
                                     .Aggregable = true,
                                     .Display = true,
                                     .HierLevel = 1,
                                     .formulas = {{kP, "=FORECAST"}}}};
    // Stands in for the formulas: every row of the item's own level gets index + period
    // offset.
    rows.evaluate = [this](CItem& item, int index, const CGFSliceTask& task) {
      // The tables are looked up by item index during the run, and own lists the rows to evaluate
      // at that item. Item 3 therefore gets 3.0 at kP and 3.5 at kP + 1, which makes every value
      // traceable to its item and period.
      const auto* tables = task.hierarchy->GetCalcLevelTables(index);
      ASSERT_NE(tables, nullptr);
      for (const int row : tables->own)
        item.calculatedRows.Write()[row][task.period] = index + (task.period - kP) * 0.5;
    };
  }
  void BuildLines(const std::vector<const char*>& lines) {
    for (const char* text : lines) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
      // 54 monthly periods from 2020/1 end at 2024/6. End markers get no fit length.
      if (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) item.nFitLength = 54;
    }
    // Linking comes before the child lists and paths. A failed assertion returns from this helper
    // only, so the calling test would go on with neither of them built.
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
  }
  // Copies the row values of every line, markers included, so the snapshot survives a later clear
  // or run and can be compared position by position.
  std::vector<RowValueMap> Values() const {
    std::vector<RowValueMap> out;
    for (int i = 0; i < hierarchy.Count(); ++i) out.push_back(hierarchy.GetItem(i)->calculatedRows.Read());
    return out;
  }

  // Owns the text behind the pointers handed to BuildLines; as a member it lives until the next
  // BuildTwoGroups or the end of the test.
  std::vector<std::string> names;
};

TEST_F(CalcRowsTest, ParentsGetTheSumsAndThreadsChangeNothing) {
  BuildTwoGroups(40);
  const std::set<int> periods{kP, kP + 1};

  hierarchy.PrepareCGFLevels({}, periods);
  const std::vector<RowValueMap> single = Values();
  EXPECT_EQ(hierarchy.GetLastSliceCounts(), (std::vector<int>{1, 1}));

  Options().UseMultiThread = 1;
  // Without the clear, values left from the first run could make the comparison pass even if the
  // threaded run stored nothing.
  hierarchy.ClearCalculatedValues({});
  hierarchy.PrepareCGFLevels({}, periods);
  EXPECT_EQ(Values(), single);
  // hardware_concurrency() may be 1, or 0 when unknown. The values must match in any case; only
  // the slice count depends on the machine.
  if (std::thread::hardware_concurrency() >= 2) {
    // The front entry belongs to the 80 end items, as the level is evaluated before its parents.
    // The two groups allow only floor(0.25) + 1 = 1 slice.
    EXPECT_GT(hierarchy.GetLastSliceCounts().front(), 1);
  }

  // G holds a0 .. a39 at indexes 1 .. 40: 1 + 2 + ... + 40 = 820; at kP + 1 each adds 0.5.
  const CItem& g = Item(0);
  EXPECT_DOUBLE_EQ(g.calculatedRows.Read().at(0).at(kP), 820.0);
  EXPECT_DOUBLE_EQ(g.calculatedRows.Read().at(0).at(kP + 1), 840.0);
  EXPECT_EQ(hierarchy.GetCalcLevelTables(0), nullptr) << "level tables live for one call";
}

// The document's calculated rows as the item formulas see them.
class CalcRowFormulaContext : public ItemFormulaContext {
 public:
  // Keeps a reference, not a copy: the table must outlive the context, and later changes to it are
  // seen here.
  explicit CalcRowFormulaContext(const RowDefinitionTable& rows) : rows_(rows) {}
  const RowDefinitionTable& GetRowTypes(int kind) const override {
    // The method returns a reference, so the empty table for other kinds needs static lifetime.
    static const RowDefinitionTable none;
    return kind == kRowKindCalculated ? rows_ : none;
  }

 private:
  const RowDefinitionTable& rows_;
};

TEST_F(CalcRowsTest, TheItemsOwnFormulasAreEvaluatedWhenTheDocumentGivesNoEvaluation) {
  BuildLines({"_GROUP=G", "a", "b", "_END"});
  // R stands before B, the row it reads, so B has to be evaluated first whatever the order of the
  // definitions. B's own "=7" must not show up in any result, because CalcRowScope makes the
  // formula a matter of each item's cell.
  rows.calculated = {RowDefinition{.kind = kRowKindCalculated,
                                   .name = "R",
                                   .index = 0,
                                   .Aggregable = true,
                                   .Display = true,
                                   .HierLevel = 1,
                                   .formulas = {{kP, "={B}+1"}}},
                     RowDefinition{.kind = kRowKindCalculated,
                                   .name = "B",
                                   .index = 1,
                                   .Aggregable = true,
                                   .Display = true,
                                   .CalcRowScope = true,
                                   .HierLevel = 1,
                                   .formulas = {{kP, "=7"}}}};
  // The document is given only a pointer, so the context has to stay alive through the run below.
  CalcRowFormulaContext context(rows.calculated);
  doc.formulaContext = &context;
  rows.itemFormulas = true;
  // B takes per-item formulas: b has "=10", a none (NULL, stored as 0).
  Item(2).calcRowCells.Write()[1][kP].strFormula = "=10";

  hierarchy.PrepareCGFLevels({}, {kP});

  // R reads B of the same period; G gets the sums of a and b.
  EXPECT_EQ(Item(1).calculatedRows.Read(), (RowValueMap{{0, {{kP, 1.0}}}, {1, {{kP, 0.0}}}}));
  // For b, B is 10 and R is 10 + 1 = 11. For a, B is 0 and R is 1. G then holds 1 + 11 = 12 and 0
  // + 10 = 10: it sums the children's results and does not apply the formula to its own B, which
  // would give 11.
  EXPECT_EQ(Item(2).calculatedRows.Read(), (RowValueMap{{0, {{kP, 11.0}}}, {1, {{kP, 10.0}}}}));
  EXPECT_EQ(Item(0).calculatedRows.Read(), (RowValueMap{{0, {{kP, 12.0}}}, {1, {{kP, 10.0}}}}));
  EXPECT_TRUE(Item(1).calcSlots.Read().evaluatedRows.empty()) << "the items' level tables live for one call";
}

TEST_F(CalcRowsTest, FormulaErrorsAreReportedOncePerRunAndPeriod) {
  BuildTwoGroups(40);
  Options().UseMultiThread = 1;
  rows.errorText = "=1/0";

  hierarchy.PrepareCGFLevels({}, {kP, kP + 1});
  EXPECT_EQ(rows.errorsReported, 2) << "once per period, however many workers meet it";
  hierarchy.PrepareCGFLevels({}, {kP});
  // The counter is cumulative: 2 from the first run plus 1 for the single period of the second.
  EXPECT_EQ(rows.errorsReported, 3) << "a new run reports again";
}

TEST_F(CalcRowsTest, AWorkerFailureIsReportedAfterEveryWorkerIsJoined) {
  BuildTwoGroups(40);
  Options().UseMultiThread = 1;
  rows.progressRange = 5; // a running command's progress is restored afterwards
  rows.evaluate = [](CItem&, int index, const CGFSliceTask&) {
    // Index 3 is a2, an end item, so the exception starts in the level that is split among
    // workers. An exception leaving a std::thread function would end the process; it has to be
    // carried over to the calling thread.
    if (index == 3) throw std::runtime_error("formula failed");
  };

  EXPECT_THROW(hierarchy.PrepareCGFLevels({}, {kP}), std::runtime_error);
  // The level tables must be gone on the failure path too, not only after a normal run.
  EXPECT_EQ(hierarchy.GetCalcLevelTables(3), nullptr);

  rows.evaluate = nullptr;
  // The same hierarchy must complete a run after a failed one; the progress check below then
  // covers both runs.
  hierarchy.PrepareCGFLevels({}, {kP});
  EXPECT_EQ(rows.progressRange, 5);
}

TEST_F(CalcRowsTest, HiddenRowsBecomeMissingAndAnEmptyPeriodSetEvaluatesNothing) {
  BuildTwoGroups(2);
  rows.calculated.front().Display = false;
  // A leftover value from when the row was shown. It must be overwritten with kMissingValue, even
  // though no period is evaluated.
  Item(1).calculatedRows.Write()[0][kP] = 7.0;

  hierarchy.PrepareCGFLevels({}, {});

  EXPECT_DOUBLE_EQ(Item(1).calculatedRows.Read().at(0).at(kP), kMissingValue);
  EXPECT_TRUE(rows.evaluated.empty());
  EXPECT_EQ(rows.statusTexts.size(), 12U) << "the status text walks every period of the range";
  EXPECT_EQ(rows.statusTexts.front(), "Recalculating P24295...");

  // With the definitions gone the call has to return before its first status text, although a
  // period is given this time.
  rows.calculated.clear();
  rows.statusTexts.clear();
  hierarchy.PrepareCGFLevels({}, {kP});
  EXPECT_TRUE(rows.statusTexts.empty()) << "no calculated rows: nothing at all";
}

TEST_F(CalcRowsTest, ValueShownForAnItemFollowsTheRowLevel) {
  BuildLines({"_GROUP=T", "_GROUP=M", "x", "_END", "_END"});
  // Zeroes the adjusted series of every line, so the values set below for T and x are the only
  // ones that can enter the share.
  for (int i = 0; i < hierarchy.Count(); ++i) {
    CVariable& adjusted = *Item(i).series[kSeriesAdjusted];
    adjusted.EnsureSize(kSeriesLength);
    adjusted.m_nCount = kSeriesLength;
    for (int k = 0; k < kSeriesLength; ++k) adjusted.GetData()[k] = 0.0;
  }
  // Row 0 belongs to level 0 and is spread downwards; row 1 belongs to level 2, the level of x,
  // and is not aggregable. T, M and x are at levels 0, 1 and 2.
  RowDefinition spread{
      .kind = kRowKindCalculated, .name = "S", .Disaggregate = true, .HierLevel = 0, .formulas = {}};
  RowDefinition deep{.kind = kRowKindCalculated, .name = "D", .HierLevel = 2, .formulas = {}};
  rows.calculated = {spread, deep};
  Item(0).calculatedRows.Write()[0][kP] = 50.0;
  Set("T", kSeriesAdjusted, kP, 200.0);
  Set("x", kSeriesAdjusted, kP, 20.0);
  const int x = Index("x");

  // An item below the row's level gets the ancestor's value times its share of the ancestor's
  // adjusted forecast. In the expected cells the first flag marks a missing own value, the second
  // a row that has no value at this item's level.
  EXPECT_EQ(hierarchy.GetCalculatedRowValue(x, 0, kP), (CellValue{5.0, false, false, {}})) << "50 x 20 / 200";
  EXPECT_EQ(hierarchy.GetCalculatedRowValue(0, 0, kP), (CellValue{50.0, false, false, {}}));
  EXPECT_EQ(hierarchy.GetCalculatedRowValue(0, 0, kP + 1), (CellValue{0.0, true, false, {}}))
      << "own, missing";
  EXPECT_EQ(hierarchy.GetCalculatedRowValue(0, 1, kP), (CellValue{0.0, false, true, {}}))
      << "deeper, not aggregable";
  // The ancestor's forecast is the divisor of the share. At 0 the result is a plain 0 with neither
  // flag set, not a division by zero.
  Set("T", kSeriesAdjusted, kP, 0.0);
  EXPECT_EQ(hierarchy.GetCalculatedRowValue(x, 0, kP), (CellValue{0.0, false, false, {}})) << "ancestor 0";
  rows.calculated[0].Disaggregate = false;
  EXPECT_EQ(hierarchy.GetCalculatedRowValue(x, 0, kP), (CellValue{0.0, false, true, {}}));
}

TEST_F(CalcRowsTest, RecalcPeriodsFollowReferencesToOverrideDependentRows) {
  BuildLines({"_GROUP=G", "a", "_END"});
  rows.calculated = {
      RowDefinition{
          .kind = kRowKindCalculated, .name = "A", .Display = true, .formulas = {{kP, "=FORECAST*2"}}},
      RowDefinition{
          .kind = kRowKindCalculated, .name = "B", .Display = true, .formulas = {{kP + 1, "={A}[-1]+1"}}},
      RowDefinition{
          .kind = kRowKindCalculated, .name = "C", .Display = true, .formulas = {{kP + 3, "={D}[-2]+1"}}},
      RowDefinition{
          .kind = kRowKindCalculated, .name = "D", .Display = true, .formulas = {{kP + 2, "=OVR4"}}},
  };
  Options().OverrideRows = 1;
  // The seeded period must still be there afterwards: the call adds to the set and does not
  // replace it.
  std::set<int> periods{kP + 9};

  hierarchy.CollectRecalcPeriods({}, {kP}, periods);

  // A at kP reads FORECAST, changed at kP; B at kP + 1 reads A one period back (kP), so kP + 1
  // changes too. C reads D two periods back (kP + 1), but D comes later in the set: not seen.
  EXPECT_EQ(periods, (std::set<int>{kP, kP + 1, kP + 9}));

  rows.calculated[2].CalcRowScope = true;
  // The cell carries no formula text; its presence alone is enough to put kP + 7 in the set. No
  // changed periods are passed, so the row formulas add nothing.
  Item(Index("a")).calcRowCells.Write()[2][kP + 7] = ItemRowCell{};
  periods.clear();
  hierarchy.CollectRecalcPeriods({Index("a")}, {}, periods);
  EXPECT_EQ(periods, std::set<int>{kP + 7}) << "a per-item formula cell";
}

TEST_F(CalcRowsTest, HelperVariablesAndFormulaNames) {
  CItemHierarchy helpers{&doc, &shell};
  for (const char* text : {"_GROUP=HELPERS", "price", "Price", "_END"}) {
    CItem& item = helpers.AppendLine(text);
    item.nY1 = 2024;
    item.nP1 = 1;
    item.nPpy = 12;
    item.nPpc = 12;
    for (const int n : {kSeriesHistory, kSeriesAdjusted}) {
      CVariable& series = *item.series[static_cast<std::size_t>(n)];
      const int length = n == kSeriesHistory ? 3 : 8; // history 2024/1..3, forecast to 2024/8
      series.EnsureSize(length);
      series.m_nCount = length;
      for (int k = 0; k < length; ++k) series.GetData()[k] = (n == kSeriesHistory ? 100.0 : 10.0) + k;
    }
  }
  // Item 2 is "Price". Only its first history value differs from that of "price", so the 500 below
  // shows which of the two lines filled the shared key.
  helpers.GetItem(2)->series[kSeriesHistory]->GetData()[0] = 500.0;
  rows.helpers = &helpers;

  hierarchy.BuildHelperVariables();

  ASSERT_EQ(hierarchy.GetHelperVariables().size(), 1U) << "names differing in case share a key";
  const PeriodMap& values = hierarchy.GetHelperVariables().at("{PRICE}");
  // The later line wins: history 500, 101, 102, then adjusted forecast k = 3 .. 7 (13 .. 17).
  EXPECT_EQ(values, (PeriodMap{{Period(2024, 1), 500},
                               {Period(2024, 2), 101},
                               {Period(2024, 3), 102},
                               {Period(2024, 4), 13},
                               {Period(2024, 5), 14},
                               {Period(2024, 6), 15},
                               {Period(2024, 7), 16},
                               {Period(2024, 8), 17}}));

  rows.calculated = {RowDefinition{
      .kind = kRowKindCalculated, .name = "R", .Display = true, .formulas = {{kP, "={price}[-1]+{B}"}}}};
  // "OLD" must disappear: the call replaces the contents of both sets. References keep the period
  // offset, base names drop it, and both are upper-cased to match the helper keys.
  std::set<std::string> references{"OLD"};
  std::set<std::string> baseNames;
  hierarchy.CollectFormulaNames(kP, references, baseNames);
  EXPECT_EQ(references, (std::set<std::string>{"{PRICE}[-1]", "{B}"}));
  EXPECT_EQ(baseNames, (std::set<std::string>{"{PRICE}", "{B}"}));
  // {B} names no helper variable, so only {PRICE} is selected.
  hierarchy.SelectUsedHelperVariables(baseNames);
  EXPECT_EQ(hierarchy.GetUsedHelperNames(), std::set<std::string>{"{PRICE}"});
  // R has a formula at kP alone, so the next period yields no names and the sets are emptied.
  hierarchy.CollectFormulaNames(kP + 1, references, baseNames);
  EXPECT_TRUE(references.empty());

  CItemHierarchy bare{&doc, &shell};
  rows.helpers = &bare;
  // Rebuilding from a hierarchy without lines must also drop the {PRICE} entry of the earlier
  // build.
  hierarchy.BuildHelperVariables();
  EXPECT_TRUE(hierarchy.GetHelperVariables().empty());
}

} // namespace
} // namespace vantrel::testing_support
