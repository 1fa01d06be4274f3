// Memory of reading three hostile workbooks through the workbook kit and the sheet reader
// (the path of every workbook input and override file): 1,048,576 one-cell rows under a
// 60-column heading, a shared-string table of 2,000,000 strings, and one string of 200 MB.
// Goal: memory in proportion to the cells kept; a file past the reader's limits refused
// with the memory of its inflated part, not a multiple of it.
//
// Run BM_WriteHostileWorkbooks once, then each reading benchmark in a process of its own
// (--benchmark_filter), under /usr/bin/time -v for the peak: the "peak_rss_mib" counter says
// the same from inside.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data/excel/xls_file.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/kit_workbook.h"
#include "bench/app/data/peak_memory.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"

namespace {

namespace wb = vantrel::platform::workbook;
namespace fs = std::filesystem;

fs::path BenchFile(const char* name) { return fs::temp_directory_path() / name; }

constexpr const char* kRowsFile = "vantrel_bench_one_cell_rows.xlsx";
constexpr const char* kStringsFile = "vantrel_bench_many_strings.xlsx";
constexpr const char* kLongFile = "vantrel_bench_long_string.xlsx";

// A workbook of one sheet "DLKDATA" with the given sheet data and shared strings.
void WriteWorkbook(const fs::path& file, std::string sheetData, std::string sharedStrings) {
  std::vector<wb::ZipPart> parts;
  parts.push_back(
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
       "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"});
  parts.push_back(
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"xl/workbook.xml\"/></Relationships>"});
  parts.push_back(
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
       "name=\"DLKDATA\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"});
  parts.push_back(
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
       "Target=\"sharedStrings.xml\"/></Relationships>"});
  parts.push_back({"xl/worksheets/sheet1.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                   "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                       sheetData + "</sheetData></worksheet>"});
  parts.push_back({"xl/sharedStrings.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                   "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                       sharedStrings + "</sst>"});
  std::string error;
  if (!wb::WriteZipFile(file, parts, error)) throw std::runtime_error(error);
}

// A heading row of 60 texts (the shared strings), then one number in column A of every
// further row down to the sheet's last.
void WriteOneCellRows() {
  std::string strings;
  std::string data = "<row r=\"1\">";
  for (int column = 0; column < 60; ++column) {
    strings += "<si><t>H" + std::to_string(column) + "</t></si>";
    data += "<c t=\"s\"><v>" + std::to_string(column) + "</v></c>";
  }
  data += "</row>";
  for (int row = 2; row <= 1'048'576; ++row)
    data += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
            std::to_string(row % 1000) + "</v></c></row>";
  WriteWorkbook(BenchFile(kRowsFile), data, strings);
}

// 2,000,000 distinct shared strings; the sheet uses the first ten.
void WriteManyStrings() {
  std::string strings;
  for (int i = 0; i < 2'000'000; ++i) strings += "<si><t>" + std::to_string(10'000'000 + i) + "</t></si>";
  std::string data = "<row r=\"1\">";
  for (int column = 0; column < 10; ++column) data += "<c t=\"s\"><v>" + std::to_string(column) + "</v></c>";
  WriteWorkbook(BenchFile(kStringsFile), data + "</row>", strings);
}

// One shared string of 200 MB in cell A1.
void WriteLongString() {
  WriteWorkbook(BenchFile(kLongFile), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                "<si><t>" + std::string(200u << 20, 'a') + "</t></si>");
}

void BM_WriteHostileWorkbooks(benchmark::State& state) {
  for (auto _ : state) {
    WriteOneCellRows();
    WriteManyStrings();
    WriteLongString();
  }
  state.counters["rows_file_mib"] = static_cast<double>(fs::file_size(BenchFile(kRowsFile))) / 1048576.0;
  state.counters["strings_file_mib"] =
      static_cast<double>(fs::file_size(BenchFile(kStringsFile))) / 1048576.0;
  state.counters["long_file_kib"] = static_cast<double>(fs::file_size(BenchFile(kLongFile))) / 1024.0;
}
BENCHMARK(BM_WriteHostileWorkbooks)->Iterations(1)->Unit(benchmark::kSecond);

// Reads the file as the workbook input does: the kit's book, then the sheet into a table.
void ReadHostile(benchmark::State& state, const char* name) {
  const fs::path file = BenchFile(name);
  if (!fs::exists(file)) {
    state.SkipWithError("run BM_WriteHostileWorkbooks first");
    return;
  }
  for (auto _ : state) {
    wb::LoadResult loaded = wb::Workbook::Load(file);
    vantrel::app::CSheetTable table;
    bool read = false;
    if (loaded.book) {
      vantrel::app::KitWorkbook holder(std::move(loaded.book));
      read = vantrel::app::ReadWorksheetIntoSheet(holder, table, vantrel::app::kDataSheetName);
    }
    state.counters["read"] = read ? 1 : 0;
    state.counters["cells"] = static_cast<double>(table.KeyCount());
  }
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
}

void BM_ReadOneCellRows(benchmark::State& state) { ReadHostile(state, kRowsFile); }
void BM_ReadManySharedStrings(benchmark::State& state) { ReadHostile(state, kStringsFile); }
void BM_ReadOneLongString(benchmark::State& state) { ReadHostile(state, kLongFile); }
BENCHMARK(BM_ReadOneCellRows)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadManySharedStrings)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadOneLongString)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
