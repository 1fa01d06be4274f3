#include "app/data/odbc/sql_formatter.h"

#include <gtest/gtest.h>

namespace vantrel::data {
namespace {

std::string Formatted(std::string text) { return FormatSqlText(text); }

TEST(SqlFormatterTest, LaysOutStatements) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"select a, b from t where x = 1 and y = 2 order by a",
       "SELECT a, b\r\n FROM t\r\n WHERE x = 1\r\n AND y = 2\r\n ORDER BY a"},
      // Line breaks become blanks, runs of blanks are halved, and AS is only upper-cased.
      {"select a as b\r\nfrom    t", "SELECT a AS b\r\n FROM  t"},
      // Keywords glued to a bracket are left alone; with a blank they are taken.
      {"select UPPER(x), upper (y) from t where(x = 1)",
       "SELECT UPPER(x),\r\n UPPER (y)\r\n FROM t where(x = 1)"},
      // Quoted text is left as written: no keyword, blank or line end inside it changes.
      {"select 'a and b' from t", "SELECT 'a and b'\r\n FROM t"},
      {"select \"x  from\" from t where n = 'it''s  where\r\nhere' and m = 1",
       "SELECT \"x  from\"\r\n FROM t\r\n WHERE n = 'it''s  where\r\nhere'\r\n AND m = 1"},
      // An unclosed literal runs to the end, its trailing blanks included.
      {"select a from t where b = 'x and  ", "SELECT a\r\n FROM t\r\n WHERE b = 'x and  "},
      {"  ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(c.in), c.out) << c.in;
}

TEST(SqlFormatterTest, BreaksLongLinesAfterACommaOrBlank) {
  const std::string columns =
      "select aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd, eeeeeeeeee, ffffffffff from t";
  // The first comma or blank more than 50 positions into the line gets the break.
  EXPECT_EQ(Formatted(columns),
            "SELECT aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd,\r\n eeeeeeeeee, ffffffffff\r\n FROM t");
  const std::string word(120, 'x');
  EXPECT_EQ(Formatted(word), word); // nothing to break at
  // A literal counts for the line's length but is never broken: the break comes after it.
  const std::string literal = "select '" + std::string(30, 'a') + ", " + std::string(30, 'b') + "', c from t";
  EXPECT_EQ(Formatted(literal),
            "SELECT '" + std::string(30, 'a') + ", " + std::string(30, 'b') + "',\r\n c\r\n FROM t");
}

} // namespace
} // namespace vantrel::data
