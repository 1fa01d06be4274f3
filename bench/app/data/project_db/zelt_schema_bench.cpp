// Making a new SQLite project database ready: every table and reporting view of a project
// with five hierarchy levels, as the first read of a new project does. Counters: the
// commits the file took (its change counter) and the seconds of the whole.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/project_db/bench_databases.h"

namespace vantrel::data {
namespace {

constexpr int kLevels = 5;

// The SQLite file change counter: the four big-endian bytes at offset 24 of the header,
// which every committed write transaction increments.
std::uint32_t CommitCount(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[28] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (in.gcount() != sizeof header) return 0;
  return static_cast<std::uint32_t>(header[24]) << 24 | static_cast<std::uint32_t>(header[25]) << 16 |
         static_cast<std::uint32_t>(header[26]) << 8 | static_cast<std::uint32_t>(header[27]);
}

void BM_NewSqliteProjectDatabase(benchmark::State& state) {
  std::uint32_t commits = 0;
  double seconds = 0;
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    const std::string file = GetSqliteDbFile(connection.ConnectString());
    const std::uint32_t before = CommitCount(file);
    const auto started = std::chrono::steady_clock::now();
    CZeltDb db(nullptr, &connection);
    if (!db.Schema().InitializeSchema(kLevels)) {
      state.SkipWithError("the schema was not made");
      return false;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    commits = CommitCount(file) - before;
    return true;
  });
  state.counters["commits"] = commits;
  state.counters["seconds"] = seconds;
}
BENCHMARK(BM_NewSqliteProjectDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace vantrel::data
