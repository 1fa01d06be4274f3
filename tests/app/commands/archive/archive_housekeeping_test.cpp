// The control panel's housekeeping over the real document and its SQLite project database,
// with a second project's rows beside the project's own: what each purge counts and asks,
// what it deletes for the project or the whole database, the remapped history, comments and
// compaction, and the grid's table saved as a workbook (read back with openpyxl), into an
// SQLite file and into the input database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/archive/archive_control_panel.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_commands.h"
#include "tests/app/commands/archive/archive_panel_fixture.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;

// Origin December 2021 (24264): every purge origin starts at January 2021, 24253.
constexpr int kPurgeOrigin = 2021 * 12 + 1;

class ArchiveHousekeepingTest : public ArchivePanelTest {
 protected:
  void SetUp() override {
    ArchivePanelTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_TRUE(OnAddToArchive(*doc_));
    AddForeignProject(*doc_);
    projectId_ = Db(*doc_).ProjectRows().GetProjectId();
    ownExport_ =
        Value("SELECT MAX(ExportId) FROM ZELT_Export WHERE ProjectId = " + std::to_string(projectId_));
    ownItem_ = Value(
        "SELECT MIN(i.ItemId) FROM ZELT_Items i, ZELT_Export e WHERE i.ExportId = e.ExportId AND "
        "e.ProjectId = " +
        std::to_string(projectId_));
    ASSERT_GT(ownItem_, 0);
    doc_->SetModified(false);
    panel_ = std::make_unique<CZELTControlPanelDlg>(*doc_, platform::OleDate(2024, 7, 31));
    ASSERT_TRUE(panel_->OnInitDialog());
    ASSERT_EQ(panel_->ForecastPurgeOrigin().value, kPurgeOrigin);
  }

  int Value(const std::string& sql) { return static_cast<int>(Number(*doc_, sql)); }
  void Run(const std::string& sql) { ASSERT_TRUE(data::ExecuteSql(Connection(*doc_), sql, false)); }
  // Forecast values 24240, 24250 (before the origin) and 24260 of the project's item; 24240
  // and 24250 of the other project's item.
  void AddForecasts() {
    Run("INSERT INTO ZELT_Stats (ItemId, ExportId, ForecastId) VALUES (" + std::to_string(ownItem_) + ", " +
        std::to_string(ownExport_) + ", 1)");
    Run("INSERT INTO ZELT_Stats (ItemId, ExportId, ForecastId) VALUES (99000, 9900, 2)");
    for (const auto& [id, period] :
         std::vector<std::pair<int, int>>{{1, 24240}, {1, 24250}, {1, 24260}, {2, 24240}, {2, 24250}})
      Run("INSERT INTO ZELT_Forecasts (ForecastId, Abs_Period, FC_Statistical) VALUES (" +
          std::to_string(id) + ", " + std::to_string(period) + ", 2)");
  }
  // Override rows at 24240 and 24260 under the project's step, 24240 under the other's.
  void AddOverrides() {
    Run("INSERT INTO ZELT_Roadmap (ExportId, Step_Id, Step_Type) VALUES (" + std::to_string(ownExport_) +
        ", 500, 1)");
    Run("INSERT INTO ZELT_Roadmap (ExportId, Step_Id, Step_Type) VALUES (9900, 501, 1)");
    for (const auto& [item, step, period] : std::vector<std::tuple<int, int, int>>{
             {ownItem_, 500, 24240}, {ownItem_, 500, 24260}, {99000, 501, 24240}})
      Run("INSERT INTO ZELT_Overrides (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, "
          "Override_Value) VALUES (" +
          std::to_string(item) + ", " + std::to_string(step) + ", 1, " + std::to_string(period) + ", 1, 1)");
  }
  void Answer(const std::vector<PromptAnswer>& answers) {
    for (const PromptAnswer answer : answers) prompt_->QueueAnswer(answer);
  }
  std::string LastQuestion() const {
    const auto messages = prompt_->Messages();
    return messages.empty() ? std::string() : messages.back().text;
  }
  int RowOf(const std::string& table) const {
    for (std::size_t row = 0; row < panel_->Grid().size(); ++row) {
      if (panel_->Grid()[row].table == table) return static_cast<int>(row);
    }
    return -1;
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<CZELTControlPanelDlg> panel_;
  int projectId_ = 0;
  int ownExport_ = 0;
  int ownItem_ = 0;
};

TEST_F(ArchiveHousekeepingTest, APurgeCountsAsksOnceAndTheWholeDatabaseTwice) {
  AddForecasts();
  AddOverrides();
  struct Case {
    const char* what;
    bool (CZELTControlPanelDlg::*purge)();
    const char* table;
    bool projectOnly;
    std::vector<PromptAnswer> answers;
    const char* asked; // the count as the first question gives it
    int left;          // rows of the table afterwards
  };
  const Case cases[] = {
      // The project's values before 24253: 24240 and 24250; the other project's two stay.
      {"forecasts, cancelled",
       &CZELTControlPanelDlg::OnPurgeForecasts,
       "ZELT_Forecasts",
       true,
       {PromptAnswer::Cancel},
       "Warning - 2 archived forecast values",
       5},
      {"forecasts, this project",
       &CZELTControlPanelDlg::OnPurgeForecasts,
       "ZELT_Forecasts",
       true,
       {PromptAnswer::Ok},
       "Warning - 2 archived forecast values",
       3},
      // The whole database: the other project's two, once both questions say OK.
      {"forecasts, all, second question cancelled",
       &CZELTControlPanelDlg::OnPurgeForecasts,
       "ZELT_Forecasts",
       false,
       {PromptAnswer::Ok, PromptAnswer::Cancel},
       "Warning - 2 archived forecast values",
       3},
      {"forecasts, all",
       &CZELTControlPanelDlg::OnPurgeForecasts,
       "ZELT_Forecasts",
       false,
       {PromptAnswer::Ok, PromptAnswer::Ok},
       "Warning - 2 archived forecast values",
       1},
      // Overrides before 24253: the project's 24240, then the other's 24240.
      {"overrides, this project",
       &CZELTControlPanelDlg::OnPurgeOverrides,
       "ZELT_Overrides",
       true,
       {PromptAnswer::Ok},
       "Warning - 1 overrides",
       2},
      {"overrides, all",
       &CZELTControlPanelDlg::OnPurgeOverrides,
       "ZELT_Overrides",
       false,
       {PromptAnswer::Ok, PromptAnswer::Ok},
       "Warning - 1 overrides",
       1},
  };
  for (const Case& c : cases) {
    panel_->SetCurrentProjectOnly(c.projectOnly);
    const std::size_t asked = prompt_->Messages().size();
    Answer(c.answers);
    const bool confirmed = c.answers.back() == PromptAnswer::Ok;
    EXPECT_EQ((panel_.get()->*c.purge)(), confirmed) << c.what;
    const auto messages = prompt_->Messages();
    ASSERT_EQ(messages.size(), asked + c.answers.size()) << c.what;
    EXPECT_EQ(messages[asked].text.rfind(c.asked, 0), 0u) << c.what << ": " << messages[asked].text;
    EXPECT_NE(messages[asked].text.find("cannot be undone"), std::string::npos) << c.what;
    EXPECT_EQ(Count(*doc_, c.table), c.left) << c.what;
    // The grid is filled again: the whole database's count when that scope is shown.
    if (!c.projectOnly) {
      EXPECT_EQ(ByTable(*panel_).at(c.table).count, std::to_string(c.left)) << c.what;
    }
  }
  // A statistics row goes with its last values only: the other project's lost them all.
  EXPECT_EQ(Count(*doc_, "ZELT_Stats"), 1);
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ArchiveHousekeepingTest, ClearingMappedHistoryAsksWithTheItemCountAndForecastsAgain) {
  CItem& flat = *doc_->GetItem(doc_->MainHierarchy().FindItemByPath({"NORTH", "P1"}));
  flat.mappedHistory.Set({{24250, 5.0}});
  // Cancel keeps it; OK clears it and asks for every item's forecast again.
  Answer({PromptAnswer::Cancel});
  EXPECT_FALSE(panel_->OnClearMappedHistory());
  EXPECT_EQ(LastQuestion().rfind("This will delete 1 forecast histories.", 0), 0u) << LastQuestion();
  EXPECT_EQ(flat.mappedHistory.Read().size(), 1u);
  Answer({PromptAnswer::Ok});
  EXPECT_TRUE(panel_->OnClearMappedHistory());
  EXPECT_TRUE(flat.mappedHistory.Read().empty());
  EXPECT_TRUE(flat.bForecastPending);
  // Nothing left: the question comes with 0, and OK still resets.
  Answer({PromptAnswer::Ok});
  EXPECT_TRUE(panel_->OnClearMappedHistory());
  EXPECT_EQ(LastQuestion().rfind("This will delete 0 forecast histories.", 0), 0u);
}

TEST_F(ArchiveHousekeepingTest, CommentsBeforeTheDateGoAndLaterOnesStay) {
  CItem& flat = *doc_->GetItem(doc_->MainHierarchy().FindItemByPath({"NORTH", "P1"}));
  ItemComment old;
  old.strText = "old";
  old.lastUpdated = platform::OleDate(2024, 6, 1);
  ItemComment recent = old;
  recent.strText = "recent";
  recent.lastUpdated = platform::OleDate(2024, 7, 15);
  flat.comments = {old, recent};
  // The date is 2024-07-01: only the June comment is before it.
  Answer({PromptAnswer::Ok});
  panel_->OnClearComments();
  EXPECT_EQ(LastQuestion().rfind("Warning - 1 comments will be deleted.", 0), 0u) << LastQuestion();
  ASSERT_EQ(flat.comments.size(), 1u);
  EXPECT_EQ(flat.comments[0].strText, "recent");
}

TEST_F(ArchiveHousekeepingTest, CompactionWithShiftDropsOnlyUnusedRegressionModels) {
  CItem& flat = *doc_->GetItem(doc_->MainHierarchy().FindItemByPath({"NORTH", "P1"}));
  flat.line.options.bDynRegr = 1;
  flat.line.options.szDynRegr = "used";
  doc_->ProjectSettings().dynRegrModels["Used"] = {};
  doc_->ProjectSettings().dynRegrModels["Spare"] = {};
  Answer({PromptAnswer::Ok, PromptAnswer::Ok});
  EXPECT_TRUE(panel_->OnCompact(true));
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.size(), 1u);
  EXPECT_TRUE(doc_->ProjectSettings().dynRegrModels.contains("Used")) << "names compare without case";
  EXPECT_EQ(LastQuestion(), "Deleted 1 unused regression models.");
  EXPECT_TRUE(doc_->IsModified());
  // Without Shift nothing is asked; the SQLite file is compacted and still open.
  const std::size_t asked = prompt_->Messages().size();
  EXPECT_TRUE(panel_->OnCompact(false));
  EXPECT_EQ(prompt_->Messages().size(), asked);
  EXPECT_TRUE(doc_->Database().Connection().IsConnected());
  EXPECT_EQ(ByTable(*panel_).at("ZELT_Items").count, std::to_string(Count(*doc_, "ZELT_Items")));
}

TEST_F(ArchiveHousekeepingTest, TheGridsTableIsSavedAsAWorkbookThatReadsBack) {
  if (!platform::workbook::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  doc_->Location().SetTitle("Plan");
  doc_->Options().OutputDirectory = projects_.string();
  const int units = RowOf("ZELT_Units");
  EXPECT_EQ(panel_->OnGridContextMenu(units),
            (std::vector<std::pair<int, bool>>{{2340, true}, {2312, false}, {2342, true}, {2341, true}}));
  ASSERT_TRUE(panel_->OnSaveTableToExcel());
  const std::filesystem::path file = projects_ / "Plan_ZELT_Units.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(panel_->OnGridContextMenu(units)[1].second) << "2312 offered once the table was saved";
  ASSERT_TRUE(panel_->OnOpenTableInExcel());
  EXPECT_EQ(std::filesystem::path(dialogs_->desktopOpened.back()), file);
  // The heading row, then one row per stored units row.
  const int rows = static_cast<int>(Count(*doc_, "ZELT_Units"));
  const std::string script =
      "import sys, openpyxl\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
      "cells = [c for row in ws.iter_rows(values_only=True) for c in row if c is not None]\n"
      "sys.exit(0 if 'UnitsId' in cells and ws.max_row - ws.min_row == int(sys.argv[2]) else 1)\n";
  EXPECT_EQ(
      platform::workbook::testing::RunPython(projects_, script, file.string() + " " + std::to_string(rows)),
      0);
  // Another row's table was not saved: nothing to open.
  panel_->SetCurrentRow(RowOf("ZELT_Items"));
  EXPECT_FALSE(panel_->CanOpenTableInExcel());
  EXPECT_FALSE(panel_->OnOpenTableInExcel());
}

TEST_F(ArchiveHousekeepingTest, TheGridsTableIsCopiedIntoAnSqliteFileAndTheInputDatabaseNeverOntoItself) {
  const long long units = Count(*doc_, "ZELT_Units");
  panel_->SetCurrentRow(RowOf("ZELT_Units"));
  const auto rowsIn = [](const std::filesystem::path& file) {
    platform::OdbcConnection target;
    data::OpenDatabaseConnection(target, data::BuildSqliteConnectString(file.string(), "", 0));
    data::DbValue value;
    return data::QueryScalar(target, "SELECT COUNT(*) FROM ZELT_Units", value)
               ? data::DBVariantToDouble(value)
               : -1.0;
  };
  // Cancelled: nothing copied.
  dialogs_->saveFileName = std::nullopt;
  EXPECT_FALSE(panel_->OnSaveTableToSqlite());
  dialogs_->saveFileName = (projects_ / "copy.db").string();
  ASSERT_TRUE(panel_->OnSaveTableToSqlite());
  EXPECT_EQ(dialogs_->saveRequests.back().fileName, "ZELT_Units.db");
  EXPECT_EQ(rowsIn(projects_ / "copy.db"), static_cast<double>(units));
  // The archive itself chosen: refused before its table could be replaced.
  dialogs_->saveFileName = (projects_ / "Plan.db").string();
  Answer({PromptAnswer::Yes});
  EXPECT_FALSE(panel_->OnSaveTableToSqlite());
  EXPECT_EQ(Count(*doc_, "ZELT_Units"), units);

  doc_->Options().AutoConnect = data::BuildSqliteConnectString((projects_ / "input.db").string(), "", 0);
  ASSERT_TRUE(panel_->OnSaveTableToOdbc());
  EXPECT_EQ(rowsIn(projects_ / "input.db"), static_cast<double>(units));
}

} // namespace
} // namespace vantrel::testing
