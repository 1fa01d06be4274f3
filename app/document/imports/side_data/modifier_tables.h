// Modifier tables: worksheets that give items (named by key path) one modifier text each;
// reading them into a modifier map, collecting the items' own modifiers into one, applying a
// map with the child-project rules, and writing the items' modifiers as such a table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

// The rows read, or -1 (file unreadable, or no value column).
int ReadModifierTable(CScriptDoc& doc, std::string& path, std::vector<ModifierTableRow>& rows,
                      const std::vector<std::string>& headings);

// Merges the file's rows into the map; -1 on an unreadable file or a conflicting duplicate.
int ImportModifierFile(CScriptDoc& doc, std::string& path, ModifierMap& map, int& rowCount);

int CollectItemModifiers(CScriptDoc& doc, ModifierMap& map);

// The number of items whose modifiers changed; 0 when a child-project rule refused the map.
int ApplyModifierMap(CScriptDoc& doc, bool ask, const ModifierMap& map,
                     const std::map<std::string, CompModelDef>* compModels,
                     const std::map<std::string, DynRegrModelDef>* dynRegrModels);

// Writes the items' modifiers as a modifier table (.xlsx); the number of item rows.
int ExportModifiersToExcel(CScriptDoc& doc);

} // namespace vantrel
