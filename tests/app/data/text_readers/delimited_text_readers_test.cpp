// The statement and delimited-table readers on small files, and the numeric test.
#include "app/data/text_readers/delimited_text_readers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/core/settings/inival.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/sheet/sheet_grid.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

class TextReaderTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = dir_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  CTextDataReader Reader(const std::filesystem::path& path, char separator = ' ') {
    _inivalex options;
    options.DelimiterChar = static_cast<unsigned char>(separator);
    options.DecimalChar = '.';
    options.ThousandsChar = ',';
    CTextDataReader reader(path, options, prompt_);
    reader.programCharacters = {U'.', U','};
    return reader;
  }
  // "T:text" or "N:number" per cell, rows joined by "/".
  static std::string Cells(const CSheetTable& table) {
    std::string out;
    int lastRow = INT_MIN;
    table.ForEachCell([&](int row, int column, const SheetCell* cell) {
      if (!out.empty()) out += row != lastRow ? "/" : "|";
      lastRow = row;
      out += std::to_string(column) + (cell->IsText() ? "T:" + cell->text.str() : "N:" + cell->GetText());
    });
    return out;
  }
  std::string Statement(const std::string& content) {
    CSheetTable table;
    auto reader = Reader(Write("s.ruz", content));
    EXPECT_EQ(ReadDelimitedTextLines(reader, table, TextEncoding::CodePage, 1252), 0);
    return Cells(table);
  }
  std::string Table(const std::string& content, int leading = 0, bool allText = false,
                    char32_t decimal = U'.', char32_t grouping = U',', char32_t separator = U',') {
    CSheetTable table;
    auto reader = Reader(Write("t.csv", content));
    EXPECT_EQ(ReadDelimitedTable(reader, table, TextEncoding::CodePage, 65001, separator, decimal, grouping,
                                 leading, allText),
              0);
    return Cells(table);
  }

  platform::TempDir dir_;
  platform::RecordingUserPrompt prompt_;
};

TEST_F(TextReaderTest, NumericTestAndConversion) {
  const ProgramNumberCharacters program{U'.', U','};
  struct Case {
    std::string field;
    bool number;
    double value;
  };
  const std::vector<Case> cases = {
      {"1,234.5", true, 1234.5}, {"1.5E3", true, 1500.0}, {"-2e-2", true, -0.02}, {"+7E1", true, 70.0},
      {"1.2.3", true, 1.2},      {"-", true, 0.0},        {"+7", false, 0},       {"12a", false, 0},
      {"E5", false, 0},          {"1E", false, 0},        {"--1", false, 0},      {"1 2", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTextNumber(c.field, program), c.number) << c.field;
    if (c.number) {
      EXPECT_DOUBLE_EQ(ConvertTextNumber(c.field, U'.', U','), c.value) << c.field;
    }
  }
  // A source with decimal comma and grouping point, read by a program with a decimal point.
  EXPECT_DOUBLE_EQ(ConvertTextNumber("1.234,5", U',', U'.'), 1234.5);
}

// A whole field that is one finite number, read with the source's characters; the rest of
// a leading number, hex, infinities and NaN, and numbers beyond a double are none.
TEST_F(TextReaderTest, WholeFieldIsOneFiniteNumber) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"1,234.5", 1234.5},   {"+7", 7.0},
      {"-2e-2", -0.02},      {"3.4e38", 3.4e38},
      {"12a", std::nullopt}, {"0x10", std::nullopt},
      {"inf", std::nullopt}, {"-Infinity", std::nullopt},
      {"NaN", std::nullopt}, {"1e309", std::nullopt},
      {"", std::nullopt},    {"-", std::nullopt},
  };
  for (const auto& [field, value] : cases) EXPECT_EQ(ParseFiniteNumber(field, U'.', U','), value) << field;
  EXPECT_EQ(ParseFiniteNumber("1.234,5", U',', U'.'), 1234.5);
}

// A field that looks like a number but lies beyond a double stays text: the sheet's reader
// sees what the file held, not 0.
TEST_F(TextReaderTest, NumbersBeyondADoubleStayText) {
  EXPECT_EQ(Table("DESCRIPTION,P1,P2,P3\nA,1e309,-1e4000,5\n"),
            "0T:DESCRIPTION|1T:P1|2T:P2|3T:P3/0T:A|1T:1e309|2T:-1e4000|3N:5");
}

// Fields holding other than ASCII are decoded first: a no-break space (U+00A0, two bytes in
// UTF-8) as the grouping character is one character, not two unknown bytes.
TEST_F(TextReaderTest, NonAsciiGroupingCharacter) {
  const ProgramNumberCharacters program{U',', U'\u00A0'};
  EXPECT_TRUE(
      IsTextNumber("1\xC2\xA0"
                   "234,5",
                   program));
  EXPECT_FALSE(
      IsTextNumber("1\xC2\xA1"
                   "234",
                   program));
  EXPECT_DOUBLE_EQ(ConvertTextNumber("1\xC2\xA0"
                                     "234,5",
                                     U',', U'\u00A0'),
                   1234.5);
  EXPECT_DOUBLE_EQ(ConvertTextNumber("-1\xC2\xA0"
                                     "000",
                                     U',', U'\u00A0'),
                   -1000.0);
}

TEST_F(TextReaderTest, StatementRecordsEndAtSemicolonsAndKeepQuotedText) {
  EXPECT_EQ(Statement("A B\n1 2;\n"), "0T:A|1T:B|2N:1|3N:2");
  EXPECT_EQ(Statement("x;y\n"), "0T:x");
  EXPECT_EQ(Statement("\"123\" 123 \"a \"\"b\"\"\";\n;\nlast\t1;"), "0T:123|1N:123|2T:a \"b\"/0T:last|1N:1");
}

TEST_F(TextReaderTest, TableHeaderDetectionLeadingColumnsAndQuotedNumbers) {
  // DESCRIPTION on the second line: the first line is text, numbers from the header row on.
  EXPECT_EQ(Table("2001,x\nDESCRIPTION,2001,2002\nItem,\"1,5\",7\n"),
            "0T:2001|1T:x/0T:DESCRIPTION|1N:2001|2N:2002/0T:Item|1N:15|2N:7");
  // VARIABLE in the first line: label column 1; columns right of it read numbers.
  EXPECT_EQ(Table("Key,Variable,P1\nA,12,3.5\n"), "0T:Key|1T:Variable|2T:P1/0T:A|1T:12|2N:3.5");
  // Neither: every cell is text.
  EXPECT_EQ(Table("a,1\n2,3\n"), "0T:a|1T:1/0T:2|1T:3");
  // Two leading text columns; all-text.
  EXPECT_EQ(Table("h1,h2,h3\n1,2,3\n", 2), "0T:h1|1T:h2|2T:h3/0T:1|1T:2|2N:3");
  EXPECT_EQ(Table("h1,h2,h3\n1,2,3\n", 2, true), "0T:h1|1T:h2|2T:h3/0T:1|1T:2|2T:3");
  // Grouping point and decimal comma in a semicolon file.
  EXPECT_EQ(Table("DESCRIPTION;P1\nA;1.234,5\n", 0, false, U',', U'.', U';'),
            "0T:DESCRIPTION|1T:P1/0T:A|1N:1234.5");
}

TEST_F(TextReaderTest, ByteOrderMarksChooseTheEncoding) {
  const std::string text = "DESCRIPTION,Jan\nКлюч,5\n";
  std::string utf16 = "\xFF\xFE";
  for (const char16_t c : u"DESCRIPTION,Jan\nКлюч,5\n") {
    if (c == 0) break;
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  for (const std::string& content : {"\xEF\xBB\xBF" + text, utf16}) {
    CSheetTable table;
    auto reader = Reader(Write("bom.csv", content));
    // The mark wins over the code page the source names.
    ReadDelimitedTable(reader, table, TextEncoding::CodePage, 1252, U',', U'.', U',', 0, false);
    EXPECT_EQ(Cells(table), "0T:DESCRIPTION|1T:Jan/0T:Ключ|1N:5");
  }
}

TEST_F(TextReaderTest, MissingFileIsReportedAndLeavesTheTableEmpty) {
  CSheetTable table;
  auto reader = Reader(dir_.path() / "missing.csv");
  EXPECT_EQ(ReadDelimitedTable(reader, table, TextEncoding::CodePage, 1252, U',', U'.', U',', 0, false), 0);
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(prompt_.Messages().size(), 1u);
}

} // namespace
} // namespace vantrel::app
