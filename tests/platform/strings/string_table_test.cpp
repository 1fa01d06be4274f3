/*
 * Follows one string id through the lookup order: the language table that was set, then the
 * English one, then no text at all.
 */
#include "platform/strings/string_table.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"

namespace vantrel::platform {
namespace {

TEST(StringTableTest, LanguageTableFirstEnglishAsFallback) {
  EXPECT_EQ(GetResourceString(kIdsPasswordIncorrect), "The password is incorrect.");
  EXPECT_FALSE(LoadResourceString(-5).has_value());
  EXPECT_EQ(GetResourceString(-5), "");

  // This table holds a single id, so the two lookups below show a hit and a fallback made per
  // string.
  SetLanguageStringTable(
      std::make_shared<const StringTable>(StringTable{{kIdsPasswordIncorrect, "Falsch."}}));
  EXPECT_EQ(GetResourceString(kIdsPasswordIncorrect), "Falsch.");
  EXPECT_EQ(GetResourceString(kIdsPathTooLong), EnglishStringTable().at(kIdsPathTooLong));
  // A text that goes into files is asked in English whatever the language.
  EXPECT_EQ(EnglishResourceString(kIdsPasswordIncorrect), "The password is incorrect.");
  EXPECT_EQ(EnglishResourceString(-5), "");
  // Later tests in this process would otherwise still read "Falsch."
  SetLanguageStringTable(nullptr);
  EXPECT_EQ(GetResourceString(kIdsPasswordIncorrect), "The password is incorrect.");
}

} // namespace
} // namespace vantrel::platform
