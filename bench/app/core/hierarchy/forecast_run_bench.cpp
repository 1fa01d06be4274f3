// The system's main job: the forecast run over a monthly five-level hierarchy of about
// 100,000 items (10 x 10 x 10 x 10 groups, 9 end items under each group of the fourth level:
// 11,110 groups and 90,000 end items), ten years of history each, every item by expert
// selection in the engine. Arguments: item scale (1 = the full hierarchy, 10 = a tenth of the
// top level) and the hardware threads the run may use (0 = all). Counters: items per second;
// the speed-up is the ratio of those rates between thread counts (goal: at least 0.8 x the
// threads).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/hierarchy/hierarchy_forecast_run.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"
#include "vantrel/forecast_api.h"

namespace vantrel {
namespace {

constexpr int kHistory = 120;
constexpr int kHorizon = 12;

void BuildMonthlyHierarchy(CItemHierarchy& hierarchy, int topGroups) {
  int serial = 0;
  const auto item = [&](const std::string& text) {
    CItem& added = hierarchy.AppendLine(text);
    added.nY1 = 2015;
    added.nP1 = 1;
    added.nPpy = 12;
    added.nPpc = 12;
    CVariable& history = *added.series[kSeriesHistory];
    history.EnsureSize(kHistory);
    history.m_nCount = kHistory;
    // A trend, a yearly season and an item-specific wobble, so the expert selection works
    // for its answer.
    const double level = 50.0 + serial % 97;
    for (int t = 0; t < kHistory; ++t) {
      history.GetData()[t] =
          level + 0.1 * t + 8.0 * std::sin((t % 12) * 0.5236) + ((serial * 7 + t * 3) % 11);
    }
    ++serial;
  };
  for (int a = 0; a < topGroups; ++a) {
    item("_GROUP=R" + std::to_string(a));
    for (int b = 0; b < 10; ++b) {
      item("_GROUP=C" + std::to_string(b));
      for (int c = 0; c < 10; ++c) {
        item("_GROUP=S" + std::to_string(c));
        for (int d = 0; d < 10; ++d) {
          item("_GROUP=P" + std::to_string(d));
          for (int e = 0; e < 9; ++e) item("ITEM" + std::to_string(e));
          hierarchy.AppendEndMarker();
        }
        hierarchy.AppendEndMarker();
      }
      hierarchy.AppendEndMarker();
    }
    hierarchy.AppendEndMarker();
  }
  if (hierarchy.LinkGroupParents() != 0) throw std::runtime_error("unbalanced benchmark script");
  hierarchy.RebuildChildLists();
}

// Expert selection through the engine's plain-array entry point; the forecast goes into the
// item's engine-forecast series.
int ForecastByExpertSelection(CItem& item, const ItemForecastCall&) {
  const CVariable& history = *item.series[kSeriesHistory];
  double forecasts[kHorizon];
  int family = 0;
  const int status = DlkForecastEZ(history.GetData(), history.m_nCount, item.nY1, item.nP1, item.nPpy,
                                   item.nPpc, forecasts, kHorizon, &family, nullptr, 0);
  CVariable& out = *item.series[kSeriesOriginal];
  out.EnsureSize(kHorizon);
  std::copy(forecasts, forecasts + kHorizon, out.GetData());
  out.m_nCount = kHorizon;
  item.bForecastPending = false;
  return status;
}

void BM_ForecastRunExpertSelection(benchmark::State& state) {
  const int topGroups = std::max(1, 10 / static_cast<int>(state.range(0)));
  const auto threads = static_cast<unsigned>(state.range(1));
  testing_support::FakeDocument doc;
  doc.firstHistoric = 2015 * 12 + 1;
  doc.lastHistoric = 2024 * 12 + 12;
  doc.options.UseMultiThread = 1;
  CItemHierarchy hierarchy(&doc, nullptr);
  BuildMonthlyHierarchy(hierarchy, topGroups);
  const ForecastRunRequest request{3, true, true,
                                   threads != 0 ? threads : std::thread::hardware_concurrency()};
  int forecast = 0;
  for (auto _ : state) {
    hierarchy.ForecastItems(request, ForecastByExpertSelection);
    forecast += hierarchy.GetProgressCount();
  }
  state.counters["items"] = hierarchy.GetProgressTotal();
  state.counters["items_per_second"] = benchmark::Counter(forecast, benchmark::Counter::kIsRate);
  state.counters["threads"] = request.hardwareThreads;
}
// A tenth and the full hierarchy on 1, 2 and all hardware threads; one pass each (a full
// pass takes minutes on one thread).
BENCHMARK(BM_ForecastRunExpertSelection)
    ->Args({10, 1})
    ->Args({10, 2})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel
