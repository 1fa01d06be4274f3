// Override workbooks read into entries, and imported entries applied to the project: the
// document answers what the readers and the applying step need of its items, its settings
// and its project database.
#pragma once

#include <string>

#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel {

class CScriptDoc;

// (override_import.cpp, other_imports/item_status_commands.cpp, archived_forecast_import.cpp)
// Reads an overrides workbook (grid or wide layout; an empty path asks for the file) into
// the map, entries outside the horizon reported and left out. -1 for a file that cannot be
// read or a table of neither layout (message 36721), 0 when no file was chosen or the table
// holds no rows, else the entries read.
int ImportOverridesGrid(CScriptDoc& doc, std::string& path, data::OverrideEntryMap& result,
                        const std::string& userName);

// Applies the entries to the items and the project database; what does not belong is
// refused and said. The number applied.
int ImportOverrides(CScriptDoc& doc, const data::OverrideEntryMap& entries, const std::string& sourceName,
                    bool reorderKeys, bool finish);

} // namespace vantrel
