// The import of mapped history from the project's mapped-history sources: ready-made
// mapped-history rows (a database table, another project's stored mapped history, a
// workbook of rows) or, from a workbook without such rows, product mappings from source
// items. Every source is read first; the mappings are then applied in two groups, each under
// its own export record, and the forecasts they touch are marked out of date.
#pragma once

#include <vector>

#include "app/data/sources/data_source_def.h"

namespace vantrel {

class CScriptDoc;

// Reads every mapped-history source (rows of mapped history from a database table, another
// project or a workbook; a workbook of product mappings otherwise), asks how to treat the
// mapped history items have, and applies the mappings. The number of product mappings read
// from workbooks. (other_imports/mapped_history_import.cpp)
int ImportMappedHistory(CScriptDoc& doc, const std::vector<DataSourceDef>& sources);

} // namespace vantrel
