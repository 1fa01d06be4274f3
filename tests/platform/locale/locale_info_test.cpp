#include "platform/locale/locale_info.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(LocaleInfoTest, CLocaleCharacters) {
  const LocaleCharacters chars = LocaleInfo::ReadLocale("C");
  EXPECT_EQ(chars.decimal, ".");
  EXPECT_EQ(chars.thousands, ",");
  EXPECT_EQ(chars.listSeparator, ",");
  EXPECT_EQ(chars.shortDateFormat, "%m/%d/%y");
}

TEST(LocaleInfoTest, UnknownLocaleFallsBackToC) {
  const LocaleCharacters chars = LocaleInfo::ReadLocale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(chars.decimal, ".");
  EXPECT_EQ(chars.listSeparator, ",");
}

TEST(LocaleInfoTest, ListSeparatorFollowsTheDecimal) {
  EXPECT_EQ(LocaleInfo::ListSeparatorFor(","), ";");
  EXPECT_EQ(LocaleInfo::ListSeparatorFor("."), ",");
}

TEST(LocaleInfoTest, OverridesWinAndAreUndone) {
  LocaleInfo& info = LocaleInfo::Instance();
  const LocaleCharacters before = info.Characters();
  info.SetOverrides({std::string(","), std::string("."), std::nullopt});
  EXPECT_EQ(info.Decimal(), ",");
  EXPECT_EQ(info.Thousands(), ".");
  EXPECT_EQ(info.ListSeparator(), ";");
  info.SetOverrides({std::nullopt, std::nullopt, std::string("|")});
  EXPECT_EQ(info.ListSeparator(), "|");
  info.SetOverrides({});
  EXPECT_EQ(info.Decimal(), before.decimal);
  EXPECT_EQ(info.ListSeparator(), before.listSeparator);
}

TEST(LocaleInfoTest, TimeFormatWithoutSeconds) {
  const std::pair<std::string, std::string> cases[] = {{"%H:%M:%S", "%H:%M"},
                                                       {"%T", "%H:%M"},
                                                       {"%r", "%I:%M %p"},
                                                       {"%I:%M:%S %p", "%I:%M %p"},
                                                       {"%H.%M.%S", "%H.%M"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(TimeFormatWithoutSeconds(in), out) << in;
}

} // namespace
} // namespace vantrel::platform
