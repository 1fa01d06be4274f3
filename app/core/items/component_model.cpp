// Component-model arithmetic: projection, damping factor and the two target searches.

#include "app/core/items/component_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/core/utilities/year_index.h"

namespace vantrel {
namespace {

// Turns a component model definition into a forecast: a level that starts at one value, moves by a
// slope that may be damped, and is then adjusted by seasonal and event indices.
// DeriveComponentForecast settles the starting point, then the slope, then the damping factor,
// because the later steps read what the earlier ones stored in the definition. A total given as
// target is met by projecting trial definitions over copies of the forecast and fitting the slope
// or Phi to the measured sums. ProjectComponent does the arithmetic for trial and final runs
// alike.
constexpr double kMissing = -9999.0;
constexpr int kNewtonSteps = 10;

// Both types share the damped projection but differ in DeriveTrend: type 3 takes its slope from
// the base trend, type 4 keeps the one in the definition.
bool IsDamped(const CompModelDef& def) { return def.TrendType == 3 || def.TrendType == 4; }

// The first and last period of the calendar year that holds the period.
int YearEnd(int period, int periodsPerYear) {
  // Without a year length the period serves as its own year end. Otherwise a year index of 1 with
  // 12 periods per year gives 1 * 12 + 12 = 24.
  if (periodsPerYear <= 0) return period;
  const int year = YearIndexOfPeriod(periodsPerYear, period);
  return year * periodsPerYear + periodsPerYear;
}

double SumOver(const ComponentPeriodMap& values, int first, int last) {
  double total = 0.0;
  // Periods absent from the map add nothing, and a range whose first period lies after its last
  // sums to 0.
  for (auto it = values.lower_bound(first); it != values.end() && it->first <= last; ++it)
    total += it->second;
  return total;
}

// What a total target measures: the total over [i, last] (custom trend 3) or the year so far
// plus the forecast of the rest of the current year (custom trend 4).
struct TargetMeasure {
  int customTrend = 3;
  double yearToDate = 0.0;
  int firstForecast = 0;
  int lastPeriod = 0;
  int yearEnd = 0;

  double Of(const ComponentPeriodMap& forecast) const {
    if (customTrend == 3) return SumOver(forecast, firstForecast, lastPeriod);
    return yearToDate + SumOver(forecast, firstForecast, std::min(yearEnd, lastPeriod));
  }
};

// Returned by reference because the damped search also overwrites a target it cannot reach.
double& TargetField(CompModelDef& def) {
  return def.CustomTrendType == 3 ? def.TrendTotalForecast : def.TrendCurrentYear;
}

// The forecast comes by value, so a trial leaves the caller's map untouched. The definition does
// not: ProjectComponent rewrites its TrendEndPoint, so the solvers pass a copy of it.
double ProjectAndMeasure(CompModelDef& def, const ComponentProjectionInput& input,
                         ComponentPeriodMap forecast, const TargetMeasure& measure) {
  ProjectComponent(def, input, forecast, nullptr);
  return measure.Of(forecast);
}

// A straight trend reaching a total: three trial slopes 0, N, 2N (N the starting value, 1000
// when it is 0) give three totals; the total is linear in the slope, so the least-squares
// line through the trials gives the slope of the target exactly. A negative starting value
// simply gives negative trial slopes.
bool SolveLinearTarget(CompModelDef& def, const ComponentProjectionInput& input, ComponentPeriodMap& forecast,
                       ComponentPeriodMap* levelPath, const TargetMeasure& measure) {
  const double n = def.StartingPointValue == 0.0 ? 1000.0 : def.StartingPointValue;
  const double trials[3] = {0.0, n, 2.0 * n};
  double measures[3];
  for (int t = 0; t < 3; ++t) {
    CompModelDef trial = def;
    trial.TrendValue = trials[t];
    measures[t] = ProjectAndMeasure(trial, input, forecast, measure);
  }
  const double meanM = (measures[0] + measures[1] + measures[2]) / 3.0;
  const double meanT = (trials[0] + trials[1] + trials[2]) / 3.0;
  double covariance = 0.0;
  double variance = 0.0;
  for (int t = 0; t < 3; ++t) {
    covariance += (measures[t] - meanM) * (trials[t] - meanT);
    variance += (measures[t] - meanM) * (measures[t] - meanM);
  }
  // No projected period (or a measure that ignores the trend): no slope reaches the target.
  if (variance <= 0.0) {
    ProjectComponent(def, input, forecast, levelPath);
    return false;
  }
  // q and r give the slope as a line over the total. Start 100 over three periods without indices:
  // slopes 0, 100 and 200 total 300, 900 and 1500, so q = 120000 / 720000 = 1/6 and r = 100 - 900
  // / 6 = -50. A target of 360 then yields slope 10, and 110 + 120 + 130 = 360.
  const double q = covariance / variance;
  const double r = meanT - q * meanM;
  def.TrendValue = q * TargetField(def) + r;
  ProjectComponent(def, input, forecast, levelPath);
  return true;
}

// With Phi at 0 the damping product is 0 from the first period on, so a damped definition stays
// level at its starting value.
void ProjectFlat(CompModelDef& def, const ComponentProjectionInput& input, ComponentPeriodMap& forecast,
                 ComponentPeriodMap* levelPath) {
  def.Phi = 0.0;
  def.TrendPercent = 0.0;
  ProjectComponent(def, input, forecast, levelPath);
}

// A damped trend reaching a total: Newton's method on Phi with the measure as function.
bool SolveDampedTarget(CompModelDef& def, const ComponentProjectionInput& input, ComponentPeriodMap& forecast,
                       ComponentPeriodMap* levelPath, const TargetMeasure& measure, int horizon) {
  CompModelDef flat = def;
  flat.TrendPercent = 0.0;
  flat.Phi = 0.0;
  // The flat forecast plus a margin of 0.5 is the lowest total accepted as a target. A flat total
  // of 300 gives a floor of 300.5; a target of 250 is then replaced by 301.5 and the flat forecast
  // is kept.
  const double floor = ProjectAndMeasure(flat, input, forecast, measure) + 0.5;
  const double target = TargetField(def);
  if (floor > target) {
    TargetField(def) = floor + 1.0;
    ProjectFlat(def, input, forecast, levelPath);
    return false;
  }

  CompModelDef trial = def;
  double phi = std::pow(def.TrendPercent / 100.0, 1.0 / horizon);
  double previousStep = 0.0;
  bool failed = false;
  for (int step = 1; step <= kNewtonSteps && !failed; ++step) {
    // The lower bound keeps the difference quotient usable when phi is close to 0.
    const double delta = std::max(phi / 1e3, 1e-4);
    trial.Phi = phi;
    const double at = ProjectAndMeasure(trial, input, forecast, measure);
    trial.Phi = phi + delta;
    const double ahead = ProjectAndMeasure(trial, input, forecast, measure);
    const double slope = (ahead - at) / delta;
    // The first six steps may overshoot freely. From step 7 on, a total more than 0.1 below the
    // floor or a growing step ends the search, as does a last step still larger than 0.1.
    if (step >= 7 && at - floor < -0.1) failed = true;
    if (slope == 0.0) failed = true;
    if (failed) break;
    const double next = phi - (at - target) / slope;
    const double size = std::abs(next - phi);
    if (step >= 7 && size > previousStep && size > 1e-6) failed = true;
    if (step == kNewtonSteps && size > 0.1) failed = true;
    previousStep = size;
    phi = next;
  }
  if (failed) {
    TargetField(def) = floor;
    ProjectFlat(def, input, forecast, levelPath);
    return false;
  }
  def.Phi = phi;
  ProjectComponent(def, input, forecast, levelPath);
  // Percentage and end point are restated from the solved Phi, percentage first because the end
  // point reads it. Phi 0.5 over 4 periods gives 0.5 * 1.875 * 100 / 4 = 23.4375 percent; with
  // slope 10 and start 100 the end point is 109.375.
  def.TrendPercent = phi * DampingSum(phi, horizon) * 100.0 / horizon;
  def.TrendEndPoint = horizon * def.TrendValue * def.TrendPercent / 100.0 + def.StartingPointValue;
  return true;
}

double MeanHistory(const ComponentPeriodMap& history, int first, int last, bool& found) {
  double total = 0.0;
  int count = 0;
  for (auto it = history.lower_bound(first); it != history.end() && it->first <= last; ++it) {
    total += it->second;
    ++count;
  }
  found = count > 0;
  return found ? total / count : 0.0;
}

// Where the history lacks the wanted period, or the type is not 1 to 4, the value already in the
// definition stands.
void DeriveStartingPoint(CompModelDef& def, const ComponentModelInputs& in) {
  const auto at = [&](int period) -> std::optional<double> {
    const auto found = in.history.find(period);
    if (found == in.history.end()) return std::nullopt;
    return found->second;
  };
  switch (def.StartingPointType) {
    case 1:
      def.StartingPointValue = in.baseLevel;
      break;
    case 2:
      if (const auto value = at(in.lastHistoric)) def.StartingPointValue = *value;
      break;
    case 3:
      // The period one year before the first one after history: with lastHistoric 24 and 12
      // periods per year, period 13.
      if (const auto value = at(in.lastHistoric + 1 - in.periodsPerYear)) def.StartingPointValue = *value;
      break;
    case 4:
      // A holdout of a full year or more would leave no period to average. With lastHistoric 24,
      // 12 periods per year and holdout 3, the mean covers 13 to 21.
      if (in.holdout < in.periodsPerYear) {
        bool found = false;
        const double mean = MeanHistory(in.history, in.lastHistoric - in.periodsPerYear + 1,
                                        in.lastHistoric - in.holdout, found);
        if (found) def.StartingPointValue = mean;
      }
      break;
    default:
      break;
  }
}

void DeriveTrend(CompModelDef& def, const ComponentModelInputs& in) {
  if (def.TrendType == 0) {
    def.TrendValue = 0.0;
  } else if (def.TrendType == 1 || def.TrendType == 3) {
    def.TrendValue = std::round(in.baseTrend * 1e10) / 1e10;
  } else if (def.TrendType == 2 && def.CustomTrendType == 1) {
    // Needs the starting point derived beforehand: from 100 to an end point of 130 over 6 periods
    // the slope is 5.
    def.TrendValue = (def.TrendEndPoint - def.StartingPointValue) / in.horizon;
  }
}

// Step 5 of the derivation: the damping factor of a damped trend with a fixed slope, end
// point or percentage. False when the percentage cannot be reached.
bool DeriveDamping(CompModelDef& def, int horizon) {
  // The rise an undamped trend would make over the horizon. Slope 10 over 4 periods gives 40, so
  // an end point of 120 from start 100 is 50 percent, and the powers of Phi from 1 to 4 must sum
  // to 2.
  const double v = horizon * def.TrendValue;
  if (def.CustomTrendType == 2) {
    def.TrendEndPoint = v * def.TrendPercent / 100.0 + def.StartingPointValue;
  } else if (def.CustomTrendType == 1) {
    def.TrendPercent = v == 0.0 ? 100.0 : (def.TrendEndPoint - def.StartingPointValue) / v * 100.0;
  }
  const double target = def.TrendPercent / 100.0 * horizon;
  if (def.TrendPercent < 0.0 || target <= 0.0) return false;
  const std::optional<double> phi = SolveDampingFactor(target, horizon);
  if (!phi) return false;
  def.Phi = *phi;
  return true;
}

} // namespace

int CyclePosition(int period, int periodsPerCycle) {
  if (periodsPerCycle <= 0) return 1;
  // The remainder of a negative number is negative in C++, hence the second modulo: with 12
  // periods per cycle, period 0 maps to 12 and period 13 to 1.
  return ((period - 1) % periodsPerCycle + periodsPerCycle) % periodsPerCycle + 1;
}

double DampingSum(double x, int horizon) {
  // The closed form of 1 + x + ... + x^(horizon - 1) would divide 0 by 0 here. For x = 0.5 and
  // horizon 4 it gives 0.9375 / 0.5 = 1.875.
  if (x == 1.0) return horizon;
  return (1.0 - std::pow(x, horizon)) / (1.0 - x);
}

std::optional<double> SolveDampingFactor(double target, int horizon) {
  if (horizon <= 0) return std::nullopt;
  // Newton's method looks for the x whose powers 1 to horizon sum to the target; DeriveDamping
  // passes in positive targets, which the root below relies on.
  const auto f = [&](double x) { return x * DampingSum(x, horizon) - target; };
  double phi = std::pow(target, 1.0 / horizon);
  for (int step = 0; step < kNewtonSteps; ++step) {
    const double h = std::max(phi / 1e4, 1e-4);
    const double value = f(phi);
    const double slope = (f(phi + h) - value) / h;
    if (slope == 0.0) return std::nullopt;
    phi -= value / slope;
  }
  return phi;
}

// Fills periods already present in the forecast map and adds none. The level path receives the
// level before seasonal and event indices.
void ProjectComponent(CompModelDef& def, const ComponentProjectionInput& input, ComponentPeriodMap& forecast,
                      ComponentPeriodMap* levelPath) {
  double level = def.StartingPointValue;
  double damping = 1.0;
  const bool damped = IsDamped(def);
  for (auto it = forecast.lower_bound(input.firstForecast);
       it != forecast.end() && it->first <= input.lastPeriod; ++it) {
    const int period = it->first;
    if (damped) {
      // Multiplied before use, so the first period already moves by Phi times the slope: with Phi
      // 0.5 and slope 10 the steps are 5, 2.5, 1.25.
      damping *= def.Phi;
      level += damping * def.TrendValue;
    } else {
      level += def.TrendValue;
    }
    if (levelPath != nullptr) (*levelPath)[period] = level;
    double value = level;
    if (def.SeasIndices != 0) {
      const auto factor = input.seasonal.find(CyclePosition(period, input.periodsPerCycle));
      if (factor != input.seasonal.end()) value *= factor->second;
    }
    if (const auto event = input.eventByPeriod.find(period); event != input.eventByPeriod.end()) {
      value = def.EventIndices == 3 ? value + event->second : value * event->second;
    }
    // The cut at 0 applies to the stored value, not to the level, so the next period continues
    // from the uncut level.
    it->second = value < 0.0 && !input.negativeAllowed ? 0.0 : value;
  }
  def.TrendEndPoint = level;
}

double YearToDateHistory(const ComponentPeriodMap& history, int firstForecast, int periodsPerYear) {
  if (periodsPerYear <= 0) return 0.0;
  const int yearStart = YearEnd(firstForecast, periodsPerYear) - periodsPerYear + 1;
  double total = 0.0;
  for (auto it = history.lower_bound(yearStart); it != history.end() && it->first < firstForecast; ++it) {
    // One missing value makes the whole year so far unknown; a period absent from the map is
    // merely skipped.
    if (it->second == kMissing) return kMissing;
    total += it->second;
  }
  return total;
}

bool DeriveComponentForecast(CompModelDef& def, const ComponentModelInputs& in, ComponentPeriodMap& forecast,
                             ComponentPeriodMap* levelPath, std::map<double, double>* appliedEvents) {
  DeriveStartingPoint(def, in);
  DeriveTrend(def, in);
  const bool damped = IsDamped(def);
  const bool totalTarget = def.CustomTrendType == 3 || def.CustomTrendType == 4;
  // On this exit the forecast and level path are untouched, though the definition already holds
  // the new starting point and slope.
  if (damped && !totalTarget && !DeriveDamping(def, in.horizon)) return false;

  ComponentProjectionInput projection = in.projection;
  projection.seasonal.clear();
  if (def.SeasIndices != 0) {
    const ComponentPeriodMap& source = def.SeasIndices == 2 ? def.seasonalIndices : in.seasonalByPeriod;
    // Periods at the same cycle position overwrite one another in ascending order, so with a cycle
    // of 12 the factor of period 13 replaces that of period 1.
    for (const auto& [period, factor] : source)
      projection.seasonal[CyclePosition(period, projection.periodsPerCycle)] = factor;
  }

  projection.eventByPeriod.clear();
  const bool userIndices = def.EventIndices >= 2 && def.EventIndices <= 4;
  if (!def.EventName.empty() && in.hasEventSchedule && (userIndices || def.EventIndices == 1)) {
    const std::map<double, double>& indices = userIndices ? def.eventIndices : in.baseEventIndices;
    if (userIndices && appliedEvents != nullptr) *appliedEvents = def.eventIndices;
    for (const auto& [period, code] : in.eventCodes) {
      // Code 0 marks a period without an event; a code that has no index also leaves its period
      // unadjusted.
      if (code == 0.0) continue;
      if (const auto index = indices.find(code); index != indices.end())
        projection.eventByPeriod[period] = index->second;
    }
  }

  const int first = projection.firstForecast;
  const double yearToDate = YearToDateHistory(in.history, first, in.periodsPerYear);
  const TargetMeasure measure{def.CustomTrendType, yearToDate, first, projection.lastPeriod,
                              YearEnd(first, in.periodsPerYear)};
  bool reached = true;
  if (totalTarget && def.CustomTrendType == 4 && yearToDate == kMissing) {
    // The year so far is unknown, so no trend can be solved for the year's total.
    ProjectComponent(def, projection, forecast, levelPath);
    reached = false;
  } else if (def.TrendType == 2 && totalTarget) {
    reached = SolveLinearTarget(def, projection, forecast, levelPath, measure);
  } else if (damped && totalTarget) {
    reached = SolveDampedTarget(def, projection, forecast, levelPath, measure, in.horizon);
  } else {
    ProjectComponent(def, projection, forecast, levelPath);
  }

  // The field that serves as target is left out of both updates, so it keeps the requested total
  // or the one the damped search put in its place.
  if (def.CustomTrendType != 3) def.TrendTotalForecast = SumOver(forecast, first, projection.lastPeriod);
  if (def.CustomTrendType != 4) {
    def.TrendCurrentYear =
        yearToDate == kMissing
            ? kMissing
            : measure.yearToDate + SumOver(forecast, first, std::min(measure.yearEnd, projection.lastPeriod));
  }
  return reached;
}

} // namespace vantrel
