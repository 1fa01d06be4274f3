// Machine-learning training and prediction: the booster, the engine's own walk over the
// dumped trees, recursive multi-step forecasts, the level correction, the error model and
// the family entry the forecast driver calls.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ml/ml_features.h"
#include "engine/models/family.h"

namespace vantrel {

// One run's series view: pfY is the working history (divided by the weights), power the
// Box-Cox power of the labels (1 for count data, whose labels are never transformed).
struct MlRun {
  RunContext* context = nullptr;
  MACHLEARNSPACE* space = nullptr;
  tseries* series = nullptr;
  MACHLEARNSET* set = nullptr;
  _expert* expert = nullptr;
  double power = 1.0;
  rollstat* rolling = nullptr;
};

// The base score every booster starts from.
inline constexpr float kBaseScore = 0.5F;

// The first nRoundsUsed kept trees of a space laid out flat, nodes by id, for the own tree
// walk, which reads them for every fitted value and every step of every rolling forecast:
// made once per model, it spares a node lookup in a map at every step of every walk. The
// sums are those of a walk over the maps, the same additions in the same order.
class TreeWalk {
 public:
  explicit TreeWalk(const MACHLEARNSPACE& space);
  // Sum of the trees' leaf values for one row of cells; false when a split names a column
  // outside the feature map (the sum is then meaningless).
  bool Sum(const float* cells, float& sum) const;
  // The prediction on the label scale from that sum and the base score.
  bool Predict(const float* cells, float& out) const;

 private:
  struct Node {
    int split = -1;
    int yes = -1;
    int no = -1;
    int missing = -1;
    float condition = 0;
    float value = 0;
    bool present = false;
  };
  struct Tree {
    std::size_t first = 0; // index of node 0 in nodes_
    std::size_t size = 0;  // highest node id + 1
    std::size_t nodes = 0; // nodes the tree has
    bool clean = false;    // walked without checks (see IsClean)
  };
  bool IsClean(const Tree& tree, std::vector<unsigned char>& seen, std::vector<int>& pending) const;
  float Leaf(const Tree& tree, const float* cells) const;
  bool Walk(const Tree& tree, const float* cells, float& sum) const;

  std::vector<Node> nodes_;
  std::vector<Tree> trees_;
  int features_ = 0;
  bool squared_ = true;
};

// Sum of the leaf values the first nRoundsUsed kept trees give the row; false when a split
// names a column outside the feature map (the sum is then meaningless).
bool EvaluateTreesChecked(const MACHLEARNSPACE& space, int row, const float* matrix, float& sum);
// The same with -1 for a bad column.
float EvaluateTrees(const MACHLEARNSPACE& space, int row, const float* matrix);
// Own-tree prediction of one row on the label scale.
bool PredictRow(const MACHLEARNSPACE& space, int row, const float* matrix, float& out);

// Forecasts `steps` periods after `known` values, refreshing the lag and moving-average
// cells of matrix rows firstRow ... from the known values and the forecasts so far. With a
// history matrix and a fitted array (and no booster) the fitted values are the own-tree
// predictions of the history rows. Without a booster the own walk is `walk`, or one made for
// the call when it is null. Returns 1, 0 on a null matrix or a failed prediction.
int PredictRecursive(const MACHLEARNSPACE& space, int known, int steps, const float* knownValues,
                     float* matrix, float* out, int firstRow, const float* historyMatrix, float* fitted,
                     void* booster, const TreeWalk* walk = nullptr);

// Trains the final booster, keeps its JSON text, forecasts; false on a booster failure
// (status set, no booster kept).
bool TrainBooster(MlRun& run);

// Fitted values and forecasts of a trained model (own tree walk when booster is null).
bool ForecastWithModel(MlRun& run, void* booster, void* trainMatrix, const std::vector<float>& labels,
                       const std::vector<float>& history, const std::vector<float>& forecast);

// Per-lead accumulators of the rolling evaluation and the error parameters they give.
struct LeadErrors {
  std::vector<int> counts;
  std::vector<double> sums;
};
// dSigma and dSigmaBeta from the mean squared error by lead (T = number of leads).
void SetErrorParameters(const LeadErrors& errors, int T, MACHLEARNSET& set);

// Split, cover and gain shares of every column and the effective parameter count.
void ComputeFeatureShares(MACHLEARNSPACE& space, const tseries& series);

// Fit statistics over the history, then limits and safety stocks on the data's scale.
int ComputeMLStatistics(RunContext& context, const tseries& series, const double* history, stdstat* stats,
                        int nParams, int testPeriods, double sigma, double sigmaBeta);

// Whether a machine-learning run can be made for the series: the space and its set are given,
// and the year and the cycle are at least one period long (the seasonal and cyclical lags are
// that many periods: a lag of 0 would hand the booster the value it is to predict). VNT_OK,
// or VNT_STATS_INVALID_INPUT.
int CheckMachineLearningRecords(const MACHLEARNSPACE* space, const tseries& series);

// The machine-learning family: returns VNT_OK or -1.
int RunMachineLearning(MACHLEARNSPACE& space, RunContext& context, const FamilyCall& call);

} // namespace vantrel
