// The same project data given in every input form the data manager reads must give the
// same sorted records: key paths, descriptions, calendars and values by absolute period.
#include <fstream>

#include "app/core/settings/data_source_types.h"
#include "app/data/data_manager/odbc_input_table.h"
#include "app/data/excel/xls_file.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/workbook/table_export.h"
#include "tests/app/data/data_manager/data_manager_fixture.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::app::testing_dm {
namespace {

// Writes one small data set as workbooks, text, JSON and a SQLite table, reads each form back
// through ReadSource and compares the result with one expected map. The Write helpers put files
// into the fixture's folder, and Read opens them by the same name with the kind constant that
// selects the reader. The workbook forms are made by the program's own writers, so a mismatch
// there can come from writing as well as from reading. The literal rows in the text, JSON and SQL
// must stay in step with SampleItems and ExpectedSampleRecords.
class SameDataFormsTest : public DataManagerTest {
 protected:
  // A failed ASSERT in a void helper leaves only the helper; the test runs on, and the Read of
  // that file then reports a failure too.
  void WriteWorkbook(const std::string& fileName, const CSheetTable& table) {
    ExportOptions options;
    std::string folder = folder_.path().string();
    std::string name = fileName;
    ASSERT_TRUE(ExportTableToExcel(ExportDialogs(*host_.prompt), options, false, folder, name, "xlsx", 65001,
                                   table, {}, kDataSheetName, {}));
  }
  // The name is given without extension: "wide" here becomes the wide.xls read below. The workbook
  // is created first, then its sheet is written by index, and FinishWorkbook completes the file.
  void WriteXls(const std::string& baseName, const CSheetTable& table) {
    XlsFile file(*host_.prompt);
    ASSERT_EQ(file.CreateWorkbook(baseName, folder_.path(), {std::string(kDataSheetName)}, {}, false), 0);
    file.WriteSheet(0, table, std::vector<std::uint16_t>(16, 2560));
    ASSERT_TRUE(file.FinishWorkbook());
  }
  void WriteText(const std::string& fileName, const std::string& text) {
    std::ofstream(folder_.path() / fileName, std::ios::binary) << text;
  }
  // EXPECT is needed here because GoogleTest's fatal assertions work only in functions returning
  // void. After a failure the caller still gets whatever was collected.
  InputRecordMap Read(const std::string& fileName, int kind) {
    InputRecordMap records;
    InputRecordMap side;
    auto manager = MakeManager(PathOf(fileName), kind);
    EXPECT_EQ(manager->ReadSource(records, side), 0) << fileName << "\n" << host_.AllMessages();
    return records;
  }
};

TEST_F(SameDataFormsTest, WorkbooksTextJsonAndLongTableGiveTheSameRecords) {
  CSheetTable wide;
  FillWideSheet(wide);
  WriteWorkbook("wide.xlsx", wide);
  WriteXls("wide", wide);
  std::string csv = "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3,M4,M5\n";
  // The empty cell between 12.5 and 7 is the gap in the third month, 2021-Jan; the JSON form below
  // writes the same gap as -9999.
  csv += "East,Widget,Blue widget,2020,11,12,12,10,12.5,,7,3\n";
  csv += "West,Widget,Widget west,2020,11,12,12,0,100,200,300,400\n";
  csv += "East,Gadget,Gadget,2020,11,12,12,1,2,3,4,5\n";
  WriteText("wide.csv", csv);

  CSheetTable vertical;
  FillWideSheet(vertical);
  // Rows and columns change places, yet the file is read with the same kind constant and no extra
  // option, so the layout has to be recognised from the cells.
  vertical.Transpose();
  WriteWorkbook("vertical.xlsx", vertical);

  // Long table: one row per item and month; the gap is a row without a value.
  std::string longCsv = "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,Value\n";
  for (const auto& item : SampleItems())
    for (int i = 0; i < 5; ++i) {
      // Runs from 11 to 15, and from 13 on the row belongs to 2021: month 13 is written as 2021,
      // period 1. Both give the same absolute period, 2020 * 12 + 13 = 2021 * 12 + 1 = 24253.
      const int month = 11 + i;
      const int year = month > 12 ? 2021 : 2020;
      const double value = item.values[static_cast<size_t>(i)];
      longCsv += item.region + "," + item.product + "," + item.description + "," + std::to_string(year) +
                 "," + std::to_string(month > 12 ? month - 12 : month) + ",12,12," +
                 (value == kGap ? std::string() : std::to_string(value)) + "\n";
    }
  WriteText("long.csv", longCsv);

  // JSON as the numeric output writes it: one object per line, the first with "_meta".
  WriteText(
      "items.json",
      "{\"_meta\":{\"v\":1},\"HDNG\":[\"Region\",\"Product\"],\"ATTR\":[\"East\",\"Widget\"],"
      "\"DESC\":\"Blue widget\",\"Y1\":2020,\"P1\":11,\"PPY\":12,\"PPC\":12,\"HIST\":[10,12.5,-9999,7,3]}\n"
      "{\"ATTR\":[\"West\",\"Widget\"],\"DESC\":\"Widget west\",\"Y1\":2020,\"P1\":11,\"PPY\":12,"
      "\"PPC\":12,\"HIST\":[0,100,200,300,400]}\n"
      "{\"ATTR\":[\"East\",\"Gadget\"],\"DESC\":\"Gadget\",\"Y1\":2020,\"P1\":11,\"PPY\":12,\"PPC\":12,"
      "\"HIST\":[1,2,3,4,5]}\n");

  const InputRecordMap expected = ExpectedSampleRecords();
  ExpectSameRecords(Read("wide.xlsx", kDataSourceXlsx), expected, "wide xlsx");
  ExpectSameRecords(Read("wide.xls", kDataSourceXls), expected, "wide xls");
  ExpectSameRecords(Read("wide.csv", kDataSourceCsv), expected, "csv");
  ExpectSameRecords(Read("vertical.xlsx", kDataSourceXlsx), expected, "vertical xlsx");
  ExpectSameRecords(Read("long.csv", kDataSourceCsv), expected, "long table");
  ExpectSameRecords(Read("items.json", kDataSourceJson), expected, "json");
}

TEST_F(SameDataFormsTest, KeywordSheetIsCollectedInSortedModeLikeAWideSheet) {
  // One key level: the keyword layout has a name column and no heading row.
  CSheetTable keyword;
  keyword.SetText(0, 0, "HORIZONTAL");
  int row = 1;
  for (const auto& item : SampleItems()) {
    // With the product as the only key level, Widget of West would fall on the same key as Widget
    // of East, so just the East items are used.
    if (item.region != "East") continue;
    keyword.SetText(row, 1, item.product);
    keyword.SetText(row, 2, item.description);
    keyword.SetInteger(row, 3, 2020);
    keyword.SetInteger(row, 4, 11);
    keyword.SetInteger(row, 5, 12);
    keyword.SetInteger(row, 6, 12);
    for (int i = 0; i < 5; ++i)
      if (item.values[static_cast<size_t>(i)] != kGap)
        keyword.SetNumber(row, 7 + i, item.values[static_cast<size_t>(i)], 0, 2);
    ++row;
  }
  WriteWorkbook("keyword.xlsx", keyword);
  WriteText("single.csv",
            "Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3,M4,M5\n"
            "Widget,Blue widget,2020,11,12,12,10,12.5,,7,3\n"
            "Gadget,Gadget,2020,11,12,12,1,2,3,4,5\n");
  const InputRecordMap fromKeyword = Read("keyword.xlsx", kDataSourceXlsx);
  ASSERT_EQ(fromKeyword.size(), 2u) << host_.AllMessages();
  InputRecordMap expected;
  for (const auto& [key, record] : ExpectedSampleRecords())
    if (key[0] == "East") expected[{key[1]}] = record;
  ExpectSameRecords(fromKeyword, expected, "keyword xlsx");
  ExpectSameRecords(Read("single.csv", kDataSourceCsv), expected, "single-level csv");
  EXPECT_TRUE(collection_.items.empty()) << "sorted mode creates no items";
}

TEST_F(SameDataFormsTest, SqliteTableGivesTheSameRecords) {
  platform::PrivateOdbcConfig::Ensure();
  const std::string databaseFile = PathOf("input.db");
  std::string connect = data::BuildSqliteConnectString(databaseFile, "", 0);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not registered";
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, connect);
  ASSERT_TRUE(connection.IsOpen());
  ASSERT_TRUE(
      data::ExecuteSql(connection,
                       "CREATE TABLE Sales (Region TEXT, Product TEXT, DESCRIPTION TEXT, Y1 INTEGER, "
                       "P1 INTEGER, PPY INTEGER, PPC INTEGER, M1 REAL, M2 REAL, M3 REAL, M4 REAL, M5 REAL)",
                       false));
  // NULL in the M3 column is the gap of the first item.
  ASSERT_TRUE(data::ExecuteSql(
      connection,
      "INSERT INTO Sales VALUES ('East','Widget','Blue widget',2020,11,12,12,10,12.5,NULL,7,3),"
      "('West','Widget','Widget west',2020,11,12,12,0,100,200,300,400),"
      "('East','Gadget','Gadget',2020,11,12,12,1,2,3,4,5)",
      false));
  // Without a document the reader does not take a table as series, so the rows come through the
  // sheet path, which recognises the calendar columns by their headings.
  OdbcInputTableReader reader(connection);
  InputRecordMap records;
  InputRecordMap side;
  auto manager = MakeManager(databaseFile, kDataSourceSQLite, "Sales");
  manager->tableReader = &reader;
  ASSERT_EQ(manager->ReadSource(records, side), 0) << host_.AllMessages();
  ExpectSameRecords(records, ExpectedSampleRecords(), "sqlite table");

  // The same table with the source as first key level.
  host_.options.InclFileGrp = 1;
  InputRecordMap grouped;
  ASSERT_EQ(manager->ReadSource(grouped, side), 0) << host_.AllMessages();
  ASSERT_EQ(grouped.size(), 3u);
  // The table is named by the line, whose names are not case-sensitive.
  EXPECT_EQ(grouped.begin()->first, (ItemKey{manager->parsedLine.szName, "East", "Gadget"}));
  EXPECT_EQ(manager->columnNames.front(), "Source");
}

} // namespace
} // namespace vantrel::app::testing_dm
