#include "platform/text/text_case.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

TEST(TextCaseTest, UpperCaseAcrossScripts) {
  EXPECT_EQ(ToUpperText("abc-xyz"), "ABC-XYZ");
  EXPECT_EQ(ToUpperText("\xC3\xA4\xC3\xB6\xC3\xBC"), "\xC3\x84\xC3\x96\xC3\x9C"); // äöü -> ÄÖÜ
  EXPECT_EQ(ToUpperText("\xC3\xB7"), "\xC3\xB7");                                 // ÷ stays
  EXPECT_EQ(ToUpperText("\xD0\xB0\xD1\x8F\xD1\x91"), "\xD0\x90\xD0\xAF\xD0\x81"); // аяё -> АЯЁ
  EXPECT_EQ(ToUpperText("\xC5\x82\xC5\xBE"), "\xC5\x81\xC5\xBD");                 // łž -> ŁŽ
  EXPECT_EQ(ToUpperText("\xCF\x82\xCE\xB1"), "\xCE\xA3\xCE\x91");                 // ςα -> ΣΑ
}

TEST(TextCaseTest, LowerCaseAcrossScripts) {
  EXPECT_EQ(ToLowerText("ABC-xyz"), "abc-xyz");
  EXPECT_EQ(ToLowerText("\xC3\x84\xC3\x96\xC3\x9C"), "\xC3\xA4\xC3\xB6\xC3\xBC"); // ÄÖÜ -> äöü
  EXPECT_EQ(ToLowerText("\xC3\x97"), "\xC3\x97");                                 // × stays
  EXPECT_EQ(ToLowerText("\xD0\x90\xD0\xAF\xD0\x81"), "\xD0\xB0\xD1\x8F\xD1\x91"); // АЯЁ -> аяё
  EXPECT_EQ(ToLowerText("\xC5\x81\xC5\xBD"), "\xC5\x82\xC5\xBE");                 // ŁŽ -> łž
  EXPECT_EQ(ToLowerText("\xC5\xB8"), "\xC3\xBF");                                 // Ÿ -> ÿ
  // Lowering never changes what a case-blind comparison sees, and is idempotent.
  for (char32_t c = 0; c < 0x500; ++c) {
    EXPECT_EQ(ToUpperCodePoint(ToLowerCodePoint(c)), ToUpperCodePoint(c)) << static_cast<unsigned>(c);
    EXPECT_EQ(ToLowerCodePoint(ToLowerCodePoint(c)), ToLowerCodePoint(c)) << static_cast<unsigned>(c);
  }
}

TEST(TextCaseTest, ComparesAndFindsIgnoringCase) {
  EXPECT_TRUE(EqualsNoCase("Sales.CSV", "sales.csv"));
  EXPECT_FALSE(EqualsNoCase("sales", "sales "));
  EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(CompareNoCase("b", "A"), 0);
  EXPECT_LT(CompareNoCase("ab", "AB "), 0);
  EXPECT_TRUE(EndsWithNoCase("x.VtZip", ".vtzip"));
  EXPECT_TRUE(StartsWithNoCase("ITEM \\expert", "item"));
  // Positions are bytes of the original text, also after multi-byte characters.
  EXPECT_EQ(FindNoCase("\xC3\xA4 ITEM \\Expert", "\\EXPERT"), 8u);
  EXPECT_EQ(FindNoCase("a\\x a\\X", "\\x", 3), 5u);
  EXPECT_EQ(FindNoCase("abc", "d"), std::string_view::npos);
  EXPECT_EQ(FindNoCase("abc", "a", 4), std::string_view::npos);
}

// The answer by definition: both whole texts decoded (leniently), each code point upper-cased,
// the two sequences compared; -1, 0 or 1.
int DecodedComparison(std::string_view a, std::string_view b) {
  std::u32string ua = Utf8ToCodePoints(a);
  std::u32string ub = Utf8ToCodePoints(b);
  for (char32_t& c : ua) c = ToUpperCodePoint(c);
  for (char32_t& c : ub) c = ToUpperCodePoint(c);
  const int order = ua.compare(ub);
  return (order > 0) - (order < 0);
}

int Sign(int value) { return (value > 0) - (value < 0); }

// Every text of up to two pieces against every other: ASCII letters either side of the case
// gap and the characters between, multi-byte letters whose upper case is ASCII (long s) or
// of another length (y with diaeresis), and ill-formed bytes (a stray continuation byte, a
// lead byte alone, a cut three-byte form).
TEST(TextCaseTest, CompareNoCaseAnswersAsTheDecodedComparisonOnAsciiMixedAndOtherText) {
  const std::vector<std::string> pieces = {"a",
                                           "A",
                                           "s",
                                           "S",
                                           "z",
                                           "[",
                                           "`",
                                           "{",
                                           "_",
                                           "\xC3\xA4",
                                           "\xC3\x84",
                                           "\xC5\xBF",
                                           "\xC3\xBF",
                                           "\xC5\xB8",
                                           "\xD0\xB0",
                                           "\x80",
                                           "\xC3",
                                           "\xE2\x82",
                                           std::string(1, '\0')};
  std::vector<std::string> texts = {""};
  for (const std::string& first : pieces) {
    texts.push_back(first);
    for (const std::string& second : pieces) texts.push_back(first + second);
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      ASSERT_EQ(Sign(CompareNoCase(a, b)), DecodedComparison(a, b)) << '"' << a << "\" vs \"" << b << '"';
      ASSERT_EQ(EqualsNoCase(a, b), DecodedComparison(a, b) == 0) << '"' << a << "\" vs \"" << b << '"';
    }
  }
  // Longer texts sharing a long ASCII start, with the difference anywhere.
  std::mt19937 random(20261231);
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string start = "Attribute_Name.";
    std::string a = start;
    std::string b = start;
    for (int n = length(random); n > 0; --n) a += pieces[pick(random)];
    for (int n = length(random); n > 0; --n) b += pieces[pick(random)];
    ASSERT_EQ(Sign(CompareNoCase(a, b)), DecodedComparison(a, b)) << '"' << a << "\" vs \"" << b << '"';
  }
  EXPECT_TRUE(EqualsNoCase("Region\xC5\xBF", "REGIONS"));  // long s folds to S
  EXPECT_TRUE(EqualsNoCase("\xC3\xBF-x", "\xC5\xB8-X"));   // y with diaeresis, two forms
  EXPECT_LT(CompareNoCase("REGION", "region\xC3\xA4"), 0); // a prefix before a multi-byte letter
  EXPECT_GT(CompareNoCase("Region\x80", "REGION~"), 0);    // U+FFFD after every ASCII character
}

} // namespace
} // namespace vantrel::platform
