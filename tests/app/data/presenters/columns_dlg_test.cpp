#include "app/data/presenters/columns_dlg.h"

#include <gtest/gtest.h>

#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/periods/period_labels.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {
namespace {

// Keeps what the design view asked the workbook layer to write.
class FakeWorkbookExport : public TableWorkbookExport {
 public:
  bool ExportTableToExcel(const app::CSheetTable& sheet, const WorkbookExportRequest& request) override {
    requests.push_back(request);
    headings.clear();
    for (int column = 0; column <= sheet.GetLastColumn(); ++column)
      headings.push_back(sheet.FindCell(0, column) ? sheet.FindCell(0, column)->text : "");
    rows = sheet.GetLastRow();
    return true;
  }
  std::vector<WorkbookExportRequest> requests;
  std::vector<std::string> headings;
  int rows = 0;
};

class ColumnsDlgTest : public OdbcDatabaseTest {
 protected:
  void SetUp() override {
    OdbcDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Run("CREATE TABLE Hist (ItemId0 CHAR(10), ItemId1 CHAR(10), Description VARCHAR(40), Hist_Year INTEGER, "
        "Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value FLOAT)");
    // 25 months from January 2023, values 0.5 .. 24.5; the description is always NULL.
    for (int i = 0; i < 25; ++i) {
      Run("INSERT INTO Hist VALUES ('A', 'B', NULL, ?, ?, 12, 12, ?)",
          {std::int64_t{2023 + i / 12}, std::int64_t{i % 12 + 1}, i + 0.5});
    }
    Run("CREATE TABLE Conv (ItemId0 CHAR(10), ItemId1 CHAR(10), Description VARCHAR(40), ConvFactor FLOAT)");
    Run("CREATE TABLE Odd (ItemId2 CHAR(10), Description VARCHAR(40), ConvFactor FLOAT)");
    Run("CREATE TABLE EmptyHist (ItemId0 CHAR(10), Description VARCHAR(40), Hist_Year INTEGER, "
        "Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value FLOAT)");
    Run("CREATE TABLE Names (Name VARCHAR(40) NOT NULL, Note VARCHAR(40))");
    Run("INSERT INTO Names VALUES ('  Bolt  ', NULL)");
    Run("INSERT INTO Names VALUES ('Nut', NULL)");
  }
  // Months by number, as the tooltips below expect.
  const app::PeriodLabelStyle generic_{true, {}};

  static int IndexOf(const CColumnsDlg& dialog, const std::string& table) {
    const auto& entries = dialog.TableEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].rfind(table, 0) == 0 &&
          (entries[i].size() == table.size() || entries[i][table.size()] == ' '))
        return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_P(ColumnsDlgTest, ListsTablesWithLayoutMarksAndSelectsTheInitialTable) {
  CColumnsDlg dialog(Db(), "Conv", false, false, generic_);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.Heading().rfind("Contents of ", 0), 0u);
  EXPECT_NE(dialog.Heading().find(" (" + GetDbmsName(Db()) + ", "), std::string::npos);
  const auto& entries = dialog.TableEntries();
  auto entry = [&](const std::string& table) {
    return entries.at(static_cast<std::size_t>(IndexOf(dialog, table)));
  };
  EXPECT_EQ(app::ToLowerAscii(entry(IsSQLite() ? "Hist" : "hist")), "hist (*)");
  EXPECT_EQ(app::ToLowerAscii(entry(IsSQLite() ? "Conv" : "conv")), "conv (**)");
  EXPECT_EQ(app::ToLowerAscii(entry(IsSQLite() ? "Odd" : "odd")), "odd")
      << "ItemId0 and ItemId1 are expected too";
  if (IsSQLite()) {
    EXPECT_EQ(dialog.GetSelectedTableName(), "Conv");
    EXPECT_EQ(dialog.StatusText(), "TABLE Conv: 0 records");
  }

  // Without Explore: the catalog columns only.
  dialog.SelectTable(IndexOf(dialog, IsSQLite() ? "Names" : "names"));
  const DesignGrid& grid = dialog.Grid();
  EXPECT_EQ(grid.headings, (std::vector<std::string>{"Field Name", "Data Type", "Null"}));
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(app::ToLowerAscii(grid.rows[0][0]), "name");
  EXPECT_EQ(grid.rows[0][2], "No");
  EXPECT_EQ(grid.rows[1][2], "Yes");
  EXPECT_EQ(grid.columnWidths, (std::vector<int>{120, 90, 70}));
  EXPECT_TRUE(dialog.CanSaveToExcel());
  dialog.SelectTable(-1);
  EXPECT_FALSE(dialog.CanSaveToExcel());
}

TEST_P(ColumnsDlgTest, ExploreAddsStatisticsAndTheAbsolutePeriod) {
  CColumnsDlg dialog(Db(), IsSQLite() ? "Hist" : "hist", false, false, generic_);
  dialog.OnInitDialog();
  dialog.SetExplore(true);
  const DesignGrid& grid = dialog.Grid();
  EXPECT_EQ(grid.headings,
            (std::vector<std::string>{"Field Name", "Data Type", "Null", "Unique", "NULL(s)", "Widest"}));
  ASSERT_EQ(grid.rows.size(), 9u) << "the catalog columns and Abs_Period";
  EXPECT_EQ(grid.rows[8], (std::vector<std::string>{"Date", "Calculated", "NA", "25", "0", "NA"}));
  EXPECT_EQ(grid.rows[2][3], "0") << "Description: no value";
  EXPECT_EQ(grid.rows[2][4], "25");
  EXPECT_EQ(grid.rows[2][5], "NA") << "no text seen: widest is NA";
  EXPECT_EQ(grid.rows[0][5], "1");

  // 25 distinct values: the first 10, "...", the last 9.
  EXPECT_EQ(grid.tooltips[8],
            "2023-01\n2023-02\n2023-03\n2023-04\n2023-05\n2023-06\n2023-07\n2023-08\n2023-09\n2023-10\n...\n"
            "2024-05\n2024-06\n2024-07\n2024-08\n2024-09\n2024-10\n2024-11\n2024-12\n2025-01");
  EXPECT_EQ(grid.tooltips[7],
            "0.50\n1.50\n2.50\n3.50\n4.50\n5.50\n6.50\n7.50\n8.50\n9.50\n...\n"
            "16.50\n17.50\n18.50\n19.50\n20.50\n21.50\n22.50\n23.50\n24.50");
  EXPECT_EQ(grid.tooltips[5], "12");

  // The style the dialog is handed labels the periods: by month name in the standard one.
  CColumnsDlg named(Db(), IsSQLite() ? "Hist" : "hist", false, false, app::PeriodLabelStyle());
  named.OnInitDialog();
  named.SetExplore(true);
  EXPECT_EQ(named.Grid().tooltips[8].substr(0, 17), "2023-Jan\n2023-Feb");
}

TEST_P(ColumnsDlgTest, ExploreOnTextsAndEmptyHistoryTables) {
  CColumnsDlg dialog(Db(), IsSQLite() ? "Names" : "names", false, false, generic_);
  dialog.OnInitDialog();
  dialog.SetExplore(true);
  ASSERT_EQ(dialog.Grid().rows.size(), 2u);
  EXPECT_EQ(dialog.Grid().rows[0][3], "2");
  EXPECT_EQ(dialog.Grid().rows[0][5], "4") << "trimmed texts";
  EXPECT_EQ(dialog.Grid().tooltips[0], "Bolt\nNut");
  EXPECT_EQ(
      dialog.Grid().rows[1],
      (std::vector<std::string>{dialog.Grid().rows[1][0], dialog.Grid().rows[1][1], "Yes", "0", "2", "NA"}));

  dialog.SelectTable(IndexOf(dialog, IsSQLite() ? "EmptyHist" : "emptyhist"));
  EXPECT_TRUE(dialog.Grid().rows.empty()) << "an empty history table shows no rows";
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_P(ColumnsDlgTest, SavesTheTableAsWorkbookOrSqliteFile) {
  CColumnsDlg dialog(Db(), IsSQLite() ? "Names" : "names", true, false, generic_);
  dialog.OnInitDialog();
  FakeWorkbookExport exporter;
  ASSERT_TRUE(dialog.OnSaveToExcel(exporter, "/out", 65001));
  ASSERT_EQ(exporter.requests.size(), 1u);
  const WorkbookExportRequest& request = exporter.requests[0];
  EXPECT_TRUE(request.showSaveDialog);
  EXPECT_EQ(request.outputFolder, "/out");
  EXPECT_EQ(request.proposedName, dialog.GetSelectedTableName());
  EXPECT_EQ(request.extension, "xlsx");
  EXPECT_EQ(request.codePage, 65001);
  EXPECT_TRUE(request.quoteAllText);
  EXPECT_FALSE(request.quoteWhenNeeded);
  EXPECT_TRUE(request.thousandsSeparators);
  EXPECT_EQ(exporter.headings.size(), 2u);
  EXPECT_EQ(exporter.rows, 2);

  std::string chosen;
  ASSERT_TRUE(dialog.OnSaveToSqlite(
      "/in",
      [&](const SaveFileRequest& save) -> std::optional<std::string> {
        EXPECT_EQ(save.initialFolder, "/in");
        chosen = (folder_.path() / "names.db").string();
        return chosen;
      },
      0));
  platform::OdbcConnection copy;
  OpenDatabaseConnection(copy, BuildSqliteConnectString(chosen, "", 0));
  EXPECT_EQ(CountTableRows(copy, dialog.GetSelectedTableName()), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, ColumnsDlgTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
