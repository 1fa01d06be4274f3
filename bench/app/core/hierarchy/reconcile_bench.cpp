// Statistical reconciliation of the benchmark hierarchy (about 100,000 items over five
// levels) with a 24-period horizon: every top-level group carries TOPDOWN, so every group
// below is split by its children's engine forecasts and the top level aggregated again.
// Goal: one reconciliation under 2 s on one core, with and without time fences.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/series/variable.h"
#include "bench/app/core/hierarchy/bench_hierarchy.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

constexpr int kHistory = 36;
constexpr int kHorizon = 24;

// Every end item and group: 36 fitted periods ending with the project's last historic
// period, then the horizon; engine forecasts vary from item to item.
void GiveForecasts(CItemHierarchy& hierarchy) {
  for (int i = 0; i < hierarchy.Count(); ++i) {
    CItem& item = *hierarchy.GetItem(i);
    if (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) continue;
    item.nY1 = 2022;
    item.nP1 = 1;
    item.nPpy = 12;
    item.nPpc = 12;
    item.nFitLength = kHistory;
    for (int n = 0; n < kSeriesCount; ++n) {
      CVariable& series = *item.series[static_cast<std::size_t>(n)];
      const int length = n == kSeriesHistory ? kHistory : kHistory + kHorizon;
      series.EnsureSize(length);
      series.m_nCount = length;
      for (int k = 0; k < length; ++k) series.GetData()[k] = 1.0 + static_cast<double>((i * 7 + k) % 13);
    }
  }
}

// Argument 1: time fences on (project fence 2), so every item may hold frozen cells.
void BM_ReconcileStatForecasts(benchmark::State& state) {
  testing_support::FakeDocument doc;
  doc.options.Horizon = kHorizon;
  doc.options.UseTimeFence = state.range(0) != 0 ? 1 : 0;
  doc.options.TimeFence = 2;
  doc.firstHistoric = testing_support::Period(2022, 1);
  doc.lastHistoric = testing_support::Period(2024, 12);
  doc.lastData = doc.lastHistoric;
  CItemHierarchy hierarchy(&doc, nullptr);
  bench_support::BuildHierarchy(hierarchy, bench_support::ScriptLines(" \\TOPDOWN"));
  GiveForecasts(hierarchy);
  hierarchy.CacheDiscontinuePeriods();
  hierarchy.CacheStartPeriods();
  for (auto _ : state) {
    hierarchy.ReconcileStatForecasts({});
    benchmark::DoNotOptimize(
        hierarchy.GetItem(0)->GetSeriesValue(kSeriesStatistical, doc.lastHistoric + 1, false));
  }
  state.counters["items"] = static_cast<double>(hierarchy.Count());
}
BENCHMARK(BM_ReconcileStatForecasts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
