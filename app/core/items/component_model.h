#pragma once

// The arithmetic of a component model: a forecast built from a starting level, a trend
// (linear or damped), seasonal factors by cycle position and event indices by period, and
// the searches that solve for the trend when the planner fixes an end point, a percentage of
// the full trend or a total instead of the slope.
//
// Notation: i is the first forecast period and `last` the last horizon period (absolute
// periods); L is the horizon over which a damped trend reaches TrendPercent of the full
// linear trend. One horizon serves every use of L: the damping, the end-point slope of a
// custom linear trend and the projected periods, so a definition's end point, percentage and
// totals all refer to the same stretch of periods.
//
// Damping: with d_k = Phi^k, the level after k periods is start + TrendValue x (Phi + ... +
// Phi^k); TrendPercent = Phi x S(Phi) x 100 / L with S(x) = (1 - x^L) / (1 - x) (L at x = 1).

#include <map>
#include <optional>

#include "app/core/items/model_definitions.h"

namespace vantrel {

using ComponentPeriodMap = std::map<int, double>;

// What a projection needs besides the definition.
struct ComponentProjectionInput {
  int firstForecast = 0;            // i
  int lastPeriod = 0;               // last horizon period
  int periodsPerCycle = 0;          // 0: every period is cycle position 1
  bool negativeAllowed = false;     // NegativeForecasts
  ComponentPeriodMap seasonal;      // factor by cycle position 1 .. PPC
  ComponentPeriodMap eventByPeriod; // event index by absolute period
};

// The cycle position of a period: (p - 1) mod PPC + 1, or 1 when PPC is 0.
int CyclePosition(int period, int periodsPerCycle);

// S(x) = 1 + x + ... + x^(L-1) = (1 - x^L) / (1 - x), L at x = 1.
double DampingSum(double x, int horizon);

// Phi with Phi + Phi^2 + ... + Phi^L = target: 10 Newton steps from target^(1/L) with a
// forward-difference derivative (step max(Phi / 1e4, 1e-4)). nullopt when the derivative
// vanishes.
std::optional<double> SolveDampingFactor(double target, int horizon);

// Projects the definition over the periods of `forecast` from i to the last period (only
// periods the map already holds). Writes the level path when asked, and TrendEndPoint = the
// final level.
void ProjectComponent(CompModelDef& def, const ComponentProjectionInput& input, ComponentPeriodMap& forecast,
                      ComponentPeriodMap* levelPath);

// What the derivation of a definition needs of the item, its base model and the project.
struct ComponentModelInputs {
  int lastHistoric = 0; // project's last historic period (not less the holdout)
  int holdout = 0;
  int periodsPerYear = 12;
  int horizon = 12; // L
  double baseLevel = 0.0;
  double baseTrend = 0.0;
  ComponentPeriodMap history;                // history values (current units) by period, present only
  ComponentPeriodMap seasonalByPeriod;       // base model's factors for one cycle, by period
  std::map<double, double> baseEventIndices; // event code -> index of the base model
  ComponentPeriodMap eventCodes;             // event code by period (from the event helper)
  bool hasEventSchedule = false;
  ComponentProjectionInput projection; // firstForecast, lastPeriod, PPC, negativeAllowed
};

// Derives the definition's numbers and projects the forecast; `forecast` enters holding the
// base model's values (its keys are the periods that can be projected) and leaves with the
// component forecast. True when every requested target was reached. The event index map
// written into the smoothing state (user indices) is returned in `appliedEvents` when the
// definition supplies its own.
bool DeriveComponentForecast(CompModelDef& def, const ComponentModelInputs& inputs,
                             ComponentPeriodMap& forecast, ComponentPeriodMap* levelPath,
                             std::map<double, double>* appliedEvents);

// The year-to-date history K before i: the sum of the history values of i's calendar year
// that lie before i; -9999 when one of them is -9999.
double YearToDateHistory(const ComponentPeriodMap& history, int firstForecast, int periodsPerYear);

} // namespace vantrel
