// The report settings sections: one attribute table drives writing and reading, so a write
// followed by a read must give every stored field back; missing and empty attributes,
// damaged column values and old files take the documented defaults.
#include "app/document/project_file/report_sections.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/parsed_xml.h"

namespace vantrel::testing {
namespace {

using project_file::ReadOutlierReportSection;
using project_file::ReadReportSectionAttributes;
using project_file::ReadReportSettingsSections;
using project_file::WriteReportSectionAttributes;
using project_file::WriteReportSettingsSections;

// Counts the record in 32-bit slots. Numbered relies on ReportOptions being made of such integers
// and nothing else: a field of another width, or padding, would shift the numbers of the fields
// after it.
constexpr std::size_t kFields = sizeof(ReportOptions) / sizeof(std::int32_t);

// Every field a distinct value inside the column range: base + its position.
ReportOptions Numbered(std::int32_t base) {
  // The numbers follow the declaration order: Numbered(1000) gives the first field 1000, the
  // second 1001 and so on. The base must keep base + kFields - 1 at or below 2000, the upper limit
  // of a column value, or the reader would swap in defaults.
  std::int32_t values[kFields];
  for (std::size_t i = 0; i < kFields; ++i) values[i] = base + static_cast<std::int32_t>(i);
  ReportOptions record;
  std::memcpy(&record, values, sizeof record);
  return record;
}

// The two bases lie far apart, so a field read from the element (1000 and up) can't be confused
// with one filled from the defaults (-1500 and up).
TEST(ReportSections, EveryStoredFieldRoundTripsAndTheRestKeepsTheDefault) {
  const ReportOptions source = Numbered(1000);
  const ReportOptions defaults = Numbered(-1500);
  pugi::xml_document xml;
  pugi::xml_node element = xml.append_child("Report");
  WriteReportSectionAttributes(element, source);
  ReportOptions read;
  ReadReportSectionAttributes(element, defaults, read);

  // Written again, the read record gives the same attributes, value for value.
  pugi::xml_document again;
  // Comparing the two texts covers the stored fields at once, but a field absent from the table is
  // absent from both texts, hence the checks by name that follow.
  WriteReportSectionAttributes(again.append_child("Report"), read);
  EXPECT_EQ(platform::xml::ToText(again), platform::xml::ToText(xml));
  // Checked by name, independently of the table.
  EXPECT_EQ(element.attribute("ColsForecast").as_int(), source.ColsForecast);
  EXPECT_EQ(element.attribute("PrecisionForecast").as_int(), source.PrecisionForecast);
  EXPECT_EQ(element.attribute("AdvDiagsCorrMatrixPrec").as_int(), source.AdvDiagsCorrMatrixPrec);
  EXPECT_STREQ(element.first_attribute().name(), "Style");
  EXPECT_STREQ(element.last_attribute().name(), "AdvDiagsCorrMatrixPrec");
  // Not part of the element: the default's values.
  EXPECT_EQ(read.TrackingPeriods, defaults.TrackingPeriods);
  EXPECT_EQ(read.NumericOutputSortBy, defaults.NumericOutputSortBy);
  EXPECT_FALSE(element.attribute("TrackingPeriods"));
  // Derived on reading.
  EXPECT_EQ(read.SavedStyle, source.Style);
  // The source's InclModelDetails is a number of 1000 or more, yet this flag reads as 1: it tells
  // whether the value is nonzero, and InclModelDetails="0" in the next test gives 0.
  EXPECT_EQ(read.InclModelDetailsAny, 1);
}

TEST(ReportSections, MissingEmptyAndDamagedValues) {
  // Each default is a number that the XML text doesn't hold, so the value read tells which way it
  // came.
  ReportOptions defaults;
  defaults.InclGraph = 7;
  defaults.InclHistorySection = 8;
  defaults.ColsForecast = 11;
  defaults.ColsLower = 12;
  defaults.PrecisionUpper = 13;
  defaults.ColsMean = 14;
  pugi::xml_document xml;
  const pugi::xml_node element =
      ParsedElement(xml, R"(<Report InclGraph="" ColsForecast="2500" ColsLower="-2000" )"
                         R"(PrecisionUpper="2001" ColsMean="2000" Style="3x" InclModelDetails="0"/>)");
  ReportOptions read;
  ReadReportSectionAttributes(element, defaults, read);
  EXPECT_EQ(read.InclGraph, 0);          // present but empty: 0
  EXPECT_EQ(read.InclHistorySection, 8); // missing: the default
  EXPECT_EQ(read.ColsForecast, 11);      // out of range: the default
  EXPECT_EQ(read.ColsLower, -2000);      // the limits are accepted
  EXPECT_EQ(read.ColsMean, 2000);
  // One past the limit that ColsMean just met: 2001 is refused and the default 13 stays.
  EXPECT_EQ(read.PrecisionUpper, 13);
  EXPECT_EQ(read.Style, 3); // leading digits
  EXPECT_EQ(read.SavedStyle, 3);
  EXPECT_EQ(read.InclModelDetailsAny, 0);
}

// Holds the application's settings, the fallback for what a project's System element lacks. The
// same field differs by 100 from one layout to the next, so a value taken from the wrong layout
// shows.
class ReportGroupTest : public ::testing::Test {
 protected:
  ReportGroupTest() {
    application_.RecordDelimiter = 8;
    application_.ReportDataMode = 4;
    application_.OutputTableName = "AppTable";
    application_.ReportSettings = Numbered(100);
    application_.NumericOutputSettings = Numbered(200);
    application_.ItemReportSettings = Numbered(300);
  }
  _inivalex application_;
};

TEST_F(ReportGroupTest, WriteAndReadTheGroup) {
  _inivalex source;
  source.RecordDelimiter = 44;
  source.ReportDataMode = 2;
  source.OutputTableName = "Forecasts";
  source.ReportSettings = Numbered(10);
  source.NumericOutputSettings = Numbered(20);
  source.ItemReportSettings = Numbered(30);
  source.OutlierStats = 1;
  source.OutlierDesc = 2;
  source.OutlierPareto = 3;
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteReportSettingsSections(system, source);
  EXPECT_STREQ(system.child("Report").attribute("DataMode").value(), "2");
  // The group starts with a comment node, whose value is its text; an element's value would be
  // empty. Code that wants the Report element must look it up by name, not take the first child.
  EXPECT_STREQ(system.first_child().value(), "Forecast report settings");

  _inivalex read;
  read.ReportSettings.TrackingPeriods = 9; // read earlier from System: kept
  // 108 is high enough for the whole group to be read; with 50, in the old-snapshot test, reading
  // stops after the forecast report.
  ReadReportSettingsSections(system, application_, 108, read);
  EXPECT_EQ(read.RecordDelimiter, 44);
  EXPECT_EQ(read.ReportDataMode, 2);
  EXPECT_EQ(read.OutputTableName, "Forecasts");
  EXPECT_EQ(read.ReportSettings.ColsForecast, source.ReportSettings.ColsForecast);
  EXPECT_EQ(read.ReportSettings.TrackingPeriods, 9);
  EXPECT_EQ(read.NumericOutputSettings.ColsForecast, source.NumericOutputSettings.ColsForecast);
  EXPECT_EQ(read.ItemReportSettings.ColsForecast, source.ItemReportSettings.ColsForecast);
  EXPECT_EQ(read.NumericOutputSettings.NumericOutputSortBy,
            application_.NumericOutputSettings.NumericOutputSortBy);
  EXPECT_EQ(read.OutlierStats, 1);
  EXPECT_EQ(read.OutlierDesc, 2);
  EXPECT_EQ(read.OutlierPareto, 3);
}

// The date window and the out-of-sample, item-number, IRQ and percentile columns go with the
// numeric output's and the item report's elements; the collaboration columns never do, and
// a damaged value keeps the application's.
TEST_F(ReportGroupTest, TheOutputColumnsBesideTheLayouts) {
  _inivalex source;
  source.NumericOutputColumns.DateOffsetBegin = -1;
  source.NumericOutputColumns.DateOffsetEnd = 6;
  source.NumericOutputColumns.ColsOOSCritBest = 9;
  source.NumericOutputColumns.ColsProjectCollab = 12;
  source.ItemReportColumns.ItemNum = 4;
  application_.ItemReportColumns.UPPER = 7;
  pugi::xml_document xml;
  pugi::xml_node system = xml.append_child("System");
  WriteReportSettingsSections(system, source);
  EXPECT_STREQ(system.child("NumericOutput").attribute("DateOffsetEnd").value(), "6");
  EXPECT_TRUE(system.child("NumericOutput").attribute("ColsProjectCollab").empty());
  EXPECT_TRUE(system.child("NumericOutput").attribute("ItemNum").empty()); // a default: not written
  // The source leaves UPPER at its default, so the writer gave it no attribute and this is the
  // first of that name. The number is out of range and has to give way to the application's 7.
  system.child("ItemReport").append_attribute("UPPER").set_value("1000000");

  _inivalex read;
  ReadReportSettingsSections(system, application_, 108, read);
  EXPECT_EQ(read.NumericOutputColumns.DateOffsetBegin, -1);
  EXPECT_EQ(read.NumericOutputColumns.DateOffsetEnd, 6);
  EXPECT_EQ(read.NumericOutputColumns.ColsOOSCritBest, 9);
  EXPECT_EQ(read.NumericOutputColumns.ColsProjectCollab, -1);
  EXPECT_EQ(read.ItemReportColumns.ItemNum, 4);
  EXPECT_EQ(read.ItemReportColumns.UPPER, 7);
}

TEST_F(ReportGroupTest, MissingReportTakesTheApplicationsOptions) {
  pugi::xml_document xml;
  const pugi::xml_node system = ParsedElement(xml, "<System/>");
  _inivalex read;
  // "Old" and the application's "AppTable" are both there to lose: with no Report element the name
  // must end up empty.
  read.OutputTableName = "Old";
  read.OutlierStats = 5;
  ReadReportSettingsSections(system, application_, 108, read);
  EXPECT_EQ(read.RecordDelimiter, 8);
  EXPECT_EQ(read.ReportDataMode, 4);
  EXPECT_EQ(read.OutputTableName, ""); // not the application's
  EXPECT_EQ(read.ReportSettings.ColsForecast, application_.ReportSettings.ColsForecast);
  EXPECT_EQ(read.ItemReportSettings.ColsForecast, application_.ItemReportSettings.ColsForecast);
  EXPECT_EQ(read.OutlierStats, 5); // neither outlier element: untouched
}

TEST_F(ReportGroupTest, OldSnapshotsCopyTheForecastReportAndStop) {
  pugi::xml_document xml;
  const pugi::xml_node system = ParsedElement(
      xml,
      R"(<System><Report ColsForecast="5"/><NumericOutput ColsForecast="6"/><ItemReport ColsForecast="7"/>)"
      R"(<OutlierReport OutlierStats="1"/></System>)");
  _inivalex read;
  // A marker: 99 survives only if the ItemReport element, which holds 7, isn't read.
  read.ItemReportSettings.ColsForecast = 99;
  ReadReportSettingsSections(system, application_, 50, read);
  EXPECT_EQ(read.ReportSettings.ColsForecast, 5);
  // The whole record is compared: the numeric output is a copy of the forecast report, and its own
  // element with 6 isn't used.
  EXPECT_EQ(read.NumericOutputSettings, read.ReportSettings);
  EXPECT_EQ(read.ItemReportSettings.ColsForecast, 99);
  EXPECT_EQ(read.OutlierStats, 0);
}

TEST(OutlierReport, OlderFilesKeptTheSwitchesOnReport) {
  pugi::xml_document xml;
  const pugi::xml_node system =
      ParsedElement(xml, R"(<System><Report OutlierStats="1" OutlierDesc="1"/></System>)");
  _inivalex read;
  // Preset to show that a switch missing from the element found is set to 0 rather than left.
  read.OutlierPareto = 4;
  EXPECT_TRUE(ReadOutlierReportSection(system, read));
  EXPECT_EQ(read.OutlierStats, 1);
  EXPECT_EQ(read.OutlierDesc, 1);
  EXPECT_EQ(read.OutlierPareto, 0); // missing: 0
  pugi::xml_document empty;
  // The record from the first read is passed in again: with neither element the call returns false
  // and leaves the 1 from before in place.
  EXPECT_FALSE(ReadOutlierReportSection(ParsedElement(empty, "<System/>"), read));
  EXPECT_EQ(read.OutlierStats, 1);
}

} // namespace
} // namespace vantrel::testing
