// The navigator tree of 100,000 monthly end items under 1,000 groups: the tree filled from
// the project with its registry and detail texts (goal under 5 s), and expand all with the
// labels redrawn for their new images (goal under 10 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "app/document/navigation/document_navigator.h"
#include "app/document/read/build_items.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kItems = 100000;
constexpr int kGroups = 1000;

CScriptDoc& Project() {
  static std::unique_ptr<CScriptDoc> doc = [] {
    auto settings = std::make_shared<CAppSettings>();
    settings->Options.MaxAttrLen = 150;
    // The desktop program's session: the tree registers every entry as the window shows it.
    return bench::DesktopItemsProject("navigator-tree", kItems, kGroups, settings);
  }();
  return *doc;
}

void BM_FillNavigatorTree(benchmark::State& state) {
  CScriptDoc& doc = Project();
  for (auto _ : state) FillNavigatorTree(doc, false);
  state.counters["entries"] = doc.Views().Navigator().Count();
  state.counters["registered"] = doc.Views().Navigator().registry.Count();
}

void BM_ExpandAll(benchmark::State& state) {
  CScriptDoc& doc = Project();
  FillNavigatorTree(doc, false);
  for (auto _ : state) {
    state.PauseTiming();
    ui::RunNavigatorTreeCommand(doc, ui::ID_NAV_COLLAPSE_ALL, false);
    state.ResumeTiming();
    ui::RunNavigatorTreeCommand(doc, ui::ID_NAV_EXPAND_ALL, false);
  }
  state.counters["entries"] = doc.Views().Navigator().Count();
}

BENCHMARK(BM_FillNavigatorTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel
