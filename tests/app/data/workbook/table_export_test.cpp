#include "app/data/workbook/table_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <tuple>

#include "app/core/settings/app_settings.h"
#include "app/data/excel/xls_file.h"
#include "app/data/workbook/sheet_writers.h"
#include "app/data/workbook/workbook_save_queue.h"
#include "platform/locale/locale_info.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/workbook/workbook.h"
#include "tests/app/data/excel/xls_oracle.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::app {
namespace {

namespace wb = platform::workbook;
using platform::TempDir;

// Table cell (r, c) in sheet row r, column c, with ten rows of height.
class SamePlaces final : public CellPlacement {
 public:
  std::optional<std::pair<int, int>> Place(const CellKey& key) const override {
    return std::pair{key.row, key.column};
  }
  int LastHeightRow() const override { return 9; }
};

class TableExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::LocaleInfo::Instance().SetOverrides({".", ",", ","});
    folder_ = dir_.path().string();
  }
  void TearDown() override { platform::LocaleInfo::Instance().SetOverrides({}); }
  bool Export(std::string fileName, const CSheetTable& table, std::string_view sheetName = "") {
    return ExportTableToExcel(ExportDialogs(prompt_), options_, false, folder_, fileName, "xlsx", 65001,
                              table, {}, sheetName, {});
  }
  TempDir dir_;
  std::string folder_;
  platform::RecordingUserPrompt prompt_;
  ExportOptions options_;
};

TEST_F(TableExportTest, XlsxOffsetsMarksAndTheCallersTable) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "Item");
  table.SetText(0, 1, "hidden");
  table.SetNumber(1, 0, 2.5, 0, 1);
  table.SetNumber(2, 0, 99, 0, 0);
  table.SetText(3, 0, "last");
  table.ExcludedRows() = {2};
  table.HiddenColumns() = {1};
  ASSERT_TRUE(Export("Out.XLSX", table));
  const auto file = dir_.path() / "Out.xlsx";
  EXPECT_EQ(options_.resultPath, file.string());
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(0);
  EXPECT_EQ(sheet.Name(), "Untitled");
  EXPECT_EQ(sheet.ReadText(0, 0), "Item"); // table cell (0, 0) in A1
  EXPECT_EQ(sheet.ReadNumber(1, 0), 2.5);
  EXPECT_EQ(sheet.ReadText(2, 0), "last"); // the excluded row is left out
  EXPECT_EQ(sheet.LastColumn(), 0);        // so is the hidden column
  EXPECT_TRUE(loaded.book->Creator().starts_with("Vantrel v"));
  // The caller's table is as it was.
  EXPECT_EQ(table.ExcludedRows(), (std::set<int>{2}));
  EXPECT_EQ(table.HiddenColumns(), (std::set<int>{1}));
  EXPECT_EQ(table.FindCell(2, 0)->number, 99);
  EXPECT_EQ(table.FindCell(0, 1)->text, "hidden");
  EXPECT_EQ(table.GetFirstRow(), 0);
}

// Exports the table as .xlsx and compares the sheet, cell by cell, with the one written from
// the rearranged copy; gives the exported sheet's last row.
int ExpectSheetOfRearrangedCopy(ExportOptions& options, std::string folder, const CSheetTable& table) {
  const std::vector<std::uint16_t> widths = {1000, 2000, 3000, 4000};
  std::string name = "placed.xlsx";
  platform::RecordingUserPrompt prompt;
  EXPECT_TRUE(ExportTableToExcel(ExportDialogs(prompt), options, false, folder, name, "xlsx", 65001, table,
                                 widths, "S", {}));
  KitWorkbook reference(std::make_unique<wb::Workbook>());
  std::unique_ptr<CSheetTable> copy = CopySheetTable(table);
  copy->InsertColumns(0, 1);
  copy->InsertRows(0, 1);
  copy->RemoveExcludedRows();
  copy->RemoveHiddenColumns();
  EXPECT_TRUE(WriteFormattedWorksheet(reference, "S", *copy, widths, {}));
  EXPECT_TRUE(reference.book->Save(std::filesystem::path(folder) / "reference.xlsx"));

  const wb::LoadResult got = wb::Workbook::Load(std::filesystem::path(folder) / "placed.xlsx");
  const wb::LoadResult expected = wb::Workbook::Load(std::filesystem::path(folder) / "reference.xlsx");
  if (!got.book || !expected.book) {
    ADD_FAILURE() << got.error << expected.error;
    return -2;
  }
  const wb::Worksheet& a = *got.book->GetSheet(0);
  const wb::Worksheet& b = *expected.book->GetSheet(0);
  EXPECT_EQ(a.LastRow(), b.LastRow());
  EXPECT_EQ(a.LastColumn(), b.LastColumn());
  for (int row = 0; row <= b.LastRow() + 2; ++row) {
    EXPECT_EQ(a.RowHeight(row), b.RowHeight(row)) << row;
    for (int column = 0; column <= b.LastColumn() + 1; ++column) {
      EXPECT_EQ(a.GetCellType(row, column), b.GetCellType(row, column)) << row << "," << column;
      EXPECT_EQ(a.ReadText(row, column), b.ReadText(row, column)) << row << "," << column;
      EXPECT_EQ(a.ReadNumber(row, column), b.ReadNumber(row, column)) << row << "," << column;
      EXPECT_EQ(a.GetCellFormat(row, column), b.GetCellFormat(row, column)) << row << "," << column;
      if (row == 0) {
        EXPECT_EQ(a.ColumnWidth(column), b.ColumnWidth(column)) << column;
      }
    }
  }
  return a.LastRow();
}

// The export writes the caller's table in place of a rearranged copy (a row and a column
// inserted in front, excluded rows and hidden columns removed); the sheet must be the one
// the copy gives, also where marks lie outside the cells or cover the last row.
TEST_F(TableExportTest, XlsxGivesTheSheetOfTheRearrangedCopy) {
  CSheetTable table(NumberCharacters{".", ","});
  for (int row = 0; row < 9; ++row) {
    table.SetText(row, 0, "r" + std::to_string(row));
    table.SetNumber(row, 2, row * 1.25, 0, row % 3);
    table.SetInteger(row, 3, row);
  }
  table.SetText(4, 5, "only in an excluded row");
  table.SetText(1, 1, "hidden");
  SheetCell& styled = table.SetText(2, 4, "styled");
  styled.styled = true;
  styled.emphasis = true;
  styled.SetBackground(0x3366C6);
  table.SetNumber(3, 4, 0.125, 0, 1).percent = true;
  table.PutCell(7, 3, nullptr);
  table.PutCell(9, 6, nullptr); // a key without a cell after the last row
  table.ExcludedRows() = {-3, 0, 4, 8, 20};
  table.HiddenColumns() = {1, 5, 9};
  EXPECT_EQ(ExpectSheetOfRearrangedCopy(options_, folder_, table), 5);

  // A hidden column left of every cell that stays, but not of the excluded rows' cells:
  // the copy's columns close up over the cells that remain, so it does not count.
  CSheetTable narrow;
  narrow.SetText(0, 0, "excluded");
  narrow.SetText(1, 2, "a");
  narrow.SetInteger(1, 3, 4);
  narrow.ExcludedRows() = {0};
  narrow.HiddenColumns() = {1};
  EXPECT_EQ(ExpectSheetOfRearrangedCopy(options_, folder_, narrow), 0);
}

// A table handed over goes onto the sheet a row at a time and is gone afterwards; the file
// is byte for byte the one the caller's table gives, marks, looks and widths included, also
// for a table over several blocks of cells. A file that cannot be written fails with the
// message and leaves nothing.
TEST_F(TableExportTest, AHandedOverTableGivesTheSameXlsxBytesAndIsReleased) {
  CSheetTable table(NumberCharacters{".", ","});
  for (int row = 0; row < 1500; ++row) {
    table.SetText(row, 0, "item " + std::to_string(row % 700));
    table.SetNumber(row, 1, row * 1.25, 0, row % 3);
    table.SetInteger(row, 2, row);
    if (row % 97 == 0) table.SetNumber(row, 3, 0.125, 0, 1).percent = true;
  }
  SheetCell& styled = table.SetText(2, 4, "styled");
  styled.styled = true;
  styled.emphasis = true;
  styled.SetBackground(0x3366C6);
  table.PutCell(7, 3, nullptr);
  table.PutCell(1600, 6, nullptr);
  table.ExcludedRows() = {-3, 0, 4, 800, 1499};
  table.HiddenColumns() = {2, 9};
  const std::vector<std::uint16_t> widths = {1000, 2000, 3000, 4000};
  std::string whole = "whole.xlsx";
  ASSERT_TRUE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, folder_, whole, "xlsx", 65001,
                                 table, widths, "S", {}));
  std::string handed = "handed.xlsx";
  ASSERT_TRUE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, folder_, handed, "xlsx", 65001,
                                 CopySheetTable(table), widths, "S", {}));
  EXPECT_EQ(options_.resultPath, (dir_.path() / "handed.xlsx").string());
  const std::string bytes = wb::testing::ReadFileBytes(dir_.path() / "whole.xlsx");
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_TRUE(bytes == wb::testing::ReadFileBytes(dir_.path() / "handed.xlsx"));

  // The sheet writer itself: the table holds no cell afterwards.
  KitWorkbook holder(std::make_unique<wb::Workbook>());
  std::unique_ptr<CSheetTable> copy = CopySheetTable(table);
  ASSERT_TRUE(MoveTableToWorksheet(holder, "S", *copy, widths, {}, SamePlaces{}));
  EXPECT_TRUE(copy->IsEmpty());
  EXPECT_EQ(holder.book->GetSheet(0)->ReadText(1499, 0), "item 99");
  EXPECT_EQ(holder.book->GetSheet(0)->ReadNumber(1499, 2), 1499);
  EXPECT_EQ(holder.book->GetSheet(0)->RowHeight(9), 12.5);

  std::string unwritable = "x.xlsx";
  std::string missing = (dir_.path() / "no-folder").string();
  EXPECT_FALSE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, missing, unwritable, "xlsx", 65001,
                                  CopySheetTable(table), widths, "S", {}));
  ASSERT_FALSE(prompt_.Messages().empty());
  EXPECT_NE(prompt_.Messages().back().text.find("Error 24."), std::string::npos)
      << prompt_.Messages().back().text;
  EXPECT_TRUE(options_.resultPath.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "no-folder"));
}

// A table handed over while the options save workbooks aside: the export returns once the
// sheet holds the table, the queue's thread writes the same bytes as a save before returning,
// and a file that cannot be written is known only when the queue finishes, which names it;
// telling the user is the caller's part.
TEST_F(TableExportTest, AWorkbookSavedAsideGivesTheSameBytesAndItsFailureAtTheFinish) {
  CSheetTable table(NumberCharacters{".", ","});
  for (int row = 0; row < 3000; ++row) {
    table.SetText(row, 0, "item " + std::to_string(row % 900));
    table.SetNumber(row, 1, row * 0.75, 0, row % 3);
  }
  std::string whole = "whole.xlsx";
  ASSERT_TRUE(Export(whole, table, "S"));

  WorkbookSaveQueue queue;
  options_.saveAside = &queue;
  std::string aside = "aside.xlsx";
  ASSERT_TRUE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, folder_, aside, "xlsx", 65001,
                                 CopySheetTable(table), {}, "S", {}));
  EXPECT_EQ(options_.resultPath, (dir_.path() / "aside.xlsx").string());
  std::string unwritable = "x.xlsx";
  std::string missing = (dir_.path() / "no-folder").string();
  EXPECT_TRUE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, missing, unwritable, "xlsx", 65001,
                                 CopySheetTable(table), {}, "S", {}));
  EXPECT_TRUE(queue.HasSaves());

  const std::vector<std::filesystem::path> failed = queue.Finish();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed.front(), dir_.path() / "no-folder" / "x.xlsx");
  EXPECT_FALSE(queue.HasSaves());
  EXPECT_TRUE(prompt_.Messages().empty());
  EXPECT_TRUE(wb::testing::ReadFileBytes(dir_.path() / "aside.xlsx") ==
              wb::testing::ReadFileBytes(dir_.path() / "whole.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "no-folder"));

  // A table the caller keeps is saved before the export returns, saving aside or not.
  std::string kept = "kept.xlsx";
  ASSERT_TRUE(Export(kept, table, "S"));
  EXPECT_FALSE(queue.HasSaves());
  EXPECT_TRUE(wb::testing::ReadFileBytes(dir_.path() / "kept.xlsx") ==
              wb::testing::ReadFileBytes(dir_.path() / "whole.xlsx"));
}

TEST_F(TableExportTest, DelimitedTextQuotingSeparatorAndMark) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "say \"hi\"");
  table.SetText(0, 1, "a,b");
  table.SetNumber(0, 2, 1.256, 0, 2);
  table.SetInteger(0, 3, 7);
  table.SetText(1, 1, "plain");
  struct Case {
    bool all, needed;
    std::string separator;
    std::string expected;
  };
  const Case cases[] = {
      {false, false, ",", "say \"\"hi\"\",a,b,1.26,7\r\n,plain,,\r\n"},
      {false, true, ",", "\"say \"\"hi\"\"\",\"a,b\",1.26,7\r\n,plain,,\r\n"},
      {true, false, ",", "\"say \"\"hi\"\"\",\"a,b\",1.26,7\r\n,\"plain\",,\r\n"},
      {false, true, ";", "\"say \"\"hi\"\"\";a,b;1.26;7\r\n;plain;;\r\n"},
  };
  for (const Case& c : cases) {
    platform::LocaleInfo::Instance().SetOverrides({".", ",", c.separator});
    options_.quoteAllText = c.all;
    options_.quoteWhenNeeded = c.needed;
    ASSERT_TRUE(Export("out.csv", table));
    EXPECT_EQ(wb::testing::ReadFileBytes(dir_.path() / "out.csv"), c.expected)
        << c.all << c.needed << c.separator;
  }
  options_.utf8ByteOrderMark = true;
  ASSERT_TRUE(Export("out.txt", table));
  EXPECT_TRUE(wb::testing::ReadFileBytes(dir_.path() / "out.txt").starts_with("\xEF\xBB\xBF"));
  std::string name = "out.txt";
  ASSERT_TRUE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, folder_, name, "txt", 1252, table,
                                 {}, "", {}));
  EXPECT_FALSE(wb::testing::ReadFileBytes(dir_.path() / "out.txt").starts_with("\xEF\xBB\xBF"));
}

TEST(TableExportOptions, TheSettingsGiveTheGraphsAndTheByteOrderMark) {
  CAppSettings settings;
  settings.Options.ReportSettings.InclGraph = 0;
  settings.Options.WriteUTF8BOM = 0;
  EXPECT_FALSE(ExportOptionsOf(settings).includeGraphs);
  EXPECT_FALSE(ExportOptionsOf(settings).utf8ByteOrderMark);
  settings.Options.ReportSettings.InclGraph = 1;
  settings.Options.WriteUTF8BOM = 1;
  EXPECT_TRUE(ExportOptionsOf(settings).includeGraphs);
  EXPECT_TRUE(ExportOptionsOf(settings).utf8ByteOrderMark);
  EXPECT_FALSE(ExportOptionsOf(settings).quoteAllText);
}

TEST_F(TableExportTest, OtherExtensionsAndFailuresLeaveFilesAlone) {
  CSheetTable table;
  table.SetText(0, 0, "x");
  std::ofstream(dir_.path() / "keep.pdf") << "old content";
  EXPECT_FALSE(Export("keep.pdf", table));
  EXPECT_TRUE(options_.resultPath.empty());
  EXPECT_EQ(wb::testing::ReadFileBytes(dir_.path() / "keep.pdf"), "old content");
  EXPECT_FALSE(Export("new.pdf", table));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "new.pdf"));
  // Asking: a cancelled question, and a chosen file that cannot be written.
  std::string name = "asked.csv";
  const ExportDialogs cancelled(prompt_, [](const SaveFileRequest& request) {
    EXPECT_EQ(request.initialName, "asked");
    return std::optional<std::filesystem::path>();
  });
  EXPECT_FALSE(ExportTableToExcel(cancelled, options_, true, folder_, name, "csv", 65001, table, {}, "", {}));
  const ExportDialogs unwritable(
      prompt_, [&](const SaveFileRequest&) { return std::optional(dir_.path() / "no-folder" / "x.csv"); });
  EXPECT_FALSE(
      ExportTableToExcel(unwritable, options_, true, folder_, name, "csv", 65001, table, {}, "", {}));
  const ExportDialogs chosen(
      prompt_, [&](const SaveFileRequest&) { return std::optional(dir_.path() / "chosen.csv"); });
  EXPECT_TRUE(ExportTableToExcel(chosen, options_, true, folder_, name, "csv", 65001, table, {}, "", {}));
  EXPECT_EQ(name, "chosen.csv");
  // No leftover temporary files.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().string().find(".csv."), std::string::npos) << entry.path();
}

// The table as read back from folder/base.xls by the own reader (the first visible sheet).
std::unique_ptr<CSheetTable> ReadXls(const std::filesystem::path& folder, const std::string& base) {
  auto table = std::make_unique<CSheetTable>();
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.folder = folder;
  file.fileBaseName = base;
  file.table = table.get();
  EXPECT_TRUE(file.Open()) << base;
  return table;
}

TEST_F(TableExportTest, XlsWritesOneSheetPerPageOfRows) {
  CSheetTable small(NumberCharacters{".", ","});
  for (int row = 0; row < 100; ++row) small.SetInteger(row, 0, row * 3);
  small.SetText(0, 1, "hidden");
  small.SetText(1, 2, "Zeile \"2\"");
  small.HiddenColumns() = {1};
  small.ExcludedRows() = {50};
  ASSERT_TRUE(Export("book.xls", small, "Data"));
  const auto file = dir_.path() / "book.xls";
  EXPECT_EQ(options_.resultPath, file.string());
  auto read = ReadXls(dir_.path(), "book");
  EXPECT_EQ(read->GetLastRow(), 98) << "the excluded row is closed up";
  EXPECT_EQ(read->FindCell(49, 0)->GetText(), "147");
  EXPECT_EQ(read->FindCell(50, 0)->GetText(), "153");
  EXPECT_EQ(read->FindCell(1, 1)->text, "Zeile \"2\"") << "the hidden column is left out";
  EXPECT_EQ(small.HiddenColumns(), (std::set<int>{1})) << "the caller's table is unchanged";

  CSheetTable large;
  for (int row = 0; row < 70000; ++row) large.SetInteger(row, 0, row);
  large.SetText(69999, 1, "last");
  ASSERT_TRUE(Export("big.xls", large));
  EXPECT_EQ(large.KeyCount(), 70001u) << "split from a copy";
  read = ReadXls(dir_.path(), "big");
  EXPECT_EQ(read->GetLastRow(), 65534);
  EXPECT_EQ(read->FindCell(65534, 0)->GetText(), "65534");

  // A workbook that cannot be created is a failed export, told once (by the writer).
  {
    std::string missingFolder = (dir_.path() / "no-such-folder").string();
    std::string target = "lost.xls";
    options_.resultPath = "stale";
    EXPECT_FALSE(ExportTableToExcel(ExportDialogs(prompt_), options_, false, missingFolder, target, "xls",
                                    65001, small, {}, "", {}));
    EXPECT_TRUE(options_.resultPath.empty());
  }
  EXPECT_EQ(prompt_.Messages().size(), 1u);

  if (!testing::HaveXlrd())
    GTEST_SKIP() << "python3-xlrd is not installed (scripts/install-deps.sh installs it)";
  for (const auto& [name, sheets, rows] :
       {std::tuple{"book", std::vector<std::string>{"Data"}, std::vector<int>{99}},
        std::tuple{"big", std::vector<std::string>{"Untitled0", "Untitled1"},
                   std::vector<int>{65535, 4465}}}) {
    const nlohmann::json seen = testing::RunXlsOracle(dir_.path() / (std::string(name) + ".xls"), 1);
    ASSERT_TRUE(seen.is_object() && seen.contains("sheets")) << seen.dump();
    ASSERT_EQ(seen["sheets"].size(), sheets.size()) << name;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_EQ(seen["sheets"][i]["name"], sheets[i]);
      EXPECT_EQ(seen["sheets"][i]["nrows"], rows[i]);
    }
  }
  const nlohmann::json seen = testing::RunXlsOracle(dir_.path() / "big.xls", 5000);
  EXPECT_EQ(seen["sheets"][1]["cells"][0], nlohmann::json({0, 0, 2, 65535.0, 15}));
  EXPECT_EQ(seen["sheets"][1]["cells"].back(), nlohmann::json({4464, 1, 1, "last", 15}));
}

// A file the layer writes opens in LibreOffice and gives the same cells.
TEST_F(TableExportTest, OpensInLibreOffice) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "LibreOffice (soffice) is not installed; the check runs where it is";
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "Item");
  table.SetNumber(0, 1, 2.5, 0, 1);
  table.SetText(1, 0, "B");
  table.SetInteger(1, 1, 3);
  ASSERT_TRUE(Export("lo.xlsx", table, "DLKDATA"));
  const std::string command = "cd " + dir_.path().string() + " && HOME=" + dir_.path().string() +
                              " soffice --headless --convert-to csv lo.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(wb::testing::ReadFileBytes(dir_.path() / "lo.csv"), "Item,2.5\nB,3\n");
}

} // namespace
} // namespace vantrel::app
