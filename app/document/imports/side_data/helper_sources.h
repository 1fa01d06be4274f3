// Helper variables (data slot 2) and explanatory variables (slot 11) from their sources:
// database tables, other projects and workbook or text files. Every source is read and
// checked before anything changes; the series then replace or join the helper collection
// with their event codes, and the items that use helpers are marked for a new forecast.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/database_session/key_path.h"

namespace vantrel {

class CScriptDoc;

// Reads the slot's sources into one map and hands it to UpdateHelpers. 0 when the user
// cancelled; -1 when the import was abandoned (a duplicate name, a failed read), nothing
// changed; otherwise the number of records the sources delivered.
int ImportHelperVariables(CScriptDoc& doc, int slot, const std::vector<DataSourceDef>& sources);

// Puts the records of the kind (2 helpers, 12 explanatory variables) into the helper
// collection: an existing helper of a name takes the new data; records of another
// periodicity are refused one by one. Without `keep` the helpers of the kind that the map
// does not name are removed first and the event codes replaced. Returns 1.
int UpdateHelpers(CScriptDoc& doc, int kind, std::map<KeyPath, InputItemRecord>& records,
                  const std::map<double, std::string>& eventCodes, bool keep);

} // namespace vantrel
