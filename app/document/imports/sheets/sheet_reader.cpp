// The first step of every side-data import: one worksheet-like file into a CSheetTable, with
// the key texts that read "NULL", the period a heading names and the entry of the value-table
// import beside it.
#include "app/document/imports/sheets/sheet_reader.h"

#include <filesystem>
#include <optional>

#include "app/core/session/message_cap.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/values/formula_value.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/excel/xls_file.h"
#include "app/data/periods/period_labels.h"
#include "app/data/read_messages/read_messages.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/value_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/time/ole_date.h"

namespace vantrel {
namespace fs = std::filesystem;

namespace {

// The most cells of one file named one by one; the rest are counted in one message.
constexpr std::size_t kNamedUnreadableCells = 100;

// Each cell the workbook reader left out (an error value, a number no double holds, a
// formula never computed), named: it reads as missing, as a text file's value that is no
// number does.
void ReportUnreadableCells(CScriptDoc& document, const app::UnreadableCells& cells, const std::string& path) {
  const std::string fileName = fs::u8path(path).filename().string();
  MessageCap cap(kNamedUnreadableCells);
  for (const app::UnreadableCell& cell : cells) {
    if (!cap.Take()) continue;
    document.AddMessage(
        app::datamsg::UnreadableCellText(cell.row, cell.column, cell.written, cell.formula, fileName), -1);
  }
  if (const std::optional<std::string> leftOut = cap.TakeLeftOutMessage()) document.AddMessage(*leftOut, -1);
}

// Why the workbook was not read: the file-in-use text where the system refused access, else
// the cause (not a workbook, cut off, damaged, past a limit of the reader).
void ReportUnreadWorkbook(CScriptDoc& document, const std::string& path,
                          const std::optional<std::string>& cause) {
  if (cause) {
    document.AddMessage(app::datamsg::Format(app::datamsg::kWorkbookNotRead, {path, *cause}), -1);
  } else {
    document.AddMessage(ImportText(platform::kIdsFileInUse), -1);
  }
}

bool ReadXls(CScriptDoc& document, const std::string& path, app::CSheetTable& table) {
  const fs::path file = fs::u8path(path);
  app::XlsFile reader(document.Prompt());
  reader.folder = file.parent_path();
  reader.fileBaseName = file.stem().string();
  reader.table = &table;
  app::UnreadableCells unreadable;
  reader.unreadable = &unreadable;
  if (reader.Open()) {
    ReportUnreadableCells(document, unreadable, path);
    return true;
  }
  document.AddMessage(app::datamsg::Format(app::datamsg::kCannotOpenForReading, {path}), -1);
  ReportUnreadWorkbook(document, path,
                       reader.failure.empty() ? std::nullopt : std::optional<std::string>(reader.failure));
  return false;
}

// A workbook's table starts at row and column 0; the importers count from 1 and take a
// column without any value as no column at all, so the table is shifted and closed up.
void NormaliseWorkbookTable(app::CSheetTable& table) {
  if (table.IsEmpty() || table.GetFirstColumn() == 0) table.InsertColumns(0, 1);
  if (table.IsEmpty() || table.GetFirstRow() == 0) table.InsertRows(0, 1);
  table.RecomputeBounds();
  const int firstRow = table.GetFirstRow();
  const int lastRow = table.GetLastRow();
  for (int column = table.GetLastColumn(); column > table.GetFirstColumn(); --column) {
    if (!table.HasValueInColumn(firstRow, lastRow, column)) table.DeleteColumn(column);
  }
  table.RecomputeBounds();
}

bool ReadXlsx(CScriptDoc& document, const std::string& path, app::CSheetTable& table) {
  platform::workbook::LoadResult loaded = platform::workbook::Workbook::Load(fs::u8path(path));
  const std::string error = loaded.error;
  bool read = false;
  app::UnreadableCells unreadable;
  if (loaded.book) {
    app::KitWorkbook holder(std::move(loaded.book));
    read = app::ReadWorksheetIntoSheet(holder, table, app::kDataSheetName, &unreadable);
  }
  if (!read) {
    ReportUnreadWorkbook(document, path, app::WorkbookFailureCause(fs::u8path(path), error));
    return false;
  }
  ReportUnreadableCells(document, unreadable, path);
  NormaliseWorkbookTable(table);
  return true;
}

} // namespace

bool ReadExcelSheet(CScriptDoc& doc, const std::string& initialFolder, std::string& path,
                    app::CSheetTable& table, int leadingTextColumns, bool allText) {
  if (path.empty() && doc.Services().dialogs) {
    path = doc.Services().dialogs->ChooseFileToOpen(
        platform::GetResourceString(platform::kIdsExcelFileFilter), "xls", initialFolder);
  }
  if (path.empty() || !app::IsExistingFile(path)) return false;

  doc.Log("Opening Excel file " + path);
  DocumentDataHost host(doc, DocumentDataHost::Use::kImport);
  bool read = false;
  switch (DataSourceTypeFromPath(path)) {
    case kDataSourceRuz:
      read = app::ReadRuzFileIntoSheet(host, fs::u8path(path), table) == 0;
      break;
    case kDataSourceXls:
      read = ReadXls(doc, path, table);
      break;
    case kDataSourceXlsx:
    case kDataSourceXlsm:
      read = ReadXlsx(doc, path, table);
      break;
    case kDataSourceCsv:
      read = app::ReadCsvFileIntoSheet(host, fs::u8path(path), table, leadingTextColumns, allText) == 0;
      break;
    default:
      break;
  }
  table.TrimTextCells();
  doc.Log("Closed Excel file " + path);
  return read;
}

bool ImportValueTableFile(CScriptDoc& doc, int mode, std::string& path, app::InputRecordMap& records,
                          int leadingTextColumns) {
  app::CSheetTable table;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ExtDataDirectory, path, table, leadingTextColumns, false))
    return false;
  table.CountNullCells(GetLevelCount(doc));
  return ImportHistoryForecastTable(doc, mode, table, fs::u8path(path).filename().string(), records,
                                    leadingTextColumns);
}

} // namespace vantrel
