// Command 2345: sets, changes or clears the project password. The project keeps only the
// salted hash of the password (project_password.h), which its definition file and its
// database's settings row store; the typed text is never logged, shown or written.
#pragma once

namespace vantrel {

class CScriptDoc;

inline constexpr int IDM_SET_PASSWORD = 2345;

// Data read, items, and a project file that may be written (the project is saved afterwards).
bool OnUpdateSetPassword(const CScriptDoc& doc);
// Checks the database connection, says the project will be saved, takes the new password
// from the password entry (an empty text removes it) and sends the save. Cancelling either
// question changes and saves nothing. False when nothing was changed.
bool OnSetPassword(CScriptDoc& doc);

} // namespace vantrel
