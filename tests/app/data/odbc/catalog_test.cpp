// Column definitions from catalog rows: the type code first, then the type name, then the
// column name.
#include "app/data/odbc/catalog.h"

#include <gtest/gtest.h>

#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {
namespace {

TEST(CatalogTest, ColumnDefinitionsFromCatalogRows) {
  const struct {
    int dataType;
    const char* typeName;
    const char* columnName;
    int expected;
  } cases[] = {
      {4, "INTEGER", "x", 4},
      {12, "VARCHAR", "x", 12},
      // ODBC 3 codes: long and wide text, big integers, bits, dates and timestamps.
      {-1, "TEXT", "x", kSqlTypeUnboundedText},
      {-10, "ntext", "x", kSqlTypeUnboundedText},
      {-9, "nvarchar", "x", 12},
      {-5, "bigint", "x", 4},
      {-7, "bit", "x", 4},
      {91, "date", "x", 9},
      {93, "timestamp", "x", 9},
      // Unknown codes: the type name decides, then the column name.
      {0, "varchar2", "x", 12},
      {0, "character varying", "x", 1}, // no "VARCHAR" in it: a CHAR of the row's length
      {0, "nchar", "x", 1},
      {0, "Hugeinteger", "x", 4},
      {0, "", "Hist_Year", 4},
      {0, "blob", "ItemId_DESCRIPTION", 12}, // DESCRIPTION is tried before ItemId
      {0, "blob", "ItemId3", 1},
      {0, "blob", "Hist_Value", 8},
      {0, "blob", "Other", 0},
      {0, "", "Other", 8},
  };
  for (const auto& c : cases) {
    CColumnInfo row;
    row.dataType = c.dataType;
    row.typeName = c.typeName;
    row.columnName = c.columnName;
    row.length = 40;
    row.nullable = 1;
    const SqlColumnDef def = ColumnDefFromCatalog(row);
    EXPECT_EQ(def.sqlType, c.expected) << c.dataType << " " << c.typeName << " " << c.columnName;
    EXPECT_EQ(def.name, c.columnName);
    EXPECT_EQ(def.length, 40);
    EXPECT_FALSE(def.notNull);
  }
  CColumnInfo required;
  required.nullable = 0;
  EXPECT_TRUE(ColumnDefFromCatalog(required).notNull);
}

TEST(CatalogTest, PlainIdentifiers) {
  for (const char* good : {"Items", "_x", "ItemId10", "a_b_c"})
    EXPECT_TRUE(IsPlainSqlIdentifier(good)) << good;
  for (const char* bad : {"", "1abc", "a b", "a;b", "a\"b", "a'b", "a-b", "a.b", "caf\xC3\xA9"}) {
    EXPECT_FALSE(IsPlainSqlIdentifier(bad)) << bad;
  }
  EXPECT_TRUE(IsPlainSqlIdentifier(std::string(128, 'a')));
  EXPECT_FALSE(IsPlainSqlIdentifier(std::string(129, 'a')));
}

TEST(CatalogTest, ColumnCatalogFailuresAreShownOnlyWhenAsked) {
  auto prompt = std::make_shared<platform::RecordingUserPrompt>();
  platform::OdbcConnection closed;
  closed.SetPrompt(prompt);
  CColumns columns(closed);
  columns.tableNameParam = "Items";
  EXPECT_FALSE(columns.Open(false));
  EXPECT_TRUE(columns.IsEOF());
  EXPECT_TRUE(prompt->Messages().empty());
  EXPECT_FALSE(columns.Open(true));
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_EQ(
      prompt->Messages()[0].text.rfind(
          "Warning - an error occurred in SQLColumns() call for qualif:  owner:  name: Items  return code: ",
          0),
      0u);
  std::vector<CColumnInfo> rows;
  EXPECT_FALSE(ListTableColumns(closed, "Items", rows, true));
  EXPECT_FALSE(TableExists(closed, "Items"));
  EXPECT_EQ(prompt->Messages().size(), 1u);
}

} // namespace
} // namespace vantrel::data
