// An override table named as a data source, read by the document through its real project
// database on a temporary SQLite file: the rows reach the import under the database's file
// name, and a table name that is not a table is refused without touching the database.
#include <gtest/gtest.h>

#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/state/project_log.h"
#include "app/document/imports/overrides/override_sources.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class OverrideTableSourceTest : public SqliteProjectTest {
 protected:
  // A project read from two products of one region with 24 months of 10 each.
  std::unique_ptr<CScriptDoc> ReadProject() {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    for (const char* row : {"\nNorth,P1,flat,2020,1,12,12", "\nNorth,P2,flat,2020,1,12,12"}) {
      text += row;
      for (int m = 1; m <= 24; ++m) text += ",10";
    }
    auto doc = MakeSqliteDocument();
    doc->Options().BatchJob.SwitchPLog = 1;
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("sales.csv", text + "\n")}).sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
    return doc;
  }
};

TEST_F(OverrideTableSourceTest, TableRowsReachTheImportAndHostileNamesAreRefused) {
  RunAsBatch(true);
  const auto doc = ReadProject();
  platform::OdbcConnection& db = Connection(*doc);
  ASSERT_TRUE(db.IsOpen());
  ASSERT_TRUE(
      data::ExecuteSql(db,
                       "CREATE TABLE plan_ovr (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), FC_Year INTEGER, "
                       "FC_Period INTEGER, Override_Row INTEGER, Override_Value DOUBLE PRECISION)",
                       false));
  ASSERT_TRUE(data::ExecuteSql(db, "INSERT INTO plan_ovr VALUES ('North', 'P1', 2022, 2, 1, 15)", false));
  ASSERT_TRUE(data::ExecuteSql(db, "INSERT INTO plan_ovr VALUES ('North', 'P2', 2022, 3, 1, 12.5)", false));

  DataSourceDef table;
  table.IsODBC = true;
  table.Path = "plan_ovr";
  table.ODBCConnect = "ODBC;"; // the project's own database
  EXPECT_GE(ImportOverridesFromSource(*doc, {table}), 0);
  bool logged = false;
  for (const std::string& line : doc->RunSession().LogLinesKept().Lines())
    logged = logged || line.find("/2 overrides from Plan.db") != std::string::npos;
  EXPECT_TRUE(logged) << "both rows read, under the database's file name";

  table.Path = "plan_ovr; DROP TABLE plan_ovr";
  EXPECT_GE(ImportOverridesFromSource(*doc, {table}), 0) << "a table that cannot be read contributes nothing";
  bool refused = false;
  for (const MessageEntry& entry : doc->Messages().Entries())
    refused = refused || entry.text.find("plan_ovr; DROP TABLE plan_ovr") != std::string::npos;
  EXPECT_TRUE(refused) << "the name is reported";
  EXPECT_EQ(data::QueryIntValue(db, "SELECT COUNT(*) FROM plan_ovr"), 2) << "the table is untouched";
}

} // namespace
} // namespace vantrel::testing
