#include "app/data/workbook/table_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/core/settings/app_settings.h"
#include "platform/locale/locale_info.h"
#include "platform/workbook/workbook.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::app {
namespace {

namespace wb = platform::workbook;
using platform::TempDir;

class TableExportTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::LocaleInfo::Instance().SetOverrides({".", ",", ","});
    folder_ = dir_.path().string();
  }
  void TearDown() override {
    platform::LocaleInfo::Instance().SetOverrides({});
    SetXlsExportWriter({});
    GetAppSettings().Options.WriteUTF8BOM = 0;
  }
  bool Export(std::string fileName, const CSheetTable& table, std::string_view sheetName = "") {
    return ExportTableToExcel(options_, false, folder_, fileName, "xlsx", 65001, table, {}, sheetName, {});
  }
  TempDir dir_;
  std::string folder_;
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
  GetAppSettings().Options.WriteUTF8BOM = 1;
  ASSERT_TRUE(Export("out.txt", table));
  EXPECT_TRUE(wb::testing::ReadFileBytes(dir_.path() / "out.txt").starts_with("\xEF\xBB\xBF"));
  std::string name = "out.txt";
  ASSERT_TRUE(ExportTableToExcel(options_, false, folder_, name, "txt", 1252, table, {}, "", {}));
  EXPECT_FALSE(wb::testing::ReadFileBytes(dir_.path() / "out.txt").starts_with("\xEF\xBB\xBF"));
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
  SaveFileChooser previous = SetSaveFileChooser([](const SaveFileRequest& request) {
    EXPECT_EQ(request.initialName, "asked");
    return std::optional<std::filesystem::path>();
  });
  EXPECT_FALSE(ExportTableToExcel(options_, true, folder_, name, "csv", 65001, table, {}, "", {}));
  SetSaveFileChooser(
      [&](const SaveFileRequest&) { return std::optional(dir_.path() / "no-folder" / "x.csv"); });
  EXPECT_FALSE(ExportTableToExcel(options_, true, folder_, name, "csv", 65001, table, {}, "", {}));
  SetSaveFileChooser([&](const SaveFileRequest&) { return std::optional(dir_.path() / "chosen.csv"); });
  EXPECT_TRUE(ExportTableToExcel(options_, true, folder_, name, "csv", 65001, table, {}, "", {}));
  EXPECT_EQ(name, "chosen.csv");
  SetSaveFileChooser(previous);
  // No leftover temporary files.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().string().find(".csv."), std::string::npos) << entry.path();
}

TEST_F(TableExportTest, XlsGoesThroughThePluggedWriter) {
  CSheetTable small;
  for (int row = 0; row < 100; ++row) small.SetInteger(row, 0, row);
  EXPECT_FALSE(Export("book.xls", small)); // no writer plugged in
  std::vector<std::string> names;
  std::size_t pages = 0;
  SetXlsExportWriter([&](XlsExportRequest& request) {
    names = request.sheetNames;
    pages = request.pages.size();
    EXPECT_EQ(request.path.filename(), "book.XLS");
  });
  ASSERT_TRUE(Export("book.xls", small, "Data"));
  EXPECT_EQ(names, (std::vector<std::string>{"Data"}));
  CSheetTable large;
  for (int row = 0; row < 70000; ++row) large.SetInteger(row, 0, row);
  ASSERT_TRUE(Export("book.xls", large));
  EXPECT_EQ(pages, 2u);
  EXPECT_EQ(names, (std::vector<std::string>{"Untitled0", "Untitled1"}));
  EXPECT_EQ(large.KeyCount(), 70000u); // split from a copy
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
