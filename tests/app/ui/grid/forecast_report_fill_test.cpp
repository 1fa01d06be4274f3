// The forecast report of a real document read from a CSV and forecast: the header, the
// history and forecast sections with their quarterly and annual totals (checked against the
// sums of the input values), the summary rows, the message of an item waiting for its
// forecast, the report levels, the refresh hints, the banding and the selection summary.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/read/read_data.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/grid_string_ids.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"

namespace vantrel::ui {
namespace {

using testing::ReadDataTest;

// One item's history: `count` values from the first period of 2020.
struct Series {
  std::string product;
  // Also written to both the PPY and PPC columns: 12 for a monthly item, 52 weekly, 4 quarterly
  // and 1 yearly. It decides which history rows carry a quarterly or annual total.
  int periodsPerYear;
  int count;
};

// Rises by 3 per period, with 20 more at i = 1, 5, 9 and so on: 100, 123, 106, 109, 112, 135. As
// 20 is no multiple of 3, no two periods share a value, which the unique count of the selection
// test relies on. The smallest is the first value; of 30 values the last, 100 + 87 + 20 = 207, is
// the largest.
double InputValue(int i) { return 100.0 + 3.0 * i + ((i % 4) == 1 ? 20.0 : 0.0); }

// The heading gets as many V columns as the longest series needs, while a shorter item's row
// simply ends earlier. With Bolt at 30 and Nut at 24 values, Nut's row stops six fields before the
// heading does.
std::string Csv(const std::vector<Series>& items) {
  int longest = 0;
  for (const Series& s : items) longest = std::max(longest, s.count);
  std::ostringstream out;
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int i = 1; i <= longest; ++i) out << ",V" << i;
  out << "\n";
  for (const Series& s : items) {
    out << "East," << s.product << ",desc of " << s.product << ",2020,1," << s.periodsPerYear << ","
        << s.periodsPerYear;
    for (int i = 0; i < s.count; ++i) out << "," << InputValue(i);
    out << "\n";
  }
  return out.str();
}

// Fixture that takes a CSV all the way to a document a report can be filled from. Tests call Read,
// choose the active item, build a CVTGridView on a grid and the recording window, call
// OnInitialUpdate and RefillReport, and then look the results up by text, since the row of a
// section depends on what stands above it.
class ForecastReportFillTest : public ReadDataTest {
 protected:
  // Produces a document whose forecast report can be filled at once. Later steps depend on earlier
  // ones: the options and sources go in before the read, the forecast runs on the items read, and
  // the view slot is opened last. With `forecast` false the items have their history only, which
  // is enough for the tests of the header, the cell writers and the selection.
  std::unique_ptr<CScriptDoc> Read(const std::vector<Series>& items, bool forecast) {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("report.csv", Csv(items))}).sources;
    // For a monthly history ending in June 2022, 18 periods reach from July 2022 to December 2023,
    // so the forecast holds the end of a year that began in the history.
    doc->Options().Horizon = 18;
    doc->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
    // Reading leaves posted work on the dispatcher, and a posted task may post another, so the
    // queue is run until it is empty before the forecast starts. EXPECT is used since a gtest
    // ASSERT cannot return from a function with a result.
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    if (forecast) {
      EXPECT_TRUE(RunForecast(*doc));
      while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    }
    doc->Options().ReportSettings.Style = 4;
    CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, 0);
    // The fill writes nothing while the frame is not visible, so without these flags the lookups
    // in the tests would find no rows.
    slot.open = slot.frameExists = slot.frameVisible = true;
    slot.decimals = 2;
    return doc;
  }
  // The first row at or after `from` whose cell holds the text; 0 when none.
  static int FindRow(const GridModel& grid, int column, const std::string& text, int from = 1) {
    // Compares the whole stored text, not a part of it and not the formatted display. Rows count
    // from 1, which leaves 0 free for "none". Callers that add 2 to get from a title to its
    // heading row see 2 for a missing title, hence their checks that the heading is greater than
    // 2.
    for (int row = from; row <= grid.RowCount(); ++row) {
      if (grid.ValueText(row, column) == text) return row;
    }
    return 0;
  }
  // Expected captions come from the string table by id, so the tests hold no copy of the wording.
  static std::string Text(int id) { return platform::GetResourceString(id); }
  // The grid as text, one line per row, cells separated by "|": the failure shows it.
  static std::string Dump(const GridModel& grid) {
    std::string text;
    for (int row = 1; row <= grid.RowCount(); ++row) {
      text += std::to_string(row) + ":";
      for (int column = 1; column <= grid.ColumnCount(); ++column)
        text += grid.DisplayText(row, column) + "|";
      text += "\n";
    }
    return text;
  }

  // gtest builds a new fixture for each test, so grid and window start empty. Within one test the
  // window is shared by the views, and its counters add up over them.
  GridModel grid;
  RecordingReportWindow window;
};

TEST_F(ForecastReportFillTest, AMonthlyItemStartingMidYearShowsItsTotalsWhereTheQuartersAndYearsEnd) {
  auto doc = Read({{"Bolt", 12, 30}}, true); // history Jan 2020 to Jun 2022
  const int bolt = FindByName(*doc, "Bolt");
  // A name that is not found would give a negative index, and the report would then be checked
  // against no item; the test ends here instead.
  ASSERT_GE(bolt, 0);
  doc->AssignActiveIndex(bolt);
  CVTGridView view(*doc, 0, grid, window);
  view.OnInitialUpdate();
  view.RefillReport();

  // The file says "Bolt", the report shows "BOLT": names appear in upper case, while the
  // description below keeps its case.
  EXPECT_EQ(grid.ValueText(1, 1), app::ReplaceFirst(Text(platform::kIdsReportTitleForItem), "%s", "BOLT"));
  EXPECT_EQ(grid.ValueText(3, 2), "desc of Bolt");
  EXPECT_NE(FindRow(grid, 2, "EAST > BOLT"), 0) << "the path";
  EXPECT_EQ(window.waits, 0) << "the wait cursor ends";
  EXPECT_FALSE(grid.IsRowHidden(1));

  // History: heading, then one row per period from Jan 2020.
  const int historyTitle = FindRow(grid, 1, Text(platform::kIdsHistoryDataTitle));
  ASSERT_NE(historyTitle, 0) << Dump(grid);
  const int heading = historyTitle + 2;
  ASSERT_EQ(grid.ValueText(heading, 2), Text(platform::kIdsWordDate)) << Dump(grid);
  EXPECT_EQ(grid.ValueText(heading, 2), Text(platform::kIdsWordDate));
  // A heading stands in the column just left of its values: heading 4 over values in 5, 6 over 7
  // and 8 over 9.
  EXPECT_EQ(grid.ValueText(heading, 4), Text(platform::kIdsWordHistory));
  EXPECT_EQ(grid.ValueText(heading, 6), Text(platform::kIdsPeriodQuarterly));
  EXPECT_EQ(grid.ValueText(heading, 8), Text(platform::kIdsPeriodAnnual));
  double quarter = 0;
  double year = 0;
  double total = 0;
  for (int i = 0; i < 30; ++i) {
    const int row = heading + 1 + i;
    // The three sums are kept here independently of the report. The history starts in January, so
    // a quarter closes after i = 2, 5, 8 and a year after i = 11 and 23. The first quarter is 100
    // + 123 + 106 = 329. Other rows must leave the total cells empty.
    quarter += InputValue(i);
    year += InputValue(i);
    total += InputValue(i);
    EXPECT_DOUBLE_EQ(grid.Number(row, 5), InputValue(i)) << i;
    if ((i + 1) % 3 == 0) {
      EXPECT_DOUBLE_EQ(grid.Number(row, 7), quarter) << "a quarter ends at " << i;
      quarter = 0;
    } else {
      EXPECT_EQ(grid.ValueText(row, 7), "") << i;
    }
    if ((i + 1) % 12 == 0) {
      EXPECT_DOUBLE_EQ(grid.Number(row, 9), year) << "a year ends at " << i;
      year = 0;
    } else {
      // The last history row, i = 29 (June 2022), ends a quarter but no year: 30 % 12 = 6. Its
      // annual cell stays empty and the year is completed in the forecast section.
      EXPECT_EQ(grid.ValueText(row, 9), "") << i;
    }
  }
  const int historyTotal = FindRow(grid, 2, Text(platform::kIdsWordTotal), heading);
  ASSERT_NE(historyTotal, 0);
  // The 30 periods fill heading + 1 to heading + 30, heading + 31 is blank, and the total stands
  // at heading + 32. Average, minimum and maximum follow in the next three rows.
  EXPECT_EQ(historyTotal, heading + 1 + 30 + 1) << "one blank row before the summary";
  EXPECT_DOUBLE_EQ(grid.Number(historyTotal, 5), total);
  EXPECT_DOUBLE_EQ(grid.Number(historyTotal + 1, 5), total / 30) << "average";
  EXPECT_DOUBLE_EQ(grid.Number(historyTotal + 2, 5), InputValue(0)) << "minimum";
  double largest = 0;
  for (int i = 0; i < 30; ++i) largest = std::max(largest, InputValue(i));
  EXPECT_DOUBLE_EQ(grid.Number(historyTotal + 3, 5), largest) << "maximum";

  // Forecast from Jul 2022: the year's total takes Jan to Jun 2022 from the history.
  const int forecastTitle = FindRow(grid, 1, Text(platform::kIdsForecastTitle));
  ASSERT_NE(forecastTitle, 0);
  const int fHeading = forecastTitle + 2;
  // Which forecast columns appear depends on the report level, so they are found by their
  // headings: from column 4 in steps of 2 up to the first empty heading. The map stores column +
  // 1, where the values stand.
  int column = 4;
  std::map<std::string, int> columns;
  while (!grid.ValueText(fHeading, column).empty()) {
    columns[grid.ValueText(fHeading, column)] = column + 1;
    column += 2;
  }
  ASSERT_TRUE(columns.contains(Text(platform::kIdsForecastHeading)));
  const int w = columns[Text(platform::kIdsForecastHeading)];
  const int q = columns[Text(platform::kIdsPeriodQuarterly)];
  const int a = columns[Text(platform::kIdsPeriodAnnual)];
  EXPECT_TRUE(columns.contains(Text(platform::kIdsStatisticalForecastHeading)));
  EXPECT_TRUE(columns.contains(Text(platform::kIdsBaselineHeading)));
  // Two columns with the same heading would fall into one map entry, so a count of seven also
  // shows that the headings differ.
  ASSERT_EQ(columns.size(), 7u) << "lower, forecast, quarterly, annual, upper, statistical, baseline";
  double firstHalf = 0;
  // Periods 24 to 29 are January to June 2022: 172 + 195 + 178 + 181 + 184 + 207 = 1117. The
  // annual cell of December 2022 must hold this plus the six forecast values from July on.
  for (int i = 24; i < 30; ++i) firstHalf += InputValue(i);
  double forecastSum = 0;
  double q3 = 0;
  double h2 = 0;
  int rows = 0;
  // Column 3 holds the period label, and the first row without one ends the section. `rows` counts
  // from July 2022, so 2 is September, the end of the third quarter, and 5 is December, the end of
  // the year.
  for (int row = fHeading + 1; !grid.ValueText(row, 3).empty(); ++row, ++rows) {
    const double value = grid.Number(row, w);
    forecastSum += value;
    if (rows < 3) q3 += value;
    if (rows < 6) h2 += value;
    if (rows == 2) {
      EXPECT_NEAR(grid.Number(row, q), q3, 1e-6) << "Jul to Sep";
    }
    if (rows == 5) {
      EXPECT_NEAR(grid.Number(row, a), firstHalf + h2, 1e-6) << "2022 with its history";
    }
    if (rows % 3 != 2) {
      EXPECT_EQ(grid.ValueText(row, q), "") << rows;
    }
  }
  // More than six rows prove that the checks at rows 2 and 5 inside the loop were reached.
  ASSERT_GT(rows, 6);
  const int forecastTotal = FindRow(grid, 2, Text(platform::kIdsWordTotal), fHeading);
  ASSERT_NE(forecastTotal, 0);
  // Here the tolerance grows with the sum, since the report may add the values in another order or
  // precision than this loop does.
  EXPECT_NEAR(grid.Number(forecastTotal, w), forecastSum, 1e-6 * std::fabs(forecastSum));
  EXPECT_NEAR(grid.Number(forecastTotal + 1, w), forecastSum / rows, 1e-6 * std::fabs(forecastSum));
  // At style 4 the converted forecast, additional rows and safety-stock sections follow; the
  // safety stock's last note ends the report.
  const int lastNote = FindRow(grid, 2, Text(platform::kIdsReorderPointNote), forecastTotal);
  ASSERT_GT(lastNote, forecastTotal + 4);
  EXPECT_EQ(grid.RowCount(), lastNote + 1) << "the row count is the cursor after the last row";
}

TEST_F(ForecastReportFillTest, WeeklyAndQuarterlyItemsEndTheirQuartersAtTheirOwnPositions) {
  struct Case {
    int periodsPerYear, count, quarterEvery;
  };
  // 60 weeks close quarters after weeks 13, 26, 39 and 52 and one year after week 52. In 10
  // quarters each period closes a quarter, and years end after the 4th and 8th.
  for (const Case& c : std::vector<Case>{{52, 60, 13}, {4, 10, 1}}) {
    SCOPED_TRACE(c.periodsPerYear);
    auto doc = Read({{"Item", c.periodsPerYear, c.count}}, true);
    doc->AssignActiveIndex(FindByName(*doc, "Item"));
    // A grid per case keeps rows of the longer weekly report from being found when the quarterly
    // one is checked.
    GridModel model;
    CVTGridView view(*doc, 0, model, window);
    view.OnInitialUpdate();
    view.RefillReport();
    const int heading = FindRow(model, 1, Text(platform::kIdsHistoryDataTitle)) + 2;
    ASSERT_GT(heading, 2);
    for (int i = 0; i < c.count; ++i) {
      const bool ends = (i + 1) % c.quarterEvery == 0;
      EXPECT_EQ(model.ValueText(heading + 1 + i, 7).empty(), !ends) << i;
      EXPECT_EQ(model.ValueText(heading + 1 + i, 9).empty(), (i + 1) % c.periodsPerYear != 0) << i;
    }
  }
}

TEST_F(ForecastReportFillTest, StyleOneShowsOnlyTheForecastWithItsTotalsAndAPendingItemShowsItsMessage) {
  auto doc = Read({{"Bolt", 12, 30}}, true);
  doc->AssignActiveIndex(FindByName(*doc, "Bolt"));
  // The level is read at the refill, so one view can be taken through levels 1, 5 and 4 just by
  // changing the option and refilling.
  doc->Options().ReportSettings.Style = 1;
  CVTGridView view(*doc, 0, grid, window);
  view.OnInitialUpdate();
  view.RefillReport();
  EXPECT_EQ(FindRow(grid, 1, Text(platform::kIdsHistoryDataTitle)), 0) << "no history section at level 1";
  const int fHeading = FindRow(grid, 1, Text(platform::kIdsForecastTitle)) + 2;
  // With the lower limit gone, the forecast moves to the first heading column, 4, and its
  // quarterly and annual totals follow at 6 and 8.
  EXPECT_EQ(grid.ValueText(fHeading, 4), Text(platform::kIdsForecastHeading));
  EXPECT_EQ(grid.ValueText(fHeading, 6), Text(platform::kIdsPeriodQuarterly));
  EXPECT_EQ(grid.ValueText(fHeading, 8), Text(platform::kIdsPeriodAnnual));
  EXPECT_EQ(grid.ValueText(fHeading, 10), "") << "no limits, statistical forecast or baseline";
  EXPECT_EQ(FindRow(grid, 2, Text(platform::kIdsWordTotal)), 0) << "no summary rows at level 1";

  // Level 5 takes its sections from the Incl switches, so clearing them removes the forecast title
  // that level 1 has just shown.
  doc->Options().ReportSettings.Style = 5;
  doc->Options().ReportSettings.InclForecastSection = 0;
  doc->Options().ReportSettings.InclHistorySection = 0;
  view.RefillReport();
  EXPECT_EQ(FindRow(grid, 1, Text(platform::kIdsForecastTitle)), 0) << "custom with every switch off";

  doc->Options().ReportSettings.Style = 4;
  // The item does have a forecast from Read; the flag alone makes the report show the message in
  // place of the sections.
  doc->GetItem(doc->GetActiveIndex())->bForecastPending = true;
  view.RefillReport();
  const std::string pending = app::ReplaceFirst(Text(platform::kIdsForecastPending), "%s", "BOLT");
  const int message = FindRow(grid, 2, pending);
  ASSERT_NE(message, 0) << "the message instead of the sections";
  EXPECT_EQ(grid.RowCount(), message + 1) << "nothing after the message";
}

TEST_F(ForecastReportFillTest, RefreshHintsAndTheMeasuringPass) {
  // The first argument is the hint, the second the report kind. Hint 5 refills kind 4 but not kind
  // 5, and hint 7 refills kind 7 only with the last flag set, the case of an exception view that
  // lists every item. The third flag alone is not enough: hint 2 leaves kind 0 as it is.
  EXPECT_TRUE(HintRefillsKind(5, 4, false, false));
  EXPECT_FALSE(HintRefillsKind(5, 5, false, false));
  EXPECT_TRUE(HintRefillsKind(1, 0, true, false));
  EXPECT_FALSE(HintRefillsKind(1, 9, false, false));
  EXPECT_TRUE(HintRefillsKind(7, 7, false, true));
  EXPECT_FALSE(HintRefillsKind(7, 7, false, false));
  EXPECT_FALSE(HintRefillsKind(2, 0, true, false));
  EXPECT_TRUE(HintRefillsKind(24, 26, false, false));

  auto doc = Read({{"Bolt", 12, 30}, {"Nut", 12, 24}}, true);
  doc->AssignActiveIndex(FindByName(*doc, "Bolt"));
  CVTGridView view(*doc, 0, grid, window);
  CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, 0);
  // An update that arrives before OnInitialUpdate must not touch the grid, so the redraw count
  // stays at 0.
  view.OnUpdate(0);
  EXPECT_EQ(window.redraws, 0) << "not initialised: no refill";
  view.OnInitialUpdate();
  slot.open = false; // visible, not marked open
  view.OnUpdate(1);
  EXPECT_TRUE(slot.open) << "marked open and refilled";
  EXPECT_EQ(window.redraws, 1);
  // Kept for comparison with Nut, whose 24 months give a shorter history section than Bolt's 30.
  const int bolt = grid.RowCount();
  doc->AssignActiveIndex(FindByName(*doc, "Nut"));
  view.OnUpdate(kHintActiveItem);
  EXPECT_EQ(window.redraws, 2);
  EXPECT_EQ(grid.ValueText(1, 1), app::ReplaceFirst(Text(platform::kIdsReportTitleForItem), "%s", "NUT"));
  EXPECT_LT(grid.RowCount(), bolt) << "the shorter history fills fewer rows";
  view.OnUpdate(kHintOverrides);
  EXPECT_EQ(window.redraws, 2) << "hint 5 leaves the forecast report";

  // A refill of a hidden frame still clears the grid: the "NUT" title of the last fill is gone and
  // row 1 is hidden.
  slot.frameVisible = false; // the fill writes nothing
  view.RefillReport();
  EXPECT_TRUE(grid.IsRowHidden(1));
  EXPECT_EQ(grid.ValueText(1, 1), "");
  // The request counts for one refill only. The next call finds the frame visible again and still
  // leaves the grid empty; the one after it fills the report.
  view.SetSkipNextRefill();
  slot.frameVisible = true;
  view.RefillReport();
  EXPECT_EQ(grid.ValueText(1, 1), "") << "the skipped refill leaves the grid";
  view.RefillReport();
  EXPECT_FALSE(grid.IsRowHidden(1));
}

TEST_F(ForecastReportFillTest, SectionsAreBandedAndTheSelectionIsSummed) {
  auto doc = Read({{"Bolt", 12, 30}}, true);
  doc->AssignActiveIndex(FindByName(*doc, "Bolt"));
  CVTGridView view(*doc, 0, grid, window);
  view.OnInitialUpdate();
  view.RefillReport();
  const int title = FindRow(grid, 1, Text(platform::kIdsHistoryDataTitle));
  EXPECT_EQ(grid.Style(title, 1).interior, kHeaderColour);
  // The title's colour runs to the last column, whereas the bands below leave column 1 white.
  EXPECT_EQ(grid.Style(title, grid.ColumnCount()).interior, kHeaderColour);
  EXPECT_EQ(grid.Style(title + 1, 1).interior, kWhite) << "the blank row after the title";
  // Bands are counted from the heading row, two below the title: the heading is A, the first
  // period B, the second period A again. The blank row between has no band.
  EXPECT_EQ(grid.Style(title + 2, 2).interior, kBandAColour) << "the first row of the section";
  EXPECT_EQ(grid.Style(title + 3, 2).interior, kBandBColour);
  EXPECT_EQ(grid.Style(title + 4, 2).interior, kBandAColour);
  EXPECT_EQ(grid.Style(title + 3, 1).interior, kWhite) << "the title column stays white";
  // Null and None are different pens: the bottom edge of a banded cell has the first and its right
  // edge the second.
  EXPECT_EQ(grid.Style(title + 3, 2).borders[kBorderBottom]->pen, BorderPen::Null);
  EXPECT_EQ(grid.Style(title + 3, 2).borders[kBorderRight]->pen, BorderPen::None)
      << "no white right border in kind 0";
  EXPECT_TRUE(grid.IsReadOnly(title + 3, 5)) << "every cell is read-only";
  // SetValue refuses a read-only cell and says so with false, so the value the fill wrote stays in
  // place.
  EXPECT_FALSE(grid.SetValue(title + 3, 5, "x"));
  EXPECT_EQ(LighterHeaderColour(), RaiseLuminance(kHeaderColour, 36));
  EXPECT_GT(ColourRed(LighterHeaderColour()) + ColourGreen(LighterHeaderColour()) +
                ColourBlue(LighterHeaderColour()),
            126 + 161 + 201);

  // Three history values, a period label and the heading.
  const int first = title + 3;
  // The areas are top, left, bottom, right. Rows of the first three periods times columns 3 to 5
  // give 9 cells, and the heading makes 10. Column 4 is empty in the period rows, which leaves 7
  // filled cells, all different; the sum is 100 + 123 + 106 = 329.
  grid.AddSelection({first, 3, first + 2, 5});
  grid.AddSelection({title + 2, 4, title + 2, 4});
  view.OnSelectionStatistics();
  EXPECT_EQ(window.kind, 0);
  EXPECT_EQ(window.counts.cells, 10);
  EXPECT_EQ(window.counts.numeric, 3) << "the labels are texts";
  EXPECT_DOUBLE_EQ(window.counts.sum, InputValue(0) + InputValue(1) + InputValue(2));
  EXPECT_EQ(window.counts.precision, 2);
  EXPECT_EQ(window.unique.size(), 7u) << "three labels, three values, the heading";
}

TEST_F(ForecastReportFillTest, HostileHistoriesAndHorizonsFillWithoutFaultAndShowNAForHugeValues) {
  const std::string csv =
      "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,V1,V2,V3,V4\n"
      "East,Huge,h,2020,1,12,12,5,6,7,8\n"
      "East,Zero,z,2020,1,12,12,0,0,0,0\n"
      "East,Single,s,2020,4,12,12,9\n";
  // Horizon 0 asks for no forecast periods and 520 for far more than the four values of history.
  // The document is built here rather than by Read, which fixes the horizon at 18 and expects the
  // forecast to succeed.
  for (const int horizon : {0, 520}) {
    SCOPED_TRACE(horizon);
    auto doc = MakeRealDocument();
    doc->Options().Horizon = horizon;
    doc->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("hostile.csv", csv)}).sources;
    ASSERT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    // The result is not checked: the grid must fill properly whether or not a forecast came out
    // for these items.
    RunForecast(*doc);
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    doc->Options().ReportSettings.Style = 4;
    CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, 0);
    slot.open = slot.frameExists = slot.frameVisible = true;
    for (const char* name : {"Huge", "Zero", "Single"}) {
      SCOPED_TRACE(name);
      doc->AssignActiveIndex(FindByName(*doc, name));
      ASSERT_GE(doc->GetActiveIndex(), 0);
      // A description no reader would pass on: tabs, line feeds and 20,000 characters.
      CItem& item = *doc->GetItem(doc->GetActiveIndex());
      item.strDescription = "a\tlong\ntext " + std::string(20000, 'd');
      // Replaces the second value, 6, after the forecast has run, so the huge number meets the
      // report and not the forecast calculation. The history row heading + 2 shows it.
      if (std::string(name) == "Huge")
        item.SetSeriesValue(0, doc->Calendar().FirstHistoricPeriod() + 1, 1e300, false);
      GridModel model;
      CVTGridView view(*doc, 0, model, window);
      view.OnInitialUpdate();
      view.RefillReport();
      EXPECT_GT(model.RowCount(), 5) << Dump(model);
      for (int row = 1; row <= model.RowCount(); ++row) {
        for (int column = 1; column <= model.ColumnCount(); ++column) {
          // The search is case-sensitive, so "NA" passes while a printed "nan" or "inf" fails. The
          // size limit catches the 20,000-character description if it is shown uncut.
          const std::string shown = model.DisplayText(row, column);
          EXPECT_EQ(shown.find("nan"), std::string::npos) << row << "," << column;
          EXPECT_EQ(shown.find("inf"), std::string::npos) << row << "," << column;
          EXPECT_LT(shown.size(), 1100u) << "long texts are cut";
          EXPECT_EQ(shown.find('\n'), std::string::npos);
        }
      }
      if (std::string(name) == "Huge") {
        const int heading = FindRow(model, 1, Text(platform::kIdsHistoryDataTitle)) + 2;
        ASSERT_GT(heading, 2) << Dump(model);
        EXPECT_EQ(model.DisplayText(heading + 2, 5), "NA") << "1e300 in the history" << Dump(model);
        // One huge value must not spoil its neighbours: the third period still shows 7, and the
        // minimum two rows below the total is still 5. Only the cells that take in 1e300, such as
        // the total, turn to "NA".
        EXPECT_EQ(model.DisplayText(heading + 3, 5), "7.00");
        const int total = FindRow(model, 2, Text(platform::kIdsWordTotal), heading);
        EXPECT_EQ(model.DisplayText(total, 5), "NA")
            << "a total beyond the shown range is not a number either";
        EXPECT_EQ(model.DisplayText(total + 2, 5), "5.00") << "the minimum";
      }
    }
  }
}

// Marks an Entry whose expected value is a text. It is assigned and compared but never calculated
// with, so the exact comparison holds.
constexpr double kNoNumber = -1e300;

// The debug keys add the item's input path and its side data to the header; without them
// the header goes from the path straight to the status.
TEST_F(ForecastReportFillTest, TheDebugKeysShowTheInputPathAndTheSideDataBlocks) {
  auto doc = Read({{"Bolt", 12, 30}}, false);
  const int bolt = FindByName(*doc, "Bolt");
  ASSERT_GE(bolt, 0);
  doc->AssignActiveIndex(bolt);
  CItem& item = *doc->GetItem(bolt);
  // Differs from the hierarchy path EAST > BOLT, so the row with the input path cannot be mistaken
  // for the path row.
  item.dataPath = {"WEST", "BOLT"};
  doc->Definition().ReplaceFilterTypes({"Colour", "Size", "Weight"});
  // The values stand in the order of the filter types. Colour has a text, Size has nothing and
  // gets no row at all, and Weight has the number 2.5, shown as text. -9999 stands for a missing
  // number.
  item.attributeValues = {AttributeValue{-9999, -9999, "red"}, AttributeValue{},
                          AttributeValue{-9999, 2.5, ""}};
  ExtType cases;
  cases.name = "Cases";
  // Row 0 stays in front, so Cases becomes row 1 and its factor has to go to index 1 of the item's
  // conversion rows.
  doc->ProjectSettings().Rows(kRowUnits).rows.resize(1);
  doc->ProjectSettings().Rows(kRowUnits).rows.push_back(cases);
  item.conversionRows.Write()[1].dFactor = 12;
  doc->Definition().ReplaceAncillaryTypes({"Shelf life", "Lead time"});
  // The parent knows Colour and Shelf life only, so Weight and Lead time are the names expected
  // with "(*)".
  doc->Collaboration().TakeParentTypes({"Colour"}, {"Shelf life"});
  // The values are tied to the item by its level keys. Unlike an empty filter, a missing
  // definition keeps its row: Lead time is -9999 and shows "NA".
  doc->Definition().ReplaceAncillaryValues({{item.levelKeys, {30.0, -9999.0}}});
  // The blocks show the value of this one period, the first after the forecast origin. Price has
  // its 7 one period earlier and must therefore show "NA".
  const int reference = GetForecastOriginPeriod(*doc) + 1;
  ExtType promo;
  ExtType price;
  ExtType temperature;
  promo.name = "Promo";
  promo.index = 0;
  price.name = "Price";
  price.index = 1;
  temperature.name = "Temperature";
  temperature.index = 0;
  doc->ProjectSettings().Rows(kRowExternal).rows = {promo, price};
  doc->ProjectSettings().Rows(kRowExplanatory).rows = {temperature};
  item.externalRows.Write()[0][reference] = 5;
  item.externalRows.Write()[1][reference - 1] = 7; // nothing at the reference period
  item.explanatoryRows.Write()[0][reference] = 21.5;

  CVTGridView view(*doc, 0, grid, window);
  view.OnInitialUpdate();
  {
    SetDebugKeys(false);
    view.RefillReport();
    const int path = FindRow(grid, 2, "EAST > BOLT");
    ASSERT_NE(path, 0) << Dump(grid);
    // Without the debug keys the status stands two rows below the path. With them the input path
    // comes at path + 3 and the status two below that, at path + 5.
    EXPECT_EQ(grid.ValueText(path + 2, 2), Text(platform::kIdsWordStatus)) << Dump(grid);
    for (const int title :
         {platform::kIdsWordFilters, platform::kIdsWordConversionFactors, platform::kIdsWordDefinitions,
          platform::kIdsWordExternalData, platform::kIdsWordExplanatoryVariables})
      EXPECT_EQ(FindRow(grid, 2, Text(title)), 0) << Text(title) << "\n" << Dump(grid);
    EXPECT_EQ(FindRow(grid, 2, app::ReplaceFirst(Text(platform::kIdsOriginalHierarchy), "%s", "WEST > BOLT")),
              0);
  }
  SetDebugKeys(true);
  view.RefillReport();
  const int path = FindRow(grid, 2, "EAST > BOLT");
  ASSERT_NE(path, 0) << Dump(grid);
  const int original =
      FindRow(grid, 2, app::ReplaceFirst(Text(platform::kIdsOriginalHierarchy), "%s", "WEST > BOLT"));
  // The cursor moves one row and one more, since the path's row was written.
  EXPECT_EQ(original, path + 3) << Dump(grid);
  EXPECT_EQ(grid.Style(original, 2).weight, 700);
  EXPECT_EQ(grid.ValueText(original + 2, 2), Text(platform::kIdsWordStatus)) << Dump(grid);

  // Each block: its title at the label column, then name and value rows; the names the
  // parent project does not know are marked.
  struct Entry {
    std::string name;
    std::string text;          // a text value, "NA"
    double number = kNoNumber; // a number value
  };
  // Checks one block: the title in column 2, names in column 3, values in column 7, and a blank
  // row after the last entry, which catches a surplus row such as one for Size. A failed ASSERT
  // leaves only this lambda, so the remaining blocks are still checked.
  const auto block = [&](int title, const std::vector<Entry>& rows) {
    const int at = FindRow(grid, 2, Text(title));
    ASSERT_NE(at, 0) << Text(title) << "\n" << Dump(grid);
    EXPECT_EQ(grid.Style(at, 2).weight, 700);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int r = at + 1 + static_cast<int>(i);
      EXPECT_EQ(grid.ValueText(r, 3), rows[i].name) << Text(title) << "\n" << Dump(grid);
      if (rows[i].number != kNoNumber) {
        EXPECT_TRUE(grid.IsNumeric(r, 7)) << rows[i].name;
        EXPECT_DOUBLE_EQ(grid.Number(r, 7), rows[i].number) << rows[i].name;
        // The decimals follow the value: 21.5 takes one, while whole numbers such as 12 or 30 take
        // none.
        EXPECT_EQ(grid.Style(r, 7).decimals, rows[i].number == 21.5 ? 1 : 0) << "no trailing zeros";
      } else {
        EXPECT_EQ(grid.ValueText(r, 7), rows[i].text) << rows[i].name << "\n" << Dump(grid);
      }
    }
    const int after = at + 1 + static_cast<int>(rows.size());
    EXPECT_TRUE(grid.ValueText(after, 3).empty()) << "a blank row ends the block\n" << Dump(grid);
  };
  block(platform::kIdsWordFilters, {{"Colour", "red"}, {"Weight(*)", "2.5"}});
  block(platform::kIdsWordConversionFactors, {{"Cases", "", 12}});
  block(platform::kIdsWordDefinitions, {{"Shelf life", "", 30}, {"Lead time(*)", "NA"}});
  block(platform::kIdsWordExternalData, {{"Promo", "", 5}, {"Price", "NA"}});
  block(platform::kIdsWordExplanatoryVariables, {{"Temperature", "", 21.5}});
  EXPECT_LT(FindRow(grid, 2, Text(platform::kIdsWordFilters)),
            FindRow(grid, 2, Text(platform::kIdsWordExplanatoryVariables)));

  // A collaboration project marks the conversions and rows that came from its parent.
  doc->ProjectSettings().ProjCollabType = 2;
  doc->ProjectSettings().Rows(kRowUnits).rows[1].Reserved = true;
  doc->ProjectSettings().Rows(kRowExternal).rows[0].Reserved = true;
  view.RefillReport();
  EXPECT_NE(FindRow(grid, 3, "Cases(*)"), 0) << Dump(grid);
  EXPECT_NE(FindRow(grid, 3, "Promo(*)"), 0) << Dump(grid);
  // FindRow compares whole texts, so this finds the unflagged row only if it carries no mark.
  EXPECT_NE(FindRow(grid, 3, "Price"), 0) << Dump(grid);
}

TEST_F(ForecastReportFillTest, KindGroupsDecideTheFrozenHeaderAndTheFullListRefresh) {
  auto doc = Read({{"Bolt", 12, 30}}, false);
  // Kind 5 counts as a table only with this option on, so it is cleared before the cases are run.
  doc->Options().ReportSettings.InclOutliersTabular = 0;
  struct Case {
    int kind;
    bool list, table;
  };
  for (const Case& c : std::vector<Case>{{0, false, false},
                                         {4, true, true},
                                         {5, true, false},
                                         {6, false, false},
                                         {7, true, true},
                                         {8, true, true},
                                         {9, true, true},
                                         {21, false, false},
                                         {22, true, true},
                                         {23, true, true},
                                         {29, true, false},
                                         {30, true, true},
                                         {31, true, true}}) {
    GridModel kindGrid;
    // Both questions are answered from the kind and the options, so the views need no
    // OnInitialUpdate and no fill.
    CVTGridView view(*doc, c.kind, kindGrid, window);
    EXPECT_EQ(view.IsListReport(), c.list) << c.kind;
    EXPECT_EQ(view.IsTableReport(), c.table) << c.kind;
  }
  GridModel outlierGrid;
  CVTGridView outliers(*doc, 5, outlierGrid, window);
  // Changed after the view was built: the answer follows the current option and is not fixed in
  // the constructor.
  doc->Options().ReportSettings.InclOutliersTabular = 1;
  EXPECT_TRUE(outliers.IsTableReport()) << "the tabular outlier report";

  // Hint 7 refills an exception view of kind 7 only when it lists every item.
  GridModel exceptionGrid;
  CVTGridView exceptions(*doc, 7, exceptionGrid, window);
  exceptions.OnInitialUpdate();
  CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, 7);
  slot.open = slot.frameExists = slot.frameVisible = true;
  // The exception type decides which switch counts: FittedShowAll for type 2, WaterfallShowAll for
  // type 5. Further down, type 5 with its own switch off gives false although FittedShowAll is
  // still 1.
  doc->Options().Exceptions.ExceptionsType = 2;
  doc->Options().Exceptions.FittedShowAll = 0;
  const int shows = window.shows;
  exceptions.OnUpdate(7);
  EXPECT_EQ(window.shows, shows) << "a fitted view of the exceptions only";
  doc->Options().Exceptions.FittedShowAll = 1;
  EXPECT_TRUE(exceptions.IsFullListException());
  exceptions.OnUpdate(7);
  EXPECT_EQ(window.shows, shows + 1);
  EXPECT_EQ(exceptionGrid.FrozenRows(), 1) << "a list report freezes its header row";
  doc->Options().Exceptions.ExceptionsType = 5;
  doc->Options().Exceptions.WaterfallShowAll = 0;
  EXPECT_FALSE(exceptions.IsFullListException());
  doc->Options().Exceptions.WaterfallShowAll = 1;
  EXPECT_TRUE(exceptions.IsFullListException());
  GridModel otherGrid;
  // Both switches are on at this point, so the false comes from kind 17 alone.
  EXPECT_FALSE(CVTGridView(*doc, 17, otherGrid, window).IsFullListException());

  doc->AssignActiveIndex(FindByName(*doc, "Bolt"));
  CVTGridView report(*doc, 0, grid, window);
  report.OnInitialUpdate();
  report.RefillReport();
  EXPECT_EQ(grid.FrozenRows(), 0) << "the forecast report scrolls as a whole";
}

// A cut text keeps its full text: widening the column and refitting shows more of it, for
// the rows of the item asked for and the rows that show no item.
TEST_F(ForecastReportFillTest, CutTextsAreRefittedToTheirColumnByItem) {
  auto doc = Read({{"Bolt", 12, 30}}, false);
  GridModel list;
  CVTGridView view(*doc, 9, list, window);
  list.SetRowCount(5);
  list.SetColumnCount(3);
  // Ten characters in 70 pixels means 7 pixels each, so the later width of 140 holds exactly the
  // 20 characters of the text. The ellipsis, three bytes in UTF-8, comes on top of the ten
  // characters kept.
  list.SetColumnWidth(3, 70); // ten characters
  CellStyle locked;
  locked.readOnly = true;
  list.ApplyStyle({1, 1, 5, 3}, locked);
  CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, 9);
  // Row 2 shows item 5 and row 3 item 6; row 4 has no item. A call for one item therefore reaches
  // that item's row and row 4, which is why the counts below are 2, while -1 reaches the three
  // rows.
  slot.rowItems = {{2, 5}, {3, 6}};
  const std::string text = "abcdefghijklmnopqrst"; // ten characters longer than the column
  for (const int row : {2, 3, 4}) view.SetTruncatedCellText(row, 3, text);
  EXPECT_EQ(list.ValueText(2, 3), "abcdefghij\xE2\x80\xA6") << "read-only cells are written too";
  list.SetColumnWidth(3, 140);
  EXPECT_EQ(view.RefitColumnTexts(3, 5), 2) << "the item's row and the row without an item";
  EXPECT_EQ(list.ValueText(2, 3), text);
  EXPECT_EQ(list.ValueText(3, 3), "abcdefghij\xE2\x80\xA6");
  EXPECT_EQ(list.ValueText(4, 3), text);
  EXPECT_EQ(view.RefitColumnTexts(3, -1), 3);
  EXPECT_EQ(list.ValueText(3, 3), text);
  EXPECT_EQ(view.SetColumnTextForItem(3, "new comment", 6), 2);
  EXPECT_EQ(list.ValueText(3, 3), "new comment");
  EXPECT_EQ(list.ValueText(2, 3), text);
  // The full texts are kept by column and then by row. Row 4 shows no item, so it took the new
  // comment meant for item 6 as well.
  EXPECT_EQ(view.CellTexts().at(3).at(4), "new comment");
  EXPECT_EQ(view.RefitColumnTexts(2, -1), 0) << "a column without cut texts";
}

TEST_F(ForecastReportFillTest, PeriodLabelsThatLookLikeNumbersAreCountedAsTexts) {
  auto doc = Read({{"Yearly", 1, 5}}, false);
  const std::string label = GetPeriodLabel(*doc, doc->Calendar().FirstHistoricPeriod());
  // With letters in the label the cell would be a text in any case and the test would prove
  // nothing, so a label of digits only is required first.
  ASSERT_EQ(label.find_first_not_of("0123456789"), std::string::npos)
      << label << ": a yearly label is a plain year";
  grid.SetRowCount(1);
  grid.SetColumnCount(3);
  grid.SetValue(1, 1, label);
  grid.SetValue(1, 2, "12");
  grid.SetValue(1, 3, "NA");
  grid.AddSelection({1, 1, 1, 3});
  CVTGridView view(*doc, 0, grid, window);
  view.OnSelectionStatistics();
  EXPECT_EQ(window.counts.nonEmpty, 3);
  // A label such as 2020 would otherwise be added to the 12 and give 2032.
  EXPECT_EQ(window.counts.numeric, 1) << label << " is a period label; NA is a text";
  EXPECT_DOUBLE_EQ(window.counts.sum, 12);
}

TEST_F(ForecastReportFillTest, CellWritersShowMissingAndHugeValuesAsNAAndTinyOnesAsZero) {
  auto doc = Read({{"Bolt", 12, 30}}, false);
  grid.SetRowCount(3);
  grid.SetColumnCount(9);
  CVTGridView view(*doc, 0, grid, window);
  struct Case {
    double value;
    const char* shown;
  };
  int column = 1;
  // Values that round to zero at two decimals lose their sign, as -0.004 does. The missing marker
  // -9999, not-a-number and sizes from 2e14 up in these cases show "NA" in place of a figure.
  for (const Case& c : std::vector<Case>{{1e-15, "0.00"},
                                         {-1e-15, "0.00"},
                                         {2e14, "NA"},
                                         {-9999, "NA"},
                                         {1e300, "NA"},
                                         {std::nan(""), "NA"},
                                         {-0.004, "0.00"},
                                         {1234.5, "1234.50"}}) {
    view.WriteNumberCell(1, column, c.value, 2);
    EXPECT_EQ(grid.DisplayText(1, column), c.shown) << c.value;
    ++column;
  }
  // The value is a fraction: 0.1234 times 100 is 12.34, shown with one decimal as 12.3%.
  view.WritePercentCell(2, 1, 0.1234, 1);
  EXPECT_EQ(grid.DisplayText(2, 1), "12.3%");
  view.WriteIntegerCell(2, 2, -7);
  EXPECT_EQ(grid.DisplayText(2, 2), "-7");
  EXPECT_EQ(view.LastRow(), 2);
  EXPECT_EQ(view.FormatNumber(1.0 / 3.0, 20), "0.333333333333") << "at most 12 decimals";
  EXPECT_EQ(view.FormatNumber(1234567.5, 1), "1234567.5");
  doc->Options().ShowThousands = 1;
  // Only the length is compared, since the grouping character is the user's: 11 characters with
  // two separators against 9 without.
  EXPECT_EQ(view.FormatNumber(1234567.5, 1).size(), std::string("1,234,567.5").size());
  grid.SetColumnWidth(3, 70);
  const std::string longText(20, 'x');
  view.SetTruncatedCellText(3, 3, longText);
  EXPECT_EQ(grid.ValueText(3, 3), std::string(10, 'x') + "\xE2\x80\xA6");
  EXPECT_EQ(view.CellTexts().at(3).at(3), longText);
}

} // namespace
} // namespace vantrel::ui
