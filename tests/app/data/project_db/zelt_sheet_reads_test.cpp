// Input tables into the sheet table, per-item attribute tables, the transfer table TEMP and
// side series (external data), on SQLite and PostgreSQL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/data/odbc/catalog.h"
#include "app/data/periods/period_labels.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/zelt_input_tables_fixture.h"

namespace vantrel::data {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Fills small database tables, runs the input readers on them and checks the sheet cells, series
// maps and messages that come out. One fixture reads into sheet_, where row 0 holds the headings,
// and its last test goes the other way, from series records to the table TEMP. The second fixture
// reads side series into items_, a map the caller owns and may already have filled. Periods in
// these maps are absolute numbers, year * 12 + period, so 2020-1 is 24241. Values of -9999 stand
// for missing ones.
class ZeltSheetReadsTest : public InputTableTest {
 protected:
  std::string Text(int row, int column) const {
    const app::SheetCell* cell = sheet_.FindCell(row, column);
    return cell != nullptr && cell->IsText() ? cell->text : "<none>";
  }
  // A missing or non-number cell gives -1, which differs from the -9999 that a null value leaves
  // in the sheet. A test that expects -1 could not tell the two apart.
  double Number(int row, int column) const {
    const app::SheetCell* cell = sheet_.FindCell(row, column);
    return cell != nullptr && cell->IsNumber() ? cell->GetNumber(false, {}) : -1.0;
  }
  // Each row needs its values in column order: the two keys, the name, then the value. The last
  // column is passed as name and type together, since its name differs between the kinds of table.
  void MakeAttributeTable(const std::string& name, const std::string& valueColumn,
                          const std::vector<TableRow>& rows) {
    MakeTable(name, {"ItemId0 VARCHAR(40)", "ItemId1 VARCHAR(40)", "Description VARCHAR(240)", valueColumn},
              rows);
  }
  app::CSheetTable sheet_;
};

// Every row starts at the smallest period read, so later series start further right.
TEST_P(ZeltSheetReadsTest, InputTableSharesOneFirstPeriod) {
  // The rows are inserted out of key order and the series start at different periods, so both the
  // sorting and the shared start can be seen. The smallest period is 2018-3, from A > X.
  MakeSeriesTable("hist", {SeriesRow("B", "Y", 2019, 1, 20.0), SeriesRow("A", "X", 2018, 3, 7.0),
                           SeriesRow("A", "X", 2018, 4, Null()), SeriesRow("", "Z", 2019, 2, 1.0)});
  EXPECT_EQ(ZeltDb().InputReads().ReadInputTableToSheet("hist", sheet_), 4);
  EXPECT_EQ(Text(0, 0), "ItemId0");
  EXPECT_EQ(Text(0, 1), "ItemId1");
  EXPECT_EQ(Text(0, 2), "DESCRIPTION");
  // Rows in key order: the empty key part first.
  EXPECT_EQ(Text(1, 1), "Z");
  EXPECT_EQ(Text(2, 0), "A");
  EXPECT_EQ(Text(3, 0), "B");
  for (const int row : {1, 2, 3}) {
    EXPECT_EQ(Number(row, 3), 2018); // first year
    EXPECT_EQ(Number(row, 4), 3);    // first period
    EXPECT_EQ(Number(row, 5), 12);
  }
  EXPECT_EQ(Number(2, 7), 7.0);     // A at 2018-3
  EXPECT_EQ(Number(2, 8), -9999.0); // a null value
  // Values begin in column 7 with 2018-3, which is 24219. 2019-1 is 24229, so B's value lands in
  // column 7 + 10 = 17, and the 2019-2 value of the first row in column 18.
  EXPECT_EQ(Number(3, 17), 20.0);   // B at 2019-1: ten periods later
  EXPECT_EQ(Number(1, 18), 1.0);
}

TEST_P(ZeltSheetReadsTest, InputTableDuplicateKeepsTheRowsReadSoFar) {
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2018, 3, 7.0), SeriesRow("A", "X", 2018, 3, 8.0)});
  // The result is 0 although the sheet is no longer empty, so a caller has to go by the result and
  // not by the sheet's contents.
  EXPECT_EQ(ZeltDb().InputReads().ReadInputTableToSheet("hist", sheet_), 0);
  EXPECT_EQ(Messages().back(),
            "Error - duplicate data entries were detected for A > X (2018-Mar) in table hist");
  // The first of the two values stays; the 8 that caused the error does not overwrite it.
  EXPECT_EQ(Number(1, 7), 7.0);
}

TEST_P(ZeltSheetReadsTest, TheDuplicatesPeriodIsLabelledInTheDocumentsStyle) {
  // The style names only the first period, which is why both rows are in period 1.
  doc_.labelStyle = app::PeriodLabelStyle(false, {"Ene"});
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2018, 1, 7.0), SeriesRow("A", "X", 2018, 1, 8.0)});
  EXPECT_EQ(ZeltDb().InputReads().ReadInputTableToSheet("hist", sheet_), 0);
  EXPECT_EQ(Messages().back(),
            "Error - duplicate data entries were detected for A > X (2018-Ene) in table hist");
}

TEST_P(ZeltSheetReadsTest, LevelMismatchReadsNothingSilently) {
  // The table has two key columns, so a document with three levels does not fit it. Both readers
  // then report failure by their result alone.
  doc_.settings.documentLevelCount = 3;
  MakeSeriesTable("hist", {SeriesRow("A", "X", 2018, 3, 7.0)});
  EXPECT_EQ(ZeltDb().InputReads().ReadInputTableToSheet("hist", sheet_), 0);
  EXPECT_FALSE(ZeltDb().InputReads().ReadItemAttributesToSheet("hist", sheet_, 9));
  EXPECT_TRUE(sheet_.IsEmpty());
  EXPECT_TRUE(Messages().empty());
}

// Filters are texts, conversion factors numbers (-9999 an empty text); empty level keys are
// filed under "NULL".
TEST_P(ZeltSheetReadsTest, AttributeTablesHaveOneColumnPerName) {
  // The row with the empty key is inserted last but is expected in sheet row 1, because the rows
  // come out in key order. The names start in column 2, right after the two key columns.
  MakeAttributeTable("filters", "TextValue VARCHAR(40)",
                     {{std::string("A"), std::string("X"), std::string("Colour"), std::string("Red")},
                      {std::string("A"), std::string(""), std::string("Size"), std::string("L")}});
  ASSERT_TRUE(ZeltDb().InputReads().ReadItemAttributesToSheet("filters", sheet_, 9));
  EXPECT_EQ(Text(0, 2), "Colour");
  EXPECT_EQ(Text(0, 3), "Size");
  EXPECT_EQ(Text(1, 1), "NULL");
  EXPECT_EQ(Text(1, 3), "L");
  EXPECT_EQ(Text(2, 1), "X");
  EXPECT_EQ(Text(2, 2), "Red");

  app::CSheetTable factors;
  // Emptied so that cells left from the filter table cannot satisfy the checks on the factors.
  sheet_.Clear();
  MakeAttributeTable("factors", "ConvFactor DOUBLE PRECISION",
                     {{std::string("A"), std::string("X"), std::string("Cases"), 12.0},
                      {std::string("A"), std::string("X"), std::string("Pallets"), -9999.0}});
  ASSERT_TRUE(ZeltDb().InputReads().ReadItemAttributesToSheet("factors", sheet_, 3));
  EXPECT_EQ(Number(1, 2), 12.0);
  EXPECT_EQ(Text(1, 3), "");
}

TEST_P(ZeltSheetReadsTest, ConversionTableWithNumValueIsReadAsDefinitions) {
  MakeAttributeTable("defs", "NumValue DOUBLE PRECISION",
                     {{std::string("A"), std::string("X"), std::string("CALL"), 2.5}});
  // The kind is 3, as for the factors above, but the value column is NumValue instead of
  // ConvFactor. The number lands in the same place, the first column after the keys.
  ASSERT_TRUE(ZeltDb().InputReads().ReadItemAttributesToSheet("defs", sheet_, 3));
  EXPECT_EQ(Number(1, 2), 2.5);
}

TEST_P(ZeltSheetReadsTest, AttributeDuplicateLeavesOnlyTheHeadings) {
  MakeAttributeTable("filters", "TextValue VARCHAR(40)",
                     {{std::string("A"), std::string("X"), std::string("Colour"), std::string("Red")},
                      {std::string("A"), std::string("X"), std::string("Colour"), std::string("Blue")}});
  EXPECT_FALSE(ZeltDb().InputReads().ReadItemAttributesToSheet("filters", sheet_, 9));
  EXPECT_EQ(Messages().back(),
            "Error - duplicate data entries were detected for A > X (Colour) in table filters");
  // Rows count from 0, so a last row of 0 means the headings alone. The series reader differs
  // here: after a duplicate it leaves the values read so far in the sheet.
  EXPECT_EQ(sheet_.GetLastRow(), 0);
}

// The attribute reader checks the planner's table; it never creates one.
TEST_P(ZeltSheetReadsTest, AttributeReaderCreatesNoTable) {
  for (const int kind : {3, 9, 10}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(ZeltDb().InputReads().ReadItemAttributesToSheet("missing_attrs", sheet_, kind));
    EXPECT_FALSE(TableExists(Db(), "missing_attrs"));
  }
  // A table name that carries a second statement is refused like a missing table.
  EXPECT_FALSE(ZeltDb().InputReads().ReadItemAttributesToSheet("missing; DROP TABLE x", sheet_, 9));
}

TEST_P(ZeltSheetReadsTest, TransferTableHoldsTheItemsOfTheProject) {
  ZeltItemRecord item;
  item.description = "Blue widget";
  item.periodsPerYear = 12;
  item.periodsPerCycle = 12;
  // Both entries are copies of one item; itemsByPath gives each its own key path and points to it
  // by index.
  doc_.items = {item, item};
  doc_.itemsByPath = {{{"North", "Widget"}, 0}, {{"North", "Empty"}, 1}};
  doc_.lastHistoric = 2020 * 12 + 6;
  ZeltDb().SetLevelCount(2);
  ZeltInputReads::InputSeriesMap records;
  records[{"North", "Widget"}].values = {{2020 * 12 + 1, 5.0}, {2020 * 12 + 2, -9999.0}};
  // This item has nothing but a missing value. It still gets one row, but at the last historic
  // period, 2020-6, and not at the 2020-1 of its record.
  records[{"North", "Empty"}].values = {{2020 * 12 + 1, -9999.0}};
  // This path is not in itemsByPath, so the record must be left out. That leaves three rows: one
  // for Empty and two for Widget.
  records[{"South", "Unknown"}].values = {{2020 * 12 + 1, 1.0}};
  ASSERT_TRUE(ZeltDb().InputReads().WriteItemsToTempTable(Db(), records));
  SqlQuery query(Db());
  ASSERT_TRUE(
      query.Execute("SELECT ItemId1, Description, Hist_Year, Hist_Period, Ppy, Hist_Value FROM TEMP "
                    "ORDER BY ItemId1, Hist_Period",
                    true));
  ASSERT_EQ(query.RowCount(), 3U);
  EXPECT_EQ(zelt_input::Trimmed(query.GetText(0, 0)), "Empty");
  EXPECT_EQ(query.GetInt(0, 3), 6); // the last historic period, no value
  EXPECT_EQ(query.GetValue(0, 5).kind, DbKind::Null);
  EXPECT_EQ(zelt_input::Trimmed(query.GetText(1, 1)), "Blue widget");
  EXPECT_EQ(query.GetInt(1, 2), 2020);
  EXPECT_EQ(query.GetDouble(1, 5), 5.0);
  EXPECT_EQ(query.GetValue(2, 5).kind, DbKind::Null); // a missing value among others
}

// ---- side series ----

class ZeltExternalDataTest : public InputTableTest {
 protected:
  // The columns are in the order in which Row returns its values; the two have to be changed
  // together.
  void MakeExternalTable(const std::string& name, const std::vector<TableRow>& rows) {
    MakeTable(name,
              {"ItemId0 VARCHAR(40)", "ItemId1 VARCHAR(40)", "Description VARCHAR(240)", "Hist_Year INTEGER",
               "Hist_Period INTEGER", "Hist_Value DOUBLE PRECISION"},
              rows);
  }
  // The year is fixed at 2020, so period p appears in the series maps as 24240 + p.
  static TableRow Row(const std::string& a, const std::string& b, const std::string& name, int period,
                      platform::OdbcParam value) {
    return {a, b, name, Int(2020), Int(period), std::move(value)};
  }
  ZeltInputReads::InputSeriesMap items_;
};

TEST_P(ZeltExternalDataTest, NullKeysFallUnderNullAndNullValuesAreNoDuplicates) {
  // Four spellings of a missing key, "", "null", "Null" and "n/a", must merge into one series. For
  // Price, a null comes once before and once after a number of the same period, and the number has
  // to win in either order.
  MakeExternalTable(
      "ext",
      {Row("A", "", "Promo", 1, 1.0), Row("A", "null", "Promo", 2, 2.0), Row("A", "Null", "Promo", 3, 3.0),
       Row("A", "n/a", "Promo", 4, 4.0), Row("A", "X", "Price", 1, Null()), Row("A", "X", "Price", 1, 9.0),
       Row("A", "X", "Price", 2, 8.0), Row("A", "X", "Price", 2, Null()), Row("A", "X", "Cost", 1, 5.0)});
  ASSERT_TRUE(ZeltDb().InputReads().ReadExternalData(4, "ext", items_))
      << ::testing::PrintToString(Messages());
  EXPECT_THAT(items_.at({"A", "NULL", "Promo"}).values,
              ElementsAre(Pair(24241, 1.0), Pair(24242, 2.0), Pair(24243, 3.0), Pair(24244, 4.0)));
  EXPECT_THAT(items_.at({"A", "X", "Price"}).values, ElementsAre(Pair(24241, 9.0), Pair(24242, 8.0)));
  EXPECT_THAT(items_.at({"A", "X", "Cost"}).values, ElementsAre(Pair(24241, 5.0)));
  // Each record keeps the name of the table it was read from.
  EXPECT_EQ(items_.at({"A", "X", "Cost"}).strSource, "ext");
  EXPECT_EQ(items_.size(), 3U);
}

// A duplicate fails the read and leaves the caller's map as it came.
TEST_P(ZeltExternalDataTest, DuplicateKeepsTheCallersRecords) {
  MakeExternalTable("ext", {Row("A", "X", "Promo", 1, 1.0), Row("A", "X", "Promo", 1, 2.0)});
  // A record from before the call, as when several tables are read into one map.
  items_[{"Earlier", "Item", "Promo"}].values = {{24241, 8.0}};
  doc_.progress.Start(50);
  doc_.progress.Advance(20);
  EXPECT_FALSE(ZeltDb().InputReads().ReadExternalData(4, "ext", items_));
  // The period appears as its absolute number, P24241, and not as a year and a label as in the
  // sheet reader's message.
  EXPECT_EQ(Messages().back(),
            "Error - duplicate data entries were detected for A > X > Promo (P24241) in table ext");
  // One record also proves that the first Promo value, read before the duplicate was met, did not
  // reach the caller's map.
  ASSERT_EQ(items_.size(), 1U);
  EXPECT_THAT(items_.at({"Earlier", "Item", "Promo"}).values, ElementsAre(Pair(24241, 8.0)));
  EXPECT_EQ(doc_.progress.Range(), 50); // the caller's progress is back
  EXPECT_EQ(doc_.progress.Position(), 20);
}

TEST_P(ZeltExternalDataTest, ConversionTableWithCalendarIsLeftToTheSeriesReader) {
  MakeTable("conv",
            {"ItemId0 VARCHAR(40)", "Units VARCHAR(40)", "VTYear INTEGER", "VTPeriod INTEGER",
             "VTValue DOUBLE PRECISION", "Ppy INTEGER", "Ppc INTEGER"},
            {{std::string("A"), std::string("Cases"), Int(2020), Int(1), 12.0, Int(12), Int(12)}});
  // True here does not mean that anything was read, so a caller cannot take it as a sign of new
  // records.
  EXPECT_TRUE(ZeltDb().InputReads().ReadExternalData(3, "conv", items_));
  EXPECT_TRUE(items_.empty());
}

TEST_P(ZeltExternalDataTest, HostileOrMissingTablesAreRefused) {
  MakeExternalTable("ext", {Row("A", "X", "Promo", 1, 1.0)});
  EXPECT_FALSE(ZeltDb().InputReads().ReadExternalData(4, "ext; DELETE FROM ext", items_));
  EXPECT_FALSE(ZeltDb().InputReads().ReadExternalData(4, "nope", items_));
  EXPECT_TRUE(items_.empty());
  // The row is still there, so the DELETE inside the table name was not run.
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM ext"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSheetReadsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);
// Each fixture needs its own instantiation, otherwise its tests are not run on any backend.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltExternalDataTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
