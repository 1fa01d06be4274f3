#include "app/data/workbook/table_export.h"

#include <unistd.h>

#include <mutex>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/generic_text_file.h"
#include "app/core/version/product_version.h"
#include "app/data/excel/xls_file.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/data/workbook/sheet_writers.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {

namespace fs = std::filesystem;
namespace wb = platform::workbook;

namespace {

constexpr const char* kProductName = "Vantrel";

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}
SaveFileChooser& Chooser() {
  static SaveFileChooser chooser;
  return chooser;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
  return text;
}

// CheckFileWritable opens without truncating; a file it had to create is removed again so a
// failed export leaves nothing behind.
bool TargetWritable(const fs::path& path) {
  std::error_code code;
  const bool existed = fs::exists(path, code);
  const bool writable = CheckFileWritable(path, platform::kIdsFileLockedByOther);
  if (writable && !existed) fs::remove(path, code);
  return writable;
}

// A fresh temporary file beside the target; empty when none can be made.
fs::path MakeTempBeside(const fs::path& target) {
  std::string pattern = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

// The BIFF8 writer shows its own message when the file cannot be created; the export still
// counts as done then (the user has been told), as it does once this branch is taken.
bool ExportXls(ExportOptions& options, const fs::path& folder, const std::string& baseName,
               const CSheetTable& table, const std::vector<std::uint16_t>& widths,
               const std::string& sheetName, const fs::path& picture) {
  std::vector<std::unique_ptr<CSheetTable>> pages;
  CopySheetTable(table)->SplitIntoPages(pages); // the copy's cells move into the pages
  std::vector<std::string> sheetNames;
  for (std::size_t i = 0; i < pages.size(); ++i)
    sheetNames.push_back(pages.size() > 1 ? sheetName + std::to_string(i) : sheetName);
  if (sheetNames.empty()) sheetNames.push_back(sheetName); // an empty table: one empty sheet
  const std::vector<std::string> pictures(sheetNames.size(), picture.string());
  XlsFile file;
  if (file.CreateWorkbook(baseName, folder, sheetNames, pictures) == 0) {
    for (std::size_t i = 0; i < pages.size(); ++i) file.WriteSheet(static_cast<int>(i), *pages[i], widths);
  }
  const fs::path path = file.workbook != nullptr ? file.workbook->Path() : folder / (baseName + ".xls");
  file.FinishWorkbook();
  options.resultPath = path.string();
  return true;
}

bool ExportXlsx(ExportOptions& options, const fs::path& folder, const std::string& baseName,
                const CSheetTable& table, const std::vector<std::uint16_t>& widths,
                const std::string& sheetName, const fs::path& picture) {
  KitWorkbook holder(std::make_unique<wb::Workbook>());
  holder.thousandsSeparators = options.thousandsSeparators;
  std::unique_ptr<CSheetTable> copy = CopySheetTable(table);
  // One row and one column in front, so table cell (0, 0) lands in A1.
  copy->InsertColumns(0, 1);
  copy->InsertRows(0, 1);
  holder.book->SetCreator(std::string(kProductName) + " v" + GetProductVersionString());
  copy->RemoveExcludedRows();
  copy->RemoveHiddenColumns();
  // The file takes the extension in lower case, whatever case the name was given in.
  const fs::path path = folder / (baseName + ".xlsx");
  if (WriteFormattedWorksheet(holder, sheetName, *copy, widths, picture) && holder.book->Save(path)) {
    options.resultPath = path.string();
    return true;
  }
  platform::AskUser("Error 24.  Error in opening or writing file " + path.string() + ".",
                    platform::PromptButtons::Ok, platform::PromptIcon::Error);
  return false;
}

bool ExportText(ExportOptions& options, const fs::path& path, unsigned codePage, const CSheetTable& table) {
  platform::LocaleInfo::Instance().Reload();
  const std::string separatorText = platform::LocaleInfo::Instance().ListSeparator();
  const char separator = separatorText.empty() ? ',' : separatorText[0];
  const bool mark = codePage == 65001 && GetAppSettings().Options.WriteUTF8BOM != 0;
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

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
  std::lock_guard lock(HookMutex());
  std::swap(Chooser(), chooser);
  return chooser;
}

std::unique_ptr<CSheetTable> CopySheetTable(const CSheetTable& table) {
  auto copy = std::make_unique<CSheetTable>(table.GetNumberCharacters());
  for (const auto& [key, cell] : table.Cells())
    copy->PutCell(key.row, key.column, cell ? std::make_unique<SheetCell>(*cell) : nullptr);
  copy->ExcludedRows() = table.ExcludedRows();
  copy->HiddenColumns() = table.HiddenColumns();
  copy->ColourScaledColumns() = table.ColourScaledColumns();
  copy->OwnColourColumns() = table.OwnColourColumns();
  return copy;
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
      std::string text;
      bool needsQuotes = false;
      for (const char c : cell->text) {
        text += c;
        if (c == '"') {
          text += '"';
          needsQuotes = true;
        }
        if (c == separator) needsQuotes = true;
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

bool ExportTableToExcel(ExportOptions& options, bool ask, std::string& folder, std::string& fileName,
                        std::string_view extensionKeyword, unsigned codePage, const CSheetTable& table,
                        const std::vector<std::uint16_t>& columnWidths, std::string_view sheetName,
                        const fs::path& picturePath) {
  options.resultPath.clear();
  fs::path path = fs::path(folder) / fileName;
  if (ask) {
    SaveFileChooser chooser;
    {
      std::lock_guard lock(HookMutex());
      chooser = Chooser();
    }
    const SaveFileRequest request{std::string(extensionKeyword), BuildFileFilterForKeyword(extensionKeyword),
                                  fs::path(fileName).stem().string(), folder};
    const std::optional<fs::path> chosen = chooser ? chooser(request) : std::optional<fs::path>(path);
    if (!chosen) return false;
    if (!TargetWritable(*chosen) || !CheckPathLength(chosen->string())) return false;
    path = *chosen;
    folder = path.parent_path().string();
    fileName = path.filename().string();
  }
  const std::string baseName = path.stem().string();
  std::string extension = Lower(path.extension().string());
  if (!extension.empty()) extension.erase(0, 1);
  std::string sheet(sheetName);
  if (sheet.empty()) sheet = platform::GetResourceString(platform::kIdsWordUntitled);
  const fs::path folderPath = path.parent_path();
  if (extension == "xls")
    return ExportXls(options, folderPath, baseName, table, columnWidths, sheet, picturePath);
  if (extension == "xlsx")
    return ExportXlsx(options, folderPath, baseName, table, columnWidths, sheet, picturePath);
  if (extension == "csv" || extension == "txt") return ExportText(options, path, codePage, table);
  return false;
}

} // namespace vantrel::app
