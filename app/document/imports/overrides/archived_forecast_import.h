// Archived forecasts brought back from an archive database (another project database) into
// the open project: the range of origins (the whole archive, in batch runs cut to the
// origins the project retains, or the planner's choice), the copy into the project's
// database and the reload of the items' archived forecasts.
#pragma once

#include <map>
#include <string>

#include "app/document/document/database_session/key_path.h"

namespace vantrel {

class CScriptDoc;

// Archived forecasts of a range of origins from an archive database; the items matched.
int ImportArchivedForecasts(CScriptDoc& doc, const std::string& connectString, bool interactive);

// The archive's items whose rows are external data or calculated rows; always 0.
int ReadArchiveExternalItems(CScriptDoc& doc, const std::string& connectString,
                             std::map<KeyPath, std::string>& items);

// Command 2599: offered once forecasts are made and no item is waiting to be archived.
bool OnUpdateZeltImportArchForecasts(CScriptDoc& doc);
// Lets the planner choose another project (in a window) and copies its archived forecasts
// into this project's archive; the items matched, -1 when nothing could be imported.
int OnZeltImportArchForecasts(CScriptDoc& doc);

} // namespace vantrel
