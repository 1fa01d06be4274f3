// The forecast report's analysis block, shown with the debug keys: the calendar (a periods
// per cycle that differs from the periods per year in bold), the Pareto class, the identity
// line with the TOPDOWN owner, the descendants of a group, the dead-SKU rule by
// "SkipDeadSKUs", the mapped history with its warning, and no descendants for a helper series.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/core/items/row_kinds.h"
#include "app/core/session/session.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_log.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/analysis_block_fill.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel {
namespace {

using testing::ReadDataTest;
using Lines = std::vector<std::string>;

class AnalysisBlockReportTest : public ReadDataTest {
 protected:
  // Bolt and Nut under East, monthly from January 2020 to March 2020.
  void SetUp() override {
    ReadDataTest::SetUp();
    doc_ = MakeRealDocument();
    const std::string csv =
        "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,V1,V2,V3\nEast,Bolt,desc,2020,1,12,12,1,2,3\n"
        "East,Nut,desc,2020,1,12,12,4,5,6\n";
    doc_->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("analysis.csv", csv)}).sources;
    doc_->Options().Horizon = 2;
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
  }

  Lines Block(int index) {
    sheet_ = ReportSheet(15);
    sheet_.SetRowCount(1);
    ReportSheetPen pen(*doc_, sheet_, 1);
    int row = 1;
    details::FillAnalysisBlock(pen, row, index, *doc_->GetItem(index));
    Lines lines;
    for (int r = 1; r < row; ++r) lines.push_back(RowText(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  std::string RowText(int row) const {
    std::string text;
    for (int c = 1; c <= sheet_.ColumnCount(); ++c) {
      const SheetEntry* e = sheet_.Find(row, c);
      if (e == nullptr || !e->written || e->text.empty()) continue;
      if (!text.empty()) text += " | ";
      text += std::to_string(c) + "=" + e->text;
    }
    return text;
  }
  int Weight(int row, int column) const {
    const SheetEntry* e = sheet_.Find(row, column);
    return e == nullptr ? 0 : e->look.weight.value_or(0);
  }
  // The history file's line under "Data Sources": read just now, so its file is current.
  std::string SourceLine() const {
    const DataSourceDef& source = doc_->ProjectSettings().dataSources.sources.at(0);
    return "3=analysis.csv | 5=Type 1 | 7=Time Stamp: " + FormatDateTimeC(source.LastUpdated) +
           " File is current";
  }
  static std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
};

const std::string kSkipped =
    "2=Dead SKUs will be skipped and not forecast. Their parent groups will be forecast.";
const std::string kForecast = "2=Dead SKUs will be forecast, but their parent groups will not be.";

// Bolt of class B (index 1), rank 3, percentile 42.3, basis 12.5, under East that carries
// TOPDOWN; a quarterly cycle in a monthly calendar is shown in bold, the monthly year not.
TEST_F(AnalysisBlockReportTest, AnEndItemShowsItsCalendarParetoClassAndTopDownOwner) {
  const int east = FindByName(*doc_, "EAST");
  const int bolt = FindByName(*doc_, "BOLT");
  doc_->GetItem(east)->line.bTopDown = 1;
  CItem& item = *doc_->GetItem(bolt);
  item.nPpc = 4;
  item.nParetoClass = 1;
  item.nParetoRank = 3;
  item.dParetoPercentile = 42.3;
  item.dParetoBasis = 12.5;
  doc_->Options().SkipDeadSKUs = 1;
  const Lines lines = Block(bolt);
  EXPECT_EQ(lines, (Lines{"1=Analysis",
                          "",
                          "2=Forecast History values(3) range from 2020-Jan to 2020-Mar",
                          "",
                          "2=Periods per year: 12 (Monthly)",
                          "2=Periods per cycle: 4 (Quarterly)",
                          "",
                          "2=Data Sources",
                          SourceLine(),
                          "2=Conversions",
                          "",
                          "2=Baseline forecasts' source is: Statistical Forecast",
                          "",
                          "2=Pareto Analysis: B List, Rank: 3  Percentile: 42.3%, Basis: 12.50%",
                          "2=Item No. " + std::to_string(bolt) + "  Tree Depth: 1 \\TOPDOWN Owner: EAST ",
                          "2=Descendants",
                          "2=End items: 0",
                          "2=Active items: 0",
                          "2=Dead SKUs: 0",
                          "2=Error: 0",
                          "2=Pareto Analysis: B List, Percentile: 42.3%, Basis: 12.50%",
                          kSkipped}))
      << Join(lines);
  EXPECT_EQ(Weight(5, 2), 400);
  EXPECT_EQ(Weight(6, 2), 700);
}

// East's two end items: Nut is dead, Bolt has an error code; none is active. Without
// "SkipDeadSKUs" the other dead-SKU sentence.
TEST_F(AnalysisBlockReportTest, AGroupCountsItsEndItemsByState) {
  const int east = FindByName(*doc_, "EAST");
  doc_->GetItem(FindByName(*doc_, "NUT"))->bInactive = true;
  doc_->GetItem(FindByName(*doc_, "BOLT"))->nExclusion = 5;
  doc_->Options().SkipDeadSKUs = 0;
  const Lines lines = Block(east);
  ASSERT_GE(lines.size(), 19U) << Join(lines);
  EXPECT_EQ(lines[5], "2=Periods per cycle: 12 (Monthly)");
  EXPECT_EQ(Weight(6, 2), 400);
  EXPECT_EQ(lines[11], "2=Item No. " + std::to_string(east) + "  Tree Depth: 0 ") << Join(lines);
  EXPECT_EQ(Lines(lines.begin() + 12, lines.end()),
            (Lines{"2=Descendants", "2=End items: 2", "2=Active items: 0", "2=Dead SKUs: 1", "2=Error: 1",
                   "2=Pareto Analysis:  List, Percentile: 0.0%, Basis: 0.00%", kForecast}))
      << Join(lines);
}

// Mapped history from December 2019 to February 2020: two values, the first before the
// project's first period, so the warning follows in red.
TEST_F(AnalysisBlockReportTest, MappedHistoryOutsideTheProjectIsWarnedAbout) {
  const int bolt = FindByName(*doc_, "BOLT");
  CItem& item = *doc_->GetItem(bolt);
  item.mappedHistory.Write()[2019 * 12 + 12] = 5.0;
  item.mappedHistory.Write()[2020 * 12 + 2] = 3.0;
  const Lines lines = Block(bolt);
  ASSERT_GE(lines.size(), 4U) << Join(lines);
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
            (Lines{"", "2=Mapped History", "3=Values (2) range from 2019-Dec to 2020-Feb",
                   "3=WARNING - dates are inconsistent with project"}))
      << Join(lines);
  const SheetEntry* warning = sheet_.Find(static_cast<int>(lines.size()), 3);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->look.textColour, MakeColour(206, 22, 32));
}

// Outlier detection on (logic 1, at most 4 rounds): Bolt's two outliers are detected, East's
// aggregated; Bolt's forecast fixed at 12.5 from April 2020 with the view's 1 decimal.
TEST_F(AnalysisBlockReportTest, OutliersAndTheFixedForecastHaveTheirLines) {
  doc_->Options().Outliers.Logic = 1;
  doc_->Options().Outliers.MaxIterations = 4;
  doc_->Options().SkipDeadSKUs = 1;
  const int east = FindByName(*doc_, "EAST");
  const int bolt = FindByName(*doc_, "BOLT");
  CItem& item = *doc_->GetItem(bolt);
  item.outlierValues.Write()[2020 * 12 + 1] = 9.0;
  item.outlierValues.Write()[2020 * 12 + 2] = 8.0;
  item.line.options.nFixedAfter = 2020 * 12 + 4;
  item.line.options.dFixedValue = 12.5;
  Lines lines = Block(bolt);
  ASSERT_GE(lines.size(), 3U) << Join(lines);
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{kSkipped, "2=2 outlier(s) were detected out of a maximum of 4.",
                   "2=The forecast is fixed at 12.5 from 2020-Apr."}))
      << Join(lines);
  lines = Block(east);
  EXPECT_EQ(lines.back(), "2=2 outlier(s) were aggregated from child items.") << Join(lines);
  doc_->Options().Outliers.Logic = 0;
  lines = Block(bolt);
  EXPECT_EQ(lines.back(), "2=The forecast is fixed at 12.5 from 2020-Apr.") << Join(lines);
  EXPECT_EQ(lines.end()[-2], kSkipped) << Join(lines);
}

// A helper series: its number in the helper collection, depth 0 and no descendant counts.
TEST_F(AnalysisBlockReportTest, AHelperSeriesHasNoDescendantCounts) {
  InputItemRecord record;
  record.nYear = 2020;
  record.nPeriod = 1;
  record.nPpy = record.nPpc = 12;
  record.nKind = 2;
  record.values[2020 * 12 + 1] = 1.0;
  doc_->HelperHierarchy().AddHelperItem(record, "PROMO", true);
  RebuildHelperIndex(*doc_);
  const int index = doc_->GetMainItemCount() + FindHelperIndex(*doc_, "PROMO");
  doc_->Options().SkipDeadSKUs = 1;
  const Lines lines = Block(index);
  EXPECT_EQ(
      Lines(lines.begin() + 6, lines.end()),
      (Lines{"", "2=Data Sources", SourceLine(), "",
             "2=Pareto Analysis:  List, Rank: -1  Percentile: 0.0%, Basis: 0.00%",
             "2=Item No. " + std::to_string(FindHelperIndex(*doc_, "PROMO")) + "  Tree Depth: 0 ", kSkipped}))
      << Join(lines);
}

// The first facts: the active item's history range (Bolt: 1, 2, 3 from January to March
// 2020), and for a helper series whose only value lies before the project's span, none.
TEST_F(AnalysisBlockReportTest, TheHistoryRangeComesFirst) {
  const int bolt = FindByName(*doc_, "BOLT");
  doc_->AssignActiveIndex(bolt);
  Lines lines = Block(bolt);
  ASSERT_GE(lines.size(), 4U) << Join(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{"1=Analysis", "", "2=Forecast History values(3) range from 2020-Jan to 2020-Mar", ""}))
      << Join(lines);

  InputItemRecord record;
  record.nYear = 2019;
  record.nPeriod = 1;
  record.nPpy = record.nPpc = 12;
  record.nKind = 2;
  record.values[2019 * 12 + 1] = 4.0;
  doc_->HelperHierarchy().AddHelperItem(record, "EARLY", true);
  RebuildHelperIndex(*doc_);
  lines = Block(doc_->GetMainItemCount() + FindHelperIndex(*doc_, "EARLY"));
  ASSERT_GE(lines.size(), 3U) << Join(lines);
  EXPECT_EQ(lines[2], "2=No Forecast History this item.") << Join(lines);
}

// The data sources, files by their names: the history file read (current), a file written
// since its stamp (a newer version), a file that is gone, and a database table (no file
// status). Slot numbers after "Type"; the block's other lines follow.
TEST_F(AnalysisBlockReportTest, EachDataSourceShowsItsSlotAndWhetherItsFileChanged) {
  ResetSourceAvailabilityCache(false);
  DataSourceList& list = doc_->ProjectSettings().dataSources;
  ASSERT_EQ(list.sources.size(), 1U);
  const DataSourceDef read = list.sources[0];
  const std::string later = WriteCsv("later.csv", "Region,Product\n");
  const platform::OleDate stamped(2021, 3, 4, 5, 6, 7);
  list.Add(true, 2, false, later, stamped);
  list.Add(true, 3, false, (input_ / "gone.csv").string(), stamped);
  list.Add(true, 4, true, "SALES", platform::OleDate::Null());
  const DataSourceDef& newer = list.sources[1];
  ASSERT_TRUE(read.IsUpToDate()) << "read data stamps the file's time";
  ASSERT_TRUE(newer.HasNewerFile());

  const Lines lines = Block(FindByName(*doc_, "BOLT"));
  const auto title = std::find(lines.begin(), lines.end(), "2=Data Sources");
  ASSERT_NE(title, lines.end()) << Join(lines);
  EXPECT_EQ(title[-1], "") << "one row left free above the title";
  EXPECT_EQ(Lines(title + 1, title + 5),
            (Lines{"3=analysis.csv | 5=Type 1 | 7=Time Stamp: " + FormatDateTimeC(read.LastUpdated) +
                       " File is current",
                   "3=later.csv | 5=Type 2 | 7=Time Stamp: " + FormatDateTimeC(stamped) +
                       " Newer version available (" + FormatDateTimeC(newer.GetSourceFileTime()) + ")",
                   "3=gone.csv | 5=Type 3 | 7=File not found", "3=SALES | 5=Type 4"}))
      << Join(lines);
  EXPECT_EQ(title[5], "2=Conversions") << Join(lines);
  ResetSourceAvailabilityCache(true);
}

// An end item's baseline source: the project's statistical forecast row when it chose none,
// one row left free above; a group has none.
TEST_F(AnalysisBlockReportTest, AnEndItemNamesTheRowItsBaselineComesFrom) {
  const std::string line = "2=Baseline forecasts' source is: " +
                           doc_->MainHierarchy().GetBaselineSourceName(kRowKindStatForecast, 0);
  Lines lines = Block(FindByName(*doc_, "BOLT"));
  const auto found = std::find(lines.begin(), lines.end(), line);
  ASSERT_NE(found, lines.end()) << Join(lines);
  EXPECT_EQ(found[-1], "");
  EXPECT_EQ(found[-2], "2=Conversions");
  EXPECT_EQ(Weight(static_cast<int>(found - lines.begin()) + 1, 2), 700);
  lines = Block(FindByName(*doc_, "EAST"));
  for (const std::string& text : lines) EXPECT_EQ(text.find("Baseline forecasts"), std::string::npos) << text;
}

// East splits by CALL values: Bolt's 30 of the total 40 is 75 %, in bold one row below a free
// one. With Nut's value missing the total is not known and the line is left out.
TEST_F(AnalysisBlockReportTest, ACustomAllocationShowsTheItemsShareOfItsParentsTotal) {
  doc_->GetItem(FindByName(*doc_, "EAST"))->line.bCall = 1;
  const int bolt = FindByName(*doc_, "BOLT");
  for (const auto& [name, value] : {std::pair{"BOLT", 30.0}, std::pair{"NUT", 10.0}}) {
    CItem& item = *doc_->GetItem(FindByName(*doc_, name));
    item.dWeight = value; // the CALL value as the reconcile anchors cache it
    item.bWeightFlagB = false;
  }
  Lines lines = Block(bolt);
  const auto found =
      std::find(lines.begin(), lines.end(), "2=Custom Allocation applied 30.0 of 40.0 (75.0%)");
  ASSERT_NE(found, lines.end()) << Join(lines);
  EXPECT_EQ(found[-1], "");
  EXPECT_EQ(Weight(static_cast<int>(found - lines.begin()) + 1, 2), 700);
  doc_->GetItem(FindByName(*doc_, "NUT"))->dWeight = kMissingValue;
  lines = Block(bolt);
  for (const std::string& text : lines) EXPECT_EQ(text.find("Custom Allocation"), std::string::npos) << text;
}

// The item's input source: its file's name and when the project last read it; a database table
// shows no time.
TEST_F(AnalysisBlockReportTest, TheSourceInformationNamesTheItemsInputFile) {
  const int bolt = FindByName(*doc_, "BOLT");
  const DataSourceDef source = doc_->ProjectSettings().dataSources.sources[0];
  CScriptDoc::SourceLine line;
  line.sourcePath = source.Path;
  doc_->ReadState().ReplaceSourceLines({line});
  doc_->GetItem(bolt)->nLineIndex = 0;
  Lines lines = Block(bolt);
  auto found = std::find(lines.begin(), lines.end(), "2=Source Information");
  ASSERT_NE(found, lines.end()) << Join(lines);
  EXPECT_EQ(found[-1], "");
  EXPECT_EQ(Lines(found + 1, found + 3),
            (Lines{"3=Name: analysis.csv", "3=Last updated: " + FormatDateTimeC(source.LastUpdated)}))
      << Join(lines);

  doc_->ProjectSettings().dataSources.Add(true, 1, true, "SALES", platform::OleDate(2021, 1, 1, 0, 0, 0));
  line.sourcePath = "SALES";
  doc_->ReadState().ReplaceSourceLines({line});
  lines = Block(bolt);
  found = std::find(lines.begin(), lines.end(), "2=Source Information");
  ASSERT_NE(found, lines.end()) << Join(lines);
  EXPECT_EQ(found[1], "3=Name: SALES");
  EXPECT_EQ(found[2].find("Last updated"), std::string::npos) << Join(lines);
}

// The report shows the block only with the debug keys.
TEST_F(AnalysisBlockReportTest, TheReportShowsTheBlockOnlyWithTheDebugKeys) {
  doc_->AssignActiveIndex(FindByName(*doc_, "BOLT"));
  doc_->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
  const auto hasBlock = [this] {
    const ReportSheet sheet = BuildForecastReportSheet(*doc_);
    for (int r = 1; r <= sheet.RowCount(); ++r) {
      const SheetEntry* e = sheet.Find(r, 1);
      if (e != nullptr && e->text == "Analysis") return true;
    }
    return false;
  };
  EXPECT_FALSE(hasBlock());
  doc_->RunSession().SetDebugKeys(true);
  EXPECT_TRUE(hasBlock());
  doc_->RunSession().SetDebugKeys(false);
}

} // namespace
} // namespace vantrel
