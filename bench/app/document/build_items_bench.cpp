// Building a project's items from read data: 100,000 monthly items over 10 years (120
// value columns) on 3 key levels in one CSV file, read into input records and built into
// the document's item hierarchy (groups, aggregated group history, calendar). The peak
// memory counter is the process's resident peak during the build (reset before it through
// /proc/self/clear_refs), in MiB.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/build_items.h"
#include "bench/app/data/peak_memory.h"
#include "tests/app/document/test_document_services.h"

namespace vantrel {
namespace {

constexpr int kBuiltItems = 100000;
constexpr int kYears = 10;
constexpr int kBuiltPeriods = kYears * 12;

double Value(int item, int period) { return ((item * 31 + period * 7) % 1000) * 0.5; }

std::string Key(int item, int level) {
  if (level == 0) return "Region" + std::to_string(item % 10);
  if (level == 1) return "Family" + std::to_string(item % 500);
  return "Item" + std::to_string(item);
}

const std::filesystem::path& CsvFile() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-doc-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const auto file = std::filesystem::path(pattern) / "items.csv";
    std::ofstream out(file, std::ios::binary);
    out << "Region,Family,Item,DESCRIPTION,Year,Period,PPY,PPC";
    for (int p = 0; p < kBuiltPeriods; ++p) out << ",M" << p + 1;
    out << "\n";
    for (int item = 0; item < kBuiltItems; ++item) {
      out << Key(item, 0) << ',' << Key(item, 1) << ',' << Key(item, 2) << ",Item " << item
          << ",2015,1,12,12";
      for (int p = 0; p < kBuiltPeriods; ++p) out << ',' << Value(item, p);
      out << '\n';
    }
    return file;
  }();
  return path;
}

// Batch mode with the settings file's defaults for reading; the CSV as the one history source.
DataSourceList PrepareBatchRead() {
  DataSourceList sources;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Path = CsvFile().string();
  sources.sources.push_back(source);
  return sources;
}

// The document of an unattended run.
DocumentServices BatchServices() {
  auto settings = std::make_shared<CAppSettings>();
  settings->Options.AutoSortInput = 1;
  settings->Options.MaxAttrLen = 150;
  DocumentServices services = TestDocumentServices(settings);
  services.makeOverrideSources = MakeDocumentOverrideSources;
  services.session = std::make_shared<Session>(RunMode::Batch, nullptr, nullptr, settings);
  return services;
}

void BM_BuildItemsFromCsv(benchmark::State& state) {
  const DataSourceList sources = PrepareBatchRead();
  double peak = 0.0;
  for (auto _ : state) {
    bench::ResetPeakMemory();
    CScriptDoc doc(BatchServices());
    if (BuildItemsFromData(doc, 0, sources) != 0 || doc.MainItems().GetItemCount() < kBuiltItems)
      state.SkipWithError("build failed");
    benchmark::DoNotOptimize(doc.MainItems().GetItemCount());
    peak = std::max(peak, bench::PeakMemoryMiB());
    state.counters["items_built"] = doc.MainItems().GetItemCount();
  }
  state.counters["peak_MiB"] = peak;
}

// The read alone (into input records), for the split between reading and building.
void BM_ReadSourceDataFromCsv(benchmark::State& state) {
  const DataSourceList sources = PrepareBatchRead();
  double peak = 0.0;
  for (auto _ : state) {
    bench::ResetPeakMemory();
    CScriptDoc doc(BatchServices());
    app::InputRecordMap series;
    app::InputRecordMap attributes;
    if (ReadSourceData(doc, sources, series, attributes) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(series);
    peak = std::max(peak, bench::PeakMemoryMiB());
  }
  state.counters["peak_MiB"] = peak;
}

BENCHMARK(BM_ReadSourceDataFromCsv)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BuildItemsFromCsv)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
