// The working space's own operations: the feature map, the tree dump, the booster
// parameters and the gain figures.
#include <xgboost/c_api.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/ml/ml_features.h"
#include "engine/ml/ml_search.h"
#include "engine/ml/tree_model_reader.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"

namespace {

// "%lf" of the value, always with a '.' as the decimal point (0.1 gives 0.100000).
std::string FixedText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

double GainOf(MACHLEARNSPACE& space, int column, double total) {
  const float share = space.mapFeatures[column].fGain / static_cast<float>(total);
  return static_cast<double>(share);
}

double TotalGain(MACHLEARNSPACE& space) {
  const int features = space.pSet != nullptr ? space.pSet->nFeatures : 0;
  double total = 0;
  for (int c = 0; c < features; ++c) total += space.mapFeatures[c].fGain;
  return total;
}

} // namespace

void MACHLEARNSPACE::Init(int features) {
  Reset();
  if (pSet != nullptr) {
    // Depths beyond 29 would overflow the node count; the booster never gets that deep here.
    const int depth = std::clamp(pSet->nMaxDepth, 0, 29);
    pSet->nMaxNodes = (1 << (depth + 1)) - 1;
    pSet->fSubSample = 1.0F;
  }
  for (int c = 0; c < features; ++c) mapFeatures[c] = MLFEATURE{};
}

int MACHLEARNSPACE::DumpTrees(void* booster) {
  vecTrees.clear();
  return vantrel::ReadBoosterTrees(booster, *this);
}

namespace vantrel {

const char* TweedieVariancePowerText(const _expert& expert) {
  if (expert.bDiscrete != 0 && expert.dyMax < 100) return "1.8";
  if (expert.bCroston == 0) return nullptr;
  const bool wide = (expert.dyMean != 0 && expert.dyVar / expert.dyMean > 50) || expert.dyMax > 100;
  return wide ? "1.3" : "1.65";
}

float TweedieVariancePower(const _expert& expert) {
  const char* text = TweedieVariancePowerText(expert);
  return text != nullptr ? static_cast<float>(std::atof(text)) : 0.0F;
}

} // namespace vantrel

bool MACHLEARNSPACE::SetBoosterParams(void* booster, MACHLEARNSET* set, const _expert& expert) const {
  bool ok = true;
  auto param = [&](const char* name, const std::string& value) {
    ok = XGBoosterSetParam(booster, name, value.c_str()) == 0 && ok;
  };
  // The constants the library holds as its defaults are not named (the gradient-boosted tree
  // booster, seed 0, a minimum child weight of 1, no column sampling, one tree per round): the
  // library parses every named parameter again on every boosting round and for every new
  // tree, so naming them costs on every round and changes nothing. What varies with the set
  // or the series is always named, defaults included, because a warm start continues a
  // booster that keeps the values its search was given until they are named again.
  // The thread count is always named: the library's default would ask the system for the
  // processor count on every parallel loop, and boosters run single-threaded inside a
  // multi-threaded run.
  param("nthread", std::to_string(nThreads >= 1 && nThreads <= 63 ? nThreads : 1));
  param("eta", FixedText(set->fEta));
  param("subsample", FixedText(set->fSubSample));
  param("max_depth", std::to_string(set->nMaxDepth));
  param("base_score", "0.5");
  ok = XGBoosterSetAttr(booster, "base_score", "0.5") == 0 && ok;
  if (const char* power = vantrel::TweedieVariancePowerText(expert)) {
    param("objective", "reg:tweedie");
    param("tweedie_variance_power", power);
    set->bSquaredError = 0;
  } else {
    param("objective", "reg:squarederror");
    set->bSquaredError = 1;
  }
  return ok;
}

double MACHLEARNSPACE::GetInterventionGain() {
  const double total = TotalGain(*this);
  return total > 0 ? GainOf(*this, 0, total) : 0.0;
}

double MACHLEARNSPACE::GetSeasonalGain() {
  const double total = TotalGain(*this);
  if (pSet == nullptr || !(total > 0)) return 0.0;
  const MACHLEARNSET& s = *pSet;
  const int seasonalPeriod = 1 + s.bYear;
  const int cyclicalPeriod = seasonalPeriod + s.bSeasonalPeriod;
  const int seasonalLag = cyclicalPeriod + s.bCyclicalPeriod;
  const int cyclicalLag = seasonalLag + s.bSeasonalLag;
  double sum = 0;
  if (s.bSeasonalPeriod != 0) sum += GainOf(*this, seasonalPeriod, total);
  if (s.bCyclicalPeriod != 0) sum += GainOf(*this, cyclicalPeriod, total);
  if (s.bSeasonalLag != 0) sum += GainOf(*this, seasonalLag, total);
  if (s.bCyclicalLag != 0) sum += GainOf(*this, cyclicalLag, total);
  return sum;
}
