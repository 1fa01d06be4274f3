// Reading a project's input into sorted item records: 100,000 monthly items over 10 years
// (120 value columns) on 3 key levels, as a CSV file and as an xlsx workbook. The peak
// memory counter is the process's resident peak during the read (reset before it through
// /proc/self/clear_refs), in MiB.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/core/settings/data_source_types.h"
#include "app/core/settings/inival.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/workbook/table_export.h"
#include "bench/app/data/peak_memory.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

// Builds one set of generated items in two formats and times reading it back. Key and ManagedValue
// derive the keys and values from the item and period numbers alone, so the CSV file and the
// workbook hold the same data. CsvFile and XlsxFile write their file on the first call and return
// the stored path afterwards. ReadIntoRecords runs CVTDataMgr against a fresh BenchHost and checks
// the record count, while BM_ReadCsvIntoSheet stops at the sheet table.
constexpr int kManagedItems = 100000;
constexpr int kYears = 10;
constexpr int kManagedPeriods = kYears * 12;

// Answers the data manager's questions with fixed or empty values and counts messages instead of
// showing them, so a read runs unattended. Only the two period settings change in response to a
// setter.
class BenchHost : public DataManagerHost {
 public:
  BenchHost() {
    options.AutoSortInput = 1;
    options.HistDupeSum = 1;
    options.MaxAttrLen = 64;
  }
  const _inivalex& GetOptions() const override { return options; }
  void AddMessage(const std::string&, int) override { ++messages; }
  void ShowMessageBox(const std::string&) override { ++messages; }
  platform::UserPrompt& Prompt() override { return prompt; }
  bool MayAskUser() const override { return false; }
  void RecordRunFailure(const std::string&) override {}
  bool IsDebugMode() const override { return false; }
  void SetModifiedFlag(bool) override {}
  int GetProjectVersion() const override { return 100; }
  // Both period settings start at 0 and return whatever the last setter call stored, so a value
  // set during a read is visible to later queries on the same host.
  int GetPeriodsPerYear() const override { return ppy; }
  void SetPeriodsPerYear(int value) override { ppy = value; }
  int GetDefaultPeriodsPerCycle() const override { return ppc; }
  void SetDefaultPeriodsPerCycle(int value) override { ppc = value; }
  bool UsesHelperDateLabels() const override { return false; }
  void ReplacePeriodLabels(const std::map<int, std::string>&) override {}
  std::string FormatDateSerial(double, int) const override { return {}; }
  std::string GetPeriodLabel(int) const override { return {}; }
  const PeriodLabelStyle& LabelStyle() const override { return labelStyle; }
  PeriodLabelStyle labelStyle;
  const std::vector<int>& GetLevelSelection() const override { return selection; }

  _inivalex options;
  platform::LoggingUserPrompt prompt; // a reader's error shows on standard error
  int messages = 0;
  int ppy = 0;
  int ppc = 0;
  std::vector<int> selection;
};

// Gives multiples of 0.5 from 0 to 499.5; item 2 in period 3 gives (62 + 21) % 1000 * 0.5 = 41.5.
// The largest intermediate, 99,999 * 31 + 119 * 7 = 3,100,802, fits an int.
double ManagedValue(int item, int period) { return ((item * 31 + period * 7) % 1000) * 0.5; }
// Item 1234 becomes Region4, Family234, Item1234. As 10 divides 500, a family always falls in the
// same region: 10 regions of 50 families, with 200 items in each family. The lowest key is unique
// per item.
std::string Key(int item, int level) {
  if (level == 0) return "Region" + std::to_string(item % 10);
  if (level == 1) return "Family" + std::to_string(item % 500);
  return "Item" + std::to_string(item);
}

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-dm-bench-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name once the
  // call succeeds.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

const std::filesystem::path& CsvFile() {
  // The lambda runs once, when the static is first initialised. Its stream is destroyed on return,
  // which flushes and closes the file before any caller gets the path.
  static const std::filesystem::path path = [] {
    const auto file = MakeFolder() / "items.csv";
    std::ofstream out(file, std::ios::binary);
    out << "Region,Family,Item,DESCRIPTION,Year,Period,PPY,PPC";
    for (int p = 0; p < kManagedPeriods; ++p) out << ",M" << p + 1;
    out << "\n";
    for (int item = 0; item < kManagedItems; ++item) {
      // The constants fill Year, Period, PPY and PPC in heading order and must match what XlsxFile
      // sets in columns 4 to 7.
      out << Key(item, 0) << ',' << Key(item, 1) << ',' << Key(item, 2) << ",Item " << item
          << ",2015,1,12,12";
      for (int p = 0; p < kManagedPeriods; ++p) out << ',' << ManagedValue(item, p);
      out << '\n';
    }
    return file;
  }();
  return path;
}

const std::filesystem::path& XlsxFile() {
  static const std::filesystem::path path = [] {
    const auto folder = MakeFolder();
    CSheetTable table;
    const char* headings[] = {"Region", "Family", "Item", "DESCRIPTION", "Year", "Period", "PPY", "PPC"};
    for (int c = 0; c < 8; ++c) table.SetText(0, c, headings[c]);
    // The value columns follow the eight leading ones, so M1 is column 8 and M120 is column 127.
    for (int p = 0; p < kManagedPeriods; ++p) table.SetText(0, 8 + p, "M" + std::to_string(p + 1));
    for (int item = 0; item < kManagedItems; ++item) {
      // Row 0 holds the headings, which puts item 0 in row 1 and item 99,999 in row 100,000.
      const int row = item + 1;
      for (int level = 0; level < 3; ++level) table.SetText(row, level, Key(item, level));
      table.SetText(row, 3, "Item " + std::to_string(item));
      table.SetInteger(row, 4, 2015);
      table.SetInteger(row, 5, 1);
      table.SetInteger(row, 6, 12);
      table.SetInteger(row, 7, 12);
      for (int p = 0; p < kManagedPeriods; ++p) table.SetNumber(row, 8 + p, ManagedValue(item, p), 0, 1);
    }
    ExportOptions options;
    std::string folderText = folder.string();
    std::string name = "items.xlsx";
    platform::LoggingUserPrompt prompt;
    if (!ExportTableToExcel(ExportDialogs(prompt), options, false, folderText, name, "xlsx", 65001, table, {},
                            "DLKDATA", {}))
      throw std::runtime_error("cannot write the workbook");
    return folder / "items.xlsx";
  }();
  return path;
}

void ReadIntoRecords(benchmark::State& state, const std::filesystem::path& file, int kind) {
  double peak = 0.0;
  for (auto _ : state) {
    // Resetting before the host, manager and maps exist makes their memory count towards the peak.
    bench::ResetPeakMemory();
    // Declared before the manager that is built on it, so the host is destroyed after it.
    BenchHost host;
    CVTDataMgr manager(host, "Items");
    manager.sourcePath = file.string();
    manager.sourceKind = kind;
    manager.numberCharacters = {U'.', U','};
    InputRecordMap records;
    InputRecordMap side;
    // Each item has one row and a key of its own, so a complete read yields exactly one record per
    // item; any other count is reported as a failure.
    if (manager.ReadSource(records, side) != 0 || records.size() != kManagedItems)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(records);
    // Sampled while the records are still alive; the counter keeps the highest figure of all
    // iterations.
    peak = std::max(peak, bench::PeakMemoryMiB());
  }
  state.counters["peak_MiB"] = peak;
  state.counters["items"] = kManagedItems;
}

// The text reader alone, for the split between reading and processing.
void BM_ReadCsvIntoSheet(benchmark::State& state) {
  for (auto _ : state) {
    BenchHost host;
    CSheetTable sheet;
    if (ReadCsvFileIntoSheet(host, CsvFile(), sheet, 0, false) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(sheet);
  }
}

// The path argument is evaluated before ReadIntoRecords enters its loop, so writing the file is
// not part of the time measured here.
void BM_ReadCsvIntoRecords(benchmark::State& state) { ReadIntoRecords(state, CsvFile(), kDataSourceCsv); }
void BM_ReadXlsxIntoRecords(benchmark::State& state) { ReadIntoRecords(state, XlsxFile(), kDataSourceXlsx); }

BENCHMARK(BM_ReadCsvIntoSheet)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReadCsvIntoRecords)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReadXlsxIntoRecords)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel::app
