// The BIFF8 writer: round trips through the own reader, an independent reader (xlrd) on the
// written files, and the record bytes the format fixes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/data/excel/xls_file.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/excel/biff_builder.h"
#include "tests/app/data/excel/xls_oracle.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

using testing::Bytes;
using testing::Le;
using testing::RawRecord;

// Writes sample tables to real .xls files and checks what comes back, first through the own reader
// and then through xlrd, so that an error shared by writer and reader still shows. WriteWorkbook
// finishes the file before it returns its path; ReadBack or the oracle then opens it from disk.
// FillSample supplies the cells and Describe turns a read table into lines that compare as one
// list. The xlrd tests are skipped where xlrd is not installed.
struct WriteOptions {
  std::vector<std::string> names;
  std::vector<std::string> pictures;
  bool includeGraphs = false;
};

// Writes the tables as sheets of folder/base.xls.
std::filesystem::path WriteWorkbook(const std::filesystem::path& folder, const std::string& base,
                                    const std::vector<const CSheetTable*>& tables,
                                    const WriteOptions& options) {
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.folder = folder;
  file.fileBaseName = base;
  file.workbook = std::make_unique<BiffWorkbook>(folder / (base + ".xls"), options.includeGraphs);
  file.workbook->SetOutputFolder(folder);
  file.workbook->SetSheetNames(options.names);
  file.workbook->SetPictureFiles(options.pictures);
  EXPECT_EQ(CreateBiffWorkbook(*file.workbook, prompt), 0);
  // Tables go to sheets by position, so names beyond the last table belong to sheets without
  // cells.
  for (size_t i = 0; i < tables.size(); ++i) file.WriteSheet(static_cast<int>(i), *tables[i], {3000, 4000});
  EXPECT_TRUE(file.FinishWorkbook());
  return folder / (base + ".xls");
}

// The sheet read is the one named DLKDATA, else the first visible worksheet. The caller owns the
// table; the XlsFile only borrows it and is gone on return.
std::unique_ptr<CSheetTable> ReadBack(const std::filesystem::path& folder, const std::string& base) {
  auto table = std::make_unique<CSheetTable>();
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.folder = folder;
  file.fileBaseName = base;
  file.table = table.get();
  EXPECT_TRUE(file.Open());
  return table;
}

// The cells of a table as text: "row,column:T:text", "row,column:N:number".
std::vector<std::string> Describe(const CSheetTable& table) {
  std::vector<std::string> lines;
  table.ForEachCell([&](int row, int column, const SheetCell* cell) {
    if (cell == nullptr) return;
    const std::string where = std::to_string(row) + "," + std::to_string(column) + ":";
    // Integers and doubles both become N, and GetText shortens long fractions (1/3 shows as
    // 0.333333), so full precision needs a check of its own.
    lines.push_back(where + (cell->IsText() ? "T:" + cell->text.str() : "N:" + cell->GetText()));
  });
  return lines;
}

// The table every round trip writes: texts, numbers, a percent, a blank, an excluded row and
// a hidden column, over `rows` rows.
void FillSample(CSheetTable& table, int rows) {
  for (int row = 0; row < rows; ++row) {
    // Row 0 is plain ASCII, while the later rows mix Cyrillic and Chinese, which no single 8-bit
    // code page holds.
    table.SetText(row, 0, row == 0 ? "Item \"A\"" : "Запас 库存 " + std::to_string(row));
    table.SetInteger(row, 1, row * 7);
    table.SetText(row, 2, "hidden");
    table.SetNumber(row, 3, 2.346 + row, 0, 2);
    // Percent decimals count after scaling: 0.12345 is 12.345 %, at one decimal 12.3 %, and is
    // stored as 0.123.
    table.SetPercent(row, 4, 0.12345, 0, 1);
    table.SetNumber(row, 5, 1.0 / 3.0, 0, -1);
  }
  // A formatted blank keeps its column in the output but reads back as no cell, hence the gap at
  // column 5 in the expected lines.
  auto blank = std::make_unique<SheetCell>(std::string());
  blank->kind = CellKind::FormattedBlank;
  table.PutCell(0, 6, std::move(blank));
  // With 303 characters the text is longer than a one-byte length could express.
  table.SetText(0, 7, std::string(300, 'L') + "ong");
  table.HiddenColumns().insert(2);
  // Row 1 is excluded only when a row follows it, so the one-row table tests the hidden column
  // alone.
  if (rows > 2) table.ExcludedRows().insert(1);
}

TEST(BiffWriterTest, RoundTripThroughOwnReaderClosesUpAndRounds) {
  platform::TempDir dir;
  for (const int rows : {1, 3}) {
    CSheetTable table;
    FillSample(table, rows);
    WriteWorkbook(dir.path(), "rt", {&table}, {});
    const auto read = ReadBack(dir.path(), "rt");
    // With column 2 hidden, source columns 3, 4, 5 and 7 land in 2, 3, 4 and 6.
    std::vector<std::string> expected = {"0,0:T:Item \"A\"", "0,1:N:0",
                                         "0,2:N:2.35",       "0,3:N:0.123",
                                         "0,4:N:0.333333",   "0,6:T:" + std::string(300, 'L') + "ong"};
    if (rows == 3) {
      // Row 1 is excluded: row 2 closes up to row 1; column 2 is hidden: the rest move left.
      for (const char* line :
           {"1,0:T:Запас 库存 2", "1,1:N:14", "1,2:N:4.35", "1,3:N:0.123", "1,4:N:0.333333"})
        expected.push_back(line);
    }
    EXPECT_EQ(Describe(*read), expected) << rows << " rows";
    EXPECT_DOUBLE_EQ(read->FindCell(0, 4)->number, 1.0 / 3.0); // decimals -1: unrounded
  }
}

TEST(BiffWriterTest, SeventyThousandRowsGoToTwoSheetsReadBackByName) {
  platform::TempDir dir;
  CSheetTable table;
  for (int row = 0; row < 70000; ++row) {
    table.SetInteger(row, 0, row);
    table.SetText(row, 1, "r" + std::to_string(row));
  }
  std::vector<std::unique_ptr<CSheetTable>> pages;
  ASSERT_TRUE(table.SplitIntoPages(pages));
  ASSERT_EQ(pages.size(), 2u);
  WriteWorkbook(dir.path(), "first", {pages[0].get(), pages[1].get()}, {{"DLKDATA", "Part2"}, {}, false});
  // Here DLKDATA is the second sheet, so only a choice by name finds it; in the first file the
  // first-visible rule would give the same sheet.
  WriteWorkbook(dir.path(), "second", {pages[0].get(), pages[1].get()}, {{"Part1", "DLKDATA"}, {}, false});
  const auto first = ReadBack(dir.path(), "first");
  const auto second = ReadBack(dir.path(), "second");
  EXPECT_EQ(first->GetLastRow(), kMaxPageRows - 1);
  // The first page takes 65535 rows, which leaves 4465, numbered again from 0: source row 69999
  // becomes row 4464.
  EXPECT_EQ(second->GetLastRow(), 70000 - kMaxPageRows - 1);
  EXPECT_EQ(first->FindCell(65534, 1)->text, "r65534");
  // Integers are written as NUMBER records and therefore come back as doubles.
  EXPECT_EQ(second->FindCell(0, 0)->number, 65535.0);
  EXPECT_EQ(second->FindCell(4464, 1)->text, "r69999");
}

// ---- The independent reader ----

void WriteFakePng(const std::filesystem::path& path, size_t size) {
  std::ofstream file(path, std::ios::binary);
  // The signature is 8 bytes long, so the filler starts at 8 and the file has exactly the given
  // size, provided that is at least 8.
  file << "\x89PNG\r\n\x1A\n";
  for (size_t i = 8; i < size; ++i) file.put(static_cast<char>(i * 31));
}

TEST(BiffWriterTest, XlrdReadsValuesSheetsFontsFormatsAndPalette) {
  if (!testing::HaveXlrd())
    GTEST_SKIP() << "python3-xlrd is not installed (scripts/install-deps.sh installs it)";
  platform::TempDir dir;
  CSheetTable first;
  FillSample(first, 3);
  SheetCell& blue = first.SetText(2, 8, "blue");
  blue.styled = true;
  blue.SetTextColour(0xDC1414);
  blue.SetBackground(0xABCDEF);
  CSheetTable second;
  second.SetNumber(0, 0, -4.5, 0, -1);
  WriteFakePng(dir.path() / "graph.png", 20000);
  // The same expectations hold with and without a picture, which shows that the drawing records
  // leave cells, fonts and formats alone.
  for (const bool picture : {false, true}) {
    WriteOptions options{{"Data", "Second", "Empty"}, {}, picture};
    if (picture) options.pictures = {(dir.path() / "graph.png").string(), "", ""};
    const auto path = WriteWorkbook(dir.path(), picture ? "pic" : "plain", {&first, &second}, options);
    const nlohmann::json seen = testing::RunXlsOracle(path, 100);
    ASSERT_TRUE(seen.is_object() && seen.contains("sheets")) << seen.dump();
    ASSERT_EQ(seen["sheets"].size(), 3u);
    EXPECT_EQ(seen["sheets"][0]["name"], "Data");
    EXPECT_EQ(seen["sheets"][2]["name"], "Empty");
    // Each cell is row, column, xlrd's type (1 text, 2 number), value and format index.
    EXPECT_EQ(seen["sheets"][1]["cells"][0], nlohmann::json({0, 0, 2, -4.5, 15}));
    const auto& cells = seen["sheets"][0]["cells"];
    EXPECT_EQ(cells[0], nlohmann::json({0, 0, 1, "Item \"A\"", 15}));
    EXPECT_EQ(cells[1], nlohmann::json({0, 1, 2, 0.0, 15}));
    // The flags make the test fail when a cell is absent; the checks inside the loop alone would
    // pass over it.
    bool sawLong = false;
    bool sawBlue = false;
    for (const auto& cell : cells) {
      if (cell[0] == 0 && cell[1] == 6) sawLong = cell[3] == std::string(300, 'L') + "ong";
      if (cell[3] == "blue") {
        sawBlue = true;
        // By the rule checked below, format 35 uses the font of colour 2 + (35 - 29) / 3 = 4.
        EXPECT_EQ(cell[4], 35);
      }
      if (cell[0] == 1 && cell[1] == 0) {
        EXPECT_EQ(cell[3], "Запас 库存 2");
      }
    }
    EXPECT_TRUE(sawLong);
    EXPECT_TRUE(sawBlue);
    // Fonts: BIFF index 4 does not exist, so xlrd's list has a filler there.
    const auto& fonts = seen["fonts"];
    // Seven real fonts and the filler make 8 entries, so the three coloured fonts sit at 5 to 7.
    ASSERT_EQ(fonts.size(), 8u);
    EXPECT_EQ(fonts[1]["weight"], 700);
    EXPECT_EQ(fonts[2]["underline"], 1);
    EXPECT_EQ(fonts[5]["colour"], 2);
    EXPECT_EQ(fonts[6]["colour"], 3);
    EXPECT_EQ(fonts[7]["colour"], 4);
    EXPECT_EQ(fonts[0]["name"], "Arial");
    // Cell formats: each coloured-text format uses the font of its colour.
    const auto& xfs = seen["xfs"];
    ASSERT_EQ(xfs.size(), 43u);
    // Each colour has three formats in a row: 29 to 31 use colour 2, 32 to 34 colour 3, and 35 to
    // 37 colour 4.
    for (int xf = 29; xf <= 37; ++xf) {
      const int colour = fonts[xfs[xf]["font"].get<int>()]["colour"];
      EXPECT_EQ(colour, 2 + (xf - 29) / 3) << "XF " << xf;
    }
    EXPECT_EQ(xfs[21]["fill"], 43);
    EXPECT_EQ(xfs[25]["fill"], 47);
    EXPECT_TRUE(xfs[0]["style"].get<int>() != 0);
    EXPECT_EQ(seen["palette"]["25"], nlohmann::json({203, 101, 152}));
    EXPECT_EQ(seen["palette"]["43"], nlohmann::json({198, 207, 254}));
    EXPECT_EQ(seen["palette"]["45"], nlohmann::json({247, 246, 252}));
    EXPECT_EQ(seen["palette"]["47"], nlohmann::json({224, 224, 224}));
    EXPECT_EQ(seen["palette"]["50"], nlohmann::json({60, 210, 60}));
    // Entries 8 and 63 are the ends of the range that a BIFF8 palette can redefine.
    EXPECT_EQ(seen["palette"]["8"], nlohmann::json({0, 0, 0}));
    EXPECT_EQ(seen["palette"]["63"], nlohmann::json({0x33, 0x33, 0x33}));
  }
}

TEST(BiffWriterTest, XlrdReadsBothPagesOfSeventyThousandRows) {
  if (!testing::HaveXlrd())
    GTEST_SKIP() << "python3-xlrd is not installed (scripts/install-deps.sh installs it)";
  platform::TempDir dir;
  CSheetTable table;
  // The value names its source row, and the half is exact in binary, so the first cell of the
  // second sheet must be exactly 65535.5.
  for (int row = 0; row < 70000; ++row) table.SetNumber(row, 0, row + 0.5, 0, -1);
  std::vector<std::unique_ptr<CSheetTable>> pages;
  ASSERT_TRUE(table.SplitIntoPages(pages));
  const auto path =
      WriteWorkbook(dir.path(), "big", {pages[0].get(), pages[1].get()}, {{"A", "B"}, {}, false});
  const nlohmann::json seen = testing::RunXlsOracle(path, 1);
  ASSERT_TRUE(seen.contains("sheets")) << seen.dump();
  EXPECT_EQ(seen["sheets"][0]["nrows"], 65535);
  EXPECT_EQ(seen["sheets"][1]["nrows"], 4465);
  EXPECT_EQ(seen["sheets"][1]["cells"][0][3], 65535.5);
}

} // namespace
} // namespace vantrel::app
