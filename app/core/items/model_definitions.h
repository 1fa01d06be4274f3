#pragma once

// The model definitions a project keeps by name for the model families whose settings do
// not fit on a script line: component models, dynamic-regression models and
// machine-learning models. The document's settings record holds them in name-keyed maps;
// items reach them through their document context.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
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

  // The terms as the definition's term list shows them, with their active flags; the
  // reserved terms are left out while the search picks the terms (Optimize on).
  std::vector<std::pair<std::string, bool>> ListTermTexts() const;
  // Whether the model reads explanatory data: the search picks terms, or an active term
  // other than "_AUTO..." has data that are not all zero.
  bool UsesExplanatoryData() const;
  // The latest period any user term has data for: its helper series' last history period
  // (by `helperLastPeriod`, which answers INT_MIN for no such helper) or else its loaded data;
  // INT_MIN when no term with usable data has a period.
  template <typename HelperLastPeriod>
  int LatestDataPeriod(HelperLastPeriod helperLastPeriod) const;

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

template <typename HelperLastPeriod>
int DynRegrModelDef::LatestDataPeriod(HelperLastPeriod helperLastPeriod) const {
  // Only terms that can give data count: none loaded yet, or loaded with a non-zero value.
  const auto usable = [this](const DynRegrTermSpec& term) {
    if (term.IsReservedTerm()) return false;
    const auto data = termData.find(term.szName);
    return data == termData.end() || std::any_of(data->second.begin(), data->second.end(),
                                                 [](const auto& v) { return v.second != 0.0; });
  };
  const bool anyUsable = std::any_of(terms.begin(), terms.end(), usable);
  if (!anyUsable) return INT_MIN;
  int latest = INT_MIN;
  for (const DynRegrTermSpec& term : terms) {
    if (term.IsReservedTerm()) continue;
    const int helperLast = helperLastPeriod(term.szName);
    if (helperLast != INT_MIN) {
      latest = std::max(latest, helperLast);
      continue;
    }
    const auto data = termData.find(term.szName);
    if (data != termData.end() && !data->second.empty())
      latest = std::max(latest, data->second.rbegin()->first);
  }
  return latest;
}

} // namespace vantrel
