// A workbook of 100,000 items: 1,000,000 cells (100,000 rows x 10 columns of texts and
// numbers) filled, sorted by the first three columns and split into pages.
// Goal: under 1 s and under 200 MiB for the whole run. The peak resident size of the
// process is reported as a counter (it includes the benchmark program itself).
//
// A table filled the way the numeric output fills one - rows of 42 cells, eight texts (keys,
// description, row label) then numbers with their decimals - and walked once as the text
// writer walks it. Its counters give the table's memory per cell: the resident peak over
// the fill less the resident size at its start, divided by the cells. 600,000 rows are the
// 25.2 million cells of a 100,000-item numeric output with six series rows an item.
//
// A coloured report: every cell of 100,000 rows x 10 columns gets a fill and a text colour
// (the cells' look records), is read back for its workbook format, copied into a second
// table and released with it - the cost of the records the few coloured cells keep beside
// the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "app/data/sheet/sheet_table.h"
#include "bench/app/data/peak_memory.h"

namespace vantrel::app {
namespace {

constexpr int kSheetRows = 100000;
constexpr int kColumns = 10;

// Three key columns (region, family, item), a description, then six periods of numbers.
void FillWorkbook(CSheetTable& table) {
  table.SetText(0, 0, "Region");
  table.SetText(0, 1, "Family");
  table.SetText(0, 2, "Item");
  table.SetText(0, 3, "DESCRIPTION");
  for (int column = 4; column < kColumns; ++column)
    table.SetText(0, column, "2024-" + std::to_string(column));
  unsigned state = 12345;
  for (int row = 1; row < kSheetRows; ++row) {
    state = state * 1103515245u + 12345u; // a fixed pseudo-random order of the rows
    const unsigned key = state >> 8;
    table.SetText(row, 0, "Region " + std::to_string(key % 17));
    table.SetText(row, 1, "Family " + std::to_string(key % 251));
    table.SetText(row, 2, "Item " + std::to_string(key % 99991));
    table.SetText(row, 3, "Description of item " + std::to_string(row));
    for (int column = 4; column < kColumns; ++column) {
      table.SetNumber(row, column, static_cast<double>((key >> column) % 1000) + 0.25, 0, 2);
    }
  }
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The whole run is timed; the counters give each step's share (last iteration).
void BM_FillSortSplit(benchmark::State& state) {
  double fillMs = 0;
  double sortMs = 0;
  double splitMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    CSheetTable table(NumberCharacters{});
    FillWorkbook(table);
    fillMs = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    table.SortRowsByLeadingCells(3);
    sortMs = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<CSheetTable>> pages;
    const bool split = table.SplitIntoPages(pages);
    splitMs = MillisecondsSince(start);
    benchmark::DoNotOptimize(split);
    benchmark::DoNotOptimize(pages.data());
  }
  state.counters["cells"] = kSheetRows * kColumns;
  state.counters["fill_ms"] = fillMs;
  state.counters["sort_ms"] = sortMs;
  state.counters["split_ms"] = splitMs;
  state.counters["peak_rss_MiB"] = vantrel::bench::PeakResidentMiB();
}
BENCHMARK(BM_FillSortSplit)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kOutputTexts = 8;
constexpr int kOutputColumns = 42;

void FillLikeTheNumericOutput(CSheetTable& table, int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kOutputTexts; ++column)
      table.SetText(row, column, column == 1 ? "ITEM" + std::to_string(row / 6) : "Region 7");
    for (int column = kOutputTexts + 1; column <= kOutputColumns; ++column)
      table.SetNumber(row, column, row * 0.5 + column, 0, 2);
  }
}

void BM_NumericOutputShapedTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  double perCell = 0.0;
  double peak = 0.0;
  double checksum = 0.0;
  for (auto _ : state) {
    vantrel::bench::ResetPeakMemory();
    const double before = vantrel::bench::PeakMemoryMiB(); // the resident size at the reset
    CSheetTable table(NumberCharacters{});
    FillLikeTheNumericOutput(table, rows);
    table.ForEachCell([&](int, int, const SheetCell* cell) {
      if (cell != nullptr && cell->IsNumber()) checksum += cell->number;
    });
    peak = vantrel::bench::PeakMemoryMiB();
    perCell = (peak - before) * 1024.0 * 1024.0 / static_cast<double>(table.KeyCount());
  }
  benchmark::DoNotOptimize(checksum);
  state.counters["cells"] = static_cast<double>(rows) * kOutputColumns;
  state.counters["peak_MiB"] = peak;
  state.counters["bytes_per_cell"] = perCell;
}
BENCHMARK(BM_NumericOutputShapedTable)->Arg(60000)->Arg(600000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ColouredTableCells(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::int64_t styles = 0;
  for (auto _ : state) {
    CSheetTable table(NumberCharacters{});
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        SheetCell& cell = table.SetNumber(row, column, row + column, 0, 2);
        cell.styled = true;
        cell.SetBackground(row % 2 == 0 ? 0xE0E0E0 : 0xFCF6F7);
        cell.SetTextColour(0x3232C8);
      }
    CSheetTable copy(NumberCharacters{});
    table.ForEachCell([&](int row, int column, const SheetCell* cell) {
      styles += cell->GetWorkbookStyle();
      copy.PutCopy(row, column, *cell);
    });
  }
  benchmark::DoNotOptimize(styles);
  state.counters["cells"] = static_cast<double>(rows) * kColumns;
}
BENCHMARK(BM_ColouredTableCells)->Arg(kSheetRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel::app
