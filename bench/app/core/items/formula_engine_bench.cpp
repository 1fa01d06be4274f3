// Evaluations per second of typical item formulas. Planners evaluate formulas over about
// 100,000 items x 24 periods; the goal is at least one million evaluations per second per
// core for a formula with five operators.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "app/core/formulas/formula_engine.h"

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

// Formulas of a given size, for the time per evaluation as the text grows: it must grow
// linearly with the length of the formula.
std::string NestedParentheses(std::size_t depth) {
  return "=" + std::string(depth, '(') + "1" + std::string(depth, ')');
}

std::string NestedAbs(std::size_t depth) {
  std::string text = "=";
  for (std::size_t i = 0; i < depth; ++i) text += "ABS(";
  return text + "-1" + std::string(depth, ')');
}

std::string LongSum(std::size_t terms) {
  std::string text = "=1";
  for (std::size_t i = 0; i < terms; ++i) text += "+1";
  return text;
}

std::string SumOfGroups(std::size_t groups) {
  std::string text = "=(1)";
  for (std::size_t i = 1; i < groups; ++i) text += "+(1)";
  return text;
}

// A new engine per evaluation: the text is parsed every time, as for a formula met once.
void EvaluateGenerated(benchmark::State& state, std::string (*make)(std::size_t)) {
  const std::string formula = make(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    CFormulaEngine engine;
    Prepare(engine);
    benchmark::DoNotOptimize(engine.EvaluateText(formula));
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(EvaluateGenerated, NestedParentheses, &NestedParentheses)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateGenerated, NestedAbs, &NestedAbs)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateGenerated, LongSum, &LongSum)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateGenerated, SumOfGroups, &SumOfGroups)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
