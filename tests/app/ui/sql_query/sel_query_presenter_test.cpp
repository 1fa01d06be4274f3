// The SQL query window's logic over the real SQLite project database of a read project
// (North's P1 and P2; the database holds the project's tables and reporting views).
#include "app/ui/sql_query/sel_query_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/core/settings/data_source_types.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/database/archive_export.h"
#include "app/ui/sql_query/query_test_run.h"
#include "platform/strings/query_window_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Waits for every test of a query to end.
class PatientWait final : public StatementWait {
 public:
  void WaitFor(QueryTestRun& run) override { run.Wait(); }
};

// Presses Cancel once the statement is running in the driver, as a planner does whose query
// does not return.
class CancelWhenRunning final : public StatementWait {
 public:
  void WaitFor(QueryTestRun& run) override {
    while (!run.Running() && !run.Finished()) std::this_thread::yield();
    ranWhenCancelled = !run.Finished();
    run.Cancel();
    run.Wait();
  }
  bool ranWhenCancelled = false;
};

class QueryWindowTest : public SqliteProjectTest {
 protected:
  PatientWait wait_;
  std::unique_ptr<CScriptDoc> ExportedProject() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
    return doc;
  }
  static bool Lists(const CSelQueryDlg& window, const std::string& name) {
    const auto& names = window.TableNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// The list holds the database's tables in order with the document's query tables checked;
// the format waits for a checked table, Apply for a change, and Apply writes the document.
TEST_F(QueryWindowTest, TableListChecksAndApply) {
  auto doc = ExportedProject();
  doc->Options().QueryReportTables = {"zelt_items"};
  doc->Options().QueryReportDataMode = kDataSourceXlsx;
  CSelQueryDlg window(*doc, wait_);
  window.FillTableList();
  ASSERT_TRUE(Lists(window, "ZELT_Items"));
  EXPECT_TRUE(std::is_sorted(window.TableNames().begin(), window.TableNames().end()));
  EXPECT_TRUE(window.IsChecked("ZELT_Items")) << "checked whatever the case";
  EXPECT_FALSE(window.IsApplyEnabled());
  window.SetChecked("ZELT_Items", false);
  EXPECT_FALSE(window.IsFormatEnabled());
  window.SetChecked("ZELT_Items", true);
  window.OnTableSelChange("ZELT_Items", false);
  EXPECT_EQ(window.SqlText(), "SELECT * FROM ZELT_Items");
  EXPECT_TRUE(window.IsApplyEnabled());
  EXPECT_FALSE(window.AreCopyCommandsEnabled()) << "not applied yet";
  window.OnApply();
  EXPECT_EQ(doc->Options().QueryReportSQL, "SELECT * FROM ZELT_Items");
  EXPECT_EQ(doc->Options().QueryReportTables, std::set<std::string>{"ZELT_Items"});
  EXPECT_TRUE(window.AreCopyCommandsEnabled());
  // A Shift-click lists the columns and the row count and changes no flag.
  window.OnTableSelChange("ZELT_Items", true);
  EXPECT_NE(window.SqlText().find("Record count: 2"), std::string::npos) << window.SqlText();
  EXPECT_FALSE(window.IsModified());
  // ODBC chosen again forgets the data source on Apply.
  window.OnFormatSelChange(kDataSourceOdbc);
  window.OnApply();
  doc->Options().ODBCConnectOut = "ODBC;DSN=Out";
  window.OnFormatSelChange(kDataSourceOdbc);
  window.OnApply();
  EXPECT_EQ(doc->Options().ODBCConnectOut, "ODBC;");
}

// Only one SELECT passes the test, and the test never changes the database, whatever the text.
TEST_F(QueryWindowTest, TheTestRunsOneSelectAndNeverChangesTheDatabase) {
  auto doc = ExportedProject();
  CSelQueryDlg window(*doc, wait_);
  const double items = Number(*doc, "SELECT COUNT(*) FROM ZELT_Items");
  ASSERT_EQ(items, 2.0) << "P1 and P2";
  window.OnSqlChange("SELECT COUNT(*) FROM ZELT_Items");
  EXPECT_EQ(window.TestQuery(), "");
  for (const std::string& text :
       std::vector<std::string>{"DELETE FROM ZELT_Items", "SELECT 1; DELETE FROM ZELT_Items",
                                "SELECT 1 -- \nDELETE FROM ZELT_Items", "SELECT * FROM No_Such_Table",
                                "WITH d AS (DELETE FROM ZELT_Items RETURNING *) SELECT * FROM d",
                                std::string(1 << 20, ' ') + "SELECT 1"}) {
    SCOPED_TRACE(text.substr(0, 60));
    window.OnSqlChange(text);
    EXPECT_NE(window.TestQuery(), "");
  }
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Items"), items);
}

// A query of two million rows passes the test at once: only its first row is fetched, so the
// test loads no result whole (the query report's row limit is the report's, not the test's).
TEST_F(QueryWindowTest, TheTestOfALargeResultFetchesItsFirstRowOnly) {
  auto doc = ExportedProject();
  CSelQueryDlg window(*doc, wait_);
  window.OnSqlChange(
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000) "
      "SELECT x FROM n");
  EXPECT_EQ(window.TestQuery(), "");
}

// A statement that does not return is stopped at the driver by Cancel: control comes back
// with the cancel's message, no view is made, and the connection runs the next query.
TEST_F(QueryWindowTest, CancelStopsAStatementThatDoesNotReturn) {
  auto doc = ExportedProject();
  CancelWhenRunning cancel;
  CSelQueryDlg window(*doc, cancel);
  window.OnSqlChange(
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT COUNT(*) FROM n");
  const std::size_t told = prompt_->Messages().size();
  EXPECT_FALSE(window.OnSaveView("Endless"));
  EXPECT_TRUE(cancel.ranWhenCancelled);
  const std::vector<platform::PromptMessage> messages = prompt_->Messages();
  ASSERT_EQ(messages.size(), told + 1);
  EXPECT_NE(messages.back().text.find(platform::GetResourceString(platform::kIdsQueryCancelled)),
            std::string::npos)
      << messages.back().text;
  EXPECT_FALSE(Lists(window, "Endless"));
  CSelQueryDlg next(*doc, wait_);
  next.OnSqlChange("SELECT COUNT(*) FROM ZELT_Items");
  EXPECT_EQ(next.TestQuery(), "");
  EXPECT_TRUE(data::ExecuteSql(Connection(*doc), "CREATE TABLE After_Cancel (a INTEGER)", true))
      << "the database is writable again";
}

// A view is saved under a checked name; replacing one asks first, and a text that does not
// run leaves the old view as it was; a table's name is refused.
TEST_F(QueryWindowTest, SavingAViewSwapsOnlyAfterTheNewTextWorks) {
  auto doc = ExportedProject();
  CSelQueryDlg window(*doc, wait_);
  window.OnSqlChange("SELECT ItemId0 FROM ZELT_Items");
  for (const std::string name : {"my view", "a.b", "v;DROP TABLE ZELT_Items", "select"})
    EXPECT_FALSE(window.OnSaveView(name)) << name;
  ASSERT_TRUE(window.OnSaveView("Item_Keys"));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM Item_Keys"), 2.0);
  EXPECT_TRUE(Lists(window, "Item_Keys"));
  // A text that fails: the planner agrees to replace, the old view stays.
  window.OnSqlChange("SELECT No_Such_Column FROM ZELT_Items");
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_FALSE(window.OnSaveView("Item_Keys"));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM Item_Keys"), 2.0);
  // A working text replaces it after the question.
  window.OnSqlChange("SELECT ItemId0 FROM ZELT_Items WHERE 1 = 0");
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(window.OnSaveView("Item_Keys"));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM Item_Keys"), 0.0);
  EXPECT_FALSE(window.OnSaveView("ZELT_Items")) << "a table is never replaced";
  // No temporary view is left behind.
  std::vector<std::string> views;
  data::ListSqliteObjects(Connection(*doc), views, false);
  for (const std::string& view : views) EXPECT_NE(view.rfind("Temp", 0), 0u) << view;
}

// Laying out a query leaves its literals as written, so the laid-out query selects the same
// rows (halving the literal's blanks would make its length 3 and select nothing).
TEST_F(QueryWindowTest, LayingOutAQueryKeepsItsQuotedText) {
  auto doc = ExportedProject();
  CSelQueryDlg window(*doc, wait_);
  window.OnSqlChange("select ItemId0 from ZELT_Items where length('a  b') = 4 and ItemId0 <> 'x or  y'");
  window.OnFormatSql();
  EXPECT_EQ(window.SqlText(),
            "SELECT ItemId0\r\n FROM ZELT_Items\r\n WHERE length('a  b') = 4\r\n AND ItemId0 <> 'x or  y'");
  ASSERT_TRUE(window.OnSaveView("Item_Keys"));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM Item_Keys"), 2.0);
}

// The data-format list names the output data source only while an ODBC format is chosen and
// the connection names one.
TEST_F(QueryWindowTest, TheFormatTipNamesTheDataSourceOfAnOdbcFormat) {
  auto doc = ExportedProject();
  struct Case {
    const char* connect;
    int format;
    const char* tip;
  };
  for (const Case& c :
       {Case{"ODBC;DSN=Sales;UID=planner", 13, "DSN: Sales"}, Case{"ODBC;DSN=Sales", 5, "DSN: Sales"},
        Case{"ODBC;DSN=Sales", 12, ""}, Case{"odbc;", 13, ""}, Case{"ODBC;UID=planner", 13, ""}}) {
    SCOPED_TRACE(std::string(c.connect) + " " + std::to_string(c.format));
    doc->Options().ODBCConnectOut = c.connect;
    doc->Options().QueryReportDataMode = c.format;
    const CSelQueryDlg window(*doc, wait_);
    EXPECT_EQ(window.FormatTip(), c.tip);
  }
}

// The text goes to a .sql file alone and comes back; a file that is not UTF-8 is refused.
TEST_F(QueryWindowTest, SqlFilesRoundTripAndNonUtf8IsRefused) {
  auto doc = ExportedProject();
  CSelQueryDlg window(*doc, wait_);
  window.OnSqlChange("SELECT ItemId0 FROM ZELT_Items WHERE ItemId0 = 'Zürich'");
  window.OnFormatSql(); // an opened file is laid out: the laid-out text comes back the same
  const std::filesystem::path file = projects_ / "query.sql";
  ASSERT_TRUE(window.OnSaveSql(file));
  std::ifstream in(file, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(stored, window.SqlText());
  CSelQueryDlg other(*doc, wait_);
  ASSERT_TRUE(other.OnOpenSql(file));
  EXPECT_EQ(other.SqlText(), window.SqlText());
  EXPECT_TRUE(other.IsModified());
  EXPECT_FALSE(other.IsHandEdited());
  std::ofstream(projects_ / "latin1.sql", std::ios::binary) << "SELECT 'Z\xFCrich'";
  EXPECT_FALSE(other.OnOpenSql(projects_ / "latin1.sql"));
  EXPECT_EQ(other.SqlText(), window.SqlText()) << "the text stays";
}

// The query's result goes into a table of an SQLite file or of the ODBC output database.
TEST_F(QueryWindowTest, TheResultIsCopiedIntoAnSqliteFile) {
  auto doc = ExportedProject();
  CSelQueryDlg window(*doc, wait_);
  window.OnSqlChange("SELECT ItemId0 FROM ZELT_Items");
  const std::filesystem::path file = projects_ / "result.db";
  EXPECT_FALSE(window.OnSaveToSqlite("bad name", file));
  ASSERT_TRUE(window.OnSaveToSqlite("Keys_Copy", file));
  platform::OdbcConnection target;
  data::OpenDatabaseConnection(target, data::BuildSqliteConnectString(file.string(), "", 2));
  data::DbValue count;
  ASSERT_TRUE(data::QueryScalar(target, "SELECT COUNT(*) FROM Keys_Copy", count));
  EXPECT_EQ(data::DBVariantToDouble(count), 2.0);
  // The query output database of the document takes it the same way.
  const std::string odbcConnect = data::BuildSqliteConnectString((projects_ / "odbc.db").string(), "", 2);
  doc->Options().ODBCConnectOut = odbcConnect;
  ASSERT_TRUE(window.OnSaveToOdbc("Keys_Odbc"));
  platform::OdbcConnection odbc;
  data::OpenDatabaseConnection(odbc, odbcConnect);
  ASSERT_TRUE(data::QueryScalar(odbc, "SELECT COUNT(*) FROM Keys_Odbc", count));
  EXPECT_EQ(data::DBVariantToDouble(count), 2.0);
}

// The file choosers offer the SQL files first; the open chooser has no xml entry.
TEST(QueryWindowFiltersTest, SqlFilesComeFirstAndTheOpenChooserHasNoXml) {
  const std::string save = CSelQueryDlg::SaveSqlFilter();
  const std::string open = CSelQueryDlg::OpenSqlFilter();
  EXPECT_EQ(save.rfind("SQL files (*.sql)|*.sql|Excel files (*.xls)|*.xls|", 0), 0u) << save;
  EXPECT_NE(save.find("|*.xml||"), std::string::npos) << save;
  EXPECT_EQ(open.find("xml"), std::string::npos) << open;
  EXPECT_EQ(open.substr(open.size() - 2), "||");
}

} // namespace
} // namespace vantrel::testing
