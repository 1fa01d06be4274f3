#include "app/core/locale/app_locale.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/locale/locale_info.h"
#include "tests/platform/private_locale.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/scoped_time_zone.h"
#include "tests/platform/temp_dir.h"

// The leak glibc keeps when it loads a locale from LOCPATH is suppressed for this test
// program in items/formula_locale_test.cpp.

namespace vantrel {
namespace {

// Reads the process's locale information again when it goes. The fixture holds it before the
// environment it changes, so it goes after LOCPATH and LC_ALL are back (members go in the
// reverse order of their declaration) and the cases after it see the machine's separators,
// not the test's.
struct LocaleReloadAtEnd {
  LocaleReloadAtEnd() = default;
  LocaleReloadAtEnd(const LocaleReloadAtEnd&) = delete;
  LocaleReloadAtEnd& operator=(const LocaleReloadAtEnd&) = delete;
  ~LocaleReloadAtEnd() { platform::LocaleInfo::Instance().Reload(); }
};

class AppLocaleTest : public ::testing::Test {
 protected:
  LocaleReloadAtEnd reload_;
  platform::TempDir dir_;
  platform::ScopedEnv locpath_{"LOCPATH", std::nullopt};
  platform::ScopedEnv all_{"LC_ALL", std::nullopt};
};

TEST_F(AppLocaleTest, AGermanUserLocaleGroupsWithPointsAndWritesDecimalCommas) {
  if (!platform::MakeLocaleAvailable("de_DE.UTF-8", dir_.path() / "locales"))
    GTEST_SKIP() << "no German locale can be made on this machine";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  CLocaleInfo locale;
  locale.InitLocaleInfo();
  EXPECT_EQ(locale.chDecimal, ",");
  EXPECT_EQ(locale.chThousands, ".");
  EXPECT_EQ(locale.strCrtLocale, "de_DE.UTF-8");
  EXPECT_EQ(locale.FormatNumberLocale(1234.5, 2), "1.234,50");
  EXPECT_EQ(locale.FormatNumberLocale(-1234567.0, 0), "-1.234.567");
  EXPECT_EQ(locale.FormatNumberLocale(0.125, -3), "0") << "digits below 0 count as 0";
  // The list separator cannot be the decimal comma.
  EXPECT_EQ(locale.GetListSeparatorChar(), ";");
  EXPECT_EQ(locale.GetListSeparator(), ';');
  EXPECT_EQ(locale.FormatValue(1234.5, 2, true, 0), "1.234,50");
  EXPECT_EQ(locale.FormatValue(1234.5, 2, false, 0), "1234.50");
  EXPECT_EQ(locale.FormatValue(0.125, 1, true, 1), "12.5%");
  // de_DE: the euro sign after the amount, a blank between.
  EXPECT_EQ(locale.szCurrency, "\xe2\x82\xac");
  EXPECT_EQ(locale.FormatValue(1234.5, 2, true, 2), "1.234,50 \xe2\x82\xac");
  EXPECT_EQ(locale.FormatValue(-2.0, 2, true, 2), "-2,00 \xe2\x82\xac");
}

TEST_F(AppLocaleTest, TheCLocaleWritesPointsAndCommas) {
  setenv("LC_ALL", "C", 1);
  CLocaleInfo locale;
  locale.InitLocaleInfo();
  EXPECT_EQ(locale.FormatNumberLocale(1234.5, 2), "1,234.50");
  EXPECT_EQ(locale.GetListSeparatorChar(), ",");
}

TEST(AppLocaleCurrencyTest, ACurrencySymbolIsCutToItsFirstSevenCharacters) {
  EXPECT_EQ(FirstCharacters("ABCDEFGHI", 7), "ABCDEFG");
  EXPECT_EQ(FirstCharacters("Kr", 7), "Kr");
  // Characters, not bytes: nine euro signs give seven.
  std::string euros;
  for (int i = 0; i < 9; ++i) euros += "\xe2\x82\xac";
  EXPECT_EQ(FirstCharacters(euros, 7), euros.substr(0, 21));
}

TEST(AppLocaleDateTest, AJapaneseInterfaceWritesTheDateWithYearMonthAndDayCharacters) {
  const platform::ScopedTimeZone zone("UTC");
  const std::time_t time = 1709647629; // 2024-03-05 14:07:09 UTC
  CLocaleInfo locale;
  locale.nUiLanguage = 17;
  EXPECT_EQ(locale.FormatDateForLanguage(time),
            "2024\xe5\xb9\xb4"
            "3\xe6\x9c\x88"
            "5\xe6\x97\xa5 14:07:09");
  locale.nUiLanguage = 9;
  const std::string other = locale.FormatDateForLanguage(time);
  EXPECT_NE(other.find("14:07:09"), std::string::npos) << other;
  EXPECT_EQ(other.find("\xe5\xb9\xb4"), std::string::npos) << other;
}

} // namespace
} // namespace vantrel
