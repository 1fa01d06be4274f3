// The table browser's logic over the catalog of an SQLite file and of a database of the
// private PostgreSQL server (skipped, saying why, where it cannot start).
#include "app/ui/table_browser/table_browser_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "tests/app/document/document_fixture.h"
#include "tests/platform/command_output.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"

namespace vantrel::testing {
namespace {

enum class Engine { Sqlite, PostgreSql };

class TableBrowserTest : public DocumentTest, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    std::string connect;
    if (GetParam() == Engine::Sqlite) {
      connect = data::BuildSqliteConnectString((dir_.path() / "Browse.db").string(), "", 2);
      if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    } else {
      platform::PrivatePostgresServer* server = platform::PrivatePostgresServer::Shared();
      if (server == nullptr)
        GTEST_SKIP() << "no PostgreSQL server: " << platform::PrivatePostgresServer::SkipReason();
      connect = server->ConnectString(server->CreateDatabase("browse"));
    }
    data::OpenDatabaseConnection(connection_, connect);
    ASSERT_TRUE(connection_.IsOpen());
    for (const char* sql : {"CREATE TABLE sales (item VARCHAR(20), qty INTEGER)",
                            "INSERT INTO sales VALUES ('P1', 4)", "INSERT INTO sales VALUES ('P2', 5)",
                            "CREATE TABLE work_ (a INTEGER)", "CREATE VIEW big_sales AS SELECT * FROM sales"})
      ASSERT_TRUE(data::ExecuteSql(connection_, sql, true)) << sql;
  }
  platform::OdbcConnection connection_;
};

// Tables and views are listed, names ending in "_" are not; OK and the table commands wait
// for a selection, the open command for a workbook saved from this window.
TEST_P(TableBrowserTest, ListsTablesAndViewsButNotInternalNames) {
  const auto doc = MakeDocument();
  CTableDlg browser(*doc, connection_);
  ASSERT_TRUE(browser.OnInitDialog());
  const auto& names = browser.TableNames();
  const auto listed = [&names](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(listed("sales"));
  EXPECT_TRUE(listed("big_sales"));
  EXPECT_FALSE(listed("work_"));
  EXPECT_FALSE(browser.IsOkEnabled());
  EXPECT_FALSE(browser.IsSaveWorkbookEnabled());
  EXPECT_FALSE(browser.OnOK());
  browser.OnSelChange("sales");
  EXPECT_TRUE(browser.IsOkEnabled());
  EXPECT_EQ(browser.OnOK(), "sales");
  EXPECT_FALSE(browser.IsOpenWorkbookEnabled());
  AppSettings().Paths.ProjectDirectory = projects_.string();
  const std::optional<std::string> book = browser.OnSaveWorkbook();
  ASSERT_TRUE(book);
  EXPECT_EQ(std::filesystem::path(*book), projects_ / "sales.xlsx");
  EXPECT_TRUE(browser.IsOpenWorkbookEnabled());
  const std::string cells = platform::ReadCommandOutput(
      "/usr/bin/python3 -c \"import openpyxl, sys; ws = openpyxl.load_workbook(sys.argv[1]).active; "
      "print([[c for c in r] for r in ws.iter_rows(values_only=True)])\" '" +
      *book + "'");
  EXPECT_EQ(cells, "[['item', 'qty'], ['P1', 4], ['P2', 5]]\n");
  // The table copied into an SQLite file under its name.
  const std::filesystem::path file = projects_ / "copy.db";
  ASSERT_TRUE(browser.OnSaveToSqlite(file.string()));
  platform::OdbcConnection copy;
  data::OpenDatabaseConnection(copy, data::BuildSqliteConnectString(file.string(), "", 2));
  data::DbValue total;
  ASSERT_TRUE(data::QueryScalar(copy, "SELECT SUM(qty) FROM sales", total));
  EXPECT_EQ(data::DBVariantToDouble(total), 9.0);
}

// Menu 20 lists the column designer, the workbook save and open and the SQLite copy in that
// order; without a selection only the copy is enabled, with one all but the open command,
// which waits for a workbook saved for that table from this window.
TEST_P(TableBrowserTest, TheMenuEnablesEachCommandAsItsRuleSays) {
  const auto doc = MakeDocument();
  AppSettings().Paths.ProjectDirectory = projects_.string();
  CTableDlg browser(*doc, connection_);
  ASSERT_TRUE(browser.OnInitDialog());
  struct Step {
    const char* selected;
    bool saveFirst;
    std::vector<bool> enabled; // 2130, 2340, 2312, 2342
  };
  for (const Step& step :
       {Step{"", false, {false, false, false, true}}, Step{"sales", false, {true, true, false, true}},
        Step{"sales", true, {true, true, true, true}}, Step{"big_sales", false, {true, true, false, true}},
        Step{"sales", false, {true, true, true, true}}}) {
    SCOPED_TRACE(std::string(step.selected) + (step.saveFirst ? " saved" : ""));
    browser.OnSelChange(step.selected);
    if (step.saveFirst) {
      ASSERT_TRUE(browser.OnSaveWorkbook());
    }
    const ui::MenuModel menu = browser.ContextMenu();
    ASSERT_EQ(menu.Entries().size(), 4u);
    const int commands[] = {kTableColumnDesigner, kTableSaveWorkbook, kTableOpenWorkbook, kTableSaveToSqlite};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(menu.Entries()[i].command, commands[i]);
      EXPECT_FALSE(menu.Entries()[i].text.empty());
      EXPECT_EQ(menu.Entries()[i].enabled, step.enabled[i]) << commands[i];
    }
  }
}

// A closed connection closes the browser; the reset asks first and then forgets every ODBC
// connect string the project keeps.
TEST_P(TableBrowserTest, TheResetAsksFirstAndLeavesNoConnectString) {
  const auto doc = MakeDocument();
  doc->Options().AutoConnect = "ODBC;DSN=Sales;UID=planner";
  doc->ProjectSettings().dataSources.sources.resize(2);
  for (DataSourceDef& source : doc->ProjectSettings().dataSources.sources) source.ODBCConnect = "DSN=Sales";
  CTableDlg browser(*doc, connection_);
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(browser.OnResetConnection());
  EXPECT_TRUE(connection_.IsOpen());
  EXPECT_FALSE(doc->Options().AutoConnect.empty());
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(browser.OnResetConnection());
  EXPECT_FALSE(connection_.IsOpen());
  EXPECT_TRUE(doc->Options().AutoConnect.empty());
  for (const DataSourceDef& source : doc->ProjectSettings().dataSources.sources)
    EXPECT_TRUE(source.ODBCConnect.empty());
  EXPECT_FALSE(CTableDlg(*doc, connection_).OnInitDialog());
}

INSTANTIATE_TEST_SUITE_P(BothEngines, TableBrowserTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         [](const ::testing::TestParamInfo<Engine>& engine) {
                           return engine.param == Engine::Sqlite ? "Sqlite" : "PostgreSql";
                         });

// The driver button names the package instead of a download.
TEST(TableBrowserDriverNote, NamesTheDebianPackage) {
  EXPECT_NE(CSQLiteDlg::OnDriverPage().find("libsqliteodbc"), std::string::npos);
  EXPECT_EQ(CSQLiteDlg::OnDriverPage().find("http"), std::string::npos);
}

} // namespace
} // namespace vantrel::testing
