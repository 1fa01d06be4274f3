// Scope codes over one small tree, with the discontinued filters and the level filter.
//
//   0 R (group)           depth 0
//   1   G (group)         depth 1    <- the active item unless a case says otherwise
//   2     A  overrides    depth 2
//   3     B  DISCONTAFT 24290 (discontinued at the last historic period 24294)
//   5   H (group)         depth 1    baseline source class 1
//   6     C  DISCONTAFT 24300 (after the last historic period)
//   9 T  forecast done, overrides changed   depth 0

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

// A level of -1 means any level. The expected names are compared in order, so a case also fixes
// the sequence in which a scope delivers its items.
struct ScopeCase {
  const char* name;
  int scope;
  bool includeDiscontinued;
  int level;
  int active;
  std::vector<std::string> expected;
};

class ScopeTest : public HierarchyTest, public ::testing::WithParamInterface<ScopeCase> {
 protected:
  void SetUp() override {
    Build({"_GROUP=R", "_GROUP=G", "A", "B", "_END", "_GROUP=H", "C", "_END", "_END", "T"});
    Item(IndexOf("B")).line.options.nDiscontAfter = 24290;
    Item(IndexOf("C")).line.options.nDiscontAfter = 24300;
    Item(IndexOf("A")).bHasOverrides = true;
    // T has no current overrides, only this mark, and scope 5 still collects it beside A.
    Item(IndexOf("T")).bHadOverrides = true;
    // Makes T the one item that scope 7 finds. The other items stay pending as built, so scope 6
    // returns them, apart from B, which the discontinued filter takes out.
    Item(IndexOf("T")).bForecastPending = false;
    Item(IndexOf("H")).nBaselineRowKind = 1;
    doc.options.PrefHierLevel = 1;
    // Deliberately untidy: 4 is an _END line, 6 occurs twice and 3 is the discontinued B. Scope 1
    // keeps the order of the selection and drops the end line and the repeat, which gives T, C, A,
    // and B last when discontinued items are wanted.
    shell.selection = {9, 6, 4, 6, 2, 3};
    // Listed as T before A, yet scope 18 returns A before T: the result follows the order of the
    // hierarchy, not of the report.
    shell.reportItems = std::vector<int>{9, 2};
  }
};

TEST_P(ScopeTest, CollectsTheItemsOfTheCode) {
  const ScopeCase& c = GetParam();
  shell.active = c.active;
  std::vector<int> out{42}; // emptied first
  hierarchy.CollectItemsInScope(out, c.scope, c.includeDiscontinued, c.level);
  EXPECT_EQ(Names(out), c.expected);
}

constexpr int kG = 1;
constexpr int kHelper = 1000; // the helper range starts at the fake's main count

// Not every scope obeys both filters. Scope 3 is given level 1 and still returns R from level 0,
// and scope 13 returns the discontinued B although the flag is false. For scope 13 an active end
// item stands for itself, and an active helper gives nothing. Scope 17 takes its depth from the
// active item, so with C active (depth 2) it collects A and C. Each case name becomes part of a
// test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Codes, ScopeTest,
    ::testing::Values(
        ScopeCase{"Active", 0, false, -1, kG, {"G"}}, ScopeCase{"ActiveHelper", 0, false, -1, kHelper, {}},
        ScopeCase{"ActiveToo", 19, false, -1, 9, {"T"}},
        ScopeCase{"Selection", 1, false, -1, kG, {"T", "C", "A"}},
        ScopeCase{"SelectionWithDiscontinued", 1, true, -1, kG, {"T", "C", "A", "B"}},
        ScopeCase{"SelectionLevel2", 1, true, 2, kG, {"C", "A", "B"}},
        ScopeCase{"All", 2, false, -1, kG, {"R", "G", "A", "H", "C", "T"}},
        ScopeCase{"AllWithDiscontinued", 2, true, -1, kG, {"R", "G", "A", "B", "H", "C", "T"}},
        ScopeCase{"AllLevel0", 2, false, 0, kG, {"R", "T"}},
        ScopeCase{"AllLevel1", 2, false, 1, kG, {"G", "H"}}, ScopeCase{"AllLevel5", 2, false, 5, kG, {}},
        ScopeCase{"Groups", 3, false, 1, kG, {"R", "G", "H"}},
        ScopeCase{"EndItems", 4, false, -1, kG, {"A", "C", "T"}},
        ScopeCase{"EndItemsWithDiscontinued", 4, true, -1, kG, {"A", "B", "C", "T"}},
        ScopeCase{"WithOverrides", 5, false, -1, kG, {"A", "T"}},
        ScopeCase{"Pending", 6, false, -1, kG, {"R", "G", "A", "H", "C"}},
        ScopeCase{"NotPending", 7, false, -1, kG, {"T"}},
        ScopeCase{"OwnBaseline", 8, false, -1, kG, {"R", "G", "A", "C", "T"}},
        ScopeCase{"Nine", 9, true, -1, kG, {}}, ScopeCase{"Twelve", 12, true, -1, kG, {}},
        ScopeCase{"EndItemsBelowGroup", 13, false, -1, kG, {"A", "B"}},
        ScopeCase{"EndItemsBelowTopGroup", 13, false, -1, 0, {"A", "B", "C"}},
        ScopeCase{"EndItemsBelowEndItem", 13, false, -1, 2, {"A"}},
        ScopeCase{"EndItemsBelowHelper", 13, false, -1, kHelper, {}},
        ScopeCase{"Children", 14, false, -1, 0, {"G", "H"}},
        ScopeCase{"PreferredLevel", 15, false, -1, kG, {"G", "H"}},
        ScopeCase{"RelativesWithOverrides", 16, false, -1, kG, {"A"}},
        ScopeCase{"RelativesWithoutOverrides", 16, false, -1, 5, {}},
        ScopeCase{"SameLevelAsActive", 17, false, -1, 6, {"A", "C"}},
        ScopeCase{"SameLevelWithDiscontinued", 17, true, -1, 6, {"A", "B", "C"}},
        ScopeCase{"ItemReport", 18, false, -1, kG, {"A", "T"}}, ScopeCase{"Unknown", 99, true, -1, kG, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Runs through TEST_F, so there is no parameter and GetParam() must not be called here.
TEST_F(ScopeTest, ItemReportNeedsAnOpenViewAndSetsUseLevelAny) {
  shell.reportItems.reset();
  std::vector<int> out;
  hierarchy.CollectItemsInScope(out, 18, true, -1);
  EXPECT_TRUE(out.empty());
  // The 77 must vanish, as the set is emptied before it is filled. The remaining 0, 1 and 5 are
  // the indexes of R, G and H.
  std::set<int> set{77};
  hierarchy.CollectItemSetInScope(set, 3, false);
  EXPECT_THAT(set, ::testing::ElementsAre(0, 1, 5));
}

TEST_F(ScopeTest, BeforeDataIsReadTheFirstItemIsActive) {
  // In this state the shell's active item 6 and its selection are both passed over, although the
  // fixture has filled them.
  doc.state = 1;
  shell.active = 6;
  std::vector<int> out;
  hierarchy.CollectItemsInScope(out, 0, false, -1);
  EXPECT_THAT(out, ::testing::ElementsAre(0));
  hierarchy.CollectItemsInScope(out, 1, false, -1);
  EXPECT_TRUE(out.empty()); // no selection before data are read
}

TEST_F(ScopeTest, PreferredLevelFollowsTheHierarchyOrder) {
  // The preference names an input level, not a depth. Level 0 stands at position 1 of this order,
  // so the items at depth 1 are collected.
  shell.order = {1, 0, 2};
  doc.options.PrefHierLevel = 0; // input level 0 sits at position 1
  std::vector<int> out;
  hierarchy.CollectItemsInScope(out, 15, false, -1);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"G", "H"}));
}

} // namespace
} // namespace vantrel::testing_support
