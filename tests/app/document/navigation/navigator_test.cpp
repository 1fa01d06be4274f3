// The navigator tree model and the document's filling of it: source lines before data is
// read, the item hierarchy afterwards, discontinued groups left out with their members, and
// expanded groups kept by path across a rebuild.
#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class NavigatorTest : public ReadDataTest {
 protected:
  // Labels of the tree in display order, each indented by two blanks per level.
  static std::vector<std::string> Outline(const NavigatorTree& tree) {
    // Depth is the number of ancestors below the root. BOLT under EAST climbs once, to EAST, and
    // then meets kNavigatorRoot, so it gets depth 1 and two blanks. The climb needs each parent to
    // be findable, since the result of Find is dereferenced unchecked.
    std::vector<std::string> lines;
    for (const NavigatorHandle handle : tree.InOrder()) {
      int depth = 0;
      for (NavigatorHandle up = tree.Find(handle)->parent; up != kNavigatorRoot; up = tree.Find(up)->parent)
        ++depth;
      lines.push_back(std::string(static_cast<std::size_t>(2 * depth), ' ') + tree.Find(handle)->label);
    }
    return lines;
  }
  std::unique_ptr<CScriptDoc> ReadProject(const std::string& csv) {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("nav.csv", csv)}).sources;
    // EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function
    // returning void. After a failed read the test goes on with the document, and the printed
    // messages tell why.
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true))
        << ::testing::PrintToString(MessageTexts(*doc));
    return doc;
  }
};

// Bolt stands in both regions, so the tests look up only the regions and Nut by name.
constexpr const char* kRegions =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\n"
    "East,Bolt,b,2020,1,12,12,1,2\n"
    "East,Nut,n,2020,1,12,12,1,2\n"
    "West,Bolt,w,2020,1,12,12,1,2\n";

TEST_F(NavigatorTest, HandlesAreNeverReused) {
  NavigatorTree tree;
  const NavigatorHandle first = tree.Insert(kNavigatorRoot, "a", 0, 1, 0);
  // The root value doubles as the answer "no entry". Items without an entry carry the same value
  // in hNavigatorItem.
  EXPECT_EQ(tree.Insert(999, "orphan", 0, 1, 1), kNavigatorRoot) << "an unknown parent inserts nothing";
  tree.DeleteAll();
  // Items hold on to handles, so one kept from before DeleteAll must find nothing, not the entry
  // that came after it.
  const NavigatorHandle second = tree.Insert(kNavigatorRoot, "b", 0, 1, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(tree.Find(first), nullptr);
}

TEST_F(NavigatorTest, BeforeDataIsReadGroupLinesNestTheFollowingLines) {
  auto doc = MakeRealDocument();
  const auto line = [](int kind, std::string text, std::string path) {
    CScriptDoc::SourceLine made;
    made.kind = kind;
    made.text = std::move(text);
    made.sourcePath = std::move(path);
    return made;
  };
  // Kind 3 opens a group, kind 1 adds a file line, and kind 4 ends the group without an entry of
  // its own. Four lines therefore give three entries, with b.csv back at the top level.
  doc->ReadState().ReplaceSourceLines({line(3, "Region A", ""), line(1, "a.csv", "/in/a.csv"),
                                       line(4, "", ""), line(1, "b.csv", "/in/b.csv")});
  EXPECT_EQ(FillNavigatorTree(*doc, false), 0);
  EXPECT_EQ(Outline(doc->Views().Navigator()), (std::vector<std::string>{"Region A", "  a.csv", "b.csv"}));
  const NavigatorRegistry& registry = doc->Views().Navigator().registry;
  const NavigatorHandle csv = registry.EntryOfIndex(1);
  EXPECT_EQ(registry.Label(csv), "a.csv");
  EXPECT_EQ(registry.Tooltip(csv), "/in/a.csv") << "tooltip: the source path";
  // The group line has an empty path, so its tooltip falls back on its text.
  EXPECT_EQ(registry.Tooltip(registry.EntryOfIndex(0)), "Region A");

  EXPECT_EQ(FillNavigatorTree(*doc, true), 1);
  EXPECT_TRUE(doc->Views().Navigator().Empty());
  EXPECT_FALSE(doc->Views().Navigator().enabled);
  // The tree was emptied just before, so an entry found after this fill could only come from the
  // quiet call. The return value 0 tells nothing, as a normal fill returns it too.
  doc->SetQuiet(true);
  EXPECT_EQ(FillNavigatorTree(*doc, false), 0);
  EXPECT_TRUE(doc->Views().Navigator().Empty()) << "a quiet document never touches the tree";
}

TEST_F(NavigatorTest, ItemsFollowTheHierarchy) {
  auto doc = ReadProject(kRegions);
  EXPECT_EQ(Outline(doc->Views().Navigator()),
            (std::vector<std::string>{"EAST", "  BOLT", "  NUT", "WEST", "  BOLT"}));
  const int nut = FindByName(*doc, "Nut");
  // The link runs both ways: the item holds its handle, and the entry's data holds the item index.
  ASSERT_NE(doc->GetItem(nut)->hNavigatorItem, kNavigatorRoot);
  EXPECT_EQ(doc->Views().Navigator().Find(doc->GetItem(nut)->hNavigatorItem)->data, nut);
}

TEST_F(NavigatorTest, ADiscontinuedGroupDisappearsWithItsMembers) {
  auto doc = ReadProject(kRegions);
  const int east = FindByName(*doc, "East");
  ASSERT_EQ(doc->MainHierarchy().ApplyDiscontinuations({{doc->GetItem(east)->GetLevelKeys(), 2020 * 12 + 1}}),
            1)
      << ::testing::PrintToString(doc->GetItem(east)->GetLevelKeys());
  doc->MainHierarchy().CacheDiscontinuePeriods();
  doc->Options().InclDiscItemsNav = 0;
  FillNavigatorTree(*doc, false);
  EXPECT_EQ(Outline(doc->Views().Navigator()), (std::vector<std::string>{"WEST", "  BOLT"}));
  // Members follow their group in the item order, so east + 1 is a member of East. It has no
  // discontinuation of its own, yet it loses its entry too.
  EXPECT_EQ(doc->GetItem(east + 1)->hNavigatorItem, kNavigatorRoot);

  // The active item was hidden: the nearest earlier shown item from index 1, else a later one.
  doc->SetActiveIndex(east + 1);
  // East and its members are all hidden, so no earlier item qualifies and the search runs on to
  // West.
  RebuildNavigatorForActiveItem(*doc);
  EXPECT_EQ(doc->GetActiveIndex(), FindByName(*doc, "West"));

  OnToggleDiscontinuedItems(*doc);
  EXPECT_EQ(doc->Options().InclDiscItemsNav, 1);
  EXPECT_EQ(Outline(doc->Views().Navigator()).size(), 5u);
}

TEST_F(NavigatorTest, ExpandedGroupsStayExpandedWhenItemsAreInsertedBeforeThem) {
  auto doc = ReadProject(kRegions);
  const NavigatorHandle west = doc->GetItem(FindByName(*doc, "West"))->hNavigatorItem;
  doc->Views().Navigator().Expand(west, true);
  // Expansion is taken from the tree before the second read fills it anew.
  ReadExpandStateFromTree(*doc);

  WriteCsv("nav.csv", std::string(kRegions) + "Central,Bolt,c,2020,1,12,12,1,2\n");
  ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
  // Central and its Bolt push West two places on, so neither the old index nor the old handle can
  // identify it.
  const int westNow = FindByName(*doc, "West");
  EXPECT_GT(westNow, FindByName(*doc, "Central")) << "the new group sorts before West";
  EXPECT_TRUE(doc->Views().Navigator().IsExpanded(doc->GetItem(westNow)->hNavigatorItem));
  EXPECT_FALSE(doc->Views().Navigator().IsExpanded(doc->GetItem(FindByName(*doc, "East"))->hNavigatorItem));
}

} // namespace
} // namespace vantrel::testing
