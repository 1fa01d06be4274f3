/*
 * Checks CVersionNumber: how text is split into numbers, how versions are ordered, and how the
 * build date takes part. IsLess looks at the numbers alone, IsSame also wants matching dates, and
 * IsOlder turns to the dates when the numbers are equal. The last tests cover the mapping of file
 * versions to product versions and the reading of compiler date strings.
 */
#include "app/ui/about/version_number.h"

#include <gtest/gtest.h>

#include "app/core/version/product_version.h"

namespace vantrel::ui {
namespace {

CVersionNumber VersionAt(const char* text, double days) {
  CVersionNumber version(text);
  version.buildDate = {days, VersionDate::Status::kValid};
  return version;
}

TEST(VersionNumber, NumbersOrderPositionByPositionAndAPrefixIsLess) {
  const char* ascending[] = {"8.3", "8.3.0", "8.3.5.31", "8.3.5.32", "8.3.6", "8.4", "10"};
  // Each neighbouring pair is checked in both directions. The step from 8.4 to 10 would fail if
  // the pieces were compared as text.
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    SCOPED_TRACE(ascending[i]);
    EXPECT_TRUE(CVersionNumber(ascending[i]).IsLess(CVersionNumber(ascending[i + 1])));
    EXPECT_FALSE(CVersionNumber(ascending[i + 1]).IsLess(CVersionNumber(ascending[i])));
  }
  EXPECT_FALSE(CVersionNumber("8.3.5").IsLess(CVersionNumber("8.3.5")));
  // A version without numbers is less than any other; its major is -1. A piece without digits
  // counts as 0.
  EXPECT_TRUE(CVersionNumber(" . ").IsLess(CVersionNumber("0")));
  EXPECT_EQ(CVersionNumber("").GetMajor(), -1);
  EXPECT_EQ(CVersionNumber("beta").parts, std::vector<int>{0});
}

TEST(VersionNumber, SameNumbersAreTheSameWithinHalfASecondOfBuildDate) {
  const double second = 1.0 / 86400.0;
  // 86400 seconds make a day of 1.0, so the tolerance is tested at 0.4 and 0.6 of a second.
  EXPECT_TRUE(VersionAt("8.3.0", 46000.0).IsSame(VersionAt("8.3.0", 46000.0 + 0.4 * second)));
  EXPECT_FALSE(VersionAt("8.3.0", 46000.0).IsSame(VersionAt("8.3.0", 46000.0 + 0.6 * second)));
  // 8.3 and 8.3.0 are different versions, in line with a prefix being less.
  EXPECT_FALSE(VersionAt("8.3.0", 46000.0).IsSame(VersionAt("8.3", 46000.0)));
  CVersionNumber invalid("8.3.0");
  invalid.buildDate.status = VersionDate::Status::kInvalid;
  // An invalid date matches nothing, not even itself, whereas two null dates do match.
  EXPECT_FALSE(invalid.IsSame(invalid));
  CVersionNumber null("8.3.0");
  null.buildDate.status = VersionDate::Status::kNull;
  EXPECT_TRUE(null.IsSame(null));
}

TEST(VersionNumber, WithEqualNumbersTheEarlierBuildIsOlder) {
  EXPECT_TRUE(VersionAt("8.3.5.31", 46000.0).IsOlder(VersionAt("8.3.5.31", 46001.0)));
  EXPECT_FALSE(VersionAt("8.3.5.31", 46001.0).IsOlder(VersionAt("8.3.5.31", 46000.0)));
  EXPECT_FALSE(VersionAt("8.3.6", 46000.0).IsOlder(VersionAt("8.3.5.31", 46001.0)));
  // The numbers come first: 8.3.5 is older than 8.3.6 although it was built nine days later.
  EXPECT_TRUE(VersionAt("8.3.5", 46009.0).IsOlder(VersionAt("8.3.6", 46000.0)));
  CVersionNumber undated = VersionAt("8.3.5.31", 46000.0);
  undated.buildDate.status = VersionDate::Status::kInvalid;
  // Without a valid date on one side equal numbers give no order, so the answer is false.
  EXPECT_FALSE(undated.IsOlder(VersionAt("8.3.5.31", 46001.0)));
}

TEST(VersionNumber, ParseSplitsAtDotsCommasAndBlanks) {
  struct Case {
    const char* text;
    // A run of separators leaves no empty piece, so "8..3" gives 8 and 3. A piece is read up to
    // its first non-digit: "3b" is 3 and "x" is 0.
    std::vector<int> parts;
  } cases[] = {{"8,3 5.31", {8, 3, 5, 31}}, {"8..3", {8, 3}}, {"8.3b.x", {8, 3, 0}}, {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CVersionNumber(c.text).parts, c.parts);
  }
  EXPECT_EQ(CVersionNumber("8.3.5.31").Format(2, ","), "8,3");
  EXPECT_EQ(CVersionNumber("8.3.5.31").Format(-1, "."), "8.3.5.31");
  EXPECT_DOUBLE_EQ(CVersionNumber("8.3").GetMajorMinor(), 8.3);
  // A lone 8 gives 7.9, a tenth below its major number.
  EXPECT_DOUBLE_EQ(CVersionNumber("8").GetMajorMinor(), 8.0 - 0.1);
}

TEST(VersionNumber, FileVersionsMapToProductVersions) {
  struct Case {
    const char* file;
    std::vector<int> product;
  } cases[] = {{"14.3.5.31", {8, 3, 5, 31}}, {"15.0.0.1", {10, 0, 0, 1}}, {"9.1", {4, 1}}};
  // Only the first number changes, and not by a fixed offset: 14 becomes 8, 15 becomes 10 and 9
  // becomes 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(CVersionNumber(ToProductVersionText(c.file)).parts, c.product);
  }
}

TEST(VersionNumber, BuildDatesReadTheCompilersForm) {
  // 2026-10-20 is day 46315 of the count from 1899-12-30 (46023 for 2026-01-01 plus 292).
  const VersionDate date = ParseBuildDate("Oct 20 2026", "12:00:00");
  ASSERT_TRUE(date.IsValid());
  EXPECT_DOUBLE_EQ(date.days, 46315.5);
  // The compiler pads a one-digit day with a second blank, which must be accepted. An empty time
  // gives the whole day number.
  EXPECT_DOUBLE_EQ(ParseBuildDate("Jan  1 1970", "").days, 25569.0);
  EXPECT_FALSE(ParseBuildDate("Okt 20 2026", "").IsValid());
  EXPECT_FALSE(ParseBuildDate("Feb 30 2026", "").IsValid());
  EXPECT_FALSE(ParseBuildDate("Oct 20 2026", "25:00:00").IsValid());
  // The stamp compiled into the program must itself be readable in this form.
  EXPECT_TRUE(ProgramBuildDate().IsValid());
}

} // namespace
} // namespace vantrel::ui
