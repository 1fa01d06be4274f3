// Value tables: a sheet of per-item values, wide (one column per period, named by its
// heading) or long (one row per item and period), into an InputRecordMap keyed by the
// texts of the leading key columns. Neither reader changes items.
#pragma once

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// The general value-table reader: wide or long layout into the map.
bool ImportHistoryForecastTable(CScriptDoc& doc, int slot, const app::CSheetTable& table,
                                const std::string& sourceName, app::InputRecordMap& records, int keyColumns);

int ReadLongValueTable(CScriptDoc& doc, int keyColumns, const app::CSheetTable& table,
                       app::InputRecordMap& records);

} // namespace vantrel
