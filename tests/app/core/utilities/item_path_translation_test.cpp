// Item paths moved between hierarchies, against paths worked out by hand.
#include "app/core/utilities/item_path_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::app {
namespace {

using Path = std::vector<std::string>;

TEST(ItemPathTranslationTest, HierarchyTextsAreReadAsColumnLists) {
  EXPECT_EQ(ParseHierarchyText("2-1-3"), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(ParseHierarchyText("12"), (std::vector<int>{12}));
  for (const char* bad : {"", "1-", "-1", "1--2", "a-1", "0-1", "1-2x"})
    EXPECT_TRUE(ParseHierarchyText(bad).empty()) << bad;
}

TEST(ItemPathTranslationTest, PathsFollowTheirKeysIntoTheOtherHierarchy) {
  struct Case {
    Path path;
    const char* from;
    const char* to;
    Path expected;
  };
  const Case cases[] = {
      // Region > Product stored, Product > Region now: the keys swap places.
      {{"North", "P1"}, "1-2", "2-1", {"P1", "North"}},
      // The region group cannot be expressed when the product is the top level.
      {{"North"}, "1-2", "2-1", {}},
      // A group of the new top level keeps its key.
      {{"P1", "North"}, "2-1", "2-3-1", {"P1"}},
      // The same hierarchy leaves the path alone.
      {{"North", "P1"}, "1-2", "1-2", {"North", "P1"}},
      // A stored level the current hierarchy lacks is dropped; the rest follow.
      {{"North", "East", "P1"}, "1-3-2", "1-2", {"North", "P1"}},
      // A missing key ends the path, also for the levels below it.
      {{"NULL", "North"}, "3-1", "1-2", {}},
      {{"North", ""}, "1-2", "2-1", {}},
      // An unreadable text on either side: as it was.
      {{"North", "P1"}, "", "2-1", {"North", "P1"}},
      {{"North", "P1"}, "1-2", "x", {"North", "P1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TranslateItemPath(c.path, c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

// Level order Product > Region > Channel over natural attributes Region, Channel, Product:
// the map names, per level, the natural attribute it shows (1-based texts "3-1-2").
TEST(ItemPathOrderTest, ReorderingAndRestoringAreInverses) {
  const std::vector<int> map = {2, 0, 1};
  const Path natural = {"North", "Retail", "P1"};
  const Path levels = {"P1", "North", "Retail"};
  EXPECT_EQ(ReorderItemPath(natural, map), levels);
  EXPECT_EQ(RestoreItemPathOrder(levels, map), natural);
  EXPECT_EQ(RestoreItemPathOrder(ReorderItemPath(natural, map), map), natural);
  // A path shorter than the map loses what the map names outside it.
  EXPECT_EQ(ReorderItemPath({"North", "Retail"}, map), (Path{"North", "Retail"}));
  EXPECT_EQ(RestoreItemPathOrder({"P1", "North"}, {1, 0}), (Path{"North", "P1"}));
  // No map: as it was.
  EXPECT_EQ(ReorderItemPath(natural, {}), natural);
  EXPECT_EQ(RestoreItemPathOrder(levels, {}), levels);
}

} // namespace
} // namespace vantrel::app
