#include "app/data/workbook/table_export.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/generic_text_file.h"
#include "app/core/version/product_version.h"
#include "app/data/excel/xls_file.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/data/workbook/sheet_writers.h"
#include "app/data/workbook/workbook_save_queue.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {

namespace fs = std::filesystem;
namespace wb = platform::workbook;

void ShowWriteError(platform::UserPrompt& prompt, const fs::path& path) {
  platform::AskUser(prompt, "Error 24.  Error in opening or writing file " + path.string() + ".",
                    platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
  return text;
}

// A file that cannot be created was reported by the BIFF8 writer; one that cannot be
// written is reported here. Either way the export failed and says so.
bool ExportXls(platform::UserPrompt& prompt, ExportOptions& options, const fs::path& folder,
               const std::string& baseName, const CSheetTable& table,
               const std::vector<std::uint16_t>& widths, const std::string& sheetName,
               const fs::path& picture) {
  std::vector<std::unique_ptr<CSheetTable>> pages;
  CopySheetTable(table)->SplitIntoPages(pages); // the copy's cells move into the pages
  std::vector<std::string> sheetNames;
  for (std::size_t i = 0; i < pages.size(); ++i)
    sheetNames.push_back(pages.size() > 1 ? sheetName + std::to_string(i) : sheetName);
  if (sheetNames.empty()) sheetNames.push_back(sheetName); // an empty table: one empty sheet
  const std::vector<std::string> pictures(sheetNames.size(), picture.string());
  XlsFile file(prompt);
  const fs::path path = folder / (baseName + ".xls");
  if (file.CreateWorkbook(baseName, folder, sheetNames, pictures, options.includeGraphs) != 0) return false;
  for (std::size_t i = 0; i < pages.size(); ++i) file.WriteSheet(static_cast<int>(i), *pages[i], widths);
  if (!file.FinishWorkbook()) {
    ShowWriteError(prompt, path);
    return false;
  }
  options.resultPath = path.string();
  return true;
}

// Where the .xlsx export puts the caller's cells, without copying or changing the table:
// one row and one column in front (table cell (0, 0) in A1), excluded rows and hidden columns
// left out and the rest closed up - the cells and row count that inserting the row and
// column into a copy and removing its excluded rows and hidden columns would give.
class ExportPlacement final : public CellPlacement {
 public:
  explicit ExportPlacement(const CSheetTable& table) {
    if (table.IsEmpty()) return;
    const int firstRow = Shift(table.FirstKeyRow());
    const int lastRow = Shift(table.LastKeyRow());
    for (const int row : table.ExcludedRows())
      if (Shift(row) >= firstRow && Shift(row) <= lastRow) excluded_.push_back(Shift(row));
    // Hidden columns count within the columns of the rows that stay.
    int firstColumn = INT_MAX;
    int lastColumn = INT_MIN;
    table.ForEachCell([&](int row, int column, const SheetCell*) {
      if (Listed(excluded_, Shift(row))) return;
      firstColumn = std::min(firstColumn, Shift(column));
      lastColumn = std::max(lastColumn, Shift(column));
    });
    for (const int column : table.HiddenColumns())
      if (Shift(column) >= firstColumn && Shift(column) <= lastColumn) hidden_.push_back(Shift(column));
    // The last key that is placed gives the rows that take a height.
    table.ForEachCell([&](int row, int column, const SheetCell*) {
      if (const auto at = Place(CellKey{row, column})) lastHeightRow_ = at->first + 1;
    });
  }
  std::optional<std::pair<int, int>> Place(const CellKey& key) const override {
    const int row = Shift(key.row);
    const int column = Shift(key.column);
    if (Listed(excluded_, row) || Listed(hidden_, column)) return std::nullopt;
    return std::pair{ClosedUp(excluded_, row) - 1, ClosedUp(hidden_, column) - 1};
  }
  int LastHeightRow() const override { return lastHeightRow_; }

 private:
  static int Shift(int number) { return number >= 0 ? number + 1 : number; }
  static bool Listed(const std::vector<int>& numbers, int number) {
    return std::binary_search(numbers.begin(), numbers.end(), number);
  }
  // The number less the removed ones before it (all removed numbers lie within the bounds).
  static int ClosedUp(const std::vector<int>& removed, int number) {
    return number -
           static_cast<int>(std::lower_bound(removed.begin(), removed.end(), number) - removed.begin());
  }
  std::vector<int> excluded_; // sorted, shifted
  std::vector<int> hidden_;
  int lastHeightRow_ = 0;
};

// A table handed over (`owned`) goes onto the sheet row by row and is released as it goes.
bool ExportXlsx(platform::UserPrompt& prompt, ExportOptions& options, const fs::path& folder,
                const std::string& baseName, const CSheetTable& table, CSheetTable* owned,
                const std::vector<std::uint16_t>& widths, const std::string& sheetName,
                const fs::path& picture) {
  KitWorkbook holder(std::make_unique<wb::Workbook>());
  holder.thousandsSeparators = options.thousandsSeparators;
  holder.book->SetCreator(std::string(kProductName) + " v" + GetProductVersionString());
  // The file takes the extension in lower case, whatever case the name was given in.
  const fs::path path = folder / (baseName + ".xlsx");
  const ExportPlacement placement(table);
  const bool filled = owned != nullptr
                          ? MoveTableToWorksheet(holder, sheetName, *owned, widths, picture, placement)
                          : WriteFormattedWorksheet(holder, sheetName, table, widths, picture, placement);
  if (filled && owned != nullptr && options.saveAside != nullptr) {
    // The table is in the sheet; the file is written beside the caller's next steps.
    options.saveAside->Start(std::move(holder), path);
    options.resultPath = path.string();
    return true;
  }
  if (filled && holder.book->Save(path)) {
    options.resultPath = path.string();
    return true;
  }
  ShowWriteError(prompt, path);
  return false;
}

bool ExportText(ExportOptions& options, const fs::path& path, unsigned codePage, const CSheetTable& table) {
  platform::LocaleInfo::Instance().Reload();
  const std::string separatorText = platform::LocaleInfo::Instance().ListSeparator();
  const char separator = separatorText.empty() ? ',' : separatorText[0];
  const bool mark = codePage == 65001 && options.utf8ByteOrderMark;
  const fs::path temp = MakeTempBeside(path);
  if (temp.empty()) return false;
  std::error_code code;
  bool ok = false;
  try {
    CGenericTextFile file(TextEncoding::CodePage, codePage);
    if (file.OpenForWrite(temp, mark)) {
      ok = true;
      for (int row = table.GetFirstRow(); !table.IsEmpty() && row <= table.GetLastRow() && ok; ++row) {
        if (table.ExcludedRows().contains(row)) continue;
        if (file.WriteText(FormatDelimitedLine(table, row, separator, options))) ok = file.WriteText("\r\n");
      }
      ok = file.Close() && ok;
    }
  } catch (const std::invalid_argument&) {
    ok = false; // a code page this system does not know
  }
  if (ok) {
    fs::rename(temp, path, code);
    ok = !code;
  }
  if (!ok) {
    fs::remove(temp, code);
    return false;
  }
  options.resultPath = path.string();
  return true;
}

} // namespace

fs::path MakeTempBeside(const fs::path& target) {
  std::string pattern = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

std::unique_ptr<CSheetTable> CopySheetTable(const CSheetTable& table) {
  auto copy = std::make_unique<CSheetTable>(table.GetNumberCharacters());
  table.ForEachCell([&](int row, int column, const SheetCell* cell) {
    copy->PutCell(row, column, cell != nullptr ? std::make_unique<SheetCell>(*cell) : nullptr);
  });
  copy->ExcludedRows() = table.ExcludedRows();
  copy->HiddenColumns() = table.HiddenColumns();
  copy->ColourScaledColumns() = table.ColourScaledColumns();
  copy->OwnColourColumns() = table.OwnColourColumns();
  return copy;
}

bool StartsLikeFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '-': {
      // A negative number (and the sign alone) stays as it is; anything else after the sign
      // is a formula.
      if (text.size() == 1) return false;
      char* end = nullptr;
      const std::string copy(text);
      std::strtod(copy.c_str(), &end);
      return end == nullptr || *end != '\0';
    }
    default:
      return false;
  }
}

std::string FormatDelimitedLine(const CSheetTable& table, int row, char separator,
                                const ExportOptions& options) {
  std::string line;
  bool first = true;
  for (int column = table.GetFirstColumn(); column <= table.GetLastColumn(); ++column) {
    if (table.HiddenColumns().contains(column)) continue;
    if (!first) line += separator;
    first = false;
    const SheetCell* cell = table.FindCell(row, column);
    if (cell == nullptr) continue;
    if (cell->kind == CellKind::Text) {
      // A spreadsheet would run a text that starts like a formula: the apostrophe keeps it a
      // text when the file is opened.
      std::string text = StartsLikeFormula(cell->text) ? "'" : "";
      bool needsQuotes = false;
      for (const char c : cell->text) {
        text += c;
        if (c == '"') {
          text += '"';
          needsQuotes = true;
        }
        // A line break inside a field would end the record where the reader sees it.
        if (c == separator || c == '\r' || c == '\n') needsQuotes = true;
      }
      if (options.quoteAllText || (options.quoteWhenNeeded && needsQuotes)) text = '"' + text + '"';
      line += text;
    } else if (cell->kind == CellKind::Double) {
      line += cell->FormatValue(true, table.GetNumberCharacters());
    } else if (cell->kind == CellKind::Integer) {
      line += std::to_string(cell->integer);
    } else {
      line += cell->FormatValue(false, table.GetNumberCharacters());
    }
  }
  return line;
}

// CheckFileWritable opens without truncating; a file it had to create is removed again so a
// failed export leaves nothing behind.
bool TargetWritable(const fs::path& path, platform::UserPrompt& prompt) {
  std::error_code code;
  const bool existed = fs::exists(path, code);
  const bool writable = CheckFileWritable(path, existed ? platform::kIdsFileLockedByOther : 0, prompt);
  if (writable && !existed) fs::remove(path, code);
  if (!writable && !existed) ShowWriteError(prompt, path);
  return writable;
}

ExportOptions ExportOptionsOf(const CAppSettings& settings) {
  ExportOptions options;
  options.includeGraphs = settings.Options.ReportSettings.InclGraph != 0;
  options.utf8ByteOrderMark = settings.Options.WriteUTF8BOM != 0;
  return options;
}

namespace {

bool ExportTable(const ExportDialogs& dialogs, ExportOptions& options, bool ask, std::string& folder,
                 std::string& fileName, std::string_view extensionKeyword, unsigned codePage,
                 const CSheetTable& table, CSheetTable* owned, const std::vector<std::uint16_t>& columnWidths,
                 std::string_view sheetName, const fs::path& picturePath) {
  platform::UserPrompt& prompt = dialogs.prompt;
  options.resultPath.clear();
  fs::path path = fs::path(folder) / fileName;
  if (ask) {
    const SaveFileRequest request{std::string(extensionKeyword), BuildFileFilterForKeyword(extensionKeyword),
                                  fs::path(fileName).stem().string(), folder};
    const std::optional<fs::path> chosen =
        dialogs.chooseFile ? dialogs.chooseFile(request) : std::optional<fs::path>(path);
    if (!chosen) return false;
    if (!TargetWritable(*chosen, prompt) || !CheckPathLength(chosen->string(), prompt)) return false;
    path = *chosen;
    folder = path.parent_path().string();
    fileName = path.filename().string();
  }
  const std::string baseName = path.stem().string();
  std::string extension = Lower(path.extension().string());
  if (!extension.empty()) extension.erase(0, 1);
  std::string sheet(sheetName);
  // The sheet's name is part of the workbook: English in every language.
  if (sheet.empty()) sheet = platform::EnglishResourceString(platform::kIdsWordUntitled);
  const fs::path folderPath = path.parent_path();
  if (extension == "xls")
    return ExportXls(prompt, options, folderPath, baseName, table, columnWidths, sheet, picturePath);
  if (extension == "xlsx")
    return ExportXlsx(prompt, options, folderPath, baseName, table, owned, columnWidths, sheet, picturePath);
  if (extension == "csv" || extension == "txt") return ExportText(options, path, codePage, table);
  return false;
}

} // namespace

bool ExportTableToExcel(const ExportDialogs& dialogs, ExportOptions& options, bool ask, std::string& folder,
                        std::string& fileName, std::string_view extensionKeyword, unsigned codePage,
                        const CSheetTable& table, const std::vector<std::uint16_t>& columnWidths,
                        std::string_view sheetName, const fs::path& picturePath) {
  return ExportTable(dialogs, options, ask, folder, fileName, extensionKeyword, codePage, table, nullptr,
                     columnWidths, sheetName, picturePath);
}

bool ExportTableToExcel(const ExportDialogs& dialogs, ExportOptions& options, bool ask, std::string& folder,
                        std::string& fileName, std::string_view extensionKeyword, unsigned codePage,
                        std::unique_ptr<CSheetTable> table, const std::vector<std::uint16_t>& columnWidths,
                        std::string_view sheetName, const fs::path& picturePath) {
  if (!table) return false;
  return ExportTable(dialogs, options, ask, folder, fileName, extensionKeyword, codePage, *table, table.get(),
                     columnWidths, sheetName, picturePath);
}

} // namespace vantrel::app
