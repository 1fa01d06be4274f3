// Variable tables: helper series (slot 2) and explanatory variables (slot 11) from a file,
// brought into the year/period layout (key columns, year, period, optional periods per year
// and per cycle, then one value per period) and read from it. Text values become event
// codes, and "_DATE" rows can carry the project's own period labels.
#pragma once

#include <string>

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// Helper series (slot 2) or explanatory variables (slot 11) from a file.
bool ImportVariableTable(CScriptDoc& doc, int slot, const std::string& path, app::InputRecordMap& records,
                         std::map<double, std::string>* eventCodes);

bool ReadYearPeriodTable(CScriptDoc& doc, int slot, app::CSheetTable& table, app::InputRecordMap& records,
                         int keyColumns, std::map<double, std::string>* eventCodes);

} // namespace vantrel
