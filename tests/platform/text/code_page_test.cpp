#include "platform/text/code_page.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

struct CodePageCase {
  unsigned codePage;
  std::string bytes;
  std::string utf8;
};

// Byte values from the published Windows code-page tables.
const CodePageCase kCases[] = {
    {1252, "caf\xE9 \x80 \x93x\x94", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"}, // café € “x”
    {1251, "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},                                     // При
    {1250,
     "\xB3\xF3"
     "d\xBF",
     "\xC5\x82\xC3\xB3"
     "d\xC5\xBC"},                                         // łódż
    {936, "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"}, // 中文
    {65001, "\xE2\x82\xAC", "\xE2\x82\xAC"},
};

TEST(CodePageTest, DecodesAndEncodesPublishedBytes) {
  for (const CodePageCase& row : kCases) {
    SCOPED_TRACE(row.codePage);
    EXPECT_EQ(DecodeCodePage(row.bytes, row.codePage), row.utf8);
    EXPECT_EQ(EncodeCodePage(row.utf8, row.codePage), row.bytes);
  }
}

TEST(CodePageTest, ReplacesWhatCannotBeConverted) {
  // 0x81 is not assigned in 1252; U+4E2D (中) does not exist in 1252; a bad UTF-8 lead byte.
  EXPECT_EQ(DecodeCodePage("a\x81z", 1252), "a\xEF\xBF\xBDz");
  EXPECT_EQ(EncodeCodePage("a\xE4\xB8\xAD"
                           "b",
                           1252),
            "a?b");
  EXPECT_EQ(DecodeCodePage("a\xFFz", 65001), "a\xEF\xBF\xBDz");
  // UTF-8 out: well-formed text unchanged (a four-byte character), each byte of an encoded
  // surrogate replaced.
  EXPECT_EQ(EncodeCodePage("a\xF0\x9F\x98\x80z", 65001), "a\xF0\x9F\x98\x80z");
  EXPECT_EQ(EncodeCodePage("a\xED\xA0\x80z", 65001), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
  // A cut-off double-byte character at the end.
  EXPECT_EQ(DecodeCodePage("\xD6", 936), "\xEF\xBF\xBD");
}

TEST(CodePageTest, UnknownCodePageIsRefused) {
  EXPECT_FALSE(IconvNameOfCodePage(4242).has_value());
  EXPECT_FALSE(DecodeCodePage("x", 4242).has_value());
  EXPECT_FALSE(EncodeCodePage("x", 4242).has_value());
  EXPECT_EQ(IconvNameOfCodePage(1252), "CP1252");
}

TEST(CodePageTest, LongTextsConvertWhole) {
  const std::string text(10000, '\xE9');
  const auto utf8 = DecodeCodePage(text, 1252);
  ASSERT_TRUE(utf8.has_value());
  EXPECT_EQ(utf8->size(), 20000u);
  EXPECT_EQ(EncodeCodePage(*utf8, 1252), text);
}

} // namespace
} // namespace vantrel::platform
