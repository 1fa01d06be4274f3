/*
 * Checks the general text helpers: lookups and matches that ignore case, shortening, file names,
 * conversion between UTF-8 and UTF-16, field splitting and list reordering. Several tests use
 * two-byte characters, because counting, cutting and splitting work on characters, not bytes. The
 * two splitters add to the caller's vector and differ in what they do with empty fields.
 */
#include "app/core/utilities/string_helpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "platform/strings/string_ids.h"
#include "platform/text/utf.h"

namespace vantrel::app {
namespace {

TEST(StringHelpersTest, MapHasKeyNoCaseReadsTheKeysOfMapsAndSets) {
  const std::map<std::string, int> keyed = {{"Promo", 1}, {"Base", 2}};
  EXPECT_TRUE(MapHasKeyNoCase(keyed, "PROMO"));
  EXPECT_TRUE(MapHasKeyNoCase(keyed, "promo"));
  // Case is ignored but blanks are not: a trailing blank makes a different key.
  EXPECT_FALSE(MapHasKeyNoCase(keyed, "promo "));
  EXPECT_FALSE(MapHasKeyNoCase(keyed, ""));
  EXPECT_FALSE(MapHasKeyNoCase(std::map<std::string, int>{}, "Promo"));
  EXPECT_TRUE(MapHasKeyNoCase(std::set<std::string>{"", "Base"}, ""))
      << "an empty key is found by an empty name";
  std::string name = "base";
  EXPECT_TRUE(MapHasKeyNoCase(keyed, name));
  EXPECT_EQ(name, "base") << "the caller's name keeps its case";
}

TEST(StringHelpersTest, SmallTextHelpers) {
  EXPECT_TRUE(EndsWithNoCase("a.VtZip", ".vtzip"));
  EXPECT_TRUE(EndsWithNoCase("a", ""));
  // The suffix is longer than the text, which must give false and not a comparison from before its
  // start.
  EXPECT_FALSE(EndsWithNoCase("ip", ".zip"));
  EXPECT_EQ(CountChar("a;b;\xC3\xA9;", U';'), 3);
  EXPECT_EQ(CountChar("\xC3\xA9\xC3\xA9", U'\u00E9'), 2);

  // Line breaks go from the middle as well as the ends, so a and b are joined with nothing between
  // them; blanks and tabs go from the ends.
  std::string text = " \r\n a\r\nb \t\n";
  EXPECT_EQ(RemoveLineBreaksAndTrim(text), "ab");
}

TEST(StringHelpersTest, ShortenWithEllipsisCountsCharacters) {
  const std::string ellipsis = "\xE2\x80\xA6";
  // The default limit lets 79 characters through. With 80, the first 78 are kept and the ellipsis
  // makes 79 again.
  EXPECT_EQ(ShortenWithEllipsis(std::string(79, 'x')), std::string(79, 'x'));
  EXPECT_EQ(ShortenWithEllipsis(std::string(80, 'x')), std::string(78, 'x') + ellipsis);
  std::string accented;
  // 80 characters in 160 bytes: a cut made by bytes would give the wrong count or could split a
  // character.
  for (int i = 0; i < 80; ++i) accented += "\xC3\xA9";
  const std::string shortened = ShortenWithEllipsis(accented);
  EXPECT_EQ(platform::CountCodePoints(shortened), 79u);
  EXPECT_TRUE(platform::IsValidUtf8(shortened));
}

TEST(StringHelpersTest, MatchesResourceStringNoCase) {
  // The result works like a comparison: 0 means a match.
  EXPECT_EQ(MatchesResourceStringNoCase("the PASSWORD is incorrect.", platform::kIdsPasswordIncorrect), 0);
  // With -1 as the id, the third argument is the text that gets compared.
  EXPECT_EQ(MatchesResourceStringNoCase("other", -1, "OTHER"), 0);
  EXPECT_NE(MatchesResourceStringNoCase("other", platform::kIdsPasswordIncorrect, "x"), 0);
  EXPECT_EQ(MatchesResourceStringNoCase("other", -1), 1);
}

TEST(StringHelpersTest, FileNames) {
  // A dot or blank at the end makes a name invalid, as do control characters. The literal with
  // \x01 is split because the b after it would otherwise be read as another hex digit.
  const std::pair<const char*, bool> names[] = {{"report.xlsx", true},
                                                {"report.", false},
                                                {"report ", false},
                                                {"a:b", false},
                                                {"", false},
                                                {"a\x01"
                                                 "b",
                                                 false},
                                                {"a|b", false},
                                                {"r\xC3\xA9sum\xC3\xA9", true}};
  for (const auto& [name, valid] : names) EXPECT_EQ(IsValidFileName(name), valid) << name;
  std::string name = "a:b?c";
  EXPECT_EQ(ReplaceInvalidFileNameChars(name), 2);
  EXPECT_EQ(name, "a_b_c");
  // Nine reserved characters and a tab: ten replacements, one underscore for each.
  std::string all = "<>:\"/\\|?*\t";
  EXPECT_EQ(ReplaceInvalidFileNameChars(all), 10);
  EXPECT_EQ(all, "__________");
}

TEST(StringHelpersTest, WideAndUtf8) {
  // The last two units are a surrogate pair, which becomes one four-byte character.
  EXPECT_EQ(WideToUtf8(u"\u00E9\xD834\xDD1E"), "\xC3\xA9\xF0\x9D\x84\x9E");
  EXPECT_EQ(Utf8ToWide("\xC3\xA9"), u"\u00E9");
  // Half a surrogate pair fails the whole conversion: the result is empty and the valid a before
  // it is lost too. A bad UTF-8 byte does the same in the other direction.
  EXPECT_EQ(WideToUtf8(u"a\xD800"), "");
  EXPECT_EQ(Utf8ToWide("a\xFF"), u"");
}

struct SplitCase {
  const char* line;
  std::vector<DelimitedField> fields;
};

TEST(StringHelpersTest, SplitFieldsKeepingEmpty) {
  // The flag in an expected field tells whether the field was quoted, which keeps a quoted empty
  // field apart from one that is merely empty.
  const SplitCase cases[] = {
      {"", {}},
      {"a,'b,c',,d", {{"a", false}, {"b,c", true}, {"", false}, {"d", false}}},
      {",a", {{"", false}, {"a", false}}},
      {"a,,b", {{"a", false}, {"", false}, {"b", false}}},
      {"a,b,", {{"a", false}, {"b", false}}},         // a trailing delimiter adds no field
      {",", {{"", false}}},                           // a leading one does
      {"'it''s',x", {{"it''s", true}, {"x", false}}}, // a doubled quote stays doubled
      {"a,'',b", {{"a", false}, {"", true}, {"b", false}}},
      {"'open,end", {{"open,end", true}}},
      {"x'y'z", {{"xy", true}, {"z", false}}}, // text before a quote joins the field
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE(row.line);
    // The field already present must survive, since the splitter appends and does not clear. That
    // is why the size check adds one and the comparison starts at the second element.
    std::vector<DelimitedField> fields = {{"kept", false}};
    SplitFieldsKeepingEmpty(row.line, fields, U',', U'\'');
    ASSERT_EQ(fields.size(), row.fields.size() + 1);
    EXPECT_EQ(std::vector<DelimitedField>(fields.begin() + 1, fields.end()), row.fields);
  }
  std::vector<DelimitedField> tabbed;
  SplitFieldsKeepingEmpty("a\t\"b\tc\"\t\xC3\xA9", tabbed, U'\t', U'"');
  EXPECT_EQ(tabbed, (std::vector<DelimitedField>{{"a", false}, {"b\tc", true}, {"\xC3\xA9", false}}));
}

// A delimiter outside ASCII, and text that is no valid UTF-8 (its bad byte read as U+FFFD),
// are split by characters, not bytes.
TEST(StringHelpersTest, SplitFieldsByCharacters) {
  std::vector<DelimitedField> fields;
  SplitFieldsKeepingEmpty(
      "\xC3\xA9\xC2\xA7"
      "b\xC2\xA7\xC2\xA7",
      fields, U'\u00A7', U'"');
  EXPECT_EQ(fields, (std::vector<DelimitedField>{{"\xC3\xA9", false}, {"b", false}, {"", false}}));
  fields.clear();
  SplitFieldsKeepingEmpty("a,\xFF", fields, U',', U'"');
  EXPECT_EQ(fields, (std::vector<DelimitedField>{{"a", false}, {"\xEF\xBF\xBD", false}}));
  fields.clear();
  // The blank after y ends a field as well, although the delimiter passed in is another character.
  SplitFieldsDroppingEmpty("x\xC2\xA7\xC2\xA7y \xFF", fields, U'\u00A7', false);
  EXPECT_EQ(fields, (std::vector<DelimitedField>{{"x", false}, {"y", false}, {"\xEF\xBF\xBD", false}}));
}

TEST(StringHelpersTest, ReorderingStringLists) {
  const std::vector<std::string> s = {"a", "b", "c"};
  EXPECT_EQ(OrderStringsByKeys(s, {}), s);
  // Each key is the sort position of the string at the same index: a has 3, b has 1 and c has 2,
  // giving b, c, a.
  EXPECT_EQ(OrderStringsByKeys(s, {3, 1, 2}), (std::vector<std::string>{"b", "c", "a"}));
  // Both a and b have key 1, so b replaces a and the result is shorter than the input.
  EXPECT_EQ(OrderStringsByKeys(s, {1, 1, 0}), (std::vector<std::string>{"c", "b"})); // later wins
  EXPECT_THROW(OrderStringsByKeys(s, {1}), std::invalid_argument);

  EXPECT_EQ(OrderStringsByNumberList(s, "3, 1;2"), (std::vector<std::string>{"b", "c", "a"}));
  // A text without numbers acts like an empty key list and leaves the order alone, where a list of
  // the wrong length throws.
  EXPECT_EQ(OrderStringsByNumberList(s, "no numbers"), s);

  EXPECT_EQ(PickStringsByIndexes(s, {}), s);
  EXPECT_EQ(PickStringsByIndexes(s, {2, 7, 0}), (std::vector<std::string>{"c", "a"}));
  // The -1 is skipped and 1 may be picked twice. The fourth index adds nothing, although 2 is a
  // valid position in the three strings.
  EXPECT_EQ(PickStringsByIndexes(s, {1, -1, 1, 2}), (std::vector<std::string>{"b", "b"}));
}

TEST(SplitFieldsTest, DroppingEmptyFieldsAndKeepOpen) {
  struct Case {
    std::string line;
    char32_t delimiter;
    bool keepOpen;
    std::vector<DelimitedField> expected;
  };
  // With keepOpen a closing quote does not end the field, so c joins it and the field counts as
  // unquoted; without it, c starts a new field. A quoted empty field is kept even here.
  const std::vector<Case> cases = {
      {"a b \"c d\"", U' ', false, {{"a", false}, {"b", false}, {"c d", true}}},
      {",,a,,", U',', false, {{"a", false}}},
      {"/X=\"a b\"c", U' ', true, {{"/X=a bc", false}}},
      {"/X=\"a b\"c", U' ', false, {{"/X=a b", true}, {"c", false}}},
      {"\"\" x \"open", U' ', false, {{"", true}, {"x", false}, {"open", true}}},
  };
  for (const Case& c : cases) {
    std::vector<DelimitedField> fields;
    SplitFieldsDroppingEmpty(c.line, fields, c.delimiter, c.keepOpen);
    EXPECT_EQ(fields, c.expected) << c.line;
  }
  // The other tokenizer keeps the empty fields that this one drops.
  std::vector<DelimitedField> kept;
  // Two empty fields before a, a itself and one after it make four; the final delimiter adds none.
  SplitFieldsKeepingEmpty(",,a,,", kept, U',', U'"');
  EXPECT_EQ(kept.size(), 4u);
}

} // namespace
} // namespace vantrel::app
