#include "engine/ml/tree_model_reader.h"

#include <gtest/gtest.h>
#include <xgboost/c_api.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ml/ml_features.h"

namespace vantrel {
namespace {

using Json = nlohmann::json;

// A model document holding the given trees, as binary JSON.
std::vector<std::uint8_t> ModelBytes(const Json& trees) {
  Json model;
  model["learner"]["gradient_booster"]["model"]["trees"] = trees;
  model["learner"]["gradient_booster"]["name"] = "gbtree";
  model["version"] = {1, 7, 4};
  return Json::to_ubjson(model, true, true);
}

int Read(const std::vector<std::uint8_t>& bytes, MACHLEARNSPACE& space) {
  return ReadModelTrees(reinterpret_cast<const char*>(bytes.data()), bytes.size(), space);
}

// Node arrays of a tree: root split on column 12 at 3.5 (missing goes right), two leaves.
Json StumpTree(float gain, float cover) {
  return {{"left_children", {1, -1, -1}},          {"right_children", {2, -1, -1}},
          {"split_indices", {12, 0, 0}},           {"default_left", {0, 0, 0}},
          {"split_conditions", {3.5, 0.25, -0.5}}, {"loss_changes", {gain, 0.0, 0.0}},
          {"sum_hessian", {cover, 4.0, 3.9}},      {"tree_param", {{"num_nodes", "3"}}}};
}

TEST(TreeModelReader, NodesAndSplitStatistics) {
  MACHLEARNSPACE space;
  ASSERT_EQ(Read(ModelBytes({StumpTree(2.5F, 7.9F), StumpTree(1.25F, 2.0F)}), space), 2);
  ASSERT_EQ(space.vecTrees.size(), 2U);
  const MLTREE& tree = space.vecTrees[0];
  ASSERT_EQ(tree.size(), 3U);
  const MLTREENODE& root = tree.at(0);
  EXPECT_EQ(root.iSplit, 12);
  EXPECT_EQ(root.iYes, 1);
  EXPECT_EQ(root.iNo, 2);
  EXPECT_EQ(root.iMissing, 2);
  EXPECT_EQ(root.fSplitCondition, 3.5F);
  EXPECT_EQ(root.fValue, 2.5F); // a split node's value is its gain
  const MLTREENODE& leaf = tree.at(2);
  EXPECT_EQ(leaf.iSplit, -1);
  EXPECT_EQ(leaf.iYes, -1);
  EXPECT_EQ(leaf.iMissing, -1);
  EXPECT_EQ(leaf.fValue, -0.5F);
  EXPECT_EQ(leaf.fCover, 3.9F);
  EXPECT_EQ(leaf.fSplitCondition, 0.0F);
  const MLFEATURE& f = space.mapFeatures.at(12);
  EXPECT_EQ(f.nSplits, 2);
  EXPECT_EQ(f.nCover, 7 + 2); // each cover truncates: 7.9 counts 7
  EXPECT_EQ(f.fGain, 3.75F);
  EXPECT_EQ(space.mapFeatures.size(), 1U);

  // A limit keeps the first trees only, with their statistics alone.
  const auto bytes = ModelBytes({StumpTree(2.5F, 7.9F), StumpTree(1.25F, 2.0F)});
  MACHLEARNSPACE first;
  EXPECT_EQ(ReadModelTrees(reinterpret_cast<const char*>(bytes.data()), bytes.size(), first, 1), 1);
  EXPECT_EQ(first.vecTrees.size(), 1U);
  EXPECT_EQ(first.mapFeatures.at(12).nSplits, 1);
  MACHLEARNSPACE beyond;
  EXPECT_EQ(ReadModelTrees(reinterpret_cast<const char*>(bytes.data()), bytes.size(), beyond, 5), 2);
}

// Heavy sample weights give hessian sums past the int range; the count stays at its end.
TEST(TreeModelReader, CoverCountsStayInsideTheIntRange) {
  const float kNan = std::nanf("");
  const struct {
    std::vector<float> covers;
    int expected;
  } kCases[] = {
      {{4.156e10F}, INT_MAX},              // one cover beyond the range
      {{2.0e9F, 2.0e9F}, INT_MAX},         // two inside it whose sum is not
      {{-3.0e9F}, INT_MIN},                // a negative one, as a damaged model may hold
      {{kNan, 5.5F}, 5},                   // not a number counts nothing
      {{2147483520.0F, 0.5F}, 2147483520}, // the largest float below the end still truncates
  };
  for (const auto& c : kCases) {
    Json trees = Json::array();
    for (float cover : c.covers) trees.push_back(StumpTree(1.0F, cover));
    MACHLEARNSPACE space;
    ASSERT_EQ(Read(ModelBytes(trees), space), static_cast<int>(c.covers.size()));
    EXPECT_EQ(space.mapFeatures.at(12).nCover, c.expected) << c.covers.front();
  }
}

TEST(TreeModelReader, MalformedTreesAreSkippedAndBadModelsRefused) {
  Json shortArray = StumpTree(1, 1);
  shortArray["sum_hessian"] = {1.0, 2.0};
  Json wrongType = StumpTree(1, 1);
  wrongType["left_children"] = {"1", -1, -1};
  // Pruned nodes stay in the arrays; a cycle back to the root and a child beyond the arrays
  // end the walk instead of looping or reading outside.
  Json pruned = StumpTree(1, 1);
  pruned["left_children"] = {1, 0, -1, -1};
  pruned["right_children"] = {9, 0, -1, -1};
  pruned["split_indices"] = {3, 4, 0, 0};
  pruned["default_left"] = {1, 0, 0, 0};
  pruned["split_conditions"] = {1.0, 2.0, 0.0, 0.0};
  pruned["loss_changes"] = {1.0, 1.0, 0.0, 0.0};
  pruned["sum_hessian"] = {1.0, 1.0, 1.0, 1.0};
  MACHLEARNSPACE space;
  ASSERT_EQ(Read(ModelBytes({shortArray, wrongType, pruned, Json::object()}), space), 4);
  ASSERT_EQ(space.vecTrees.size(), 1U);
  EXPECT_EQ(space.vecTrees[0].size(), 2U); // nodes 0 and 1; nodes 2 and 3 are unreachable
  EXPECT_EQ(space.vecTrees[0].at(0).iMissing, 1);

  const std::vector<std::uint8_t> garbage = {'{', 'i', 3, 'a', 'b'};
  MACHLEARNSPACE empty;
  EXPECT_EQ(Read(garbage, empty), -1);
  // A count of nulls (elements of no bytes) far beyond the bytes would spin: refused.
  const std::vector<std::uint8_t> spinning = {'{', 'i', 1,    'x',  '[',  '$',  'Z',
                                              '#', 'l', 0x7f, 0xff, 0xff, 0xff, '}'};
  EXPECT_EQ(Read(spinning, empty), -1);
  EXPECT_EQ(Read(Json::to_ubjson(Json{{"learner", 1}}), empty), -1);
  EXPECT_TRUE(empty.vecTrees.empty());
  EXPECT_EQ(ReadModelTrees(nullptr, 0, empty), -1);
}

// The library's own text dump of the same booster, read with the standard parser: the
// reference the binary model must agree with, node for node and number for number.
void ExpectSameAsTextDump(const Json& node, const MLTREE& tree, int& seen) {
  const int id = node.at("nodeid").get<int>();
  ASSERT_TRUE(tree.contains(id)) << id;
  const MLTREENODE& n = tree.at(id);
  ++seen;
  // The text has nine digits, which single precision reads back exactly.
  auto number = [&](const char* key) { return static_cast<float>(node.at(key).get<double>()); };
  if (node.contains("leaf")) {
    EXPECT_EQ(n.iSplit, -1);
    EXPECT_EQ(n.fValue, number("leaf"));
    EXPECT_EQ(n.fCover, number("cover"));
    return;
  }
  EXPECT_EQ("f" + std::to_string(n.iSplit), node.at("split").get<std::string>());
  EXPECT_EQ(n.fSplitCondition, number("split_condition"));
  EXPECT_EQ(n.iYes, node.at("yes").get<int>());
  EXPECT_EQ(n.iNo, node.at("no").get<int>());
  EXPECT_EQ(n.iMissing, node.at("missing").get<int>());
  EXPECT_EQ(n.fGain, number("gain"));
  EXPECT_EQ(n.fCover, number("cover"));
  for (const Json& child : node.at("children")) ExpectSameAsTextDump(child, tree, seen);
}

TEST(TreeModelReader, AgreesWithTheLibrarysTextDump) {
  // 60 rows, 3 columns with missing cells; squared error and Tweedie, depth 4, so trees
  // have pruned nodes, missing-value directions both ways and many leaf values.
  constexpr int kRows = 60;
  std::vector<float> cells;
  std::vector<float> labels;
  for (int r = 0; r < kRows; ++r) {
    cells.push_back(static_cast<float>(r % 7));
    cells.push_back(r % 5 == 0 ? kMlMissing : static_cast<float>(std::sin(r)));
    const int block = r / 12; // five blocks of twelve rows
    cells.push_back(static_cast<float>(block));
    labels.push_back(static_cast<float>(3 + (r % 7) + 2 * std::cos(r)));
  }
  for (const char* objective : {"reg:squarederror", "reg:tweedie"}) {
    SCOPED_TRACE(objective);
    DMatrixHandle matrix = nullptr;
    ASSERT_EQ(XGDMatrixCreateFromMat(cells.data(), kRows, 3, kMlMissing, &matrix), 0);
    ASSERT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels.data(), kRows), 0);
    BoosterHandle booster = nullptr;
    ASSERT_EQ(XGBoosterCreate(&matrix, 1, &booster), 0);
    XGBoosterSetParam(booster, "nthread", "1");
    XGBoosterSetParam(booster, "max_depth", "4");
    XGBoosterSetParam(booster, "gamma", "0.05");
    XGBoosterSetParam(booster, "objective", objective);
    for (int i = 0; i < 25; ++i) ASSERT_EQ(XGBoosterUpdateOneIter(booster, i, matrix), 0);

    MACHLEARNSPACE space;
    ASSERT_EQ(space.DumpTrees(booster), 25);
    bst_ulong count = 0;
    const char** texts = nullptr;
    ASSERT_EQ(XGBoosterDumpModelEx(booster, "", 1, "json", &count, &texts), 0);
    ASSERT_EQ(count, 25U);
    ASSERT_EQ(space.vecTrees.size(), 25U);
    for (bst_ulong t = 0; t < count; ++t) {
      int seen = 0;
      ExpectSameAsTextDump(Json::parse(texts[t]), space.vecTrees[t], seen);
      EXPECT_EQ(static_cast<std::size_t>(seen), space.vecTrees[t].size());
    }
    XGBoosterFree(booster);
    XGDMatrixFree(matrix);
  }
}

// The reader walks the bytes itself: every truncation of a real model is refused, and
// damaged bytes never read outside the buffer (the sanitizers watch) or loop.
TEST(TreeModelReader, TruncatedAndDamagedModelsAreSafe) {
  const float cells[] = {1, 5, 2, 6, 3, 7, 4, 8};
  const float labels[] = {1, 2, 1, 3};
  DMatrixHandle matrix = nullptr;
  ASSERT_EQ(XGDMatrixCreateFromMat(cells, 4, 2, kMlMissing, &matrix), 0);
  ASSERT_EQ(XGDMatrixSetFloatInfo(matrix, "label", labels, 4), 0);
  BoosterHandle booster = nullptr;
  ASSERT_EQ(XGBoosterCreate(&matrix, 1, &booster), 0);
  XGBoosterSetParam(booster, "nthread", "1");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(XGBoosterUpdateOneIter(booster, i, matrix), 0);
  bst_ulong length = 0;
  const char* saved = nullptr;
  ASSERT_EQ(XGBoosterSaveModelToBuffer(booster, R"({"format":"ubj"})", &length, &saved), 0);
  const std::vector<char> model(saved, saved + length);
  XGBoosterFree(booster);
  XGDMatrixFree(matrix);

  MACHLEARNSPACE whole;
  ASSERT_EQ(ReadModelTrees(model.data(), model.size(), whole), 3);
  for (std::size_t cut = 0; cut < model.size(); ++cut) {
    const std::vector<char> prefix(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(cut));
    MACHLEARNSPACE space;
    EXPECT_EQ(ReadModelTrees(prefix.data(), prefix.size(), space), -1) << cut;
  }
  for (std::size_t at = 0; at < model.size(); ++at) {
    for (const char value : {'\0', '[', '{', 'L', '\x7f', '\xff'}) {
      std::vector<char> damaged = model;
      damaged[at] = value;
      MACHLEARNSPACE space;
      const int trees = ReadModelTrees(damaged.data(), damaged.size(), space);
      EXPECT_LE(trees, 3) << at;
    }
  }
}

} // namespace
} // namespace vantrel
