// Forecasting items with expert selection: 10,000 monthly items of ten years each, once
// through CItem::RunForecast and once as bare DlkForecast7 calls on the same series and
// settings. The difference is what the item's driver costs around the engine (goal: under
// 10 % of the engine call). The driver alone, around an engine that only writes its
// outputs, gives that cost without the run-to-run noise of two long engine runs. One
// thread; each benchmark runs the whole set once.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_engine_records.h"
#include "app/core/items/item_forecast_engine.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"
#include "vantrel/forecast_api.h"

namespace vantrel {
namespace {

constexpr int kHistory = 120;

// Series k: level, trend, season amplitude and phase, and noise vary with k.
std::vector<double> MakeSeries(int k) {
  std::vector<double> values(kHistory);
  unsigned state = 977u * static_cast<unsigned>(k) + 1u;
  const double level = 50.0 + k % 97;
  const double trend = 0.05 * (k % 11) - 0.2;
  const double amplitude = (k % 4) * 6.0;
  for (int t = 0; t < kHistory; ++t) {
    state = state * 1103515245u + 12345u;
    const double noise = 8.0 * ((state >> 16) % 1000) / 1000.0 - 4.0;
    const double season = amplitude * std::sin(2.0 * std::numbers::pi * (t + k) / 12.0);
    values[static_cast<std::size_t>(t)] = std::max(0.0, level + trend * t + season + noise);
  }
  return values;
}

void Configure(testing_support::FakeDocument& doc) {
  doc.firstHistoric = testing_support::Period(2015, 1);
  doc.lastHistoric = testing_support::Period(2024, 12);
  doc.lastData = doc.lastHistoric;
}

std::unique_ptr<CItem> MakeItem(testing_support::FakeDocument& doc, int k) {
  auto item = std::make_unique<CItem>(&doc);
  item->nY1 = 2015;
  item->nP1 = 1;
  item->nPpy = 12;
  item->nPpc = 12;
  item->SetLineText("ITEM" + std::to_string(k), true);
  CVariable& history = *item->series[kSeriesHistory];
  history.EnsureSize(kHistory);
  history.m_nCount = kHistory;
  const std::vector<double> values = MakeSeries(k);
  std::copy(values.begin(), values.end(), history.GetData());
  item->ResizeForecastSeries(0, true);
  return item;
}

void BM_ItemRunForecast(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  testing_support::FakeDocument doc;
  Configure(doc);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<CItem>> items;
    for (int k = 0; k < count; ++k) items.push_back(MakeItem(doc, k));
    state.ResumeTiming();
    for (int k = 0; k < count; ++k) {
      const int result = items[static_cast<std::size_t>(k)]->RunForecast(k, -1, 0, true, nullptr);
      benchmark::DoNotOptimize(result);
    }
  }
  state.counters["ms_per_item"] =
      benchmark::Counter(static_cast<double>(count) * 1e-3,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The engine call alone, with the records the driver would build (settings from the same
// item), allocated before the clock runs.
void BM_BareEngineCall(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  testing_support::FakeDocument doc;
  Configure(doc);
  struct Records {
    std::vector<double> y, point, upper, lower, stock, corrected, index;
    tseries series;
    settingsex settings;
    stdstat stats;
    smstate smState;
    _expert expert;
  };
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<Records>> all;
    for (int k = 0; k < count; ++k) {
      auto item = MakeItem(doc, k);
      auto r = std::make_unique<Records>();
      EngineRunRequest request;
      request.itemIndex = k;
      request.fitStart = item->GetOrigin();
      request.nLen = kHistory;
      item->FillEngineSettings(r->settings, request);
      const int horizon = item->GetHorizon();
      const std::size_t length = static_cast<std::size_t>(kHistory + horizon);
      r->y = MakeSeries(k);
      for (auto* v : {&r->point, &r->upper, &r->lower, &r->corrected, &r->index}) v->assign(length, 0.0);
      r->stock.assign(static_cast<std::size_t>(horizon), 0.0);
      r->series.nLen = kHistory;
      r->series.nHorizon = horizon;
      r->series.nPpc = 12;
      r->series.nPpy = 12;
      r->series.nY1 = 2015;
      r->series.nP1 = 1;
      r->series.pfY = r->y.data();
      r->series.pfPoint = r->point.data();
      r->series.pfUpper = r->upper.data();
      r->series.pfLower = r->lower.data();
      r->series.pfStock = r->stock.data();
      r->series.pfYCorrected = r->corrected.data();
      r->series.pfIndex = r->index.data();
      r->smState.Alloc(12, 0);
      all.push_back(std::move(r));
    }
    state.ResumeTiming();
    for (auto& r : all) {
      exsm smoothing;
      boxj arima;
      _sma average;
      _dscr discrete;
      crostonstats croston;
      curvefitting curve;
      int rollCount = 0;
      const int status =
          DlkForecast7(&r->series, &r->stats, &r->settings, &smoothing, &arima, nullptr, &average, &discrete,
                       &croston, &curve, nullptr, &rollCount, &r->smState, &r->expert);
      benchmark::DoNotOptimize(status);
    }
  }
  state.counters["ms_per_item"] =
      benchmark::Counter(static_cast<double>(count) * 1e-3,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The driver around an engine that only writes its outputs (a point forecast and limits,
// smoothing chosen): what RunForecast costs per item beyond the engine itself.
class OutputOnlyEngine : public ItemForecastEngine {
 public:
  int Forecast(tseries* series, stdstat*, settingsex* settings, exsm* smoothing, boxj*, MACHLEARNSPACE*,
               _sma*, _dscr*, crostonstats*, curvefitting*, rollstat*, int* rollCount, smstate*,
               _expert*) const override {
    const int length = series->GetArrayLength(rollCount != nullptr ? *rollCount : 0);
    for (int i = 0; i < length; ++i) {
      const auto k = static_cast<std::size_t>(i);
      series->pfPoint[k] = 100.0;
      series->pfUpper[k] = 110.0;
      series->pfLower[k] = 90.0;
    }
    settings->iModelFamily = 1;
    smoothing->trend = 1;
    smoothing->seasonal = 2;
    return 2048;
  }
};

class OutputOnlyDocument : public testing_support::FakeDocument {
 public:
  OutputOnlyDocument() { services.engine = &engine; }
  const ItemForecastServices& GetForecastServices() const override { return services; }
  OutputOnlyEngine engine;
  ItemForecastServices services;
};

void BM_ItemDriverOnly(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OutputOnlyDocument doc;
  Configure(doc);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<CItem>> items;
    for (int k = 0; k < count; ++k) items.push_back(MakeItem(doc, k));
    state.ResumeTiming();
    for (int k = 0; k < count; ++k) {
      const int result = items[static_cast<std::size_t>(k)]->RunForecast(k, -1, 0, true, nullptr);
      benchmark::DoNotOptimize(result);
    }
  }
  state.counters["ms_per_item"] =
      benchmark::Counter(static_cast<double>(count) * 1e-3,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ItemDriverOnly)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRunForecast)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEngineCall)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
