// The number format of a locale and plain numbers rewritten in it: grouping, decimal
// character, currency symbol placement, and texts that are no plain number left alone.
#include "platform/locale/number_format.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(NumberFormat, TheCLocaleWritesPlainNumbers) {
  const NumberFormat format = ReadNumberFormat("C");
  EXPECT_EQ(format.decimal, ".");
  EXPECT_EQ(ReadNumberFormat("no_SUCH.locale"), NumberFormat{}) << "a missing locale gives the C format";
}

TEST(NumberFormat, PlainNumbersAreGroupedAndOtherTextsKept) {
  // With these settings numbers are grouped in threes by dots, and the currency symbol follows the
  // amount after a space.
  const NumberFormat german{",", ".", 3, "\u20AC", false, true};
  EXPECT_EQ(LocaliseNumberText("-1234567.125", german, true), "-1.234.567,125");
  EXPECT_EQ(LocaliseNumberText("123", german, true), "123");
  // The last argument turns grouping off, while 123 above is simply too short to group.
  EXPECT_EQ(LocaliseNumberText("1234", german, false), "1234");
  EXPECT_EQ(LocaliseNumberText("NA", german, true), "NA");
  EXPECT_EQ(LocaliseNumberText("1e5", german, true), "1e5");
  EXPECT_EQ(LocaliseNumberText("", german, true), "");
  // The decimals asked for are held between 0 and 12: 20 gives twelve digits and -3 gives none,
  // where the tie 1234.5 comes out as 1234.
  EXPECT_EQ(FormatNumberLocale(1234.5, 20, german), "1.234,500000000000");
  EXPECT_EQ(FormatNumberLocale(1234.5, -3, german), "1.234");
  EXPECT_EQ(LocaliseCurrencyText("-5.00", german), "-5,00 \u20AC");
  NumberFormat ungrouped = german;
  // A group size of zero means no grouping, even with a thousands character set.
  ungrouped.groupSize = 0;
  EXPECT_EQ(FormatNumberLocale(1234567.0, 0, ungrouped), "1234567");
}

TEST(NumberFormat, AFixedFormatReplacesTheUsersUntilCleared) {
  const NumberFormat french{",", "\u202F", 3, "\u20AC", false, true};
  SetFixedNumberFormat(french);
  EXPECT_EQ(CurrentNumberFormat(), french);
  // The fixed format outlives the call that set it, so it is cleared here or later tests would see
  // it.
  SetFixedNumberFormat(std::nullopt);
  EXPECT_NE(CurrentNumberFormat().thousands, "\u202F");
}

} // namespace
} // namespace vantrel::platform
