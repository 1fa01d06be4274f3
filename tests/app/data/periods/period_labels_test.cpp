#include "app/data/periods/period_labels.h"

#include <gtest/gtest.h>

#include "app/core/utilities/year_index.h"

namespace vantrel::app {
namespace {

constexpr int kMonthNames = 33617;

// The default style: month names from the language's strings, months by name.
const PeriodLabelStyle kStandard;

TEST(PeriodLabelsTest, LabelFormats) {
  struct Case {
    int period;
    int periodsPerYear;
    const char* label;
    const char* ofYear;
  };
  // Absolute periods by hand: year x n + period of the year.
  const Case cases[] = {
      {2025, 1, "2024", "1"},
      {2024 * 4 + 3, 4, "2024-Q3", "Q3"},
      {2024 * 4 + 4, 4, "2024-Q4", "Q4"},
      {2024 * 12 + 3, 12, "2024-Mar", "Mar"},
      {2024 * 12 + 12, 12, "2024-Dec", "Dec"},
      {2024 * 6 + 5, 6, "2024-5", "Period-5"},
      {2024 * 52 + 7, 52, "2024-07", "Period-07"},
      {2024 * 365 + 45, 365, "2024-045", "Period-045"},
      {2024 * 13 + 13, 13, "2024-13", "Period-13"},
      {5, 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPeriodLabel(c.period, c.periodsPerYear, kStandard), c.label)
        << c.period << "/" << c.periodsPerYear;
    EXPECT_EQ(FormatPeriodOfYearLabel(c.period, c.periodsPerYear, kStandard), c.ofYear)
        << c.period << "/" << c.periodsPerYear;
  }
  EXPECT_EQ(FormatPeriodOfYearLabel(1, 1, kStandard), "1");
  EXPECT_EQ(FormatPeriodOfYearLabel(77, 1, kStandard), "1");
}

TEST(PeriodLabelsTest, GenericDatesAndCustomMonthNames) {
  const PeriodLabelStyle generic(true, {});
  EXPECT_EQ(FormatPeriodLabel(24291, 12, generic), "2024-03");
  EXPECT_EQ(FormatPeriodOfYearLabel(24291, 12, generic), "Period-03");
  EXPECT_EQ(FormatPeriodLabel(8099, 4, generic), "2024-Q3") << "only monthly labels change";
  PeriodLabelStyle german;
  german.SetMonthNamesByPeriod({{1, "Jän"},
                                {2, "Feb"},
                                {3, "März"},
                                {4, "Apr"},
                                {5, "Mai"},
                                {6, "Jun"},
                                {7, "Jul"},
                                {8, "Aug"},
                                {9, "Sep"},
                                {10, "Okt"},
                                {11, "Nov"},
                                {12, "Dez"}});
  EXPECT_EQ(FormatPeriodLabel(24291, 12, german), "2024-März");
  EXPECT_EQ(FormatPeriodOfYearLabel(24291, 12, german), "März");
  EXPECT_EQ(ParsePeriodLabel("2024-märz", 12, kMonthNames, german), 24291); // whole name, any case
  EXPECT_EQ(ParsePeriodLabel("2024-Okt", 12, kMonthNames, german), 24298);
  EXPECT_EQ(ParsePeriodLabel("2024-Okt", 12, kMonthNames, kStandard), -1) << "no such name without the table";
  // A short table: months past its end fall back to the built-in names.
  const PeriodLabelStyle shortTable(false, {"Q1x"});
  EXPECT_EQ(FormatPeriodLabel(24291, 12, shortTable), "2024-Mar");
  EXPECT_EQ(FormatPeriodLabel(24289, 12, shortTable), "2024-Q1x");
  // Generic dates win over the names.
  EXPECT_EQ(FormatPeriodLabel(24291, 12, PeriodLabelStyle(true, german.MonthNames())), "2024-03");
}

TEST(PeriodLabelsTest, ParsingLabels) {
  struct Case {
    const char* text;
    int periodsPerYear;
    int expected;
  };
  const Case cases[] = {
      {"2024-03", 12, 24291},
      {"2024/3", 12, 24291},
      {"2024 mar", 12, 24291},
      {"2024-March", 12, 24291},
      {"2024-Q3", 4, 8099},
      {"2024", 1, 2025},
      {"24", 1, 25},
      {"2024", 12, -1},
      {"x2024-03", 12, -1},
      {"0000-01", 12, -1},
      {"2024-00", 12, -1},
      {"2024-13", 12, 24301},
      {"24-Mar", 12, 291},
      {"24-123", 12, -1},
      {"2024_03", 12, -1},
      {"2024-Qx", 4, -1},
      {"2024-Foo", 12, -1},
      {"abcd", 1, -1},
      {"0000", 1, -1},
      {"2024-045", 365, 738805},
      {"2024-07", 52, 105255},
      {"2024-5", 6, 12149},
      {"2024-99999999999", 12, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParsePeriodLabel(c.text, c.periodsPerYear, kMonthNames, kStandard), c.expected) << c.text;
}

TEST(PeriodLabelsTest, LabelsReadBackToTheirPeriods) {
  struct Calendar {
    int periodsPerYear;
    bool generic;
  };
  const Calendar calendars[] = {{1, false}, {4, false},  {12, false}, {12, true},
                                {6, false}, {52, false}, {365, false}};
  for (const Calendar& calendar : calendars) {
    const PeriodLabelStyle style(calendar.generic, {});
    const int n = calendar.periodsPerYear;
    for (int period = 1999 * n + 1; period <= 2001 * n; ++period) {
      const std::string label = FormatPeriodLabel(period, n, style);
      ASSERT_EQ(ParsePeriodLabel(label, n, kMonthNames, style), period) << label << " with " << n;
    }
  }
  PeriodLabelStyle spanish;
  spanish.SetMonthNamesByPeriod({{1, "Ene"},
                                 {2, "Feb"},
                                 {3, "Mar"},
                                 {4, "Abr"},
                                 {5, "May"},
                                 {6, "Jun"},
                                 {7, "Jul"},
                                 {8, "Ago"},
                                 {9, "Sep"},
                                 {10, "Oct"},
                                 {11, "Nov"},
                                 {12, "Dic"}});
  for (int period = 2024 * 12 + 1; period <= 2025 * 12; ++period) {
    ASSERT_EQ(ParsePeriodLabel(FormatPeriodLabel(period, 12, spanish), 12, kMonthNames, spanish), period);
  }
}

TEST(PeriodLabelsTest, CalendarLabelsNeedAPositivePeriodAndPeriodicity) {
  EXPECT_EQ(PeriodLabelOfCalendar(CalendarPosition{2024, 1, 4, 4}, 8099, kStandard), "2024-Q3");
  EXPECT_EQ(PeriodLabelOfCalendar(CalendarPosition{2024, 1, 0, 4}, 8099, kStandard), "");
  EXPECT_EQ(PeriodLabelOfCalendar(CalendarPosition{2024, 1, 4, 4}, 0, kStandard), "");
}

TEST(PeriodLabelsTest, LocaleMonthNamesAreTwelveAndAStyleKeepsWhatItIsGiven) {
  const std::vector<std::string> names = LocaleMonthNames();
  ASSERT_EQ(names.size(), 12u);
  for (const std::string& name : names) EXPECT_FALSE(name.empty());
  PeriodLabelStyle style;
  EXPECT_FALSE(style.GenericDates());
  EXPECT_TRUE(style.MonthNames().empty());
  style.SetMonthNamesByPeriod({{3, "c"}, {1, "a"}, {2, "b"}});
  EXPECT_EQ(style.MonthNames(), (std::vector<std::string>{"a", "b", "c"})) << "in the order of the keys";
  style.SetGenericDates(true);
  EXPECT_TRUE(style.GenericDates());
  EXPECT_NE(style, kStandard);
}

TEST(CalendarPositionTest, AbsolutePeriods) {
  CalendarPosition position;
  position.SetFromAbsolutePeriod(24291, 12, 12);
  EXPECT_EQ(position, (CalendarPosition{2024, 3, 12, 12}));
  EXPECT_EQ(position.GetAbsolutePeriod(0), 24291);
  EXPECT_EQ(position.GetAbsolutePeriod(2), 24293);
  position.SetFromAbsolutePeriod(2025, 1, 1);
  EXPECT_EQ(position, (CalendarPosition{2024, 1, 1, 1}));
  position.SetFromAbsolutePeriod(8099, 4, 4);
  EXPECT_EQ(position, (CalendarPosition{2024, 3, 4, 4}));
  position.SetFromAbsolutePeriod(2024 * 12 + 12, 12, 12);
  EXPECT_EQ(position, (CalendarPosition{2024, 12, 12, 12}));
  EXPECT_TRUE((CalendarPosition{2024, 3, 12, 12}).IsComplete());
  EXPECT_FALSE((CalendarPosition{2024, 3, 12, 0}).IsComplete());
  EXPECT_EQ(YearIndexOfPeriod(1, 2025), 2024);
  EXPECT_EQ(PeriodOfAbsolutePeriod(2025, 1), 1);
  EXPECT_EQ(YearIndexOfPeriod(4, 8099), 2024);
  EXPECT_EQ(PeriodOfAbsolutePeriod(8099, 4), 3);
}

} // namespace
} // namespace vantrel::app
