// Booster ownership of the machine-learning record, with a real one-round booster.
#include "vantrel/ml_records.h"

#include <gtest/gtest.h>
#include <xgboost/c_api.h>

#include <memory>
#include <utility>

namespace {

// Trains a one-round booster on four rows of y = 2x.
BoosterHandle TrainOneRound() {
  // Four rows of one feature, with one label for each row. The checks here are EXPECT because
  // gtest's ASSERT macros return without a value and cannot be used in a function that returns a
  // handle.
  const float features[] = {1, 2, 3, 4};
  const float labels[] = {2, 4, 6, 8};
  DMatrixHandle matrix = nullptr;
  EXPECT_EQ(XGDMatrixCreateFromMat(features, 4, 1, -9999.0F, &matrix), 0) << XGBGetLastError();
  EXPECT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels, 4), 0) << XGBGetLastError();
  BoosterHandle booster = nullptr;
  EXPECT_EQ(XGBoosterCreate(&matrix, 1, &booster), 0) << XGBGetLastError();
  EXPECT_EQ(XGBoosterSetParam(booster, "nthread", "1"), 0);
  EXPECT_EQ(XGBoosterUpdateOneIter(booster, 0, matrix), 0) << XGBGetLastError();
  // The matrix is needed only for training and is freed here. The booster goes to the caller, who
  // must give it an owner such as hBooster.
  XGDMatrixFree(matrix);
  return booster;
}

// Whether the booster still answers: its saved model is not empty.
bool BoosterAnswers(void* booster) {
  // The buffer belongs to XGBoost and must not be freed here. Saving reads the booster itself, so
  // a handle already freed by another record would be used, not merely compared.
  bst_ulong length = 0;
  const char* buffer = nullptr;
  return XGBoosterSaveModelToBuffer(booster, R"({"format": "json"})", &length, &buffer) == 0 && length > 0;
}

// The copies live in an inner block so that their destructors run before the original's booster is
// used again. If a copy held the same handle, the booster would be freed there and then once more
// with the original.
TEST(MachineLearningRecordTest, CopyNeverSharesTheOriginalsBooster) {
  MACHLEARNSET original;
  original.hBooster.reset(TrainOneRound());
  original.bModelValid = 1;
  original.sModelItem = "A-100";
  {
    auto copy = std::make_unique<MACHLEARNSET>(original);
    EXPECT_FALSE(copy->hBooster) << "a copy starts without a booster";
    EXPECT_EQ(copy->bModelValid, 1);
    EXPECT_EQ(copy->sModelItem, "A-100");
    MACHLEARNSET assigned;
    assigned.hBooster.reset(TrainOneRound()); // released by the assignment below
    assigned = original;
    EXPECT_FALSE(assigned.hBooster);
  } // both copies destroyed here
  ASSERT_TRUE(original.hBooster);
  EXPECT_TRUE(BoosterAnswers(original.hBooster.get()));
}

TEST(MachineLearningRecordTest, MoveAndResetHandOverOrReleaseBoosters) {
  MACHLEARNSET source;
  source.hBooster.reset(TrainOneRound());
  source.hWarmBooster.reset(TrainOneRound());
  // A plain pointer, kept only to compare addresses after the move; it owns nothing.
  void* const booster = source.hBooster.get();

  MACHLEARNSET target = std::move(source);
  EXPECT_EQ(target.hBooster.get(), booster);
  // The source must end up empty, or two records would free the same booster.
  EXPECT_FALSE(source.hBooster);
  EXPECT_TRUE(BoosterAnswers(target.hBooster.get()));

  target.Reset(); // frees both; LeakSanitizer would report a booster left behind
  EXPECT_FALSE(target.hBooster);
  EXPECT_FALSE(target.hWarmBooster);
}

TEST(MachineLearningSpaceTest, CopyDuplicatesTreesAndResetEmpties) {
  MACHLEARNSPACE space;
  MACHLEARNSET set;
  space.pSet = &set;
  space.nThreads = 2;
  space.mapFeatures[0].iKind = 1;
  space.mapFeatures[0].nParam = 12;
  MLTREE tree;
  tree[0] = MLTREENODE{0, 1, 2, 1, 4.0F, 2.5F, 0.7F, 0.7F};
  tree[1].fValue = -0.5F;
  space.vecTrees.push_back(tree);

  MACHLEARNSPACE copy = space;
  // The set is referred to, not owned: the copy points at the same set, while features and trees
  // are duplicated.
  EXPECT_EQ(copy.pSet, &set);
  EXPECT_EQ(copy.nThreads, 2);
  EXPECT_EQ(copy.mapFeatures.at(0).nParam, 12);
  ASSERT_EQ(copy.vecTrees.size(), 1U);
  copy.vecTrees[0][1].fValue = 9.0F;
  EXPECT_EQ(space.vecTrees[0][1].fValue, -0.5F) << "trees are duplicated, not shared";

  space.Reset();
  EXPECT_TRUE(space.mapFeatures.empty());
  EXPECT_TRUE(space.vecTrees.empty());
  // Resetting the source leaves the copy's tree in place.
  EXPECT_EQ(copy.vecTrees.size(), 1U);
}

TEST(MachineLearningSpaceTest, NewFeatureEntryHasNoLagValue) {
  const MLFEATURE feature;
  // The default is -9999 and not 0, so 0 can still be told from an entry that was not filled in.
  EXPECT_EQ(feature.nLagValue, -9999);
  EXPECT_EQ(feature.szName[0], '\0');
  EXPECT_TRUE(feature.sDisplay.empty());
  const MLTREENODE leaf;
  EXPECT_EQ(leaf.iSplit, -1);
}

} // namespace
