// Making a new or existing project database ready in one call, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <string>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_view_sql.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

namespace views = zelt_views;

// Brings a database without tables to a usable state through InitializeSchema, then checks the
// outcome by counting rows and looking up tables and views in the catalog. The fake document
// supplies the project data, and its state decides whether first rows are written: 2 gives them, 1
// leaves the tables empty. The tests run on both backends, except the commit count, which needs
// SQLite.
struct InitDocument : FakeZeltDbDocument {
  int state = 2;
  int DocumentState() const override { return state; }
};

// A new, empty database: no tables yet.
class ZeltSchemaInitTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it must be
    // asked for here; otherwise the lines below would go on without a usable backend.
    if (IsSkipped() || HasFatalFailure()) return;
    doc_.itemCount = 1;
    doc_.projectDocId = 5;
    doc_.title = "Fresh";
    doc_.attributes = {"Region", "Product"};
    db_ = std::make_unique<CZeltDb>(&doc_, &Db());
  }
  int Count(int tableId) { return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId)); }
  InitDocument doc_;
};

TEST_P(ZeltSchemaInitTest, AnEmptyDatabaseGetsTablesViewsAndFirstRowsOnce) {
  ASSERT_TRUE(ZeltDb().Schema().InitializeSchema(2)) << ::testing::PrintToString(Messages());
  for (const int tableId : ZeltDb().Schema().TableOrder())
    EXPECT_TRUE(ZeltDb().Schema().TableExists(tableId)) << tableId;
  EXPECT_TRUE(TableExists(Db(), ZeltDb().SqlTableName(views::kOverrides83)));
  EXPECT_EQ(Count(zelt::kSettings), 1);
  EXPECT_EQ(Count(zelt::kAttributes), 2);
  EXPECT_EQ(Count(zelt::kExport), 2) << "one export for the settings, one for the attributes";
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kExport) +
                                    " WHERE ExportComment = 'Initializing attributes'"),
            1);
  // A second run finds everything in place and adds nothing.
  ASSERT_TRUE(ZeltDb().Schema().InitializeSchema(2));
  EXPECT_EQ(Count(zelt::kSettings), 1);
  EXPECT_EQ(Count(zelt::kAttributes), 2);
  EXPECT_EQ(Count(zelt::kExport), 2);
}

TEST_P(ZeltSchemaInitTest, ANewDatabaseIsMadeReadyInOneCommitOnSQLite) {
  if (!IsSQLite()) GTEST_SKIP() << "the commit count is read from the SQLite file";
  // Only the difference is compared, so commits made while the fixture was set up do not count.
  const std::uint32_t before = SqliteCommitCount();
  ASSERT_TRUE(ZeltDb().Schema().InitializeSchema(2)) << ::testing::PrintToString(Messages());
  EXPECT_EQ(SqliteCommitCount(), before + 1) << "tables, views and first rows share one commit";
  EXPECT_EQ(Count(zelt::kSettings), 1);
  EXPECT_FALSE(ZeltDb().InCommitGroup());
}

TEST_P(ZeltSchemaInitTest, NotLoadedDocumentsGetNoRowsAndFailedTablesFail) {
  doc_.state = 1;
  ASSERT_TRUE(ZeltDb().Schema().InitializeSchema(2));
  EXPECT_EQ(Count(zelt::kSettings), 0);
  EXPECT_EQ(Count(zelt::kExport), 0);
  EXPECT_TRUE(TableExists(Db(), ZeltDb().SqlTableName(views::kHistory)));
  // A table that does not verify fails the whole, though the first rows are still written
  // into the tables there are.
  Run("DROP VIEW " + ZeltDb().SqlTableName(views::kOutliers));
  // The view had to go first: PostgreSQL refuses to drop a table while a view depends on it.
  Run("DROP TABLE " + Name(zelt::kOutliers));
  Run("CREATE TABLE " + Name(zelt::kOutliers) + " (Other INTEGER)");
  // The run in state 1 left no rows, so the counts below come from the next call alone, even
  // though that call returns false.
  doc_.state = 2;
  EXPECT_FALSE(ZeltDb().Schema().InitializeSchema(2));
  EXPECT_EQ(Count(zelt::kSettings), 1);
  EXPECT_EQ(Count(zelt::kAttributes), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSchemaInitTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
