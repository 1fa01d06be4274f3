// The tables beside the items: the component models' users follow each rebuild and are found
// under any spelling, a helper is found by its exact name before any other spelling, and an
// empty name drops only the reference of its kind.
#include "app/document/document/state/item_side_tables.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ItemSideTablesTest, TheComponentModelUsersFollowEachRebuildAndAnySpellingFindsThemAll) {
  ItemSideTables tables;
  tables.IndexComponentModels({{1, "Promo"}, {2, "PROMO"}, {3, "Other"}});
  EXPECT_EQ(tables.ComponentModelUsers("Promo"), (std::set<int>{1}));
  EXPECT_EQ(tables.ComponentModelUsers("PROMO"), (std::set<int>{2}));
  EXPECT_EQ(tables.ItemsUsingComponentModel("promo"), (std::set<int>{1, 2}));
  EXPECT_TRUE(tables.ItemsUsingComponentModel("Prom").empty());

  // Item 1 left the model and item 2 took another: no user of the last index stays behind.
  tables.IndexComponentModels({{2, "Other"}, {3, "Other"}});
  EXPECT_TRUE(tables.ComponentModelUsers("Promo").empty());
  EXPECT_TRUE(tables.ItemsUsingComponentModel("PROMO").empty());
  EXPECT_EQ(tables.ComponentModelUsers("Other"), (std::set<int>{2, 3}));
  EXPECT_EQ(tables.ComponentModelsByItem(), (std::map<int, std::string>{{2, "Other"}, {3, "Other"}}));
}

TEST(ItemSideTablesTest, AHelperIsFoundByItsExactNameBeforeAnyOtherSpelling) {
  ItemSideTables tables;
  tables.IndexHelperName("Price", 3);
  tables.IndexHelperName("PRICE", 5);
  tables.IndexHelperName("Promo", 7);
  struct Case {
    const char* name;
    int index;
  };
  for (const Case& c :
       {Case{"Price", 3}, Case{"PRICE", 5}, Case{"price", 5}, Case{"pROMO", 7}, Case{"Pric", -1}})
    EXPECT_EQ(tables.FindHelperIndex(c.name), c.index) << c.name;
  EXPECT_TRUE(tables.HasHelperName("Promo"));
  EXPECT_FALSE(tables.HasHelperName("promo")) << "the exact names only";
  tables.ClearHelperNames();
  EXPECT_EQ(tables.FindHelperIndex("price"), -1) << "the case-blind names go with the exact ones";
}

TEST(ItemSideTablesTest, AnEmptyNameDropsOnlyTheItemsReferenceOfThatKind) {
  ItemSideTables tables;
  tables.ReferToHelpers(4, "EVENTS", "WEIGHTS", "");
  tables.ReferToHelpers(6, "", "", "TWIN");
  EXPECT_EQ(tables.ItemsReferringToHelpers(), (std::set<int>{4, 6}));
  tables.ReferToHelpers(4, "", "WEIGHTS", "");
  EXPECT_FALSE(tables.EventScheduleReferences().contains(4));
  EXPECT_EQ(tables.WeightReferences().at(4), "WEIGHTS");
  EXPECT_EQ(tables.AnalogyReferences().at(6), "TWIN");
  tables.ClearHelperReferences();
  EXPECT_TRUE(tables.ItemsReferringToHelpers().empty());
}

} // namespace
} // namespace vantrel
