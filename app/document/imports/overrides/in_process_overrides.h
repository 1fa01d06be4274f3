// The project's in-process overrides cleared before overrides are imported anew.
#pragma once

namespace vantrel {

class CScriptDoc;

// Deletes this project's in-process override rows from the project database and the items'
// override records, then reloads the active item's rows; the number of rows deleted. Nothing
// (0) with override records, or when the database cannot be reached (nothing is deleted); -1
// when the database refused the delete (the rows and the items' records stay).
[[nodiscard]] int DeleteInProcessOverrides(CScriptDoc& doc);

} // namespace vantrel
