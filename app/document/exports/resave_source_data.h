// Re-saving the history the project holds as an input workbook in the program's own
// year/period layout (sheet "DLKDATA"), with a secondary workbook of conversion factors
// and ancillary item values when the project has them.
#pragma once

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CItem;
class CScriptDoc;

// Re-saving the source data (resave_source_data.cpp): the "DLKDATA" table of the items'
// history in the project units, and the secondary table of unit factors and ancillary
// values. ResaveSourceData asks for the file; false when nothing was written.
app::CSheetTable BuildSourceDataTable(const CScriptDoc& doc, const std::vector<int>& items);

app::CSheetTable BuildSecondarySourceTable(const CScriptDoc& doc, const std::vector<int>& items);

void WriteResaveKeys(app::CSheetTable& table, int row, const CItem& item, int levels);

bool ResaveSourceData(CScriptDoc& doc, const std::vector<int>& items, const std::string& name);

void OnResaveAllSourceData(CScriptDoc& doc); // command 3600

void OnResaveActiveSourceData(CScriptDoc& doc); // command 3601

} // namespace vantrel
