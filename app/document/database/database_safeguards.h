// Clearing what the project database keeps of the items' modifiers, guarded by the
// connection check so that nothing is half-cleared when the database is gone.
#pragma once

namespace vantrel {

class CScriptDoc;

// Deletes every stored modifier, then gives every modifiable item an empty modifier text
// (options reset, model dropped; a changed line is marked for a new forecast). In a
// collaboration child inactive and discontinued items keep theirs. False, with nothing
// changed, when the database cannot be reached.
[[nodiscard]] bool ClearAllModifiers(CScriptDoc& doc);

} // namespace vantrel
