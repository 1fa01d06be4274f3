// The trees read from the booster's binary layout, as they grow and at once, against those of
// its binary JSON: every node and every split statistic bit for bit, for both objectives,
// every depth the search tries and rows with missing cells; and damaged bytes refused.
#include <gtest/gtest.h>
#include <xgboost/c_api.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ml/ml_features.h"
#include "engine/ml/ml_search.h"
#include "engine/ml/tree_model_reader.h"
#include "vantrel/ml_records.h"

namespace vantrel {
namespace {

constexpr int kColumns = 5;

struct Objective {
  const char* name;
  const char* power; // null for squared error
};

constexpr Objective kObjectives[] = {
    {"reg:squarederror", nullptr}, {"reg:tweedie", "1.65"}, {"reg:tweedie", "1.3"}, {"reg:tweedie", "1.8"}};

// Rows like the family's: a calendar column, two lags with missing cells at the start, a
// moving average and an event flag; labels with a season (counts for Tweedie).
void MakeRows(int rows, bool counts, int offset, std::vector<float>& cells, std::vector<float>& labels) {
  cells.clear();
  labels.clear();
  for (int r = 0; r < rows; ++r) {
    const int t = r + offset;
    const double y = counts ? (t % 5 == 0 ? 4 : t % 3 == 0 ? 1 : 0) : 60 + 12 * std::sin(t * 0.5236) + t % 7;
    cells.push_back(static_cast<float>(t % 12 + 1));
    cells.push_back(t < 1 ? kMlMissing : static_cast<float>(60 + 12 * std::sin((t - 1) * 0.5236)));
    cells.push_back(t < 12 ? kMlMissing : static_cast<float>(60 + 12 * std::sin((t - 12) * 0.5236)));
    cells.push_back(t % 4 == 0 ? kMlMissing : static_cast<float>(std::cos(t) * 3));
    cells.push_back(t % 9 == 0 ? 1.0F : 0.0F);
    labels.push_back(static_cast<float>(y));
  }
}

struct Booster {
  DMatrixHandle train = nullptr;
  DMatrixHandle test = nullptr;
  BoosterHandle booster = nullptr;
  ~Booster() {
    if (booster != nullptr) XGBoosterFree(booster);
    if (train != nullptr) XGDMatrixFree(train);
    if (test != nullptr) XGDMatrixFree(test);
  }
};

// A booster with the family's parameters on the training rows; the test rows as a second
// matrix, as the depth search registers them.
void MakeBooster(Booster& b, const std::vector<float>& train, const std::vector<float>& trainLabels,
                 const std::vector<float>& test, const std::vector<float>& testLabels,
                 const Objective& objective, int depth) {
  const auto trainRows = static_cast<bst_ulong>(trainLabels.size());
  const auto testRows = static_cast<bst_ulong>(testLabels.size());
  ASSERT_EQ(XGDMatrixCreateFromMat(train.data(), trainRows, kColumns, kMlMissing, &b.train), 0);
  ASSERT_EQ(XGDMatrixSetFloatInfo(b.train, "label", trainLabels.data(), trainRows), 0);
  ASSERT_EQ(XGDMatrixCreateFromMat(test.data(), testRows, kColumns, kMlMissing, &b.test), 0);
  ASSERT_EQ(XGDMatrixSetFloatInfo(b.test, "label", testLabels.data(), testRows), 0);
  DMatrixHandle matrices[] = {b.train, b.test};
  ASSERT_EQ(XGBoosterCreate(matrices, 2, &b.booster), 0);
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"booster", "gbtree"},
                                    {"seed", "0"},
                                    {"nthread", "1"},
                                    {"eta", "0.100000"},
                                    {"min_child_weight", "1"},
                                    {"subsample", "1.000000"},
                                    {"colsample_bytree", "1"},
                                    {"num_parallel_tree", "1"},
                                    {"max_depth", std::to_string(depth)},
                                    {"base_score", "0.5"},
                                    {"objective", objective.name}}) {
    ASSERT_EQ(XGBoosterSetParam(b.booster, name, value.c_str()), 0) << name;
  }
  if (objective.power != nullptr) {
    ASSERT_EQ(XGBoosterSetParam(b.booster, "tweedie_variance_power", objective.power), 0);
  }
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

void ExpectSameTrees(const MACHLEARNSPACE& a, const MACHLEARNSPACE& b) {
  ASSERT_EQ(a.vecTrees.size(), b.vecTrees.size());
  for (std::size_t t = 0; t < a.vecTrees.size(); ++t) {
    const MLTREE& x = a.vecTrees[t];
    const MLTREE& y = b.vecTrees[t];
    ASSERT_EQ(x.size(), y.size()) << "tree " << t;
    for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
      ASSERT_EQ(i->first, j->first);
      const MLTREENODE& m = i->second;
      const MLTREENODE& n = j->second;
      EXPECT_EQ(m.iSplit, n.iSplit);
      EXPECT_EQ(m.iYes, n.iYes);
      EXPECT_EQ(m.iNo, n.iNo);
      EXPECT_EQ(m.iMissing, n.iMissing);
      EXPECT_EQ(Bits(m.fCover), Bits(n.fCover));
      EXPECT_EQ(Bits(m.fSplitCondition), Bits(n.fSplitCondition));
      EXPECT_EQ(Bits(m.fValue), Bits(n.fValue));
      EXPECT_EQ(Bits(m.fGain), Bits(n.fGain));
    }
  }
  ASSERT_EQ(a.mapFeatures.size(), b.mapFeatures.size());
  for (const auto& [column, feature] : a.mapFeatures) {
    const MLFEATURE& other = b.mapFeatures.at(column);
    EXPECT_EQ(feature.nSplits, other.nSplits) << column;
    EXPECT_EQ(feature.nCover, other.nCover) << column;
    EXPECT_EQ(Bits(feature.fGain), Bits(other.fGain)) << column;
  }
}

TEST(GrownTrees, SameTreesAsTheBinaryJson) {
  std::vector<float> train;
  std::vector<float> trainLabels;
  std::vector<float> test;
  std::vector<float> testLabels;
  for (const Objective& objective : kObjectives) {
    MakeRows(96, objective.power != nullptr, 0, train, trainLabels);
    MakeRows(12, objective.power != nullptr, 96, test, testLabels);
    for (int depth = 1; depth <= 5; ++depth) {
      SCOPED_TRACE(std::string(objective.name) + (objective.power ? objective.power : "") + " depth " +
                   std::to_string(depth));
      Booster b;
      MakeBooster(b, train, trainLabels, test, testLabels, objective, depth);
      GrownTrees growing;
      for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(XGBoosterUpdateOneIter(b.booster, i, b.train), 0);
        // Read after some rounds only: a read then takes two or three new trees.
        if (i % 3 == 1) {
          ASSERT_TRUE(growing.Update(b.booster));
        }
      }
      ASSERT_TRUE(growing.Update(b.booster));
      ASSERT_EQ(growing.Count(), 40);
      bst_ulong length = 0;
      const char* bytes = nullptr;
      ASSERT_EQ(XGBoosterSaveModelToBuffer(b.booster, R"({"format":"ubj"})", &length, &bytes), 0);
      // A read that stops at the first trees builds no others; the next read takes the rest.
      GrownTrees limited;
      ASSERT_TRUE(limited.Update(b.booster, 17));
      ASSERT_EQ(limited.Count(), 17);
      ASSERT_TRUE(limited.Update(b.booster));
      ASSERT_EQ(limited.Count(), 40);
      for (const int limit : {-1, 1, 17, 40, 55}) {
        MACHLEARNSPACE json;
        MACHLEARNSPACE grown;
        MACHLEARNSPACE once;
        ASSERT_EQ(ReadModelTrees(bytes, length, json, limit), limit < 0 ? 40 : std::min(limit, 40));
        ASSERT_EQ(growing.AppendTo(grown, limit), limit < 0 ? 40 : std::min(limit, 40));
        ASSERT_EQ(ReadBoosterTrees(b.booster, once, limit), limit < 0 ? 40 : std::min(limit, 40));
        MACHLEARNSPACE stopped;
        ASSERT_EQ(limited.AppendTo(stopped, limit), limit < 0 ? 40 : std::min(limit, 40));
        ExpectSameTrees(json, grown);
        ExpectSameTrees(json, once);
        ExpectSameTrees(json, stopped);
      }
    }
  }
}

// Round by round, the raw margins transformed as the criterion transforms them against the
// library's predictions of the same rows (the training rows from its cache, the test rows
// registered as the search registers them), bit for bit.
TEST(PredictionFromMargin, SameNumbersAsTheLibrarysPrediction) {
  std::vector<float> train;
  std::vector<float> trainLabels;
  std::vector<float> test;
  std::vector<float> testLabels;
  for (const Objective& objective : kObjectives) {
    MakeRows(80, objective.power != nullptr, 0, train, trainLabels);
    MakeRows(9, objective.power != nullptr, 80, test, testLabels);
    const float rho = objective.power != nullptr ? static_cast<float>(std::atof(objective.power)) : 0.0F;
    for (int depth = 1; depth <= 5; ++depth) {
      SCOPED_TRACE(std::string(objective.name) + (objective.power ? objective.power : "") + " depth " +
                   std::to_string(depth));
      Booster b;
      MakeBooster(b, train, trainLabels, test, testLabels, objective, depth);
      for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(XGBoosterUpdateOneIter(b.booster, i, b.train), 0);
        for (const bool onTest : {false, true}) {
          DMatrixHandle matrix = onTest ? b.test : b.train;
          const std::vector<float>& labels = onTest ? testLabels : trainLabels;
          const auto rows = static_cast<bst_ulong>(labels.size());
          bst_ulong length = 0;
          const float* result = nullptr;
          ASSERT_EQ(XGBoosterPredict(b.booster, matrix, 0, 0, 0, &length, &result), 0);
          ASSERT_EQ(length, rows);
          const std::vector<float> predictions(result, result + length);
          ASSERT_EQ(XGBoosterPredict(b.booster, matrix, 1, 0, 0, &length, &result), 0);
          ASSERT_EQ(length, rows);
          for (bst_ulong r = 0; r < rows; ++r) {
            ASSERT_EQ(Bits(PredictionFromMargin(result[r], rho)), Bits(predictions[r]))
                << "round " << i << (onTest ? " test" : " train") << " row " << r;
          }
        }
      }
    }
  }
}

TEST(GrownTrees, RefusesWhatIsNotTheBinaryLayout) {
  GrownTrees trees;
  EXPECT_FALSE(trees.Update(nullptr));
  EXPECT_FALSE(trees.UpdateFromBytes(nullptr, 0));
  const std::string text = "{\"learner\":{}}";
  EXPECT_FALSE(trees.UpdateFromBytes(text.data(), text.size()));

  std::vector<float> train;
  std::vector<float> labels;
  MakeRows(30, false, 0, train, labels);
  Booster b;
  MakeBooster(b, train, labels, train, labels, kObjectives[0], 2);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(XGBoosterUpdateOneIter(b.booster, i, b.train), 0);
  bst_ulong length = 0;
  const char* bytes = nullptr;
  ASSERT_EQ(XGBoosterSaveModelToBuffer(b.booster, R"({"format":"deprecated"})", &length, &bytes), 0);
  const std::vector<char> model(bytes, bytes + length);
  // A cut through the trees is refused and leaves nothing read (the attributes after the
  // trees are not read).
  for (std::size_t cut = 0; cut + 1 < model.size(); cut += 7) {
    GrownTrees partial;
    if (partial.UpdateFromBytes(model.data(), cut)) {
      EXPECT_EQ(partial.Count(), 3) << cut;
    } else {
      EXPECT_EQ(partial.Count(), 0) << cut;
    }
  }
  GrownTrees whole;
  ASSERT_TRUE(whole.UpdateFromBytes(model.data(), model.size()));
  EXPECT_EQ(whole.Count(), 3);
  // A model with fewer trees than those read is not the same booster's.
  Booster other;
  MakeBooster(other, train, labels, train, labels, kObjectives[0], 2);
  ASSERT_EQ(XGBoosterUpdateOneIter(other.booster, 0, other.train), 0);
  EXPECT_FALSE(whole.Update(other.booster));
  EXPECT_EQ(whole.Count(), 3);
}

} // namespace
} // namespace vantrel
