// What only SQLite files offer, and the connect strings and data sources the program builds
// for them, against the Debian SQLite 3 ODBC driver under a private ODBC configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/odbc_drivers.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {
namespace {

class SqliteDatabaseTest : public OdbcDatabaseTest {};

TEST_P(SqliteDatabaseTest, ListsTablesAndViewsAndReadsViewQueries) {
  Run("CREATE TABLE t (a INTEGER)");
  Run("CREATE VIEW v AS select a from t");
  Run("CREATE VIEW \"it's\" AS SELECT a FROM t WHERE a > 1");
  std::vector<std::string> names;
  ASSERT_TRUE(ListSqliteObjects(Db(), names, true));
  EXPECT_EQ(names, std::vector<std::string>{"t"});
  ASSERT_TRUE(ListSqliteObjects(Db(), names, false));
  EXPECT_EQ(names, (std::vector<std::string>{"v", "it's"}));

  std::string query;
  ASSERT_TRUE(GetSqliteViewQuery(Db(), "v", query));
  EXPECT_EQ(query, "select a from t");
  ASSERT_TRUE(GetSqliteViewQuery(Db(), "it's", query)); // the name goes in as a parameter
  EXPECT_EQ(query, "SELECT a FROM t WHERE a > 1");
  EXPECT_FALSE(GetSqliteViewQuery(Db(), "v' OR '1'='1", query));
  EXPECT_TRUE(query.empty());

  std::vector<CTableInfo> tables;
  ASSERT_TRUE(ListTablesAndViews(Db(), tables));
  EXPECT_EQ(tables.size(), 3u);
}

TEST_P(SqliteDatabaseTest, ReadsCatalogStatementsWhole) {
  // The catalog's sql column holds statements of any length.
  std::string columns;
  for (int i = 0; i < 400; ++i) columns += (i ? ", c" : "c") + std::to_string(i) + " INTEGER";
  Run("CREATE TABLE wide (" + columns + ")");
  EXPECT_EQ(QueryTextValue(Db(), "SELECT sql FROM sqlite_master WHERE name = ?", {std::string("wide")}),
            "CREATE TABLE wide (" + columns + ")");
}

TEST_P(SqliteDatabaseTest, BuiltConnectStringsConnectOnDebian) {
  EXPECT_TRUE(IsOdbcDriverInstalled("sqlite", "odbc"));
  EXPECT_FALSE(IsOdbcDriverInstalled("devart", "sqlite"));
  // The stored string names the Windows driver; opening maps it to the installed one.
  EXPECT_NE(connectString_.find("DRIVER=SQLite3 ODBC Driver;"), std::string::npos);
  EXPECT_EQ(connectString_.rfind("ODBC;", 0), 0u);

  // The driver cannot take a ";" inside a value: no string is built rather than a wrong one.
  EXPECT_EQ(BuildSqliteConnectString((folder_.path() / "a;b.db").string(), "", 0), "");
  EXPECT_EQ(BuildSqliteConnectString((folder_.path() / "x.db").string(), "p;DRIVER=x", 0), "");

  // A prefix in lower case is dropped too; the file is made on first use.
  const std::string file = (folder_.path() / "x.db").string();
  std::string text = BuildSqliteConnectString(file, "", 0);
  text.replace(0, 5, "odbc;");
  platform::OdbcConnection connection;
  OpenDatabaseConnection(connection, text);
  ASSERT_TRUE(connection.IsOpen());
  ASSERT_TRUE(ExecuteSql(connection, "CREATE TABLE z (a INTEGER)", false));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(GetDatabaseFileName(connection), "x.db");

  // A password is added to the string only when there is one.
  EXPECT_EQ(BuildSqliteConnectString(file, "", 0).find("Password"), std::string::npos);
  EXPECT_NE(BuildSqliteConnectString(file, "pw", 0).find("Password=pw;"), std::string::npos);

  platform::OdbcConnection missing;
  OpenDatabaseConnection(missing, "ODBC;DRIVER={No Such Driver};Database=x");
  EXPECT_FALSE(missing.IsOpen());
  // A failed connection's message never repeats the connect string's password.
  try {
    missing.Open("DRIVER={No Such Driver};UID=me;PWD=hunter2;");
    ADD_FAILURE() << "connected without a driver";
  } catch (const platform::OdbcError& error) {
    EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
  }
}

TEST_P(SqliteDatabaseTest, CreatesUserDataSourcesWithoutPasswords) {
  const std::string dsn = "VantrelTest" + std::to_string(::getpid());
  const std::string source = connectString_ + "PWD=hunter2;";
  platform::RecordingUserPrompt prompt;
  ASSERT_TRUE(CreateUserDsn(source, dsn, prompt));
  std::stringstream ini;
  ini << std::ifstream(platform::PrivateOdbcConfig::Ensure().UserIni()).rdbuf();
  EXPECT_NE(ini.str().find("[" + dsn + "]"), std::string::npos);
  EXPECT_EQ(ini.str().find("hunter2"), std::string::npos);

  platform::OdbcConnection connection;
  OpenDatabaseConnection(connection, "ODBC;DSN=" + dsn + ";");
  ASSERT_TRUE(connection.IsOpen());
  EXPECT_EQ(GetDatabaseFileName(connection), "test.db");

  EXPECT_FALSE(CreateUserDsn("Database=x.db;", "NoDriver", prompt)); // no driver named
  EXPECT_FALSE(CreateUserDsn(connectString_ + "Extra=a\nDriver=evil.so;", dsn + "2", prompt));
  EXPECT_EQ(prompt.Messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteDatabaseTest, ::testing::Values(TestBackend::SQLite), BackendName);

} // namespace
} // namespace vantrel::data
