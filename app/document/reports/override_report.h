// The override report in its tabular layout (kind 4 with the tabular layout) and the narrower
// override file (kind 29): one row per override entry with the item's path, the period, the
// override row, the baseline, the formula and value, the comment, the time and the user.
// The entries come from the override entry cache, refreshed from the database first (the
// per-period mode reads the stored records instead).
#pragma once

#include <map>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// Kinds 4 and 29: the entries of the scope's items (10: the slot's own scope).
int WriteOverrideReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table, bool useExportScope,
                        std::map<int, int>* rowMap);

// The entries of the items: the cache refreshed for the report's scope, the per-period
// mode's records read (only the newest per item and period with `latestOnly`), ordered by
// period and row otherwise. Only the listed items' entries are written in either mode.
int WriteOverrideReportForItems(CScriptDoc& doc, int kind, app::CSheetTable& table, bool useExportScope,
                                const std::vector<int>& items, bool latestOnly, std::map<int, int>* rowMap);

// The heading row and one row per entry, in list order. Every entry's item is a main item.
// Latest-only drops the attribute, description and Pareto columns; kind 29 drops those, the
// status columns, the baseline and the separate value column (its override column holds
// the formula or the value).
int WriteOverrideEntryRows(CScriptDoc& doc, int kind, app::CSheetTable& table,
                           const std::vector<data::OverrideEntry>& entries, bool latestOnly,
                           std::map<int, int>* rowMap);

} // namespace vantrel
