/*
 * Feeds JSON tree texts to the dump reader and checks the two things it fills in the space: the
 * node maps in vecTrees and the per-column split statistics in mapFeatures. Small handwritten
 * texts cover leaves, splits and rejected input. A real booster dump then goes on through
 * EvaluateTrees, so the nodes read are also checked by the predictions they give.
 */
#include "engine/ml/tree_dump_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ml/ml_training.h"

namespace vantrel {
namespace {

// Constructing the reader does all the reading. The result counts the trees stored, not the texts
// passed, so a skipped text shows as a smaller number.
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
  // Only splits create column entries, so a lone leaf leaves the map empty.
  EXPECT_TRUE(space.mapFeatures.empty());
}

TEST(TreeDumpReader, SplitsCountTowardTheirColumns) {
  const char* first = R"({"nodeid":0,"split":"f12","split_condition":3.5,"yes":1,"no":2,"missing":1,
    "gain":2.5,"cover":7.9,"children":[{"nodeid":1,"leaf":0.1,"cover":4},{"nodeid":2,"leaf":-0.2,"cover":3.9}]})";
  const char* second = R"({"nodeid":0,"split":"f12","split_condition":1,"yes":1,"no":2,"missing":2,
    "gain":1.25,"cover":2,"children":[{"nodeid":1,"leaf":0.3},{"nodeid":2,"leaf":0.4}]})";
  // A split name that does not start with "f" is counted under column 0, whatever its digits.
  const char* otherLetter = R"({"nodeid":0,"split":"x3","yes":1,"no":1,"missing":1,"gain":1,"cover":1,
    "children":[{"nodeid":1,"leaf":0}]})";
  MACHLEARNSPACE space;
  // Four texts give three trees: the unparsable one is dropped without an empty slot, and reading
  // goes on with the next.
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
  // On a split node fValue repeats the gain; only on a leaf is it the leaf's output.
  EXPECT_FLOAT_EQ(root.fValue, 2.5F);
}

TEST(TreeDumpReader, TooDeepOrNonObjectTextsAreSkipped) {
  std::string deep;
  for (int i = 0; i < 150; ++i) deep += "[";
  for (int i = 0; i < 150; ++i) deep += "]";
  MACHLEARNSPACE space;
  // Only the third text is an object, so it alone is stored, even though its column number does
  // not fit an int.
  EXPECT_EQ(Read(space, {deep.c_str(), "[1,2]", R"({"nodeid":0,"split":"f99999999999","yes":1})"}), 1);
  EXPECT_EQ(space.vecTrees[0].at(0).iSplit, -1); // out-of-range column number
}

TEST(TreeDumpReader, RealBoosterDump) {
  // Written by libxgboost 1.7.4 (XGBoosterDumpModelEx, with statistics, "json") after one
  // round of depth 1 on x = 1..8, labels 1,1,2,2,5,5,6,6, base score 0.5; the booster
  // predicted 0.74 for x <= 4 and 1.7 above.
  const char* dump =
      R"(  { "nodeid": 0, "depth": 0, "split": "f0", "split_condition": 4.5, "yes": 1, "no": 2, "missing": 1 , "gain": 19.1999969, "cover": 8, "children": [
    { "nodeid": 1, "leaf": 0.24000001 , "cover": 4 }, 
    { "nodeid": 2, "leaf": 1.20000005 , "cover": 4 }
  ]})";
  MACHLEARNSPACE space;
  ASSERT_EQ(Read(space, {dump}), 1);
  const MLTREE& tree = space.vecTrees[0];
  ASSERT_EQ(tree.size(), 3U);
  EXPECT_FLOAT_EQ(tree.at(0).fSplitCondition, 4.5F);
  EXPECT_EQ(tree.at(0).iMissing, 1);
  EXPECT_FLOAT_EQ(tree.at(2).fValue, 1.20000005F);
  EXPECT_EQ(space.mapFeatures.at(0).nCover, 8);
  EXPECT_FLOAT_EQ(space.mapFeatures.at(0).fGain, 19.1999969F);
  // Through the own walk: leaf + base score gives the booster's predictions.
  MACHLEARNSET set;
  // One feature per row makes each element of rows a row of its own.
  set.nFeatures = 1;
  set.nRoundsUsed = 1;
  space.pSet = &set;
  const float rows[] = {3, 7, -9999};
  // The walk returns the leaf sum without the base score. Row 0 holds 3, below 4.5, so it ends in
  // node 1: 0.24 + 0.5 = 0.74. Row 1 holds 7 and ends in node 2: 1.2 + 0.5 = 1.7.
  EXPECT_NEAR(EvaluateTrees(space, 0, rows) + 0.5F, 0.74F, 1e-6);
  EXPECT_NEAR(EvaluateTrees(space, 1, rows) + 0.5F, 1.7F, 1e-6);
  EXPECT_NEAR(EvaluateTrees(space, 2, rows) + 0.5F, 0.74F, 1e-6); // missing goes to node 1
}

} // namespace
} // namespace vantrel
