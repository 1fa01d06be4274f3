// The first step of every side-data import: one worksheet-like file into a CSheetTable, with
// the key texts that read "NULL", the period a heading names and the entry of the value-table
// import beside it.
#pragma once

#include <string>

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// and variable tables (input_data/) ====================================================
// Reads a workbook (.xls, .xlsx, .xlsm), .csv or statement text file into the table; asks
// for the file (starting in the folder) when the path is empty. The two last arguments
// reach only the .csv reader. False when nothing was read (other extensions: silently).
bool ReadExcelSheet(CScriptDoc& doc, const std::string& initialFolder, std::string& path,
                    app::CSheetTable& table, int leadingTextColumns, bool allText);

bool ImportValueTableFile(CScriptDoc& doc, int mode, std::string& path, app::InputRecordMap& records,
                          int leadingTextColumns);

} // namespace vantrel
