// A five-level hierarchy of about 100,000 items (10 x 10 x 10 x 10 groups, 9 end items in
// each group of the fourth level: 11,110 groups and 90,000 end items) built from script
// lines, then the path map rebuilt. Goal: the whole build and refresh under one second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "bench/app/core/hierarchy/bench_hierarchy.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using bench_support::BuildHierarchy;
using bench_support::ScriptLines;

// Lines to linked tree with item paths, then the path map.
void BM_BuildHierarchyAndPathMap(benchmark::State& state) {
  const std::vector<std::string> lines = ScriptLines();
  testing_support::FakeDocument doc;
  for (auto _ : state) {
    CItemHierarchy hierarchy(&doc, nullptr);
    BuildHierarchy(hierarchy, lines);
    hierarchy.RefreshPathItemMap();
    benchmark::DoNotOptimize(hierarchy.PathMap().size());
    state.PauseTiming();
    hierarchy.RemoveAll(true);
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_BuildHierarchyAndPathMap)->Unit(benchmark::kMillisecond);

// The path map refresh alone, as every change of the script order reruns it.
void BM_RefreshPathItemMap(benchmark::State& state) {
  testing_support::FakeDocument doc;
  CItemHierarchy hierarchy(&doc, nullptr);
  BuildHierarchy(hierarchy, ScriptLines());
  for (auto _ : state) {
    hierarchy.RefreshPathItemMap();
    benchmark::DoNotOptimize(hierarchy.PathMap().size());
  }
  state.counters["keys"] = static_cast<double>(hierarchy.PathMap().size());
}
BENCHMARK(BM_RefreshPathItemMap)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
