/*
 * Checks on SQLite and PostgreSQL how a query result or a whole table lands in a CSheetTable. The
 * fixture creates Items with one full row and one mostly NULL row, and the tests read the cells
 * back by position. The two calls differ in origin: QueryToSheetTable puts its headings in row 1
 * from column 1, TableToSheetTable in row 0 from column 0.
 */
#include "app/data/tables/query_to_sheet.h"

#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {
namespace {

class QueryToSheetTest : public OdbcDatabaseTest {
 protected:
  void SetUp() override {
    OdbcDatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so this one must
    // stop by itself before it runs statements.
    if (IsSkipped() || HasFatalFailure()) return;
    Run("CREATE TABLE Items (Name VARCHAR(20), Qty INTEGER, Price FLOAT, Day TIMESTAMP)");
    Run("INSERT INTO Items VALUES ('Bolt', 3, 1.25, '2024-02-03 04:05:00')");
    Run("INSERT INTO Items VALUES (NULL, 4, NULL, NULL)");
  }
};

TEST_P(QueryToSheetTest, QueryHeadingsFromRowOneAndTypedCells) {
  app::CSheetTable sheet;
  ASSERT_TRUE(QueryToSheetTable(
      Db(), "SELECT t.Name AS \"t.Name\", t.Qty, t.Price, t.Day FROM Items t ORDER BY t.Qty", sheet, 3));
  EXPECT_EQ(sheet.FindCell(1, 1)->text, "Name") << "the part after the first point";
  // PostgreSQL folds unquoted names to lower case and SQLite keeps them as written, so only the
  // quoted alias above can be compared exactly.
  EXPECT_EQ(app::ToLowerAscii(sheet.FindCell(1, 2)->text), "qty");
  EXPECT_EQ(sheet.GetFirstRow(), 1);
  EXPECT_EQ(sheet.GetFirstColumn(), 1);

  EXPECT_EQ(sheet.FindCell(2, 1)->text, "Bolt");
  EXPECT_EQ(sheet.FindCell(2, 2)->kind, app::CellKind::Integer);
  EXPECT_EQ(sheet.FindCell(2, 2)->integer, 3);
  const app::SheetCell* price = sheet.FindCell(2, 3);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->kind, app::CellKind::Double);
  EXPECT_EQ(price->number, 1.25);
  EXPECT_EQ(price->decimals, 3);
  const app::SheetCell* day = sheet.FindCell(2, 4);
  ASSERT_NE(day, nullptr);
  EXPECT_TRUE(day->date);
  // A date cell is of kind Text but carries its serial in number as well.
  EXPECT_EQ(day->kind, app::CellKind::Text);
  EXPECT_EQ(day->number, platform::OleDate(2024, 2, 3, 4, 5).Value());
  EXPECT_EQ(day->text, app::FormatDateTimeLocale(platform::OleDate(2024, 2, 3, 4, 5)));

  EXPECT_EQ(sheet.FindCell(3, 1), nullptr) << "NULL leaves its cell empty";
  EXPECT_EQ(sheet.FindCell(3, 3), nullptr);
  EXPECT_EQ(sheet.FindCell(3, 4), nullptr);
  EXPECT_EQ(sheet.FindCell(3, 2)->integer, 4);
}

TEST_P(QueryToSheetTest, EmptyResultsAndFailures) {
  app::CSheetTable sheet;
  EXPECT_FALSE(QueryToSheetTable(Db(), "", sheet, 2));
  EXPECT_TRUE(QueryToSheetTable(Db(), "SELECT * FROM Items WHERE Qty > 100", sheet, 2));
  EXPECT_TRUE(sheet.IsEmpty()) << "no rows: the sheet stays as it was";
  EXPECT_FALSE(QueryToSheetTable(Db(), "SELECT * FROM NoSuchTable", sheet, 2));
  // The count covers all three calls above, so the empty statement and the result without rows
  // show nothing.
  EXPECT_EQ(prompt_->Messages().size(), 1u) << "the failure is shown";

  EXPECT_FALSE(TableToSheetTable(Db(), "NoSuchTable", sheet));
  EXPECT_FALSE(TableToSheetTable(Db(), "Items; DROP TABLE Items", sheet));
  EXPECT_TRUE(TableExists(Db(), "Items"));
}

TEST_P(QueryToSheetTest, TableHeadingsFromRowZero) {
  app::CSheetTable sheet;
  ASSERT_TRUE(TableToSheetTable(Db(), "Items", sheet));
  EXPECT_EQ(app::ToLowerAscii(sheet.FindCell(0, 0)->text), "name");
  EXPECT_EQ(app::ToLowerAscii(sheet.FindCell(0, 3)->text), "day");
  EXPECT_EQ(sheet.GetLastRow(), 2);
  const app::SheetCell* price = sheet.FindCell(1, 2);
  ASSERT_NE(price, nullptr);
  // This call takes no number of decimals; its floating-point cells get 8.
  EXPECT_EQ(price->decimals, 8);
  EXPECT_TRUE(sheet.FindCell(1, 3)->date);
}

INSTANTIATE_TEST_SUITE_P(Backends, QueryToSheetTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
