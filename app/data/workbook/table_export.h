// ExportTableToExcel: the one way grids and tables are saved as a file - an .xls workbook
// (our BIFF8 writer, one sheet per 65,535 rows, "<name>.xls"), an .xlsx workbook (our
// workbook kit, "<name>.xlsx") or a delimited text file (.csv, .txt), chosen by the file's
// extension in any case.
//
// The caller's table (its cells, excluded rows and hidden columns) is the same afterwards:
// the .xls pages are split from a copy; the .xlsx sheet is written from the table itself,
// each cell where the table with a row and a column inserted in front and its excluded rows
// and hidden columns removed would have it. Files are written under a temporary name and
// renamed into place, so a failed export never leaves a half-written file under the target
// name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {

class WorkbookSaveQueue; // workbook_save_queue.h

struct ExportOptions {
  std::string resultPath;           // set to the path of the file written
  bool quoteAllText = false;        // delimited text: every text field in double quotes
  bool quoteWhenNeeded = false;     // delimited text: texts holding a quote or the separator
  bool thousandsSeparators = false; // .xlsx number formats
  bool includeGraphs = false;       // .xls: the pictures are drawn into the sheets
  bool utf8ByteOrderMark = false;   // UTF-8 text starts with a byte-order mark
  // Where set, an .xlsx workbook made from a table handed over is saved on a thread of the
  // queue's: the export returns once the sheet holds the table (resultPath names the file
  // it will be), and the queue's Finish says whether the file was written.
  WorkbookSaveQueue* saveAside = nullptr;
};
// The options the program's settings decide: the report option that draws graphs and the
// byte-order mark of UTF-8 text.
ExportOptions ExportOptionsOf(const CAppSettings& settings);

// Tells the user that the file could not be opened or written: "Error 24.  Error in opening or
// writing file <path>.".
void ShowWriteError(platform::UserPrompt& prompt, const std::filesystem::path& path);

// Whether the chosen file can be written, told to the user when not: an existing file that
// cannot be opened is locked (string 2494); a new one that cannot be made (a folder without
// write permission) gives "Error 24.  Error in opening or writing file <path>.". Nothing is
// left behind.
[[nodiscard]] bool TargetWritable(const std::filesystem::path& path, platform::UserPrompt& prompt);

// What the save-file question offers; the answer is the chosen path or nothing (cancel).
struct SaveFileRequest {
  std::string defaultExtension;
  std::string filter;
  std::string initialName;
  std::string initialFolder;
};
using SaveFileChooser = std::function<std::optional<std::filesystem::path>(const SaveFileRequest&)>;

// Who the export talks to: the prompt hears of every failure; the chooser asks for the file
// when the caller lets the user choose it. Without a chooser (a run nobody may ask) the
// proposed folder and name stand as chosen.
struct ExportDialogs {
  explicit ExportDialogs(platform::UserPrompt& toldTo, SaveFileChooser chooser = {})
      : prompt(toldTo), chooseFile(std::move(chooser)) {}
  platform::UserPrompt& prompt;
  SaveFileChooser chooseFile;
};

// The export (see the header comment). `folder` and `fileName` (with extension) name the
// target and are updated from the chosen file when `ask` is set; `extensionKeyword` ("xlsx")
// gives the question's default extension and filter. Column widths are per column, in
// 1/256 character for .xls and 1/255 for .xlsx. True when a file was written; false when
// the question was cancelled, the file is not writable or its path too long, the extension
// is none of xls, xlsx, csv, txt, or the file could not be written; each failure but the
// cancel is told through the dialogs' prompt.
[[nodiscard]] bool ExportTableToExcel(const ExportDialogs& dialogs, ExportOptions& options, bool ask,
                                      std::string& folder, std::string& fileName,
                                      std::string_view extensionKeyword, unsigned codePage,
                                      const CSheetTable& table,
                                      const std::vector<std::uint16_t>& columnWidths,
                                      std::string_view sheetName, const std::filesystem::path& picturePath);
// The same for a table handed over, which is gone afterwards: an .xlsx sheet takes its rows one
// at a time and each is released once written, so the table and the sheet are not both held
// whole (the other formats write it as above).
[[nodiscard]] bool ExportTableToExcel(const ExportDialogs& dialogs, ExportOptions& options, bool ask,
                                      std::string& folder, std::string& fileName,
                                      std::string_view extensionKeyword, unsigned codePage,
                                      std::unique_ptr<CSheetTable> table,
                                      const std::vector<std::uint16_t>& columnWidths,
                                      std::string_view sheetName, const std::filesystem::path& picturePath);

// A fresh empty temporary file beside the target, for writing a file under a temporary name
// and renaming it into place; empty when none can be made.
std::filesystem::path MakeTempBeside(const std::filesystem::path& target);

// A copy of the table: every cell (with new ids), the marks and the number characters.
std::unique_ptr<CSheetTable> CopySheetTable(const CSheetTable& table);

// One line of delimited text for the row: fields joined by the separator, hidden columns
// left out (see ExportTableToExcel).
// Whether a spreadsheet opening the text in a delimited file would take it for a formula:
// it starts with =, +, @, a tab or a carriage return, or with - and is no number.
bool StartsLikeFormula(std::string_view text);

std::string FormatDelimitedLine(const CSheetTable& table, int row, char separator,
                                const ExportOptions& options);

} // namespace vantrel::app
