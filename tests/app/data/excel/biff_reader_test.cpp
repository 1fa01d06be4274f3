// The BIFF reader on hand-built streams: each fixture spells out the records a writer of
// that version produces, so the expected cells follow from the bytes, not from our writer.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>

#include "app/data/excel/xls_file.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/excel/biff_builder.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

using testing::BiffStream;
using testing::Body;
using testing::Bytes;

struct ReadResult {
  bool ok = false;
  std::unique_ptr<CSheetTable> table = std::make_unique<CSheetTable>();
  UnreadableCells unreadable; // the cells left out as no value
};

ReadResult ReadBytes(const Bytes& bytes) {
  ReadResult result;
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.fileBaseName = "book";
  file.table = result.table.get();
  file.unreadable = &result.unreadable;
  result.ok = file.OpenBytes(bytes);
  return result;
}

std::string TextAt(const CSheetTable& table, int row, int column) {
  const SheetCell* cell = table.FindCell(row, column);
  return cell != nullptr && cell->IsText() ? cell->text : "<no text>";
}

double NumberAt(const CSheetTable& table, int row, int column) {
  const SheetCell* cell = table.FindCell(row, column);
  return cell != nullptr && cell->kind == CellKind::Double ? cell->number : -12345.0;
}

struct SheetSpec {
  std::u16string name;
  std::uint8_t visibility = 0;
  std::uint8_t type = 0;
  bool wideName = false;
  BiffStream cells; // the records between the sheet's BOF and EOF
};

// A BIFF8 workbook: globals (BOF, the given records, one BOUNDSHEET per sheet, EOF) and the
// sheets, with the BOUNDSHEET offsets pointing at the sheets' BOF records.
Bytes Biff8Workbook(const BiffStream& globalsExtra, const std::vector<SheetSpec>& sheets) {
  BiffStream stream;
  stream.Bof8(0x0005);
  for (const testing::RawRecord& record : testing::SplitRecords(globalsExtra.bytes()))
    stream.Record(record.number, Body{record.body});
  std::vector<size_t> fields;
  for (const SheetSpec& sheet : sheets)
    fields.push_back(stream.BoundSheet8(sheet.name, sheet.visibility, sheet.type, sheet.wideName));
  stream.Eof();
  for (size_t i = 0; i < sheets.size(); ++i) {
    stream.Patch32(fields[i], static_cast<std::uint32_t>(stream.size()));
    stream.Bof8(0x0010);
    for (const testing::RawRecord& record : testing::SplitRecords(sheets[i].cells.bytes()))
      stream.Record(record.number, Body{record.body});
    stream.Eof();
  }
  return stream.bytes();
}

BiffStream OneLabel(std::string_view text) {
  BiffStream cells;
  cells.Record(0x0204, Body().U16(0).U16(0).U16(15).Str8(text));
  return cells;
}

TEST(BiffReaderTest, Biff2SingleSheetReadsIntegerNumberAndLabelInItsCodePage) {
  BiffStream stream;
  stream.Record(0x0009, Body().U16(0x0002).U16(0x0010));
  stream.Record(0x0042, Body().U16(1251)); // CODEPAGE: Cyrillic
  stream.Record(0x0002, Body().U16(1).U16(2).U8(0).U8(0).U8(0).U16(65535));
  stream.Record(0x0003, Body().U16(2).U16(0).U8(0).U8(0).U8(0).F64(-2.5));
  // 0xC4 0xE0 is "Да" in code page 1251; the blanks around it are trimmed.
  stream.Record(0x0004, Body().U16(0).U16(0).U8(0).U8(0).U8(0).U8(4).Raw(" \xC4\xE0 "));
  stream.Eof();
  const ReadResult read = ReadBytes(stream.bytes());
  ASSERT_TRUE(read.ok);
  const SheetCell* integer = read.table->FindCell(1, 2);
  ASSERT_NE(integer, nullptr);
  EXPECT_EQ(integer->kind, CellKind::Integer);
  EXPECT_EQ(integer->integer, 65535);
  EXPECT_EQ(NumberAt(*read.table, 2, 0), -2.5);
  EXPECT_EQ(TextAt(*read.table, 0, 0), "Да");
  EXPECT_EQ(read.table->KeyCount(), 3u);
}

TEST(BiffReaderTest, Biff5InCompoundBookStreamReadsItsVisibleSheetInCp1252WithoutCodePage) {
  BiffStream stream;
  stream.Bof5(0x0005);
  const size_t hidden = stream.size() + 4;
  stream.Record(0x0085, Body().U32(0).U8(1).U8(0).U8(6).Raw("Hidden"));
  const size_t data = stream.size() + 4;
  stream.Record(0x0085, Body().U32(0).U8(0).U8(0).U8(4).Raw("Data"));
  stream.Eof();
  stream.Patch32(hidden, static_cast<std::uint32_t>(stream.size()));
  stream.Bof5(0x0010);
  stream.Record(0x0204, Body().U16(0).U16(0).U16(15).U16(5).Raw("wrong"));
  stream.Eof();
  stream.Patch32(data, static_cast<std::uint32_t>(stream.size()));
  stream.Bof5(0x0010);
  stream.Record(0x0204, Body().U16(0).U16(1).U16(15).U16(4).Raw("caf\xE9"));
  stream.Record(0x0203, Body().U16(3).U16(1).U16(15).F64(1e300));
  stream.Eof();

  platform::TempDir dir;
  ASSERT_TRUE(testing::WriteCompoundFile(dir.path() / "old.XLS", "Book", stream.bytes()));
  CSheetTable table;
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.folder = dir.path();
  file.fileBaseName = "old";
  file.table = &table;
  EXPECT_EQ(testing::ReadCompoundStream(dir.path() / "old.XLS", {"Book"}).size(), stream.size());
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.workbook->Version(), 5);
  EXPECT_EQ(TextAt(table, 0, 1), "café");
  EXPECT_EQ(NumberAt(table, 3, 1), 1e300);
  EXPECT_EQ(table.KeyCount(), 2u);
}

TEST(BiffReaderTest, Biff8ChoosesDlkdataInAnyCaseAndWidthElseFirstVisibleWorksheet) {
  const auto make = [](std::u16string secondName, bool wide) {
    std::vector<SheetSpec> sheets(4);
    sheets[0] = {u"DLKDATA", 1, 0, false, OneLabel("hidden")}; // hidden: never chosen
    sheets[1] = {u"Chart", 0, 2, false, OneLabel("chart")};    // a chart sheet holds no data
    sheets[2] = {u"First", 0, 0, false, OneLabel("first")};
    sheets[3] = {std::move(secondName), 0, 0, wide, OneLabel("named")};
    return Biff8Workbook({}, sheets);
  };
  for (const bool wide : {false, true}) {
    const ReadResult read = ReadBytes(make(u"dlkdata", wide));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(TextAt(*read.table, 0, 0), "named") << "wide name " << wide;
  }
  const ReadResult other = ReadBytes(make(u"Other", false));
  ASSERT_TRUE(other.ok);
  EXPECT_EQ(TextAt(*other.table, 0, 0), "first");
}

TEST(BiffReaderTest, RkAndMulRkDecodeByThePublishedRule) {
  BiffStream cells;
  cells.Record(0x027E, Body().U16(0).U16(0).U16(15).U32(1259));       // 314 / 100
  cells.Record(0x027E, Body().U16(0).U16(1).U16(15).U32(22));         // integer 5
  cells.Record(0x027E, Body().U16(0).U16(2).U16(15).U32(0x3FF00000)); // high bits of 1.0
  cells.Record(0x027E, Body().U16(0).U16(3).U16(15).U32(0xFFFFFFFE)); // integer -1
  cells.Record(0x00BD, Body().U16(1).U16(4).U16(15).U32(22).U16(15).U32(1259).U16(15).U32(0x3FF00001).U16(6));
  const ReadResult read = ReadBytes(Biff8Workbook({}, {{u"S", 0, 0, false, cells}}));
  ASSERT_TRUE(read.ok);
  EXPECT_DOUBLE_EQ(NumberAt(*read.table, 0, 0), 3.14);
  EXPECT_EQ(NumberAt(*read.table, 0, 1), 5.0);
  EXPECT_EQ(NumberAt(*read.table, 0, 2), 1.0);
  EXPECT_EQ(NumberAt(*read.table, 0, 3), -1.0);
  EXPECT_EQ(NumberAt(*read.table, 1, 4), 5.0);
  EXPECT_DOUBLE_EQ(NumberAt(*read.table, 1, 5), 3.14);
  EXPECT_EQ(NumberAt(*read.table, 1, 6), 0.01);
  EXPECT_EQ(read.table->FindCell(0, 0)->decimals, -1);
}

TEST(BiffReaderTest, FormulaResultsNumberStringErrorAndBoolean) {
  const auto formula = [](int column, Body result) {
    Body body;
    body.U16(0).U16(static_cast<std::uint32_t>(column)).U16(15);
    body.bytes.insert(body.bytes.end(), result.bytes.begin(), result.bytes.end());
    body.U16(0).U32(0).U16(0); // options, cache, empty formula
    return body;
  };
  BiffStream cells;
  cells.Record(0x0006, formula(0, Body().F64(2.5)));
  cells.Record(0x0006, formula(1, Body().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U16(0xFFFF))); // string
  cells.Record(0x0207, Body().Str8(" abc "));
  cells.Record(0x0006, formula(2, Body().U8(2).U8(0).U8(7).U8(0).U8(0).U8(0).U16(0xFFFF))); // #DIV/0!
  cells.Record(0x0006, formula(3, Body().U8(1).U8(0).U8(1).U8(0).U8(0).U8(0).U16(0xFFFF))); // TRUE
  cells.Record(0x0207, Body().Str8("stray")); // a STRING without a pending formula changes nothing
  // An error constant (BOOLERR: #REF!), a boolean constant, and numbers that are not finite.
  cells.Record(0x0205, Body().U16(0).U16(4).U16(15).U8(0x17).U8(1));
  cells.Record(0x0205, Body().U16(0).U16(5).U16(15).U8(1).U8(0));
  cells.Record(0x0203, Body().U16(0).U16(6).U16(15).F64(std::numeric_limits<double>::infinity()));
  cells.Record(0x0006, formula(7, Body().F64(std::numeric_limits<double>::quiet_NaN())));
  const ReadResult read = ReadBytes(Biff8Workbook({}, {{u"S", 0, 0, false, cells}}));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(NumberAt(*read.table, 0, 0), 2.5);
  EXPECT_EQ(TextAt(*read.table, 0, 1), " abc ");
  // Errors and numbers that are not finite are no cells of the table (they read as missing)
  // and are listed as written; a boolean result reads as missing, as before.
  EXPECT_EQ(read.table->FindCell(0, 2), nullptr);
  EXPECT_EQ(NumberAt(*read.table, 0, 3), kMissingNumber);
  EXPECT_EQ(read.table->KeyCount(), 3u);
  ASSERT_EQ(read.unreadable.size(), 4u);
  const std::pair<int, std::string> listed[] = {{2, "#DIV/0!"}, {4, "#REF!"}, {6, "inf"}, {7, "nan"}};
  for (size_t i = 0; i < std::size(listed); ++i) {
    EXPECT_EQ(read.unreadable[i].row, 0);
    EXPECT_EQ(read.unreadable[i].column, listed[i].first);
    EXPECT_EQ(read.unreadable[i].written, listed[i].second);
  }
}

// SST body pieces: the SST record and its CONTINUE records.
Bytes Biff8WithSst(const std::vector<Body>& pieces, const BiffStream& cells) {
  BiffStream globals;
  globals.Record(0x00FC, pieces[0]);
  for (size_t i = 1; i < pieces.size(); ++i) globals.Record(0x003C, pieces[i]);
  return Biff8Workbook(globals, {{u"S", 0, 0, false, cells}});
}

BiffStream LabelSsts(std::uint32_t count) {
  BiffStream cells;
  for (std::uint32_t i = 0; i < count; ++i) cells.Record(0x00FD, Body().U16(i).U16(0).U16(15).U32(i));
  return cells;
}

TEST(BiffReaderTest, SplitSharedStringsSwitchWidthOnlyInsideCharacters) {
  // String 0 "abcЖЗ": "abc" 8-bit in the SST, then a CONTINUE with flag 1 and 16-bit "ЖЗ".
  // String 1 "A" starts the next CONTINUE: its count's low byte 1 is no flag byte.
  // String 2: rich text whose runs straddle a boundary (no flag there), then "xy".
  Body sst;
  sst.U32(3).U32(3).U16(5).U8(0).Raw("abc");
  Body second;
  second.U8(1).Wide(u"ЖЗ");
  Body third;
  third.U16(1).U8(0).Raw("A").U16(2).U8(0x08).U16(1).Raw("xy").U16(0);
  Body fourth;
  fourth.U16(0); // the rest of the one formatting run
  const ReadResult read = ReadBytes(Biff8WithSst({sst, second, third, fourth}, LabelSsts(4)));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(TextAt(*read.table, 0, 0), "abcЖЗ");
  EXPECT_EQ(TextAt(*read.table, 1, 0), "A");
  EXPECT_EQ(TextAt(*read.table, 2, 0), "xy");
  EXPECT_EQ(TextAt(*read.table, 3, 0), ""); // LABELSST index 3 lies past the table
  EXPECT_TRUE(read.table->FindCell(3, 0)->IsText());
}

TEST(BiffReaderTest, LongSharedStringIsReadWholeAcrossContinuations) {
  // 5000 16-bit characters: 8214 bytes of them in the SST, the rest after a flag byte 0 as
  // 8-bit characters.
  const std::u16string wide(4107, u'Ж');
  Body sst;
  sst.U32(1).U32(1).U16(5000).U8(1).Wide(wide);
  Body rest;
  rest.U8(0).Raw(std::string(5000 - wide.size(), 'z'));
  const ReadResult read = ReadBytes(Biff8WithSst({sst, rest}, LabelSsts(1)));
  ASSERT_TRUE(read.ok);
  const std::string text = TextAt(*read.table, 0, 0);
  EXPECT_EQ(text.size(), 2 * 4107 + (5000 - 4107u));
  EXPECT_EQ(text.substr(text.size() - 3), "zzz");
}

TEST(BiffReaderTest, EncryptedWorkbookShowsTheMessageOnceAndLeavesTheTableEmpty) {
  platform::RecordingUserPrompt prompt;
  BiffStream globals;
  globals.Record(0x002F, Body().U16(1).U16(1).U16(1));
  const Bytes bytes = Biff8Workbook(globals, {{u"S", 0, 0, false, OneLabel("secret")}});
  CSheetTable table;
  table.SetText(5, 5, "old");
  XlsFile file(prompt);
  file.fileBaseName = "locked";
  file.table = &table;
  EXPECT_FALSE(file.OpenBytes(bytes));
  EXPECT_TRUE(table.IsEmpty());
  ASSERT_EQ(prompt.Messages().size(), 1u);
  EXPECT_NE(prompt.Messages()[0].text.find("locked.xls"), std::string::npos);
}

TEST(BiffReaderTest, Biff8RecordsNumbered08xxAndNestedChartsAreNoCellsAndNoEnd) {
  BiffStream cells;
  cells.Record(0x080A, Body().U16(0x080A).U16(0).U32(0));     // masked, it would be EOF
  cells.Record(0x0803, Body().U16(9).U16(9).U16(0).F64(7.0)); // masked, it would be NUMBER
  cells.Record(0x0809, Body().U16(0x0600).U16(0x0020));       // an embedded chart ...
  cells.Record(0x0203, Body().U16(8).U16(8).U16(15).F64(8.0));
  cells.Record(0x000A); // ... and its end
  cells.Record(0x0203, Body().U16(1).U16(1).U16(15).F64(4.0));
  const ReadResult read = ReadBytes(Biff8Workbook({}, {{u"S", 0, 0, false, cells}}));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(NumberAt(*read.table, 1, 1), 4.0);
  EXPECT_EQ(read.table->KeyCount(), 1u);
}

TEST(BiffReaderTest, DamagedStreamsFailOrReadWhatIsThere) {
  EXPECT_FALSE(ReadBytes({}).ok);
  EXPECT_FALSE(ReadBytes(Bytes{0x09, 0x08}).ok);
  BiffStream notBiff;
  notBiff.Record(0x1234, Body().U32(0));
  EXPECT_FALSE(ReadBytes(notBiff.bytes()).ok);

  // A sheet offset past the end of the stream.
  BiffStream badOffset;
  badOffset.Bof8(0x0005);
  badOffset.Record(0x0085, Body().U32(0x7FFFFFFF).U8(0).U8(0).U8(1).U8(0).Raw("S"));
  badOffset.Eof();
  EXPECT_FALSE(ReadBytes(badOffset.bytes()).ok);

  // A record whose length runs past the end: the cells before it stay.
  BiffStream cut;
  cut.Record(0x0009, Body().U16(2).U16(0x10));
  cut.Record(0x0003, Body().U16(0).U16(0).U8(0).U8(0).U8(0).F64(1.0));
  cut.RecordWithLength(0x0003, 0xFFFF, Body().U16(1));
  const ReadResult partial = ReadBytes(cut.bytes());
  EXPECT_TRUE(partial.ok);
  EXPECT_EQ(partial.table->KeyCount(), 1u);

  // An SST that claims four billion strings and a string longer than its data.
  Body sst;
  sst.U32(0xFFFFFFFF).U32(0xFFFFFFFF).U16(0xFFFF).U8(1).Raw("ab");
  EXPECT_TRUE(ReadBytes(Biff8WithSst({sst}, LabelSsts(1))).ok);

  // MULRK whose last column lies far beyond its values, and cell records too short.
  BiffStream shortCells;
  shortCells.Record(0x00BD, Body().U16(0).U16(0).U16(15).U32(22).U16(0xFFFF));
  shortCells.Record(0x0203, Body().U16(0).U16(1));
  shortCells.Record(0x00FD, Body().U16(0).U16(2).U16(15).U16(1));
  shortCells.Record(0x0204, Body().U16(0).U16(3).U16(15).U16(0xFFFF).U8(1).Raw("x"));
  const ReadResult shortRead = ReadBytes(Biff8Workbook({}, {{u"S", 0, 0, false, shortCells}}));
  EXPECT_TRUE(shortRead.ok);
  EXPECT_EQ(NumberAt(*shortRead.table, 0, 0), 5.0);
  EXPECT_EQ(shortRead.table->KeyCount(), 3u); // MULRK's one value, the two labels
}

TEST(BiffReaderTest, EveryTruncationAndRandomDamageOfAWorkbookReadsWithoutFault) {
  BiffStream cells = OneLabel("text");
  cells.Record(0x00BD, Body().U16(1).U16(0).U16(15).U32(22).U16(15).U32(1259).U16(1));
  cells.Record(0x00FD, Body().U16(2).U16(0).U16(15).U32(0));
  Body sst;
  sst.U32(1).U32(1).U16(4).U8(0).Raw("ab");
  Body more;
  more.U8(1).Wide(u"cd");
  const Bytes good = Biff8WithSst({sst, more}, cells);
  ASSERT_TRUE(ReadBytes(good).ok);
  for (size_t length = 0; length < good.size(); ++length)
    ReadBytes(Bytes(good.begin(), good.begin() + static_cast<long>(length)));
  std::mt19937 random(36);
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = good;
    for (int k = 0; k < 4; ++k) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    ReadBytes(damaged);
  }
}

TEST(BiffReaderTest, MissingFileAndCompoundFileWithoutWorkbookStreamFail) {
  platform::TempDir dir;
  CSheetTable table;
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.folder = dir.path();
  file.fileBaseName = "none";
  file.table = &table;
  EXPECT_FALSE(file.Open());
  ASSERT_TRUE(testing::WriteCompoundFile(dir.path() / "other.xls", "Contents", OneLabel("x").bytes()));
  file.fileBaseName = "other";
  EXPECT_FALSE(file.Open());
}

} // namespace
} // namespace vantrel::app
