// Pareto (ABC) rankings: per level of the hierarchy the items are walked from the smallest
// volume to the largest with a running sum, so that each item's remaining share R is the share
// of the level total held by the items ranked above it. At the Pareto level R (by volume), the
// rank (by item count) or the rank against percent thresholds (by percent of items) gives the
// class. Names that occur under several parents are also classified once per level.

#include <algorithm>
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int kClassA = 0;
constexpr int kClassB = 1;
constexpr int kClassC = 2;
constexpr int kClassD = 3;
// Percentages met exactly at a threshold (80 % of 100) count as inside it although the
// running sum reaches them with rounding noise.
constexpr double kPercentTolerance = 1e-9;
constexpr double kZeroShare = 1e-10;

// The class of an item outside the A and B lists.
int RestClass(double basis, bool includeD, bool zeroIsD) {
  if (basis > 0.0) return kClassC;
  if (basis == 0.0 && !zeroIsD) return kClassC;
  return includeD ? kClassD : kClassC;
}

int ClassByVolume(double basis, double remaining, const ParetoOptions& s) {
  const bool includeD = s.ParetoInclDList != 0;
  if (basis == 0.0) return includeD ? kClassD : kClassC;
  if (remaining <= s.ParetoAListVolumePerc + kPercentTolerance) return kClassA;
  if (remaining <= s.ParetoAListVolumePerc + s.ParetoBListVolumePerc + kPercentTolerance) return kClassB;
  return RestClass(basis, includeD, false);
}

struct ParetoLevelData {
  double total = 0.0;
  int zeros = 0;
  std::vector<std::pair<double, int>> items; // basis, item index
  std::map<std::string, double> names;       // summed basis per name
};

// Item-count limits of one level: the A and B counts, and the percent thresholds.
struct RankLimits {
  int a = 0;
  int b = 0;
  int tA = 0;
  int tAB = 0;
};

RankLimits LevelLimits(const ParetoLevelData& level, const ParetoOptions& s) {
  const int m = static_cast<int>(level.items.size());
  ParetoOptions clamped = s;
  clamped.ClampGroups(m, level.zeros);
  RankLimits limits;
  limits.a = clamped.ParetoAListCount;
  limits.b = clamped.ParetoBListCount;
  const double aPercent = clamped.ParetoAListPercent;
  const double bPercent = clamped.ParetoBListPercent;
  limits.tA = static_cast<int>(std::trunc(m * aPercent / 100.0)) + 1;
  limits.tAB = static_cast<int>(std::trunc((aPercent + bPercent) * m / 100.0)) + 1;
  return limits;
}

int ClassByRank(double basis, double remaining, int rank, const RankLimits& limits, const ParetoOptions& s) {
  const bool includeD = s.ParetoInclDList != 0;
  switch (s.ParetoRankBasis) {
    case 1:
      if (rank <= limits.a) return kClassA;
      if (rank <= limits.a + limits.b) return kClassB;
      return RestClass(basis, includeD, true);
    case 2:
      if (rank < limits.tA) return kClassA;
      if (rank < limits.tAB) return kClassB;
      return RestClass(basis, includeD, true);
    default:
      return ClassByVolume(basis, remaining, s);
  }
}

} // namespace

int CItemHierarchy::GetParetoLevel() const {
  const int stored = itemContext_->GetOptions().ParetoLevel;
  if (stored < 0 || document_ == nullptr) return stored;
  const std::vector<int> order = document_->GetHierarchyOrder();
  const auto found = std::find(order.begin(), order.end(), stored);
  return found == order.end() ? stored : static_cast<int>(found - order.begin());
}

int CItemHierarchy::GetParetoUnitsIndex() const {
  const std::string& name = itemContext_->GetOptions().ParetoUnits;
  for (int u = 1; u < itemContext_->GetUnitsCount(); ++u) {
    const auto units = itemContext_->GetUnitName(u);
    if (units && platform::EqualsNoCase(*units, name)) return u;
  }
  return 0;
}

double CItemHierarchy::GetParetoVolume(int index, const ParetoOptions& settings, int unitsIndex) const {
  const VolumeBasis basis{settings.ParetoUseHistory, settings.ParetoHistoryPeriods,
                          settings.ParetoUseForecast, settings.ParetoForecastPeriodsMin,
                          settings.ParetoForecastPeriodsMax};
  return GetWindowVolume(index, basis, unitsIndex);
}

bool CItemHierarchy::RefreshParetoRankings(const std::vector<int>& indexes) {
  paretoResults_.clear();
  paretoCounts_.clear();
  paretoTotal_ = 0.0;
  paretoCount_ = 0;
  if (itemContext_ == nullptr) return false;
  const ParetoOptions& settings = itemContext_->GetOptions().Pareto;
  const int units = GetParetoUnitsIndex();
  std::map<int, ParetoLevelData> levels;
  for (const int i : indexes) {
    if (!IsValidIndex(i) || !IsForecastableAt(i)) continue;
    const double volume = GetParetoVolume(i, settings, units);
    ParetoLevelData& level = levels[GetDepth(i)];
    level.total += volume;
    if (volume == 0.0) ++level.zeros;
    level.items.emplace_back(volume, i);
    level.names[At(i).line.szName] += volume;
  }
  const int paretoLevel = GetParetoLevel();
  std::map<int, std::map<std::string, double>> allShares;
  for (auto& [depth, level] : levels) {
    ClassifyParetoNames(depth, level.names, settings);
    std::stable_sort(level.items.begin(), level.items.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    const int m = static_cast<int>(level.items.size());
    paretoCounts_[depth] = m;
    const RankLimits limits = LevelLimits(level, settings);
    const double total = level.total == 0.0 ? 1.0 : level.total;
    double running = 0.0;
    int rank = m;
    for (const auto& [volume, i] : level.items) {
      running += volume;
      const double remaining = (1.0 - running / total) * 100.0;
      CItem& item = At(i);
      item.nParetoClass = -1;
      if (depth == paretoLevel) {
        paretoTotal_ = total;
        ++paretoCount_;
        item.nParetoClass = ClassByRank(volume, remaining, rank, limits, settings);
      }
      double share = volume * 100.0 / total;
      if (std::fabs(share) < kZeroShare) share = 0.0;
      item.nParetoRank = rank;
      item.dParetoPercentage = share;
      item.dParetoPercentile = share + remaining;
      allShares[depth][item.line.szName] += share;
      --rank;
    }
  }
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    const auto level = allShares.find(GetDepth(i));
    if (level == allShares.end()) continue;
    const auto name = level->second.find(At(i).line.szName);
    if (name != level->second.end()) At(i).dParetoBasis = name->second;
  }
  return !levels.empty();
}

void CItemHierarchy::ClassifyParetoNames(int depth, const std::map<std::string, double>& names,
                                         const ParetoOptions& settings) {
  std::vector<std::pair<double, std::string>> ordered;
  double sum = 0.0;
  for (const auto& [name, value] : names) {
    ordered.emplace_back(value, name);
    sum += value;
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  const double total = sum == 0.0 ? 1.0 : sum;
  double running = 0.0;
  for (const auto& [value, name] : ordered) {
    running += value;
    const double remaining = (1.0 - running / total) * 100.0;
    paretoResults_[depth][name] =
        ParetoNameResult{ClassByVolume(value, remaining, settings), value * 100.0 / total, remaining, value};
  }
}

} // namespace vantrel
