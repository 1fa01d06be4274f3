#include "app/data/text_readers/delimited_text_readers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/locale/locale_info.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

char32_t FirstCodePoint(std::string_view text, char32_t fallback) {
  const std::u32string points = platform::Utf8ToCodePoints(text);
  return points.empty() ? fallback : points.front();
}

char32_t OptionCharacter(std::int32_t value, char32_t fallback) {
  return value > 0 ? static_cast<char32_t>(value) : fallback;
}

bool IsDigitOf(char32_t c, const ProgramNumberCharacters& program) {
  return (c >= U'0' && c <= U'9') || c == program.decimal;
}

// Numbers are nearly always plain ASCII: their bytes are their code points, so they are read
// without decoding; other text is decoded first.
using platform::IsAscii;

template <typename Unit>
bool IsScientific(std::basic_string_view<Unit> s, const ProgramNumberCharacters& program) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && IsDigitOf(static_cast<char32_t>(s[i]), program)) ++i;
    return i > start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!digits() || i >= s.size() || (s[i] != 'E' && s[i] != 'e')) return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  return digits() && i == s.size();
}

template <typename Unit>
bool IsTextNumberOf(std::basic_string_view<Unit> s, const ProgramNumberCharacters& program) {
  if (s.empty()) return false;
  if (IsScientific(s, program)) return true;
  const size_t start = s[0] == '-' ? 1 : 0;
  for (size_t i = start; i < s.size(); ++i) {
    const auto c = static_cast<char32_t>(s[i]);
    if (!IsDigitOf(c, program) && c != program.grouping) return false;
  }
  return true;
}

// A field stored as text: trimmed, each pair of double quotes made one.
void StoreText(CSheetTable& table, int row, int column, std::string_view field) {
  std::string text(TrimWhiteSpace(field));
  for (size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1))
    text.erase(at, 1);
  table.SetText(row, column, std::move(text));
}

// The field with the source's grouping characters removed and its decimal character made a
// point, ready for from_chars.
std::string NormaliseNumberText(std::string_view field, char32_t sourceDecimal, char32_t sourceGrouping) {
  std::string text;
  if (IsAscii(field)) {
    text.reserve(field.size());
    for (const char c : field) {
      const auto point = static_cast<char32_t>(c);
      if (point == sourceGrouping) continue;
      text += point == sourceDecimal ? '.' : c;
    }
  } else {
    for (const char32_t c : platform::Utf8ToCodePoints(field)) {
      if (c == sourceGrouping) continue;
      platform::AppendUtf8(text, c == sourceDecimal ? U'.' : c);
    }
  }
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  return text;
}

// The longest leading number of the field: its value, 0 when there is none, nullopt when
// it lies beyond what a double holds ("1e309").
std::optional<double> LeadingNumberValue(std::string_view field, char32_t sourceDecimal,
                                         char32_t sourceGrouping) {
  const std::string text = NormaliseNumberText(field, sourceDecimal, sourceGrouping);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return std::nullopt;
  return result.ec == std::errc() ? value : 0.0;
}

// A number too large for a double stays text, so the reader of the sheet sees what the
// file held instead of a made-up value.
void StoreField(CSheetTable& table, int row, int column, std::string_view field,
                const CTextDataReader& reader, char32_t decimal, char32_t grouping) {
  const std::optional<double> value = IsTextNumber(field, reader.programCharacters)
                                          ? LeadingNumberValue(field, decimal, grouping)
                                          : std::nullopt;
  if (value) {
    table.SetNumber(row, column, *value, 0, -1);
  } else {
    StoreText(table, row, column, field);
  }
}

// The file's lines; none when it cannot be read (the text-file class reports that itself).
std::vector<std::string> ReadLines(const CTextDataReader& reader, TextEncoding encoding, unsigned codePage) {
  try {
    CGenericTextFile file(encoding, codePage);
    file.ReadLines(reader.Path(), reader.Prompt());
    return file.TakeLines();
  } catch (const std::invalid_argument& error) {
    platform::AskUser(reader.Prompt(), std::string("Error - ") + error.what() + ": " + reader.Path().string(),
                      platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return {};
  }
}

void ReplaceTabs(std::string& text) {
  for (char& c : text)
    if (c == '\t') c = ' ';
}

} // namespace

ProgramNumberCharacters ProgramNumberCharacters::FromLocale() {
  const platform::LocaleCharacters characters = platform::LocaleInfo::Instance().Characters();
  return {FirstCodePoint(characters.decimal, U'.'), FirstCodePoint(characters.thousands, U',')};
}

bool IsTextNumber(std::string_view field, const ProgramNumberCharacters& program) {
  if (IsAscii(field)) return IsTextNumberOf(field, program);
  return IsTextNumberOf(std::u32string_view(platform::Utf8ToCodePoints(field)), program);
}

double ConvertTextNumber(std::string_view field, char32_t sourceDecimal, char32_t sourceGrouping) {
  return LeadingNumberValue(field, sourceDecimal, sourceGrouping).value_or(0.0);
}

std::optional<double> ParseFiniteNumber(std::string_view field, char32_t sourceDecimal,
                                        char32_t sourceGrouping) {
  const std::string text = NormaliseNumberText(field, sourceDecimal, sourceGrouping);
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

CTextDataReader::CTextDataReader(std::filesystem::path path, const _inivalex& options,
                                 platform::UserPrompt& prompt)
    : path_(std::move(path)),
      prompt_(prompt),
      separator_(OptionCharacter(options.DelimiterChar, U',')),
      decimal_(OptionCharacter(options.DecimalChar, U'.')),
      grouping_(OptionCharacter(options.ThousandsChar, U'\0')) {}

int ReadDelimitedTextLines(CTextDataReader& reader, CSheetTable& table, TextEncoding encoding,
                           unsigned codePage) {
  const std::vector<std::string> lines = ReadLines(reader, encoding, codePage);
  // Records end at semicolons; text after a line's last semicolon and at the end of the
  // file belongs to no record.
  std::vector<std::string> records;
  std::string pending;
  const auto append = [&pending](std::string_view text) {
    if (!pending.empty()) pending += ' ';
    pending += text;
  };
  for (const std::string& line : lines) {
    size_t from = 0;
    size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) {
      append(line);
      continue;
    }
    for (; semicolon != std::string::npos; semicolon = line.find(';', from)) {
      append(std::string_view(line).substr(from, semicolon - from));
      if (!pending.empty()) records.push_back(std::move(pending));
      pending.clear();
      from = semicolon + 1;
    }
  }
  int row = 0;
  std::vector<DelimitedField> fields;
  for (std::string& record : records) {
    ReplaceTabs(record);
    record = std::string(TrimWhiteSpace(record));
    if (record.empty()) continue;
    fields.clear();
    SplitFieldsDroppingEmpty(record, fields, reader.FieldSeparator(), false);
    for (size_t c = 0; c < fields.size(); ++c) {
      if (fields[c].text.empty()) continue;
      const int column = static_cast<int>(c);
      if (fields[c].quoted) {
        StoreText(table, row, column, fields[c].text);
      } else {
        StoreField(table, row, column, fields[c].text, reader, reader.DecimalChar(), reader.GroupingChar());
      }
    }
    ++row;
  }
  return 0;
}

int ReadDelimitedTable(CTextDataReader& reader, CSheetTable& table, TextEncoding encoding, unsigned codePage,
                       char32_t separator, char32_t decimal, char32_t grouping, int leadingTextColumns,
                       bool allText) {
  const std::vector<std::string> lines = ReadLines(reader, encoding, codePage);
  reader.unclosedQuotes.clear();
  const int n = leadingTextColumns;
  int headerRow = INT_MAX; // none
  int labelColumn = n > 0 ? n - 1 : -1;
  bool byColumns = n > 0;
  bool headerFound = false;
  int row = 0;
  std::vector<DelimitedField> fields;
  for (size_t index = 0; index < lines.size(); ++index) {
    const int lineIndex = static_cast<int>(std::min<size_t>(index, INT_MAX));
    std::string_view line = lines[index];
    std::string withoutTabs;
    if (separator != U'\t' && line.find('\t') != std::string_view::npos) {
      withoutTabs = line;
      ReplaceTabs(withoutTabs);
      line = withoutTabs;
    }
    line = TrimWhiteSpace(line);
    if (line.empty()) continue;
    fields.clear();
    SplitFieldsKeepingEmpty(line, fields, separator, U'"');
    // Every quote opens or closes a quoted field, and a doubled quote inside one is two: an
    // odd count leaves the last one open.
    if (std::count(line.begin(), line.end(), '"') % 2 != 0)
      reader.unclosedQuotes.push_back({row, std::string(line)});
    for (size_t c = 0; c < fields.size(); ++c) {
      const std::string_view field = TrimWhiteSpace(fields[c].text);
      if (field.empty()) continue;
      const int column = static_cast<int>(c);
      if (n == 0 && !headerFound &&
          (platform::EqualsNoCase(field, "DESCRIPTION") || platform::EqualsNoCase(field, "VARIABLE"))) {
        if (lineIndex > 0) {
          headerRow = lineIndex;
        } else {
          byColumns = true;
          labelColumn = column;
        }
        headerFound = true;
      }
      bool text = false;
      if (byColumns) {
        text = (n > 0 && column < n) || allText || column <= labelColumn || lineIndex == 0 || column == 0;
      } else {
        text = lineIndex < headerRow;
      }
      if (text) {
        StoreText(table, row, column, field);
      } else {
        StoreField(table, row, column, field, reader, decimal, grouping);
      }
    }
    ++row;
  }
  return 0;
}

} // namespace vantrel::app
