// Baseline sources and the reconciliation of baselines and inherited overrides on a real
// three-level hierarchy: T > (G > (a, b), c). Values are worked by hand.
#include "app/document/forecast/baseline_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "platform/text/text_case.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kHistory = 24;      // 2020/1 .. 2021/12
// Periods are numbered year * 12 + period, so 2022 * 12 + 1 = 24265 and 2021/12 is kFirst - 1.
// Adding to the number crosses a year end without special handling.
constexpr int kFirst = 24265;     // 2022/1, the first forecast period
constexpr int kHorizonLength = 3; // 2022/1 .. 2022/3

// SetUp builds a small document in memory with its calendar, tree and zeroed series. A test then
// writes leaf values with Set, runs one of the baseline functions on the document and reads items
// and groups back with Get. Both take a year * 12 + period number, not a position in the series.
class BaselineReconciliationTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocumentWithOwnItems();
    doc_->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2021, 12, 12, 0};
    doc_->Options().Horizon = kHorizonLength;
    doc_->SetProjectState(kStateForecastMade);
    doc_->SetQuiet(true);
    CItemHierarchy& hierarchy = doc_->MainHierarchy();
    // Each _GROUP line opens a level that the matching _END closes, so the seven lines nest as T >
    // (G > (a, b), c). The _END lines occupy positions too: c is at position 5, not 4.
    for (const std::string text : {"_GROUP=T", "_GROUP=G", "a", "b", "_END", "c", "_END"}) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
    }
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test runs on
    // a broken tree.
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
    for (int i = 0; i < hierarchy.Count(); ++i) {
      CItem& item = *hierarchy.GetItem(i);
      // Groups get series as well as items, because the sums are written to them. Only the _END
      // lines are passed over.
      if (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) continue;
      item.bDefined = true;
      item.nFitOffset = 0;
      item.nFitLength = kHistory;
      for (const int n : {0, 1, 2, 3, 4, 8, 10, 11}) {
        CVariable& series = *item.series[static_cast<std::size_t>(n)];
        series.EnsureSize(kHistory + kHorizonLength);
        // The fill loop below runs up to m_nCount, so the count has to be set first. The 27 values
        // put 2022/1 at position 24 and 2022/3 at 26.
        series.m_nCount = kHistory + kHorizonLength;
        for (int k = 0; k < series.m_nCount; ++k) series.GetData()[k] = n == kSeriesOverrides ? -9999.0 : 0.0;
      }
    }
  }
  int Index(const char* name) {
    CItemHierarchy& hierarchy = doc_->MainHierarchy();
    for (int i = 0; i < hierarchy.Count(); ++i) {
      if (platform::EqualsNoCase(hierarchy.GetItem(i)->line.szName, name)) return i;
    }
    // The test is marked failed but goes on with position 0, which is the line of T.
    ADD_FAILURE() << name;
    return 0;
  }
  CItem& Item(const char* name) { return *doc_->MainHierarchy().GetItem(Index(name)); }
  // The item's path as the assignments name it: a key per level, "NULL" below the item.
  KeyPath Path(const char* name) {
    KeyPath path = Item(name).levelKeys;
    // The tree is three levels deep, so a needs no filler, while c directly under T ends in one
    // "NULL".
    path.resize(3, "NULL");
    return path;
  }
  void Set(const char* name, int series, int period, double value) {
    // A fatal assertion in a helper leaves only the helper; the calling test continues with its
    // next line.
    ASSERT_TRUE(Item(name).SetSeriesValue(series, period, value, false)) << name;
  }
  double Get(const char* name, int series, int period) {
    return Item(name).GetSeriesValue(series, period, false);
  }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(BaselineReconciliationTest, BaselinesAndInheritedOverridesAreSummedUpAndBecomeTheAdjustedForecast) {
  // a 10, b 20, c 5 in the first forecast period; an inherited override of 2 on b.
  Set("a", kSeriesBaseline, kFirst, 10);
  Set("b", kSeriesBaseline, kFirst, 20);
  Set("c", kSeriesBaseline, kFirst, 5);
  Set("b", kSeriesInheritedOverrides, kFirst, 2);
  ReconcileStatisticalForecastAll(*doc_);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesBaseline, kFirst), 30.0); // 10 + 20
  EXPECT_DOUBLE_EQ(Get("T", kSeriesBaseline, kFirst), 35.0); // 30 + 5
  EXPECT_DOUBLE_EQ(Get("G", kSeriesInheritedOverrides, kFirst), 2.0);
  EXPECT_DOUBLE_EQ(Get("T", kSeriesInheritedOverrides, kFirst), 2.0);
  // The inherited override is summed up the tree but not added to the adjusted forecast: b stays
  // at 20, not 22, and T at 35, not 37.
  for (const char* name : {"a", "b", "c", "G", "T"})
    EXPECT_DOUBLE_EQ(Get(name, kSeriesAdjusted, kFirst), Get(name, kSeriesBaseline, kFirst)) << name;
}

TEST_F(BaselineReconciliationTest, ASetIsReconciledOverTheForecastPeriodsOnly) {
  Set("a", kSeriesBaseline, kFirst - 1, 7); // a history period
  Set("a", kSeriesBaseline, kFirst + 1, 4);
  // The 1 differs from the baseline of 7 in the same period, so an adjusted value copied in
  // history would show.
  Set("a", kSeriesAdjusted, kFirst - 1, 1);
  Set("c", kSeriesBaseline, kFirst + 1, 9);
  ReconcileBaselineForItems(*doc_, {Index("a")});
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kFirst + 1), 4.0);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kFirst - 1), 1.0) << "outside the forecast periods";
  EXPECT_DOUBLE_EQ(Get("c", kSeriesAdjusted, kFirst + 1), 0.0) << "not in the set";
  // 4 from a plus 9 from c, although c is not in the set.
  EXPECT_DOUBLE_EQ(Get("T", kSeriesBaseline, kFirst + 1), 13.0) << "the sums still cover every group";
}

TEST_F(BaselineReconciliationTest, AssignmentsByRowNameChangeOnlyItemsWithAnotherSource) {
  ExtType promo;
  promo.kind = kRowExternal;
  promo.name = "Promo";
  doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(promo);
  Item("a").externalRows.Write()[0] = {{kFirst, 3.0}, {kFirst + 1, 4.0}, {kFirst + 2, 5.0}};
  Item("b").nBaselineRowKind = kRowExternal; // already on Promo
  Item("b").nBaselineRowIndex = 0;
  // Starting c on another kind makes its fall back to the default a real change, which is why it
  // counts.
  Item("c").nBaselineRowKind = kRowCalculated;
  const std::map<KeyPath, std::string> assignments = {
      {Path("a"), "Promo"}, {Path("b"), "Promo"}, {Path("c"), "Nowhere"}, {{"T", "Z", "Q"}, "Promo"}};
  // The path T, Z, Q matches no item and adds nothing to the count.
  EXPECT_EQ(ApplyBaselineAssignments(*doc_, assignments), 2) << "a and c change, b has its source";
  EXPECT_EQ(Item("a").nBaselineRowKind, kRowExternal);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesBaseline, kFirst + 2), 5.0) << "the baseline is rebuilt from the row";
  EXPECT_EQ(Item("c").nBaselineRowKind, 0) << "a row name the project lacks: the default source";
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(BaselineReconciliationTest, ASourceShorterThanTheHorizonWarnsOnce) {
  ExtType promo;
  promo.kind = kRowExternal;
  promo.name = "Promo";
  doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(promo);
  for (const char* name : {"a", "b", "c"}) Item(name).externalRows.Write()[0] = {{kFirst, 3.0}};
  EXPECT_TRUE(SetBaselineSource(*doc_, promo, {Index("a"), Index("b"), Index("c")}, true));
  // Each of the three items lacks 2022/2 and 2022/3, yet there is one message for the whole call.
  EXPECT_EQ(doc_->Messages().Entries().size(), 1u);
  EXPECT_DOUBLE_EQ(Get("T", kSeriesAdjusted, kFirst), 9.0) << "reconciled: 3 + 3 + 3";
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kFirst + 1), 0.0);

  // A row the project lacks changes nothing.
  ExtType missing = promo;
  // Row names are compared with case, unlike the item names in Index, so "promo" does not find
  // "Promo".
  missing.name = "promo";
  // The call above left this item on Promo; resetting the kind lets the last check show that
  // nothing was assigned.
  Item("a").nBaselineRowKind = 0;
  EXPECT_TRUE(SetBaselineSource(*doc_, missing, {Index("a")}, false));
  EXPECT_EQ(Item("a").nBaselineRowKind, 0);
}

} // namespace
} // namespace vantrel::testing
