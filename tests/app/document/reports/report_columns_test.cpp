// The heading lists the table reports share: the level names, the optional item columns,
// and each kind's and exception type's own headings, plain and numbered, with the index map
// the exception review follows columns by.
#include "app/document/reports/report_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/items/series_numbers.h"
#include "app/document/document/reports/report_row_cells.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using Names = std::vector<std::string>;

std::string T(int id) { return platform::GetResourceString(id); }

// Fills the step name into the resource text in place of its "%s". A text without that placeholder
// makes find return npos, and replace then throws std::out_of_range, so the test fails instead of
// comparing a wrong heading.
std::string Versus(const std::string& step) {
  std::string text = T(platform::kIdsFvaVersus);
  return text.replace(text.find("%s"), 2, step);
}

// Every test reads a new project into doc_ and changes its options in memory. Within one test,
// whatever is set stays set until something overwrites it.
class ReportHeadingsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to return by itself before
    // it reads a project.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    // Expected lists start with the level names. With no levels, that prefix would be empty and
    // its place in the headings would go untested.
    ASSERT_FALSE(doc_->ReadState().LevelNames().empty());
    doc_->Options().OutlierStats = 0;
  }
  // Returns the document's own slot, so what a test changes through it is what the heading
  // functions read. Only kind and inclDesc are reset; other switches keep the values an earlier
  // call left.
  CViewSlot& Slot(int kind) {
    CViewSlot& slot = doc_->ProjectSettings().views[kind];
    slot.kind = kind;
    slot.inclDesc = 0;
    return slot;
  }
  // The level names followed by the headings.
  Names Levels(Names tail) const {
    Names all = doc_->ReadState().LevelNames();
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  }
  std::unique_ptr<CScriptDoc> doc_;
};

// Runs a table of cases against one document. Order matters: the plain outlier case must come
// before the one that switches on statistics for the same kind, and the mapping settings of the
// kind 23 case are still there for the kind 24 check at the end.
TEST_F(ReportHeadingsTest, OwnHeadingsOfTheKindsFollowTheirSwitches) {
  using namespace platform;
  struct Case {
    const char* name;
    int kind;
    // Called after Slot has reset the kind's slot and before the headings are read.
    std::function<void(CScriptDoc&, CViewSlot&)> set;
    Names expected; // after the level names
  };
  const Names outlier = {T(kIdsWordDate), T(kIdsWordOutlier), T(kIdsHeadingCorrectedValue),
                         T(kIdsHeadingDelta)};
  const std::vector<Case> cases = {
      {"outlier, nothing on",
       5,
       [](CScriptDoc&, CViewSlot&) {},
       {T(kIdsWordDate), T(kIdsWordOutlier), T(kIdsHeadingCorrectedValue), T(kIdsHeadingDelta),
        T(kIdsHeadingOutlierStatus)}},
      {"outlier with statistics and the common block",
       5,
       [](CScriptDoc& doc, CViewSlot& slot) {
         // Statistics put four headings between the delta and the outlier status, so the status
         // stays last. The three slot switches put theirs ahead of the date.
         doc.Options().OutlierStats = 1;
         slot.inclStatus = 1;
         slot.inclDesc = 1;
         slot.inclCommentsYN = 1;
       },
       {T(kIdsStatus), T(kIdsWordDescription), T(kIdsCommentsYesNo), T(kIdsWordDate), T(kIdsWordOutlier),
        T(kIdsHeadingCorrectedValue), T(kIdsHeadingDelta), T(kIdsStatMean) + " " + T(kIdsHeadingErrors),
        T(kIdsHeadingStdDev) + " " + T(kIdsHeadingErrors), T(kIdsHeadingIteration),
        T(kIdsHeadingStdDevsFromMean), T(kIdsHeadingOutlierStatus)}},
      {"override report: common block only",
       4,
       [](CScriptDoc&, CViewSlot& slot) { slot.inclPareto = 1; },
       {T(kIdsPareto), T(kIdsPercentOfTotal), T(kIdsRank), T(kIdsCumulativePercent)}},
      {"product mapping report, document options",
       23,
       [](CScriptDoc& doc, CViewSlot& slot) {
         // Assigning {} brings back the default settings, which is where the expected last-update
         // heading comes from. InclDateRange alone accounts for three headings: start, end and
         // periods.
         doc.ProjectSettings().ProductMappingSettings = {};
         doc.ProjectSettings().ProductMappingSettings.InclDateRange = 1;
         doc.ProjectSettings().ProductMappingSettings.InclUser = 0;
         slot.inclDesc = 1; // the slot's description switch is not the report's
       },
       {T(kIdsHeadingMapFrom), T(kIdsWordLastUpdate), T(kIdsHeadingStartDate), T(kIdsHeadingEndDate),
        T(kIdsHeadingPeriods)}},
      {"mapped history file leaves the item columns out",
       25,
       [](CScriptDoc&, CViewSlot& slot) {
         // Status and Pareto are switched on to show that this kind ignores them. Its description
         // heading appears although Slot has cleared inclDesc.
         slot.inclStatus = 1;
         slot.inclPareto = 1;
       },
       {T(kIdsWordDescription), "Hist_Year", "Hist_Period", "Hist_Value"}},
      {"vs history, cumulative with count",
       7,
       [](CScriptDoc& doc, CViewSlot&) {
         ExceptionsReportOptions& o = doc.Options().Exceptions;
         o.VsHistCumulative = 1;
         o.VsHistInclDateRange = 0;
         o.VsHistInclNandCount = 1;
         o.VsHistUseDefault = 0;
         // The number goes into the heading text, giving "(3)" after the previous-period label.
         // The cumulative form has no date column, and the count "N" stands before the series.
         o.VsHistPriorPeriods = 3;
         o.VsHistUseStat = 1;
         o.VsHistUseBase = o.VsHistUseForecast = 0;
         o.VsHistInclDeviation = o.VsHistInclPercentDev = o.VsHistInclComp = 0;
       },
       {T(kIdsHeadingPreviousPeriod) + "(3)", "N", GetSeriesLabel(3)}},
      {"forecast vs archive, prior forecasts from the largest offset",
       17,
       [](CScriptDoc& doc, CViewSlot&) {
         ExceptionsReportOptions& o = doc.Options().Exceptions;
         o.ForeVsArchCumulative = 0;
         o.ForeVsArchVar = 4;
         // Each pair holds an offset and a series number. The offset's size ends the heading: {-1,
         // 3} gives the previous statistical heading with 1, {-2, 11} the previous baseline
         // heading with 2. Each is followed by its own deviation.
         o.ExceptPOFC = {{-1, 3}, {-2, 11}};
         o.ForeVsArchInclDeviation = 1;
         o.ForeVsArchInclPercentDev = o.ForeVsArchInclComp = 0;
       },
       {T(kIdsWordDate), GetSeriesLabel(4), T(kIdsHeadingPreviousStatistical) + " 1", T(kIdsHeadingDeviation),
        T(kIdsHeadingPreviousBaseline) + " 2", T(kIdsHeadingDeviation)}},
      {"custom with two rows and the comparison",
       19,
       [](CScriptDoc& doc, CViewSlot&) {
         ExceptionsReportOptions& o = doc.Options().Exceptions;
         o.CustomCumulative = 0;
         o.CustomForecastVar = 4;
         // The count switch is on too, yet no "N" heading is expected while CustomCumulative is 0.
         // Deviation and percent deviation repeat after each row; the comparison comes once, at
         // the end.
         o.CustomInclDeviation = o.CustomInclPercentDev = o.CustomInclComp = o.CustomInclNandCount = 1;
         doc.ProjectSettings().customYRows.rows.clear();
         for (const char* name : {"Plan A", "Plan B"}) {
           ExtType row;
           row.name = name;
           doc.ProjectSettings().customYRows.rows.push_back(row);
         }
       },
       {T(kIdsWordDate), GetSeriesLabel(4), "Plan A", T(kIdsHeadingDeviation), T(kIdsHeadingPercentDeviation),
        "Plan B", T(kIdsHeadingDeviation), T(kIdsHeadingPercentDeviation), T(kIdsHeadingComparison)}},
      {"waterfall, mean error measures",
       20,
       [](CScriptDoc& doc, CViewSlot&) {
         ExceptionsReportOptions& o = doc.Options().Exceptions;
         o.WaterfallAnalysisType = 0;
         o.WaterfallUseStat = 1;
         o.WaterfallUseBase = o.WaterfallUseForecast = 0;
         // Two measures give two headings after the four fixed ones. The chosen series adds no
         // heading of its own.
         o.WaterfallUseMAD = o.WaterfallUseMAPE = 1;
         o.WaterfallUseAvgForecast = o.WaterfallUseAvgError = o.WaterfallUseAvgPercError = 0;
         o.WaterfallUseCMAPE = o.WaterfallUseWMAPE = 0;
       },
       {T(kIdsLeadTime), T(kIdsHeadingAnalysisMode), T(kIdsHeadingObservations), T(kIdsHeadingType),
        T(kIdsHeadingMAD), T(kIdsHeadingMAPE)}},
      {"FVA global compares with the chosen steps",
       22,
       [](CScriptDoc& doc, CViewSlot&) { doc.Options().Exceptions.FVACompTo = {T(kIdsHeadingNaive)}; },
       {T(kIdsWordDate), T(kIdsWordActual), T(kIdsHeadingProcessStep), T(kIdsHeadingValue),
        T(kIdsHeadingFvaForecastError), Versus(T(kIdsHeadingNaive))}},
  };
  for (const Case& c : cases) {
    CViewSlot& slot = Slot(c.kind);
    c.set(*doc_, slot);
    EXPECT_EQ(GetReportColumnNames(*doc_, c.kind), Levels(c.expected)) << c.name;
  }
  // Kind 24: the level headings twice, then the document's date range and allocation.
  doc_->ProjectSettings().ProductMappingSettings.InclFracAlloc = 1;
  // The kind 23 case left the date range on. It is cleared here so that the allocation is the only
  // heading after the two sets of levels.
  doc_->ProjectSettings().ProductMappingSettings.InclDateRange = 0;
  Names twice = doc_->ReadState().LevelNames();
  twice.push_back(T(kIdsHeadingAllocation));
  EXPECT_EQ(GetReportColumnNames(*doc_, 24), Levels(twice));
}

TEST_F(ReportHeadingsTest, AttributesFollowTheProjectsOrderAndAKindWithoutStateHasNone) {
  // The slot below names Brand before Colour, but the headings come out in this order. Size is not
  // chosen and gets no column.
  doc_->Definition().ReplaceFilterTypes({"Colour", "Size", "Brand"});
  CViewSlot& slot = Slot(4);
  slot.attrFilterTypes = {"Brand", "Colour"};
  EXPECT_EQ(GetReportColumnNames(*doc_, 4), Levels({"Colour", "Brand"}));
  // The slot reference above must not be used after this erase. Without a slot the list is wholly
  // empty, without even the level names.
  doc_->ProjectSettings().views.erase(4);
  EXPECT_TRUE(GetReportColumnNames(*doc_, 4).empty());
}

TEST_F(ReportHeadingsTest, NumberedHeadingsKeepRepeatsApartAndTheLastDuplicateWins) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  // Called for its effect on the document: kind 7 needs a slot before its headings can be listed.
  Slot(7);
  o.VsHistCumulative = 0;
  o.VsHistUseStat = o.VsHistUseForecast = 1;
  o.VsHistUseBase = 0;
  o.VsHistInclDeviation = 1;
  o.VsHistInclPercentDev = o.VsHistInclComp = 0;
  const std::string deviation = T(platform::kIdsHeadingDeviation);
  std::map<std::string, int> map = GetReportColumnIndexMap(*doc_, 7, {});
  const int levels = static_cast<int>(doc_->ReadState().LevelNames().size());
  // Date, previous period, then (series, deviation) for kinds 3 and 4.
  EXPECT_EQ(map.at(deviation + "0"), levels + 4);
  // Columns count from 1. After the levels come date (+1), previous period (+2), statistical (+3),
  // its deviation (+4), forecast (+5) and its deviation (+6). Repeats are numbered from 0.
  EXPECT_EQ(map.at(deviation + "1"), levels + 6);
  EXPECT_FALSE(map.contains(deviation));
  // After an options change the same heading is found at its new column.
  o.VsHistInclPercentDev = 1;
  map = GetReportColumnIndexMap(*doc_, 7, {});
  // The first series now has a percent deviation at +5, which moves the forecast to +6 and its
  // deviation to +7.
  EXPECT_EQ(map.at(deviation + "1"), levels + 7);
  // Unnumbered, two equal headings: the later column is the one the map keeps.
  CViewSlot& other = Slot(4);
  other.inclDesc = 1;
  // An attribute named like the description heading makes the duplicate: the description stands at
  // levels + 1, the attribute at levels + 2.
  doc_->Definition().ReplaceFilterTypes({T(platform::kIdsWordDescription)});
  other.attrFilterTypes = {T(platform::kIdsWordDescription)};
  map = GetReportColumnIndexMap(*doc_, 4, other.attrFilterTypes);
  EXPECT_EQ(map.at(T(platform::kIdsWordDescription)), levels + 2);
}

// The second argument selects the exception type: 0 follows the VsHist options, 7 the custom rows.
// One series leaves nothing to compare, so the option takes effect from two on.
TEST_F(ReportHeadingsTest, ComparisonColumnNeedsTheOptionAndEnoughComparedSeries) {
  ExceptionsReportOptions& o = doc_->Options().Exceptions;
  o.VsHistInclComp = 1;
  o.VsHistUseStat = 1;
  o.VsHistUseBase = o.VsHistUseForecast = 0;
  EXPECT_FALSE(HasComparisonColumn(*doc_, 0));
  o.VsHistUseBase = 1;
  EXPECT_TRUE(HasComparisonColumn(*doc_, 0));
  o.CustomInclComp = 1;
  doc_->ProjectSettings().customYRows.rows.assign(1, ExtType{});
  EXPECT_FALSE(HasComparisonColumn(*doc_, 7));
  doc_->ProjectSettings().customYRows.rows.assign(2, ExtType{});
  EXPECT_TRUE(HasComparisonColumn(*doc_, 7));
  // Both comparison options are on by now, so the false result comes from the type itself.
  EXPECT_FALSE(HasComparisonColumn(*doc_, 5));
}

} // namespace
} // namespace vantrel::testing
