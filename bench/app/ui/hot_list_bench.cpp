// The hot list of a project of 100,000 monthly end items under 1,000 groups: every item
// added at once, with 1,000 of them twice and 1,000 indexes that name no item (skipped),
// the progress shown as the desktop program shows it and the totals summed again (goal
// under 2 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "app/ui/navigator/hot_list.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kItems = 100000;
constexpr int kGroups = 1000;
constexpr int kTwice = 1000;
constexpr int kUnknown = 1000;

CScriptDoc& Project() {
  // The desktop program's session: the progress is shown.
  static std::unique_ptr<CScriptDoc> doc = bench::DesktopItemsProject("hot-list", kItems, kGroups);
  return *doc;
}

void BM_AddEveryItemToTheHotList(benchmark::State& state) {
  CScriptDoc& doc = Project();
  std::vector<int> indexes(static_cast<std::size_t>(doc.GetMainItemCount()));
  std::iota(indexes.begin(), indexes.end(), 0);
  for (int n = 0; n < kTwice; ++n) indexes.push_back(n * 7);
  for (int n = 0; n < kUnknown; ++n) indexes.push_back(doc.GetMainItemCount() + n);
  int added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ui::ClearHotList(doc);
    state.ResumeTiming();
    added = ui::AddToHotList(doc, indexes);
  }
  state.counters["added"] = added;
  state.counters["totals"] = static_cast<double>(doc.SideTables().HotListTotals().size());
}

BENCHMARK(BM_AddEveryItemToTheHotList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel
