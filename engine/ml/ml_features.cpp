/*
 * Turns a series and the switches of its set into the numbers the booster reads: a column map,
 * labels, and one matrix each for history and forecast rows. BuildFeatureMatrix keeps a fixed
 * order, since BuildMap sets nFeatures, which is the row width, and the labels must exist before
 * lag and average cells can be read from them. CellFor computes a cell from its map entry, so a
 * kept map can refill the matrices without a new layout. The build also writes to the caller's
 * set: nFeatures, nEventFeatures and, for short series, switches and depth.
 */
#include "engine/ml/ml_features.h"

#include <xgboost/c_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/stats/transforms.h"

namespace vantrel {

namespace {

// One planned column, which BuildMap copies into an MLFEATURE. The kind decides which fields
// count: param is the lag for kind 1 and the window for kind 2, kind 3 uses variable, kind 4 uses
// schedule and code, and kind 0 goes by textId.
struct FeatureSpec {
  int kind = 0;
  int param = 0;
  int textId = 0;
  int lagValue = -9999;
  std::string name;
  int schedule = 0;
  float code = 0;
  int variable = 0;
};

float CellOf(double value) { return std::isnan(value) ? kMlMissing : static_cast<float>(value); }

bool IsEventCode(float code) { return code != 0.0F && code != kMlMissing && !std::isnan(code); }

void ApplyShortSeriesRules(const tseries& s, MACHLEARNSET& set, std::vector<int>& windows) {
  if (s.nPpy == s.nPpc) {
    // With equal periods the cyclical columns would repeat the seasonal ones.
    set.bCyclicalMovingAverage = set.bCyclicalLag = set.bCyclicalPeriod = 0;
  } else if (s.nLen < 2LL * s.nPpy) {
    set.bSeasonalPeriod = set.bSeasonalLag = set.bOneYearMovingAverage = 0;
  }
  if (set.piLags == nullptr) set.nLags = 0;
  if (set.piMovingAverages == nullptr) set.nMovingAverages = 0;
  // A negative entry ends the list early; a window of 0 is kept, and its cells are all missing.
  for (int i = 0; i < set.nMovingAverages && set.piMovingAverages[i] >= 0; ++i) {
    windows.push_back(set.piMovingAverages[i]);
  }
  if (s.nLen < std::min(s.nPpc, s.nPpy) && set.piMovingAverages == nullptr) {
    // The window list lives in the map only: the set never points at engine memory.
    set.bSeasonalPeriod = set.bSeasonalLag = set.bOneYearMovingAverage = 0;
    set.bOnePeriodLag = 1;
    set.nMaxDepth = 1;
    // Five values give a window of 2, six or more a window of 3.
    windows.assign(1, std::min(s.nLen / 2, 3));
  }
}

// The distinct event codes of every schedule over periods [0, end), ascending.
std::vector<std::vector<float>> CollectEventCodes(const MACHLEARNSET& set, int end) {
  std::vector<std::vector<float>> codes(static_cast<std::size_t>(std::max(set.nEventSchedules, 0)));
  for (int s = 0; s < set.nEventSchedules; ++s) {
    const double* schedule = set.ppdEventSchedules != nullptr ? set.ppdEventSchedules[s] : nullptr;
    if (schedule == nullptr) continue;
    // The ordered map drops duplicates and sorts, so the column order does not depend on which
    // code occurs first.
    std::map<float, int> seen;
    for (int t = 0; t < end; ++t) {
      const auto code = static_cast<float>(schedule[t]);
      if (IsEventCode(code)) ++seen[code];
    }
    for (const auto& [code, count] : seen) codes[static_cast<std::size_t>(s)].push_back(code);
  }
  return codes;
}

// Columns are numbered in the order they are added here, and the splits of a kept model refer to
// those numbers. KeptModelMatches compares just the column count and range, so a changed order
// would make kept trees read the wrong cells unnoticed.
std::vector<FeatureSpec> LayoutColumns(const tseries& s, const MACHLEARNSET& set,
                                       const std::vector<int>& windows,
                                       const std::vector<std::vector<float>>& codes) {
  std::vector<FeatureSpec> columns;
  auto fixed = [&](bool on, int kind, int param, int textId, const char* name) {
    if (on) columns.push_back({kind, param, textId, -9999, name});
  };
  fixed(true, 0, 0, kTextLevelShifts, "Level Shifts");
  fixed(set.bYear != 0, 0, 0, kTextYear, "Year");
  fixed(set.bSeasonalPeriod != 0, 0, 0, kTextSeasonalPeriod, "Seasonal period");
  fixed(set.bCyclicalPeriod != 0, 0, 0, kTextCyclicalPeriod, "Cyclical period");
  fixed(set.bSeasonalLag != 0, 1, s.nPpy, kTextSeasonalLag, "Seasonal lag");
  fixed(set.bCyclicalLag != 0, 1, s.nPpc, kTextCyclicalLag, "Cyclical Lag");
  fixed(set.bOnePeriodLag != 0, 1, 1, kTextOnePeriodLag, "One period lag");
  fixed(set.bOneYearMovingAverage != 0, 2, s.nPpy, kTextOneYearAverage, "One Year Moving Average");
  fixed(set.bCyclicalMovingAverage != 0, 2, s.nPpc, kTextCyclicalAverage, "Cyclical Moving Average");
  for (int i = 0; i < set.nLags && set.piLags[i] > 0; ++i) {
    const int lag = set.piLags[i];
    columns.push_back({1, lag, kTextLag, lag, "Lag " + std::to_string(lag)});
  }
  for (const int window : windows) {
    columns.push_back({2, window, kTextMovingAverage, window, "Moving Average " + std::to_string(window)});
  }
  for (std::size_t sched = 0; sched < codes.size(); ++sched) {
    for (const float code : codes[sched]) {
      char name[128];
      std::snprintf(name, sizeof name, "Event Schedule %d, Event code %lf", static_cast<int>(sched),
                    static_cast<double>(code));
      FeatureSpec spec{4, 0, 0, -9999, name};
      spec.schedule = static_cast<int>(sched);
      spec.code = code;
      columns.push_back(spec);
    }
  }
  for (int k = 0; k < set.nExplVars; ++k) {
    FeatureSpec spec{3, 0, 0, -9999, "Explanatory Variable " + std::to_string(k)};
    spec.variable = k;
    columns.push_back(spec);
  }
  return columns;
}

void BuildMap(const FeatureBuild& build, int codeEnd) {
  const tseries& s = *build.series;
  MACHLEARNSET& set = *build.set;
  std::vector<int> windows;
  ApplyShortSeriesRules(s, set, windows);
  const auto codes = CollectEventCodes(set, codeEnd);
  const auto columns = LayoutColumns(s, set, windows, codes);
  set.nFeatures = static_cast<int>(columns.size());
  set.nEventFeatures = 0;
  for (const auto& codeList : codes) set.nEventFeatures += static_cast<int>(codeList.size());
  build.space->Init(set.nFeatures);
  for (int c = 0; c < set.nFeatures; ++c) {
    const FeatureSpec& spec = columns[static_cast<std::size_t>(c)];
    MLFEATURE& entry = build.space->mapFeatures[c];
    entry.iKind = spec.kind;
    entry.nParam = spec.param;
    entry.nTextId = spec.textId;
    entry.nLagValue = spec.lagValue;
    entry.iSchedule = spec.schedule;
    entry.fEventCode = spec.code;
    entry.iExplVar = spec.variable;
    const std::size_t length = std::min<std::size_t>(spec.name.size(), 62);
    std::copy_n(spec.name.data(), length, entry.szName);
    entry.szName[length] = '\0';
  }
}

// Where the lag and moving-average cells of a row may look: labels [0, known).
struct RowSource {
  const std::vector<float>* labels;
  int known;
  bool averages; // false: moving-average cells are missing
};

// With known = 24 and lag 12, period 30 reads label 18, while period 40 would need label 28 and is
// missing.
float LagCell(const RowSource& src, int p, int lag) {
  const int index = p - lag;
  return index >= 0 && index < src.known ? (*src.labels)[static_cast<std::size_t>(index)] : kMlMissing;
}

float AverageCell(const RowSource& src, int p, int window) {
  if (!src.averages || window <= 0 || p < window) return kMlMissing;
  float sum = 0;
  for (int k = p - window; k < p; ++k) {
    // Periods from known on add nothing while the divisor stays the full window; PredictRecursive
    // has RefreshRow recompute such cells once the predictions exist.
    if (k < src.known) sum += (*src.labels)[static_cast<std::size_t>(k)];
  }
  return sum / static_cast<float>(window);
}

float CalendarCell(const tseries& s, const MLFEATURE& f, int p) {
  // z is a running period number across years. With nPpy = 12, nY1 = 2020 and nP1 = 3, p = 10
  // gives z = 24253, hence year 2021 and seasonal period 1. Taking 1 off before dividing keeps the
  // last period of a year in that year.
  const long z = static_cast<long>(s.nPpy) * s.nY1 + s.nP1 + p;
  const long ppy = std::max(s.nPpy, 1);
  const long ppc = std::max(s.nPpc, 1);
  switch (f.nTextId) {
    case kTextYear:
      return static_cast<float>((z - 1) / ppy);
    case kTextSeasonalPeriod:
      return ppy == 1 ? 1.0F : static_cast<float>((z - 1) % ppy + 1);
    case kTextCyclicalPeriod:
      return ppc == 1 ? 1.0F : static_cast<float>((z - 1) % ppc + 1);
    default:
      return static_cast<float>(z);
  }
}

float CellFor(const tseries& s, const MACHLEARNSET& set, const MLFEATURE& f, const RowSource& src, int p) {
  switch (f.iKind) {
    case 1:
      return LagCell(src, p, f.nParam);
    case 2:
      return AverageCell(src, p, f.nParam);
    case 3: {
      const double* values =
          set.ppdExplVars != nullptr && f.iExplVar < set.nExplVars ? set.ppdExplVars[f.iExplVar] : nullptr;
      // The array is read for forecast rows too, so it must cover nLen plus the larger of nHorizon
      // and the test periods.
      return values != nullptr ? CellOf(values[p]) : kMlMissing;
    }
    case 4: {
      const double* schedule = set.ppdEventSchedules != nullptr && f.iSchedule < set.nEventSchedules
                                   ? set.ppdEventSchedules[f.iSchedule]
                                   : nullptr;
      // The schedule value is narrowed to float just as CollectEventCodes did, so the equality
      // test is exact. A missing schedule yields 0, not the missing marker.
      return schedule != nullptr && static_cast<float>(schedule[p]) == f.fEventCode ? 1.0F : 0.0F;
    }
    default:
      return CalendarCell(s, f, p);
  }
}

void FillRows(const FeatureBuild& build, std::vector<float>& matrix, int rows, int firstPeriod,
              const RowSource& src) {
  const MACHLEARNSET& set = *build.set;
  const int width = set.nFeatures;
  matrix.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width), 0.0F);
  for (const auto& [column, feature] : build.space->mapFeatures) {
    if (column < 0 || column >= width) continue;
    for (int r = 0; r < rows; ++r) {
      const float cell = CellFor(*build.series, set, feature, src, firstPeriod + r);
      matrix[static_cast<std::size_t>(r) * width + column] = std::isnan(cell) ? kMlMissing : cell;
    }
  }
}

// The library copies the rows and labels, so the caller's vectors may change afterwards. The
// returned handle belongs to the caller, who must free it; null means failure, and a matrix whose
// labels were refused is freed here.
void* MakeBoosterMatrix(const float* rows, int count, int width, const float* labels, bool withLabels) {
  DMatrixHandle handle = nullptr;
  if (XGDMatrixCreateFromMat(rows, static_cast<bst_ulong>(count), static_cast<bst_ulong>(width), kMlMissing,
                             &handle) != 0) {
    return nullptr;
  }
  if (withLabels && XGDMatrixSetFloatInfo(handle, "label", labels, static_cast<bst_ulong>(count)) != 0) {
    XGDMatrixFree(handle);
    return nullptr;
  }
  return handle;
}

} // namespace

// Reads pfY over [0, count), test periods included. For count data, negative values become 0 and a
// maximum that occurs once is lowered: 0, 2, 9, 3 with dyMax = 9 becomes 0, 2, 3, 3, while two 9s
// would both stay.
void ComputeLabels(RunContext& context, const tseries& s, double power, const _expert& expert, int count,
                   std::vector<float>& labels) {
  labels.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0F);
  if (expert.bCroston != 0 || expert.bDiscrete != 0) {
    float below = 0;
    int atMax = 0;
    int maxIndex = -1;
    for (int t = 0; t < count; ++t) {
      const float label = static_cast<float>(std::max(0.0, s.pfY[t]));
      labels[static_cast<std::size_t>(t)] = label;
      if (static_cast<double>(label) == expert.dyMax) {
        ++atMax;
        maxIndex = t;
      } else if (static_cast<double>(label) < expert.dyMax) {
        below = std::max(below, label);
      }
    }
    // A single peak would dominate the count objective: it is cut to the next value.
    if (atMax == 1) labels[static_cast<std::size_t>(maxIndex)] = below;
    return;
  }
  for (int t = 0; t < count; ++t) {
    const double y = s.pfY[t];
    // Adding 1 lets a value of 0 enter the transform as 1. With power 1 there is no shift either,
    // so whoever turns predictions back must make the same distinction.
    labels[static_cast<std::size_t>(t)] =
        static_cast<float>(power != 1.0 ? BoxCox(context, y + 1.0, power) : y);
  }
}

bool BuildFeatureMatrix(RunContext& context, const FeatureBuild& build) {
  XGBoostVersion(nullptr, nullptr, nullptr);
  const tseries& s = *build.series;
  MACHLEARNSET& set = *build.set;
  build.space->pSet = build.set;
  const int test = std::max(set.nTestPeriods, 0);
  const int n = std::max(s.nLen, 0);
  // A training build takes event codes from the history alone, because a code first seen in the
  // horizon has no row to learn from.
  if (build.buildMap) BuildMap(build, build.trainingBuild ? n : n + std::max(s.nHorizon, 0));
  std::vector<float>& labels = *build.labels;
  ComputeLabels(context, s, build.power, *build.expert, n + test, labels);
  if (build.testLabels != nullptr) {
    build.testLabels->assign(labels.begin() + n, labels.end());
    if (build.expert->bCroston != 0 || build.expert->bDiscrete != 0) {
      // ComputeLabels ran over history and test periods together and may have cut a peak among the
      // latter. The values are taken afresh from pfY, so scoring sees the real peak.
      for (int j = 0; j < test; ++j)
        (*build.testLabels)[static_cast<std::size_t>(j)] = static_cast<float>(std::max(0.0, s.pfY[n + j]));
    }
  }
  // A history row reads labels before its own period only, as lags are positive and windows end at
  // p - 1; its own label never leaks into its cells.
  FillRows(build, *build.history, n, 0, RowSource{&labels, n, true});
  const int forecastRows = std::max(std::max(s.nHorizon, 0), test);
  // In a training build the rows after the history see no test label through a lag and have no
  // averages. Other builds treat the test periods as known, so their labels feed both kinds of
  // cell.
  const RowSource future =
      build.trainingBuild ? RowSource{&labels, n, false} : RowSource{&labels, n + test, true};
  FillRows(build, *build.forecast, forecastRows, n, future);

  bool made = true;
  if (build.trainMatrix != nullptr) {
    *build.trainMatrix = MakeBoosterMatrix(build.history->data(), n, set.nFeatures, labels.data(), true);
    made = *build.trainMatrix != nullptr;
  }
  if (build.testMatrix != nullptr) {
    const float* testLabels = build.testLabels != nullptr ? build.testLabels->data() : labels.data() + n;
    *build.testMatrix =
        test > 0 ? MakeBoosterMatrix(build.forecast->data(), test, set.nFeatures, testLabels, true) : nullptr;
    made = made && (test == 0 || *build.testMatrix != nullptr);
  }
  return made;
}

} // namespace vantrel
