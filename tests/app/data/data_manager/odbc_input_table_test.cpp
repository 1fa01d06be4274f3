// The data manager's table reader: a table in the input layout is read series by series by
// the project database's reader; any other table is left to the sheet path.
#include "app/data/data_manager/odbc_input_table.h"

#include <gtest/gtest.h>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "tests/app/data/project_db/fake_zelt_db_document.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

TEST(OdbcInputTableReaderTest, InputLayoutTablesAreReadAsSeries) {
  platform::PrivateOdbcConfig::Ensure();
  platform::TempDir folder;
  const std::string connect = data::BuildSqliteConnectString((folder.path() / "in.db").string(), "", 0);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not registered";
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, connect);
  ASSERT_TRUE(connection.IsOpen());
  ASSERT_TRUE(
      data::ExecuteSql(connection,
                       "CREATE TABLE hist (ItemId0 TEXT, ItemId1 TEXT, Description TEXT, Hist_Year INTEGER, "
                       "Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value REAL)",
                       false));
  ASSERT_TRUE(
      data::ExecuteSql(connection,
                       "INSERT INTO hist VALUES ('East', 'Widget', 'Blue widget', 2020, 11, 12, 12, 10), "
                       "('East', 'Widget', 'Blue widget', 2020, 12, 12, 12, 12.5)",
                       false));
  ASSERT_TRUE(data::ExecuteSql(connection, "CREATE TABLE wide (Product TEXT, M1 REAL)", false));
  // A document without items: the reader asks it for nothing a table in the input layout needs.
  data::FakeZeltDbDocument document;
  OdbcInputTableReader reader(connection, &document);
  InputRecordMap records;
  InputRecordMap side;
  const auto read = reader.ReadInputRecords("hist", records, side);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read);
  ASSERT_EQ(records.size(), 1U);
  const InputItemRecord& record = records.at({"East", "Widget"});
  EXPECT_EQ(record.nYear, 2020);
  EXPECT_EQ(record.nPeriod, 11);
  EXPECT_EQ(record.values.size(), 2U);
  EXPECT_FALSE(reader.ReadInputRecords("wide", records, side).has_value());
  EXPECT_FALSE(OdbcInputTableReader(connection).ReadInputRecords("hist", records, side).has_value());
}

} // namespace
} // namespace vantrel::app
