// The product-mapping report and file and the mapped-history file: the stored mappings of
// the project, one row per source (a report row also for a mapping without sources and a
// marker row for a source whose history is mapped away), and the mapped history the items
// hold, one row per period.
#pragma once

#include <map>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/view_registry.h"

namespace vantrel {

class CScriptDoc;

// Kind 23 or 24. An export writes every optional column of the report and leaves the
// document's options as they were. Returns 1.
int WriteProductMappingReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table, bool exportFlag,
                              std::map<int, int>& rowItems);

// Kind 25. Returns 1.
int WriteMappedHistoryFile(CScriptDoc& doc, int scope, app::CSheetTable& table, std::map<int, int>& rowItems);

} // namespace vantrel
