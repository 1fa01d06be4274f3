// Input series read from a database table and numeric output written back: 100,000 monthly
// items with 12 periods of history in an input table (layout of the input view), read by
// CZeltDb::ReadInputSeries, then their numeric output (history and a 6-period forecast, 18
// rows an item) written by CZeltDb::WriteNumericOutput into a new table. SQLite (a file)
// and PostgreSQL (the private test server; skipped with a message when none starts).
// Counters: rows read per second and rows written per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "tests/app/data/project_db/fake_zelt_db_document.h"

namespace vantrel::data {
namespace {

constexpr int kInputHistory = 12;
constexpr int kHorizon = 6;
constexpr int kFirst = 2023 * 12 + 1; // 2023/1
constexpr int kLast = kFirst + kInputHistory - 1;
constexpr int kRowsPerInsert = 100;

// A document that hands the records read back as output items.
struct InputOutputBenchDocument : FakeZeltDbDocument {
  InputOutputBenchDocument() {
    design.historyWidth = 10;
    design.forecastWidth = 10;
    levelLabels = {"Group", "Item"};
  }
  int PeriodsPerYear() const override { return 12; }
  int LastHistoricPeriod() const override { return kLast; }
  int ForecastHorizon() const override { return kHorizon; }
  bool NumericOutputItem(int index, bool, bool, const std::vector<ZeltOutputRowType>&,
                         ZeltOutputItem& item) const override {
    const auto& [key, record] = *records[static_cast<std::size_t>(index)];
    item.levelKeys = key;
    item.history = record.values.ToMap();
    item.firstHistoryPeriod = record.values.begin()->first;
    item.firstFitPeriod = item.firstHistoryPeriod;
    item.fitLength = kInputHistory;
    item.firstFittedPeriod = item.firstHistoryPeriod;
    for (int p = kLast + 1; p <= kLast + kHorizon; ++p) item.forecast[p] = 101.5;
    return true;
  }

  std::vector<const ZeltInputReads::InputSeriesMap::value_type*> records;
};

using vantrel::bench::SecondsSince;

// The input table: ItemId0 (100 items a group), ItemId1, the layout's other columns.
bool FillInputTable(platform::OdbcConnection& connection, int items) {
  if (!ExecuteSql(
          connection,
          "CREATE TABLE input_hist (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Description VARCHAR(240), "
          "Hist_Year INTEGER, Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value DOUBLE PRECISION)",
          true))
    return false;
  std::string sql = "INSERT INTO input_hist VALUES ";
  for (int n = 0; n < kRowsPerInsert; ++n)
    sql += n == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?)";
  try {
    platform::OdbcTransaction transaction(connection);
    platform::OdbcStatement statement(connection);
    statement.Prepare(sql);
    std::vector<platform::OdbcParam> params;
    const long long rows = static_cast<long long>(items) * kInputHistory;
    for (long long row = 0; row < rows; ++row) {
      const int item = static_cast<int>(row / kInputHistory);
      const int period = static_cast<int>(row % kInputHistory) + 1;
      params.insert(params.end(), {"G" + std::to_string(item / 100), "I" + std::to_string(item),
                                   std::string("Item"), std::int64_t{2023}, std::int64_t{period},
                                   std::int64_t{12}, std::int64_t{12}, 100.0 + period});
      if (params.size() == std::size_t{8} * kRowsPerInsert) {
        statement.Execute(params);
        params.clear();
      }
    }
    if (!params.empty()) return false; // the item count keeps the rows a multiple of the batch
    transaction.Commit();
  } catch (const platform::OdbcError&) {
    return false;
  }
  return true;
}

bool ReadAndWrite(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  if (!FillInputTable(connection, items)) {
    state.SkipWithError("the input table could not be filled");
    return false;
  }
  InputOutputBenchDocument document;
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  ZeltInputReads::InputSeriesMap series;
  ZeltInputReads::HelperSeriesMap helpers;
  auto start = std::chrono::steady_clock::now();
  if (!db.InputReads().ReadInputSeries(1, "input_hist", series, helpers)) {
    state.SkipWithError("the input table could not be read");
    return false;
  }
  const double readSeconds = SecondsSince(start);
  std::vector<int> indexes;
  for (const auto& entry : series) {
    indexes.push_back(static_cast<int>(document.records.size()));
    document.records.push_back(&entry);
  }
  start = std::chrono::steady_clock::now();
  if (!db.NumericOutput().WriteNumericOutput("numeric_out", indexes, 0, nullptr)) {
    state.SkipWithError("the numeric output failed");
    return false;
  }
  const double writeSeconds = SecondsSince(start);
  const double rowsRead = static_cast<double>(items) * kInputHistory;
  const double rowsWritten = static_cast<double>(items) * (kInputHistory + kHorizon);
  state.counters["read_rows_per_s"] = rowsRead / readSeconds;
  state.counters["write_rows_per_s"] = rowsWritten / writeSeconds;
  state.counters["read_s"] = readSeconds;
  state.counters["write_s"] = writeSeconds;
  return true;
}

void BM_InputAndOutputSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    return ReadAndWrite(connection, static_cast<int>(state.range(0)), state);
  });
}
BENCHMARK(BM_InputAndOutputSqlite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_InputAndOutputPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    return ReadAndWrite(connection, static_cast<int>(state.range(0)), state);
  });
}
BENCHMARK(BM_InputAndOutputPostgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
