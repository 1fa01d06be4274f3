// The navigator bar's registry and its search: registration replaces, the search steps from
// the last hit through the detail texts in item order, and the document fills the registry
// from a project read from a real CSV.
#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/view_state/navigator_tree_registry.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/navigation/navigator_search.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Tests the navigator's registry first on its own and then inside a document read from a CSV. The
// registry links entries and item indexes both ways and holds the detail texts that the search
// goes through. The search starts behind lastFound, so whoever repeats it has to store each hit
// there before the next call. An entry of 0 stands for no entry, both in lookups and as a search
// result.
TEST(NavigatorRegistryTest, RegisteringAgainReplacesTextsAndIndexLinks) {
  NavigatorRegistry registry;
  registry.RegisterNavigatorItem(10, "A", "tip a", 3);
  registry.RegisterNavigatorItem(10, "A2", "tip a2", 4);
  EXPECT_EQ(registry.Label(10), "A2");
  EXPECT_EQ(registry.Tooltip(10), "tip a2");
  EXPECT_EQ(registry.ItemIndex(10), 4);
  EXPECT_EQ(registry.EntryOfIndex(3), 0u) << "the old index no longer names the entry";
  EXPECT_EQ(registry.EntryOfIndex(4), 10u);

  // Entry 10 is still registered under index 4 at this point, but the lookup by index now names
  // 11.
  registry.RegisterNavigatorItem(11, "B", "tip b", 4);
  EXPECT_EQ(registry.EntryOfIndex(4), 11u) << "a second entry under the index takes it over";
  // Removing 10 drops the link of index 4 only if it still names 10; it names 11 by now and has to
  // stay.
  EXPECT_TRUE(registry.UnregisterNavigatorItem(10));
  EXPECT_EQ(registry.EntryOfIndex(4), 11u) << "dropping the older entry keeps the newer link";
  EXPECT_FALSE(registry.UnregisterNavigatorItem(10)) << "nothing left to drop";
  // The entry exists, yet removing it gives false: the result tells whether a usable index was
  // registered.
  registry.RegisterNavigatorItem(12, "C", "", -1);
  EXPECT_FALSE(registry.UnregisterNavigatorItem(12)) << "a negative index counts as none";

  // SetNavigatorDetail hands back the stored text for writing, hence the assignment to a call.
  registry.SetNavigatorDetail(11) = "detail";
  registry.ClearNavigatorDetails();
  EXPECT_FALSE(registry.HasDetail(11));
  EXPECT_EQ(registry.Label(11), "B") << "clearing the details keeps the labels";
  registry.ClearNavigatorItems();
  EXPECT_EQ(registry.Count(), 0);
  EXPECT_EQ(registry.EntryOfIndex(4), 0u);
}

// The text is put in lower case and gets an asterisk at each end that lacks one. "bo*" gains only
// the first, a single "*" serves both ends, and an empty text stays empty.
TEST(NavigatorRegistryTest, SearchPatternsAddAsterisksOnlyWhereMissing) {
  const struct {
    const char* text;
    const char* pattern;
  } cases[] = {{"", ""},       {"Bolt", "*bolt*"}, {"bo*", "*bo*"}, {"*lt", "*lt*"},
               {"*b*", "*b*"}, {"*", "*"},         {"**", "**"},    {"?", "*?*"}};
  for (const auto& c : cases) EXPECT_EQ(NavigatorSearchPattern(c.text), c.pattern) << c.text;
}

// Entries 1..4 for item indexes 0..3 with the detail texts below; index 2 has none.
NavigatorRegistry SearchFixture() {
  NavigatorRegistry registry;
  const char* details[] = {"BOLT bolts ", "NUT nuts ", nullptr, "BOLT4 screws 42 "};
  for (int i = 0; i < 4; ++i) {
    // Entries are index + 1 because 0 is kept for "not found".
    const auto entry = static_cast<NavigatorHandle>(i + 1);
    registry.RegisterNavigatorItem(entry, "label", "tip", i);
    // A null text leaves index 2 without any detail, which differs from having an empty one.
    if (details[i] != nullptr) registry.SetNavigatorDetail(entry) = details[i];
  }
  return registry;
}

TEST(NavigatorRegistryTest, SearchFindsFromTheLastHitOnInItemOrder) {
  NavigatorRegistry registry = SearchFixture();
  // "#" stands for a digit and "?" for one character: "screws 4#" fits "screws 42", and "b?lt4"
  // skips entry 1 because no 4 follows there. Brackets and backslashes are ordinary characters
  // that no text contains.
  const struct {
    const char* text;
    NavigatorHandle first; // from the first item
  } cases[] = {
      {"bolt", 1}, {"nuts", 2},   {"bolt*", 1},   {"screws*", 4},   {"*42 ", 4}, {"*s ", 1},
      {"*", 1},    {"**", 1},     {"b?lt4", 4},   {"#", 4},         {"[(", 0},   {"\\", 0},
      {">", 0},    {"r1>>c1", 0}, {"bolts 4", 0}, {"screws 4#", 4},
  };
  for (const auto& c : cases) {
    // Reset for each row, as a hit left from another row would shift the start of the search.
    registry.lastFound = 0;
    EXPECT_EQ(registry.FindNavigatorItem(c.text), c.first) << c.text;
  }

  registry.lastFound = 0;
  std::vector<NavigatorHandle> hits;
  for (NavigatorHandle hit = registry.FindNavigatorItem("bolt"); hit != 0;
       hit = registry.FindNavigatorItem("bolt")) {
    hits.push_back(hit);
    // Without this step the same hit would come back endlessly. Stored, "bolt" gives 1, then 4,
    // then 0, which ends the loop.
    registry.lastFound = hit;
  }
  EXPECT_EQ(hits, (std::vector<NavigatorHandle>{1, 4})) << "Enter again finds the next; no wrap-around";
  // Entry 3 has index 2, so the search goes on at index 3 and finds entry 4.
  registry.lastFound = 3; // an entry without a detail text still counts from its index
  EXPECT_EQ(registry.FindNavigatorItem("bolt"), 4u);
  registry.lastFound = 99; // not registered: from the first item
  EXPECT_EQ(registry.FindNavigatorItem("bolt"), 1u);

  // Very long input must end in an ordinary miss. No detail text contains an x or a q, so neither
  // the long text nor the 5000 asterisks before the q can match.
  const std::string longText(10000, 'x');
  registry.lastFound = 0;
  EXPECT_EQ(registry.FindNavigatorItem(longText), 0u);
  EXPECT_EQ(registry.FindNavigatorItem(std::string(5000, '*') + "q"), 0u);
}

constexpr const char* kSales =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n"
    "East,Bolt,bolts,2020,1,12,12,1,2,3\n"
    "East,Nut,nuts,2020,1,12,12,4,5,6\n"
    "West,Bolt,bolts,2020,1,12,12,7,8,9\n";

class NavigatorRegistryDocumentTest : public ReadDataTest {};

TEST_F(NavigatorRegistryDocumentTest, TheDocumentRegistersEveryEntryAndTheSearchStepsThroughItsDetails) {
  auto doc = MakeRealDocument();
  doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("reg.csv", kSales)}).sources;
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true))
      << ::testing::PrintToString(MessageTexts(*doc));
  NavigatorRegistry& registry = doc->Views().Navigator().registry;
  ASSERT_EQ(registry.Count(), doc->Views().Navigator().Count());
  // Checks that the links agree in every direction: entry to index, index to entry, and the item's
  // own handle to the entry.
  for (const NavigatorHandle entry : doc->Views().Navigator().InOrder()) {
    const int index = registry.ItemIndex(entry);
    EXPECT_EQ(index, doc->Views().Navigator().Find(entry)->data);
    EXPECT_EQ(registry.EntryOfIndex(index), entry);
    EXPECT_EQ(doc->GetItem(index)->hNavigatorItem, entry);
  }

  doc->Views().Navigator().display.name = true;
  doc->Views().Navigator().display.description = true;
  // The search reads detail texts, so they must be rebuilt with both switches on before it starts.
  RefreshNavigatorDetails(*doc);
  std::vector<std::string> found;
  registry.lastFound = 0;
  for (NavigatorHandle hit = registry.FindNavigatorItem("bolt"); hit != 0;
       hit = registry.FindNavigatorItem("bolt")) {
    found.push_back(doc->GetItem(registry.ItemIndex(hit))->line.szName);
    registry.lastFound = hit;
  }
  // The data has a Bolt below East and one below West; the group names do not contain the word.
  EXPECT_EQ(found.size(), 2u) << "both Bolt items, in item order";
  for (const std::string& name : found) EXPECT_EQ(name, "BOLT");
  registry.lastFound = 0;
  const NavigatorHandle nut = registry.FindNavigatorItem("nuts");
  // Guards the next line, which looks up the item index of this entry.
  ASSERT_NE(nut, 0u);
  EXPECT_EQ(doc->GetItem(registry.ItemIndex(nut))->line.szName, "NUT");

  // With true as its argument the call leaves the tree empty, and the registry has to go with it.
  FillNavigatorTree(*doc, true);
  EXPECT_EQ(registry.Count(), 0) << "clearing the tree clears the registry";
  EXPECT_EQ(registry.DetailCount(), 0);
}

TEST_F(NavigatorRegistryDocumentTest, APathNamesTheItemByItsPositionNotByItsTexts) {
  auto doc = MakeRealDocument();
  doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("path.csv", kSales)}).sources;
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true))
      << ::testing::PrintToString(MessageTexts(*doc));
  // Turns the entry found back into its level keys joined by ">", or "none" for entry 0, so that
  // each row can compare plain text.
  const auto pathOf = [&doc](NavigatorHandle entry) {
    return entry == 0
               ? std::string("none")
               : JoinStringsWithNull(
                     doc->GetItem(doc->Views().Navigator().registry.ItemIndex(entry))->GetLevelKeys(), ">");
  };
  // Parts are split at ">" or a tab, trimmed and compared without regard to case. The number of
  // parts matters: "west >" and the three-part path find nothing. "west > null" does find an
  // entry, although no data row has such a product.
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {"east > nut", "EAST>NUT"},
      {"EAST\tBOLT", "EAST>BOLT"},
      {" West >  Bolt ", "WEST>BOLT"},
      {"west >", "none"},
      {"west > null", "WEST>NULL"},
      {"R1 > NoSuchGroup", "none"},
      {">", "none"},
      {"R1>>C1", "none"},
      {"EAST > BOLT > X", "none"},
      {"[( > \\", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pathOf(FindNavigatorItemByPath(*doc, c.text)), c.path) << c.text;
  }
  EXPECT_EQ(SplitNavigatorPath("a > b"), (std::vector<std::string>{"a", "b"}));
  // A blank does not separate parts, so names that contain blanks stay whole.
  EXPECT_EQ(SplitNavigatorPath("a b"), (std::vector<std::string>{"a b"})) << "one part: no path";
}

} // namespace
} // namespace vantrel::testing
