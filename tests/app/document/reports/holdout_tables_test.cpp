// The forecast report's holdout evaluation tables, written into the report's sheet from items
// whose rolling records and forecasts the tests set directly: the item's rolling table by
// style with its split into blocks, the static table's running statistics and its second
// block, and the group's sums. Every expected number is worked by hand in the test's comment.
#include "app/document/reports/holdout_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/report_options.h"
#include "app/document/document/script_doc.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/document/reports/sheet_dump.h"

namespace vantrel {
namespace {

using testing::ReadDataTest;
using Lines = std::vector<std::string>;

// Monthly items from January 2020, 30 values each.
std::string Csv(const std::vector<std::pair<std::string, std::vector<double>>>& items) {
  std::ostringstream out;
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int i = 1; i <= 30; ++i) out << ",V" << i;
  out << "\n";
  for (const auto& [name, values] : items) {
    out << "East," << name << ",desc,2020,1,12,12";
    for (const double v : values) out << "," << v;
    out << "\n";
  }
  return out.str();
}

// 100, 101, ... with the given last values.
std::vector<double> Values(const std::vector<double>& last) {
  std::vector<double> values;
  for (int i = 0; i < 30; ++i) values.push_back(100.0 + i);
  for (std::size_t i = 0; i < last.size(); ++i) values[30 - last.size() + i] = last[i];
  return values;
}

rollstat Lead(int points, double mad, double mape, int mapePoints, double smape, int smapePoints,
              double gmrae, int gmraePoints, double sumActual, int over = 0) {
  rollstat e;
  e.nMad = points;
  e.dMad = mad;
  e.dMape = mape;
  e.nMape = mapePoints;
  e.dSmape = smape;
  e.nSmape = smapePoints;
  e.dGmrae = gmrae;
  e.nGmrae = gmraePoints;
  e.dSumActual = sumActual;
  e.nOver = over;
  return e;
}

class HoldoutTablesTest : public ReadDataTest {
 protected:
  void Read(const std::vector<std::pair<std::string, std::vector<double>>>& items) {
    doc_ = MakeRealDocument();
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("holdout.csv", Csv(items))}).sources;
    doc_->Options().Horizon = 12;
    doc_->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    doc_->Options().ShowThousands = 0;
    ReportOptions& r = doc_->Options().ReportSettings;
    for (std::int32_t ReportOptions::*p :
         {&ReportOptions::PrecisionOOSRollMAD, &ReportOptions::PrecisionOOSRollMMR,
          &ReportOptions::PrecisionOOSRollMAPE, &ReportOptions::PrecisionOOSRollSMAPE,
          &ReportOptions::PrecisionOOSRollGMRAE, &ReportOptions::PrecisionOOSRollBelowUpperLimit,
          &ReportOptions::PrecisionOOSStaticForecast, &ReportOptions::PrecisionOOSStaticActual,
          &ReportOptions::PrecisionOOSStaticAD, &ReportOptions::PrecisionOOSStaticMAD,
          &ReportOptions::PrecisionOOSStaticMMR, &ReportOptions::PrecisionOOSStaticAPE,
          &ReportOptions::PrecisionOOSStaticMAPE, &ReportOptions::PrecisionOOSStaticSMAPE,
          &ReportOptions::PrecisionOOSStaticGMRAE})
      r.*p = 2;
    r.Style = 4;
  }

  CItem& Item(const std::string& name) { return *doc_->GetItem(FindByName(*doc_, name)); }

  // Fills from row 1 of a fresh sheet.
  template <class Fill>
  void Write(Fill fill) {
    sheet_ = MakeForecastReportSheet(*doc_);
    ReportSheetPen pen(*doc_, sheet_, 2);
    int row = 1;
    fill(pen, row);
    endRow_ = row;
  }

  // A cell as the report shows it: its text, or its number with its decimals (a percentage
  // times 100 with "%").
  std::string Cell(int row, int column) const { return testing::SheetCellText(sheet_, row, column); }
  std::string RowText(int row) const { return testing::SheetRowText(sheet_, row); }
  Lines Rows(int first, int last) const {
    Lines lines;
    for (int r = first; r <= last; ++r) lines.push_back(RowText(r));
    return lines;
  }
  static std::string Join(const Lines& lines) { return testing::JoinLines(lines); }

  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
  int endRow_ = 0;
};

// Lead 1: 3 points, |errors| summing to 6, APEs 0.3, SAPEs 0.6, log RAEs 2 ln 0.5, actuals 60;
// lead 2: 2 points, 5, 0.1, 0.2, one log RAE of 0, actuals 50. Per lead: MAD 6/3 = 2 and 5/2 =
// 2.5; MAD/mean 2/(60/3) = 0.1 and 2.5/(50/2) = 0.1; MAPE 0.3/3 = 10% and 0.1/2 = 5%; SMAPE
// 0.6/3 = 20% and 0.2/2 = 10%; GMRAE exp(ln 0.5) = 0.5 and exp(0) = 1. Cumulative at lead 2:
// MAD 11/5 = 2.2, MAD/mean (0.1 x 3 + 0.1 x 2)/5 = 0.1, MAPE 0.4/5 = 8%, SMAPE 0.8/5 = 16%,
// GMRAE exp(2 ln 0.5 / 3) = 0.63. Style 4 with cumulative columns: ten columns, MAD, MAD/mean
// and MAPE in the first block, SMAPE and GMRAE in the second, five rows (2 leads + 3) lower,
// the label column repeated.
TEST_F(HoldoutTablesTest, RollingTableByLeadTimeSplitsTenColumnsIntoBlocksOfSixAndFour) {
  Read({{"Bolt", Values({})}});
  CItem& item = Item("Bolt");
  item.rollStats = {Lead(3, 6.0, 0.3, 3, 0.6, 3, 2.0 * std::log(0.5), 2, 60.0),
                    Lead(2, 5.0, 0.1, 2, 0.2, 2, 0.0, 1, 50.0)};
  Write([&](ReportSheetPen& pen, int& row) { details::FillRollingEvaluation(pen, row, item); });
  const Lines expected = {
      "1=Holdout Rolling Evaluation",
      "",
      "2=Final Forecast | 6=Cumulative | 10=Cumulative | 14=Cumulative",
      "2=Horizon     N | 4=MAD | 6=MAD | 8=MAD/Mean | 10=MAD/Mean | 12=MAPE | 14=MAPE",
      "3=   1           3 | 5=2.00 | 7=2.00 | 9=0.10 | 11=0.10 | 13=10.00% | 15=10.00%",
      "3=   2           2 | 5=2.50 | 7=2.20 | 9=0.10 | 11=0.10 | 13=5.00% | 15=8.00%",
      "",
      "2=Final Forecast | 6=Cumulative | 10=Cumulative",
      "2=Horizon     N | 4=SMAPE | 6=SMAPE | 8=GMRAE | 10=GMRAE",
      "3=   1           3 | 5=20.00% | 7=20.00% | 9=0.50 | 11=0.50",
      "3=   2           2 | 5=10.00% | 7=16.00% | 9=1.00 | 11=0.63",
  };
  EXPECT_EQ(Rows(1, 11), expected) << Join(Rows(1, 11));
  EXPECT_EQ(endRow_, 13) << "two rows below the last";
}

// Style 3: MAD and MAPE only, one block. A lead time without points shows "NA" in its own
// cells; its cumulative cells keep lead 1's sums (2 and 10%).
TEST_F(HoldoutTablesTest, RollingTableAtStyleThreeShowsMadAndMapeAndNaForALeadWithoutPoints) {
  Read({{"Bolt", Values({})}});
  doc_->Options().ReportSettings.Style = 3;
  CItem& item = Item("Bolt");
  item.rollStats = {Lead(3, 6.0, 0.3, 3, 0.6, 3, 0.0, 0, 60.0), Lead(0, 0.0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0)};
  Write([&](ReportSheetPen& pen, int& row) { details::FillRollingEvaluation(pen, row, item); });
  EXPECT_EQ(Rows(3, 7), (Lines{"2=Final Forecast | 6=Cumulative | 10=Cumulative",
                               "2=Horizon     N | 4=MAD | 6=MAD | 8=MAPE | 10=MAPE",
                               "3=   1           3 | 5=2.00 | 7=2.00 | 9=10.00% | 11=10.00%",
                               "3=   2           0 | 5=NA | 7=2.00 | 9=NA | 11=10.00%", ""}))
      << Join(Rows(1, 8));
}

// Holdout 3 of Bolt's 30 values: the fit ends at period 27, the naive value is the 27th
// history value 126, the held-back actuals 127, 128, 126 against forecasts 130, 125, 131.
// Row 1: AD 3, MAD 3, mean 127, MAD/mean 3/127 = 0.02, APE 3/127 = 2.36%, MAPE 2.36%, SMAPE
// 3/128.5 = 2.33%, GMRAE 3/|126-127| = 3. Row 2: AD 3, MAD 6/2 = 3, mean 127.5, MAD/mean 0.02,
// APE 3/128 = 2.34%, MAPE (0.02362 + 0.02344)/2 = 2.35%, SMAPE (0.02335 + 3/126.5)/2 = 2.35%,
// GMRAE (3 x 3/2)^(1/2) = 2.12. Row 3: AD 5, MAD 11/3 = 3.67, mean 127, MAD/mean 0.03, APE
// 5/126 = 3.97%, MAPE 0.08674/3 = 2.89%, SMAPE (0.04706 + 5/128.5)/3 = 2.87%, and the actual
// equals the naive value: GMRAE "NA" from here on. Style 4 shows all nine columns: MAPE, SMAPE
// and GMRAE go to a second block 3 + 3 rows lower that repeats the date heading and labels.
TEST_F(HoldoutTablesTest, StaticTableRunsItsStatisticsAndContinuesInASecondBlock) {
  Read({{"Bolt", Values({126.0, 127.0, 128.0, 126.0})}});
  doc_->Calendar().Holdout = 3;
  const int index = FindByName(*doc_, "Bolt");
  doc_->AssignActiveIndex(index);
  CItem& item = *doc_->GetItem(index);
  item.nFitOffset = 0;
  item.nFitLength = 27;
  item.ResizeForecastSeries(3, true);
  const int first = item.GetFirstForecastPeriod();
  const double forecasts[] = {130.0, 125.0, 131.0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(item.HasSeriesValue(kSeriesAdjusted, first + i));
    ASSERT_TRUE(item.SetSeriesValue(kSeriesAdjusted, first + i, forecasts[i], false));
  }
  Write([&](ReportSheetPen& pen, int& row) { details::FillStaticEvaluation(pen, row, item); });
  const Lines expected = {
      "1=Holdout Static Evaluation",
      "",
      "2=Date | 4=Final Forecast | 6=Actual | 8=AD | 10=MAD | 12=MAD/Mean | 14=APE",
      "3=2022-Apr | 5=130.00 | 7=127.00 | 9=3.00 | 11=3.00 | 13=0.02 | 15=2.36%",
      "3=2022-May | 5=125.00 | 7=128.00 | 9=3.00 | 11=3.00 | 13=0.02 | 15=2.34%",
      "3=2022-Jun | 5=131.00 | 7=126.00 | 9=5.00 | 11=3.67 | 13=0.03 | 15=3.97%",
      "",
      "",
      "2=Date | 4=MAPE | 6=SMAPE | 8=GMRAE",
      "3=2022-Apr | 5=2.36% | 7=2.33% | 9=3.00",
      "3=2022-May | 5=2.35% | 7=2.35% | 9=2.12",
      "3=2022-Jun | 5=2.89% | 7=2.87% | 9=NA",
  };
  EXPECT_EQ(Rows(1, 12), expected) << Join(Rows(1, 12));

  // An actual of 0: APE, MAPE and SMAPE "NA", the MAD still 2; the mean 0 leaves MAD/mean
  // "NA"; GMRAE 2/|5 - 0| = 0.40.
  Read({{"Zero", Values({5.0, 0.0})}});
  doc_->Calendar().Holdout = 1;
  doc_->AssignActiveIndex(FindByName(*doc_, "Zero"));
  CItem& zero = *doc_->GetItem(doc_->GetActiveIndex());
  zero.nFitOffset = 0;
  zero.nFitLength = 29;
  zero.ResizeForecastSeries(1, true);
  ASSERT_TRUE(zero.SetSeriesValue(kSeriesAdjusted, zero.GetFirstForecastPeriod(), 2.0, false));
  Write([&](ReportSheetPen& pen, int& row) { details::FillStaticEvaluation(pen, row, zero); });
  EXPECT_EQ(RowText(4), "3=2022-Jun | 5=2.00 | 7=0.00 | 9=2.00 | 11=2.00 | 13=NA | 15=NA")
      << Join(Rows(1, 10));
  EXPECT_EQ(RowText(8), "3=2022-Jun | 5=NA | 7=NA | 9=0.40") << Join(Rows(1, 10));
}

// Group East over Bolt and Nut (forecast) and Washer (not forecast: left out), holdout 2.
// Lead 1: Bolt 2 points (1 above its upper limit), |errors| 4, APEs 0.2, SAPEs 0.3, log RAE
// ln 2, actuals 40; Nut 2 points, 2, 0.1, 0.1, log RAE 0, actuals 20. Lead 2: Bolt 1 point,
// 3, 0.1, 0.1, 0, actuals 30; Nut none. Bolt's third lead lies beyond the holdout. Lead 1: MAD
// 6/4 = 1.50, MAPE 0.3/4 = 7.50%, below the upper limit 3/4 = 75%; lead 2: MAD 3, MAPE 10%,
// 100%; cumulative at lead 2: MAD 9/5 = 1.80, MAPE 0.4/5 = 8%; over all leads 4/5 = 80%.
// At style 4 also MAD/mean (ratios 0.1 and 0.1 over 2 items, then 0.1 over 1), SMAPE (0.4/4,
// 0.1/1, cumulative 0.5/5 = 10%) and GMRAE (exp(ln 2 / 2) = 1.41, exp(0) = 1, cumulative
// 2^(1/3) = 1.26), in a second block five rows lower.
TEST_F(HoldoutTablesTest, GroupRollingTableSumsTheForecastItemsBelowTheGroupWithinTheHoldout) {
  Read({{"Bolt", Values({})}, {"Nut", Values({})}, {"Washer", Values({})}});
  doc_->Calendar().Holdout = 2;
  doc_->Options().ReportSettings.Style = 3;
  CItem& bolt = Item("Bolt");
  CItem& nut = Item("Nut");
  CItem& washer = Item("Washer");
  bolt.nFitLength = nut.nFitLength = 28;
  washer.nFitLength = 0;
  bolt.rollStats = {Lead(2, 4.0, 0.2, 2, 0.3, 2, std::log(2.0), 1, 40.0, 1),
                    Lead(1, 3.0, 0.1, 1, 0.1, 1, 0.0, 1, 30.0), Lead(5, 50.0, 5.0, 5, 5.0, 5, 0.0, 5, 50.0)};
  nut.rollStats = {Lead(2, 2.0, 0.1, 2, 0.1, 2, 0.0, 1, 20.0), Lead(0, 0.0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0)};
  washer.rollStats = {Lead(9, 90.0, 9.0, 9, 9.0, 9, 0.0, 9, 90.0),
                      Lead(9, 90.0, 9.0, 9, 9.0, 9, 0.0, 9, 90.0)};
  const int east = FindByName(*doc_, "EAST");
  ASSERT_GE(east, 0);
  CItem& group = *doc_->GetItem(east);
  group.rollStats.resize(2);
  Write([&](ReportSheetPen& pen, int& row) { details::FillGroupRollingEvaluation(pen, row, east, group); });
  const Lines expected = {
      "1=Holdout Rolling Evaluation for the Items in the Group",
      "",
      "6=Cumulative | 10=Cumulative | 12=Below the Upper",
      "2=Lead / N / MAPE N | 4=MAD | 6=MAD | 8=MAPE | 10=MAPE | 12=Limit",
      "3=1 / 4 / 4 | 5=1.50 | 7=1.50 | 9=7.50% | 11=7.50% | 13=75.00%",
      "3=2 / 1 / 1 | 5=3.00 | 7=1.80 | 9=10.00% | 11=8.00% | 13=100.00%",
      "13=80.00%",
  };
  EXPECT_EQ(Rows(1, 7), expected) << Join(Rows(1, 8));

  doc_->Options().ReportSettings.Style = 4;
  Write([&](ReportSheetPen& pen, int& row) { details::FillGroupRollingEvaluation(pen, row, east, group); });
  EXPECT_EQ(RowText(5), "3=1 / 4 / 4 | 5=1.50 | 7=1.50 | 9=0.10 | 11=0.10 | 13=7.50% | 15=7.50%")
      << Join(Rows(1, 12));
  EXPECT_EQ(RowText(9), "2=Lead / N / MAPE N | 4=SMAPE | 6=SMAPE | 8=GMRAE | 10=GMRAE | 12=Limit");
  EXPECT_EQ(RowText(10), "3=1 / 4 / 4 | 5=10.00% | 7=10.00% | 9=1.41 | 11=1.41 | 13=75.00%");
  EXPECT_EQ(RowText(11), "3=2 / 1 / 1 | 5=10.00% | 7=10.00% | 9=1.00 | 11=1.26 | 13=100.00%");
  EXPECT_EQ(RowText(12), "13=80.00%");
}

// In the whole report: styles 3 and 4 show the holdout tables of an item with rolling results
// (the item's rolling table for an end item, the group's for a group), style 2 none.
TEST_F(HoldoutTablesTest, TheReportShowsTheItemsOrTheGroupsTablesAtStylesThreeAndFour) {
  Read({{"Bolt", Values({})}});
  doc_->Calendar().Holdout = 1;
  const auto titles = [this](const std::string& name) {
    const int index = FindByName(*doc_, name);
    CItem& item = *doc_->GetItem(index);
    item.nFitOffset = 0;
    item.nFitLength = 29;
    item.bForecastPending = false;
    item.rollStats = {Lead(1, 1.0, 0.1, 1, 0.1, 1, 0.0, 1, 10.0)};
    doc_->AssignActiveIndex(index);
    const ReportSheet sheet = BuildForecastReportSheet(*doc_);
    std::vector<std::string> found;
    for (const auto& [at, entry] : sheet.Cells()) {
      if (at.second == 1 && entry.text.starts_with("Holdout")) found.push_back(entry.text);
    }
    return found;
  };
  using Texts = std::vector<std::string>;
  EXPECT_EQ(titles("Bolt"), (Texts{"Holdout Rolling Evaluation", "Holdout Static Evaluation"}));
  EXPECT_EQ(titles("EAST"),
            (Texts{"Holdout Rolling Evaluation for the Items in the Group", "Holdout Static Evaluation"}));
  doc_->Options().ReportSettings.Style = 2;
  EXPECT_EQ(titles("Bolt"), Texts{});
}

// Damaged records and a holdout far beyond the history: "NA" for NaN sums, no row of the
// static table without a forecast, and no row beyond the report's cap.
TEST_F(HoldoutTablesTest, NanRecordsAndAHugeHoldoutShowNaAndStayWithinTheCap) {
  Read({{"Bolt", Values({})}});
  doc_->Options().ReportSettings.Style = 3;
  doc_->Options().ReportSettings.OOSRollCume = 0;
  CItem& item = Item("Bolt");
  const double nan = std::nan("");
  item.rollStats = {Lead(2, nan, nan, 2, nan, 2, nan, 2, nan)};
  Write([&](ReportSheetPen& pen, int& row) { details::FillRollingEvaluation(pen, row, item); });
  EXPECT_EQ(RowText(5), "3=   1           2 | 5=NA | 7=NA") << Join(Rows(1, 6));

  doc_->Calendar().Holdout = 1000000;
  Write([&](ReportSheetPen& pen, int& row) { details::FillStaticEvaluation(pen, row, item); });
  EXPECT_LT(sheet_.RowCount() + endRow_, 2 * 2000 + 20) << "the rows stay within the cap";
  for (int r = 4; r <= 10; ++r) EXPECT_EQ(RowText(r), "") << r;
}

// Without holdout periods the static table has its title and headings only.
TEST_F(HoldoutTablesTest, StaticTableWithoutHoldoutHasOnlyItsHeadings) {
  Read({{"Bolt", Values({})}});
  doc_->Calendar().Holdout = 0;
  CItem& item = Item("Bolt");
  Write([&](ReportSheetPen& pen, int& row) { details::FillStaticEvaluation(pen, row, item); });
  EXPECT_EQ(Rows(1, 5),
            (Lines{"1=Holdout Static Evaluation", "",
                   "2=Date | 4=Final Forecast | 6=Actual | 8=AD | 10=MAD | 12=MAD/Mean | 14=APE", "", ""}));
  EXPECT_EQ(RowText(6), "2=Date | 4=MAPE | 6=SMAPE | 8=GMRAE");
}

} // namespace
} // namespace vantrel
