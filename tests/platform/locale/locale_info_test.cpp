/*
 * Checks the number, list and date characters read from a locale, the overrides laid over them,
 * the removal of seconds from time formats, and the choice of the user's number locale. LocaleInfo
 * is one shared instance, so a test that sets overrides has to clear them before it ends.
 */
#include "platform/locale/locale_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/scoped_env.h"

namespace vantrel::platform {
namespace {

TEST(LocaleInfoTest, CLocaleCharacters) {
  const LocaleCharacters chars = LocaleInfo::ReadLocale("C");
  EXPECT_EQ(chars.decimal, ".");
  // The C library's own C locale has an empty thousands separator, so this comma is a default
  // supplied by the reader.
  EXPECT_EQ(chars.thousands, ",");
  EXPECT_EQ(chars.listSeparator, ",");
  EXPECT_EQ(chars.shortDateFormat, "%m/%d/%y");
}

TEST(LocaleInfoTest, UnknownLocaleFallsBackToC) {
  const LocaleCharacters chars = LocaleInfo::ReadLocale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(chars.decimal, ".");
  EXPECT_EQ(chars.listSeparator, ",");
}

// A decimal comma would clash with a comma between list items, so the separator moves to a
// semicolon.
TEST(LocaleInfoTest, ListSeparatorFollowsTheDecimal) {
  EXPECT_EQ(LocaleInfo::ListSeparatorFor(","), ";");
  EXPECT_EQ(LocaleInfo::ListSeparatorFor("."), ",");
}

TEST(LocaleInfoTest, OverridesWinAndAreUndone) {
  LocaleInfo& info = LocaleInfo::Instance();
  // The expected values are taken from the running locale, so the test holds on any machine.
  const LocaleCharacters before = info.Characters();
  info.SetOverrides({std::string(","), std::string("."), std::nullopt});
  EXPECT_EQ(info.Decimal(), ",");
  EXPECT_EQ(info.Thousands(), ".");
  // No list separator was given, so it is derived from the overridden decimal; an explicit one, as
  // in the next step, wins over that rule.
  EXPECT_EQ(info.ListSeparator(), ";");
  info.SetOverrides({std::nullopt, std::nullopt, std::string("|")});
  EXPECT_EQ(info.ListSeparator(), "|");
  info.SetOverrides({});
  EXPECT_EQ(info.Decimal(), before.decimal);
  EXPECT_EQ(info.ListSeparator(), before.listSeparator);
}

// The separator before the seconds goes with them, whether colon or dot. The shorthands %T and %r
// hide their seconds, so they are replaced by the fields they stand for: %r becomes %I:%M %p.
TEST(LocaleInfoTest, TimeFormatWithoutSeconds) {
  const std::pair<std::string, std::string> cases[] = {{"%H:%M:%S", "%H:%M"},
                                                       {"%T", "%H:%M"},
                                                       {"%r", "%I:%M %p"},
                                                       {"%I:%M:%S %p", "%I:%M %p"},
                                                       {"%H.%M.%S", "%H.%M"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(TimeFormatWithoutSeconds(in), out) << in;
}

// The locale's name comes from the first of LC_ALL, LC_NUMERIC and LANG that is set, as the
// C library chooses the user's number locale; "C" when none is.
TEST(LocaleInfoTest, TheUserNumberLocaleNameFollowsTheEnvironmentsOrder) {
  const struct {
    // A nullopt stands for a variable that is not set; the third case shows that an empty LC_ALL
    // is passed over in the same way.
    std::optional<std::string> all, numeric, lang;
    const char* name;
  } cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"},
      {std::nullopt, "fr_FR.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8"},
      {"", std::nullopt, "en_GB.UTF-8", "en_GB.UTF-8"},
      {std::nullopt, std::nullopt, std::nullopt, "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The guards need names to live until the end of the loop body; unnamed temporaries would be
    // gone before the call below.
    const ScopedEnv all("LC_ALL", c.all), numeric("LC_NUMERIC", c.numeric), lang("LANG", c.lang);
    EXPECT_EQ(LocaleInfo::UserNumberLocaleName(), c.name);
  }
}

} // namespace
} // namespace vantrel::platform
