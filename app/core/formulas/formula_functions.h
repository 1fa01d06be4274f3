#pragma once

// The call step of the formula evaluator: the 46 functions with their ERR, NULL and
// missing-value rules. Internal to the evaluator (CFormulaEngine::Evaluate).

#include <span>

#include "app/core/formulas/formula_tables.h"
#include "app/core/values/formula_value.h"

namespace vantrel {

struct FormulaCall {
  FormulaValue a1; // the first token after "(" read back (0 for an empty list)
  FormulaValue a2; // the second and third arguments when the whole list parsed, else NULL
  FormulaValue a3;
  std::span<const FormulaValue> arguments; // the arguments read (up to a break in the list)
  int periodsPerYear = 0;
  int currentPeriod = 0;
  double overflowBound = 0.0;
};

FormulaValue EvaluateFormulaFunction(FormulaFunction function, FormulaCall& call);

// A computed number: ERR when it is the missing value or not finite.
FormulaValue ComputedFormulaValue(double number);

} // namespace vantrel
