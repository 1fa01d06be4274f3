/*
 * Checks three lookups over language codes: turning a loose code into a supported one, finding the
 * id and name of a language, and deriving an abbreviation from a locale name. The last can feed
 * the first: zh_HK gives ZHH, which the first lookup turns into CHT.
 */
#include "platform/language/language_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::platform {
namespace {

struct CodeCase {
  std::string input;
  std::string code;
  // False still goes with a code of ENU, so the flag alone tells a real English code from the
  // fallback.
  bool recognised;
};

// Chinese needs its third letter to choose a script, so ZHM gives CHT and ZHI gives CHS, while a
// bare ZH is refused although a bare ru is accepted.
TEST(LanguageCodesTest, ACodeIsNormalisedByItsFirstTwoLettersAndAnythingElseBecomesEnglish) {
  const CodeCase cases[] = {
      {"ru", "RUS", true},
      {"RUS", "RUS", true},
      {"de", "DEU", true},
      {"PTG", "PTB", true},
      {"jpn", "JPN", true},
      {"KOR", "KOR", true},
      {"zhh", "CHT", true},
      {"ZHM", "CHT", true},
      {"CHT", "CHT", true},
      {"CHX", "CHS", true},
      {"ZHI", "CHS", true},
      {"ENG", "ENU", true},
      {"NLD", "ENU", false},
      {"ARA", "ENU", false},
      {"ZH", "ENU", false},
      {"e", "ENU", false},
      {"", "ENU", false},
      {"../../x", "ENU", false},
      {std::string("EN\0U", 4), "ENU", true},
      {std::string(300, 'x'), "ENU", false},
      {"\xd1\x80\xd1\x83", "ENU", false}, // "ру"
  };
  for (const CodeCase& c : cases) {
    // The call rewrites its argument in place, so it gets a copy and c.input stays intact for the
    // failure message.
    std::string code = c.input;
    EXPECT_EQ(NormalizeLanguageCode(code), c.recognised) << c.input;
    EXPECT_EQ(code, c.code) << c.input;
  }
}

TEST(LanguageCodesTest, TheTableGivesTheLanguageIdsAndNames) {
  EXPECT_EQ(LanguageIdOfCode("RUS"), 25);
  EXPECT_EQ(LanguageIdOfCode("rus"), 25);
  EXPECT_EQ(LanguageIdOfCode("PTB"), 22);
  EXPECT_EQ(LanguageIdOfCode("CHT"), 4);
  // NLD has an id here even though normalising it gives ENU.
  EXPECT_EQ(LanguageIdOfCode("NLD"), 19);
  EXPECT_EQ(LanguageIdOfCode("XYZ"), 0);
  EXPECT_EQ(GetLanguageName(7), "German");
  EXPECT_EQ(GetLanguageName(17), "Japanese");
  EXPECT_EQ(GetLanguageName(31), "Turkish");
  EXPECT_EQ(GetLanguageName(19), "Language(19)");
}

TEST(LanguageCodesTest, ALocaleNameGivesItsLanguageAbbreviation) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt_PT.UTF-8", "PTP"},
      {"de_DE.UTF-8@euro", "DED"},
      {"zh_TW.UTF-8", "CHT"},
      {"zh_HK", "ZHH"},
      {"zh_SG.GB2312", "ZHI"},
      {"zh_CN.UTF-8", "CHS"},
      {"nl", "NL"},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"../x", ""},
  };
  for (const auto& [name, abbreviation] : cases)
    EXPECT_EQ(LocaleLanguageAbbreviation(name), abbreviation) << name;
}

} // namespace
} // namespace vantrel::platform
