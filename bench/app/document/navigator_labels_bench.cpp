// The document services every command calls after a change, on 100,000 monthly end items
// on 3 key levels: every navigator label redrawn (goal under 0.5 s), every detail text built
// with the name and description switches on (goal under 0.5 s), and the overrides of the
// whole project applied with overrides on 10 % of the end items (goal under 2 s), and the
// baselines and inherited overrides of a 12-period horizon reconciled into the adjusted
// forecast through the groups (goal under 2 s).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/read/build_items.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kLabelledItems = 100000;
constexpr int kLabelledPeriods = 24;

const std::filesystem::path& CsvFile() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-labels-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const auto file = std::filesystem::path(pattern) / "items.csv";
    std::ofstream out(file, std::ios::binary);
    out << "Region,Family,Item,DESCRIPTION,Year,Period,PPY,PPC";
    for (int p = 0; p < kLabelledPeriods; ++p) out << ",M" << p + 1;
    out << "\n";
    for (int item = 0; item < kLabelledItems; ++item) {
      out << "Region" << item % 10 << ",Family" << item % 500 << ",Item" << item << ",Item " << item
          << ",2022,1,12,12";
      for (int p = 0; p < kLabelledPeriods; ++p) out << ',' << (item * 31 + p * 7) % 1000;
      out << '\n';
    }
    return file;
  }();
  return path;
}

// The project built from the CSV once, its navigator filled, forecasts marked as made.
CScriptDoc& LabelledProject() {
  static std::unique_ptr<CScriptDoc> doc = [] {
    auto settings = std::make_shared<CAppSettings>();
    settings->Options.MaxAttrLen = 150;
    auto made = bench::MakeFileDocument(RunMode::Batch, settings);
    bench::BuildItemsFromHistoryFile(*made, CsvFile().string());
    made->SetProjectState(kStateForecastMade);
    FillNavigatorTree(*made, false);
    return made;
  }();
  return *doc;
}

void BM_RefreshItemLabels(benchmark::State& state) {
  CScriptDoc& doc = LabelledProject();
  for (auto _ : state) RefreshItemLabels(doc);
  state.counters["items"] = doc.GetMainItemCount();
}

void BM_RefreshNavigatorDetails(benchmark::State& state) {
  CScriptDoc& doc = LabelledProject();
  doc.Views().Navigator().display.name = true;
  doc.Views().Navigator().display.description = true;
  for (auto _ : state) RefreshNavigatorDetails(doc);
  doc.Views().Navigator().display = {};
  state.counters["items"] = doc.GetMainItemCount();
}

void BM_ApplyOverridesToAllItems(benchmark::State& state) {
  CScriptDoc& doc = LabelledProject();
  int withOverrides = 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem* item = doc.GetItem(i);
    if (item->line.nKind != kLineItem || i % 10 != 0) continue;
    item->bHasOverrides = true;
    item->SetSeriesValue(kSeriesOverrides, item->GetFirstForecastPeriod(), 5.0, false);
    ++withOverrides;
  }
  for (auto _ : state) ApplyOverridesToAllItems(doc, true);
  state.counters["items_with_overrides"] = withOverrides;
}

void BM_ReconcileStatisticalForecastAll(benchmark::State& state) {
  CScriptDoc& doc = LabelledProject();
  doc.Options().Horizon = 12;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem* item = doc.GetItem(i);
    if (item->line.nKind != kLineItem && item->line.nKind != kLineGroup) continue;
    item->ResizeForecastSeries(0, true);
    if (item->line.nKind == kLineItem)
      item->SetSeriesValue(kSeriesBaseline, item->GetFirstForecastPeriod(), i % 100, false);
  }
  for (auto _ : state) ReconcileStatisticalForecastAll(doc);
  state.counters["items"] = doc.GetMainItemCount();
}

BENCHMARK(BM_RefreshItemLabels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshNavigatorDetails)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ApplyOverridesToAllItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReconcileStatisticalForecastAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel
