// Override rows of one recalculation of a large project: 10,000 end items with an override
// at each of 12 periods written as override rows, then the current overrides of every item
// read back, on SQLite (a file) and PostgreSQL (the private test server; skipped with a
// message when none starts). Counters: the seconds of the write and of the read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "bench/app/data/project_db/monthly_bench_document.h"

namespace vantrel::data {
namespace {

constexpr int kOverridePeriods = 12;

using BenchDocument = bench::MonthlyBenchDocument;

using vantrel::bench::SecondsSince;

// The items exported, then one recalculation's override rows written and read back; false
// when a step fails.
bool WriteAndReadOverrides(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  BenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Overrides", true)) return false;
  std::map<int, ItemOverrideRows> rows;
  const platform::OleDate created = app::GetCurrentUtcOleDateTime();
  for (int item = 0; item < items; ++item) {
    for (int p = 1; p <= kOverridePeriods; ++p) {
      OverrideEntry row;
      row.nPeriod = document.ForecastOrigin() + p;
      row.nState = kOverrideNotSaved;
      row.dValue = 100.0 + p;
      row.dBase = 101.25;
      row.strText1 = "=" + std::to_string(100 + p);
      row.strComment = "plan";
      row.strUser = "planner";
      row.strUnits = "Units";
      row.created = created;
      rows[item][row.nPeriod] = row;
    }
  }
  auto start = std::chrono::steady_clock::now();
  if (!db.Overrides83().WriteOverrides83(rows)) return false;
  state.counters["write_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  std::map<int, std::map<int, OverrideEntry>> current;
  if (!db.Overrides83().LoadAllItemOverrides83(current)) return false;
  state.counters["read_s"] = SecondsSince(start);
  std::size_t count = 0;
  for (const auto& entry : current) count += entry.second.size();
  state.counters["rows_read"] = static_cast<double>(count);
  return count == static_cast<std::size_t>(items) * kOverridePeriods;
}

void BM_Overrides83Sqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (WriteAndReadOverrides(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an override step failed");
    return false;
  });
}
BENCHMARK(BM_Overrides83Sqlite)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Overrides83Postgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (WriteAndReadOverrides(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an override step failed");
    return false;
  });
}
BENCHMARK(BM_Overrides83Postgres)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vantrel::data
