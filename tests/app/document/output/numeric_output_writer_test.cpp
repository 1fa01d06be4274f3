// The numeric output and the item report, written from a real document whose history was
// read into its SQLite project database and forecast: the heading row, the item columns, the
// series rows with year and item totals, the period-column layout, the totals across items,
// the vertical orientation, the statistics conditions, and the text file of the table.
//
// The project: North holds P1 (10 every month) and P2 (1, 2, .. 24), South holds P3 (4 every
// month); 24 months from July 2020 to June 2022, six forecast months to December 2022. The
// expected values are worked by hand from these series: a year total of P1's history is 10
// per month (60 for July to December 2020, 120 for 2021), P2's are 1 + .. + 6 = 21,
// 7 + .. + 18 = 150 and 19 + .. + 24 = 129; the flat series forecast their own level.
#include "app/document/output/numeric_output_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "app/core/items/item.h"
#include "app/core/items/row_kinds.h"
#include "app/core/items/series_numbers.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/output/numeric_output_row_types.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/fake_database.h"

namespace vantrel::testing {
namespace {

std::string Text(int id) { return platform::GetResourceString(id); }

// Every column hidden and every switch off: each test turns on what it shows.
ReportOptions NothingShown() {
  ReportOptions options;
  std::int32_t* field = reinterpret_cast<std::int32_t*>(&options);
  std::fill(field, field + sizeof(ReportOptions) / sizeof(std::int32_t), -1);
  for (std::int32_t ReportOptions::*off :
       {&ReportOptions::InclRecType, &ReportOptions::OmitNameSuffix, &ReportOptions::InclNameAncestry,
        &ReportOptions::InclItemsTotal, &ReportOptions::InclItemYearlyTotal, &ReportOptions::DateRangeUse,
        &ReportOptions::InclItemTotal, &ReportOptions::SeasIndexesEpoch, &ReportOptions::PrecisionForecast,
        &ReportOptions::PrecisionHistoryPlus, &ReportOptions::PrecisionHistoryOnly})
    options.*off = 0;
  return options;
}

class NumericOutputWriterTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    std::string csv = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) csv += ",M" + std::to_string(m);
    const auto line = [&](const char* keys, auto value) {
      csv += std::string("\n") + keys + ",2020,7,12,12";
      for (int m = 1; m <= 24; ++m) csv += "," + std::to_string(value(m));
    };
    line("North,P1,flat", [](int) { return 10; });
    line("North,P2,rising", [](int m) { return m; });
    line("South,P3,four", [](int) { return 4; });
    csv += "\n";
    doc_ = ReadSqliteProject(csv);
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) index_[doc_->GetItem(i)->line.szName] = i;
    ASSERT_EQ(index_.count("P3"), 1u);
    doc_->Options().Headings = 1;
    doc_->Options().Orientation = 1;
    doc_->Options().NullOutputToken = "NULL";
    doc_->Options().NumericOutputSettings = NothingShown();
    doc_->Options().ItemReportSettings = NothingShown();
  }
  ReportOptions& Options() { return doc_->Options().NumericOutputSettings; }
  // The project shows "Pairs" (units 1), in which P1 counts twice; the default units are "Each".
  CItem& UseUnitsThatDoubleP1() {
    std::vector<ExtType>& units = doc_->ProjectSettings().Rows(kRowUnits).rows;
    units.resize(2);
    units[0].name = "Each";
    units[1].name = "Pairs";
    CItem& p1 = *doc_->GetItem(index_["P1"]);
    p1.dataPath = {"converted"};
    UnitConversion twice;
    twice.dFactor = 2.0;
    p1.conversionRows.Write()[1] = twice;
    doc_->ProjectSettings().UnitsIndex = 1;
    return p1;
  }
  std::vector<int> EndItems() { return {index_["P1"], index_["P2"], index_["P3"]}; }
  void Write(std::vector<int> items, bool itemReport = false) {
    table_.Clear();
    widths_.clear();
    rows_.clear();
    columns_.clear();
    const int kind = itemReport ? kViewKindItemReport : kViewKindNumericOutput;
    (void)WriteNumericOutput(*doc_, doc_->ProjectSettings().views[kind], items, table_, widths_,
                             NumericOutputCall{itemReport, false, &rows_, &columns_});
  }
  std::string At(int row, int column) const {
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell == nullptr ? "<none>" : cell->FormatValue(true, app::NumberCharacters{".", ""});
  }
  double Number(int row, int column) const {
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell != nullptr && cell->IsNumber() ? cell->GetNumber(false, {}) : -1.0;
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::map<std::string, int> index_;
  app::CSheetTable table_;
  app::OutputColumnWidths widths_;
  std::map<int, int> rows_;
  std::map<int, int> columns_;
};

TEST_F(NumericOutputWriterTest, TheColumnCodecAndTheRowsOfEachItem) {
  for (const auto& [value, shown, width] : std::vector<std::tuple<int, bool, int>>{
           {-1, false, 0}, {-11, false, 10}, {10, true, 10}, {0, true, 0}}) {
    EXPECT_EQ(IsColumnShown(value), shown) << value;
    EXPECT_EQ(ColumnWidth(value), width) << value;
    EXPECT_EQ(ColumnValue(shown, width), value) << value;
  }
  ReportOptions o = NothingShown();
  o.ColsForecast = o.ColsHistoryPlus = o.ColsHistoryOnly = o.ColsLower = o.ColsUpper = 0;
  EXPECT_EQ(CountSeriesColumns(o), 5);
  EXPECT_EQ(CountRowsPerItem(o, true, 2, false), 7);
  EXPECT_EQ(CountRowsPerItem(o, false, 2, false), 1);
  EXPECT_EQ(CountRowsPerItem(NothingShown(), true, 0, false), 1);
  o.ColsForecastHist = 0; // the debug keys add the corrected history beside the forecast history
  EXPECT_EQ(CountRowsPerItem(o, true, 2, true), 9);

  // Five series rows per item; the comments yes/no cell stands in the first row only.
  doc_->Options().RecordBreakUp = 1;
  Options() = o;
  Options().ColsName = 8;
  Options().ItemCommentsYN = 3;
  Options().ColsForecastHist = -1;
  Write({index_["P1"], index_["P2"]});
  EXPECT_EQ(table_.GetLastRow(), 1 + 2 * 5);
  EXPECT_EQ(At(2, 1), "P1");
  EXPECT_EQ(At(3, 1),
            "P1_" + Text(platform::kIdsWordHistPlusForecast)); // a suffix without a record-type column
  EXPECT_EQ(At(2, 2), Text(platform::kIdsWordNo));
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(At(row, 2), "<none>") << row;
  EXPECT_EQ(At(7, 1), "P2");
  EXPECT_EQ(rows_.at(6), index_["P1"]);
  EXPECT_EQ(rows_.at(7), index_["P2"]);
  EXPECT_EQ(widths_.at(1), 8);
}

TEST_F(NumericOutputWriterTest, SeriesRowsWithYearItemAndCrossItemTotals) {
  doc_->Options().RecordBreakUp = 1;
  Options().ColsAttributes = 10;
  Options().ColsName = 12;
  Options().InclRecType = 1;
  Options().ColsHistoryPlus = 0;
  Options().ColsHistoryOnly = 0;
  Options().InclItemYearlyTotal = 1;
  Options().InclItemTotal = 1;
  Options().InclItemsTotal = 1;
  Write(EndItems());
  // Keys (two levels), name, record type, then July 2020 .. December 2022 with a total after
  // every December and the item total at the end.
  EXPECT_EQ(At(1, 3), Text(platform::kIdsItemLevelName));
  EXPECT_EQ(At(1, 4), Text(platform::kIdsRecordTypeHeading));
  EXPECT_EQ(table_.FindCell(1, 5)->integer, 2020 * 12 + 7);
  EXPECT_EQ(At(1, 11), "2020 Total");
  EXPECT_EQ(At(1, 24), "2021 Total");
  EXPECT_EQ(At(1, 37), "2022 Total");
  EXPECT_EQ(At(1, 38), Text(platform::kIdsWordTotal));
  EXPECT_EQ(table_.GetLastColumn(), 38);
  // P1: history plus forecast, then history.
  EXPECT_EQ(At(2, 1), "NORTH");
  EXPECT_EQ(At(2, 2), "P1");
  EXPECT_EQ(At(2, 3), "P1");
  EXPECT_EQ(At(2, 4), Text(platform::kIdsWordHistPlusForecast));
  EXPECT_EQ(At(3, 4), Text(platform::kIdsWordHistoryRow));
  EXPECT_EQ(Number(2, 5), 10.0);
  EXPECT_EQ(Number(2, 11), 60.0);
  EXPECT_EQ(Number(2, 24), 120.0);
  EXPECT_NEAR(Number(2, 37), 60.0 + 60.0, 1e-6); // January to June history and the six flat forecasts
  EXPECT_NEAR(Number(2, 38), 300.0, 1e-6);
  EXPECT_TRUE(table_.FindCell(2, 38)->emphasis);
  EXPECT_EQ(At(3, 31), "<none>"); // the history row has no value after June 2022
  EXPECT_EQ(Number(3, 37), 60.0);
  EXPECT_EQ(Number(3, 38), 240.0);
  // P2's history row.
  EXPECT_EQ(Number(5, 11), 21.0);
  EXPECT_EQ(Number(5, 24), 150.0);
  EXPECT_EQ(Number(5, 37), 129.0);
  EXPECT_EQ(Number(5, 38), 300.0);
  // Totals across the three items, one row per record type in order of appearance.
  EXPECT_EQ(At(8, 1), Text(platform::kIdsWordTotal));
  EXPECT_EQ(At(8, 4), Text(platform::kIdsWordHistPlusForecast));
  EXPECT_EQ(At(9, 4), Text(platform::kIdsWordHistoryRow));
  EXPECT_EQ(Number(9, 5), 10.0 + 1.0 + 4.0);
  EXPECT_EQ(Number(9, 11), 60.0 + 21.0 + 24.0);
  EXPECT_EQ(Number(9, 38), 240.0 + 300.0 + 96.0);
  EXPECT_EQ(table_.GetLastRow(), 9);
}

TEST_F(NumericOutputWriterTest, PeriodColumnsAndTheVerticalOrientation) {
  Options().ColsName = 6;
  Options().ColsHistoryOnly = 9;
  Options().ColsForecast = 9;
  Options().ColsFirstFcastDate = 12;
  Write(EndItems());
  // Name, 24 history columns, the first forecast date, 6 forecast columns.
  EXPECT_EQ(table_.GetLastColumn(), 1 + 24 + 1 + 6);
  EXPECT_EQ(At(1, 2), Text(platform::kIdsWordHistory) + " " + GetPeriodLabel(*doc_, 2020 * 12 + 7));
  EXPECT_EQ(At(1, 26), Text(platform::kIdsFirstForecastPeriod));
  EXPECT_EQ(At(3, 1), "P2");
  EXPECT_EQ(Number(3, 2), 1.0);
  EXPECT_EQ(Number(3, 25), 24.0);
  EXPECT_EQ(At(3, 26), GetPeriodLabel(*doc_, 2022 * 12 + 7));
  EXPECT_NEAR(Number(2, 27), 10.0, 1e-6);
  EXPECT_NEAR(Number(4, 32), 4.0, 1e-6);
  EXPECT_EQ(widths_.at(2), 9);
  EXPECT_EQ(rows_.at(4), index_["P3"]);

  doc_->Options().Orientation = 0; // vertical: the items stand in columns after the heading column
  Write(EndItems());
  EXPECT_EQ(At(1, 1), Text(platform::kIdsItemLevelName));
  EXPECT_EQ(At(1, 2), "P1");
  EXPECT_EQ(At(1, 4), "P3");
  EXPECT_EQ(Number(25, 3), 24.0);
  EXPECT_EQ(table_.GetLastColumn(), 4);
  EXPECT_TRUE(rows_.empty()); // rows no longer name items: columns do
  EXPECT_EQ(columns_, (std::map<int, int>{{2, index_["P1"]}, {3, index_["P2"]}, {4, index_["P3"]}}));
}

TEST_F(NumericOutputWriterTest, StatisticsConditionsAndInventoryColumns) {
  Options().ColsName = 6;
  Options().ColsN = 4;
  Options().ColsMean = 8;
  Options().PrecisionMean = 2;
  Options().ColsSafetyStock = 8;
  Options().ColsDDLT = 8;
  Options().ColsReorderPoint = 8;
  Options().PrecisionSafetyStock = Options().PrecisionDDLT = Options().PrecisionReorderPoint = 3;
  const int north = index_["NORTH"];
  Write({north, index_["P2"]});
  EXPECT_EQ(At(1, 2), "N");
  EXPECT_EQ(Number(3, 2), 24.0);
  EXPECT_EQ(At(3, 3), "12.50"); // the mean of 1 .. 24
  const CItem& p2 = *doc_->GetItem(index_["P2"]);
  const double stock = p2.GetSafetyStockAtLeadTime();
  const double demand = p2.GetLeadTimeDemand();
  ASSERT_NE(stock, -9999.0);
  EXPECT_NEAR(Number(3, 6), stock + demand, 1e-9);
  EXPECT_EQ(table_.FindCell(3, 6)->decimals, 3);

  // In other than the default units only end items with their own source keep statistics.
  doc_->ProjectSettings().UnitsIndex = 1;
  Write({north, index_["P2"]});
  for (const int column : {2, 3, 5, 6}) {
    EXPECT_EQ(At(2, column), "NA") << column;
    EXPECT_TRUE(table_.FindCell(2, column)->notAvailable) << column;
  }
  EXPECT_EQ(Number(3, 2), 24.0);
}

// An item's statistics and inventory cells are worked out on its first series row and are the
// same, marks included, on each of its rows; the name carries each row's suffix and the
// comments mark only the first row.
TEST_F(NumericOutputWriterTest, ItemCellsRepeatOnEverySeriesRowOfTheItem) {
  doc_->Options().RecordBreakUp = 1;
  Options().ColsName = 6;
  Options().ItemCommentsYN = 3;
  Options().ColsN = 4;
  Options().ColsMean = 8;
  Options().PrecisionMean = 2;
  Options().ColsReorderPoint = 8;
  Options().PrecisionReorderPoint = 3;
  Options().ColsForecast = 10;
  Options().ColsHistoryOnly = 10;
  // Columns: 1 name, 2 comments, 3 N, 4 mean, 5 reorder point; row 1 holds the headings,
  // P2's rows are 2 and 3, P3's 4 and 5.
  Write({index_["P2"], index_["P3"]});
  ASSERT_EQ(At(1, 4), Text(platform::kIdsStatMean));
  for (const auto& [first, mean] : {std::pair{2, "12.50"}, std::pair{4, "4.00"}}) { // 1 .. 24; 4 a month
    for (const int row : {first, first + 1}) {
      EXPECT_EQ(At(row, 3), "24") << row;
      EXPECT_EQ(At(row, 4), mean) << row;
      EXPECT_EQ(table_.FindCell(row, 4)->decimals, 2) << row;
      EXPECT_EQ(At(row, 5), At(first, 5)) << row;
      EXPECT_EQ(table_.FindCell(row, 5)->decimals, 3) << row;
    }
    EXPECT_EQ(At(first, 2), Text(platform::kIdsWordNo));
    EXPECT_EQ(At(first + 1, 2), "<none>");
    EXPECT_NE(At(first, 1), At(first + 1, 1)); // each series row has its own name
  }
  const CItem& p2 = *doc_->GetItem(index_["P2"]);
  EXPECT_NEAR(Number(3, 5), p2.GetSafetyStockAtLeadTime() + p2.GetLeadTimeDemand(), 1e-9);

  // A group in other units has no statistics: every one of its rows shows the marked "NA".
  doc_->ProjectSettings().UnitsIndex = 1;
  Write({index_["NORTH"]});
  for (const int row : {2, 3})
    for (const int column : {3, 4, 5}) {
      EXPECT_EQ(At(row, column), "NA") << row << " " << column;
      EXPECT_TRUE(table_.FindCell(row, column)->notAvailable) << row << " " << column;
    }
}

// The writer only reads the view's record: what finishing the table by the record's
// settings changed (the values a custom condition selects) comes back in the result, for a
// window to take, and the record keeps what it held.
TEST_F(NumericOutputWriterTest, TheViewRecordIsOnlyReadAndTheFinishingComesBack) {
  if (IsSkipped()) return;
  Options().ColsName = 5;
  CViewSlot& record = doc_->ProjectSettings().views[kViewKindNumericOutput];
  record.applyFilter = 1;
  record.columns[1].customComparison1 = 9; // contains
  record.columns[1].customTarget1 = "P2";
  record.rowItems = {{99, 7}}; // what a window showed before
  const std::map<int, ViewColumnSettings> columnsBefore = record.columns;
  const NumericOutputResult result =
      WriteNumericOutput(*doc_, record, EndItems(), table_, widths_, NumericOutputCall{});
  EXPECT_EQ(At(3, 1), "P2");
  EXPECT_EQ(record.columns, columnsBefore);
  EXPECT_EQ(record.rowItems, (std::map<int, int>{{99, 7}}));
  ASSERT_TRUE(result.finished.has_value());
  EXPECT_NE(result.finished->columns.at(1).selectedValues, columnsBefore.at(1).selectedValues);

  // An export whose items are written unfinished is not finished at all.
  doc_->Options().ExportItems = 2; // all items, unfinished
  table_.Clear();
  EXPECT_FALSE(WriteNumericOutput(*doc_, record, EndItems(), table_, widths_, NumericOutputCall{false, true})
                   .finished.has_value());
}

TEST_F(NumericOutputWriterTest, TheItemReportIsTheSameWriterWithItsOwnOptions) {
  doc_->Options().Headings = 0; // the item report keeps its heading row anyway
  doc_->Options().ItemReportSettings.ColsName = 7;
  doc_->Options().ItemReportSettings.ColsModelSpec = 20;
  Write(EndItems(), true);
  EXPECT_EQ(At(1, 1), Text(platform::kIdsItemLevelName));
  EXPECT_EQ(At(1, 2), Text(platform::kIdsWordModel));
  EXPECT_EQ(At(2, 1), "P1");
  EXPECT_EQ(At(2, 2), doc_->GetItem(index_["P1"])->GetModelDescription());

  // Through the report frame, as the item report window and its exports reach it.
  RegisterNumericOutputWriter(doc_->ReportWriters());
  app::CSheetTable framed;
  EXPECT_EQ(WriteItemReport(*doc_, kScopeAllItems, framed, false), ReportOutcome::Written);
  EXPECT_EQ(framed.FindCell(1, 1)->text, Text(platform::kIdsItemLevelName));
  EXPECT_GT(framed.GetLastRow(), 1);
  app::CSheetTable numeric;
  doc_->Options().Headings = 1;
  Options().ColsName = 5;
  EXPECT_EQ(WriteReport(*doc_, kViewKindNumericOutput, kScopeAllItems, numeric, true).outcome,
            ReportOutcome::Written);
  EXPECT_EQ(numeric.FindCell(1, 1)->text, Text(platform::kIdsItemLevelName));
  EXPECT_EQ(doc_->ProjectSettings().views[kViewKindNumericOutput].outputWidths.at(1), 5);
}

TEST_F(NumericOutputWriterTest, TheTableWrittenAsTextFile) {
  doc_->Options().RecordBreakUp = 1;
  doc_->Options().FieldDelimiter = ';';
  doc_->Options().RecordDelimiter = 8;
  doc_->Options().TextEncoding = 2;
  doc_->Options().CodePage = 65001;
  Options().ColsName = 4;
  Options().OmitNameSuffix = 1;
  Options().ColsHistoryOnly = 0;
  Options().PrecisionHistoryOnly = 2;
  doc_->GetItem(index_["P3"])->line.szName = "P,3";
  Write({index_["P2"], index_["P3"]});
  const std::filesystem::path path = projects_ / "numeric.csv";
  app::CNumericOutputText writer(doc_->Options(), app::kOutputModeCsv);
  ASSERT_EQ(writer.WriteNumericOutputTable(path, table_, widths_), app::OutputFileResult::Written);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> lines;
  std::string text = bytes.str();
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
    lines.push_back(text.substr(0, at));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 7), "P2,1.00");
  EXPECT_EQ(lines[2].substr(0, 11), "\"P,3\",4.00,"); // the name holds the separator: quoted
}

TEST_F(NumericOutputWriterTest, HostileValuesAndTextsKeepTheTableAligned) {
  doc_->Options().RecordBreakUp = 1;
  Options().ColsName = 6;
  Options().ColsDescription = 10;
  Options().ColsHistoryOnly = 0;
  Options().InclItemTotal = 1;
  CItem& p1 = *doc_->GetItem(index_["P1"]);
  const int july = 2020 * 12 + 7;
  p1.SetSeriesValue(0, july, std::numeric_limits<double>::quiet_NaN(), false);
  p1.SetSeriesValue(0, july + 1, std::numeric_limits<double>::infinity(), false);
  p1.SetSeriesValue(0, july + 2, -9999.0, false);
  p1.strDescription = std::string(10000, 'd') + "\t\"x\"\r\n\xFF";
  Write({index_["P1"]});
  // Name, description, then the 24 history months and the item total.
  EXPECT_EQ(At(2, 3), "<none>"); // not a number: no value
  EXPECT_EQ(At(2, 4), "<none>");
  EXPECT_EQ(At(2, 5), "<none>");
  EXPECT_EQ(Number(2, 6), 10.0);
  EXPECT_EQ(Number(2, 3 + 24), 210.0); // 21 months of 10
  EXPECT_EQ(table_.FindCell(2, 2)->text.size(), 10000u + 7u);

  // No forecast periods: the series of the forecast range have no columns, history stays.
  doc_->Options().Horizon = 0;
  Options().ColsForecast = 0;
  Write({index_["P1"]});
  EXPECT_EQ(table_.GetLastColumn(), 2 + 24 + 1);
}

// The cell of a row type at a period: the first rule that applies, from the rearranged
// hierarchy down to the value.
TEST(NumericOutputWriterRowTypes, TheCellCascade) {
  using K = RowTypeCellKind;
  const auto facts = [](auto change) {
    RowTypeCellFacts f;
    f.withinItemEnd = true;
    f.value = 5.0;
    change(f);
    return f;
  };
  const struct {
    const char* name;
    RowTypeCellFacts facts;
    K expected;
  } cases[] = {
      {"a value", facts([](auto&) {}), K::Value},
      {"rearranged hierarchy", facts([](auto& f) { f.identityOrder = false; }), K::NotApplicable},
      {"usable in any order", facts([](auto& f) { f.identityOrder = false, f.anyOrder = true; }), K::Value},
      {"excluded item", facts([](auto& f) { f.excluded = true; }), K::Placeholder},
      {"rearranged before excluded", facts([](auto& f) { f.identityOrder = false, f.excluded = true; }),
       K::NotApplicable},
      {"above the level", facts([](auto& f) { f.typeLevel = 2, f.itemLevel = 1; }), K::NotApplicable},
      {"above, shown there", facts([](auto& f) { f.typeLevel = 2, f.itemLevel = 1, f.shownAbove = true; }),
       K::Value},
      {"below the level", facts([](auto& f) { f.typeLevel = 0, f.itemLevel = 1; }), K::Placeholder},
      {"below, shown there", facts([](auto& f) { f.typeLevel = 0, f.itemLevel = 1, f.shownBelow = true; }),
       K::Value},
      {"calculated without a cell", facts([](auto& f) { f.calculated = true; }), K::Placeholder},
      {"calculated cell without value",
       facts([](auto& f) { f.calculated = f.hasCell = true, f.value = -9999; }), K::Error},
      {"calculated after the item end",
       facts([](auto& f) { f.calculated = f.hasCell = true, f.value = -9999, f.withinItemEnd = false; }),
       K::Empty},
      {"override count without value", facts([](auto& f) { f.overrideCount = true, f.value = -9999; }),
       K::Placeholder},
      {"override count after the end",
       facts([](auto& f) { f.overrideCount = true, f.withinItemEnd = false; }), K::Value},
      {"other type without value", facts([](auto& f) { f.value = -9999; }), K::Empty},
      {"other type after the end", facts([](auto& f) { f.withinItemEnd = false; }), K::Empty},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyRowTypeCell(c.facts), c.expected) << c.name;
}

// A calculated row type of the view, with the corrected history and the trend cycle, from
// the real project: P1 has cells in July (5), August (no value), October (7); September has
// no cell.
TEST_F(NumericOutputWriterTest, RowTypesCorrectedHistoryAndComponents) {
  ExtType promo = MakeRowType(kRowKindCalculated);
  promo.SetName("Promo");
  doc_->ProjectSettings().Rows(kRowKindCalculated).rows.push_back(promo);
  doc_->ProjectSettings().views[kViewKindNumericOutput].rowNames = {"Promo"};
  const int july = 2022 * 12 + 7;
  CItem& p1 = *doc_->GetItem(index_["P1"]);
  p1.calculatedRows.Write()[0] = {{july, 5.0}, {july + 1, -9999.0}, {july + 3, 7.0}};
  doc_->GetItem(index_["P3"])->line.pModel.reset(); // no model: no decomposition

  doc_->Options().RecordBreakUp = 1;
  Options().ColsName = 6;
  Options().InclRecType = 1;
  Options().ColsCorrectedHist = 9; // from a width of 1 on the row has its own decimals
  Options().PrecisionCorrectedHist = 1;
  Options().ColsTrendCycleComp = 0;
  Options().ColsExtType = ~8; // a hidden width still gives the row-type cells theirs
  Options().PrecisionExtType = 1;
  Options().InclItemYearlyTotal = 1;
  Write({index_["P1"], index_["P3"]});
  // Name, record type, July 2020 .. December 2022 with a total after every December.
  const auto column = [](int period) {
    const int offset = period - (2020 * 12 + 7);
    return 3 + offset + (offset + 6) / 12; // a year-total column after each December before it
  };
  const int total2022 = column(2022 * 12 + 12) + 1;
  EXPECT_EQ(table_.GetLastRow(), 1 + 2 * 3);
  EXPECT_EQ(At(2, 2), Text(platform::kIdsCorrectedHistory));
  EXPECT_EQ(At(3, 2), Text(platform::kIdsTrendCycle));
  EXPECT_EQ(At(4, 2), "Promo");
  EXPECT_EQ(At(4, 1), "P1"); // the record-type column names the row: no suffix
  // Without outliers the corrected history is the history; 60 for July to December 2020.
  EXPECT_EQ(Number(2, column(2020 * 12 + 7)), 10.0);
  EXPECT_EQ(table_.FindCell(2, column(2020 * 12 + 7))->decimals, 1);
  EXPECT_EQ(Number(2, column(2020 * 12 + 12) + 1), 60.0);
  EXPECT_EQ(At(2, column(july)), "<none>");
  // The calculated row: values, ERR, the null placeholder, and the year total of its values.
  EXPECT_EQ(Number(4, column(july)), 5.0);
  EXPECT_EQ(At(4, column(july + 1)), "ERR");
  EXPECT_TRUE(table_.FindCell(4, column(july + 1))->error);
  EXPECT_EQ(At(4, column(july + 2)), "");
  EXPECT_TRUE(table_.FindCell(4, column(july + 2))->placeholder);
  EXPECT_EQ(Number(4, column(july + 3)), 7.0);
  EXPECT_EQ(Number(4, total2022), 12.0);
  EXPECT_EQ(widths_.at(column(july)), 8);
  EXPECT_TRUE(table_.FindCell(4, column(2020 * 12 + 7))->placeholder); // no cell in the history
  // P3 has no model: every trend-cycle cell of the season range (the forecast) is "NA".
  for (int period = july; period <= july + 5; ++period) {
    EXPECT_EQ(At(6, column(period)), "NA") << period;
    EXPECT_TRUE(table_.FindCell(6, column(period))->notAvailable) << period;
  }
  EXPECT_EQ(At(6, total2022), "<none>"); // the component rows have no totals

  // Period columns: the row type takes the forecast periods after the series.
  doc_->Options().RecordBreakUp = 0;
  Options().ColsTrendCycleComp = -1;
  Options().ColsCorrectedHist = -1;
  Write({index_["P1"]});
  EXPECT_EQ(table_.GetLastColumn(), 1 + 6);
  EXPECT_EQ(At(1, 2), "Promo " + GetPeriodLabel(*doc_, july));
  EXPECT_EQ(Number(2, 2), 5.0);
  EXPECT_EQ(At(2, 3), "ERR");
  EXPECT_EQ(Number(2, 5), 7.0);
}

// The date window of the period columns: offsets -1 and 6 run from the forecast origin (June
// 2022) to six periods after it; a window ending before the last historic period ends the
// history headings with it, and the values stay under their headings.
TEST_F(NumericOutputWriterTest, TheDateWindowClampsHeadingsAndValuesAlike) {
  Options().ColsName = 6;
  Options().ColsHistoryOnly = 9;
  Options().ColsForecast = 9;
  Options().DateRangeUse = 1;
  OutputColumnOptions& window = doc_->Options().NumericOutputColumns;
  window.DateOffsetBegin = -1;
  window.DateOffsetEnd = 6;
  const int june = 2022 * 12 + 6;
  Write({index_["P2"]});
  EXPECT_EQ(table_.GetLastColumn(), 1 + 1 + 6);
  EXPECT_EQ(At(1, 2), Text(platform::kIdsWordHistory) + " " + GetPeriodLabel(*doc_, june));
  EXPECT_EQ(Number(2, 2), 24.0);
  EXPECT_EQ(At(1, 3).substr(At(1, 3).size() - GetPeriodLabel(*doc_, june + 1).size()),
            GetPeriodLabel(*doc_, june + 1));

  window.DateOffsetBegin = -6; // January to April 2022
  window.DateOffsetEnd = -3;
  Write({index_["P2"]});
  EXPECT_EQ(At(1, 2), Text(platform::kIdsWordHistory) + " " + GetPeriodLabel(*doc_, june - 5));
  EXPECT_EQ(At(1, 5), Text(platform::kIdsWordHistory) + " " + GetPeriodLabel(*doc_, june - 2));
  for (int column = 2; column <= 5; ++column) EXPECT_EQ(Number(2, column), 17.0 + column) << column;
  EXPECT_EQ(table_.GetLastColumn(), 1 + 4 + 1); // and the one forecast column the window leaves

  window.DateOffsetBegin = 500; // a window after the data: headings without values
  window.DateOffsetEnd = 510;
  Write({index_["P2"]});
  EXPECT_EQ(At(2, 2), "<none>");
}

// Out-of-sample criteria only where computed (2 decimals), the item number, the IRQ from the
// project's setting, and the percentiles.
TEST_F(NumericOutputWriterTest, OutOfSampleItemNumberIrqAndPercentileColumns) {
  Options().ColsName = 6;
  OutputColumnOptions& columns = doc_->Options().NumericOutputColumns;
  columns.ColsOOSCritExSm = columns.ColsOOSCritBoxJ = columns.ColsOOSCritML = columns.ColsOOSCritCrost =
      columns.ColsOOSCritBest = 8;
  columns.ItemNum = columns.IRQ = columns.LOWER = columns.UPPER = 6;
  doc_->Options().IntFCDefaultIRQ = 3;
  for (const auto& [name, exsm, boxj, ml, croston, triedExSm] :
       std::vector<std::tuple<std::string, double, double, double, double, int>>{
           {"P1", 1.234, std::numeric_limits<double>::max(), 1e-7, -9999.0, 0},
           {"P2", 2.5, 3.4028234663852886e38, -0.5, 4.0, 1}}) {
    CItem& item = *doc_->GetItem(index_[name]);
    _expert e = item.expert.Read();
    e.dExSmCrit = exsm, e.dBjCrit = boxj, e.dMLCrit = ml, e.dCrostonCrit = croston;
    e.nBjOOSTests = e.nSeasSimpOOSTests = e.nMLOOSTests = e.nCrostonOOSTests = e.nDiscreteOOSTests = 0;
    e.bConstLevelTried = 0;
    e.nExSmOOSTests = triedExSm;
    item.expert.Write(e);
  }
  Write({index_["P1"], index_["P2"]});
  EXPECT_EQ(At(1, 2), "OOS Crit ExSm");
  EXPECT_EQ(At(1, 7), "Item Number");
  EXPECT_EQ(At(1, 8), Text(platform::kIdsIRQ));
  const std::vector<std::string> p1 = {"1.23", "NA", "NA", "NA", "NA"};
  const std::vector<std::string> p2 = {"2.50", "NA", "-0.50", "4.00", "2.50"};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(At(2, 2 + n), p1[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(At(3, 2 + n), p2[static_cast<std::size_t>(n)]) << n;
  }
  EXPECT_FALSE(table_.FindCell(2, 3)->notAvailable); // not a statistic: no missing mark
  EXPECT_EQ(Number(3, 7), index_["P2"]);
  EXPECT_EQ(Number(3, 8), 3.0);
  EXPECT_NEAR(Number(3, 9), doc_->GetItem(index_["P2"])->GetLowerPercentile(), 0.005);
  EXPECT_EQ(table_.FindCell(3, 10)->decimals, 2);
}

// The transaction layout: the project database lays out one row per item and period - keys,
// year, period, history and forecast - from July 2020 to December 2022, 30 rows per item.
// P1's history is 10 until June 2022 and its forecast 10 after; P2's history counts 1 .. 24.
TEST_F(NumericOutputWriterTest, TransactionLayoutRowsComeFromTheProjectDatabase) {
  doc_->Options().UseXactionLayout = 1;
  Options().ColsAttributes = 10;   // the item width
  Options().ColsFirstHistDate = 4; // the date width
  Options().ColsHistoryOnly = 9;
  Options().ColsForecast = 8;
  Options().PrecisionHistoryOnly = 2;
  Options().PrecisionForecast = 1;
  const int p1 = index_["P1"];
  const int p2 = index_["P2"];
  Write({p1, p2});
  EXPECT_EQ(At(1, 3), Text(platform::kIdsWordYear));
  EXPECT_EQ(At(1, 4), Text(platform::kIdsPeriodWord));
  EXPECT_EQ(At(1, 5), Text(platform::kIdsWordHistory));
  EXPECT_EQ(At(1, 6), Text(platform::kIdsRowFinalForecast));
  EXPECT_EQ(table_.GetLastColumn(), 6);
  EXPECT_EQ(table_.GetLastRow(), 1 + 2 * 30);
  const struct {
    int row;
    const char* product;
    int year, period;
    std::string history, forecast;
  } rows[] = {
      {2, "P1", 2020, 7, "10.00", "NULL"}, {25, "P1", 2022, 6, "10.00", "NULL"},
      {26, "P1", 2022, 7, "NULL", "10.0"}, {31, "P1", 2022, 12, "NULL", "10.0"},
      {32, "P2", 2020, 7, "1.00", "NULL"}, {55, "P2", 2022, 6, "24.00", "NULL"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(At(r.row, 1), "NORTH");
    EXPECT_EQ(At(r.row, 2), r.product);
    EXPECT_EQ(Number(r.row, 3), r.year);
    EXPECT_EQ(Number(r.row, 4), r.period);
    EXPECT_EQ(At(r.row, 5), r.history);
    EXPECT_EQ(At(r.row, 6), r.forecast);
  }
  EXPECT_EQ(rows_.at(2), p1);
  EXPECT_EQ(rows_.at(31), p1);
  EXPECT_EQ(rows_.at(32), p2);
  EXPECT_EQ(rows_.size(), 60u);
  EXPECT_EQ(widths_.at(1), 10);
  EXPECT_EQ(widths_.at(3), 4);
  EXPECT_EQ(widths_.at(5), 9);
  EXPECT_EQ(widths_.at(6), 8);

  // The grid takes the layout also for a database output; the item report never does.
  doc_->Options().UseXactionLayout = 0;
  doc_->Options().ReportDataMode = 13;
  Write({p1});
  EXPECT_EQ(At(1, 3), Text(platform::kIdsWordYear));
  EXPECT_EQ(table_.GetLastRow(), 1 + 30);
  doc_->Options().UseXactionLayout = 1;
  Options().ColsName = 6;
  doc_->Options().ItemReportSettings = Options();
  Write({p1}, true);
  EXPECT_EQ(table_.GetLastRow(), 2) << "the item report keeps one row per item";
}

// The transaction layout written into a table of the project database: 30 rows per item,
// with P2's history (1 + .. + 24 = 300) and P1's six forecasts of 10.
TEST_F(NumericOutputWriterTest, TransactionLayoutTableInTheProjectDatabase) {
  Options().ColsHistoryOnly = 9;
  Options().ColsForecast = 8;
  data::CZeltDb& db = Db(*doc_);
  ASSERT_TRUE(db.NumericOutput().WriteNumericOutput("NOUT", {index_["P1"], index_["P2"]}, 0, nullptr))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(SqliteProjectTest::Number(*doc_, "SELECT COUNT(*) FROM NOUT"), 60.0);
  EXPECT_EQ(SqliteProjectTest::Number(*doc_, "SELECT SUM(Hist_Value) FROM NOUT WHERE ItemId1 = 'P2'"), 300.0);
  EXPECT_NEAR(SqliteProjectTest::Number(*doc_, "SELECT SUM(FC_Value) FROM NOUT WHERE ItemId1 = 'P1'"), 60.0,
              1e-6);
  EXPECT_EQ(SqliteProjectTest::Number(*doc_, "SELECT COUNT(*) FROM NOUT WHERE FC_Value IS NULL"), 48.0);
}

// Current units that double P1: the output shows 20 a month in them, and with
// OutputDefaultUnits the stored 10 under the default units' name - in the document's own
// layout and in the transaction layout alike; the item report keeps the current units.
TEST_F(NumericOutputWriterTest, DefaultUnitsOutputKeepsTheBaseValues) {
  UseUnitsThatDoubleP1();
  Options().ColsUnits = 6;
  Options().ColsHistoryOnly = 9;
  for (const auto& [defaultUnits, transactions, itemReport, value, name] :
       std::vector<std::tuple<int, int, bool, std::string, std::string>>{{0, 0, false, "20", "Pairs"},
                                                                         {1, 0, false, "10", "Each"},
                                                                         {1, 1, false, "10", "Each"},
                                                                         {0, 1, false, "20", "Pairs"},
                                                                         {1, 0, true, "20", "Pairs"}}) {
    SCOPED_TRACE(::testing::Message() << defaultUnits << transactions << itemReport);
    doc_->Options().OutputDefaultUnits = defaultUnits;
    doc_->Options().UseXactionLayout = transactions;
    doc_->Options().ItemReportSettings = Options();
    Write({index_["P1"]}, itemReport);
    // The transaction layout: the two level keys, units, year, period, history.
    EXPECT_EQ(At(2, transactions != 0 ? 3 : 1), name);
    EXPECT_EQ(At(2, transactions != 0 ? 6 : 2), value);
  }
}

// A group in default units while the project shows units that double P1: its stored
// aggregate is in those units (999 stands for it here), so the output sums its members' base
// values. July 2022, the first forecast month: P1 and P2 forecast 10 and 30, statistical 10
// and 30, baseline 11 and 31, lower offsets -2 and -3, upper offsets 2 and 3, safety stock
// 1.5 and 2.5 - the group 40, 40, 42, 35, 45 and 4 in both routes. In the document's
// layout the group's limits and safety stock are "NA": a group in other than the default
// units keeps no statistics.
TEST_F(NumericOutputWriterTest, DefaultUnitsSumAGroupOverItsMembers) {
  CItem& p1 = UseUnitsThatDoubleP1();
  doc_->Options().OutputDefaultUnits = 1;
  const int july = 2022 * 12 + 7;
  const int north = index_["NORTH"];
  const struct {
    int series;
    double p1, p2;
  } values[] = {{kSeriesAdjusted, 10, 30},    {kSeriesStatistical, 10, 30}, {kSeriesBaseline, 11, 31},
                {kSeriesLowerOffset, -2, -3}, {kSeriesUpperOffset, 2, 3},   {kSeriesSafetyStock, 1.5, 2.5}};
  for (const auto& v : values) {
    ASSERT_TRUE(p1.SetSeriesValue(v.series, july, v.p1, false)) << v.series;
    ASSERT_TRUE(doc_->GetItem(index_["P2"])->SetSeriesValue(v.series, july, v.p2, false)) << v.series;
    ASSERT_TRUE(doc_->GetItem(north)->SetSeriesValue(v.series, july, 999.0, false)) << v.series;
  }
  Options().ColsName = 6;
  for (std::int32_t ReportOptions::*series :
       {&ReportOptions::ColsForecast, &ReportOptions::ColsStatForecast, &ReportOptions::ColsBaselineForecast,
        &ReportOptions::ColsLower, &ReportOptions::ColsUpper, &ReportOptions::ColsStock})
    Options().*series = 8;
  for (std::int32_t ReportOptions::*decimals :
       {&ReportOptions::PrecisionStatForecast, &ReportOptions::PrecisionBaselineForecast,
        &ReportOptions::PrecisionLower, &ReportOptions::PrecisionUpper, &ReportOptions::PrecisionStock})
    Options().*decimals = 1;
  Write({north});
  // Period columns, six per series: lower, forecast, upper, safety, statistical, baseline.
  const auto first = [](int n) { return 2 + 6 * n; };
  EXPECT_EQ(At(1, first(1)), Text(platform::kIdsRowFinalForecast) + " " + GetPeriodLabel(*doc_, july));
  EXPECT_EQ(Number(2, first(1)), 40.0);
  EXPECT_EQ(Number(2, first(4)), 40.0);
  EXPECT_EQ(Number(2, first(5)), 42.0);
  for (const int n : {0, 2, 3}) EXPECT_EQ(At(2, first(n)), "NA") << n;

  data::CZeltDb& db = Db(*doc_);
  ASSERT_TRUE(db.NumericOutput().WriteNumericOutput("NOUT", {north}, 0, nullptr))
      << ::testing::PrintToString(MessageTexts(*doc_));
  const std::string at = " FROM NOUT WHERE FC_Year = 2022 AND FC_Period = 7";
  for (const auto& [column, expected] : std::vector<std::pair<std::string, double>>{{"FC_Value", 40},
                                                                                    {"FC_Stat", 40},
                                                                                    {"FC_Base", 42},
                                                                                    {"FC_Lower", 35},
                                                                                    {"FC_Upper", 45},
                                                                                    {"FC_CumConfLimit", 4}})
    EXPECT_NEAR(SqliteProjectTest::Number(*doc_, "SELECT " + column + at), expected, 1e-9) << column;
}

// The mean and deviation of a group whose member corrects outliers take the corrected
// history: SOUTH holds P3 (4 every month) with July 2020 corrected to 28, so its 24 months
// sum to 23 x 4 + 28 = 120, mean 5; the squared deviations 23 x 1 + 23 x 23 = 552 over 23
// give the variance 24, the deviation 4.899. P3 itself keeps its fit statistics.
TEST_F(NumericOutputWriterTest, AGroupThatCorrectsOutliersTakesTheCorrectedMeanAndDeviation) {
  CItem& p3 = *doc_->GetItem(index_["P3"]);
  p3.line.options.bOutlier = 1;
  p3.line.options.Outliers.Logic = 2;
  p3.outlierValues.Write()[2020 * 12 + 7] = 28.0;
  Options().ColsName = 6;
  Options().ColsMean = Options().ColsStdDev = 8;
  Options().PrecisionMean = 2;
  Options().PrecisionStdDev = 3;
  Write({index_["SOUTH"], index_["P3"]});
  EXPECT_EQ(At(2, 2), "5.00");
  EXPECT_EQ(At(2, 3), "4.899");
  EXPECT_EQ(Number(3, 2), p3.stat.ymean);
  EXPECT_EQ(Number(3, 3), p3.stat.ysdev);
}

// The baseline source (the statistical forecast unless an item chose a row), the child
// projects and the Excel collaboration workbooks that hold each item, and a null cell for
// groups.
TEST_F(NumericOutputWriterTest, BaselineSourceAndCollaborationColumns) {
  ExtType promo = MakeRowType(kRowKindCalculated);
  promo.SetName("Promo");
  doc_->ProjectSettings().Rows(kRowKindCalculated).rows.push_back(promo);
  CItem& p2 = *doc_->GetItem(index_["P2"]);
  p2.nBaselineRowKind = kRowKindCalculated;
  p2.nBaselineRowIndex = 0;
  ProjCollabSet north;
  ProjCollabSet p1Only;
  ProjCollabSet gone;
  north.path = "/children/NorthKid.VTZip";
  north.items = {{"NORTH"}};
  p1Only.path = "/children/P1Only.VTZip";
  p1Only.items = {{"NORTH", "P1"}};
  gone.path = "/children/Gone.VTZip";
  gone.items = {{"NOWHERE"}};
  doc_->Collaboration().ChildSets() = {north, p1Only, gone};
  CollabSet level2;
  CollabSet level1;
  level2.ItemsType = 2;
  level2.HierLevel = 2;
  level2.path = "/books/Items.xlsx";
  level1 = level2;
  level1.HierLevel = 1;
  level1.path = "/books/Groups.xlsx";
  doc_->Collaboration().WorkbookSets() = {level2, level1};
  Options().ColsName = 6;
  Options().ColsBaselineSource = 10;
  doc_->Options().NumericOutputColumns.ColsProjectCollab = 20;
  doc_->Options().NumericOutputColumns.ColsExcelCollab = 12;
  Write({index_["P1"], index_["P2"], index_["P3"], index_["NORTH"]});
  EXPECT_EQ(At(1, 2), Text(platform::kIdsBaselineSource));
  EXPECT_EQ(At(1, 3), Text(platform::kIdsProjectCollaboration));
  EXPECT_EQ(At(1, 4), Text(platform::kIdsExcelCollaboration));
  const std::string statistical = doc_->ProjectSettings().FixedRows().at(kRowStatForecast).name;
  ASSERT_FALSE(statistical.empty());
  const std::vector<std::vector<std::string>> expected = {
      {statistical, "NorthKid.VTZip,P1Only.VTZip", "Items.xlsx"},
      {"Promo", "NorthKid.VTZip", "Items.xlsx"},
      {statistical, "", "Items.xlsx"},
      {"", "", ""}};
  for (std::size_t n = 0; n < expected.size(); ++n)
    for (int column = 2; column <= 4; ++column) {
      const int row = static_cast<int>(n) + 2;
      EXPECT_EQ(At(row, column), expected[n][static_cast<std::size_t>(column - 2)]) << row << "," << column;
      EXPECT_EQ(table_.FindCell(row, column)->placeholder, n == 3) << row << "," << column;
    }
  EXPECT_EQ(widths_.at(3), 20);
}

// The Ruz output's date columns: the year and period of the first period shown (July 2020)
// and the item's periods per year and cycle, each with the first forecast date's width
// (hidden or not).
TEST_F(NumericOutputWriterTest, RuzDateColumns) {
  doc_->Options().ReportDataMode = app::kOutputModeRuz;
  Options().ColsName = 6;
  Options().ColsHistoryOnly = 0;
  Options().ColsFirstFcastDate = ~5;
  Write({index_["P2"]});
  const std::vector<std::string> headings = {Text(platform::kIdsWordYear), Text(platform::kIdsPeriodWord),
                                             Text(platform::kIdsHelperPeriodsPerYear),
                                             Text(platform::kIdsHelperPeriodsPerCycle)};
  const std::vector<double> values = {2020, 7, 12, 12};
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(At(1, 2 + n), headings[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(Number(2, 2 + n), values[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(widths_.at(2 + n), 5) << n;
  }
  EXPECT_EQ(Number(2, 6), 1.0); // then P2's history, 1 in July 2020
}

// Forecast rows only: a flat project that keeps its dead items starts them at the earliest
// first forecast of the items written - P2 fits only its first year, so its forecasts start
// in July 2021, a year before P1's - while a project with groups, or one that skips dead
// items, starts after the origin.
TEST_F(NumericOutputWriterTest, ForecastRowsOfAFlatProjectStartAtTheEarliestForecast) {
  const int july2021 = 2021 * 12 + 7;
  const int july2022 = 2022 * 12 + 7;
  // The project with groups starts after its origin (June 2022) whatever its items.
  doc_->Options().SkipDeadSKUs = 0;
  Options().ColsForecast = 8;
  doc_->Options().RecordBreakUp = 1;
  Write(EndItems());
  EXPECT_EQ(table_.FindCell(1, 1)->integer, july2022);

  std::string csv = "Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 24; ++m) csv += ",M" + std::to_string(m);
  csv += "\nP1,long,2020,7,12,12";
  for (int m = 1; m <= 24; ++m) csv += ",10";
  csv += "\nP2,short,2020,7,12,12";
  for (int m = 1; m <= 24; ++m) csv += ",5";
  csv += "\n";
  // A second project of its own name and database beside the first.
  auto flat = MakeSqliteDocument();
  flat->Location().NameProject("Flat");
  flat->ProjectSettings().ZELTODBCConnect =
      data::BuildSqliteConnectString((projects_ / "Flat.db").string(), "", 2);
  flat->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("flat.csv", csv)}).sources;
  flat->SetProjectState(kStateScriptDefined);
  OnDataRead(*flat);
  ASSERT_EQ(flat->GetMainItemCount(), 2) << ::testing::PrintToString(MessageTexts(*flat));
  std::vector<int> items;
  for (int i = 0; i < flat->GetMainItemCount(); ++i) items.push_back(i);
  const int p1 = FindByName(*flat, "P1");
  const int p2 = FindByName(*flat, "P2");
  for (const auto& [index, length] : std::vector<std::pair<int, int>>{{p1, 24}, {p2, 12}}) {
    flat->GetItem(index)->nFitOffset = 0;
    flat->GetItem(index)->SetFitLength(length);
  }
  EXPECT_EQ(GetEarliestForecastStart(*flat, items), july2021);
  EXPECT_EQ(GetEarliestForecastStart(*flat, {p1}), july2022);
  EXPECT_EQ(GetEarliestForecastStart(*flat, {}), INT_MAX);
  flat->Options().Headings = 1;
  flat->Options().Orientation = 1;
  flat->Options().NumericOutputSettings = NothingShown();
  flat->Options().NumericOutputSettings.ColsForecast = 8;
  flat->Options().RecordBreakUp = 1;
  for (const auto& [skipDead, first] : std::vector<std::pair<int, int>>{{0, july2021}, {1, july2022}}) {
    flat->Options().SkipDeadSKUs = skipDead;
    table_.Clear();
    widths_.clear();
    (void)WriteNumericOutput(*flat, flat->ProjectSettings().views[kViewKindNumericOutput], items, table_,
                             widths_, NumericOutputCall{});
    ASSERT_NE(table_.FindCell(1, 1), nullptr);
    EXPECT_EQ(table_.FindCell(1, 1)->integer, first) << skipDead; // series rows head periods by number
  }
}

// A project database that cannot lay the rows out in the transaction layout: the output
// says so and fails, and the table stays empty.
TEST(NumericOutputWriterTransactionLayout, ADatabaseThatCannotLayTheRowsOutFailsVisibly) {
  DocumentServices services = TestDocumentServices();
  services.database = std::make_unique<FakeDatabase>(); // its export pass refuses the layout
  CScriptDoc doc{std::move(services)};
  doc.Options().UseXactionLayout = 1;
  app::CSheetTable table;
  app::OutputColumnWidths widths;
  EXPECT_EQ(WriteNumericOutput(doc, doc.ProjectSettings().views[kViewKindNumericOutput], {}, table, widths,
                               NumericOutputCall{})
                .status,
            -1);
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(doc.Messages().Size(), 1u);
}

} // namespace
} // namespace vantrel::testing
