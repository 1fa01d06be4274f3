// Exporting a large project into a fresh project database: 100,000 monthly end items with
// ten years of history and a 24-period forecast with its statistics, into SQLite (a file)
// and into PostgreSQL (the private test server; skipped with a message when none starts).
// Counters: the seconds of each step and the rows written per second overall. Beside it, 50
// layouts whose hot lists and graph windows hold 10,000 items in all, saved and loaded
// back (counters save_s and load_s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_history_export.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/peak_memory.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "bench/app/data/project_db/monthly_bench_document.h"
#include "platform/system/worker_threads.h"

namespace vantrel::data {
namespace {

using bench::kMonthlyHorizon;

// The monthly project with the sigma values, statuses and trained models the exports write,
// on the worker threads the program runs with.
struct ExportBenchDocument : bench::MonthlyBenchDocument {
  explicit ExportBenchDocument(int size) : MonthlyBenchDocument(size) {
    workerThreads = platform::WorkerThreadCount();
    for (int k = 0; k < kMonthlyHorizon / 2; ++k)
      sigma_.series[12 * 2023 + 13 + k] = {1.5 + k, 2.5 + k, 100.0,
                                           k % 2 == 0 ? 1.0 : SigmaSeriesPoint::kNoWeight};
    sigma_.horizon = kMonthlyHorizon / 2;
    sigma_.modelType = 1;
    sigma_.name = "Normal";
  }

  std::optional<MLModelDescription> ItemMLModelDescription(int index) const override {
    if (index >= mlModels_) return std::nullopt;
    return MLModelDescription{1.5, 0.25, modelDump_};
  }
  std::optional<SigmaRecord> ItemSigmaRecord(int) const override { return sigma_; }
  // Every item has status 3; after ChangeStatuses one item in a hundred has another viewer.
  ItemStatusRecord ItemStatus(int index) const override {
    ItemStatusRecord status;
    status.nStatus = 3;
    status.confirmedAt = platform::OleDate(2024, 1, 2, 10, 0);
    status.confirmedBy = CZeltDb::UserName();
    status.changedBy = statusesChanged_ && index % 100 == 0 ? "changed" : "viewer";
    return status;
  }
  void ChangeStatuses() { statusesChanged_ = true; }
  // The first `count` items carry a trained model with a dump of `bytes` characters.
  void GiveModels(int count, std::size_t bytes) {
    mlModels_ = count;
    modelDump_.assign(bytes, 'd');
  }

 private:
  SigmaRecord sigma_;
  bool statusesChanged_ = false;
  int mlModels_ = 0;
  std::string modelDump_;
};

using vantrel::bench::SecondsSince;

// One export of the whole project; false when a step fails.
bool ExportProject(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  ExportBenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  const int origin = document.ForecastOrigin();
  if (!db.Schema().CreateAllTables(2) || !db.ProjectRows().AddExport(origin, "Exporting items", true))
    return false;
  // Each step as the program's export pass runs it, with the settings that pass gives the
  // connection for its steps.
  const auto step = [&](PendingArea area) { return db.Exports().ExportArea(area, origin, 2023, 12); };
  auto start = std::chrono::steady_clock::now();
  const auto total = start;
  if (!step(PendingArea::Items)) return false;
  state.counters["items_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(origin, "Exporting history", true) || !step(PendingArea::History))
    return false;
  state.counters["history_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(origin, "Exporting forecasts", true) || !step(PendingArea::Forecasts))
    return false;
  state.counters["forecasts_s"] = SecondsSince(start);
  const double rows = static_cast<double>(items) * (1 + bench::kMonthlyHistory + 1 + kMonthlyHorizon);
  state.counters["total_s"] = SecondsSince(total);
  state.counters["rows_per_s"] = rows / SecondsSince(total);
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

// 50 layouts over the exported items: a hot list of 100 items and a graph window of 100
// more each, saved in one go and each loaded back; false when a step fails or a list comes
// back short.
bool SaveAndLoadLayouts(platform::OdbcConnection& connection, benchmark::State& state) {
  constexpr int kLayouts = 50;
  constexpr int kListItems = 100;
  ExportBenchDocument document(kLayouts * 2 * kListItems);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  std::vector<ZeltBookmark> layouts(kLayouts);
  for (int n = 0; n < kLayouts; ++n) {
    ZeltBookmark& layout = layouts[static_cast<std::size_t>(n)];
    layout.name = "Layout " + std::to_string(n);
    layout.useHotList = true;
    layout.graphs[0] = std::vector<int>{};
    for (int k = 0; k < kListItems; ++k) {
      layout.hotList.push_back(2 * kListItems * n + k);
      layout.graphs[0]->push_back(2 * kListItems * n + kListItems + k);
    }
  }
  auto start = std::chrono::steady_clock::now();
  if (!db.Maintenance().SaveBookmarks(layouts)) return false;
  state.counters["save_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  std::size_t loaded = 0;
  for (const ZeltBookmark& saved : layouts) {
    ZeltBookmark layout;
    layout.name = saved.name;
    layout.useHotList = true;
    layout.graphs[0] = std::vector<int>{};
    if (!db.Maintenance().LoadBookmark(layout)) return false;
    loaded += layout.hotList.size() + layout.graphs[0]->size();
  }
  state.counters["load_s"] = SecondsSince(start);
  return loaded == static_cast<std::size_t>(kLayouts) * 2 * kListItems;
}

void BM_LayoutsSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (SaveAndLoadLayouts(connection, state)) return true;
    state.SkipWithError("a layout step failed");
    return false;
  });
}
BENCHMARK(BM_LayoutsSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LayoutsPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (SaveAndLoadLayouts(connection, state)) return true;
    state.SkipWithError("a layout step failed");
    return false;
  });
}
BENCHMARK(BM_LayoutsPostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The auxiliary areas of a project whose items are stored: the statuses written once and
// then again with 1 % of them changed, every item's sigma record (12 periods) replacing the
// stored ones, and the models of 10,000 items with 200 KB dumps (peak memory in
// peak_rss_mib, the process's high-water mark after the step).
bool ExportAuxiliaryAreas(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  ExportBenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting item statuses", true) ||
      !db.Maintenance().WriteItemStatuses())
    return false;
  document.ChangeStatuses();
  auto start = std::chrono::steady_clock::now();
  if (!db.Maintenance().WriteItemStatuses()) return false;
  state.counters["statuses_1pct_s"] = SecondsSince(start);

  ZeltMaintenance::SigmaRecordsByPath keys;
  for (int index = 0; index < items; ++index) keys[document.ItemRecord(index).levelKeys] = {};
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting sigma values", true) ||
      !db.Maintenance().WriteSigmaValues(keys, true))
    return false;
  state.counters["sigma_replace_all_s"] = SecondsSince(start);

  const int models = std::min(items, 10000);
  document.GiveModels(models, std::size_t{200} * 1024);
  std::vector<int> indexes(static_cast<std::size_t>(models));
  for (int index = 0; index < models; ++index) indexes[static_cast<std::size_t>(index)] = index;
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting ML Model Descriptions", true) ||
      !db.Maintenance().WriteMLModelDescriptions(indexes))
    return false;
  state.counters["ml_10k_200kb_s"] = SecondsSince(start);
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
  return true;
}

void BM_ExportAuxiliaryAreasSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ExportAuxiliaryAreas(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an auxiliary area's write failed");
    return false;
  });
}
BENCHMARK(BM_ExportAuxiliaryAreasSqlite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ExportAuxiliaryAreasPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ExportAuxiliaryAreas(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an auxiliary area's write failed");
    return false;
  });
}
BENCHMARK(BM_ExportAuxiliaryAreasPostgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
