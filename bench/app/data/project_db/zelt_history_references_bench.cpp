// What the reference checks cost the history export on PostgreSQL: the history of 10,000
// monthly end items (1,200,000 rows) written through the export's row writer in one
// transaction, once into the history table as the schema creates it (its triggers check the
// items and exports each statement refers to, once per statement) and once into a copy with
// the same columns and index but no references. SQLite, whose driver leaves such checks off
// unless the connect string asks for them, writes the same rows into its history table for
// comparison. Counters: the seconds of the write and the microseconds per row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "bench/app/data/elapsed_seconds.h"
#include "bench/app/data/project_db/bench_databases.h"
#include "bench/app/data/project_db/monthly_bench_document.h"

namespace vantrel::data {
namespace {

constexpr int kReferencingItems = 10000;

// The table the rows go into.
enum class HistoryTarget {
  AsCreated,        // the history table with its references
  WithoutReferences // a copy of its columns and index only (PostgreSQL)
};

using vantrel::bench::SecondsSince;

// The stored items' ids, the first kReferencingItems of them; empty when they cannot be read.
std::vector<std::int64_t> StoredItemIds(CZeltDb& db) {
  SqlQuery query(db.Connection());
  if (!query.Execute("SELECT ItemId FROM " + db.SqlTableName(zelt::kItems) + " ORDER BY ItemId", true) ||
      query.RowCount() < static_cast<std::size_t>(kReferencingItems))
    return {};
  std::vector<std::int64_t> ids;
  for (std::size_t row = 0; row < static_cast<std::size_t>(kReferencingItems); ++row)
    ids.push_back(query.GetInt(row, 0));
  return ids;
}

// The items stored and an export step begun, the history rows written and committed; false
// when a step fails.
bool WriteHistory(platform::OdbcConnection& connection, HistoryTarget target, benchmark::State& state) {
  bench::MonthlyBenchDocument document(kReferencingItems);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems() ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting history", true))
    return false;
  const std::vector<std::int64_t> ids = StoredItemIds(db);
  if (ids.empty()) return false;
  std::string table = db.SqlTableName(zelt::kHistory);
  if (target == HistoryTarget::WithoutReferences) {
    const std::string copy = table + "_unchecked";
    if (!db.ExecuteSql("CREATE TABLE " + copy + " (LIKE " + table + " INCLUDING INDEXES)", true))
      return false;
    table = copy;
  }
  std::vector<SqlColumnDef> columns;
  db.Schema().GetColumns(zelt::kHistory, columns);
  const auto start = std::chrono::steady_clock::now();
  if (!db.BeginTransaction("Begin export history")) return false;
  {
    ZeltRowWriter writer(db, table, columns,
                         ChooseRowInsertForm(db.GetDbmsKind(), GetDbmsVersion(connection)));
    const std::int64_t first = 12 * 2014 + 1;
    for (const std::int64_t id : ids) {
      for (int p = 0; p < bench::kMonthlyHistory; ++p) {
        if (!writer.Add({id, std::int64_t{db.ExportId()}, first + p, 100.0 + p % 12})) return false;
      }
    }
    if (!writer.Flush()) return false;
  }
  if (!db.CommitTransaction(false)) return false;
  const double seconds = SecondsSince(start);
  state.counters["write_s"] = seconds;
  state.counters["us_per_row"] =
      seconds * 1e6 / (static_cast<double>(kReferencingItems) * bench::kMonthlyHistory);
  return true;
}

void BM_HistoryRowsSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (WriteHistory(connection, HistoryTarget::AsCreated, state)) return true;
    state.SkipWithError("a step of the history write failed");
    return false;
  });
}
BENCHMARK(BM_HistoryRowsSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// range(0): 1 into the history table with its references, 0 into the copy without them.
void BM_HistoryRowsPostgres(benchmark::State& state) {
  const HistoryTarget target =
      state.range(0) != 0 ? HistoryTarget::AsCreated : HistoryTarget::WithoutReferences;
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (WriteHistory(connection, target, state)) return true;
    state.SkipWithError("a step of the history write failed");
    return false;
  });
}
BENCHMARK(BM_HistoryRowsPostgres)
    ->ArgName("references")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
