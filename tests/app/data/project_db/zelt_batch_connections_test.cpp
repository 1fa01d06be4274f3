// Batches written side by side on extra connections to a PostgreSQL database: they commit in
// their order, so a batch written ahead of a failing one is rolled back with it, and only the
// first failing batch's messages are shown, on the project connection's prompt.
#include "app/data/project_db/exports/zelt_batch_connections.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "app/data/odbc/sql_query.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {
namespace {

class ZeltBatchConnectionsTest : public OdbcDatabaseTest {
 protected:
  void SetUp() override {
    OdbcDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Run("CREATE TABLE batch_rows (batch INTEGER PRIMARY KEY, pid INTEGER)");
  }

  std::set<int> Column(const std::string& column) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT " + column + " FROM batch_rows", true));
    std::set<int> values;
    for (std::size_t row = 0; row < query.RowCount(); ++row) values.insert(query.GetInt(row, 0));
    return values;
  }
};

// Batch 0 waits before it writes, so the batches after it are written ahead of it; batches
// 2 and 3 fail, each with its own statement.
ZeltBatchConnections::BatchWriter Writer(std::set<std::size_t> failing) {
  return [failing](std::size_t batch, platform::OdbcConnection& connection) {
    if (batch == 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (failing.contains(batch))
      return ExecuteSql(connection,
                        "INSERT INTO missing_table_of_batch_" + std::to_string(batch) + " VALUES (1)", true);
    return ExecuteSql(
        connection, "INSERT INTO batch_rows VALUES (" + std::to_string(batch) + ", pg_backend_pid())", true);
  };
}

TEST_P(ZeltBatchConnectionsTest, EveryBatchCommitsOverTheExtraConnections) {
  const auto connections = ZeltBatchConnections::Open(Db(), 3);
  ASSERT_NE(connections, nullptr);
  EXPECT_EQ(connections->Count(), 3U);
  EXPECT_EQ(connections->WriteInOrder(6, Writer({})), BatchOutcome::Committed);
  EXPECT_EQ(Column("batch"), (std::set<int>{0, 1, 2, 3, 4, 5}));
  const std::set<int> writers = Column("pid");
  EXPECT_FALSE(writers.contains(QueryIntValue(Db(), "SELECT pg_backend_pid()", {})));
  EXPECT_GE(writers.size(), 2U) << "batch 0 waits while the others are written beside it";
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_P(ZeltBatchConnectionsTest, TheFirstFailingBatchEndsTheStepAndOnlyItsMessageIsShown) {
  const auto connections = ZeltBatchConnections::Open(Db(), 4);
  ASSERT_NE(connections, nullptr);
  EXPECT_EQ(connections->WriteInOrder(6, Writer({2, 3})), BatchOutcome::RolledBack);
  EXPECT_EQ(Column("batch"), (std::set<int>{0, 1})) << "the batches written ahead are rolled back";
  const auto messages = prompt_->Messages();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].text.find("missing_table_of_batch_2"), std::string::npos) << messages[0].text;
  // The connections are ready for another step.
  EXPECT_EQ(connections->WriteInOrder(1,
                                      [](std::size_t, platform::OdbcConnection& connection) {
                                        return ExecuteSql(connection, "INSERT INTO batch_rows VALUES (9, 0)",
                                                          true);
                                      }),
            BatchOutcome::Committed);
  EXPECT_TRUE(Column("batch").contains(9));
}

TEST_P(ZeltBatchConnectionsTest, AFirstBatchThatFailsCommitsNothing) {
  const auto connections = ZeltBatchConnections::Open(Db(), 2);
  ASSERT_NE(connections, nullptr);
  EXPECT_EQ(connections->WriteInOrder(4, Writer({0})), BatchOutcome::RolledBack);
  EXPECT_TRUE(Column("batch").empty());
  ASSERT_EQ(prompt_->Messages().size(), 1U);
}

// The extra connections are PostgreSQL's: SQLite has one writer at a time.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltBatchConnectionsTest, ::testing::Values(TestBackend::PostgreSql),
                         BackendName);

} // namespace
} // namespace vantrel::data
