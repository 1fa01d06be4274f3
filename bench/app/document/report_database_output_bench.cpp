// The numeric output of a large project into a table of the output database: monthly items
// with 60 history periods and a horizon of 12 (72 rows an item), written through
// the output channel of the real document (WriteReportOdbc) into a new SQLite file or into a
// database of the private PostgreSQL server (skipped, saying why, where it cannot start).
// Goal: 100,000 items under 60 s on SQLite; PostgreSQL is reported.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/exports/report_database_output.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/postgres_server.h"

namespace vantrel {
namespace {

constexpr int kDatabaseOutputPeriods = 60;
constexpr int kHorizon = 12;

const std::filesystem::path& Folder() {
  static const std::filesystem::path path = bench::MakeBenchFolder("dboutput-bench");
  return path;
}

// range(0): items; range(1): 0 SQLite file, 1 PostgreSQL.
void BM_NumericOutputToDatabase(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string connect;
  if (state.range(1) == 0) {
    connect =
        data::BuildSqliteConnectString((Folder() / ("out-" + std::to_string(count) + ".db")).string(), "", 2);
  } else if (platform::PrivatePostgresServer* server = platform::PrivatePostgresServer::Shared()) {
    connect = server->ConnectString(server->CreateDatabase("dboutput"));
  } else {
    state.SkipWithError(("no PostgreSQL server: " + platform::PrivatePostgresServer::SkipReason()).c_str());
    return;
  }
  const std::filesystem::path project = Folder() / ("project-" + std::to_string(count));
  std::filesystem::create_directories(project);
  const auto doc = bench::MakeBenchDocument(
      project, bench::MonthlyItemsFile(Folder(), count, kDatabaseOutputPeriods).string());
  doc->Options().Horizon = kHorizon;
  bench::ReadBenchDocument(*doc);
  std::vector<int> items;
  // The items as read: the output's rows run over the history and the horizon.
  for (int i = 0; i < doc->GetMainItemCount(); ++i)
    if (doc->GetItem(i)->IsDefinedEndItem()) items.push_back(i);
  doc->Options().DropOutputTable = 1;
  for (auto _ : state) {
    if (WriteReportOdbc(*doc, items, "bench_output", connect) != 0)
      state.SkipWithError("the numeric output was not written");
  }
  state.counters["items"] = static_cast<double>(items.size());
  platform::OdbcConnection output;
  data::OpenDatabaseConnection(output, connect);
  data::DbValue rows;
  if (data::QueryScalar(output, "SELECT COUNT(*) FROM bench_output", rows))
    state.counters["rows"] = data::DBVariantToDouble(rows);
}
BENCHMARK(BM_NumericOutputToDatabase)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
} // namespace vantrel
