// Exporting a large project into a fresh project database: 100,000 monthly end items with
// ten years of history and a 24-period forecast with its statistics, into SQLite (a file)
// and into PostgreSQL (the private test server; skipped with a message when none starts).
// Counters: the seconds of each step and the rows written per second overall.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/project_db/bench_databases.h"

namespace vantrel::data {
namespace {

constexpr int kHistory = 120; // 2014/1 .. 2023/12
constexpr int kHorizon = 24;
constexpr int kItemsPerGroup = 100;

// A project of monthly end items below groups of 100, with every value the exports read.
class BenchDocument : public ZeltDbDocument {
 public:
  explicit BenchDocument(int items) {
    for (int n = 0; n < items; ++n) {
      ZeltItemRecord item;
      item.levelKeys = {"G" + std::to_string(n / kItemsPerGroup), "I" + std::to_string(n)};
      item.description = "Item " + std::to_string(n);
      item.historyLength = kHistory;
      item.startYear = 2014;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      items_.push_back(item);
      endItems_.push_back(n);
    }
    values_.fitLength = kHistory;
    values_.forecastChanged = true;
    values_.modelDescription = "Winters";
    values_.fcN = kHistory;
    for (int p = 0; p < kHistory; ++p) values_.history.push_back(100.0 + p % 12);
    for (auto* series : {&values_.original, &values_.statistical, &values_.baseline, &values_.inherited,
                         &values_.adjusted, &values_.lower, &values_.upper}) {
      series->assign(kHistory + kHorizon, 101.25);
    }
    values_.safetyStock.assign(kHorizon, 12.5);
  }

  int MaxAttrLen() const override { return 40; }
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  int MaxDepth() const override { return 1; }
  bool IsOwnDatabaseOpen() const override { return false; }
  int OwnDatabaseLevelCount() const override { return 0; }
  NumericOutputDesign GetNumericOutputDesign() const override { return {}; }
  std::vector<std::string> LevelLabels() const override { return {"Group", "Item"}; }
  std::vector<std::string> AttributeNames() const override { return {}; }
  std::set<std::string> ChosenOutputAttributes() const override { return {}; }
  std::set<std::string> ChosenOutputRowTypes() const override { return {}; }
  std::vector<std::string> RowTypeNamesOfCategory(int, int) const override { return {}; }
  int ProjectDocId() const override { return 1; }
  std::string ProjectTitle() const override { return "Benchmark"; }
  std::vector<std::string> UnitsNames() const override { return {"Units"}; }
  int CurrentUnitsIndex() const override { return 0; }
  int ForecastOrigin() const override { return 12 * 2023 + 12; }
  int FirstHistoricYear() const override { return 2014; }
  int FirstHistoricPeriod() const override { return 1; }
  int PeriodsPerYear() const override { return 12; }
  ZeltItemRecord ItemRecord(int index) const override { return items_.at(static_cast<std::size_t>(index)); }
  void SetArchiveItemId(int index, int itemId) const override {
    items_.at(static_cast<std::size_t>(index)).archiveItemId = itemId;
  }
  std::vector<int> EndItems() const override { return endItems_; }
  ZeltItemValues ItemValues(int) const override { return values_; }
  int LastHistoricPeriod() const override { return 12 * 2023 + 12; }
  int ForecastHorizon() const override { return kHorizon; }

 private:
  mutable std::vector<ZeltItemRecord> items_;
  std::vector<int> endItems_;
  ZeltItemValues values_;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One export of the whole project; false when a step fails.
bool ExportProject(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  BenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.CreateAllTables(2) || !db.AddExport(document.ForecastOrigin(), "Exporting items", true))
    return false;
  auto start = std::chrono::steady_clock::now();
  const auto total = start;
  if (!db.ExportItems()) return false;
  state.counters["items_s"] = Seconds(start);
  start = std::chrono::steady_clock::now();
  if (!db.AddExport(document.ForecastOrigin(), "Exporting history", true) || !db.ExportHistory())
    return false;
  state.counters["history_s"] = Seconds(start);
  start = std::chrono::steady_clock::now();
  if (!db.AddExport(document.ForecastOrigin(), "Exporting forecasts", true) || !db.ExportForecasts(2023, 12))
    return false;
  state.counters["forecasts_s"] = Seconds(start);
  const double rows = static_cast<double>(items) * (1 + kHistory + 1 + kHorizon);
  state.counters["total_s"] = Seconds(total);
  state.counters["rows_per_s"] = rows / Seconds(total);
  return true;
}

void BM_ExportProjectSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ExportProject(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an export step failed");
    return false;
  });
}
BENCHMARK(BM_ExportProjectSqlite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ExportProjectPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ExportProject(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an export step failed");
    return false;
  });
}
BENCHMARK(BM_ExportProjectPostgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
