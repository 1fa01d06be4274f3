// The numeric output into a table of the output database and the query report's tables
// copied there or saved as workbooks, through the real document and its SQLite project
// database; the output database is an SQLite file or a database of the private PostgreSQL
// server (skipped, saying why, where it cannot start). The project: North's P1 holds 10 every
// month of 2020 and 2021 and P2 the month number 1 .. 24; the horizon is 6, so P1's output
// is 24 history rows and 6 forecast rows, every one 10. Keys are stored upper-cased.
#include "app/document/exports/report_database_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/data_source_types.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_names.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/exports/report_export.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/command_output.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"

namespace vantrel::testing {
namespace {

constexpr int kNumericOutput = 8;
constexpr int kAllItems = 2;

// The proposal made from a title, and the names the check accepts and refuses.
TEST(ReportDatabaseOutputNames, ProposalsAndTheCheckOfTableNames) {
  EXPECT_EQ(data::SanitizeTableName("Demand Plan"), "Demand_Plan");
  EXPECT_EQ(data::SanitizeTableName("Plan! 2024|Q-1 'a\"b"), "Plan_2024Q_1_ab");
  for (const std::string& name :
       std::vector<std::string>{"Sales_2024", "_x", "Demand_Plan", std::string(128, 'a')}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(data::IsValidNewTableName(name));
  }
  for (const std::string& name :
       std::vector<std::string>{"Sales 2024", "sales.q2", "a/b", "x; DROP TABLE y", "a b", "ÄÖ", "2024", "",
                                "select", "ORDER", "Table", std::string(129, 'a'), std::string(300, 'a')}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(data::IsValidNewTableName(name));
  }
}

enum class OutputEngine { Sqlite, PostgreSql };

class ReportDatabaseOutputTest : public SqliteProjectTest,
                                 public ::testing::WithParamInterface<OutputEngine> {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    if (GetParam() == OutputEngine::Sqlite) {
      output_db_ = data::BuildSqliteConnectString((output_ / "Out.db").string(), "", 2);
      return;
    }
    platform::PrivatePostgresServer* server = platform::PrivatePostgresServer::Shared();
    if (server == nullptr)
      GTEST_SKIP() << "no PostgreSQL server: " << platform::PrivatePostgresServer::SkipReason();
    output_db_ = server->ConnectString(server->CreateDatabase("output"));
  }

  // The project read and forecast, its numeric output going to the output database.
  std::unique_ptr<CScriptDoc> ForecastProject() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Location().SetTitle("Demand Plan");
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    doc->Options().ReportDataMode = kDataSourceOdbc;
    doc->Options().OutputSingleFile = 1;
    doc->Options().ODBCConnectOut = output_db_;
    doc->Options().OutputDirectory = output_.string();
    return doc;
  }

  std::unique_ptr<platform::OdbcConnection> OutputDatabase() {
    auto connection = std::make_unique<platform::OdbcConnection>();
    data::OpenDatabaseConnection(*connection, output_db_);
    return connection;
  }
  double Number(const std::string& sql) {
    const auto connection = OutputDatabase();
    data::DbValue value;
    return data::QueryScalar(*connection, sql, value) ? data::DBVariantToDouble(value) : -1.0;
  }
  bool OutputHasTable(const std::string& table) {
    const auto connection = OutputDatabase();
    return data::TableExists(*connection, GetParam() == OutputEngine::PostgreSql ? ToLower(table) : table);
  }
  static std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  std::string ExpectedP1Rows(const std::string& table) {
    return std::to_string(Number("SELECT COUNT(*) FROM " + table + " WHERE ItemId1 = 'P1'")) + " " +
           std::to_string(Number("SELECT MIN(FC_Value) FROM " + table + " WHERE ItemId1 = 'P1'")) + " " +
           std::to_string(Number("SELECT MAX(FC_Value) FROM " + table + " WHERE ItemId1 = 'P1'"));
  }

  std::string output_db_;
};

// The planner is asked for the name (the title made a table name first); refused names are
// told and asked again with the refused name as the proposal; the accepted one is written and
// proposed at the next export.
TEST_P(ReportDatabaseOutputTest, TheNameIsAskedUntilAcceptedAndProposedAgainNextTime) {
  auto doc = ForecastProject();
  dialogs_->enteredTexts = {"Sales 2024", "a/b", "Sales_2024"};
  ASSERT_TRUE(ExportReportToFile(*doc, kAllItems, true, kNumericOutput))
      << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(dialogs_->textPrompts.size(), 3u);
  EXPECT_EQ(dialogs_->textPrompts[0].first, platform::GetResourceString(platform::kIdsEnterOutputTableName));
  EXPECT_EQ(dialogs_->textPrompts[0].second, "Demand_Plan");
  EXPECT_EQ(dialogs_->textPrompts[1].second, "Sales 2024");
  EXPECT_EQ(dialogs_->textPrompts[2].second, "a/b");
  int refusals = 0;
  for (const platform::PromptMessage& message : prompt_->Messages())
    refusals += message.text.find("not allowed") != std::string::npos ? 1 : 0;
  EXPECT_EQ(refusals, 2) << "each refusal is told";
  EXPECT_EQ(ExpectedP1Rows("Sales_2024"), "30.000000 10.000000 10.000000");
  EXPECT_EQ(doc->Options().OutputTableName, "Sales_2024");
  // The next export proposes the last name; Cancel writes nothing and is no failure.
  dialogs_->textPrompts.clear();
  EXPECT_TRUE(ExportReportToFile(*doc, kAllItems, true, kNumericOutput));
  ASSERT_EQ(dialogs_->textPrompts.size(), 1u);
  EXPECT_EQ(dialogs_->textPrompts[0].second, "Sales_2024");
}

// A batch run takes its TITLE as the name; a refused one, a table of another layout and an
// output database that cannot be opened each fail the run and write nothing.
TEST_P(ReportDatabaseOutputTest, EveryFailureOfABatchRunFailsTheRun) {
  RunAsBatch();
  {
    auto doc = ForecastProject();
    doc->Options().BatchJob.Title = "Night_Run";
    EXPECT_TRUE(ExportReportToFile(*doc, kAllItems, true, kNumericOutput))
        << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(ExpectedP1Rows("Night_Run"), "30.000000 10.000000 10.000000");
    EXPECT_FALSE(session_->Failed());
  }
  {
    // A table of another layout is left as it is, even with DropOutputTable on.
    const auto connection = OutputDatabase();
    ASSERT_TRUE(data::ExecuteSql(*connection, "CREATE TABLE Other_Layout (a INTEGER)", true));
    ASSERT_TRUE(data::ExecuteSql(*connection, "INSERT INTO Other_Layout VALUES (7)", true));
  }
  struct Case {
    std::string title;
    std::string connect; // empty: the output database
  };
  const Case cases[] = {{"x; DROP TABLE y", {}},
                        {"select", {}},
                        {"ZELT_Items", {}},
                        {"Other_Layout", {}},
                        {"Unreachable", "ODBC;DRIVER={No Such Driver};Database=x"},
                        {"Folder", data::BuildSqliteConnectString(output_.string(), "", 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ClearRunFailure();
    auto doc = ForecastProject();
    doc->Options().DropOutputTable = 1;
    doc->Options().BatchJob.Title = c.title;
    if (!c.connect.empty()) doc->Options().ODBCConnectOut = c.connect;
    EXPECT_FALSE(ExportReportToFile(*doc, kAllItems, true, kNumericOutput));
    EXPECT_TRUE(session_->Failed());
    EXPECT_TRUE(doc->Options().OutputTableName.empty());
  }
  EXPECT_EQ(Number("SELECT a FROM Other_Layout"), 7.0);
  EXPECT_FALSE(OutputHasTable("y"));
  EXPECT_FALSE(OutputHasTable("Unreachable"));
}

// The query report's tables: into the output database under their names, or one workbook
// each (read back by openpyxl); a table the project database no longer has is named and
// fails the export, the others are written.
TEST_P(ReportDatabaseOutputTest, QueryTablesGoToTheOutputDatabaseOrToWorkbooks) {
  auto doc = ForecastProject();
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  const double items = SqliteProjectTest::Number(*doc, "SELECT COUNT(*) FROM ZELT_Items");
  ASSERT_GT(items, 0.0);
  doc->Options().QueryReportTables = {"Gone_Table", "ZELT_Items"};
  doc->Options().QueryReportDataMode = kDataSourceOdbc;
  doc->Options().DropOutputTable = 1;
  EXPECT_FALSE(ExportTableToDatabase(*doc));
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Items"), items);
  EXPECT_NE(::testing::PrintToString(MessageTexts(*doc)).find("Gone_Table is not in the project database"),
            std::string::npos);

  doc->Options().QueryReportTables = {"ZELT_Items"};
  doc->Options().QueryReportDataMode = kDataSourceXlsx;
  RunAsBatch();
  EXPECT_TRUE(ExportTableToDatabase(*doc)) << ::testing::PrintToString(MessageTexts(*doc));
  const std::filesystem::path book = output_ / "ZELT_Items.xlsx";
  ASSERT_TRUE(std::filesystem::exists(book));
  const std::string rows = platform::ReadCommandOutput(
      "/usr/bin/python3 -c \"import openpyxl, sys; "
      "print(openpyxl.load_workbook(sys.argv[1]).active.max_row)\" '" +
      book.string() + "'");
  EXPECT_EQ(rows, std::to_string(static_cast<int>(items) + 1) + "\n") << "a heading row and one row per item";
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ReportDatabaseOutputTest,
                         ::testing::Values(OutputEngine::Sqlite, OutputEngine::PostgreSql),
                         [](const ::testing::TestParamInfo<OutputEngine>& engine) {
                           return engine.param == OutputEngine::Sqlite ? "Sqlite" : "PostgreSql";
                         });

// The width warnings name the column, the longest length, the width and the text; a width of
// 0 or less gives none.
class ReportDatabaseOutputWarningsTest : public SqliteProjectTest {};

TEST_F(ReportDatabaseOutputWarningsTest, KeysLongerThanTheirColumnAreWarnedAbout) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  std::vector<int> items;
  for (int index = 0; index < doc->GetMainItemCount(); ++index)
    if (doc->GetItem(index)->line.nKind == kLineItem) items.push_back(index);
  ASSERT_EQ(items.size(), 2u);
  doc->Options().NumericOutputSettings.ColsAttributes = 3;
  doc->Options().NumericOutputSettings.ColsDescription = 5;
  const std::string level0 = doc->ReadState().LevelNames().at(0);
  const std::vector<std::string> expected = {
      "Warning - maximum width (6) for 'Description' exceeds column width (5)", "     for value 'rising'",
      "Warning - maximum width (5) for '" + level0 + "' exceeds column width (3)", "     for value 'NORTH'"};
  EXPECT_EQ(OutputWidthWarnings(*doc, items), expected);
  doc->Options().NumericOutputSettings.ColsAttributes = 0;
  doc->Options().NumericOutputSettings.ColsDescription = -7;
  EXPECT_TRUE(OutputWidthWarnings(*doc, items).empty());
}

} // namespace
} // namespace vantrel::testing
