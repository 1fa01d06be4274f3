/*
 * Checks how a document reaches its items through one index that runs over the main items first
 * and the helpers after them, and what builds on it: the active item, navigation, history sums by
 * name and the cycle length. MakeItemDocument comes first in each test, as it sets up the two
 * collections behind main_ and helper_. The tests then change items through those pointers and
 * read the outcome through the document, so both sides must see the same objects.
 */
#include "app/document/document/items/item_access.h"

#include <gtest/gtest.h>

#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/document/navigation/item_navigation.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

using ItemAccessTest = ItemDocumentTest;

TEST_F(ItemAccessTest, OneIndexSpaceMainItemsThenHelpers) {
  auto doc = MakeItemDocument(10, 3);
  // With 10 main items, index 11 is helper 11 - 10 = 1. Valid indexes run from 0 to 12, so 13 is
  // the first that gives null.
  EXPECT_EQ(doc->GetItem(11), helper_->items[1].get());
  EXPECT_EQ(doc->GetItem(9), main_->items[9].get());
  EXPECT_EQ(doc->GetItem(13), nullptr);
  EXPECT_EQ(doc->GetItem(-1), nullptr);
  EXPECT_EQ(doc->GetItemFast(12), helper_->items[2].get());
  // An index outside the main range, even a negative one, selects the helper collection, so
  // getting a collection back doesn't prove that the index addresses an item.
  EXPECT_EQ(&doc->GetItemCollection(-5), helper_);
  EXPECT_EQ(&doc->GetItemCollection(0), main_);
  EXPECT_EQ(&doc->GetItemCollection(10), helper_);
  EXPECT_EQ(doc->GetIndexInCollection(11), 1);
  EXPECT_EQ(doc->GetIndexInCollection(4), 4);
  EXPECT_EQ(doc->FindItemIndex({"I3"}), 3);
  EXPECT_EQ(doc->FindItemIndex({"H2"}), 12);
  EXPECT_EQ(doc->FindItemIndex({"nobody"}), -1);
}

TEST_F(ItemAccessTest, SetActiveIndexIgnoresIndexesThatAddressNoItem) {
  auto doc = MakeItemDocument(10, 3);
  doc->SetActiveIndex(12);
  EXPECT_EQ(doc->GetActiveIndex(), 12);
  EXPECT_EQ(&doc->GetActiveItemCollection(), helper_);
  EXPECT_EQ(doc->GetActiveIndexInCollection(), 2);
  // 13 is the first index past 10 + 3 items. A refused index leaves the active one at 12 instead
  // of resetting it to -1.
  for (int bad : {13, -1, 100}) {
    doc->SetActiveIndex(bad);
    EXPECT_EQ(doc->GetActiveIndex(), 12) << bad;
  }
}

TEST_F(ItemAccessTest, MissingActiveItemWarnsOnlyWithDebugKeys) {
  auto doc = MakeItemDocument(2, 0);
  // Nothing has been made active yet, so the lookup gives null; the debug keys change whether a
  // message appears, not the result.
  EXPECT_EQ(doc->GetActiveItem(), nullptr);
  EXPECT_TRUE(prompt_->Messages().empty());
  SetDebugKeys(true);
  EXPECT_EQ(doc->GetActiveItemFast(), nullptr);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Warning - attempting to dereference nonexistent active item");
}

TEST_F(ItemAccessTest, NavigationToAHelperHidesTheOverrideViewEvenWhenAlreadyActive) {
  auto doc = MakeItemDocument(2, 2);
  doc->Views().SetNavigatorRebuilding(true);
  NavigateToItem(*doc, 1);
  EXPECT_EQ(doc->GetActiveIndex(), -1) << "ignored while the navigator is rebuilt";
  doc->Views().SetNavigatorRebuilding(false);

  doc->Views().ActiveHistoryCache()[5] = 1.0;
  NavigateToItem(*doc, 3);
  EXPECT_EQ(doc->GetActiveIndex(), 3);
  EXPECT_TRUE(doc->Views().ActiveHistoryCache().empty());

  CViewSlot* overrides = doc->FindViewSlot(kViewKindOverride);
  overrides->open = overrides->frameExists = overrides->frameVisible = true;
  // The change of item emptied the cache, so an entry is put back to tell whether navigating to
  // the same item clears it again.
  doc->Views().ActiveHistoryCache()[5] = 1.0;
  // Index 3 is already active, yet the override view must still be hidden because the item is a
  // helper.
  NavigateToItem(*doc, 3);
  EXPECT_FALSE(overrides->open);
  EXPECT_EQ(viewFrame_->calls, std::vector<std::string>{"hide 3"});
  EXPECT_EQ(doc->Views().ActiveHistoryCache().size(), 1u) << "the same item: caches kept";
}

// History sums per name in the project's units. Hand-worked values: origin O = 2020/1.
// I0 "A": history 1, 2, 3 with factor 2 at O and O+1, none at O+2 (-9999 stands in).
// I1 "A": history 1..4 and mapped history 10 at O+4, factor 0.5 throughout.
// O: 1*2 + 1*0.5 = 2.5; O+1: 4 + 1 = 5; O+2: -9999 + 1.5 = -9997.5; O+3: 2; O+4: 5; O+5: none.
TEST_F(ItemAccessTest, SumHistoryByNameUsesUnitFactorsAndMappedHistory) {
  auto doc = MakeItemDocument(0, 0);
  const int origin = 2020 * 12 + 1;
  const auto makeItem = [&](const std::string& name, int count, const std::map<int, double>& factors) {
    auto item = testing_support::MakeEndItem(itemDoc_, count, name);
    item->bDefined = true;
    item->dataPath = {"source"};
    UnitConversion conversion;
    conversion.factors = factors;
    // The factors are stored under entry 1, which takes effect through UnitsIndex being set to 1
    // below.
    item->SetUnitEntry(1, conversion);
    return item;
  };
  main_->items.push_back(makeItem("A", 3, {{origin, 2.0}, {origin + 1, 2.0}}));
  std::map<int, double> halves;
  for (int p = origin; p <= origin + 5; ++p) halves[p] = 0.5;
  main_->items.push_back(makeItem("A", 4, halves));
  // The history of this item ends at O+3, so the mapped value supplies O+4 and is converted as
  // well: 10 * 0.5 = 5.
  main_->items.back()->mappedHistory.Write()[origin + 4] = 10.0;
  main_->items.push_back(makeItem("B", 3, halves));
  main_->items.back()->bDefined = false; // inactive: not counted
  main_->items.push_back(makeItem("C", 3, halves));
  main_->items.back()->nPpc = 0; // no calendar: counted, adds nothing
  // The items were pushed straight into the vector, so the count has to be set by hand to match.
  main_->count = 4;
  doc->ProjectSettings().UnitsIndex = 1;

  std::map<std::string, CScriptDoc::NameHistorySum> sums;
  // -1 and 99 address no item and are passed over without a failure.
  SumHistoryByName(*doc, {0, 1, 2, 3, -1, 99}, origin, origin + 5, sums);
  // Asserted before the map is indexed, because operator[] would insert a missing name and hide
  // its absence.
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_EQ(sums["A"].count, 2);
  const std::map<int, double> want = {
      {origin, 2.5}, {origin + 1, 5.0}, {origin + 2, -9997.5}, {origin + 3, 2.0}, {origin + 4, 5.0}};
  EXPECT_EQ(sums["A"].sums, want);
  EXPECT_EQ(sums["C"].count, 1);
  EXPECT_TRUE(sums["C"].sums.empty());
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// The group with 4 and the excluded item with 6 are passed over, so the third item's 13 answers.
// Once that item has 0, the result is the calendar's 12, and neither skipped item is used instead.
TEST_F(ItemAccessTest, PeriodsPerCycleComeFromTheFirstForecastableEndItem) {
  auto doc = MakeItemDocument(3, 0);
  doc->Calendar().periodsPerYear = 12;
  main_->items[0]->line.nKind = kLineGroup;
  main_->items[0]->nPpc = 4;
  main_->items[1]->nExclusion = 54;
  main_->items[1]->nPpc = 6;
  main_->items[2]->nPpc = 13;
  EXPECT_EQ(GetPeriodsPerCycle(*doc), 13);
  main_->items[2]->nPpc = 0; // no cycle: the project's value
  EXPECT_EQ(GetPeriodsPerCycle(*doc), 12);
}

} // namespace
} // namespace vantrel::testing
