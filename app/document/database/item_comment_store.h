// Writing the items' comments to the project database. Comments live only there, so every
// change is written at once; a write that fails leaves the comments' pending flag set and
// the next export of the project writes them again.
#pragma once

namespace vantrel {

class CScriptDoc;

// Replaces the stored comments by those the main items hold, after checking the connection.
// A project without a database keeps them in its items (true). On failure the message list
// says so, the items keep their comments and the pending flag stays set.
[[nodiscard]] bool StoreItemComments(CScriptDoc& doc);

} // namespace vantrel
