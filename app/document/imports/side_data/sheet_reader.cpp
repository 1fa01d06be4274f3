// The first step of every side-data import: one worksheet-like file into a CSheetTable, with
// the key texts that read "NULL", the period a heading names and the entry of the value-table
// import beside it.
#include "app/document/imports/side_data/sheet_reader.h"

#include <filesystem>
#include <optional>

#include "app/core/items/formula_value.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/data_manager/data_manager_messages.h"
#include "app/data/excel/xls_file.h"
#include "app/data/periods/period_labels.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/document/document/project_queries.h"
#include "app/document/imports/side_data/import_support.h"
#include "app/document/imports/side_data/value_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/time/ole_date.h"

namespace vantrel {
namespace fs = std::filesystem;

namespace {

bool ReadXls(CScriptDoc& document, const std::string& path, app::CSheetTable& table) {
  const fs::path file = fs::u8path(path);
  app::XlsFile reader(document.Prompt());
  reader.folder = file.parent_path();
  reader.fileBaseName = file.stem().string();
  reader.table = &table;
  if (reader.Open()) return true;
  document.AddMessage(app::datamsg::Format(app::datamsg::kCannotOpenForReading, {path}), -1);
  document.AddMessage(ImportText(platform::kIdsFileInUse), -1);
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
  bool read = false;
  if (loaded.book) {
    app::KitWorkbook holder(std::move(loaded.book));
    read = app::ReadWorksheetIntoSheet(holder, table, app::kDataSheetName);
  }
  if (!read) {
    document.AddMessage(ImportText(platform::kIdsFileInUse), -1);
    return false;
  }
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
  if (!ReadExcelSheet(doc, doc.settings->Paths.ExtDataDirectory, path, table, leadingTextColumns, false))
    return false;
  table.CountNullCells(GetLevelCount(doc));
  return ImportHistoryForecastTable(doc, mode, table, fs::u8path(path).filename().string(), records,
                                    leadingTextColumns);
}

} // namespace vantrel
