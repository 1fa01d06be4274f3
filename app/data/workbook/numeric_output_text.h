// CNumericOutputText: an output table (the numeric output, the item report or any report
// table) written as delimited or fixed-width text in the layout the options record chooses:
// field and record delimiters, quoting, the "MISSING" placeholder, the decimal character of
// the output and the file's encoding.
//
// The file is written under a temporary name beside the target and renamed into place only
// when every write and the close succeeded, so a full disk or a failing stream never leaves
// a half-written file and never replaces an existing one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {
class _inivalex;
}

namespace vantrel::app {

// The outcome of writing an output file; every output writer reports one of these.
enum class OutputFileResult {
  Written,      // the file is complete under its name
  CannotCreate, // the folder is missing or not writable, the target is read-only or a folder
  WriteFailed,  // a write or the close failed (full disk, stream error); nothing was left behind
};

// Delimiter codes of the options record.
inline constexpr int kDelimiterFixedWidth = 87;
inline constexpr int kDelimiterLineEnd = 8; // stands for CR LF

// Output data modes the text writer tells apart.
inline constexpr int kOutputModeRuz = 2;
inline constexpr int kOutputModeTxt = 11;
inline constexpr int kOutputModeCsv = 17;

// Table column -> the width in characters its cells carry (the largest asked for).
using OutputColumnWidths = std::map<int, int>;

class CNumericOutputText {
 public:
  // The options record is read, not owned; it must outlive the writer.
  CNumericOutputText(const _inivalex& options, int dataMode) : options_(options), dataMode_(dataMode) {}
  virtual ~CNumericOutputText() = default;
  CNumericOutputText(const CNumericOutputText&) = delete;
  CNumericOutputText& operator=(const CNumericOutputText&) = delete;

  // Chooses the delimiters of the data mode and writes the file.
  OutputFileResult WriteNumericOutputTable(const std::filesystem::path& path, const CSheetTable& table,
                                           const OutputColumnWidths& widths) const;
  // Writes the table with the given delimiter texts.
  OutputFileResult WriteNumericOutputFile(const std::filesystem::path& path, const CSheetTable& table,
                                          const OutputColumnWidths& widths, const std::string& fieldDelimiter,
                                          const std::string& recordDelimiter) const;

  // The whole text the file receives, as UTF-8 before its encoding.
  std::string FormatTable(const CSheetTable& table, const OutputColumnWidths& widths,
                          const std::string& fieldDelimiter, const std::string& recordDelimiter) const;

 private:
  // Receives the text in pieces of whole records; false stops the writing.
  using TextSink = std::function<bool(std::string_view)>;
  // The text of FormatTable handed to the sink piece by piece; false when the sink refused one.
  bool FormatTableInPieces(const CSheetTable& table, const OutputColumnWidths& widths,
                           const std::string& fieldDelimiter, const std::string& recordDelimiter,
                           const TextSink& sink) const;
  std::string FormatField(const SheetCell* cell, int width, bool fixedWidth,
                          const std::string& fieldDelimiter, const NumberCharacters& numbers) const;

  const _inivalex& options_;
  int dataMode_ = 0;
};

// The delimiter text of a delimiter code: code 8 is CR LF, every other code its character.
std::string DelimiterText(int code);

} // namespace vantrel::app
