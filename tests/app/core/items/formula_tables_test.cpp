// The number test and the number text of formulas. The shortcuts for short numbers are
// compared with the plain conversions (to_chars "%.14f" and from_chars) over a table of edge
// cases and many random values.

#include "app/core/formulas/formula_tables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace vantrel {
namespace {

// The two characters must differ, or a text such as "1.000,5" could be read in two ways. The
// thousands character stays out of numberCharacters, yet the number test accepts "1,000.5".
FormulaTables TablesWith(char decimal, char thousands) {
  FormulaTables tables;
  tables.characters.decimal = decimal;
  tables.characters.thousands = thousands;
  tables.numberCharacters = std::string("0123456789") + decimal;
  return tables;
}

std::string ReferenceText(double v, char decimal) {
  // The longest double in fixed form takes a sign, 309 digits, a point and 14 decimals, 325
  // characters, so to_chars has room. It writes no terminating zero; the returned pointer marks
  // the end.
  char buffer[400];
  std::string text(buffer,
                   std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 14).ptr);
  for (char& c : text) {
    if (c == '.') c = decimal;
  }
  return text;
}

double ReferenceValue(const std::string& text, char decimal) {
  std::string plain = text;
  for (char& c : plain) {
    if (c == decimal) c = '.';
  }
  // from_chars leaves v untouched when it can't read a number, so such a text gives 0.
  double v = 0;
  std::from_chars(plain.data(), plain.data() + plain.size(), v);
  return v;
}

// An exponent needs digits on both sides: "1E3" passes, "1E" and "E3" fail. A leading plus passes
// in "+2.5e-4" but not in "+5".
TEST(FormulaTablesTest, NumberTest) {
  const FormulaTables tables = TablesWith('.', ',');
  struct Case {
    const char* token;
    bool number;
  } cases[] = {
      {"12", true},  {"-12.5", true}, {"1,000.5", true}, {"-", true}, // a lone minus passes
      {".", true},   {"1E3", true},   {"+2.5e-4", true}, {"1E", false},  {"E3", false},   {"1e3e4", false},
      {"+5", false}, {"1-2", false},  {"", false},       {"{X}", false}, {"NULL", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tables.IsNumber(c.token), c.number) << c.token;
  const FormulaTables comma = TablesWith(',', '.');
  EXPECT_TRUE(comma.IsNumber("1.000,5"));
  EXPECT_TRUE(comma.IsNumber("2,5E3"));
  EXPECT_FALSE(comma.IsNumber("2;5"));
}

TEST(FormulaTablesTest, ReadingTokens) {
  const FormulaTables tables = TablesWith(',', '.');
  EXPECT_TRUE(tables.Read("err").error);
  EXPECT_TRUE(tables.Read("Null").null);
  EXPECT_EQ(tables.Read("2,5").value, 2.5);
  EXPECT_EQ(tables.Read("2.5").value, 2);  // a point is no decimal character here
  EXPECT_EQ(tables.Read("7abc").value, 7); // the leading number
  EXPECT_EQ(tables.Read("abc").value, 0);
  EXPECT_EQ(tables.Read("1,5E2").value, 150);
  // Too large a number reads as infinity, too small a one as zero. EXPECT_EQ holds -0.0 equal to
  // 0.0, so the sign of that zero stays open here.
  EXPECT_TRUE(std::isinf(tables.Read("1E999").value));
  EXPECT_EQ(tables.Read("-1E-999").value, 0);
}

TEST(FormulaTablesTest, ShortcutsAgreeWithThePlainConversions) {
  // Several values sit on rounding limits: 5e-15 is half a unit of the 14th decimal,
  // 9007199254740992 is 2^53, and 1/16384 fits 14 decimals exactly while 1/32768 needs a 15th, a
  // 5, and so is a tie.
  const double edge_cases[] = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.5,
                               1234.5,
                               1100.25,
                               1.0 / 3,
                               -2.0 / 3,
                               0.1,
                               1e-14,
                               5e-15,
                               4.9e-15,
                               1e15 + 0.5,
                               9007199254740991.0,
                               9007199254740992.0,
                               1e300,
                               -1e-300,
                               123456.78901234567,
                               0.99999999999999,
                               1.0 / 16384,
                               1.0 / 32768,
                               89.99999999999999,
                               90.5};
  std::mt19937_64 random(42);
  std::vector<double> values(std::begin(edge_cases), std::end(edge_cases));
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(-1, 1)(random);
    // The exponents reach from below the last printed decimal to above 2^53.
    const int exponent = std::uniform_int_distribution<int>(-16, 17)(random);
    values.push_back(mantissa * std::pow(10.0, exponent));
    values.push_back(std::round(mantissa * 1e6) / 64.0); // short binary fractions
  }
  for (char decimal : {'.', ','}) {
    const FormulaTables tables = TablesWith(decimal, decimal == '.' ? ',' : '.');
    for (double v : values) {
      std::string text;
      tables.PrintNumber(v, text);
      const std::string reference = ReferenceText(v, decimal);
      ASSERT_EQ(text, reference) << v;
      // The expected value comes from the reference text, not from v, because printing loses
      // digits: 1.0 / 3 comes back as 0.33333333333333.
      const double read = tables.ReadNumber(text);
      const double expected = ReferenceValue(reference, decimal);
      ASSERT_EQ(read, expected) << text;
      // ASSERT_EQ can't tell -0.0 from 0.0, so the sign is compared separately: -1e-300 prints as
      // a zero with a minus and must read back as -0.0.
      ASSERT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
  }
}

} // namespace
} // namespace vantrel
