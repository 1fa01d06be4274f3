#pragma once

// The model definitions a project keeps by name for the model families whose settings do
// not fit on a script line: component models, dynamic-regression models and
// machine-learning models. The document's settings record holds them in name-keyed maps;
// items reach them through their document context.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/regression_terms.h"

namespace vantrel {

inline constexpr double kMissingDouble = -9999.0;

struct CompModelDef {
  std::string name;
  std::string description;
  int StartingPointType = 1;
  double StartingPointValue = 0.0;
  int TrendType = 1;
  int CustomTrendType = 0;
  double TrendValue = kMissingDouble;
  double TrendEndPoint = kMissingDouble;
  double TrendPercent = 100.0;
  double Phi = 0.0;
  double TrendTotalForecast = kMissingDouble;
  double TrendCurrentYear = kMissingDouble;
  int SeasIndices = 1; // 2: explicit table of seasonal indices
  std::map<int, double> seasonalIndices;
  std::string EventName;
  int EventIndices = 1; // 2, 3, 4: explicit table of event indices
  std::map<double, double> eventIndices;
  bool operator==(const CompModelDef&) const = default;
};

struct DynRegrModelDef {
  std::string name;
  std::string description;
  std::int16_t Optimize = 1;
  bool AutoExtend = false;
  std::vector<DynRegrTermSpec> terms; // regression terms in order
  std::map<std::string, std::string> extra;
  // Each term's data over the estimation range (term name -> period -> value), loaded by
  // LoadRegressionTermData; not stored.
  std::map<std::string, std::map<int, double>> termData;
  bool operator==(const DynRegrModelDef&) const = default;
};

struct MachLearnModelDef {
  std::string name;
  std::string description;
  std::vector<std::string> eventNames;
  std::vector<std::string> explanatoryNames;
  std::set<std::string> cachedNames;
  int Optimize = 1;
  int MaxDepth = 0;
  int Iterations = 0;
  int AutoExtend = 1;
  bool operator==(const MachLearnModelDef&) const = default;
};
using MLModelDef = MachLearnModelDef;

} // namespace vantrel
