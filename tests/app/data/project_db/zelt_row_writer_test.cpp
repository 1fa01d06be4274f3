// The per-period exports' row writer on SQLite and PostgreSQL: the bulk form the exports
// choose (arrays on PostgreSQL, rows of markers on SQLite) writes exactly the rows that one
// statement per row writes, NULLs, odd numbers and odd text included, and keeps the rows'
// order when a value takes the row-by-row way.
#include "app/data/project_db/zelt_row_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

namespace codes = platform::odbc_codes;
using platform::OdbcNull;
using platform::OdbcParam;
using Row = std::vector<OdbcParam>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SqlColumnDef Column(const std::string& name, int sqlType, int length = 0) {
  SqlColumnDef column;
  column.name = name;
  column.sqlType = sqlType;
  column.length = length;
  return column;
}

// Every kind of column the exports write: whole numbers, doubles, a single-precision column,
// bounded, fixed and unbounded text.
std::vector<SqlColumnDef> Columns() {
  return {Column("Id", codes::kSqlInteger),        Column("Amount", codes::kSqlDouble),
          Column("Ratio", codes::kSqlReal),        Column("Whole", codes::kSqlInteger),
          Column("Label", codes::kSqlVarChar, 60), Column("Code", codes::kSqlChar, 8),
          Column("Note", kSqlTypeUnboundedText)};
}

// Rows meant to trip a hand-made array text: quotes, backslashes, braces, commas, the word
// NULL, blanks, odd UTF-8, missing values in every column, and numbers at their limits.
std::vector<Row> AwkwardRows() {
  const std::vector<std::string> texts = {
      "it's",
      "say \"hi\"",
      "back\\slash",
      "\\\"",
      "{a,b}",
      "NULL",
      "null",
      "  spaces  ",
      "",
      "comma, inside",
      "Gr\xC3\xBC\xC3\x9F\x65",
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
      "emoji \xF0\x9F\x98\x80",
      "e\xCC\x81 combining",
      "\xC2\xA0no-break",
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
      "line\xE2\x80\xA8separator",
      "new\nline\ttab",
      "\xEF\xBF\xBD replacement",
  };
  const std::vector<double> numbers = {0.1,     1.0 / 3.0, -0.0,    1e308,     -1e-300, 123456789.123456789,
                                       -9999.0, kNaN,      2.5e-10, 1e15 + 0.3};
  std::vector<Row> rows;
  std::int64_t id = 0;
  for (std::size_t n = 0; n < texts.size(); ++n) {
    const double number = numbers[n % numbers.size()];
    // The single-precision column takes values within its range only, as any bound value.
    const double ratio = n % 4 == 0 ? kNaN : static_cast<double>(n) / 3.0;
    rows.push_back({std::int64_t{++id}, number, ratio, std::int64_t{static_cast<std::int64_t>(n) - 5},
                    texts[n], std::string("c") + std::to_string(n), texts[texts.size() - 1 - n]});
  }
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    rows.push_back({std::int64_t{++id}, numbers[n], 0.1 * static_cast<double>(n), std::int64_t{2147483647},
                    std::string("n"), std::string(), std::string("x")});
  }
  // A missing value in each column but the first, then in all of them but the first.
  for (std::size_t column = 1; column < Columns().size(); ++column) {
    Row row = {std::int64_t{++id}, 1.5, 2.5, std::int64_t{3}, std::string("a"), std::string("b"),
               std::string("c")};
    row[column] = OdbcNull{};
    rows.push_back(row);
  }
  rows.push_back(
      {std::int64_t{++id}, OdbcNull{}, OdbcNull{}, OdbcNull{}, OdbcNull{}, OdbcNull{}, OdbcNull{}});
  // A whole number for the double column, a double for the whole-number one: a value no
  // array carries, so that row goes alone between the arrays of its neighbours.
  rows.push_back({std::int64_t{++id}, std::int64_t{42}, std::int64_t{7}, 2.0, std::string("w"),
                  std::string("w"), std::string("w")});
  rows.push_back({std::int64_t{++id}, 4.0, 8.0, std::int64_t{-1}, std::string("after"), std::string("a"),
                  std::string("a")});
  return rows;
}

class ZeltRowWriterTest : public ProjectDbTest {
 protected:
  void CreateTable(const std::string& name) {
    Run("CREATE TABLE " + name +
        " (Id INTEGER, Amount DOUBLE PRECISION, Ratio REAL, Whole INTEGER, Label VARCHAR(60), Code CHAR(8), "
        "Note TEXT)");
  }
  // Writes the rows through a writer of the form; false when a statement failed.
  bool Write(const std::string& table, RowInsertForm form, const std::vector<Row>& rows) {
    ZeltRowWriter writer(ZeltDb(), table, Columns(), form);
    for (const Row& row : rows) {
      if (!writer.Add(row)) return false;
    }
    return writer.Flush();
  }
  RowInsertForm BulkForm() { return ChooseRowInsertForm(ZeltDb().GetDbmsKind(), GetDbmsVersion(Db())); }

  // The table's rows in Id order, each cell as text: integers in decimal, doubles by their
  // bits (so -0 and NaN count), text as read, NULL as <null>.
  std::vector<std::vector<std::string>> Contents(const std::string& table) {
    platform::OdbcStatement statement(Db());
    statement.ExecuteDirect("SELECT Id, Amount, Ratio, Whole, Label, Code, Note FROM " + table +
                            " ORDER BY Id");
    std::vector<std::vector<std::string>> rows;
    while (statement.Fetch()) {
      std::vector<std::string> row;
      for (const int column : {1, 4}) {
        const auto value = statement.GetInteger(column);
        row.push_back(value ? std::to_string(*value) : "<null>");
      }
      for (const int column : {2, 3}) {
        const auto value = statement.GetDouble(column);
        row.push_back(!value ? "<null>" : std::isnan(*value) ? "NaN" : Bits(*value));
      }
      for (const int column : {5, 6, 7}) row.push_back(statement.GetText(column).value_or("<null>"));
      rows.push_back(std::move(row));
    }
    return rows;
  }
  static std::string Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
  }
};

TEST_P(ZeltRowWriterTest, TheExportsUseArraysOnPostgreSqlAndRowsOfMarkersOnSqlite) {
  EXPECT_EQ(BulkForm(), IsSQLite() ? RowInsertForm::ManyRows : RowInsertForm::Arrays);
}

TEST_P(ZeltRowWriterTest, TheBulkFormWritesExactlyTheRowsOfOneStatementPerRow) {
  CreateTable("Rows_One");
  CreateTable("Rows_Bulk");
  const std::vector<Row> rows = AwkwardRows();
  ASSERT_TRUE(Write("Rows_One", RowInsertForm::OneRow, rows)) << ::testing::PrintToString(Messages());
  ASSERT_TRUE(Write("Rows_Bulk", BulkForm(), rows));
  const auto expected = Contents("Rows_One");
  EXPECT_EQ(expected.size(), rows.size());
  EXPECT_EQ(Contents("Rows_Bulk"), expected);
}

TEST_P(ZeltRowWriterTest, ManyRowsSpanSeveralBulkStatementsAndStayAsRowsOfMarkersWrote) {
  CreateTable("Rows_Markers");
  CreateTable("Rows_Bulk");
  // 20,000 rows of 7 values: more than one array statement holds.
  std::vector<Row> rows;
  for (int n = 0; n < 20000; ++n) {
    const double value = 100.0 + n / 7.0;
    rows.push_back(
        {std::int64_t{n}, value, value / 3.0, std::int64_t{n % 120},
         std::string("Item \"") + std::to_string(n) + "\\", std::string("G") + std::to_string(n / 100),
         n % 10 == 0 ? OdbcParam{OdbcNull{}} : OdbcParam{std::string("note, ") + std::to_string(n)}});
  }
  ASSERT_TRUE(Write("Rows_Markers", RowInsertForm::MultiRow, rows));
  ASSERT_TRUE(Write("Rows_Bulk", BulkForm(), rows));
  const auto expected = Contents("Rows_Markers");
  EXPECT_EQ(expected.size(), rows.size());
  EXPECT_EQ(Contents("Rows_Bulk"), expected);
}

TEST_P(ZeltRowWriterTest, AFailingStatementFailsTheWriterAndIsReported) {
  CreateTable("Rows_Bulk");
  Run("CREATE UNIQUE INDEX Rows_Bulk_Unique ON Rows_Bulk (Label)");
  std::vector<Row> rows;
  for (int n = 0; n < 1000; ++n) {
    rows.push_back({std::int64_t{n}, 1.0, 1.0, std::int64_t{1},
                    std::string(n == 600 ? "L3" : "L" + std::to_string(n)), std::string("c"),
                    std::string("n")});
  }
  ASSERT_TRUE(ZeltDb().BeginTransaction("Begin export test rows"));
  EXPECT_FALSE(Write("Rows_Bulk", BulkForm(), rows));
  ZeltDb().RollbackTable(zelt::kHistory);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM Rows_Bulk"), 0);
  EXPECT_FALSE(prompt_->Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltRowWriterTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
