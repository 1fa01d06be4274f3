// Import of overrides from the project's override sources: spreadsheets with an overrides
// grid, ODBC tables and other projects, each read and applied in list order.
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

// Reads and applies the overrides of each source; the number applied, 1 after a
// record-mode import, 0 for an empty list, -1 after an incompatible project or a failed
// spreadsheet read.
int ImportOverridesFromSource(CScriptDoc& doc, const std::vector<DataSourceDef>& sources);

bool PromptKeepExistingOverrides(CScriptDoc& doc);

} // namespace vantrel
