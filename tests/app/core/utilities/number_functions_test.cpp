#include "app/core/utilities/number_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale/locale_info.h"

namespace vantrel {
namespace {

struct RoundCase {
  double value;
  int decimals;
  double expected;
};

// Expected values worked by hand: halves go away from zero.
TEST(RoundToDecimalsTest, Table) {
  const RoundCase cases[] = {
      {2.5, 0, 3},         {-2.5, 0, -3},       {0.5, 0, 1},   {1234.5678, -2, 1200},
      {1250, -2, 1300},    {-1250, -2, -1300},  {7.0, 2, 7.0}, {1.25, 1, 1.3},
      {-1.25, 1, -1.3},    {1.23456, 3, 1.235}, {0.0, 5, 0.0}, {1.5, 40, 1.5}, // decimals clamped to 12
      {123456.0, -40, 0}, // clamped to -12: rounds to a multiple of 10^12
      {4.4e12, -40, 4e12},
  };
  for (const RoundCase& c : cases) {
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
  }
}

TEST(RoundToDecimalsTest, ZeroAndWholeValuesComeBackUntouched) {
  EXPECT_TRUE(std::signbit(RoundToDecimals(-0.0, 2)));
  EXPECT_EQ(RoundToDecimals(1e300, 3), 1e300);
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// The user's separators for the length of one test, restored afterwards.
class ScopedSeparators {
 public:
  ScopedSeparators(std::string decimal, std::string thousands) {
    platform::LocaleInfo::Instance().SetOverrides({decimal, thousands, std::nullopt});
  }
  ~ScopedSeparators() { platform::LocaleInfo::Instance().SetOverrides({}); }
};

// Expected texts worked by hand from the rules of each function.
TEST(NumberTextTest, FormattingTable) {
  ScopedSeparators point(".", ",");
  EXPECT_EQ(FormatFixed(15, 1.0), "1.000000000000"); // clamped to 12 decimals
  EXPECT_EQ(FormatFixed(-3, 2.6), "3");
  EXPECT_EQ(FormatNumberInvariant(3.0, 2), "3");
  EXPECT_EQ(FormatNumberInvariant(3.25, 2), "3.25");
  EXPECT_EQ(FormatNumberInvariant(3e9, 0), "3000000000");
  EXPECT_EQ(FormatNumberInvariant(std::nan(""), 2), "0.00");
  EXPECT_EQ(FormatNumberInvariant(-2147483647.0, 0), "-2147483647");
  EXPECT_EQ(FormatNumberTrimZeros(1.5, 3, false), "1.5");
  EXPECT_EQ(FormatNumberTrimZeros(2.0, 3, false), "2");
  EXPECT_EQ(FormatNumberTrimZeros(2.0, 3, true), "2.");
  EXPECT_EQ(FormatNumberTrimZeros(-0.001, 2, false), "-0");
  EXPECT_EQ(FormatNumberCompact(0, 2), "0");
  EXPECT_EQ(FormatNumberCompact(10, 3), "10");
  EXPECT_EQ(FormatNumberCompact(100, 0), "100");
  EXPECT_EQ(FormatByteSize(0), "0.00 Bytes");
  EXPECT_EQ(FormatByteSize(1536), "1.50 KB");
  EXPECT_EQ(FormatByteSize(500), "500 Bytes");
  EXPECT_EQ(FormatByteSize(10 * 1024.0 * 1024.0), "10.0 MB");
  EXPECT_EQ(DecimalsForSignificantDigits(1234.5, 3), -1);
  EXPECT_EQ(DecimalsForSignificantDigits(0.0123, 3), 4);
  EXPECT_EQ(DecimalsForSignificantDigits(0.9996, 3), 2); // counts as 1.00
  EXPECT_EQ(DecimalsForSignificantDigits(0, 5), 5);
}

TEST(NumberTextTest, CommaUserSeparatorLeavesInvariantFormsWithPoint) {
  ScopedSeparators comma(",", ".");
  EXPECT_EQ(FormatNumberInvariant(3.25, 2), "3.25");
  EXPECT_EQ(FormatFixed(2, 3.25), "3,25");
  EXPECT_EQ(FormatNumberTrimZeros(2.0, 2, true), "2,");
  EXPECT_DOUBLE_EQ(ParseNumberInvariant("3.25", ","), 3.25);
  EXPECT_DOUBLE_EQ(ParseNumberLocale("1.234,5"), 1234.5);
  EXPECT_DOUBLE_EQ(ParseNumberWithSeparators("1 234.5", ".", " "), 1234.5);
}

// The shortest text of a number: whole int values as "%d", others with six decimals and no
// trailing zeros, in the user's decimal character.
TEST(NumberTextTest, TrimmedNumbers) {
  ScopedSeparators point(".", ",");
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {3.0, "3"},
      {2.5, "2.5"},
      {1.0000004, "1"}, // rounds to six decimals, then the zeros and the point go
      {1.0000006, "1.000001"},
      {-7.0, "-7"},
      {-0.0, "0"},
      {0.125, "0.125"},
      {-2.75, "-2.75"},
      {1234567.5, "1234567.5"},
      {2147483647.0, "2147483647"},
      {-2147483648.0, "-2147483648"},
      {2147483648.0, "2147483648"}, // beyond int: the six-decimal path, zeros trimmed
      {5e9 + 0.25, "5000000000.25"},
      {-3e10, "-30000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumberTrimmed(c.value), c.text) << c.value;

  ScopedSeparators comma(",", ".");
  EXPECT_EQ(FormatNumberTrimmed(2.5), "2,5");
  EXPECT_EQ(FormatNumberTrimmed(1234.0), "1234") << "whole numbers are written without grouping";
}

TEST(NumberTextTest, ParsingTable) {
  ScopedSeparators point(".", ",");
  EXPECT_DOUBLE_EQ(ParseNumberInvariant("12abc", "."), 12);
  EXPECT_DOUBLE_EQ(ParseNumberInvariant("-0.5", "."), -0.5);
  EXPECT_DOUBLE_EQ(ParseNumberWithSeparators("1,234.5", ".", ","), 1234.5);
  EXPECT_DOUBLE_EQ(ParseNumberWithSeparators("1.234,5", ",", "."), 1234.5);
  EXPECT_DOUBLE_EQ(ParseLeadingDouble("  +7.5e1x"), 75);
  EXPECT_EQ(ParseLeadingDouble("inf"), 0);
  EXPECT_EQ(ParseLeadingDouble("nan"), 0);
  EXPECT_EQ(ParseLeadingDouble("1e999"), 0);
  EXPECT_EQ(ParseLeadingDouble(""), 0);
}

TEST(NumberTextTest, TextFunctionsTable) {
  EXPECT_EQ(JoinStringsWithNull({"A", "", "C"}, ", "), "A, NULL, C");
  EXPECT_EQ(JoinStringsWithNull({}, ", "), "");
  EXPECT_EQ(SplitTrimmed("a, b,,c,", ','), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(SplitTrimmed("a, ", ','), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(MatchesWildcardPattern("A#?", "A1x"));
  EXPECT_FALSE(MatchesWildcardPattern("A#?", "AAx"));
  EXPECT_FALSE(MatchesWildcard("A#?", "A1x"));
  EXPECT_TRUE(MatchesWildcard("*.csv", "data.csv"));
  EXPECT_FALSE(MatchesWildcard("*.csv", "data.CSV"));
  EXPECT_TRUE(MatchesWildcard("a*b*c", "axxbyyc"));
  EXPECT_FALSE(MatchesWildcard("a*b*c", "axxbyy"));
  EXPECT_TRUE(MatchesWildcard("?ü", "Xü")); // one character, not one byte
  EXPECT_TRUE(MatchesWildcard("**", ""));
  EXPECT_TRUE(MatchesAbbreviation("FORE", "FORECAST", 4, 3));
  EXPECT_TRUE(MatchesAbbreviation("forecasting", "FORECAST", 4, 3));
  EXPECT_FALSE(MatchesAbbreviation("FOR", "FORECAST", 4, 3));
  EXPECT_TRUE(IsWholeNumber(2.0000001));
  EXPECT_FALSE(IsWholeNumber(2.5));
  EXPECT_FALSE(IsWholeNumber(1e10));
  EXPECT_TRUE(IsWholeNumber(-3));
}

} // namespace
} // namespace vantrel
