// Writing and reading back a 100,000-row x 20-column xlsx, through the workbook kit and
// through the table export and reader. Goal: under 3 s each way and under 500 MiB. Run one
// benchmark per process (--benchmark_filter) to read its own peak memory from the
// "peak_rss_mib" counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/data/workbook/kit_workbook.h"
#include "app/data/workbook/table_export.h"
#include "bench/app/data/peak_memory.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/workbook/workbook.h"

namespace {

namespace wb = vantrel::platform::workbook;
using namespace vantrel::app;

// Rows and columns count from 0: the last cell is row 99,999, column 19, and the sheet has
// 2,000,000 cells.
constexpr int kWorkbookRows = 100000;
constexpr int kColumns = 20;

std::filesystem::path BenchFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

// Columns 0-3 texts (a few thousand distinct), the rest numbers.
void WriteKitFile(const std::filesystem::path& file) {
  wb::Workbook book;
  wb::Worksheet* sheet = book.AddSheet("DLKDATA");
  for (int row = 0; row < kWorkbookRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (column < 4) {
        // 7 and 5000 share no factor, so each text column runs through all 5,000 texts before it
        // repeats: row 1, column 3 gives "Item 10", and row 5,000 has the texts of row 0 again.
        sheet->WriteText(row, column, "Item " + std::to_string((row * 7 + column) % 5000));
      } else {
        sheet->WriteNumber(row, column, row * 0.5 + column);
      }
    }
  }
  // A failed save throws, so no caller goes on to measure or read a file that was not written.
  if (!book.Save(file)) throw std::runtime_error(book.LastError());
}

void BM_KitWrite(benchmark::State& state) {
  const auto file = BenchFile("vantrel_bench_kit.xlsx");
  // Each pass fills a new book and saves it over the same path; the time covers both the filling
  // and the saving.
  for (auto _ : state) WriteKitFile(file);
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
  state.counters["file_mib"] = static_cast<double>(std::filesystem::file_size(file)) / 1048576.0;
}

void BM_KitRead(benchmark::State& state) {
  const auto file = BenchFile("vantrel_bench_kit.xlsx");
  // Written here, before the timed loop, so the benchmark runs alone under a filter and the
  // writing stays out of its time.
  WriteKitFile(file);
  for (auto _ : state) {
    wb::LoadResult loaded = wb::Workbook::Load(file);
    // The last row counts from 0, so a full read gives 99,999.
    if (!loaded.book || loaded.book->GetSheet(0)->LastRow() != kWorkbookRows - 1)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(loaded.book->GetSheet(0)->ReadNumber(kWorkbookRows - 1, kColumns - 1));
  }
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
}

// Gives the cells the same texts and numbers as WriteKitFile, so the kit and table benchmarks work
// on like data.
CSheetTable MakeTable() {
  CSheetTable table(NumberCharacters{".", ","});
  for (int row = 0; row < kWorkbookRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (column < 4) {
        table.SetText(row, column, "Item " + std::to_string((row * 7 + column) % 5000));
      } else {
        table.SetNumber(row, column, row * 0.5 + column, 0, 2);
      }
    }
  }
  return table;
}

void BM_TableExportXlsx(benchmark::State& state) {
  // Filled once outside the loop: the time is the export's alone.
  const CSheetTable table = MakeTable();
  // The caller's table alone; the export's own share is the rest of the peak.
  state.counters["table_rss_mib"] = vantrel::bench::PeakResidentMiB();
  std::string folder = std::filesystem::temp_directory_path().string();
  vantrel::platform::LoggingUserPrompt prompt;
  for (auto _ : state) {
    // Name and options are made anew in each pass, so every export starts from the same values.
    std::string name = "vantrel_bench_table.xlsx";
    ExportOptions options;
    if (!ExportTableToExcel(ExportDialogs(prompt), options, false, folder, name, "xlsx", 65001, table, {},
                            "DLKDATA", {}))
      state.SkipWithError("export failed");
  }
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
}

// Reads the kit's file rather than the exported one, so it needs no earlier run of
// BM_TableExportXlsx.
void BM_TableReadXlsx(benchmark::State& state) {
  const auto file = BenchFile("vantrel_bench_kit.xlsx");
  WriteKitFile(file);
  for (auto _ : state) {
    KitWorkbook holder(wb::Workbook::Load(file).book);
    CSheetTable table;
    // The row count is checked only after a successful read; it catches a table that came back
    // short.
    if (!ReadWorksheetIntoSheet(holder, table, "DLKDATA") || table.GetLastRow() != kWorkbookRows - 1)
      state.SkipWithError("read failed");
  }
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
}

BENCHMARK(BM_KitWrite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KitRead)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableReadXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
