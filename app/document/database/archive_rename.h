// Moving the project database to a new project name (Save As). The database file follows
// the project into the project folder (the work folder of a zipped project) under the new
// base name; the connection is rebuilt for it with the password of the old connect string,
// which lives only in memory - the definition file keeps connect strings without it.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// Moves (or copies) an SQLite project database to `<target folder>/<newBaseName>.db` and
// reconnects; true when connected again. On failure the connection stays closed.
[[nodiscard]] bool RenameProjectDatabase(CScriptDoc& doc, const std::string& newBaseName, bool copy);

} // namespace vantrel
