#include "platform/text/text_case.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vantrel::platform
