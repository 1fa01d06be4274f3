// The array rows of the bulk insert: element text, the kinds each column takes, the
// statement's select part and the arrays handed to it.
#include "app/data/odbc/array_insert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vantrel::data {
namespace {

namespace codes = platform::odbc_codes;
using platform::OdbcNull;
using platform::OdbcParam;

// Checks how bulk-insert rows turn into array parameters, from the text of one element up to whole
// arrays. FormatArrayElement is tried alone first; then ForColumns either gives a row holder or
// refuses the columns, and Accepts says which rows fit it. Rows of accepted kinds go in through
// Add and leave through TakeArrays, which ends a batch and leaves the holder ready for the next
// one.
SqlColumnDef Column(const std::string& name, int sqlType) {
  SqlColumnDef column;
  column.name = name;
  column.sqlType = sqlType;
  return column;
}

std::vector<SqlColumnDef> ThreeColumns() {
  return {Column("Id", codes::kSqlInteger), Column("Value", codes::kSqlDouble),
          Column("Label", codes::kSqlVarChar)};
}

TEST(ArrayInsertTest, NumbersKeepEveryDigitAndTheNamesOfNonNumbers) {
  EXPECT_EQ(FormatArrayElement(std::int64_t{-9223372036854775807LL}), "-9223372036854775807");
  EXPECT_EQ(FormatArrayElement(0.1), "0.1");
  // A third has no exact decimal form, so the text is parsed back and compared exactly: too few
  // digits would give a different double.
  EXPECT_EQ(std::stod(FormatArrayElement(1.0 / 3.0)), 1.0 / 3.0);
  EXPECT_EQ(std::stod(FormatArrayElement(1e308)), 1e308);
  // -0.0 compares equal to 0.0, so only the text can show that the sign was kept.
  EXPECT_EQ(FormatArrayElement(-0.0), "-0");
  EXPECT_EQ(FormatArrayElement(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatArrayElement(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(FormatArrayElement(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(FormatArrayElement(OdbcNull{}), "NULL");
}

TEST(ArrayInsertTest, TextIsQuotedWithQuotesAndBackslashesEscaped) {
  EXPECT_EQ(FormatArrayElement(std::string("plain")), "\"plain\"");
  EXPECT_EQ(FormatArrayElement(std::string()), "\"\"");
  EXPECT_EQ(FormatArrayElement(std::string("NULL")), "\"NULL\"") << "the word, not a missing value";
  EXPECT_EQ(FormatArrayElement(std::string("say \"hi\"")), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(FormatArrayElement(std::string("a\\b")), "\"a\\\\b\"");
  // Braces and commas are array syntax outside quotes; inside them they stay plain text and need
  // no backslash.
  EXPECT_EQ(FormatArrayElement(std::string("{x, y}")), "\"{x, y}\"");
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows: \x9Fe would be read as one escape.
  EXPECT_EQ(FormatArrayElement(std::string("Gr\xC3\xBC\xC3\x9F"
                                           "e \xF0\x9F\x98\x80")),
            "\"Gr\xC3\xBC\xC3\x9F"
            "e \xF0\x9F\x98\x80\"");
}

TEST(ArrayInsertTest, ColumnsTakeOnlyValuesTheirArraysCarryUnchanged) {
  const auto rows = ArrayInsertRows::ForColumns(ThreeColumns());
  ASSERT_TRUE(rows.has_value());
  EXPECT_TRUE(rows->Accepts({std::int64_t{1}, 2.5, std::string("x")}));
  EXPECT_TRUE(rows->Accepts({std::int64_t{1}, std::int64_t{2}, std::string("x")}))
      << "a whole number as a double";
  EXPECT_TRUE(rows->Accepts({OdbcNull{}, OdbcNull{}, OdbcNull{}}));
  EXPECT_FALSE(rows->Accepts({2.5, 2.5, std::string("x")})) << "a fraction for a whole-number column";
  EXPECT_FALSE(rows->Accepts({std::int64_t{1}, 2.5, std::int64_t{3}})) << "a number for a text column";
  EXPECT_FALSE(rows->Accepts({std::int64_t{1}, std::string("2.5"), std::string("x")}));
  EXPECT_FALSE(rows->Accepts({std::int64_t{1}, platform::OdbcTimestamp{2024, 1, 2}, std::string("x")}));
  EXPECT_FALSE(rows->Accepts({std::int64_t{1}, 2.5})) << "one value short";
  // A single column of a type without an array form refuses the whole set, and so does an empty
  // column list.
  EXPECT_FALSE(ArrayInsertRows::ForColumns({Column("When", codes::kSqlTypeTimestamp)}).has_value());
  EXPECT_FALSE(ArrayInsertRows::ForColumns({}).has_value());
}

TEST(ArrayInsertTest, RowsBecomeOneArrayPerColumnAndTheHolderEmpties) {
  auto rows = ArrayInsertRows::ForColumns(ThreeColumns());
  ASSERT_TRUE(rows.has_value());
  // There is one placeholder per column, not per row, so the statement is already complete before
  // any row is added.
  EXPECT_EQ(rows->SelectText(),
            "SELECT unnest(CAST(? AS BIGINT[])), unnest(CAST(? AS DOUBLE PRECISION[])), "
            "unnest(CAST(? AS TEXT[]))");
  rows->Add({std::int64_t{1}, 0.5, std::string("a,b")});
  rows->Add({std::int64_t{2}, OdbcNull{}, OdbcNull{}});
  EXPECT_EQ(rows->RowCount(), 2u);
  // The size counts opening braces, elements and separators but not the closing braces, which are
  // missing until the arrays are taken: 4 + 9 + 11 = 24 here.
  EXPECT_EQ(rows->TextSize(), std::string("{1,2").size() + std::string("{0.5,NULL").size() +
                                  std::string("{\"a,b\",NULL").size());
  const std::vector<OdbcParam> arrays = rows->TakeArrays();
  EXPECT_EQ(arrays, (std::vector<OdbcParam>{std::string("{1,2}"), std::string("{0.5,NULL}"),
                                            std::string("{\"a,b\",NULL}")}));
  EXPECT_EQ(rows->RowCount(), 0u);
  // The second batch holds only its own row, and its empty string becomes a quoted empty element,
  // distinct from NULL.
  rows->Add({std::int64_t{3}, 1.0, std::string()});
  EXPECT_EQ(rows->TakeArrays(),
            (std::vector<OdbcParam>{std::string("{3}"), std::string("{1}"), std::string("{\"\"}")}));
}

} // namespace
} // namespace vantrel::data
