// The retention purge of an archive that holds 24 forecast origins of a monthly project
// (24-period forecasts with their statistics), keeping the newest: into SQLite (a file) and
// PostgreSQL (the private test server; skipped with a message when none starts). Counters:
// archive_s, the 24 forecast exports, and purge_s, the purge of the 23 older origins.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "bench/app/data/project_db/monthly_bench_document.h"

namespace vantrel::data {
namespace {

constexpr int kOrigins = 24;

using vantrel::bench::SecondsSince;

bool ArchiveAndPurge(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  bench::MonthlyBenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  auto start = std::chrono::steady_clock::now();
  for (int origin = bench::kMonthlyOrigin - kOrigins + 1; origin <= bench::kMonthlyOrigin; ++origin) {
    if (!db.ProjectRows().AddExport(origin, "Exporting forecasts", true) ||
        !db.ForecastExport().ExportForecasts((origin - 1) / 12, (origin - 1) % 12 + 1))
      return false;
  }
  state.counters["archive_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  const int rows = db.Purges().PurgeForecastsBeforeOrigin(bench::kMonthlyOrigin) +
                   db.Purges().PurgeOverridesBeforeOrigin(bench::kMonthlyOrigin) +
                   db.Purges().PurgeIntForecastsThroughOrigin(bench::kMonthlyOrigin);
  state.counters["purge_s"] = SecondsSince(start);
  state.counters["purged_rows"] = rows;
  return rows > 0;
}

void BM_RetentionSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ArchiveAndPurge(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an archive or purge step failed");
    return false;
  });
}
BENCHMARK(BM_RetentionSqlite)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RetentionPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ArchiveAndPurge(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an archive or purge step failed");
    return false;
  });
}
BENCHMARK(BM_RetentionPostgres)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
