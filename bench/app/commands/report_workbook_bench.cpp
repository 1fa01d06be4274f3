// The forecast report workbook of 1,000 end items (and their ten groups), one sheet each
// with its table and graph picture from the test sources, written as xlsx and as xls (goal:
// under 60 s and under 1 GiB). The counters give the sheets, the seconds of the writing and
// the peak memory of the writing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "app/commands/reports/report_workbook.h"
#include "app/core/settings/data_source_types.h"
#include "bench/app/data/peak_memory.h"
#include "bench/app/document/bench_document.h"
#include "tests/app/commands/reports/fake_report_sources.h"

namespace vantrel {
namespace {

constexpr int kItems = 1000;

void BM_ForecastReportWorkbook(benchmark::State& state) {
  const int dataMode = static_cast<int>(state.range(0));
  const std::filesystem::path folder = bench::MakeBenchFolder("report-workbook");
  auto doc = bench::MakeBenchDocument(folder, bench::WriteBenchHistory(folder, kItems, 10));
  bench::ReadBenchDocument(*doc);
  doc->Options().ReportSettings.InclGraph = 1;
  doc->Options().OutputDirectory = folder.string() + "/";
  std::vector<int> items(static_cast<std::size_t>(doc->GetMainItemCount()));
  std::iota(items.begin(), items.end(), 0);
  testing::FakeReportTables tables;
  testing::FakeGraphPictures pictures;
  for (const int item : items) tables.figures[item] = item * 1.5;
  ReportWorkbookResult result;
  double seconds = 0.0;
  double peak = 0.0;
  for (auto _ : state) {
    bench::ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    result = WriteReportWorkbook(*doc, tables, pictures, items, "Bench Forecast Report", dataMode, false);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = bench::PeakMemoryMiB();
    if (!result.Succeeded()) state.SkipWithError("the workbook was not written");
  }
  state.counters["sheets"] = result.sheets;
  state.counters["seconds"] = seconds;
  state.counters["peak_MiB"] = peak;
  std::error_code error;
  const auto bytes = std::filesystem::file_size(result.path, error);
  state.counters["file_MiB"] = error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
  doc.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ForecastReportWorkbook)
    ->Arg(kDataSourceXlsx)
    ->Arg(kDataSourceXls)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace vantrel
