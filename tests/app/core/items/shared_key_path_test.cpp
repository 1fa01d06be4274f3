// A key path held once by the item paths that name the same keys: copies share the list and
// still read as deep copies, other keys make a list of their own, an empty path holds none.

#include "app/core/items/shared_key_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

using Keys = std::vector<std::string>;

TEST(SharedKeyPathTest, AnEmptyPathHoldsNothingAndReadsAsNoKeys) {
  SharedKeyPath path;
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(path.size(), 0U);
  EXPECT_EQ(path.Get(), Keys{});
  SharedKeyPath other;
  EXPECT_FALSE(path.SharesKeysWith(other)) << "two empty paths hold no list to share";
  path = Keys{};
  EXPECT_FALSE(path.SharesKeysWith(other));
  EXPECT_EQ(path, other);
}

TEST(SharedKeyPathTest, ACopySharesTheKeysAndOtherKeysLeaveTheOriginal) {
  const SharedKeyPath path(Keys{"North", "C2", "P2"});
  SharedKeyPath copy = path;
  EXPECT_TRUE(copy.SharesKeysWith(path));
  EXPECT_EQ(copy, path);

  copy = Keys{"North", "C2", "P3"};
  EXPECT_FALSE(copy.SharesKeysWith(path));
  EXPECT_EQ(path.Get(), (Keys{"North", "C2", "P2"})) << "the copy's new keys never reach the original";
  EXPECT_EQ(copy.Get(), (Keys{"North", "C2", "P3"}));
  EXPECT_TRUE(path < copy);
  EXPECT_FALSE(copy < path);

  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(path.size(), 3U);
  EXPECT_EQ(path[1], "C2");
  EXPECT_EQ(path.back(), "P2");
}

TEST(SharedKeyPathTest, AssigningSharesOnlyTheListOfTheSameKeys) {
  const SharedKeyPath input(Keys{"A", "x"});
  const SharedKeyPath other(Keys{"B", "y"});
  SharedKeyPath path;
  AssignSharingWith(path, Keys{"A", "x"}, {&other, &input});
  EXPECT_TRUE(path.SharesKeysWith(input));
  EXPECT_FALSE(path.SharesKeysWith(other));

  AssignSharingWith(path, Keys{"A", "z"}, {&other, &input});
  EXPECT_FALSE(path.SharesKeysWith(input));
  EXPECT_FALSE(path.SharesKeysWith(other));
  EXPECT_EQ(path.Get(), (Keys{"A", "z"}));
  EXPECT_EQ(input.Get(), (Keys{"A", "x"}));

  AssignSharingWith(path, Keys{}, {&input});
  EXPECT_TRUE(path.empty());
}

} // namespace
} // namespace vantrel
