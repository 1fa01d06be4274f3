/*
 * Predicts from dumped trees without calling the booster, and forecasts step by step with each
 * prediction feeding the next row. The TreeWalk constructor flattens the node maps into one array
 * and checks each tree once, so that Sum can use the short loop of Leaf where the check passed and
 * the guarded Walk elsewhere. Predict adds the base score and undoes the log link.
 * PredictRecursive uses such a walk, or the booster when one is given, and refreshes lag and
 * average cells before each step.
 */
#include <xgboost/c_api.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ml/ml_training.h"

namespace vantrel {

TreeWalk::TreeWalk(const MACHLEARNSPACE& space) {
  const MACHLEARNSET* set = space.pSet;
  squared_ = set == nullptr || set->bSquaredError != 0;
  // Without rounds no tree is kept, so Sum gives 0 and Predict returns kBaseScore.
  if (set == nullptr || set->nRoundsUsed < 1) return;
  features_ = set->nFeatures;
  const std::size_t count =
      std::min<std::size_t>(space.vecTrees.size(), static_cast<std::size_t>(set->nRoundsUsed));
  trees_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const MLTREE& tree = space.vecTrees[i];
    // Node ids run from 0 up; an id the tree lacks stays absent, as its lookup would fail.
    const int highest = tree.empty() ? -1 : tree.rbegin()->first;
    const std::size_t size = highest < 0 ? 0 : static_cast<std::size_t>(highest) + 1;
    // Trees keep offsets, not pointers, because the resize below may move the array. Ids 0, 1, 2
    // and 5 take six slots, of which 3 and 4 stay absent.
    trees_.push_back({nodes_.size(), size, tree.size()});
    nodes_.resize(nodes_.size() + size);
    for (const auto& [id, node] : tree) {
      if (id < 0) continue;
      Node& flat = nodes_[trees_.back().first + static_cast<std::size_t>(id)];
      flat = {node.iSplit, node.iYes, node.iNo, node.iMissing, node.fSplitCondition, node.fValue, true};
    }
  }
  std::vector<unsigned char> seen;
  std::vector<int> pending;
  for (Tree& tree : trees_) tree.clean = IsClean(tree, seen, pending);
}

// Whether every node the walk can reach from the root is present, is a leaf or splits on a
// column inside the features, and is reached by one path only (no node shared, no cycle).
// Such a tree's walk needs none of the checks of Walk: it always ends in a leaf.
bool TreeWalk::IsClean(const Tree& tree, std::vector<unsigned char>& seen, std::vector<int>& pending) const {
  seen.assign(tree.size, 0);
  pending.assign(1, 0);
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    if (id < 0 || static_cast<std::size_t>(id) >= tree.size || seen[static_cast<std::size_t>(id)] != 0) {
      return false;
    }
    seen[static_cast<std::size_t>(id)] = 1;
    const Node& n = nodes_[tree.first + static_cast<std::size_t>(id)];
    if (!n.present) return false;
    if (n.split == -1) continue;
    if (n.split < 0 || n.split >= features_) return false;
    pending.push_back(n.yes);
    pending.push_back(n.no);
    // The missing branch normally shares a child with yes or no; pushing that child twice would
    // look like a shared node and fail the tree.
    if (n.missing != n.yes && n.missing != n.no) pending.push_back(n.missing);
  }
  return true;
}

// The leaf value a clean tree gives the row.
float TreeWalk::Leaf(const Tree& tree, const float* cells) const {
  const Node* base = &nodes_[tree.first];
  const Node* n = base;
  while (n->split != -1) {
    const float x = cells[n->split];
    // The marker is tested first, since -9999 would otherwise pass as a very small value and
    // usually go to yes. A cell equal to the condition goes to no.
    n = base + (x == kMlMissing ? n->missing : (x < n->condition ? n->yes : n->no));
  }
  return n->value;
}

// Walks one tree; a child id the tree lacks, or a walk longer than the tree (a cycle), adds
// nothing. False when a split names a column outside [0, features).
bool TreeWalk::Walk(const Tree& tree, const float* cells, float& sum) const {
  int id = 0;
  // A path without repeats visits at most tree.nodes nodes, so running out of steps proves a
  // cycle.
  for (std::size_t steps = 0; steps <= tree.nodes; ++steps) {
    if (id < 0 || static_cast<std::size_t>(id) >= tree.size) return true;
    const Node& n = nodes_[tree.first + static_cast<std::size_t>(id)];
    if (!n.present) return true;
    if (n.split == -1) {
      sum += n.value;
      return true;
    }
    if (n.split < 0 || n.split >= features_) return false;
    const float x = cells[n.split];
    id = x == kMlMissing ? n.missing : (x < n.condition ? n.yes : n.no);
  }
  return true;
}

// After a false return, sum holds a partial total and must not be used.
bool TreeWalk::Sum(const float* cells, float& sum) const {
  sum = 0;
  for (const Tree& tree : trees_) {
    if (tree.clean) {
      sum += Leaf(tree, cells);
    } else if (!Walk(tree, cells, sum)) {
      return false;
    }
  }
  return true;
}

bool TreeWalk::Predict(const float* cells, float& out) const {
  float e = 0;
  if (!Sum(cells, e)) return false;
  // The second form equals kBaseScore * exp(e), so the result is positive, as suits a model
  // trained on the log scale.
  out = squared_ ? e + kBaseScore : std::exp(e + std::log(kBaseScore));
  return true;
}

namespace {

const float* RowCells(const MACHLEARNSPACE& space, int row, const float* matrix) {
  const int features = space.pSet != nullptr ? space.pSet->nFeatures : 0;
  return matrix + static_cast<std::ptrdiff_t>(row) * features;
}

} // namespace

// Each call flattens and checks the trees again; for many rows, build one TreeWalk and reuse it as
// PredictRecursive does.
bool EvaluateTreesChecked(const MACHLEARNSPACE& space, int row, const float* matrix, float& sum) {
  return TreeWalk(space).Sum(RowCells(space, row, matrix), sum);
}

// A real total can also be -1; EvaluateTreesChecked tells that apart from a failure.
float EvaluateTrees(const MACHLEARNSPACE& space, int row, const float* matrix) {
  float sum = 0;
  return EvaluateTreesChecked(space, row, matrix, sum) ? sum : -1.0F;
}

bool PredictRow(const MACHLEARNSPACE& space, int row, const float* matrix, float& out) {
  return TreeWalk(space).Predict(RowCells(space, row, matrix), out);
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
  // The result array belongs to the library, so the value is copied out before the matrix is
  // freed.
  out = status == 0 && length > 0 ? result[0] : 0.0F;
  XGDMatrixFree(matrix);
  return status == 0;
}

// Here s holds the known values followed by the predictions so far, and at is the period being
// forecast. With 24 known values, lag 1 reads s[23] in the first step and s[24], the first
// prediction, in the second.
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

// Returns 1 when done and 0 on failure, when out and fitted may be partly filled. Predictions go
// back into s unchanged, so knownValues must be on the scale of the labels. Rows from firstRow on
// are overwritten in place, and fitted is filled only without a booster.
int PredictRecursive(const MACHLEARNSPACE& space, int known, int steps, const float* knownValues,
                     float* matrix, float* out, int firstRow, const float* historyMatrix, float* fitted,
                     void* booster, const TreeWalk* walk) {
  if (matrix == nullptr || space.pSet == nullptr) return 0;
  std::optional<TreeWalk> own;
  // The optional is declared outside this branch so that the walk outlives it; walk points into it
  // for the rest of the call.
  if (walk == nullptr && booster == nullptr) walk = &own.emplace(space);
  std::vector<float> s(static_cast<std::size_t>(std::max(known, 0) + std::max(steps, 0)), 0.0F);
  for (int i = 0; i < known; ++i) {
    s[static_cast<std::size_t>(i)] = knownValues[i];
    if (historyMatrix != nullptr && fitted != nullptr && booster == nullptr) {
      if (!walk->Predict(RowCells(space, i, historyMatrix), fitted[i])) return 0;
    }
  }
  const int width = space.pSet->nFeatures;
  for (int i = 0; i < steps; ++i) {
    float* cells = matrix + static_cast<std::ptrdiff_t>(firstRow + i) * width;
    RefreshRow(space, cells, s, known + i);
    float value = 0;
    const bool ok =
        booster != nullptr ? PredictWithBooster(space, booster, cells, value) : walk->Predict(cells, value);
    if (!ok) return 0;
    out[i] = value;
    // Must follow the prediction and precede the next RefreshRow, which reads this value through
    // its lags and windows.
    s[static_cast<std::size_t>(known + i)] = value;
  }
  return 1;
}

} // namespace vantrel
