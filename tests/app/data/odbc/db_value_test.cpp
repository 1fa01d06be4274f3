// Database values as text and numbers.
#include <gtest/gtest.h>

#include "app/data/odbc/sql_query.h"

namespace vantrel::data {
namespace {

// Checks how a DbValue becomes text, an int or a double according to its kind. The builders set
// the kind and one payload member, and each table row then passes through all three conversions.
// Dates have their own test because they also go through the OLE date conversion, where validity
// matters.
DbValue Integer(DbKind kind, std::int64_t v) {
  DbValue value;
  value.kind = kind;
  value.integer = v;
  return value;
}
DbValue Real(DbKind kind, double v) {
  DbValue value;
  value.kind = kind;
  value.real = v;
  return value;
}
DbValue Text(DbKind kind, std::string v) {
  DbValue value;
  value.kind = kind;
  value.text = std::move(v);
  return value;
}

TEST(DbValueTest, TextAndNumbersByKind) {
  const struct {
    DbValue value;
    const char* text;
    int integer;
    double real;
  } cases[] = {
      {DbValue{}, "", 0, 0.0},
      {Integer(DbKind::Bool, 1), "1", 1, 1.0},
      {Integer(DbKind::UChar, 200), "200", 200, 200.0},
      {Integer(DbKind::Short, -7), "-7", -7, -7.0},
      {Integer(DbKind::Long, 123456), "123456", 123456, 123456.0},
      {Real(DbKind::Single, 1.25), "1.25", 1, 1.25},
      {Real(DbKind::Double, -2.75), "-2.75", -2, -2.75},
      {Real(DbKind::Double, 1.0 / 3.0), "0.333333333333333", 0, 1.0 / 3.0},
      {Text(DbKind::AString, "caf\xC3\xA9"), "caf\xC3\xA9", 0, 0.0},
      {Text(DbKind::WString, "  -42abc"), "  -42abc", -42, -42.0},
      {Text(DbKind::WString, "3.5e1x"), "3.5e1x", 3, 35.0},
      {Text(DbKind::String, "12"), "", 0, 0.0},
  };
  // Text converts by its leading number: "  -42abc" gives -42, while "3.5e1x" gives 3 as an int,
  // stopping at the point, but 35 as a double, which takes the exponent.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDbValue(c.value), c.text) << static_cast<int>(c.value.kind);
    EXPECT_EQ(DBVariantToInt(c.value), c.integer) << static_cast<int>(c.value.kind);
    EXPECT_DOUBLE_EQ(DBVariantToDouble(c.value), c.real) << static_cast<int>(c.value.kind);
  }
}

TEST(DbValueTest, DatesConvertToOleDates) {
  DbValue value;
  value.kind = DbKind::Date;
  value.date = {1899, 12, 31, 12, 0, 0, 500000000};
  // One day and a half after 1899-12-30 00:00; the fraction of a second is dropped.
  EXPECT_DOUBLE_EQ(DBVariantToDouble(value), 1.5);
  EXPECT_TRUE(DBVariantToOleDateTime(value).IsValid());
  // The int conversion does not go through the OLE date: the same value is 1.5 as a double but 0
  // here.
  EXPECT_EQ(DBVariantToInt(value), 0);
  value.date = {2024, 1, 31, 23, 5, 9, 0};
  EXPECT_NE(FormatDbValue(value).find("2024"), std::string::npos) << FormatDbValue(value);
  // 2023 is not a leap year, so this day does not exist. Its double is 0.0, which is also the OLE
  // date of 1899-12-30 00:00, so only IsValid tells the two apart.
  value.date = {2023, 2, 29, 0, 0, 0, 0};
  EXPECT_EQ(FormatDbValue(value), "Invalid DateTime");
  EXPECT_FALSE(DBVariantToOleDateTime(value).IsValid());
  EXPECT_DOUBLE_EQ(DBVariantToDouble(value), 0.0);
}

} // namespace
} // namespace vantrel::data
