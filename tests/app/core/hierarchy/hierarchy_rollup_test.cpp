// Rounded group sums, the level-total audit, inherited-override keeping and item removal.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

// Names the bool that picks the map. Tests write !kStatistical for the other kind, so a build that
// touches the wrong one shows up.
constexpr bool kStatistical = true;

// --- Rounded forecasts -------------------------------------------------------------------

class RoundedTest : public ReconcileTest {
 protected:
  void SetUp() override { BuildWithForecasts({"_GROUP=G", "a", "b", "c", "_END"}); }
  // Hands out a writable reference through Write(), even where a test only compares, so an
  // assignment replaces the item's whole map of that kind. Key 1 holds the statistical map and key
  // 0 the other.
  PeriodMap& Rounded(const char* name, bool statistical) {
    return Item(Index(name)).rowTotals.Write()[statistical ? 1 : 0];
  }
  // Builds for the group only, so the members keep the maps the test gave them.
  void BuildGroups(bool statistical) { hierarchy.BuildRoundedForecasts({Index("G")}, statistical); }
};

// c is discontinued two periods after the last fitting period: it adds to kP and kP + 1 only.
TEST_F(RoundedTest, GroupSumsItsMembersOverTheirLivePeriods) {
  Rounded("a", kStatistical) = {{kP, 10}, {kP + 1, 12}, {kP + 2, 14}};
  // -9999 marks a missing value and must not be summed. At kP + 2 it would otherwise pull G down
  // to -9985 instead of leaving a's 14.
  Rounded("b", kStatistical) = {{kP, 1}, {kP + 2, -9999}};
  Rounded("c", kStatistical) = {{kP, 100}, {kP + 1, 100}, {kP + 2, 100}};
  Item(Index("c")).line.options.nDiscontAfter = kP + 1;
  Rounded("G", !kStatistical) = {{kP, 123}};

  BuildGroups(kStatistical);

  // kP: 10 + 1 + 100 = 111. kP + 1: b has no entry, so 12 + 100 = 112. kP + 2: b is missing and c
  // is past its last live period, so a's 14 stands alone.
  EXPECT_EQ(Rounded("G", kStatistical), (PeriodMap{{kP, 111}, {kP + 1, 112}, {kP + 2, 14}}));
  EXPECT_EQ(Rounded("G", !kStatistical), (PeriodMap{{kP, 123}})) << "the other kind is untouched";
  // A period without an entry reads as missing, not as 0.
  EXPECT_DOUBLE_EQ(hierarchy.GetRoundedForecastValue(Index("G"), kP + 5, kStatistical), -9999.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetRoundedForecastValue(Index("G"), kP + 1, kStatistical), 112.0);
  // With nExclusion set the read gives 0, although a's map still holds 10 at kP.
  Item(Index("a")).nExclusion = 54;
  EXPECT_DOUBLE_EQ(hierarchy.GetRoundedForecastValue(Index("a"), kP, kStatistical), 0.0);
}

// Units 1: a's factor 2 turns 10, 12 into 20, 24; c has no factor for the units, which makes
// the group's cells missing rather than counting c's values as if its factor were 1.
TEST_F(RoundedTest, MembersAreConvertedToTheCurrentUnits) {
  doc.unitsIndex = 1;
  Item(Index("a")).SetUnitConstant(1, 2.0);
  Item(Index("b")).SetUnitConstant(1, 3.0);
  Rounded("a", kStatistical) = {{kP, 10}, {kP + 1, 12}};
  Rounded("b", kStatistical) = {{kP, 1}};

  BuildGroups(kStatistical);
  // kP: 10 x 2 + 1 x 3 = 23. kP + 1: 12 x 2 = 24. c's lack of a factor does no harm yet, because c
  // has no values to convert.
  EXPECT_EQ(Rounded("G", kStatistical), (PeriodMap{{kP, 23}, {kP + 1, 24}}));

  // c's value sits at kP + 1 only, so kP keeps its 23 on the second build. Counting c with factor
  // 1 would give 24 + 5 = 29 at kP + 1.
  Rounded("c", kStatistical) = {{kP + 1, 5}};
  BuildGroups(kStatistical);
  EXPECT_EQ(Rounded("G", kStatistical), (PeriodMap{{kP, 23}, {kP + 1, -9999}}));
}

// The old 5 has to go: a build replaces the group's map rather than merging into it, so no stale
// sum survives once the members have nothing to add.
TEST_F(RoundedTest, GroupWithoutMemberValuesEndsEmpty) {
  Rounded("G", kStatistical) = {{kP, 5}};
  BuildGroups(kStatistical);
  EXPECT_TRUE(Rounded("G", kStatistical).empty());
}

// --- Level-total audit ---------------------------------------------------------------------

class AuditTest : public ReconcileTest {
 protected:
  void SetUp() override { BuildWithForecasts({"_GROUP=G", "a", "b", "_END"}); }
  // Writes the same three values at every horizon period, so a difference between G and a + b
  // appears once per period, which is where the counts of 12 come from.
  void Values(double g, double a, double b) {
    SetHorizon("G", kSeriesStatistical, g);
    SetHorizon("a", kSeriesStatistical, a);
    SetHorizon("b", kSeriesStatistical, b);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : shell.messages) texts.push_back(entry.first);
    return texts;
  }
  // Builds the expected line from GetSeriesLabel, so the tests do not depend on the wording of the
  // label.
  static std::string Auditing() {
    return "Auditing level totals for " + GetSeriesLabel(kSeriesStatistical) + "...";
  }
  static std::string NoConflicts() {
    return "No level volume conflicts were detected for " + GetSeriesLabel(kSeriesStatistical);
  }
};

// The title passed in becomes the first line. The tests below pass an empty title and get no line
// for it.
TEST_F(AuditTest, ConsistentLevelsGiveThreeLines) {
  Values(10, 4, 6);
  hierarchy.AuditLevelTotals("After reconciling stats", kSeriesStatistical);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"After reconciling stats", Auditing(), NoConflicts()}));
}

// G = 10.6 against 4 + 6: a mismatch per period, the level lines (level 0 10.6, level 1 10)
// and, at Decimals 0, 11 against 10: a conflict per period.
TEST_F(AuditTest, GroupOffByPointSixIsAConflictAtZeroDecimals) {
  Options().Decimals = 0;
  Values(10.6, 4, 6);
  hierarchy.AuditLevelTotals("", kSeriesStatistical);
  const std::vector<std::string> texts = Texts();
  // One auditing line, then for each of the 12 periods one mismatch and two level lines, then the
  // closing warning. The empty title adds nothing.
  ASSERT_EQ(texts.size(), 1u + 12u * 3u + 1u);
  EXPECT_EQ(texts[0], Auditing());
  EXPECT_EQ(texts[1], "Group 0 G mismatch 10.600000 and 10.000000    delta 0.600000 P24295");
  EXPECT_EQ(shell.messages[1].second, 0);
  // Searched for rather than indexed: the test fixes only that the level 1 line directly follows
  // the level 0 line of the same period.
  const auto first = std::find(texts.begin(), texts.end(), "P24295 - Level 0   10.600000");
  ASSERT_NE(first, texts.end());
  EXPECT_EQ(*(first + 1), "P24295 - Level 1   10.000000");
  const std::string warning =
      "Warning - 12 level volume conflicts were detected.\r\nNotify VT Engineering of steps to reproduce.";
  EXPECT_EQ(texts.back(), warning);
  // The warning goes out twice, as the last message and as the single error.
  EXPECT_EQ(shell.errors, (std::vector<std::string>{warning}));
  EXPECT_EQ(shell.shown, 1);
}

// The difference of 0.0005 lies within the tolerance, and at Decimals 0 both 10.0005 and 10 round
// to 10, so neither the group check nor the level check reports anything.
TEST_F(AuditTest, DifferenceWithinTheToleranceIsNoMismatch) {
  Options().Decimals = 0;
  Values(10.0005, 4, 6);
  hierarchy.AuditLevelTotals("", kSeriesStatistical);
  EXPECT_EQ(Texts(), (std::vector<std::string>{Auditing(), NoConflicts()}));
}

TEST_F(AuditTest, DiscontinuedMemberCountsForItsGroupButNotItsLevel) {
  Item(Index("b")).line.options.nDiscontAfter = kP; // live at kP only
  Values(10, 4, 6);
  hierarchy.AuditLevelTotals("", kSeriesStatistical);
  // From kP + 1 level 1 holds only a (4) against level 0's 10: 11 conflicts, no mismatch.
  const std::vector<std::string> texts = Texts();
  // Only the auditing line and the warning: the level lines come with a group mismatch, not with a
  // conflict alone. G still compares equal because 4 + 6 includes the discontinued b.
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.back().rfind("Warning - 11 level volume conflicts", 0), 0u);
}

// --- Inherited overrides -------------------------------------------------------------------

class InheritedTest : public ReconcileTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "a", "b", "c", "_END"});
    for (const char* name : {"a", "b", "c"}) {
      // Starts one period before the forecast so that c can differ from its baseline there. With
      // both series at 20, an item counts as overridden only where a later line changes it.
      for (int p = kP - 1; p < kP + kHorizon; ++p) Set(name, kSeriesBaseline, p, 20);
      for (int p = kP - 1; p < kP + kHorizon; ++p) Set(name, kSeriesInheritedOverrides, p, 20);
    }
    Set("a", kSeriesInheritedOverrides, kP + 1, 50);
    Set("a", kSeriesInheritedOverrides, kP + 2, 60);
    Set("c", kSeriesInheritedOverrides, kP - 1, 70); // before the forecast periods only
  }
};

TEST_F(InheritedTest, SaveAndRestoreAroundARun) {
  // Only forecast periods that differ from the baseline are saved. b equals it throughout and c
  // differs at kP - 1 alone, so neither gets an entry.
  const auto saved = hierarchy.SaveInheritedOverrides();
  EXPECT_EQ(saved, (CItemHierarchy::SavedInheritedOverrides{{Index("a"), {{kP + 1, 50}, {kP + 2, 60}}}}));

  // The run copies the baseline into the inherited overrides; G holds stale values.
  Set("a", kSeriesInheritedOverrides, kP + 1, 20);
  Set("a", kSeriesInheritedOverrides, kP + 2, 20);
  SetHorizon("G", kSeriesInheritedOverrides, 999);
  std::set<int> all;
  for (int i = 0; i < hierarchy.Count(); ++i) all.insert(i);

  // With nothing saved the call returns before touching any group, which is why G's stale 999 is
  // still there.
  EXPECT_EQ(hierarchy.RestoreInheritedOverrides(all, {}), 0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesInheritedOverrides, kP + 1), 999.0) << "nothing re-aggregated";

  // The result 2 matches a's two saved periods. Groups are summed again at those periods only, so
  // G at kP keeps 999 although its members add up to 60.
  EXPECT_EQ(hierarchy.RestoreInheritedOverrides(all, saved), 2);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesInheritedOverrides, kP + 1), 50.0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesInheritedOverrides, kP + 1), 90.0); // 50 + 20 + 20
  EXPECT_DOUBLE_EQ(Get("G", kSeriesInheritedOverrides, kP + 2), 100.0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesInheritedOverrides, kP), 999.0) << "only the saved periods";
}

TEST_F(InheritedTest, CountsAndResets) {
  // c is not counted, since its 70 lies before the forecast periods.
  EXPECT_EQ(hierarchy.CountItemsWithInheritedOverrides({Index("a"), Index("b"), Index("c")}), 1);
  EXPECT_EQ(hierarchy.ResetInheritedOverridesAt(Index("b"), kP + 1), 0) << "already the baseline";
  EXPECT_EQ(hierarchy.ResetInheritedOverridesAt(Index("a"), kP + 1), 1);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesInheritedOverrides, kP + 1), 20.0);
  // Resetting a group reaches its members. At kP + 2 only a still differs (60 against 20), because
  // the reset above cleared kP + 1 alone, so the count is 1.
  EXPECT_EQ(hierarchy.ResetInheritedOverridesAt(Index("G"), kP + 2), 1);
}

// Without any fence start the result is 0. Once b and c have one, the smaller wins, and a, which
// has none, does not pull the result down to 0.
TEST_F(InheritedTest, EarliestTimeFenceStart) {
  EXPECT_EQ(hierarchy.GetEarliestTimeFenceStart(), 0);
  Item(Index("b")).nTimeFenceStart = 24290;
  Item(Index("c")).nTimeFenceStart = 24288;
  EXPECT_EQ(hierarchy.GetEarliestTimeFenceStart(), 24288);
}

// The copy is forecast through the document; its fitted record lands in the item's own model
// while the item's forecasts stay.
TEST_F(InheritedTest, RefitDynamicRegressionModelsCopiesTheFittedRecord) {
  CItem& a = Item(Index("a"));
  a.SetLineText("A \\DR=Promo", true);
  ASSERT_NE(dynamic_cast<CModelDynRegr*>(a.line.pModel.get()), nullptr);
  // Plays the part of the forecast run on the copy. A failed ASSERT in here leaves only the
  // lambda, so the test body checks the results again for itself.
  shell.onForecastCopy = [](CItem& copy) {
    auto* fitted = dynamic_cast<CModelDynRegr*>(copy.line.pModel.get());
    ASSERT_NE(fitted, nullptr);
    fitted->nBeta = 2;
    fitted->dBeta[1] = 0.5;
    fitted->szDefinition = "PROMO";
    // Changes the copy's forecast as well as its model, so that carrying over more than the fitted
    // record would disturb the item's own series.
    copy.SetSeriesValue(kSeriesStatistical, kFirstForecast, 123.0, false);
  };
  Set("a", kSeriesStatistical, kP, 7);

  EXPECT_EQ(hierarchy.RefitDynamicRegressionModels(), 1);

  ASSERT_EQ(shell.forecastCopies.size(), 1u);
  EXPECT_EQ(shell.forecastCopies[0].first, Index("a"));
  const auto* model = dynamic_cast<const CModelDynRegr*>(a.line.pModel.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nBeta, 2);
  EXPECT_DOUBLE_EQ(model->dBeta[1], 0.5);
  EXPECT_EQ(model->szDefinition, "PROMO");
  EXPECT_DOUBLE_EQ(Get("a", kSeriesStatistical, kP), 7.0) << "the item's forecasts stay";
}

// --- Item removal --------------------------------------------------------------------------

class RemovalTest : public ReconcileTest {
 protected:
  std::vector<std::string> AllNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < hierarchy.Count(); ++i) names.push_back(hierarchy.GetItem(i)->line.szName);
    return names;
  }
};

// R > A (a1, a2), B (b1): keeping a1's branch removes a2, A's _END, B and b1; the last two
// _END entries now close A and R.
TEST_F(RemovalTest, RemoveAllExceptBranchKeepsTheBranchAndClosingEnds) {
  BuildWithForecasts({"_GROUP=R", "_GROUP=A", "a1", "a2", "_END", "_GROUP=B", "b1", "_END", "_END"});
  // Cleared first, so the later check proves that the removal itself marks the item for a new
  // forecast.
  Item(Index("a1")).bForecastPending = false;

  EXPECT_EQ(hierarchy.RemoveAllExceptBranch(Index("a1")), 4);

  ASSERT_EQ(hierarchy.Count(), 5);
  EXPECT_EQ(Index("R"), 0);
  EXPECT_EQ(Index("A"), 1);
  EXPECT_EQ(Index("a1"), 2);
  EXPECT_EQ(Item(3).line.nKind, kLineEnd);
  EXPECT_EQ(Item(4).line.nKind, kLineEnd);
  // Parents and children are stored as list positions, so they must be linked again after lines
  // are removed. R must also lose its reference to B.
  EXPECT_EQ(Item(Index("a1")).nParent, Index("A"));
  EXPECT_EQ(Item(Index("A")).nParent, Index("R"));
  EXPECT_EQ(Item(Index("R")).childIndexes, std::vector<int>{Index("A")});
  EXPECT_TRUE(Item(Index("a1")).bForecastPending);
  EXPECT_EQ(Item(Index("a1")).series[kSeriesStatistical]->m_nCount, 0) << "computed series reset";
  EXPECT_EQ(Item(Index("a1")).series[kSeriesHistory]->m_nCount, 54) << "history kept";
}

// The rebuild runs the data-preparation steps it borrows; empty items only under new-product
// forecasting.
TEST_F(RemovalTest, RebuildRunsThePreparationSteps) {
  struct Steps : HierarchyPreparationSteps {
    void BuildGroupSeries(CItemHierarchy&) override { calls.push_back("groups"); }
    void UpdateEmptyItems(CItemHierarchy&) override { calls.push_back("empty"); }
    void UpdateInactiveItems(CItemHierarchy&) override { calls.push_back("inactive"); }
    std::vector<std::string> calls;
  } steps;
  BuildWithForecasts({"_GROUP=R", "a", "_END"});
  // The hierarchy is given a pointer to a local object, so it must not delete it, and steps has to
  // outlive the rebuilds below.
  hierarchy.SetPreparationSteps(&steps);
  EXPECT_EQ(hierarchy.RebuildAfterStructureChange(), 0);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"groups", "inactive"}));
  Options().NewProductsForecasting = 1;
  steps.calls.clear();
  hierarchy.RebuildAfterStructureChange();
  // The order matters as well as the set: empty items are updated after the group series are built
  // and before the inactive items.
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"groups", "empty", "inactive"}));
  EXPECT_EQ(Item(Index("R")).childIndexes, std::vector<int>{Index("a")});
}

// x lies outside any group, so no _END has to stay behind to close one: the group line, y and _END
// all go, which makes 3.
TEST_F(RemovalTest, TopLevelEndItemKeepsOnlyItself) {
  BuildWithForecasts({"x", "_GROUP=R", "y", "_END"});
  EXPECT_EQ(hierarchy.RemoveAllExceptBranch(Index("x")), 3);
  ASSERT_EQ(hierarchy.Count(), 1);
  EXPECT_EQ(Item(0).nParent, -1);
}

TEST_F(RemovalTest, FindGroupEndSkipsNestedGroups) {
  BuildWithForecasts({"_GROUP=R", "_GROUP=A", "a1", "_END", "r1", "_END"});
  // The _END at 3 closes A, so the search for R's end passes it and stops at 5.
  EXPECT_EQ(hierarchy.FindGroupEnd(Index("R")), 5);
  EXPECT_EQ(hierarchy.FindGroupEnd(Index("A")), 3);
  // For a plain item the result is the end of the group that encloses it.
  EXPECT_EQ(hierarchy.FindGroupEnd(Index("r1")), 5);
}

TEST_F(RemovalTest, RemoveItemsOfKind) {
  Build({"_GROUP=H", "h1", "h2", "h3", "_END"});
  Item(1).line.nKind = 9;
  Item(2).line.nKind = 10;
  Item(3).line.nKind = 9;
  // Two of the three members go. H and its _END stay because h2 is still there, leaving 3 lines.
  EXPECT_EQ(hierarchy.RemoveItemsOfKind(9), 2);
  EXPECT_EQ(hierarchy.Count(), 3);
  // The result counts only the lines of the requested kind: it is 1, although three lines
  // disappear.
  EXPECT_EQ(hierarchy.RemoveItemsOfKind(10), 1);
  EXPECT_EQ(hierarchy.Count(), 0) << "root group and _END go with the last helper";
}

} // namespace
} // namespace vantrel::testing_support
