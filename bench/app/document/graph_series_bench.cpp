// The series of a multi-item graph of 10,000 monthly items with ten years of history and a
// 12-month fixed forecast: one series per item with history and forecast, stacked as bars
// with the shares of the period totals in the tool tips and the values normalised. Goal:
// under 1 s (headless).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/build_items.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kGraphPeriods = 120;
constexpr int kHorizon = 12;

const std::filesystem::path& Folder() {
  static const std::filesystem::path path = bench::MakeBenchFolder("graph-series-bench");
  return path;
}

std::unique_ptr<CScriptDoc> MonthlyProject(int count) {
  return bench::MonthlyFixedForecastProject(Folder(), count, kGraphPeriods, kHorizon);
}

void BM_MultiItemGraphSeries(benchmark::State& state) {
  const auto doc = MonthlyProject(static_cast<int>(state.range(0)));
  std::vector<int> items;
  for (int i = 0; i < doc->GetMainItemCount(); ++i)
    if (doc->GetItem(i)->IsDefinedEndItem()) items.push_back(i);
  GraphOptions& options = doc->Options().GraphPanes[1];
  options.GraphStackedBars = static_cast<int>(state.range(1));
  options.GraphNormalize = static_cast<int>(state.range(1));
  doc->Views().GraphSwitches()[0].ShareOfTotal = state.range(1) != 0;
  std::size_t values = 0;
  for (auto _ : state) {
    const SeriesStyleMap series = BuildGraphSeries(*doc, 0, items);
    values = 0;
    for (const auto& [key, style] : series) values += style.Values.size();
    benchmark::DoNotOptimize(values);
  }
  state.counters["items"] = static_cast<double>(items.size());
  state.counters["values"] = static_cast<double>(values);
}
// Plain lines, then stacked bars with shares and normalising.
BENCHMARK(BM_MultiItemGraphSeries)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace vantrel
