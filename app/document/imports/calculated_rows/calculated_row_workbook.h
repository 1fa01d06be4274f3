// Calculated rows read back from the workbook the calculated-row export writes (or one made
// by hand in its layout): one row type per data row, plus the formulas of named items.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/document_records.h"

namespace vantrel {

struct ExtType; // app/document/document/definitions/row_type.h
class CScriptDoc;

// Reads a calculated-row workbook into row types and per-item formulas; false when the
// file is missing, unreadable or not in the layout (message 32925 for the layout).
bool ReadCalculatedRowWorkbook(CScriptDoc& doc, const std::string& path, int& rowCount,
                               std::vector<ExtType>& types, CalculatedRowCells& itemCells, bool& result);

} // namespace vantrel
