// The time fence of 10,000 and of 100,000 monthly end items under 100 groups, a fence of 3
// periods and a horizon of 12, on a SQLite project database. The forecast is a stand-in
// filling the statistical and adjusted forecasts directly, archived once. Measured: the
// fence the forecast run freezes and applies (its new periods frozen, the frozen values put
// back, the groups summed, the override formulae inside it turned into values; goal for
// 100,000 items under 2 s), and the refresh that switching the fence on runs (the archived
// forecasts read, every item snapshot, the groups' values derived and all stored).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/editing/time_fences.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

constexpr int kHorizon = 12;
constexpr int kFence = 3;

// The stand-in forecast: every item's forecast window sized as a run sizes it, each end
// item's statistical and adjusted forecasts a level of its own, the groups their sums.
void FillForecasts(CScriptDoc& doc) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem& item = *doc.GetItem(i);
    if (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) continue;
    item.ResizeForecastSeries(0, true);
    if (item.line.nKind != kLineItem) continue;
    const int first = item.GetFirstForecastPeriod();
    for (int p = first; p < first + kHorizon; ++p) {
      item.SetSeriesValue(kSeriesStatistical, p, i % 100, false);
      item.SetSeriesValue(kSeriesAdjusted, p, i % 100 + 1, false);
    }
  }
  for (const int series : {kSeriesStatistical, kSeriesAdjusted})
    doc.MainHierarchy().AggregateSeries(series, false, true);
  doc.SetProjectState(kStateForecastMade);
}

struct FencedProject {
  int items = 0;
  platform::TempDir folder;
  std::unique_ptr<CScriptDoc> doc;
};

// One project at a time: the larger one replaces the smaller, so that both never take memory
// together.
CScriptDoc& ReadFencedProject(int items) {
  static std::unique_ptr<FencedProject> project;
  if (project != nullptr && project->items == items) return *project->doc;
  project.reset();
  project = std::make_unique<FencedProject>();
  project->items = items;
  project->doc = bench::MakeBenchDocument(project->folder.path(),
                                          bench::WriteBenchHistory(project->folder.path(), items, 100));
  CScriptDoc& doc = *project->doc;
  doc.Options().Horizon = kHorizon;
  doc.Options().OverrideRows = 3;
  doc.Options().OverrideMode83 = 0;
  bench::ReadBenchDocument(doc);
  FillForecasts(doc);
  bool changed = false;
  if (!ExportItemsToArchive(doc, true, changed)) throw std::runtime_error("the forecasts were not archived");
  doc.Options().UseTimeFence = 1;
  doc.Options().TimeFence = kFence;
  return doc;
}

int FrozenValues(CScriptDoc& doc) {
  int values = 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    values += static_cast<int>(doc.GetItem(i)->timeFenceValues.Read().size());
  return values;
}

void BM_FreezeAndApplyTheFence(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  CScriptDoc& doc = ReadFencedProject(items);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < doc.GetMainItemCount(); ++i) doc.GetItem(i)->timeFenceValues.Reset();
    state.ResumeTiming();
    doc.Forecasting().Reconciliation().FreezeTimeFencePeriods();
    ApplyTimeFence(doc);
  }
  if (FrozenValues(doc) < items * kFence) state.SkipWithError("not every fenced period was frozen");
  state.counters["frozen_values"] = FrozenValues(doc);
  int endItems = 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) endItems += doc.GetItem(i)->IsDefinedEndItem() ? 1 : 0;
  state.counters["end_items"] = endItems;
}

void BM_RefreshTheFenceFromTheArchive(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  CScriptDoc& doc = ReadFencedProject(items);
  bool stored = false;
  for (auto _ : state) stored = RefreshTimeFence(doc, true, false, true);
  if (!stored) state.SkipWithError("the frozen values were not stored");
  state.counters["frozen_values"] = FrozenValues(doc);
}

// Every size's runs together: the project of a size is read once.
BENCHMARK(BM_FreezeAndApplyTheFence)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RefreshTheFenceFromTheArchive)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FreezeAndApplyTheFence)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RefreshTheFenceFromTheArchive)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel
