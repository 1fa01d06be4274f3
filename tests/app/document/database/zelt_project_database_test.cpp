// The document's real project database on a temporary SQLite file: a small project read,
// forecast and exported through the document's export pass, the rows checked against the
// items' values worked out by hand, the pending flags the pass leaves, and opens that fail.
#include "app/document/database/zelt_project_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/database_forecast_steps.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/in_process_overrides.h"
#include "app/document/imports/overrides/override_import.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/project_io/inherited_overrides.h"
#include "app/document/project_io/project_load_restore.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ZeltProjectDatabaseTest : public SqliteProjectTest {
 protected:
  // The document read and forecast.
  std::unique_ptr<CScriptDoc> ReadAndForecast() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    return doc;
  }

  // A second project, "Other", with a project id of its own, read into the same database.
  std::unique_ptr<CScriptDoc> ReadOtherProject() {
    auto other = MakeSqliteDocument();
    other->Location().NameProject("Other");
    other->Options().ProjectId = 77;
    other->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("other.csv", FlatAndRisingSales())}).sources;
    other->SetProjectState(kStateScriptDefined);
    OnDataRead(*other);
    return other;
  }
};

TEST_F(ZeltProjectDatabaseTest, SavedProjectHoldsItsItemsHistoryAndForecasts) {
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected())
      << ::testing::PrintToString(prompt_->Messages().size());
  ASSERT_EQ(doc->GetProjectState(), kStateForecastMade) << ::testing::PrintToString(MessageTexts(*doc));
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_TRUE(changed);

  // The two end items; the region is a group and has no item row of its own.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Items"), 2);
  // History: 24 months each; P2's values are 1 .. 24 (sum 300) from January 2020
  // (absolute period 2020 x 12 + 1 = 24241) to December 2021 (24264).
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_History"), 48);
  const std::string p2 = "SELECT ItemId FROM ZELT_Items WHERE ItemId1 = 'P2'";
  EXPECT_EQ(Number(*doc, "SELECT SUM(Hist_Value) FROM ZELT_History WHERE ItemId = (" + p2 + ")"), 300);
  EXPECT_EQ(Number(*doc, "SELECT MIN(Abs_Period) FROM ZELT_History"), 24241);
  EXPECT_EQ(Number(*doc, "SELECT MAX(Abs_Period) FROM ZELT_History"), 24264);
  EXPECT_EQ(
      Number(*doc, "SELECT Hist_Value FROM ZELT_History WHERE Abs_Period = 24250 AND ItemId = (" + p2 + ")"),
      10);
  // Forecasts: six months each from January 2022 (24265); a flat history of 10 forecasts 10.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Forecasts"), 12);
  EXPECT_EQ(Number(*doc,
                   "SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE ItemId1 = 'P1' AND FC_Value = 10 AND "
                   "Lead_Time BETWEEN 1 AND 6"),
            6);
  EXPECT_EQ(Number(*doc, "SELECT MIN(Abs_Period) FROM ZELT_Forecasts"), 24265);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Stats"), 2);
  // The origin is the last historic period: December 2021.
  EXPECT_EQ(Number(*doc, "SELECT MAX(Abs_Period_Orig) FROM ZELT_Export"), 24264);
}

// The items read from the source and forecast keep the history each row held, and the
// records only some projects use (the safety-stock distributions of collaboration projects,
// the inputs of a requested machine-learning model) stay unmade, reading as empty.
TEST_F(ZeltProjectDatabaseTest, ReadAndForecastItemsKeepTheirHistoryAndMakeNoRareRecords) {
  auto doc = ReadAndForecast();
  ASSERT_EQ(doc->GetProjectState(), kStateForecastMade) << ::testing::PrintToString(MessageTexts(*doc));
  CItemHierarchy& items = doc->MainHierarchy();
  const CItem* flat = items.GetItem(FindByName(*doc, "P1"));
  const CItem* rising = items.GetItem(FindByName(*doc, "P2"));
  ASSERT_NE(flat, nullptr);
  ASSERT_NE(rising, nullptr);
  const auto history = [](const CItem& item) {
    const CVariable& values = *item.series[kSeriesHistory];
    return std::vector<double>(values.GetData(), values.GetData() + values.m_nCount);
  };
  std::vector<double> months;
  for (int m = 1; m <= 24; ++m) months.push_back(m);
  EXPECT_EQ(history(*flat), std::vector<double>(24, 10.0));
  EXPECT_EQ(history(*rising), months);
  EXPECT_TRUE(flat->HasForecast());
  EXPECT_TRUE(rising->HasForecast());
  for (int i = 0; i < items.Count(); ++i) {
    const CItem& item = *items.GetItem(i);
    SCOPED_TRACE(item.line.szText);
    EXPECT_FALSE(item.distributionA.IsSet());
    EXPECT_FALSE(item.distributionB.IsSet());
    EXPECT_FALSE(item.mlInputs.IsSet());
    EXPECT_EQ(item.SafetyStockData(), PeriodOutputRecord{});
  }
}

TEST_F(ZeltProjectDatabaseTest, ExportPassClearsWhatItWrote) {
  auto doc = ReadAndForecast();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  for (const PendingExport kind : {PendingExport::Items, PendingExport::History, PendingExport::Forecasts})
    EXPECT_TRUE(database.Exports().IsPending(kind)) << static_cast<int>(kind);
  database.Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  bool changed = false;
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  // The calculated rows' writer is bound too: a project without rows has them written at once.
  for (const PendingExport kind :
       {PendingExport::Items, PendingExport::History, PendingExport::Helpers, PendingExport::Forecasts,
        PendingExport::ProjectInformation, PendingExport::CalculatedGlobalFormulae})
    EXPECT_FALSE(database.Exports().IsPending(kind)) << static_cast<int>(kind);
  EXPECT_EQ(doc->SaveState().LastSavedExportId(), database.Exports().CurrentExportId());
  EXPECT_GT(doc->SaveState().LastSavedExportId(), 0);
  // Nothing pending any more: a second pass writes no forecast rows twice.
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Forecasts"), 12);
}

// A second save at the same origin writes again the forecast of the item whose adjusted
// values changed since the first, and leaves the other item's rows as they were stored.
TEST_F(ZeltProjectDatabaseTest, ASecondSaveAtTheSameOriginWritesTheForecastThatChanged) {
  auto doc = ReadAndForecast();
  ASSERT_EQ(doc->GetProjectState(), kStateForecastMade) << ::testing::PrintToString(MessageTexts(*doc));
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  const std::string p1Forecasts = "SELECT SUM(FC_Value) FROM ZELT_View_Forecasts WHERE ItemId1 = 'P1'";
  const std::string p2Forecasts = "SELECT SUM(FC_Value) FROM ZELT_View_Forecasts WHERE ItemId1 = 'P2'";
  ASSERT_EQ(Number(*doc, p1Forecasts), 60) << "six months forecast 10";
  const double risingBefore = Number(*doc, p2Forecasts);

  // P1's six forecast months (after its 24 months of history) are raised to 12.
  CItem* flat = doc->MainHierarchy().GetItem(FindByName(*doc, "P1"));
  ASSERT_NE(flat, nullptr);
  CVariable& adjusted = *flat->series[kSeriesAdjusted];
  for (int k = 24; k < 30; ++k) adjusted.SetAt(k, 12.0);
  doc->Database().Exports().SetPending(PendingExport::Forecasts);
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_EQ(Number(*doc, p1Forecasts), 72);
  EXPECT_EQ(Number(*doc, p2Forecasts), risingBefore);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Forecasts"), 12) << "no forecast row twice";
}

// The session's areas work on the one connection its connection area opens and closes: the
// archive reads see what the export pass saved, and once the connection is closed every area
// answers as without a database, until the connection area opens it again.
TEST_F(ZeltProjectDatabaseTest, TheSessionsAreasWorkOnTheConnectionItsConnectionAreaHolds) {
  auto doc = ReadAndForecast();
  ProjectDatabase& database = doc->Database();
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  // One origin archived: December 2021, absolute period 2021 x 12 + 12 = 24264.
  EXPECT_EQ(database.Archive().CountArchivedOrigins(), 1);
  EXPECT_EQ(database.Archive().CollectArchivedOrigins(), std::set<int>{24264});

  database.Connection().Close();
  EXPECT_FALSE(database.Connection().IsConnected());
  EXPECT_EQ(database.Archive().CountArchivedOrigins(), -1);
  EXPECT_TRUE(database.Archive().CollectArchivedOrigins().empty());
  EXPECT_FALSE(database.Exports().AddExport(1, "Closed"));
  EXPECT_FALSE(database.Layouts().SaveHotlist({0}));
  EXPECT_EQ(database.Maintenance().CountForecastsBefore(true, 24300), -1);
  EXPECT_FALSE(database.Roadmap().HasIPOverrideRows());

  ASSERT_EQ(database.Connection().OpenAndUpgrade(doc->ProjectSettings().ZELTODBCConnect),
            data::ArchiveCheck::Ready);
  EXPECT_EQ(database.Archive().CountArchivedOrigins(), 1);
  // The twelve archived forecasts (two items, six months from January 2022, 24265): none
  // before January, the two of January before February.
  EXPECT_EQ(database.Maintenance().CountForecastsBefore(true, 24265), 0);
  EXPECT_EQ(database.Maintenance().CountForecastsBefore(true, 24266), 2);
}

// A save whose forecast step fails writes no definition; what it leaves in the database is
// what a commit per step left: the steps before it committed (another connection sees them)
// and nothing of the failed step.
TEST_F(ZeltProjectDatabaseTest, ASaveWithAFailedStepKeepsTheOtherStepsAndNothingOfThatOne) {
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ASSERT_TRUE(data::ExecuteSql(Connection(*doc),
                               "CREATE TRIGGER RefuseForecasts BEFORE INSERT ON ZELT_Forecasts "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               false));
  const std::string path = projects_.string() + "/Plan.VTProj";
  EXPECT_FALSE(OnSaveDocument(*doc, path));
  EXPECT_FALSE(std::filesystem::exists(path)) << "no definition after a failed step";
  platform::OdbcConnection other;
  data::OpenDatabaseConnection(other, connect_);
  ASSERT_TRUE(other.IsOpen());
  const auto count = [&](const std::string& table) {
    return data::QueryIntValue(other, "SELECT COUNT(*) FROM " + table);
  };
  EXPECT_EQ(count("ZELT_Items"), 2);
  EXPECT_EQ(count("ZELT_History"), 48);
  EXPECT_EQ(count("ZELT_Forecasts"), 0) << "the failed step leaves none of its rows";
}

// A project exported to one database and then connected to another writes its project row,
// exports and items into the new one; a reconnect to the database that holds its row keeps
// that row.
TEST_F(ZeltProjectDatabaseTest, AProjectConnectedToAnotherDatabaseWritesItsRowsThere) {
  auto doc = ReadAndForecast();
  ProjectDatabase& database = doc->Database();
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Projects"), 1);

  const std::string other = data::BuildSqliteConnectString((projects_ / "Other.db").string(), "", 2);
  database.Connection().Close();
  database.Connection().ClearItemExportMarks();
  doc->ProjectSettings().ZELTODBCConnect = other;
  ASSERT_TRUE(EnsureProjectDatabase(*doc));
  for (const PendingExport kind : {PendingExport::Items, PendingExport::History, PendingExport::Forecasts})
    database.Exports().SetPending(kind);
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Projects"), 1);
  EXPECT_EQ(
      Number(*doc, "SELECT COUNT(*) FROM ZELT_Export e, ZELT_Projects p WHERE e.ProjectId = p.ProjectId"),
      Number(*doc, "SELECT COUNT(*) FROM ZELT_Export"));
  EXPECT_GT(Number(*doc, "SELECT COUNT(*) FROM ZELT_Export"), 0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Items"), 2);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Forecasts"), 12);

  // Back to the first database: its project row is the project's still.
  database.Connection().Close();
  doc->ProjectSettings().ZELTODBCConnect = connect_;
  ASSERT_TRUE(EnsureProjectDatabase(*doc));
  database.Exports().SetPending(PendingExport::ProjectInformation);
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Projects"), 1);
}

TEST_F(ZeltProjectDatabaseTest, DatabaseErrorsAndQuestionsGoToTheRunsPrompt) {
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const std::size_t before = prompt_->Messages().size();
  EXPECT_FALSE(data::ExecuteSql(Connection(*doc), "DELETE FROM NoSuchTable", true));
  EXPECT_FALSE(data::ExecuteSql(Connection(*doc), "DELETE FROM NoSuchTable", false));
  const auto messages = prompt_->Messages();
  ASSERT_EQ(messages.size(), before + 1) << "told once, only when asked to";
  EXPECT_EQ(messages.back().icon, platform::PromptIcon::Error);
  EXPECT_NE(messages.back().text.find("NoSuchTable"), std::string::npos) << messages.back().text;
}

TEST_F(ZeltProjectDatabaseTest, FailedOpensLeaveTheDocumentsConnectString) {
  struct Case {
    const char* name;
    std::string connect;
    int useSqlite;
  };
  const Case cases[] = {
      {"unknown driver", "ODBC;DRIVER={No Such Driver};Database=" + (projects_ / "x.db").string() + ";", 2},
      {"bare prefix without SQLite", "ODBC;", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = MakeSqliteDocument();
    doc->Options().UseSQLite = c.useSqlite;
    doc->ProjectSettings().ZELTODBCConnect = c.connect;
    EXPECT_FALSE(EnsureProjectDatabase(*doc));
    EXPECT_FALSE(doc->Database().Connection().IsConnected());
    EXPECT_EQ(doc->ProjectSettings().ZELTODBCConnect, c.connect);
    EXPECT_FALSE(doc->Location().HasTemporaryDatabase());
  }
  EXPECT_FALSE(std::filesystem::exists(projects_ / "x.db"));
}

TEST_F(ZeltProjectDatabaseTest, ProjectWithoutDatabaseGetsATemporarySqliteFileInItsFolder) {
  auto doc = MakeSqliteDocument();
  doc->Options().UseSQLite = 2;
  doc->ProjectSettings().ZELTODBCConnect = "ODBC;";
  ASSERT_TRUE(EnsureProjectDatabase(*doc));
  const std::string file = data::GetSqliteDbFile(doc->ProjectSettings().ZELTODBCConnect);
  EXPECT_EQ(std::filesystem::path(file).parent_path(), projects_);
  EXPECT_EQ(std::filesystem::path(file).extension(), ".db");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(doc->Location().HasTemporaryDatabase());
  EXPECT_TRUE(doc->SaveState().IsDatabaseMovePending()) << "the first save names it after the project";
  EXPECT_EQ(doc->Database().Connection().DbmsKind(), kDbmsSqlite);
}

// An override workbook read and imported through the real database: the planner's value
// lands in the in-process override rows, the entry at the last history period is refused and
// said, and the import is recorded in the archive.
TEST_F(ZeltProjectDatabaseTest, ImportedOverridesLandInTheProjectDatabase) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case, as the file writes them
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  doc->Options().OverrideRows = 2;
  std::string path = WriteCsv("plan.csv",
                              "Region,Product,Date,Row,Override,Comment\n"
                              "North,P2," +
                                  GetPeriodLabel(*doc, 24264) + ",1,40,\n" + "North,P2," +
                                  GetPeriodLabel(*doc, 24265) + ",1,12.5,promo\n");
  data::OverrideEntryMap entries;
  ASSERT_EQ(ImportOverridesGrid(*doc, path, entries, "planner"), 2)
      << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(entries.size(), 1u) << "the entry before the horizon is dropped at the read";
  EXPECT_EQ(ImportOverrides(*doc, entries, "plan.csv", false, true), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  const std::string p2 = "SELECT ItemId FROM ZELT_Items WHERE ItemId1 = 'P2'";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 1);
  EXPECT_EQ(
      Number(*doc, "SELECT Override_Value FROM ZELT_IPOverrides WHERE Abs_Period = 24265 AND ItemId = (" +
                       p2 + ")"),
      12.5);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = 'Importing overrides'"), 1);
  EXPECT_EQ(
      Number(*doc,
             "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = 'Overrides imported from plan.csv'"),
      1);
}

OverrideRecord InPlaceOverride(int period, double value) {
  OverrideRecord row;
  row.nState = 2; // not yet saved
  row.nPeriod = period;
  row.nRow = 1;
  row.dValue = value;
  row.dBase = value;
  row.strUser = "planner";
  row.created = platform::OleDate(2022, 1, 5, 10, 30, 0);
  return row;
}

// Two projects in one database: the forecast pipeline's database steps count and delete the
// in-place overrides of their own project only, the deletes by period keeping the periods
// from the given one on.
TEST_F(ZeltProjectDatabaseTest, ForecastStepsKeepToTheProjectsInPlaceOverrides) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto other = ReadOtherProject();
  ASSERT_TRUE(other->Database().Connection().IsConnected());
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ASSERT_NE(Db(*doc).ProjectRows().GetProjectId(), Db(*other).ProjectRows().GetProjectId());

  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  // December 2021 (24264) is the origin: one row before the first forecast period, three in it.
  ASSERT_TRUE(doc->Database().OverrideModes().WriteItemTransactions(
      p2, {InPlaceOverride(24264, 1), InPlaceOverride(24265, 2), InPlaceOverride(24266, 3),
           InPlaceOverride(24270, 4)}));
  ASSERT_TRUE(other->Database().OverrideModes().WriteItemTransactions(
      other->FindItemIndex({"North", "P2"}), {InPlaceOverride(24265, 9), InPlaceOverride(24266, 9)}));
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 6);

  DatabaseForecastSteps steps(doc->MainHierarchy(), &doc->Database());
  EXPECT_EQ(steps.CountIPOverrides(), 4) << "the other project's two rows do not count";
  EXPECT_EQ(steps.DeleteProjectIPOverrides(24265), 1);
  EXPECT_EQ(steps.CountIPOverrides(), 3) << "only the row before the first forecast period goes";
  EXPECT_EQ(Number(*doc, "SELECT MIN(Abs_Period) FROM ZELT_IPOverrides WHERE ProjectId = " +
                             std::to_string(Db(*doc).ProjectRows().GetProjectId())),
            24265);
  EXPECT_EQ(steps.DeleteProjectIPOverrides(-1), 3);
  EXPECT_EQ(steps.CountIPOverrides(), 0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 2) << "the other project keeps its rows";

  // A bare hierarchy has no database: nothing is counted.
  DatabaseForecastSteps bare(other->MainHierarchy(), nullptr);
  EXPECT_EQ(bare.CountIPOverrides(), 0);
}

// The replace switch clears the input overrides before an import: when the database refuses
// the delete, the clearing says so (-1, which fails the batch run) instead of counting the
// rows that are still there as deleted.
TEST_F(ZeltProjectDatabaseTest, ARefusedClearOfTheInputOverridesIsMinusOneAndKeepsThem) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  ASSERT_TRUE(doc->Database().OverrideModes().WriteItemTransactions(
      p2, {InPlaceOverride(24265, 2), InPlaceOverride(24266, 3)}));
  ASSERT_TRUE(Db(*doc).ExecuteSql(
      "CREATE TRIGGER refuse BEFORE DELETE ON ZELT_IPOverrides BEGIN SELECT RAISE(ABORT, 'refused'); END",
      true));
  doc->Options().OverrideMode83 = 0;
  // The forecast's steps over the project database, as the program's forecast runs them.
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(
      doc->MainHierarchy(), ItemForecaster{}, nullptr, HierarchyForecastSteps::Pump{}, &doc->Database()));
  DocumentOverrideSources sources(*doc);
  EXPECT_EQ(sources.ClearInputOverrides(), -1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 2) << "nothing was deleted";

  ASSERT_TRUE(Db(*doc).ExecuteSql("DROP TRIGGER refuse", true));
  EXPECT_EQ(sources.ClearInputOverrides(), 2) << "the rows the delete took";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 0);
}

// Two projects in one database: the forecast pipeline commits its project's in-place
// overrides into the committed ones of the origin, counts those, and marks or deletes them by
// origin, the other project's rows kept throughout.
TEST_F(ZeltProjectDatabaseTest, ForecastStepsCommitCountAndDeleteTheProjectsCommittedOverrides) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto other = ReadOtherProject();
  ASSERT_TRUE(other->Database().Connection().IsConnected());
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int origin = GetOriginPeriodIndex(*doc);

  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  ASSERT_TRUE(doc->Database().OverrideModes().WriteItemTransactions(
      p2, {InPlaceOverride(origin + 1, 2), InPlaceOverride(origin + 2, 3), InPlaceOverride(origin + 6, 4)}));
  ASSERT_TRUE(other->Database().OverrideModes().WriteItemTransactions(
      other->FindItemIndex({"North", "P2"}),
      {InPlaceOverride(origin + 1, 9), InPlaceOverride(origin + 2, 9)}));

  DatabaseForecastSteps steps(doc->MainHierarchy(), &doc->Database());
  DatabaseForecastSteps others(other->MainHierarchy(), &other->Database());
  EXPECT_TRUE(steps.HasIPOverrides());
  EXPECT_EQ(steps.CountArchivedOverrides(), 0);
  EXPECT_TRUE(steps.CommitIPOverrides());
  EXPECT_FALSE(steps.HasIPOverrides());
  EXPECT_EQ(steps.CountIPOverrides(), 0);
  EXPECT_EQ(steps.CountArchivedOverrides(), 3);
  EXPECT_EQ(steps.CountOriginOverrides(origin), 3);
  EXPECT_EQ(steps.CountOriginOverrides(origin - 1), 0);
  EXPECT_EQ(Number(*doc, "SELECT Override_Value FROM ZELT_Overrides WHERE Abs_Period = " +
                             std::to_string(origin + 6)),
            4);
  EXPECT_TRUE(others.HasIPOverrides()) << "the other project's rows stay in place";
  EXPECT_EQ(others.CountArchivedOverrides(), 0);

  // Marked: the rows stay, with status 3; deleted: they go, the other project's committed
  // rows kept.
  EXPECT_TRUE(others.CommitIPOverrides());
  EXPECT_EQ(others.CountArchivedOverrides(), 2);
  EXPECT_TRUE(steps.DeleteOriginOverrides(origin, false));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides WHERE Override_Status = 3"), 3);
  EXPECT_TRUE(steps.DeleteOriginOverrides(origin, true));
  EXPECT_EQ(steps.CountArchivedOverrides(), 0);
  EXPECT_EQ(others.CountArchivedOverrides(), 2);

  // The items' in-place rows go, the other project's stay.
  ASSERT_TRUE(doc->Database().OverrideModes().WriteItemTransactions(p2, {InPlaceOverride(origin + 1, 2)}));
  ASSERT_TRUE(other->Database().OverrideModes().WriteItemTransactions(other->FindItemIndex({"North", "P2"}),
                                                                      {InPlaceOverride(origin + 1, 9)}));
  EXPECT_TRUE(steps.DeleteItemIPOverrides());
  EXPECT_FALSE(steps.HasIPOverrides());
  EXPECT_TRUE(others.HasIPOverrides());
}

// Record mode: the override records stored for the project are set into their items, each
// replacing the item's record of its period with the planner's lock of the period, and
// counted; a record stored without a lock comes back unlocked.
TEST_F(ZeltProjectDatabaseTest, ForecastStepsLoadTheStoredOverrideRecordsIntoTheItems) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)); // the export record the records belong to
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  OverrideRecord promo = InPlaceOverride(24265, 12.5);
  promo.strComment = "promo";
  promo.bLock = true;
  ASSERT_TRUE(doc->Database().OverrideModes().WriteOverrideRecords(p2, {promo, InPlaceOverride(24266, 14)}));
  CItem& item = *doc->GetItem(p2);
  item.overrideRecords.clear();
  item.bHasOverrides = false;

  DatabaseForecastSteps steps(doc->MainHierarchy(), &doc->Database());
  EXPECT_EQ(steps.LoadOverrideRecords(), 2);
  ASSERT_EQ(item.overrideRecords.size(), 2u);
  EXPECT_DOUBLE_EQ(item.overrideRecords.at(24265).dValue, 12.5);
  EXPECT_EQ(item.overrideRecords.at(24265).strComment, "promo");
  EXPECT_TRUE(item.overrideRecords.at(24265).bLock) << "the planner's lock stays with the record";
  EXPECT_FALSE(item.overrideRecords.at(24266).bLock) << "a record written unlocked is stored unlocked";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Override_Locked = 1"), 1);
  EXPECT_EQ(item.overrideRecords.at(24265).nItem, p2);
  EXPECT_DOUBLE_EQ(item.overrideRecords.at(24266).dValue, 14.0);
  EXPECT_TRUE(item.bHasOverrides);
  EXPECT_EQ(DatabaseForecastSteps(doc->MainHierarchy(), nullptr).LoadOverrideRecords(), 0) << "no database";
}

// The save's override step writes each overridden item's in-place rows into the committed
// rows of the origin's step, saved; a row with neither formula nor comment is not kept.
TEST_F(ZeltProjectDatabaseTest, TheSavesOverrideStepWritesTheItemsInPlaceRows) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  const int origin = GetOriginPeriodIndex(*doc);
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  OverrideRecord promo = InPlaceOverride(origin + 1, 12.5);
  promo.strText1 = "12.5"; // an override's value is its formula
  promo.strComment = "promo";
  ASSERT_TRUE(
      doc->Database().OverrideModes().WriteItemTransactions(p2, {promo, InPlaceOverride(origin + 2, 3)}));
  doc->GetItem(p2)->bHasOverrides = true;

  doc->Database().Exports().SetPending(PendingExport::Overrides);
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Overrides"), 1);
  EXPECT_EQ(Number(*doc, "SELECT Override_Value FROM ZELT_Overrides WHERE Abs_Period = " +
                             std::to_string(origin + 1) +
                             " AND Override_Status = 1 AND Override_Comment = 'promo'"),
            12.5);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 2) << "the in-place rows stay";
}

// The project's synchronisation with its database at a load gives the items back the trained
// machine-learning models stored for them: an item without a set gets one holding the stored
// model and its error, with the rounds and depth of the options; an item without a stored
// model is left as it is.
TEST_F(ZeltProjectDatabaseTest, TheLoadGivesTheItemsTheirStoredMachineLearningModels) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)); // the items' rows and an export record
  const int p1 = doc->FindItemIndex({"North", "P1"});
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p1, 0);
  ASSERT_GE(p2, 0);
  CItem& item = *doc->GetItem(p2);
  item.mlSet = std::make_unique<MACHLEARNSET>();
  item.mlSet->sModelDump = "{\"learner\":{\"it's\":1}}";
  item.mlSet->dSigma = 2.5;
  item.mlSet->dSigmaBeta = 0.125;
  doc->Options().ExpTryMachLearn = 1; // an expert item's trained model is stored
  ASSERT_TRUE(Db(*doc).Maintenance().WriteMLModelDescriptions({p2}));
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_ML_ModelSpecification"), 1);
  item.mlSet.reset();
  doc->GetItem(p1)->mlSet.reset();
  doc->Options().MachLearnIter = 25;
  doc->Options().MachLearnMaxDepth = 2;

  ASSERT_TRUE(SyncFromProjectDatabase(*doc));
  ASSERT_NE(item.mlSet, nullptr);
  EXPECT_EQ(item.mlSet->sModelDump, "{\"learner\":{\"it's\":1}}");
  EXPECT_DOUBLE_EQ(item.mlSet->dSigma, 2.5);
  EXPECT_DOUBLE_EQ(item.mlSet->dSigmaBeta, 0.125);
  EXPECT_EQ(item.mlSet->nRounds, 25);
  EXPECT_EQ(item.mlSet->nMaxDepth, 2);
  EXPECT_EQ(item.mlSet->bModelValid, 1);
  EXPECT_EQ(doc->GetItem(p1)->mlSet, nullptr) << "nothing is stored for P1";
}

// A move of the in-place rows that the database refuses is false, leaves the rows in place
// and commits none of them; the roadmap it was part of is not followed.
TEST_F(ZeltProjectDatabaseTest, ARefusedCommitOfInPlaceOverridesIsFalseAndKeepsThem) {
  AppSettings().Options.CaseSensitive = 1; // item names keep their case
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int origin = GetOriginPeriodIndex(*doc);
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  ASSERT_TRUE(doc->Database().OverrideModes().WriteItemTransactions(p2, {InPlaceOverride(origin + 1, 2)}));
  ASSERT_TRUE(Db(*doc).ExecuteSql(
      "CREATE TRIGGER refuse BEFORE INSERT ON ZELT_Overrides BEGIN SELECT RAISE(ABORT, 'refused'); END",
      true));
  DatabaseForecastSteps steps(doc->MainHierarchy(), &doc->Database());
  EXPECT_FALSE(steps.CommitIPOverrides());
  EXPECT_TRUE(steps.HasIPOverrides()) << "the rows stay in place";
  EXPECT_EQ(steps.CountArchivedOverrides(), 0);
  EXPECT_FALSE(MessageTexts(*doc).empty() && prompt_->Messages().empty()) << "the refusal is reported";
}

// A save whose export record the database refuses writes no items under a missing record and
// no definition, and says why.
TEST_F(ZeltProjectDatabaseTest, ARefusedExportRecordFailsTheSave) {
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ASSERT_TRUE(doc->Database().Exports().IsPending(PendingExport::Items));
  ASSERT_TRUE(Db(*doc).ExecuteSql(
      "CREATE TRIGGER refuse BEFORE INSERT ON ZELT_Export BEGIN SELECT RAISE(ABORT, 'refused'); END", true));
  const std::string path = projects_.string() + "/Plan.VTProj";
  EXPECT_FALSE(OnSaveDocument(*doc, path));
  EXPECT_FALSE(std::filesystem::exists(path)) << "no definition after a refused record";
  EXPECT_TRUE(HasMessage(*doc, "refused the export record of this save"))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::Items)) << "the items stay to be written";
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Forecasts"), 0);
}

// The in-place override rows of P2, with P2 holding overrides in memory, and the database
// refusing every delete of them.
class RefusedOverrideDeleteTest : public ZeltProjectDatabaseTest {
 protected:
  void SetUp() override {
    ZeltProjectDatabaseTest::SetUp();
    AppSettings().Options.CaseSensitive = 1; // item names keep their case
    doc_ = ReadAndForecast();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    doc_->Options().OverrideMode83 = 0;
    p2_ = doc_->FindItemIndex({"North", "P2"});
    ASSERT_GE(p2_, 0);
    ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(
        p2_, {InPlaceOverride(24265, 2), InPlaceOverride(24266, 3)}));
    CItem& item = *doc_->GetItem(p2_);
    item.bHasOverrides = true;
    item.overrideRecords[24265] = InPlaceOverride(24265, 2);
    ASSERT_TRUE(Db(*doc_).ExecuteSql(
        "CREATE TRIGGER refuse BEFORE DELETE ON ZELT_IPOverrides BEGIN SELECT RAISE(ABORT, 'refused'); END",
        true));
  }
  int StoredRows() { return static_cast<int>(Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides")); }
  void AllowDeletes() { ASSERT_TRUE(Db(*doc_).ExecuteSql("DROP TRIGGER refuse", true)); }

  std::unique_ptr<CScriptDoc> doc_;
  int p2_ = -1;
};

// Locking the forecasts (after a hierarchy or units change) clears the items' overrides only
// once their stored rows are gone.
TEST_F(RefusedOverrideDeleteTest, LockingTheForecastsKeepsTheOverridesTheDatabaseKeeps) {
  EXPECT_FALSE(LockStatisticalForecasts(*doc_));
  EXPECT_TRUE(HasMessage(*doc_, "refused to delete the in-place overrides"))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(StoredRows(), 2);
  EXPECT_TRUE(doc_->GetItem(p2_)->bHasOverrides) << "the item keeps what the database keeps";

  AllowDeletes();
  EXPECT_TRUE(LockStatisticalForecasts(*doc_));
  EXPECT_EQ(StoredRows(), 0);
  EXPECT_FALSE(doc_->GetItem(p2_)->bHasOverrides);
}

// Clearing the in-process overrides before an import: a refused delete is -1 and keeps the
// items' records.
TEST_F(RefusedOverrideDeleteTest, ClearingTheInProcessOverridesIsMinusOneAndKeepsTheRecords) {
  EXPECT_EQ(DeleteInProcessOverrides(*doc_), -1);
  EXPECT_EQ(StoredRows(), 2);
  EXPECT_FALSE(doc_->GetItem(p2_)->overrideRecords.empty());

  AllowDeletes();
  EXPECT_EQ(DeleteInProcessOverrides(*doc_), 2);
  EXPECT_EQ(StoredRows(), 0);
  EXPECT_TRUE(doc_->GetItem(p2_)->overrideRecords.empty());
}

// Moving the in-place overrides to the inherited ones moves nothing while the database keeps
// their rows.
TEST_F(RefusedOverrideDeleteTest, MovingToTheInheritedOverridesMovesNothing) {
  EXPECT_FALSE(MoveInPlaceOverridesToInherited(*doc_, false));
  EXPECT_TRUE(HasMessage(*doc_, "nothing was moved to the inherited overrides"))
      << ::testing::PrintToString(MessageTexts(*doc_));
  EXPECT_EQ(StoredRows(), 2);
  EXPECT_TRUE(doc_->GetItem(p2_)->bHasOverrides);

  AllowDeletes();
  EXPECT_TRUE(MoveInPlaceOverridesToInherited(*doc_, false));
  EXPECT_EQ(StoredRows(), 0);
  EXPECT_FALSE(doc_->GetItem(p2_)->bHasOverrides);
}

} // namespace
} // namespace vantrel::testing
