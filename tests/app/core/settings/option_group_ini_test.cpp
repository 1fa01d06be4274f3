/*
 * Checks how option groups travel between structs and the sections of an INI file: which keys are
 * read, which are written, and how values are limited or defaulted on the way. Most tests either
 * write a section with WriteIni and read it into a struct, or write a struct inside a
 * ProfileSession and inspect the raw text through Value. Several then read that section back and
 * compare structs, after adjusting the fields that have no written key. The last test needs no
 * file and covers the text names of separator characters.
 */
#include "app/core/settings/option_group_ini.h"

#include <gtest/gtest.h>

#include "tests/app/core/settings/settings_file_fixture.h"

namespace vantrel {
namespace {

using OptionGroupIniTest = SettingsFileTest;

TEST_F(OptionGroupIniTest, GraphOptionsReadRules) {
  // ShowFitted and ShowLegend both hold 7 to tell two kinds of key apart: the first is reduced to
  // 1, the second keeps its number. YearsToDisplay=0 is raised to 1.
  WriteIni(
      "[G]\r\nYearsToDisplay=0\r\nPeriodsToDisplay=2\r\nShowFitted=7\r\nShowLegend=7\r\n"
      "ShowYOYMonochrome=3\r\nGraphTitle=Sales\r\n");
  GraphOptions graph;
  graph.GraphScale = 9; // no key: kept
  ReadGraphOptions(ini_, "G", graph);
  EXPECT_EQ(graph.YearsToDisplay, 1);
  EXPECT_EQ(graph.PeriodsToDisplay, 2);
  EXPECT_EQ(graph.ShowFitted, 1);
  EXPECT_EQ(graph.ShowLegend, 7);
  EXPECT_EQ(graph.ShowYOYMonochrome, 3);
  EXPECT_EQ(graph.GraphTitle, "Sales");
  EXPECT_EQ(graph.ShowCorrectedHistory, 1); // settings-file default, unlike a new record
  EXPECT_EQ(graph.GraphScale, 9);
  // A section that does not exist still fills the struct, here with 3 years and 36 periods.
  GraphOptions empty;
  ReadGraphOptions(ini_, "Nothing", empty);
  EXPECT_EQ(empty.YearsToDisplay, 3);
  EXPECT_EQ(empty.PeriodsToDisplay, 36);
}

TEST_F(OptionGroupIniTest, GraphOptionsWriteRules) {
  GraphOptions graph = GraphOptionsDefaults();
  // Writing makes the same distinction as reading: ShowGrid goes out as 1, while ShowLegend and
  // ShowHistory keep 5 and 4.
  graph.ShowGrid = 5;
  graph.ShowLegend = 5;
  graph.ShowHistory = 4;
  {
    // The inner scope destroys the session before Value reads the file back.
    platform::ProfileSession session(ini_); // one file write
    WriteGraphOptions(ini_, "G", graph);
  }
  EXPECT_EQ(Value("G", "ShowGrid"), "1");
  EXPECT_EQ(Value("G", "ShowLegend"), "5");
  EXPECT_EQ(Value("G", "ShowHistory"), "4");
  // YearsToDisplay is honoured when read but left out when written, so it does not survive a round
  // trip.
  EXPECT_EQ(Value("G", "YearsToDisplay"), "<missing>");
  EXPECT_EQ(Value("G", "TrueScale"), "<missing>");
  EXPECT_EQ(Value("G", "PeriodsToDisplay"), "36");
}

TEST_F(OptionGroupIniTest, ExceptionsTrackingKeyIsReadTwiceAndTrackingAndSortKeysNeverWritten) {
  WriteIni("[Exceptions]\r\nTrackingVar=2\r\nVsHistLowerThresh=-12.5\r\n");
  ExceptionsReportOptions read;
  ReadExceptionsReportSettings(ini_, "Exceptions", read);
  EXPECT_EQ(read.TrackingVar, 2);
  // One key fills both fields. Without the key they part, because their defaults are 0 and 4.
  EXPECT_EQ(read.TrackingVarAlt, 2);
  EXPECT_DOUBLE_EQ(read.VsHistLowerThresh, -12.5);
  EXPECT_DOUBLE_EQ(read.MinMaxGlobalMax, 100.0);

  ExceptionsReportOptions defaults;
  ReadExceptionsReportSettings(ini_, "Empty", defaults);
  EXPECT_EQ(defaults.TrackingVar, 0);
  EXPECT_EQ(defaults.TrackingVarAlt, 4);

  {
    platform::ProfileSession session(ini_); // one file write
    WriteExceptionsReportSettings(ini_, "Out", read);
  }
  for (const char* key :
       {"TrackingShowAll", "TrackingLeadTime", "TrackingPeriods", "TrackingVar", "ExceptionsSortByDate",
        "ExceptionsSortBy", "ExceptionsSortByAbs", "ExceptionsSortAsc", "UseDefault", "CustomForecastVar"}) {
    EXPECT_EQ(Value("Out", key), "<missing>") << key;
  }
  // Doubles are written with six decimals. -12.5 has an exact binary form, so the read below can
  // demand exact equality.
  EXPECT_EQ(Value("Out", "VsHistLowerThresh"), "-12.500000");
  EXPECT_EQ(Value("Out", "WaterfallType"), "2");
  ExceptionsReportOptions back;
  ReadExceptionsReportSettings(ini_, "Out", back);
  EXPECT_EQ(back.VsHistLowerThresh, -12.5);
  EXPECT_EQ(back.TrackingVar, 0); // read only: the default comes back
  // Only TrackingVar needs patching. TrackingVarAlt comes back as its default 4 against 2 in read,
  // so the expected equality cannot depend on that field.
  back.TrackingVar = read.TrackingVar;
  EXPECT_TRUE(back == read);
}

TEST_F(OptionGroupIniTest, ReportLayoutsTakeTheDefaultsOfTheirKind) {
  ReportOptions report;
  ReportOptions item;
  // The two flags select the set of defaults. Item layouts start with these columns hidden: -41 is
  // ~40 and -11 is ~10, so the widths 40 and 10 are still stored.
  ReadReportSettings(ini_, "Report", report, false, false);
  ReadReportSettings(ini_, "ItemReport", item, true, true);
  EXPECT_EQ(report.ColsDescription, 40);
  EXPECT_EQ(report.ColsForecast, 10);
  EXPECT_EQ(item.ColsDescription, -41);
  EXPECT_EQ(item.ColsForecast, -11);
}

TEST_F(OptionGroupIniTest, ReportLayoutDerivedValuesAndLimits) {
  WriteIni(
      "[Report]\r\nColsN=20\r\nLBDeg=15\r\nForecastPrecision=99\r\nColsNumParms=3\r\nInclModelDetails=0\r\n"
      "Style=5\r\nColsSpare1=7\r\n");
  // 20, 15 and 99 all come back as 14, while 3 is within the limit and stays.
  ReportOptions report;
  report.DateRangeSpare = 5;
  ReadReportSettings(ini_, "Report", report, false, false);
  EXPECT_EQ(report.ColsN, 14);
  EXPECT_EQ(report.LBDeg, 14);
  EXPECT_EQ(report.ForecastPrecision, 14);
  EXPECT_EQ(report.ColsNumParms, 3);
  // Neither this field nor SavedStyle has a key of its own in the section; they follow
  // InclModelDetails=0 and Style=5.
  EXPECT_EQ(report.InclModelDetailsAny, 0);
  EXPECT_EQ(report.SavedStyle, 5);
  // The 7 in the file is ignored for the spare column, which reads as hidden with width 0.
  EXPECT_EQ(report.ColsSpare1, -1);
  EXPECT_EQ(report.ColsSpareModel9, -11);
  // The 5 set beforehand is overwritten although no key exists, unlike GraphScale in the graph
  // options.
  EXPECT_EQ(report.DateRangeSpare, 0);
}

TEST_F(OptionGroupIniTest, ReportLayoutRoundTripLeavesOutTheReadOnlyKeys) {
  ReportOptions report = ReportOptionsDefaults(ReportKind::NumericOutput);
  report.ColsLower = 7;
  report.PrecisionLower = 3;
  report.ColsReorderPoint = -4;
  report.ShowRollStats = 0;
  report.DateRangeUse = 1;
  {
    platform::ProfileSession session(ini_); // one file write
    WriteReportSettings(ini_, "NumericOutput", report);
  }
  EXPECT_EQ(Value("NumericOutput", "ColsLower"), "7");
  EXPECT_EQ(Value("NumericOutput", "PrecisionLower"), "3");
  for (const char* key : {"DateRangeUse", "InclItemYearlyTotal", "InclItemTotal", "InclModelDetailsAny",
                          "SavedStyle", "ColsSpare1"}) {
    EXPECT_EQ(Value("NumericOutput", key), "<missing>") << key;
  }
  ReportOptions back;
  ReadReportSettings(ini_, "NumericOutput", back, true, false);
  report.DateRangeUse = 0; // read only: the default comes back
  EXPECT_TRUE(back == report);
  // Checked separately because ReportOptions equality leaves this column out, so the comparison
  // above would not notice its loss.
  EXPECT_EQ(back.ColsReorderPoint, -4);
}

// The output columns beside a layout travel under their own keys; the collaboration columns
// are never written and come back hidden, and a section without the keys gives the defaults.
TEST_F(OptionGroupIniTest, OutputColumnsRoundTripWithoutTheCollaborationColumns) {
  OutputColumnOptions columns;
  columns.DateOffsetBegin = -3;
  columns.DateOffsetEnd = 6;
  columns.ColsOOSCritBest = 9;
  // ~4 is -5, a hidden column of width 4; the file holds the signed number itself.
  columns.ItemNum = ~4;
  columns.UPPER = 7;
  columns.ColsProjectCollab = 12;
  columns.ColsExcelCollab = 5;
  {
    platform::ProfileSession session(ini_);
    WriteOutputColumnSettings(ini_, "ItemReport", columns);
  }
  EXPECT_EQ(Value("ItemReport", "DateOffsetBegin"), "-3");
  EXPECT_EQ(Value("ItemReport", "ItemNum"), "-5");
  EXPECT_EQ(Value("ItemReport", "ColsProjectCollab"), "<missing>");
  OutputColumnOptions back;
  // A value other than -1, to prove that reading hides the column instead of leaving the field
  // alone.
  back.ColsExcelCollab = 3;
  ReadOutputColumnSettings(ini_, "ItemReport", back);
  columns.ColsProjectCollab = columns.ColsExcelCollab = -1;
  EXPECT_TRUE(back == columns);
  OutputColumnOptions empty;
  // Must be reset by the read, since the section has no keys.
  empty.IRQ = 8;
  ReadOutputColumnSettings(ini_, "NumericOutput", empty);
  EXPECT_TRUE(empty == OutputColumnOptions{});
}

TEST_F(OptionGroupIniTest, OutlierAndOverrideFilterWriters) {
  OutlierOptions outliers{1, 4, 4.0, -1, -1, -5, -25};
  {
    platform::ProfileSession session(ini_);
    WriteOutlierSettings(ini_, "Outliers", outliers);
  }
  // A whole number keeps its decimal point but no zeros, and must still parse as 4.0. Longer
  // fractions are rounded to four decimals.
  EXPECT_EQ(Value("Outliers", "SigmaThreshold"), "4.");
  EXPECT_DOUBLE_EQ(ReadIniDouble(ini_, "Outliers", "SigmaThreshold", 0.0), 4.0);
  EXPECT_EQ(FormatSigmaThreshold(2.25), "2.25");
  EXPECT_EQ(FormatSigmaThreshold(3.14159), "3.1416");
  EXPECT_EQ(Value("Outliers", "SetHistZeroTotalThresh"), "-25");

  OverrideReportFilterOptions filter;
  filter.OvrFiltOrigMin = -1;
  filter.OvrInclHeaderRows = 1;
  filter.OvrRowLayout = 2;
  {
    platform::ProfileSession session(ini_);
    WriteOverrideReportSettings(ini_, filter);
  }
  EXPECT_EQ(Value("OverrideReportFilter", "OvrFiltOrigMin"), "-1");
  EXPECT_EQ(Value("OverrideReportFilter", "OvrRowLayout"), "2");
  // It was set to 1 above, so the missing key shows that the writer leaves it out.
  EXPECT_EQ(Value("OverrideReportFilter", "OvrInclHeaderRows"), "<missing>");
}

TEST(SeparatorNames, NamesAndCodes) {
  // Characters without a name are written as their decimal code, so ';' becomes "59" and the digit
  // '5' becomes "53".
  struct Case {
    int character;
    const char* name;
  } named[] = {{0, "None"},    {8, "CR LF (Unix)"}, {9, "Tab"},  {10, "Enter"}, {32, "Space"},
               {',', "Comma"}, {'.', "Period"},     {';', "59"}, {'5', "53"},   {'|', "124"}};
  for (const Case& c : named) {
    EXPECT_EQ(SeparatorToName(c.character), c.name);
    EXPECT_EQ(NameToSeparator(c.name), c.character) << c.name;
  }
  EXPECT_EQ(NameToSeparator("tab"), 9);
  EXPECT_EQ(NameToSeparator("COMMA"), ',');
  EXPECT_EQ(NameToSeparator(""), 0);
  EXPECT_EQ(NameToSeparator(";"), ';');
  // A single character stands for itself, even a digit: "5" gives 53, not code 5. Longer unknown
  // text gives its first character.
  EXPECT_EQ(NameToSeparator("5"), '5');
  EXPECT_EQ(NameToSeparator("xyz"), 'x');
}

} // namespace
} // namespace vantrel
