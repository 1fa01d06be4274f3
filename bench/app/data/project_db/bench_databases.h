// The databases the project-database benchmarks run on: a fresh SQLite file, or a new
// database on the private PostgreSQL server (the benchmark is skipped with the reason when
// none starts). Each runs the body once per iteration on an open connection.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::data::bench {

template <typename Body>
void RunOnSqlite(benchmark::State& state, Body body) {
  platform::PrivateOdbcConfig::Ensure();
  for (auto _ : state) {
    platform::TempDir folder;
    platform::OdbcConnection connection;
    OpenDatabaseConnection(connection,
                           BuildSqliteConnectString((folder.path() / "bench.db").string(), "", 0));
    if (!connection.IsOpen()) {
      state.SkipWithError("the SQLite ODBC driver could not open the database");
      return;
    }
    if (!body(connection)) return;
  }
}

template <typename Body>
void RunOnPostgres(benchmark::State& state, Body body) {
  platform::PrivateOdbcConfig::Ensure();
  auto* server = platform::PrivatePostgresServer::Shared();
  if (server == nullptr) {
    state.SkipWithError(("no PostgreSQL server: " + platform::PrivatePostgresServer::SkipReason()).c_str());
    return;
  }
  for (auto _ : state) {
    platform::OdbcConnection connection;
    OpenDatabaseConnection(connection, server->ConnectString(server->CreateDatabase("bench")));
    if (!connection.IsOpen()) {
      state.SkipWithError("the PostgreSQL ODBC driver could not connect");
      return;
    }
    if (!body(connection)) return;
  }
}

} // namespace vantrel::data::bench
