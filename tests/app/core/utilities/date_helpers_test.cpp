#include "app/core/utilities/date_helpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/locale/locale_info.h"
#include "platform/temp_files/temp_files.h"
#include "tests/platform/scoped_time_zone.h"

namespace vantrel::app {
namespace {

namespace fs = std::filesystem;

// Runs each test under a fixed time zone: Central European time, UTC+1 in winter and UTC+2
// from the last Sunday of March (2024-03-31 02:00 local) to the last Sunday of October.
class DateHelpersTest : public ::testing::Test {
 protected:
  platform::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

const double kSecond = 1.0 / 86400.0;

TEST_F(DateHelpersTest, IsoFormatAndParse) {
  const OleDate date(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(FormatIsoDateTime(date, false), "2024-03-05");
  EXPECT_EQ(FormatIsoDateTime(date, true), "2024-03-05T07:08:09");
  EXPECT_EQ(FormatIsoDateTime(OleDate::Invalid(), false), "-1--01--01");
  EXPECT_EQ(FormatIsoDateTime(OleDate::Invalid(), true), "-1--01--01T-01:-01:-01");

  EXPECT_EQ(ParseIsoDateTime("2024-03-05T07:08:09"), date);
  EXPECT_EQ(ParseIsoDateTime("2024-03-05"), OleDate(2024, 3, 5));
  EXPECT_EQ(ParseIsoDateTime("2024-03-05 07:08"), OleDate(2024, 3, 5, 7, 8, 0));
  EXPECT_EQ(ParseIsoDateTime("2024-03").GetStatus(), OleDate::Status::Invalid);
  EXPECT_EQ(ParseIsoDateTime("2024-02-30").GetStatus(), OleDate::Status::Invalid);
  EXPECT_EQ(ParseIsoDateTime("").GetStatus(), OleDate::Status::Invalid);
}

TEST_F(DateHelpersTest, HalfSecondCompare) {
  const OleDate base(2024, 3, 5, 10, 0, 0);
  const OleDate plus04(base.Value() + 0.4 * kSecond);
  const OleDate plus06(base.Value() + 0.6 * kSecond);
  EXPECT_TRUE(IsSameOrLater(plus04, base));  // later
  EXPECT_TRUE(IsSameOrLater(base, plus04));  // within half a second
  EXPECT_FALSE(IsSameOrLater(base, plus06)); // earlier by more than half a second
  EXPECT_TRUE(IsSameOrLater(OleDate::Null(), OleDate::Null()));
  EXPECT_FALSE(IsSameOrLater(OleDate::Invalid(), OleDate::Invalid()));
  EXPECT_FALSE(IsSameOrLater(base, OleDate::Null()));
  EXPECT_TRUE(IsNonZeroDate(base));
  EXPECT_FALSE(IsNonZeroDate(OleDate()));
  EXPECT_FALSE(IsNonZeroDate(OleDate::Null()));
}

TEST_F(DateHelpersTest, ThresholdOf1970) {
  EXPECT_EQ(OleDateToTime(OleDate(1970, 1, 1, 1, 1, 0)), 0);
  // 1970-01-01 01:01:01 in CET (UTC+1) is 61 seconds after the epoch.
  EXPECT_EQ(OleDateToTime(OleDate(1970, 1, 1, 1, 1, 1)), 61);
  EXPECT_EQ(OleDateToTime(OleDate::Invalid()), 0);
  // 2024-03-05 07:08:09 CET = 06:08:09 UTC = 1709618889 (date -d '2024-03-05T06:08:09Z' +%s).
  EXPECT_EQ(OleDateToTime(OleDate(2024, 3, 5, 7, 8, 9)), 1709618889);
  EXPECT_EQ(TimeToOleDate(1709618889), OleDate(2024, 3, 5, 7, 8, 9));
}

TEST_F(DateHelpersTest, UtcAndLocalRoundTrip) {
  const struct {
    OleDate utc;
    OleDate local;
  } cases[] = {
      {OleDate(2024, 1, 15, 12, 0, 0), OleDate(2024, 1, 15, 13, 0, 0)},   // winter: +1
      {OleDate(2024, 7, 1, 23, 30, 0), OleDate(2024, 7, 2, 1, 30, 0)},    // summer: +2, next day
      {OleDate(2024, 3, 31, 0, 59, 59), OleDate(2024, 3, 31, 1, 59, 59)}, // just before the switch
      {OleDate(2024, 3, 31, 1, 0, 0), OleDate(2024, 3, 31, 3, 0, 0)},     // the switch
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(FormatIsoDateTime(row.utc, true));
    EXPECT_EQ(OleDateUtcToLocal(row.utc), row.local);
    EXPECT_EQ(OleDateLocalToUtc(row.local), row.utc);
  }
  EXPECT_EQ(OleDateUtcToLocal(OleDate::Invalid()), OleDate());
  EXPECT_FALSE(IsNonZeroDate(OleDateUtcToLocal(OleDate::Invalid())));

  EXPECT_EQ(TimeUtcToLocal(3600), 3600);
  // The UTC time value of 2024-07-01 12:00 UTC, turned into the value of 14:00 local.
  const TimeValue utcValue = OleDateToTime(OleDate(2024, 7, 1, 12, 0, 0));
  EXPECT_EQ(TimeUtcToLocal(utcValue), OleDateToTime(OleDate(2024, 7, 1, 14, 0, 0)));

  const OleDate now = GetCurrentUtcOleDateTime();
  EXPECT_TRUE(now.IsValid());
  EXPECT_EQ(OleDateToTime(now), GetCurrentUtcTime());
}

TEST_F(DateHelpersTest, FileTimesClampBefore1970) {
  const fs::path folder = *platform::CreateTempFolder(fs::temp_directory_path(), "vnt-date-");
  const fs::path file = folder / "old.csv";
  std::ofstream(file) << "x";
  // 1969-07-20 20:17:40 UTC.
  const timespec times[2] = {{-14182940, 0}, {-14182940, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  // The write time becomes 1970-01-01 with the file's own time of day, as a UTC time value.
  EXPECT_EQ(GetFileWriteTime(file), OleDateToTime(OleDate(1970, 1, 1, 20, 17, 40)));
  // That value (19:17:40 UTC) is under one day, which TimeUtcToLocal leaves as it is.
  EXPECT_EQ(GetFileWriteOleDateLocal(file), OleDate(1970, 1, 1, 20, 17, 40));

  // 2024-07-01 12:00:00 UTC.
  const timespec recent[2] = {{1719835200, 0}, {1719835200, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), recent, 0), 0);
  EXPECT_EQ(GetFileWriteOleDateLocal(file), OleDate(2024, 7, 1, 14, 0, 0));
  EXPECT_TRUE(IsFileNewerThan(file, OleDate(2024, 7, 1, 11, 59, 59)));
  EXPECT_FALSE(IsFileNewerThan(file, OleDate(2024, 7, 1, 12, 0, 0)));

  EXPECT_EQ(GetFileWriteTime(folder / "missing"), 0);
  EXPECT_EQ(GetFileCreationTime(folder / "missing"), 0);
  fs::remove_all(folder);
}

TEST_F(DateHelpersTest, LocaleText) {
  EXPECT_EQ(FormatDateTimeLocale(OleDate::Invalid()), "");
  // Exact texts for the C locale's formats ("%m/%d/%y", "%H:%M:%S").
  if (platform::LocaleInfo::Instance().Characters().shortDateFormat != "%m/%d/%y") GTEST_SKIP();
  EXPECT_EQ(FormatDateTimeLocale(OleDate(2024, 3, 5, 7, 8, 9)), "03/05/24 07:08");
  EXPECT_EQ(FormatUtcDateTimeLocal(OleDate(2024, 7, 1, 23, 30, 0)), "07/02/24 01:30");
}

TEST(DateTextTest, ReadWholeOrNotAtAll) {
  EXPECT_EQ(ParseDateTimeLocale("2023-03-15"), OleDate(2023, 3, 15));
  EXPECT_EQ(ParseDateTimeLocale(" 2023/03/15 08:30 "), OleDate(2023, 3, 15, 8, 30, 0));
  EXPECT_EQ(ParseDateTimeLocale("2023-03-15 08:30:05"), OleDate(2023, 3, 15, 8, 30, 5));
  for (const char* text : {"", "xyz", "2023-02-30", "2023-03-15 soon", "2023-13-01", "15"}) {
    EXPECT_FALSE(ParseDateTimeLocale(text).IsValid()) << text;
  }
}

} // namespace
} // namespace vantrel::app
