// Statements the connection keeps prepared (OdbcConnection::ExecutePrepared), on SQLite and
// PostgreSQL: the rows they write are those a statement run directly writes, a failed run is
// reported and the next one prepares afresh, and the kept statements survive transactions,
// a table made again and the connection's close.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/odbc/odbc_connection.h"
#include "platform/odbc/odbc_installer.h"
#include "platform/odbc/sqlite_driver_statements.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

enum class Backend { SQLite, PostgreSql };

constexpr const char* kInsert = "INSERT INTO Kept (Id, Amount, Label) VALUES (?, ?, ?)";

class OdbcPreparedTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    PrivateOdbcConfig::Ensure();
    if (GetParam() == Backend::SQLite) {
      connectString_ = "DRIVER={SQLite3};Database=" + (folder_.path() / "kept.db").string() + ";";
    } else {
      auto* server = PrivatePostgresServer::Shared();
      if (server == nullptr) GTEST_SKIP() << "no PostgreSQL server: " << PrivatePostgresServer::SkipReason();
      connectString_ = server->ConnectString(server->CreateDatabase("kept"));
    }
    connection_.Open(connectString_);
    for (const char* table : {"Kept", "Direct"})
      connection_.Execute(std::string("CREATE TABLE ") + table +
                          " (Id INTEGER PRIMARY KEY, Amount DOUBLE PRECISION, Label VARCHAR(4000))");
  }

  // Every row of the table in id order, each value as text ("<null>" for NULL).
  std::vector<std::string> Rows(const std::string& table) {
    OdbcStatement statement(connection_);
    statement.ExecuteDirect("SELECT Id, Amount, Label FROM " + table + " ORDER BY Id");
    std::vector<std::string> rows;
    while (statement.Fetch()) {
      const auto id = statement.GetInteger(1);
      const auto amount = statement.GetDouble(2);
      const auto label = statement.GetText(3);
      rows.push_back(std::to_string(id.value_or(-1)) + "|" +
                     (amount ? std::to_string(*amount) : std::string("<null>")) + "|" +
                     label.value_or("<null>"));
    }
    return rows;
  }

  TempDir folder_;
  std::string connectString_;
  OdbcConnection connection_;
};

// Values of every kind, texts that outgrow the bound buffer and NULLs, in one kept statement.
TEST_P(OdbcPreparedTest, RowsThroughAKeptStatementAreThoseOfDirectStatements) {
  for (std::int64_t id = 1; id <= 120; ++id) {
    const OdbcParam amount = id % 7 == 0 ? OdbcParam(OdbcNull{8}) : OdbcParam(static_cast<double>(id) / 8.0);
    const OdbcParam label = id % 5 == 0 ? OdbcParam(OdbcNull{})
                                        : OdbcParam(std::string(static_cast<std::size_t>(id) * 3, 'x') + "é");
    connection_.ExecutePrepared(kInsert, {id, amount, label});
    connection_.Execute("INSERT INTO Direct (Id, Amount, Label) VALUES (?, ?, ?)", {id, amount, label});
  }
  EXPECT_EQ(connection_.PreparedStatementCount(), 1u);
  const std::vector<std::string> kept = Rows("Kept");
  ASSERT_EQ(kept.size(), 120u);
  EXPECT_EQ(kept, Rows("Direct"));
  EXPECT_EQ(kept[6], "7|<null>|" + std::string(21, 'x') + "é");
  EXPECT_EQ(kept[4], "5|0.625000|<null>");
}

// Plain ASCII texts and texts with other characters in turn, growing past the bound buffer
// and shrinking again, arrive as they were sent.
TEST_P(OdbcPreparedTest, AsciiAndOtherTextsInTurnArriveAsSent) {
  std::vector<std::string> sent;
  for (std::int64_t id = 1; id <= 40; ++id) {
    const auto size = static_cast<std::size_t>(id % 9 == 0 ? 1 : id * 47);
    std::string label(size, static_cast<char>('a' + id % 26));
    if (id % 2 == 0) label += id % 4 == 0 ? "\xE5\xA4\xA7\xF0\x9F\x98\x80" : "\xC3\xA9";
    sent.push_back(label);
    connection_.ExecutePrepared(kInsert, {id, 0.5, label});
  }
  const std::vector<std::string> rows = Rows("Kept");
  ASSERT_EQ(rows.size(), sent.size());
  for (std::size_t n = 0; n < rows.size(); ++n)
    EXPECT_EQ(rows[n], std::to_string(n + 1) + "|0.500000|" + sent[n]) << "row " << n + 1;
}

TEST_P(OdbcPreparedTest, AFailedRunIsReportedAndTheNextOnePreparesAfresh) {
  connection_.ExecutePrepared(kInsert, {std::int64_t{1}, 1.5, std::string("one")});
  // The same key again: the database refuses the row and the caller learns it.
  EXPECT_THROW(connection_.ExecutePrepared(kInsert, {std::int64_t{1}, 2.5, std::string("again")}), OdbcError);
  EXPECT_EQ(connection_.PreparedStatementCount(), 0u);
  connection_.ExecutePrepared(kInsert, {std::int64_t{2}, 2.5, std::string("two")});
  EXPECT_EQ(Rows("Kept"), (std::vector<std::string>{"1|1.500000|one", "2|2.500000|two"}));
}

TEST_P(OdbcPreparedTest, KeepsTheMostRecentTextsUpToTheLimit) {
  const std::size_t texts = OdbcConnection::kPreparedStatementLimit + 3;
  for (std::size_t n = 0; n < texts; ++n) {
    // Each text differs by its spacing only; all write the same table.
    const std::string sql =
        "INSERT INTO Kept (Id, Amount, Label)" + std::string(n + 1, ' ') + "VALUES (?, ?, ?)";
    connection_.ExecutePrepared(sql, {static_cast<std::int64_t>(n), 0.0, std::string("t")});
  }
  EXPECT_EQ(connection_.PreparedStatementCount(), OdbcConnection::kPreparedStatementLimit);
  // The first text was dropped: running it again prepares it again and still writes.
  connection_.ExecutePrepared("INSERT INTO Kept (Id, Amount, Label) VALUES (?, ?, ?)",
                              {std::int64_t{1000}, 0.0, std::string("again")});
  EXPECT_EQ(Rows("Kept").size(), texts + 1);
}

TEST_P(OdbcPreparedTest, KeptStatementsOutliveTransactionsATableMadeAgainAndAClose) {
  connection_.BeginTransaction();
  connection_.ExecutePrepared(kInsert, {std::int64_t{1}, 1.0, std::string("committed")});
  connection_.Commit();
  connection_.BeginTransaction();
  connection_.ExecutePrepared(kInsert, {std::int64_t{2}, 2.0, std::string("rolled back")});
  connection_.Rollback();
  connection_.ExecutePrepared(kInsert, {std::int64_t{3}, 3.0, std::string("after")});
  EXPECT_EQ(Rows("Kept"), (std::vector<std::string>{"1|1.000000|committed", "3|3.000000|after"}));

  // The table dropped and made again: the kept statement writes into the new one.
  connection_.Execute("DROP TABLE Kept");
  connection_.Execute(
      "CREATE TABLE Kept (Id INTEGER PRIMARY KEY, Amount DOUBLE PRECISION, Label VARCHAR(4000))");
  connection_.ExecutePrepared(kInsert, {std::int64_t{4}, 4.0, std::string("new table")});
  EXPECT_EQ(Rows("Kept"), (std::vector<std::string>{"4|4.000000|new table"}));

  // Closing frees the kept statements; the connection opened again prepares anew.
  connection_.Close();
  EXPECT_EQ(connection_.PreparedStatementCount(), 0u);
  connection_.Open(connectString_);
  connection_.ExecutePrepared(kInsert, {std::int64_t{5}, 5.0, std::string("reopened")});
  EXPECT_EQ(Rows("Kept").size(), 2u);
}

// A statement that writes rows, kept prepared, runs with its own values each time whatever
// form the driver is handed: updates and deletes by key, a REPLACE, and a lower-case insert.
TEST_P(OdbcPreparedTest, KeptUpdatesDeletesAndLowerCaseInsertsWriteWhatTheySay) {
  for (std::int64_t id = 1; id <= 6; ++id)
    connection_.ExecutePrepared("insert into Kept (Id, Amount, Label) values (?, ?, ?)",
                                {id, static_cast<double>(id), std::string("row")});
  for (std::int64_t id = 2; id <= 6; id += 2)
    connection_.ExecutePrepared("UPDATE Kept SET Label = ? WHERE Id = ?", {std::string("even"), id});
  connection_.ExecutePrepared("DELETE FROM Kept WHERE Id = ?", {std::int64_t{3}});
  connection_.ExecutePrepared("  DELETE FROM Kept WHERE Id = ?", {std::int64_t{5}});
  EXPECT_EQ(Rows("Kept"), (std::vector<std::string>{"1|1.000000|row", "2|2.000000|even", "4|4.000000|even",
                                                    "6|6.000000|even"}));
  EXPECT_EQ(connection_.PreparedStatementCount(), 4u);
}

// A prepared statement without markers runs when executed, in a transaction and outside
// one (the SQLite driver would only start a statement it takes for a query, and run it at
// the first fetch).
TEST_P(OdbcPreparedTest, APreparedStatementWithoutMarkersWritesItsRow) {
  OdbcStatement statement(connection_);
  statement.Prepare("INSERT INTO Kept (Id, Amount, Label) VALUES (1, 0.5, 'fixed ?')");
  statement.Execute({});
  connection_.BeginTransaction();
  OdbcStatement inTransaction(connection_);
  inTransaction.Prepare("UPDATE Kept SET Amount = 2.5 WHERE Id = 1");
  inTransaction.Execute({});
  connection_.Commit();
  EXPECT_EQ(Rows("Kept"), (std::vector<std::string>{"1|2.500000|fixed ?"}));
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& param) {
  return param.param == Backend::SQLite ? "SQLite" : "PostgreSql";
}

INSTANTIATE_TEST_SUITE_P(Backends, OdbcPreparedTest, ::testing::Values(Backend::SQLite, Backend::PostgreSql),
                         BackendName);

} // namespace
} // namespace vantrel::platform

namespace vantrel::platform {
namespace {

// The SQLite driver, traced: a statement that writes a row per run is compiled once, not
// once per row (the trace names each compile).
TEST(OdbcSqliteDriver, AKeptStatementThatWritesRowsIsCompiledOnce) {
  PrivateOdbcConfig::Ensure();
  TempDir folder;
  const auto trace = folder.path() / "driver.trace";
  OdbcConnection connection;
  connection.Open("DRIVER={SQLite3};Database=" + (folder.path() / "traced.db").string() +
                  ";Tracefile=" + trace.string() + ";");
  connection.Execute(
      "CREATE TABLE Kept (Id INTEGER PRIMARY KEY, Amount DOUBLE PRECISION, Label VARCHAR(4000))");
  for (std::int64_t id = 1; id <= 50; ++id)
    connection.ExecutePrepared(kInsert, {id, 0.25, std::string("traced")});
  for (std::int64_t id = 1; id <= 50; id += 7)
    connection.ExecutePrepared("UPDATE Kept SET Amount = ? WHERE Id = ?", {1.5, id});
  connection.Close();

  std::ifstream in(trace);
  ASSERT_TRUE(in.good()) << "the driver wrote no trace to " << trace;
  int compiles = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("sqlite3_prepare") != std::string::npos &&
        (line.find("INSERT INTO Kept") != std::string::npos || line.find("UPDATE Kept") != std::string::npos))
      ++compiles;
  }
  EXPECT_EQ(compiles, 2);
}

// With the driver's step mode on, a statement it takes for a query and that has no markers
// only starts at SQLExecute and runs at the first fetch; a prepared write without markers
// still writes its row.
TEST(OdbcSqliteDriver, AWriteWithoutMarkersRunsInTheDriversStepMode) {
  PrivateOdbcConfig::Ensure();
  TempDir folder;
  OdbcConnection connection;
  connection.Open("DRIVER={SQLite3};Database=" + (folder.path() / "stepped.db").string() + ";StepAPI=1;");
  connection.Execute("CREATE TABLE Kept (Id INTEGER PRIMARY KEY, Label VARCHAR(40))");
  OdbcStatement statement(connection);
  statement.Prepare("INSERT INTO Kept (Id, Label) VALUES (1, 'no markers')");
  statement.Execute({});
  connection.ExecutePrepared("INSERT INTO Kept (Id, Label) VALUES (?, ?)",
                             {std::int64_t{2}, std::string("two")});
  OdbcStatement count(connection);
  count.ExecuteDirect("SELECT COUNT(*) FROM Kept");
  ASSERT_TRUE(count.Fetch());
  EXPECT_EQ(count.GetInteger(1), 2);
}

// Which statements are given the form the driver compiles once, and which driver needs it.
TEST(OdbcSqliteDriver, OnlyStatementsThatWriteRowsTakeTheCompiledOnceForm) {
  const std::string prefix = "WITH vantrel_compiled_once(n) AS (SELECT 1) ";
  const struct {
    const char* sql;
    bool rewritten;
  } kCases[] = {
      {"INSERT INTO T VALUES (?)", true},
      {"insert into T values (?)", true},
      {"  UPDATE T SET A = ?", true},
      {"DELETE FROM T WHERE A = ?", true},
      {"REPLACE INTO T VALUES (?)", true},
      {"SELECT A FROM T WHERE A = ?", false},
      {"CREATE TABLE T (A INT)", false},
      {"-- note\nINSERT INTO T VALUES (?)", false},
      {"INSERTED", false},
      {"", false},
      {"INSERT INTO T VALUES (1)", false},
      {"INSERT INTO T VALUES ('?', \"?\", `?`, [?]) -- ?", false},
      {"INSERT INTO T VALUES ('it''s', ?)", true},
      {"DELETE FROM T /* ? */ WHERE A = ?", true},
      {"DELETE FROM T /*/ ? */ WHERE A = 1", false},
  };
  for (const auto& c : kCases) {
    const std::string form = CompiledOnceForm(c.sql);
    EXPECT_EQ(form, c.rewritten ? prefix + c.sql : std::string(c.sql)) << c.sql;
  }
  EXPECT_TRUE(DriverCompilesOnlyQueriesOnce("sqlite3odbc.so"));
  EXPECT_TRUE(DriverCompilesOnlyQueriesOnce("libsqlite3odbc-0.9998.so"));
  EXPECT_FALSE(DriverCompilesOnlyQueriesOnce("psqlodbcw.so"));
  EXPECT_FALSE(DriverCompilesOnlyQueriesOnce(""));
}

} // namespace
} // namespace vantrel::platform
