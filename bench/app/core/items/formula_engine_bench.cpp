// Evaluations per second of typical item formulas. Planners evaluate formulas over about
// 100,000 items x 24 periods; the goal is at least one million evaluations per second per
// core for a formula with five operators.

#include <benchmark/benchmark.h>

#include "app/core/items/formula_engine.h"

namespace vantrel {
namespace {

void Prepare(CFormulaEngine& engine) {
  FormulaCharacters characters;
  CFormulaEngine::RegisterFunctions(characters);
  engine.SetPeriodsPerYear(12);
  engine.SetCurrentPeriod(2024 * 12 + 3);
  engine.SetVariable("{SALES}", 1234.5);
  engine.SetVariable("{SALES}", 1100.25, -1);
  engine.SetVariable("{PRICE}", 2.75);
}

void EvaluateFormula(benchmark::State& state, const char* formula) {
  CFormulaEngine engine;
  Prepare(engine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.EvaluateText(formula));
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Five operators over row variables and a lag.
BENCHMARK_CAPTURE(EvaluateFormula, FiveOperators, "={SALES}*{PRICE}+{SALES}[-1]/2-100*1.5");
BENCHMARK_CAPTURE(EvaluateFormula, GrowthRate, "=IF({SALES}[-1]>0,{SALES}/{SALES}[-1],NULL)");
BENCHMARK_CAPTURE(EvaluateFormula, ListFunction, "=ROUND(AVERAGE({SALES},{SALES}[-1],1000),2)");

} // namespace
} // namespace vantrel
