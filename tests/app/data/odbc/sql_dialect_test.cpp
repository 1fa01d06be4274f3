// The dialect builders for every database system, including those with no driver here.
#include "app/data/odbc/sql_dialect.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/temp_dir.h"

namespace vantrel::data {
namespace {

using K = DbmsKind;

// The kind comes from the name the driver reports. DB2 is recognised with its platform suffix, so
// "DB2/LINUXX8664" must not be compared as a whole, while "access" shows that letter case does not
// matter for Access. An unknown or empty name gives Other instead of an error.
TEST(SqlDialectTest, RecognisesTheSystemByItsDbmsName) {
  const struct {
    const char* name;
    DbmsKind kind;
  } cases[] = {
      {"ACCESS", K::Access},
      {"access", K::Access},
      {"Microsoft Access", K::Other}, // Access and SQL Server need the exact name
      {"Microsoft SQL Server", K::SqlServer},
      {"Microsoft SQL Server Express", K::Other},
      {"Oracle", K::Oracle},
      {"MySQL", K::MySql},
      {"DB2/LINUXX8664", K::Db2},
      {"PostgreSQL", K::PostgreSql},
      {"SQLite", K::SQLite},
      {"", K::Other},
      {"Firebird", K::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(DbmsKindFromName(c.name), c.kind) << c.name;
}

// The limits lie at 8.2 for PostgreSQL and between 9 and 10.50 for SQL Server. Versions arrive
// with or without leading zeros, so "08.02.0000" and "9.6" both pass. A version without its minor
// part, such as "8", or an empty one counts as too old, while MySQL needs no version.
TEST(SqlDialectTest, MultiRowInsertFollowsTheServerVersion) {
  const struct {
    DbmsKind kind;
    const char* version;
    bool supported;
  } cases[] = {
      {K::PostgreSql, "08.01.0000", false}, {K::PostgreSql, "08.02.0000", true},
      {K::PostgreSql, "9.6", true},         {K::PostgreSql, "8", false},
      {K::PostgreSql, "", false},           {K::SqlServer, "09.00.5000", false},
      {K::SqlServer, "10.50.1600", true},   {K::MySql, "", true},
      {K::SQLite, "3.40.1", false},         {K::Access, "04.00.0000", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SupportsMultiRowInsert(c.kind, c.version), c.supported)
        << static_cast<int>(c.kind) << " " << c.version;
  }
}

// The limit is SQLite 3.32, and the major number decides first: "4.0" passes although its minor
// part 0 is below 32. A bare "3" is refused because nothing shows that it reaches 3.32.
TEST(SqlDialectTest, ManyBoundValuesFollowTheSqliteVersion) {
  const struct {
    DbmsKind kind;
    const char* version;
    bool taken;
  } cases[] = {
      {K::SQLite, "3.31.1", false}, {K::SQLite, "3.32.0", true},    {K::SQLite, "3.40.1", true},
      {K::SQLite, "4.0", true},     {K::SQLite, "3", false},        {K::SQLite, "", false},
      {K::MySql, "8.0.36", false},  {K::PostgreSql, "15.5", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TakesManyBoundValues(c.kind, c.version), c.taken)
        << static_cast<int>(c.kind) << " " << c.version;
  }
}

TEST(SqlDialectTest, ColumnTypesPerSystem) {
  // The position in this list picks the entry in each texts array below. A kind that is added or
  // moved here needs the same change in each row, in the array size and in the loop bound of 8.
  const DbmsKind all[] = {K::Other, K::Access, K::SqlServer,  K::Oracle,
                          K::MySql, K::Db2,    K::PostgreSql, K::SQLite};
  // Expected text per SQL type, one entry per kind in the order of `all`.
  const struct {
    int sqlType;
    const char* texts[8];
  } cases[] = {
      {1, {"CHAR(12)", "CHAR(12)", "CHAR(12)", "CHAR(12)", "CHAR(12)", "CHAR(12)", "CHAR(12)", "CHAR(12)"}},
      {-5, {"INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER"}},
      // Numeric and decimal keep their fractions: an INTEGER column would cut them.
      {2, {"FLOAT", "DOUBLE", "FLOAT", "FLOAT", "DOUBLE", "FLOAT", "FLOAT", "FLOAT"}},
      {3, {"FLOAT", "DOUBLE", "FLOAT", "FLOAT", "DOUBLE", "FLOAT", "FLOAT", "FLOAT"}},
      {4, {"INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER"}},
      {-7, {"INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER", "INTEGER"}},
      {7, {"REAL", "REAL", "REAL", "REAL", "REAL", "REAL", "REAL", "REAL"}},
      {8, {"FLOAT", "DOUBLE", "FLOAT", "FLOAT", "DOUBLE", "FLOAT", "FLOAT", "FLOAT"}},
      {9, {"DATETIME", "DATETIME", "DATETIME", "DATE", "DATETIME", "TIMESTAMP", "TIMESTAMP", "DATETIME"}},
      {93, {"DATETIME", "DATETIME", "DATETIME", "DATE", "DATETIME", "TIMESTAMP", "TIMESTAMP", "DATETIME"}},
      {11,
       {"TIMESTAMP", "TIMESTAMP", "TIMESTAMP", "TIMESTAMP", "TIMESTAMP", "TIMESTAMP", "TIMESTAMP",
        "TIMESTAMP"}},
      {12,
       {"VARCHAR(240)", "VARCHAR", "VARCHAR(240)", "VARCHAR(240)", "VARCHAR(240)", "VARCHAR(240)",
        "VARCHAR(240)", "VARCHAR(240)"}},
      {-1, {"TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT"}},
      {-10, {"TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT"}},
      {10001, {"TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT"}},
      {-2, {"", "", "", "", "", "", "", ""}},
  };
  // Only sqlType is set, so the 12 in CHAR(12) comes from the last argument. VARCHAR ignores that
  // argument: it stays at 240, or has no length on Access. A type without a mapping, here -2,
  // gives an empty text.
  for (const auto& c : cases) {
    SqlColumnDef column;
    column.sqlType = c.sqlType;
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(GetSqlColumnType(column, all[k], 12), c.texts[k]) << "type " << c.sqlType << " kind " << k;
    }
  }
}

TEST(SqlDialectTest, DateLiteralsPerSystem) {
  // Month, minute and second have one digit so that a missing zero pad would show, and hour 23
  // tells a 24-hour clock from a 12-hour one. The seconds behind the fraction below are 23 * 3600
  // + 5 * 60 + 9 = 83109.
  const platform::OleDate date(2024, 1, 31, 23, 5, 9);
  const struct {
    DbmsKind kind;
    const char* literal;
  } cases[] = {
      {K::SqlServer, "CONVERT(DATETIME, '2024-01-31T23:05:09.000', 126)"},
      {K::Oracle, "TO_DATE('20240131230509', 'YYYYMMDDHH24MISS')"},
      {K::MySql, "20240131230509"},
      {K::PostgreSql, "TIMESTAMP '2024-01-31 23:05:09'"},
      {K::SQLite, "datetime('2024-01-31 23:05:09')"},
      // 45322 days after 1899-12-30 plus 83109 of 86400 seconds, to 10 decimals.
      {K::Access, "45322.9619097222"},
      {K::Other, "45322.9619097222"},
      {K::Db2, "45322.9619097222"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatSqlDateLiteral(c.kind, date), c.literal) << static_cast<int>(c.kind);
  // Invalid and null dates are written as NULL, never as -1 parts.
  for (DbmsKind kind : {K::SQLite, K::MySql, K::Access}) {
    // Invalid and null are separate states of the date, so both are tried, on one kind for each
    // style of literal: a function call, bare digits and a day number.
    EXPECT_EQ(FormatSqlDateLiteral(kind, platform::OleDate::Invalid()), "NULL");
    EXPECT_EQ(FormatSqlDateLiteral(kind, platform::OleDate::Null()), "NULL");
  }
}

TEST(SqlDialectTest, Truncation) {
  EXPECT_EQ(FormatSqlTrunc(K::Access, "v"), "INT(v)");
  EXPECT_EQ(FormatSqlTrunc(K::Oracle, "v"), "FLOOR(v)");
  EXPECT_EQ(FormatSqlTrunc(K::PostgreSql, "v"), "FLOOR(v)");
  // CAST cuts towards zero, so the comparison takes off 1 for negative fractions. With v = -2.5
  // the cast gives -2, and -2.5 < -2 adds the 1 to subtract, which makes -3 as FLOOR would. With v
  // = 2.5 the result stays 2. The inner brackets keep an expression such as a + b together.
  EXPECT_EQ(FormatSqlTrunc(K::SQLite, "v"), "(CAST((v) AS INTEGER) - ((v) < CAST((v) AS INTEGER)))");
}

TEST(SqlDialectTest, NameAndListBuilders) {
  // Blanks and hyphens turn into underscores, while quotes, "!" and "|" are dropped without a
  // replacement.
  EXPECT_EQ(MakeSqlTableName("My 'Sales'-Table!|\"x\""), "My_Sales_Tablex");
  for (const char* bad : {"My View", "a.b", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b",
                          "soft\xC2\xADhyphen"}) {
    EXPECT_FALSE(IsValidViewName(bad)) << bad;
  }
  EXPECT_TRUE(IsValidViewName("MyView_2"));
  // The longest accepted name has 255 characters; one more is refused.
  EXPECT_TRUE(IsValidViewName(std::string(255, 'v')));
  EXPECT_FALSE(IsValidViewName(std::string(256, 'v')));
  // The numbers come out in ascending numeric order whatever order they were written in; sorted as
  // text, 12 would stand before 3.
  EXPECT_EQ(FormatSqlInList({3, -1, 12}), "IN(-1,3,12)");
  EXPECT_EQ(FormatSqlInList({}), "IN()");
  SqlColumnDef a;
  SqlColumnDef b;
  a.name = "A";
  b.name = "B";
  // The prefix and its dot go before each name, and an empty prefix leaves out the dot as well.
  EXPECT_EQ(FormatColumnList({a, b}, "t"), "t.A, t.B");
  EXPECT_EQ(FormatColumnList({a, b}, ""), "A, B");
  EXPECT_EQ(ItemIdColumnName(3), "ItemId3");
}

TEST(SqlDialectTest, TempFilePathsAreCreatedNotGuessed) {
  platform::TempDir folder;
  const std::string first = MakeTempFilePath(folder.path().string(), "db");
  const std::string second = MakeTempFilePath(folder.path().string(), "db");
  // Must stop the test here: with an empty path the substr below would start at a wrapped-around
  // position and throw.
  ASSERT_FALSE(first.empty());
  // The same arguments give another name, because the first call has already put its file in the
  // folder.
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::filesystem::exists(first)); // the name is taken by creating the file
  const std::string name = std::filesystem::path(first).filename().string();
  EXPECT_EQ(name.rfind("Temp", 0), 0u);
  EXPECT_EQ(name.substr(name.size() - 4), "x.db");
  // No file can be created in a folder that does not exist, so the result is empty and not an
  // unusable path.
  EXPECT_TRUE(MakeTempFilePath((folder.path() / "missing").string(), "db").empty());
}

// Some systems find an index by its name alone, while others need the table, as a prefix, in an ON
// clause or through ALTER TABLE. The trailing blank belongs to the expected text. Other has no
// known form and gives an empty string, which callers must not run as a statement.
TEST(SqlDialectTest, DropIndexFormPerSystem) {
  const struct {
    K kind;
    const char* sql;
  } cases[] = {
      {K::Access, "DROP INDEX IDX_T ON T "},
      {K::SqlServer, "DROP INDEX T.IDX_T "},
      {K::Oracle, "DROP INDEX IDX_T "},
      {K::Db2, "DROP INDEX IDX_T "},
      {K::MySql, "ALTER TABLE T DROP INDEX IDX_T "},
      {K::PostgreSql, "DROP INDEX IF EXISTS IDX_T "},
      {K::SQLite, "DROP INDEX IF EXISTS IDX_T "},
      {K::Other, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDropIndexSql(c.kind, "T", "IDX_T"), c.sql);
  EXPECT_EQ(SqlNullFunction(K::PostgreSql), "COALESCE");
  EXPECT_EQ(SqlNullFunction(K::SQLite), "COALESCE");
}

} // namespace
} // namespace vantrel::data
