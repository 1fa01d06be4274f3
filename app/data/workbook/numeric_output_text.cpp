#include "app/data/workbook/numeric_output_text.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/generic_text_file.h"
#include "app/data/workbook/table_export.h"
#include "platform/locale/locale_info.h"
#include "platform/text/utf.h"

namespace vantrel::app {

namespace fs = std::filesystem;

namespace {

constexpr int kDelimiterLineFeed = 10;
constexpr int kEncodingUtf16 = 3;
constexpr unsigned kCodePageUtf8 = 65001;
constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kPieceBytes = std::size_t{1} << 20; // the text handed to the file at a time

std::string DoubledQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

// The text cut to at most `count` characters (not bytes, so UTF-8 stays whole).
std::string CutTo(const std::string& text, int count) {
  const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
  if (platform::CountCodePoints(text) <= wanted) return text;
  return text.substr(0, platform::Utf8PrefixBytes(text, wanted));
}

std::string PaddedTo(std::string text, int count) {
  text = CutTo(text, count);
  const std::size_t length = platform::CountCodePoints(text);
  const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
  if (length < wanted) text.append(wanted - length, ' ');
  return text;
}

// A csv field that holds the separator, a quote or a line break goes between quotes, its
// quotes doubled; otherwise a reader would split or join the fields after it.
bool NeedsCsvQuotes(std::string_view text, const std::string& separator) {
  return text.find_first_of("\"\r\n") != std::string_view::npos ||
         (!separator.empty() && text.find(separator) != std::string_view::npos);
}

// A target that exists must be a file this process may write; its folder must exist.
bool TargetCreatable(const fs::path& path) {
  std::error_code code;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, code)) return false;
  if (!fs::exists(path, code)) return true;
  return fs::is_regular_file(path, code) && ::access(path.c_str(), W_OK) == 0;
}

} // namespace

std::string DelimiterText(int code) {
  if (code == kDelimiterLineEnd) return kCrLf;
  if (code <= 0 || code > 127) return {};
  return std::string(1, static_cast<char>(code));
}

OutputFileResult CNumericOutputText::WriteNumericOutputTable(const fs::path& path, const CSheetTable& table,
                                                             const OutputColumnWidths& widths) const {
  if (dataMode_ == kOutputModeCsv) {
    const std::string separator = platform::LocaleInfo::Instance().ListSeparator() == "," ? "," : ";";
    return WriteNumericOutputFile(path, table, widths, separator, kCrLf);
  }
  std::string record = DelimiterText(options_.RecordDelimiter);
  if (dataMode_ == kOutputModeRuz) record += kCrLf;
  return WriteNumericOutputFile(path, table, widths, DelimiterText(options_.FieldDelimiter), record);
}

std::string CNumericOutputText::FormatField(const SheetCell* cell, int width, bool fixedWidth,
                                            const std::string& fieldDelimiter,
                                            const NumberCharacters& numbers) const {
  if (cell == nullptr || cell->kind == CellKind::None || cell->kind == CellKind::FormattedBlank) {
    if (fixedWidth) return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return options_.InclPlaceholder != 0 ? kNumericOutputMissingPlaceholder : "";
  }
  const bool text = cell->kind == CellKind::Text;
  if (text && options_.UseQuotes != 0) {
    if (!fixedWidth) return '"' + DoubledQuotes(cell->text) + '"';
    const std::string inner = CutTo(DoubledQuotes(PaddedTo(cell->text, width - 2)), width - 2);
    return '"' + inner + '"';
  }
  if (text) {
    if (fixedWidth) return PaddedTo(cell->text, width);
    if (dataMode_ == kOutputModeCsv && NeedsCsvQuotes(cell->text, fieldDelimiter))
      return '"' + DoubledQuotes(cell->text) + '"';
    return cell->text; // texts keep their own characters: only numbers take the output decimal
  }
  return fixedWidth ? cell->FormatFixedWidth(width, numbers) : cell->FormatValue(true, numbers);
}

std::string CNumericOutputText::FormatTable(const CSheetTable& table, const OutputColumnWidths& widths,
                                            const std::string& fieldDelimiter,
                                            const std::string& recordDelimiter) const {
  std::string out;
  FormatTableInPieces(table, widths, fieldDelimiter, recordDelimiter, [&out](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

bool CNumericOutputText::FormatTableInPieces(const CSheetTable& table, const OutputColumnWidths& widths,
                                             const std::string& fieldDelimiter,
                                             const std::string& recordDelimiter, const TextSink& sink) const {
  const bool fixedWidth = options_.FieldDelimiter == kDelimiterFixedWidth;
  // Numbers are written with the program's decimal character, which the output's own replaces
  // (csv keeps the program's: its separator follows the same locale).
  NumberCharacters numbers;
  numbers.thousands.clear();
  numbers.decimal = table.GetNumberCharacters().decimal;
  if (dataMode_ != kOutputModeCsv && (options_.OutputDecimal == '.' || options_.OutputDecimal == ','))
    numbers.decimal = std::string(1, static_cast<char>(options_.OutputDecimal));
  std::string out;
  // A piece ends after a whole record whose last byte is ASCII, so no character is split
  // between two pieces and each piece is encoded as the whole text would be.
  const auto handOver = [&out, &sink](bool last) {
    const bool full = out.size() >= kPieceBytes && static_cast<unsigned char>(out.back()) < 0x80;
    if ((!last && !full) || (last && out.empty())) return true;
    const bool taken = sink(out);
    out.clear();
    return taken;
  };
  if (!table.IsEmpty()) {
    // The written columns, and each table column's place among them (-1: hidden).
    const int firstColumn = table.GetFirstColumn();
    std::vector<int> columns;
    std::vector<int> position(static_cast<std::size_t>(table.GetLastColumn() - firstColumn + 1), -1);
    for (int column = firstColumn; column <= table.GetLastColumn(); ++column) {
      if (table.HiddenColumns().contains(column)) continue;
      position[static_cast<std::size_t>(column - firstColumn)] = static_cast<int>(columns.size());
      columns.push_back(column);
    }
    std::vector<int> columnWidths;
    for (const int column : columns) {
      const auto found = widths.find(column);
      columnWidths.push_back(found == widths.end() ? 0 : found->second);
    }
    std::vector<const SheetCell*> line(columns.size());
    for (int row = table.GetFirstRow(); row <= table.GetLastRow(); ++row) {
      if (table.ExcludedRows().contains(row)) continue;
      std::fill(line.begin(), line.end(), nullptr);
      table.ForEachCellInRow(row, INT_MIN, [&](int, int column, const SheetCell* cell) {
        if (column < firstColumn || column > table.GetLastColumn()) return;
        if (const int at = position[static_cast<std::size_t>(column - firstColumn)]; at >= 0)
          line[static_cast<std::size_t>(at)] = cell;
      });
      for (std::size_t n = 0; n < columns.size(); ++n) {
        if (n > 0 && !fixedWidth) out += fieldDelimiter;
        out += FormatField(line[n], columnWidths[n], fixedWidth, fieldDelimiter, numbers);
      }
      if (dataMode_ == kOutputModeRuz &&
          (options_.FieldDelimiter == kDelimiterLineFeed || options_.FieldDelimiter == kDelimiterLineEnd))
        out += kCrLf;
      out += recordDelimiter;
      if (dataMode_ == kOutputModeTxt && options_.RecordBreakUp != 0 && recordDelimiter != kCrLf &&
          recordDelimiter != "\n")
        out += kCrLf;
      if (!handOver(false)) return false;
    }
  }
  if (dataMode_ == kOutputModeRuz) out += recordDelimiter;
  return handOver(true);
}

OutputFileResult CNumericOutputText::WriteNumericOutputFile(const fs::path& path, const CSheetTable& table,
                                                            const OutputColumnWidths& widths,
                                                            const std::string& fieldDelimiter,
                                                            const std::string& recordDelimiter) const {
  if (!TargetCreatable(path)) return OutputFileResult::CannotCreate;
  const fs::path temp = MakeTempBeside(path);
  if (temp.empty()) return OutputFileResult::CannotCreate;
  const bool utf16 = options_.TextEncoding == kEncodingUtf16;
  const unsigned codePage = options_.CodePage > 0 ? static_cast<unsigned>(options_.CodePage) : kCodePageUtf8;
  OutputFileResult result = OutputFileResult::WriteFailed;
  std::error_code code;
  try {
    CGenericTextFile file(utf16 ? TextEncoding::Utf16Le : TextEncoding::CodePage, codePage);
    if (!file.OpenForWrite(temp, options_.WriteUTF8BOM != 0)) {
      result = OutputFileResult::CannotCreate;
    } else {
      // The text goes to the file piece by piece: a large table's text is never held whole.
      const bool written =
          FormatTableInPieces(table, widths, fieldDelimiter, recordDelimiter,
                              [&file](std::string_view piece) { return file.WriteText(piece); });
      // The close flushes the last buffered bytes: its failure is a failed write too.
      if (file.Close() && written) result = OutputFileResult::Written;
    }
  } catch (const std::invalid_argument&) {
    result = OutputFileResult::CannotCreate; // a code page this system does not know
  }
  if (result == OutputFileResult::Written) {
    fs::rename(temp, path, code);
    if (code) result = OutputFileResult::WriteFailed;
  }
  if (result != OutputFileResult::Written) fs::remove(temp, code);
  return result;
}

} // namespace vantrel::app
