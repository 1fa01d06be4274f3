// The archive control panel's contents grid over a large SQLite archive: 10,000 monthly
// items whose forecasts (24 periods with their statistics) are archived origin after origin,
// each origin written in the database by one statement, until the file reaches the size
// asked (in MB). Counters: generate_s, file_mb, forecast_rows, fill_database_s and
// fill_project_s: reading the grid of the whole database, then of the project (no views),
// and count_database_s and count_project_s: the forecast value count alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/data/project_db/archive/zelt_archive_contents.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "bench/app/data/project_db/monthly_bench_document.h"

namespace vantrel::data {
namespace {

constexpr int kArchivedItems = 10000;

using vantrel::bench::SecondsSince;

double FileMegabytes(CZeltDb& db) {
  return db.QueryDouble("PRAGMA page_count") * db.QueryDouble("PRAGMA page_size") / (1024.0 * 1024.0);
}

// One origin's statistics row per end item and its 24 forecast values, written by the
// database from the item table; the rows' value counts recorded as the export records them.
bool ArchiveOrigin(CZeltDb& db, int origin) {
  if (!db.ProjectRows().AddExport(origin, "Exporting forecasts", true)) return false;
  const std::string exportId = std::to_string(
      static_cast<long long>(db.QueryDouble("SELECT MAX(ExportId) FROM " + db.SqlTableName(zelt::kExport))));
  const std::string firstId =
      std::to_string(static_cast<long long>(db.QueryDouble("SELECT COALESCE(MAX(ForecastId), 0) FROM " +
                                                           db.SqlTableName(zelt::kStats))) +
                     1);
  return db.ExecuteSql("INSERT INTO " + db.SqlTableName(zelt::kStats) +
                           " (ItemId, ExportId, ForecastId) SELECT ItemId, " + exportId + ", " + firstId +
                           " + ItemId FROM " + db.SqlTableName(zelt::kItems) + " WHERE ItemType = 0",
                       true) &&
         db.ExecuteSql("INSERT INTO " + db.SqlTableName(zelt::kForecasts) +
                           " (ForecastId, Abs_Period, FC_Statistical, FC_Adjusted) WITH RECURSIVE p(n) AS "
                           "(SELECT 1 UNION ALL SELECT n + 1 FROM p WHERE n < 24) SELECT s.ForecastId, " +
                           std::to_string(origin) + " + p.n, 10.5, 11.5 FROM " +
                           db.SqlTableName(zelt::kStats) + " s, p WHERE s.ExportId = " + exportId,
                       true) &&
         RecordForecastCounts(db, std::stoi(firstId),
                              db.QueryInt("SELECT MAX(ForecastId) FROM " + db.SqlTableName(zelt::kStats)));
}

bool FillLargeArchive(platform::OdbcConnection& connection, double megabytes, benchmark::State& state) {
  bench::MonthlyBenchDocument document(kArchivedItems);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  auto start = std::chrono::steady_clock::now();
  for (int origin = bench::kMonthlyOrigin; FileMegabytes(db) < megabytes; --origin) {
    if (!ArchiveOrigin(db, origin)) return false;
  }
  state.counters["generate_s"] = SecondsSince(start);
  state.counters["file_mb"] = FileMegabytes(db);
  state.counters["forecast_rows"] =
      db.QueryDouble("SELECT COUNT(*) FROM " + db.SqlTableName(zelt::kForecasts));
  start = std::chrono::steady_clock::now();
  const std::size_t all = ReadArchiveContents(db, {false, false, false}).size();
  state.counters["fill_database_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  const std::size_t project = ReadArchiveContents(db, {true, false, false}).size();
  state.counters["fill_project_s"] = SecondsSince(start);
  // The forecast value count alone, the grid's largest figure.
  for (const bool projectOnly : {false, true}) {
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(db.ArchiveStats().CountForecastValues(projectOnly));
    state.counters[projectOnly ? "count_project_s" : "count_database_s"] = SecondsSince(start);
  }
  return all > 0 && project > 0;
}

void BM_ArchiveContentsLargeSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (FillLargeArchive(connection, static_cast<double>(state.range(0)), state)) return true;
    state.SkipWithError("the archive could not be written or read");
    return false;
  });
}
// 5 GB as the panel's goal asks (under 10 s for the grid); 256 MB for a quick run, and 1 GB
// to see how the figures grow with the archive.
BENCHMARK(BM_ArchiveContentsLargeSqlite)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(5120)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
