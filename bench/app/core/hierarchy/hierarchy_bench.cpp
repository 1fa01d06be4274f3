// A five-level hierarchy of about 100,000 items (10 x 10 x 10 x 10 groups, 9 end items in
// each group of the fourth level: 11,110 groups and 90,000 end items) built from script
// lines, then the path map rebuilt. Goal: the whole build and refresh under one second.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

std::vector<std::string> ScriptLines() {
  std::vector<std::string> lines;
  const auto group = [&lines](const std::string& name) { lines.push_back("_GROUP=" + name); };
  for (int a = 0; a < 10; ++a) {
    group("R" + std::to_string(a));
    for (int b = 0; b < 10; ++b) {
      group("C" + std::to_string(b));
      for (int c = 0; c < 10; ++c) {
        group("S" + std::to_string(c));
        for (int d = 0; d < 10; ++d) {
          group("P" + std::to_string(d));
          for (int e = 0; e < 9; ++e) lines.push_back("ITEM" + std::to_string(e) + " \\EXSM");
          lines.emplace_back("_END");
        }
        lines.emplace_back("_END");
      }
      lines.emplace_back("_END");
    }
    lines.emplace_back("_END");
  }
  return lines;
}

void BuildHierarchy(CItemHierarchy& hierarchy, const std::vector<std::string>& lines) {
  for (const auto& line : lines) hierarchy.AppendLine(line);
  if (hierarchy.LinkGroupParents() != 0) throw std::runtime_error("unbalanced benchmark script");
  hierarchy.RebuildChildLists();
  hierarchy.RebuildItemPaths(true);
}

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
