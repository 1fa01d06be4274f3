#include "engine/ml/tree_dump_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

int Read(MACHLEARNSPACE& space, std::initializer_list<const char*> texts) {
  std::vector<const char*> list(texts);
  TreeDumpReader reader(list.data(), static_cast<int>(list.size()), 0, &space);
  return static_cast<int>(space.vecTrees.size());
}

TEST(TreeDumpReader, LeafOnlyTree) {
  MACHLEARNSPACE space;
  ASSERT_EQ(Read(space, {R"({"nodeid":0,"leaf":0.5,"cover":10})"}), 1);
  const MLTREE& tree = space.vecTrees[0];
  ASSERT_EQ(tree.size(), 1U);
  const MLTREENODE& n = tree.at(0);
  EXPECT_EQ(n.iSplit, -1);
  EXPECT_EQ(n.iYes, -1);
  EXPECT_EQ(n.iNo, -1);
  EXPECT_EQ(n.iMissing, -1);
  EXPECT_FLOAT_EQ(n.fValue, 0.5F);
  EXPECT_FLOAT_EQ(n.fCover, 10.0F);
  EXPECT_FLOAT_EQ(n.fGain, 0.0F);
  EXPECT_TRUE(space.mapFeatures.empty());
}

TEST(TreeDumpReader, SplitsCountTowardTheirColumns) {
  const char* first = R"({"nodeid":0,"split":"f12","split_condition":3.5,"yes":1,"no":2,"missing":1,
    "gain":2.5,"cover":7.9,"children":[{"nodeid":1,"leaf":0.1,"cover":4},{"nodeid":2,"leaf":-0.2,"cover":3.9}]})";
  const char* second = R"({"nodeid":0,"split":"f12","split_condition":1,"yes":1,"no":2,"missing":2,
    "gain":1.25,"cover":2,"children":[{"nodeid":1,"leaf":0.3},{"nodeid":2,"leaf":0.4}]})";
  const char* otherLetter = R"({"nodeid":0,"split":"x3","yes":1,"no":1,"missing":1,"gain":1,"cover":1,
    "children":[{"nodeid":1,"leaf":0}]})";
  MACHLEARNSPACE space;
  ASSERT_EQ(Read(space, {first, "{not json", second, otherLetter}), 3);
  const MLFEATURE& f = space.mapFeatures.at(12);
  EXPECT_EQ(f.nSplits, 2);
  EXPECT_EQ(f.nCover, 7 + 2); // 7.9 truncates to 7
  EXPECT_FLOAT_EQ(f.fGain, 3.75F);
  EXPECT_EQ(space.mapFeatures.at(0).nSplits, 1);
  const MLTREENODE& root = space.vecTrees[0].at(0);
  EXPECT_EQ(root.iSplit, 12);
  EXPECT_EQ(root.iYes, 1);
  EXPECT_EQ(root.iNo, 2);
  EXPECT_FLOAT_EQ(root.fSplitCondition, 3.5F);
  EXPECT_FLOAT_EQ(root.fValue, 2.5F);
}

TEST(TreeDumpReader, TooDeepOrNonObjectTextsAreSkipped) {
  std::string deep;
  for (int i = 0; i < 150; ++i) deep += "[";
  for (int i = 0; i < 150; ++i) deep += "]";
  MACHLEARNSPACE space;
  EXPECT_EQ(Read(space, {deep.c_str(), "[1,2]", R"({"nodeid":0,"split":"f99999999999","yes":1})"}), 1);
  EXPECT_EQ(space.vecTrees[0].at(0).iSplit, -1); // out-of-range column number
}

} // namespace
} // namespace vantrel
