// Calculated rows brought over from another project or from a calculated-row workbook:
// the rows this project lacks are added (their levels fitted to this hierarchy, their
// period entries moved to this project's forecast origin unless pinned), the item-level
// formulas go to the matching items, the views and graphs that showed the rows in the
// other project show them here, and the project is recalculated and exported.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/document_records.h"

namespace vantrel {

struct ExtType; // app/document/document/definitions/row_type.h
class CScriptDoc;

// Calculated rows of another project or a workbook (command 2561, see
// calculated_row_import.cpp); false when nothing was imported.
bool OnImportCgf(CScriptDoc& doc);

bool OnUpdateImportCgf(CScriptDoc& doc);

// The item-level formulas another project's database keeps for the imported rows at
// this project's forecast origin, by (row name, item index).
void ReadCalculatedRowFormulas(CScriptDoc& doc, const std::string& connectString,
                               const std::vector<ExtType>& imported, CalculatedRowCells& itemCells);

// Recalculates the calculated rows and writes the pending areas to the database.
void RecalculateAfterCalculatedRowImport(CScriptDoc& doc);

} // namespace vantrel
