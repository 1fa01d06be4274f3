// The query report on the real project database, SQLite and PostgreSQL: a SELECT fills the
// table with its column names; statements that are not one read-only query are refused and
// leave the database as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/document/database/query_report.h"
#include "platform/text/text_case.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

class ZeltQueryReportTest : public BothEnginesProjectTest {
 protected:
  std::string LastMessage(CScriptDoc& doc) const {
    const std::vector<std::string> texts = MessageTexts(doc);
    return texts.empty() ? std::string{} : texts.back();
  }
};

TEST_P(ZeltQueryReportTest, SelectFillsTheTableWithItsColumnNames) {
  auto doc = ReadForecastAndExport();
  const double items = Number(*doc, "SELECT COUNT(*) FROM ZELT_Items");
  ASSERT_GT(items, 0);
  app::CSheetTable table;
  std::map<int, int> rowItems;
  EXPECT_TRUE(
      RunQueryReport(*doc, "SELECT COUNT(*) AS ItemCount, 'x' AS Label FROM ZELT_Items;", table, &rowItems));
  ASSERT_FALSE(table.IsEmpty()) << LastMessage(*doc);
  // The headings are the names the database reports (PostgreSQL folds unquoted ones to lower case).
  EXPECT_EQ(platform::ToUpperText(table.FindCell(1, 1)->text), "ITEMCOUNT");
  EXPECT_EQ(platform::ToUpperText(table.FindCell(1, 2)->text), "LABEL");
  EXPECT_EQ(table.FindCell(2, 1)->GetNumber(false, table.GetNumberCharacters()), items);
  EXPECT_EQ(table.FindCell(2, 2)->text, "x");

  // WITH ... SELECT is one query too.
  app::CSheetTable with;
  RunQueryReport(*doc, "WITH n AS (SELECT 7 AS v) SELECT v FROM n", with, nullptr);
  ASSERT_FALSE(with.IsEmpty()) << LastMessage(*doc);
  EXPECT_EQ(with.FindCell(2, 1)->GetNumber(false, with.GetNumberCharacters()), 7.0);
}

TEST_P(ZeltQueryReportTest, RefusedStatementsLeaveTheDatabaseUnchanged) {
  auto doc = ReadForecastAndExport();
  const double items = Number(*doc, "SELECT COUNT(*) FROM ZELT_Items");
  ASSERT_GT(items, 0);
  const std::string statements[] = {
      "DELETE FROM ZELT_Items",
      "SELECT 1; DROP TABLE ZELT_Items",
      "SELECT 1; DELETE FROM ZELT_Items;",
      "SELECT 1 -- ; DELETE FROM ZELT_Items",
      "WITH d AS (DELETE FROM ZELT_Items RETURNING *) SELECT COUNT(*) FROM d",
      "UPDATE ZELT_Items SET ItemName = 'x'",
      "SELECT '" + std::string(1 << 20, 'a') + "'",
      "",
      "   ;  ",
  };
  for (const std::string& sql : statements) {
    app::CSheetTable table;
    EXPECT_TRUE(RunQueryReport(*doc, sql, table, nullptr));
    EXPECT_TRUE(table.IsEmpty()) << sql.substr(0, 60);
    EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Items"), items) << sql.substr(0, 60);
  }
  EXPECT_NE(LastMessage(*doc).find("not run"), std::string::npos);
  // The connection is writable again after a refused or a run query.
  app::CSheetTable table;
  RunQueryReport(*doc, "SELECT 1 AS One", table, nullptr);
  EXPECT_FALSE(table.IsEmpty()) << LastMessage(*doc);
}

TEST_P(ZeltQueryReportTest, ResultsPastTheSheetLimitAreRefusedWithAMessage) {
  auto doc = ReadForecastAndExport();
  app::CSheetTable table;
  const std::string rows = std::to_string(kMaxQueryReportRows + 10);
  const std::string sql = "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < " + rows +
                          ") SELECT v FROM n";
  EXPECT_TRUE(RunQueryReport(*doc, sql, table, nullptr));
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_NE(LastMessage(*doc).find("more than"), std::string::npos) << LastMessage(*doc);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeltQueryReportTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
