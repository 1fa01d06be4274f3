// External-data values archived at one forecast origin and read back: 10,000 end items
// with 3 external-data types of 72 periods each (2,160,000 values), written by
// ZeltInputReads::ExportExternalDataValues and read by ZeltInputReads::ReadExternalDataValues. SQLite (a
// file) and PostgreSQL (the private test server; skipped with a message when none starts). Counters: the
// seconds of the write and of the read. Goals on SQLite: write under 10 s, read under 5 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "tests/app/data/project_db/fake_zelt_db_document.h"

namespace vantrel::data {
namespace {

constexpr int kTypes = 3;
constexpr int kRowValuePeriods = 72;
constexpr int kOrigin = 2023 * 12 + 12;
constexpr int kExternalRows = 3;

// Items North-<n mod 50> > Item-<n>, each with its item row id n + 1 stored already.
void FillDocument(FakeZeltDbDocument& document, int items) {
  document.maxDepth = 1;
  document.itemCount = items;
  document.projectDocId = 11;
  document.title = "Bench";
  for (int n = 0; n < items; ++n) {
    ZeltItemRecord item;
    item.levelKeys = {"North-" + std::to_string(n % 50), "Item-" + std::to_string(n)};
    document.items.push_back(item);
    std::map<int, std::map<int, double>> values;
    for (int t = 0; t < kTypes; ++t) {
      for (int p = 1; p <= kRowValuePeriods; ++p)
        values[t][kOrigin - kRowValuePeriods / 2 + p] = n * 0.5 + t + p;
    }
    document.archivedRowValues[{n, kExternalRows}] = std::move(values);
  }
  document.archivedRows[kExternalRows] = {{"Price", true}, {"Promotion", true}, {"Display", false}};
}

using vantrel::bench::SecondsSince;

bool ArchiveAndReadBack(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  FakeZeltDbDocument document;
  FillDocument(document, items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(kOrigin, "Exporting external types", true) ||
      !db.InputReads().ExportExternalTypes(
          4, {{"Price", 1, 0, 0}, {"Promotion", 1, 0, 0}, {"Display", 1, 0, 0}}))
    return false;
  // The item rows are there before the archive (the item export writes them).
  if (!db.BeginTransaction("Bench items")) return false;
  for (int n = 0; n < items; ++n) {
    if (db.ItemRows().EnsureItem(n, true, true, false) <= 0) return false;
  }
  if (!db.CommitTransaction(false)) return false;
  auto start = std::chrono::steady_clock::now();
  if (!db.InputReads().ExportExternalDataValues(kOrigin)) return false;
  state.counters["write_s"] = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  ZeltInputReads::InputSeriesMap records;
  if (!db.InputReads().ReadExternalDataValues(records) ||
      records.size() != static_cast<std::size_t>(items * kTypes))
    return false;
  state.counters["read_s"] = SecondsSince(start);
  state.counters["values"] = static_cast<double>(items) * kTypes * kRowValuePeriods;
  return true;
}

void BM_RowValuesSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ArchiveAndReadBack(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("the archive or its read failed");
    return false;
  });
}
BENCHMARK(BM_RowValuesSqlite)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_RowValuesPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ArchiveAndReadBack(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("the archive or its read failed");
    return false;
  });
}
BENCHMARK(BM_RowValuesPostgres)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vantrel::data
