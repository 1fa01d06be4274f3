// Reading input data: a BIFF8 workbook and a CSV file of the same 100,000 rows x 20 columns
// (a key text column and 19 number columns). A BIFF8 sheet holds at most 65,536 rows, so
// the workbook data are two workbooks of 50,000 rows each, both read per iteration.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/core/settings/inival.h"
#include "app/data/excel/xls_file.h"
#include "app/data/text_readers/delimited_text_readers.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

// Compares the speed of the BIFF8 and CSV readers on equal data. The first call of SharedFiles
// writes two workbooks and one CSV file into a temporary folder, which both benchmarks then read
// and which is deleted at normal program exit. Each iteration reads into new tables, and SetRates
// turns the row count of one iteration into rows and cells per second.
constexpr int kInputRows = 100000;
constexpr int kColumns = 20;
constexpr int kHalf = kInputRows / 2;

// Row 1000, column 3 gives 3 * 1.25 + 3 = 6.75. Values are multiples of 0.25 up to 1264, so a
// stream's default six significant digits write them in full (1262.75, for example) and the CSV
// text loses nothing against the workbook.
double InputCellValue(int row, int column) { return (row % 997) * 1.25 + column; }

struct Files {
  std::filesystem::path folder;
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    for (int part = 0; part < 2; ++part) {
      CSheetTable table;
      for (int r = 0; r < kHalf; ++r) {
        // Numbers the rows across both workbooks: row 0 of part 1 is row 50,000 of the data, with
        // the key ITEM50000.
        const int row = part * kHalf + r;
        table.SetText(r, 0, "ITEM" + std::to_string(row));
        for (int c = 1; c < kColumns; ++c) table.SetNumber(r, c, InputCellValue(row, c), 0, -1);
      }
      platform::LoggingUserPrompt prompt;
      XlsFile file(prompt);
      if (file.CreateWorkbook("part" + std::to_string(part), folder, {"DLKDATA"}, {}, false) != 0)
        throw std::runtime_error("cannot write the workbook");
      file.WriteSheet(0, table, {});
      file.FinishWorkbook();
    }
    // The CSV file has a heading line above its data, whereas the workbooks start with data in row
    // 0. The stream closes when the constructor ends, before a benchmark can open the file.
    std::ofstream csv(folder / "data.csv");
    csv << "DESCRIPTION";
    for (int c = 1; c < kColumns; ++c) csv << ",P" << c;
    csv << "\n";
    for (int row = 0; row < kInputRows; ++row) {
      csv << "ITEM" << row;
      for (int c = 1; c < kColumns; ++c) csv << ',' << InputCellValue(row, c);
      csv << "\n";
    }
  }
  ~Files() {
    // The error_code overload reports a failed removal through its argument rather than by
    // throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

const Files& SharedFiles() {
  static const Files files;
  return files;
}

// Takes the rows of a single iteration, because the library multiplies an iteration-invariant rate
// by the iteration count itself. With 100,000 rows, 10 iterations in 5 seconds report 200,000
// rows/s and 4,000,000 cells/s.
void SetRates(benchmark::State& state, double rows) {
  state.counters["rows/s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["cells/s"] =
      benchmark::Counter(rows * kColumns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadBiff8Workbook(benchmark::State& state) {
  // Fetched ahead of the loop, so that writing the files stays out of the measured time.
  const Files& files = SharedFiles();
  platform::LoggingUserPrompt prompt;
  for (auto _ : state) {
    size_t cells = 0;
    for (int part = 0; part < 2; ++part) {
      CSheetTable table;
      XlsFile file(prompt);
      file.folder = files.folder;
      file.fileBaseName = "part" + std::to_string(part);
      // The table has to be attached before Open, since its cells are counted straight afterwards.
      file.table = &table;
      if (!file.Open()) state.SkipWithError("read failed");
      cells += table.KeyCount();
    }
    benchmark::DoNotOptimize(cells);
  }
  SetRates(state, kInputRows);
}
BENCHMARK(BM_ReadBiff8Workbook)->Unit(benchmark::kMillisecond);

void BM_ReadCsvTable(benchmark::State& state) {
  const Files& files = SharedFiles();
  _inivalex options;
  platform::LoggingUserPrompt prompt;
  for (auto _ : state) {
    CSheetTable table;
    CTextDataReader reader(files.folder / "data.csv", options, prompt);
    reader.programCharacters = {U'.', U','};
    ReadDelimitedTable(reader, table, TextEncoding::CodePage, 65001, U',', U'.', U'\0', 0, false);
    benchmark::DoNotOptimize(table.KeyCount());
  }
  SetRates(state, kInputRows);
}
BENCHMARK(BM_ReadCsvTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel::app
