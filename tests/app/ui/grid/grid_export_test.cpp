// A report window saved to a workbook: the grid's cells from row 1, column 1 go into the
// cell table (percentages as fractions two decimals finer, texts in numeric cells as texts,
// styled empty cells as formatted blanks, the headings left out), the widths of every column
// but the last; the kinds with a writer of their own go through it; the grid path writes an
// xlsx sheet "DLKDATA" into the chosen file, refused with a message in a folder that takes
// no files, and the window's row maps stay as they were.
#include "app/ui/grid/grid_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/settings/data_source_types.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_window_export.h"
#include "app/document/reports/simple_report_writers.h"
#include "app/ui/grid/vt_grid_view.h"
#include "tests/app/document/item_document_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"
#include "tests/platform/command_output.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;

constexpr Colour kRed = MakeColour(200, 0, 0);
constexpr Colour kOtherFill = MakeColour(1, 2, 3);

CellStyle Numbers(int decimals, CellNumberFormat format = CellNumberFormat::Fixed) {
  CellStyle style;
  style.format = format;
  style.decimals = decimals;
  return style;
}

// Headings in row 0 and column 0; a bold highlighted text, a red number, a percentage, "NA"
// in a numeric cell, a styled empty cell, and an empty unstyled cell.
void FillGrid(GridModel& grid) {
  GridModel::LockReleased unlocked(grid);
  grid.SetRowCount(3);
  grid.SetColumnCount(3);
  grid.SetValue(0, 1, "Caption");
  grid.SetValue(1, 0, "1");
  grid.SetValue(1, 1, "Item");
  CellStyle bold;
  bold.weight = 700;
  bold.interior = kHighlightColours[3];
  grid.SetStyle(1, 1, bold);
  grid.SetNumber(1, 2, 7.1284);
  CellStyle red = Numbers(2);
  red.textColour = kRed;
  grid.SetStyle(1, 2, red);
  grid.SetNumber(2, 1, 0.1234); // shows 12.3%
  grid.SetStyle(2, 1, Numbers(1, CellNumberFormat::Percent));
  grid.SetValue(2, 2, "NA");
  grid.SetStyle(2, 2, Numbers(2));
  CellStyle fill;
  fill.interior = kOtherFill;
  grid.SetStyle(2, 3, fill);
}

TEST(GridExportTest, CellsGoOutWithTheirValuesDecimalsAndLooksWithoutTheHeadings) {
  GridModel grid;
  FillGrid(grid);
  app::CSheetTable table;
  ASSERT_TRUE(CopyGridToTable(grid, table));
  const app::SheetCell* item = table.FindCell(0, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, app::CellKind::Text);
  EXPECT_EQ(item->text, "Item");
  EXPECT_TRUE(item->emphasis);
  EXPECT_TRUE(item->styled);
  EXPECT_EQ(item->GetBackground(), kHighlightColours[3]);
  EXPECT_EQ(item->band, 3);
  const app::SheetCell* number = table.FindCell(0, 1);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->kind, app::CellKind::Double);
  EXPECT_DOUBLE_EQ(number->number, 7.13);
  EXPECT_EQ(number->decimals, 2);
  EXPECT_FALSE(number->emphasis);
  EXPECT_EQ(number->GetTextColour(), kRed);
  EXPECT_FALSE(number->styled);
  const app::SheetCell* percent = table.FindCell(1, 0);
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->kind, app::CellKind::Double);
  EXPECT_DOUBLE_EQ(percent->number, 0.123) << "12.3% goes out as the fraction";
  EXPECT_EQ(percent->decimals, 3);
  EXPECT_FALSE(percent->percent);
  const app::SheetCell* na = table.FindCell(1, 1);
  ASSERT_NE(na, nullptr);
  EXPECT_EQ(na->kind, app::CellKind::Text);
  EXPECT_EQ(na->text, "NA");
  const app::SheetCell* blank = table.FindCell(1, 2);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->kind, app::CellKind::FormattedBlank);
  EXPECT_EQ(blank->band, -1);
  EXPECT_EQ(table.FindCell(2, 2), nullptr) << "an empty cell without a look is left out";
  table.ForEachCell([](int, int, const app::SheetCell* cell) {
    EXPECT_TRUE(cell == nullptr || (cell->text != "Caption" && cell->text != "1")) << "a heading went out";
    return true;
  });
  EXPECT_EQ(table.GetFirstRow(), 0);
  EXPECT_EQ(table.GetFirstColumn(), 0);
}

TEST(GridExportTest, EveryColumnButTheLastHasItsWidthInFortiethsOfAPixel) {
  const struct {
    std::vector<int> pixels;
    std::vector<std::uint16_t> widths;
  } cases[] = {
      {{100, 50, 80}, {4000, 2000}},
      {{120}, {}},
      {{2000, 10}, {65520}}, // as wide as a 16-bit width goes
      {{0, 64, 7}, {0, 2560}},
  };
  for (const auto& c : cases) {
    GridModel grid;
    grid.SetColumnCount(static_cast<int>(c.pixels.size()));
    for (std::size_t i = 0; i < c.pixels.size(); ++i)
      grid.SetColumnWidth(static_cast<int>(i) + 1, c.pixels[i]);
    std::vector<std::uint16_t> widths = {1, 2, 3};
    ASSERT_TRUE(GetExportColumnWidths(grid, widths));
    EXPECT_EQ(widths, c.widths) << c.pixels.size() << " columns";
  }
}

class SaveReportWindowTest : public vantrel::testing::ItemDocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeItemDocument(2, 0);
    // The numeric output in database mode has no file writer: its grid is saved.
    doc_->Options().ReportDataMode = kDataSourceOdbc;
    view_ = std::make_unique<CVTGridView>(*doc_, kViewKindNumericOutput, grid_, window_);
    FillGrid(grid_);
    grid_.SetColumnWidth(1, 102);
    grid_.SetColumnWidth(2, 51);
    fs::create_directories(output_);
  }
  CViewSlot& Slot() { return GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindNumericOutput); }

  std::unique_ptr<CScriptDoc> doc_;
  GridModel grid_;
  RecordingReportWindow window_;
  std::unique_ptr<CVTGridView> view_;
};

// Read back by openpyxl: the sheet's name, each cell's coordinate, type and value, and the
// widths the sheet sets (102 and 51 pixels; column C keeps the default).
TEST_F(SaveReportWindowTest, TheGridPathWritesTheSheetTheWindowShows) {
  if (!platform::workbook::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl missing";
  const fs::path file = output_ / "Numeric.xlsx";
  dialogs_->saveFileName = file.string();
  Slot().rowItems = {{2, 1}};
  Slot().rowPeriods = {{2, 40}};
  ASSERT_TRUE(OnSaveToExcel(*view_));
  ASSERT_EQ(dialogs_->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs_->saveRequests[0].defaultExtension, "xlsx");
  EXPECT_EQ(dialogs_->savedFiles, std::vector<std::string>{file.string()}) << "the file-saved box follows";
  EXPECT_EQ(doc_->Options().OutputDirectory, output_.string());
  EXPECT_EQ(Slot().rowItems, (std::map<int, int>{{2, 1}}));
  EXPECT_EQ(Slot().rowPeriods, (std::map<int, int>{{2, 40}}));
  const std::string script =
      "import openpyxl,sys\n"
      "b=openpyxl.load_workbook(sys.argv[1])\n"
      "s=b.worksheets[0]\n"
      "print(b.sheetnames)\n"
      "for r in s.iter_rows():\n"
      "  for c in r:\n"
      "    if c.value is not None: print(c.coordinate,c.data_type,repr(c.value))\n"
      "print(sorted((k,d.min,d.max,round(d.width,2)) for k,d in s.column_dimensions.items() if "
      "d.customWidth))\n";
  std::ofstream(output_ / "read.py") << script;
  const std::string seen = platform::ReadCommandOutput("/usr/bin/python3 '" + (output_ / "read.py").string() +
                                                       "' '" + file.string() + "'");
  EXPECT_EQ(seen,
            "['DLKDATA']\n"
            "A1 s 'Item'\n"
            "B1 n 7.13\n"
            "A2 n 0.123\n"
            "B2 s 'NA'\n"
            "[('A', 1, 1, 16.0), ('B', 2, 2, 8.0)]\n");
}

// The kinds that have a writer of their own do not copy the grid.
TEST_F(SaveReportWindowTest, KindsWithAWriterOfTheirOwnExportThroughIt) {
  const struct {
    int kind;
    int dataMode;
    bool writer;
  } cases[] = {
      {kViewKindForecastReport, kDataSourceOdbc, true},
      {kViewKindTrackingReport, kDataSourceOdbc, true},
      {kViewKindOverrideReport, kDataSourceOdbc, true},
      {kViewKindOutlierReport, kDataSourceOdbc, true},
      {kViewKindItemReport, kDataSourceOdbc, true},
      {7, kDataSourceOdbc, true},
      {22, kDataSourceOdbc, true},
      {kViewKindNumericOutput, kDataSourceXls, true},
      {kViewKindNumericOutput, kDataSourceXlsx, true},
      {kViewKindNumericOutput, kDataSourceCsv, true},
      {kViewKindNumericOutput, kDataSourceOdbc, false},
      {10, kDataSourceXlsx, false},
      {26, kDataSourceXlsx, false},
  };
  for (const auto& c : cases) {
    doc_->Options().ReportDataMode = c.dataMode;
    EXPECT_EQ(ExportsThroughReportWriter(*doc_, c.kind), c.writer) << c.kind << " mode " << c.dataMode;
  }
  // The outlier report goes through its writer (which has nothing to write in an empty
  // project): the grid is never copied and the row maps stay. The document has the writers
  // the program gives each of its documents.
  RunAsBatch();
  const auto batch = MakeDocumentWithOwnItems();
  RegisterSimpleReportWriters(batch->ReportWriters());
  GetOrInsertViewSlot(batch->ProjectSettings().views, kViewKindOutlierReport).rowItems = {{3, 0}};
  bool copied = false;
  SaveReportWindowToExcel(*batch, kViewKindOutlierReport,
                          [&copied](app::CSheetTable&, std::vector<std::uint16_t>&) { copied = true; });
  EXPECT_FALSE(copied);
  EXPECT_EQ(GetOrInsertViewSlot(batch->ProjectSettings().views, kViewKindOutlierReport).rowItems,
            (std::map<int, int>{{3, 0}}));
}

TEST_F(SaveReportWindowTest, DecliningToCommitTheOverrideEditsEndsTheCommand) {
  doc_->OverrideEditing().MarkEditsUncommitted();
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  dialogs_->saveFileName = (output_ / "Numeric.xlsx").string();
  EXPECT_TRUE(OnSaveToExcel(*view_));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find("not committed"), std::string::npos);
  EXPECT_TRUE(dialogs_->saveRequests.empty());
  EXPECT_FALSE(fs::exists(output_ / "Numeric.xlsx"));
}

// A folder that takes no files: the message names the file, nothing is left there, the
// project's output folder stays.
TEST_F(SaveReportWindowTest, AFolderWithoutWritePermissionIsRefusedWithItsMessage) {
  fs::path folder = output_ / "locked";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // A user who may write anywhere gets a folder of the kernel's that nobody writes into.
  if (::access(folder.c_str(), W_OK) == 0) folder = "/proc/sys";
  const fs::path file = folder / "Numeric.xlsx";
  dialogs_->saveFileName = file.string();
  doc_->Options().OutputDirectory = "/kept";
  EXPECT_FALSE(OnSaveToExcel(*view_));
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text,
            "Error 24.  Error in opening or writing file " + file.string() + ".");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(doc_->Options().OutputDirectory, "/kept");
  EXPECT_TRUE(dialogs_->savedFiles.empty());
  fs::permissions(output_ / "locked", fs::perms::owner_all);
}

} // namespace
} // namespace vantrel::ui
