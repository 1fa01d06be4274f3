/*
 * Checks the conversion between calendar fields and a day number whose zero is 1899-12-30, both
 * ways, from one table of worked rows. Two further tests feed it fields that no calendar holds and
 * values a fraction of a second short of midnight, which fixes when a date is invalid and how it
 * rounds to whole seconds.
 */
#include "platform/time/ole_date.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

struct DateCase {
  DateTimeFields fields;
  // Before day 0 the whole part counts days back, but the fraction still runs forward from
  // midnight: -1.25 is day -1 (1899-12-29) plus a quarter of a day, 06:00.
  double value;
};

// Values worked by hand: days from 1899-12-30 (1970-01-01 is the well-known 25569, and
// spreadsheet serial numbers equal these values from 1900-03-01 on), plus seconds / 86400.
const DateCase kCases[] = {
    {{1899, 12, 30, 0, 0, 0}, 0.0},       {{1899, 12, 29, 6, 0, 0}, -1.25},
    {{1900, 1, 1, 0, 0, 0}, 2.0},         {{1970, 1, 1, 0, 0, 0}, 25569.0},
    {{2000, 2, 29, 12, 0, 0}, 36585.5},   {{2024, 3, 5, 7, 8, 9}, 45356.0 + 25689.0 / 86400.0},
    {{9999, 12, 31, 0, 0, 0}, 2958465.0}, {{100, 1, 1, 0, 0, 0}, -657434.0},
};

TEST(OleDateTest, FieldsAndValuesAgree) {
  for (const DateCase& row : kCases) {
    SCOPED_TRACE(row.value);
    const OleDate date = OleDate::FromFields(row.fields);
    ASSERT_TRUE(date.IsValid());
    EXPECT_NEAR(date.Value(), row.value, 1e-9);
    EXPECT_EQ(OleDate(row.value).Fields(), row.fields);
  }
}

TEST(OleDateTest, InvalidFieldsGiveAnInvalidDate) {
  // Years 99 and 10000 lie one outside the range whose two ends, 100 and 9999, kCases holds as
  // valid.
  const DateTimeFields bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},
                                {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {99, 1, 1, 0, 0, 0},
                                {10000, 1, 1, 0, 0, 0}};
  for (const DateTimeFields& fields : bad) {
    const OleDate date = OleDate::FromFields(fields);
    EXPECT_EQ(date.GetStatus(), OleDate::Status::Invalid);
    EXPECT_FALSE(date.Fields().has_value());
  }
  EXPECT_FALSE(OleDate::Null().Fields().has_value());
  EXPECT_FALSE(OleDate(1e9).Fields().has_value());
}

TEST(OleDateTest, RoundsToTheNearestSecondAcrossMidnight) {
  const double halfSecond = 0.5 / 86400.0;
  EXPECT_EQ(OleDate(36585.0 - halfSecond / 2).Fields(), (DateTimeFields{2000, 2, 29, 0, 0, 0}));
  // A quarter of a second short of midnight must carry through day and month: 29 February becomes
  // 1 March.
  EXPECT_EQ(OleDate(36586.0 - halfSecond / 2).Fields(), (DateTimeFields{2000, 3, 1, 0, 0, 0}));
  // Day -1 at 23:59:59.999 rounds to the midnight that starts day 0.
  EXPECT_EQ(OleDate(-1.0 - 0.99999999).Fields(), (DateTimeFields{1899, 12, 30, 0, 0, 0}));
  EXPECT_EQ(OleDate(-1.5).Fields(), (DateTimeFields{1899, 12, 29, 12, 0, 0}));
}

} // namespace
} // namespace vantrel::platform
