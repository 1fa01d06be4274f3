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

// ASCII text is widened byte for byte; a text with any other byte is decoded as a whole,
// wherever that byte stands.
TEST(UtfTest, AsciiIsWidenedAndOtherTextDecoded) {
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii(std::string("a\x7F\0z", 4)));
  EXPECT_FALSE(IsAscii("ab\x80"));
  EXPECT_FALSE(
      IsAscii("\xC3\xA9"
              "bc"));
  const std::u16string units = u"{\"trees\": [0, 1.5e-3]}\x7F";
  EXPECT_EQ(Utf8ToUtf16Lenient("{\"trees\": [0, 1.5e-3]}\x7F"), units);
  EXPECT_EQ(Utf8ToUtf16Lenient(std::string(5000, 'q')), std::u16string(5000, u'q'));
  EXPECT_EQ(Utf8ToUtf16Lenient("abc\xC3\xA9"), u"abc\u00E9");
  EXPECT_EQ(Utf8ToUtf16Lenient("abc\xFF"), u"abc\uFFFD");
  char16_t widened[3] = {u'x', u'x', u'x'};
  WidenAscii("ok", widened);
  EXPECT_EQ(std::u16string(widened, 3), u"okx") << "only text.size() units are written";
}

// UTF-16 that is all ASCII is narrowed unit for unit; one other unit anywhere, a character
// beyond ASCII or an unpaired surrogate, makes the whole text decoded.
TEST(UtfTest, AsciiUtf16IsNarrowedAndOtherTextDecoded) {
  std::u16string every;
  std::string bytes;
  for (char16_t unit = 0; unit < 0x80; ++unit) every.push_back(unit);
  for (const char16_t unit : every) bytes.push_back(static_cast<char>(unit));
  EXPECT_EQ(Utf16ToUtf8Lenient(every), bytes);
  EXPECT_EQ(Utf16ToUtf8Lenient(u""), "");
  EXPECT_EQ(Utf16ToUtf8Lenient(std::u16string(5000, u'q')), std::string(5000, 'q'));
  EXPECT_EQ(Utf16ToUtf8Lenient(u"abc\u0080"), "abc\xC2\x80");
  EXPECT_EQ(Utf16ToUtf8Lenient(u"\u00E9abc"),
            "\xC3\xA9"
            "abc");
  EXPECT_EQ(Utf16ToUtf8Lenient(std::u16string(u"ab") + char16_t{0xD800} + u"c"),
            "ab\xEF\xBF\xBD"
            "c");
}

} // namespace
} // namespace vantrel::platform

namespace vantrel::platform {
namespace {

// Forms worked out by hand from the rule in utf.h.
TEST(UtfTest, LosslessConversionsKeepWhatIsNotWellFormed) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  };
  const Case cases[] = {
      {u"a\u00E9\xD834\xDD1E", "a\xC3\xA9\xF0\x9D\x84\x9E"}, // well formed: as the strict forms
      {u"x\xD800y", "x\xED\xA0\x80y"},                       // an unpaired high surrogate
      {u"\xDFFF", "\xED\xBF\xBF"},                           // an unpaired low surrogate
      {u"/tmp/caf\xDCE9", "/tmp/caf\xE9"},                   // a byte that is not UTF-8
      {u"\xDCC3(", "\xC3("},                                 // a lead byte without its continuation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8Lossless(c.utf16), c.utf8);
    EXPECT_EQ(Utf8ToUtf16Lossless(c.utf8), c.utf16);
  }
}

} // namespace
} // namespace vantrel::platform
