// The forecast report's detail sections on a forecast project in its SQLite database (North:
// P1 forecast at 10 a month from January 2022): the safety-stock table with whole and
// fractional lead times, the converted forecast in each units definition, and the additional
// rows. Safety stocks are placed by hand (2, 4, 6, ... from the first forecast month); every
// expected value is worked out from those and the forecast of 10.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/reports/detail_sections_fill.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/reports/sheet_dump.h"

namespace vantrel::testing {
namespace {

using Lines = std::vector<std::string>;
using Fill = void (*)(ReportSheetPen&, int&, int, const CItem&);

class DetailSectionsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    ASSERT_TRUE(doc_->GetItem(0)->HasForecast() || doc_->GetItem(1)->HasForecast());
    p1_ = FindByName(*doc_, "P1");
    CItem& item = *doc_->GetItem(p1_);
    first_ = item.GetFirstForecastPeriod();
    ASSERT_EQ(first_, 2022 * 12 + 1);
    ASSERT_NEAR(item.GetSeriesValue(kSeriesAdjusted, first_, true), 10.0, 1e-9);
    for (int k = 0; k < 6; ++k)
      ASSERT_TRUE(item.SetSeriesValue(kSeriesSafetyStock, first_ + k, 2.0 * (k + 1), false));
    doc_->Options().ShowThousands = 0;
  }
  Lines Write(Fill fill) {
    sheet_ = MakeForecastReportSheet(*doc_);
    ReportSheetPen pen(*doc_, sheet_, 1);
    int row = 1;
    fill(pen, row, p1_, *doc_->GetItem(p1_));
    end_ = row;
    return SheetRows(sheet_, 1, row);
  }
  bool Bold(int row) const {
    const SheetEntry* e = sheet_.Find(row, 3);
    return e != nullptr && e->look.weight == 700;
  }
  void SetLeadTime(double leadTime) { doc_->Options().SafetyStockLeadTime = leadTime; }

  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
  int p1_ = -1;
  int first_ = 0;
  int end_ = 0;
};

// Lead time 2.5: rows 1 and 2, then the 2.5 row in bold: DDLT 20 + 0.5 x (30 - 20) = 25, safety
// stock 4 + 0.5 x (6 - 4) = 5, reorder point 30; then row 3 on. Row g: DDLT 10g, stock 2g,
// reorder point 12g.
TEST_F(DetailSectionsTest, AFractionalLeadTimeGetsItsOwnBoldRowAfterItsWholePart) {
  SetLeadTime(2.5);
  const Lines lines = Write(details::WriteSafetyStock);
  ASSERT_GE(lines.size(), 7U) << JoinLines(lines);
  EXPECT_EQ(lines[0], "1=Safety Stock");
  // The safety-stock heading carries the upper percentile with one decimal.
  EXPECT_EQ(lines[2].rfind("2=Lead Time | 4=DDLT | 6=SS (", 0), 0U) << lines[2];
  EXPECT_NE(lines[2].find("%) | 8=Reorder Point"), std::string::npos) << lines[2];
  EXPECT_EQ(Lines(lines.begin() + 3, lines.begin() + 7),
            (Lines{"3=1 | 5=10.0 | 7=2.0 | 9=12.0", "3=2 | 5=20.0 | 7=4.0 | 9=24.0",
                   "3=2.5 | 5=25.0 | 7=5.0 | 9=30.0", "3=3 | 5=30.0 | 7=6.0 | 9=36.0"}))
      << JoinLines(lines);
  EXPECT_FALSE(Bold(5));
  EXPECT_TRUE(Bold(6));
  EXPECT_FALSE(Bold(7));
  ASSERT_GE(lines.size(), 3U);
  EXPECT_NE(lines.back().find("2=Reorder Point = "), std::string::npos) << JoinLines(lines);
}

// Lead time 2 makes row 2 bold; 0.25 gives a bold first row: DDLT 0 + 0.25 x 10 = 2.5, stock
// 0 + 0.25 x 2 = 0.5, reorder point 3.
TEST_F(DetailSectionsTest, AWholeLeadTimeBoldsItsRowAndAShortOneComesFirst) {
  SetLeadTime(2.0);
  Lines lines = Write(details::WriteSafetyStock);
  ASSERT_GE(lines.size(), 6U) << JoinLines(lines);
  EXPECT_EQ(lines[4], "3=2 | 5=20.0 | 7=4.0 | 9=24.0");
  EXPECT_TRUE(Bold(5));
  EXPECT_EQ(lines[5], "3=3 | 5=30.0 | 7=6.0 | 9=36.0");
  SetLeadTime(0.25);
  lines = Write(details::WriteSafetyStock);
  ASSERT_GE(lines.size(), 5U) << JoinLines(lines);
  EXPECT_EQ(lines[3], "3=0.25 | 5=2.5 | 7=0.5 | 9=3.0");
  EXPECT_TRUE(Bold(4));
  EXPECT_EQ(lines[4], "3=1 | 5=10.0 | 7=2.0 | 9=12.0");
  EXPECT_FALSE(Bold(5));
}

// Hostile lead times: 0 gives a first row of zeros; -1 a first row of "NA"; 10^6 no lead-time
// row and nothing bold.
TEST_F(DetailSectionsTest, HostileLeadTimesGiveTheirRowsOrNA) {
  SetLeadTime(0.0);
  Lines lines = Write(details::WriteSafetyStock);
  ASSERT_GE(lines.size(), 4U) << JoinLines(lines);
  EXPECT_EQ(lines[3], "3=0 | 5=0.0 | 7=0.0 | 9=0.0");
  SetLeadTime(-1.0);
  lines = Write(details::WriteSafetyStock);
  ASSERT_GE(lines.size(), 4U) << JoinLines(lines);
  EXPECT_EQ(lines[3], "3=-1 | 5=NA | 7=NA | 9=NA");
  SetLeadTime(1e6);
  lines = Write(details::WriteSafetyStock);
  ASSERT_GE(lines.size(), 4U) << JoinLines(lines);
  EXPECT_EQ(lines[3], "3=1 | 5=10.0 | 7=2.0 | 9=12.0");
  for (int r = 1; r <= end_; ++r) EXPECT_FALSE(Bold(r)) << r;
}

// 1.0005 shows no decimals: three zeros come before its 5. 3.10002 shows one.
TEST(LeadTimeDecimals, CountPlacesToTheLastDigitBeforeThreeZeros) {
  const struct {
    double leadTime;
    int decimals;
  } cases[] = {{2.5, 1},    {0.25, 2},    {2.0, 0},  {0.0, 0}, {1.05, 2},
               {1.0005, 0}, {3.10002, 1}, {-1.0, 0}, {1e6, 0}, {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(details::LeadTimeDecimals(c.leadTime), c.decimals) << c.leadTime;
}

// Without units definitions the converted forecast is its title alone. With Cases at a factor
// of 0.5 for P1, Boxes at 0 and Pallets without a factor, the forecast of 10 shows as 5, 0 and
// "NA" under the definitions' names.
TEST_F(DetailSectionsTest, TheConvertedForecastHasABlockPerUnitsDefinition) {
  ExtType units;
  units.kind = kRowUnits;
  units.name = "Units";
  doc_->ProjectSettings().Rows(kRowUnits).rows = {units};
  EXPECT_EQ(Write(details::WriteConvertedForecast), (Lines{"1=Converted Forecast"}));
  EXPECT_EQ(end_, 3);
  std::vector<ExtType> definitions = {units, units, units, units};
  definitions[1].name = "Cases";
  definitions[2].name = "Boxes";
  definitions[3].name = "Pallets";
  doc_->ProjectSettings().Rows(kRowUnits).rows = definitions;
  doc_->Options().AllowSparseConv = 0; // a missing factor is missing, not 0
  CItem& item = *doc_->GetItem(p1_);
  item.dataPath = {"North", "P1"};
  item.conversionRows.Write()[1].dFactor = 0.5;
  item.conversionRows.Write()[2].dFactor = 0.0;
  const Lines lines = Write(details::WriteConvertedForecast);
  ASSERT_GE(lines.size(), 6U) << JoinLines(lines);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
            (Lines{"1=Converted Forecast", "", "4=Units of Measure", "2=Date | 4=Cases | 6=Boxes | 8=Pallets",
                   "3=2022-Jan | 5=5.0 | 7=0.0 | 9=NA", "3=2022-Feb | 5=5.0 | 7=0.0 | 9=NA"}))
      << JoinLines(lines);
}

// A shown calculated row with a formula in January only: February's cell is empty, never "NA".
TEST_F(DetailSectionsTest, ACalculatedRowWithoutAValueInAPeriodShowsAnEmptyCell) {
  ExtType calculated;
  calculated.kind = kRowCalculated;
  calculated.name = "Plan";
  calculated.Display = 1;
  calculated.SetItemText(first_, "=1+1");
  doc_->ProjectSettings().Rows(kRowCalculated).rows = {calculated};
  const Lines lines = Write(details::WriteAdditionalRows);
  ASSERT_GE(lines.size(), 5U) << JoinLines(lines);
  EXPECT_EQ(lines[0], "1=Additional Rows");
  int plan = 0;
  for (int c = 1; c <= sheet_.ColumnCount(); ++c)
    if (SheetCellText(sheet_, 3, c) == "Plan") plan = c;
  ASSERT_GT(plan, 0) << JoinLines(lines);
  EXPECT_EQ(SheetCellText(sheet_, 3, 2), "Date");
  EXPECT_EQ(SheetCellText(sheet_, 4, 3), "2022-Jan");
  EXPECT_EQ(SheetCellText(sheet_, 5, 3), "2022-Feb");
  EXPECT_EQ(SheetCellText(sheet_, 5, plan + 1), "") << JoinLines(lines);
  EXPECT_EQ(sheet_.Find(5, plan + 1), nullptr) << "nothing is written there";
}

} // namespace
} // namespace vantrel::testing
