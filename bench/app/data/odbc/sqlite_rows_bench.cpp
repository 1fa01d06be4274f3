// Writing and reading a history table of 1,000,000 rows (item id, period, value) in an
// SQLite file through the ODBC layer: one transaction of bound-parameter inserts, and one
// whole-result query. Uses the machine's ODBC configuration (the Debian SQLite 3 driver).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/folders/known_folders.h"
#include "platform/temp_files/temp_files.h"

namespace vantrel::data {
namespace {

constexpr int kRowItems = 1000;
constexpr int kRowPeriods = 1000; // 1,000,000 rows

std::string ItemName(int item) {
  char name[16];
  std::snprintf(name, sizeof name, "ITEM%04d", item);
  return name;
}

// A fresh database file holding the empty history table; removed by the caller.
std::filesystem::path NewDatabase(platform::OdbcConnection& connection) {
  const auto folder = platform::CreateTempFolder(platform::TempFolder(), "vantrel-bench-");
  if (!folder) throw std::runtime_error("no temporary folder");
  const auto file = *folder / "rows.db";
  OpenDatabaseConnection(connection, BuildSqliteConnectString(file.string(), "", 0));
  if (!connection.IsOpen())
    throw std::runtime_error("the SQLite ODBC driver could not open " + file.string());
  connection.Execute("CREATE TABLE Hist (ItemId VARCHAR(20), Abs_Period INTEGER, Hist_Value FLOAT)");
  return *folder;
}

// Inserts every row, rowsPerStatement rows per execution of one prepared statement (the
// SQLite driver compiles the statement again on every execution, so several rows per
// statement spread that cost).
void InsertRows(platform::OdbcConnection& connection, int rowsPerStatement = 1) {
  platform::OdbcTransaction transaction(connection);
  platform::OdbcStatement insert(connection);
  std::string sql = "INSERT INTO Hist (ItemId, Abs_Period, Hist_Value) VALUES (?, ?, ?)";
  for (int row = 1; row < rowsPerStatement; ++row) sql += ", (?, ?, ?)";
  insert.Prepare(sql);
  std::vector<platform::OdbcParam> params;
  for (int item = 0; item < kRowItems; ++item) {
    const std::string name = ItemName(item);
    for (int period = 0; period < kRowPeriods; ++period) {
      params.emplace_back(name);
      params.emplace_back(std::int64_t{24000 + period});
      params.emplace_back(100.0 + 0.25 * period);
      if (params.size() == static_cast<std::size_t>(3 * rowsPerStatement)) {
        insert.Execute(params);
        params.clear();
      }
    }
  }
  transaction.Commit();
}

void BM_SqliteInsertRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::path folder;
    {
      platform::OdbcConnection connection;
      folder = NewDatabase(connection);
      state.ResumeTiming();
      InsertRows(connection, static_cast<int>(state.range(0)));
      state.PauseTiming();
    }
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(kRowItems) * kRowPeriods * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
// One row per statement, and 100 rows per statement (1,000,000 is a multiple of 100).
BENCHMARK(BM_SqliteInsertRows)->Arg(1)->Arg(100)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_SqliteReadRows(benchmark::State& state) {
  platform::OdbcConnection connection;
  const auto folder = NewDatabase(connection);
  InsertRows(connection, 100);
  for (auto _ : state) {
    SqlQuery query(connection);
    if (!query.Execute("SELECT ItemId, Abs_Period, Hist_Value FROM Hist", false) ||
        query.RowCount() != static_cast<std::size_t>(kRowItems) * kRowPeriods) {
      state.SkipWithError("the rows did not come back");
      break;
    }
    benchmark::DoNotOptimize(query.GetDouble(999999, 2));
  }
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(kRowItems) * kRowPeriods * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  connection.Close();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SqliteReadRows)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace
} // namespace vantrel::data
