// An override table named as a data source, read by the document through its real project
// database on a temporary SQLite file: the rows reach the import under the database's file
// name, and a table name that is not a table is refused without touching the database.
#include <gtest/gtest.h>

#include <string>

#include "app/core/settings/batch_run_state.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/project_database/zelt_project_database.h"
#include "app/document/project_log.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class OverrideTableSourceTest : public ReadDataTest {
 protected:
  void SetUp() override {
    connect_ = data::BuildSqliteConnectString((projects_ / "Plan.db").string(), "", 2);
    // An empty connect string is taken to mean that the driver is missing. Skipping in SetUp also
    // keeps the test body from running, so ReadProject is not called with an empty string.
    if (connect_.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  }

  // A project read from two products of one region, its database on a SQLite file.
  std::unique_ptr<CScriptDoc> ReadProject() {
    // The fixture keeps its own shared pointers to these services, because the struct itself is
    // moved into the document.
    DocumentServices services;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    hotShell_ = std::make_shared<HotListShell>();
    services.dispatcher = dispatcher_;
    services.prompt = prompt_;
    services.shell = hotShell_;
    services.makeDatabase = MakeZeltProjectDatabase;
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->projectName = "Plan";
    doc->projectFolder = projects_.string() + "/";
    doc->options.Horizon = 6;
    doc->options.BatchJob.SwitchPLog = 1;
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    // Both products get 24 monthly values of 10 starting at 2020 period 1, so history ends with
    // 2021. The overrides below, at 2022 periods 2 and 3, then fall inside the horizon of 6.
    for (const char* row : {"\nNorth,P1,flat,2020,1,12,12", "\nNorth,P2,flat,2020,1,12,12"}) {
      text += row;
      for (int m = 1; m <= 24; ++m) text += ",10";
    }
    // The connect string has to be set before OnDataRead, since the test expects an open database
    // as soon as ReadProject returns.
    doc->projectSettings.ZELTODBCConnect = connect_;
    doc->projectSettings.dataSources.sources = HistorySources({WriteCsv("sales.csv", text + "\n")}).sources;
    doc->SetProjectState(kStateScriptDefined);
    doc->OnDataRead();
    return doc;
  }

  static platform::OdbcConnection& Connection(CScriptDoc& doc) {
    // The unchecked downcast holds only because ReadProject installs MakeZeltProjectDatabase as
    // the factory.
    return static_cast<ZeltProjectDatabase&>(doc.Database()).Db().Connection();
  }

  std::string connect_;
};

TEST_F(OverrideTableSourceTest, TableRowsReachTheImportAndHostileNamesAreRefused) {
  SetBatchMode(true);
  // Lines kept from earlier tests are dropped, so the search below can match only what this test
  // logs.
  ClearKeptLogLines();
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
  doc->ImportOverridesFromSource({table});
  bool logged = false;
  for (const std::string& line : GetKeptLogLines())
    logged = logged || line.find("/2 overrides from Plan.db") != std::string::npos;
  EXPECT_TRUE(logged) << "both rows read, under the database's file name";

  // Only the path changes from the import that just worked, so a refusal can come only from the
  // name.
  table.Path = "plan_ovr; DROP TABLE plan_ovr";
  doc->ImportOverridesFromSource({table});
  bool refused = false;
  for (const MessageEntry& entry : doc->Messages().Entries())
    refused = refused || entry.text.find("plan_ovr; DROP TABLE plan_ovr") != std::string::npos;
  EXPECT_TRUE(refused) << "the name is reported";
  // A dropped table could not give this count, and a repeated insert would raise it above 2.
  EXPECT_EQ(data::QueryIntValue(db, "SELECT COUNT(*) FROM plan_ovr"), 2) << "the table is untouched";
}

} // namespace
} // namespace vantrel::testing
