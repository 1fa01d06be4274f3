// The readers of text input files into a CSheetTable: statement-style files (records end
// with a semicolon and may run over several lines; source kind "Ruz") and delimited tables
// (.csv and other text files, one row per line). Both recognise numbers by the characters
// they hold and convert them with the file's own decimal and grouping characters.
//
// Numbers never pass through the process locale: the program's characters (which decide
// what looks like a number) come from LocaleInfo, and the conversion reads a point.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/utilities/generic_text_file.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
class _inivalex;
}

namespace vantrel::app {

// The program's decimal and grouping characters: with the ten digits, the characters a
// number may hold.
struct ProgramNumberCharacters {
  char32_t decimal = U'.';
  char32_t grouping = U',';
  static ProgramNumberCharacters FromLocale();
};

// True when the field is a number: scientific (optional sign, digits, E or e, optional sign,
// digits; the decimal character counts as a digit) or plain (an optional leading '-', then
// only digits, decimal and grouping characters; "-" alone too).
bool IsTextNumber(std::string_view field, const ProgramNumberCharacters& program);
// The field's value: the source's grouping characters removed, its decimal character read
// as the decimal point, then the longest leading part that is a number (0 when none, or
// when it lies beyond what a double holds).
double ConvertTextNumber(std::string_view field, char32_t sourceDecimal, char32_t sourceGrouping);
// The field's value when the whole field, read the same way (a leading '+' allowed), is one
// finite number; nullopt for "abc", "12a", "0x10", "inf", "NaN", "1e309" and the empty field.
std::optional<double> ParseFiniteNumber(std::string_view field, char32_t sourceDecimal,
                                        char32_t sourceGrouping);

// A line of a delimited table with a quote that is never closed: everything after that quote
// became one field.
struct UnclosedQuoteLine {
  int row = 0; // the sheet row the line became (from 0)
  std::string text;
};

// The reader object: the file, the project's options (field separator, decimal and
// grouping characters of the statement reader) and the prompt that hears of a file that
// cannot be read.
class CTextDataReader {
 public:
  CTextDataReader(std::filesystem::path path, const _inivalex& options, platform::UserPrompt& prompt);

  const std::filesystem::path& Path() const { return path_; }
  platform::UserPrompt& Prompt() const { return prompt_; }
  char32_t FieldSeparator() const { return separator_; }
  char32_t DecimalChar() const { return decimal_; }
  char32_t GroupingChar() const { return grouping_; }
  // The program's characters; the user's locale unless a test sets them.
  ProgramNumberCharacters programCharacters = ProgramNumberCharacters::FromLocale();
  // The lines of the last delimited-table read that left a quote open.
  std::vector<UnclosedQuoteLine> unclosedQuotes;

 private:
  std::filesystem::path path_;
  platform::UserPrompt& prompt_;
  char32_t separator_;
  char32_t decimal_;
  char32_t grouping_;
};

// Statement-style file: each record (text up to a semicolon, lines joined by a blank) is a
// row; its fields (SplitFieldsDroppingEmpty with the project's separator) are cells, quoted
// fields always text. Returns 0 (also when the file cannot be read: the table stays empty).
int ReadDelimitedTextLines(CTextDataReader& reader, CSheetTable& table, TextEncoding encoding,
                           unsigned codePage);

// Delimited table: one row per non-empty line, fields split by the separator with '"' as the
// quote (SplitFieldsKeepingEmpty). The first `leadingTextColumns` columns are text; with no
// such columns, a field reading DESCRIPTION or VARIABLE marks the header (a header row below
// the first line: numbers from there on; in the first line: numbers right of that column).
// `allText` keeps every field text. Lines with a quote left open are listed in the reader's
// `unclosedQuotes`. Returns 0.
int ReadDelimitedTable(CTextDataReader& reader, CSheetTable& table, TextEncoding encoding, unsigned codePage,
                       char32_t separator, char32_t decimal, char32_t grouping, int leadingTextColumns,
                       bool allText);

} // namespace vantrel::app
