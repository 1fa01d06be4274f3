// A statement that does not return, stopped from another thread through the cancel point on
// SQLite and PostgreSQL (skipped, saying why, where the server cannot start): the running
// call fails, and the connection runs the next statement.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/odbc/odbc_cancel_point.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

enum class Backend { SQLite, PostgreSql };

constexpr const char* kEndless =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT COUNT(*) FROM n";

class OdbcCancelTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    PrivateOdbcConfig::Ensure();
    if (GetParam() == Backend::SQLite) {
      connection_.Open("DRIVER={SQLite3};Database=" + (folder_.path() / "cancel.db").string() + ";");
    } else {
      auto* server = PrivatePostgresServer::Shared();
      if (server == nullptr) GTEST_SKIP() << "no PostgreSQL server: " << PrivatePostgresServer::SkipReason();
      connection_.Open(server->ConnectString(server->CreateDatabase("cancel")));
    }
  }
  TempDir folder_;
  OdbcConnection connection_;
};

TEST_P(OdbcCancelTest, ACancelFromAnotherThreadStopsTheRunningStatement) {
  OdbcCancelPoint point;
  std::atomic<bool> done{false};
  bool failed = false;
  OdbcStatement statement(connection_);
  std::thread worker([&] {
    const ArmedStatement armed(point, statement);
    try {
      if (armed.Armed()) statement.ExecuteDirect(kEndless);
    } catch (const OdbcError&) {
      failed = true;
    }
    done.store(true);
  });
  while (!point.Running() && !done.load()) std::this_thread::yield();
  // A request that reaches the driver before the statement does is lost: ask until it ends.
  while (!done.load()) {
    point.Cancel();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  worker.join();
  EXPECT_TRUE(failed) << "the statement ended on its own";
  EXPECT_TRUE(point.Cancelled());
  EXPECT_FALSE(point.Running());
  OdbcStatement next(connection_);
  next.ExecuteDirect("SELECT 41 + 1");
  ASSERT_TRUE(next.Fetch());
  EXPECT_EQ(next.GetInteger(1), 42);
}

INSTANTIATE_TEST_SUITE_P(Backends, OdbcCancelTest, ::testing::Values(Backend::SQLite, Backend::PostgreSql),
                         [](const ::testing::TestParamInfo<Backend>& backend) {
                           return backend.param == Backend::SQLite ? "SQLite" : "PostgreSql";
                         });

// A cancel asked before the statement is armed keeps it from starting.
TEST(OdbcCancelPointTest, ACancelBeforeArmingRefusesTheStatement) {
  PrivateOdbcConfig::Ensure();
  TempDir folder;
  OdbcConnection connection;
  connection.Open("DRIVER={SQLite3};Database=" + (folder.path() / "early.db").string() + ";");
  OdbcStatement statement(connection);
  OdbcCancelPoint point;
  point.Cancel();
  const ArmedStatement armed(point, statement);
  EXPECT_FALSE(armed.Armed());
  EXPECT_TRUE(point.Running()) << "armed all the same, so a late cancel still reaches it";
}

} // namespace
} // namespace vantrel::platform
