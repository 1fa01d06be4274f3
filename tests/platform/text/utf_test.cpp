#include "platform/text/utf.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(UtfTest, RoundTripsEveryPlane) {
  // "aé€𝄞": one, two, three and four UTF-8 bytes; the last is a surrogate pair in UTF-16.
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
  const std::u16string utf16 = u"a\u00E9\u20AC\xD834\xDD1E";
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(CountCodePoints(utf8), 4u);
  EXPECT_EQ(Utf8PrefixBytes(utf8, 3), 6u);
  EXPECT_EQ(Utf8PrefixBytes(utf8, 10), utf8.size());
}

TEST(UtfTest, StrictConversionsRefuseIllFormedInput) {
  const char* badUtf8[] = {"\x80",         "\xC0\xAF",         "\xE0\x80\xAF",
                           "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
  for (const char* bad : badUtf8) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Utf8ToUtf16(bad).has_value());
    EXPECT_FALSE(IsValidUtf8(bad));
    EXPECT_EQ(Utf8ToUtf16Lenient(std::string("x") + bad).substr(0, 2), u"x\uFFFD");
  }
  const std::u16string unpaired[] = {u"\xD800", u"\xDC00x",
                                     u"a\xD800"
                                     u"b"};
  for (const auto& bad : unpaired) {
    EXPECT_FALSE(Utf16ToUtf8(bad).has_value());
    EXPECT_NE(Utf16ToUtf8Lenient(bad).find("\xEF\xBF\xBD"), std::string::npos);
  }
}

} // namespace
} // namespace vantrel::platform
