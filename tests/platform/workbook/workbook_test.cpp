/*
 * Drives the workbook kit from both ends: packages put together from raw XML parts are loaded and
 * read cell by cell, and workbooks filled through the API are saved, unzipped and loaded again.
 * Files go into a TempDir of the test that writes them, so tests share only constant fixture data.
 * Load returns a result that holds a book or, on refusal, an error text, which is why loaded.book
 * is checked before anything is read from it. Rows, columns and sheets count from 0, so cell B2 is
 * (1, 1).
 */
#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/workbook/xlsx_text.h"
#include "platform/workbook/zip_parts.h"
#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace wb = vantrel::platform::workbook;
using vantrel::platform::TempDir;
using wb::CellType;
using wb::testing::ForeignWorkbookParts;

namespace {

// Made once at start-up; the round-trip test expects exactly these bytes back from the saved media
// part.
const std::string kPng = wb::testing::MakePng(4, 3);

// Keyed by name, so the archive's order is lost and a repeated name would keep only its last
// bytes. Tests that need the order call ReadZipFile themselves.
std::map<std::string, std::string> PartsOf(const std::filesystem::path& file) {
  std::vector<wb::ZipPart> parts;
  std::string error;
  EXPECT_TRUE(wb::ReadZipFile(file, {}, parts, error)) << error;
  std::map<std::string, std::string> byName;
  for (auto& part : parts) byName[part.name] = std::move(part.bytes);
  return byName;
}

// Comparing whole archives also catches differences in headers, part order and compression, which
// PartsOf cannot show.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path WriteForeign(const TempDir& dir) {
  const auto file = dir.path() / "foreign.xlsm";
  std::string error;
  // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, so it cannot stand in
  // a function that returns one.
  EXPECT_TRUE(wb::WriteZipFile(file, ForeignWorkbookParts(), error)) << error;
  return file;
}

TEST(WorkbookText, EscapesAndReferences) {
  EXPECT_EQ(wb::DecodeEscapes("a_x000D_b"), "a\rb");
  // _x005F_ stands for an underscore. Decoding must carry on behind it and not join that
  // underscore to "x0041_", which would turn the text into "A".
  EXPECT_EQ(wb::DecodeEscapes("_x005F_x0041_"), "_x0041_");
  EXPECT_EQ(wb::DecodeEscapes("_xD83D__xDE00_"), "\xF0\x9F\x98\x80"); // a surrogate pair
  // Without four hex digits it is no escape, and the text stays as it is.
  EXPECT_EQ(wb::DecodeEscapes("_x00zz_"), "_x00zz_");
  std::string out;
  // The reverse direction: a carriage return and a control character become escapes, and text that
  // already looks like an escape has its underscore escaped, so that reading gives the same text
  // back.
  wb::AppendXmlText(out, "a<b&\"\r_x0041_\x01");
  EXPECT_EQ(out, "a&lt;b&amp;&quot;_x000D__x005F_x0041__x0001_");
  EXPECT_EQ(wb::FormatCellReference(0, 0), "A1");
  // Both numbers count from 0: column 27 is the second after the 26 single letters, A to Z, hence
  // AB, and row 2 is written as 3.
  EXPECT_EQ(wb::FormatCellReference(2, 27), "AB3");
  int row = -1;
  int column = -1;
  EXPECT_TRUE(wb::ParseCellReference("$AB$3", row, column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 27);
  // The last two limits are missed by one: XFE is column 16385 where XFD, 16384, is the last, and
  // row 1048577 follows the last row. Row numbers start at 1, so A0 fails as well.
  for (const char* bad : {"", "A", "3", "A0", "XFE1", "A1048577", "A1x"})
    EXPECT_FALSE(wb::ParseCellReference(bad, row, column)) << bad;
}

TEST(WorkbookSheetNames, ThirtyOneCharacterRule) {
  struct Case {
    std::string name;
    std::optional<std::string> expected;
  };
  // Too long a name is shortened, but a forbidden character or a leading apostrophe gives no name
  // at all instead of a repaired one. The accented case keeps 31 characters, which are 32 bytes,
  // so a cut by bytes would split the last letter.
  const Case cases[] = {
      {"DLKDATA", "DLKDATA"},
      {std::string(40, 'x'), std::string(31, 'x')},
      {std::string(30, 'x') + "\xC3\xA9\xC3\xA9", std::string(30, 'x') + "\xC3\xA9"}, // cut by characters
      {"", std::nullopt},
      {"a/b", std::nullopt},
      {"a[1]", std::nullopt},
      {"what?", std::nullopt},
      {"'quoted", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::MakeSheetName(c.name), c.expected) << c.name;
  wb::Workbook book;
  ASSERT_NE(book.AddSheet("Data"), nullptr);
  EXPECT_EQ(book.AddSheet("DATA"), nullptr); // names differ in more than case
  EXPECT_EQ(book.AddSheet("bad:name"), nullptr);
}

TEST(WorkbookDates, DatePackGivesSerialsOrNothing) {
  EXPECT_EQ(wb::DatePack(2020, 1, 1), 43831.0); // Excel shows 43831 for 1 January 2020
  // Counted from 1899-12-30: 2 days to 1 January, 31 for January and 28 for February make 61.
  EXPECT_EQ(wb::DatePack(1900, 3, 1), 61.0);
  // Fields that form no date give no value, so a caller cannot mistake the outcome for a serial
  // number.
  EXPECT_EQ(wb::DatePack(-1, -1, -1), std::nullopt);
  EXPECT_EQ(wb::DatePack(2021, 2, 29), std::nullopt);
}

TEST(WorkbookRead, ForeignWorkbookCellsAndFormats) {
  TempDir dir;
  // The TempDir must outlive the load, since the file is written into it here.
  wb::LoadResult loaded = wb::Workbook::Load(WriteForeign(dir));
  ASSERT_TRUE(loaded.book) << loaded.error;
  wb::Workbook& book = *loaded.book;
  ASSERT_EQ(book.SheetCount(), 2);
  EXPECT_EQ(book.GetSheet(1)->Name(), "dlkData");
  const wb::Worksheet& sheet = *book.GetSheet(1);
  // Bounds come from the cells (no <dimension>), both inclusive, blank formatted cells too.
  EXPECT_EQ(sheet.FirstRow(), 1);
  // Row 4 of the file, the last with cells, has index 3.
  EXPECT_EQ(sheet.LastRow(), 3);
  EXPECT_EQ(sheet.FirstColumn(), 1);
  // Column F, which in row 4 is reached by a cell with a format and no value.
  EXPECT_EQ(sheet.LastColumn(), 5);
  EXPECT_EQ(sheet.ReadText(1, 1), "Item");
  // This cell has no reference in the file; it takes the column after B2.
  EXPECT_EQ(sheet.ReadText(1, 2), "East "); // rich runs joined, phonetic run left out
  EXPECT_EQ(sheet.ReadText(1, 4), "inline");
  EXPECT_EQ(sheet.GetCellType(2, 1), CellType::Boolean);
  EXPECT_TRUE(sheet.ReadBoolean(2, 1));
  EXPECT_EQ(sheet.GetCellType(2, 2), CellType::Error);
  EXPECT_EQ(sheet.GetCellType(2, 3), CellType::Number);
  // The type and number come from the cached result; the formula is kept beside them as its XML
  // element and is not evaluated.
  EXPECT_EQ(sheet.ReadNumber(2, 3), 3.0);
  EXPECT_EQ(sheet.ReadFormula(2, 3), "<f>1+2</f>");
  EXPECT_EQ(sheet.ReadText(2, 4), "ab");
  // A formula whose value was never computed holds no number, not 0.
  EXPECT_EQ(sheet.GetCellType(2, 5), CellType::Blank);
  EXPECT_EQ(sheet.ReadFormula(2, 5), "<f>2*3</f>");
  EXPECT_EQ(sheet.ReadNumber(3, 1), 43831.0);
  EXPECT_EQ(sheet.ReadText(3, 2), "  padded  ");
  // The stored text is a_x000D_b_x005F_x0041_: the first escape becomes a carriage return, the
  // second an underscore that must not start a new escape.
  EXPECT_EQ(sheet.ReadText(3, 3), "a\rb_x0041_");
  // Blank and Empty differ: F4 is in the file with a format but no value, while E4 is not there at
  // all.
  EXPECT_EQ(sheet.GetCellType(3, 5), CellType::Blank);
  EXPECT_EQ(sheet.GetCellType(3, 4), CellType::Empty);
  // Formats are handles into the cell-format list.
  EXPECT_EQ(sheet.GetCellFormat(1, 1), 1);
  // -1 means the cell names no format, which is not the same as naming format 0.
  EXPECT_EQ(sheet.GetCellFormat(1, 2), -1);
  const wb::FormatSpec& format = book.Format(1);
  EXPECT_TRUE(book.Font(format.font).bold);
  // The file says FFFF0000; the leading FF is the opacity and does not count in the comparison.
  EXPECT_EQ(book.Font(format.font).colour, wb::ColourRef::Rgb(255, 0, 0));
  EXPECT_EQ(format.fill.pattern, 1);
  EXPECT_EQ(format.fill.foreground, wb::ColourRef::Rgb(0, 255, 0));
  EXPECT_EQ(book.Format(2).numberFormat, 14);
}

TEST(WorkbookRead, RefusesBombsDoctypesAndDamage) {
  TempDir dir;
  // A part that inflates beyond the cap is refused however small the archive is.
  std::vector<wb::ZipPart> parts = ForeignWorkbookParts();
  // Four MiB of zeros deflate to a few KiB, so the archive's own size, checked below, gives no
  // hint of what it unpacks to.
  parts.push_back({"xl/media/big.bin", std::string(4u << 20, '\0')});
  std::string error;
  const auto bomb = dir.path() / "bomb.xlsx";
  ASSERT_TRUE(wb::WriteZipFile(bomb, parts, error));
  EXPECT_LT(std::filesystem::file_size(bomb), 64u * 1024);
  wb::ZipLimits limits;
  // One MiB for one part, a quarter of what big.bin inflates to.
  limits.maxPartBytes = 1u << 20;
  wb::LoadResult loaded = wb::Workbook::Load(bomb, limits);
  EXPECT_FALSE(loaded.book);
  // The message is checked as well, so that a refusal for some other reason does not pass for this
  // one.
  EXPECT_NE(loaded.error.find("size limit"), std::string::npos) << loaded.error;
  // Back to the defaults first, so that the total cap of 2 MiB alone can cause the next refusal.
  limits = {};
  limits.maxTotalBytes = 2u << 20;
  EXPECT_FALSE(wb::Workbook::Load(bomb, limits).book);
  EXPECT_TRUE(wb::Workbook::Load(bomb).book); // the default caps allow it

  // An entity-expansion document is refused before anything is expanded.
  parts = ForeignWorkbookParts();
  // Index 4 is the shared-strings part in the order ForeignWorkbookParts lists them.
  parts[4].bytes =
      R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&b;</t></si></sst>)";
  const auto entities = dir.path() / "entities.xlsx";
  ASSERT_TRUE(wb::WriteZipFile(entities, parts, error));
  loaded = wb::Workbook::Load(entities);
  EXPECT_FALSE(loaded.book);
  EXPECT_NE(loaded.error.find("document type"), std::string::npos) << loaded.error;

  // Starts with a zip signature but has no archive behind it, so checking the first bytes is not
  // enough.
  EXPECT_FALSE(wb::Workbook::LoadFromMemory("PK\x03\x04 not really a zip").book);
  parts = ForeignWorkbookParts();
  // The archive is sound but the workbook part, index 2, breaks off inside a tag, so the failure
  // has to come from the XML.
  parts[2].bytes = "<workbook><sheets><sheet";
  const auto broken = dir.path() / "broken.xlsx";
  ASSERT_TRUE(wb::WriteZipFile(broken, parts, error));
  EXPECT_FALSE(wb::Workbook::Load(broken).book);
}

TEST(WorkbookWrite, NewWorkbookRoundTrip) {
  TempDir dir;
  const auto file = dir.path() / "new.xlsx";
  {
    // The writing book lives only in this block; what is checked after it can come from the file
    // alone.
    wb::Workbook book;
    wb::Worksheet* sheet = book.AddSheet("Report");
    ASSERT_NE(sheet, nullptr);
    const int boldRed = book.AddFont({"Arial", 10, true, false, wb::ColourRef::Rgb(255, 0, 0)});
    wb::FormatSpec spec;
    spec.font = boldRed;
    spec.fill = {1, wb::ColourRef::Rgb(0xFE, 0xCF, 0xC6)};
    spec.border = {1, wb::ColourRef::Indexed(8)};
    spec.numberFormat = 4;
    spec.align = wb::HorizontalAlign::Left;
    const int format = book.AddFormat(spec);
    ASSERT_GE(format, 1);
    EXPECT_TRUE(sheet->WriteText(0, 0, "  lead and trail  ", format));
    // A bare carriage return would be normalised by an XML parser and _x0041_ read as "A", so both
    // survive only if the writer escapes them.
    EXPECT_TRUE(sheet->WriteText(0, 1, "line\r\nbreak _x0041_ <&>"));
    EXPECT_TRUE(sheet->WriteNumber(1, 0, 1234.5678, format));
    // Checked for exact equality after loading, so the digits written must bring back the same
    // double.
    EXPECT_TRUE(sheet->WriteNumber(1, 1, -1e-300));
    EXPECT_TRUE(sheet->WriteBlank(2, 2, format));
    wb::RichText rich;
    // The second run's -1 gives it no font of its own.
    rich.runs = {{"bold ", boldRed, {}}, {"plain", -1, {}}};
    EXPECT_TRUE(sheet->WriteRichText(3, 0, rich));
    EXPECT_TRUE(sheet->SetColumnWidth(0, 1, 20.5));
    EXPECT_TRUE(sheet->SetRowHeight(5, 12.5)); // a row with a height and no cells
    const int picture = book.AddPictureBytes(kPng);
    ASSERT_EQ(picture, 0);
    // Drawings measure in EMU, 9525 to a pixel at 96 dpi, so 894 pixels must appear in the drawing
    // part as 8515350.
    EXPECT_TRUE(sheet->PlacePicture(0, 0, picture, 894, 312));
    EXPECT_EQ(book.AddPictureBytes("GIF89a not a png at all......"), -1);
    // Rows count from 0, so kMaxRows is itself the first row outside the sheet.
    EXPECT_FALSE(sheet->WriteNumber(wb::kMaxRows, 0, 1.0));
    // Cell A1 already holds a text; that it still reads as that text after loading shows the
    // refused write changed nothing.
    EXPECT_FALSE(sheet->WriteNumber(0, 0, 1.0, 99)); // unknown format
    book.SetCreator("Vantrel v1.2.3.4");
    ASSERT_TRUE(book.Save(file)) << book.LastError();
  }
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Workbook& book = *loaded.book;
  const wb::Worksheet& sheet = *book.GetSheet(0);
  EXPECT_EQ(sheet.Name(), "Report");
  EXPECT_EQ(sheet.ReadText(0, 0), "  lead and trail  ");
  EXPECT_EQ(sheet.ReadText(0, 1), "line\r\nbreak _x0041_ <&>");
  EXPECT_EQ(sheet.ReadNumber(1, 0), 1234.5678);
  EXPECT_EQ(sheet.ReadNumber(1, 1), -1e-300);
  EXPECT_EQ(sheet.GetCellType(2, 2), CellType::Blank);
  EXPECT_EQ(sheet.ReadText(3, 0), "bold plain");
  ASSERT_EQ(sheet.ReadRichText(3, 0)->runs.size(), 2u);
  // A loaded run carries its look as raw XML and not as a font handle, so bold is looked for as a
  // tag.
  EXPECT_NE(sheet.ReadRichText(3, 0)->runs[0].rawProperties.find("<b"), std::string::npos);
  EXPECT_EQ(sheet.ColumnWidth(1), 20.5);
  // Widths were set for columns 0 to 1; 0.0 stands for no width set.
  EXPECT_EQ(sheet.ColumnWidth(2), 0.0);
  EXPECT_EQ(sheet.RowHeight(5), 12.5);
  EXPECT_EQ(book.Creator(), "Vantrel v1.2.3.4");
  const wb::FormatSpec& format = book.Format(sheet.GetCellFormat(1, 0));
  EXPECT_EQ(format.numberFormat, 4);
  EXPECT_EQ(format.align, wb::HorizontalAlign::Left);
  EXPECT_EQ(format.fill.foreground, wb::ColourRef::Rgb(0xFE, 0xCF, 0xC6));
  EXPECT_EQ(format.border.bottomStyle, 1);
  EXPECT_EQ(format.border.bottomColour, wb::ColourRef::Indexed(8));
  EXPECT_TRUE(book.Font(format.font).bold);
  EXPECT_EQ(book.Font(format.font).name, "Arial");
  const auto parts = PartsOf(file);
  ASSERT_TRUE(parts.contains("xl/media/image1.png"));
  EXPECT_EQ(parts.at("xl/media/image1.png"), kPng);
  EXPECT_NE(parts.at("xl/drawings/drawing1.xml").find("cx=\"8515350\""), std::string::npos); // 894 px
}

// A sheet of some megabytes is made in pieces as it is written; the archive must hold the
// bytes an archive of the same parts held whole holds (the saved files stay the same).
TEST(WorkbookWrite, ASheetMadeInPiecesSavesTheBytesOfTheWholePart) {
  TempDir dir;
  const auto file = dir.path() / "large.xlsx";
  {
    wb::Workbook book;
    wb::Worksheet* sheet = book.AddSheet("Values");
    ASSERT_NE(sheet, nullptr);
    const int format = book.AddFormat(wb::FormatSpec{});
    EXPECT_TRUE(sheet->SetColumnWidth(0, 3, 14.0));
    for (int row = 0; row < 40000; ++row) {
      // Only 97 different texts, so the bulk of the data lies in the sheet part and not in the
      // shared strings.
      EXPECT_TRUE(sheet->WriteText(row, 0, "item " + std::to_string(row % 97)));
      for (int column = 1; column < 6; ++column)
        EXPECT_TRUE(sheet->WriteNumber(row, column, row * 1.25 + column / 3.0, column == 2 ? format : -1));
      EXPECT_TRUE(sheet->WriteBoolean(row, 6, row % 2 == 0));
      // A height now and then puts rows with extra attributes among the plain ones, in the middle
      // of the stream as well.
      if (row % 1000 == 0) {
        EXPECT_TRUE(sheet->SetRowHeight(row, 18.0));
      }
    }
    EXPECT_TRUE(sheet->SetRowHeight(40005, 9.5)); // a row with a height and no cells
    // An empty sheet after the large one must also come out as a valid part.
    ASSERT_NE(book.AddSheet("Empty"), nullptr);
    ASSERT_TRUE(book.Save(file)) << book.LastError();
  }
  std::vector<wb::ZipPart> parts;
  std::string error;
  ASSERT_TRUE(wb::ReadZipFile(file, {}, parts, error)) << error;
  const auto sheetPart = std::find_if(parts.begin(), parts.end(), [](const wb::ZipPart& part) {
    return part.name == "xl/worksheets/sheet1.xml";
  });
  ASSERT_NE(sheetPart, parts.end());
  EXPECT_GT(sheetPart->bytes.size(), 4u << 20); // several pieces
  // Row index 40005 is row 40006 in the file; a row without cells must still be written, as the
  // last thing before the sheet data closes.
  EXPECT_NE(sheetPart->bytes.find("<row r=\"40006\" ht=\"9.5\" customHeight=\"1\"/></sheetData>"),
            std::string::npos);
  const auto whole = dir.path() / "whole.xlsx";
  // Packs the parts just read, in the order they were read, now as whole strings. If the two files
  // are equal, cutting a part into pieces has no effect on compression, checksums or headers.
  ASSERT_TRUE(wb::WriteZipFile(whole, parts, error)) << error;
  EXPECT_EQ(FileBytes(file), FileBytes(whole));
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  // Exact equality is right here: the same expression with the same operands was written, and a
  // double must survive the trip through text.
  EXPECT_EQ(loaded.book->GetSheet(0)->ReadNumber(39999, 5), 39999 * 1.25 + 5 / 3.0);
  EXPECT_EQ(loaded.book->GetSheet(0)->ReadText(39999, 0), "item " + std::to_string(39999 % 97));
}

// Many distinct texts make a shared-string part of some megabytes, made in pieces as it is
// written: it holds each distinct text once, in the order the cells first used them, and the
// archive holds the bytes of the same parts held whole.
TEST(WorkbookWrite, ManyTextsSaveOnceEachInTheBytesOfTheWholePart) {
  TempDir dir;
  const auto file = dir.path() / "texts.xlsx";
  constexpr int kRows = 60000;
  // Used for writing and for the expected bytes, so the two cannot drift apart.
  const auto textOf = [](int row) { return "distinct text number " + std::to_string(row) + " of the sheet"; };
  {
    wb::Workbook book;
    wb::Worksheet* sheet = book.AddSheet("Texts");
    ASSERT_NE(sheet, nullptr);
    const int bold = book.AddFont({"Arial", 10, true, false, {}});
    for (int row = 0; row < kRows; ++row) {
      ASSERT_TRUE(sheet->WriteText(row, 0, textOf(row)));
      ASSERT_TRUE(sheet->WriteText(row, 1, "repeated " + std::to_string(row % 7)));
      wb::RichText rich;
      rich.runs = {{"same ", bold, {}}, {"look", -1, {}}};
      ASSERT_TRUE(sheet->WriteRichText(row, 2, rich));
      // Adds no entry to the shared strings, since column 0 has just used the same text.
      ASSERT_TRUE(sheet->WriteText(row, 3, textOf(row))); // the first column's text again
    }
    ASSERT_TRUE(book.Save(file)) << book.LastError();
  }
  std::vector<wb::ZipPart> parts;
  std::string error;
  ASSERT_TRUE(wb::ReadZipFile(file, {}, parts, error)) << error;
  const auto stringsPart = std::find_if(parts.begin(), parts.end(), [](const wb::ZipPart& part) {
    return part.name == "xl/sharedStrings.xml";
  });
  ASSERT_NE(stringsPart, parts.end());
  const std::string& strings = stringsPart->bytes;
  EXPECT_GT(strings.size(), 2u << 20); // several pieces
  // Row 0 brings its own text, "repeated 0" and the rich text; rows 1..6 their own text and
  // one more repeated text each; every later row only its own text.
  const std::size_t distinct = kRows + 7 + 1;
  const std::string head = "uniqueCount=\"" + std::to_string(distinct) + "\">";
  const std::size_t body = strings.find(head);
  ASSERT_NE(body, std::string::npos);
  // Row 0 in cell order: its own text, the repeated one, then the rich text, whose entry opens
  // with run properties. Column 3 leaves no trace.
  std::string expected = "<si><t>" + textOf(0) + "</t></si><si><t>repeated 0</t></si><si><r><rPr>";
  EXPECT_EQ(strings.compare(body + head.size(), expected.size(), expected), 0);
  expected.clear();
  // From row 7 on the repeated texts are all known, so the tail has one entry per row and can be
  // compared from the end of the part.
  for (int row = 7; row < kRows; ++row) expected += "<si><t>" + textOf(row) + "</t></si>";
  expected += "</sst>";
  // Guards the unsigned subtraction below, which would wrap round if the part were shorter than
  // the expected tail.
  ASSERT_GE(strings.size(), expected.size());
  EXPECT_EQ(strings.compare(strings.size() - expected.size(), expected.size(), expected), 0);
  const auto whole = dir.path() / "whole.xlsx";
  ASSERT_TRUE(wb::WriteZipFile(whole, parts, error)) << error;
  EXPECT_EQ(FileBytes(file), FileBytes(whole));
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(0);
  // Row 6 is the last to bring a new repeated text and row 7 the first that does not; the others
  // are the two ends and one row far inside.
  for (const int row : {0, 1, 6, 7, 12345, kRows - 1}) {
    EXPECT_EQ(sheet.ReadText(row, 0), textOf(row)) << row;
    EXPECT_EQ(sheet.ReadText(row, 1), "repeated " + std::to_string(row % 7)) << row;
    EXPECT_EQ(sheet.ReadText(row, 2), "same look") << row;
    EXPECT_EQ(sheet.ReadText(row, 3), textOf(row)) << row;
  }
}

// The text pool keeps one entry per distinct text and run look: the same runs share an entry
// however often they are written; a different font, different run properties or the same
// characters cut into other runs make entries of their own.
TEST(WorkbookWrite, TheTextPoolHoldsEachTextAndLookOnce) {
  TempDir dir;
  const auto file = dir.path() / "pool.xlsx";
  constexpr int kDistinct = 50000;
  {
    wb::Workbook book;
    wb::Worksheet* sheet = book.AddSheet("Pool");
    ASSERT_NE(sheet, nullptr);
    const int bold = book.AddFont({"Arial", 10, true, false, {}});
    const auto runs = [](std::vector<wb::TextRun> list) { return wb::RichText{std::move(list)}; };
    const std::vector<wb::RichText> looks = {
        runs({{"ab", -1, {}}}),                 // entry 0
        runs({{"ab", bold, {}}}),               // 1: another font
        runs({{"a", -1, {}}, {"b", -1, {}}}),   // 2: other runs
        runs({{"ab", -1, "<rPr><i/></rPr>"}}),  // 3: other properties
        runs({{"a", bold, {}}, {"b", -1, {}}}), // 4
        runs({{"ab", -1, {}}}),                 // entry 0 again
        runs({{"a", -1, {}}, {"b", -1, {}}}),   // entry 2 again
        runs({{"a", bold, {}}, {"b", -1, {}}}), // entry 4 again
    };
    // Written from left to right, so the order of first use numbers the five different looks 0 to
    // 4.
    for (std::size_t column = 0; column < looks.size(); ++column)
      ASSERT_TRUE(sheet->WriteRichText(0, static_cast<int>(column), looks[column]));
    // Enough texts to make the index grow many times; each is written twice, far apart.
    for (int row = 1; row <= kDistinct; ++row)
      ASSERT_TRUE(sheet->WriteText(row, 0, "t" + std::to_string(row)));
    // Backwards, so that texts are looked up in another order than they were stored and after the
    // index has grown to its full size.
    for (int row = kDistinct; row >= 1; --row)
      ASSERT_TRUE(sheet->WriteText(row, 1, "t" + std::to_string(row)));
    ASSERT_TRUE(book.Save(file)) << book.LastError();
  }
  const auto parts = PartsOf(file);
  // Five looks and 50000 plain texts: 50005 entries.
  EXPECT_NE(parts.at("xl/sharedStrings.xml").find("uniqueCount=\"" + std::to_string(5 + kDistinct) + "\">"),
            std::string::npos);
  const std::string& sheetXml = parts.at("xl/worksheets/sheet1.xml");
  // Reads the string index from the cell's XML, because the loaded API would give the same text
  // even if an entry had been stored twice. The search pattern fits only a string cell without a
  // format.
  const auto index = [&sheetXml](const std::string& reference) {
    const std::size_t at = sheetXml.find("<c r=\"" + reference + "\" t=\"s\"><v>");
    EXPECT_NE(at, std::string::npos) << reference;
    // Without this exit the search for the value would start from npos and the number would be
    // read from the wrong place.
    if (at == std::string::npos) return -1;
    return std::stoi(sheetXml.substr(sheetXml.find("<v>", at) + 3));
  };
  const std::vector<int> expected = {0, 1, 2, 3, 4, 0, 2, 4};
  for (std::size_t column = 0; column < expected.size(); ++column)
    EXPECT_EQ(index(wb::FormatCellReference(0, static_cast<int>(column))), expected[column]) << column;
  for (const int row : {1, 2, 777, kDistinct / 2, kDistinct}) {
    // The looks took 0 to 4, so "t1" in row 1 is entry 5, that is 4 + row. Column 1 must give the
    // same number although it was filled backwards.
    EXPECT_EQ(index(wb::FormatCellReference(row, 0)), 4 + row) << row;
    EXPECT_EQ(index(wb::FormatCellReference(row, 1)), 4 + row) << row;
  }
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(0);
  EXPECT_EQ(sheet.ReadText(0, 2), "ab");
  EXPECT_EQ(sheet.ReadRichText(0, 2)->runs.size(), 2u);
  EXPECT_EQ(sheet.ReadText(kDistinct, 1), "t" + std::to_string(kDistinct));
}

// A piece the disk refuses (here the file size limit, as a full disk would) stops the part's
// maker at its next piece and fails the write; no temporary file is left.
TEST(WorkbookWrite, APartWhosePiecesTheDiskRefusesStopsItsMakerAndFails) {
  TempDir dir;
  // Three MiB of noise that deflate can hardly shrink, so the archive is sure to pass the limit of
  // 256 KiB. Zeros would compress to almost nothing and never reach it.
  std::string noise(3u << 20, '\0');
  std::uint32_t state = 7;
  for (char& byte : noise) {
    // Unsigned arithmetic wraps at 32 bits, which this kind of generator relies on. The top byte
    // is taken because the low bits repeat after short periods.
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  constexpr std::size_t kPiece = 64u << 10;
  // The callback reports by number: 1 for a write that succeeded or gave another message, 2 for a
  // maker that was not stopped, 3 for a file left behind, 0 when everything held.
  const int outcome = vantrel::platform::RunUnderFileSizeLimit(256u << 10, [&] {
    std::size_t made = 0;
    const auto maker = [&](const wb::ZipPieceSink& sink) {
      for (std::size_t done = 0; done < noise.size(); done += kPiece, ++made) {
        // A false from the sink means that the piece was not taken; the maker has to give up and
        // pass the false on.
        if (!sink(std::string_view(noise).substr(done, kPiece))) return false;
      }
      return true;
    };
    std::string error;
    const bool written = wb::WriteZipFile(dir.path() / "noise.zip", {{"data.xml", {}, maker}}, error);
    if (written || error != "the archive cannot be written") return 1;
    // 3 MiB in pieces of 64 KiB are 48; fewer accepted pieces prove that the maker stopped early.
    if (made >= noise.size() / kPiece) return 2; // the maker went on to the end
    // The folder must be completely empty: neither the target nor a temporary file may remain.
    return std::filesystem::is_empty(dir.path()) ? 0 : 3;
  });
  EXPECT_EQ(outcome, 0);
}

TEST(WorkbookWrite, APartMadeInPiecesIsWrittenOrTheTargetKept) {
  TempDir dir;
  const std::string text = "<a>" + std::string(3u << 20, 'x') + "</a>";
  const auto inPieces = [&](std::size_t piece, bool stop) {
    // The returned maker outlives this call, so it copies the parameters piece and stop; text
    // belongs to the test and can be held by reference.
    return [&text, piece, stop](const wb::ZipPieceSink& sink) {
      for (std::size_t done = 0; done < text.size(); done += piece) {
        // With stop set, one piece goes through and the maker then fails, so the write breaks off
        // when data has already been handed over.
        if (stop && done > 0) return false;
        if (!sink(std::string_view(text).substr(done, piece))) return false;
      }
      return true;
    };
  };
  const auto whole = dir.path() / "whole.zip";
  std::string error;
  // Here the bytes stand in the part itself and the maker is empty; the loop below leaves the
  // bytes empty and gives a maker.
  ASSERT_TRUE(wb::WriteZipFile(whole, {{"first.xml", "<b/>", {}}, {"data.xml", text, {}}}, error)) << error;
  // Many small pieces, a few of an odd size that fits no round buffer, and a single one. substr
  // cuts the last piece to what is left.
  for (const std::size_t piece : {std::size_t{4096}, std::size_t{1000003}, text.size()}) {
    const auto file = dir.path() / ("pieces" + std::to_string(piece) + ".zip");
    ASSERT_TRUE(
        wb::WriteZipFile(file, {{"first.xml", "<b/>", {}}, {"data.xml", {}, inPieces(piece, false)}}, error))
        << error;
    EXPECT_EQ(FileBytes(file), FileBytes(whole)) << piece;
  }
  // A maker that stops fails the write and leaves the target as it was.
  EXPECT_FALSE(wb::WriteZipFile(whole, {{"data.xml", {}, inPieces(4096, true)}}, error));
  EXPECT_EQ(error, "the archive cannot be written");
  std::vector<wb::ZipPart> parts;
  ASSERT_TRUE(wb::ReadZipFile(whole, {}, parts, error)) << error;
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].bytes, text);
  // whole.zip and the three files from the loop.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4); // no temp file left
}

TEST(WorkbookTemplate, UntouchedPartsStayByteForByte) {
  TempDir dir;
  const auto source = WriteForeign(dir);
  wb::LoadResult loaded = wb::Workbook::Load(source);
  ASSERT_TRUE(loaded.book) << loaded.error;
  wb::Workbook& book = *loaded.book;
  wb::Worksheet& sheet = *book.GetSheet(1);
  // A loaded workbook takes no new sheets, even under a name that is free.
  EXPECT_EQ(book.AddSheet("More"), nullptr);
  // A clone carries the attributes the kit does not model (quotePrefix) and leaves the
  // shared format alone.
  const int clone = book.CloneFormat(1);
  // Start from the clone's own values: SetFormat takes a whole spec, and only the number format is
  // meant to change.
  wb::FormatSpec spec = book.Format(clone);
  spec.numberFormat = 3;
  ASSERT_TRUE(book.SetFormat(clone, spec));
  ASSERT_TRUE(sheet.WriteNumber(6, 1, 12345.0, clone));
  ASSERT_TRUE(sheet.WriteText(6, 2, "new text"));
  const auto target = dir.path() / "edited.xlsm";
  ASSERT_TRUE(book.Save(target)) << book.LastError();

  const auto before = PartsOf(source);
  const auto after = PartsOf(target);
  // Equal counts, together with the lookup by name below, show that no part was added or dropped,
  // the macro part included.
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) {
    // Only the edited sheet and the styles may differ. The shared strings are not among them, so
    // "new text" has to be stored in the sheet part itself.
    if (name == "xl/worksheets/data.xml" || name == "xl/styles.xml") {
      EXPECT_NE(after.at(name), bytes) << name;
    } else {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
  // The clone of format 1: same font, fill and quotePrefix, with number format 3 in place of 0.
  EXPECT_NE(
      after.at("xl/styles.xml")
          .find("<xf numFmtId=\"3\" fontId=\"1\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" "
                "applyFill=\"1\" quotePrefix=\"1\""),
      std::string::npos)
      << after.at("xl/styles.xml");

  wb::LoadResult again = wb::Workbook::Load(target);
  ASSERT_TRUE(again.book) << again.error;
  const wb::Worksheet& edited = *again.book->GetSheet(1);
  EXPECT_EQ(edited.ReadNumber(6, 1), 12345.0);
  EXPECT_EQ(again.book->Format(edited.GetCellFormat(6, 1)).numberFormat, 3);
  EXPECT_EQ(again.book->Format(edited.GetCellFormat(1, 1)).numberFormat, 0); // the shared one kept
  EXPECT_EQ(edited.ReadText(6, 2), "new text");
  // Everything that was there before reads the same.
  EXPECT_EQ(edited.ReadText(1, 2), "East ");
  EXPECT_EQ(edited.ReadFormula(2, 3), "<f>1+2</f>");
  EXPECT_EQ(edited.ReadNumber(2, 3), 3.0);
  EXPECT_EQ(edited.GetCellType(2, 2), CellType::Error);
  EXPECT_EQ(edited.ReadText(3, 3), "a\rb_x0041_");
  EXPECT_EQ(edited.GetCellType(3, 5), CellType::Blank);
}

// openpyxl writes a workbook our reader must read, and reads ours back.
TEST(WorkbookOracle, OpenpyxlBothWays) {
  if (!wb::testing::HaveOpenpyxl())
    GTEST_SKIP() << "python3-openpyxl is not installed (scripts/install-deps.sh)";
  TempDir dir;
  const auto theirs = dir.path() / "theirs.xlsx";
  const char* writer = R"(
import sys, openpyxl
book = openpyxl.Workbook()
book.active.title = 'First'
sheet = book.create_sheet('DLKDATA')
sheet['B2'] = 'text'
sheet['C2'] = 2.5
sheet['D2'] = True
sheet['B3'] = '=1+1'
sheet['C5'] = ' spaced '
book.save(sys.argv[1])
)";
  // The script makes DLKDATA after the sheet First, so it is sheet 1 when loaded.
  ASSERT_EQ(wb::testing::RunPython(dir.path(), writer, theirs.string()), 0);
  wb::LoadResult loaded = wb::Workbook::Load(theirs);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(1);
  EXPECT_EQ(sheet.ReadText(1, 1), "text");
  EXPECT_EQ(sheet.ReadNumber(1, 2), 2.5);
  EXPECT_EQ(sheet.GetCellType(1, 3), CellType::Boolean);
  // openpyxl does not calculate, so the file has the formula but no result; the leading = is not
  // part of what is stored.
  EXPECT_EQ(sheet.ReadFormula(2, 1), "<f>1+1</f>");
  EXPECT_EQ(sheet.ReadText(4, 2), " spaced ");
  EXPECT_EQ(sheet.LastRow(), 4);

  const auto ours = dir.path() / "ours.xlsx";
  wb::Workbook book;
  wb::Worksheet* out = book.AddSheet("DLKDATA");
  const int font = book.AddFont({"Arial", 10, true, false, wb::ColourRef::Rgb(0, 0, 255)});
  const int format =
      book.AddFormat({font, {1, wb::ColourRef::Rgb(255, 255, 0)}, {1, wb::ColourRef::Indexed(8)}, 10});
  // openpyxl leaves _xHHHH_ escapes undecoded, so the oracle gets a line feed, not a return.
  out->WriteText(0, 0, "A\n1 <&>", format);
  out->WriteNumber(1, 1, 0.125, format);
  out->SetColumnWidth(0, 0, 30);
  out->SetRowHeight(0, 12.5);
  // The first picture of a book has handle 0, which the next line passes as a literal.
  book.AddPictureBytes(kPng);
  out->PlacePicture(0, 0, 0, 10, 10);
  book.SetCreator("Vantrel v1");
  ASSERT_TRUE(book.Save(ours));
  // The exit code names the first check that failed, counted from 1: a wrong column width is at
  // index 7 and gives 8. In the raw string \n reaches Python as two characters, and Python turns
  // it into the line feed.
  const char* reader = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book['DLKDATA']
a1, b2 = sheet['A1'], sheet['B2']
checks = [a1.value == 'A\n1 <&>', b2.value == 0.125, a1.font.b, a1.font.color.rgb == 'FF0000FF',
          a1.fill.fgColor.rgb == 'FFFFFF00', a1.border.bottom.style == 'thin', b2.number_format == '0.00%',
          sheet.column_dimensions['A'].width == 30, sheet.row_dimensions[1].height == 12.5,
          book.properties.creator == 'Vantrel v1']
sys.exit(0 if all(checks) else 1 + [i for i, c in enumerate(checks) if not c][0])
)";
  EXPECT_EQ(wb::testing::RunPython(dir.path(), reader, ours.string()), 0);
}

} // namespace

namespace {

// The foreign workbook with the data sheet's rows and the shared strings replaced.
std::filesystem::path WriteWithData(const TempDir& dir, const std::string& name, const std::string& rows,
                                    const std::string& strings = "<si><t>Item</t></si>") {
  std::vector<wb::ZipPart> parts = ForeignWorkbookParts();
  // Finds the parts by name, so it does not depend on their order. The sheet named Notes stays,
  // and the replaced rows are therefore read from sheet 1.
  for (wb::ZipPart& part : parts) {
    if (part.name == "xl/worksheets/data.xml")
      part.bytes =
          R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
          rows + "</sheetData></worksheet>";
    if (part.name == "xl/sharedStrings.xml")
      part.bytes =
          R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
          strings + "</sst>";
  }
  const auto file = dir.path() / name;
  std::string error;
  EXPECT_TRUE(wb::WriteZipFile(file, parts, error)) << error;
  return file;
}

} // namespace

// A number no double holds and an error value are kept as written, never read as 0; a
// formula never computed is a blank cell that says it has a formula; an ISO date cell is
// its serial number.
TEST(WorkbookRead, ValuesNoNumberHoldsAreKeptAsWritten) {
  TempDir dir;
  const auto file = WriteWithData(dir, "values.xlsx",
                                  R"(<row r="1"><c r="A1"><v>1e400</v></c><c r="B1" t="e"><v>#DIV/0!</v></c>)"
                                  R"(<c r="C1"><f>A1/B1</f></c><c r="D1" t="d"><v>2020-01-01</v></c>)"
                                  R"(<c r="E1"><v> 12.5 </v></c><c r="F1"><v>12abc</v></c></row>)");
  wb::LoadResult loaded = wb::Workbook::Load(file);
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(1);
  const std::vector<wb::Worksheet::CellEntry> cells = sheet.RowCells(0);
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[0].type, CellType::Error);
  ASSERT_NE(cells[0].written, nullptr);
  // 1e400 is beyond the largest double, about 1.8e308, so the cell counts as an error and its text
  // is kept.
  EXPECT_EQ(cells[0].written->PlainText(), "1e400");
  // Asked for a number, an error cell gives 0.0; callers must look at the type to tell it from a
  // real zero.
  EXPECT_EQ(sheet.ReadNumber(0, 0), 0.0);
  EXPECT_EQ(cells[1].type, CellType::Error);
  EXPECT_EQ(cells[1].written->PlainText(), "#DIV/0!");
  EXPECT_EQ(cells[2].type, CellType::Blank);
  EXPECT_TRUE(cells[2].formula);
  // Gives the bare formula, where ReadFormula gives it inside its <f> element.
  EXPECT_EQ(sheet.ReadFormulaText(0, 2), "A1/B1");
  EXPECT_EQ(cells[3].type, CellType::Number);
  EXPECT_EQ(cells[3].number, 43831.0);
  // Spaces round a number are accepted, whereas letters behind it, as in the next cell, are not.
  EXPECT_EQ(cells[4].number, 12.5);
  EXPECT_EQ(cells[5].type, CellType::Error) << "no longer the 12 before the letters";
}

// Each limit of a read refuses the workbook with a message that names it.
TEST(WorkbookRead, LimitsRefuseNamingTheLimit) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string rows;
    std::string strings;
    wb::ZipLimits limits;
    const char* message;
  };
  // Each of these lowers one limit and leaves the rest at their defaults, so a case can fail only
  // for the limit it names.
  wb::ZipLimits fewCells;
  fewCells.maxCells = 3;
  wb::ZipLimits fewStrings;
  fewStrings.maxSharedStrings = 2;
  wb::ZipLimits smallParts;
  smallParts.maxPartBytes = 2000;
  wb::ZipLimits shortTexts;
  shortTexts.maxTextCharacters = 1000;
  // One character over the limit of 1000, so the boundary itself is tested.
  const std::string longText(1001, 'a');
  std::string manyRows;
  for (int row = 1; row <= 100; ++row)
    manyRows += "<row r=\"" + std::to_string(row) + "\"><c><v>1</v></c></row>";
  // Two ways of refusing a long text show here: 1001 characters are counted and the number is
  // reported, whereas 9000 end in a message without a count. The default-limit case again goes
  // over by exactly one, 1048577 against 1048576.
  const Case cases[] = {
      {"row past the sheet",
       R"(<row r="1048577"><c><v>1</v></c></row>)",
       "<si><t>a</t></si>",
       {},
       "a row 1048577 outside the sheet's limit of 1048576 rows"},
      {"cell past the sheet",
       R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)",
       "<si><t>a</t></si>",
       {},
       "outside the sheet's limits of 1048576 rows and 16384 columns"},
      {"long shared string", R"(<row r="1"><c t="s"><v>0</v></c></row>)", "<si><t>" + longText + "</t></si>",
       shortTexts, "holds 1001 characters, more than the limit of 1000 characters of a text"},
      {"long inline string", R"(<row r="1"><c t="inlineStr"><is><t>)" + longText + "</t></is></c></row>",
       "<si><t>a</t></si>", shortTexts, "more than the limit of 1000 characters of a text"},
      {"too long to parse", R"(<row r="1"><c t="s"><v>0</v></c></row>)",
       "<si><t>" + std::string(9000, 'a') + "</t></si>", shortTexts,
       "a shared string in the part xl/sharedStrings.xml is longer than the limit of 1000 characters"},
      {"default text limit",
       R"(<row r="1"><c t="s"><v>0</v></c></row>)",
       "<si><t>" + std::string((1u << 20) + 1, 'a') + "</t></si>",
       {},
       "holds 1048577 characters, more than the limit of 1048576 characters of a text"},
      {"cells", manyRows, "<si><t>a</t></si>", fewCells, "more than the limit of 3 cells"},
      {"shared strings", R"(<row r="1"><c><v>1</v></c></row>)",
       "<si><t>a</t></si><si><t>b</t></si><si><t>c</t></si>", fewStrings,
       "more than the limit of 2 shared strings"},
      {"part size", manyRows, "<si><t>a</t></si>", smallParts,
       "beyond the size limit of 2000 bytes for one part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse one file name; each write replaces the file of the case before.
    const wb::LoadResult loaded =
        wb::Workbook::Load(WriteWithData(dir, "limit.xlsx", c.rows, c.strings), c.limits);
    EXPECT_FALSE(loaded.book);
    EXPECT_NE(loaded.error.find(c.message), std::string::npos) << loaded.error;
  }
}

// A text past what a spreadsheet program shows of a cell, as the program's own workbooks
// keep an item comment, reads back whole, shared or inline.
TEST(WorkbookRead, TextsLongerThanACellShowsReadWhole) {
  TempDir dir;
  // 102400 characters: more than the 32767 that Excel allows in a cell, yet far below the default
  // limit of 1048576.
  const std::string shared(std::size_t{100} * 1024, 's');
  const std::string inlined(std::size_t{100} * 1024, 'i');
  const wb::LoadResult loaded = wb::Workbook::Load(WriteWithData(
      dir, "long.xlsx",
      R"(<row r="1"><c t="s"><v>0</v></c><c t="inlineStr"><is><t>)" + inlined + "</t></is></c></row>",
      "<si><t>" + shared + "</t></si>"));
  ASSERT_TRUE(loaded.book) << loaded.error;
  EXPECT_EQ(loaded.book->GetSheet(1)->ReadText(0, 0), shared);
  EXPECT_EQ(loaded.book->GetSheet(1)->ReadText(0, 1), inlined);
}

// Rows share their attribute lists, and the shared strings are parsed in pieces: a table of
// many strings reads whole, in order.
TEST(WorkbookRead, ManySharedStringsAndRowAttributesReadWhole) {
  TempDir dir;
  std::string strings;
  for (int i = 0; i < 5000; ++i) strings += "<si><t>s" + std::to_string(i) + "</t></si>";
  std::string rows;
  // Row 1 points to string 2000 and row 3000 to 4999, so the last entry is used and an offset
  // slipping between pieces would show up as a wrong text.
  for (int row = 1; row <= 3000; ++row)
    rows += "<row r=\"" + std::to_string(row) + "\" x14ac:dyDescent=\"0.25\"><c t=\"s\"><v>" +
            std::to_string(row + 1999) + "</v></c></row>";
  wb::LoadResult loaded = wb::Workbook::Load(WriteWithData(dir, "strings.xlsx", rows, strings));
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(1);
  EXPECT_EQ(sheet.ReadText(0, 0), "s2000");
  EXPECT_EQ(sheet.ReadText(2999, 0), "s4999");
  // Saved as a template, every row keeps its attribute.
  const auto copy = dir.path() / "copy.xlsx";
  // The edit forces this sheet to be written anew; an untouched part would be copied as it is and
  // prove nothing about the row attributes.
  loaded.book->GetSheet(1)->WriteNumber(0, 1, 5.0);
  ASSERT_TRUE(loaded.book->Save(copy)) << loaded.book->LastError();
  const std::string data = PartsOf(copy)["xl/worksheets/data.xml"];
  int attributes = 0;
  // Starts one character after each hit, so the search moves on and counts every occurrence once.
  for (std::size_t at = data.find("dyDescent=\"0.25\""); at != std::string::npos;
       at = data.find("dyDescent=\"0.25\"", at + 1))
    ++attributes;
  EXPECT_EQ(attributes, 3000) << "once per row";
}
