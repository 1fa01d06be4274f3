// The conflict report of a collaboration import: the stored overrides the conflict choices
// removed and the imported ones they refused, as the override report lists entries, saved
// as a workbook the planner names.
#pragma once

#include <string>
#include <vector>

#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel {

class CScriptDoc;

// The name the save dialog proposes: "<project>_Override Conflicts.xlsx".
std::string OverrideConflictReportName(const CScriptDoc& doc);

// Writes the entries through the save dialog, started in the project's folder. The path
// written; empty when the planner cancelled or the file could not be written (the export
// said why).
std::string WriteOverrideConflictReport(CScriptDoc& doc, const std::vector<data::OverrideEntry>& entries);

} // namespace vantrel
