#include <xgboost/c_api.h>

#include <cmath>

#include "engine/ml/ml_training.h"

namespace vantrel {

namespace {

// Walks one tree; a child id the tree lacks, or a walk longer than the tree (a cycle),
// adds nothing. False when a split names a column outside [0, features).
bool WalkTree(const MLTREE& tree, const float* cells, int features, float& sum) {
  auto node = tree.find(0);
  for (std::size_t steps = 0; node != tree.end() && steps <= tree.size(); ++steps) {
    const MLTREENODE& n = node->second;
    if (n.iSplit == -1) {
      sum += n.fValue;
      return true;
    }
    if (n.iSplit < 0 || n.iSplit >= features) return false;
    const float x = cells[n.iSplit];
    const int next = x == kMlMissing ? n.iMissing : (x < n.fSplitCondition ? n.iYes : n.iNo);
    node = tree.find(next);
  }
  return true;
}

} // namespace

bool EvaluateTreesChecked(const MACHLEARNSPACE& space, int row, const float* matrix, float& sum) {
  sum = 0;
  const MACHLEARNSET* set = space.pSet;
  if (set == nullptr || set->nRoundsUsed < 1) return true;
  const int features = set->nFeatures;
  const float* cells = matrix + static_cast<std::ptrdiff_t>(row) * features;
  const std::size_t trees =
      std::min<std::size_t>(space.vecTrees.size(), static_cast<std::size_t>(set->nRoundsUsed));
  for (std::size_t i = 0; i < trees; ++i) {
    if (!WalkTree(space.vecTrees[i], cells, features, sum)) return false;
  }
  return true;
}

float EvaluateTrees(const MACHLEARNSPACE& space, int row, const float* matrix) {
  float sum = 0;
  return EvaluateTreesChecked(space, row, matrix, sum) ? sum : -1.0F;
}

bool PredictRow(const MACHLEARNSPACE& space, int row, const float* matrix, float& out) {
  float e = 0;
  if (!EvaluateTreesChecked(space, row, matrix, e)) return false;
  const bool squared = space.pSet == nullptr || space.pSet->bSquaredError != 0;
  out = squared ? e + kBaseScore : std::exp(e + std::log(kBaseScore));
  return true;
}

namespace {

bool PredictWithBooster(const MACHLEARNSPACE& space, void* booster, const float* cells, float& out) {
  const int features = space.pSet->nFeatures;
  DMatrixHandle matrix = nullptr;
  if (XGDMatrixCreateFromMat(cells, 1, static_cast<bst_ulong>(features), kMlMissing, &matrix) != 0)
    return false;
  bst_ulong length = 0;
  const float* result = nullptr;
  const int status = XGBoosterPredict(
      booster, matrix, 0, static_cast<unsigned>(std::max(space.pSet->nRoundsUsed, 0)), 0, &length, &result);
  out = status == 0 && length > 0 ? result[0] : 0.0F;
  XGDMatrixFree(matrix);
  return status == 0;
}

void RefreshRow(const MACHLEARNSPACE& space, float* cells, const std::vector<float>& s, int at) {
  for (const auto& [column, feature] : space.mapFeatures) {
    if (column < 0 || column >= space.pSet->nFeatures) continue;
    if (feature.iKind == 1) {
      const int index = at - feature.nParam;
      cells[column] = index >= 0 ? s[static_cast<std::size_t>(index)] : kMlMissing;
    } else if (feature.iKind == 2) {
      const int window = feature.nParam;
      if (window <= 0 || at - window < 0) {
        cells[column] = kMlMissing;
        continue;
      }
      float sum = 0;
      for (int k = at - window; k < at; ++k) sum += s[static_cast<std::size_t>(k)];
      cells[column] = sum / static_cast<float>(window);
    }
  }
}

} // namespace

int PredictRecursive(const MACHLEARNSPACE& space, int known, int steps, const float* knownValues,
                     float* matrix, float* out, int firstRow, const float* historyMatrix, float* fitted,
                     void* booster) {
  if (matrix == nullptr || space.pSet == nullptr) return 0;
  std::vector<float> s(static_cast<std::size_t>(std::max(known, 0) + std::max(steps, 0)), 0.0F);
  for (int i = 0; i < known; ++i) {
    s[static_cast<std::size_t>(i)] = knownValues[i];
    if (historyMatrix != nullptr && fitted != nullptr && booster == nullptr) {
      if (!PredictRow(space, i, historyMatrix, fitted[i])) return 0;
    }
  }
  const int width = space.pSet->nFeatures;
  for (int i = 0; i < steps; ++i) {
    float* cells = matrix + static_cast<std::ptrdiff_t>(firstRow + i) * width;
    RefreshRow(space, cells, s, known + i);
    float value = 0;
    const bool ok = booster != nullptr ? PredictWithBooster(space, booster, cells, value)
                                       : PredictRow(space, firstRow + i, matrix, value);
    if (!ok) return 0;
    out[i] = value;
    s[static_cast<std::size_t>(known + i)] = value;
  }
  return 1;
}

} // namespace vantrel
