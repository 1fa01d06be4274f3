// The numeric output of a large project: monthly items with 60 history periods and a
// 12-period fixed forecast, in series rows with six series and the statistics columns, filled
// into an output table and written as a csv file. The peak memory counter is the process's
// resident peak during the fill and the write (reset before them), in MiB; every run also
// gives the project's own resident size before the output; the csv run also counts the
// table's cells. Goal: 100,000 items under 20 s and 3 GiB. The table keeps its cells side by
// side, about 67 bytes a cell with its key (app_data_bench's BM_NumericOutputShapedTable
// measures it), so 100,000 items (600,000 rows of 42 cells, 25 million cells) need about
// 1.8 GiB for the table: the 10,000 and 20,000-item runs show how time and memory grow, and
// the 100,000-item run is the goal's own case (measured in an optimised build: under the
// address sanitizer it needs far more memory than the goal allows). The
// export runs write the same output through the export channel as xlsx (one file) and as xls
// (20,000 items give 120,000 rows, split into files of 65,536 rows) from that table, and as
// the forecast XML document (data mode 10), which is written item by item and so also runs
// on 100,000 items.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/workbook/numeric_output_text.h"
#include "app/document/document/script_doc.h"
#include "app/document/exports/report_export.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/output/numeric_output_writer.h"
#include "app/document/read/build_items.h"
#include "bench/app/document/bench_document.h"
#include "platform/system/peak_memory.h"

namespace vantrel {
namespace {

constexpr int kOutputPeriods = 60;
constexpr int kHorizon = 12;

const std::filesystem::path& Folder() {
  static const std::filesystem::path path = bench::MakeBenchFolder("output-bench");
  return path;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMiB() { return static_cast<double>(platform::GetPeakMemoryKb()) / 1024.0; }

std::unique_ptr<CScriptDoc> LargeProject(int count) {
  return bench::MonthlyFixedForecastProject(Folder(), count, kOutputPeriods, kHorizon);
}

void Configure(CScriptDoc& doc) {
  doc.Options().Headings = 1;
  doc.Options().Orientation = 1;
  doc.Options().RecordBreakUp = 1;
  doc.Options().FieldDelimiter = ',';
  doc.Options().RecordDelimiter = 8;
  doc.Options().CodePage = 65001;
  ReportOptions& o = doc.Options().NumericOutputSettings;
  o = ReportOptionsDefaults(ReportKind::NumericOutput);
  for (std::int32_t ReportOptions::*series :
       {&ReportOptions::ColsForecast, &ReportOptions::ColsHistoryPlus, &ReportOptions::ColsHistoryOnly,
        &ReportOptions::ColsLower, &ReportOptions::ColsUpper, &ReportOptions::ColsStatForecast})
    o.*series = 10;
  for (std::int32_t ReportOptions::*statistic :
       {&ReportOptions::ColsN, &ReportOptions::ColsMean, &ReportOptions::ColsStdDev, &ReportOptions::ColsMAPE,
        &ReportOptions::ColsRMSE, &ReportOptions::ColsMAD, &ReportOptions::ColsBIC})
    o.*statistic = 8;
}

void BM_NumericOutputToCsv(benchmark::State& state) {
  const auto doc = LargeProject(static_cast<int>(state.range(0)));
  Configure(*doc);
  std::vector<int> items;
  for (int i = 0; i < doc->GetMainItemCount() && static_cast<int>(items.size()) < state.range(0); ++i)
    if (doc->GetItem(i)->IsDefinedEndItem()) items.push_back(i);
  double peak = 0.0;
  double project = 0.0;
  for (auto _ : state) {
    ResetPeakMemory();
    project = PeakMemoryMiB(); // the project alone, before the output
    app::CSheetTable table;
    app::OutputColumnWidths widths;
    (void)WriteNumericOutput(*doc, doc->ProjectSettings().views[kViewKindNumericOutput], items, table, widths,
                             NumericOutputCall{false, true, nullptr, nullptr});
    const app::CNumericOutputText writer(doc->Options(), app::kOutputModeCsv);
    if (writer.WriteNumericOutputTable(Folder() / "numeric.csv", table, widths) !=
        app::OutputFileResult::Written)
      state.SkipWithError("the csv file was not written");
    state.counters["rows"] = table.GetLastRow();
    state.counters["cells"] = static_cast<double>(table.KeyCount());
    peak = std::max(peak, PeakMemoryMiB());
  }
  state.counters["items"] = static_cast<double>(items.size());
  state.counters["peak_MiB"] = peak;
  state.counters["project_MiB"] = project;
  state.counters["csv_MiB"] =
      static_cast<double>(std::filesystem::file_size(Folder() / "numeric.csv")) / (1 << 20);
}
BENCHMARK(BM_NumericOutputToCsv)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_NumericOutputExport(benchmark::State& state) {
  const auto doc = LargeProject(static_cast<int>(state.range(0)));
  Configure(*doc);
  doc->Options().OutputDirectory = Folder().string() + "/";
  std::vector<int> items;
  for (int i = 0; i < doc->GetMainItemCount() && static_cast<int>(items.size()) < state.range(0); ++i)
    if (doc->GetItem(i)->IsDefinedEndItem()) items.push_back(i);
  const int dataMode = static_cast<int>(state.range(1));
  // The forecast document holds forecast items only: the fixed forecasts count as fitted.
  if (dataMode == 10)
    for (const int i : items) doc->GetItem(i)->SetFitLength(kOutputPeriods);
  double peak = 0.0;
  double project = 0.0;
  for (auto _ : state) {
    ResetPeakMemory();
    project = PeakMemoryMiB(); // the project alone, before the output
    if (WriteReportOutput(*doc, items, "export", dataMode, true) != 0)
      state.SkipWithError("the numeric output was not written");
    peak = std::max(peak, PeakMemoryMiB());
  }
  state.counters["items"] = static_cast<double>(items.size());
  state.counters["peak_MiB"] = peak;
  state.counters["project_MiB"] = project;
  if (dataMode == 10)
    state.counters["file_MiB"] =
        static_cast<double>(std::filesystem::file_size(Folder() / "export.xml")) / (1 << 20);
  // The outputs are large: none is kept for the next run.
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    if (entry.path().filename().string().starts_with("export")) std::filesystem::remove(entry.path());
}
BENCHMARK(BM_NumericOutputExport)
    ->Args({10000, 12})
    ->Args({20000, 12})
    ->Args({20000, 4})
    ->Args({20000, 10})
    ->Args({100000, 10})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
} // namespace vantrel
