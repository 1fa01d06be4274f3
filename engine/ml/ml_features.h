// Machine-learning features: the columns the booster learns from, the labels, and the
// history and forecast matrices (row-major 32-bit floats, nFeatures cells per row).
#pragma once

#include <vector>

#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

struct RunContext;

// The missing-cell marker handed to the booster; NaN inputs are mapped to it as well.
inline constexpr float kMlMissing = -9999.0F;

// Display-text numbers of the fixed feature kinds.
inline constexpr int kTextLevelShifts = 36710;
inline constexpr int kTextYear = 33838;
inline constexpr int kTextSeasonalPeriod = 36712;
inline constexpr int kTextCyclicalPeriod = 36714;
inline constexpr int kTextSeasonalLag = 36713;
inline constexpr int kTextCyclicalLag = 36715;
inline constexpr int kTextOnePeriodLag = 36711;
inline constexpr int kTextOneYearAverage = 36717;
inline constexpr int kTextCyclicalAverage = 36716;
inline constexpr int kTextLag = 34328;
inline constexpr int kTextMovingAverage = 34401;

// Everything one build reads and writes. Matrices are resized by the build.
struct FeatureBuild {
  MACHLEARNSPACE* space = nullptr;
  const tseries* series = nullptr; // pfY holds nLen + set->nTestPeriods values
  double power = 1.0;              // Box-Cox power of the labels
  MACHLEARNSET* set = nullptr;
  const _expert* expert = nullptr;
  std::vector<float>* history = nullptr;    // nLen rows
  std::vector<float>* forecast = nullptr;   // max(nHorizon, nTestPeriods) rows
  std::vector<float>* labels = nullptr;     // nLen + nTestPeriods values
  std::vector<float>* testLabels = nullptr; // nTestPeriods values, or null
  void** trainMatrix = nullptr;             // booster matrix of the history rows, or null
  void** testMatrix = nullptr;              // booster matrix of the test rows, or null
  bool buildMap = true;
  // The training build of the final model: event codes from the history only, forecast
  // lag cells from the history only and no forecast moving-average cells.
  bool trainingBuild = false;
};

// Builds the map (when asked), the labels and both matrices and creates the requested
// booster matrices. Returns false when a booster matrix could not be made (handles null).
bool BuildFeatureMatrix(RunContext& context, const FeatureBuild& build);

// The label of each period: see the build rules (discrete maximum replacement, Box-Cox).
void ComputeLabels(RunContext& context, const tseries& series, double power, const _expert& expert, int count,
                   std::vector<float>& labels);

} // namespace vantrel
