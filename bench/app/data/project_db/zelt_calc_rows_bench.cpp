// The calculated rows archived at one forecast origin and read back: 10,000 end items with 5
// item-specific calculated rows of 24 forecast periods each (1,200,000 values and as many
// item entries), written by ZeltCalcRows::ExportCalcRowFormulae and read into the items by
// ZeltCalcRows::LoadLatestItemCalcRows. SQLite (a file) and PostgreSQL (the private test
// server; skipped with a message when none starts). Counters: the seconds of the export and
// of the load. Goal on SQLite: each under 10 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "tests/app/data/project_db/fake_zelt_db_document.h"

namespace vantrel::data {
namespace {

constexpr int kCalcRows = 5;
constexpr int kCalcPeriods = 24;
constexpr int kOrigin = 2023 * 12 + 12;

// Finds items by their keys through a map, as the document's path map does.
struct CalcBenchDocument : FakeZeltDbDocument {
  std::map<std::vector<std::string>, int> paths;
  int ForecastOrigin() const override { return kOrigin; }
  int ForecastHorizon() const override { return kCalcPeriods; }
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    const auto found = paths.find(keys);
    return found == paths.end() ? -1 : found->second;
  }
};

void FillDocument(CalcBenchDocument& document, int items) {
  document.maxDepth = 1;
  document.itemCount = items;
  document.projectDocId = 11;
  document.title = "Bench";
  for (int r = 0; r < kCalcRows; ++r) {
    ZeltCalcRowDefinition row{"Row " + std::to_string(r), true, true, {}};
    for (int p = 1; p <= kCalcPeriods; ++p)
      row.formulas[kOrigin + p] = "={FORECAST}*" + std::to_string(r + 1);
    document.calcRows.push_back(std::move(row));
  }
  const platform::OleDate changed = platform::OleDate::FromFields({2023, 12, 1, 9, 0, 0});
  for (int n = 0; n < items; ++n) {
    ZeltItemRecord item;
    item.levelKeys = {"North-" + std::to_string(n % 50), "Item-" + std::to_string(n)};
    document.paths[item.levelKeys] = n;
    document.items.push_back(item);
    std::map<int, std::map<int, double>> values;
    ZeltCalcEntries entries;
    for (int r = 0; r < kCalcRows; ++r) {
      for (int p = 1; p <= kCalcPeriods; ++p) {
        values[r][kOrigin + p] = n * 0.5 + r + p;
        entries[r][kOrigin + p] = {"=" + std::to_string(p) + "*1.5", p * 1.5, "", changed, "planner"};
      }
    }
    document.archivedRowValues[{n, kCalculatedRowKind}] = std::move(values);
    document.calcEntries[n] = std::move(entries);
  }
}

using vantrel::bench::SecondsSince;

bool ArchiveAndLoad(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  CalcBenchDocument document;
  FillDocument(document, items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  std::vector<ZeltExternalType> types;
  for (const ZeltCalcRowDefinition& row : document.calcRows) types.push_back({row.name, 1, 0, 0, 1});
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(kOrigin, "Export calculated row formulae", true) ||
      !db.InputReads().WriteCalcGlobTypes(types) || !db.CalcRows().ExportCalcGlobDefinitions())
    return false;
  // The item rows are there before the archive (the item export writes them).
  if (!db.BeginTransaction("Bench items")) return false;
  for (int n = 0; n < items; ++n) {
    if (db.ItemRows().EnsureItem(n, true, true, false) <= 0) return false;
  }
  if (!db.CommitTransaction(false)) return false;
  auto start = std::chrono::steady_clock::now();
  if (!db.CalcRows().ExportCalcRowFormulae()) return false;
  state.counters["export_s"] = SecondsSince(start);
  document.calcEntries.clear();
  start = std::chrono::steady_clock::now();
  const int loaded = db.CalcRows().LoadLatestItemCalcRows();
  state.counters["load_s"] = SecondsSince(start);
  state.counters["entries"] = loaded;
  return loaded == items * kCalcRows * kCalcPeriods;
}

void BM_CalcRowsSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ArchiveAndLoad(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("the archive or its load failed");
    return false;
  });
}
BENCHMARK(BM_CalcRowsSqlite)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_CalcRowsPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ArchiveAndLoad(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("the archive or its load failed");
    return false;
  });
}
BENCHMARK(BM_CalcRowsPostgres)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vantrel::data
