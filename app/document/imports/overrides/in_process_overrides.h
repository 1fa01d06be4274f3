// The project's in-process overrides cleared before overrides are imported anew.
#pragma once

namespace vantrel {

class CScriptDoc;

// Deletes this project's in-process override rows from the project database and the items'
// override records, then reloads the active item's rows; the number of rows deleted. Nothing
// (0) with override records, or when the database cannot be reached (nothing is deleted).
int DeleteInProcessOverrides(CScriptDoc& doc);

} // namespace vantrel
