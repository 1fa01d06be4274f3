// A fresh database per test on each system the tests can reach: an SQLite file in a
// temporary folder, and a new database on the private PostgreSQL server (skipped with the
// reason when no server can be started). Connections go through the program's own connect
// strings and OpenDatabaseConnection.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::data {

enum class TestBackend { SQLite, PostgreSql };

inline std::string BackendName(const ::testing::TestParamInfo<TestBackend>& info) {
  return info.param == TestBackend::SQLite ? "SQLite" : "PostgreSql";
}

class OdbcDatabaseTest : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    if (GetParam() == TestBackend::SQLite) {
      databaseFile_ = (folder_.path() / "test.db").string();
      connectString_ = BuildSqliteConnectString(databaseFile_, "", 0);
      ASSERT_FALSE(connectString_.empty()) << "the SQLite ODBC driver is not registered";
      connectString_ += SqliteOptions();
    } else {
      auto* server = platform::PrivatePostgresServer::Shared();
      if (server == nullptr)
        GTEST_SKIP() << "no PostgreSQL server: " << platform::PrivatePostgresServer::SkipReason();
      databaseName_ = server->CreateDatabase();
      connectString_ = server->ConnectString(databaseName_);
    }
    connection_ = std::make_unique<platform::OdbcConnection>();
    connection_->SetPrompt(prompt_);
    OpenDatabaseConnection(*connection_, connectString_);
    ASSERT_TRUE(connection_->IsOpen());
    kind_ = DetectDbms(*connection_);
  }

  // Further connect-string keys for the SQLite file ("FKSupport=yes;" ...).
  virtual std::string SqliteOptions() const { return {}; }

  platform::OdbcConnection& Db() { return *connection_; }
  // Another fresh database on the same system, for work between two databases.
  std::unique_ptr<platform::OdbcConnection> OpenSecondDatabase() {
    std::string connect;
    if (GetParam() == TestBackend::SQLite) {
      connect = BuildSqliteConnectString((folder_.path() / "second.db").string(), "", 0) + SqliteOptions();
    } else {
      auto* server = platform::PrivatePostgresServer::Shared();
      connect = server->ConnectString(server->CreateDatabase());
    }
    auto connection = std::make_unique<platform::OdbcConnection>();
    connection->SetPrompt(prompt_);
    OpenDatabaseConnection(*connection, connect);
    return connection;
  }
  bool IsSQLite() const { return GetParam() == TestBackend::SQLite; }
  // Runs the program's own SQL and fails the test when it does not run.
  void Run(const std::string& sql, const std::vector<platform::OdbcParam>& params = {}) {
    ASSERT_TRUE(ExecuteSql(Db(), sql, false, params)) << sql;
  }

  platform::TempDir folder_;
  std::string databaseFile_;
  std::string databaseName_;
  std::string connectString_;
  std::unique_ptr<platform::OdbcConnection> connection_;
  // What the database helpers told and asked on the connection.
  std::shared_ptr<platform::RecordingUserPrompt> prompt_ = std::make_shared<platform::RecordingUserPrompt>();
  DbmsKind kind_ = DbmsKind::Other;
};

} // namespace vantrel::data
