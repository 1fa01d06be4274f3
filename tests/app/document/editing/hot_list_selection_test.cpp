// The item sets of the navigator's item menu on a three-level project (All > North: A, B;
// All > South: A, C; Z and the excluded Q at the top): the add-to-hot-list rules and the
// sets the apply-modifiers commands copy to, worked out by hand from the tree.
#include "app/document/editing/hot_list_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Indexes of the lines below; 4, 8 and 9 are the _END lines.
constexpr int kAll = 0, kNorth = 1, kNorthA = 2, kB = 3, kSouth = 5, kSouthA = 6, kC = 7, kZ = 10, kQ = 11;

class HotListSelectionTest : public InputDataTest {
 protected:
  void SetUp() override {
    doc_ = MakeProject({"_GROUP=All", "_GROUP=North", "A", "B \\DISCONT", "_END", "_GROUP=South", "A",
                        "C \\DISCONTAFT(2022,3)", "_END", "_END", "Z", "Q"});
    ASSERT_EQ(doc_->GetItem(kSouthA)->line.szName, "A");
    ASSERT_EQ(doc_->GetItem(kQ)->line.szName, "Q");
    doc_->GetItem(kQ)->nExclusion = 1;
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) doc_->GetItem(i)->bForecastPending = false;
  }
  std::vector<int> Set(ItemSet set, int active) {
    doc_->AssignActiveIndex(active);
    return CollectItemSet(*doc_, set);
  }
  std::vector<int> HotListSet(int command, int active) {
    const auto set = HotListSelectionSet(command);
    EXPECT_TRUE(set.has_value()) << command;
    return set ? Set(*set, active) : std::vector<int>{};
  }

  std::unique_ptr<CScriptDoc> doc_;
};

using Items = std::vector<int>;

TEST_F(HotListSelectionTest, ThePlaceInTheHierarchyPicksInScriptOrder) {
  struct Case {
    int command;
    int active;
    Items picked;
  };
  const Case cases[] = {
      {ID_HOT_LIST_ADD_THIS_ITEM, kC, {kC}},
      {ID_HOT_LIST_ADD_CHILDREN, kAll, {kNorth, kSouth}},
      {ID_HOT_LIST_ADD_CHILDREN, kNorthA, {}},
      {ID_HOT_LIST_ADD_DESCENDANTS, kAll, {kNorth, kNorthA, kB, kSouth, kSouthA, kC}},
      {ID_HOT_LIST_ADD_DESCENDANTS, kSouth, {kSouthA, kC}},
      {ID_HOT_LIST_ADD_SIBLINGS, kB, {kNorthA, kB}},
      // A top item: the qualifying items outside every group (Q is excluded).
      {ID_HOT_LIST_ADD_SIBLINGS, kZ, {kAll, kZ}},
      {ID_HOT_LIST_ADD_BOTTOM_LEVEL, kAll, {kNorthA, kB, kSouthA, kC}},
      {ID_HOT_LIST_ADD_BOTTOM_LEVEL, kNorthA, {}},
      {ID_HOT_LIST_ADD_LEVEL, kNorth, {kNorth, kSouth}},
      {ID_HOT_LIST_ADD_LEVEL_NAME, kNorthA, {kNorthA, kSouthA}},
      {ID_HOT_LIST_ADD_LEVEL_NAME, kZ, {kZ}},
      {ID_HOT_LIST_ADD_UP_TO_LEVEL, kNorth, {kAll, kZ, kNorth, kSouth}},
      {ID_HOT_LIST_ADD_UP_TO_LEVEL, kZ, {kAll, kZ}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HotListSet(c.command, c.active), c.picked) << c.command << " on " << c.active;
  doc_->AssignActiveIndex(-1);
  EXPECT_EQ(CollectItemSet(*doc_, ItemSet::Children), Items{}) << "no active item";
}

TEST_F(HotListSelectionTest, OverridesPendingAndInactiveItemsByTheirMarks) {
  doc_->GetItem(kC)->bHadOverrides = true;
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_OVERRIDES, kZ), (Items{kC}));
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_NO_OVERRIDES, kZ),
            (Items{kAll, kNorth, kNorthA, kB, kSouth, kSouthA, kZ}))
      << "the excluded Q is in neither";
  doc_->GetItem(kNorthA)->bForecastPending = true;
  doc_->GetItem(kQ)->bForecastPending = true;
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_PENDING, kZ), (Items{kNorthA}));
  // B stops at the last historic period; C only after it (2022/3), so it is not listed.
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_INACTIVE, kZ), (Items{kB}));
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_ERRORS, kZ), (Items{kQ}));
}

TEST_F(HotListSelectionTest, EventsTakeEveryItemWithASchedule) {
  InputItemRecord record;
  record.nYear = 2020;
  record.nPeriod = 1;
  record.nKind = 9;
  record.values = {{1, 1.0}};
  const int helper = doc_->HelperHierarchy().AddHelperItem(record, "PROMO", true);
  doc_->HelperHierarchy().GetItem(helper)->line.szName = "PROMO";
  doc_->GetItem(kB)->SetEventSchedule("PROMO");
  doc_->GetItem(kQ)->SetEventSchedule("PROMO");
  ASSERT_NE(doc_->GetItem(kB)->GetEventScheduleItem(), nullptr);
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_EVENTS, kZ), (Items{kB, kQ})) << "the excluded Q as well";
}

TEST_F(HotListSelectionTest, AdjustedMeansModifiersBeyondLetterCaseAndBlanks) {
  doc_->GetItem(kZ)->line.szText = "  z\t";
  doc_->GetItem(kNorthA)->line.szText = doc_->GetItem(kNorthA)->line.FormatNamePart(true) + " \\EXSM";
  const Items adjusted = HotListSet(ID_HOT_LIST_ADD_ADJUSTED, kZ);
  EXPECT_EQ(adjusted, (Items{kNorthA, kB, kC}));
  const Items plain = HotListSet(ID_HOT_LIST_ADD_NOT_ADJUSTED, kZ);
  EXPECT_EQ(plain, (Items{kAll, kNorth, kSouth, kSouthA, kZ})) << "z in blanks and small letters is Z";
}

TEST_F(HotListSelectionTest, ParetoClassesNeedAForecast) {
  doc_->GetItem(kNorthA)->nParetoClass = 0;
  doc_->GetItem(kB)->nParetoClass = 0;
  doc_->GetItem(kC)->nParetoClass = 0;
  doc_->GetItem(kZ)->nParetoClass = 2;
  EXPECT_NE(WhyNoItemSet(*doc_, ItemSet::ParetoA), nullptr);
  EXPECT_EQ(WhyNoItemSet(*doc_, ItemSet::Children), nullptr);
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_PARETO_A, kZ), (Items{kNorthA, kC}))
      << "B is discontinued, which All Items leaves out; C stops only after the history";
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_PARETO_A + 2, kZ), (Items{kZ}));
  EXPECT_EQ(HotListSet(ID_HOT_LIST_ADD_PARETO_D, kZ), Items{});
}

TEST_F(HotListSelectionTest, ApplyModifiersCopiesToItsSets) {
  struct Case {
    int command;
    int active;
    Items set;
  };
  const Case cases[] = {
      {ID_APPLY_MODIFIERS_CHILDREN, kAll, {kNorth, kSouth}},
      {ID_APPLY_MODIFIERS_BELOW, kNorth, {kNorthA, kB}},
      {ID_APPLY_MODIFIERS_SIBLINGS, kZ, {kAll, kZ}},
      {ID_APPLY_MODIFIERS_LEVEL, kNorthA, {kNorthA, kB, kSouthA, kC}},
      // The same name on the other branch, at the same depth only.
      {ID_APPLY_MODIFIERS_LEVEL_NAME, kSouthA, {kNorthA, kSouthA}},
      // Every other qualifying item, never the active one itself nor the excluded Q.
      {ID_APPLY_MODIFIERS_ALL, kNorthA, {kAll, kNorth, kB, kSouth, kSouthA, kC, kZ}},
  };
  for (const Case& c : cases) {
    doc_->AssignActiveIndex(c.active);
    EXPECT_EQ(CollectApplyModifiersSet(*doc_, c.command), c.set) << c.command << " on " << c.active;
  }
  doc_->AssignActiveIndex(kNorth);
  EXPECT_EQ(OnApplyModifiers(*doc_, ID_APPLY_MODIFIERS_PARETO_A), 0) << "no classification: nothing changes";
}

TEST_F(HotListSelectionTest, AllItemsRefusesAnActiveItemWithItsOwnOutlierSetting) {
  doc_->AssignActiveIndex(kNorthA);
  EXPECT_EQ(WhyNoApplyModifiers(*doc_, ID_APPLY_MODIFIERS_ALL), "");
  doc_->GetItem(kNorthA)->line.ReplaceModifiers("\\OUTLIER=DETECT", true);
  ASSERT_TRUE(doc_->GetItem(kNorthA)->line.options.bOutlier);
  EXPECT_NE(WhyNoApplyModifiers(*doc_, ID_APPLY_MODIFIERS_ALL), "");
  EXPECT_EQ(WhyNoApplyModifiers(*doc_, ID_APPLY_MODIFIERS_CHILDREN), "") << "the other sets stay";
  doc_->AssignActiveIndex(-1);
  EXPECT_NE(WhyNoApplyModifiers(*doc_, ID_APPLY_MODIFIERS_CHILDREN), "");
}

// Baseline... (2197): the rows offered, by kind and then name, and the end items whose
// baseline row is one of the names chosen; the excluded Q never, the groups never.
TEST_F(HotListSelectionTest, BaselineRowsPickTheEndItemsThatTakeTheirBaselineFromThem) {
  const auto add = [&](int kind, const std::string& name, int shown) {
    ExtType row;
    row.SetKind(kind);
    row.SetName(name);
    row.ForecastEquivalent = 1;
    row.shownAtThisLevel = shown;
    doc_->ProjectSettings().Rows(kind).rows.push_back(row);
  };
  add(kRowCalculated, "Margin", 0); // a global calculated row of every level
  add(kRowExternal, "Promo", 1);
  add(kRowExternal, "Alpha", 1);
  add(kRowExternal, "Hidden plan", 0); // not shown at this level
  std::vector<std::string> offered;
  for (const ExtType& row : BaselineRowChoices(*doc_)) {
    if (row.kind == kRowExternal || row.kind == kRowCalculated) offered.push_back(row.name);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"Alpha", "Promo", "Margin"}));

  for (const int item : {kNorthA, kZ, kQ, kNorth}) {
    doc_->GetItem(item)->nBaselineRowKind = kRowExternal;
    doc_->GetItem(item)->nBaselineRowIndex = 0; // Promo
  }
  EXPECT_EQ(CollectItemsByBaselineRow(*doc_, {"Promo"}), (Items{kNorthA, kZ}));
  EXPECT_EQ(CollectItemsByBaselineRow(*doc_, {"promo"}), Items{}) << "names compare with case";
  EXPECT_EQ(CollectItemsByBaselineRow(*doc_, {}), Items{}) << "nothing chosen";
}

} // namespace
} // namespace vantrel::testing
